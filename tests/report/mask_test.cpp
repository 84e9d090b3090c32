// Number masks read once by the report's mask give what the general number
// format gives, rounding, grouping and signs included.
#include "report/Mask.h"
#include "runtime/Format.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <limits>

using namespace oe::report;

TEST(Mask, PlainNumberMasksFormatAsTheGeneralFormat)
{
    const char* const masks[] = {"0",      "#,##0",     "#,##0.00",          "0.00",     "$#,##0.00", "$#,##0.00;($#,##0.00)",
                                 "0.0000", "$0",        "#,##0.00;(#,##0.00)", "#,##0.0#", "0%",        "$#,##0.00;-$#,##0.00"};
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
            SCOPED_TRACE(std::string(m) + " " + v.toString().toStdString());
            EXPECT_EQ(mask.format(v).toStdString(), oe::Format(v, QString::fromLatin1(m)).toStdString());
        }
    }
    // Values the shortcut leaves to the general format.
    const Mask money{QStringLiteral("#,##0.00")};
    EXPECT_EQ(money.format(QVariant()), QString());
    EXPECT_EQ(money.format(QStringLiteral("1234.5")), oe::Format(QStringLiteral("1234.5"), QStringLiteral("#,##0.00")));
    EXPECT_EQ(money.format(std::numeric_limits<double>::infinity()),
              oe::Format(std::numeric_limits<double>::infinity(), QStringLiteral("#,##0.00")));
}
