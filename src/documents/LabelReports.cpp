/*
 * Produces label output for orders, items, purchase orders and kits. Order labels start from
 * labelLines, which gives one row per order line, or one per load row when the load's location and
 * the customer's ship-label layout are needed. Raw ship labels fill that layout's placeholders and
 * repeat each label once per unit still to ship. The report variant instead writes one work-table
 * row per unit, which the registered row source reads back after run.workTable has filled it. Box
 * labels go through tmpItemBoxLabelRptPO in the same way. The order and PO paths check their total
 * against kMaxLabelsPerRun before they print or insert anything.
 */
#include "documents/LabelReports.h"

#include "db/Database.h"
#include "db/Failure.h"
#include "documents/Labels.h"
#include "reports/ReportFrame.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/WaitCursor.h"
#include "schema/Catalogue.h"

#include <algorithm>
#include <cmath>

namespace oe {

using reports::IdListArg;
using reports::ReportRun;

namespace {

// The label lines of the listed orders: one row per order line (per load
// row of the line, with the load's location, for the raw labels).
std::vector<Row> labelLines(Db& db, const QList<qint64>& orderIds, bool withLoads)
{
    // The order address columns are turned into empty text when null, so placeholders and sorting
    // get '' rather than null.
    QString sql = QStringLiteral(
        "SELECT Orders.ID AS OrderID, Orders.OrderDate, Orders.OrderNumber, COALESCE(Orders.ShipTo, '') AS ShipTo, "
        "COALESCE(Orders.ShipToAddress1, '') AS ShipToAddress1, COALESCE(Orders.ShipToAddress2, '') AS ShipToAddress2, "
        "COALESCE(Orders.ShipToCity, '') AS ShipToCity, COALESCE(Orders.ShipToState, '') AS ShipToState, "
        "COALESCE(Orders.ShipToZip, '') AS ShipToZip, OrderItems.Row AS OrderRow, OrderItems.ItemName, "
        "OrderItems.Size1, OrderItems.Size2, OrderItems.Color, OrderItems.Quantity, OrderItems.Shipped, "
        "ItemCategory.Name AS CategoryName, COALESCE(ItemBasePrice.SKU, '') AS CustomerItemSKU");
    // The location and layout columns exist only with loads; ShipLabelJobs reads them and
    // fillShippingLabels does not.
    if (withLoads)
        sql += QStringLiteral(", Location.Address1 AS LocationAddress1, Location.City AS LocationCity, "
                              "Location.State AS LocationState, Location.Zip AS LocationZip, "
                              "COALESCE(ShipLabelFormat.LabelData, '') AS LabelData");
    sql += QStringLiteral(
        " FROM Orders LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
        " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
        " LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
        " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
        " LEFT JOIN ItemBasePrice ON OrderItems.ItemID = ItemBasePrice.StyleID"
        " AND OrderItems.Size1ID = ItemBasePrice.BodyFabricID AND OrderItems.Size2ID = ItemBasePrice.PillowFabricID"
        " AND OrderItems.ColorID = ItemBasePrice.MiscID AND Customer.ID = ItemBasePrice.CustomerID");
    // Each load row of a line becomes its own result row. When the line has no load row,
    // Loads.LocationID is null and the order's own location is used instead.
    if (withLoads)
        sql += QStringLiteral(
            " LEFT JOIN LoadItems ON OrderItems.OrderID = LoadItems.OrderID AND OrderItems.Row = LoadItems.OrderRow"
            " LEFT JOIN Loads ON LoadItems.LoadID = Loads.ID"
            " LEFT JOIN Location ON COALESCE(Loads.LocationID, Orders.LocationID) = Location.ID"
            " LEFT JOIN ShipLabelFormat ON Customer.ShipLabelFormatID = ShipLabelFormat.ID");
    // The ID list is bound as one parameter and expanded by the dialect. Sorting by ship-to, order
    // number, order ID and row keeps the labels for one address together; with loads, LoadItems.ID
    // also orders the load rows within a line.
    sql += QStringLiteral(" WHERE ") + db.dialect().inList(QStringLiteral("Orders.ID"), QStringLiteral(":ids")) +
           QStringLiteral(" ORDER BY COALESCE(Orders.ShipTo, ''), COALESCE(Orders.OrderNumber, ''), Orders.ID, "
                          "OrderItems.Row");
    if (withLoads)
        sql += QStringLiteral(", LoadItems.ID");
    return db.all(sql, {{":ids", QVariant::fromValue(SqlList::ids(orderIds))}});
}

// The units still to ship on a line: Shipped up to Quantity - 1. Counted as
// the columns hold them, so that no quantity wraps.
double unitsToShip(const Row& r)
{
    // For example, Shipped 2 and Quantity 5 give first 2 and last 4, so 3 units; Shipped 5 and
    // Quantity 5 give last 4, which is below first, so 0. Both values are first rounded half to
    // even, so 2.5 counts as 2.
    const double first = RoundHalfEven(r.value(QStringLiteral("Shipped")).toDouble(), 0);
    const double last = RoundHalfEven(r.value(QStringLiteral("Quantity")).toDouble(), 0) - 1;
    return last >= first ? last - first + 1 : 0;
}

// The labels a run makes, refused past what one run prints.
qint64 checkedLabelCount(double labels)
{
    // Written as a negated <=, so a NaN total also fails the test and is refused.
    if (!(labels <= double(kMaxLabelsPerRun)))
        throw Failure(QStringLiteral("These labels come to ") + Format(labels, QStringLiteral("#,##0")) +
                      QStringLiteral(", more than can be printed at one time (") +
                      Format(double(kMaxLabelsPerRun), QStringLiteral("#,##0")) + QStringLiteral(")."));
    // Truncates toward zero; the totals added up here are already whole numbers.
    return qint64(labels);
}

// The labels of the label lines, one per unit still to ship.
qint64 shippingLabelCount(const std::vector<Row>& lines)
{
    double labels = 0;
    for (const Row& r : lines)
        labels += unitsToShip(r);
    return checkedLabelCount(labels);
}

QString str(const Row& r, const char* column)
{
    return CStr(r.value(QString::fromLatin1(column)));
}

report::Output previewOnly()
{
    return report::Output{};
}

} // namespace

QStringList ShipLabelJobs(Db& db, const QList<qint64>& orderIds)
{
    QStringList jobs;
    const std::vector<Row> lines = labelLines(db, orderIds, true);
    // Called only for its limit check, which throws Failure before any label text is built; the
    // count itself is thrown away.
    shippingLabelCount(lines);
    for (const Row& r : lines) {
        const QString label = FillLabelTemplate(
            str(r, "LabelData"),
            {{"#Location.Address1#", str(r, "LocationAddress1")},
             {"#Location.City#", str(r, "LocationCity")},
             {"#Location.State#", str(r, "LocationState")},
             {"#Location.Zip#", str(r, "LocationZip")},
             {"#Orders.ID#", str(r, "OrderID")},
             {"#Orders.OrderNumber#", str(r, "OrderNumber")},
             {"#Orders.ShipTo#", str(r, "ShipTo")},
             {"#Orders.ShipToAddress1#", str(r, "ShipToAddress1")},
             {"#Orders.ShipToAddress2#", str(r, "ShipToAddress2")},
             {"#Orders.ShipToCity#", str(r, "ShipToCity")},
             {"#Orders.ShipToState#", str(r, "ShipToState")},
             {"#Orders.ShipTo.Zip#", str(r, "ShipToZip")},
             {"#OrderItems.Row#", str(r, "OrderRow")},
             {"#OrderItems.ItemName#", str(r, "ItemName")},
             {"#OrderItems.Size1#", str(r, "Size1")},
             {"#OrderItems.Size2#", str(r, "Size2")},
             {"#OrderItems.Color#", str(r, "Color")},
             {"#ItemBasePrice.SKU#", str(r, "CustomerItemSKU")}});
        // repeated() puts the filled layout into one job once per unit, so 3 units give it three
        // times and 0 units give an empty job. An empty layout also gives an empty job.
        jobs << label.repeated(qsizetype(unitsToShip(r)));
    }
    return jobs;
}

void PrintShipLabelsRaw(Db& db, const QString& orderIdList, const QString& printerName)
{
    WaitCursor wait;
    // Jobs are sent one after another in labelLines order; a refused count throws before any job
    // reaches the printer.
    for (const QString& job : ShipLabelJobs(db, IdListArg(orderIdList)))
        RawPrint(job, printerName);
}

namespace {

reports::Table shippingLabelRows(Db& db)
{
    schema::EnsureWorkTable(db, QStringLiteral("tmpShippingLabelReport"));
    return reports::ReportQuery(db, QStringLiteral("SELECT * FROM tmpShippingLabelReport")).tail("ORDER BY ID").rows();
}

// Refills the work table: it is emptied first, then one identical row is inserted per unit still
// to ship on each label line. The table is emptied before the count check, so a refused run leaves
// it empty.
void fillShippingLabels(Db& db, const QList<qint64>& ids)
{
    schema::EnsureWorkTable(db, QStringLiteral("tmpShippingLabelReport"));
    db.exec(QStringLiteral("DELETE FROM tmpShippingLabelReport"));
    const std::vector<Row> lines = labelLines(db, ids, false);
    shippingLabelCount(lines);
    for (const Row& r : lines) {
        const Params p{{":OrderID", r.value(QStringLiteral("OrderID"))},
                       {":OrderDate", r.value(QStringLiteral("OrderDate"))},
                       {":OrderNumber", r.value(QStringLiteral("OrderNumber"))},
                       {":Customer", r.value(QStringLiteral("ShipTo"))},
                       {":Address1", r.value(QStringLiteral("ShipToAddress1"))},
                       {":Address2", r.value(QStringLiteral("ShipToAddress2"))},
                       {":City", r.value(QStringLiteral("ShipToCity"))},
                       {":State", r.value(QStringLiteral("ShipToState"))},
                       {":Zip", r.value(QStringLiteral("ShipToZip"))},
                       {":ItemName", r.value(QStringLiteral("ItemName"))},
                       {":Size1", r.value(QStringLiteral("Size1"))},
                       {":Size2", r.value(QStringLiteral("Size2"))},
                       {":Color", r.value(QStringLiteral("Color"))},
                       {":CategoryName", r.value(QStringLiteral("CategoryName"))},
                       {":CustomerItemSKU", r.value(QStringLiteral("CustomerItemSKU"))}};
        // Counts down from the units to ship, so a line with 0 units inserts nothing.
        for (qint64 i = qint64(unitsToShip(r)); i > 0; --i)
            db.exec(QStringLiteral("INSERT INTO tmpShippingLabelReport (OrderID, OrderDate, OrderNumber, Customer, "
                                   "Address1, Address2, City, State, Zip, ItemName, Size1, Size2, Color, CategoryName, "
                                   "CustomerItemSKU) VALUES (:OrderID, :OrderDate, :OrderNumber, :Customer, :Address1, "
                                   ":Address2, :City, :State, :Zip, :ItemName, :Size1, :Size2, :Color, :CategoryName, "
                                   ":CustomerItemSKU)"),
                    p);
    }
}

ReportRun labelRun(const char* definition)
{
    ReportRun run;
    run.definition = QString::fromLatin1(definition);
    run.header = report::CompanyHeader::None;
    run.output = previewOnly();
    return run;
}

// The box label table, emptied for a new run.
void clearBoxLabels(Db& db)
{
    schema::EnsureWorkTable(db, QStringLiteral("tmpItemBoxLabelRptPO"));
    db.exec(QStringLiteral("DELETE FROM tmpItemBoxLabelRptPO"));
}

// Inserts the same row copies times; a copies value of 0 or less inserts nothing.
void insertBoxLabel(Db& db, const Params& p, qint64 copies)
{
    for (qint64 i = 0; i < copies; ++i)
        db.exec(QStringLiteral("INSERT INTO tmpItemBoxLabelRptPO (PONumber, POLineNumber, PODate, ItemID, ItemName, "
                               "ItemDescription, VendorPartNumber, Height, Width, Depth, Cubes, Weight) VALUES "
                               "(:po, :line, :date, :item, :name, :description, :part, :height, :width, :depth, "
                               ":cubes, :weight)"),
                p);
}

// The label's style columns; a measure that is null counts as 0.
Params boxLabelParams(const Row& r, const QVariant& po, const QVariant& line, const QVariant& date, const QVariant& item)
{
    auto measure = [&](const char* c) { return QVariant(r.value(QString::fromLatin1(c)).toDouble()); };
    return {{":po", po},
            {":line", line},
            {":date", date},
            {":item", item},
            {":name", r.value(QStringLiteral("ItemName"))},
            {":description", r.value(QStringLiteral("Description"))},
            {":part", r.value(QStringLiteral("VendorPartNumber"))},
            {":height", measure("Height")},
            {":width", measure("Width")},
            {":depth", measure("Depth")},
            {":cubes", measure("Cubes")},
            {":weight", measure("Weight")}};
}

// The order column is spliced into the SQL text, so callers pass only fixed column names. ID
// breaks ties, so the copies keep their insertion order.
reports::Table boxLabelRows(Db& db, const char* order)
{
    schema::EnsureWorkTable(db, QStringLiteral("tmpItemBoxLabelRptPO"));
    return reports::ReportQuery(db, QStringLiteral("SELECT * FROM tmpItemBoxLabelRptPO"))
        .tail(QStringLiteral("ORDER BY %1, ID").arg(QString::fromLatin1(order)))
        .rows();
}

reports::Table kitRows(Db& db, const QList<qint64>& ids)
{
    return reports::ReportQuery(db, QStringLiteral("SELECT KitID, KitName, DateAdded FROM Kit"))
        .where(db.dialect().inList(QStringLiteral("KitID"), QStringLiteral(":kits")),
               {{":kits", QVariant::fromValue(SqlList::ids(ids))}})
        .tail(QStringLiteral("ORDER BY KitName"))
        .rows();
}

} // namespace

// The IDs are captured by value for the work-table fill, which runs inside the report run. When
// preview is false, the default output is replaced by Output{false, 1, false, true}.
std::shared_ptr<report::Report> PrintShipLabelsReport(Db& db, const QString& orderIdList, bool preview)
{
    const QList<qint64> ids = IdListArg(orderIdList);
    ReportRun run = labelRun("crptShippingLabelReport");
    run.workTable = [ids](Db& d) { fillShippingLabels(d, ids); };
    if (!preview)
        run.output = report::Output{false, 1, false, true};
    return reports::RunReport(db, run, shippingLabelRows);
}

std::shared_ptr<report::Report> ShowItemBoxLabels(Db& db, const QString& itemIdList, const QString& labelsPerItem)
{
    const QList<qint64> ids = IdListArg(itemIdList);
    // For example, "2.7" floors to 2 copies per item, a value of 0 or less gives 0, and anything
    // above 100000 is held at 100000. This path does not call checkedLabelCount, so the cap
    // applies per item.
    const double asked = std::floor(Val(labelsPerItem));
    const int copies = asked > 0 ? int(std::min(asked, 100000.0)) : 0;
    ReportRun run = labelRun("crptItemBoxLabelRptPO");
    run.workTable = [ids, copies](Db& d) {
        clearBoxLabels(d);
        // Item box labels carry today's date and 0 as the PO number and line.
        const QDate today = Clock::today();
        for (const Row& r : d.all(QStringLiteral("SELECT ID, Name AS ItemName, Description, VendorPartNumber, Height, "
                                                 "Width, Depth, Cubes, Weight FROM Item WHERE ") +
                                      d.dialect().inList(QStringLiteral("ID"), QStringLiteral(":ids")),
                                  {{":ids", QVariant::fromValue(SqlList::ids(ids))}}))
            insertBoxLabel(d, boxLabelParams(r, 0, 0, today, r.value(QStringLiteral("ID"))), copies);
    };
    return reports::RunReport(db, run, [](Db& d) { return boxLabelRows(d, "ItemName"); });
}

std::shared_ptr<report::Report> ShowPOBoxLabels(Db& db, const QString& poNumber)
{
    // A PO number that is not a whole number leaves ok false; the run still goes ahead, with an
    // emptied table and no rows.
    bool ok = false;
    const qint64 po = poNumber.trimmed().toLongLong(&ok);
    ReportRun run = labelRun("crptItemBoxLabelRptPO");
    run.workTable = [po, ok](Db& d) {
        clearBoxLabels(d);
        if (!ok)
            return;
        const std::vector<Row> lines = d.all(
                 QStringLiteral("SELECT PurchaseOrderItems.ItemNumber, PurchaseOrderItems.Item, PurchaseOrderItems.Quantity, "
                                "PurchaseOrderItems.Received, Item.Name AS ItemName, Item.Description, "
                                "Item.VendorPartNumber, Item.Height, Item.Width, Item.Depth, Item.Cubes, Item.Weight, "
                                "PurchaseOrder.PODate FROM PurchaseOrderItems "
                                "LEFT JOIN Item ON PurchaseOrderItems.Item = Item.ID "
                                "LEFT JOIN PurchaseOrder ON PurchaseOrderItems.PO = PurchaseOrder.PO "
                                "WHERE PurchaseOrderItems.PO = :po ORDER BY PurchaseOrderItems.ID"),
                 {{":po", po}});
        // A box label for each unit of a line not received yet.
        const auto labelsOf = [](const Row& r) {
            const double quantity = Val(CStr(r.value(QStringLiteral("Quantity"))));
            const double received = Val(CStr(r.value(QStringLiteral("Received"))));
            if (quantity <= received)
                return 0.0;
            // For example, Quantity 10 and Received 7 give 9 - 7 + 1 = 3 labels; Received 10 or
            // more returns 0 before this line.
            return std::max(RoundHalfEven(quantity - 1, 0) - RoundHalfEven(received, 0) + 1, 0.0);
        };
        double labels = 0;
        for (const Row& r : lines)
            labels += labelsOf(r);
        // Both passes use the same lambda, so the total that was checked matches what is inserted.
        checkedLabelCount(labels);
        for (const Row& r : lines)
            insertBoxLabel(d,
                           boxLabelParams(r, po, r.value(QStringLiteral("ItemNumber")), r.value(QStringLiteral("PODate")),
                                          r.value(QStringLiteral("Item"))),
                           qint64(labelsOf(r)));
    };
    // PO box labels are sorted by PO line number and item box labels by item name; both read the
    // same work table.
    return reports::RunReport(db, run, [](Db& d) { return boxLabelRows(d, "POLineNumber"); });
}

std::shared_ptr<report::Report> ShowKitTags(Db& db, const QString& kitIdList)
{
    const QList<qint64> ids = IdListArg(kitIdList);
    return reports::RunReport(db, labelRun("crptKitTags"), [ids](Db& d) { return kitRows(d, ids); });
}

// The box-label source reads the table in item-name order whatever filled it, and the kit source
// passes an empty kit list.
void RegisterLabelReportSources()
{
    reports::RegisterSource(QStringLiteral("crptShippingLabelReport"), shippingLabelRows);
    reports::RegisterSource(QStringLiteral("crptItemBoxLabelRptPO"),
                            [](Db& d) { return boxLabelRows(d, "ItemName"); });
    reports::RegisterSource(QStringLiteral("crptKitTags"), [](Db& d) { return kitRows(d, {}); });
}

} // namespace oe
