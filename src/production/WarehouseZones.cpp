/*
 * Picks and reserves a staging zone for a load's next unit inside one transaction. It first locks
 * the plant's zones. It then tries, in turn: a zone already reserved for the load with room for
 * this unit, a free zone chosen by size, and finally zone 0 "UNKNOWN". Any new choice is written
 * to WarehouseZoneUsage for the seats the load still needs, so later units of the load find it
 * among the reserved zones.
 */
#include "production/WarehouseZones.h"

#include "app/MainMod.h"

namespace oe {

ZoneAnswer AssignLoadWarehouseZone(Db& db, qint64 loadId, std::optional<qint64> plantId, double seats)
{
    ZoneAnswer out;
    // With no plant, nothing is locked, read or reserved.
    if (!plantId) {
        out.noNeed = true;
        return out;
    }
    db.transact([&] {
        // Reset on each run of the body, so a repeated run answers only from what it finds itself.
        out = ZoneAnswer();
        // The plant's zones, locked in one order by every station.
        db.all(QStringLiteral("SELECT ID FROM WarehouseZone WHERE PlantID = :p ORDER BY ID") + db.dialect().forUpdate(),
               {{":p", *plantId}});
        // A zone already reserved for the load that still has room.
        const auto reserved = db.all(
            QStringLiteral("SELECT z.ID, z.Name, z.Size - COALESCE(cu.Used, 0) AS Avail "
                           "FROM WarehouseZoneUsage wu JOIN WarehouseZone z ON wu.WarehouseZoneID = z.ID "
                           "LEFT JOIN (SELECT u.LoadWarehouseZoneID, SUM(i.Seats) AS Used FROM ItemSN u "
                           " LEFT JOIN Item i ON u.StyleID = i.ID WHERE COALESCE(u.Shipped, 0) = 0 "
                           " AND COALESCE(u.Deleted, 0) = 0 AND u.LoadWarehouseZoneID > 0 AND u.LoadWarehouseZoneID IN "
                           " (SELECT WarehouseZoneID FROM WarehouseZoneUsage WHERE LoadID = :l) "
                           " GROUP BY u.LoadWarehouseZoneID) cu ON wu.WarehouseZoneID = cu.LoadWarehouseZoneID "
                           "WHERE z.PlantID = :p AND wu.LoadID = :l AND z.Size > COALESCE(cu.Used, 0) "
                           "ORDER BY z.Name, z.ID"),
            {{":p", *plantId}, {":l", loadId}});
        // Reserved zones are tried in name order, and the first whose room covers the unit's seats
        // wins. Room is the zone's size minus the seats of unshipped, undeleted units already
        // placed there. Example: size 40 with 35 used leaves 5, so a 6-seat unit passes it over.
        for (const Row& r : reserved)
            if (r.value(2).toDouble() >= seats) {
                out.zoneId = r.value(0).toLongLong();
                out.name = r.value(1).toString();
                return;
            }
        // What the load still needs, the unit being labelled included.
        const double total = db.scalar(QStringLiteral("SELECT SUM(COALESCE(i.Seats, 0) * COALESCE(li.LoadQty, 0)) "
                                                      "FROM LoadItems li LEFT JOIN Item i ON li.StyleID = i.ID "
                                                      "WHERE li.LoadID = :l"),
                                       {{":l", loadId}})
                                 .toDouble();
        const double labelled = db.scalar(QStringLiteral("SELECT COALESCE(SUM(i.Seats), 0) FROM ItemSN u "
                                                         "LEFT JOIN Item i ON u.StyleID = i.ID WHERE u.LoadID = :l "
                                                         "AND COALESCE(u.Shipped, 0) = 0 AND COALESCE(u.Deleted, 0) = 0"),
                                          {{":l", loadId}})
                                    .toDouble();
        // Example: the load lines total 120 seats and labelled units already hold 80, so need is
        // 40.
        const double need = total - labelled;
        // Nothing left to stage: the answer is noNeed, and no reservation is written.
        if (need <= 0) {
            out.noNeed = true;
            return;
        }
        // Free zones: active "Load" and "Mixed" zones of the plant that no
        // incomplete load holds, largest first.
        const QString avail = QStringLiteral(
            "CASE WHEN z.Type = 'Mixed' THEN z.Size - COALESCE(us.Used, 0) "
            "WHEN z.Type = 'Load' AND COALESCE(us.Used, 0) = 0 THEN z.Size ELSE 0 END");
        // Because of the filter on no use by incomplete loads, "Load" and "Mixed" zones both offer
        // their full size here. The list is sorted largest first, with ties broken by ID.
        const auto free = db.all(
            QStringLiteral("SELECT z.ID, z.Name, %1 AS Avail FROM WarehouseZone z "
                           "LEFT JOIN (SELECT wu.WarehouseZoneID, SUM(wu.Units) AS Used FROM WarehouseZoneUsage wu "
                           " LEFT JOIN Loads ld ON wu.LoadID = ld.ID WHERE COALESCE(ld.Complete, 0) = 0 "
                           " GROUP BY wu.WarehouseZoneID) us ON z.ID = us.WarehouseZoneID "
                           "WHERE z.InActive = 0 AND COALESCE(us.Used, 0) <= 0 AND z.Type IN ('Load', 'Mixed') "
                           "AND z.Size IS NOT NULL AND z.PlantID = :p ORDER BY %1 DESC, z.ID")
                .arg(avail),
            {{":p", *plantId}});
        // With no free zone, the answer is zone 0 "UNKNOWN", and the insert below still reserves
        // it.
        if (free.empty()) {
            out.zoneId = 0;
            out.name = QStringLiteral("UNKNOWN");
        } else {
            // The largest free zone is taken when it holds the whole need; otherwise the last row,
            // the smallest, is taken. Example: free zones of 60, 40 and 20 with a need of 50 give
            // the 60; a need of 80 gives the 20.
            const Row& chosen = free.front().value(2).toDouble() >= need ? free.front() : free.back();
            out.zoneId = chosen.value(0).toLongLong();
            out.name = chosen.value(1).toString();
        }
        // The reservation records the whole remaining need as Units. EnteredDate and EditedDate
        // use the database's own clock through the dialect.
        db.exec(QStringLiteral("INSERT INTO WarehouseZoneUsage (WarehouseZoneID, LoadID, Units, Manual, EnteredBy, "
                               "EnteredDate, EditedBy, EditedDate) VALUES (:z, :l, :n, 0, :u, %1, :u, %1)")
                    .arg(db.dialect().now()),
                {{":z", out.zoneId}, {":l", loadId}, {":n", need}, {":u", MainMod::CurrentUserName}});
    });
    return out;
}

} // namespace oe
