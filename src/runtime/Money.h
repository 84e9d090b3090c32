#pragma once
// Money held exactly, and the rounding functions every amount, cost and rate
// goes through.
//
// A double is rounded as the decimal number it shows with 15 significant
// digits (2.675 rounds as 2.675, not as the binary value just below it), so
// a half is a half as people see it.
#include <QString>
#include <QVariant>
#include <compare>

namespace oe {

// Rounds to a number of decimals, a half to the even digit (0.125 -> 0.12,
// 0.135 -> 0.14). Digits may be negative (tens, hundreds).
double RoundHalfEven(double value, int digits = 2);
// Rounds to a number of decimals, a half away from zero (0.125 -> 0.13,
// -0.125 -> -0.13), as the database's ROUND does.
double RoundHalfAway(double value, int digits = 2);

// A decimal view of a double with 15 significant digits: the whole part's
// digits (empty for zero) and the fraction's digits. Used by the formatter.
struct DecimalText {
    bool negative = false;
    QString whole;     // no leading zeros; empty when the whole part is 0
    QString fraction;  // as many digits as asked, or as the value has
    bool isZero() const;
    QString toString() const;  // "-12.5", "0.25", "0"
};
DecimalText ToDecimalText(double value);
// The same fifteen significant digits of a value without a string per
// part: |value| = 0.digits x 10^point; count 0 for zero (and for what is
// not a finite number). Trailing zeros are dropped.
struct SignificantDigits {
    char digits[16] = {};
    int count = 0;
    int point = 0;
};
SignificantDigits ToSignificantDigits(double value);
// Rounds to `digits` decimals (the fraction then has exactly that many).
DecimalText RoundDecimal(const DecimalText& d, int digits, bool halfEven);

// An amount of money as a whole count of ten-thousandths (four decimals),
// like the currency type of the original program. Sums are exact:
// 10.10 + 20.20 + 30.30 is exactly 60.60.
class Money {
public:
    constexpr Money() = default;
    // The nearest ten-thousandth, a half to the even one.
    static Money fromDouble(double value);
    static constexpr Money fromUnits(qint64 tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromCents(qint64 cents) { return Money(cents * 100); }
    // Reads an amount as ToDouble reads it ("$1,234.50", "(12.00)"); other
    // text is 0.
    static Money fromText(const QString& text);
    // A database value: NULL is 0.
    static Money fromVariant(const QVariant& v);

    constexpr qint64 units() const { return v_; }
    double toDouble() const { return double(v_) / 10000.0; }
    // Rounded to whole cents, a half to the even cent.
    Money roundedToCents() const;
    qint64 cents() const { return roundedToCents().v_ / 100; }
    // Rounded to a number of decimals (0 to 4), a half to the even digit.
    Money rounded(int digits) const;
    bool isZero() const { return v_ == 0; }
    // The plain text of the amount ("60.6", "-0.25"), as CStr writes it.
    QString toString() const;

    constexpr Money operator-() const { return Money(-v_); }
    constexpr Money operator+(Money o) const { return Money(v_ + o.v_); }
    constexpr Money operator-(Money o) const { return Money(v_ - o.v_); }
    Money& operator+=(Money o) { v_ += o.v_; return *this; }
    Money& operator-=(Money o) { v_ -= o.v_; return *this; }
    constexpr Money operator*(qint64 n) const { return Money(v_ * n); }
    // A quantity or a rate: the product to the nearest ten-thousandth.
    Money operator*(double factor) const;
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 v) : v_(v) {}
    qint64 v_ = 0;
};

// Equal when both round to the same cents; the one way money is compared.
bool SameCents(Money a, Money b);
bool SameCents(double a, double b);

} // namespace oe
