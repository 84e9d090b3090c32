#pragma once
// The serial code of a finished unit (ItemSN): "SN" and the unit's ID.
// Labels print the ID left-padded with "0" to 10 digits; a reader takes the
// two letters off and reads the rest as plain digits, so leading zeros carry
// no meaning. Every writer and reader of the code goes through here.
#include <QString>
#include <QStringView>
#include <optional>

namespace oe {

// The serial text printed on a label: the ID left-padded with "0" to 10
// characters; a longer ID is kept whole.
QString SerialText(qint64 unitId);
// "SN" and the serial text.
QString SerialBarcode(qint64 unitId);

// The unit ID written by the digits after the prefix: one to 18 plain
// digits (no blank, sign, point or exponent). Nothing otherwise, so that
// "12.5" or " 12" never stands for some other unit.
std::optional<qint64> SerialDigits(QStringView digits);
// The unit ID of a scanned serial code: "SN" (capitals) and its digits.
std::optional<qint64> ReadSerialBarcode(const QString& code);

} // namespace oe
