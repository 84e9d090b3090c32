#include "report/Mask.h"

#include "db/Database.h"
#include "runtime/Format.h"
#include "report/Formula.h"

#include <QDateTime>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace oe::report {

Mask::Mask(const QString& text) : text_(text)
{
    static const QRegularExpression shape(QStringLiteral("^(\\$?)(0|#,##0)(?:\\.(0{1,9}))?$"));
    const int semi = int(text.indexOf(u';'));
    const QString first = semi < 0 ? text : text.left(semi);
    const QRegularExpressionMatch m = shape.match(first);
    if (!m.hasMatch())
        return;
    if (semi >= 0 && text.mid(semi + 1) != QLatin1Char('(') + first + QLatin1Char(')'))
        return;
    Plain p;
    p.prefix = m.captured(1).toLatin1();
    p.grouped = m.captured(2).size() > 1;
    p.decimals = int(m.captured(3).size());
    p.parenthesesForNegatives = semi >= 0;
    plain_ = p;
}

// As the general number format does: the value to fifteen significant
// digits, then rounded half away from zero to the places of the mask.
QString Mask::plain(double value) const
{
    const Plain& p = *plain_;
    const double a = std::fabs(value);
    std::string whole, fraction;
    if (a != 0) {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
        const std::string e(buf, res.ptr);
        const size_t ePos = e.find('e');
        std::string digits = e.substr(0, 1) + e.substr(2, ePos - 2);
        const int exp = std::atoi(e.c_str() + ePos + 1);
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        const int point = exp + 1;
        if (point <= 0) {
            fraction = std::string(size_t(-point), '0') + digits;
        } else if (point >= int(digits.size())) {
            whole = digits + std::string(size_t(point) - digits.size(), '0');
        } else {
            whole = digits.substr(0, size_t(point));
            fraction = digits.substr(size_t(point));
        }
    }
    const size_t places = size_t(p.decimals);
    if (fraction.size() > places) {
        const bool up = fraction[places] >= '5';
        fraction.resize(places);
        if (up) {
            std::string all = whole + fraction;
            int i = int(all.size()) - 1;
            for (; i >= 0 && all[size_t(i)] == '9'; --i)
                all[size_t(i)] = '0';
            if (i >= 0)
                ++all[size_t(i)];
            else
                all.insert(all.begin(), '1');
            whole = all.substr(0, all.size() - places);
            fraction = all.substr(all.size() - places);
        }
    } else {
        fraction.append(places - fraction.size(), '0');
    }
    // No leading zeros but the one the mask forces.
    const size_t nonZero = whole.find_first_not_of('0');
    whole = nonZero == std::string::npos ? std::string("0") : whole.substr(nonZero);
    std::string out = p.prefix.toStdString();
    for (size_t i = 0; i < whole.size(); ++i) {
        if (p.grouped && i > 0 && (whole.size() - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    if (places > 0)
        out += '.' + fraction;
    if (value < 0) {
        if (p.parenthesesForNegatives)
            return QLatin1Char('(') + QString::fromLatin1(out) + QLatin1Char(')');
        // The minus goes in front, unless the amount shows as zero.
        if (out.find_first_of("123456789") != std::string::npos)
            out.insert(out.begin(), '-');
    }
    return QString::fromLatin1(out);
}

QString Mask::format(const QVariant& value) const
{
    if (value.isNull())
        return {};
    if (text_.isEmpty() || value.typeId() == QMetaType::Bool)
        return ToText(value);
    if (plain_ && IsNumber(value)) {
        const double v = value.toDouble();
        if (std::isfinite(v))
            return plain(v);
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QString: {
        // The value's type is part of the key: a date and the same date as
        // text need not show alike.
        const QString key = QString::number(value.typeId()) + u':'
            + (value.typeId() == QMetaType::QDateTime ? value.toDateTime().toString(Qt::ISODateWithMs) : value.toString());
        auto it = dates_.constFind(key);
        if (it != dates_.cend())
            return *it;
        if (dates_.size() >= 4096)
            dates_.clear();
        return *dates_.insert(key, dated(value));
    }
    default:
        break;
    }
    return oe::Format(value, text_);
}

QString Mask::dated(const QVariant& value) const
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return oe::Format(value.toDate(), text_);
    case QMetaType::QDateTime:
        return oe::Format(value.toDateTime(), text_);
    case QMetaType::QString: {
        // Dates stored as ISO text (SQLite) are formatted as dates.
        static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]|$)"));
        if (iso.match(value.toString()).hasMatch()) {
            const QDateTime dt = toDateTime(value);
            if (dt.isValid())
                return oe::Format(dt, text_);
        }
        break;
    }
    default:
        break;
    }
    return oe::Format(value, text_);
}

QString FormatValue(const QVariant& value, const QString& mask) { return Mask(mask).format(value); }

} // namespace oe::report
