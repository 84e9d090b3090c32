#pragma once
// Recut batches: tickets for work cut and made again, for one SKU and a
// reason, linked to no schedule item and pulling no kit.
#include "db/Database.h"
#include "tickets/BundleTickets.h"

#include <QString>
#include <vector>

namespace oe {

// The definitions of a SKU's pattern as the recut grid lists them (inactive
// ones too), with the pattern and the SKU's ticket yards a unit. A SKU that
// is no ItemDetail row gives found false; a pattern without definitions
// gives one row without a definition (ID 0, empty texts).
struct RecutDefinitions {
    bool found = false;
    QString pattern;
    double yards = 0;
    std::vector<TicketGroup> rows;
};
RecutDefinitions RecutDefinitionsOf(Db& db, qint64 styleId, qint64 bodyFabricId, qint64 pillowFabricId, qint64 miscId);

// The body fabrics, pillow fabrics and misc options a recut of the style
// offers: active, used by an active SKU of the style, and mapped to the
// style's category; each by name.
struct RecutOption {
    qint64 id = 0;
    QString name;
};
struct RecutOptions {
    std::vector<RecutOption> bodyFabrics, pillowFabrics, miscs;
};
RecutOptions RecutOptionsOf(Db& db, qint64 styleId);
// The active styles by name.
std::vector<RecutOption> RecutStyles(Db& db);
// The recut reasons by name.
std::vector<RecutOption> RecutReasons(Db& db);

// A saved recut batch as the recut screen shows it again.
struct SavedRecut {
    bool found = false;
    qint64 styleId = 0, bodyFabricId = 0, pillowFabricId = 0, miscId = 0, reasonId = 0;
    double qty = 0, yards = 0;
    QString pattern, line, schedule;  // schedule: the last ticket's
    std::vector<qint64> definitions;  // the definitions its tickets were made from, in ticket order
};
SavedRecut SavedRecutOf(Db& db, qint64 masterId);

// A recut about to be saved.
struct RecutBatch {
    qint64 masterId = 0;  // the batch reopened from the navigator; 0 for a new one
    qint64 reasonId = 0, styleId = 0, bodyFabricId = 0, pillowFabricId = 0, miscId = 0;
    QString style, reason, pattern, schedule, line;
    double qty = 0, yards = 0;
    std::vector<TicketGroup> ticked;  // the ticked grid rows, in grid order
};

// Saves the recut in one transaction: the reopened batch voided only while
// it is not void yet (otherwise nothing is written), the master with the
// recut's columns, and the tickets of the ticked rows.
SaveTicketsOutcome SaveRecutBatch(Db& db, const RecutBatch& batch, const QString& user);

} // namespace oe
