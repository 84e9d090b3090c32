#pragma once
// The schedule purchase order generator: what the scheduled units of a
// range of schedule dates need of one raw-material category, line by line,
// with each raw material's preferred vendor; the Item Details arithmetic;
// and Create, which turns the rows given a quantity to order into purchase
// orders, one per vendor and plant.
#include "db/Database.h"

#include <QDate>
#include <QString>
#include <vector>

namespace oe {
class Grid;
}

namespace oe::purchasing {

// ---- the plant and schedule codes of a requirement

// The plant of a production line, from its name: "Plant 2", "Plant 3",
// "Plant 7" or "Plant 8" when the name holds that text (any letter case,
// tested in that order), else "Plant 1".
QString PlantOfLine(const QString& lineName);
// The plant's number: "Plant 2" 2, "Plant 3" 4, "Plant 7" 7, "Plant 8" 8,
// any other 1.
int PlantIDOf(const QString& plantName);
// Week of the year (weeks begin on Sunday, week 1 holds January 1), "-",
// weekday (Sunday 0 .. Saturday 6): 12/11/2024 gives "50-3".
QString WeekDayCode(const QDate& date);

// ---- the requirement query

struct Requirement {
    QDate ScheduleDate;
    QString PlantName, LineName;
    qint64 BOMItemID = 0;
    QString BOMItemName;
    double QtyNeeded = 0;
    qint64 VendorID = 0;  // 0: no preferred vendor link (or its vendor is gone)
    QString VendorName;
    double Cost = 0;
    QString VendorPartNumber;
    qint64 LineOrderMin = 0;
    double TotalCost = 0;
};

// One row per schedule date, line, raw material and preferred vendor link,
// of the schedules dated from `start` to `end` (both included) on active
// lines shown on the order schedule, over both bills of each scheduled unit
// (lines of one bill that agree in every column count once), only raw
// materials of the category that have a name; by date, plant, line and
// lowest run order.
std::vector<Requirement> ScheduleRequirements(Db& db, qint64 categoryId, const QDate& start, const QDate& end);

// ---- the requirements grid vsfgItems and the vendor totals vsfgVendor

namespace GenCol {
enum : int {
    Date = 0,
    Plant = 1,
    Line = 2,
    BOMItemID = 3,
    BOMItem = 4,
    QtyNeeded = 5,
    POQty = 6,
    VendorID = 7,
    VendorName = 8,
    PriceEach = 9,
    PriceExt = 10,
    VendorPN = 11,
    RunOrder = 12,
    TotalCostEach = 13,
    TotalCostExt = 14,
    Sched = 15,
    PlantID = 16,
    Count = 17
};
}
namespace TotalsCol {
enum : int { VendorID = 0, VendorName = 1, BOMItemID = 2, BOMItem = 3, Qty = 4, VendorPN = 5, Count = 6 };
}

// Empties the grid to its heading row and adds one light yellow row per
// requirement, then lays the grid out (alignment, hidden columns, formats).
void FillRequirementGrid(Grid& g, const std::vector<Requirement>& rows);
void LayoutRequirementGrid(Grid& g);
// Empties the vendor totals to their heading row and lays them out.
void ResetVendorTotals(Grid& totals);
void LayoutVendorTotals(Grid& totals);
// Adds qty to the first totals row of the vendor: a row that reaches
// exactly 0 goes; a vendor without a row gets one (with qty, 0 included)
// only with appendMissing.
void AddToVendorTotal(Grid& totals, const QString& vendorId, const QString& vendorName, double qty, bool appendMissing);

// Split: the row's Qty Needed and the Split Qty each taken as a whole
// number (a half to the even one) must give 0 < split < needed; then a copy
// of the row with Qty Needed = the split text as typed goes directly below
// it, and the row keeps its exact Qty Needed less the split quantity.
// Answers false (nothing changed) for an invalid split.
bool SplitRequirementRow(Grid& g, int row, const QString& splitQty);

// The "Qty Need:" sum of rows from..to: each row's Qty Needed added to a
// 64-bit running sum that is rounded to a whole number (a half to the even
// one) after each addition.
qint64 QtyNeededSum(const Grid& g, int from, int to);

// Orders the data rows by vendor ID (as numbers) and then by plant, each
// group keeping the order its rows had.
void SortForCreate(Grid& g);

// ---- Create

struct CreateOutcome {
    qint64 Count = 0;            // purchase orders written
    std::vector<int> OrderedRows;  // grid rows that became lines
    std::vector<int> NoVendorRows; // rows with a quantity but no vendor: not ordered
};

// The message after Create.
QString CreateCompleteText(qint64 count);

// Writes, in one transaction, one 'Open' purchase order per vendor and
// plant of the rows whose PO Qty is not 0 (vendors by ID, then plants, as
// the rows come), its lines in grid order numbered from 1, its SubTotal and
// Total the sum of the lines' Price Ext., and raises each line's raw
// material's quantity on order company-wide by its quantity ("PO Entry
// Auto: " note). Rows without a vendor are left out. The grid is read only.
CreateOutcome CreatePurchaseOrders(Db& db, const Grid& g, const QDate& poDate, const QDate& dueDate);

// The note of the on-order postings.
QString AutoEntryNote(qint64 poId);

} // namespace oe::purchasing
