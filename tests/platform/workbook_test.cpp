#include "db/Failure.h"
#include "platform/Workbook.h"
#include "support/Xlsx.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace oe {
namespace {

using Kind = WorkbookCell::Kind;

class WorkbookTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir_;
};

// Every kind of cell, written once with the shared string table and once
// with the strings inside the cells.
TEST_F(WorkbookTest, ReadsEveryKindOfCellOfTheFirstSheet)
{
    for (const bool inlineStrings : {false, true}) {
        SCOPED_TRACE(inlineStrings ? "inline strings" : "shared strings");
        const QString file = path(inlineStrings ? "inline.xlsx" : "shared.xlsx");
        {
            test::XlsxFile x(file, inlineStrings);
            x.text(1, 1, QStringLiteral("RECORD TYPE"));
            x.text(1, 2, QStringLiteral("  padded  "));
            x.text(1, 3, QStringLiteral("Kid's chair"));
            x.number(2, 1, 12);
            x.number(2, 2, 12.5);
            x.number(2, 3, -0.25);
            x.number(2, 4, 1234567890123.0);
            x.date(3, 1, QDateTime(QDate(2025, 3, 1), QTime(10, 15)));
            x.date(3, 2, QDateTime(QDate(2025, 3, 1), QTime(0, 0)), "yyyy-mm-dd");
            x.formatted(3, 3, 12.5, "#,##0.00");
            x.formatted(3, 4, 0.5, "0%");
            x.boolean(4, 1, true);
            x.boolean(4, 2, false);
            x.formulaText(4, 3, "=\"AB\"&\"C\"", "ABC");
            x.text(6, 27, QStringLiteral("far"));
        }
        const Workbook wb = Workbook::open(file);
        struct Case {
            int row, col;
            Kind kind;
            QString text;
        };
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
        EXPECT_EQ(wb.cell(3, 1).date, QDateTime(QDate(2025, 3, 1), QTime(10, 15)));
        EXPECT_EQ(wb.lastRow(), 6);
    }
}

TEST_F(WorkbookTest, RichTextIsReadAsItsPlainText)
{
    const QString file = path("rich.xlsx");
    {
        lxw_workbook* wb = workbook_new(file.toUtf8().constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        lxw_format* bold = workbook_add_format(wb);
        format_set_bold(bold);
        lxw_rich_string_tuple a{bold, const_cast<char*>("Kid")};
        lxw_rich_string_tuple b{nullptr, const_cast<char*>("'s chair")};
        lxw_rich_string_tuple* parts[] = {&a, &b, nullptr};
        worksheet_write_rich_string(ws, 0, 0, parts, nullptr);
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    }
    EXPECT_EQ(Workbook::open(file).text(1, 1), QStringLiteral("Kid's chair"));
}

TEST_F(WorkbookTest, OnlyTheFirstSheetIsRead)
{
    const QString file = path("sheets.xlsx");
    {
        test::XlsxFile x(file);
        x.text(1, 1, QStringLiteral("first"));
        x.addSheet("Second");
        x.text(1, 1, QStringLiteral("second"));
        x.text(9, 9, QStringLiteral("only on the second"));
    }
    const Workbook wb = Workbook::open(file);
    EXPECT_EQ(wb.text(1, 1), QStringLiteral("first"));
    EXPECT_TRUE(wb.cell(9, 9).isEmpty());
    EXPECT_EQ(wb.lastRow(), 1);
}

TEST_F(WorkbookTest, AFileThatIsNoWorkbookIsRefused)
{
    QFile f(path("notes.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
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
    for (qsizetype at = bytes.indexOf("PK\x03\x04"); at >= 0; at = bytes.indexOf("PK\x03\x04", at + 4)) {
        bytes[at + 28] = char(0xff);
        bytes[at + 29] = char(0xff);
    }
    d.seek(0);
    d.write(bytes);
    d.close();
    for (const QString& p : {path("notes.xlsx"), path("missing.xlsx"), path("damaged.xlsx")}) {
        try {
            Workbook::open(p);
            ADD_FAILURE() << "opened " << p.toStdString();
        } catch (const Failure& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("cannot be read"))) << e.text().toStdString();
        }
    }
}

TEST(WorkbookSerialTest, DateSerialsOfBothCalendarSystems)
{
    struct Case {
        double serial;
        bool system1904;
        QDateTime expected;
    };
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
