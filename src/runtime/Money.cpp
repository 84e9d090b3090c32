#include "runtime/Money.h"

#include "db/Failure.h"
#include "runtime/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace oe {

bool DecimalText::isZero() const
{
    for (QChar c : whole)
        if (c != u'0')
            return false;
    for (QChar c : fraction)
        if (c != u'0')
            return false;
    return true;
}

QString DecimalText::toString() const
{
    QString f = fraction;
    while (f.endsWith(u'0'))
        f.chop(1);
    QString s = whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!f.isEmpty())
        s += u'.' + f;
    if (negative && !isZero())
        s.prepend(u'-');
    return s;
}

SignificantDigits ToSignificantDigits(double value)
{
    SignificantDigits s;
    if (value == 0 || !std::isfinite(value))
        return s;
    // A decimal of no more than fifteen significant digits that reads back
    // as the value is its fifteen-digit form: the value lies within half a
    // unit of the decimal's fifteenth digit. Amounts are mostly whole cents,
    // so the cents are tried first, then the shortest digits that read back.
    const double a = std::fabs(value);
    if (a < 1e13) {
        const qint64 cents = std::llround(a * 100);
        if (double(cents) / 100 == a) {
            const auto r = std::to_chars(s.digits, s.digits + sizeof s.digits, cents);
            s.count = int(r.ptr - s.digits);
            s.point = s.count - 2;
            while (s.count > 1 && s.digits[s.count - 1] == '0')
                --s.count;
            return s;
        }
    }
    // d.ddde+XX; with more than fifteen digits, or for a value too small to
    // hold fifteen, worked out to fifteen.
    char text[40];
    auto r = std::to_chars(text, text + sizeof text - 1, a, std::chars_format::scientific);
    const char* ePos = std::find(text, r.ptr, 'e');
    if (ePos - text > 16 || a < std::numeric_limits<double>::min()) {
        const QByteArray e = QByteArray::number(a, 'e', 14);
        const qsizetype n = std::min(e.size(), qsizetype(sizeof text - 1));
        for (qsizetype i = 0; i < n; ++i)
            text[i] = e.at(i);
        r.ptr = text + n;
        ePos = std::find(text, r.ptr, 'e');
    }
    *r.ptr = '\0';
    for (const char* c = text; c < ePos; ++c)
        if (*c != '.')
            s.digits[s.count++] = *c;
    while (s.count > 1 && s.digits[s.count - 1] == '0')
        --s.count;
    s.point = (ePos < r.ptr ? std::atoi(ePos + 1) : 0) + 1;
    return s;
}

DecimalText ToDecimalText(double value)
{
    DecimalText d;
    const SignificantDigits s = ToSignificantDigits(value);
    if (s.count == 0)
        return d;
    d.negative = value < 0;
    const QString digits = QString::fromLatin1(s.digits, s.count);
    if (s.point <= 0) {
        d.fraction = QString(-s.point, u'0') + digits;
    } else if (s.point >= s.count) {
        d.whole = digits + QString(s.point - s.count, u'0');
    } else {
        d.whole = digits.left(s.point);
        d.fraction = digits.mid(s.point);
    }
    return d;
}

namespace {
// Adds one to the last digit of a digit string; answers the carry.
bool increment(QString& digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
    }
    return true;
}
} // namespace

DecimalText RoundDecimal(const DecimalText& d, int digits, bool halfEven)
{
    DecimalText r = d;
    if (digits < 0) {
        // Tens, hundreds: round the whole part at a position left of the point.
        const int drop = -digits;
        QString w = d.whole;
        if (w.size() < drop)
            w.prepend(QString(drop - w.size(), u'0'));  // less than the unit: only a half or more rounds up
        DecimalText t;
        t.negative = d.negative;
        t.whole = w.left(w.size() - drop);
        t.fraction = w.right(drop) + d.fraction;
        DecimalText u = RoundDecimal(t, 0, halfEven);
        r.whole = u.whole.isEmpty() ? QString() : u.whole + QString(drop, u'0');
        r.fraction.clear();
        return r;
    }
    if (d.fraction.size() <= digits) {
        r.fraction = d.fraction + QString(digits - d.fraction.size(), u'0');
        return r;
    }
    QString keep = d.fraction.left(digits);
    const QChar next = d.fraction[digits];
    bool up = false;
    if (next > u'5') {
        up = true;
    } else if (next == u'5') {
        bool restNonZero = false;
        for (qsizetype i = digits + 1; i < d.fraction.size(); ++i)
            if (d.fraction[i] != u'0')
                restNonZero = true;
        if (!halfEven || restNonZero) {
            up = true;
        } else {
            const QChar last = digits > 0 ? keep.back() : (d.whole.isEmpty() ? u'0' : d.whole.back());
            up = (last.unicode() - u'0') % 2 == 1;
        }
    }
    if (up) {
        QString all = d.whole + keep;
        if (all.isEmpty())
            all = QStringLiteral("0");
        const bool carry = increment(all);
        if (carry)
            all.prepend(u'1');
        r.whole = all.left(all.size() - digits);
        r.fraction = all.right(digits);
    } else {
        r.fraction = keep;
    }
    while (r.whole.size() > 0 && r.whole.front() == u'0')
        r.whole.remove(0, 1);
    return r;
}

namespace {
double roundWith(double value, int digits, bool halfEven)
{
    if (!std::isfinite(value))
        return value;
    if (std::fabs(value) >= 1e15 && digits >= 0) {
        // Fifteen significant digits show no fraction here, and their text
        // would drop the digits after the fifteenth: round the value itself.
        if (digits > 0)
            return value;
        return halfEven ? std::nearbyint(value) : std::round(value);
    }
    const DecimalText d = RoundDecimal(ToDecimalText(value), digits, halfEven);
    return d.toString().toDouble();
}
} // namespace

double RoundHalfEven(double value, int digits) { return roundWith(value, digits, true); }
double RoundHalfAway(double value, int digits) { return roundWith(value, digits, false); }

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e14)
        throw Failure(QStringLiteral("Overflow"));
    // The value's fifteen significant digits down to the ten-thousandths,
    // then the digits below decide: more than a half up, a half to even.
    const SignificantDigits s = ToSignificantDigits(value);
    const int keep = s.point + 4;
    qint64 units = 0;
    for (int i = 0; i < keep; ++i)
        units = units * 10 + (i < s.count ? s.digits[i] - '0' : 0);
    if (keep >= 0 && keep < s.count) {
        const char next = s.digits[keep];
        const bool more = keep + 1 < s.count;  // the digits end in no zero
        if (next > '5' || (next == '5' && (more || units % 2 == 1)))
            ++units;
    }
    return Money(value < 0 ? -units : units);
}

Money Money::fromText(const QString& text)
{
    double v = 0;
    if (!ParseNumber(text, &v))
        return Money();
    return fromDouble(v);
}

Money Money::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return Money();
    if (v.typeId() == QMetaType::QString)
        return fromText(v.toString());
    return fromDouble(v.toDouble());
}

Money Money::rounded(int digits) const
{
    if (digits >= 4)
        return *this;
    if (digits < 0)
        digits = 0;
    qint64 step = 1;
    for (int i = digits; i < 4; ++i)
        step *= 10;
    const qint64 a = v_ < 0 ? -v_ : v_;
    qint64 q = a / step;
    const qint64 rem = a % step;
    if (rem * 2 > step || (rem * 2 == step && q % 2 == 1))
        ++q;
    return Money(v_ < 0 ? -q * step : q * step);
}

Money Money::roundedToCents() const { return rounded(2); }

QString Money::toString() const
{
    DecimalText d;
    const qint64 a = v_ < 0 ? -v_ : v_;
    d.negative = v_ < 0;
    d.whole = a / 10000 ? QString::number(a / 10000) : QString();
    d.fraction = QStringLiteral("%1").arg(a % 10000, 4, 10, QChar(u'0'));
    return d.toString();
}

Money Money::operator*(double factor) const
{
    return Money::fromDouble(toDouble() * factor);
}

bool SameCents(Money a, Money b) { return a.roundedToCents() == b.roundedToCents(); }
bool SameCents(double a, double b) { return SameCents(Money::fromDouble(a), Money::fromDouble(b)); }

} // namespace oe
