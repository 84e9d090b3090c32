#pragma once
// Piece-rate bundle tickets: the batch grid of the generator, the schedule
// number, the lookups behind a schedule-item scan and a reopened batch, the
// tickets a batch gets, the one transaction that saves a batch, and its
// labels.
#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace oe {

class Grid;

// The ticket types whose tickets come in pairs on one label. Exact text.
bool IsPairTicketType(const QString& type);
// The types that get one unit ticket per group ("Sew Ticket" to "Sew Zip",
// "Blow/Fill Ticket", "Pillow Turn"). Exact text.
bool IsUnitTicketType(const QString& type);
// The eleven sewing types, "Sew Ticket" to "Sew Zip". Exact text.
bool IsSewTicketType(const QString& type);

// The schedule number of a day, "W-D": W is the week of the year (weeks
// start on Sunday, week 1 holds 1 January) of the Friday of the day's
// Sunday-to-Saturday week; D is 1 for Monday to 7 for Sunday.
QString ScheduleNumber(const QDate& day);

// The columns of the generator's batch grid, in their binding order.
namespace TicketCol {
enum : int {
    SIID = 0,
    StyleID,
    BodyFabricID,
    PillowFabricID,
    MiscID,
    ItemDetailAutoID,
    Style,
    BodyFabric,
    PillowFabric,
    Misc,
    Pattern,
    Line,
    SchedQty,
    PrevQty,
    ThisQty,
    TotalYards,
    Sched,
    Kit,
    KitID,
    PrevKitQty,
    KitQty,
    Count
};
}
const QStringList& TicketGridHeaders();

// One schedule item of a batch, as the grid row shows it.
struct TicketBatchRow {
    qint64 siid = 0, styleId = 0, bodyFabricId = 0, pillowFabricId = 0, miscId = 0, itemDetailAutoId = 0;
    QString style, bodyFabric, pillowFabric, misc, pattern, line;
    double schedQty = 0, prevQty = 0, thisQty = 0, totalYards = 0;
    QString schedule;
    QString kit;  // the kit's name; empty when the SKU has none
    qint64 kitId = 0;
    double prevKitQty = 0, kitQty = 0;
};

// The grid emptied to its header row of 21 columns.
void ResetTicketGrid(Grid& grid);
// A row appended with the 21 cells; numbers in plain decimal form.
void AppendTicketRow(Grid& grid, const TicketBatchRow& row);
// The row read back, every number through ToDouble.
TicketBatchRow TicketRowAt(const Grid& grid, int row);
// True when a data row holds the schedule item (compared as numbers).
bool TicketGridHasSIID(const Grid& grid, qint64 siid);

// The running sums of This Qty and Kit Qty, each rounded to a whole number
// after every addition.
struct TicketTotals {
    qint64 qty = 0, kits = 0;
};
TicketTotals TicketGridTotals(const std::vector<TicketBatchRow>& rows);

// What is left to ticket of a row: Sched Qty less Prev Qty and Prev Kit Qty.
// An edit of This Qty or Kit Qty above it is refused.
bool TicketRowOverQuantity(const TicketBatchRow& row);

// A schedule-item scan: every schedule item of the scanned one's schedule,
// SKU and line, in schedule-item order, with what non-void batches already
// ticketed, the ticket yards of the SKU and its kit. One row per schedule
// item (the first kit link when there are several).
enum class ScanLookup { Found, NotFound, NoneLeft };
struct ScanRows {
    ScanLookup status = ScanLookup::NotFound;
    std::vector<TicketBatchRow> rows;
};
ScanRows ScheduleItemScanRows(Db& db, const QString& siid);

// The rows of a saved batch, with the kit columns read again from the SKU's
// kit link, and Prev Qty and Prev Kit Qty counting the other non-void
// batches only, whether this one is void or not.
std::vector<TicketBatchRow> SavedBatchRows(Db& db, qint64 masterId);

// A batch about to be saved: the header boxes and the grid rows.
struct TicketBatch {
    qint64 masterId = 0;  // the batch reopened from the navigator; 0 for a new one
    QString style, pattern, schedule, line;
    std::vector<TicketBatchRow> rows;
};

// A ticket to write.
struct NewTicket {
    qint64 definitionId = 0;
    QString type, description;
    double qty = 0, rate = 0, rateExt = 0;
    bool kit = false;
    QString line;  // the ticket's own line text; empty: the batch's
    bool operator==(const NewTicket&) const = default;
};

// One ticket group of a batch (definitions of equal type, description and
// rate met by its rows) or one definition for the kit tickets.
struct TicketGroup {
    qint64 definitionId = 0;
    QString type, description;
    double rate = 0, totalQty = 0, totalYards = 0;
};

// The tickets of the batch's groups for N units and Y yards in all.
std::vector<NewTicket> GroupTickets(const std::vector<TicketGroup>& groups, double units, double yards);
// The tickets of a recut of q units at y yards a unit for the ticked
// definitions: every type gets its tickets whatever the quantity; cutter
// and bundler tickets carry the line "LOST", the others "LINE " and the line
// text, or the reason's name without one.
std::vector<NewTicket> RecutTickets(const std::vector<TicketGroup>& ticked, double qty, double yardsPerUnit,
                                    const QString& lineText, const QString& reason);
// The kit tickets of K kits from the definitions of the last row's style.
std::vector<NewTicket> KitTickets(const std::vector<TicketGroup>& definitions, double kits);

// Writes the tickets of a batch in their order, so a pair's two tickets
// take consecutive IDs.
void WriteBundleTickets(Db& db, qint64 masterId, const QString& schedule, const QString& line,
                        const std::vector<NewTicket>& tickets);

enum class SaveTicketsResult {
    Saved,
    Empty,         // no data row: nothing written
    AlreadyVoid,   // the reopened batch was regenerated elsewhere: nothing written
    OverQuantity,  // a row asks more than is left to ticket: nothing written
};
struct SaveTicketsOutcome {
    SaveTicketsResult result = SaveTicketsResult::Empty;
    qint64 masterId = 0;
    qint64 siid = 0;  // the schedule item over its quantity
};

// Voids a reopened batch while it is not void yet; false when it already
// was (another station regenerated it first).
bool VoidTicketBatch(Db& db, qint64 masterId);

// Saves the batch in one transaction: the reopened batch voided (only while
// it is not void yet), the quantity left of every schedule item read again
// under lock against the non-void batches, then the master, the schedule
// items, the tickets and the kit tickets, and the kit pull. A regenerated
// batch pulls only the kits it holds beyond the voided one (and returns
// those it no longer holds), so kits are never pulled twice.
SaveTicketsOutcome SaveTicketBatch(Db& db, const TicketBatch& batch, const QString& user);

// The tickets whose labels print a batch: every ticket, a pair on the label
// of its first ticket, in ticket order.
std::vector<qint64> BatchLabelTickets(Db& db, qint64 masterId);
// Prints them through PrintBundleTickets.
void PrintBatchLabels(Db& db, qint64 masterId);

} // namespace oe
