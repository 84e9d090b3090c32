// The employee reports: their rows on the shared standing, and each one
// once through its PDF text.
#include "hr/Attendance.h"
#include "hr/EmployeeReports.h"
#include "HrFixture.h"
#include "runtime/Format.h"
#include "report/FieldDefFile.h"
#include "support/ReportOutput.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace oe;
using namespace oe::hr;
using namespace oe::test;

namespace {

const QDate AsOf(2024, 6, 30);
const QString AsOfText = "6/30/2024";

class EmployeeReportsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SetSampleCompany();
        Clock::set(QDateTime(AsOf, QTime(9, 15)));
        report::SetFieldDefFolder(dir_.filePath("ttx"));
        tardy = hr.item("T", 1);
        personal = hr.item("PD", 1, true, false);
        free = hr.item("F", 0, false, false);
    }
    void TearDown() override
    {
        report::SetFieldDefFolder({});
        Clock::reset();
        DbTest::TearDown();
    }
    // One column of the rows, as text, row by row.
    static QStringList column(const Table& t, const QString& name)
    {
        QStringList out;
        const int c = t.column(name);
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, c).toString();
        return out;
    }
    static QString dates(const Table& t)
    {
        QStringList out;
        const int c = t.column("PointDate");
        for (int r = 0; r < t.rowCount(); ++r)
            out << toDate(t.value(r, c)).toString("M/d");
        return out.join(",");
    }

    HrData hr{[this]() -> Db& { return db(); }};
    qint64 tardy = 0, personal = 0, free = 0;
    QTemporaryDir dir_;
    RecordingHost host_;
};

// One 365-day standing serves the navigator, the detail report, the points
// file and the write-up (whose window ends now): they agree employee by
// employee, rehires and the window's ends included.
TEST_F(EmployeeReportsTest, NavigatorAndReportsAgreeOnTheTotal)
{
    const qint64 ann = hr.employee("Ann");
    hr.hire(ann, QDate(2019, 1, 1));
    hr.entry(ann, tardy, QDate(2023, 7, 1), 1);   // exactly 365 days back: in the navigator and reports
    hr.entry(ann, tardy, QDate(2023, 6, 30), 5);  // 366: out
    hr.entry(ann, tardy, AsOf, 2);
    hr.entry(ann, personal, AsOf.addDays(-3), 1);
    const qint64 bob = hr.employee("Bob");
    hr.hire(bob, QDate(2019, 1, 1));
    hr.hire(bob, QDate(2024, 4, 1));
    hr.entry(bob, tardy, QDate(2024, 3, 31), 4);
    hr.entry(bob, tardy, QDate(2024, 4, 1), 1.5);
    Grid grid, dates;
    LoadPointGrid(db(), {AsOf, AsOf, PointSort::Name, false}, grid, dates);
    const Table detail = EmployeePointDataRows(db(), AsOfText, "0", "0");
    const Table file = EmployeePointsFileRows(db(), "1/1/2024", AsOfText);
    const struct {
        qint64 id;
        const char* name;
        double total;      // as of AsOf
        double writeUp;    // 365 days to now: the midnight a year back is out
    } cases[] = {{ann, "Ann", 3, 2}, {bob, "Bob", 1.5, 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int row = 3;
        while (row < grid.Rows() && grid.TextMatrix(row, 0) != QString::number(c.id))
            ++row;
        EXPECT_EQ(grid.TextMatrix(row, grid.Cols() - kTotalFromRight), CStr(c.total));
        for (const Table* t : {&detail, &file}) {
            const QStringList ids = column(*t, "ID"), totals = column(*t, "TotalPoints");
            ASSERT_TRUE(ids.contains(QString::number(c.id)));
            EXPECT_DOUBLE_EQ(totals.at(ids.indexOf(QString::number(c.id))).toDouble(), c.total);
        }
        const Table w = EmployeeWriteUpRows(db(), QString::number(c.id));
        ASSERT_GT(w.rowCount(), 0);
        EXPECT_DOUBLE_EQ(w.value(0, w.column("TotalPoints")).toDouble(), c.writeUp);
    }
}

// The detail report: one row per kept entry since the latest hire,
// personal days listed; no hire, no rows; the two filters.
TEST_F(EmployeeReportsTest, DetailReportRowsAndFilters)
{
    const qint64 dept = db().insert("INSERT INTO EmployeeDepartments (Name) VALUES ('Cut')");
    const qint64 ann = hr.employee("Ann", "Cut", 1, 0, dept);
    hr.hire(ann, QDate(2024, 2, 1));
    hr.entry(ann, tardy, QDate(2024, 1, 31), 1);
    hr.entry(ann, personal, QDate(2024, 6, 1), 1);
    hr.entry(ann, tardy, QDate(2024, 6, 2), 1);
    hr.entry(ann, tardy, QDate(2024, 6, 3), 1, 1);
    const qint64 noHire = hr.employee("Nia", "Cut", 1, 0, dept);
    hr.entry(noHire, tardy, QDate(2024, 6, 2), 1);
    const qint64 sew = hr.employee("Sam", "Sew");
    hr.hire(sew, QDate(2020, 1, 1));
    hr.entry(sew, tardy, QDate(2024, 6, 4), 1);
    const qint64 blank = hr.employee("Ivy", "Sew", 1, QVariant());
    hr.hire(blank, QDate(2020, 1, 1));
    hr.entry(blank, tardy, QDate(2024, 6, 4), 1);

    Table all = EmployeePointDataRows(db(), AsOfText, "0", "0");
    EXPECT_EQ(column(all, "Name").join(","), "Ann,Ann,Sam");
    EXPECT_EQ(dates(all), "6/1,6/2,6/4");
    EXPECT_EQ(column(all, "ItemName").join(","), "PD,T,T");
    EXPECT_EQ(column(all, "TotalPoints").join(","), "1,1,1");
    EXPECT_EQ(toDate(all.value(0, all.column("HireDate"))), QDate(2024, 2, 1));
    EXPECT_EQ(column(EmployeePointDataRows(db(), AsOfText, "0", QString::number(dept)), "Name").join(","), "Ann,Ann");
    EXPECT_EQ(column(EmployeePointDataRows(db(), AsOfText, QString::number(sew), "0"), "Name").join(","), "Sam");
    EXPECT_EQ(EmployeePointDataRows(db(), AsOfText, QString::number(sew), QString::number(dept)).rowCount(), 0);
    EXPECT_THROW(EmployeePointDataRows(db(), AsOfText, "1 OR 1=1", "0"), std::exception);
}

// The summary nets the year's personal days; entries are not limited by
// the hire there, the total is.
TEST_F(EmployeeReportsTest, SummaryNetsPersonalDays)
{
    const qint64 ann = hr.employee("Ann");
    hr.hire(ann, QDate(2020, 1, 1));
    hr.entry(ann, tardy, QDate(2024, 6, 2), 3);
    hr.entry(ann, personal, QDate(2024, 2, 2), 1);
    hr.entry(ann, personal, QDate(2023, 12, 2), 1);  // last year: not netted
    const qint64 nia = hr.employee("Nia");           // never hired
    hr.entry(nia, tardy, QDate(2024, 6, 2), 2);
    hr.entry(nia, personal, QDate(2024, 6, 3), 0.5);
    const qint64 only = hr.employee("Oli");           // personal days only: no row
    hr.hire(only, QDate(2020, 1, 1));
    hr.entry(only, personal, QDate(2024, 6, 3), 1);
    const Table t = EmployeePointDataSummaryRows(db(), AsOfText);
    EXPECT_EQ(column(t, "Name").join(","), "Ann,Nia");
    EXPECT_EQ(column(t, "TotalPoints").join(","), "2,-0.5");
}

// The evaluations of 1 to 31 March 2023, each employee once under the
// first evaluation not yet passed on 1 March.
TEST_F(EmployeeReportsTest, EvaluationsByAnniversary)
{
    const QDate march1(2023, 3, 1);
    const struct {
        const char* name;
        QDate hired;
        const char* label;  // empty: not listed
    } cases[] = {
        {"A hired 15 Feb", QDate(2023, 2, 15), "30 Day Evaluation"},
        {"B hired 75 days back", march1.addDays(-75), "90 Day Evaluation"},
        {"C a year back", QDate(2022, 3, 10), "One Year Evaluation"},
        {"D 100 days back", march1.addDays(-100), ""},
        {"AsOf never hired", QDate(), ""},
    };
    for (const auto& c : cases) {
        const qint64 id = hr.employee(c.name);
        if (c.hired.isValid())
            hr.hire(id, c.hired);
    }
    const Table t = EmployeeEvaluationRows(db(), "3/1/2023", "3/31/2023");
    QStringList expected;
    for (const auto& c : cases)
        if (*c.label)
            expected << QString("%1=%2").arg(c.name, c.label);
    QStringList got;
    for (int r = 0; r < t.rowCount(); ++r)
        got << t.value(r, t.column("Name")).toString() + "=" + t.value(r, t.column("EvalType")).toString();
    EXPECT_EQ(got, expected);
}

// Perfect attendance: an offence in the range excludes; deleted entries,
// items that do not count and entries outside the range do not; the hire
// is not looked at.
TEST_F(EmployeeReportsTest, PerfectAttendance)
{
    const qint64 off = hr.employee("Off");
    hr.entry(off, tardy, QDate(2024, 6, 10), 1);
    const qint64 del = hr.employee("Del");
    hr.entry(del, tardy, QDate(2024, 6, 10), 1, 1);
    const qint64 fr = hr.employee("Free");
    hr.entry(fr, free, QDate(2024, 6, 10), 0);
    hr.entry(fr, tardy, QDate(2024, 7, 1), 1);
    const qint64 late = hr.employee("Late");
    hr.hire(late, QDate(2025, 1, 1));
    hr.employee("Gone", "Sew", 1, 1);
    const Table t = EmployeePerfectAttendanceRows(db(), "6/1/2024", AsOfText);
    EXPECT_EQ(column(t, "Name").join(","), "Del,Free,Late");
}

// The points file: every employee, active or not; one with no entries in
// the range once with empty entry columns; one whose entries there are all
// deleted not at all.
TEST_F(EmployeeReportsTest, PointsFile)
{
    const qint64 ann = hr.employee("Ann", "Sew", 0, 1);
    hr.hire(ann, QDate(2020, 1, 1));
    hr.entry(ann, tardy, QDate(2024, 6, 2), 1);
    hr.entry(ann, tardy, QDate(2024, 5, 2), 1);
    hr.employee("Bea");
    const qint64 del = hr.employee("Cy");
    hr.entry(del, tardy, QDate(2024, 6, 2), 1, 1);
    const Table t = EmployeePointsFileRows(db(), "6/1/2024", AsOfText);
    EXPECT_EQ(column(t, "Name").join(","), "Ann,Bea");
    EXPECT_EQ(column(t, "TotalPoints").join(","), "2,0");
    EXPECT_TRUE(t.value(1, t.column("PointDate")).isNull());
    EXPECT_EQ(column(t, "EmployeeID"), column(t, "ID"));
}

// The write-up: the window of the 365 days to now, the item's standard
// points, the mark of its type, and the field definition file.
TEST_F(EmployeeReportsTest, WriteUpLetter)
{
    const qint64 ann = hr.employee("Ann");
    hr.hire(ann, QDate(2020, 1, 1));
    hr.entry(ann, tardy, QDate(2023, 7, 1), 1);  // midnight 365 days back: out at 9:15
    hr.entry(ann, tardy, QDate(2023, 7, 2), 3);
    hr.entry(ann, personal, AsOf, 1);
    EXPECT_EQ(dates(EmployeeWriteUpRows(db(), QString::number(ann))), "7/2,6/30");
    const Table t = EmployeeWriteUpRows(db(), QString::number(ann));
    EXPECT_EQ(column(t, "Points").join(","), "1,1");  // the items' points
    EXPECT_EQ(column(t, "TotalPoints").join(","), "3,3");
    Clock::set(QDateTime(AsOf, QTime(0, 0)));
    EXPECT_EQ(dates(EmployeeWriteUpRows(db(), QString::number(ann))), "7/1,7/2,6/30");
    const qint64 none = hr.employee("Nia");
    hr.entry(none, tardy, AsOf, 1);
    EXPECT_EQ(EmployeeWriteUpRows(db(), QString::number(none)).rowCount(), 0);

    for (int type : {1, 2, 3, 7}) {
        SCOPED_TRACE(type);
        host_.viewed.clear();
        host_.printed.clear();
        PrintEmployeeWriteUp(db(), QString::number(ann), type, type == 7);
        std::shared_ptr<report::Report> r;
        if (type == 7) {
            ASSERT_EQ(host_.viewed.size(), 1u);
            r = host_.viewed.front();
        } else {
            ASSERT_EQ(host_.printed.size(), 1u);
            EXPECT_EQ(host_.printed.front(), std::make_pair(QString("crptEmployeeWriteupReportSingle"), 1));
            continue;
        }
        EXPECT_EQ(r->text("txtWriteUp4"), "");
        EXPECT_EQ(r->text("txtWriteUp10"), "X");
    }
    QFile ttx(dir_.filePath("ttx/EmployeeWriteUpReport.ttx"));
    ASSERT_TRUE(ttx.open(QIODevice::ReadOnly));
    QStringList names;
    for (const QByteArray& line : ttx.readAll().split('\n').mid(1))
        if (!line.isEmpty())
            names << QString::fromUtf8(line.split('\t').first());
    EXPECT_EQ(names.join(","), "EmployeeID,ID,Name,Department,Supervisor,JobTitle,HireDate,TotalPoints,PointDate,Notes,"
                               "ItemName,Description,Points");
}

// FMLA days of a year; a year that is no number lists nobody; an empty
// InActive counts as active here, while the listing leaves it out.
TEST_F(EmployeeReportsTest, FmlaAndListing)
{
    const qint64 fmla = hr.item("FM", 0, false, false, true);
    const qint64 ann = hr.employee("Ann", "Sew", 1, QVariant());
    hr.punch(ann, QDate(2024, 2, 1), 8, fmla);
    hr.punch(ann, QDate(2024, 2, 2), QVariant(), fmla);
    hr.punch(ann, QDate(2024, 2, 3), 8, tardy);
    hr.punch(ann, QDate(2023, 12, 31), 8, fmla);
    hr.punch(ann, QDate(2024, 2, 4), 8, QVariant());
    const qint64 bea = hr.employee("Bea");
    const struct {
        const char* year;
        int rows;
    } cases[] = {{"2024", 2}, {"2023", 1}, {"", 0}, {"abc", 0}, {"0", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(EmployeeFMLARows(db(), QString::number(ann), c.year).rowCount(), c.rows) << c.year;
    const Table t = EmployeeFMLARows(db(), QString::number(ann), "2024");
    EXPECT_EQ(column(t, "ScheduledHours").join(","), "8,0");
    EXPECT_EQ(column(EmployeeListingRows(db()), "Name").join(","), "Bea");
    (void)bea;
}

// Each report once through its PDF text.
TEST_F(EmployeeReportsTest, EachReportPrintsItsRows)
{
    const qint64 ann = hr.employee("Annabel Quill", "Upholstery");
    hr.hire(ann, QDate(2024, 5, 1));
    hr.entry(ann, tardy, QDate(2024, 6, 2), 1, 0, "Flat tire");
    hr.punch(ann, QDate(2024, 6, 3), 7.5, hr.item("FM", 0, false, false, true));
    const struct {
        const char* definition;
        std::function<void()> run;
        QStringList shows;
    } cases[] = {
        {"crptEmployeeFMLAReport", [&] { ShowEmployeeFMLAReport(db(), QString::number(ann), "2024"); }, {"Annabel Quill", "7.50"}},
        {"crptEmployeeListing", [&] { ShowEmployeeListingReport(db()); }, {"Annabel Quill", "Upholstery"}},
        {"crptEmployeePointDataReport", [&] { ShowEmployeePointDataReport(db(), AsOfText, "0", "0"); }, {"Annabel Quill", "Flat tire"}},
        {"crptEmployeePointDataSummaryReport", [&] { ShowEmployeePointDataSummaryReport(db(), AsOfText); }, {"Annabel Quill", "Flat tire"}},
        {"crptEmployeeEvaluationReport", [&] { ShowEmployeeEvaluationReport(db(), "5/15/2024", "6/15/2024"); }, {"Annabel Quill", "30 Day Evaluation"}},
        {"crptEmployeePerfectAttendanceReport", [&] { ShowEmployeePerfectAttendanceReport(db(), "1/1/2024", "1/31/2024"); }, {"Annabel Quill"}},
        {"crptEmployeeWriteupReportSingle", [&] { PrintEmployeeWriteUp(db(), QString::number(ann), 2, true); }, {"Annabel Quill", "Flat tire"}},
        {"crptEmployeePointsFileReport", [&] { ShowEmployeePointsFileReport(db(), "6/1/2024", AsOfText); }, {"Annabel Quill", "6/1/2024 - 6/30/2024"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        host_.viewed.clear();
        c.run();
        ASSERT_EQ(host_.viewed.size(), 1u);
        EXPECT_EQ(host_.viewed.front()->name(), QString(c.definition));
        const QString pdf = dir_.filePath(QString(c.definition) + ".pdf");
        host_.viewed.front()->exportPdf(pdf);
        const QString text = PdfText(pdf);
        for (const QString& s : c.shows)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_EQ(host_.depth, 0);
}

} // namespace
