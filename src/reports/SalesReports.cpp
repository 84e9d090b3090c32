/*
 * Builds the sales reports' rows from invoices in two shapes. One shape is whole invoices, with
 * the payments entered in the same date range joined as Pay. The other is each line that the
 * invoice's own shipment carried, with the paid amount as a per-row expression. Shared SQL
 * fragments and helpers compose each ReportQuery: the invoice or payment dates are bound, then ID
 * filters, buying-group and customer-group conditions and the customer-service exclusion are added
 * in call order, and tail sets the sort. Each Show function pairs a definition and its texts with
 * a lambda calling the matching Rows function, and RegisterSalesSources registers those functions
 * for the definitions check.
 */
#include "reports/SalesReports.h"

#include "reports/CommissionReports.h"
#include "reports/LineLookups.h"
#include "reports/RetailerReports.h"

namespace oe::reports {

namespace {

// The sentinel texts that NoFilter treats like an empty argument for the customer, location and
// sales-rep filters.
const QStringList kAllCustomers = {QStringLiteral("**All Customers**")};
const QStringList kAllLocations = {QStringLiteral("**All Locations**")};
const QStringList kAllReps = {QStringLiteral("**All Sales Reps**")};

// The invoice's money columns every row of these reports carries.
const char* const kInvoiceColumns =
    "Invoice.InvoiceDate, Invoice.Subtotal, Invoice.Freight, Invoice.Miscellaneous, Invoice.Tax, Invoice.Total, "
    "Invoice.OrderID AS \"Order\", Invoice.ShipmentID, Invoice.TotalCost";
// The LEFT-joined Pay row is null for an invoice with no payment entered in the range; COALESCE
// shows 0 for it.
const char* const kPaid = ", COALESCE(Pay.Paid, 0) AS Paid";
// Null surcharges read 0, so sums over these columns never turn null.
const char* const kSurcharges =
    ", COALESCE(Invoice.Surcharge, 0) AS TariffSurcharge, COALESCE(Invoice.MaterialSurcharge, 0) AS MaterialSurcharge";
// LEFT joins keep an invoice whose customer or shipment row is missing, with those columns null; a
// location filter on Shipment.LocationID then drops it.
const char* const kCustomerAndShipment = " LEFT JOIN Customer ON Customer.ID = Invoice.CustomerID"
                                         " LEFT JOIN Shipment ON Shipment.ID = Invoice.ShipmentID";
// The lines the invoice's own shipment carried, with their order lines.
const char* const kShippedLines =
    " JOIN ShipmentItems ON ShipmentItems.ShipmentID = Invoice.ShipmentID AND ShipmentItems.OrderID = Invoice.OrderID"
    " JOIN OrderItems ON OrderItems.OrderID = ShipmentItems.OrderID AND OrderItems.Row = ShipmentItems.Row";
// ItemDescription takes its SQL from %1. The extensions multiply the shipped quantity, not the
// ordered one: 3 shipped at 250 each give PriceExt 750.
const char* const kLineColumns =
    ", OrderItems.Row, OrderItems.ItemName, %1 AS ItemDescription, ShipmentItems.Qty, OrderItems.PriceEach, "
    "OrderItems.CostEach, ShipmentItems.Qty * OrderItems.PriceEach AS PriceExt, "
    "ShipmentItems.Qty * OrderItems.CostEach AS CostExt";
// The order line's fabrics and misc; null when any of them is.
const char* const kItemDescription = "OrderItems.Size1 || '/' || OrderItems.Size2 || '/' || OrderItems.Color";

// A customer under its group's name, or its own when the group is null.
const char* const kGroupOrName = "COALESCE(Customer.CustomerGroupField, Customer.Name)";
// The same, with an empty group taken as none.
const char* const kFilledGroupOrName =
    "CASE WHEN COALESCE(Customer.CustomerGroupField, '') = '' THEN Customer.Name ELSE Customer.CustomerGroupField END";
// A missing shipment or state reads as the empty text, so such invoices form one state that sorts
// before any named one.
const char* const kShipToState = "COALESCE(Shipment.ShipToState, '') AS ShipToState";

// The invoices' payments entered within the dates, joined as Pay, for rows
// of whole invoices.
QString paidJoin(Db& db)
{
    // Sums, per invoice, the payments whose EnteredDate lies within :payFrom and :payTo, whole
    // days at both ends. Any query that uses this join must bind both names, which invoiceDates
    // and paymentDates do. An invoice inside the range that is paid only after the range ends
    // shows Paid 0.
    return QStringLiteral(" LEFT JOIN (SELECT InvoiceID, %1 AS Paid FROM Payments WHERE %2 GROUP BY InvoiceID) Pay"
                          " ON Pay.InvoiceID = Invoice.ID")
        .arg(PaidSum(),
             db.dialect().dayRange(QStringLiteral("EnteredDate"), QStringLiteral(":payFrom"), QStringLiteral(":payTo")));
}

// The payments' dates, bound with a condition of the query.
Params paymentDates(const QString& dateFrom, const QString& dateTo)
{
    // Both ends go through DateArg, which fails on an empty or unreadable date, so a blank date
    // stops the report instead of widening it.
    return {{QStringLiteral(":payFrom"), DateArg(dateFrom)}, {QStringLiteral(":payTo"), DateArg(dateTo)}};
}

// The invoice dates, whole days at both ends, with the payments' dates.
ReportQuery& invoiceDates(ReportQuery& q, Db& db, const QString& dateFrom, const QString& dateTo)
{
    // Binds the same two dates four times: as the invoice range and as the payment range that
    // paidJoin or InvoicePaid reads. Paid therefore counts only payments entered within the
    // invoice dates.
    Params p = paymentDates(dateFrom, dateTo);
    p.push_back({QStringLiteral(":from"), DateArg(dateFrom)});
    p.push_back({QStringLiteral(":to"), DateArg(dateTo)});
    return q.where(db.dialect().dayRange(QStringLiteral("Invoice.InvoiceDate"), QStringLiteral(":from"), QStringLiteral(":to")),
                   p);
}

// Leaves out customer-service orders: those with a line whose style is
// not kept in stock. An invoice without an order is no such order.
ReportQuery& excludeCustomerService(ReportQuery& q, bool excludeCS, const QString& orderColumn)
{
    // orderColumn is written into the SQL text, so it must be a column expression and never a user
    // argument. The CSLine and CSItem aliases keep the subquery apart from the outer OrderItems of
    // the line queries.
    if (excludeCS)
        q.where(QStringLiteral("NOT EXISTS (SELECT 1 FROM OrderItems CSLine JOIN Item CSItem ON CSItem.ID = CSLine.ItemID"
                               " WHERE CSLine.OrderID = %1 AND CSItem.NonInventory = 1)")
                    .arg(orderColumn));
    return q;
}

// With all customers set, or no flag ticked, this adds nothing. Ticked flags are ORed inside
// parentheses so they don't mix with the other ANDed conditions; two flags give
// (COALESCE(Customer.X, 0) = 1 OR COALESCE(Customer.Y, 0) = 1), and a null flag counts as
// unticked.
ReportQuery& buyingGroups(ReportQuery& q, const BuyingGroups& g)
{
    if (g.allCustomers)
        return q;
    QStringList any;
    const std::pair<bool, const char*> flags[] = {
        {g.furnitureFirst, "FurnitureFirst"}, {g.ami, "AMI"}, {g.trib, "TRIB"}, {g.fmg, "FMG"}};
    for (const auto& [ticked, column] : flags)
        if (ticked)
            any << QStringLiteral("COALESCE(Customer.%1, 0) = 1").arg(QLatin1String(column));
    if (!any.isEmpty())
        q.where(QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    return q;
}

// The customer's group equal to the chosen one, unless every group is
// chosen (and, where emptyIsAll, when none is).
ReportQuery& customerGroup(ReportQuery& q, const QString& group, bool emptyIsAll)
{
    // With emptyIsAll false, an empty group text matches only customers whose group field is the
    // empty text; a null field never equals :grp.
    if (group == QLatin1String(kAllGroups) || (emptyIsAll && group.isEmpty()))
        return q;
    return q.where(QStringLiteral("Customer.CustomerGroupField = :grp"), {{QStringLiteral(":grp"), group}});
}

QString invoiceSelect(Db& db, const QString& columns)
{
    // The whole-invoice select: invoice, customer and shipment joins, then the Pay join, whose
    // payment dates the caller must bind.
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Invoice") + kCustomerAndShipment + paidJoin(db);
}

QString lineSelect(const QString& columns, const QString& joins = {})
{
    // The shipped-line select has no Pay join; each row gets the paid amount from lineRow instead.
    // Lines are matched on both shipment and order, so another order's lines on the same shipment
    // stay out, and an invoice without shipped lines gives no row. Extra joins come last.
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Invoice") + kShippedLines + kCustomerAndShipment + joins;
}

QString invoiceRow(const QString& customerName, const char* idName = "InvoiceID")
{
    // idName renames the invoice ID column; the location report asks for "ID".
    return customerName + QStringLiteral(" AS CustomerName, Invoice.ID AS ") + QLatin1String(idName) + QStringLiteral(", ")
           + kInvoiceColumns + kPaid;
}

// A shipped line's row; `paid` needs the payments' dates bound.
QString lineRow(Db& db, const QString& customerName, const QString& description, bool paid = true)
{
    // Each line row repeats its invoice's totals and paid amount, so an invoice of three shipped
    // lines carries them three times.
    QString s = customerName + QStringLiteral(" AS CustomerName, Invoice.ID AS ID, ") + kInvoiceColumns;
    if (paid)
        s += QStringLiteral(", ") + InvoicePaid(db.dialect(), QStringLiteral(":payFrom"), QStringLiteral(":payTo"))
             + QStringLiteral(" AS Paid");
    return s + QString::fromLatin1(kLineColumns).arg(description);
}

ReportRun salesRun(const char* definition, const Texts& texts)
{
    // A run with only the definition and texts: no permission of its own, the default four-line
    // header and preview output.
    ReportRun r;
    r.definition = QString::fromLatin1(definition);
    r.texts = texts;
    return r;
}

Texts fromToTexts(const QString& dateFrom, const QString& dateTo)
{
    return {{QStringLiteral("txtDateFrom"), dateFrom}, {QStringLiteral("txtDateTo"), dateTo}};
}

Texts fromToLocationTexts(const QString& dateFrom, const QString& dateTo, const QString& locationName)
{
    Texts t = fromToTexts(dateFrom, dateTo);
    t.push_back({QStringLiteral("txtLocation"), locationName});
    return t;
}

} // namespace

// ---- One row per invoice ----

Table SalesByCustomerRows(Db& db, const QString& customerId, const QString& locationId, const QString& dateFrom,
                          const QString& dateTo)
{
    // Conditions join in call order: invoice dates, then customer, then location. An empty or
    // sentinel ID adds nothing, and a non-numeric one is a failure.
    ReportQuery q(db, invoiceSelect(db, invoiceRow(QStringLiteral("Customer.Name")) + kSurcharges));
    return invoiceDates(q, db, dateFrom, dateTo)
        .id(customerId, QStringLiteral("Invoice.CustomerID"), kAllCustomers)
        .id(locationId, QStringLiteral("Shipment.LocationID"), kAllLocations)
        .tail(QStringLiteral("ORDER BY Customer.Name, Invoice.InvoiceDate, Invoice.ID"))
        .rows();
}

Table SalesByCustomerGroupRows(Db& db, const QString& group, const QString& locationId, const QString& dateFrom,
                               const QString& dateTo, bool excludeCS)
{
    // Rows are named and sorted by the customer's group, or by its own name where the group is
    // null, so a customer without a group stands as a group of its own.
    ReportQuery q(db, invoiceSelect(db, invoiceRow(QLatin1String(kGroupOrName)) + kSurcharges));
    invoiceDates(q, db, dateFrom, dateTo);
    customerGroup(q, group, false).id(locationId, QStringLiteral("Shipment.LocationID"), kAllLocations);
    return excludeCustomerService(q, excludeCS, QStringLiteral("Invoice.OrderID"))
        .tail(QStringLiteral("ORDER BY %1, Invoice.InvoiceDate, Invoice.ID").arg(QLatin1String(kGroupOrName)))
        .rows();
}

Table SalesByBuyingGroupRows(Db& db, const QString& dateFrom, const QString& dateTo, const BuyingGroups& groups,
                             bool excludeCS)
{
    // Unlike kSurcharges, this names the tariff column Surcharge and adds the customer's ship
    // method.
    ReportQuery q(db, invoiceSelect(db, invoiceRow(QStringLiteral("Customer.Name"))
                                            + QStringLiteral(", COALESCE(Invoice.Surcharge, 0) AS Surcharge,"
                                                             " COALESCE(Invoice.MaterialSurcharge, 0) AS MaterialSurcharge,"
                                                             " Customer.ShipMethod")));
    invoiceDates(q, db, dateFrom, dateTo);
    buyingGroups(q, groups);
    return excludeCustomerService(q, excludeCS, QStringLiteral("Invoice.OrderID"))
        .tail(QStringLiteral("ORDER BY Customer.Name, Invoice.InvoiceDate, Invoice.ID"))
        .rows();
}

Table SalesByCustomerSummaryRows(Db& db, const QString& locationId, const QString& dateFrom, const QString& dateTo,
                                 bool byGroup, bool excludeCS)
{
    // With byGroup, an empty group text also counts as no group, so such customers stand under
    // their own names.
    const QString name = byGroup ? QLatin1String(kFilledGroupOrName) : QStringLiteral("Customer.Name");
    ReportQuery q(db, invoiceSelect(db, invoiceRow(name) + QStringLiteral(", ") + kShipToState + kSurcharges));
    invoiceDates(q, db, dateFrom, dateTo).id(locationId, QStringLiteral("Shipment.LocationID"), kAllLocations);
    const QString rest = QStringLiteral("COALESCE(Shipment.ShipToState, ''), Invoice.InvoiceDate, Invoice.ID");
    // Without byGroup the rows sort by customer name first, then by the same group-or-name, state,
    // date and ID.
    const QString order = byGroup ? QStringLiteral("ORDER BY %1, %2").arg(QLatin1String(kFilledGroupOrName), rest)
                                  : QStringLiteral("ORDER BY Customer.Name, %1, %2").arg(QLatin1String(kFilledGroupOrName), rest);
    return excludeCustomerService(q, excludeCS, QStringLiteral("Invoice.OrderID"))
        .tail(order)
        .rows();
}

Table SalesByStateSummaryRows(Db& db, const QString& dateFrom, const QString& dateTo, bool excludeCS)
{
    // These rows carry no customer, only the state and the money columns.
    ReportQuery q(db, invoiceSelect(db, QString::fromLatin1(kShipToState)
                                            + QStringLiteral(", Invoice.Subtotal, Invoice.Freight, Invoice.Miscellaneous,"
                                                             " Invoice.Tax, Invoice.Total, Invoice.TotalCost")
                                            + kPaid + QStringLiteral(", COALESCE(Invoice.Surcharge, 0) AS TariffSurcharge")));
    invoiceDates(q, db, dateFrom, dateTo);
    return excludeCustomerService(q, excludeCS, QStringLiteral("Invoice.OrderID"))
        .tail(QStringLiteral("ORDER BY COALESCE(Shipment.ShipToState, ''), Invoice.ID"))
        .rows();
}

Table SalesByCustomerLocationRows(Db& db, const QString& customerId, const QString& dateFrom, const QString& dateTo)
{
    // Written out in full because it needs the Location join, which invoiceSelect cannot add. The
    // location name reads empty when the shipment or location is missing, and such invoices sort
    // first within their customer.
    ReportQuery q(db, QStringLiteral("SELECT ") + invoiceRow(QStringLiteral("Customer.Name"), "ID")
                          + QStringLiteral(", COALESCE(Location.Name, '') AS LocationName") + kSurcharges
                          + QStringLiteral(" FROM Invoice") + kCustomerAndShipment
                          + QStringLiteral(" LEFT JOIN Location ON Location.ID = Shipment.LocationID") + paidJoin(db));
    return invoiceDates(q, db, dateFrom, dateTo)
        .id(customerId, QStringLiteral("Invoice.CustomerID"), kAllCustomers)
        .tail(QStringLiteral("ORDER BY Customer.Name, COALESCE(Location.Name, ''), Invoice.InvoiceDate, Invoice.ID"))
        .rows();
}

void ShowSalesByCustomerReport(Db& db, const QString& customerId, const QString& locationId, const QString& locationName,
                               const QString& dateFrom, const QString& dateTo)
{
    // The row lambda holds the arguments by reference, so it is valid only while this call lasts.
    RunReport(db, salesRun("crptSalesByCustomer", fromToLocationTexts(dateFrom, dateTo, locationName)),
              [&](Db& d) { return SalesByCustomerRows(d, customerId, locationId, dateFrom, dateTo); });
}

void ShowSalesByCustomerGroupReport(Db& db, const QString& group, const QString& locationId, const QString& locationName,
                                    const QString& dateFrom, const QString& dateTo, bool excludeCS)
{
    // The group report reuses the customer report's definition and texts; only its rows differ.
    RunReport(db, salesRun("crptSalesByCustomer", fromToLocationTexts(dateFrom, dateTo, locationName)),
              [&](Db& d) { return SalesByCustomerGroupRows(d, group, locationId, dateFrom, dateTo, excludeCS); });
}

void ShowSalesByBuyingGroupReport(Db& db, const QString& dateFrom, const QString& dateTo, bool furnitureFirst, bool ami,
                                  bool trib, bool fmg, bool allCustomers, bool excludeCS)
{
    Texts texts = fromToTexts(dateFrom, dateTo);
    // The title goes ahead of the dates, because the texts are applied in order.
    texts.insert(texts.begin(), {QStringLiteral("txtTitle"), QStringLiteral("Sales By Customer")});
    const BuyingGroups g{furnitureFirst, ami, trib, fmg, allCustomers};
    RunReport(db, salesRun("crptSalesByCustomerFurnitureFirst", texts),
              [&](Db& d) { return SalesByBuyingGroupRows(d, dateFrom, dateTo, g, excludeCS); });
}

void ShowSalesByCustomerSummaryReport(Db& db, const QString& locationId, const QString& locationName,
                                      const QString& dateFrom, const QString& dateTo, bool byGroup, bool excludeCS)
{
    const Texts texts = {{QStringLiteral("txtDateRange"), DateRangeText(dateFrom, dateTo)},
                         {QStringLiteral("txtLocation"), locationName}};
    RunReport(db, salesRun("crptSalesByCustomerSummary", texts),
              [&](Db& d) { return SalesByCustomerSummaryRows(d, locationId, dateFrom, dateTo, byGroup, excludeCS); });
}

void ShowSalesByStateSummaryReport(Db& db, const QString& dateFrom, const QString& dateTo, bool excludeCS)
{
    RunReport(db, salesRun("crptSalesByStateSummaryReport", fromToTexts(dateFrom, dateTo)),
              [&](Db& d) { return SalesByStateSummaryRows(d, dateFrom, dateTo, excludeCS); });
}

void ShowSalesByCustomerLocationReport(Db& db, const QString& customerId, const QString& dateFrom, const QString& dateTo)
{
    RunReport(db, salesRun("crptSalesByCustomerLocation", fromToTexts(dateFrom, dateTo)),
              [&](Db& d) { return SalesByCustomerLocationRows(d, customerId, dateFrom, dateTo); });
}

// ---- One row per shipped order line ----

Table SalesByCustomerDetailRows(Db& db, const QString& customerId, const QString& locationId, const QString& dateFrom,
                                const QString& dateTo, const BuyingGroups& groups, bool excludeCS)
{
    // The description is the order line's stored ItemDescription, not the joined fabrics and misc
    // that the item reports build.
    ReportQuery q(db, lineSelect(lineRow(db, QStringLiteral("Customer.Name"), QStringLiteral("OrderItems.ItemDescription"))
                                         + kSurcharges + QStringLiteral(", Customer.ShipMethod")));
    invoiceDates(q, db, dateFrom, dateTo)
        .id(customerId, QStringLiteral("Invoice.CustomerID"), kAllCustomers)
        .id(locationId, QStringLiteral("Shipment.LocationID"), kAllLocations);
    buyingGroups(q, groups);
    return excludeCustomerService(q, excludeCS, QStringLiteral("Invoice.OrderID"))
        .tail(QStringLiteral("ORDER BY Customer.Name, Invoice.InvoiceDate, Invoice.ID, OrderItems.Row"))
        .rows();
}

Table SalesByCustomerGroupDetailRows(Db& db, const QString& group, const QString& locationId, const QString& dateFrom,
                                     const QString& dateTo, bool furnitureFirstOnly, bool excludeCS)
{
    // The group report shares the customer detail's definition; its rows
    // carry no ship method, so that field stays empty.
    ReportQuery q(db, lineSelect(lineRow(db, QLatin1String(kGroupOrName), QStringLiteral("OrderItems.ItemDescription"))
                                         + kSurcharges + QStringLiteral(", '' AS ShipMethod")));
    invoiceDates(q, db, dateFrom, dateTo);
    // The buying-group flag narrows only the widest choice, every group with no location; once a
    // group or a location is chosen, the flag is ignored.
    if (furnitureFirstOnly && group == QLatin1String(kAllGroups) && NoFilter(locationId, kAllLocations))
        q.where(QStringLiteral("COALESCE(Customer.FurnitureFirst, 0) = 1"));
    customerGroup(q, group, false).id(locationId, QStringLiteral("Shipment.LocationID"), kAllLocations);
    return excludeCustomerService(q, excludeCS, QStringLiteral("Invoice.OrderID"))
        .tail(QStringLiteral("ORDER BY %1, Invoice.InvoiceDate, Invoice.ID, OrderItems.Row").arg(QLatin1String(kGroupOrName)))
        .rows();
}

Table SalesByCustomerAndItemRows(Db& db, const QString& customerId, const QString& locationId, const QString& dateFrom,
                                 const QString& dateTo, const QString& enteredFrom, const QString& enteredTo)
{
    ReportQuery q(db, lineSelect(lineRow(db, QStringLiteral("Customer.Name"), QLatin1String(kItemDescription))));
    // The customers' entered dates filter only when both are given; one blank end leaves every
    // customer in. This condition comes before the invoice dates.
    if (!enteredFrom.isEmpty() && !enteredTo.isEmpty())
        q.where(db.dialect().dayRange(QStringLiteral("Customer.EnteredDate"), QStringLiteral(":enteredFrom"),
                                      QStringLiteral(":enteredTo")),
                {{QStringLiteral(":enteredFrom"), DateArg(enteredFrom)}, {QStringLiteral(":enteredTo"), DateArg(enteredTo)}});
    // The COALESCE in the sort puts lines whose joined description is null before described lines
    // of the same item.
    return invoiceDates(q, db, dateFrom, dateTo)
        .id(customerId, QStringLiteral("Invoice.CustomerID"), kAllCustomers)
        .id(locationId, QStringLiteral("Shipment.LocationID"), kAllLocations)
        .tail(QStringLiteral("ORDER BY Customer.Name, OrderItems.ItemName, COALESCE(%1, ''), Invoice.InvoiceDate, Invoice.ID")
                  .arg(QLatin1String(kItemDescription)))
        // A year of lines sorts in some 35 MB: in memory rather than on disk.
        .sortMemory(QStringLiteral("64MB"))
        .rows();
}

Table SalesByCustomerGroupAndItemRows(Db& db, const QString& group, const QString& locationId, const QString& dateFrom,
                                      const QString& dateTo)
{
    // Filtered by group but named by customer; here an empty group text means every group.
    ReportQuery q(db, lineSelect(lineRow(db, QStringLiteral("Customer.Name"), QLatin1String(kItemDescription))));
    invoiceDates(q, db, dateFrom, dateTo);
    return customerGroup(q, group, true)
        .id(locationId, QStringLiteral("Shipment.LocationID"), kAllLocations)
        .tail(QStringLiteral("ORDER BY Customer.Name, OrderItems.ItemName, COALESCE(%1, ''), Invoice.InvoiceDate, Invoice.ID")
                  .arg(QLatin1String(kItemDescription)))
        .rows();
}

Table SalesByRepCustomerAndItemRows(Db& db, const QString& repId, const QString& customerId, const QString& locationId,
                                    const QString& dateFrom, const QString& dateTo, bool excludeCS)
{
    // With paid off, these rows carry no paid amount. Orders is joined for the rep and Item for
    // the category; the rep filter reads Orders.SalesRepID, so once a rep is chosen, invoices
    // without an order drop out.
    ReportQuery q(db, lineSelect(lineRow(db, QStringLiteral("Customer.Name"), QLatin1String(kItemDescription), false)
                                     + QStringLiteral(", \"User\".Name AS SalesRep, ItemCategory.Name AS CategoryName"),
                                 QStringLiteral(" LEFT JOIN Orders ON Orders.ID = Invoice.OrderID"
                                                " LEFT JOIN \"User\" ON \"User\".ID = Orders.SalesRepID"
                                                " LEFT JOIN Item ON Item.ID = ShipmentItems.ItemID"
                                                " LEFT JOIN ItemCategory ON ItemCategory.ID = Item.CategoryID")));
    invoiceDates(q, db, dateFrom, dateTo)
        .id(customerId, QStringLiteral("Invoice.CustomerID"), kAllCustomers)
        .id(locationId, QStringLiteral("Shipment.LocationID"), kAllLocations)
        .id(repId, QStringLiteral("Orders.SalesRepID"), kAllReps);
    // Lines of orders without a rep come first on both engines.
    return excludeCustomerService(q, excludeCS, QStringLiteral("Orders.ID"))
        .tail(QStringLiteral("ORDER BY COALESCE(\"User\".Name, ''), Customer.Name, OrderItems.ItemName, COALESCE(%1, ''),"
                             " Invoice.InvoiceDate, Invoice.ID")
                  .arg(QLatin1String(kItemDescription)))
        .rows();
}

void ShowSalesByCustomerDetailReport(Db& db, const QString& customerId, const QString& locationId,
                                     const QString& locationName, const QString& dateFrom, const QString& dateTo,
                                     bool furnitureFirst, bool ami, bool trib, bool allCustomers, bool excludeCS, bool fmg)
{
    // fmg comes last among this function's parameters but fourth in the braces, the same place
    // ShowSalesByBuyingGroupReport gives it.
    const BuyingGroups g{furnitureFirst, ami, trib, fmg, allCustomers};
    RunReport(db, salesRun("crptSalesByCustomerDetail", fromToLocationTexts(dateFrom, dateTo, locationName)), [&](Db& d) {
        return SalesByCustomerDetailRows(d, customerId, locationId, dateFrom, dateTo, g, excludeCS);
    });
}

void ShowSalesByCustomerGroupDetailReport(Db& db, const QString& group, const QString& locationId,
                                          const QString& locationName, const QString& dateFrom, const QString& dateTo,
                                          bool furnitureFirstOnly, bool excludeCS)
{
    RunReport(db, salesRun("crptSalesByCustomerDetail", fromToLocationTexts(dateFrom, dateTo, locationName)), [&](Db& d) {
        return SalesByCustomerGroupDetailRows(d, group, locationId, dateFrom, dateTo, furnitureFirstOnly, excludeCS);
    });
}

void ShowSalesByCustomerAndItemReport(Db& db, const QString& customerId, const QString& locationId, const QString&,
                                      const QString& dateFrom, const QString& dateTo, const QString& enteredFrom,
                                      const QString& enteredTo)
{
    RunReport(db, salesRun("crptSalesByCustomerAndItem", fromToTexts(dateFrom, dateTo)), [&](Db& d) {
        return SalesByCustomerAndItemRows(d, customerId, locationId, dateFrom, dateTo, enteredFrom, enteredTo);
    });
}

void ShowSalesByCustomerGroupAndItemReport(Db& db, const QString& group, const QString& locationId, const QString&,
                                           const QString& dateFrom, const QString& dateTo)
{
    RunReport(db, salesRun("crptSalesByCustomerAndItem", fromToTexts(dateFrom, dateTo)),
              [&](Db& d) { return SalesByCustomerGroupAndItemRows(d, group, locationId, dateFrom, dateTo); });
}

void ShowSalesByRepCustomerAndItemReport(Db& db, const QString& repId, const QString&, const QString& customerId,
                                         const QString& locationId, const QString&, const QString& dateFrom,
                                         const QString& dateTo, bool excludeCS)
{
    RunReport(db, salesRun("crptSalesByRepCustomerAndItemReport", {}), [&](Db& d) {
        return SalesByRepCustomerAndItemRows(d, repId, customerId, locationId, dateFrom, dateTo, excludeCS);
    });
}

// ---- Sales by rep ----

Table SalesByRepRows(Db& db, const QString& repId, const QString& dateFrom, const QString& dateTo, bool cashBasis,
                     bool excludeCS)
{
    // Each row is an invoice with its order's rep; an invoice without an order or a rep has a null
    // Name and sorts first.
    ReportQuery q(db, QStringLiteral("SELECT \"User\".Name AS Name, Customer.Name AS CustomerName, Invoice.ID AS ID, ")
                          + kInvoiceColumns + kPaid + kSurcharges
                          + QStringLiteral(" FROM Invoice LEFT JOIN Orders ON Orders.ID = Invoice.OrderID"
                                           " LEFT JOIN \"User\" ON \"User\".ID = Orders.SalesRepID"
                                           " LEFT JOIN Customer ON Customer.ID = Invoice.CustomerID")
                          + paidJoin(db));
    q.id(repId, QStringLiteral("Orders.SalesRepID"), kAllReps);
    // Cash basis picks invoices by payment instead of by date: any invoice, whatever its date,
    // with a nonzero sum of payments entered in the range. The payment dates are still bound for
    // the Pay join. An invoice dated before the range and paid within it shows only on cash basis.
    if (cashBasis)
        q.where(QStringLiteral("COALESCE(Pay.Paid, 0) <> 0"), paymentDates(dateFrom, dateTo));
    else
        invoiceDates(q, db, dateFrom, dateTo);
    // Invoices of orders without a rep come first on both engines.
    return excludeCustomerService(q, excludeCS, QStringLiteral("Orders.ID"))
        .tail(QStringLiteral("ORDER BY COALESCE(\"User\".Name, ''), Customer.Name, Invoice.InvoiceDate, Invoice.ID"))
        .rows();
}

// With no detail hidden, the invoice and customer sections show and both summaries hide. Hiding
// invoice detail swaps the invoice section for CustomerSummarySection. Hiding customer detail
// hides the invoice section, the customer summary and both customer sections and shows the rep
// summaries instead. The export layout never sets RepSummarySection2 or the second property, and
// sets CustomerSection1 only to hide it. Hiding cost removes its caption and the three cost fields
// in every case.
ReportRun SalesByRepRun(bool exportLayout, const QString& dateFrom, const QString& dateTo, const SalesByRepOptions& o)
{
    ReportRun r = salesRun(exportLayout ? "crptSalesByRepReportExport" : "crptSalesByRep", fromToTexts(dateFrom, dateTo));
    // Hidden customer detail makes the invoice detail irrelevant.
    const bool noCustomers = o.hideCustomerDetail;
    const bool noInvoices = !noCustomers && o.hideInvoiceDetail;
    r.suppressed = {{QStringLiteral("InvoiceSection"), noCustomers || noInvoices},
                    {QStringLiteral("CustomerSummarySection"), !noInvoices}};
    if (!exportLayout || noCustomers)
        r.suppressed.push_back({QStringLiteral("CustomerSection1"), noCustomers});
    r.suppressed.push_back({QStringLiteral("CustomerSection2"), noCustomers});
    r.suppressed.push_back({QStringLiteral("RepSummarySection1"), !noCustomers});
    if (!exportLayout) {
        r.suppressed.push_back({QStringLiteral("RepSummarySection2"), !noCustomers});
        r.second = {{QStringLiteral("CustomerSection1"), !noCustomers}};
    }
    if (o.hideCost)
        for (const char* e : {"txtCostCaption", "fldCost1", "fldCost2", "fldCost3"})
            r.suppressed.push_back({QString::fromLatin1(e), true});
    return r;
}

namespace {
void salesByRep(Db& db, bool exportLayout, const QString& repId, const QString& dateFrom, const QString& dateTo,
                const SalesByRepOptions& o)
{
    RunReport(db, SalesByRepRun(exportLayout, dateFrom, dateTo, o),
              [&](Db& d) { return SalesByRepRows(d, repId, dateFrom, dateTo, o.cashBasis, o.excludeCS); });
}
} // namespace

void ShowSalesByRepReport(Db& db, const QString& repId, const QString& dateFrom, const QString& dateTo, bool cashBasis,
                          bool hideCost, bool hideInvoiceDetail, bool hideCustomerDetail, bool excludeCS)
{
    salesByRep(db, false, repId, dateFrom, dateTo, {cashBasis, hideCost, hideInvoiceDetail, hideCustomerDetail, excludeCS});
}

void ShowSalesByRepExportReport(Db& db, const QString& repId, const QString& dateFrom, const QString& dateTo,
                                bool cashBasis, bool hideCost, bool hideInvoiceDetail, bool hideCustomerDetail,
                                bool excludeCS)
{
    // The export differs from the printed report only in its definition and switches; the rows are
    // the same.
    salesByRep(db, true, repId, dateFrom, dateTo, {cashBasis, hideCost, hideInvoiceDetail, hideCustomerDetail, excludeCS});
}

void RegisterSalesSources()
{
    // Each source gets empty ID filters, one fixed day for both ends and excludeCS true, so the
    // checked statement includes the customer-service subquery. byGroup true and filled entered
    // dates likewise bring in their optional parts.
    const QString day = QStringLiteral("1/1/2000");
    RegisterSource(QStringLiteral("crptSalesByCustomer"), [day](Db& db) { return SalesByCustomerRows(db, {}, {}, day, day); });
    RegisterSource(QStringLiteral("crptSalesByCustomerFurnitureFirst"),
                   [day](Db& db) { return SalesByBuyingGroupRows(db, day, day, {}, true); });
    RegisterSource(QStringLiteral("crptSalesByCustomerSummary"),
                   [day](Db& db) { return SalesByCustomerSummaryRows(db, {}, day, day, true, true); });
    RegisterSource(QStringLiteral("crptSalesByStateSummaryReport"),
                   [day](Db& db) { return SalesByStateSummaryRows(db, day, day, true); });
    RegisterSource(QStringLiteral("crptSalesByCustomerLocation"),
                   [day](Db& db) { return SalesByCustomerLocationRows(db, {}, day, day); });
    RegisterSource(QStringLiteral("crptSalesByCustomerDetail"),
                   [day](Db& db) { return SalesByCustomerDetailRows(db, {}, {}, day, day, {}, true); });
    RegisterSource(QStringLiteral("crptSalesByCustomerAndItem"),
                   [day](Db& db) { return SalesByCustomerAndItemRows(db, {}, {}, day, day, day, day); });
    RegisterSource(QStringLiteral("crptSalesByRepCustomerAndItemReport"),
                   [day](Db& db) { return SalesByRepCustomerAndItemRows(db, {}, {}, {}, day, day, true); });
    // The printed layout is checked with invoice-date rows and the export with cash-basis rows;
    // both select the same columns.
    RegisterSource(QStringLiteral("crptSalesByRep"), [day](Db& db) { return SalesByRepRows(db, {}, day, day, false, true); });
    RegisterSource(QStringLiteral("crptSalesByRepReportExport"),
                   [day](Db& db) { return SalesByRepRows(db, {}, day, day, true, true); });
    // Commission and retailer sources are registered through this call, not through the
    // folder-wide list.
    RegisterCommissionSources();
    RegisterRetailerSources();
}

} // namespace oe::reports
