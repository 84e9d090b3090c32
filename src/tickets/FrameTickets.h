#pragma once
// Piece-rate frame tickets: the lines of a received purchase order with what
// non-void batches already ticketed of them, the grid of the generators,
// the one transaction that writes a batch, its labels, and the navigators'
// search. Two generators share all of it: the single-type one writes one
// ticket type per batch, the five-box one all five types, with a rate only
// for the ticked ones.
#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace oe {

class Grid;

// "Frame Ticket": the type whose tickets come in pairs on one label.
extern const QString kFrameTicketType;
// The five types in the order of the lists: Clip, Frame, Shoot On, Sub-Up,
// T-Nut.
const QStringList& FrameTicketTypes();

// The five rates of a raw material, in the order the five-box batch writes
// its types: Frame, Sub-Up, T-Nut, Clip, Shoot On.
enum : int { kFrameRates = 5 };
using FrameRates = std::array<double, kFrameRates>;
// The index of a type's rate; -1 for a text that is no type (exact text).
int FrameRateIndex(const QString& type);
// The type of a rate index.
const QString& FrameRateType(int index);

// One purchase-order line as the generator grid shows it.
struct FrameTicketLine {
    qint64 poId = 0, poiId = 0;
    double row = 0;
    qint64 itemId = 0;
    QString itemName, vendorPartNumber;
    double ordered = 0, received = 0, prevQty = 0, thisQty = 0;
    FrameRates rates{};
};

// What non-void batches ticketed: the sum of the type's ticket quantities,
// halved for "Frame Ticket", whose lines come two to a ticketed quantity.
double TicketedQuantity(const QString& type, double sum);

// The lines of a purchase order in row order, for a batch of the type:
// Prev Qty what non-void batches ticketed of the type, This Qty the received
// quantity less that. A missing receipt or rate reads 0.
std::vector<FrameTicketLine> PurchaseOrderTicketLines(Db& db, qint64 poId, const QString& type);

// A saved batch opened again: every line of its purchase order in row
// order, Prev Qty what the other non-void batches ticketed of the type,
// This Qty what this batch ticketed of it (0 on every line of a void
// batch). poId is empty when there is no such batch or it has none.
struct LoadedFrameBatch {
    QString poId;
    std::vector<FrameTicketLine> lines;
};
LoadedFrameBatch SavedFrameBatchLines(Db& db, qint64 masterId, const QString& type);

// The generator grid: columns 0 to 9 alike, then one "Rate Each" column of
// the type's rate, or, for the five-box generator (type empty), the five
// rate columns.
namespace FrameCol {
enum : int { POID = 0, POIID, Row, ItemID, ItemName, VendorPartNumber, Ordered, Received, PrevQty, ThisQty, Rate };
}
int FrameGridColumns(bool allRates);
// Emptied to its header row.
void ResetFrameGrid(Grid& grid, bool allRates);
// Numbers in plain decimal form; the type picks the one rate shown.
void AppendFrameRow(Grid& grid, const FrameTicketLine& line, const QString& type);
// Read back through ToDouble; the shown rate lands at the type's index.
FrameTicketLine FrameRowAt(const Grid& grid, int row, const QString& type);
std::vector<FrameTicketLine> FrameGridLines(const Grid& grid, const QString& type);

// The running sum of This Qty, rounded to a whole number, half to even,
// after every addition.
qint64 FrameLinesTotal(const std::vector<FrameTicketLine>& lines);
// What is left to ticket of a line: received less already ticketed.
double FrameLineLeft(const FrameTicketLine& line);

// A ticket to write.
struct NewFrameTicket {
    qint64 poId = 0, poiId = 0;
    double row = 0;
    qint64 itemId = 0;
    QString itemName, type;
    double qty = 0, rate = 0, rateExt = 0;
    bool operator==(const NewFrameTicket&) const = default;
};

// A batch about to be written.
struct FrameTicketBatch {
    qint64 masterId = 0;  // the batch opened from the navigator; 0 for a new one
    QString poId;         // the purchase order shown
    QString type;         // the one type; empty: all five by the boxes
    std::array<bool, kFrameRates> ticked{};  // five-box batch: the types that get their rate
    std::vector<FrameTicketLine> lines;
};

// The tickets of a batch in writing order: for every line whose This Qty is
// not 0, two "Frame Ticket" tickets or one of another type; a five-box
// batch gives each such line the six tickets Frame, Frame, Sub-Up, T-Nut,
// Clip, Shoot On, an unticked type at rate 0. The amount is rate times
// quantity, unrounded.
std::vector<NewFrameTicket> FrameBatchTickets(const FrameTicketBatch& batch);

enum class SaveFrameResult {
    Saved,
    Empty,         // no line: nothing written
    AlreadyVoid,   // the opened batch was regenerated elsewhere: nothing written
    OtherTypes,    // a single-type regeneration of a batch holding other types: nothing written
    OverQuantity,  // a line asks more than is left to ticket: nothing written
};
struct SaveFrameOutcome {
    SaveFrameResult result = SaveFrameResult::Empty;
    qint64 masterId = 0;
    qint64 poiId = 0;  // the line over its quantity
};

// Writes the batch in one transaction: the opened batch voided while it is
// not void yet, the quantity left of every line read again with the lines
// locked, then the batch row and its tickets.
SaveFrameOutcome SaveFrameTicketBatch(Db& db, const FrameTicketBatch& batch, const QString& user);

// The first ticket of every purchase-order line and type of the batch whose
// amount is not 0, in ticket order: one label each, a frame pair's label
// carrying its second ticket.
std::vector<qint64> FrameBatchLabelTickets(Db& db, qint64 masterId);
// Prints them through PrintFrameTickets.
void PrintFrameTicketBatch(Db& db, qint64 masterId);

// The navigators' search.
struct FrameBatchFilter {
    QDate from, to;   // entered on these days, both included
    QString type;     // batches with a ticket of the type; empty: any
    QString po;       // read as a number; empty: any
    QString frame;    // batches with a ticket of exactly that item name; empty: any
};
namespace FrameBatchCol {
enum : int { ID = 0, PO, Qty, Void, Entered, Edited, Count };
}
// Empties the grid and lists the batches by purchase order and entry time.
void LoadFrameBatchGrid(Db& db, Grid& grid, const FrameBatchFilter& filter);

} // namespace oe
