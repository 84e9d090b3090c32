/*
 * Reads and writes label templates in two tables that share ID, Name and LabelData columns.
 * tableName chooses the table from the enum, and the result is spliced into the SQL text, so only
 * those two fixed names ever reach it. The save functions each run in their own transaction and
 * record the editing user and time.
 */
#include "documents/LabelFormats.h"

#include "db/Database.h"

namespace oe {

namespace {
QString tableName(LabelTable t)
{
    // Any value other than LabelFormats maps to ShipLabelFormat.
    return t == LabelTable::LabelFormats ? QStringLiteral("LabelFormats") : QStringLiteral("ShipLabelFormat");
}
} // namespace

std::vector<std::pair<qint64, QString>> LabelFormatList(Db& db, LabelTable table)
{
    std::vector<std::pair<qint64, QString>> list;
    // Sorting by ID after Name keeps templates with the same name in a stable order.
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name FROM %1 ORDER BY Name, ID").arg(tableName(table))))
        list.emplace_back(r.value(0).toLongLong(), r.value(1).toString());
    return list;
}

std::optional<LabelFormatRow> LoadLabelFormat(Db& db, LabelTable table, qint64 id)
{
    const auto r = db.one(QStringLiteral("SELECT Name, LabelData FROM %1 WHERE ID = :id").arg(tableName(table)),
                          {{":id", id}});
    if (!r)
        return std::nullopt;
    return LabelFormatRow{r->value(0).toString(), r->value(1).toString()};
}

std::optional<QString> LabelFormatDataByName(Db& db, const QString& name)
{
    // Names are not assumed to be unique, so the row with the lowest ID is the one used.
    const auto r = db.one(QStringLiteral("SELECT LabelData FROM LabelFormats WHERE Name = :n ORDER BY ID LIMIT 1"),
                          {{":n", name}});
    if (!r)
        return std::nullopt;
    return r->value(0).toString();
}

bool SaveLabelFormat(Db& db, qint64 id, const QString& labelData, const QString& user, const QDateTime& at)
{
    qint64 n = 0;
    db.transact([&] {
        n = db.exec(QStringLiteral("UPDATE LabelFormats SET LabelData = :data, EditedBy = :user, EditedDate = :at "
                                   "WHERE ID = :id"),
                    {{":data", labelData}, {":user", user}, {":at", at}, {":id", id}});
    });
    // Zero rows changed means no row has that ID; nothing is inserted in that case.
    return n > 0;
}

qint64 SaveShipLabelFormat(Db& db, qint64 id, const QString& name, const QString& labelData, const QString& user,
                           const QDateTime& at)
{
    qint64 saved = 0;
    db.transact([&] {
        // ID 0 inserts a new row. The same user and time are written as both entered and edited,
        // and the new ID comes from db.insert.
        if (id == 0) {
            saved = db.insert(QStringLiteral("INSERT INTO ShipLabelFormat (Name, LabelData, EnteredBy, EnteredDate, "
                                             "EditedBy, EditedDate) VALUES (:name, :data, :user, :at, :user, :at)"),
                              {{":name", name}, {":data", labelData}, {":user", user}, {":at", at}});
            return;
        }
        const qint64 n = db.exec(QStringLiteral("UPDATE ShipLabelFormat SET Name = :name, LabelData = :data, "
                                                "EditedBy = :user, EditedDate = :at WHERE ID = :id"),
                                 {{":name", name}, {":data", labelData}, {":user", user}, {":at", at}, {":id", id}});
        // Answers the ID passed in when a row was updated, and 0 when no row had that ID.
        saved = n > 0 ? id : 0;
    });
    return saved;
}

} // namespace oe
