/*
 * Physical count scans are checked and recorded here. CheckCountScan reads a scan without locking
 * anything, so the caller can ask its questions about location and shipping. RecordCountScan then
 * records the scan with the answers. It repeats every check inside a transaction that locks the
 * unit's ItemSN row, so the stored result does not rest on the earlier unlocked reading. Item
 * codes skip the unit look-up and are written straight to InventoryScanData.
 */
#include "stock/CountScan.h"

#include "app/MainMod.h"
#include "production/SerialBarcode.h"
#include "runtime/Clock.h"
#include "stock/Stock.h"

namespace oe::stock {

namespace {

bool present(const QVariant& v)
{
    // A null value and an empty text both count as absent.
    return !v.isNull() && !v.toString().isEmpty();
}

struct Unit {
    bool found = false;
    bool skuComplete = false;
    QVariant location;
    bool shipped = false;
    qint64 ItemID = 0, Size1ID = 0, Size2ID = 0, ColorID = 0;
};

// With lock set, the dialect's FOR UPDATE clause holds the row until the caller's transaction
// ends. The SKU is read from StyleID and the body fabric, pillow fabric and misc IDs, which fill
// item, size 1, size 2 and colour.
Unit readUnit(Db& db, qint64 sn, bool lock)
{
    Unit u;
    const auto r = db.one(QStringLiteral("SELECT StyleID, BodyFabricID, PillowFabricID, MiscID, LocationID, Shipped FROM ItemSN "
                                         "WHERE ID = :id")
                              + (lock ? db.dialect().forUpdate() : QString()),
                          {{":id", sn}});
    if (!r)
        return u;
    u.found = true;
    u.skuComplete = present(r->value(0)) && present(r->value(1)) && present(r->value(2)) && present(r->value(3));
    u.ItemID = r->value(0).toLongLong();
    u.Size1ID = r->value(1).toLongLong();
    u.Size2ID = r->value(2).toLongLong();
    u.ColorID = r->value(3).toLongLong();
    u.location = r->value(4);
    u.shipped = toFlag(r->value(5));
    return u;
}

bool counted(Db& db, qint64 sn)
{
    // InventoryScanData holds serial numbers as text, so the number is compared as its decimal
    // string.
    return db.one(QStringLiteral("SELECT ID FROM InventoryScanData WHERE SN = :sn AND Deleted = 0"),
                  {{":sn", QString::number(sn)}})
        .has_value();
}

// A null note is stored as an empty string. Every row starts undeleted and stamped with the
// current user and time.
void insertScan(Db& db, qint64 item, qint64 s1, qint64 s2, qint64 color, qint64 location, const QString& note,
                const QString& sn)
{
    db.exec(QStringLiteral("INSERT INTO InventoryScanData (ItemID, Size1ID, Size2ID, ColorID, LocationID, ScanDate, Note, "
                           "ScannedBy, Deleted, SN) VALUES (:i, :a, :b, :c, :loc, :at, :note, :by, 0, :sn)"),
            {{":i", item},
             {":a", s1},
             {":b", s2},
             {":c", color},
             {":loc", location},
             {":at", Clock::now()},
             {":note", note.isNull() ? QStringLiteral("") : note},
             {":by", MainMod::CurrentUserName},
             {":sn", sn}});
}

} // namespace

CountScanCheck CheckCountScan(Db& db, const QString& code)
{
    CountScanCheck c;
    const ItemBarcode b = ParseItemBarcode(code, BarcodeReader::Count);
    // An item code stops here. Its location, SKU and counted state are never checked.
    if (b.isItemBarcode) {
        c.kind = b.valid ? CountScanCheck::ItemCode : CountScanCheck::Invalid;
        return c;
    }
    // A code that does not read as a serial number becomes 0, and that leaves the result Invalid.
    c.SN = ReadSerialBarcode(code).value_or(0);
    if (c.SN <= 0)
        return c;
    const Unit u = readUnit(db, c.SN, false);
    if (!u.found)
        return c;
    c.kind = CountScanCheck::Serial;
    c.noLocation = !present(u.location);
    c.shipped = u.shipped;
    c.skuComplete = u.skuComplete;
    c.counted = counted(db, c.SN);
    return c;
}

CountResult RecordCountScan(Db& db, const QString& code, const QString& note, bool placeUnit, bool unship)
{
    const ItemBarcode b = ParseItemBarcode(code, BarcodeReader::Count);
    // An item code is never checked for an earlier scan, so each accepted scan adds one more row.
    if (b.isItemBarcode) {
        if (!b.valid)
            return CountResult::Invalid;
        db.transact([&] { insertScan(db, b.ItemID, b.Size1ID, b.Size2ID, b.ColorID, b.LocationID, note, QStringLiteral("")); });
        return CountResult::Accepted;
    }
    const qint64 sn = ReadSerialBarcode(code).value_or(0);
    if (sn <= 0)
        return CountResult::Invalid;
    CountResult result = CountResult::Invalid;
    db.transact([&] {
        // Reset at the top of the body, so the answer comes only from what this body found.
        result = CountResult::Invalid;
        const Unit u = readUnit(db, sn, true);
        if (!u.found)
            return;
        QVariant location = u.location;
        // The unit is placed before the counted check, so the placement stays even when the scan
        // is then refused as already scanned or invalid.
        if (!present(location) && placeUnit) {
            db.exec(QStringLiteral("UPDATE ItemSN SET LocationID = :loc WHERE ID = :id"),
                    {{":loc", DefaultLocationID}, {":id", sn}});
            location = DefaultLocationID;
        }
        if (counted(db, sn)) {
            result = CountResult::AlreadyScanned;
            return;
        }
        // Invalid covers a unit whose SKU has a missing part, and a unit with no location that the
        // user chose not to place.
        if (!u.skuComplete || !present(location))
            return;
        if (u.shipped) {
            if (!unship) {
                result = CountResult::Declined;
                return;
            }
            db.exec(QStringLiteral("UPDATE ItemSN SET Shipped = 0 WHERE ID = :id"), {{":id", sn}});
        }
        insertScan(db, u.ItemID, u.Size1ID, u.Size2ID, u.ColorID, location.toLongLong(), note, QString::number(sn));
        result = CountResult::Accepted;
    });
    return result;
}

} // namespace oe::stock
