#include "report/Paint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextLayout>
#include <mutex>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace oe::report {

namespace {

ChartPainter& chartPainter()
{
    static ChartPainter p;
    return p;
}

void drawBars(QPainter& p, const Prim& prim)
{
    const std::vector<int>& w = *prim.bars;
    int modules = 0;
    for (int x : w)
        modules += x;
    const int quiet = 10;
    const double unit = prim.r.width() / double(modules + 2 * quiet);
    double x = prim.r.left() + quiet * unit;
    for (size_t i = 0; i < w.size(); ++i) {
        const double width = w[i] * unit;
        if (i % 2 == 0)
            p.fillRect(QRectF(x, prim.r.top(), width, prim.r.height()), Qt::black);
        x += width;
    }
}

void drawChartFrame(QPainter& p, const QRectF& r, const ChartData& c)
{
    p.setPen(QPen(Qt::black, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

} // namespace

void SetChartPainter(ChartPainter p) { chartPainter() = std::move(p); }

double PreparePainter(QPainter& painter, QPaintDevice& device)
{
    const double sx = device.logicalDpiX() / 72.0;
    const double sy = device.logicalDpiY() / 72.0;
    painter.scale(sx, sy);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    return 72.0 / device.logicalDpiY();
}

void PagePainter::paint(const Document& doc, const Page& page)
{
    while (fonts_.size() < doc.fonts.size())
        fonts_.push_back(ToQFont(doc.fonts[fonts_.size()], fontScale_));
    QPainter& p = painter_;
    int currentFont = -1;
    p.setPen(QPen(Qt::black, 0.5));
    double currentPen = 0.5;
    for (const Prim& prim : page.prims) {
        switch (prim.type) {
        case Prim::Type::Text:
            if (prim.text.isEmpty())
                break;
            if (prim.font != currentFont) {
                currentFont = prim.font;
                p.setFont(fonts_[prim.font]);
                if (deviceFonts_.size() <= prim.font)
                    deviceFonts_.resize(size_t(prim.font) + 1);
                if (deviceFonts_[prim.font] != p.font())
                    deviceFonts_[prim.font] = p.font();
            }
            drawText(prim);
            break;
        case Prim::Type::Line:
            if (prim.pen != currentPen) {
                currentPen = prim.pen;
                p.setPen(QPen(Qt::black, prim.pen));
            }
            p.drawLine(prim.r.topLeft(), prim.r.bottomRight());
            break;
        case Prim::Type::Rect:
            if (prim.pen != currentPen) {
                currentPen = prim.pen;
                p.setPen(QPen(Qt::black, prim.pen));
            }
            p.setBrush(prim.fill.isValid() ? QBrush(prim.fill) : QBrush(Qt::NoBrush));
            p.drawRect(prim.r);
            p.setBrush(Qt::NoBrush);
            break;
        case Prim::Type::Image: {
            const QSizeF s = QSizeF(prim.image->size()).scaled(prim.r.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(prim.r.topLeft(), s), *prim.image);
            break;
        }
        case Prim::Type::Bars:
            drawBars(p, prim);
            break;
        case Prim::Type::Chart:
            p.save();
            if (chartPainter())
                chartPainter()(p, prim.r, *prim.chart);
            else
                drawChartFrame(p, prim.r, *prim.chart);
            p.restore();
            currentFont = -1;
            currentPen = -1;
            p.setPen(QPen(Qt::black, 0.5));
            break;
        }
    }
}

// The texts of a report repeat (names, dates, amounts): each distinct text
// of a font is laid out once and its glyphs drawn wherever it comes again.
// The layout follows QPainter::drawText for one line in a rectangle, a text
// wider or taller than its rectangle clipped to it as drawText clips it;
// what else drawText does (several lines, tabs, underlines, trailing
// blanks) is left to drawText itself.
const PagePainter::Shaped& PagePainter::shaped(const Prim& prim)
{
    const bool wraps = prim.flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    ShapeKey key{prim.font, prim.flags, wraps ? prim.r.width() : 0, wraps ? prim.r.height() : 0, prim.text};
    auto it = shapes_.find(key);
    if (it != shapes_.end())
        return *it;
    // Bounded: a long report's amounts rarely repeat.
    if (shapes_.size() >= 2000)
        shapes_.clear();
    Shaped s;
    const QFont& font = deviceFonts_[prim.font];
    const QString& text = prim.text;
    bool simple = !font.underline() && !font.strikeOut() && !font.overline() && !text.back().isSpace()
        && !(prim.flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextExpandTabs | Qt::TextJustificationForced
                           | Qt::AlignJustify | Qt::TextDontClip | Qt::TextSingleLine | Qt::AlignBottom | Qt::AlignVCenter));
    for (QChar c : text)
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == QChar(0x9c) || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c.unicode() >= 0x0590) {
            simple = false;
            break;
        }
    if (simple) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        if (prim.flags & Qt::TextWrapAnywhere)
            option.setWrapMode(QTextOption::WrapAnywhere);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(wraps ? std::max(0.0, prim.r.width()) : double(0x01000000));
            line.setPosition(QPointF(0, 0));
            s.height = line.ascent() + line.descent();
            s.width = line.naturalTextWidth();
            s.advance = line.horizontalAdvance();
        }
        const bool more = line.isValid() && layout.createLine().isValid();
        layout.endLayout();
        if (line.isValid() && !more && layout.lineCount() == 1) {
            s.runs = layout.glyphRuns();
            s.plain = true;
        }
    }
    return *shapes_.insert(std::move(key), std::move(s));
}

void PagePainter::drawText(const Prim& prim)
{
    const Shaped& s = shaped(prim);
    if (s.plain) {
        const QRectF& r = prim.r;
        double boundsX = 0, x = 0;
        if (prim.flags & Qt::AlignRight) {
            boundsX = r.width() - s.width;
            x = r.width() - s.advance;
        } else if (prim.flags & Qt::AlignHCenter) {
            boundsX = (r.width() - s.width) / 2;
            x = (r.width() - s.advance) / 2;
        }
        // A text that does not fit its rectangle is cut at its edges.
        const bool clip = !r.contains(QRectF(r.x() + boundsX, r.y(), s.width, s.height));
        if (clip) {
            painter_.save();
            painter_.setClipRect(r, Qt::IntersectClip);
        }
        const QPointF at(r.x() + x, r.y());
        for (const QGlyphRun& run : s.runs)
            painter_.drawGlyphRun(at, run);
        if (clip)
            painter_.restore();
        return;
    }
    painter_.drawText(prim.r, prim.flags, prim.text);
}

void PaintPage(QPainter& painter, const Document& doc, int page, double fontScale)
{
    if (page < 0 || page >= int(doc.pages.size()))
        return;
    PagePainter(painter, fontScale).paint(doc, doc.pages[size_t(page)]);
}

QImage RenderPage(const Document& doc, int page, double dpi)
{
    if (page < 0 || page >= int(doc.pages.size()))
        return RenderPage(doc, Page(), dpi);
    return RenderPage(doc, doc.pages[size_t(page)], dpi);
}

QImage RenderPage(const Document& doc, const Page& page, double dpi)
{
    const double scale = dpi / 72.0;
    QImage img(QSize(int(doc.pageSize.width() * scale), int(doc.pageSize.height() * scale)), QImage::Format_RGB32);
    img.setDotsPerMeterX(int(dpi / 0.0254));
    img.setDotsPerMeterY(int(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    PagePainter(p, PreparePainter(p, img)).paint(doc, page);
    return img;
}

namespace {

// Qt's PDF writer takes fresh buffers for every page (the page's content,
// and ten megabytes each to read and compress it) and frees them once the
// page is written. Under the allocator's default limits those buffers are
// mapped and unmapped, or the heap grown and trimmed, page after page, and
// their memory faulted in anew each time: a long report spent longer there
// than laying itself out. From the first drawing on, freed blocks of that
// size stay in the heap for the next page; what is left free when the
// drawing ends is handed back.
void KeepFreedMemory()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

void GiveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

PageDrawer::PageDrawer(QPagedPaintDevice& device) : device_(device)
{
    KeepFreedMemory();
    if (!painter_.begin(&device))
        throw OutputNotStarted(QStringLiteral("The report could not be drawn on its output."));
    pages_.emplace(painter_, PreparePainter(painter_, device));
}

void PageDrawer::draw(const Document& doc, const Page& page) { pages_->paint(doc, page); }

void PageDrawer::newPage() { device_.newPage(); }

void PageDrawer::end()
{
    if (painter_.isActive())
        painter_.end();
    GiveBackFreedMemory();
}

void PaintDocument(QPagedPaintDevice& device, const Document& doc, int copies)
{
    PageDrawer drawer(device);
    bool first = true;
    for (int c = 0; c < copies; ++c)
        for (const Page& page : doc.pages) {
            if (!first)
                drawer.newPage();
            first = false;
            drawer.draw(doc, page);
        }
    drawer.end();
}

std::unique_ptr<QPdfWriter> OpenPdf(const QString& path, const QSizeF& pageSize, const QString& title)
{
    const QFileInfo fi(path);
    if (!fi.dir().exists())
        throw ReportError(QStringLiteral("The folder of \"%1\" does not exist.").arg(path));
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw ReportError(QStringLiteral("The file \"%1\" cannot be written.").arg(path));
    }
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setResolution(1200);
    writer->setTitle(title);
    writer->setCreator(QStringLiteral("Order Entry"));
    const bool landscape = pageSize.width() > pageSize.height();
    const QSizeF portrait = landscape ? pageSize.transposed() : pageSize;
    writer->setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Point), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    return writer;
}

void WritePdf(const Document& doc, const QString& path, const QString& title)
{
    auto writer = OpenPdf(path, doc.pageSize, title);
    PaintDocument(*writer, doc);
}

} // namespace oe::report
