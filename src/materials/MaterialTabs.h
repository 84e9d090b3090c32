#pragma once
// The tabs both raw-material navigators show for one raw material: the
// open sales-order lines that consume it, the open purchase-order lines
// that buy it with the deliveries of a line, its receipts, its stock
// movements and the raw materials of the style groups it goes into.
//
// Filters go in, rows come out; the rows hold the values of the grid's
// columns in the grid's order, so a grid shows them cell by cell. The
// newer navigator narrows the lists to a plant; the older one has none.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace oe::materials {

// ---- the open sales-order lines

// How a listed row's raw-material quantity is reckoned.
enum class SalesNeed {
    // The schedule row's pieces (an unscheduled line's open pieces) times
    // the bill's quantity: the newer navigator.
    SchedulePieces,
    // The line's open pieces less what this schedule row cut, times the
    // bill's quantity: the older navigator.
    OpenLessCut,
};

namespace SOCol {
enum : int { ID, Order, OrderDate, ReqShipDate, SchedDate, Customer, Row, Item, PcsOpen, BomPcs, Status, PcsCut, Count };
}

struct SalesOrderNeed {
    qint64 orderId = 0;
    QVariant orderNumber;
    QDate orderDate, requestedShipDate;  // invalid when missing
    QString scheduleDate;  // "Not Scheduled" or m/d/yyyy
    QVariant customer;
    int row = 0;
    QString itemDesc;      // empty unless all four name texts are there
    double schedQty = 0;   // "Pcs Open"
    double qtyNeeded = 0;  // "BOM Pcs"
    QVariant status;
    double qtyCut = 0;
};

constexpr int kOrderAgeWeeks = 7;

struct SalesOrderNeeds {
    std::vector<SalesOrderNeed> rows;
    // "BOM Pcs" by the age of the order: weeks 1 to 6, then older or
    // undated.
    std::array<double, kOrderAgeWeeks> byAge{};
};

// The week of an order's age (0 for "Week 1" to 6 for "> 6"): whole days
// from the order date to today, 7 or less in the first week (a later
// order date too); no date in the last.
int OrderAgeWeek(const QDate& orderDate, const QDate& today);

// Lines of orders neither void nor closed (nor without status) that have
// open pieces and that the raw material's bills reach, once per schedule
// row (or once when not scheduled) and per bill. A line whose open pieces
// are all cut, over all its schedule rows, is left out. With a plant, only
// schedule rows on that plant's production lines. By customer name, order
// and line.
SalesOrderNeeds OpenSalesOrderNeeds(Db& db, qint64 materialId, SalesNeed rule, std::optional<qint64> plant,
                                    const QDate& today);

// ---- purchases

namespace POCol {
enum : int { PO, Vendor, QtyOpen, OrderDate, ShipDate, ETA, Status, Row, Count };
}
// Lines of open purchase orders buying the raw material that are not
// received exactly: PO, vendor, quantity open, order, ship and arrival
// dates, status, line number; by purchase order and line.
std::vector<Row> OpenPurchaseLines(Db& db, qint64 materialId, std::optional<qint64> plant);

// The planned deliveries of one purchase-order line: date, quantity.
std::vector<Row> PurchaseLineDeliveries(Db& db, qint64 poId, qint64 row);

namespace ReceiptCol {
enum : int { PO, Vendor, Received, OrderDate, ShipDate, ReceiptDate, Status, Row, Count };
}
// Every receipt of the raw material, oldest first (undated first), then by
// purchase order and line. With a plant, only receipts of that plant's
// purchase orders.
std::vector<Row> MaterialReceipts(Db& db, qint64 materialId, std::optional<qint64> plant);

// ---- stock movements and related materials

enum class MovementLog {
    ByPlant,  // the per-plant log (BOMAdjustmentsLocation)
    Company,  // the raw-material log without plant (BOMAdjustments)
};
namespace HistoryCol {
enum : int { ID, Date, Qty, Notes, EnteredBy, Count };
}
// The movements that changed the quantity on hand, newest first; a plant
// narrows the per-plant log only.
std::vector<Row> MaterialMovements(Db& db, qint64 materialId, MovementLog log, std::optional<qint64> plant);

namespace RelatedCol {
enum : int { GroupID, Group, StyleID, Style, BOMItemID, BOMItem, BOMQty, Count };
}
// For each style group holding a SKU whose detail bill lists the raw
// material, each SKU of the group with each line of its detail bill (or
// once with none); by group, style and raw-material name.
std::vector<Row> RelatedMaterials(Db& db, qint64 materialId);

// ---- the grids of the tabs

// Each grid is rebuilt whole: its header row, a row per record with each
// value as plain text (NULL empty), its alignments, widths fitted.
void FillSalesOrderGrid(Grid& g, const SalesOrderNeeds& needs);
// A week box: "#,##0.00".
QString OrderAgeText(double qty);
// The "BOM Pcs" of the selected data rows, added.
double SelectedBomPcs(const Grid& g);
void FillPurchaseLineGrid(Grid& g, const std::vector<Row>& rows);
void FillDeliveryGrid(Grid& g, const std::vector<Row>& rows);
void FillReceiptGrid(Grid& g, const std::vector<Row>& rows);
void FillMovementGrid(Grid& g, const std::vector<Row>& rows);
void FillRelatedGrid(Grid& g, const std::vector<Row>& rows);

} // namespace oe::materials
