/*
 * Counts a fabric roll from a scanned label. CountRollScan parses the label, then in one
 * transaction locks the RollSN row, checks its received and deleted flags, and either reports the
 * state or records the count. It sets the roll's warehouse location and replaces its live
 * InventoryCountFabric rows with one new row. ReceiveCountedRoll and UndeleteCountedRoll answer
 * the NotReceived and Deleted results, each in a transaction of its own.
 */
#include "materials/FabricCount.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"

namespace oe::materials {

RollCount CountRollScan(Db& db, const QString& scanned, const QString& location)
{
    RollCount out;
    // The prefix check ignores case and needs at least one character after it, so "fr7" passes and
    // "FR" alone stays Invalid.
    if (scanned.size() < 3 || scanned.left(2).toUpper() != QLatin1String("FR"))
        return out;
    bool ok = false;
    // For example, "FR0042" gives 42.
    const qint64 sn = scanned.mid(2).toLongLong(&ok);  // leading zeros of the label read as the same number
    // Non-numeric, zero or negative numbers return Invalid with SN left 0.
    if (!ok || sn <= 0)
        return out;
    out.SN = sn;
    db.transact([&] {
        // forUpdate holds the row until the transaction ends, so a second station scanning the
        // same roll waits here.
        const auto roll = db.one(QStringLiteral("SELECT Received, Deleted FROM RollSN WHERE ID = :id") + db.dialect().forUpdate(),
                                 {{":id", sn}});
        if (!roll) {
            out.result = RollCountResult::NotFound;
            return;
        }
        // Receipt is checked before deletion, so a roll that is both unreceived and deleted
        // reports NotReceived.
        if (!toFlag(roll->value(0))) {
            out.result = RollCountResult::NotReceived;
            return;
        }
        if (toFlag(roll->value(1))) {
            out.result = RollCountResult::Deleted;
            return;
        }
        const QString by = MainMod::CurrentUserName;
        // The warehouse stamp uses the workstation clock, while the count row below uses the
        // server clock.
        db.exec(QStringLiteral("UPDATE RollSN SET WarehouseLocation = :loc, WarehouseLocationDate = :at, "
                               "WarehouseLocationBy = :by WHERE ID = :id"),
                {{":loc", location}, {":at", Clock::now()}, {":by", by}, {":id", sn}});
        // Only live rows (Deleted = 0) of any scanner go; rows already marked deleted stay.
        db.exec(QStringLiteral("DELETE FROM InventoryCountFabric WHERE SN = :id AND Deleted = 0"), {{":id", sn}});
        db.exec(QStringLiteral("INSERT INTO InventoryCountFabric (SN, Location, ScanDate, ScannerID, ScannedBy, Deleted) "
                               "VALUES (:id, :loc, :at, 'Desktop', :by, 0)"),
                {{":id", sn}, {":loc", location}, {":at", Clock::serverNow(db)}, {":by", by}});
        out.result = RollCountResult::Counted;
    });
    return out;
}

void ReceiveCountedRoll(Db& db, qint64 sn)
{
    db.transact([&] {
        // The Received condition leaves the stamps of a roll already received untouched.
        db.exec(QStringLiteral("UPDATE RollSN SET Received = 1, ReceivedDate = :at, ReceivedBy = :by "
                               "WHERE ID = :id AND (Received IS NULL OR Received = 0)"),
                {{":at", Clock::now()}, {":by", MainMod::CurrentUserName}, {":id", sn}});
    });
}

void UndeleteCountedRoll(Db& db, qint64 sn)
{
    db.transact([&] {
        // A roll that is not deleted is not touched, and its delete stamps stay.
        db.exec(QStringLiteral("UPDATE RollSN SET Deleted = 0, DeletedDate = NULL, DeletedBy = NULL WHERE ID = :id AND Deleted = 1"),
                {{":id", sn}});
    });
}

} // namespace oe::materials
