// SQL Server's date, text and number functions as the dialect writes them,
// checked on the engine of the run at day, week, month and year edges.
#include "db/Database.h"
#include "support/TestDb.h"

using namespace oe;
using namespace oe::test;

namespace {

// d() is the dialect of the fixture's connection; eval runs a fragment as a bare SELECT and
// answers its single value.
class DialectTest : public DbTest {
protected:
    const Dialect& d() { return db().dialect(); }
    QVariant eval(const QString& expr, const Params& p = {}) { return db().scalar("SELECT " + expr, p); }
};

// Both helpers parse ISO text; at also reads milliseconds, as the cases below use them.
QDate day(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }
QDateTime at(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs); }

} // namespace

// Week 1 is the week holding 1 January, and each new week starts on a Sunday, so 2022-01-01, a
// Saturday, is week 1 on its own and 2022-01-02 starts week 2.
TEST_F(DialectTest, WeekAndWeekdayCountFromSunday)
{
    const struct {
        const char* date;
        int week;
        int weekday;  // Sunday 1 ... Saturday 7
    } cases[] = {
        {"2023-01-01", 1, 1},   // a year that starts on a Sunday
        {"2022-12-31", 53, 7},  // a Saturday that ends a year begun on a Saturday
        {"2022-01-01", 1, 7},   // week 1 is that one Saturday
        {"2022-01-02", 2, 1},   // the first Sunday starts week 2
        {"2024-12-31", 53, 3},  // the end of a leap year
        {"2024-02-29", 9, 5},   // leap day
        {"2026-03-01", 10, 1},  // a month that starts on a Sunday
        {"2025-12-28", 53, 1},  // a last week of one Sunday to Wednesday
        {"2027-01-01", 1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(eval(d().weekOfYear(":d"), {{":d", day(c.date)}}).toInt(), c.week);
        EXPECT_EQ(eval(d().weekday(":d"), {{":d", day(c.date)}}).toInt(), c.weekday);
        // A time of day changes neither.
        const QDateTime late(day(c.date), QTime(23, 59, 59, 999));
        EXPECT_EQ(eval(d().weekOfYear(":d"), {{":d", late}}).toInt(), c.week);
        EXPECT_EQ(eval(d().weekday(":d"), {{":d", late}}).toInt(), c.weekday);
    }
}

TEST_F(DialectTest, DayAndWeekDifferencesCountBoundaries)
{
    const struct {
        const char* start;
        const char* end;
        int days;
        // Days count midnights crossed and weeks count Sundays crossed, not elapsed time: one
        // second from Saturday 23:59:59 to Sunday 00:00 gives 1 and 1.
        int weeks;  // Sundays crossed
    } cases[] = {
        {"2022-12-31T23:59:59.000", "2023-01-01T00:00:00.000", 1, 1},  // Saturday night to Sunday
        {"2023-01-01T00:00:00.000", "2023-01-07T23:59:00.000", 6, 0},  // one whole week, Sunday to Saturday
        {"2023-01-07T12:00:00.000", "2023-01-07T13:00:00.000", 0, 0},
        {"2023-01-01T00:00:00.000", "2022-12-31T00:00:00.000", -1, -1},
        {"2023-12-31T08:00:00.000", "2024-01-06T08:00:00.000", 6, 0},  // a week over the year's end
        {"2024-02-28T00:00:00.000", "2024-03-01T00:00:00.000", 2, 0},  // leap February
        {"2024-01-01T00:00:00.000", "2024-12-31T00:00:00.000", 365, 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " -> " + c.end);
        const Params p = {{":a", at(c.start)}, {":b", at(c.end)}};
        // Reversed ends give negative counts, as in the case running from 1 January back to 31
        // December.
        EXPECT_EQ(eval(d().dayDiff(":a", ":b"), p).toInt(), c.days);
        EXPECT_EQ(eval(d().weekDiff(":a", ":b"), p).toInt(), c.weeks);
    }
}

TEST_F(DialectTest, AddingDaysAndMonthsKeepsTheTimeAndTheMonthsEnd)
{
    const struct {
        const char* from;
        int days;
        int months;
        const char* result;
    } cases[] = {
        {"2024-02-28T10:15:00.000", 1, 0, "2024-02-29T10:15:00.000"},
        {"2023-12-31T23:30:00.000", 1, 0, "2024-01-01T23:30:00.000"},
        {"2024-03-01T00:00:00.000", -1, 0, "2024-02-29T00:00:00.000"},
        {"2024-01-31T10:15:00.000", 0, 1, "2024-02-29T10:15:00.000"},  // the month's last day
        {"2023-01-31T00:00:00.000", 0, 1, "2023-02-28T00:00:00.000"},
        {"2024-03-31T00:00:00.000", 0, -1, "2024-02-29T00:00:00.000"},
        {"2023-12-15T08:00:00.000", 0, 1, "2024-01-15T08:00:00.000"},  // into the next year
        {"2024-05-31T00:00:00.000", 0, -12, "2023-05-31T00:00:00.000"},
        {"2024-02-29T00:00:00.000", 0, 12, "2025-02-28T00:00:00.000"},
        {"2024-01-30T00:00:00.000", 0, 0, "2024-01-30T00:00:00.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // Cases with months use addMonths, the others addDays; the last case adds zero days and
        // must answer the same moment.
        const QString expr = c.months ? d().addMonths(":d", ":n") : d().addDays(":d", ":n");
        // :n is bound to the month count when there is one, and to the day count otherwise.
        const QVariant v = eval(expr, {{":d", at(c.from)}, {":n", c.months ? c.months : c.days}});
        EXPECT_EQ(toDateTime(v), at(c.result)) << v.toString().toStdString();
    }
    // A date alone gives its midnight.
    EXPECT_EQ(toDateTime(eval(d().addMonths(":d", "1"), {{":d", day("2024-01-31")}})), at("2024-02-29T00:00:00.000"));
}

TEST_F(DialectTest, DayMonthAndYearParts)
{
    const struct {
        const char* when;
        int day, month, year;
    } cases[] = {
        {"2023-12-31T23:59:59.999", 31, 12, 2023},
        {"2024-01-01T00:00:00.000", 1, 1, 2024},
        {"2024-02-29T12:00:00.000", 29, 2, 2024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        const Params p = {{":d", at(c.when)}};
        EXPECT_EQ(eval(d().day(":d"), p).toInt(), c.day);
        EXPECT_EQ(eval(d().month(":d"), p).toInt(), c.month);
        EXPECT_EQ(eval(d().year(":d"), p).toInt(), c.year);
    }
    // A date without a time still yields its month.
    EXPECT_EQ(eval(d().month(":d"), {{":d", day("2024-07-01")}}).toInt(), 7);
}

TEST_F(DialectTest, DayRangesOfTheReports)
{
    const bool pg = db().engine() == Engine::PostgreSQL;
    // PostgreSQL gets real timestamp and date columns, SQLite stores both as text, so the ranges
    // must work on either form.
    db().exec(QStringLiteral("CREATE TEMPORARY TABLE Moments (ID integer, At %1, OnDay %2)")
                  .arg(pg ? "timestamp" : "TEXT", pg ? "date" : "TEXT"));
    const struct {
        int id;
        const char* at;
        // whole covers the full days from 1 to 7 March, to 23:59:59.999 on the 7th; midnight stops
        // at 00:00 on 7 March.
        bool whole;     // in the whole days 1 to 7 March
        bool midnight;  // in midnight 1 March to midnight 7 March
    } cases[] = {
        {1, "2024-02-29T23:59:59.999", false, false},
        {2, "2024-03-01T00:00:00.000", true, true},
        {3, "2024-03-07T00:00:00.000", true, true},
        {4, "2024-03-07T00:00:01.000", true, false},  // after midnight on the last day
        {5, "2024-03-07T23:59:59.999", true, false},
        {6, "2024-03-08T00:00:00.000", false, false},
    };
    for (const auto& c : cases)
        db().exec("INSERT INTO Moments (ID, At, OnDay) VALUES (:i, :a, :d)", {{":i", c.id}, {":a", at(c.at)}, {":d", at(c.at).date()}});
    const Params range = {{":f", day("2024-03-01")}, {":t", day("2024-03-07")}};
    auto ids = [&](const QString& where) {
        QList<int> out;
        for (const Row& r : db().all("SELECT ID FROM Moments WHERE " + where + " ORDER BY ID", range))
            out << r["ID"].toInt();
        return out;
    };
    QList<int> whole, midnight;
    for (const auto& c : cases) {
        if (c.whole)
            whole << c.id;
        if (c.midnight)
            midnight << c.id;
    }
    // Rows 2 to 5 fall in the whole-day range, while only rows 2 and 3 fall in the midnight range,
    // since row 4 is one second past midnight on the 7th.
    EXPECT_EQ(ids(d().dayRange("At", ":f", ":t")), whole);
    EXPECT_EQ(ids(d().midnightRange("At", ":f", ":t")), midnight);
    // A date column: every row whose day lies in the range, both ends included.
    EXPECT_EQ(ids(d().dayRange("OnDay", ":f", ":t")), whole);
    // A date column has no time, so both ranges give the whole-day rows.
    EXPECT_EQ(ids(d().midnightRange("OnDay", ":f", ":t")), whole);
    // A one-day range is that day.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Moments WHERE " + d().dayRange("At", ":f", ":f"), {{":f", day("2024-03-07")}}).toInt(), 3);
}

TEST_F(DialectTest, TextFunctions)
{
    const struct {
        const char* find;
        const char* text;
        // A start of 0 means no start is passed: charIndex gets an empty QString instead of ":s".
        int start;  // 0: no start given
        int place;
    } finds[] = {
        {"b", "abc", 0, 2},
        {"B", "abc", 0, 2},  // without letter case
        {"x", "abc", 0, 0},
        {"Order ID:", "Shipment 12 Order ID: 5", 0, 13},
        {"a", "banana", 3, 4},
        {"a", "banana", -5, 2},
        {"a", "banana", 7, 0},
        {"", "abc", 0, 1},
    };
    for (const auto& c : finds) {
        SCOPED_TRACE(std::string(c.find) + " in " + c.text);
        const Params p = {{":f", c.find}, {":t", c.text}, {":s", c.start}};
        EXPECT_EQ(eval(d().charIndex(":f", ":t", c.start ? ":s" : QString()), p).toInt(), c.place);
    }

    const struct {
        const char* text;
        int start, length;
        const char* sub;
    } subs[] = {{"abcdef", 2, 3, "bcd"}, {"abc", 0, 2, "a"}, {"abc", 3, 10, "c"}, {"abc", 5, 2, ""}};
    for (const auto& c : subs)
        EXPECT_EQ(eval(d().substring(":t", ":s", ":l"), {{":t", c.text}, {":s", c.start}, {":l", c.length}}).toString(),
                  QString(c.sub))
            << c.text << " " << c.start;

    const struct {
        const char* text;
        int n;
        const char* left;
        const char* right;
    } ends[] = {{"abc", 2, "ab", "bc"}, {"abc", 5, "abc", "abc"}, {"abc", 0, "", ""}, {"EOL: 1234567890", 10, "EOL: 12345", "1234567890"}};
    for (const auto& c : ends) {
        SCOPED_TRACE(c.text);
        const Params p = {{":t", c.text}, {":n", c.n}};
        EXPECT_EQ(eval(d().left(":t", ":n"), p).toString(), QString(c.left));
        EXPECT_EQ(eval(d().right(":t", ":n"), p).toString(), QString(c.right));
    }
    // A NULL text gives NULL, not an empty string.
    EXPECT_TRUE(eval(d().left(":t", "2"), {{":t", QVariant()}}).isNull());
}

TEST_F(DialectTest, IsNumeric)
{
    const struct {
        QVariant text;
        int numeric;
    } cases[] = {
        {"123", 1},  {" -12.5 ", 1}, {"+.5", 1}, {"7.", 1},   {"1234567890", 1}, {"1.2.3", 0},
        {"abc", 0},  {"", 0},        {" ", 0},   {"12a", 0},  {"-", 0},          {".", 0},
        {"1 2", 0},  {"--1", 0},     {QVariant(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(d().isNumeric(":t"), {{":t", c.text}}).toInt(), c.numeric) << c.text.toString().toStdString();
    // As the reports use it: the last ten characters of a note.
    EXPECT_EQ(eval(d().isNumeric(d().right(":t", "10")), {{":t", "EOL: 1234567890"}}).toInt(), 1);
    EXPECT_EQ(eval(d().isNumeric(d().right(":t", "10")), {{":t", "EOL: 12345-789"}}).toInt(), 0);
}

TEST_F(DialectTest, TextToIdTakesOnlyWholeNumbers)
{
    const struct {
        QVariant text;
        QVariant id;
    } cases[] = {
        {"345", 345},        {" 812 ", 812},   {"0042", 42},    {"123456789012345678", 123456789012345678LL},
        {"1234567890123456789", QVariant()},   {"12.5", QVariant()}, {"-5", QVariant()}, {"+5", QVariant()},
        {"SN345", QVariant()}, {"", QVariant()}, {" ", QVariant()}, {"3 4", QVariant()}, {QVariant(), QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toString().toStdString());
        const QVariant v = eval(d().textToId(":t"), {{":t", c.text}});
        EXPECT_EQ(v.isNull(), c.id.isNull());
        if (!c.id.isNull()) {
            EXPECT_EQ(v.toLongLong(), c.id.toLongLong());
        }
    }
    // As the scan history reads an order ID out of a scan note.
    const QString note = "'Shipment ID: 812 Order ID: 4477'";
    // The note is a quoted SQL literal, so the fragments are composed as expressions: 'Order ID:'
    // starts at place 18 of the note.
    const QString at = d().charIndex("'Order ID:'", note);
    // Starting at 18 + 10 = 28 and taking 31 - 18 = 13 characters gives "4477", which trim keeps
    // as is.
    EXPECT_EQ(eval(d().textToId("trim(" + d().substring(note, at + " + 10", d().len(note) + " - " + at) + ")")).toLongLong(), 4477);
    // From place 13, 18 - 14 = 4 characters give " 812", and trim leaves 812.
    EXPECT_EQ(eval(d().textToId("trim(" + d().substring(note, "13", at + " - 14") + ")")).toLongLong(), 812);
}
