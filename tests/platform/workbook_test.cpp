/*
 * Tests the workbook reader by writing spreadsheet packages into a temporary directory and reading
 * them back through Workbook::open, cell, text and lastRow. Packages come from three sources: the
 * XlsxFile helper, libxlsxwriter called directly for rich text, and ZipWriter, a hand-built zip
 * writer whose directory can state any size or checksum. deflatePiece and blankBomb build deflate
 * streams that inflate to as much as a gigabyte while the test only ever holds a few megabytes of
 * them. peakMemoryKb and a timer bound what refusing those streams costs. A last test checks date
 * serials of both calendar systems without any file.
 */
#include "db/Failure.h"
#include "platform/Workbook.h"
#include "support/Xlsx.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <vector>

namespace oe {
namespace {

using Kind = WorkbookCell::Kind;

// Each test gets its own temporary directory, which goes away with the fixture; path turns a bare
// file name into a path inside it.
class WorkbookTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir_;
};

// Every kind of cell, written once with the shared string table and once
// with the strings inside the cells.
TEST_F(WorkbookTest, ReadsEveryKindOfCellOfTheFirstSheet)
{
    // Both ways of storing strings must read the same, so the whole table of cases runs once for
    // each.
    for (const bool inlineStrings : {false, true}) {
        SCOPED_TRACE(inlineStrings ? "inline strings" : "shared strings");
        const QString file = path(inlineStrings ? "inline.xlsx" : "shared.xlsx");
        {
            // The braces end the writer before the file is opened below.
            test::XlsxFile x(file, inlineStrings);
            x.text(1, 1, QStringLiteral("RECORD TYPE"));
            // The leading and trailing blanks must come back untouched.
            x.text(1, 2, QStringLiteral("  padded  "));
            x.text(1, 3, QStringLiteral("Kid's chair"));
            x.number(2, 1, 12);
            x.number(2, 2, 12.5);
            x.number(2, 3, -0.25);
            x.number(2, 4, 1234567890123.0);
            x.date(3, 1, QDateTime(QDate(2025, 3, 1), QTime(10, 15)));
            // The same day with a date-only format: the expected text below then carries no time.
            x.date(3, 2, QDateTime(QDate(2025, 3, 1), QTime(0, 0)), "yyyy-mm-dd");
            // Display formats must not change the text: 12.5 under "#,##0.00" reads "12.5", not
            // "12.50", and 0.5 under "0%" reads "0.5", not "50%".
            x.formatted(3, 3, 12.5, "#,##0.00");
            x.formatted(3, 4, 0.5, "0%");
            x.boolean(4, 1, true);
            x.boolean(4, 2, false);
            // A formula cell with a cached string result reads as that result, of kind Text.
            x.formulaText(4, 3, "=\"AB\"&\"C\"", "ABC");
            // Column 27 is the first two-letter column, and row 5 stays unwritten so the reader
            // must cross a gap.
            x.text(6, 27, QStringLiteral("far"));
        }
        const Workbook wb = Workbook::open(file);
        struct Case {
            int row, col;
            Kind kind;
            QString text;
        };
        // Cell 4,4 and all of row 5 are never written and must read Empty with empty text; whole
        // numbers read without a decimal point, and 1234567890123 reads without an exponent.
        const Case cases[] = {
            {1, 1, Kind::Text, QStringLiteral("RECORD TYPE")},
            {1, 2, Kind::Text, QStringLiteral("  padded  ")},
            {1, 3, Kind::Text, QStringLiteral("Kid's chair")},
            {2, 1, Kind::Number, QStringLiteral("12")},
            {2, 2, Kind::Number, QStringLiteral("12.5")},
            {2, 3, Kind::Number, QStringLiteral("-0.25")},
            {2, 4, Kind::Number, QStringLiteral("1234567890123")},
            {3, 1, Kind::Date, QStringLiteral("3/1/2025 10:15:00 AM")},
            {3, 2, Kind::Date, QStringLiteral("3/1/2025")},
            {3, 3, Kind::Number, QStringLiteral("12.5")},
            {3, 4, Kind::Number, QStringLiteral("0.5")},
            {4, 1, Kind::Boolean, QStringLiteral("True")},
            {4, 2, Kind::Boolean, QStringLiteral("False")},
            {4, 3, Kind::Text, QStringLiteral("ABC")},
            {4, 4, Kind::Empty, QString()},
            {5, 1, Kind::Empty, QString()},
            {6, 27, Kind::Text, QStringLiteral("far")},
        };
        for (const Case& c : cases) {
            const WorkbookCell cell = wb.cell(c.row, c.col);
            EXPECT_EQ(cell.kind, c.kind) << c.row << "," << c.col;
            EXPECT_EQ(cell.toText(), c.text) << c.row << "," << c.col;
        }
        // The date field itself is compared exactly, not only its text.
        EXPECT_EQ(wb.cell(3, 1).date, QDateTime(QDate(2025, 3, 1), QTime(10, 15)));
        // The last row is the highest row written, 6, even though row 5 is empty.
        EXPECT_EQ(wb.lastRow(), 6);
    }
}

TEST_F(WorkbookTest, RichTextIsReadAsItsPlainText)
{
    const QString file = path("rich.xlsx");
    {
        // libxlsxwriter is called directly to write one cell made of two runs, the first one bold.
        lxw_workbook* wb = workbook_new(file.toUtf8().constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        lxw_format* bold = workbook_add_format(wb);
        format_set_bold(bold);
        lxw_rich_string_tuple a{bold, const_cast<char*>("Kid")};
        lxw_rich_string_tuple b{nullptr, const_cast<char*>("'s chair")};
        // The list of runs ends with a null pointer.
        lxw_rich_string_tuple* parts[] = {&a, &b, nullptr};
        // libxlsxwriter counts rows and columns from 0, so its 0,0 is the reader's 1,1.
        worksheet_write_rich_string(ws, 0, 0, parts, nullptr);
        // A failed write stops the test before it reads a half-written file.
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    }
    // The runs are joined with nothing between them.
    EXPECT_EQ(Workbook::open(file).text(1, 1), QStringLiteral("Kid's chair"));
}

TEST_F(WorkbookTest, OnlyTheFirstSheetIsRead)
{
    const QString file = path("sheets.xlsx");
    {
        test::XlsxFile x(file);
        x.text(1, 1, QStringLiteral("first"));
        // After addSheet the writes go to the second sheet, so 1,1 is written on both sheets and
        // 9,9 only on the second.
        x.addSheet("Second");
        x.text(1, 1, QStringLiteral("second"));
        x.text(9, 9, QStringLiteral("only on the second"));
    }
    const Workbook wb = Workbook::open(file);
    EXPECT_EQ(wb.text(1, 1), QStringLiteral("first"));
    EXPECT_TRUE(wb.cell(9, 9).isEmpty());
    // Row 9 of the second sheet must not count toward the last row.
    EXPECT_EQ(wb.lastRow(), 1);
}

TEST_F(WorkbookTest, AFileThatIsNoWorkbookIsRefused)
{
    QFile f(path("notes.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A plain text file that only has the extension of a workbook.
    f.write("RECORD TYPE,ORDER ID\n");
    f.close();
    // A workbook whose parts claim to start beyond the end of the file.
    {
        test::XlsxFile x(path("damaged.xlsx"));
        x.text(1, 1, QStringLiteral("first"));
    }
    QFile d(path("damaged.xlsx"));
    ASSERT_TRUE(d.open(QIODevice::ReadWrite));
    QByteArray bytes = d.readAll();
    // Every local header starts with "PK\x03\x04"; in the zip layout its bytes 28 and 29 hold the
    // extra-field length, and setting it to 0xffff puts the data past the end of this small file.
    for (qsizetype at = bytes.indexOf("PK\x03\x04"); at >= 0; at = bytes.indexOf("PK\x03\x04", at + 4)) {
        bytes[at + 28] = char(0xff);
        bytes[at + 29] = char(0xff);
    }
    d.seek(0);
    d.write(bytes);
    d.close();
    // missing.xlsx is never created. Each path must throw a Failure whose text says it cannot be
    // read; returning normally fails the test.
    for (const QString& p : {path("notes.xlsx"), path("missing.xlsx"), path("damaged.xlsx")}) {
        try {
            Workbook::open(p);
            ADD_FAILURE() << "opened " << p.toStdString();
        } catch (const Failure& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("cannot be read"))) << e.text().toStdString();
        }
    }
}

// A zip package written by hand, so that a part can say in the package's
// directory whatever size and checksum a test wants.
class ZipWriter {
public:
    // Method 0 keeps the bytes as they are, so the checksum and both sizes come from the data
    // itself.
    void stored(const char* name, const QByteArray& data)
    {
        add(name, 0, data, quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()))),
            quint32(data.size()));
    }
    // A part given as raw deflated bytes, with the size and checksum the
    // directory gives for what they inflate to.
    void deflated(const char* name, const QByteArray& packed, quint32 crc, quint32 size) { add(name, 8, packed, crc, size); }
    // Appends the central directory after the local headers and data, then the end record, and
    // writes it all; false when the file cannot be opened or the write comes up short.
    bool write(const QString& path) const
    {
        QByteArray out = data_;
        // The directory starts right after the last part, and the end record must give this
        // offset.
        const quint32 directory = quint32(out.size());
        for (const Part& p : parts_) {
            // Each directory entry repeats its part's local header fields after a "version made
            // by" of 20.
            put(out, quint32(0x02014b50));
            put(out, quint16(20));
            header(out, p);
            put(out, quint16(0));  // comment
            put(out, quint16(0));  // disk
            put(out, quint16(0));  // internal attributes
            put(out, quint32(0));  // external attributes
            // The offset of the part's local header, where a reader goes to find its data.
            put(out, p.offset);
            out += p.name;
        }
        const quint32 directorySize = quint32(out.size()) - directory;
        put(out, quint32(0x06054b50));
        put(out, quint32(0));  // disk numbers
        // Entries on this disk and entries in all, the same count for a package on one disk.
        put(out, quint16(parts_.size()));
        put(out, quint16(parts_.size()));
        put(out, directorySize);
        put(out, directory);
        put(out, quint16(0));
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
    }

private:
    // packed is the count of bytes stored, size what the directory claims they inflate to, offset
    // where the part's local header starts.
    struct Part {
        QByteArray name;
        quint16 method;
        quint32 crc, packed, size, offset;
    };
    // Writes v in little-endian byte order whatever the host's order, as every zip field is.
    template <class T> static void put(QByteArray& out, T v)
    {
        v = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    // The fields the local and the central header share, from "version needed" on.
    static void header(QByteArray& out, const Part& p)
    {
        // Version needed 20, then flags 0.
        put(out, quint16(20));
        put(out, quint16(0));
        put(out, p.method);
        put(out, quint32(0x00210000));  // 1 January 1980
        put(out, p.crc);
        put(out, p.packed);
        put(out, p.size);
        put(out, quint16(p.name.size()));
        // No extra field.
        put(out, quint16(0));
    }
    void add(const char* name, quint16 method, const QByteArray& bytes, quint32 crc, quint32 size)
    {
        // The offset is taken before anything is appended, so it points at this part's own
        // signature.
        const Part p{QByteArray(name), method, crc, quint32(bytes.size()), size, quint32(data_.size())};
        put(data_, quint32(0x04034b50));
        header(data_, p);
        data_ += p.name + bytes;
        parts_.push_back(p);
    }
    QByteArray data_;
    std::vector<Part> parts_;
};

// The raw deflated bytes of a text, ending on a byte boundary without a
// final block and referring to nothing before them: pieces made this way
// can follow each other in one stream.
QByteArray deflatePiece(const QByteArray& text)
{
    z_stream z{};
    // Negative window bits give raw deflate with no zlib header or trailer, which is what a zip
    // part holds.
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // The margin leaves room for the bytes the full flush adds on top of deflateBound.
    QByteArray out(qsizetype(deflateBound(&z, uLong(text.size())) + 64), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    // A single full flush emits everything, aligns the end on a byte and drops the history, and
    // with no Z_FINISH there is no final block.
    const int rc = deflate(&z, Z_FULL_FLUSH);
    // EXPECT rather than ASSERT, since gtest's ASSERT only works in functions that return void.
    EXPECT_TRUE(rc == Z_OK && z.avail_in == 0);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

// A part that inflates to head, then a megabyte of blanks `megabytes` times,
// then tail; made without ever holding the inflated text.
struct Bomb {
    // The deflated bytes, and the checksum and length of the text they inflate to; size is 64-bit
    // so the product of megabytes and 2^20 stays exact.
    QByteArray packed;
    quint32 crc = 0;
    qint64 size = 0;
};
Bomb blankBomb(const QByteArray& head, int megabytes, const QByteArray& tail)
{
    // One mebibyte of spaces is compressed once and its piece repeated, which works because every
    // piece stands on its own.
    const QByteArray blanks(1 << 20, ' ');
    const auto crcOf = [](const QByteArray& b) {
        return crc32(0, reinterpret_cast<const Bytef*>(b.constData()), uInt(b.size()));
    };
    Bomb b;
    b.packed = deflatePiece(head) + deflatePiece(blanks).repeated(megabytes) + deflatePiece(tail) +
               QByteArray("\x03\x00", 2);  // the empty final block
    // crc32_combine joins two checksums given the second's length, so the gigabyte's checksum
    // comes from 1024 combinations without ever building it.
    uLong crc = crcOf(head);
    const uLong blanksCrc = crcOf(blanks);
    for (int i = 0; i < megabytes; ++i)
        crc = crc32_combine(crc, blanksCrc, blanks.size());
    b.crc = quint32(crc32_combine(crc, crcOf(tail), tail.size()));
    // For 1024 megabytes: head, then 1024 × 1048576 blanks, then tail.
    b.size = head.size() + qint64(blanks.size()) * megabytes + tail.size();
    return b;
}

qint64 peakMemoryKb()
{
    rusage u{};
    // ru_maxrss is the peak resident size, in kilobytes on Linux, and it never falls, so a
    // difference of two readings is how far the peak rose.
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// A part that inflates far past what a workbook holds is refused at once,
// whether the package tells its size or claims a small one, and in the
// shared strings as in the sheet; a damaged checksum is refused too. The
// same package with a sheet of a few MB reads, so each refusal is the
// size's or the checksum's.
TEST_F(WorkbookTest, APartThatInflatesFarPastAWorkbookIsRefusedQuicklyAndInLittleMemory)
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // A workbook of one sheet that points at relationship rId1.
    const QByteArray workbook = "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rels +
                                "\"><sheets><sheet name=\"Orders\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // rId1 leads to the sheet and rId2 to the shared strings, so either part can carry the
    // oversized text.
    const QByteArray relationships =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" + rels + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"" + rels + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    // Cell A1 holds "ok" as an inline string, so an opened sheet can be checked; the blanks fall
    // between the row and the end of sheetData.
    const QByteArray sheetHead = "<worksheet xmlns=\"" + main +
                                 "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>ok</t></is></c></row>";
    const QByteArray sheetTail = "</sheetData></worksheet>";
    const QByteArray stringsHead = "<sst xmlns=\"" + main + "\">";
    const QByteArray stringsTail = "</sst>";

    // What the package's directory states for the oversized part: its true size, a false 1 KB, or
    // its true size with a checksum one bit off.
    enum class Told { Size, Small, WrongChecksum };
    struct Case {
        const char* name;
        bool inStrings;  // the oversized part is the shared strings, not the sheet
        int megabytes;
        Told told;
        bool opens;
    };
    // The 2 MB sheet opening and the 65 MB one failing puts the refusal between the two.
    const Case cases[] = {
        {"a sheet of 2 MB", false, 2, Told::Size, true},
        {"a sheet of 1 GB", false, 1024, Told::Size, false},
        {"a sheet of 1 GB claiming 1 KB", false, 1024, Told::Small, false},
        {"a sheet just past 64 MB", false, 65, Told::Size, false},
        {"shared strings of 1 GB", true, 1024, Told::Size, false},
        {"shared strings of 1 GB claiming 1 KB", true, 1024, Told::Small, false},
        {"a sheet of 2 MB with a wrong checksum", false, 2, Told::WrongChecksum, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path("bomb.xlsx");
        {
            const Bomb bomb = c.inStrings ? blankBomb(stringsHead, c.megabytes, stringsTail)
                                          : blankBomb(sheetHead, c.megabytes, sheetTail);
            // A claimed 1024 bytes means the refusal cannot rest on the size the directory states.
            const quint32 size = c.told == Told::Small ? 1024 : quint32(bomb.size);
            // XOR with 1 flips the lowest bit, so the checksum is wrong and all else is true.
            const quint32 crc = c.told == Told::WrongChecksum ? bomb.crc ^ 1 : bomb.crc;
            ZipWriter zip;
            zip.stored("xl/workbook.xml", workbook);
            zip.stored("xl/_rels/workbook.xml.rels", relationships);
            // The part that is not oversized is stored as a minimal valid document.
            if (c.inStrings) {
                zip.stored("xl/worksheets/sheet1.xml", sheetHead + sheetTail);
                zip.deflated("xl/sharedStrings.xml", bomb.packed, crc, size);
            } else {
                zip.deflated("xl/worksheets/sheet1.xml", bomb.packed, crc, size);
                zip.stored("xl/sharedStrings.xml", stringsHead + stringsTail);
            }
            ASSERT_TRUE(zip.write(file));
            // The whole package stays under 2 MiB, 2 << 20 bytes, even when it inflates to a
            // gigabyte.
            EXPECT_LT(QFileInfo(file).size(), 2 << 20);
        }
        const qint64 memoryBefore = peakMemoryKb();
        QElapsedTimer clock;
        clock.start();
        try {
            const Workbook wb = Workbook::open(file);
            EXPECT_TRUE(c.opens);
            EXPECT_EQ(wb.text(1, 1), QStringLiteral("ok"));
        } catch (const Failure& e) {
            EXPECT_FALSE(c.opens);
            // The message names the file by its name alone, not its path.
            EXPECT_EQ(e.text(), QStringLiteral("The workbook bomb.xlsx cannot be read."));
        }
        // Inflating the limit's worth takes a second or two on a busy machine;
        // the bound only catches inflating the whole gigabyte.
        EXPECT_LT(clock.elapsed(), 30000);
        // The limit's worth of inflated bytes at most, and some room.
        EXPECT_LT(peakMemoryKb() - memoryBefore, 256 * 1024);
    }
}

TEST(WorkbookSerialTest, DateSerialsOfBothCalendarSystems)
{
    struct Case {
        double serial;
        bool system1904;
        QDateTime expected;
    };
    // 0.4375 of a day is 10.5 hours, hence 10:30. Serials 1 and 61 lie on both sides of serial 60,
    // a day the 1900 system counts but that never existed. 0.999999999 falls a hair short of
    // serial 1 and rounds up to its midnight. The 1904 serial 44255.5 is 1462 below the 1900
    // serial of the same day, with .5 giving noon.
    const Case cases[] = {
        {45717.4375, false, QDateTime(QDate(2025, 3, 1), QTime(10, 30))},
        {45717, false, QDateTime(QDate(2025, 3, 1), QTime(0, 0))},
        {1, false, QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
        {61, false, QDateTime(QDate(1900, 3, 1), QTime(0, 0))},
        {0.999999999, false, QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
        {0, true, QDateTime(QDate(1904, 1, 1), QTime(0, 0))},
        {44255.5, true, QDateTime(QDate(2025, 3, 1), QTime(12, 0))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Workbook::serialToDateTime(c.serial, c.system1904), c.expected) << c.serial;
}

} // namespace
} // namespace oe
