/*
 * Reads and writes simple master tables, each described by a MasterTable: the table, its editable
 * columns and whether it carries audit columns. sqlNames checks every name against the built-in
 * catalogue before any SQL is built, and only its mapped names are pasted into statements; values
 * always go in as parameters. SaveMaster updates a row by ID and inserts one when nothing was
 * updated.
 */
#include "production/Masters.h"

#include "runtime/Format.h"
#include "schema/Catalogue.h"

namespace oe {

namespace {

const QStringList kAuditColumns = {QStringLiteral("EnteredBy"), QStringLiteral("EnteredDate"),
                                   QStringLiteral("EditedBy"), QStringLiteral("EditedDate")};

// The table's and columns' names as written in SQL, checked against the
// catalogue.
struct SqlNames {
    QString table;
    QStringList columns;
};

SqlNames sqlNames(const MasterTable& t)
{
    // ID and Name are checked even when not listed, as MasterList selects both; a missing table
    // fails on the first column checked.
    const schema::Table* table = schema::Catalogue::builtIn().table(t.table);
    QStringList wanted = QStringList{QStringLiteral("ID"), QStringLiteral("Name")} + t.columns;
    if (t.audited)
        wanted += kAuditColumns;
    for (const QString& c : wanted)
        if (!table || !table->column(c))
            throw Failure(QStringLiteral("%1 has no column %2.").arg(t.table, c));
    // Only the listed columns are mapped; ID, Name and the audit columns are written into the SQL
    // as they stand.
    SqlNames n{schema::Catalogue::sqlName(t.table), {}};
    for (const QString& c : t.columns)
        n.columns << schema::Catalogue::sqlName(c);
    return n;
}

// A text box's empty text may come as a null string: it is stored as empty
// text, as typed.
QVariant stored(const QVariant& v)
{
    // Only a null string is changed: other types and non-null empty strings pass through.
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        return QStringLiteral("");
    return v;
}

} // namespace

const MasterTable& CutTeamTable()
{
    static const MasterTable t{QStringLiteral("LinesCut"),
                               {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("InActive")}};
    return t;
}

const MasterTable& FrameLineTable()
{
    static const MasterTable t{QStringLiteral("LinesFrames"),
                               {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("InActive")}};
    return t;
}

const MasterTable& PlantTable()
{
    static const MasterTable t{QStringLiteral("Plants"),
                               {QStringLiteral("Name"), QStringLiteral("Address1"), QStringLiteral("Address2"),
                                QStringLiteral("Address3"), QStringLiteral("Address4"), QStringLiteral("InActive")}};
    return t;
}

const MasterTable& IssueCategoryTable()
{
    // The one audited table of the five, so its saves also write EnteredBy, EnteredDate, EditedBy
    // and EditedDate.
    static const MasterTable t{QStringLiteral("EOLIssueCategory"), {QStringLiteral("Name")}, true};
    return t;
}

const MasterTable& LineEmployeeTable()
{
    static const MasterTable t{
        QStringLiteral("LineEmployees"),
        {QStringLiteral("Name"), QStringLiteral("Notes"), QStringLiteral("Line"), QStringLiteral("Department"),
         QStringLiteral("HireDate"), QStringLiteral("Supervisor"), QStringLiteral("JobTitle"),
         QStringLiteral("EmployeeID"), QStringLiteral("LineEmployee"), QStringLiteral("FrameEmployee"),
         QStringLiteral("PointTracking"), QStringLiteral("InActive")}};
    return t;
}

std::vector<MasterEntry> MasterList(Db& db, const MasterTable& t)
{
    const SqlNames n = sqlNames(t);
    std::vector<MasterEntry> out;
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name FROM %1 ORDER BY Name, ID").arg(n.table)))
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1))});
    return out;
}

std::optional<QVariantMap> LoadMaster(Db& db, const MasterTable& t, qint64 id)
{
    const SqlNames n = sqlNames(t);
    // Columns come back in t.columns order, so index i maps to the i-th name; ID is not selected.
    const auto r = db.one(QStringLiteral("SELECT %1 FROM %2 WHERE ID = :id").arg(n.columns.join(", "), n.table),
                          {{":id", id}});
    if (!r)
        return std::nullopt;
    QVariantMap out;
    for (int i = 0; i < t.columns.size(); ++i)
        out.insert(t.columns[i], r->value(i));
    return out;
}

qint64 SaveMaster(Db& db, const MasterTable& t, qint64 id, const QVariantMap& values, const MasterAudit& audit)
{
    const SqlNames n = sqlNames(t);
    const QString name = values.value(QStringLiteral("Name")).toString().trimmed();
    // A blank name saves nothing and answers 0, the same as no row.
    if (name.isEmpty())
        return 0;
    Params p;
    QStringList sets, places;
    for (int i = 0; i < t.columns.size(); ++i) {
        const QString place = QStringLiteral(":v%1").arg(i);
        const QString& c = t.columns[i];
        // Name is bound trimmed; every other value goes through stored.
        p.emplace_back(place, c == QLatin1String("Name") ? QVariant(name) : stored(values.value(c)));
        sets << n.columns[i] + QStringLiteral(" = ") + place;
        places << place;
    }
    QStringList insertColumns = n.columns;
    if (t.audited) {
        // The update sets only EditedBy and EditedDate, while the insert fills all four audit
        // columns from the same :by and :at.
        p.emplace_back(QStringLiteral(":by"), audit.user.isNull() ? QStringLiteral("") : audit.user);
        p.emplace_back(QStringLiteral(":at"), audit.at);
        sets << QStringLiteral("EditedBy = :by") << QStringLiteral("EditedDate = :at");
        insertColumns += kAuditColumns;
        // places must line up with insertColumns: for the issue category, with one column, they
        // are :v0, :by, :at, :by, :at.
        places << QStringLiteral(":by") << QStringLiteral(":at") << QStringLiteral(":by") << QStringLiteral(":at");
    }
    qint64 saved = 0;
    db.transact([&] {
        saved = 0;
        if (id != 0) {
            Params up = p;
            up.emplace_back(QStringLiteral(":id"), id);
            // An update that touches no rows falls through to the insert with the same values.
            if (db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE ID = :id").arg(n.table, sets.join(", ")), up) > 0) {
                saved = id;
                return;
            }
        }
        // A new row, or one removed meanwhile: written as a new row.
        saved = db.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(n.table, insertColumns.join(", "), places.join(", ")),
                          p);
    });
    return saved;
}

QStringList EmployeeLineChoices(Db& db)
{
    QStringList out;
    // Names from all three line tables together, sorted by name then ID; duplicates and inactive
    // lines stay in.
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name FROM Lines UNION ALL SELECT ID, Name FROM LinesCut "
                                              "UNION ALL SELECT ID, Name FROM LinesFrames ORDER BY 2, 1")))
        out << CStr(r.value(1));
    return out;
}

} // namespace oe
