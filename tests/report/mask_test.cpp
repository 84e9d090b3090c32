// Number masks read once by the report's mask give what the general number
// format gives, rounding, grouping and signs included.
#include "report/Mask.h"
#include "runtime/Format.h"

#include <QDateTime>
#include <QVariant>
#include <gtest/gtest.h>
#include <limits>
#include <map>

using namespace oe::report;

// Each mask text is read once into a Mask, which is then asked for every value, so anything the
// Mask works out from its text up front must hold for all values; oe::Format, given the same mask
// text on each call, is the reference.
TEST(Mask, PlainNumberMasksFormatAsTheGeneralFormat)
{
    const char* const masks[] = {"0",      "#,##0",     "#,##0.00",          "0.00",     "$#,##0.00", "$#,##0.00;($#,##0.00)",
                                 "0.0000", "$0",        "#,##0.00;(#,##0.00)", "#,##0.0#", "0%",        "$#,##0.00;-$#,##0.00"};
    // The values mix int, qint64, uint, float and double, including negative zero and decimals
    // such as 0.005, 1.005, 2.675 and 999.995 that have no exact binary form and so sit just off a
    // rounding halfway point; 99.5 + 12.25 * 7 is computed and gives 185.25.
    const QVariant values[] = {0,
                               7,
                               -7,
                               100000,
                               qint64(123456789012LL),
                               0.0,
                               -0.0,
                               0.004,
                               0.005,
                               -0.004,
                               -0.005,
                               1.005,
                               2.675,
                               999.995,
                               999.994999,
                               -1234567.891,
                               0.125,
                               0.1249999999999999,
                               1e15,
                               123456789.125,
                               1e-7,
                               99.5 + 12.25 * 7,
                               QVariant(float(2.5f)),
                               QVariant(uint(42))};
    for (const char* m : masks) {
        const Mask mask{QString::fromLatin1(m)};
        for (const QVariant& v : values) {
            // One loop covers 12 masks times 24 values, 288 pairs in all, so the trace names the
            // mask and value of any failing pair.
            SCOPED_TRACE(std::string(m) + " " + v.toString().toStdString());
            // Both sides become std::string so gtest prints both texts on a mismatch.
            EXPECT_EQ(mask.format(v).toStdString(), oe::Format(v, QString::fromLatin1(m)).toStdString());
        }
    }
    // Values the shortcut leaves to the general format.
    const Mask money{QStringLiteral("#,##0.00")};
    // A null QVariant formats as an empty QString.
    EXPECT_EQ(money.format(QVariant()), QString());
    // A number held as text, and infinity, must come out exactly as the general format makes them,
    // whatever that is.
    EXPECT_EQ(money.format(QStringLiteral("1234.5")), oe::Format(QStringLiteral("1234.5"), QStringLiteral("#,##0.00")));
    EXPECT_EQ(money.format(std::numeric_limits<double>::infinity()),
              oe::Format(std::numeric_limits<double>::infinity(), QStringLiteral("#,##0.00")));
}

// A mask shows many values down a column; a date it has shown before comes
// back as it showed it, and a value only alike in part never takes another
// value's text.
TEST(Mask, DatesShowTheSameWhenTheyComeAgain)
{
    // One row of a column: the mask text and the value handed to it.
    struct Case {
        const char* mask;
        QVariant value;
    };
    const QDate day(2024, 1, 5);
    // The values come in near pairs: the same day as a QDate, as date text and as date-time text;
    // times one minute or half a second apart; 09:15 and 21:15, which share their minutes; and
    // text that is no date at all.
    const Case cases[] = {
        {"M/d/yyyy", day},
        {"M/d/yyyy", QDate(2024, 1, 6)},
        {"M/d/yyyy", QStringLiteral("2024-01-05")},
        {"M/d/yyyy", QStringLiteral("2024-01-05 13:07:00")},
        {"M/d/yyyy", QStringLiteral("Arm Chair")},
        {"M/d/yyyy", QDateTime(day, QTime(13, 7))},
        {"h:mm AM/PM", QDateTime(day, QTime(13, 7))},
        {"h:mm AM/PM", QDateTime(day, QTime(13, 8))},
        {"h:mm AM/PM", QDateTime(day, QTime(13, 7, 0, 500))},
        {"h:mm AM/PM", QStringLiteral("2024-01-05 09:15:00")},
        {"h:mm AM/PM", QStringLiteral("2024-01-05 21:15:00")},
        {"h:mm AM/PM", day},
        {"mmmm d, yyyy", QStringLiteral("2023-12-31")},
    };
    // One mask per text, as a laid-out element holds it, asked in turn for
    // every value of its column twice over.
    std::map<QString, Mask> masks;
    // emplace keeps the first Mask for a repeated key, so the map holds one Mask per distinct mask
    // text, three here, each reused for all of its rows.
    for (const Case& c : cases)
        masks.emplace(QString::fromLatin1(c.mask), Mask(QString::fromLatin1(c.mask)));
    // In the second round the kept masks meet values they have already formatted, so anything a
    // Mask keeps between calls is both filled and read.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            // A Mask built for this single call carries nothing from earlier values, so its text
            // is the one expected.
            const QString fresh = Mask(QString::fromLatin1(c.mask)).format(c.value);
            EXPECT_EQ(masks.at(QString::fromLatin1(c.mask)).format(c.value), fresh)
                << c.mask << " " << c.value.toString().toStdString() << " round " << round;
        }
    // Fixed texts for the 12-hour mask: 13:07 shows as 1:07 PM, and 21:15 and 09:15 both show
    // 9:15, differing only in PM or AM.
    Mask time(QStringLiteral("h:mm AM/PM"));
    EXPECT_EQ(time.format(QDateTime(day, QTime(13, 7))), QStringLiteral("1:07 PM"));
    EXPECT_EQ(time.format(QDateTime(day, QTime(13, 8))), QStringLiteral("1:08 PM"));
    EXPECT_EQ(time.format(QStringLiteral("2024-01-05 21:15:00")), QStringLiteral("9:15 PM"));
    EXPECT_EQ(time.format(QStringLiteral("2024-01-05 09:15:00")), QStringLiteral("9:15 AM"));
    // The same QDate asked again after another day must still give 1/5/2024, not the 1/6/2024
    // shown in between.
    Mask date(QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(date.format(day), QStringLiteral("1/5/2024"));
    EXPECT_EQ(date.format(QStringLiteral("2024-01-06")), QStringLiteral("1/6/2024"));
    EXPECT_EQ(date.format(day), QStringLiteral("1/5/2024"));
}
