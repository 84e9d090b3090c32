#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

#include <QByteArray>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace oe;

// "#" shows a digit only when one is needed, while "0" always shows one, so zero under "$#,###.##"
// leaves just "$.". A mask split by ";" picks its sections in the order positive, negative, zero.
TEST(FormatNumbers, MasksSectionsAndQuirks)
{
    struct Case {
        double value;
        const char* mask;
        const char* expected;
    } cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {0, "#,##0.00", "0.00"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {12.345, "0.00", "12.35"},     // a half goes up when formatting
        {0.125, "0.00", "0.13"},
        {2.675, "0.00", "2.68"},       // as the decimal number reads
        {1.005, "0.00", "1.01"},
        {5, "0.00", "5.00"},
        {0, "$#,###.##", "$."},       // no digit is forced
        {5, "$#,###.##", "$5."},
        {1234.5, "$#,###.##", "$1,234.5"},
        {0.25, "$#,###.####", "$.25"},
        {0.06, "###.##", ".06"},
        {1.5, ".00", "1.50"},          // whole digits show without a whole placeholder
        {12.5, "$.00", "$12.50"},
        {0.5, ".00", ".50"},
        {1234.5, "$#,##0.00", "$1,234.50"},
        {-5, "$#,##0.00", "-$5.00"},
        {-5, "$#,##0.00;($#,##0.00)", "($5.00)"},
        {5, "$#,##0.00;($#,##0.00)", "$5.00"},
        {0, "$#,##0.00;($#,##0.00)", "$0.00"},
        {0, "0.00;(0.00);\"none\"", "none"},
        {12.3456789, "#,##0.0000", "12.3457"},
        {0.06, "0.0%", "6.0%"},
        {0.0625, "0.00%", "6.25%"},
        {0.06, "0.0000%", "6.0000%"},
        {-0.001, "0.00", "0.00"},       // no minus on an amount that shows as zero
        {2.5, "0", "3"},
        {123456789, "000-00-0000", "123-45-6789"},
        {42, "00000", "00042"},
        {1234567, "#,##0,", "1,235"},    // a comma before the point divides by a thousand
        {1234.5, "Currency", "$1,234.50"},
        {-2, "Currency", "($2.00)"},
        {1234.5, "Standard", "1,234.50"},
        {1234.5, "Fixed", "1234.50"},
        {0.5, "Percent", "50.00%"},
        {3, "Yes/No", "Yes"},
        {0, "True/False", "False"},
        {1.5, "", "1.5"},
    };
    // Each failure prints the value and the mask it was formatted with.
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.mask;
}

// Numeric text is read as an amount, with "$" and commas allowed. Other text passes through
// unchanged, except that ">" upper-cases it. A null variant gives "" unless the mask has a fourth
// section.
TEST(FormatNumbers, VariantsTextAndNull)
{
    EXPECT_EQ(Format(QVariant(QStringLiteral("1234.5")), "#,##0.00"), "1,234.50");
    EXPECT_EQ(Format(QVariant(QStringLiteral("$1,234.50")), "0.00"), "1234.50");
    EXPECT_EQ(Format(QVariant(QStringLiteral("abc")), "0.00"), "abc");
    EXPECT_EQ(Format(QVariant(QStringLiteral("abc")), ">"), "ABC");
    EXPECT_EQ(Format(QVariant(), "0.00"), "");
    EXPECT_EQ(Format(QVariant(), "0;(0);\"zero\";\"N.A.\""), "N.A.");  // the fourth section is for NULL
    EXPECT_EQ(Format(QVariant(qlonglong(7)), "000"), "007");
    EXPECT_EQ(Format(QVariant(true), "True/False"), "True");
    // Text that reads as a date, month first, is formatted with the date mask.
    EXPECT_EQ(Format(QVariant(QStringLiteral("10/12/2023")), "yyyy-mm-dd"), "2023-10-12");
}

TEST(FormatDates, MasksOfTheScreens)
{
    // Single-digit minutes and seconds show the padding, and the midnight hour 0 shows as 12 under
    // AM/PM.
    const QDateTime pm(QDate(2023, 10, 12), QTime(15, 5, 10));
    const QDateTime am(QDate(2023, 1, 2), QTime(0, 7, 9));
    struct Case {
        QDateTime at;
        const char* mask;
        const char* expected;
    } cases[] = {
        {pm, "MM/dd/yy", "10/12/23"},
        {am, "MM/dd/yy", "01/02/23"},
        {am, "m/d/yyyy", "1/2/2023"},
        {pm, "hh:MM:SS", "15:05:10"},    // m right after an hour is minutes
        {am, "hh:mm:ss", "00:07:09"},
        {pm, "yyyy-MM-dd-hh-mm-ss", "2023-10-12-15-05-10"},
        {pm, "h:mm AM/PM", "3:05 PM"},
        {am, "h:nn am/pm", "12:07 am"},
        {pm, "hh:nn A/P", "03:05 P"},
        {pm, "mmm d, yyyy", "Oct 12, 2023"},
        {pm, "dddd, mmmm d, yyyy", "Thursday, October 12, 2023"},
        {pm, "ddd", "Thu"},
        {pm, "General Date", "10/12/2023 3:05:10 PM"},
        {am, "General Date", "1/2/2023 12:07:09 AM"},
        {QDateTime(QDate(2023, 10, 12), QTime(0, 0)), "General Date", "10/12/2023"},
        {pm, "Short Date", "10/12/2023"},
        {pm, "Long Time", "3:05:10 PM"},
        {pm, "Short Time", "15:05"},
        {pm, "\"Week\" ww", "Week 41"},
        {QDateTime(QDate(2023, 1, 1), QTime(0, 0)), "ww w", "1 1"},   // a Sunday
        {QDateTime(QDate(2023, 1, 7), QTime(0, 0)), "ww w", "1 7"},   // Saturday of week 1
        {QDateTime(QDate(2023, 1, 8), QTime(0, 0)), "ww", "2"},
        {pm, "q", "4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.at, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected)) << c.mask;

    // No date: no text, and no month or day name looked up for it.
    for (const char* mask : {"mmm d, yyyy", "dddd", "mm/dd/yy", "General Date", "ww"}) {
        // Both an invalid QDate and a variant holding an invalid QDateTime must give empty text.
        EXPECT_EQ(Format(QDate(), QString::fromUtf8(mask)), "") << mask;
        EXPECT_EQ(Format(QVariant(QDateTime()), QString::fromUtf8(mask)), "") << mask;
    }
}

// Text beyond the qint64 range clamps to the nearest end, and fractions are cut toward zero:
// "-12.9" gives -12.
TEST(Conversion, WholeNumbersFromTextStopAtTheEndsOfTheRangeInsteadOfWrapping)
{
    const qint64 most = std::numeric_limits<qint64>::max(), least = std::numeric_limits<qint64>::min();
    const std::pair<const char*, qint64> cases[] = {
        {"42", 42},
        {"12.9", 12},
        {"-12.9", -12},
        {"", 0},
        {"abc", 0},
        {"7 units", 7},
        {"2147483648", 2147483648LL},
        {"1e308", most},
        {"-1e308", least},
        {"9223372036854775808", most},
        {"-9223372036854775809", least},
        {"1e18", 1000000000000000000LL},
    };
    for (const auto& [text, whole] : cases)
        EXPECT_EQ(WholeVal(QString::fromLatin1(text)), whole) << text;
    // NaN gives 0, and the infinities clamp like out-of-range text.
    EXPECT_EQ(ToWhole(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(ToWhole(std::numeric_limits<double>::infinity()), most);
    EXPECT_EQ(ToWhole(-std::numeric_limits<double>::infinity()), least);
}

// Doubles show fifteen significant digits with trailing zeros dropped, so 0.1 + 0.2 prints "0.3".
// 1e15 switches to E notation while 1e14 does not, and 0.00001 switches while 0.0001 does not.
// Dates at midnight drop the time, and years are padded to four digits.
TEST(Conversion, CStrOfValues)
{
    struct Case {
        QVariant value;
        const char* expected;
    } cases[] = {
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-12.5, "-12.5"},
        {100.0, "100"},
        {0.5, "0.5"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
        {-0.0001, "-0.0001"},
        {0.00123, "0.00123"},
        {1234.5678, "1234.5678"},
        {-99.99, "-99.99"},
        {1e14, "100000000000000"},
        {120.0, "120"},
        {-1.5e-5, "-1.5E-05"},
        {qlonglong(42), "42"},
        {true, "True"},
        {false, "False"},
        {QVariant(), ""},
        {QDateTime(QDate(2023, 10, 12), QTime(15, 5, 10)), "10/12/2023 3:05:10 PM"},
        {QDateTime(QDate(2023, 10, 12), QTime(0, 0)), "10/12/2023"},
        {QDate(2023, 1, 2), "1/2/2023"},
        {QDate(987, 12, 31), "12/31/0987"},
        {QDate(), ""},
        {QDateTime(), ""},
        {QTime(15, 5, 10), "3:05:10 PM"},
        {QStringLiteral("text"), "text"},
    };
    // AppendCStr must add exactly CStr's text behind what the string already holds.
    for (const Case& c : cases) {
        EXPECT_EQ(CStr(c.value), QString::fromUtf8(c.expected)) << c.expected;
        QString appended = QStringLiteral("<");
        AppendCStr(appended, c.value);
        EXPECT_EQ(appended, u'<' + QString::fromUtf8(c.expected)) << c.expected;
    }
}

TEST(Conversion, FifteenSignificantDigitsOfAnyDouble)
{
    // The quick ways (whole cents, shortest digits) against digits worked
    // out to fifteen places, over amounts, fractions and large values.
    std::mt19937_64 random(20261213);
    // The hand-picked values include known halves and the smallest and largest double magnitudes.
    std::vector<double> values = {0.1 + 0.2, 1.0 / 3.0, 2.675, 1.005, 9.995, 99999999999.99, 12345678901234.25, 5e-324, 1.7e308};
    std::uniform_int_distribution<qint64> cents(-1000000000000, 1000000000000);
    std::uniform_real_distribution<double> unit(0, 1);
    // Each pass adds whole cents up to ±10^10, a fraction scaled by a power of ten from 10^-10 to
    // 10^19, and an amount in ten-thousandths.
    for (int i = 0; i < 20000; ++i) {
        values.push_back(double(cents(random)) / 100);
        values.push_back(unit(random) * std::pow(10.0, double(i % 30) - 10));
        values.push_back(double(cents(random)) / 10000);
    }
    for (double v : values) {
        // The reference is the 'e' form with 14 decimals, which gives 15 significant digits. For
        // 2.675 it is "2.67500000000000e+00": dropping the point and trailing zeros leaves "2675",
        // and the exponent plus one, 1, is the digit count before the point.
        const QByteArray e = QByteArray::number(std::fabs(v), 'e', 14);
        QByteArray digits = e.left(e.indexOf('e')).replace(".", "");
        while (digits.size() > 1 && digits.endsWith('0'))
            digits.chop(1);
        const int point = e.mid(e.indexOf('e') + 1).toInt() + 1;
        const SignificantDigits s = ToSignificantDigits(v);
        // ASSERT stops at the first mismatch rather than reporting thousands.
        ASSERT_EQ(QByteArray(s.digits, s.count), digits) << v;
        ASSERT_EQ(s.point, point) << v;
    }
    // Zero yields no significant digits at all.
    EXPECT_EQ(ToSignificantDigits(0).count, 0);
}

// Val reads only the leading number and never throws. Blanks inside are skipped ("1 2 3" gives
// 123), a comma ends the number, D works as an exponent like E, "&H" and "&O" read hex and octal,
// and a leading "$" gives 0.
TEST(Conversion, ValReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},           {"abc", 0},         {"12.5 kg", 12.5},  {"  12", 12},   {"1 2 3", 123},
        {"1,234", 1},      {"-3.5", -3.5},     {"+4", 4},          {".5", 0.5},    {"1.2.3", 1.2},
        {"1e3", 1000},     {"2D2", 200},       {"3e", 3},          {"&H1F", 31},   {"&O17", 15},
        {"$12", 0},        {"--1", 0},         {"12abc", 12},      {"007", 7},     {"12.", 12},
        {"-.5", -0.5},     {"0.1", 0.1},       {"-2.675", -2.675},
        {"1000000000000000000000000000000000000000000000000000000000000000000000", 1e69},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// CInt rounds halves to even from the double's exact value.
TEST(Conversion, CIntRoundsHalfToEven)
{
    struct Case {
        double value;
        qint64 expected;
    } cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {3.5, 4},        {-0.5, 0},  {-1.5, -2},
                 {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {40000.0, 40000}, {1e12, 1000000000000}};
    for (const Case& c : cases)
        EXPECT_EQ(CInt(c.value), c.expected) << c.value;
    // Beyond fifteen digits every digit still counts.
    EXPECT_EQ(CInt(4503599627370497.0), 4503599627370497);
    // These halves are exact in a double, so half to even gives ...456 and ...458, while
    // RoundHalfAway takes ...456.5 up to ...457.
    EXPECT_EQ(CInt(1234567890123456.5), 1234567890123456);
    EXPECT_EQ(CInt(1234567890123457.5), 1234567890123458);
    EXPECT_EQ(RoundHalfAway(1234567890123456.5, 0), 1234567890123457.0);
    // A value with more whole digits than fifteen comes back unchanged when rounded to two places.
    EXPECT_EQ(RoundHalfEven(123456789012345678.0, 2), 123456789012345678.0);
    // Text is trimmed and rounded half to even, so 12.5 gives 12 and 13.5 gives 14. Unlike Val,
    // trailing words throw ConversionError, and so does an empty string in CDbl.
    EXPECT_EQ(CInt(QStringLiteral(" 12.5 ")), 12);
    EXPECT_EQ(CInt(QStringLiteral("13.5")), 14);
    EXPECT_THROW(CInt(QStringLiteral("12 boxes")), ConversionError);
    EXPECT_THROW(CDbl(QString()), ConversionError);
}

TEST(Conversion, ToDoubleAcceptsTypedAmounts)
{
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"12abc", 0},          // digits followed by letters
        {"  12.5  ", 12.5},
        {"-3.25", -3.25},
        {"3.25-", -3.25},
        {"+7", 7},
        {"1,234.50", 1234.5},
        {"$1,234.50", 1234.5},
        {"($1,234.50)", -1234.5},
        {"(12.00)", -12},
        {"-$5", -5},
        {"$-5", -5},
        {"$ 5", 5},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"$", 0},
        {"-", 0},
        {".", 0},
        {"1 000", 0},
        {"1.2.3", 0},
        {"(5", 0},
        {"(-5)", 0},           // parentheses and a sign together are no number
        {"($-5)", 0},
        {"(5-)", 0},
        {"6.00%", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ToDouble(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Conversion, DatesFromText)
{
    EXPECT_EQ(ParseDateText("10/12/2023"), QDateTime(QDate(2023, 10, 12), QTime(0, 0)));
    EXPECT_EQ(ParseDateText("1/2/23"), QDateTime(QDate(2023, 1, 2), QTime(0, 0)));
    EXPECT_EQ(ParseDateText("10/12/2023 3:05:10 PM"), QDateTime(QDate(2023, 10, 12), QTime(15, 5, 10)));
    EXPECT_EQ(ParseDateText("10/12/2023 12:00:01 AM"), QDateTime(QDate(2023, 10, 12), QTime(0, 0, 1)));
    EXPECT_EQ(ParseDateText("2023-10-12"), QDateTime(QDate(2023, 10, 12), QTime(0, 0)));
    // February 30 is invalid and is not rolled into March.
    EXPECT_FALSE(ParseDateText("2/30/2023").isValid());
    EXPECT_FALSE(ParseDateText("soon").isValid());
}

TEST(Conversion, TwipsAndPixels)
{
    // 1440 twips make an inch, which is 96 pixels at the default 96 per inch, so 15 twips make 1
    // pixel. The second argument sets pixels per inch.
    EXPECT_EQ(TwipsToPixels(1440), 96);
    EXPECT_EQ(TwipsToPixels(15), 1);
    EXPECT_EQ(TwipsToPixels(1440, 120), 120);
    EXPECT_EQ(PixelsToTwips(96), 1440);
}

TEST(Rounding, HalfCases)
{
    struct Case {
        double value;
        int digits;
        double even;
        double away;
    } cases[] = {
        {0.125, 2, 0.12, 0.13},   {0.135, 2, 0.14, 0.14},    {2.675, 2, 2.68, 2.68},
        {1.005, 2, 1.0, 1.01},    {-0.125, 2, -0.12, -0.13}, {2.5, 0, 2, 3},
        {3.5, 0, 4, 4},           {0.12345, 4, 0.1234, 0.1235}, {0.123455, 5, 0.12346, 0.12346},
        {1234.5, -1, 1230, 1230}, {1235, -1, 1240, 1240},    {1225, -1, 1220, 1230},
        {0.1 + 0.2, 2, 0.3, 0.3}, {9.995, 2, 10.0, 10.0},    {0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(RoundHalfEven(c.value, c.digits), c.even) << c.value << " to " << c.digits;
        EXPECT_DOUBLE_EQ(RoundHalfAway(c.value, c.digits), c.away) << c.value << " to " << c.digits;
    }
}

TEST(MoneyType, ExactSumsAndCents)
{
    const Money sum = Money::fromDouble(10.10) + Money::fromDouble(20.20) + Money::fromDouble(30.30);
    EXPECT_EQ(sum, Money::fromCents(6060));
    EXPECT_EQ(sum.toString(), "60.6");
    EXPECT_NE(10.10 + 20.20 + 30.30, 60.60);  // what the type is for

    Money total;
    // A thousand additions of one cent land exactly on ten units of currency.
    for (int i = 0; i < 1000; ++i)
        total += Money::fromDouble(0.01);
    EXPECT_EQ(total, Money::fromCents(1000));

    struct Case {
        double amount;
        qint64 cents;
    } cases[] = {{1.005, 100}, {1.015, 102}, {1.025, 102}, {-1.005, -100}, {2.675, 268}, {0.0050, 0}, {0.0150, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(Money::fromDouble(c.amount).cents(), c.cents) << c.amount;

    // To the ten-thousandth, half to even, from the value's fifteen
    // significant digits.
    struct Units {
        double amount;
        qint64 units;
    } units[] = {{12.34565, 123456},      {12.34575, 123458}, {-12.34565, -123456}, {0.00005, 0},  {0.00015, 2},
                 {0.000051, 1},           {0.000049, 0},      {1e-9, 0},            {0, 0},        {7, 70000},
                 {123456789012.3456, 1234567890123460},       {-0.1 - 0.2, -3000}};
    // -0.1 - 0.2 reads as -0.3, giving -3000 units. 123456789012.3456 has more than fifteen
    // significant digits, so its last units digit reads as 0.
    for (const Units& c : units)
        EXPECT_EQ(Money::fromDouble(c.amount).units(), c.units) << c.amount;
    // Multiplying by a double or by a whole number gives the same amount, and 10 × 0.0625 keeps
    // 0.625 because units hold four decimal places.
    EXPECT_EQ((Money::fromDouble(19.99) * 3.0), Money::fromDouble(59.97));
    EXPECT_EQ((Money::fromDouble(19.99) * qint64(3)), Money::fromDouble(59.97));
    EXPECT_EQ(Money::fromDouble(10) * 0.0625, Money::fromDouble(0.625));
    EXPECT_EQ(Money::fromDouble(10.4567).rounded(2), Money::fromDouble(10.46));
    EXPECT_EQ(Money::fromText(QStringLiteral("($1,234.50)")), Money::fromDouble(-1234.5));
    EXPECT_EQ(Money::fromText(QStringLiteral("abc")), Money());
    EXPECT_EQ(Money::fromVariant(QVariant()), Money());
    // SameCents compares after rounding to cents, so 0.1 + 0.2 matches 0.3.
    EXPECT_TRUE(SameCents(0.1 + 0.2, 0.3));
    EXPECT_FALSE(SameCents(0.30, 0.31));
    EXPECT_LT(Money::fromDouble(-1), Money());
}

// PadLeft never cuts, and a width of zero or less leaves the text as it is. FitRight cuts or pads
// on the right to exactly the given width.
TEST(SharedText, PadLeftAndFitRight)
{
    EXPECT_EQ(PadLeft("123", 6, "0"), "000123");
    EXPECT_EQ(PadLeft("1234567", 6, "0"), "1234567");
    EXPECT_EQ(PadLeft("12", 0, "0"), "12");
    EXPECT_EQ(PadLeft("12", -3, "0"), "12");
    EXPECT_EQ(PadLeft("7", 3, "ab"), "abab7");  // the pad text goes in whole, (width - length) times
    EXPECT_EQ(FitRight("1234567", 5, " "), "12345");
    EXPECT_EQ(FitRight("ab", 5, " "), "ab   ");
    EXPECT_EQ(FitRight("abc", 3, " "), "abc");
    EXPECT_EQ(FitRight("abc", 0, " "), "");
}

// Dates compare by day alone and give -1, 0 or 1. Text that is not a date throws ConversionError.
TEST(SharedText, CompareDates)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"10/13/2023", "10/12/2023", 1},
        {"10/12/2023", "10/12/2023", 0},
        {"10/12/2023 11:59:59 PM", "10/12/2023 12:00:01 AM", 0},  // time of day plays no part
        {"10/11/2023", "10/12/2023", -1},
        {"1/1/2024", "12/31/2023", 1},
        {"1/1/1900", "12/31/2099", -1},  // farther apart than a 16-bit count of days
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareDates(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected) << c.a << " vs " << c.b;
    EXPECT_THROW(CompareDates(QStringLiteral("someday"), QStringLiteral("1/1/2023")), ConversionError);
}

TEST(SharedText, GS1CheckDigit)
{
    struct Case {
        const char* digits;
        int expected;
    } cases[] = {
        {"", 0},
        {"1", 7},                        // 3 x 1 = 3
        {"03600029145", 2},              // UPC-A 036000291452
        {" 03600029145 ", 2},            // blanks at both ends ignored
        {"0010614141123456789", 7},      // SSCC 10614141123456789-7 behind two zeros
        {"5", 5},                        // 15 -> 5
        {"0000", 0},                     // a sum ending in 0 gives 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(GS1CheckDigit(QString::fromUtf8(c.digits)), c.expected) << c.digits;
    // Only blanks at the ends are trimmed; a letter or a blank inside the digits throws
    // ConversionError.
    EXPECT_THROW(GS1CheckDigit("12a4"), ConversionError);
    EXPECT_THROW(GS1CheckDigit("12 4"), ConversionError);
}
