// The reservations an order save moves: finished goods at the order's
// location and raw materials, against the stored lines the window paired
// with its lines; a second save from the same window never moves again
// what the first one moved.
#include "OrderSaveFixture.h"
#include "orders/OrderClosing.h"
#include "orders/OrderStatus.h"
#include "support/Transactions.h"

namespace oe::test {
namespace {

TEST_F(OrderSaveTest, NewOrderReservesEveryLineOnceAcrossSaves)
{
    // The existing row's NULL SpokenFor counts as 0, so skuA ends at 5 + 1 = 6.
    db().exec("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor) "
              "VALUES (101, 11, 21, 31, 10, 5, NULL)");
    OrderSaveInput in = newOrder();
    in.Lines = {line(1, skuA, "5"), line(2, skuB, "3"), line(3, skuA, "1")};
    const OrderSaveResult r = save(in);
    const QString id = QString::number(r.OrderID);
    EXPECT_EQ(spokenFor(skuA, 10), 6);
    EXPECT_EQ(spokenFor(skuB, 10), 3);
    // Each line is logged on its own, even two lines of the same SKU, tagged with the new order's
    // ID and Entry.
    EXPECT_EQ(log(), (QStringList{"101@10 5 Order " + id + " Entry", "102@10 3 Order " + id + " Entry",
                                  "101@10 1 Order " + id + " Entry"}));
    // One snapshot entry per saved line.
    EXPECT_TRUE(r.Snapshot.size() == 3);

    // Saved again unchanged (as after Save and Ship): nothing moves.
    const qint64 logged = count("Adjustments");
    save(in);
    save(in);
    EXPECT_EQ(count("Adjustments"), logged);
    EXPECT_EQ(spokenFor(skuA, 10), 6);
}

TEST_F(OrderSaveTest, StoredOrderMovesWhatChanged)
{
    OrderSaveInput in = newOrder();
    in.Lines = {line(1, skuA, "5"), line(2, skuB, "3"), line(3, skuA, "2")};
    const QString id = QString::number(save(in).OrderID);
    // The log is cleared so the next checks see only what the edits move.
    db().exec("DELETE FROM Adjustments");

    // Case A: one quantity changed; 2 and 2.0 are the same quantity.
    in.Lines[0][OrderLineCol::Qty] = "3";
    in.Lines[2][OrderLineCol::Qty] = "2.0";
    save(in);
    EXPECT_EQ(log(), (QStringList{"101@10 -2 Order " + id + " Edit"}));
    EXPECT_EQ(spokenFor(skuA, 10), 5);

    // A stored line removed and a line added.
    db().exec("DELETE FROM Adjustments");
    // Removing the skuB line gives back its 3, and the new line reserves 7. The log lists the
    // addition before the removal.
    removeLine(in, 1);
    in.Lines.push_back(line(4, stock::Sku{103, 13, 23, 33}, "7"));
    save(in);
    EXPECT_EQ(log(), (QStringList{"103@10 7 Order " + id + " Edit", "102@10 -3 Order " + id + " Edit"}));
    EXPECT_EQ(spokenFor(skuB, 10), 0);
    EXPECT_EQ(spokenFor(stock::Sku{103, 13, 23, 33}, 10), 7);

    // Case B: moved to location 12 with a line partly shipped.
    const qint64 s = db().insert("INSERT INTO Shipment (OrderID) VALUES (:o)", {{":o", id.toLongLong()}});
    db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, 1, 1)",
              {{":s", s}, {":o", id.toLongLong()}});
    db().exec("UPDATE ItemLocation SET SpokenFor = SpokenFor - 1 WHERE ItemID = 101 AND LocationID = 10");
    save(in);  // the status recomputation brings Shipped into the snapshot
    db().exec("DELETE FROM Adjustments");
    in.text["cmbLocationOE"] = "Annex";
    in.ids["cmbLocationOE"] = 12;
    save(in);
    EXPECT_EQ(spokenFor(skuA, 10), 0);
    EXPECT_EQ(spokenFor(stock::Sku{103, 13, 23, 33}, 10), 0);
    EXPECT_EQ(spokenFor(skuA, 12), 4);
    EXPECT_EQ(spokenFor(stock::Sku{103, 13, 23, 33}, 12), 7);
    EXPECT_EQ(count("Adjustments"), 6);

    // Stock equals what a rebuild makes of the orders.
    QStringList before;
    for (const Row& r : db().all("SELECT ItemID, LocationID, SpokenFor FROM ItemLocation ORDER BY ItemID, LocationID"))
        before << CStr(r.value(0)) + "@" + CStr(r.value(1)) + "=" + CStr(r.value(2));
    stock::RebuildInventoryNumbers(db());
    QStringList after;
    for (const Row& r : db().all("SELECT ItemID, LocationID, SpokenFor FROM ItemLocation ORDER BY ItemID, LocationID"))
        after << CStr(r.value(0)) + "@" + CStr(r.value(1)) + "=" + CStr(r.value(2));
    EXPECT_EQ(before, after);
}

TEST_F(OrderSaveTest, ReopenedAndAmpTabOrdersReserveTheirOpenQuantityOnce)
{
    // Stored orders that hold no reservation: a voided one, and an AmpTab
    // import; each line 5 ordered, 2 shipped.
    auto stored = [&](const char* status, const char* app) {
        // The stored line has 5 ordered and 2 shipped, held both in OrderItems and as a shipment.
        const qint64 o = db().insert("INSERT INTO Orders (CustomerID, LocationID, Status, AppStatus) "
                                     "VALUES (:c, 10, :s, :a)",
                                     {{":c", customer}, {":s", QString::fromLatin1(status)}, {":a", QString::fromLatin1(app)}});
        OrderSaveInput in = newOrder();
        in.text["lblID"] = QString::number(o);
        in.text["lblStatus"] = QString::fromLatin1(status);
        in.text["cmbAppStatus"] = QString::fromLatin1(app);
        // LoadedAppStatus is the status the window read on opening, kept apart from the current
        // cmbAppStatus.
        in.LoadedAppStatus = QString::fromLatin1(app);
        QStringList l = line(1, skuA, "5");
        l[OrderLineCol::Shipped] = "2";
        db().exec("INSERT INTO OrderItems (OrderID, Row, Quantity, Shipped) VALUES (:o, 1, 5, 2)", {{":o", o}});
        const qint64 s = db().insert("INSERT INTO Shipment (OrderID) VALUES (:o)", {{":o", o}});
        db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, 1, 2)", {{":s", s}, {":o", o}});
        in.Lines = {l};
        return in;
    };

    OrderSaveInput voided = stored("Void", "Approved");
    // Reopened from Void, the order reserves its open 5 - 2 = 3, once across saves.
    voided.text["lblStatus"] = "Open";  // re-opened
    save(voided);
    EXPECT_EQ(spokenFor(skuA, 10), 3);
    save(voided);
    EXPECT_EQ(spokenFor(skuA, 10), 3);

    OrderSaveInput amp = stored("Open", "AmpTab");
    save(amp);  // still AmpTab: nothing
    // The amp order shares skuA at 10 with the voided one, so this 3 is still the voided order's.
    EXPECT_EQ(spokenFor(skuA, 10), 3);
    amp.text["cmbAppStatus"] = "Approved";
    amp.Lines[0][OrderLineCol::Qty] = "6";
    save(amp);
    // Approved with qty 6 reserves 6 - 2 = 4 more: 3 + 4 = 7.
    EXPECT_EQ(spokenFor(skuA, 10), 7);
    save(amp);
    EXPECT_EQ(spokenFor(skuA, 10), 7);
}

TEST_F(OrderSaveTest, RawMaterialsFollowTheLines)
{
    // One material on the SKU's bill, 2 per unit.
    const qint64 detail = db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (101, 11, 21, 31)",
                                      {}, "AutoID");
    const qint64 mat = db().insert("INSERT INTO BOMItem (Name, Quantity, SpokenFor) VALUES ('Foam', 100, 0)");
    db().exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:d, :m, 2)", {{":d", detail}, {":m", mat}});
    MainMod::PostBOMInventory = true;
    MainMod::PostBOMLocationInventory = true;
    auto company = [&] { return db().scalar("SELECT SpokenFor FROM BOMItem WHERE ID = :m", {{":m", mat}}).toDouble(); };
    auto atPlant = [&](qint64 plant) {
        return db().scalar("SELECT SpokenFor FROM BOMItemLocation WHERE BOMItemID = :m AND LocationID = :p",
                           {{":m", mat}, {":p", plant}})
            .toDouble();
    };

    OrderSaveInput in = newOrder();
    in.Lines = {line(1, skuA, "4"), line(2, skuA, "1")};
    const OrderSaveResult r = save(in);
    // (4 + 1) units x 2 = 10.
    EXPECT_EQ(company(), 10);
    EXPECT_EQ(atPlant(1), 10);  // no plant chosen: plant 1
    EXPECT_EQ(db().scalar("SELECT MIN(Notes) FROM BOMAdjustments").toString(),
              QStringLiteral("Order Entry: %1 %2").arg(r.OrderID).arg(MainMod::CurrentUserName));

    in.Lines[0][OrderLineCol::Qty] = "6";
    save(in);
    // (6 + 1) units x 2 = 14.
    EXPECT_EQ(company(), 14);
    removeLine(in, 1);  // a removed line gives its materials back
    in.text["cmbPlant"] = "Plant 3";
    in.ids["cmbPlant"] = 3;  // and a new plant takes them over
    save(in);
    // Removing the 1-unit line leaves 6 x 2 = 12, all moved from plant 1 to plant 3.
    EXPECT_EQ(company(), 12);
    EXPECT_EQ(atPlant(1), 0);
    EXPECT_EQ(atPlant(3), 12);
    save(in);
    EXPECT_EQ(atPlant(3), 12);
}

TEST_F(OrderSaveTest, ARetriedSaveMovesOnce)
{
    // The first attempts fail, so the save is retried.
    FailFirstAttempts fail(db());
    OrderSaveInput in = newOrder();
    in.text["txtPayment"] = "25";
    in.Lines = {line(1, skuA, "5")};
    save(in);
    EXPECT_GE(fail.failures(), 1);
    EXPECT_EQ(spokenFor(skuA, 10), 5);
    EXPECT_EQ(count("Orders"), 1);
    EXPECT_EQ(count("OrderItems"), 1);
    // Each table holds one row, so nothing from the failed attempts was kept. The 25 payment gives
    // the single down payment row.
    EXPECT_EQ(count("Adjustments"), 1);
    EXPECT_EQ(count("SODownPayment"), 1);
}

TEST_F(OrderSaveTest, FiftyLinesSaveInBoundedStatements)
{
    // A commission setup row for StyleID 101, so the save has a matching commission rule for the
    // lines.
    db().insert("INSERT INTO SalesCommissionSetup (StyleID, BodyFabricID, PillowFabricID, MiscID, CustomerID, "
                "CustomerGroup, DateRange, InActive, SalesRepID, Royalty, Rate) "
                "VALUES (101, 0, 0, 0, 0, '*** ALL ***', 0, 0, 0, 0, 0.05)");
    OrderSaveInput in = newOrder();
    for (int i = 1; i <= 50; ++i)
        in.Lines.push_back(line(i, i % 2 ? skuA : skuB, QString::number(i)));
    // Statements do not grow with the lines (a retried transaction runs twice).
    const int bound = 40 * (Db::failFirstCommit() ? 2 : 1);
    qint64 before = db().statementCount();
    save(in);
    const qint64 first = db().statementCount() - before;
    EXPECT_LE(first, bound) << first;
    for (QStringList& l : in.Lines)
        l[OrderLineCol::Qty] = QString::number(Val(l[OrderLineCol::Qty]) + 1);
    before = db().statementCount();
    save(in);
    EXPECT_LE(db().statementCount() - before, bound) << db().statementCount() - before;
    // Odd-numbered lines are skuA: 1 + 3 + ... + 49 = 625, and the second save adds 1 to each of
    // those 25.
    EXPECT_EQ(spokenFor(skuA, 10), 625 + 25);
}

TEST_F(OrderSaveTest, ConcurrentSavesOfTheSameSkusLoseNothing)
{
    // Eight workers (n from 0 to 7), each saving three orders and then editing each one.
    const QStringList failures = RunTogether(*tdb_, 8, 30, [&](Db& conn, int n) {
        for (int k = 0; k < 3; ++k) {
            OrderSaveInput in = newOrder();
            in.Lines = {line(1, skuA, QString::number(n + 1)), line(2, skuB, "2")};
            const OrderSaveResult r = saveRetrying(conn, in);
            // ApplySaved feeds the result back, so the next save edits the same order instead of
            // adding one. Orders ends at 8 x 3 = 24.
            ApplySaved(in, r);
            in.Lines[0][OrderLineCol::Qty] = QString::number(n + 2);
            saveRetrying(conn, in);
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(count("Orders"), 24);
    // Each order ends with skuA at n + 2, summed over n from 0 to 7 for three orders each.
    EXPECT_EQ(spokenFor(skuA, 10), 3 * (2 + 3 + 4 + 5 + 6 + 7 + 8 + 9));
    // 24 orders x 2.
    EXPECT_EQ(spokenFor(skuB, 10), 48);
    const double a = spokenFor(skuA, 10), b = spokenFor(skuB, 10);
    stock::RebuildInventoryNumbers(db());
    EXPECT_EQ(spokenFor(skuA, 10), a);
    EXPECT_EQ(spokenFor(skuB, 10), b);
}

// Windows of one stored order that went stale: each still shows the order
// as it was opened, while another window or station has changed it since.
class StaleWindowTest : public OrderSaveTest {
protected:
    void SetUp() override
    {
        OrderSaveTest::SetUp();
        // One material on skuA's bill, 2 per unit, reserved company-wide.
        const qint64 category = db().insert("INSERT INTO BOMItemCategory (Name) VALUES ('Foam')");
        const qint64 detail = db().insert(
            "INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (101, 11, 21, 31)", {}, "AutoID");
        material = db().insert("INSERT INTO BOMItem (Name, CategoryID, Quantity, SpokenFor) VALUES ('Foam', :c, 100, 0)",
                               {{":c", category}});
        db().exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:d, :m, 2)",
                  {{":d", detail}, {":m", material}});
        // Material reservations are posted, so the material count moves with the saves and appears
        // in reservations().
        MainMod::PostBOMInventory = true;
    }
    // A stored order of 5 x skuA and 3 x skuB from location 10, as a window
    // holds it after its save.
    OrderSaveInput storedOrder()
    {
        OrderSaveInput in = newOrder();
        in.Lines = {line(1, skuA, "5"), line(2, skuB, "3")};
        // After this save, 5 x skuA holds 10 of the material.
        EXPECT_TRUE(save(in).Saved);
        return in;
    }
    // Every reservation: finished goods per SKU and location, the material.
    QStringList reservations()
    {
        QStringList out;
        // Only non-zero SKU counts are listed, so a released SKU drops out. The material entry is
        // always present.
        for (const Row& r : db().all("SELECT ItemID, LocationID, SpokenFor FROM ItemLocation "
                                     "WHERE COALESCE(SpokenFor, 0) <> 0 ORDER BY ItemID, LocationID"))
            out << CStr(r.value(0)) + "@" + CStr(r.value(1)) + "=" + CStr(r.value(2));
        out << "material=" + CStr(db().scalar("SELECT SpokenFor FROM BOMItem WHERE ID = :m", {{":m", material}}));
        return out;
    }
    // What the rebuilds compute from the stored orders.
    QStringList rebuilt()
    {
        // Both rebuilds recompute from the stored orders, so the result is what the orders alone
        // give.
        stock::RebuildInventoryNumbers(db());
        stock::RebuildBOMInventoryNumbers(db());
        return reservations();
    }
    static void setQty(OrderSaveInput& in, size_t i, const char* qty) { in.Lines[i][OrderLineCol::Qty] = qty; }

    qint64 material = 0;
};

TEST_F(StaleWindowTest, SavesOneAfterTheOtherLeaveWhatTheRebuildComputes)
{
    const stock::Sku skuC{103, 13, 23, 33};
    const stock::Sku skuD{104, 14, 24, 34};
    // Window A's change and save, then what another station does to the
    // order, then window B's change and save; a step left out is not taken.
    using Edit = std::function<void(OrderSaveInput&)>;
    struct Case {
        const char* name;
        Edit a;
        std::function<void(qint64 order)> elsewhere;
        Edit b;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"A saves 7, B saves 9 over a stored 5", [](OrderSaveInput& a) { setQty(a, 0, "7"); }, {},
         [](OrderSaveInput& b) { setQty(b, 0, "9"); }, {"101@10=9", "102@10=3", "material=18"}},
        {"A removes a line, B changes it", [](OrderSaveInput& a) { removeLine(a, 1); }, {},
         [](OrderSaveInput& b) { setQty(b, 1, "4"); }, {"101@10=5", "102@10=4", "material=10"}},
        {"A and B each add a line under the same number", [&](OrderSaveInput& a) { a.Lines.push_back(line(3, skuC, "2")); },
         {}, [&](OrderSaveInput& b) { b.Lines.push_back(line(3, skuD, "4")); },
         {"101@10=5", "102@10=3", "104@10=4", "material=10"}},
        {"A moves the order to location 12, B changes a quantity at 10",
         [](OrderSaveInput& a) {
             a.text["cmbLocationOE"] = "Annex";
             a.ids["cmbLocationOE"] = 12;
             setQty(a, 0, "6");
         },
         {}, [](OrderSaveInput& b) { setQty(b, 1, "1"); }, {"101@10=5", "102@10=1", "material=10"}},
        {"another station voids the order, B saves a change", {},
         [&](qint64 o) { orders::VoidOrder(db(), o); }, [](OrderSaveInput& b) { setQty(b, 0, "2"); },
         {"101@10=2", "102@10=3", "material=4"}},
        {"A saves the order as void in lower case", [](OrderSaveInput& a) { a.text["lblStatus"] = "void"; }, {}, {},
         {"material=0"}},
        {"another station ships 2 of line 1, B changes its quantity", {},
         [&](qint64 o) {
             const qint64 s = db().insert("INSERT INTO Shipment (OrderID) VALUES (:o)", {{":o", o}});
             db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, 1, 2)",
                       {{":s", s}, {":o", o}});
             stock::FinishedGoodsMove shipped;
             shipped.sku = skuA;
             shipped.SpokenFor = -2;
             stock::PostFinishedGoods(db(), shipped);
             stock::ReserveBOMComponents(db(), skuA, 2, 0, "shipped");
             UpdateOrderStatus(db(), o);
         },
         [](OrderSaveInput& b) { setQty(b, 0, "6"); }, {"101@10=4", "102@10=3", "material=8"}},
    };
    // After a void elsewhere, B's save of 2 reserves 2 and material 4. Saving as lowercase void
    // releases everything. After 2 ship elsewhere, B's 6 leaves 6 - 2 = 4 open and material 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the orders and rebuilding sets every reservation back to zero before each case.
        db().exec("DELETE FROM OrderItems");
        db().exec("DELETE FROM Orders");
        rebuilt();
        OrderSaveInput a = storedOrder();
        // B copies A before A's change: it is the stale second window.
        OrderSaveInput b = a;
        if (c.a) {
            c.a(a);
            EXPECT_TRUE(save(a).Saved);
        }
        if (c.elsewhere)
            c.elsewhere(a.value("lblID").toLongLong());
        if (c.b) {
            c.b(b);
            EXPECT_TRUE(save(b).Saved);
        }
        EXPECT_EQ(reservations(), c.expected);
        // The counters kept by the saves must match what the rebuild computes.
        EXPECT_EQ(rebuilt(), c.expected);
    }
}

TEST_F(StaleWindowTest, SavesAtOnceFromManyWindowsLeaveWhatTheRebuildComputes)
{
    const OrderSaveInput opened = storedOrder();
    // Every station opened the order before any of them saved; each saves
    // twice, changing line 1 and adding a line 3 of its own.
    const QStringList failures = RunTogether(*tdb_, 6, 20, [&](Db& conn, int n) {
        OrderSaveInput window = opened;
        window.Lines[0][OrderLineCol::Qty] = QString::number(n + 1);
        window.Lines.push_back(line(3, n % 2 ? skuA : skuB, QString::number(10 * (n + 1))));
        EXPECT_TRUE(saveRetrying(conn, window).Saved);
        window.Lines[1][OrderLineCol::Qty] = QString::number(n);
        EXPECT_TRUE(saveRetrying(conn, window).Saved);
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    const QStringList now = reservations();
    EXPECT_EQ(rebuilt(), now);
    // One station's lines are what is stored.
    EXPECT_EQ(count("OrderItems"), 3);
}

} // namespace
} // namespace oe::test
