#pragma once
// The open order lines of the schedule navigator: every sales-order line
// that still needs production, with its ordered, shipped, open and
// unscheduled quantities and, when asked, the schedule rows already made
// for it; and the lines a planner selected there to move onto a schedule.
#include "db/Database.h"
#include "runtime/Grid.h"
#include "runtime/GridFeed.h"

#include <QDate>
#include <memory>
#include <optional>
#include <vector>

namespace oe {

// Columns of the open order lines grid.
namespace OrderCol {
enum : int {
    Status = 0,  // "Open" or "Sched"
    OrderID,     // the schedule's ID on a "Sched" row
    Customer,
    OrderNumber,
    OrderDate,
    ReqShip,
    Row,
    Item,
    ItemID,
    Size1,
    Size1ID,
    Size2,
    Size2ID,
    Misc,
    ColorID,
    Ordered,
    Shipped,
    Open,
    UnSched,
    Sched,
    Info,
    AppStatus,
    Count
};
}

struct OpenOrderFilter {
    qint64 customerId = 0;  // 0: every customer
    struct Range {
        QDate from, to;  // both included
    };
    std::optional<Range> orderDates, shipDates;
    bool unscheduledOnly = true;
    enum class Sort { Customer, OrderDate, ShipDate } sort = Sort::ShipDate;
};

// The lines the filter lists, a page at a time: an "Open" row per line with
// units left to schedule and, unless only unscheduled lines are wanted, a
// "Sched" row per schedule row of a scheduled line, under it; rows of orders
// on hold painted red. The rows of one order come in one page.
std::unique_ptr<GridFeed> OpenOrdersGridFeed(Db& db, const OpenOrderFilter& filter);
// Empties the grid and fills it with every row of OpenOrdersGridFeed at once.
void LoadOrdersGrid(Db& db, Grid& g, const OpenOrderFilter& filter);

// An open order line as the move takes it from the grid.
struct OrderLineToMove {
    qint64 orderId = 0;
    qint64 orderRow = 0;
    qint64 itemId = 0, size1Id = 0, size2Id = 0, colorId = 0;
    qint64 unscheduled = 0;  // as the grid showed it
};
// The "Open" rows between two grid rows (either order, both included) whose
// unscheduled quantity, read as a whole number, is not 0; top down.
std::vector<OrderLineToMove> SelectedOrderLines(const Grid& g, int rowA, int rowB);

} // namespace oe
