/*
 * Builds the carrier's order feed and advance ship notice (ASN) as report tables from one column
 * table, kColumns, whose entries each carry an SQL expression for each list. run keeps the entries
 * that have an expression for the chosen list and rewrites their %LEFT..% markers for the engine's
 * dialect. It then appends the list's helper columns and either places the select list in the %1
 * of the FROM text or prefixes SELECT. Cells whose kind is not Cell::Sql are built here from the
 * helper columns that follow the listed ones, which is how the date texts come out alike on both
 * engines. The ASN can be recast into the order feed's layout, and both lists are shown through
 * one report definition.
 */
#include "shipping/CarrierFeed.h"

#include "reports/ReportFrame.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"

#include <cmath>

namespace oe::shipping {

namespace {

// How a column's cell is made: by its SQL expression, or here from the
// helper columns that follow the listed ones.
enum class Cell { Sql, OrderShipDate, OrderDeliveryDate, OrderState, LineState, RequestedDelivery };

// One output column: its header name and, for each list, an expression and the kind of cell to
// make. A nullptr expression drops the column from that list, so the same column can sit at
// different positions in the two lists.
struct FeedColumn {
    const char* name;
    // The order feed's expression; nullptr when the feed lacks the column.
    const char* feed;
    // The ASN's expression; nullptr when the ASN lacks it.
    const char* asn;
    // Only a kind other than Sql reads the helper columns. The order feed's helpers are, in order,
    // the order state, the order's latest schedule date, the line state and the line's schedule
    // date. The ASN's single helper is the requested delivery date.
    Cell feedCell = Cell::Sql;
    Cell asnCell = Cell::Sql;
};

// Texts of citext columns are joined as plain text on PostgreSQL.
#define T(x) "CAST(" x " AS TEXT)"

// Order matters: it is the output column order of both lists. run also maps the kept entries to
// query positions 0..n-1 by walking this array, so inserting an entry shifts every later column.
// The %LEFT12(...)% and %LEFT80(...)% markers are not SQL; expression replaces them before the
// statement is prepared. Where an entry's kind is not Sql for a list, that list's expression only
// holds the column's place in the select list.
const FeedColumn kColumns[] = {
    {"TradePartner", "'TRELMOKS'", "'TRELMOKS'"},
    {"PrimaryReferenceNumber", "Orders.ID", "Orders.ID"},
    {"OrderType", "'ORDER'", "'ORDER'"},
    {"OrderStatus", "'Create'", "'Create'"},
    {"ShipFromCode", "'VLSP' || COALESCE(" T("Plants.Name") ", '')", "'VLSP1'"},
    {"ShipFromOrganization", "COALESCE(Plants.Address1, '')", "'Veltra Furniture'"},
    {"ShipFromAddress", "COALESCE(Plants.Address2, '')", "Location.Address1"},
    {"ShipFromAddress2", "''", "COALESCE(Location.Address2, '')"},
    {"ShipFromCity", "COALESCE(Plants.City, '')", "Location.City"},
    {"ShipFromState", "COALESCE(Plants.State, '')", "Location.State"},
    {"ShipFromCountry", "'USA'", "'USA'"},
    {"ShipFromZip", "COALESCE(Plants.Zip, '')", "Location.Zip"},
    {"ShipFromContactName", "COALESCE(Plants.Address1, '')", "''"},
    {"ShipFromPhone", "'999-999-9999'", "''"},
    {"ShipFromPhone2", "''", "''"},
    {"ShipFromEmail", "''", "''"},
    {"ShipFromEmail2", "''", "''"},
    {"ShipDate", "NULL", "NULL", Cell::OrderShipDate, Cell::RequestedDelivery},
    {"ShipTimeBegin", "''", nullptr},
    {"ShipTimeEnd", "''", nullptr},
    {"DeliveryDate", "NULL", "NULL", Cell::OrderDeliveryDate, Cell::RequestedDelivery},
    {"DeliveryTimeBegin", "''", nullptr},
    {"DeliveryTimeEnd", "''", nullptr},
    {"ReceiverCode", "Customer.ID", "Customer.ID"},
    {"ReceiverOrganization", "Customer.Name", "Customer.Name"},
    {"ReceiverAddress", "Orders.ShipToAddress1", "Orders.ShipToAddress1"},
    {"ReceiverAddress2", "COALESCE(Orders.ShipToAddress2, '')", "COALESCE(Orders.ShipToAddress2, '')"},
    {"ReceiverCity", "Orders.ShipToCity", "Orders.ShipToCity"},
    {"ReceiverState", "Orders.ShipToState", "Orders.ShipToState"},
    {"ReceiverCountry", "'USA'", "'USA'"},
    {"ReceiverZip", "Orders.ShipToZip", "Orders.ShipToZip"},
    {"ReceiverContactName",
     "CASE WHEN COALESCE(Orders.ShipToContact, '') <> '' THEN COALESCE(Orders.ShipToContact, '') ELSE Customer.Name END",
     "Orders.ShipToContact"},
    {"ReceiverPhone", "CASE WHEN COALESCE(Orders.ShipToPhone1, '') <> '' THEN %LEFT12(Orders.ShipToPhone1)% ELSE '999-999-9999' END",
     "Orders.ShipToPhone1"},
    {"ReceiverPhone2", "%LEFT12(Orders.ShipToPhone2)%", "Orders.ShipToPhone2"},
    {"ReceiverEmail", "Orders.ShipToEmail", "Orders.ShipToEmail"},
    {"ReceiverEmail2", "''", "''"},
    {"OrderComments", "Orders.Memo", "Orders.Memo"},
    {"Manufacturer", "'Veltra Furniture'", "'Veltra Furniture'"},
    {"ProductCategory", "'UPHOLSTERY'", nullptr},
    {"ModelNumber", "OrderItems.ItemName", "''"},
    {"ProductionDescription",
     "%LEFT80(" T("OrderItems.ItemName") " || ' ' || " T("OrderItems.Size1") " || '/' || " T("OrderItems.Size2") " || '/' || "
     T("OrderItems.Color") ")%",
     T("OrderItems.ItemName") " || ' ' || " T("OrderItems.Size1") " || ':' || " T("OrderItems.Size2") " || ':' || "
     T("OrderItems.Color")},
    {"SKU", "ItemDetail.AutoID", "ItemDetail.ReorderPoint"},
    {"SerialNumber", "''", "ItemSN.ID"},
    {"PartNumber", "OrderItems.Row", "''"},
    {"Quantity", "OrderItems.Quantity - COALESCE(OrderItems.Shipped, 0)", "OrderItems.Quantity"},
    {"QuantityUOM", nullptr, "'EACH'"},
    {"HandlingQuantity", "OrderItems.Quantity - COALESCE(OrderItems.Shipped, 0)", nullptr},
    {"HandlingQuantityUOM", "'EACH'", nullptr},
    {"Weight", "(OrderItems.Quantity - COALESCE(OrderItems.Shipped, 0)) * OrderItems.WeightEach", "OrderItems.WeightExt"},
    {"WeightUOM", "'LBS'", "'POUNDS'"},
    {"Length", "ItemDetail.Depth", "ItemDetail.Depth"},
    {"Width", "ItemDetail.Width", "ItemDetail.Width"},
    {"Height", "ItemDetail.Height", "ItemDetail.Height"},
    {"DimensionUOM", "'INCHES'", "'INCHES'"},
    {"Volume", "OrderItems.CubesEach", "OrderItems.CubesEach"},
    {"VolumeUOM", "'CUBIC FEET'", "'CUBES'"},
    {"DimensionPointQuantity", "(OrderItems.Quantity - COALESCE(OrderItems.Shipped, 0)) * COALESCE(OrderItems.SeatsEach, 0)", nullptr},
    {"Hazmat", "'N'", "'N'"},
    {"TemperatureRequirement", "'AMBIENT'", "'AMBIENT'"},
    {"Stackable", "'Y'", "'Y'"},
    {"ProductionClassification", "'MAJOR'", "''"},
    {"LTLFreightClass", "'50'", "''"},
    {"NMFCItemNumber", "''", "''"},
    {"NMFCSubCode", "''", "''"},
    {"END-CUSTOMR-PRODUCT-UNIT-COST", "0", nullptr},
    {"END-CUSTOMR-PRODUCT-FREIGHT-COST", "0", nullptr},
    {"END-CUSTOMR-PRODUCT-SALES-COST", "0", nullptr},
    {"END-CUSTOMR-ORD-FREIGHT-COST", "0", nullptr},
    {"END-CUSTOMR-ORD-SALES-COST", "0", nullptr},
    {"Service1", "''", "''"},
    {"Service2", "''", "''"},
    {"Service3", "''", "''"},
    {"GroupingID", "''", "''"},
    {"Ref1", "'VELTRA'", "'VELTRA'"},
    {"Ref2", "COALESCE(OrderSeats.OrderSeats, 0)", "COALESCE(OrderSeats.OrderSeats, 0)"},
    {"Ref3", "''", "'ASN'"},
    {"Ref4", "''", "CAST(:trailer AS TEXT)"},
    {"Ref5", "COALESCE(Orders.OrderNumber, '')", "COALESCE(Orders.OrderNumber, '')"},
    {"Ref6", "NULL", "''", Cell::OrderState},
    {"Ref7", "NULL", "''", Cell::LineState},
    {"Ref8", "''", "''"},
    {"Ref9", "''", "''"},
    {"Ref10", "''", "''"},
    {"Ref11", "''", "''"},
    {"Ref12", "''", "''"},
    {"Ref13", "''", "''"},
    {"Ref14", "''", "''"},
    {"Ref15", "''", "''"},
    {"Ref16", "''", "''"},
    {"Ref17", "''", "''"},
    {"Ref18", "''", "''"},
    {"Ref19", "Orders.RequestedShipDate", "''"},
    {"Ref20", "Orders.RequestedDeliveryDate", "''"},
    {"Ref21", "''", nullptr},
    {"Ref22", "''", nullptr},
    {"Ref23", "''", nullptr},
    {"Ref24", "''", nullptr},
    {"Ref25", "''", nullptr},
    {"NetworkType", "'LDC Direct'", "'LDC Direct'"},
    {"EOL", "'EOL'", "'EOL'"},
};

#undef T

// Orders that may ship now: open, approved, with an inventory line whose
// first schedule date is on or before the horizon (found from the
// schedules up to the horizon).
const char* const kOrderFeedFrom =
    "WITH Qual AS (SELECT DISTINCT SI.OrderID AS ID FROM ScheduleItems SI"
    " JOIN OrderItems ON OrderItems.OrderID = SI.OrderID AND OrderItems.Row = SI.OrderRow"
    " LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
    " WHERE SI.SchedID IN (SELECT ID FROM Schedule WHERE ScheduleDate <= :horizon) AND COALESCE(Item.NonInventory, 0) <> 1"
    " AND EXISTS (SELECT 1 FROM Orders O WHERE O.ID = SI.OrderID AND O.Status IN ('Open', 'Partially Shipped')"
    " AND O.AppStatus IN ('Approved'))"
    // The line's first schedule item decides; one without a schedule date
    // comes first, so a line that has one never qualifies.
    " AND NOT EXISTS (SELECT 1 FROM ScheduleItems X LEFT JOIN Schedule XS ON X.SchedID = XS.ID"
    " WHERE X.OrderID = SI.OrderID AND X.OrderRow = SI.OrderRow AND XS.ScheduleDate IS NULL))"
    " SELECT %1"
    // From the due orders to their rows, in that order on both engines.
    " FROM Qual CROSS JOIN Orders"
    " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
    " LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
    " LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
    " LEFT JOIN ItemDetail ON Item.ID = ItemDetail.ItemID AND OrderItems.Size1ID = ItemDetail.Size1ID"
    " AND OrderItems.Size2ID = ItemDetail.Size2ID AND OrderItems.ColorID = ItemDetail.ColorID"
    " LEFT JOIN (SELECT OrderID, SUM((COALESCE(Quantity, 0) - COALESCE(Shipped, 0)) * SeatsEach) AS OrderSeats FROM OrderItems"
    " WHERE OrderID IN (SELECT ID FROM Qual) GROUP BY OrderID) OrderSeats ON Orders.ID = OrderSeats.OrderID"
    // The line's latest schedule item on a line that is not a stock line
    // (of two on one day, the later one).
    " LEFT JOIN ScheduleItems SI ON SI.ID = (SELECT X.ID FROM ScheduleItems X LEFT JOIN Schedule XS ON X.SchedID = XS.ID"
    " LEFT JOIN Lines XL ON X.LineID = XL.ID WHERE X.OrderID = OrderItems.OrderID AND X.OrderRow = OrderItems.Row"
    " AND XL.Name NOT LIKE '%Stock%' ORDER BY XS.ScheduleDate DESC NULLS LAST, X.ID DESC LIMIT 1)"
    " LEFT JOIN Schedule SIS ON SI.SchedID = SIS.ID"
    " LEFT JOIN Lines ON SI.LineID = Lines.ID"
    " LEFT JOIN Plants ON Lines.PlantID = Plants.ID"
    // Whether every line and schedule item of the order is ready, and its
    // latest schedule date.
    " LEFT JOIN (SELECT OI.OrderID, SUM(CASE WHEN COALESCE(SI.Qty, OI.Quantity) = COALESCE(SI.QtyScanned, 0)"
    " OR (Lines.Name LIKE '%Stock%' AND COALESCE(SI.PillowNoCut, 0) = 0) THEN 0 ELSE 1 END) AS Ready"
    " FROM OrderItems OI LEFT JOIN ScheduleItems SI ON OI.OrderID = SI.OrderID AND OI.Row = SI.OrderRow"
    " LEFT JOIN Lines ON SI.LineID = Lines.ID WHERE OI.OrderID IN (SELECT ID FROM Qual) GROUP BY OI.OrderID) OrdersReady"
    " ON Orders.ID = OrdersReady.OrderID"
    " LEFT JOIN (SELECT SI.OrderID, MAX(S.ScheduleDate) AS ScheduleDate FROM Schedule S JOIN ScheduleItems SI ON S.ID = SI.SchedID"
    " WHERE SI.OrderID IN (SELECT ID FROM Qual) GROUP BY SI.OrderID) OSched ON Orders.ID = OSched.OrderID"
    " WHERE Orders.ID = Qual.ID"
    " ORDER BY Orders.ID, OrderItems.Row";

// The helper columns of the order feed, after the listed ones.
const char* const kOrderFeedHelpers =
    "CASE WHEN COALESCE(OrdersReady.Ready, 1) = 0 THEN 'Complete' WHEN OSched.ScheduleDate IS NULL THEN 'NA' END,"
    " OSched.ScheduleDate,"
    " CASE WHEN (SI.Qty = SI.QtyScanned OR Lines.Name LIKE '%Stock%') AND COALESCE(SI.PillowNoCut, 0) = 0 THEN 'Complete'"
    " WHEN SIS.ScheduleDate IS NULL THEN 'NA' END,"
    " SIS.ScheduleDate";

// The ASN's FROM part. It has no %1, so run prefixes "SELECT " and the select list. It yields one
// row per unit at :location that is not yet shipped and whose fields match an order line: row,
// item, both fabrics and misc. Units with no matching order are dropped by Orders.ID IS NOT NULL.
// Rows come ordered by order, category (no category first), line and unit.
const char* const kAsnFrom =
    " FROM ItemSN LEFT JOIN OrderItems ON ItemSN.OrderRow = OrderItems.Row AND ItemSN.OrderID = OrderItems.OrderID"
    " AND ItemSN.StyleID = OrderItems.ItemID AND ItemSN.BodyFabricID = OrderItems.Size1ID"
    " AND ItemSN.PillowFabricID = OrderItems.Size2ID AND ItemSN.MiscID = OrderItems.ColorID"
    " LEFT JOIN Orders ON OrderItems.OrderID = Orders.ID"
    " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
    " LEFT JOIN Location ON Orders.LocationID = Location.ID"
    " LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
    " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
    " LEFT JOIN ItemDetail ON Item.ID = ItemDetail.ItemID AND OrderItems.Size1ID = ItemDetail.Size1ID"
    " AND OrderItems.Size2ID = ItemDetail.Size2ID AND OrderItems.ColorID = ItemDetail.ColorID"
    " LEFT JOIN (SELECT OrderID, SUM((COALESCE(Quantity, 0) - COALESCE(Shipped, 0)) * SeatsEach) AS OrderSeats FROM OrderItems"
    " WHERE OrderID IN (SELECT OrderID FROM ItemSN WHERE WarehouseLocation = :location) GROUP BY OrderID) OrderSeats"
    " ON Orders.ID = OrderSeats.OrderID"
    " WHERE COALESCE(ItemSN.Shipped, 0) = 0 AND ItemSN.WarehouseLocation = :location AND Orders.ID IS NOT NULL"
    " ORDER BY Orders.ID, ItemCategory.Name NULLS FIRST, OrderItems.Row, ItemSN.ID";

// Swaps each dialect marker for the engine's left-n text. Each phone marker becomes the left 12 of
// COALESCE(phone, ''). For %LEFT80( the inner text runs to the last ')%', so parentheses nested
// inside it are kept. An expression without markers comes back unchanged.
QString expression(Db& db, QString e)
{
    const Dialect& d = db.dialect();
    e.replace(QStringLiteral("%LEFT12(Orders.ShipToPhone1)%"), d.left(QStringLiteral("COALESCE(Orders.ShipToPhone1, '')"), "12"));
    e.replace(QStringLiteral("%LEFT12(Orders.ShipToPhone2)%"), d.left(QStringLiteral("COALESCE(Orders.ShipToPhone2, '')"), "12"));
    if (const int at = e.indexOf(QStringLiteral("%LEFT80(")); at >= 0) {
        const int end = e.lastIndexOf(QStringLiteral(")%"));
        // at + 8 skips the eight characters of '%LEFT80(' and end - at - 8 is the inner length.
        // For example, '%LEFT80(a || b)%' becomes d.left('a || b', '80').
        const QString inner = e.mid(at + 8, end - at - 8);
        e = e.left(at) + d.left(inner, QStringLiteral("80")) + e.mid(end + 2);
    }
    return e;
}

// Numbers come back the same from both engines: whole ones as integers.
QVariant number(const QVariant& v)
{
    // A double or float that is whole and below 9e15 in size becomes qint64, so 12.0 gives 12
    // while 12.5 stays a double. The bound keeps the value under 2^53, where a double holds every
    // integer exactly. Int, UInt, Long and ULongLong widen to qint64; every other type passes
    // through as it is.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::trunc(d) == d && std::fabs(d) < 9e15)
            return QVariant(qint64(d));
        return v;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULongLong:
        return QVariant(v.toLongLong());
    default: return v;
    }
}

// An invalid date gives empty text, so a missing schedule date leaves its cell blank.
QString mmddyyyy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

// names, exprs and cells are filled together, so index i in each refers to the same column. n is
// their count, and the helper columns sit at query positions n and up. When from contains %1, as
// the order feed's WITH ... SELECT %1 does, the list goes there; otherwise from is a bare FROM
// part and SELECT is put in front.
report::Table run(Db& db, bool feed, const QString& helpers, const QString& from, const Params& params)
{
    QStringList names, exprs;
    std::vector<Cell> cells;
    for (const FeedColumn& c : kColumns) {
        const char* e = feed ? c.feed : c.asn;
        if (!e)
            continue;
        names << QString::fromLatin1(c.name);
        exprs << expression(db, QString::fromLatin1(e));
        cells.push_back(feed ? c.feedCell : c.asnCell);
    }
    const int n = int(names.size());
    QString select = exprs.join(QStringLiteral(", ")) + QStringLiteral(", ") + helpers;
    const QString sql = from.contains(QStringLiteral("%1")) ? QString(from).arg(select) : QStringLiteral("SELECT ") + select + from;
    Query q = db.prepare(sql);
    q.bind(params).exec();
    report::Table t(names);
    // Sql cells are normalised by number. State cells show the helper's state text, or, when that
    // is NULL, the matching schedule date as MM/dd/yyyy.
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            switch (cells[size_t(i)]) {
            case Cell::Sql: row << number(q.value(i)); break;
            // Order state: 'Complete' or 'NA' as the helper gives it; otherwise the order's latest
            // schedule date at n + 1.
            case Cell::OrderState: {
                const QVariant state = q.value(n);
                row << (state.isNull() ? mmddyyyy(toDate(q.value(n + 1))) : state.toString());
                break;
            }
            // Both dates come from the order's latest schedule date: 3 days later for the ship
            // date and 15 for the delivery date. A missing schedule date gives empty text.
            case Cell::OrderShipDate:
            case Cell::OrderDeliveryDate:
                // Only an order whose state is a date has these.
                row << (q.value(n).isNull()
                            ? mmddyyyy(toDate(q.value(n + 1)).addDays(cells[size_t(i)] == Cell::OrderShipDate ? 3 : 15))
                            : QString());
                break;
            // The line's own state and schedule date sit two positions after the order's, at n + 2
            // and n + 3.
            case Cell::LineState: {
                const QVariant state = q.value(n + 2);
                row << (state.isNull() ? mmddyyyy(toDate(q.value(n + 3))) : state.toString());
                break;
            }
            // Only the ASN uses this kind. Its single helper at position n,
            // Orders.RequestedDeliveryDate, fills both ShipDate and DeliveryDate.
            case Cell::RequestedDelivery: row << mmddyyyy(toDate(q.value(n))); break;
            }
        }
        t.addRow(std::move(row));
    }
    return t;
}

// The ASN rows with the order feed's columns, those the ASN lacks empty.
report::Table asOrderFeedLayout(const report::Table& asn)
{
    // Takes the order feed's column names and looks up each one in the ASN by name. A name the ASN
    // lacks gives a negative index and a null cell. ASN-only columns such as QuantityUOM are
    // dropped, and a shared name carries the ASN's own value, so SKU holds the reorder point.
    QStringList names;
    for (const FeedColumn& c : kColumns)
        if (c.feed)
            names << QString::fromLatin1(c.name);
    report::Table t(names);
    std::vector<int> from;
    for (const QString& name : names)
        from.push_back(asn.column(name));
    for (int r = 0; r < asn.rowCount(); ++r) {
        QVariantList row;
        for (int c : from)
            row << (c >= 0 ? asn.value(r, c) : QVariant());
        t.addRow(std::move(row));
    }
    return t;
}

// One report definition serves both lists, shown without a company header; rows supplies the
// table.
void show(Db& db, std::function<report::Table(Db&)> rows)
{
    reports::ReportRun run;
    run.definition = QStringLiteral("crptJBHuntExportReport");
    run.header = report::CompanyHeader::None;
    reports::RunReport(db, run, rows);
}

} // namespace

// dayOfWeek runs Monday 1 .. Sunday 7, and % 7 + 1 shifts it to Sunday 1 .. Saturday 7. A
// Wednesday gives 3 % 7 + 1 = 4, so the horizon is 16 - 4 = 12 days on. A Sunday gives 1, so 15
// days on; both land on a Monday.
QDate OrderFeedHorizon(const QDate& today)
{
    const int weekday = today.dayOfWeek() % 7 + 1;  // Sunday 1 .. Saturday 7
    return today.addDays(16 - weekday);
}

// Binds :horizon from the clock's today; the four helpers supply the state and date cells.
report::Table JBHuntOrderFeed(Db& db)
{
    return run(db, true, QString::fromLatin1(kOrderFeedHelpers), QString::fromLatin1(kOrderFeedFrom),
               {{":horizon", OrderFeedHorizon(Clock::today())}});
}

// The requested delivery date is the ASN's only helper column. :location and :trailer come from
// the caller; :trailer fills Ref4.
report::Table JBHuntASNFeed(Db& db, const QString& warehouseLocation, const QString& trailerNumber)
{
    return run(db, false, QStringLiteral("Orders.RequestedDeliveryDate"), QString::fromLatin1(kAsnFrom),
               {{":location", warehouseLocation}, {":trailer", trailerNumber}});
}

void ShowJBHuntOrderFeed(Db& db)
{
    show(db, [](Db& d) { return JBHuntOrderFeed(d); });
}

// The lambda captures both strings by value. The ASN is recast into the order feed's columns, so
// the one definition always gets one layout.
void ShowJBHuntASNFeed(Db& db, const QString& warehouseLocation, const QString& trailerNumber)
{
    show(db, [warehouseLocation, trailerNumber](Db& d) {
        return asOrderFeedLayout(JBHuntASNFeed(d, warehouseLocation, trailerNumber));
    });
}

// Only the order feed is registered as the definition's source.
void RegisterCarrierFeedSources()
{
    reports::RegisterSource(QStringLiteral("crptJBHuntExportReport"), [](Db& db) { return JBHuntOrderFeed(db); });
}

} // namespace oe::shipping
