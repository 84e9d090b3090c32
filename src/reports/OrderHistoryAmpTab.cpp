/*
 * Fills a work table with a flat export of order history and reads it back for the order-history
 * report. FillOrderHistoryAmpTab empties the table, then queries every order dated in the range
 * that is not void and not a customer-service order, together with its lines. For each order it
 * writes one HEADER record when the order starts, then one LINE-ITEM record per line, each value
 * stored as text cut to its column's width. OrderHistoryAmpTabRows returns the records in ID
 * order. ShowOrderHistoryAmpTabReport runs the fill as the report's work-table step before those
 * rows are bound.
 */
#include "reports/OrderReports.h"

#include "reports/LineLookups.h"
#include "runtime/Format.h"
#include "schema/Catalogue.h"

namespace oe::reports {

namespace {

const char* const kTable = "tmpOrderHistoryAmpTab";

// The record's text columns with the longest text each holds.
struct Column {
    const char* name;
    // The most characters recordText keeps for the column; longer text is cut, not rejected.
    int width;
};
// Order-level columns, filled only on HEADER records; entry i pairs with orderSource[i] in
// FillOrderHistoryAmpTab, so a new column needs its source at the same position.
const Column kOrderColumns[] = {{"OrderDate", 50},    {"CustomerID", 50},  {"CustomerName", 250}, {"PONumber", 250},
                                {"BillTo", 255},      {"ShipTo", 255},     {"OrderTotal", 50},    {"OrderStatus", 50},
                                {"SalesRepID", 50},   {"SalesRepName", 250}};
// Line-level columns, filled only on LINE-ITEM records; entry i pairs with lineSource[i], so the
// two lists must keep the same order and length.
const Column kLineColumns[] = {{"ItemAutoID", 50},     {"ItemID", 50},   {"ItemName", 250},   {"ItemBodyFabric", 250},
                               {"ItemPillowFabric", 250}, {"ItemMisc", 250}, {"ItemDesc", 250},   {"QtyOrdered", 50},
                               {"QtyShipped", 50},     {"UnitPrice", 50}, {"ExtPrice", 50}};

// A value as the record holds it: its text, without apostrophes, cut to
// the column's width; null is the empty text.
QString recordText(const QVariant& v, int width)
{
    // Example: "O'Brien" at width 50 becomes "OBrien", and a 300-character ship-to at width 255
    // keeps only its first 255 characters.
    const QString t = CStr(v).remove(QLatin1Char('\'')).left(width);
    // A null result is swapped for a non-null empty text, so missing values are bound the same way
    // as the blanked columns of the other record type.
    return t.isNull() ? QStringLiteral("") : t;
}

// "a, b, c s z" of an address, each null as empty.
QString address(const char* prefix)
{
    const QString p = QString::fromLatin1(prefix);
    // Each part is the column named by the prefix plus the part, such as Orders.BillToCity, and is
    // wrapped so that a null part adds nothing instead of making the whole concatenation null.
    auto c = [&](const char* col) { return QStringLiteral("COALESCE(Orders.%1%2, '')").arg(p, QString::fromLatin1(col)); };
    // For prefix ShipTo with Acme, 1 Main St, Dallas, TX and 75001 this gives "Acme, 1 Main St,
    // Dallas TX 75001"; Address2 is not part of it.
    return QStringLiteral("COALESCE(Orders.%1, '') || ', ' || %2 || ', ' || %3 || ' ' || %4 || ' ' || %5")
        .arg(p, c("Address1"), c("City"), c("State"), c("Zip"));
}

} // namespace

void FillOrderHistoryAmpTab(Db& db, const QString& dateFrom, const QString& dateTo)
{
    // Both bounds are converted once and bound as :from and :to; the dialect's dayRange builds the
    // condition on the order date from them.
    const QDate from = DateArg(dateFrom), to = DateArg(dateTo);
    // The work table is created if it is missing and then emptied, so each run holds only the
    // current range.
    schema::EnsureWorkTable(db, QString::fromLatin1(kTable));
    db.exec(QStringLiteral("DELETE FROM tmpOrderHistoryAmpTab"));
    // One order's rows together, its lines in order: the HEADER record is
    // written when the order changes.
    const std::vector<Row> rows = db.all(
        QStringLiteral(
            "SELECT Orders.ID AS OrderID, Orders.OrderDate, Orders.CustomerID, Customer.Name AS CustomerName,"
            " COALESCE(Orders.OrderNumber, '') AS PONumber, %1 AS BillTo, %2 AS ShipTo, Orders.Status AS OrderStatus,"
            " Orders.Total AS OrderTotal, Orders.SalesRepID, \"User\".Name AS SalesRep, COALESCE(ItemDetail.AutoID, 0) AS ItemAutoID,"
            " OrderItems.ItemID, OrderItems.ItemName, ItemSize1.Name AS ItemBodyFabric, ItemSize2.Name AS ItemPillowFabric,"
            " ItemColor.Name AS ItemMisc, OrderItems.ItemDescription, OrderItems.Quantity AS QtyOrdered,"
            " COALESCE(OrderItems.Shipped, 0) AS QtyShipped, OrderItems.PriceEach AS UnitPrice, OrderItems.PriceExt AS ExtPrice"
            " FROM Orders LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
            " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
            " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID"
            " LEFT JOIN ItemDetail ON OrderItems.ItemID = ItemDetail.ItemID AND OrderItems.Size1ID = ItemDetail.Size1ID"
            " AND OrderItems.Size2ID = ItemDetail.Size2ID AND OrderItems.ColorID = ItemDetail.ColorID"
            " LEFT JOIN ItemSize1 ON ItemDetail.Size1ID = ItemSize1.ID"
            " LEFT JOIN ItemSize2 ON ItemDetail.Size2ID = ItemSize2.ID"
            " LEFT JOIN ItemColor ON ItemDetail.ColorID = ItemColor.ID"
            " WHERE %3 AND COALESCE(Orders.Status, '') <> 'Void' AND Orders.ID NOT IN (%4)"
            " ORDER BY Orders.ID, OrderItems.Row")
            .arg(address("BillTo"), address("ShipTo"),
                 db.dialect().dayRange(QStringLiteral("Orders.OrderDate"), QStringLiteral(":from"), QStringLiteral(":to")),
                 CustomerServiceOrders()),
        {{QStringLiteral(":from"), from}, {QStringLiteral(":to"), to}});

    // Columns in insert order: the order ID, the record type, then the ten order and eleven line
    // columns; each also becomes the placeholder of the same name.
    QStringList names = {QStringLiteral("OrderID"), QStringLiteral("RecordType")};
    for (const Column& c : kOrderColumns)
        names << QString::fromLatin1(c.name);
    for (const Column& c : kLineColumns)
        names << QString::fromLatin1(c.name);
    QStringList placeholders;
    for (const QString& n : names)
        placeholders << u':' + n;
    Query insert = db.prepare(QStringLiteral("INSERT INTO tmpOrderHistoryAmpTab (%1) VALUES (%2)")
                                  .arg(names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
    // The query's column of each record column.
    const char* const orderSource[] = {"OrderDate", "CustomerID", "CustomerName", "PONumber", "BillTo",
                                       "ShipTo", "OrderTotal", "OrderStatus", "SalesRepID", "SalesRep"};
    const char* const lineSource[] = {"ItemAutoID", "ItemID",     "ItemName",   "ItemBodyFabric", "ItemPillowFabric", "ItemMisc",
                                      "ItemDescription", "QtyOrdered", "QtyShipped", "UnitPrice",   "ExtPrice"};
    // A header fills the order columns and blanks the line columns, and a line does the reverse;
    // both carry the order ID.
    auto write = [&](const Row& r, bool header) {
        insert.bind(QStringLiteral(":OrderID"), r.value(QStringLiteral("OrderID")));
        insert.bind(QStringLiteral(":RecordType"), header ? QStringLiteral("HEADER") : QStringLiteral("LINE-ITEM"));
        for (size_t i = 0; i < std::size(kOrderColumns); ++i)
            insert.bind(u':' + QString::fromLatin1(kOrderColumns[i].name),
                        header ? recordText(r.value(QString::fromLatin1(orderSource[i])), kOrderColumns[i].width) : QStringLiteral(""));
        for (size_t i = 0; i < std::size(kLineColumns); ++i)
            insert.bind(u':' + QString::fromLatin1(kLineColumns[i].name),
                        header ? QStringLiteral("") : recordText(r.value(QString::fromLatin1(lineSource[i])), kLineColumns[i].width));
        insert.exec();
    };
    // Starts as an invalid QVariant, so the first row always differs from it and opens with a
    // HEADER record.
    QVariant previous;
    for (const Row& r : rows) {
        const QVariant order = r.value(QStringLiteral("OrderID"));
        // Rows arrive sorted by order ID, so a change of ID marks a new order: an order with three
        // lines gives four records, HEADER and then three LINE-ITEM records. An order without
        // lines still gets a LINE-ITEM record, with ItemAutoID and QtyShipped of 0 from the
        // query's COALESCE.
        if (order != previous)
            write(r, true);
        write(r, false);
        previous = order;
    }
}

Table OrderHistoryAmpTabRows(Db& db)
{
    // Ensured here too, so reading works even before any fill has run.
    schema::EnsureWorkTable(db, QString::fromLatin1(kTable));
    return ReportQuery(db, QStringLiteral("SELECT * FROM tmpOrderHistoryAmpTab")).tail(QStringLiteral("ORDER BY ID")).rows();
}

void ShowOrderHistoryAmpTabReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    ReportRun run;
    run.definition = QStringLiteral("crptOrderHistoryAmpTabReport");
    run.header = report::CompanyHeader::None;
    // The dates are captured by value, so the fill still has them whenever the run calls it.
    run.workTable = [dateFrom, dateTo](Db& d) { FillOrderHistoryAmpTab(d, dateFrom, dateTo); };
    RunReport(db, run, OrderHistoryAmpTabRows);
}

} // namespace oe::reports
