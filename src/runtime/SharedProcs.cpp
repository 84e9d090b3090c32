/*
 * Plain helpers the screens call: text and number conversion, date comparison, the GS1 check
 * digit, file handling, opening a style's PDF and a few database look-ups. A style's PDF path is
 * built from RuntimeSettings::PictureFolder and a name cut down by SafeDocumentName, and it is
 * opened through one replaceable opener held in a function-local static. The database helpers bind
 * every value; table names come only from fixed text or the schema catalogue.
 */
#include "runtime/SharedProcs.h"

#include "runtime/Format.h"
#include "runtime/Settings.h"
#include "runtime/Messages.h"
#include "schema/Catalogue.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace oe {

double ToDouble(const QString& text)
{
    double v = 0;
    return ParseNumber(text, &v) ? v : 0.0;
}

// Prepends pad once for each missing character, so PadLeft("7", 3, "0") gives "007"; a pad of
// several characters makes the result longer than width, and text already at or past width comes
// back as is.
QString PadLeft(const QString& text, int width, const QString& pad)
{
    QString out = text;
    for (qsizetype i = text.size(); i < width; ++i)
        out.prepend(pad);
    return out;
}

// FitRight("abcdef", 4, " ") gives "abcd" and FitRight("ab", 4, "-") gives "ab--"; qMax keeps a
// negative width from reaching left(), so that case yields empty text.
QString FitRight(const QString& text, int width, const QString& pad)
{
    if (text.size() > width)
        return text.left(qMax(width, 0));
    QString out = text;
    for (qsizetype i = text.size(); i < width; ++i)
        out += pad;
    return out;
}

int CompareDates(const QDate& a, const QDate& b)
{
    const qint64 days = b.daysTo(a);
    return days < 0 ? -1 : (days > 0 ? 1 : 0);
}

int CompareDates(const QString& dateA, const QString& dateB)
{
    // Both texts are parsed before either is checked, and only their date parts are compared, so a
    // time of day never changes the answer.
    const QDateTime a = ParseDateText(dateA);
    const QDateTime b = ParseDateText(dateB);
    if (!a.isValid() || !b.isValid())
        throw ConversionError(QStringLiteral("Type mismatch"));
    return CompareDates(a.date(), b.date());
}

int GS1CheckDigit(const QString& digitsIn)
{
    const QString digits = digitsIn.trimmed();
    int odd = 0, even = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const QChar c = digits[i];
        if (c < u'0' || c > u'9')
            throw ConversionError(QStringLiteral("Type mismatch"));
        (i % 2 == 0 ? odd : even) += c.unicode() - u'0';
    }
    // Digits at even positions from the left (0, 2, ...) weigh 3 and the rest weigh 1. For "12":
    // odd = 1, even = 2, s = 5, and the digit is (10 - 5) % 10 = 5. The outer % 10 turns a sum
    // ending in 0 into 0 rather than 10; empty text gives 0.
    const int s = 3 * odd + even;
    return (10 - s % 10) % 10;
}

void DeleteFileAt(const QString& path)
{
    QFile f(path);
    if (!f.exists())
        throw Failure(QStringLiteral("File not found"));
    if (!f.remove())
        throw Failure(QStringLiteral("Permission denied"));
}

bool FileExistsAt(const QString& path) { return QFileInfo(path).isFile(); }

QString SafeDocumentName(const QString& name)
{
    QString n = name;
    // Backslashes become slashes first, so a Windows-style path also loses its folders:
    // "a\b/c.pdf" becomes "c.pdf", while "dir/" leaves nothing and is refused below.
    n.replace(u'\\', u'/');
    n = n.section(u'/', -1);  // the last part of any path
    for (QChar c : n)
        if (c.unicode() < 32)
            return {};
    if (n == QLatin1String(".") || n == QLatin1String("..") || n.trimmed().isEmpty())
        return {};
    return n;
}

QString ItemPdfPath(const QString& name)
{
    const QString safe = SafeDocumentName(name);
    if (safe.isEmpty())
        return {};
    return QDir(QDir(RuntimeSettings::PictureFolder).filePath(QStringLiteral("pdf"))).filePath(safe + QStringLiteral(".pdf"));
}

namespace {
DocumentOpener& opener()
{
    static DocumentOpener o = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return o;
}
} // namespace

DocumentOpener SetDocumentOpener(DocumentOpener o)
{
    DocumentOpener previous = opener();
    opener() = std::move(o);
    return previous;
}

bool OpenItemPDF(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QString path = ItemPdfPath(name);
    // A refused name and a missing file both fall through to the message; otherwise the opener's
    // own answer is passed on.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return opener()(path);
    MsgBox(QStringLiteral("No PDF exist for this Item."), MsgButtons::OK, MsgIcon::None,
           QStringLiteral("No PDF Found"));
    return false;
}

bool DropTable(Db& db, const QString& table) { return DropTable(db, table, schema::Catalogue::builtIn()); }

// Only tables the catalogue lists with a kind starting "work-" are dropped, and the SQL uses the
// catalogue's sqlName rather than the caller's text. Exceptions other than DbError still
// propagate.
bool DropTable(Db& db, const QString& table, const schema::Catalogue& cat)
{
    const schema::Table* t = cat.table(table);
    if (!t || !t->kind.startsWith(QLatin1String("work-")))
        return false;
    try {
        // IF EXISTS: a missing table is no error, and on PostgreSQL a failed
        // statement would spoil the caller's transaction.
        db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + schema::Catalogue::sqlName(t->name));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

namespace {
qint64 rowIdOf(const QString& rowId)
{
    bool ok = false;
    // Blanks are trimmed first, so " 12 " gives 12, while blank-only text or text with letters
    // raises ConversionError.
    const qint64 id = rowId.trimmed().toLongLong(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("Type mismatch"));
    return id;
}

// With no row ID every row carrying the name counts; with one, that row is left out so a row may
// keep its own name. A count of zero means the name is free.
bool nameFree(Db& db, const QString& table, const QString& rowId, const QString& name)
{
    // The table is one of three fixed names; the values are bound.
    if (rowId.isEmpty())
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE Name = :name"),
                         {{QStringLiteral(":name"), name}})
                   .toLongLong() == 0;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                         QStringLiteral(" WHERE Name = :name AND ID <> :id"),
                     {{QStringLiteral(":name"), name}, {QStringLiteral(":id"), rowIdOf(rowId)}})
               .toLongLong() == 0;
}
} // namespace

bool IsSize1NameFree(Db& db, const QString& rowId, const QString& name)
{
    return nameFree(db, QStringLiteral("ItemSize1"), rowId, name);
}

bool IsSize2NameFree(Db& db, const QString& rowId, const QString& name)
{
    return nameFree(db, QStringLiteral("ItemSize2"), rowId, name);
}

bool IsColorNameFree(Db& db, const QString& rowId, const QString& name)
{
    return nameFree(db, QStringLiteral("ItemColor"), rowId, name);
}

bool IsItemNameTaken(Db& db, const QString& rowId, const QString& name)
{
    // An empty row ID binds 0 as the excluded ID; a non-empty one that is not a number raises
    // ConversionError.
    const qint64 id = rowId.isEmpty() ? 0 : rowIdOf(rowId);
    return db.scalar(QStringLiteral("SELECT COUNT(ID) AS NameCount FROM Item WHERE ID <> :id AND Name = :name"),
                     {{QStringLiteral(":id"), id}, {QStringLiteral(":name"), name}})
               .toLongLong() > 0;
}

QString GetItemCategoryID(Db& db, qint64 styleId)
{
    const auto r = db.one(QStringLiteral("SELECT CategoryID FROM Item WHERE ID = :id"), {{QStringLiteral(":id"), styleId}});
    return r ? CStr(r->value(0)) : QString();
}

QString GetItemCategoryName(Db& db, qint64 styleId)
{
    // The LEFT JOIN keeps a row for a style with no matching category, and its name value is null.
    const auto r = db.one(QStringLiteral("SELECT ItemCategory.Name FROM Item LEFT JOIN ItemCategory "
                                         "ON Item.CategoryID = ItemCategory.ID WHERE Item.ID = :id"),
                          {{QStringLiteral(":id"), styleId}});
    return r ? CStr(r->value(0)) : QString();
}

QString GetSkuUPC(Db& db, qint64 styleId, qint64 bodyFabricId, qint64 pillowFabricId, qint64 miscId)
{
    // COALESCE turns a null UPC into empty text inside the query; the four IDs bind to ItemID,
    // Size1ID, Size2ID and ColorID in the order given.
    const auto r = db.one(QStringLiteral("SELECT COALESCE(UPC, '') AS UPC FROM ItemDetail WHERE ItemID = :item "
                                         "AND Size1ID = :s1 AND Size2ID = :s2 AND ColorID = :color"),
                          {{QStringLiteral(":item"), styleId},
                           {QStringLiteral(":s1"), bodyFabricId},
                           {QStringLiteral(":s2"), pillowFabricId},
                           {QStringLiteral(":color"), miscId}});
    return r ? CStr(r->value(0)) : QString();
}

} // namespace oe
