#pragma once
// The sales order navigator's services: the search over the orders with
// their production and allocation readiness, the order grid it fills, the
// line panel of one order, and the row sets the navigator's actions take
// from the order grid.
#include "db/Database.h"
#include "runtime/Grid.h"
#include "runtime/GridFeed.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace oe::orders {

// The filters of the search; an unset filter (0 ID, empty text, unticked
// box, no status) filters nothing.
struct OrderNavigatorFilters {
    qint64 CustomerID = 0;
    QString Group;
    // The ticked statuses, in list order.
    QStringList Statuses;
    bool OrderDate = false;
    QDate StartDate, EndDate;
    bool ShipDate = false;
    QDate StartDateShip, EndDateShip;
    bool HideCS = false;
    bool OnlyCS = false;
    // Part of the order number ("%" and "_" are wildcards).
    QString OrderNumber;
    // The "ID" and "Load ID" boxes as typed: text that is not a whole number
    // matches no order.
    QString OrderID;
    QString State;
    qint64 SalesRepID = 0;
    qint64 LocationID = 0;
    QString AppStatus;
    qint64 TermsID = 0;
    QString LoadID;
};

// The statuses of the status list, in its order.
const QStringList& OrderStatusEntries();
// The approval statuses of the "App. Status" list, in its order.
const QStringList& AppStatusEntries();

// The order grid's columns.
namespace NavCol {
enum : int {
    OrderNo, Customer, OrderDate, ShipDate, ProductionDate, Status, AppStatus, Total, SchedShip, ShipTo, ShipToPhone,
    ShipToFax, DateAdded, OrderID, LoadID, PlantTicket, SalesAckEmail, CITNotes, SNAllocated, ShipLabelFormatID, Count
};
}

constexpr VbColor kGreen = RGB(0, 255, 0);
constexpr VbColor kRed = RGB(255, 0, 0);
constexpr VbColor kLightYellow = RGB(255, 255, 128);

// The search (every order the filters match; the readiness of each order,
// Ready: every line's schedule rows scanned or on a stock line without
// pillow-no-cut; Ready2: every line's quantity matched by serial-numbered
// units on its load lines) filling the order grid a page at a time: header
// row, one row per order (an order with two dock appointments shows twice)
// ordered by customer name (customers without a name first), newest order
// date first, then order number; the row colours, the date columns, the
// centred columns and the money mask.
std::unique_ptr<GridFeed> OrderSearchFeed(Db& db, const OrderNavigatorFilters& f);
// The same search read whole. Answers the number of orders listed.
int FillOrderGrid(Db& db, Grid& g, const OrderNavigatorFilters& f);

// The line grid's columns.
namespace LineCol {
enum : int { Row, Item, Description, Ordered, Shipped, PriceEach, PriceExt, Schedule, Production, CutDate, QtyCut, Count };
}

// Refills the line grid with the lines of one order (two statements: the
// lines with their latest schedule row off the stock lines, and the
// schedule texts of all lines), each row coloured as produced (green) or
// produced with its pillows still owed (light yellow).
void FillOrderLines(Db& db, Grid& g, qint64 orderId);

// The line panel's caption for a row of the order grid.
QString LineItemsCaption(const Grid& orders, int row);

// ---- row sets of the order grid (data rows are 1 .. Rows-1)

// The current row when it is a data row, else 0.
int CurrentOrderRow(const Grid& g);
// Every data row the grid reports as selected, top down.
QList<int> SelectedOrderRows(const Grid& g);
// Every row from the lower to the higher of the current row and the
// selection's end row, data rows only, top down.
QList<int> SelectedOrderBlock(const Grid& g);
// Every data row, top down.
QList<int> AllOrderRows(const Grid& g);
// The order IDs (column 13) of the rows.
QStringList OrderIDsOf(const Grid& g, const QList<int>& rows);

// The rows split for the shipping labels by the customer's ship label
// format (column 19): above 0 raw labels, else the label report.
struct ShipLabelSplit {
    QString reportList;  // IDs joined by ","
    QString rawList;
};
ShipLabelSplit SplitShipLabelOrders(const Grid& g, const QList<int>& rows);

// What the search-result reports take from the filter controls.
struct SearchReportFilters {
    QString CustomerID;  // the hidden ID at the chosen customer; empty when none
    QString OrderNumber;
    QStringList Statuses;
    QString State;
    bool OrderDate = false;
    QString StartDate, EndDate;  // month/day/year
    QString SalesRepID;
    QString LocationID;
    bool HideCS = false;
    bool OnlyCS = false;
    QString AppStatus;
    QString Group;
    QString OrderID;
};
// 'Open','Partially Shipped': the ticked statuses quoted and joined; empty
// when none is ticked.
QString StatusListText(const QStringList& statuses);
// The fifteen arguments of the long, long-export and export reports.
QVariantList SearchReportArgs(const SearchReportFilters& f);
// The sixteen arguments of the short report.
QVariantList ShortReportArgs(const SearchReportFilters& f, bool byRep);

} // namespace oe::orders
