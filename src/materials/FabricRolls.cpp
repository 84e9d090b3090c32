/*
 * Parses the texts that scanners send to the roll screens into roll numbers, roll IDs, commands
 * and schedule numbers. It reads and writes RollSN rows, and writers build their SQL only from
 * column names checked against RollColumns(), with every value bound as a parameter. The stock
 * functions do nothing unless MainMod::FabricRollInventoryLive is on and the quantity is nonzero,
 * except LogRollDeletion, which always writes its log row. InsertRoll and PostRollUsage each group
 * their statements in db.transact.
 */
#include "materials/FabricRolls.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"
#include "stock/Stock.h"

namespace oe {

std::optional<QString> RollNumberFromScan(const QString& scan)
{
    // Upper-casing first lets "fr0012" match, and the answer is upper-cased too: "fr0012" gives
    // "0012", with leading zeros kept.
    const QString text = scan.toUpper();
    if (!text.startsWith(QStringLiteral("FR")))
        return std::nullopt;
    return text.mid(2);
}

qint64 RollIdOf(const QString& rollNumber)
{
    // The leading zeros vanish in the number, so "0012" and "12" both give roll 12.
    return ToWhole(ToDouble(rollNumber));
}

RollCommand RollCommandFromScan(const QString& text)
{
    // Only a whole-text match counts, after upper-casing: "checkin" is CheckIn, but "PO123" is
    // None.
    static const std::pair<const char*, RollCommand> words[] = {
        {"CHECKOUT", RollCommand::CheckOut},
        {"CHECKIN", RollCommand::CheckIn},
        {"EMPTYROLL", RollCommand::EmptyRoll},
        {"CHANGELOCATION", RollCommand::ChangeLocation},
        {"PO", RollCommand::PurchaseOrder},
        {"SAVE", RollCommand::Save},
    };
    const QString upper = text.toUpper();
    for (const auto& [word, command] : words)
        if (upper == QLatin1String(word))
            return command;
    return RollCommand::None;
}

std::optional<QString> ScheduleNumberOf(const QString& reference)
{
    // This check is case-sensitive, unlike the roll scans: "SC1405" gives "1405", while "sc1405"
    // and a bare "SC" give nothing.
    if (reference.size() > 2 && reference.startsWith(QStringLiteral("SC")))
        return reference.mid(2);
    return std::nullopt;
}

const QStringList& RollColumns()
{
    // These spellings are what rollColumn puts into the SQL, so a caller's "yards" is written as
    // "Yards". ID is not listed, so no writer can set it.
    static const QStringList columns = {
        "ALU",           "ItemID",           "ItemName",
        "VendorID",      "CoreWeight",       "TotalWeight",
        "NetWeight",     "WeightPerYard",    "Yards",
        "CostPerYard",   "LandedCost",       "SurchargePercent",
        "TotalCost",     "POID",             "PORow",
        "Location",      "CalcTare",         "PrintedDate",
        "PrintedBy",     "Received",         "ReceivedDate",
        "ReceivedBy",    "Deleted",          "DeletedDate",
        "DeletedBy",     "CheckOut",         "CheckOutDate",
        "CheckOutBy",    "CheckOutLocation", "CheckInDate",
        "CheckInBy",     "WarehouseLocation", "WarehouseLocationDate",
        "WarehouseLocationBy", "SID",
    };
    return columns;
}

namespace {

// The column as RollColumns() spells it; refuses any other name.
QString rollColumn(const QString& name)
{
    for (const QString& c : RollColumns())
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    // Names are checked while the statement is being built, so an unknown name throws before any
    // SQL runs.
    throw Failure(QStringLiteral("RollSN has no column %1.").arg(name));
}

} // namespace

std::optional<Row> ReadRoll(Db& db, qint64 rollId, bool forUpdate)
{
    QString sql = QStringLiteral("SELECT * FROM RollSN WHERE ID = :id");
    // The dialect's locking clause only holds for as long as the caller's transaction lasts.
    if (forUpdate)
        sql += db.dialect().forUpdate();
    return db.one(sql, {{":id", rollId}});
}

qint64 InsertRoll(Db& db, const QVariantMap& columns)
{
    QStringList names, holders;
    Params params;
    // QVariantMap walks its keys in sorted order, and names, holders and params are filled in the
    // same pass, so they stay aligned.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        const QString c = rollColumn(it.key());
        names << c;
        holders << ':' + c;
        params.push_back({':' + c, it.value()});
    }
    qint64 id = 0;
    db.transact([&] {
        // With no columns given, a row with only Received NULL is inserted, just to obtain an ID.
        id = names.isEmpty() ? db.insert(QStringLiteral("INSERT INTO RollSN (Received) VALUES (NULL)"))
                             : db.insert(QStringLiteral("INSERT INTO RollSN (%1) VALUES (%2)")
                                             .arg(names.join(','), holders.join(',')),
                                         params);
        // ALU counts as given only when its text is non-empty, so {"alu": ""} is still replaced by
        // the ID, e.g. "57".
        bool hasAlu = false;
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            hasAlu |= it.key().compare(QStringLiteral("ALU"), Qt::CaseInsensitive) == 0 && !it.value().toString().isEmpty();
        // This runs inside the same transaction as the insert, so the row and its ALU commit or
        // fail together.
        if (!hasAlu)
            db.exec(QStringLiteral("UPDATE RollSN SET ALU = :alu WHERE ID = :id"),
                    {{":alu", QString::number(id)}, {":id", id}});
    });
    return id;
}

bool UpdateRoll(Db& db, qint64 rollId, const QVariantMap& columns)
{
    QStringList sets;
    Params params{{":id", rollId}};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        const QString c = rollColumn(it.key());
        sets << c + QStringLiteral(" = :") + c;
        params.push_back({':' + c, it.value()});
    }
    // With nothing to set, an UPDATE with an empty SET would be malformed, so the roll's existence
    // is answered by a read instead.
    if (sets.isEmpty())
        return ReadRoll(db, rollId).has_value();
    // This is false when no row has the ID, because exec answers the number of rows it changed.
    return db.exec(QStringLiteral("UPDATE RollSN SET %1 WHERE ID = :id").arg(sets.join(QStringLiteral(", "))), params) > 0;
}

void PostRollReceiptStock(Db& db, qint64 fabricId, double yards, qint64 rollId)
{
    // Skipping 0 yards means no empty log row is written.
    if (!MainMod::FabricRollInventoryLive || yards == 0)
        return;
    // Pulling a negative quantity puts it on hand, logged with AdjQty +yards.
    stock::PullBOMOnHand(db, fabricId, -yards, QStringLiteral("Roll Receipt: ") + QString::number(rollId));
}

void PostRollUsage(Db& db, qint64 fabricId, double used, const QString& rollNumber, qint64 plantId)
{
    if (!MainMod::FabricRollInventoryLive || used == 0)
        return;
    const QString note = QStringLiteral("Roll Checkin: ") + rollNumber;
    // Both movements share one transaction: 3.5 yards used lowers the fabric by 3.5 and the plant
    // location by 3.5, or neither changes.
    db.transact([&] {
        stock::ConsumeBOMStock(db, fabricId, used, note);
        stock::AdjustBOMItemLocation(db, fabricId, -used, 0, note, plantId, 0);
    });
}

void LogRollDeletion(Db& db, qint64 fabricId, double yards, qint64 rollId, bool deleted)
{
    // The note carries the roll's ID and the time of the call.
    const QString note = (deleted ? QStringLiteral("DELETED SN: ") : QStringLiteral("UNDELETED SN: ")) +
                         QString::number(rollId) + QStringLiteral(" Date: ") + CStr(QVariant(Clock::now()));
    // Only a BOMAdjustments row is written here, no counter changes: deleting a 40-yard roll logs
    // AdjQty -40, and undeleting it logs +40.
    db.exec(QStringLiteral("INSERT INTO BOMAdjustments (BOMItemID, AdjQty, AdjAcFor, AdjOrder, Notes, EnteredBy, EnteredDate) "
                           "VALUES (:id, :q, 0, 0, :note, :by, :at)"),
            {{":id", fabricId}, {":q", deleted ? -yards : yards}, {":note", note}, {":by", MainMod::CurrentUserName},
             {":at", Clock::now()}});
}

std::vector<RollCore> ActiveRollCores(Db& db)
{
    std::vector<RollCore> cores;
    // Columns are read by position, in the SELECT's order: ID, Name, Weight.
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name, Weight FROM FabricRollCore WHERE InActive = 0 ORDER BY Name")))
        cores.push_back({r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toDouble()});
    return cores;
}

void RecordPurchaseOrderRollReceipt(Db& db, const PurchaseOrderRollReceipt& r)
{
    // The roll's ID goes into the SN column; the entry date and user are taken at the time of the
    // call.
    db.exec(QStringLiteral("INSERT INTO PurchaseOrderFabricReceipt (SN, PO, PORow, Yards, CoreWeight, TotalWeight, "
                           "NetWeight, WeightPerYard, Location, EnteredDate, EnteredBy) VALUES (:sn, :po, :row, :y, :c, "
                           ":t, :n, :w, :loc, :at, :by)"),
            {{":sn", r.RollID}, {":po", r.PO}, {":row", r.PORow}, {":y", r.Yards}, {":c", r.CoreWeight},
             {":t", r.TotalWeight}, {":n", r.NetWeight}, {":w", r.WeightPerYard}, {":loc", r.Location},
             {":at", Clock::now()}, {":by", MainMod::CurrentUserName}});
}

} // namespace oe
