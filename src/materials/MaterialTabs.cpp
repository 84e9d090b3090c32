/*
 * Builds the data and grids behind the raw-material tabs: open sales-order lines that use the
 * material, open purchase-order lines with their deliveries, receipts, stock movements and related
 * materials from the same style groups. Each query function binds its parameters by name and can
 * add a plant filter through plantCondition; ordering goes through nullsFirst so NULL keys come
 * first. OpenSalesOrderNeeds also works out each line's quantity and adds it to an age bucket
 * chosen by OrderAgeWeek. The Fill functions take those rows and write them into a Grid between
 * StartGridRebuild and FinishGridRebuild, setting alignment and date types before the finish call.
 */
#include "materials/MaterialTabs.h"

#include "materials/CombinedBOM.h"
#include "runtime/Format.h"
#include "runtime/GridRebuild.h"

#include <algorithm>

namespace oe::materials {

namespace {

// The schedule text shown when a sales line has no schedule row.
const char* const kNotScheduled = "Not Scheduled";

// An ORDER BY key that puts NULL first on both engines.
QString nullsFirst(const QString& expr) { return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1").arg(expr); }

// An unscheduled line (a NULL schedule-row ID) gives "Not Scheduled". A scheduled row whose date
// will not convert gives an empty string. Otherwise the date is month/day/year with no zero
// padding, so month 3 and day 5 give "3/5/" followed by the four-digit year.
QString scheduleText(const QVariant& scheduleItem, const QVariant& day)
{
    if (scheduleItem.isNull())
        return QString::fromLatin1(kNotScheduled);
    const QDate d = toDate(day);
    return d.isValid() ? QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year()) : QString();
}

// The four names of an order line joined by " | ", or empty when one is
// missing.
QString itemDesc(const Row& r)
{
    QStringList parts;
    for (const char* col : {"ItemName", "Size1", "Size2", "Color"}) {
        const QVariant v = r.value(QString::fromLatin1(col));
        if (v.isNull())
            return {};
        parts << v.toString();
    }
    return parts.join(QStringLiteral(" | "));
}

// Does nothing when no plant is given, so the list stays company-wide. Otherwise it appends the
// caller's SQL fragment and binds :plant, and the fragment must use that exact name.
void plantCondition(QString& sql, Params& p, std::optional<qint64> plant, const char* condition)
{
    if (!plant)
        return;
    sql += QLatin1String(condition);
    p.push_back({QStringLiteral(":plant"), *plant});
}

} // namespace

// Anything up to 7 days old falls in bucket 0, including an order date after today, which gives a
// negative age. Past that, the bucket is (age - 1) / 7, capped at kOrderAgeWeeks - 1. For example,
// 8 days gives 7/7 = 1, 14 days gives 13/7 = 1, 15 days gives 2, and 50 days gives 7, which is
// capped to 6. An invalid date goes straight to the last bucket.
int OrderAgeWeek(const QDate& orderDate, const QDate& today)
{
    if (!orderDate.isValid())
        return kOrderAgeWeeks - 1;
    const qint64 age = orderDate.daysTo(today);
    if (age <= 7)
        return 0;
    return int(std::min<qint64>(kOrderAgeWeeks - 1, (age - 1) / 7));
}

// Builds the same SELECT twice, once over the Detail bill lines and once over the Engineering bill
// lines, and joins them with UNION ALL. A line reached by both bills therefore shows up once for
// each. Both branches take the same :mat, :void and :closed bindings, and the same plant text, so
// :plant is bound once and used in both.
SalesOrderNeeds OpenSalesOrderNeeds(Db& db, qint64 materialId, SalesNeed rule, std::optional<qint64> plant,
                                    const QDate& today)
{
    BillColumns bill;
    bill.columns = {QStringLiteral("COALESCE(L.Qty, 0) AS BOMQty")};
    bill.where = QStringLiteral("L.BOMItemID = :mat");
    Params p{{QStringLiteral(":mat"), materialId},
             {QStringLiteral(":void"), QStringLiteral("Void")},
             {QStringLiteral(":closed"), QStringLiteral("Closed")}};
    // The plant test is a subquery on ScheduleItems.LineID. Unscheduled lines have a NULL LineID,
    // so they drop out whenever a plant is given.
    QString plantLines;
    plantCondition(plantLines, p, plant, " AND ScheduleItems.LineID IN (SELECT ID FROM Lines WHERE PlantID = :plant)");
    // TotalCut is a correlated sum of QtyCut over every schedule row of the order line. The LEFT
    // JOIN to ScheduleItems repeats the line once per schedule row, but each copy carries the same
    // TotalCut.
    const auto branch = [&](Bill b) {
        return QStringLiteral(
                   "SELECT Orders.ID, Customer.Name AS Customer, Orders.OrderDate, Orders.RequestedShipDate, Orders.OrderNumber,"
                   " Orders.Status, OrderItems.Row, OrderItems.ItemName, OrderItems.Size1, OrderItems.Size2, OrderItems.Color,"
                   " COALESCE(OrderItems.Quantity, 0) - COALESCE(OrderItems.Shipped, 0) AS Pieces, ScheduleItems.ID AS SIID,"
                   " Schedule.ScheduleDate, COALESCE(ScheduleItems.QtyCut, 0) AS QtyCut, ScheduleItems.Qty AS SIQty,"
                   " BOM.BOMQty, (SELECT COALESCE(SUM(T.QtyCut), 0) FROM ScheduleItems T WHERE T.OrderID = OrderItems.OrderID"
                   " AND T.OrderRow = OrderItems.Row) AS TotalCut FROM (") +
            BillLinesSql(b, bill) + QStringLiteral(") BOM") + BillToOrderLinesSql(b) +
            QStringLiteral(" LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                           " LEFT JOIN ScheduleItems ON ScheduleItems.OrderID = OrderItems.OrderID"
                           " AND ScheduleItems.OrderRow = OrderItems.Row"
                           " LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID"
                           " WHERE COALESCE(OrderItems.Quantity, 0) - COALESCE(OrderItems.Shipped, 0) <> 0"
                           " AND Orders.Status IS NOT NULL AND Orders.Status NOT IN (:void, :closed)") +
            plantLines;
    };
    // The outer SELECT exists so ORDER BY can use the column alias Customer across both union
    // branches. ID and Row break ties, so the rows come out in a fixed order.
    const QString sql = QStringLiteral("SELECT * FROM (") + branch(Bill::Detail) + QStringLiteral(" UNION ALL ") +
        branch(Bill::Engineering) + QStringLiteral(") X ORDER BY ") + nullsFirst(QStringLiteral("Customer")) +
        QStringLiteral(", ID, Row");
    SalesOrderNeeds out;
    for (const Row& r : db.all(sql, p)) {
        const double pieces = r.value("Pieces").toDouble();
        // A line whose open pieces are all cut needs nothing more.
        if (!(pieces > r.value("TotalCut").toDouble()))
            continue;
        // The Status column is selected but not copied here, so n.status keeps its
        // default-constructed value.
        SalesOrderNeed n;
        n.orderId = r.value("ID").toLongLong();
        n.orderNumber = r.value("OrderNumber");
        n.orderDate = toDate(r.value("OrderDate"));
        n.requestedShipDate = toDate(r.value("RequestedShipDate"));
        n.scheduleDate = scheduleText(r.value("SIID"), r.value("ScheduleDate"));
        n.customer = r.value("Customer");
        n.row = r.value("Row").toInt();
        n.itemDesc = itemDesc(r);
        n.qtyCut = r.value("QtyCut").toDouble();
        // A line not scheduled yet stands for its open pieces: what it
        // shipped is needed no more.
        const QVariant siQty = r.value("SIQty");
        // If the row has no schedule, or its schedule quantity is NULL, schedQty falls back to the
        // line's open pieces.
        n.schedQty = r.value("SIID").isNull() || siQty.isNull() ? pieces : siQty.toDouble();
        const double bomQty = r.value("BOMQty").toDouble();
        // Take open pieces 10, schedule quantity 4, QtyCut 1 and bill quantity 2.5. SchedulePieces
        // gives 4 × 2.5 = 10. OpenLessCut gives (10 − 1) × 2.5 = 22.5, where the cut subtracted is
        // only this schedule row's.
        n.qtyNeeded = (rule == SalesNeed::SchedulePieces ? n.schedQty : pieces - n.qtyCut) * bomQty;
        // byAge has kOrderAgeWeeks slots, and OrderAgeWeek never returns more than kOrderAgeWeeks
        // − 1, so the index stays in range.
        out.byAge[size_t(OrderAgeWeek(n.orderDate, today))] += n.qtyNeeded;
        out.rows.push_back(std::move(n));
    }
    return out;
}

// The open quantity must be non-zero, so a line received past its quantity (a negative open
// quantity) is still listed.
std::vector<Row> OpenPurchaseLines(Db& db, qint64 materialId, std::optional<qint64> plant)
{
    QString sql = QStringLiteral(
        "SELECT PurchaseOrder.ID, Vendor.Name AS VendorName,"
        " COALESCE(PurchaseOrderItems.Quantity, 0) - COALESCE(PurchaseOrderItems.Received, 0) AS QtyOpen,"
        " PurchaseOrder.PODate, PurchaseOrder.ShipDate, PurchaseOrder.ETA, PurchaseOrder.Status, PurchaseOrderItems.Row"
        " FROM PurchaseOrder JOIN PurchaseOrderItems ON PurchaseOrder.ID = PurchaseOrderItems.POID"
        " LEFT JOIN Vendor ON PurchaseOrder.VendorID = Vendor.ID"
        " WHERE PurchaseOrder.Status = :open AND PurchaseOrderItems.ItemID = :mat"
        " AND COALESCE(PurchaseOrderItems.Quantity, 0) - COALESCE(PurchaseOrderItems.Received, 0) <> 0");
    Params p{{QStringLiteral(":open"), QStringLiteral("Open")}, {QStringLiteral(":mat"), materialId}};
    plantCondition(sql, p, plant, " AND PurchaseOrder.PlantID = :plant");
    sql += QStringLiteral(" ORDER BY PurchaseOrder.ID, PurchaseOrderItems.Row");
    return db.all(sql, p);
}

// Within one line, deliveries with no date come first, then the rest in date order, with quantity
// breaking ties.
std::vector<Row> PurchaseLineDeliveries(Db& db, qint64 poId, qint64 row)
{
    return db.all(QStringLiteral("SELECT DeliveryDate, Qty FROM PurchaseOrderDelivery WHERE POID = :po AND Row = :row"
                                 " ORDER BY ") +
                      nullsFirst(QStringLiteral("DeliveryDate")) + QStringLiteral(", ") + nullsFirst(QStringLiteral("Qty")),
                  {{QStringLiteral(":po"), poId}, {QStringLiteral(":row"), row}});
}

// PurchaseOrder is joined with LEFT JOIN, so without a plant a receipt whose purchase order is
// missing still appears. With a plant, the WHERE test on PurchaseOrder.PlantID drops such a
// receipt.
std::vector<Row> MaterialReceipts(Db& db, qint64 materialId, std::optional<qint64> plant)
{
    QString sql = QStringLiteral(
        "SELECT R.POID, Vendor.Name AS VendorName, R.Received, PurchaseOrder.PODate, PurchaseOrder.ShipDate, R.ReceiptDate,"
        " PurchaseOrder.Status, R.Row FROM PurchaseOrderReceiptHistory R"
        " LEFT JOIN PurchaseOrder ON R.POID = PurchaseOrder.ID LEFT JOIN Vendor ON PurchaseOrder.VendorID = Vendor.ID"
        " WHERE R.ItemID = :mat");
    Params p{{QStringLiteral(":mat"), materialId}};
    plantCondition(sql, p, plant, " AND PurchaseOrder.PlantID = :plant");
    sql += QStringLiteral(" ORDER BY ") + nullsFirst(QStringLiteral("R.ReceiptDate")) + QStringLiteral(", R.POID, R.Row");
    return db.all(sql, p);
}

// The log picks which table to read. Only the per-plant table gets the plant test, so a plant
// passed with MovementLog::Company is ignored. AdjQty <> 0 also excludes rows where AdjQty is
// NULL.
std::vector<Row> MaterialMovements(Db& db, qint64 materialId, MovementLog log, std::optional<qint64> plant)
{
    QString sql = QStringLiteral("SELECT ID, EnteredDate, AdjQty, Notes, EnteredBy FROM %1 WHERE BOMItemID = :mat AND AdjQty <> 0")
                      .arg(log == MovementLog::ByPlant ? QStringLiteral("BOMAdjustmentsLocation") : QStringLiteral("BOMAdjustments"));
    Params p{{QStringLiteral(":mat"), materialId}};
    if (log == MovementLog::ByPlant)
        plantCondition(sql, p, plant, " AND LocationID = :plant");
    // Newest first, undated last.
    sql += QStringLiteral(" ORDER BY CASE WHEN EnteredDate IS NULL THEN 1 ELSE 0 END, EnteredDate DESC, ID DESC");
    return db.all(sql, p);
}

// The subquery finds every style group that contains a SKU whose bill links to the material. The
// outer LEFT JOINs then list every SKU in those groups with all of its bill lines, so a SKU with
// no bill appears once with NULL material columns. The trailing ID keys keep rows with equal names
// in a fixed order.
std::vector<Row> RelatedMaterials(Db& db, qint64 materialId)
{
    return db.all(
        QStringLiteral("SELECT StyleGroup.ID, StyleGroup.Name AS GroupName, Item.ID AS StyleID, Item.Name AS Style,"
                       " BOMItem.ID AS BOMItemID, BOMItem.Name AS BOMItemName, BOMItemLink.Qty AS BOMQty"
                       " FROM StyleGroup LEFT JOIN StyleGroupMap ON StyleGroup.ID = StyleGroupMap.GroupID"
                       " LEFT JOIN ItemDetail ON StyleGroupMap.ItemID = ItemDetail.AutoID"
                       " LEFT JOIN Item ON ItemDetail.ItemID = Item.ID"
                       " LEFT JOIN BOMItemLink ON ItemDetail.AutoID = BOMItemLink.ItemDetailAutoID"
                       " LEFT JOIN BOMItem ON BOMItemLink.BOMItemID = BOMItem.ID"
                       " WHERE StyleGroup.ID IN (SELECT M.GroupID FROM BOMItemLink U"
                       " JOIN ItemDetail UD ON UD.AutoID = U.ItemDetailAutoID JOIN StyleGroupMap M ON M.ItemID = UD.AutoID WHERE U.BOMItemID = :mat)"
                       " ORDER BY ") +
            nullsFirst(QStringLiteral("StyleGroup.Name")) + QStringLiteral(", ") + nullsFirst(QStringLiteral("Item.Name")) +
            QStringLiteral(", ") + nullsFirst(QStringLiteral("BOMItem.Name")) +
            QStringLiteral(", StyleGroup.ID, ItemDetail.AutoID, BOMItem.ID"),
        {{QStringLiteral(":mat"), materialId}});
}

// ---- the grids

namespace {

// A date read as a value and a date read as its text both reach the grid through CStr of a QDate,
// so they look the same. Only a string of at most ten characters that parses as yyyy-MM-dd is
// converted; a longer text such as one with a time part stays as it is.
QString cell(const QVariant& v)
{
    // A date column read through a compound query may come as its text.
    if (v.typeId() == QMetaType::QString) {
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        if (d.isValid() && v.toString().size() <= 10)
            return CStr(QVariant(d));
    }
    return CStr(v);
}

// Reads each row by position, so the query's column order must match headers. The extra reserved
// row is for the header row. It does not finish the rebuild; the caller sets alignment and then
// calls FinishGridRebuild.
void fillRows(Grid& g, const QStringList& headers, const std::vector<Row>& rows)
{
    StartGridRebuild(g, headers);
    g.reserveRows(int(rows.size()) + 1);
    for (const Row& r : rows) {
        QStringList cells;
        for (int i = 0; i < headers.size(); ++i)
            cells << cell(r.value(i));
        g.AddCells(cells);
    }
}

// Both ends of the range are included, and the fixed (header) cell of each column is centred too.
void centre(Grid& g, int from, int to)
{
    for (int c = from; c <= to; ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
}

} // namespace

void FillSalesOrderGrid(Grid& g, const SalesOrderNeeds& needs)
{
    // The "Pcs Open" column shows schedQty rather than the raw open pieces.
    StartGridRebuild(g, {"ID", "Order", "Order Date", "Req. Ship Date", "Sched. Date", "Customer", "Row", "Item", "Pcs Open",
                         "BOM Pcs", "Status", "Pcs Cut"});
    g.reserveRows(int(needs.rows.size()) + 1);
    for (const SalesOrderNeed& n : needs.rows)
        g.AddCells(QStringList{QString::number(n.orderId), CStr(n.orderNumber), CStr(QVariant(n.orderDate)),
                               CStr(QVariant(n.requestedShipDate)), n.scheduleDate, CStr(n.customer), QString::number(n.row),
                               n.itemDesc, CStr(n.schedQty), CStr(n.qtyNeeded), CStr(n.status), CStr(n.qtyCut)});
    // Centres ID through Pcs Open; BOM Pcs, Status and Pcs Cut keep the grid's default alignment.
    centre(g, SOCol::ID, SOCol::PcsOpen);
    // Marking these columns as dates makes them sort as dates rather than as text.
    for (int c : {SOCol::OrderDate, SOCol::ReqShipDate, SOCol::SchedDate})
        g.setColDataType(c, GridDataType::Date);
    FinishGridRebuild(g);
}

QString OrderAgeText(double qty) { return Format(qty, QStringLiteral("#,##0.00")); }

// Starts at row 1 to skip the header. It re-parses the displayed BOM Pcs text with Val, so the sum
// comes from what the grid shows, not from SalesOrderNeeds.
double SelectedBomPcs(const Grid& g)
{
    double sum = 0;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.IsSelected(r))
            sum += Val(g.TextMatrix(r, SOCol::BomPcs));
    return sum;
}

void FillPurchaseLineGrid(Grid& g, const std::vector<Row>& rows)
{
    fillRows(g, {"PO", "Vendor", "Qty Open", "Order Date", "Ship Date", "ETA", "Status", "Row"}, rows);
    centre(g, POCol::PO, POCol::Status);
    FinishGridRebuild(g);
}

void FillDeliveryGrid(Grid& g, const std::vector<Row>& rows)
{
    fillRows(g, {"Date", "Qty"}, rows);
    // The delivery grid has only the date and quantity columns, 0 and 1, and both are centred.
    centre(g, 0, 1);
    FinishGridRebuild(g);
}

void FillReceiptGrid(Grid& g, const std::vector<Row>& rows)
{
    fillRows(g, {"PO", "Vendor", "Qty Received", "Order Date", "Ship Date", "Receipt Date", "Status", "Row"}, rows);
    centre(g, ReceiptCol::PO, ReceiptCol::Status);
    FinishGridRebuild(g);
}

void FillMovementGrid(Grid& g, const std::vector<Row>& rows)
{
    fillRows(g, {"ID", "Date", "Qty", "Notes", "Entered By"}, rows);
    centre(g, HistoryCol::ID, HistoryCol::EnteredBy);
    g.setColDataType(HistoryCol::Date, GridDataType::Date);
    FinishGridRebuild(g);
}

// The three name columns are left-aligned. The group, style and material IDs stay in the grid but
// hidden, so code that reads the grid can still get them.
void FillRelatedGrid(Grid& g, const std::vector<Row>& rows)
{
    fillRows(g, {"Group ID", "Group", "Style ID", "Style", "BOMItemID", "BOM Item", "BOM Qty"}, rows);
    for (int c : {RelatedCol::Group, RelatedCol::Style, RelatedCol::BOMItem}) {
        g.setColAlignment(c, GridAlign::Left);
        g.setFixedAlignment(c, GridAlign::Left);
    }
    centre(g, RelatedCol::BOMQty, RelatedCol::BOMQty);
    for (int c : {RelatedCol::GroupID, RelatedCol::StyleID, RelatedCol::BOMItemID})
        g.setColHidden(c, true);
    FinishGridRebuild(g);
}

} // namespace oe::materials
