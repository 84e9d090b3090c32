// What opening an order reads, the loads and notes panels, and the batch,
// requisition and scan-code sources.
#include "items/ItemsFixture.h"
#include "orders/OrderLineEditing.h"
#include "orders/OrderLoaders.h"
#include "orders/OrderOpening.h"
#include "runtime/Grid.h"

#include <gtest/gtest.h>

namespace oe::test {
namespace {

using namespace oe::orders;

// Fixture that gives each test one customer and one order in status "Open" on top of the item
// fixture's data, so tests can attach lines, loads, notes and payments to `order`.
class OrderOpeningTest : public ItemsTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run first: addCustomer and addOrder write into the database it
        // prepares, and the style parts used later (cat, body1, pillow1, misc1) come from it.
        ItemsTest::SetUp();
        customer = addCustomer("Bob's Furniture");
        order = addOrder(customer, "Open");
    }
    // Collects every cell of one row in column order, so a whole row, the header included, is
    // checked with a single QStringList comparison.
    QStringList rowText(const Grid& g, int row)
    {
        QStringList out;
        for (int c = 0; c < g.Cols(); ++c)
            out << g.TextMatrix(row, c);
        return out;
    }
    qint64 customer = 0, order = 0;
};

TEST_F(OrderOpeningTest, HeaderCarriesTheRepNameAndUnknownOrdersGiveNothing)
{
    // The rep is a User row whose Name is joined into the header as SalesRepName.
    const qint64 rep = addUser("rep", "pw");
    db().exec("UPDATE \"User\" SET Name='Rita Rep' WHERE ID=:i", {{":i", rep}});
    db().exec("UPDATE Orders SET SalesRepID=:r WHERE ID=:o", {{":r", rep}, {":o", order}});
    const auto h = ReadOrderHeader(db(), order);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->value("SalesRepName").toString(), "Rita Rep");
    EXPECT_EQ(h->value("OrderNumber").toString(), "SO-1");
    // An ID with no matching order gives an empty result instead of a header.
    EXPECT_FALSE(ReadOrderHeader(db(), order + 100));
}

TEST_F(OrderOpeningTest, DownPaymentAndLoadPresence)
{
    EXPECT_FALSE(ReadDownPayment(db(), order));
    db().exec("INSERT INTO SODownPayment (OrderID,Amount,PaymentMethod) VALUES (:o,50,'Check')", {{":o", order}});
    db().exec("INSERT INTO SODownPayment (OrderID,Amount,PaymentMethod) VALUES (:o,70,'Cash')", {{":o", order}});
    // With two down payments on the order, the test expects the first one inserted (amount 50), so
    // only one payment is read.
    EXPECT_EQ(ReadDownPayment(db(), order)->value("Amount").toDouble(), 50);
    EXPECT_FALSE(OrderIsOnLoad(db(), order));
    // Any LoadItems row for the order counts, even one naming load 99, which has no Loads row.
    db().exec("INSERT INTO LoadItems (LoadID,OrderID,OrderRow) VALUES (99,:o,1)", {{":o", order}});
    EXPECT_TRUE(OrderIsOnLoad(db(), order));
}

TEST_F(OrderOpeningTest, ApprovalTextNeedsTheDate)
{
    db().exec("UPDATE Orders SET ApprovedBy='ann', AppStatusNote='ok' WHERE ID=:o", {{":o", order}});
    // Approver and note alone give empty text, because the text depends on ApprovedDate being set.
    EXPECT_EQ(ApprovedInfoText(*ReadOrderHeader(db(), order)), "");
    db().exec("UPDATE Orders SET ApprovedDate=:d WHERE ID=:o",
              {{":d", QDateTime(QDate(2024, 3, 5), QTime(9, 0))}, {":o", order}});
    EXPECT_EQ(ApprovedInfoText(*ReadOrderHeader(db(), order)), "Approved 3/5/2024 9:00:00 AM by ann ok");
    db().exec("UPDATE Orders SET ApprovedBy=NULL, AppStatusNote=NULL WHERE ID=:o", {{":o", order}});
    // Null approver and note still keep their places as empty strings, which leaves two spaces
    // after "by".
    EXPECT_EQ(ApprovedInfoText(*ReadOrderHeader(db(), order)), "Approved 3/5/2024 9:00:00 AM by  ");
}

TEST_F(OrderOpeningTest, ShippedSumAndDiscount)
{
    Grid g;
    g.setCols(OrderLineCol::Count);
    // A grid holding only this first row sums to 0.
    g.AddItem({});
    EXPECT_EQ(ShippedSum(g), 0);
    // The cells cover a fraction, a blank, plain text and a number followed by words. The expected
    // total of 2 holds only if "1.5 units" counts as 1.5 while the blank and "x" count as zero.
    for (const char* s : {"0.5", "", "x", "1.5 units"}) {
        g.AddItem({});
        g.setTextMatrix(g.Rows() - 1, OrderLineCol::Shipped, s);
    }
    // 0 + 0.5 rounds to 0 (half to even), then + 1.5 rounds to 2.
    EXPECT_EQ(ShippedSum(g), 2);
    // A discount of -50 on a total of 1000 gives the positive fraction 0.05.
    EXPECT_DOUBLE_EQ(*DiscountFraction("-50", "1000"), 0.05);
    // A zero total gives no value rather than a division by zero.
    EXPECT_FALSE(DiscountFraction("-50", "0"));
}

TEST_F(OrderOpeningTest, SnapshotHoldsTheSavedLinesByRow)
{
    const qint64 sofa = addStyle("Sofa", cat);
    // Row 2 is inserted before row 1, and only the row 2 line gets the extra last argument of 1.
    addOrderLine(order, 2, sofa, body1, pillow1, misc1, 4, 1);
    addOrderLine(order, 1, sofa, body2, pillow1, misc1, 3);
    Grid snap;
    FillLineSnapshot(db(), snap, QString::number(order));
    ASSERT_EQ(snap.Rows(), 2);
    EXPECT_EQ(snap.FixedRows(), 0);
    EXPECT_EQ(snap.Cols(), LineEditorColumns);
    // Row 1 comes first although it was inserted second, so the snapshot is ordered by row.
    EXPECT_EQ(snap.TextMatrix(0, 0), "1");
    EXPECT_EQ(snap.TextMatrix(0, 6), "3");
    // Column 7 stays empty for the line added without the last argument, and holds "1" for the
    // line that had it.
    EXPECT_EQ(snap.TextMatrix(0, 7), "");
    EXPECT_EQ(snap.TextMatrix(1, 7), "1");
    EXPECT_EQ(snap.TextMatrix(1, 17), QString::number(body1));
    // An empty order ID clears the snapshot to no rows.
    FillLineSnapshot(db(), snap, "");
    EXPECT_EQ(snap.Rows(), 0);
}

TEST_F(OrderOpeningTest, LoadPanelShowsEachLoadAndStopOnce)
{
    Grid g;
    FillLoadGrid(db(), g, QString::number(order));
    // With no loads the grid still keeps its header row.
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(rowText(g, 0), QStringList({"Complete", "Load", "Stop", "P/U Appt. Date", "Delivery Date", "Del. Time",
                                          "Del. Ref.", "Ship Method"}));
    // This load is complete, has an appointment date and a ship method, and gets two lines at the
    // same stop. A second, open load and a LoadItems row naming a load that has no Loads row
    // follow.
    const qint64 load = db().insert("INSERT INTO Loads (Complete,ApptDate,ShipMethod) VALUES (1,:d,'Truck')",
                                    {{":d", QDate(2024, 4, 1)}});
    const qint64 open = db().insert("INSERT INTO Loads (Complete) VALUES (NULL)");
    for (int row : {1, 2})
        db().exec("INSERT INTO LoadItems (LoadID,OrderID,OrderRow,StopNumber) VALUES (:l,:o,:r,3)",
                  {{":l", load}, {":o", order}, {":r", row}});
    db().exec("INSERT INTO LoadItems (LoadID,OrderID,OrderRow,StopNumber) VALUES (:l,:o,1,1)",
              {{":l", open}, {":o", order}});
    db().exec("INSERT INTO LoadItems (LoadID,OrderID,OrderRow,StopNumber) VALUES (987654,:o,1,5)", {{":o", order}});
    // Delivery details are keyed by load and stop, so they reach only stop 3 of the complete load.
    db().exec("INSERT INTO LoadDeliveryDates (LoadID,StopNumber,DeliveryDate,DeliveryTime,RefNumber) "
              "VALUES (:l,3,'4/2/2024','8 AM','R-9')",
              {{":l", load}});
    FillLoadGrid(db(), g, QString::number(order));
    // Header plus one row for each distinct load and stop: the two lines at stop 3 of one load
    // give a single row.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.FixedRows(), 1);
    // The load that no longer exists sorts first (no ID).
    EXPECT_EQ(rowText(g, 1), QStringList({"NO", "", "5", "", "", "", "", ""}));
    EXPECT_EQ(rowText(g, 2), QStringList({"YES", QString::number(load), "3", "4/1/2024", "4/2/2024", "8 AM", "R-9",
                                          "Truck"}));
    // A NULL Complete flag shows as "NO", the same as a load with no Loads row.
    EXPECT_EQ(rowText(g, 3), QStringList({"NO", QString::number(open), "1", "", "", "", "", ""}));
    // An empty order ID leaves only the header.
    FillLoadGrid(db(), g, "");
    EXPECT_EQ(g.Rows(), 1);
}

TEST_F(OrderOpeningTest, NotesPanelListsOldestFirstWithTheIdHidden)
{
    const QDateTime at(QDate(2024, 3, 5), QTime(10, 0));
    // Notes b and c share a timestamp, note a is a day older, and the last note belongs to another
    // order and must not appear.
    const qint64 b = db().insert("INSERT INTO ShipLoadNotes (OrderID,Notes,EnteredBy,EnteredDate) VALUES (:o,'b','ann',:d)",
                                 {{":o", order}, {":d", at}});
    const qint64 c = db().insert("INSERT INTO ShipLoadNotes (OrderID,Notes,EnteredBy,EnteredDate) VALUES (:o,'c','bob',:d)",
                                 {{":o", order}, {":d", at}});
    db().insert("INSERT INTO ShipLoadNotes (OrderID,Notes,EnteredBy,EnteredDate) VALUES (:o,'a','cy',:d)",
                {{":o", order}, {":d", at.addDays(-1)}});
    db().insert("INSERT INTO ShipLoadNotes (OrderID,Notes) VALUES (:o,'other')", {{":o", order + 1}});
    Grid g;
    FillNotesGrid(db(), g, QString::number(order));
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(rowText(g, 0), QStringList({"ID", "Note", "Entered By"}));
    // The day-older note is listed first.
    EXPECT_EQ(g.TextMatrix(1, 1), "a");
    // "Entered By" joins the user and the entry time with " - ".
    EXPECT_EQ(rowText(g, 2), QStringList({QString::number(b), "b", "ann - 3/5/2024 10:00:00 AM"}));
    // With equal times, c follows b, matching their insertion (ID) order.
    EXPECT_EQ(g.TextMatrix(3, 0), QString::number(c));
    EXPECT_TRUE(g.ColHidden(0));
    EXPECT_EQ(g.ColWidth(1), 4500);
}

TEST_F(OrderOpeningTest, ScannedBatchesAndTheirLines)
{
    EXPECT_TRUE(ScannedBatches(db()).empty());
    auto add = [&](const char* number, const QVariant& date, const char* type, const char* item, double qty) {
        db().exec("INSERT INTO OrderItemBC (OrderNumber,OrderDate,SaleType,ItemName,Qty) VALUES (:n,:d,:t,:i,:q)",
                  {{":n", number}, {":d", date}, {":t", type}, {":i", item}, {":q", qty}});
    };
    // Five scanned rows: the three PO-7 rows of one day form one batch, the PO-7 row of the next
    // day another, and PO-1 a third.
    add("PO-7", QDate(2024, 3, 5), "Retail", "Sofa", 2);
    add("PO-7", QDate(2024, 3, 5), "Retail", "Chair", 1);
    add("PO-7", QDate(2024, 3, 5), "Retail", "Chair", 4);
    add("PO-7", QDate(2024, 3, 6), "Retail", "Table", 1);
    add("PO-1", QDate(2024, 3, 5), "Wholesale", "Bench", 1);
    const auto batches = ScannedBatches(db());
    ASSERT_EQ(batches.size(), 3u);
    // Batches sort by order number first, and the caption joins number, date and sale type with "
    // -  ".
    EXPECT_EQ(batches[0].caption(), "PO-1  -  3/5/2024  -  Wholesale");
    EXPECT_EQ(batches[1].caption(), "PO-7  -  3/5/2024  -  Retail");
    // The batch's lines sort by item name. The two Chair rows stay separate (quantities 1 and 4),
    // and the Table row from the other day is left out.
    const auto lines = ScannedBatchLines(db(), batches[1]);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].ItemName, "Chair");
    EXPECT_EQ(lines[1].Qty, "4");
    EXPECT_EQ(lines[2].ItemName, "Sofa");
}

TEST_F(OrderOpeningTest, RequisitionRowsCarryTheHeaderOnEachLine)
{
    // An ID with no requisition gives no rows.
    EXPECT_TRUE(RequisitionRows(db(), 5).empty());
    const qint64 req = db().insert("INSERT INTO OrderReqs (Customer,OrderNumber,SalesType) VALUES ('Bob','R-1','Retail')");
    // A requisition with no items still gives one row, with the item columns null.
    ASSERT_EQ(RequisitionRows(db(), req).size(), 1u);
    EXPECT_TRUE(RequisitionRows(db(), req)[0].isNull("ItemName"));
    for (const char* item : {"Sofa", "Chair"})
        db().exec("INSERT INTO OrderReqItems (ReqID,ItemName,PriceEach,Quantity) VALUES (:r,:i,99.5,2)",
                  {{":r", req}, {":i", item}});
    // Each item row repeats the requisition's header columns, and the items come back in insertion
    // order.
    const auto rows = RequisitionRows(db(), req);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("ItemName").toString(), "Sofa");
    EXPECT_EQ(rows[1].value("OrderNumber").toString(), "R-1");
    EXPECT_EQ(rows[1].value("PriceEach").toDouble(), 99.5);
}

TEST(OrderEntryScanCode, KindAndId)
{
    // A valid code is exactly twelve characters, a ten-character ID field followed by the
    // upper-case suffix "KT" (kit) or "SR" (style). Length errors, a lower-case suffix or an
    // unknown suffix give None with ID 0. The ID is read from the leading digits up to the first
    // non-digit, so "00012A0000" gives 12 and all letters give 0 while the kind still follows the
    // suffix.
    struct Case {
        const char* code;
        ScanCodeKind kind;
        qint64 id;
    } cases[] = {
        {"0000000123KT", ScanCodeKind::Kit, 123},  {"0000000042SR", ScanCodeKind::Style, 42},
        {"000000123KT", ScanCodeKind::None, 0},    {"00000001234KT", ScanCodeKind::None, 0},
        {"0000000123kt", ScanCodeKind::None, 0},   {"0000000123XX", ScanCodeKind::None, 0},
        {"00012A0000SR", ScanCodeKind::Style, 12}, {"ABCDEFGHIJKT", ScanCodeKind::Kit, 0},
    };
    for (const Case& c : cases) {
        const ScanCode s = ParseOrderEntryScanCode(c.code);
        EXPECT_EQ(s.kind, c.kind) << c.code;
        EXPECT_EQ(s.id, c.id) << c.code;
    }
}

TEST_F(OrderOpeningTest, ScanListsHoldActiveStylesAndKits)
{
    // Only this style stays active. The next style is marked InActive=1, and of the two kits only
    // the one with Status 'Active' should be listed.
    const qint64 a = addStyle("Arm Chair", cat);
    db().exec("UPDATE Item SET InActive=1 WHERE ID=:i", {{":i", addStyle("Old", cat)}});
    db().exec("INSERT INTO Kit (KitName,Status) VALUES ('Den','Active')");
    db().exec("INSERT INTO Kit (KitName,Status) VALUES ('Gone','Inactive')");
    const auto styles = ScanStyles(db());
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles[0].ID, a);
    const auto kits = ScanKits(db());
    ASSERT_EQ(kits.size(), 1u);
    EXPECT_EQ(kits[0].Name, "Den");
}

} // namespace
} // namespace oe::test
