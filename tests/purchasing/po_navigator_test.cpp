/*
 * Checks the purchase-order navigator and the fabric vendor map. That covers the filtered list
 * grid with its cells and formats, the line grid and its price colours, splitting a printed
 * selection by approval, the lists the print dialog reads, and the fabric name list with its
 * per-fabric vendor. PONavigator adds a second vendor with three orders whose approval is 1, 0 and
 * NULL. found() fills a grid from a filter and joins the PO numbers in grid order, so a test
 * compares it with ids() of the expected orders in that order.
 */
#include "purchasing/FabricVendors.h"
#include "purchasing/PurchaseOrderNavigator.h"
#include "purchasing/PurchasingFixture.h"
#include "runtime/Grid.h"

namespace oe::test {
namespace {

using namespace purchasing;

// Orders of two vendors: Zephyr's 1 (approved) and 2 (not), Loomcraft's 3
// (approval NULL, Closed) with dates spread over May.
class PONavigator : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        zephyr = db().insert("INSERT INTO Vendor (Name) VALUES ('Zephyr Foam')");
        po1 = order(zephyr, "Open", QDate(2024, 5, 1), QDate(2024, 5, 20), 1);
        po2 = order(zephyr, "Open", QDate(2024, 5, 10), QDate(2024, 5, 25), 0);
        po3 = order(vendor, "Closed", QDate(2024, 5, 10), QDate(2024, 6, 2), QVariant());
    }
    // The approver and approval moment are set only when approved is 1. A NULL QVariant's toInt()
    // is 0, so the NULL order gets neither.
    qint64 order(qint64 v, const char* status, const QDate& poDate, const QDate& ship, const QVariant& approved)
    {
        return db().insert("INSERT INTO PurchaseOrder (VendorID, PlantID, Status, PODate, ShipDate, Total, POApproved, POApprovedBy, "
                           "POApprovedDate) VALUES (:v, :p, :s, :d, :sd, 12.5, :a, :by, :at)",
                           {{":v", v}, {":p", plant}, {":s", QString(status)}, {":d", poDate}, {":sd", ship}, {":a", approved},
                            {":by", approved.toInt() == 1 ? QVariant("boss") : QVariant()},
                            {":at", approved.toInt() == 1 ? QVariant(QDateTime(QDate(2024, 5, 2), QTime(8, 0))) : QVariant()}});
    }
    QString found(const PONavFilter& f)
    {
        Grid g;
        FillPurchaseOrderNavGrid(db(), g, f);
        QStringList ids;
        // Row 0 is the header row, so data starts at 1.
        for (int r = 1; r < g.Rows(); ++r)
            ids << g.TextMatrix(r, PONavCol::PONumber);
        return ids.join(',');
    }
    QString ids(std::initializer_list<qint64> list)
    {
        QStringList out;
        for (qint64 i : list)
            out << QString::number(i);
        return out.join(',');
    }
    qint64 zephyr = 0, po1 = 0, po2 = 0, po3 = 0;
};

TEST_F(PONavigator, FiltersAreExactAndCombine)
{
    PONavFilter all;
    EXPECT_EQ(found(all), ids({po3, po1, po2}));  // Loomcraft before Zephyr, then by number
    PONavFilter f;
    // The vendor flag switches the VendorID filter on.
    f.vendor = true;
    f.VendorID = zephyr;
    EXPECT_EQ(found(f), ids({po1, po2}));
    // Filters combine: this vendor plus not approved leaves only po2.
    f.NotApproved = true;
    EXPECT_EQ(found(f), ids({po2}));
    PONavFilter notApproved;
    notApproved.NotApproved = true;
    EXPECT_EQ(found(notApproved), ids({po3, po2}));  // 0 and NULL
    PONavFilter status;
    status.Status = "Closed";
    EXPECT_EQ(found(status), ids({po3}));
    status.Status = "Clo";  // no partial match
    EXPECT_EQ(found(status), "");
    PONavFilter dates;
    dates.PODate = true;
    // A one-day range includes both ends, catching the two orders dated 5/10.
    dates.StartDate = dates.EndDate = QDate(2024, 5, 10);
    EXPECT_EQ(found(dates), ids({po3, po2}));
    PONavFilter receipt;
    receipt.ReceiptDate = true;
    // No receipt history exists here, so this range matches the ship dates 5/20 and 5/25, both
    // ends included; po3 ships 6/2.
    receipt.ReceiptStartDate = QDate(2024, 5, 20);
    receipt.ReceiptStopDate = QDate(2024, 5, 25);
    EXPECT_EQ(found(receipt), ids({po1, po2}));
    // A PO number filter that is not a whole number, typed SQL included, finds nothing.
    for (const char* typed : {"abc", "1 OR 1=1", "2.5", "-"}) {
        PONavFilter number;
        number.PONumber = typed;
        EXPECT_EQ(found(number), "") << typed;
    }
    PONavFilter number;
    number.PONumber = QString::number(po2);
    EXPECT_EQ(found(number), ids({po2}));
}

TEST_F(PONavigator, RowCellsAndLines)
{
    Grid g;
    PONavFilter f;
    f.PONumber = QString::number(po1);
    // The fill returns how many order rows it wrote.
    ASSERT_EQ(FillPurchaseOrderNavGrid(db(), g, f), 1);
    QStringList cells;
    for (int c = 0; c < PONavCol::Count; ++c)
        cells << g.TextMatrix(1, c);
    // Dates show as M/d/yyyy and approval as True. The approval cell joins the approver and the
    // approval moment.
    EXPECT_EQ(cells.join('|'), QString("%1|Zephyr Foam|5/1/2024|5/20/2024|||Open|12.5|Plant 1||True|boss - 5/2/2024 8:00:00 AM").arg(po1));
    EXPECT_EQ(g.ColFormat(PONavCol::Total), "$#,###.##");

    // Lines: one without a vendor price row, one whose price has no expiry,
    // one with an expiry.
    db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, PriceExpire) VALUES (:m, :v, NULL)", {{":m", matA}, {":v", zephyr}});
    const qint64 other = material("Frame Kit");
    db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, PriceExpire) VALUES (:m, :v, :d)",
              {{":m", other}, {":v", zephyr}, {":d", QDate(2024, 9, 1)}});
    storedLine(po1, 2, matA, 4, 1);
    // This line has Row 1 though it was inserted second, and lines come out by Row. Its price
    // keeps all six decimals in the text, while the display rounds it to five with a dollar sign.
    storedLine(po1, 1, other, 2, 0, 1.123456);
    storedLine(po1, 3, matB, 6, 0);
    Grid lines;
    FillPurchaseOrderLinesGrid(db(), lines, po1);
    ASSERT_EQ(lines.Rows(), 4);
    EXPECT_EQ(lines.TextMatrix(1, POLineCol::Row), "1");
    EXPECT_EQ(lines.TextMatrix(1, POLineCol::PriceExpire), "9/1/2024");
    EXPECT_EQ(lines.TextMatrix(1, POLineCol::PriceEach), "1.123456");
    EXPECT_EQ(lines.TextDisplay(1, POLineCol::PriceEach), "$1.12346");
    const VbColor magenta = RGB(255, 0, 255);
    EXPECT_NE(lines.CellBackColor(1, 0), magenta);
    EXPECT_EQ(lines.CellBackColor(2, 0), magenta);  // no expiry
    EXPECT_EQ(lines.CellBackColor(3, 0), magenta);  // no price row
}

TEST_F(PONavigator, PrintingSplitsTheSelectionByApproval)
{
    Grid g;
    FillPurchaseOrderNavGrid(db(), g, PONavFilter{});
    // Rows: po3 (NULL), po1 (True), po2 (False).
    const ApprovalSplit s = SplitByApproval(g, 3, 1);
    EXPECT_EQ(s.approved, QStringList({QString::number(po1)}));
    EXPECT_EQ(s.refused, QStringList({QString::number(po3), QString::number(po2)}));
    // The refused numbers follow the message after three spaces and are separated by two.
    EXPECT_EQ(NotApprovedListText(s.refused),
              QString("The following PO's were not printed because they are not Approved:   %1  %2").arg(po3).arg(po2));
}

TEST_F(PONavigator, PrintDialogListsReceiptsAndApprovals)
{
    const auto receipt = [&](qint64 po, const QDate& d, int n, double qty) {
        db().exec("INSERT INTO PurchaseOrderReceiptHistory (POID, ReceiptDate, PODateCount, Row, Received) VALUES (:p, :d, :n, 1, :q)",
                  {{":p", po}, {":d", d}, {":n", n}, {":q", qty}});
    };
    receipt(po1, QDate(2024, 5, 20), 1, 4);
    receipt(po1, QDate(2024, 5, 20), 1, 2);  // one receipt, two rows
    receipt(po1, QDate(2024, 5, 20), 2, -1);
    receipt(po1, QDate(2024, 5, 3), 1, 1);
    receipt(po2, QDate(2024, 4, 1), 1, 1);
    QStringList texts;
    for (const ReceiptEntry& e : PurchaseOrderReceipts(db()))
        texts << e.text();
    // There is one entry per order, receipt date and receipt number, however many rows that
    // receipt has, and the last figure is the receipt number. The expected order puts po2's entry
    // first, then po1's by later date and higher number first.
    EXPECT_EQ(texts, QStringList({QString("%1  -  4/1/2024  -  1").arg(po2), QString("%1  -  5/20/2024  -  2").arg(po1),
                                  QString("%1  -  5/20/2024  -  1").arg(po1), QString("%1  -  5/3/2024  -  1").arg(po1)}));
    QStringList approvals;
    for (const POEntry& e : PurchaseOrderApprovals(db()))
        approvals << e.ID + ":" + e.Approved;
    // A NULL approval reads False; the entries come in the order po3, po2, po1.
    EXPECT_EQ(approvals, QStringList({QString("%1:False").arg(po3), QString("%1:False").arg(po2), QString("%1:True").arg(po1)}));
}

// ---- the fabric vendor map

TEST_F(PurchasingTest, FabricListSplitsNamesOnce)
{
    // Names are split on "/", trimmed, stripped of empty pieces and kept once each, so "linen"
    // joins "Linen" and Velvet from both tables appears once. The list is sorted after a leading
    // empty entry, and the name with an apostrophe passes through unchanged.
    for (const char* body : {"Linen/Velvet", "Tweed / linen", "Suede//", "Aqua"})
        db().exec("INSERT INTO ItemSize1 (Name) VALUES (:n)", {{":n", QString(body)}});
    for (const char* pillow : {"Velvet", "O'Brien Check"})
        db().exec("INSERT INTO ItemSize2 (Name) VALUES (:n)", {{":n", QString(pillow)}});
    EXPECT_EQ(FabricList(db()), QStringList({"", "Aqua", "Linen", "O'Brien Check", "Suede", "Tweed", "Velvet"}));
}

TEST_F(PurchasingTest, FabricVendorIsKeptOncePerFabric)
{
    const qint64 other = db().insert("INSERT INTO Vendor (Name) VALUES ('Other')");
    EXPECT_FALSE(FabricVendorOf(db(), "O'Brien Check").has_value());
    SaveFabricVendor(db(), "O'Brien Check", vendor);
    EXPECT_EQ(FabricVendorOf(db(), "O'Brien Check"), vendor);
    // Saving another vendor for the same fabric replaces the first, so the table keeps one row.
    SaveFabricVendor(db(), "O'Brien Check", other);
    EXPECT_EQ(FabricVendorOf(db(), "O'Brien Check"), other);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM FabricVendor").toInt(), 1);
    // A fabric row with no vendor reads as no value.
    db().exec("INSERT INTO FabricVendor (FabricName) VALUES ('Linen')");
    EXPECT_FALSE(FabricVendorOf(db(), "Linen").has_value());
}

} // namespace
} // namespace oe::test
