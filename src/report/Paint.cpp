#include "report/Paint.h"

#include "report/PdfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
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
    for (const QRectF& bar : BarRects(prim))
        p.fillRect(bar, Qt::black);
}

void drawChartFrame(QPainter& p, const QRectF& r, const ChartData& c)
{
    p.setPen(QPen(Qt::black, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

} // namespace

void SetChartPainter(ChartPainter p) { chartPainter() = std::move(p); }

std::vector<QRectF> BarRects(const Prim& prim)
{
    const std::vector<int>& w = *prim.bars;
    int modules = 0;
    for (int x : w)
        modules += x;
    const int quiet = 10;
    const double unit = prim.r.width() / double(modules + 2 * quiet);
    double x = prim.r.left() + quiet * unit;
    std::vector<QRectF> bars;
    for (size_t i = 0; i < w.size(); ++i) {
        const double width = w[i] * unit;
        if (i % 2 == 0)
            bars.emplace_back(x, prim.r.top(), width, prim.r.height());
        x += width;
    }
    return bars;
}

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
            }
            drawText(doc, prim);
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

// Texts drawText would lay out on one line are drawn from their first
// layout wherever they repeat; the others are left to drawText itself.
void PagePainter::drawText(const Document& doc, const Prim& prim)
{
    const TextShapes::Shaped& s = shapes_.shaped(doc, prim);
    if (s.plain) {
        bool clip = false;
        const QPointF at = TextShapes::origin(s, prim, &clip);
        if (clip) {
            painter_.save();
            painter_.setClipRect(prim.r, Qt::IntersectClip);
        }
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
    {
        QFile probe;
        OpenReportFile(probe, path);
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
    // Charts are drawn by Qt Charts through a QPainter: a document that
    // shows one is drawn through QPdfWriter.
    for (const Page& page : doc.pages)
        for (const Prim& prim : page.prims)
            if (prim.type == Prim::Type::Chart) {
                auto writer = OpenPdf(path, doc.pageSize, title);
                PaintDocument(*writer, doc);
                return;
            }
    PdfWriter writer(path, doc.pageSize, title);
    for (const Page& page : doc.pages)
        writer.write(doc, page);
    writer.finish();
}

} // namespace oe::report
