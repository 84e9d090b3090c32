// What the order screen's EDI tabs show of the translator's rows, and the
// lines cut of "Close Order - Zero Qty".
#include "orders/EdiView.h"
#include "orders/OrderLines.h"
#include "orders/ZeroQtyCut.h"
#include "runtime/Grid.h"
#include "support/TestDb.h"

namespace oe::test {
namespace {

using namespace oe::orders;

// Orders here carry a fixed import date and a fixed acknowledgement code and note, so the header
// view's order columns can be checked; the source is EDI unless another is given.
class EdiViewTest : public DbTest {
protected:
    qint64 order(const QString& source = QStringLiteral("EDI"))
    {
        return db().insert("INSERT INTO Orders (OrderSource, EDIImportDate, EDIAckCode, EDIAckNotes, Status) "
                           "VALUES (:s, '11/04/2025', 'IA', 'accepted', 'Open')",
                           {{":s", source}});
    }
};

TEST(EdiText, DatesAndKeys)
{
    // Only an 8-digit YYYYMMDD text is reformatted to MM/DD/YYYY. Dashed or 6-digit texts come
    // back as they are, and a null value gives an empty text.
    EXPECT_EQ(EdiDateText(QStringLiteral("20240315")), "03/15/2024");
    EXPECT_EQ(EdiDateText(QStringLiteral("2024-03-15")), "2024-03-15");
    EXPECT_EQ(EdiDateText(QStringLiteral("240315")), "240315");
    EXPECT_EQ(EdiDateText(QVariant()), "");
    // A leading space or a ".0" still reads as 42; non-numeric or empty text gives 0.
    const std::pair<const char*, qint64> keys[] = {{"42", 42}, {" 42", 42}, {"42.0", 42}, {"abc", 0}, {"", 0}};
    for (const auto& [text, key] : keys)
        EXPECT_EQ(EdiKey(QString::fromLatin1(text)), key) << text;
}

TEST_F(EdiViewTest, HeaderShowsTheOrderColumnsTheFirstHeaderAndTheMiscInfoLinesInOrder)
{
    const qint64 o = order();
    const Params p{{":o", o}};
    // The first header fills every shown field. PODate and ShipmentDate are 8-digit and get
    // reformatted, CancelDate is already dashed, and RouteByDate is null.
    db().insert("INSERT INTO EDI_HDR (OrderID, PartnerGroup, POType, VendorNumber, PODate, ShipmentDate, CancelDate, "
                "RouteByDate, ShipmentSpeed, CarrierAccountNumber, SCACCode) VALUES (:o, 'RET', 'SA', 'V-7', '20240315', "
                "'20240401', '2024-04-30', NULL, 'Ground', 'ACC-1', 'ABFS')",
                p);
    // A second header adds only its SCAC line ('RDWY') to the misc info; its partner code 'OTHER'
    // is not shown.
    db().insert("INSERT INTO EDI_HDR (OrderID, PartnerGroup, SCACCode) VALUES (:o, 'OTHER', 'RDWY')", p);
    // An empty SCAC adds no misc-info line.
    db().insert("INSERT INTO EDI_HDR (OrderID, PartnerGroup, SCACCode) VALUES (:o, 'THIRD', '')", p);
    db().insert("INSERT INTO EDI_ADD (OrderID, Entity, AddressCode) VALUES (:o, 'BILLTO', 'B-1')", p);
    // The location code comes from the SHIPTO address ('DC-12'), not from BILLTO.
    db().insert("INSERT INTO EDI_ADD (OrderID, Entity, AddressCode) VALUES (:o, 'SHIPTO', 'DC-12')", p);
    db().insert("INSERT INTO EDI_HFX (OrderID, Label, FlexValue) VALUES (:o, 'Dept', '12')", p);
    // A flex field with an empty value is left out of the misc info.
    db().insert("INSERT INTO EDI_HFX (OrderID, Label, FlexValue) VALUES (:o, 'Empty', '')", p);
    // A null label still gives a line: a space, then the value (' bare').
    db().insert("INSERT INTO EDI_HFX (OrderID, Label, FlexValue) VALUES (:o, NULL, 'bare')", p);
    db().insert("INSERT INTO EDI_HTX (OrderID, TextValue) VALUES (:o, 'Call first')", p);
    // A null text adds nothing.
    db().insert("INSERT INTO EDI_HTX (OrderID, TextValue) VALUES (:o, NULL)", p);

    // The order ID is passed as text with a ".0" suffix, which must still find the order.
    const EdiHeaderView v = ReadEdiHeader(db(), QStringLiteral("%1.0").arg(o));
    EXPECT_EQ(v.OrderSource, "EDI");
    EXPECT_EQ(v.EDIImportDate, "11/04/2025");
    EXPECT_EQ(v.AckCode, "IA");
    EXPECT_EQ(v.AckNotes, "accepted");
    EXPECT_EQ(v.PartnerCode, "RET");
    EXPECT_EQ(v.POType, "SA");
    EXPECT_EQ(v.VendorNo, "V-7");
    EXPECT_EQ(v.PODate, "03/15/2024");
    EXPECT_EQ(v.ReqShipDate, "04/01/2024");
    // Nothing fills a requested delivery date here, so it stays empty.
    EXPECT_EQ(v.ReqDelDate, "");
    EXPECT_EQ(v.CancelDate, "2024-04-30");
    EXPECT_EQ(v.RouteByDate, "");
    EXPECT_EQ(v.LocationCode, "DC-12");
    // Each part ends in CRLF, in this order: carrier, carrier account, the SCAC of each header
    // that has one, then the flex fields, then the texts.
    EXPECT_EQ(v.MiscInfo, "Carrier: Ground\r\nCarrier Acct#: ACC-1\r\nCarrier SCAC: ABFS\r\nCarrier SCAC: RDWY\r\n"
                          "Dept 12\r\n bare\r\nCall first\r\n");
}

TEST_F(EdiViewTest, HeaderOfAnOrderWithoutEdiRowsOrWithoutIdShowsOnlyWhatThereIs)
{
    const qint64 o = order(QStringLiteral("Phone"));
    // A phone order still shows its own order columns, but every EDI field stays empty.
    const EdiHeaderView v = ReadEdiHeader(db(), QString::number(o));
    EXPECT_EQ(v.OrderSource, "Phone");
    EXPECT_EQ(v.AckCode, "IA");
    EXPECT_EQ(v.PartnerCode + v.PODate + v.LocationCode + v.MiscInfo, "");
    // An empty, non-numeric or unknown order ID gives an entirely empty view.
    for (const char* id : {"", "abc", "999999"}) {
        const EdiHeaderView none = ReadEdiHeader(db(), QString::fromLatin1(id));
        EXPECT_EQ(none.OrderSource + none.AckCode + none.MiscInfo, "") << id;
    }
}

TEST_F(EdiViewTest, LineShowsAChangedQuantityAndPriceOverTheFirstSent)
{
    const qint64 o = order();
    const Params p{{":o", o}};
    // Row 1 has both the quantity and price first sent (6, 150) and an 860 change (4, 139.5).
    db().insert("INSERT INTO EDI_DET (OrderID, Row, POLineNumber, Qty, Price, POCQty860, POCPrice860, ConsumerPartNumber, "
                "VendorPartNumber, MfgPartNumber, UPCNumber) VALUES (:o, 1, '001', 6, 150, 4, 139.5, 'C-1', 'V-1', 'M-1', "
                "'0123')",
                p);
    // Row 2 has only the values first sent.
    db().insert("INSERT INTO EDI_DET (OrderID, Row, POLineNumber, Qty, Price) VALUES (:o, 2, '002', 6, 150)", p);
    db().insert("INSERT INTO EDI_SLN (OrderID, Row, ProductAttributes) VALUES (:o, 1, 'Navy')", p);
    // The description is inserted between the two attributes, yet it is still listed after both.
    db().insert("INSERT INTO EDI_DES (OrderID, Row, ProductDesc) VALUES (:o, 1, 'Sofa 84in')", p);
    db().insert("INSERT INTO EDI_SLN (OrderID, Row, ProductAttributes) VALUES (:o, 1, 'Twill')", p);
    db().insert("INSERT INTO EDI_SLN (OrderID, Row, ProductAttributes) VALUES (:o, 2, 'other line')", p);
    db().insert("INSERT INTO OrderItems (OrderID, Row, EDIAckNotes, EDICustomerTag) VALUES (:o, 1, 'late', 'TAG-9')", p);
    db().insert("INSERT INTO OrderItems (OrderID, Row, EDIAckNotes, EDICustomerTag) VALUES (:o, 2, NULL, '')", p);

    const EdiLineView changed = ReadEdiLine(db(), QString::number(o), QStringLiteral("1"));
    // The changed quantity 4 and price 139.5 are shown instead of 6 and 150.
    EXPECT_EQ(changed.Qty, "4");
    EXPECT_EQ(changed.Price, "139.5");
    EXPECT_EQ(changed.LineNo, "001");
    EXPECT_EQ(changed.ConsumerPartNo, "C-1");
    EXPECT_EQ(changed.VendorPartNo, "V-1");
    EXPECT_EQ(changed.MfgPartNo, "M-1");
    EXPECT_EQ(changed.UPCNumber, "0123");
    // Attributes in ID order, then the descriptions.
    EXPECT_EQ(changed.Details, "Navy\r\nTwill\r\nSofa 84in\r\n");
    EXPECT_EQ(changed.AckNotes, "late");
    EXPECT_EQ(changed.CustomerTag, "TAG-9");

    const EdiLineView first = ReadEdiLine(db(), QString::number(o), QStringLiteral("2"));
    // Without a change, the first-sent 6 and 150 are shown.
    EXPECT_EQ(first.Qty, "6");
    EXPECT_EQ(first.Price, "150");
    EXPECT_EQ(first.Details, "other line\r\n");
    // A null note and an empty tag both show as empty.
    EXPECT_EQ(first.AckNotes + first.CustomerTag, "");

    // An order typed in by hand still shows the line's own note and tag.
    const qint64 typed = order(QStringLiteral("Phone"));
    db().insert("INSERT INTO OrderItems (OrderID, Row, EDIAckNotes, EDICustomerTag) VALUES (:o, 1, 'ok', 'T1')",
                {{":o", typed}});
    const EdiLineView hand = ReadEdiLine(db(), QString::number(typed), QStringLiteral("1"));
    // A phone order has no EDI detail rows, so the EDI fields of its line are empty.
    EXPECT_EQ(hand.Qty + hand.Price + hand.LineNo + hand.Details, "");
    EXPECT_EQ(hand.AckNotes, "ok");
    EXPECT_EQ(hand.CustomerTag, "T1");
    // No order ID (a copy before its save) or no line: nothing at all.
    EXPECT_EQ(ReadEdiLine(db(), QString(), QStringLiteral("1")).AckNotes, "");
    // An empty line number also gives an empty view.
    EXPECT_EQ(ReadEdiLine(db(), QString::number(o), QString()).Qty, "");
}

// ---- the lines cut of "Close Order - Zero Qty"

class ZeroQtyCutTest : public DbTest {
protected:
    // A lines grid of rows "#|Qty|Shipped|Price Each".
    static void fill(Grid& g, const QStringList& rows)
    {
        // One fixed header row, so the data rows start at grid row 1, in the order given.
        g.setCols(OrderLineCol::Count);
        g.setRows(1);
        g.setFixedRows(1);
        for (const QString& r : rows) {
            // The fields are '#', Qty, Shipped and Price Each; missing trailing fields are not
            // handled, so every row gives all four.
            const QStringList v = r.split(QLatin1Char('|'));
            QStringList cells;
            for (int c = 0; c < OrderLineCol::Count; ++c)
                cells << QString();
            cells[OrderLineCol::Row] = v[0];
            cells[OrderLineCol::Qty] = v[1];
            cells[OrderLineCol::Shipped] = v[2];
            cells[OrderLineCol::PriceEach] = v[3];
            // Fixed per-unit values, so extended values can be checked: 6 units give cubes 12.5 ×
            // 6 = 75, weight 80 × 6 = 480 and cost 40 × 6 = 240. SeatsExt is preset to 30.
            cells[OrderLineCol::CubesEach] = QStringLiteral("12.5");
            cells[OrderLineCol::WeightEach] = QStringLiteral("80");
            cells[OrderLineCol::CostEach] = QStringLiteral("40");
            cells[OrderLineCol::SeatsEach] = QStringLiteral("3");
            cells[OrderLineCol::SeatsExt] = QStringLiteral("30");
            g.AddCells(cells);
        }
    }
    // An order line with shipped units on a load: the load holds loadQty of
    // it, shippedOnLoad of which went on a shipment of that load.
    void onLoad(qint64 order, int row, double orderShipped, double loadQty, double shippedOnLoad)
    {
        // The order line always has quantity 10; only its shipped quantity varies.
        db().insert("INSERT INTO OrderItems (OrderID, Row, Quantity, Shipped) VALUES (:o, :r, 10, :s)",
                    {{":o", order}, {":r", row}, {":s", orderShipped}});
        // Each call gets its own incomplete load holding loadQty of the line.
        const qint64 load = db().insert("INSERT INTO Loads (Complete) VALUES (0)");
        db().insert("INSERT INTO LoadItems (LoadID, OrderID, OrderRow, LoadQty) VALUES (:l, :o, :r, :q)",
                    {{":l", load}, {":o", order}, {":r", row}, {":q", loadQty}});
        // A shipment on the load is added only when some of it shipped.
        if (shippedOnLoad != 0) {
            const qint64 s = db().insert("INSERT INTO Shipment (OrderID, LoadID) VALUES (:o, :l)", {{":o", order}, {":l", load}});
            db().insert("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, :r, :q)",
                        {{":s", s}, {":o", order}, {":r", row}, {":q", shippedOnLoad}});
        }
    }
};

TEST_F(ZeroQtyCutTest, LinesAreCutToWhatShippedUnlessALoadStillHoldsMore)
{
    const qint64 o = db().insert("INSERT INTO Orders (Status) VALUES ('Partially Shipped')");
    onLoad(o, 2, 6, 8, 6);   // 2 unshipped on the load, nothing would stay open: refused
    onLoad(o, 3, 6, 6, 6);   // everything on the load shipped: passes
    onLoad(o, 5, 5, 8, 0);   // "5" against "5.0" differ as texts: checked, and refused
    onLoad(o, 7, 6, 8, 0);   // equal texts: not checked
    Grid g;
    fill(g, {"1|10|6|100", "2|10|6|100", "3|10|6|100", "5|5|5.0|20", "6|0|0|", "7|6|6|10"});

    // Returns the numbers of the refused lines, here "2" and "5", in grid order.
    EXPECT_EQ(CutLinesToShipped(db(), QString::number(o), g), QStringList({"2", "5"}));

    struct Expect {
        int row;
        const char *qty, *priceExt, *cubesExt, *weightExt, *costExt;
    };
    const Expect expected[] = {{1, "6", "600", "75", "480", "240"},
                               {2, "10", "", "", "", ""},  // refused: unchanged
                               {3, "6", "600", "75", "480", "240"},
                               {4, "5", "", "", "", ""},
                               {5, "0", "0", "0", "0", "0"},
                               {6, "6", "60", "75", "480", "240"}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.row);
        EXPECT_EQ(g.TextMatrix(e.row, OrderLineCol::Qty), e.qty);
        EXPECT_EQ(g.TextMatrix(e.row, OrderLineCol::PriceExt), e.priceExt);
        EXPECT_EQ(g.TextMatrix(e.row, OrderLineCol::CubesExt), e.cubesExt);
        EXPECT_EQ(g.TextMatrix(e.row, OrderLineCol::WeightExt), e.weightExt);
        EXPECT_EQ(g.TextMatrix(e.row, OrderLineCol::CostExt), e.costExt);
        EXPECT_EQ(g.TextMatrix(e.row, OrderLineCol::SeatsExt), "30");  // seats are not recomputed
    }
    // The refusal message names the refused line number.
    EXPECT_EQ(ZeroQtyRefusalText("2"), "Reducing order quantity requires unshipped load quantity to first be reduced on "
                                       "Line Item: 2.  Contact shipment scheduling.");
}

TEST_F(ZeroQtyCutTest, LoadQuantitiesCountOnceWhateverTheShipmentsAndLoadLines)
{
    const qint64 o = db().insert("INSERT INTO Orders (Status) VALUES ('Partially Shipped')");
    // Every order line has quantity 10 with 6 shipped.
    auto orderLine = [&](int row) {
        db().insert("INSERT INTO OrderItems (OrderID, Row, Quantity, Shipped) VALUES (:o, :r, 10, 6)",
                    {{":o", o}, {":r", row}});
    };
    auto loadLine = [&](qint64 load, int row, double qty) {
        db().insert("INSERT INTO LoadItems (LoadID, OrderID, OrderRow, LoadQty) VALUES (:l, :o, :r, :q)",
                    {{":l", load}, {":o", o}, {":r", row}, {":q", qty}});
    };
    auto ship = [&](qint64 load, int row, double qty) {
        const qint64 s = db().insert("INSERT INTO Shipment (OrderID, LoadID) VALUES (:o, :l)", {{":o", o}, {":l", load}});
        db().insert("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, :r, :q)",
                    {{":s", s}, {":o", o}, {":r", row}, {":q", qty}});
    };
    // Line 1: a load of 6, shipped in two shipments of 3: nothing waits on
    // the load, so the line is cut.
    orderLine(1);
    const qint64 first = db().insert("INSERT INTO Loads (Complete) VALUES (0)");
    loadLine(first, 1, 6);
    ship(first, 1, 3);
    ship(first, 1, 3);
    // Line 2: two load lines of 5 on one load, 6 shipped: 4 still wait on
    // the load, so the line is refused.
    orderLine(2);
    const qint64 second = db().insert("INSERT INTO Loads (Complete) VALUES (0)");
    loadLine(second, 2, 5);
    loadLine(second, 2, 5);
    ship(second, 2, 6);
    Grid g;
    fill(g, {"1|10|6|100", "2|10|6|100"});

    EXPECT_EQ(CutLinesToShipped(db(), QString::number(o), g), QStringList({"2"}));
    EXPECT_EQ(g.TextMatrix(1, OrderLineCol::Qty), "6");
    EXPECT_EQ(g.TextMatrix(2, OrderLineCol::Qty), "10");
}

TEST_F(ZeroQtyCutTest, AnOrderNeverSavedIsCutWithoutLookingAtLoads)
{
    // Loads of some order 1 must not matter to a new order's line 1.
    onLoad(1, 1, 0, 8, 0);
    Grid g;
    fill(g, {"1|10|0|100"});
    // An empty order ID means no load lookup happens, so nothing is refused.
    EXPECT_TRUE(CutLinesToShipped(db(), QString(), g).isEmpty());
    // Cut to the shipped quantity 0, so the price ext becomes 0 as well.
    EXPECT_EQ(g.TextMatrix(1, OrderLineCol::Qty), "0");
    EXPECT_EQ(g.TextMatrix(1, OrderLineCol::PriceExt), "0");
}

} // namespace
} // namespace oe::test
