#include "report/PdfWriter.h"

#include "report/Paint.h"
#include "report/TextShapes.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <hb-subset.h>
#include <hb.h>
#include <libdeflate.h>

#include "db/OnDemand.h"

namespace oe::report {

void OpenReportFile(QFile& file, const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.dir().exists())
        throw ReportError(QStringLiteral("The folder of \"%1\" does not exist.").arg(path));
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ReportError(QStringLiteral("The file \"%1\" cannot be written.").arg(path));
}

namespace {

// Texts are shaped as Qt's own PDF writer shapes them: fonts seen by a
// device of 1200 dots per inch, so the glyphs and their places are the ones
// QPdfWriter at that resolution puts on the page.
constexpr int kDpi = 1200;

// A glyph whose place differs from where the font's advances put it by
// more than this (points) is moved. Qt places glyphs by advances cut to
// 64ths of a point, a little short of the font's own: each move sets the
// glyph that far behind its place (three quarters of the tolerance), so
// that the next ones drift across the whole band before another move.
constexpr double kTolerance = 0.008;
constexpr double kBehind = 0.75 * kTolerance;

// Page streams are compressed fast (libdeflate, in zlib's format), on a
// thread of their own that shares two cores with the layout and the
// page's own writing. For the 6,600 pages of a long report, zlib's level 1
// took 0.75 s for 25.2 MB, its level 6 (the default) 1.70 s for 20.9 MB;
// libdeflate's level 1 takes 0.42 s for 23.2 MB, its level 6 0.88 s.
constexpr int kLevel = 1;
// Fonts and pictures, written once, are compressed well.
constexpr int kOnceLevel = 9;

// HarfBuzz's subsetter and libdeflate are opened with the first PDF a
// report writes, not when the program starts.
#define OE_SUBSET_FUNCTIONS(F)                                                                                         \
    F(hb_subset_input_create_or_fail)                                                                                  \
    F(hb_subset_input_set_flags)                                                                                       \
    F(hb_subset_input_glyph_set)                                                                                       \
    F(hb_subset_input_set)                                                                                             \
    F(hb_subset_or_fail)                                                                                               \
    F(hb_subset_input_destroy)
OE_LIBRARY_FUNCTIONS(SubsetApi, OE_SUBSET_FUNCTIONS)
#define OE_DEFLATE_FUNCTIONS(F)                                                                                        \
    F(libdeflate_alloc_compressor)                                                                                     \
    F(libdeflate_free_compressor)                                                                                      \
    F(libdeflate_zlib_compress_bound)                                                                                  \
    F(libdeflate_zlib_compress)
OE_LIBRARY_FUNCTIONS(DeflateApi, OE_DEFLATE_FUNCTIONS)

const SubsetApi& Subsetter()
{
    return LoadFunctions<SubsetApi>(QStringLiteral("libharfbuzz-subset.so.0"), QStringLiteral("Writing a report PDF"));
}

const DeflateApi& Deflater()
{
    return LoadFunctions<DeflateApi>(QStringLiteral("libdeflate.so.0"), QStringLiteral("Writing a report PDF"));
}

QByteArray Deflate(const QByteArray& in, int level)
{
    // One compressor per thread and level, kept: setting one up costs more
    // than compressing a page.
    struct Compressors {
        libdeflate_compressor* at[13] = {};
        ~Compressors()
        {
            for (libdeflate_compressor* c : at)
                if (c)
                    Deflater().libdeflate_free_compressor(c);
        }
    };
    thread_local Compressors compressors;
    libdeflate_compressor*& c = compressors.at[std::clamp(level, 1, 12)];
    if (!c)
        c = Deflater().libdeflate_alloc_compressor(std::clamp(level, 1, 12));
    if (!c)
        throw ReportError(QStringLiteral("A page of the PDF file could not be compressed."));
    QByteArray out(qsizetype(Deflater().libdeflate_zlib_compress_bound(c, size_t(in.size()))), Qt::Uninitialized);
    const size_t size = Deflater().libdeflate_zlib_compress(c, in.constData(), size_t(in.size()), out.data(), size_t(out.size()));
    if (size == 0)
        throw ReportError(QStringLiteral("A page of the PDF file could not be compressed."));
    out.truncate(qsizetype(size));
    return out;
}

// Numbers as PDF wants them, short: thousandths at most, no trailing zeros.
void AppendMilli(QByteArray& out, qint64 m)
{
    char buf[32];
    char* end = buf + sizeof buf;
    char* p = end;
    const bool negative = m < 0;
    quint64 v = negative ? quint64(-m) : quint64(m);
    quint64 whole = v / 1000;
    unsigned frac = unsigned(v % 1000);
    if (frac) {
        int digits = 3;
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        for (int i = 0; i < digits; ++i) {
            *--p = char('0' + frac % 10);
            frac /= 10;
        }
        *--p = '.';
    }
    if (whole || !(v % 1000))
        do {
            *--p = char('0' + whole % 10);
            whole /= 10;
        } while (whole);
    if (negative)
        *--p = '-';
    out.append(p, end - p);
}

qint64 Milli(double v) { return std::llround(v * 1000); }

void AppendNum(QByteArray& out, double v) { AppendMilli(out, Milli(v)); }

void AppendHex4(QByteArray& out, unsigned g)
{
    static const char hex[] = "0123456789ABCDEF";
    const char s[4] = {hex[(g >> 12) & 15], hex[(g >> 8) & 15], hex[(g >> 4) & 15], hex[g & 15]};
    out.append(s, 4);
}

// A glyph's two bytes in a literal string, escaped where a reader would
// take them for the string's end, an escape or a line end.
void AppendCode(QByteArray& out, unsigned g)
{
    char code[4];
    int n = 0;
    for (const char b : {char(g >> 8), char(g & 0xFF)}) {
        if (b == '(' || b == ')' || b == '\\')
            code[n++] = '\\';
        else if (b == '\r') {
            code[n++] = '\\';
            code[n++] = 'r';
            continue;
        }
        code[n++] = b;
    }
    out.append(code, n);
}

QByteArray PdfText(const QString& s)
{
    // UTF-16BE with its byte-order mark, as a hex string.
    QByteArray out("<FEFF");
    for (QChar c : s)
        AppendHex4(out, c.unicode());
    out += '>';
    return out;
}

quint16 U16(const QByteArray& t, int at) { return at + 2 <= t.size() ? qFromBigEndian<quint16>(t.constData() + at) : 0; }
qint16 S16(const QByteArray& t, int at) { return qint16(U16(t, at)); }

// One face the texts use, embedded as a subset of its glyphs.
struct Font {
    QRawFont raw;
    QByteArray name;            // the PostScript-like name, without the subset tag
    int unitsPerEm = 1000;
    std::vector<int> widths;    // per glyph, thousandths of the size
    std::vector<bool> used;     // per glyph
    bool cff = false;           // outlines in a CFF table rather than glyf
    double ascent = 0, descent = 0, italicAngle = 0;
    double bbox[4] = {0, 0, 0, 0};
};

// The tables a subset needs, gathered from Qt's font into one font file
// (the table directory is what the subsetter reads the face from).
QByteArray FontFile(const QRawFont& raw)
{
    static const char* const tags[] = {"CFF ", "OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea",
                                       "hmtx", "loca", "maxp", "name", "post", "prep"};
    std::vector<std::pair<QByteArray, QByteArray>> tables;
    for (const char* tag : tags) {
        QByteArray data = raw.fontTable(tag);
        if (!data.isEmpty())
            tables.emplace_back(QByteArray(tag), std::move(data));
    }
    const int n = int(tables.size());
    QByteArray out(12 + 16 * n, '\0');
    const bool cff = !tables.empty() && tables.front().first == "CFF ";
    qToBigEndian<quint32>(cff ? 0x4F54544F : 0x00010000, out.data());
    qToBigEndian<quint16>(quint16(n), out.data() + 4);
    int pow2 = 1, log2 = 0;
    while (pow2 * 2 <= n) {
        pow2 *= 2;
        ++log2;
    }
    qToBigEndian<quint16>(quint16(pow2 * 16), out.data() + 6);
    qToBigEndian<quint16>(quint16(log2), out.data() + 8);
    qToBigEndian<quint16>(quint16(n * 16 - pow2 * 16), out.data() + 10);
    for (int i = 0; i < n; ++i) {
        char* entry = out.data() + 12 + 16 * i;
        memcpy(entry, tables[size_t(i)].first.constData(), 4);
        qToBigEndian<quint32>(0, entry + 4);
        qToBigEndian<quint32>(quint32(out.size()), entry + 8);
        qToBigEndian<quint32>(quint32(tables[size_t(i)].second.size()), entry + 12);
        out += tables[size_t(i)].second;
        while (out.size() % 4)
            out += '\0';
    }
    return out;
}

// Everything but the fonts' glyph set, which grows as pages are written.
Font MakeFont(const QRawFont& raw)
{
    Font f;
    f.raw = raw;
    QString family = raw.familyName();
    family.remove(u' ');
    QString style = raw.styleName();
    style.remove(u' ');
    f.name = (style.isEmpty() || style == u"Regular" || style == u"Book" || style == u"Normal" ? family : family + u'-' + style).toLatin1();
    for (char& c : f.name)
        if (c <= ' ' || c > '~' || strchr("()<>[]{}/%#", c))
            c = '_';
    const QByteArray head = raw.fontTable("head"), hhea = raw.fontTable("hhea"), hmtx = raw.fontTable("hmtx"),
                     maxp = raw.fontTable("maxp"), post = raw.fontTable("post");
    f.cff = raw.fontTable("glyf").isEmpty() && !raw.fontTable("CFF ").isEmpty();
    f.unitsPerEm = std::max<int>(16, U16(head, 18));
    const double scale = 1000.0 / f.unitsPerEm;
    f.bbox[0] = S16(head, 36) * scale;
    f.bbox[1] = S16(head, 38) * scale;
    f.bbox[2] = S16(head, 40) * scale;
    f.bbox[3] = S16(head, 42) * scale;
    f.ascent = S16(hhea, 4) * scale;
    f.descent = S16(hhea, 6) * scale;
    f.italicAngle = post.size() >= 8 ? qFromBigEndian<qint32>(post.constData() + 4) / 65536.0 : 0;
    const int glyphs = U16(maxp, 4);
    const int metrics = std::max(1, int(U16(hhea, 34)));
    f.widths.resize(size_t(glyphs));
    int last = 0;
    for (int g = 0; g < glyphs; ++g) {
        if (g < metrics)
            last = U16(hmtx, 4 * g);
        f.widths[size_t(g)] = int(std::lround(last * scale));
    }
    f.used.assign(size_t(glyphs), false);
    return f;
}

struct Blob {
    hb_blob_t* b;
    ~Blob() { hb_blob_destroy(b); }
};
struct Face {
    hb_face_t* f;
    ~Face() { hb_face_destroy(f); }
};

// The glyphs used, their ids kept, and each one's character for the text a
// reader copies (the first character the font maps to it).
QByteArray Subset(const Font& font, std::vector<std::pair<unsigned, char32_t>>* unicodes)
{
    const QByteArray file = FontFile(font.raw);
    Blob blob{hb_blob_create(file.constData(), unsigned(file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr)};
    Face face{hb_face_create(blob.b, 0)};
    {
        hb_font_t* hf = hb_font_create(face.f);
        hb_set_t* all = hb_set_create();
        hb_face_collect_unicodes(face.f, all);
        std::vector<bool> mapped(font.used.size(), false);
        for (hb_codepoint_t u = HB_SET_VALUE_INVALID; hb_set_next(all, &u);) {
            hb_codepoint_t g = 0;
            if (hb_font_get_nominal_glyph(hf, u, &g) && g < font.used.size() && font.used[g] && !mapped[g]) {
                mapped[g] = true;
                unicodes->emplace_back(g, char32_t(u));
            }
        }
        std::sort(unicodes->begin(), unicodes->end());
        hb_set_destroy(all);
        hb_font_destroy(hf);
    }
    hb_subset_input_t* input = Subsetter().hb_subset_input_create_or_fail();
    if (!input)
        return file;
    Subsetter().hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
    hb_set_t* glyphs = Subsetter().hb_subset_input_glyph_set(input);
    hb_set_add(glyphs, 0);
    for (size_t g = 0; g < font.used.size(); ++g)
        if (font.used[g])
            hb_set_add(glyphs, hb_codepoint_t(g));
    // Nothing but the glyphs: no layout tables, no characters of their own.
    hb_set_t* drop = Subsetter().hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : {"GSUB", "GPOS", "GDEF", "kern", "BASE", "JSTF", "MATH"})
        hb_set_add(drop, hb_tag_from_string(tag, 4));
    hb_face_t* subset = Subsetter().hb_subset_or_fail(face.f, input);
    Subsetter().hb_subset_input_destroy(input);
    if (!subset)
        return file;
    Blob out{hb_face_reference_blob(subset)};
    hb_face_destroy(subset);
    unsigned length = 0;
    const char* data = hb_blob_get_data(out.b, &length);
    return QByteArray(data, qsizetype(length));
}

QByteArray ToUnicode(const std::vector<std::pair<unsigned, char32_t>>& unicodes)
{
    QByteArray s("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                 "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                 "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                 "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
    for (size_t at = 0; at < unicodes.size(); at += 100) {
        const size_t n = std::min<size_t>(100, unicodes.size() - at);
        s += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
        for (size_t i = at; i < at + n; ++i) {
            s += '<';
            AppendHex4(s, unicodes[i].first);
            s += "> <";
            const char32_t u = unicodes[i].second;
            if (u > 0xFFFF) {
                AppendHex4(s, QChar::highSurrogate(u));
                AppendHex4(s, QChar::lowSurrogate(u));
            } else {
                AppendHex4(s, unsigned(u));
            }
            s += ">\n";
        }
        s += "endbfchar\n";
    }
    s += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return s;
}

} // namespace

struct PdfWriter::Impl {
    QString path;
    QFile file;
    qint64 written = 0;
    bool finished = false;
    QSizeF size;
    QString title;
    std::vector<qint64> offsets{0};  // by object number, where written; 0 is not an object
    std::vector<int> pages;          // the page objects
    // Fonts and shapes as a 1200 dpi device sees them.
    QImage device{1, 1, QImage::Format_Mono};
    std::unique_ptr<TextShapes> shapes;
    TextShapes::Line line;            // the plain text being written
    std::vector<int> fontOfDocFont;   // a plain text's font by the document's font index; -1: not yet
    QByteArray shown;                 // a glyph string being written
    std::vector<Font> fonts;
    QHash<QRawFont, int> fontOfRaw;
    QHash<QString, int> fontOfName;
    QHash<qint64, int> imageOfKey;  // picture -> its index (/I<n>)
    std::vector<int> images;        // their objects

    // The content stream of the page being written and its state.
    QByteArray c;
    bool inText = false;
    int font = -1;
    qint64 fontSize = -1;
    qint64 tdX = 0, tdY = 0;  // the text line's start, thousandths of a point
    double pen = -1;

    enum : int { kCatalog = 1, kPages, kInfo, kResources, kFirstFree };

    // What goes into the file, in order: an object, or a stream compressed
    // at level (0: as it is).
    struct Piece {
        int n = 0;
        QByteArray dict;
        QByteArray data;
        int level = -1;  // -1: an object, data its body
    };
    // The pages' pieces are compressed and written on a thread of their own
    // while the next page is laid out and put together.
    std::thread worker;
    std::mutex m;
    std::condition_variable changed;
    std::deque<Piece> pieces;
    bool closing = false;
    std::exception_ptr error;
    int objects = 1;  // numbers handed out so far, 0 included

    int allocate() { return objects++; }
    void put(const QByteArray& bytes)
    {
        if (file.write(bytes) != bytes.size())
            throw ReportError(QStringLiteral("The file \"%1\" cannot be written.").arg(path));
        written += bytes.size();
    }
    void perform(const Piece& p)
    {
        if (offsets.size() <= size_t(p.n))
            offsets.resize(size_t(p.n) + 1);
        offsets[size_t(p.n)] = written;
        if (p.level < 0) {
            put(QByteArray::number(p.n) + " 0 obj\n" + p.data + "\nendobj\n");
            return;
        }
        const QByteArray data = p.level > 0 ? Deflate(p.data, p.level) : p.data;
        put(QByteArray::number(p.n) + " 0 obj\n<<" + p.dict + " /Length " + QByteArray::number(data.size()) + ">>\nstream\n");
        put(data);
        put("\nendstream\nendobj\n");
    }
    void submit(Piece p)
    {
        if (!worker.joinable()) {
            perform(p);
            return;
        }
        std::unique_lock lock(m);
        changed.wait(lock, [&] { return pieces.size() < 8 || error; });
        if (error)
            std::rethrow_exception(error);
        pieces.push_back(std::move(p));
        changed.notify_all();
    }
    void work()
    {
        for (;;) {
            Piece p;
            {
                std::unique_lock lock(m);
                changed.wait(lock, [&] { return !pieces.empty() || closing; });
                if (pieces.empty())
                    return;
                p = std::move(pieces.front());
                pieces.pop_front();
            }
            try {
                perform(p);
            } catch (...) {
                std::lock_guard lock(m);
                error = std::current_exception();
                pieces.clear();
                changed.notify_all();
                return;
            }
            std::lock_guard lock(m);
            changed.notify_all();
        }
    }
    // Waits for the pieces handed over so far to be written.
    void drain()
    {
        if (!worker.joinable())
            return;
        {
            std::lock_guard lock(m);
            closing = true;
            changed.notify_all();
        }
        worker.join();
        if (error)
            std::rethrow_exception(error);
    }
    void object(int n, const QByteArray& body) { submit(Piece{n, {}, body, -1}); }
    void stream(int n, const QByteArray& dict, const QByteArray& data, int level) { submit(Piece{n, dict, data, level}); }

    double y(double top) const { return size.height() - top; }

    int fontOf(const QRawFont& raw);
    int imageOf(const QImage& image);
    void endText();
    void beginText();
    void glyphs(int fontIndex, double pixelSize, const quint32* ids, const QPointF* places, qsizetype n, QPointF at);
    void beginClip(const QRectF& r);
    void endClip();
    void text(const Document& doc, const Prim& prim);
    void rect(const QRectF& r, const char* op);
    void setPen(double width);
    void page(const Document& doc, const Page& page);
    void end();
};

int PdfWriter::Impl::fontOf(const QRawFont& raw)
{
    auto it = fontOfRaw.constFind(raw);
    if (it != fontOfRaw.cend())
        return *it;
    // The same face at another size is the same font.
    const QString name = raw.familyName() + u'\n' + raw.styleName() + u'\n' + QString::number(raw.weight()) + u'\n'
        + QString::number(int(raw.style()));
    int index = fontOfName.value(name, -1);
    if (index < 0) {
        index = int(fonts.size());
        fonts.push_back(MakeFont(raw));
        fontOfName.insert(name, index);
    }
    fontOfRaw.insert(raw, index);
    return index;
}

int PdfWriter::Impl::imageOf(const QImage& image)
{
    auto it = imageOfKey.constFind(image.cacheKey());
    if (it != imageOfKey.cend())
        return *it;
    const bool alpha = image.hasAlphaChannel();
    const QImage rgb = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    QByteArray colour, mask;
    colour.reserve(qsizetype(w) * h * 3);
    if (alpha)
        mask.reserve(qsizetype(w) * h);
    for (int row = 0; row < h; ++row) {
        const uchar* line = rgb.constScanLine(row);
        if (!alpha) {
            colour.append(reinterpret_cast<const char*>(line), qsizetype(w) * 3);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            colour.append(reinterpret_cast<const char*>(line + 4 * x), 3);
            mask.append(char(line[4 * x + 3]));
        }
    }
    const QByteArray dims = " /Width " + QByteArray::number(w) + " /Height " + QByteArray::number(h)
        + " /BitsPerComponent 8 /Filter /FlateDecode";
    QByteArray smask;
    if (alpha) {
        const int m = allocate();
        stream(m, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + dims, mask, kOnceLevel);
        smask = " /SMask " + QByteArray::number(m) + " 0 R";
    }
    const int n = allocate();
    stream(n, "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + dims + smask, colour, kOnceLevel);
    const int index = int(images.size());
    images.push_back(n);
    imageOfKey.insert(image.cacheKey(), index);
    return index;
}

void PdfWriter::Impl::endText()
{
    if (inText)
        c += "ET\n";
    inText = false;
}

void PdfWriter::Impl::beginText()
{
    if (!inText) {
        c += "BT\n";
        inText = true;
        tdX = tdY = 0;
    }
}

// One glyph run: moved to once, its glyphs in one string (two bytes each),
// offsets only where the layout places a glyph away from the font's own
// advance.
void PdfWriter::Impl::glyphs(int fontIndex, double pixelSize, const quint32* ids, const QPointF* places, qsizetype n,
                             QPointF at)
{
    if (n == 0)
        return;
    Font& f = fonts[size_t(fontIndex)];
    beginText();
    const qint64 sizeMilli = Milli(pixelSize);
    if (fontIndex != font || sizeMilli != fontSize) {
        font = fontIndex;
        fontSize = sizeMilli;
        c += "/F" + QByteArray::number(fontIndex) + ' ';
        AppendMilli(c, sizeMilli);
        c += " Tf\n";
    }
    const double size = sizeMilli / 1000.0;
    qsizetype i = 0;
    while (i < n) {
        const qint64 x = Milli(at.x() + places[i].x()), yy = Milli(y(at.y() + places[i].y()));
        AppendMilli(c, x - tdX);
        c += ' ';
        AppendMilli(c, yy - tdY);
        c += " Td ";
        tdX = x;
        tdY = yy;
        double penAt = x / 1000.0;
        bool adjusted = false;
        shown.resize(0);
        shown += '(';
        qsizetype j = i;
        for (; j < n; ++j) {
            if (j > i) {
                if (places[j].y() != places[i].y())
                    break;
                const double d = (at.x() + places[j].x()) - penAt;
                if (std::abs(d) > kTolerance) {
                    // In thousandths of the size, to a tenth: moves left when positive.
                    const double move = d - kBehind;
                    const qint64 tenths = std::llround(-move * 10000 / size);
                    shown += ')';
                    AppendMilli(shown, tenths * 100);
                    shown += '(';
                    penAt -= tenths / 10.0 * size / 1000;
                    adjusted = true;
                }
            }
            const quint32 g = ids[j];
            AppendCode(shown, g);
            if (g < f.used.size()) {
                f.used[g] = true;
                penAt += f.widths[g] * size / 1000;
            }
        }
        shown += ')';
        if (adjusted) {
            c += '[';
            c += shown;
            c += "]TJ\n";
        } else {
            c += shown;
            c += "Tj\n";
        }
        i = j;
    }
}

void PdfWriter::Impl::rect(const QRectF& r, const char* op)
{
    AppendNum(c, r.x());
    c += ' ';
    AppendNum(c, y(r.bottom()));
    c += ' ';
    AppendNum(c, r.width());
    c += ' ';
    AppendNum(c, r.height());
    c += " re ";
    c += op;
    c += '\n';
}

void PdfWriter::Impl::setPen(double width)
{
    if (width == pen)
        return;
    pen = width;
    AppendNum(c, width);
    c += " w\n";
}

void PdfWriter::Impl::text(const Document& doc, const Prim& prim)
{
    // Most texts are one plain line: laid out into the buffers kept for it,
    // without glyph runs or a cache.
    if (shapes->line(doc, prim, line)) {
        bool clip = false;
        const QPointF at = TextShapes::origin(line.width, line.advance, line.height, prim, &clip);
        if (clip)
            beginClip(prim.r);
        if (size_t(prim.font) >= fontOfDocFont.size())
            fontOfDocFont.resize(size_t(prim.font) + 1, -1);
        int& index = fontOfDocFont[size_t(prim.font)];
        if (index < 0)
            index = fontOf(*line.raw);
        glyphs(index, line.raw->pixelSize(), line.glyphs.data(), line.places.data(), qsizetype(line.glyphs.size()), at);
        if (clip)
            endClip();
        return;
    }
    const TextShapes::Shaped& s = shapes->shaped(doc, prim);
    const TextShapes::Placed* placed = s.plain ? nullptr : &shapes->placed(doc, prim);
    bool clip = false;
    QPointF at = prim.r.topLeft();
    if (placed)
        clip = placed->clip;
    else
        at = TextShapes::origin(s, prim, &clip);
    const QList<QGlyphRun>& runs = placed ? placed->runs : s.runs;
    if (clip)
        beginClip(prim.r);
    for (const QGlyphRun& run : runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> ids = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        glyphs(fontOf(raw), raw.pixelSize(), ids.constData(), places.constData(), std::min(ids.size(), places.size()), at);
    }
    if (placed && !placed->lines.empty()) {
        endText();
        c += "q 0 J ";
        AppendNum(c, placed->lineWidth);
        c += " w\n";
        for (const QLineF& l : placed->lines) {
            AppendNum(c, at.x() + l.x1());
            c += ' ';
            AppendNum(c, y(at.y() + l.y1()));
            c += " m ";
            AppendNum(c, at.x() + l.x2());
            c += ' ';
            AppendNum(c, y(at.y() + l.y2()));
            c += " l S\n";
        }
        c += "Q\n";
    }
    if (clip)
        endClip();
}

// A text cut at its rectangle's edges is drawn between these two.
void PdfWriter::Impl::beginClip(const QRectF& r)
{
    endText();
    c += "q ";
    rect(r, "W n");
}

void PdfWriter::Impl::endClip()
{
    endText();
    c += "Q\n";
    // The font set inside is forgotten with the rest of the state.
    font = -1;
}

void PdfWriter::Impl::page(const Document& doc, const Page& pg)
{
    // The last page's stream went to the compressing thread: this one starts
    // with room for as much.
    const qsizetype last = c.size();
    c = QByteArray();
    c.reserve(last + last / 4 + 256);
    inText = false;
    font = -1;
    fontSize = -1;
    // Qt's pen: square caps, bevelled joins.
    c += "2 J 2 j\n";
    pen = -1;
    setPen(0.5);
    for (const Prim& prim : pg.prims) {
        switch (prim.type) {
        case Prim::Type::Text:
            if (!prim.text.isEmpty())
                text(doc, prim);
            break;
        case Prim::Type::Line:
            endText();
            setPen(prim.pen);
            AppendNum(c, prim.r.left());
            c += ' ';
            AppendNum(c, y(prim.r.top()));
            c += " m ";
            AppendNum(c, prim.r.right());
            c += ' ';
            AppendNum(c, y(prim.r.bottom()));
            c += " l S\n";
            break;
        case Prim::Type::Rect:
            endText();
            setPen(prim.pen);
            if (prim.fill.isValid()) {
                AppendNum(c, prim.fill.redF());
                c += ' ';
                AppendNum(c, prim.fill.greenF());
                c += ' ';
                AppendNum(c, prim.fill.blueF());
                c += " rg ";
                rect(prim.r, "B 0 g");
            } else {
                rect(prim.r, "S");
            }
            break;
        case Prim::Type::Image: {
            endText();
            const int index = imageOf(*prim.image);
            const QSizeF s = QSizeF(prim.image->size()).scaled(prim.r.size(), Qt::KeepAspectRatio);
            c += "q ";
            AppendNum(c, s.width());
            c += " 0 0 ";
            AppendNum(c, s.height());
            c += ' ';
            AppendNum(c, prim.r.left());
            c += ' ';
            AppendNum(c, y(prim.r.top() + s.height()));
            c += " cm /I" + QByteArray::number(index) + " Do Q\n";
            break;
        }
        case Prim::Type::Bars: {
            endText();
            for (const QRectF& bar : BarRects(prim))
                rect(bar, "");
            c += "f\n";
            break;
        }
        case Prim::Type::Chart:
            // Reports that draw charts go through QPdfWriter; here a chart
            // shows its frame.
            endText();
            setPen(0.5);
            rect(prim.r, "S");
            break;
        }
    }
    endText();
    const int contents = allocate();
    stream(contents, "/Filter /FlateDecode", c, kLevel);
    const int n = allocate();
    pages.push_back(n);
    QByteArray dict = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    AppendNum(dict, size.width());
    dict += ' ';
    AppendNum(dict, size.height());
    dict += "] /Resources 4 0 R /Contents " + QByteArray::number(contents) + " 0 R >>";
    object(n, dict);
}

void PdfWriter::Impl::end()
{
    drain();
    QByteArray fontRefs, imageRefs;
    for (size_t i = 0; i < fonts.size(); ++i) {
        const Font& f = fonts[i];
        const int type0 = allocate(), cid = allocate(), descriptor = allocate(), program = allocate(), unicode = allocate();
        fontRefs += "/F" + QByteArray::number(qulonglong(i)) + ' ' + QByteArray::number(type0) + " 0 R ";
        // A subset's name starts with six capitals of its own.
        QByteArray tag(6, 'A');
        for (int k = 0, v = int(i); k < 6; ++k, v /= 26)
            tag[k] = char('A' + v % 26);
        const QByteArray name = tag + '+' + f.name;
        std::vector<std::pair<unsigned, char32_t>> unicodes;
        const QByteArray data = Subset(f, &unicodes);
        object(type0, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts ["
                          + QByteArray::number(cid) + " 0 R] /ToUnicode " + QByteArray::number(unicode) + " 0 R >>");
        QByteArray widths = "[";
        for (size_t g = 0; g < f.used.size(); ++g) {
            if (!f.used[g])
                continue;
            widths += QByteArray::number(qulonglong(g)) + " [";
            for (; g < f.used.size() && f.used[g]; ++g)
                widths += QByteArray::number(f.widths[g]) + ' ';
            widths += "] ";
        }
        widths += ']';
        object(cid, "<< /Type /Font /Subtype " + QByteArray(f.cff ? "/CIDFontType0" : "/CIDFontType2") + " /BaseFont /" + name
                        + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
                        + QByteArray::number(descriptor) + " 0 R" + (f.cff ? "" : " /CIDToGIDMap /Identity") + " /DW 0 /W "
                        + widths + " >>");
        QByteArray d = "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [";
        for (double v : f.bbox) {
            AppendNum(d, v);
            d += ' ';
        }
        d += "] /ItalicAngle ";
        AppendNum(d, f.italicAngle);
        d += " /Ascent ";
        AppendNum(d, f.ascent);
        d += " /Descent ";
        AppendNum(d, f.descent);
        d += " /CapHeight ";
        AppendNum(d, f.ascent);
        d += " /StemV 80 " + QByteArray(f.cff ? "/FontFile3 " : "/FontFile2 ") + QByteArray::number(program) + " 0 R >>";
        object(descriptor, d);
        stream(program,
               (f.cff ? "/Subtype /OpenType" : "/Length1 " + QByteArray::number(data.size())) + " /Filter /FlateDecode",
               data, kOnceLevel);
        stream(unicode, "/Filter /FlateDecode", ToUnicode(unicodes), kOnceLevel);
    }
    for (size_t i = 0; i < images.size(); ++i)
        imageRefs += "/I" + QByteArray::number(qulonglong(i)) + ' ' + QByteArray::number(images[i]) + " 0 R ";
    object(kResources, "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font << " + fontRefs + ">> /XObject << " + imageRefs + ">> >>");
    QByteArray kids;
    for (int p : pages)
        kids += QByteArray::number(p) + " 0 R ";
    object(kPages, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(qulonglong(pages.size())) + " >>");
    offsets.resize(size_t(objects));
    const qint64 xref = written;
    QByteArray x = "xref\n0 " + QByteArray::number(qulonglong(offsets.size())) + "\n0000000000 65535 f \n";
    for (size_t i = 1; i < offsets.size(); ++i)
        x += QByteArray::number(offsets[i]).rightJustified(10, '0') + " 00000 n \n";
    x += "trailer\n<< /Size " + QByteArray::number(qulonglong(offsets.size())) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    put(x);
    if (!file.flush())
        throw ReportError(QStringLiteral("The file \"%1\" cannot be written.").arg(path));
    file.close();
}

PdfWriter::PdfWriter(const QString& path, const QSizeF& pageSize, const QString& title) : d_(std::make_unique<Impl>())
{
    d_->path = path;
    d_->size = pageSize;
    d_->title = title;
    OpenReportFile(d_->file, path);
    const int dotsPerMeter = int(std::lround(kDpi / 0.0254));
    d_->device.setDotsPerMeterX(dotsPerMeter);
    d_->device.setDotsPerMeterY(dotsPerMeter);
    d_->shapes = std::make_unique<TextShapes>(72.0 / d_->device.logicalDpiY(), &d_->device);
    for (int n = 1; n < Impl::kFirstFree; ++n)
        d_->allocate();
    d_->put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    d_->object(Impl::kCatalog, "<< /Type /Catalog /Pages 2 0 R >>");
    const QByteArray date = "(D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
    d_->object(Impl::kInfo, "<< /Title " + PdfText(title) + " /Creator " + PdfText(QStringLiteral("Order Entry"))
                                + " /Producer " + PdfText(QStringLiteral("Order Entry")) + " /CreationDate " + date + " >>");
    d_->worker = std::thread([d = d_.get()] { d->work(); });
}

PdfWriter::~PdfWriter()
{
    if (d_->worker.joinable()) {
        {
            std::lock_guard lock(d_->m);
            d_->closing = true;
            d_->pieces.clear();
            d_->changed.notify_all();
        }
        d_->worker.join();
    }
    if (!d_->finished) {
        d_->file.close();
        QFile::remove(d_->path);
    }
}

void PdfWriter::write(const Document& doc, const Page& page) { d_->page(doc, page); }

void PdfWriter::finish()
{
    d_->end();
    d_->finished = true;
}

} // namespace oe::report
