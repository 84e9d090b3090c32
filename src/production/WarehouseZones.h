#pragma once
// Warehouse zones for truck loads: where the finished units of a load are
// staged until it ships. Zones, loads and load lines are kept outside the
// system; it writes only the reservations (WarehouseZoneUsage). All
// quantities are seats (Item.Seats of the unit's style).
#include "db/Database.h"

#include <QString>
#include <optional>

namespace oe {

struct ZoneAnswer {
    // True when the load needs no more room: nothing was reserved ("|").
    bool noNeed = false;
    qint64 zoneId = 0;  // 0 with the name "UNKNOWN" when no zone was free
    QString name;
};

// The zone for the next unit of a load at its plant: a zone already
// reserved for the load with room for the unit's seats, else a free zone
// reserved now for what the load still needs (the largest when it holds the
// need, else the smallest), else zone 0 "UNKNOWN", also reserved. The
// plant's zones stay locked until the caller's transaction ends, so two
// stations never reserve one zone for two loads; the caller writes the
// unit that takes the room in the same transaction. A load without a plant
// answers "no need".
ZoneAnswer AssignLoadWarehouseZone(Db& db, qint64 loadId, std::optional<qint64> plantId, double seats);

} // namespace oe
