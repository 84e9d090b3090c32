#include "platform/Workbook.h"

#include "db/Failure.h"
#include "runtime/Format.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <QFile>
#include <QtEndian>
#include <zlib.h>

#include <cmath>
#include <vector>

namespace oe {

namespace {

const QString kRelationshipNs = QStringLiteral("relationships");

// The parts of the workbook's zip package. The package is read whole and
// each part inflated with zlib on demand; stored and deflated parts, and
// the zip64 records of large packages, are understood.
class Package {
public:
    explicit Package(const QString& path) : path_(path) {}
    bool open();
    // The part's bytes; empty when the package has no such part (names
    // compare without letter case) or it cannot be inflated.
    QByteArray read(const QString& name) const;

private:
    struct Entry {
        quint16 method = 0, flags = 0;
        quint64 packed = 0, size = 0, local = 0;
    };
    quint16 u16(qint64 at) const { return at + 2 <= data_.size() ? qFromLittleEndian<quint16>(data_.constData() + at) : 0; }
    quint32 u32(qint64 at) const { return at + 4 <= data_.size() ? qFromLittleEndian<quint32>(data_.constData() + at) : 0; }
    quint64 u64(qint64 at) const { return at + 8 <= data_.size() ? qFromLittleEndian<quint64>(data_.constData() + at) : 0; }

    QString path_;
    QByteArray data_;
    QHash<QString, Entry> entries_;  // by lower-case name
};

bool Package::open()
{
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    data_ = f.readAll();
    // The end of central directory record, found from the end backwards
    // (a comment of up to 64 KB may follow it).
    qint64 eocd = -1;
    for (qint64 at = data_.size() - 22; at >= 0 && at >= data_.size() - 22 - 65535; --at)
        if (u32(at) == 0x06054b50) {
            eocd = at;
            break;
        }
    if (eocd < 0)
        return false;
    quint64 count = u16(eocd + 10), dir = u32(eocd + 16);
    if ((count == 0xFFFF || dir == 0xFFFFFFFF) && eocd >= 20 && u32(eocd - 20) == 0x07064b50) {
        const qint64 rec = qint64(u64(eocd - 20 + 8));
        if (u32(rec) != 0x06064b50)
            return false;
        count = u64(rec + 32);
        dir = u64(rec + 48);
    }
    qint64 at = qint64(dir);
    for (quint64 i = 0; i < count; ++i) {
        if (u32(at) != 0x02014b50)
            return false;
        Entry e;
        e.flags = u16(at + 8);
        e.method = u16(at + 10);
        e.packed = u32(at + 20);
        e.size = u32(at + 24);
        const quint16 nameLen = u16(at + 28), extraLen = u16(at + 30), commentLen = u16(at + 32);
        e.local = u32(at + 42);
        const QString name = QString::fromUtf8(data_.mid(at + 46, nameLen)).toLower();
        // Sizes and offset too large for the record sit in its zip64 field.
        for (qint64 x = at + 46 + nameLen, xEnd = x + extraLen; x + 4 <= xEnd;) {
            const quint16 id = u16(x), len = u16(x + 2);
            if (id == 0x0001) {
                qint64 v = x + 4;
                if (e.size == 0xFFFFFFFF) { e.size = u64(v); v += 8; }
                if (e.packed == 0xFFFFFFFF) { e.packed = u64(v); v += 8; }
                if (e.local == 0xFFFFFFFF) e.local = u64(v);
            }
            x += 4 + len;
        }
        entries_.insert(name, e);
        at += 46 + nameLen + extraLen + commentLen;
    }
    return true;
}

QByteArray Package::read(const QString& name) const
{
    const auto it = entries_.constFind(name.toLower());
    if (it == entries_.constEnd())
        return {};
    const Entry& e = *it;
    const qint64 local = qint64(e.local);
    if (u32(local) != 0x04034b50 || (e.flags & 1))  // no local header, or encrypted
        return {};
    const qint64 start = local + 30 + u16(local + 26) + u16(local + 28);
    if (start < 0 || start > data_.size() || e.packed > quint64(data_.size() - start) || e.size > (quint64(1) << 31))
        return {};
    if (e.method == 0)
        return data_.mid(start, qint64(e.packed));
    if (e.method != 8)
        return {};
    QByteArray out(qsizetype(e.size), Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data_.constData() + start));
    z.avail_in = uInt(e.packed);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = inflate(&z, Z_FINISH);
    const bool whole = rc == Z_STREAM_END && z.total_out == e.size;
    inflateEnd(&z);
    return whole ? out : QByteArray();
}

// The value of an attribute by its local name, whatever its prefix.
QString attribute(const QXmlStreamReader& x, QStringView localName, bool relationshipNs = false)
{
    for (const QXmlStreamAttribute& a : x.attributes())
        if (a.name() == localName && (!relationshipNs || a.namespaceUri().endsWith(kRelationshipNs)))
            return a.value().toString();
    return {};
}

// The text of a string item (<si> or <is>) up to its end: every <t> in it,
// plain or in rich-text runs, without the phonetic runs (<rPh>).
QString readStringItem(QXmlStreamReader& x)
{
    const QString end = x.name().toString();
    QString text;
    int phonetic = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"rPh")
                ++phonetic;
            else if (x.name() == u"t") {
                const QString t = x.readElementText(QXmlStreamReader::IncludeChildElements);
                if (phonetic == 0)
                    text += t;
            }
        } else if (x.isEndElement()) {
            if (x.name() == u"rPh")
                --phonetic;
            else if (x.name() == end)
                break;
        }
    }
    return text;
}

QString partPath(const QString& base, const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QString p = base + target;
    // Resolve "../" steps relative to the base folder.
    QStringList out;
    for (const QString& s : p.split(QLatin1Char('/'))) {
        if (s == QLatin1String("..")) {
            if (!out.isEmpty())
                out.removeLast();
        }
        else if (s != QLatin1String("."))
            out << s;
    }
    return out.join(QLatin1Char('/'));
}

// A number format's code shows dates or times when it writes a day, month,
// year, hour or second outside quoted text, escapes and [colour] sections.
bool isDateFormatCode(const QString& code)
{
    bool quoted = false, bracket = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != QLatin1Char('"');
            continue;
        }
        if (bracket) {
            if (c == QLatin1Char(']'))
                bracket = false;
            else if (QStringLiteral("hmsHMS").contains(c))
                return true;  // [h]:mm elapsed time
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = true;
        else if (c == QLatin1Char('['))
            bracket = true;
        else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*'))
            ++i;
        else if (QStringLiteral("dmyhsDMYHS").contains(c))
            return true;
    }
    return false;
}

bool isBuiltInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// Which cell styles (by index into cellXfs) format their numbers as dates.
std::vector<bool> dateStyles(const QByteArray& xml)
{
    QHash<int, QString> codes;
    std::vector<bool> out;
    QXmlStreamReader x(xml);
    bool inCellXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"numFmt")
                codes.insert(attribute(x, u"numFmtId").toInt(), attribute(x, u"formatCode"));
            else if (x.name() == u"cellXfs")
                inCellXfs = true;
            else if (inCellXfs && x.name() == u"xf") {
                const int id = attribute(x, u"numFmtId").toInt();
                out.push_back(codes.contains(id) ? isDateFormatCode(codes.value(id)) : isBuiltInDateFormat(id));
            }
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return out;
}

// "BC12" -> row 12, column 55; false for anything else.
bool parseReference(QStringView ref, int* row, int* col)
{
    int c = 0, i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
        if (c > 1 << 20)
            return false;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1)
        return false;
    *row = r;
    *col = c;
    return true;
}

} // namespace

QString WorkbookCell::toText() const
{
    switch (kind) {
    case Kind::Empty: return {};
    case Kind::Text:
    case Kind::Error: return text;
    case Kind::Number: return CStr(number);
    case Kind::Date: return CStr(QVariant(date));
    case Kind::Boolean: return number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

QDateTime Workbook::serialToDateTime(double serial, bool system1904)
{
    // The 1900 system counts a 29 February 1900 that never was: serials
    // below 61 are a day later than the usual base gives.
    QDate base = system1904 ? QDate(1904, 1, 1) : (serial < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30));
    double days = std::floor(serial);
    qint64 seconds = qint64(std::llround((serial - days) * 86400.0));
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    return QDateTime(base.addDays(qint64(days)), QTime(0, 0).addSecs(int(seconds)));
}

Workbook Workbook::open(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const auto unreadable = [&name] { return Failure(QStringLiteral("The workbook ") + name + QStringLiteral(" cannot be read.")); };
    Package pkg(path);
    if (!pkg.open())
        throw unreadable();

    // The first sheet by position and the calendar system.
    QString firstSheetId;
    bool system1904 = false;
    {
        const QByteArray xml = pkg.read(QStringLiteral("xl/workbook.xml"));
        if (xml.isEmpty())
            throw unreadable();
        QXmlStreamReader x(xml);
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            if (x.name() == u"workbookPr") {
                const QString v = attribute(x, u"date1904");
                system1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (x.name() == u"sheet" && firstSheetId.isEmpty()) {
                firstSheetId = attribute(x, u"id", true);
            }
        }
        if (x.hasError() || firstSheetId.isEmpty())
            throw unreadable();
    }

    QString sheetPart, stringsPart = QStringLiteral("xl/sharedStrings.xml"), stylesPart = QStringLiteral("xl/styles.xml");
    {
        QXmlStreamReader x(pkg.read(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement() || x.name() != u"Relationship")
                continue;
            const QString target = partPath(QStringLiteral("xl/"), attribute(x, u"Target"));
            const QString type = attribute(x, u"Type");
            if (attribute(x, u"Id") == firstSheetId)
                sheetPart = target;
            else if (type.endsWith(QLatin1String("/sharedStrings")))
                stringsPart = target;
            else if (type.endsWith(QLatin1String("/styles")))
                stylesPart = target;
        }
        if (sheetPart.isEmpty())
            throw unreadable();
    }

    QStringList shared;
    {
        QXmlStreamReader x(pkg.read(stringsPart));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si")
                shared << readStringItem(x);
        }
    }
    const std::vector<bool> dates = dateStyles(pkg.read(stylesPart));

    Workbook wb;
    const QByteArray sheetXml = pkg.read(sheetPart);
    if (sheetXml.isEmpty())
        throw unreadable();
    QXmlStreamReader x(sheetXml);
    int row = 0, nextCol = 1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"row") {
            bool ok = false;
            const int r = attribute(x, u"r").toInt(&ok);
            row = ok && r > 0 ? r : row + 1;
            nextCol = 1;
            continue;
        }
        if (x.name() != u"c")
            continue;
        int r = row, c = nextCol;
        const QString ref = attribute(x, u"r");
        if (!ref.isEmpty() && !parseReference(ref, &r, &c))
            throw unreadable();
        nextCol = c + 1;
        const QString type = attribute(x, u"t");
        const int style = attribute(x, u"s").toInt();
        QString value;
        bool hasValue = false, inlineText = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == u"c")
                break;
            if (!x.isStartElement())
                continue;
            if (x.name() == u"v") {
                value = x.readElementText();
                hasValue = true;
            } else if (x.name() == u"is") {
                value = readStringItem(x);
                hasValue = inlineText = true;
            }
        }
        if (!hasValue)
            continue;
        WorkbookCell cell;
        if (type == u"s") {
            bool ok = false;
            const int i = value.toInt(&ok);
            if (!ok || i < 0 || i >= shared.size())
                throw unreadable();
            cell.kind = WorkbookCell::Kind::Text;
            cell.text = shared.at(i);
        } else if (type == u"inlineStr" || type == u"str" || inlineText) {
            cell.kind = WorkbookCell::Kind::Text;
            cell.text = value;
        } else if (type == u"b") {
            cell.kind = WorkbookCell::Kind::Boolean;
            cell.number = value.trimmed() == u"1" ? 1 : 0;
        } else if (type == u"e") {
            cell.kind = WorkbookCell::Kind::Error;
            cell.text = value;
        } else if (type == u"d") {
            cell.kind = WorkbookCell::Kind::Date;
            cell.date = QDateTime::fromString(value.trimmed(), Qt::ISODate);
            if (!cell.date.isValid()) {
                cell.date = QDateTime(QDate::fromString(value.trimmed(), Qt::ISODate), QTime(0, 0));
                if (!cell.date.isValid())
                    throw unreadable();
            }
        } else {
            if (value.trimmed().isEmpty())
                continue;
            bool ok = false;
            cell.number = value.trimmed().toDouble(&ok);
            if (!ok)
                throw unreadable();
            const bool isDate = style >= 0 && size_t(style) < dates.size() && dates[size_t(style)];
            if (isDate && cell.number >= 0 && cell.number < 2958466) {  // up to 31 December 9999
                cell.kind = WorkbookCell::Kind::Date;
                cell.date = serialToDateTime(cell.number, system1904);
            } else {
                cell.kind = WorkbookCell::Kind::Number;
            }
        }
        wb.cells_.insert(key(r, c), cell);
        wb.lastRow_ = std::max(wb.lastRow_, r);
    }
    if (x.hasError())
        throw unreadable();
    return wb;
}

WorkbookCell Workbook::cell(int row, int col) const
{
    return cells_.value(key(row, col));
}

} // namespace oe
