#pragma once
// The shipment search: saved shipments by customer, order, shipment,
// tracking number, ship date, held state and customer-service content,
// with their load, bill of lading, invoice and timing data, and the lines
// of one shipment. Every filter bound.
#include "db/Database.h"
#include "runtime/Grid.h"
#include "runtime/GridFeed.h"

#include <QDate>
#include <QString>
#include <memory>

namespace oe::shipping {

struct ShipmentNavFilter {
    bool customer = false;  // a customer is chosen
    qint64 CustomerID = 0;
    bool Held = false;
    bool ShipDate = false;
    QDate StartDate, EndDate;
    QString OrderNumber;  // anywhere in the order number
    QString ShipmentID;   // exact; text that is no whole number finds nothing
    QString OrderID;      // the same
    QString TrackNo;      // anywhere in the tracking number
    bool HideCS = false;
    bool OnlyCS = false;
};

// The shipments grid's columns in the order every search lays them out.
namespace ShipNavCol {
enum {
    Customer, OrderNumber, LoadID, BOLID, ShipmentID, ShipmentDate, OrderID, ShipTo, TrackNo, PcsLoaded, InvoiceNo, Invoiced,
    EnteredBy, FinishedBy, Duration, ShippingEmail, ShipVia, TrailerNo, Held, LoadComplete, ShipSubtotal, InvoiceSubtotal, Count
};
}
QStringList ShipmentNavHeaders();

// The search filling the grid a page at a time: the header row, then one
// row per shipment (on each live bill of lading of its load), by customer
// name (shipments of no named customer first), latest ship date first, then
// order number. With no shipment found the header row stays alone as an
// ordinary row.
std::unique_ptr<GridFeed> ShipmentSearchFeed(Db& db, const ShipmentNavFilter& f);
// The same search read whole. Answers the rows found.
int FillShipmentNavigatorGrid(Db& db, Grid& g, const ShipmentNavFilter& f);
// The lines of one shipment, the header row first.
void FillShipmentItemsGrid(Db& db, Grid& g, qint64 shipmentId);
// Hours between two moments, to 2 decimals (a half to even).
double ShipmentDurationHours(const QDateTime& entered, const QDateTime& finished);
// The column whose header cell (row 0) reads `header`, wherever the user
// moved it; -1 when none does.
int GridColumnOf(const Grid& g, const QString& header);

// Why a row of the shipments grid may not go on a combined bill of lading,
// the tests in their order: on a load, invoice subtotal not that of the
// lines, held. Empty text when the row is accepted.
struct RowRefusal {
    QString text, title;
    bool refused() const { return !text.isEmpty(); }
};
RowRefusal CombinedBOLRefusal(const Grid& g, int row);
// The "Load Not Complete" message of a shipment.
QString LoadNotCompleteText(const QString& shipmentId);
// A yes/no cell: "True", "1" or "-1" (any case) is yes; other text,
// the empty cell included, is no.
bool CellIsYes(const QString& text);

} // namespace oe::shipping
