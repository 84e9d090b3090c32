#include "platform/Workbook.h"

#include "db/Failure.h"
#include "db/OnDemand.h"
#include "runtime/Format.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <QFile>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace oe {

namespace {

const QString kRelationshipNs = QStringLiteral("relationships");

// What one part of a workbook may inflate to. A workbook of orders is a few
// MB; a part past this is refused instead of filling the memory.
constexpr qint64 kPartLimit = qint64(64) << 20;

#define LIBZIP_FUNCTIONS(F) F(zip_open) F(zip_discard) F(zip_name_locate) F(zip_stat_init) F(zip_stat_index) \
    F(zip_fopen_index) F(zip_fread) F(zip_fclose)
OE_LIBRARY_FUNCTIONS(LibZip, LIBZIP_FUNCTIONS)

// libzip is opened with the first workbook read, not at start-up.
const LibZip& libzip()
{
    return LoadFunctions<LibZip>(QStringLiteral("libzip.so.4"), QStringLiteral("Reading a workbook"));
}

Failure unreadable(const QString& path)
{
    return Failure(QStringLiteral("The workbook ") + QFileInfo(path).fileName() + QStringLiteral(" cannot be read."));
}

// The parts of the workbook's zip package, read with libzip. A part is
// inflated piece by piece and refused once it grows past kPartLimit, whatever
// size the package's directory gives for it.
class Package {
public:
    // Throws the "cannot be read" failure when the file is no zip package.
    explicit Package(const QString& path);
    ~Package() { api_->zip_discard(package_); }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // The part's bytes; empty when the package has no such part (names
    // compare without letter case). Throws the "cannot be read" failure when
    // the part is there but cannot be inflated whole, fails its checksum or
    // grows past the limit.
    QByteArray read(const QString& name) const;

private:
    QString path_;
    const LibZip* api_ = nullptr;
    zip_t* package_ = nullptr;
};

Package::Package(const QString& path) : path_(path), api_(&libzip())
{
    int error = 0;
    package_ = api_->zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!package_)
        throw unreadable(path_);
}

QByteArray Package::read(const QString& name) const
{
    const zip_int64_t index = api_->zip_name_locate(package_, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return {};
    zip_stat_t st;
    api_->zip_stat_init(&st);
    if (api_->zip_stat_index(package_, zip_uint64_t(index), 0, &st) != 0 ||
        ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(kPartLimit)))
        throw unreadable(path_);
    zip_file_t* file = api_->zip_fopen_index(package_, zip_uint64_t(index), 0);
    if (!file)
        throw unreadable(path_);
    // The part is read into room that doubles as it fills, up to one byte
    // past the limit; the directory's size is not trusted for it.
    QByteArray out;
    qint64 used = 0;
    zip_int64_t n = 0;
    while (used <= kPartLimit) {
        if (used == out.size())
            out.resize(qsizetype(std::min(std::max(2 * used, qint64(1) << 16), kPartLimit + 1)));
        // libzip checks the part's length and checksum when it reaches the end.
        n = api_->zip_fread(file, out.data() + used, zip_uint64_t(out.size() - used));
        if (n <= 0)
            break;
        used += n;
    }
    api_->zip_fclose(file);
    if (n != 0)
        throw unreadable(path_);
    out.resize(qsizetype(used));
    return out;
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
    const Package pkg(path);

    // The first sheet by position and the calendar system.
    QString firstSheetId;
    bool system1904 = false;
    {
        const QByteArray xml = pkg.read(QStringLiteral("xl/workbook.xml"));
        if (xml.isEmpty())
            throw unreadable(path);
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
            throw unreadable(path);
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
            throw unreadable(path);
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
        throw unreadable(path);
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
            throw unreadable(path);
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
                throw unreadable(path);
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
                    throw unreadable(path);
            }
        } else {
            if (value.trimmed().isEmpty())
                continue;
            bool ok = false;
            cell.number = value.trimmed().toDouble(&ok);
            if (!ok)
                throw unreadable(path);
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
        throw unreadable(path);
    return wb;
}

WorkbookCell Workbook::cell(int row, int col) const
{
    return cells_.value(key(row, col));
}

} // namespace oe
