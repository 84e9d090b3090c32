/*
 * Turns numbers, dates, times and text into strings under format masks, and converts text back
 * into numbers and dates. A number mask can have up to four sections split at unquoted semicolons,
 * and each section is tokenised and laid out by formatNumberSection. A date mask is first matched
 * against the named masks, and otherwise is tokenised and filled from the date and time.
 * Format(QVariant) chooses a path by the value's type. CStr, CStrChars and AppendCStr write the
 * same texts without a mask; the char-buffer forms skip a QString in common cases and answer -1
 * when they cannot. ParseNumber and Val try ParsePlainNumber's quick path before their general
 * parsing.
 */
#include "runtime/Format.h"

#include "runtime/Money.h"

#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace oe {

namespace {

// Indexed by month minus one, and by Qt's dayOfWeek minus one, where Monday is 1.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// ---------------------------------------------------------------- sections

// Splits a mask at the semicolons that are not quoted or escaped.
QStringList sections(const QString& mask)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'"') {
            quoted = !quoted;
            cur += c;
        } else if (c == u'\\' && !quoted && i + 1 < mask.size()) {
            cur += c;
            cur += mask[++i];
        } else if (c == u';' && !quoted) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last piece is always added. An empty mask gives one empty section, and a trailing
    // semicolon gives an empty last section.
    out << cur;
    return out;
}

// ---------------------------------------------------------------- numbers

struct NumToken {
    // Zero and Hash are digit placeholders, Point is the first decimal point, Comma is a comma
    // before it, and everything else is a Literal.
    enum Kind { Literal, Zero, Hash, Point, Comma } kind;
    QString text;  // for literals
};

QString formatNumberSection(double value, const QString& section)
{
    // Tokenise.
    std::vector<NumToken> tokens;
    bool percent = false;
    bool seenPoint = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            // An unclosed quote takes the rest of the section as a literal.
            const QString lit = end < 0 ? section.mid(i + 1) : section.mid(i + 1, end - i - 1);
            tokens.push_back({NumToken::Literal, lit});
            i = end < 0 ? section.size() : end;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                tokens.push_back({NumToken::Literal, QString(section[++i])});
        } else if (c == u'0') {
            tokens.push_back({NumToken::Zero, {}});
        } else if (c == u'#') {
            tokens.push_back({NumToken::Hash, {}});
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            tokens.push_back({NumToken::Point, {}});
        } else if (c == u',' && !seenPoint) {
            tokens.push_back({NumToken::Comma, {}});
        } else {
            // An unquoted, unescaped % is printed as itself and also multiplies the value by 100.
            if (c == u'%')
                percent = true;
            tokens.push_back({NumToken::Literal, QString(c)});
        }
    }

    // The whole part: tokens before the point.
    qsizetype pointAt = -1;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == NumToken::Point)
            pointAt = qsizetype(i);
    const size_t wholeEnd = pointAt < 0 ? tokens.size() : size_t(pointAt);

    // Commas: between digit placeholders they group; right after the last
    // whole placeholder they divide by a thousand each.
    qsizetype firstPh = -1, lastPh = -1;
    for (size_t i = 0; i < wholeEnd; ++i)
        if (tokens[i].kind == NumToken::Zero || tokens[i].kind == NumToken::Hash) {
            if (firstPh < 0)
                firstPh = qsizetype(i);
            lastPh = qsizetype(i);
        }
    bool grouping = false;
    int scale = 0;
    // Example: in "#,##0" the comma lies between placeholders and turns on grouping. "0," divides
    // by 1000, and "#,##0,," does both and divides by a million. A comma before the first
    // placeholder does neither and is not printed.
    for (size_t i = 0; i < wholeEnd; ++i) {
        if (tokens[i].kind != NumToken::Comma)
            continue;
        if (firstPh >= 0 && qsizetype(i) > firstPh && qsizetype(i) < lastPh)
            grouping = true;
        else if (lastPh >= 0 && qsizetype(i) > lastPh)
            ++scale;
    }

    int fracPlaces = 0;
    if (pointAt >= 0)
        for (size_t i = size_t(pointAt) + 1; i < tokens.size(); ++i)
            if (tokens[i].kind == NumToken::Zero || tokens[i].kind == NumToken::Hash)
                ++fracPlaces;

    // The sign is left out here. formatNumber either chooses a negative section or puts the minus
    // in front itself.
    double v = std::fabs(value);
    if (percent)
        v *= 100.0;
    for (int i = 0; i < scale; ++i)
        v /= 1000.0;
    // Rounded to as many places as there are fraction placeholders. The whole and fraction digit
    // strings of the result feed the layout below.
    DecimalText d = RoundDecimal(ToDecimalText(v), fracPlaces, false);

    // Whole digits: at least as many as the placeholders from the first "0".
    int minDigits = 0;
    int wholePlaceholders = 0;
    bool literalInside = false;
    {
        bool zeroSeen = false;
        for (size_t i = 0; i < wholeEnd; ++i) {
            const auto k = tokens[i].kind;
            if (k == NumToken::Zero)
                zeroSeen = true;
            if (k == NumToken::Zero || k == NumToken::Hash) {
                ++wholePlaceholders;
                if (zeroSeen)
                    ++minDigits;
            }
            // A literal between the first and last whole placeholder switches to the picture
            // layout below.
            if (k == NumToken::Literal && firstPh >= 0 && qsizetype(i) > firstPh && qsizetype(i) < lastPh)
                literalInside = true;
        }
    }
    QString digits = d.whole;
    if (digits.size() < minDigits)
        digits = QString(minDigits - digits.size(), u'0') + digits;

    QString out;
    if (literalInside) {
        // A picture such as "000-00-0000": digits fill the placeholders from
        // the right; extra digits go in front of the first one.
        std::vector<QString> slot(wholeEnd);
        qsizetype di = digits.size() - 1;
        for (qsizetype i = qsizetype(wholeEnd) - 1; i >= 0; --i) {
            const auto k = tokens[size_t(i)].kind;
            if (k != NumToken::Zero && k != NumToken::Hash)
                continue;
            if (di >= 0)
                slot[size_t(i)] = digits[di--];
            if (i == firstPh && di >= 0)
                slot[size_t(i)].prepend(digits.left(di + 1));
        }
        for (size_t i = 0; i < wholeEnd; ++i) {
            if (tokens[i].kind == NumToken::Literal)
                out += tokens[i].text;
            else
                out += slot[i];
        }
    } else {
        // Example: "1234567" has n = 7, so commas go before indices 1 and 4, giving "1,234,567".
        if (grouping && digits.size() > 3) {
            QString g;
            const qsizetype n = digits.size();
            for (qsizetype i = 0; i < n; ++i) {
                if (i > 0 && (n - i) % 3 == 0)
                    g += u',';
                g += digits[i];
            }
            digits = g;
        }
        // The whole digit string is written once, at the first placeholder, and later placeholders
        // add nothing. Literals stay in place, so "$#,##0" writes "$" and then the digits.
        bool placed = false;
        for (size_t i = 0; i < wholeEnd; ++i) {
            const auto k = tokens[i].kind;
            if (k == NumToken::Literal) {
                out += tokens[i].text;
            } else if ((k == NumToken::Zero || k == NumToken::Hash) && !placed) {
                out += digits;
                placed = true;
            }
        }
        if (!placed && wholePlaceholders == 0)
            out += digits;  // no whole placeholder: the whole part still shows (".00" gives "1.50")
    }

    if (pointAt >= 0) {
        // Fraction: "#" places drop trailing zeros, "0" places keep them.
        QString frac = d.fraction;
        std::vector<size_t> places;
        for (size_t i = size_t(pointAt) + 1; i < tokens.size(); ++i)
            if (tokens[i].kind == NumToken::Zero || tokens[i].kind == NumToken::Hash)
                places.push_back(i);
        // Scans the fraction placeholders from the right and drops each trailing "#" whose digit
        // is 0. It stops at the first "0" placeholder or nonzero digit. Fraction digits "50" under
        // ".0#" keep one digit and give ".5".
        qsizetype keep = frac.size();
        for (qsizetype p = qsizetype(places.size()) - 1; p >= 0; --p) {
            if (tokens[places[size_t(p)]].kind == NumToken::Hash && frac[p] == u'0')
                keep = p;
            else
                break;
        }
        // The point is written whenever the section has one, even if every fraction digit is
        // dropped, so a whole number under "#.##" ends in ".".
        out += u'.';
        qsizetype fi = 0;
        for (size_t i = size_t(pointAt) + 1; i < tokens.size(); ++i) {
            const auto k = tokens[i].kind;
            if (k == NumToken::Zero || k == NumToken::Hash) {
                if (fi < keep)
                    out += frac[fi];
                ++fi;
            } else if (k == NumToken::Literal) {
                out += tokens[i].text;
            } else if (k == NumToken::Comma) {
                out += u',';
            }
        }
    }
    return out;
}

// Named number masks are swapped for their pictures; any other mask is returned as it is.
QString namedNumberMask(const QString& mask)
{
    const QString m = mask.toLower();
    if (m == QLatin1String("currency"))
        return QStringLiteral("$#,##0.00;($#,##0.00)");
    if (m == QLatin1String("fixed"))
        return QStringLiteral("0.00");
    if (m == QLatin1String("standard"))
        return QStringLiteral("#,##0.00");
    if (m == QLatin1String("percent"))
        return QStringLiteral("0.00%");
    return mask;
}

// A negative value uses the second section when it is present and non-empty, and that section
// prints no minus of its own. Zero uses the third section. Example: -5 under Currency takes
// "($#,##0.00)" and gives "($5.00)".
QString formatNumber(double value, const QString& maskIn)
{
    const QString lower = maskIn.toLower();
    if (maskIn.isEmpty() || lower == QLatin1String("general number"))
        return CStr(value);
    if (lower == QLatin1String("yes/no"))
        return value != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (lower == QLatin1String("true/false"))
        return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (lower == QLatin1String("on/off"))
        return value != 0 ? QStringLiteral("On") : QStringLiteral("Off");
    const QStringList s = sections(namedNumberMask(maskIn));
    if (value < 0 && s.size() >= 2 && !s[1].isEmpty())
        return formatNumberSection(value, s[1]);
    if (value == 0 && s.size() >= 3 && !s[2].isEmpty())
        return formatNumberSection(value, s[2]);
    QString out = formatNumberSection(value, s[0]);
    // Example: -0.004 under "0.00" prints "0.00", not "-0.00".
    if (value < 0) {
        // The minus goes in front, unless the amount shows as zero.
        bool anyDigit = false;
        for (QChar c : out)
            if (c.isDigit() && c != u'0')
                anyDigit = true;
        if (anyDigit)
            out.prepend(u'-');
    }
    return out;
}

// ---------------------------------------------------------------- dates

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

QString longTime(const QTime& t)
{
    // Hour 0 shows as 12 AM, and hour 13 at minute 5, second 9 shows as "1:05:09 PM". Minutes and
    // seconds are padded, the hour is not.
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(h12)
        .arg(twoDigits(t.minute()), twoDigits(t.second()), t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Writes a whole number in front of `out`; answers the end.
char* writeWhole(char* out, qint64 n)
{
    // 24 bytes is room for any qint64, which takes at most 20 characters with its sign.
    return std::to_chars(out, out + 24, n).ptr;
}

// m/d/yyyy of a date of year 0 to 9999 into `out` (at least 48 bytes);
// answers the length, or -1 for another date.
int shortDateChars(const QDate& d, char* out)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    if (!d.isValid() || y < 0 || y > 9999)
        return -1;
    char* p = writeWhole(out, m);
    *p++ = '/';
    p = writeWhole(p, day);
    *p++ = '/';
    // The year always has four digits, so year 5 is written "0005". Month and day are not padded.
    for (int div = 1000; div >= 1; div /= 10)
        *p++ = char('0' + y / div % 10);
    return int(p - out);
}

QString shortDate(const QDate& d)
{
    char out[48];
    const int n = shortDateChars(d, out);
    // Invalid dates and years outside 0 to 9999 fall back to QString arguments, which give the
    // same m/d/y layout.
    if (n < 0) {
        int y = 0, m = 0, day = 0;
        d.getDate(&y, &m, &day);
        return QStringLiteral("%1/%2/%3").arg(m).arg(day).arg(y, 4, 10, QChar(u'0'));
    }
    return QString::fromLatin1(out, n);
}

// The date given to a time on its own (see the QTime case of Format). generalDate shows a value on
// this date with a non-midnight time as the time alone.
const QDate kZeroDate(1899, 12, 30);

QString generalDate(const QDateTime& dt)
{
    const QTime t = dt.time();
    // Midnight counts as no time, so a date-time at midnight shows as the date alone.
    const bool noTime = !t.isValid() || t == QTime(0, 0);
    if (dt.date() == kZeroDate && !noTime)
        return longTime(t);
    if (noTime)
        return shortDate(dt.date());
    return shortDate(dt.date()) + u' ' + longTime(t);
}

QString namedDateMask(const QString& mask, bool* handled, const QDateTime& dt)
{
    *handled = true;
    const QString m = mask.toLower();
    // An empty mask and "c" both give the general date.
    if (m.isEmpty() || m == QLatin1String("general date") || m == QLatin1String("c"))
        return generalDate(dt);
    if (m == QLatin1String("short date"))
        return shortDate(dt.date());
    // These named masks expand into pictures, so they follow the token rules below.
    if (m == QLatin1String("long date"))
        return Format(dt, QStringLiteral("dddd, mmmm d, yyyy"));
    if (m == QLatin1String("medium date"))
        return Format(dt, QStringLiteral("dd-mmm-yy"));
    if (m == QLatin1String("long time"))
        return longTime(dt.time());
    if (m == QLatin1String("medium time"))
        return Format(dt, QStringLiteral("hh:nn AM/PM"));
    if (m == QLatin1String("short time"))
        return Format(dt, QStringLiteral("hh:nn"));
    *handled = false;
    return {};
}

struct DateToken {
    QString token;    // lower-case token, empty for a literal
    QString literal;  // the original text (literals and AM/PM spellings)
};

std::vector<DateToken> dateTokens(const QString& mask)
{
    static const char* const tokens[] = {"ddddd", "dddddd", "dddd", "ddd", "dd", "d",   "ww",  "w",
                                         "mmmm",  "mmm",    "mm",   "m",   "q",  "yyyy", "yy", "y",
                                         "hh",    "h",      "nn",   "n",   "ss", "s",    "ttttt", "c"};
    std::vector<DateToken> out;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i];
        if (c == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            out.push_back({{}, end < 0 ? mask.mid(i + 1) : mask.mid(i + 1, end - i - 1)});
            i = end < 0 ? mask.size() : end + 1;
            continue;
        }
        // A backslash at the very end pushes nothing; i moves past the end and the loop stops.
        if (c == u'\\') {
            if (i + 1 < mask.size())
                out.push_back({{}, QString(mask[i + 1])});
            i += 2;
            continue;
        }
        // AM/PM spellings are matched first, so the m in "am/pm" is not read as a month.
        bool matched = false;
        for (const QString& ampm : {QStringLiteral("am/pm"), QStringLiteral("a/p"), QStringLiteral("ampm")}) {
            if (mask.mid(i, ampm.size()).compare(ampm, Qt::CaseInsensitive) == 0) {
                out.push_back({ampm, mask.mid(i, ampm.size())});
                i += ampm.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        // Longest token first ("dddddd" before "ddddd").
        QString best;
        for (const char* t : tokens) {
            const QString tok = QString::fromLatin1(t);
            if (tok.size() > best.size() && mask.mid(i, tok.size()).compare(tok, Qt::CaseInsensitive) == 0)
                best = tok;
        }
        if (!best.isEmpty()) {
            out.push_back({best, mask.mid(i, best.size())});
            i += best.size();
        } else {
            // Any other character becomes a literal of one character.
            out.push_back({{}, QString(c)});
            ++i;
        }
    }
    return out;
}

QString formatDate(const QDateTime& dt, const QString& mask)
{
    if (!dt.date().isValid())
        return {};  // no date: no text, whatever the mask
    bool handled = false;
    const QString named = namedDateMask(mask, &handled, dt);
    if (handled)
        return named;
    const std::vector<DateToken> toks = dateTokens(mask);
    // An AM/PM token anywhere in the mask, even after the hour, switches the hours to twelve-hour
    // form.
    bool twelveHour = false;
    for (const DateToken& t : toks)
        if (t.token.startsWith(u'a'))
            twelveHour = true;
    const QDate d = dt.date();
    const QTime tm = dt.time().isValid() ? dt.time() : QTime(0, 0);
    QString out;
    for (size_t i = 0; i < toks.size(); ++i) {
        const QString& t = toks[i].token;
        if (t.isEmpty()) {
            out += toks[i].literal;
            continue;
        }
        // Only the nearest non-literal token on each side is checked. In "m/d/yyyy h:mm" the first
        // m is the month and mm is minutes.
        if (t == QLatin1String("m") || t == QLatin1String("mm")) {
            // Minutes right after an hour or right before seconds.
            bool minute = false;
            for (qsizetype j = qsizetype(i) - 1; j >= 0; --j)
                if (!toks[size_t(j)].token.isEmpty()) {
                    minute = toks[size_t(j)].token.startsWith(u'h');
                    break;
                }
            for (size_t j = i + 1; !minute && j < toks.size(); ++j)
                if (!toks[j].token.isEmpty()) {
                    minute = toks[j].token.startsWith(u's');
                    break;
                }
            if (minute)
                out += t.size() == 2 ? twoDigits(tm.minute()) : QString::number(tm.minute());
            else
                out += t.size() == 2 ? twoDigits(d.month()) : QString::number(d.month());
        } else if (t == QLatin1String("mmm")) {
            out += QString::fromLatin1(kMonths[d.month() - 1]).left(3);
        } else if (t == QLatin1String("mmmm")) {
            out += QString::fromLatin1(kMonths[d.month() - 1]);
        } else if (t == QLatin1String("d")) {
            out += QString::number(d.day());
        } else if (t == QLatin1String("dd")) {
            out += twoDigits(d.day());
        } else if (t == QLatin1String("ddd")) {
            out += QString::fromLatin1(kDays[d.dayOfWeek() - 1]).left(3);
        } else if (t == QLatin1String("dddd")) {
            out += QString::fromLatin1(kDays[d.dayOfWeek() - 1]);
        } else if (t == QLatin1String("ddddd")) {
            out += shortDate(d);
        } else if (t == QLatin1String("dddddd")) {
            out += formatDate(dt, QStringLiteral("dddd, mmmm d, yyyy"));
        } else if (t == QLatin1String("w")) {
            // Qt numbers Monday 1 to Sunday 7, so % 7 + 1 turns Sunday into 1 and Monday into 2.
            out += QString::number(d.dayOfWeek() % 7 + 1);  // Sunday is 1
        } else if (t == QLatin1String("ww")) {
            // Week of the year, week 1 holding 1 January, weeks from Sunday.
            const QDate jan1(d.year(), 1, 1);
            // Example: if the year starts on a Wednesday (dayOfWeek 3), offset is 3. Day of year
            // 5, a Sunday, then gives (4 + 3) / 7 + 1 = 2.
            const int offset = jan1.dayOfWeek() % 7;  // days of week 1 before 1 January
            out += QString::number((d.dayOfYear() - 1 + offset) / 7 + 1);
        } else if (t == QLatin1String("q")) {
            out += QString::number((d.month() - 1) / 3 + 1);
        } else if (t == QLatin1String("y")) {
            // A single y is the day of the year, not the year.
            out += QString::number(d.dayOfYear());
        } else if (t == QLatin1String("yy")) {
            out += twoDigits(d.year() % 100);
        } else if (t == QLatin1String("yyyy")) {
            out += QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0'));
        } else if (t == QLatin1String("h") || t == QLatin1String("hh")) {
            int h = tm.hour();
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out += t.size() == 2 ? twoDigits(h) : QString::number(h);
        } else if (t == QLatin1String("n")) {
            out += QString::number(tm.minute());
        } else if (t == QLatin1String("nn")) {
            out += twoDigits(tm.minute());
        } else if (t == QLatin1String("s")) {
            out += QString::number(tm.second());
        } else if (t == QLatin1String("ss")) {
            out += twoDigits(tm.second());
        } else if (t == QLatin1String("ttttt")) {
            out += longTime(tm);
        } else if (t == QLatin1String("c")) {
            out += generalDate(dt);
        } else if (t == QLatin1String("am/pm") || t == QLatin1String("ampm")) {
            const bool am = tm.hour() < 12;
            // The case follows the token's first letter as written. "ampm" is always upper case.
            const bool lowerCase = toks[i].literal.front().isLower();
            QString s = am ? QStringLiteral("AM") : QStringLiteral("PM");
            out += lowerCase && t != QLatin1String("ampm") ? s.toLower() : s;
        } else if (t == QLatin1String("a/p")) {
            const bool am = tm.hour() < 12;
            const bool lowerCase = toks[i].literal.front().isLower();
            QString s = am ? QStringLiteral("A") : QStringLiteral("P");
            out += lowerCase ? s.toLower() : s;
        }
    }
    return out;
}

// ---------------------------------------------------------------- text

QString formatText(const QString& text, const QString& mask)
{
    // Only the exact masks ">" and "<" change text; any other mask returns it unchanged.
    if (mask == QLatin1String(">"))
        return text.toUpper();
    if (mask == QLatin1String("<"))
        return text.toLower();
    return text;
}

// Any 0 or # that is neither quoted nor escaped makes the mask numeric. "0.00" is numeric, while
// "dd/mm" and "\0" are not.
bool isNumberMask(const QString& mask)
{
    const QString m = mask.toLower();
    if (m == QLatin1String("currency") || m == QLatin1String("fixed") || m == QLatin1String("standard") ||
        m == QLatin1String("percent") || m == QLatin1String("general number"))
        return true;
    bool quoted = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\\')
            ++i;
        else if (!quoted && (c == u'0' || c == u'#'))
            return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------- public

QString Format(double value, const QString& mask) { return formatNumber(value, mask); }
QString Format(const QDateTime& value, const QString& mask) { return formatDate(value, mask); }
QString Format(const QDate& value, const QString& mask) { return formatDate(QDateTime(value, QTime(0, 0)), mask); }

QString Format(const QVariant& value, const QString& mask)
{
    // A null value uses the fourth section, with value 0, only when the mask has four sections;
    // otherwise it gives empty text.
    if (!value.isValid() || value.isNull()) {
        const QStringList s = sections(mask);
        return s.size() >= 4 ? formatNumberSection(0, s[3]) : QString();
    }
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return formatDate(value.toDateTime(), mask);
    case QMetaType::QDate:
        return Format(value.toDate(), mask);
    case QMetaType::QTime:
        return formatDate(QDateTime(kZeroDate, value.toTime()), mask);
    case QMetaType::Bool:
        // True formats as -1 and false as 0, so masks like "yes/no" and number masks see -1. With
        // no mask, CStr gives "True" or "False".
        return mask.isEmpty() ? CStr(value) : formatNumber(value.toBool() ? -1 : 0, mask);
    // Text under a number mask is formatted only if it parses, and is returned as it is otherwise.
    // Other masks try the case masks, then a date, then a number.
    case QMetaType::QString: {
        const QString text = value.toString();
        if (mask.isEmpty())
            return text;
        double n = 0;
        if (isNumberMask(mask)) {
            if (ParseNumber(text, &n))
                return formatNumber(n, mask);
            return text;
        }
        if (mask == QLatin1String(">") || mask == QLatin1String("<"))
            return formatText(text, mask);
        const QDateTime dt = ParseDateText(text);
        if (dt.isValid())
            return formatDate(dt, mask);
        if (ParseNumber(text, &n))
            return formatNumber(n, mask);
        return text;
    }
    default:
        break;
    }
    // Integers, floats and other types that convert to a double are formatted as numbers. The rest
    // go through formatText.
    bool ok = false;
    const double n = value.toDouble(&ok);
    if (ok)
        return formatNumber(n, mask);
    return formatText(value.toString(), mask);
}

namespace {
// A number CStr writes without an exponent (1E-04 <= |value| < 1E+15) into
// `out` (at least 48 bytes): the digits with the point among them, "0." and
// zeros in front of a fraction, zeros after a whole number. Answers the
// length, or -1 for a number written another way.
int plainNumberChars(double value, char* out)
{
    // Zero and non-finite values answer -1, so callers handle them separately.
    if (!std::isfinite(value) || value == 0)
        return -1;
    const double a = std::fabs(value);
    if (a >= 1e15 || a < 1e-4)
        return -1;
    const SignificantDigits d = ToSignificantDigits(value);
    int n = 0;
    if (value < 0)
        out[n++] = '-';
    // Example: digits "12" with point -2 give "0.0012". Digits "15" with point 3 give "150", and
    // digits "125" with point 1 give "1.25".
    if (d.point <= 0) {
        out[n++] = '0';
        out[n++] = '.';
        for (int i = 0; i < -d.point; ++i)
            out[n++] = '0';
        for (int i = 0; i < d.count; ++i)
            out[n++] = d.digits[i];
    } else {
        for (int i = 0; i < std::max(d.point, d.count); ++i) {
            if (i == d.point)
                out[n++] = '.';
            out[n++] = i < d.count ? d.digits[i] : '0';
        }
    }
    return n;
}
} // namespace

QString CStr(double value)
{
    char out[48];
    const int n = plainNumberChars(value, out);
    if (n >= 0)
        return QString::fromLatin1(out, n);
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0)
        return QStringLiteral("0");
    // Scientific: "1.5E+15", "1E-05".
    const double a = std::fabs(value);
    // Written with 14 digits after the point. Trailing zeros, and a point left bare, are then
    // trimmed, and the exponent is padded to at least two digits.
    const QString e = QString::number(a, 'e', 14);
    const qsizetype ePos = e.indexOf(u'e');
    QString mant = e.left(ePos);
    while (mant.contains(u'.') && (mant.endsWith(u'0') || mant.endsWith(u'.')))
        mant.chop(1);
    const int exp = e.mid(ePos + 1).toInt();
    QString s = mant + (exp < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + twoDigits(std::abs(exp));
    return value < 0 ? u'-' + s : s;
}

int CStrChars(double value, char* out)
{
    // Zero is answered here because plainNumberChars refuses it. Out-of-range values still answer
    // -1 and leave the caller to fall back to CStr.
    if (value == 0) {
        out[0] = '0';
        return 1;
    }
    return plainNumberChars(value, out);
}

int CStrChars(const QVariant& value, char* out)
{
    // A null value is written as empty text (length 0). Float and every type not listed answer -1.
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::Double:
        return CStrChars(value.toDouble(), out);
    case QMetaType::LongLong:
    case QMetaType::Int:
        return int(writeWhole(out, value.toLongLong()) - out);
    case QMetaType::QDate:
        return shortDateChars(value.toDate(), out);
    default:
        return -1;
    }
}

// The quick path writes into a stack buffer. Strings are appended directly, which is valid because
// their typeId was just checked, and all other values go through CStr.
void AppendCStr(QString& out, const QVariant& value)
{
    char text[48];
    const int n = CStrChars(value, text);
    if (n >= 0)
        out += QLatin1StringView(text, n);
    else if (value.typeId() == QMetaType::QString)
        out += *static_cast<const QString*>(value.constData());
    else
        out += CStr(value);
}

QString CStr(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Unlike Format, which treats a bool as -1 or 0, CStr gives "True" or "False".
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime: {
        // What Format gives with no mask, without reading a mask.
        const QDateTime dt = value.toDateTime();
        return dt.date().isValid() ? generalDate(dt) : QString();
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? shortDate(d) : QString();
    }
    case QMetaType::QTime:
        return value.toTime().isValid() ? longTime(value.toTime()) : QString();
    case QMetaType::Double:
    case QMetaType::Float:
        return CStr(value.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

// Whitespace is removed everywhere, then a leading number is read up to the first character that
// doesn't fit. Examples: "1 2 3" gives 123, "12abc" gives 12, "&HFF" gives 255, "1.5d2" gives 150,
// and text with no digits gives 0.
double Val(const QString& textIn)
{
    // Most texts are plain numbers ("12", "-0.5"): read without copying.
    double plain = 0;
    if (ParsePlainNumber(textIn, &plain))
        return plain;
    QString t;
    t.reserve(textIn.size());
    for (QChar c : textIn)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            t += c;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const bool hex = t[1].toUpper() == u'H';
        qsizetype i = 2;
        qint64 v = 0;
        while (i < t.size()) {
            // An octal digit above 7, or any non-hex character, stops the scan at that point.
            const int digit = hex ? QString(t[i]).toInt(nullptr, 16) : t[i].digitValue();
            const bool ok = hex ? t[i].isDigit() || QStringLiteral("abcdefABCDEF").contains(t[i])
                                : t[i] >= u'0' && t[i] <= u'7';
            if (!ok)
                break;
            v = v * (hex ? 16 : 8) + digit;
            ++i;
        }
        return double(v);
    }
    qsizetype i = 0;
    QString num;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        num += t[i++];
    bool digits = false, point = false;
    while (i < t.size()) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            num += c;
            digits = true;
        } else if (c == u'.' && !point) {
            num += c;
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0;
    // An exponent only when digits follow it.
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
        qsizetype j = i + 1;
        QString ex = QStringLiteral("e");
        if (j < t.size() && (t[j] == u'-' || t[j] == u'+'))
            ex += t[j++];
        bool expDigits = false;
        while (j < t.size() && t[j].isDigit() && t[j].unicode() < 128) {
            ex += t[j++];
            expDigits = true;
        }
        if (expDigits)
            num += ex;
    }
    return num.toDouble();
}

// Accepts only an optional "-", one or more digits, and an optional point followed by at least one
// digit. "-0.5" passes; "+1", ".5", "5." and " 5" do not.
bool ParsePlainNumber(QStringView t, double* value)
{
    const qsizetype n = t.size();
    qsizetype i = n > 0 && t[0] == u'-' ? 1 : 0;
    const qsizetype digitsFrom = i;
    while (i < n && t[i] >= u'0' && t[i] <= u'9')
        ++i;
    if (i == digitsFrom)
        return false;
    if (i < n && t[i] == u'.') {
        const qsizetype fracFrom = ++i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9')
            ++i;
        if (i == fracFrom)
            return false;
    }
    if (i != n)
        return false;
    // Only ASCII digits, a sign and a point are left: read as bytes.
    char bytes[64];
    if (n >= qsizetype(sizeof bytes)) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return false;
        if (value)
            *value = v;
        return true;
    }
    for (qsizetype k = 0; k < n; ++k)
        bytes[k] = char(t[k].unicode());
    double v = 0;
    const auto r = std::from_chars(bytes, bytes + n, v);
    if (r.ec != std::errc() || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

// Examples: "(1,234.50)" gives -1234.5, and "$-12", "-$12" and "12-" all give -12. "(-5)" and
// "$12$" are refused. The comma check is loose, so "1,2,3" reads as 123.
bool ParseNumber(const QString& textIn, double* value)
{
    if (ParsePlainNumber(textIn, value))
        return true;
    QString t = textIn.trimmed();
    if (t.isEmpty())
        return false;
    bool negative = false;
    if (t.startsWith(u'(') && t.endsWith(u')')) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    bool currency = false;
    bool sign = negative;  // parentheses are the sign: no other inside them
    auto takeCurrency = [&] {
        if (!currency && t.startsWith(u'$')) {
            currency = true;
            t = t.mid(1).trimmed();
            return true;
        }
        return false;
    };
    auto takeSign = [&](bool front) {
        if (sign)
            return false;
        if (front && (t.startsWith(u'-') || t.startsWith(u'+'))) {
            sign = true;
            negative = t.startsWith(u'-');
            t = t.mid(1).trimmed();
            return true;
        }
        if (!front && (t.endsWith(u'-') || t.endsWith(u'+'))) {
            sign = true;
            negative = t.endsWith(u'-');
            t.chop(1);
            t = t.trimmed();
            return true;
        }
        return false;
    };
    // "$-12", "-$12", "12-", "$12", each at most once.
    while (takeCurrency() || takeSign(true)) {
    }
    // A trailing $ is allowed only when there was none in front.
    if (!t.isEmpty() && t.endsWith(u'$')) {
        if (currency)
            return false;
        t.chop(1);
        t = t.trimmed();
    }
    takeSign(false);
    if (t.isEmpty())
        return false;
    // Digits with thousands separators, a point, a fraction, an exponent.
    static const QRegularExpression re(
        QStringLiteral("^(?:(\\d[\\d,]*)(?:\\.(\\d*))?|\\.(\\d+))(?:[eE]([-+]?\\d+))?$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return false;
    QString plain = m.captured(1);
    plain.remove(u',');
    // The ".5" form has no whole part, so 0 is used for it.
    if (plain.isEmpty())
        plain = QStringLiteral("0");
    const QString frac = m.captured(3).isEmpty() ? m.captured(2) : m.captured(3);
    if (!frac.isEmpty())
        plain += u'.' + frac;
    if (m.capturedLength(4) > 0)
        plain += u'e' + m.captured(4);
    bool ok = false;
    double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (negative)
        v = -v;
    if (value)
        *value = v;
    return true;
}

bool IsNumeric(const QString& text) { return ParseNumber(text, nullptr); }

double CDbl(const QString& text)
{
    double v = 0;
    // Empty text and any text that ParseNumber refuses throw, rather than giving 0 as Val would.
    if (!ParseNumber(text, &v))
        throw ConversionError(QStringLiteral("Type mismatch"));
    return v;
}

qint64 WholeVal(const QString& text) { return ToWhole(Val(text)); }

// Truncates toward zero. NaN gives 0, and values beyond the qint64 range are clamped to its ends.
// 0x1p63 is 2 to the power 63.
qint64 ToWhole(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 0x1p63)
        return std::numeric_limits<qint64>::max();
    if (v < -0x1p63)
        return std::numeric_limits<qint64>::min();
    return qint64(v);
}

qint64 CInt(double value)
{
    // The limit sits just below 2 to the power 63, so the rounded value always fits in the cast.
    if (!std::isfinite(value) || std::fabs(value) > 9.2e18)
        throw ConversionError(QStringLiteral("Overflow"));
    return qint64(RoundHalfEven(value, 0));
}

qint64 CInt(const QString& text) { return CInt(CDbl(text)); }

// Accepts month, day and year separated by / or -, with a two-digit year under 30 read as 20xx and
// from 30 up read as 19xx. An optional time h:mm[:ss] may follow, with AM or PM. If the text
// matches this form but the date or time is invalid, the result is invalid; the ISO forms are not
// tried then.
QDateTime ParseDateText(const QString& textIn)
{
    const QString text = textIn.trimmed();
    if (text.isEmpty())
        return {};
    static const QRegularExpression mdy(QStringLiteral(
        "^(\\d{1,2})[/-](\\d{1,2})[/-](\\d{2}|\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?)?$"));
    const QRegularExpressionMatch m = mdy.match(text);
    if (m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
        const QDate d(year, m.captured(1).toInt(), m.captured(2).toInt());
        if (!d.isValid())
            return {};
        QTime t(0, 0);
        if (m.capturedLength(4) > 0) {
            int h = m.captured(4).toInt();
            const QString ampm = m.captured(7).toUpper();
            if (!ampm.isEmpty()) {
                if (h < 1 || h > 12)
                    return {};
                // 12 AM becomes 0, 12 PM stays 12, and 3 PM becomes 15.
                h = h % 12 + (ampm == QLatin1String("PM") ? 12 : 0);
            }
            t = QTime(h, m.captured(5).toInt(), m.captured(6).toInt());
            if (!t.isValid())
                return {};
        }
        return QDateTime(d, t);
    }
    // Other texts try ISO with milliseconds, then plain ISO, then an ISO date alone at midnight.
    QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!iso.isValid())
        iso = QDateTime::fromString(text, Qt::ISODate);
    if (!iso.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid())
            iso = QDateTime(d, QTime(0, 0));
    }
    return iso;
}

// There are 1440 twips to an inch, so 1440 twips at 96 dpi give 96 pixels and 15 twips give 1. The
// result is rounded to the nearest pixel or twip.
int TwipsToPixels(int twips, double dotsPerInch) { return int(std::lround(twips * dotsPerInch / 1440.0)); }
int PixelsToTwips(int pixels, double dotsPerInch) { return int(std::lround(pixels * 1440.0 / dotsPerInch)); }

bool CellReadsTrue(const QString& t)
{
    // "True" in any case, "-1" or "1". Anything else, including padded text or "yes", reads as
    // false.
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("-1") ||
           t == QLatin1String("1");
}

} // namespace oe
