// The shipping reports: the XPO manifest, planning and ship schedule, and
// the follow-up reports.
#include "DocumentFixture.h"
#include "documents/forms/RegisterActions.h"
#include "runtime/Actions.h"

using namespace oe;
using namespace oe::documents;
using namespace oe::test;

namespace {
// Shipping-report tests; helpers add schedule entries and read a column out of a report table.
class ShippingReportsTest : public DocumentsTest {
protected:
    // Looks up the line by name and the schedule by date. If the lookup returns nothing it
    // converts to 0, and only then is a new row inserted, so repeated calls share one line and one
    // schedule row. Returns the new ScheduleItems ID.
    qint64 scheduleItem(qint64 ord, int row, const QDate& d, const QString& lineName, int qty, int scanned, int pillowNoCut = 0)
    {
        qint64 line = db().scalar("SELECT ID FROM Lines WHERE Name = :n", {{":n", lineName}}).toLongLong();
        if (!line)
            line = insert("Lines", {{"Name", lineName}});
        qint64 sched = db().scalar("SELECT ID FROM Schedule WHERE ScheduleDate = :d", {{":d", d}}).toLongLong();
        if (!sched)
            sched = insert("Schedule", {{"ScheduleDate", d}});
        return insert("ScheduleItems", {{"SchedID", sched}, {"OrderID", ord}, {"OrderRow", row}, {"LineID", line}, {"Qty", qty},
                                        {"QtyScanned", scanned}, {"PillowNoCut", pillowNoCut}, {"LineOrder", 1}});
    }
    // Collects one column as strings in row order, so whole columns can be compared as lists.
    QStringList column(const report::Table& t, const char* name)
    {
        QStringList v;
        for (int r = 0; r < t.rowCount(); ++r)
            v << t.value(r, name).toString();
        return v;
    }
};
} // namespace

TEST_F(ShippingReportsTest, XPOManifestListsEveryUnitOfTheShipment)
{
    // Three sofa units are put on the fixture shipment and marked shipped.
    QList<qint64> units;
    for (int i = 0; i < 3; ++i)
        units << addUnit(sofa, "R-1", {{"ShipmentID", shipment}, {"Shipped", 1}});
    addUnit(sofa, "R-1");  // in stock, not on the shipment
    const report::Table t = XPOManifestRows(db(), QString::number(shipment));
    // Four rows: the chair line with no units, then one row per shipped sofa unit. The unit still
    // in stock is absent.
    ASSERT_EQ(t.rowCount(), 4);
    // The manifest has a fixed layout of 37 columns, from ackNumber to height.
    EXPECT_EQ(t.columns().size(), 37);
    EXPECT_EQ(t.columns().first(), "ackNumber");
    EXPECT_EQ(t.columns().last(), "height");
    // The chair's line first (category Chair), without units.
    EXPECT_EQ(t.value(0, "serialNumber").toLongLong(), 0);
    EXPECT_EQ(t.value(0, "serialBarcode").toString(), "");
    EXPECT_EQ(t.value(0, "description").toString(), "Swivel chair");
    QList<qint64> listed;
    for (int r = 1; r < 4; ++r) {
        listed << t.value(r, "serialNumber").toLongLong();
        // serialBarcode is SN followed by the serial number, e.g. serial 1005 gives SN1005.
        EXPECT_EQ(t.value(r, "serialBarcode").toString(), "SN" + QString::number(listed.last()));
        // sku and description both hold the style name followed by its options, joined with "|".
        EXPECT_EQ(t.value(r, "sku").toString(), "Harbor Sofa Velvet Navy|Tweed Plain|Piping");
        EXPECT_EQ(t.value(r, "description").toString(), "Harbor Sofa Velvet Navy|Tweed Plain|Piping");
    }
    // Units come back in the order they were created.
    EXPECT_EQ(listed, units);
    EXPECT_EQ(t.value(0, "loadCloseDate").toString(), "2025-03-07T00:00:00.000");
    // With no ZORLID on the customer, CustomerID falls back to the numeric customer ID. Once
    // ZORLID is set, it is used instead.
    EXPECT_EQ(t.value(0, "CustomerID").toString(), QString::number(customer));
    EXPECT_EQ(t.value(0, "originCompany").toString(), QString(kXPOOriginCompany));
    EXPECT_EQ(t.value(0, "originStreet2").toString(), "");
    EXPECT_EQ(t.value(0, "promiseDate").toString(), "");
    EXPECT_EQ(t.value(0, "customerEmail").toString(), "dock@baxter.example");
    EXPECT_DOUBLE_EQ(t.value(1, "length").toDouble(), 38);
    db().exec("UPDATE Customer SET ZORLID = 'BAX01' WHERE ID = :c", {{":c", customer}});
    EXPECT_EQ(XPOManifestRows(db(), QString::number(shipment)).value(0, "CustomerID").toString(), "BAX01");

    ShowXPOShipmentReport(db(), QString::number(shipment));
    ASSERT_TRUE(shown());
    const QString pages = pagesText();
    EXPECT_TRUE(pages.contains("XPO Ship Detail Report"));
    EXPECT_TRUE(pages.contains("SN" + QString::number(units[0])));
    // An unknown shipment still shows the report, with zero rows.
    ShowXPOShipmentReport(db(), "999999");
    EXPECT_EQ(shown()->rows().rowCount(), 0);
}

TEST_F(ShippingReportsTest, ShipmentPlanning)
{
    // The order's first schedule day falls inside the queried range; the second falls after it.
    scheduleItem(order, 1, QDate(2025, 3, 3), "Line A", 2, 0);
    scheduleItem(order, 2, QDate(2025, 3, 10), "Line B", 4, 0);
    // Two appointments, so the order is listed twice, sorted by ship time.
    insert("ShipLoad", {{"OrderID", order}, {"ShipDate", QDate(2025, 3, 12)}, {"ShipTime", "8:00"}});
    insert("ShipLoad", {{"OrderID", order}, {"ShipDate", QDate(2025, 3, 14)}, {"ShipTime", "9:00"}});
    // A customer created here lacks the zone the report needs, so this order drops out.
    const qint64 noZone = addOrder(addCustomer("No Zone Co"));
    addLine(noZone, 1, sofa, 1, 10);
    scheduleItem(noZone, 1, QDate(2025, 3, 4), "Line A", 1, 0);
    // Scheduled after the range and without an appointment; only the narrower query at the later
    // day finds it.
    const qint64 later = addOrder(customer);
    addLine(later, 1, sofa, 1, 10);
    scheduleItem(later, 1, QDate(2025, 3, 6), "Line A", 1, 0);

    const report::Table t = ShipmentPlanningRows(db(), "3/1/2025", "3/5/2025");
    ASSERT_EQ(t.rowCount(), 2);  // the order once per appointment; the others out of range or zone
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(t.value(r, "AckNo").toString(), "VF-" + QString::number(order));
        // Prod and Plant come from the order's later schedule entry, not the one that put it in
        // range.
        EXPECT_EQ(toDate(t.value(r, "Prod")), QDate(2025, 3, 10));
        EXPECT_EQ(t.value(r, "Plant").toString(), "Line B");
        EXPECT_DOUBLE_EQ(t.value(r, "Pieces").toDouble(), 7);
        EXPECT_DOUBLE_EQ(t.value(r, "Seats").toDouble(), 10);  // chairs' Seats2 of 2; the sofa has none
    }
    EXPECT_EQ(column(t, "SchedShipTime"), QStringList({"8:00", "9:00"}));
    EXPECT_EQ(ShipmentPlanningRows(db(), "3/6/2025", "3/6/2025").rowCount(), 1);  // the order without appointment
    ShowShipmentPlanningReport(db(), "3/1/2025", "3/5/2025", true);
    EXPECT_EQ(text("CompanyLine4"), "662-555-0100  *  www.hollis.example");
    EXPECT_TRUE(pagesText().contains("VF-" + QString::number(order)));
}

TEST_F(ShippingReportsTest, UnshippedLoadsAndAllRun)
{
    insert("ShipLoad", {{"OrderID", order}, {"ShipDate", QDate(2025, 3, 12)}, {"ShipTime", "8:00"}, {"Status", "Booked"}});
    insert("ShipLoadNotes", {{"OrderID", order}, {"Notes", "Call first"}});
    // Rows 1 and 2 are fully scanned; row 4 is scheduled for 1 piece with none scanned yet.
    scheduleItem(order, 1, QDate(2025, 3, 3), "Line A", 2, 2);
    scheduleItem(order, 2, QDate(2025, 3, 3), "Line A", 4, 4);
    const qint64 last = scheduleItem(order, 4, QDate(2025, 3, 4), "Line A", 1, 0);
    // RunStatus of the single unshipped load in the range.
    auto runStatus = [&] { return UnshippedLoadsRows(db(), "3/10/2025", "3/14/2025", false).value(0, "RunStatus").toString(); };
    EXPECT_EQ(runStatus(), "");
    db().exec("UPDATE ScheduleItems SET QtyScanned = 1 WHERE ID = :i", {{":i", last}});
    // After scanning the last piece every entry is fully run, so the status reads All Run.
    EXPECT_EQ(runStatus(), "All Run");
    db().exec("UPDATE ScheduleItems SET PillowNoCut = 1 WHERE ID = :i", {{":i", last}});
    // A PillowNoCut flag on any entry clears All Run again, even when everything is scanned.
    EXPECT_EQ(runStatus(), "");
    db().exec("UPDATE ScheduleItems SET PillowNoCut = 0 WHERE ID = :i", {{":i", last}});

    const report::Table t = UnshippedLoadsRows(db(), "3/10/2025", "3/14/2025", false);
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, "ShipLoadNotes").toString(), "Call first");
    EXPECT_DOUBLE_EQ(t.value(0, "TotalPieces").toDouble(), 7);
    // SchedDate shows the latest of the order's schedule days.
    EXPECT_EQ(toDate(t.value(0, "SchedDate")), QDate(2025, 3, 4));
    // The customer-service switch keeps only customer-service orders, and this order is not one
    // yet.
    EXPECT_EQ(UnshippedLoadsRows(db(), "3/10/2025", "3/14/2025", true).rowCount(), 0);
    // A customer-service order: one holding a non-inventory item.
    const qint64 service = insert("Item", {{"Name", "Repair Kit"}, {"NonInventory", 1}});
    // One non-inventory line moves the order from the regular list to the customer-service list.
    addLine(order, 5, service, 1, 0);
    EXPECT_EQ(UnshippedLoadsRows(db(), "3/10/2025", "3/14/2025", false).rowCount(), 0);
    EXPECT_EQ(UnshippedLoadsRows(db(), "3/10/2025", "3/14/2025", true).rowCount(), 1);
    // A Fully Shipped order leaves both lists.
    db().exec("UPDATE Orders SET Status = 'Fully Shipped' WHERE ID = :o", {{":o", order}});
    EXPECT_EQ(UnshippedLoadsRows(db(), "3/10/2025", "3/14/2025", true).rowCount(), 0);

    // With the last argument false, nothing is added to the view list.
    ShowShipLoadUnshippedLoadsReport(db(), "3/10/2025", "3/14/2025", true, false);
    EXPECT_TRUE(host_->viewed.empty());
    ShowShipLoadUnshippedLoadsReport(db(), "3/10/2025", "3/14/2025", true, true);
    // The header echoes the date range it was given.
    EXPECT_EQ(text("txtDateFrom"), "3/10/2025");
    EXPECT_EQ(text("txtDateTo"), "3/14/2025");
}

TEST_F(ShippingReportsTest, UnscheduledOrders)
{
    scheduleItem(order, 1, QDate(2025, 3, 3), "Line A", 2, 2);
    const qint64 booked = addOrder(customer, {{"Status", "Partially Shipped"}});
    addLine(booked, 1, sofa, 1, 10);
    // This order has a ship load, so it is never listed as unscheduled.
    scheduleItem(booked, 1, QDate(2025, 3, 4), "Line A", 1, 0);
    insert("ShipLoad", {{"OrderID", booked}, {"ShipDate", QDate(2025, 3, 20)}});
    insert("ShipLoad", {{"OrderID", QVariant()}, {"ShipDate", QDate(2025, 3, 21)}});  // no order: hides nothing

    // statuses is a list of quoted status names, so passing just '' matches no order.
    auto ids = [&](const QString& statuses, bool cs = false) {
        return column(UnscheduledOrdersRows(db(), "3/1/2025", "3/5/2025", statuses, cs), "ID");
    };
    EXPECT_EQ(ids("'Open'"), QStringList({QString::number(order)}));
    EXPECT_EQ(ids("'Partially Shipped','Open'"), QStringList({QString::number(order)}));  // the booked one never
    EXPECT_TRUE(ids("''").isEmpty());
    EXPECT_TRUE(ids("'Partially Shipped'").isEmpty());
    // Row 1 is fully scanned, yet RunStatus stays empty for this order.
    EXPECT_EQ(column(UnscheduledOrdersRows(db(), "3/1/2025", "3/5/2025", "'Open'", false), "RunStatus"), QStringList({""}));
    // Customer-service orders go by their order date.
    const qint64 service = insert("Item", {{"Name", "Repair Kit"}, {"NonInventory", 1}});
    // A customer-service order is selected by its order date inside the range.
    const qint64 cs = addOrder(customer, {{"OrderDate", QDate(2025, 3, 2)}});
    addLine(cs, 1, service, 1, 0);
    EXPECT_EQ(ids("'Open'", true), QStringList({QString::number(cs)}));
    ShowShipLoadUnscheduledOrdersReport(db(), "3/1/2025", "3/5/2025", "'Open'", false, true);
    EXPECT_TRUE(pagesText().contains("PO-77"));
}

TEST_F(ShippingReportsTest, LoadedOnYard)
{
    const qint64 s2 = addShipment(order, QDate(2025, 3, 9));
    // An invoice with zero amount is left off.
    addInvoice(s2, order, customer, QDate(2025, 3, 9), 0);  // no amount
    const qint64 s3 = addShipment(order, QDate(2025, 3, 9));
    // An invoice marked TavrinReady is left off.
    addInvoice(s3, order, customer, QDate(2025, 3, 9), 80, {{"TavrinReady", 1}});
    const qint64 s4 = addShipment(order, QDate(2025, 3, 9));
    // An empty QBID still counts, so this invoice is listed.
    const qint64 young = addInvoice(s4, order, customer, QDate(2025, 3, 9), 90, {{"QBID", ""}});
    const qint64 bol = insert("BOL", {{"Deleted", 0}});
    insert("BOLDetail", {{"BOLID", bol}, {"ShipmentID", shipment}, {"OrderID", order}, {"OrderRow", 1}});
    insert("BOLDetail", {{"BOLID", bol}, {"ShipmentID", shipment}, {"OrderID", order}, {"OrderRow", 2}});

    const report::Table t = LoadedOnYardRows(db());
    ASSERT_EQ(t.rowCount(), 2);
    // The fixture invoice comes first, ahead of the younger one.
    EXPECT_EQ(t.value(0, "InvoiceID").toLongLong(), invoice);  // oldest first
    EXPECT_EQ(t.value(0, "NumberOfDays").toInt(), 3);
    EXPECT_EQ(t.value(0, "BOLID").toLongLong(), bol);          // once for its one bill of lading
    EXPECT_EQ(t.value(1, "InvoiceID").toLongLong(), young);
    EXPECT_EQ(t.value(1, "NumberOfDays").toInt(), 1);

    // The units get fixed IDs so the scanner rows can refer to them by SN.
    insert("ItemSN", {{"ID", 1000001}, {"StyleID", sofa}, {"ShipmentID", shipment}});
    insert("ItemSN", {{"ID", 1000002}, {"StyleID", sofa}, {"ShipmentID", shipment}});
    insert("ScanData_Shipper", {{"SN", 1000001}, {"ComputerName", "DOCK-1"}});
    insert("ScanData_Shipper", {{"SN", 1000002}, {"ComputerName", "DOCK-1"}});
    insert("ScanData_Shipper", {{"SN", 1000002}, {"ComputerName", "DOCK-2"}});
    const report::Table scanners = LoadedOnYardScannerRows(db());
    // Scanner names are listed once each, though DOCK-1 scanned two units.
    EXPECT_EQ(column(scanners, "ComputerName"), QStringList({"DOCK-1", "DOCK-2"}));

    ShowLoadedOnYardReport(db());
    ASSERT_TRUE(shown());
    EXPECT_EQ(text("CompanyLine1"), "Hollis Upholstery");
    const QString pages = pagesText();
    EXPECT_TRUE(pages.contains("DOCK-2"));
    EXPECT_TRUE(pages.contains("Loaded On Yard Report"));
}

TEST_F(ShippingReportsTest, ShipmentDaysCountBusinessDays)
{
    // Scheduled on Friday 7 March, last shipped on Monday 10 March.
    scheduleItem(order, 1, QDate(2025, 3, 7), "Line A", 2, 2);
    // From a Friday to the next Monday counts 1 business day. The start day is skipped and the
    // weekend is not counted.
    addShipment(order, QDate(2025, 3, 10));
    // Never scheduled: from its order date, Monday 3 March, to Friday 14 March.
    const qint64 plain = addOrder(customer, {{"OrderDate", QDate(2025, 3, 3)}, {"OrderNumber", "PO-90"}});
    // From a Monday to the Friday of the next week counts 9, the ship day included.
    addShipment(plain, QDate(2025, 3, 14));
    // A void order is left out of the report.
    const qint64 voided = addOrder(customer, {{"Status", "Void"}});
    addShipment(voided, QDate(2025, 3, 11));
    const qint64 other = addOrder(addCustomer("Acme Rooms"));
    addShipment(other, QDate(2025, 3, 12));

    const report::Table t = ShipmentDaysRows(db(), {}, "3/1/2025", "3/31/2025");
    ASSERT_EQ(t.rowCount(), 3);
    // The other customer's row comes first.
    EXPECT_EQ(t.value(0, "CustomerName").toString(), "Acme Rooms");
    EXPECT_EQ(t.value(1, "OrderID").toLongLong(), order);
    EXPECT_EQ(t.value(1, "TotalBusinessDays").toInt(), 1);
    EXPECT_EQ(toDate(t.value(1, "ShipDate")), QDate(2025, 3, 10));
    EXPECT_EQ(t.value(2, "OrderID").toLongLong(), plain);
    EXPECT_EQ(t.value(2, "TotalBusinessDays").toInt(), 9);
    // Filtering by the fixture customer leaves its two orders.
    EXPECT_EQ(ShipmentDaysRows(db(), QString::number(customer), "3/1/2025", "3/31/2025").rowCount(), 2);
    // A customer filter that is not a plain ID throws Failure.
    EXPECT_THROW(ShipmentDaysRows(db(), "1 OR 1=1", "3/1/2025", "3/31/2025"), Failure);
    ShowShipmentDaysReport(db(), {}, "3/1/2025", "3/31/2025");
    EXPECT_TRUE(pagesText().contains("PO-90"));
}

TEST_F(ShippingReportsTest, ShipScanHistoryReadsTheScanNotes)
{
    const qint64 unit = addUnit(sofa, "R-1");
    auto scan = [&](const QString& data, const QString& notes, int minute) {
        insert("ShipScanLog", {{"ScanDate", QDateTime(QDate(2025, 3, 7), QTime(10, minute))}, {"ScanData", data}, {"ScanNotes", notes}});
    };
    const QString note = QString("Shipment ID: %1 Order ID: %2").arg(shipment).arg(order);
    // The scan text is SN plus the unit number plus a trailing dot, with a note naming this
    // shipment and order. It reports as the bare serial, with the style name of that unit.
    scan("SN" + QString::number(unit) + ".", note, 5);
    // Scan text without the SN prefix is kept as given and has no style name.
    scan("ABC123", note, 1);
    // Notes naming another order, or anything other than the shipment note, keep these scans out.
    scan("SN1", QString("Shipment ID: %1 Order ID: %2").arg(shipment).arg(order + 1000), 2);
    scan("SN1", "Removed from shipment", 3);

    const report::Table t = ShipScanDataRows(db(), QString::number(order));
    ASSERT_EQ(t.rowCount(), 2);
    // Rows are ordered by scan time, so the minute-1 scan comes before the minute-5 one.
    EXPECT_EQ(t.value(0, "SerialNumber").toString(), "ABC123");
    EXPECT_EQ(t.value(0, "StyleName").toString(), "");
    EXPECT_EQ(t.value(1, "SerialNumber").toString(), QString::number(unit));
    EXPECT_EQ(t.value(1, "ShipmentID").toString(), QString::number(shipment));
    EXPECT_EQ(t.value(1, "StyleName").toString(), "Harbor Sofa");
    EXPECT_EQ(toDate(t.value(1, "ShipDate")), QDate(2025, 3, 7));

    const qint64 quiet = addOrder(customer);
    const report::Table none = ShipScanDataRows(db(), QString::number(quiet));
    // An order with no scans still returns one row, whose ScanID is null.
    ASSERT_EQ(none.rowCount(), 1);
    EXPECT_TRUE(none.value(0, "ScanID").isNull());
    ShowShipScanDataReport(db(), QString::number(order));
    EXPECT_TRUE(pagesText().contains("Harbor Sofa"));
}

TEST_F(ShippingReportsTest, LoadedOnYardIsTheMenusProcedure)
{
    // Registers the menu's action names so they can be found and run by name.
    RegisterDocumentsActions();
    ASSERT_TRUE(Actions::has("ShowLoadedOnYardReport"));
    EXPECT_TRUE(Actions::run("ShowLoadedOnYardReport"));
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->name(), "crptLoadedOnYardReport");
    // The menu action shows crptLoadedOnYardReport over the fixture's single loaded invoice.
    EXPECT_EQ(shown()->rows().rowCount(), 1);
}
