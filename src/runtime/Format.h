#pragma once
// Formatting and conversion as the screens expect them, in one fixed locale
// (United States English) whatever the workstation's settings:
//
//   Format(1234.5, "#,##0.00")       "1,234.50"
//   Format(0, "$#,###.##")           "$."       (no digit is forced)
//   Format(0.06, "###.##")           ".06"
//   Format(-5, "$#,##0.00;($#,##0.00)") "($5.00)"
//   Format(dt, "hh:MM:SS")           "15:05:10" (m after h means minutes)
//   CStr(dt)                         "10/12/2023 3:05:10 PM"
//   CStr(0.1 + 0.2)                  "0.3"      (15 significant digits)
//   Val("12.5 kg")                   12.5       (the leading number)
//   CInt(2.5)                        2          (a half goes to the even one)
#include "db/Failure.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace oe {

// Raised by the strict conversions (CDbl, CInt of text) for text that is
// not a number.
class ConversionError : public Failure {
public:
    using Failure::Failure;
};

// Formats a value with a mask. Numbers take numeric masks ("0", "#", ".",
// ",", "%", literals, quoted text, "\x", up to four sections
// positive;negative;zero;null) or the named formats ("Currency", "Fixed",
// "Standard", "Percent", "General Number", "Yes/No", "True/False",
// "On/Off"); dates take date masks (d dd ddd dddd ddddd, m mm mmm mmmm,
// yy yyyy, h hh, n nn, s ss, AM/PM am/pm A/P a/p, c, w, ww, q, y, "/" and
// ":") or "General Date", "Long Date", "Short Date", "Long Time",
// "Medium Time", "Short Time". Letter case of the tokens does not matter.
// A text that reads as a number is formatted as the number, a text that
// reads as a date as the date; other text comes back unchanged (or in
// upper or lower case for ">" and "<"). An empty mask gives CStr(value).
// An invalid date gives empty text, whatever the mask.
QString Format(const QVariant& value, const QString& mask = {});
QString Format(double value, const QString& mask);
QString Format(const QDateTime& value, const QString& mask);
QString Format(const QDate& value, const QString& mask);

// The default text of a number: up to 15 significant digits, no grouping,
// no trailing zeros, "E+nn"/"E-nn" outside 1E-4 .. 1E15.
QString CStr(double value);
// The default text of any value: NULL and an invalid date as empty text,
// flags as "True" or "False", dates as the general date (the date alone at
// midnight), numbers as CStr(double), text unchanged.
QString CStr(const QVariant& value);
// Appends CStr(value) to `out`; numbers, whole numbers, dates and text go
// without a string of their own, for filling many cells.
void AppendCStr(QString& out, const QVariant& value);
// CStr(value) as Latin-1 characters into `out` (at least 48 bytes) when the
// value is NULL, a number, a whole number or a date; answers the length, or
// -1 for a value written otherwise (text, flags, a number with an exponent).
int CStrChars(const QVariant& value, char* out);
int CStrChars(double value, char* out);

// The number at the start of a text: blanks, tabs and line feeds are
// skipped anywhere, "&H" and "&O" read hexadecimal and octal, "." is the
// decimal point and anything else ends the number (a thousands separator
// too). Text without a leading number gives 0.
double Val(const QString& text);
// A number as a whole number, cut toward zero, for an ID or a line number
// typed or kept as text: beyond the 64-bit range it stops at the largest
// (or smallest) whole number instead of wrapping round; NaN gives 0.
qint64 ToWhole(double value);
// ToWhole(Val(text)).
qint64 WholeVal(const QString& text);

// Reads a number written as people write amounts: blanks around it, a sign
// in front or behind, "$", thousands separators in the whole part, a
// decimal point, an exponent, or the amount in parentheses for a negative
// amount ("($1,234.50)"). Answers false for any other text.
bool ParseNumber(const QString& text, double* value);
// Only the plain form, an optional "-", digits and an optional fraction
// ("-12", "3.25"): what ParseNumber reads most often, read quickly.
bool ParsePlainNumber(QStringView text, double* value);
bool IsNumeric(const QString& text);

// Strict conversions: text that is not a number raises ConversionError
// "Type mismatch".
double CDbl(const QString& text);
// Rounds to a whole number, a half to the even one. IDs and quantities are
// 64-bit, so no value overflows.
qint64 CInt(double value);
qint64 CInt(const QString& text);

// A grid cell that holds a truth value: "True" (any letter case), "-1" or
// "1" read as true, anything else as false.
bool CellReadsTrue(const QString& text);

// Reads a date written m/d/y (with or without the time of day, as CStr
// writes it) or as ISO text; an invalid QDateTime when the text is none.
QDateTime ParseDateText(const QString& text);

// Screen measures in twips (1440 to the inch) as pixels.
int TwipsToPixels(int twips, double dotsPerInch = 96.0);
int PixelsToTwips(int pixels, double dotsPerInch = 96.0);

} // namespace oe
