// The order line services: choices and pricing of a SKU, re-pricing and
// re-reading all lines, the editor's add and change checks, kits, the
// schedule note and the load check.
#include "items/ItemsFixture.h"
#include "orders/OrderLineEditing.h"
#include "runtime/Grid.h"

#include <gtest/gtest.h>

namespace oe::test {
namespace {

using namespace oe::orders;

// Builds on ItemsTest, whose cat, body1, pillow1, misc1, body2, unmappedBody and warehouse are
// used here. It adds a three-seat sofa style with one SKU priced at 500, plus distributor,
// wholesale, landed cost, weight and cubes figures, a customer, and an empty line grid.
class OrderLinesTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        sofa = addStyle("Sofa 100", cat);
        db().exec("UPDATE Item SET Description='Three seat sofa', Seats=3 WHERE ID=:i", {{":i", sofa}});
        sku1 = addSku(sofa, body1, pillow1, misc1, 500);
        db().exec("UPDATE ItemDetail SET DistributorPrice=300, WholesalePrice=400, LandedCost=210.5, Weight=120, "
                  "Cubes=45 WHERE AutoID=:a",
                  {{":a", sku1}});
        customer = addCustomer("Bob's Furniture");
        // One blank row is added and made fixed as the header, so data lines start at row 1, which
        // is why the first addLine returns 1.
        lines.setCols(OrderLineCol::Count);
        lines.AddItem({});
        lines.setFixedRows(1);
    }

    // The editor holding the SKU (style, body1, pillow1, misc1).
    LineEditor sofaEditor(const QString& qty, const QString& price) const
    {
        // Cost 10, cubes 2 and weight 3 per unit are fixed, so extensions in later tests are easy
        // multiples: a quantity of 3 gives CostExt 30, CubesExt 6 and WeightExt 9.
        LineEditor e;
        e.Item = "Sofa 100";
        e.BodyFabric = "Blue Denim";
        e.PillowFabric = "Plain Pillow";
        e.Misc = "Nailheads";
        e.ItemID = QString::number(sofa);
        e.Size1ID = QString::number(body1);
        e.Size2ID = QString::number(pillow1);
        e.ColorID = QString::number(misc1);
        e.Qty = qty;
        e.PriceEach = price;
        e.CostEach = "10";
        e.CubesEach = "2";
        e.WeightEach = "3";
        return e;
    }
    // A grid line of the SKU as the editor adds it.
    int addLine(const QString& qty, const QString& price) { return AppendLine(lines, sofaEditor(qty, price)); }

    qint64 sofa = 0, sku1 = 0, customer = 0;
    Grid lines;
};

// Keeps the names in the order the service returned them, so comparisons check order as well as
// content.
QStringList Names(const std::vector<IdName>& v)
{
    QStringList out;
    for (const IdName& n : v)
        out << n.Name;
    return out;
}

TEST_F(OrderLinesTest, ChoicesAreTheActivePricedMappedOptionsOfTheStyleByName)
{
    // Of the extra bodies, Aqua's SKU has no price, Old Check is an inactive option, unmappedBody
    // is outside the category and Beige's only SKU is inactive; none of them may appear.
    const qint64 body3 = addOption(OptionKind::Size1, "Aqua", {cat});
    const qint64 inactiveBody = addOption(OptionKind::Size1, "Old Check", {cat}, true);
    addSku(sofa, body2, pillow1, misc1, 550);
    addSku(sofa, body3, pillow1, misc1, 0);                    // unpriced
    addSku(sofa, inactiveBody, pillow1, misc1, 500);           // inactive option
    addSku(sofa, unmappedBody, pillow1, misc1, 500);           // not mapped to the category
    const qint64 shelved = addOption(OptionKind::Size1, "Beige", {cat});
    addSku(sofa, shelved, pillow1, misc1, 500, 1);             // inactive SKU
    const StyleChoices c = StyleChoiceLists(db(), sofa);
    // Only the two active, priced, mapped bodies remain, sorted by name.
    EXPECT_EQ(Names(c.body), QStringList({"Alpine", "Blue Denim"}));
    EXPECT_EQ(Names(c.pillow), QStringList({"Plain Pillow"}));
    EXPECT_EQ(Names(c.misc), QStringList({"Nailheads"}));
    // A style with no SKUs gives an empty body list.
    EXPECT_TRUE(StyleChoiceLists(db(), addStyle("Bare", cat)).body.empty());
}

TEST_F(OrderLinesTest, SkuLoadReadsFiguresAndAvailableQuantityAtTheLocation)
{
    const SkuKey key{sofa, body1, pillow1, misc1};
    // No stock row: nothing available.
    auto d = LoadSku(db(), key, warehouse, customer);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->QtyAvail, 0);
    EXPECT_EQ(d->ItemDescription.toString(), "Three seat sofa");
    EXPECT_DOUBLE_EQ(d->LandedCost.toDouble(), 210.5);
    EXPECT_EQ(d->CustomerRetailPrice, 0);

    // A NULL counter counts as 0; the stock of another location is not read.
    addStock(sofa, body1, pillow1, misc1, warehouse, 7, 2);
    addStock(sofa, body1, pillow1, misc1, 10, 100, 0);
    // Available is quantity minus spoken for at the warehouse, 7 − 2 = 5, and location 10's 100 is
    // ignored. A NULL SpokenFor gives 7 − 0 = 7, and a NULL Quantity with 3 spoken for gives 0 − 3
    // = −3, so availability can go negative.
    EXPECT_EQ(LoadSku(db(), key, warehouse, customer)->QtyAvail, 5);
    db().exec("UPDATE ItemLocation SET SpokenFor=NULL WHERE LocationID=:l", {{":l", warehouse}});
    EXPECT_EQ(LoadSku(db(), key, warehouse, customer)->QtyAvail, 7);
    db().exec("UPDATE ItemLocation SET Quantity=NULL, SpokenFor=3 WHERE LocationID=:l", {{":l", warehouse}});
    EXPECT_EQ(LoadSku(db(), key, warehouse, customer)->QtyAvail, -3);

    // A customer price in ItemBasePrice is read only for that customer; customer 0 gets 0.
    db().exec("INSERT INTO ItemBasePrice (ItemDetailAutoID,CustomerID,RetailPrice) VALUES (:a,:c,475)",
              {{":a", sku1}, {":c", customer}});
    EXPECT_EQ(LoadSku(db(), key, warehouse, customer)->CustomerRetailPrice, 475);
    EXPECT_EQ(LoadSku(db(), key, warehouse, 0)->CustomerRetailPrice, 0);

    // A combination with no ItemDetail row loads nothing.
    EXPECT_FALSE(LoadSku(db(), {sofa, body2, pillow1, misc1}, warehouse, customer));
}

TEST_F(OrderLinesTest, PriceBySaleType)
{
    struct Case {
        const char* saleType;
        double customerRetail;
        std::optional<QString> price;
    } cases[] = {
        {"Distributor", 0, QString("300")},   {"Wholesale", 0, QString("400")},
        {"Retail", 0, QString("525.5")},      {"Retail", -1, QString("525.5")},
        {"Retail", 475, QString("475")},      {"Contract", 475, std::nullopt},
        {"", 0, std::nullopt},
    };
    // Distributor and Wholesale give 300 and 400. Retail without a positive customer price gives
    // 500 + 25.5 = 525.5, even for −1. A customer retail of 475 replaces both values. Contract and
    // an empty sale type give no price at all.
    for (const Case& c : cases)
        EXPECT_EQ(PriceForSaleType(c.saleType, 300.0, 400.0, 500.0, c.customerRetail, 25.5), c.price) << c.saleType;
    // A NULL column gives an empty price.
    EXPECT_EQ(PriceForSaleType("Wholesale", 300.0, QVariant(), 500.0, 0, 0), QString());
}

TEST_F(OrderLinesTest, RepricingWritesEveryLineInOneStatementAndKeepsLinesWithoutSku)
{
    addLine("2", "1");
    addLine("3", "1");
    const int gone = addLine("1", "77");
    // Changing the body to body2 leaves a line whose SKU does not exist; that line keeps its price
    // of 77.
    lines.setTextMatrix(gone, OrderLineCol::Size1ID, QString::number(body2));  // no such SKU
    lines.setTextMatrix(1, OrderLineCol::Shipped, "2");                        // shipped lines too
    // Counting statements before and after checks that all lines are repriced by a single query.
    const qint64 before = db().statementCount();
    RepriceLines(db(), lines, customer, "Wholesale", 0);
    EXPECT_EQ(db().statementCount() - before, 1);
    // Wholesale is 400, so extensions are 2 × 400 = 800 and 3 × 400 = 1200; the shipped line is
    // repriced as well.
    EXPECT_EQ(lines.TextMatrix(1, OrderLineCol::PriceEach), "400");
    EXPECT_EQ(lines.TextMatrix(1, OrderLineCol::PriceExt), "800");
    EXPECT_EQ(lines.TextMatrix(2, OrderLineCol::PriceExt), "1200");
    EXPECT_EQ(lines.TextMatrix(gone, OrderLineCol::PriceEach), "77");

    // Retail plus 12.25 gives 500 + 12.25 = 512.25 each, and 3 × 512.25 = 1536.75.
    RepriceLines(db(), lines, customer, "Retail", 12.25);
    EXPECT_EQ(lines.TextMatrix(2, OrderLineCol::PriceEach), "512.25");
    EXPECT_EQ(lines.TextMatrix(2, OrderLineCol::PriceExt), "1536.75");
    // An unknown sale type leaves the prices as they were.
    RepriceLines(db(), lines, customer, "Other", 0);
    EXPECT_EQ(lines.TextMatrix(2, OrderLineCol::PriceEach), "512.25");
}

TEST_F(OrderLinesTest, ShippingFiguresAreReadAgainWithTheirExtensions)
{
    addLine("4", "500");
    db().exec("UPDATE ItemDetail SET Weight=NULL WHERE AutoID=:a", {{":a", sku1}});
    // For quantity 4: cubes 45 × 4 = 180, the NULL weight reads as 0 with an extension of 0, and
    // seats 3 × 4 = 12; the price stays at 500.
    UpdateLineShippingFigures(db(), lines);
    EXPECT_EQ(lines.TextMatrix(1, OrderLineCol::CubesEach), "45");
    EXPECT_EQ(lines.TextMatrix(1, OrderLineCol::CubesExt), "180");
    EXPECT_EQ(lines.TextMatrix(1, OrderLineCol::WeightEach), "0");
    EXPECT_EQ(lines.TextMatrix(1, OrderLineCol::WeightExt), "0");
    EXPECT_EQ(lines.TextMatrix(1, OrderLineCol::SeatsExt), "12");
    EXPECT_EQ(lines.TextMatrix(1, OrderLineCol::PriceEach), "500");
}

TEST_F(OrderLinesTest, AddedLinesAreNumberedAndChangedLinesKeepTheirNumberAndShipped)
{
    // AppendLine numbers lines in grid order and starts Shipped at 0.
    EXPECT_EQ(addLine("1", "10"), 1);
    EXPECT_EQ(addLine("2", "10"), 2);
    EXPECT_EQ(lines.TextMatrix(2, OrderLineCol::Row), "2");
    EXPECT_EQ(lines.TextMatrix(2, OrderLineCol::Shipped), "0");
    EXPECT_EQ(lines.TextMatrix(2, OrderLineCol::Qty), "2");
    lines.setTextMatrix(2, OrderLineCol::AmpNote, "amp");

    LineEditor e;
    e.LineNumber = "2";
    e.Item = "Sofa 100";
    e.Qty = "5";
    e.Shipped = "1";
    // Rewriting row 2 takes Qty and Shipped from the editor, keeps the line number, and leaves
    // AmpNote, which was set directly on the grid, in place.
    WriteLine(lines, 2, e);
    EXPECT_EQ(lines.TextMatrix(2, OrderLineCol::Row), "2");
    EXPECT_EQ(lines.TextMatrix(2, OrderLineCol::Qty), "5");
    EXPECT_EQ(lines.TextMatrix(2, OrderLineCol::Shipped), "1");
    EXPECT_EQ(lines.TextMatrix(2, OrderLineCol::AmpNote), "amp");
}

TEST_F(OrderLinesTest, CompleteLineNeedsEveryChoiceAndNumbers)
{
    LineEditor e = sofaEditor("0", "$1,250.00");
    // A zero or negative quantity still counts as a number, and the price may carry a currency
    // sign and thousands separators.
    EXPECT_TRUE(IsCompleteLine(e));
    e.Qty = "-2";
    EXPECT_TRUE(IsCompleteLine(e));
    e.Qty = "two";
    EXPECT_FALSE(IsCompleteLine(e));
    e.Qty = "2";
    e.Misc.clear();
    EXPECT_FALSE(IsCompleteLine(e));
}

TEST_F(OrderLinesTest, QuantityAndPriceBeyondWhatALineHoldsAreRefusedAtEntry)
{
    // "-2" and 2147483648 (2^31) pass with no refusal. A quantity of 1e12 at 1250 each overflows
    // only Price Ext, while 1e20 is refused as a quantity.
    const std::pair<const char*, const char*> cases[] = {
        {"-2", ""},
        {"2147483648", ""},
        {"1e12", "Price Ext is too large."},
        {"1e20", "Quantity is too large."},
    };
    for (const auto& [qty, refusal] : cases) {
        LineEditor e = sofaEditor(qty, "$1,250.00");
        ASSERT_TRUE(IsCompleteLine(e)) << qty;
        EXPECT_EQ(LineValueRefusal(e), refusal) << qty;
    }
    EXPECT_EQ(LineValueRefusal(sofaEditor("1", "1e300")), "Price Each is too large.");
}

TEST_F(OrderLinesTest, ChangeChecksStyleAndShippedQuantity)
{
    addLine("5", "10");
    lines.setTextMatrix(1, OrderLineCol::Shipped, "3");
    LineEditor e;
    e.Item = "Sofa 100";
    struct Case {
        const char* lineItem;
        const char* item;
        const char* qty;
        LineChangeCheck want;
    } cases[] = {
        {"Sofa 100", "Sofa 100", "3", LineChangeCheck::Ok},
        {"Sofa 100", "Sofa 100", "2", LineChangeCheck::ShippedAbove},
        {"Sofa 100", "Chair", "9", LineChangeCheck::CannotChangeItem},
        {"EDI Not Found", "Chair", "9", LineChangeCheck::Ok},
        {"SKU Not Found", "Chair", "9", LineChangeCheck::Ok},
        {"UPC on multiple products", "Chair", "9", LineChangeCheck::Ok},
        {"Item Already Added to Order", "Chair", "9", LineChangeCheck::Ok},
        {"sku not found", "Chair", "9", LineChangeCheck::CannotChangeItem},
    };
    for (const Case& c : cases) {
        lines.setTextMatrix(1, OrderLineCol::Item, c.lineItem);
        e.Item = c.item;
        e.Qty = c.qty;
        EXPECT_EQ(CheckLineChange(lines, 1, e), c.want) << c.lineItem << " " << c.item << " " << c.qty;
    }
}

TEST_F(OrderLinesTest, OnlyProductionChangesCount)
{
    addLine("5", "10");
    LineEditor e = sofaEditor("5", "99");
    // A price change alone does not count. Quantity is compared as text, so "5.0" counts as a
    // change from "5", and so does a different Misc.
    EXPECT_FALSE(ChangesProduction(lines, 1, e));
    e.Qty = "5.0";
    EXPECT_TRUE(ChangesProduction(lines, 1, e));
    e.Qty = "5";
    e.Misc = "None";
    EXPECT_TRUE(ChangesProduction(lines, 1, e));
}

TEST_F(OrderLinesTest, ScheduleNoteGoesOnTheFirstScheduleRowOnly)
{
    const qint64 order = addOrder(customer, "Open");
    const qint64 first = db().insert("INSERT INTO ScheduleItems (OrderID,OrderRow,Notes) VALUES (:o,2,NULL)",
                                     {{":o", order}});
    const qint64 second = db().insert("INSERT INTO ScheduleItems (OrderID,OrderRow,Notes) VALUES (:o,2,'keep')",
                                      {{":o", order}});
    const QDateTime at(QDate(2024, 3, 5), QTime(15, 5, 10));
    // Each call appends "(Item edited by <user> M/D/YYYY h:mm:ss AM/PM)" to the schedule row
    // inserted first for order row 2, and leaves the second row's 'keep' alone.
    EXPECT_TRUE(AddScheduleEditNote(db(), order, 2, "jane", at));
    EXPECT_TRUE(AddScheduleEditNote(db(), order, 2, "bob", at));
    EXPECT_EQ(db().scalar("SELECT Notes FROM ScheduleItems WHERE ID=:i", {{":i", first}}).toString(),
              "(Item edited by jane 3/5/2024 3:05:10 PM)(Item edited by bob 3/5/2024 3:05:10 PM)");
    EXPECT_EQ(db().scalar("SELECT Notes FROM ScheduleItems WHERE ID=:i", {{":i", second}}).toString(), "keep");
    // Order row 3 has no schedule rows, so nothing is written and false is returned.
    EXPECT_FALSE(AddScheduleEditNote(db(), order, 3, "jane", at));
}

TEST_F(OrderLinesTest, LoadCheckComparesOpenLineAndOpenLoadQuantities)
{
    const qint64 order = addOrder(customer, "Open");
    addOrderLine(order, 1, sofa, body1, pillow1, misc1, 12, 4);
    const qint64 load1 = db().insert("INSERT INTO Loads (Complete) VALUES (1)");
    const qint64 load2 = db().insert("INSERT INTO Loads (Complete) VALUES (0)");
    db().exec("INSERT INTO LoadItems (LoadID,OrderID,OrderRow,LoadQty) VALUES (:l,:o,1,4)", {{":l", load1}, {":o", order}});
    db().exec("INSERT INTO LoadItems (LoadID,OrderID,OrderRow,LoadQty) VALUES (:l,:o,1,6)", {{":l", load2}, {":o", order}});
    const qint64 ship = db().insert("INSERT INTO Shipment (OrderID,LoadID) VALUES (:o,:l)", {{":o", order}, {":l", load1}});
    db().exec("INSERT INTO ShipmentItems (ShipmentID,OrderID,Row,Qty) VALUES (:s,:o,1,4)", {{":s", ship}, {":o", order}});
    // A shipment of the line on no load of it does not count.
    const qint64 other = db().insert("INSERT INTO Shipment (OrderID) VALUES (:o)", {{":o", order}});
    db().exec("INSERT INTO ShipmentItems (ShipmentID,OrderID,Row,Qty) VALUES (:s,:o,1,9)", {{":s", other}, {":o", order}});
    // With a complete load of 4, an open load of 6 and a shipment of 4 on the loaded line, 10 is
    // the boundary: 9 is refused, 10 passes and 11 warns. Row 2, with no loads, passes at 0.
    EXPECT_EQ(CheckLoadQuantity(db(), order, 1, 10), LoadQtyCheck::Passes);
    EXPECT_EQ(CheckLoadQuantity(db(), order, 1, 9), LoadQtyCheck::Refused);
    EXPECT_EQ(CheckLoadQuantity(db(), order, 1, 11), LoadQtyCheck::Warn);
    EXPECT_EQ(CheckLoadQuantity(db(), order, 2, 0), LoadQtyCheck::Passes);
}

TEST_F(OrderLinesTest, KitStylesAndAddingToTheLastLine)
{
    const qint64 chair = addStyle("Chair", cat);
    // The doubled quote escapes the apostrophe inside the SQL literal.
    db().exec("INSERT INTO KitItems (KitName,ItemID) VALUES ('Den''s Set',:b)", {{":b", chair}});
    db().exec("INSERT INTO KitItems (KitName,ItemID) VALUES ('Den''s Set',:a)", {{":a", sofa}});
    // Sofa is listed before chair even though the chair was inserted first.
    EXPECT_EQ(KitStyleIds(db(), "Den's Set"), QList<qint64>({sofa, chair}));
    EXPECT_TRUE(KitStyleIds(db(), "None").isEmpty());

    // With no data line, or when the last line is another style, nothing is added.
    EXPECT_FALSE(AddToLastLine(lines, sofa, 2));
    addLine("1", "10");
    EXPECT_FALSE(AddToLastLine(lines, chair, 2));
    // The last line goes from 1 to 3, and its extensions follow: price and cost 3 × 10 = 30, cubes
    // 3 × 2 = 6, weight 3 × 3 = 9.
    EXPECT_TRUE(AddToLastLine(lines, sofa, 2));
    EXPECT_EQ(lines.TextMatrix(1, OrderLineCol::Qty), "3");
    EXPECT_EQ(lines.TextMatrix(1, OrderLineCol::PriceExt), "30");
    EXPECT_EQ(lines.TextMatrix(1, OrderLineCol::CostExt), "30");
    EXPECT_EQ(lines.TextMatrix(1, OrderLineCol::CubesExt), "6");
    EXPECT_EQ(lines.TextMatrix(1, OrderLineCol::WeightExt), "9");
}

} // namespace
} // namespace oe::test
