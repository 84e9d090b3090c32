/*
 * Builds and reads unit serial codes: the writer puts "SN" before the ID padded to ten digits, and
 * the reader strips "SN" and parses the digits by hand.
 */
#include "production/SerialBarcode.h"

namespace oe {

QString SerialText(qint64 unitId)
{
    return QString::number(unitId).rightJustified(10, QLatin1Char('0'));
}

QString SerialBarcode(qint64 unitId)
{
    return QStringLiteral("SN") + SerialText(unitId);
}

std::optional<qint64> SerialDigits(QStringView digits)
{
    // Eighteen digits at most keep id * 10 + digit below the qint64 limit, so the loop cannot
    // overflow.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    qint64 id = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        id = id * 10 + (c.unicode() - u'0');
    }
    return id;
}

std::optional<qint64> ReadSerialBarcode(const QString& code)
{
    if (!code.startsWith(QLatin1String("SN")))
        return std::nullopt;
    return SerialDigits(QStringView(code).mid(2));
}

} // namespace oe
