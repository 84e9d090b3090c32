// Drawing laid-out pages: texts drawn again from their first layout must
// come out as QPainter::drawText draws them, on paper and on screen.
#include "report/Paint.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace oe::report;

namespace {

// One text to draw: what names the case in failure messages, r is its box in points, flags holds
// Qt alignment and wrap flags, and font indexes the document's fonts.
struct TextCase {
    const char* what;
    QString text;
    QRectF r;
    int flags;
    quint16 font;
};

// Fonts 0: the body's, 1: a bold title, 2: underlined.
Document paintDocument()
{
    // A US letter page in points, the same size pdfOf gives its writer.
    Document doc;
    doc.pageSize = QSizeF(612, 792);
    doc.fonts.push_back(FontSpec{QStringLiteral("DejaVu Sans"), 6});
    doc.fonts.push_back(FontSpec{QStringLiteral("DejaVu Sans"), 11, true});
    doc.fonts.push_back(FontSpec{QStringLiteral("DejaVu Sans"), 8, false, false, true});
    return doc;
}

// Every case is top-aligned; only kWrap adds word wrapping.
const int kLeft = Qt::AlignLeft | Qt::AlignTop;
const int kRight = Qt::AlignRight | Qt::AlignTop;
const int kCenter = Qt::AlignHCenter | Qt::AlignTop;
const int kWrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

const std::vector<TextCase>& textCases()
{
    // Built once and kept static, so both tests see the same cases: texts that fit, that overflow
    // their box across or down, that wrap onto one or two lines or past the box, a trailing blank,
    // a line feed, a tab, underlining, a right-to-left text and accented letters.
    static const std::vector<TextCase> cases = {
        {"fits, left", QStringLiteral("Baxter Home"), QRectF(20, 20, 100, 9), kLeft, 0},
        {"fits, right", QStringLiteral("1,234.50"), QRectF(130, 20, 60, 9), kRight, 0},
        {"fits, centred", QStringLiteral("Chairs"), QRectF(200, 20, 60, 9), kCenter, 0},
        {"wider than its box, left", QStringLiteral("SOFA-SLEEPER-QUEEN-LINEN-OATMEAL"), QRectF(20, 40, 40, 9), kLeft, 0},
        {"wider than its box, right", QStringLiteral("123,456,789.00"), QRectF(130, 40, 20, 9), kRight, 0},
        {"taller than its box", QStringLiteral("Sales Detail"), QRectF(20, 60, 200, 6), kLeft, 1},
        {"wraps onto one line", QStringLiteral("Corner Lofts"), QRectF(20, 80, 120, 9), kWrap, 0},
        {"wraps onto two lines", QStringLiteral("Dune & Sons Furniture Warehouse"), QRectF(20, 100, 50, 20), kWrap, 0},
        {"wraps past its box", QStringLiteral("Dune & Sons Furniture Warehouse"), QRectF(20, 130, 50, 7), kWrap, 0},
        {"blank at the end", QStringLiteral("Arm Chair  "), QRectF(130, 80, 60, 9), kRight, 0},
        {"line feed", QStringLiteral("First\nSecond"), QRectF(200, 80, 60, 20), kLeft, 0},
        {"tab", QStringLiteral("A\tB"), QRectF(280, 80, 60, 9), kLeft, 0},
        {"underlined", QStringLiteral("Total"), QRectF(280, 20, 60, 12), kRight, 2},
        {"right to left", QStringLiteral("\u05E9\u05DC\u05D5\u05DD abc"), QRectF(350, 20, 80, 9), kRight, 0},
        {"accents", QStringLiteral("Chaise Longue \u00E9t\u00E9"), QRectF(350, 40, 120, 9), kLeft, 0},
    };
    return cases;
}

// Every case twice: at its place and lower down the page, the second from
// the first one's layout.
Page casesPage(const std::vector<TextCase>& cases)
{
    Page page;
    // The second copy lies 300.5 points lower, half a point off the first's grid; at 96 dpi that
    // is about 400.67 pixels, so it lands at a sub-pixel place.
    for (const double dy : {0.0, 300.5}) {
        for (const TextCase& c : cases) {
            Prim p;
            p.text = c.text;
            p.r = c.r.translated(0, dy);
            p.flags = c.flags;
            p.font = c.font;
            page.prims.push_back(p);
        }
    }
    return page;
}

// The page drawn text by text with QPainter::drawText.
void drawPlainly(QPainter& painter, double fontScale, const Document& doc, const Page& page)
{
    // A thin black pen; drawText draws in the pen's colour.
    painter.setPen(QPen(Qt::black, 0.5));
    for (const Prim& p : page.prims) {
        // Each text gets the QFont built from its FontSpec at the scale PreparePainter returned
        // for this device, the scale PagePainter is given too.
        painter.setFont(ToQFont(doc.fonts[p.font], fontScale));
        painter.drawText(p.r, p.flags, p.text);
    }
}

// A PDF's bytes without what differs from one writing to the next.
QByteArray comparablePdf(QByteArray pdf)
{
    // Latin-1 maps each byte to one character and back, so binary stream data passes through the
    // replacements unchanged except in matched spans.
    QString s = QString::fromLatin1(pdf);
    // PDF date strings, XMP timestamps, UUIDs and the /ID array change with every writing; each is
    // cut to a fixed token so two writings of the same drawing compare equal byte for byte.
    s.replace(QRegularExpression(QStringLiteral("D:\\d{14}[^)]*")), QStringLiteral("D:"));
    s.replace(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[^<]*")), QStringLiteral("T"));
    s.replace(QRegularExpression(QStringLiteral("uuid:[0-9a-fA-F-]+")), QStringLiteral("uuid:"));
    s.replace(QRegularExpression(QStringLiteral("/ID \\[[^\\]]*\\]")), QStringLiteral("/ID []"));
    return s.toLatin1();
}

QByteArray pdfOf(const std::function<void(QPainter&, double)>& draw)
{
    // The PDF is written into memory rather than to a file.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in this inner block because the PDF is complete only once
        // the painter ends and the writer is destroyed; out.data() is read after the block closes.
        QPdfWriter writer(&out);
        // 1200 dpi and a zero-margin letter page, so page coordinates are points from the paper's
        // corner.
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(612, 792), QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        // draw receives the painter and the font scale PreparePainter returns for this writer.
        draw(painter, PreparePainter(painter, writer));
    }
    return comparablePdf(out.data());
}

} // namespace

TEST(Paint, TextsWriteTheSamePdfAsDrawText)
{
    const Document doc = paintDocument();
    const Page page = casesPage(textCases());
    // Both PDFs come from the same document, page and writer setup, and only the drawing calls
    // differ, so equal bytes mean PagePainter drew what plain drawText draws.
    const QByteArray plain = pdfOf([&](QPainter& p, double scale) { drawPlainly(p, scale, doc, page); });
    const QByteArray drawn = pdfOf([&](QPainter& p, double scale) { PagePainter(p, scale).paint(doc, page); });
    // A floor on size: two empty or failed outputs would otherwise compare equal.
    ASSERT_GT(plain.size(), 1000);
    EXPECT_EQ(drawn, plain);
}

TEST(Paint, EachTextDrawsOnScreenWhereDrawTextDrawsIt)
{
    // Case by case, so that a difference names its case.
    const Document doc = paintDocument();
    // Each case gets a page of its own, holding both of its copies.
    for (const TextCase& c : textCases()) {
        const Page page = casesPage({c});
        // Text is checked at one pixel per point and at 4/3 pixel per point.
        for (const double dpi : {72.0, 96.0}) {
            const QImage drawn = RenderPage(doc, page, dpi);
            // The plain image takes its size, format and dots per meter from RenderPage's image so
            // PreparePainter sees the same device, and starts white, as the test expects
            // RenderPage's page to.
            QImage plain(drawn.size(), drawn.format());
            plain.setDotsPerMeterX(drawn.dotsPerMeterX());
            plain.setDotsPerMeterY(drawn.dotsPerMeterY());
            plain.fill(Qt::white);
            {
                // The painter must end before the images are compared.
                QPainter p(&plain);
                drawPlainly(p, PreparePainter(p, plain), doc, page);
            }
            // QImage's == compares every pixel, so a single differing pixel fails the case.
            EXPECT_TRUE(drawn == plain) << c.what << " at " << dpi << " dpi";
        }
    }
}
