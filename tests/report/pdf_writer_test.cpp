// Report pages written by the report PDF writer, read back with the
// Poppler tools: the same words at the same places, the same pixels, as
// QPdfWriter draws them; the file streamed page by page; no file left
// after an error.
#include "report/Paint.h"
#include "report/PdfWriter.h"
#include "report/TextShapes.h"

#include "support/ReportOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace oe::report::pdf_writer_test {

namespace {

// Returns standard output followed by standard error, waiting up to 60 seconds; a tool that cannot
// start gives empty text, which the callers' checks then fail on.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// A word as pdftotext reports it: its text and its box, x1/y1 the top left and x2/y2 the bottom
// right, in page coordinates.
struct Word {
    QString text;
    double x1, y1, x2, y2;
};

// The words pdftotext finds on every page, with their boxes.
std::vector<Word> words(const QString& pdf)
{
    // -bbox writes an HTML page with one word element per word, in pdftotext's reading order, to
    // standard output, named by "-".
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    std::vector<Word> out;
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        // Groups 1 to 4 are xMin, yMin, xMax and yMax, and group 5 the word, still HTML-escaped;
        // both PDFs pass through the same escaping, so comparisons are unaffected.
        out.push_back({w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                       w.captured(4).toDouble()});
    }
    return out;
}

// Words are paired by their place in the lists, so both PDFs must give the same words in the same
// reading order; each box edge may differ by tolerance, 0.01 by default.
void expectSameWords(const std::vector<Word>& got, const std::vector<Word>& want, double tolerance = 0.01)
{
    // ASSERT ends the check on a count mismatch before the loop could index past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(want[i].text.toStdString());
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_NEAR(got[i].x1, want[i].x1, tolerance);
        EXPECT_NEAR(got[i].y1, want[i].y1, tolerance);
        EXPECT_NEAR(got[i].x2, want[i].x2, tolerance);
        EXPECT_NEAR(got[i].y2, want[i].y2, tolerance);
    }
}

// Pages rendered at 100 dpi: the share of pixels that differ by more than
// anti-aliasing does.
double differingPixels(const QString& a, const QString& b, const QString& dir, int page = 1)
{
    // With -singlefile, pdftoppm adds ".png" to the prefix it is given, hence the names read back
    // below.
    const QString pa = dir + "/a", pb = dir + "/b";
    for (const auto& [pdf, prefix] : {std::pair{a, pa}, std::pair{b, pb}})
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"), QString::number(page),
                                        QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                                        pdf, prefix});
    const QImage ia(pa + ".png"), ib(pb + ".png");
    // A missing render or a size mismatch counts as every pixel differing, so any caller's limit
    // fails.
    if (ia.isNull() || ia.size() != ib.size())
        return 1;
    qint64 differ = 0;
    for (int y = 0; y < ia.height(); ++y)
        for (int x = 0; x < ia.width(); ++x) {
            const QColor ca = ia.pixelColor(x, y), cb = ib.pixelColor(x, y);
            // A pixel counts only when one channel differs by more than 96 of 255; smaller
            // differences are left to anti-aliasing. At 100 dpi a letter page is 850 by 1100
            // pixels, 935,000 in all, so a limit of 0.002 allows about 1,870 of them.
            if (std::abs(ca.red() - cb.red()) > 96 || std::abs(ca.green() - cb.green()) > 96 || std::abs(ca.blue() - cb.blue()) > 96)
                ++differ;
        }
    return double(differ) / (ia.width() * ia.height());
}

// Fonts 0: the body's, 1: a bold title, 2: underlined, 3: italic.
Document fixture()
{
    Document doc;
    doc.pageSize = QSizeF(612, 792);
    doc.fonts.push_back(FontSpec{QStringLiteral("DejaVu Sans"), 8});
    doc.fonts.push_back(FontSpec{QStringLiteral("DejaVu Sans"), 14, true});
    doc.fonts.push_back(FontSpec{QStringLiteral("DejaVu Sans"), 9, false, false, true});
    doc.fonts.push_back(FontSpec{QStringLiteral("DejaVu Sans"), 9, false, true});
    return doc;
}

// font indexes doc.fonts; 0 is the body font.
Prim text(const QString& s, QRectF r, int flags, quint16 font = 0)
{
    Prim p;
    p.text = s;
    p.r = r;
    p.flags = flags;
    p.font = font;
    return p;
}

// A device of 1200 dots per inch, as the writer sees its fonts.
QImage WriterDevice()
{
    // 47244 dots per meter is 1200 dots per inch (47244 × 0.0254 ≈ 1200), so logicalDpiY gives
    // 1200 and the tests' scale is 72/1200 = 0.06; one pixel suffices, since only the resolution
    // is read.
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(47244);
    device.setDotsPerMeterY(47244);
    return device;
}

const int kLeft = Qt::AlignLeft | Qt::AlignTop;
const int kRight = Qt::AlignRight | Qt::AlignTop;
const int kCenter = Qt::AlignHCenter | Qt::AlignTop;
const int kWrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// A page of every kind of thing a report draws.
Page everyKind()
{
    Page page;
    // Texts in every alignment, overflowing, wrapping, with a line feed, underlined, italic with
    // accents, in letters of other scripts, with a trailing blank and with a tab.
    page.prims = {
        text(QStringLiteral("Sales Detail"), QRectF(20, 20, 300, 18), kLeft, 1),
        text(QStringLiteral("Baxter Home"), QRectF(20, 50, 100, 10), kLeft),
        text(QStringLiteral("1,234.50"), QRectF(130, 50, 60, 10), kRight),
        text(QStringLiteral("Chairs"), QRectF(200, 50, 60, 10), kCenter),
        text(QStringLiteral("SOFA-SLEEPER-QUEEN-LINEN-OATMEAL"), QRectF(20, 70, 50, 10), kLeft),
        text(QStringLiteral("Dune & Sons Furniture Warehouse"), QRectF(300, 70, 60, 30), kWrap),
        text(QStringLiteral("First\nSecond"), QRectF(400, 70, 60, 30), kLeft),
        text(QStringLiteral("Total"), QRectF(480, 70, 60, 12), kRight, 2),
        text(QStringLiteral("Chaise Longue \u00E9t\u00E9"), QRectF(20, 110, 150, 12), kLeft, 3),
        text(QStringLiteral("\u0395\u03BB\u03BB\u03AC\u03B4\u03B1 \u041C\u043E\u0441\u043A\u0432\u0430"), QRectF(200, 110, 150, 12), kLeft),
        text(QStringLiteral("Arm Chair  "), QRectF(400, 110, 80, 12), kRight),
        text(QStringLiteral("A\tB"), QRectF(500, 110, 60, 12), kLeft),
    };
    Prim line;
    line.type = Prim::Type::Line;
    line.r = QRectF(20, 140, 570, 0);
    line.pen = 1.5;
    // The box sets a fill and no pen; the frame sets a 2-point pen and no fill.
    Prim box;
    box.type = Prim::Type::Rect;
    box.r = QRectF(20, 150, 200, 40);
    box.fill = QColor(200, 220, 255);
    Prim frame;
    frame.type = Prim::Type::Rect;
    frame.r = QRectF(240, 150, 100, 40);
    frame.pen = 2;
    Prim bars;
    bars.type = Prim::Type::Bars;
    bars.r = QRectF(20, 200, 200, 40);
    bars.bars = std::make_shared<std::vector<int>>(std::vector<int>{2, 1, 1, 2, 3, 1, 1, 1, 4, 2, 1, 3, 2, 2});
    QImage picture(60, 30, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // Red pixels inside an ellipse centred at (30, 15), about 14 pixels to each side and 7 up and
    // down, on a transparent ground; the transparency is what brings the mask counted in the first
    // test.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            if ((x - 30) * (x - 30) + (y - 15) * (y - 15) * 4 < 200)
                picture.setPixelColor(x, y, QColor(200, 30, 30));
    Prim image;
    image.type = Prim::Type::Image;
    image.r = QRectF(240, 200, 120, 80);
    image.image = std::make_shared<QImage>(picture);
    // An opaque RGB32 picture, which needs no mask.
    QImage photo(40, 20, QImage::Format_RGB32);
    photo.fill(QColor(30, 120, 40));
    Prim opaque;
    opaque.type = Prim::Type::Image;
    opaque.r = QRectF(400, 200, 40, 20);
    opaque.image = std::make_shared<QImage>(photo);
    // Appended after the texts and in this order, since prims are drawn in list order.
    for (const Prim& p : {line, box, frame, bars, image, opaque})
        page.prims.push_back(p);
    // A text over the filled box: drawn in order, it stays visible.
    page.prims.push_back(text(QStringLiteral("On the box"), QRectF(30, 160, 100, 12), kLeft));
    return page;
}

// The document through QPdfWriter, as reports with charts are written.
void qtPdf(const Document& doc, const QString& path, const QString& title)
{
    // The Qt path, against which every comparison below is made.
    auto writer = OpenPdf(path, doc.pageSize, title);
    PaintDocument(*writer, doc);
}

void ownPdf(const Document& doc, const QString& path, const QString& title)
{
    // Pages go to the writer one at a time; finish() must come last, since a writer destroyed
    // without it leaves no file, as the last test shows.
    PdfWriter w(path, doc.pageSize, title);
    for (const Page& p : doc.pages)
        w.write(doc, p);
    w.finish();
}

// The bytes of a PDF's streams once inflated.
qint64 inflatedSize(const QString& path)
{
    QFile f(path);
    // An unreadable file counts as 0 bytes.
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray pdf = f.readAll();
    qint64 total = 0;
    // A stream's data starts after "stream\n", 7 bytes, and runs up to "endstream"; the search
    // resumes 9 bytes on, past that keyword.
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        at += 7;
        const qsizetype end = pdf.indexOf("endstream", at);
        if (end < 0)
            break;
        // qUncompress expects a 4-byte big-endian length ahead of zlib data, so one is made up
        // here as 20 times the compressed length; a stream that fails to inflate gives an empty
        // array and adds nothing.
        QByteArray z(4, '\0');
        qToBigEndian(quint32((end - at) * 20), z.data());
        total += qUncompress(z + pdf.mid(at, end - at)).size();
        at = end + 9;
    }
    return total;
}

qint64 residentKb()
{
    // VmRSS is read from Linux's /proc in kilobytes; where that file cannot be read, both samples
    // are 0 and their difference passes.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression rss(QStringLiteral("VmRSS:\\s+(\\d+)"));
    return rss.match(QString::fromLatin1(f.readAll())).captured(1).toLongLong();
}

} // namespace

TEST(PdfWriter, EveryKindOfPrimShowsAsQtWritesIt)
{
    QTemporaryDir dir;
    Document doc = fixture();
    doc.pages.push_back(everyKind());
    const QString qt = dir.filePath("qt.pdf"), own = dir.filePath("own.pdf");
    // Both files are written from the same document with the same title.
    qtPdf(doc, qt, QStringLiteral("crptSample"));
    ownPdf(doc, own, QStringLiteral("crptSample"));

    expectSameWords(words(own), words(qt));
    const QString text = oe::test::PdfText(own);
    for (const char* shown : {"Sales Detail", "SOFA-SLEEPER", "Chaise Longue \u00E9t\u00E9", "\u0395\u03BB\u03BB\u03AC\u03B4\u03B1",
                              "\u041C\u043E\u0441\u043A\u0432\u0430", "Dune & Sons"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    // Under 0.2% of pixels at 100 dpi may differ.
    EXPECT_LT(differingPixels(own, qt, dir.path()), 0.002);
    EXPECT_EQ(oe::test::PdfImages(own), 2 + 1);  // the two pictures and the transparency's mask
    const QString info = oe::test::PdfInfo(own);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+crptSample")))) << info.toStdString();
    // The caller gives only a title, so the Creator shown comes from the writer.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Order Entry")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792")))) << info.toStdString();
    // qpdf checks the file's structure and the encoding of every stream; its summary line is
    // matched.
    const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), own});
    EXPECT_TRUE(check.contains(QStringLiteral("No syntax or stream encoding errors"))) << check.toStdString();
}

// Latin texts are placed without QTextLayout: glyph for glyph and place for
// place as it places them, kerning pairs and accents included.
TEST(PdfWriter, QuickLayoutPlacesGlyphsAsQTextLayout)
{
    const QImage device = WriterDevice();
    // 72/1200 = 0.06 turns point sizes into sizes at the writer's 1200 dpi.
    const double scale = 72.0 / device.logicalDpiY();
    Document doc;
    doc.fonts = {FontSpec{QStringLiteral("DejaVu Sans"), 6}, FontSpec{QStringLiteral("DejaVu Sans"), 8.5, true},
                 FontSpec{QStringLiteral("DejaVu Sans"), 11, false, true}, FontSpec{QStringLiteral("DejaVu Serif"), 9}};
    TextShapes shapes(scale, &device);
    // Four fonts, one bold, one italic and one serif, each with every string: kerning pairs,
    // digits with separators, accented capitals and small letters, the ligature candidates "fi"
    // and "ffl", and leading blanks.
    for (quint16 font = 0; font < doc.fonts.size(); ++font)
        for (const QString& s : {QStringLiteral("AVATAR Toyota Wavy"), QStringLiteral("1,234,567.89"), QStringLiteral("(100.00)"),
                                 QStringLiteral("Chaise \u00E9t\u00E9 \u00C5ngstr\u00F6m \u00D1and\u00FA"), QStringLiteral("fi ffl Tj LT"),
                                 QStringLiteral("  lead")}) {
            SCOPED_TRACE(s.toStdString() + " in font " + std::to_string(font));
            const Prim p = text(s, QRectF(0, 0, 500, 20), kLeft, font);
            const TextShapes::Shaped& got = shapes.shaped(doc, p);
            // The reference is a QFont for the same spec, bound to the 1200-dpi device.
            QTextLayout layout(s, QFont(ToQFont(doc.fonts[font], scale), &device));
            QTextOption option;
            // Left to right is forced so the reference does not hang on the text's own direction.
            option.setTextDirection(Qt::LeftToRight);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            // 0x01000000 is 16,777,216 points, so the line never breaks and the whole string lands
            // on this one line.
            line.setLineWidth(double(0x01000000));
            line.setPosition(QPointF(0, 0));
            layout.endLayout();
            const QList<QGlyphRun> want = layout.glyphRuns();
            // Every string here must come out plain.
            ASSERT_TRUE(got.plain);
            ASSERT_EQ(got.runs.size(), want.size());
            // All checks are exact: glyph indexes, positions and the three measures must match to
            // the bit, with no tolerance.
            EXPECT_EQ(got.runs.front().glyphIndexes(), want.front().glyphIndexes());
            EXPECT_EQ(got.runs.front().positions(), want.front().positions());
            EXPECT_EQ(got.width, line.naturalTextWidth());
            EXPECT_EQ(got.advance, line.horizontalAdvance());
            EXPECT_EQ(got.height, line.ascent() + line.descent());
        }
}

// The writer's own line for a plain text is the layout shaped() keeps for
// it; every other text is refused and goes through shaped().
TEST(PdfWriter, PlainLineIsTheShapedLayoutAndRefusesTheRest)
{
    const QImage device = WriterDevice();
    const double scale = 72.0 / device.logicalDpiY();
    Document doc;
    doc.fonts = {FontSpec{QStringLiteral("DejaVu Sans"), 7}, FontSpec{QStringLiteral("DejaVu Sans"), 7, true},
                 FontSpec{QStringLiteral("DejaVu Sans"), 7, false, false, true}};
    const int wrap = kLeft | Qt::TextWordWrap;
    // Each case is a text, its flags, its font, its box width and whether line() should take it.
    const struct {
        QString text;
        int flags;
        quint16 font;
        double width;
        bool plain;
    } cases[] = {
        {QStringLiteral("AVATAR Toyota Wavy"), kLeft, 0, 500, true},
        {QStringLiteral("1,234,567.89"), kRight, 1, 60, true},
        {QStringLiteral("Chaise \u00E9t\u00E9 \u00D1and\u00FA"), kCenter, 0, 100, true},
        {QStringLiteral("A text far wider than its narrow box"), kLeft, 0, 20, true},  // cut, not wrapped
        {QStringLiteral("Short enough"), wrap, 0, 200, true},
        {QStringLiteral("Just about as wide as its box"), wrap, 0, 90, false},  // QTextLayout decides the break
        {QStringLiteral("trailing blank "), kLeft, 0, 500, false},
        {QStringLiteral("two\nlines"), kLeft, 0, 500, false},
        {QStringLiteral("tab\there"), kLeft, 0, 500, false},
        {QStringLiteral("soft\u00ADhyphen"), kLeft, 0, 500, false},
        {QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), kLeft, 0, 500, false},
        {QStringLiteral("underlined"), kLeft, 2, 500, false},
        {QStringLiteral("centred up and down"), Qt::AlignLeft | Qt::AlignVCenter, 0, 500, false},
    };
    TextShapes shapes(scale, &device);
    // One Line is reused for every case, so each case that line() takes checks what line() wrote
    // for that case.
    TextShapes::Line line;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Prim p = text(c.text, QRectF(10, 20, c.width, 30), c.flags, c.font);
        // line() returns whether it took the text; a refused case goes no further.
        ASSERT_EQ(shapes.line(doc, p, line), c.plain);
        if (!c.plain)
            continue;
        const TextShapes::Shaped& s = shapes.shaped(doc, p);
        ASSERT_TRUE(s.plain);
        ASSERT_EQ(s.runs.size(), 1);
        // The Line's glyphs and places are copied into QLists to compare with the QGlyphRun's
        // lists.
        EXPECT_EQ(QList<quint32>(line.glyphs.begin(), line.glyphs.end()), s.runs.front().glyphIndexes());
        EXPECT_EQ(QList<QPointF>(line.places.begin(), line.places.end()), s.runs.front().positions());
        EXPECT_EQ(*line.raw, s.runs.front().rawFont());
        EXPECT_EQ(line.width, s.width);
        EXPECT_EQ(line.advance, s.advance);
        EXPECT_EQ(line.height, s.height);
        bool clipLine = false, clipShaped = false;
        // origin() from the bare measures must place the text and decide clipping exactly as
        // origin() from the Shaped result does, for the same Prim box.
        EXPECT_EQ(TextShapes::origin(line.width, line.advance, line.height, p, &clipLine), TextShapes::origin(s, p, &clipShaped));
        EXPECT_EQ(clipLine, clipShaped);
    }
}

// A wrapping text about as wide as its box breaks where drawText breaks it.
TEST(PdfWriter, TextsBreakWhereDrawTextBreaksThem)
{
    QTemporaryDir dir;
    Document doc = fixture();
    Page page;
    const QString s = QStringLiteral("Slate Leather 22/Option Slate 4");
    const QImage device = WriterDevice();
    // The text's natural width at 1200 dpi, in points; box i gets natural + (i − 20)/64, from
    // natural − 0.3125 at i = 0 through natural exactly at i = 20 to natural + 0.296875 at i = 39,
    // two boxes to a row, at x 20 and x 320, with rows 30 points apart.
    const double natural = QFontMetricsF(QFont(ToQFont(doc.fonts[0], 72.0 / device.logicalDpiY()), &device)).horizontalAdvance(s);
    // Widths in 64ths of a point either side of the text's own, as Qt
    // measures it.
    for (int i = 0; i < 40; ++i)
        page.prims.push_back(text(s, QRectF(20 + (i % 2) * 300, 20 + (i / 2) * 30, natural + (i - 20) / 64.0, 20), kWrap));
    doc.pages.push_back(page);
    const QString own = dir.filePath("own.pdf"), qt = dir.filePath("qt.pdf");
    // The title is left empty for both.
    ownPdf(doc, own, {});
    qtPdf(doc, qt, {});
    // Equal words at equal places mean each line broke after the same word.
    expectSameWords(words(own), words(qt));
}

TEST(PdfWriter, ATextWiderThanItsBoxIsCutAtItsEdges)
{
    QTemporaryDir dir;
    Document doc = fixture();
    Page page;
    // Twenty bold 14-point W's in a 40-point box from x = 100, far wider than the box.
    page.prims.push_back(text(QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), QRectF(100, 100, 40, 12), kLeft, 1));
    doc.pages.push_back(page);
    const QString own = dir.filePath("own.pdf"), qt = dir.filePath("qt.pdf");
    ownPdf(doc, own, {});
    qtPdf(doc, qt, {});
    EXPECT_LT(differingPixels(own, qt, dir.path()), 0.0005);
    // Nothing shows right of the box.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-singlefile"), QStringLiteral("-png"), own,
                                    dir.filePath("cut")});
    // At 72 dpi a pixel is a point, so pixel coordinates match page coordinates.
    const QImage img(dir.filePath("cut.png"));
    ASSERT_FALSE(img.isNull());
    int dark = 0;
    // Scans x 142 to 299, starting 2 points right of the box's right edge at 140, and y 95 to 119,
    // the box's rows 100 to 112 with a margin; a pixel is dark when its lightness is below 200.
    for (int y = 95; y < 120; ++y)
        for (int x = 142; x < 300; ++x)
            dark += img.pixelColor(x, y).lightness() < 200 ? 1 : 0;
    EXPECT_EQ(dark, 0);
}

TEST(PdfWriter, LandscapePagesAndManyPagesReadBack)
{
    QTemporaryDir dir;
    Document doc = fixture();
    // 1008 by 612 points, a landscape page 14 by 8.5 inches.
    doc.pageSize = QSizeF(1008, 612);
    // Each page holds a right-aligned footer near the bottom and 40 rows 13 points apart, the last
    // at y = 527.
    for (int i = 0; i < 30; ++i) {
        Page page;
        page.prims.push_back(text(QStringLiteral("Page %1 of 30").arg(i + 1), QRectF(900, 580, 100, 12), kRight));
        for (int row = 0; row < 40; ++row)
            page.prims.push_back(text(QStringLiteral("%1  Arm Chair  %2.00").arg(i * 40 + row).arg(row * 37), QRectF(20, 20 + row * 13, 300, 12), kLeft));
        doc.pages.push_back(page);
    }
    const QString own = dir.filePath("own.pdf"), qt = dir.filePath("qt.pdf");
    ownPdf(doc, own, QStringLiteral("Listing"));
    qtPdf(doc, qt, QStringLiteral("Listing"));
    EXPECT_EQ(oe::test::PdfPages(own), 30);
    EXPECT_TRUE(oe::test::PdfInfo(own).contains(QRegularExpression(QStringLiteral("Page size:\\s+1008 x 612"))));
    expectSameWords(words(own), words(qt));
    EXPECT_TRUE(oe::test::PdfText(own).contains(QStringLiteral("Page 30 of 30")));
    // Compact: what is compressed, pages and fonts, under half of Qt's.
    EXPECT_LT(inflatedSize(own) * 2, inflatedSize(qt)) << inflatedSize(own) << " against " << inflatedSize(qt);
}

TEST(PdfWriter, ALongReportIsWrittenWithoutHoldingItsPages)
{
    QTemporaryDir dir;
    Document doc = fixture();
    // Each page is built, written and dropped; the writer is never handed the whole document.
    PdfWriter w(dir.filePath("long.pdf"), doc.pageSize);
    // 160 right-aligned numbers in five columns 110 points apart and rows 4.5 points apart, row
    // 159 at y = 735.5; the numbers change from page to page, and the sum stays within int, at
    // most 2999 × 7919 + 159 × 104729 = 40,400,992.
    const auto page = [&](int i) {
        Page p;
        for (int row = 0; row < 160; ++row)
            p.prims.push_back(text(QStringLiteral("%1").arg((i * 7919 + row * 104729) % 1000003), QRectF(20 + (row % 5) * 110, 20 + row * 4.5, 100, 12),
                                   kRight));
        return p;
    };
    qint64 early = 0;
    for (int i = 0; i < 3000; ++i) {
        w.write(doc, page(i));
        // The first sample comes after 301 pages, so start-up allocations are already in it.
        if (i == 300)
            early = residentKb();
    }
    // Sampled before finish(), while the writer is still open.
    const qint64 late = residentKb();
    w.finish();
    EXPECT_EQ(oe::test::PdfPages(dir.filePath("long.pdf")), 3000);
    // The 2,700 pages between hold over 4 MB compressed.
    EXPECT_LT(late - early, 2048) << early << " kB at page 300, " << late << " kB at page 3000";
    EXPECT_GT(QFileInfo(dir.filePath("long.pdf")).size(), 5 * 1024 * 1024);
}

TEST(PdfWriter, AnErrorLeavesNoFile)
{
    QTemporaryDir dir;
    Document doc = fixture();
    doc.pages.push_back(everyKind());
    // No such folder; a folder in the file's place.
    EXPECT_THROW(ownPdf(doc, dir.filePath("no/such/folder.pdf"), {}), ReportError);
    // A folder named taken.pdf blocks the file's own name.
    QDir(dir.path()).mkdir(QStringLiteral("taken.pdf"));
    EXPECT_THROW(WritePdf(doc, dir.filePath("taken.pdf"), {}), ReportError);
    // Stopped half way: the pages written so far go with the file.
    const QString path = dir.filePath("half.pdf");
    {
        PdfWriter w(path, doc.pageSize);
        w.write(doc, doc.pages.front());
        // The file exists while pages are still being written.
        EXPECT_TRUE(QFile::exists(path));
    }
    // The writer was destroyed without finish(), and the file went with it.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace oe::report::pdf_writer_test
