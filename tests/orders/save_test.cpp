// The order save: its checks, the header and line records, the down
// payment, the status and the schedule relink.
#include "OrderSaveFixture.h"

namespace oe::test {
namespace {

// Each case makes one change to an otherwise valid new order and must be refused with the exact
// text, title and icon. The first two cases share the same EDI change and differ only in the
// sign-in, so the first case shows that the permission refusal comes before the RFI one. The
// required-field cases share a single message, whichever field is missing.
TEST_F(OrderSaveTest, ChecksRefuseInTheirOrderAndWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void(OrderSaveInput&)> change;
        bool permission;
        const char* text;
        const char* title;
        MsgIcon icon;
    };
    // The list after the colon is the caller's RfiProblems text copied verbatim, here "1, 3" from
    // the edi change below.
    const char* rfiText = "This Order cannot be saved because the RFI Data count does not match the Order Qty on the "
                          "following Line Item(s): 1, 3";
    const char* required = "Customer, Ship From, App. Status, Freight Billing, and Line Items are required";
    // A non-empty lblID marks the order as already stored, and only then is the RFI verdict in
    // RfiProblems acted on; the save takes that verdict from the input rather than working it out
    // here.
    auto edi = [](OrderSaveInput& in) {
        in.text["txtOrderSource"] = "EDI";
        in.text["lblID"] = "4242";
        in.RfiProblems = "1, 3";
    };
    // Choosing the "(Add New Customer)" entry counts as having no customer, so it gets the same
    // required-fields refusal as an empty box.
    const std::vector<Case> cases{
        {"permission before the RFI verdict", edi, false, "You do not have permission to save this record.",
         "Invalid Permission", MsgIcon::Exclamation},
        {"RFI data of an EDI order", edi, true, rfiText, "Invalid RFI Data", MsgIcon::Exclamation},
        {"no lines", [](OrderSaveInput& in) { in.Lines.clear(); }, true, required, "Required Fields", MsgIcon::None},
        {"the add-new entry", [](OrderSaveInput& in) { in.text["cmbCustomer"] = "(Add New Customer)"; }, true, required,
         "Required Fields", MsgIcon::None},
        {"no ship from", [](OrderSaveInput& in) { in.text["cmbLocationOE"] = ""; }, true, required, "Required Fields",
         MsgIcon::None},
        {"no freight billing", [](OrderSaveInput& in) { in.text["cmbFreightBilling"] = ""; }, true, required,
         "Required Fields", MsgIcon::None},
        {"direct sale without a payment type",
         [](OrderSaveInput& in) {
             // A direct sale with a payment amount but no payment type is refused, since both are
             // required.
             in.DirectSale = true;
             in.text["txtPayment"] = "50";
         },
         true, "Payment amount and payment type are required for Direct Sales.", "Required Fields", MsgIcon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only a sign-in without the "Order Entry" role yields the permission refusal. Every case
        // signs in again, so one case's user never carries over into the next.
        if (!c.permission)
            signInAs(QStringLiteral("User"));
        else
            signInAs(QStringLiteral("User"), {QStringLiteral("Order Entry")});
        // A fresh input with one line of two skuA units, so that only the case's own change can
        // trip a check.
        OrderSaveInput in = newOrder();
        in.Lines = {line(1, skuA, "2")};
        c.change(in);
        const OrderSaveResult r = SaveOrder(db(), in);
        EXPECT_FALSE(r.Saved);
        // ASSERT stops the case here when Refusal is empty, so the lines below never dereference
        // it.
        ASSERT_TRUE(r.Refusal);
        EXPECT_EQ(r.Refusal->text, QString::fromLatin1(c.text));
        EXPECT_EQ(r.Refusal->title, QString::fromLatin1(c.title));
        EXPECT_EQ(r.Refusal->icon, c.icon);
    }
    // Summed over the three tables, zero shows that no refused case wrote a header, a line or an
    // ItemLocation row.
    EXPECT_EQ(count("Orders") + count("OrderItems") + count("ItemLocation"), 0);

    // An EDI order never saved is not checked for RFI data.
    OrderSaveInput in = newOrder();
    // Without lblID the order counts as never saved, so the RFI problem "1" is ignored and the
    // save goes through.
    in.text["txtOrderSource"] = "EDI";
    in.RfiProblems = "1";
    in.Lines = {line(1, skuA, "2")};
    EXPECT_TRUE(SaveOrder(db(), in).Saved);
}

// The deleted customer is caught for a new order, for an edit of the stored order, and for a
// customer typed by name without a list id, all with the same refusal.
TEST_F(OrderSaveTest, AnOrderOfACustomerNoLongerThereIsRefusedWithNothingWritten)
{
    OrderSaveInput stored = newOrder();
    stored.Lines = {line(1, skuA, "5")};
    ASSERT_TRUE(save(stored).Saved);
    // The Adjustments count after the first save is the baseline that shows the refusals log
    // nothing.
    const qint64 logged = count("Adjustments");
    // Deleted at another station while the windows were open.
    db().exec("DELETE FROM Customer WHERE ID = :c", {{":c", customer}});

    OrderSaveInput fresh = newOrder();
    fresh.Lines = {line(1, skuA, "2")};
    stored.Lines[0][OrderLineCol::Qty] = "9";
    OrderSaveInput unlisted = newOrder();  // a name that is no entry of the list
    // Removing the id leaves only the name text in the customer box.
    unlisted.ids.remove("cmbCustomer");
    unlisted.Lines = {line(1, skuA, "2")};
    for (const OrderSaveInput* in : {&fresh, &stored, &unlisted}) {
        const OrderSaveResult r = SaveOrder(db(), *in);
        EXPECT_FALSE(r.Saved);
        ASSERT_TRUE(r.Refusal);
        EXPECT_EQ(r.Refusal->text, "This customer no longer exists; nothing was saved.");
        EXPECT_EQ(r.Refusal->title, "Not Saved");
    }
    EXPECT_EQ(count("Orders"), 1);
    // Still 5, not 9: the stored order's refused edit did not reach its line.
    EXPECT_EQ(db().scalar("SELECT Quantity FROM OrderItems").toDouble(), 5);
    EXPECT_EQ(count("Adjustments"), logged);
    EXPECT_EQ(spokenFor(skuA, 10), 5);
}

TEST_F(OrderSaveTest, TheSaveThatCreatesTheOrderApprovesItsRequisition)
{
    // Each call adds a requisition row for the same customer and number, differing only in status.
    auto requisition = [&](const char* status) {
        return db().insert("INSERT INTO OrderReqs (Customer, OrderNumber, Status) VALUES ('Birch Home', 'R-1', :s)",
                           {{":s", QString::fromLatin1(status)}});
    };
    auto reqStatus = [&](qint64 id) {
        return db().scalar("SELECT Status FROM OrderReqs WHERE ID = :id", {{":id", id}}).toString();
    };
    const qint64 open = requisition("Requisition");
    OrderSaveInput in = newOrder();
    in.RequisitionID = open;
    in.Lines = {line(1, skuA, "2")};
    in.text["cmbFreightBilling"] = "";
    // An empty freight billing makes a check refuse the save, and a refused save leaves the
    // requisition's status alone.
    EXPECT_FALSE(save(in).Saved);  // refused by a check: still open
    EXPECT_EQ(reqStatus(open), "Requisition");
    in.text["cmbFreightBilling"] = "Collect";
    EXPECT_TRUE(save(in).Saved);
    EXPECT_EQ(reqStatus(open), "Approved");
    // A successful create clears RequisitionID to 0, so the next save of the same input edits the
    // order without converting anything again.
    EXPECT_EQ(in.RequisitionID, 0);
    EXPECT_TRUE(save(in).Saved);  // a later save edits the order

    // Settled at another station while the window was filled from it: the
    // order is not made.
    for (const char* settled : {"Denied", "Approved", "requisition"}) {
        SCOPED_TRACE(settled);
        OrderSaveInput late = newOrder();
        // The lowercase "requisition" is refused too: only the exact status "Requisition"
        // converts, and each refused requisition keeps its status.
        late.RequisitionID = requisition(settled);
        late.Lines = {line(1, skuA, "2")};
        const OrderSaveResult r = SaveOrder(db(), late);
        EXPECT_FALSE(r.Saved);
        ASSERT_TRUE(r.Refusal);
        EXPECT_EQ(r.Refusal->text, "Selected Requisition cannot be converted, it is already Denied or Approved.");
        EXPECT_EQ(r.Refusal->title, "Cannot Convert Requisition");
        EXPECT_EQ(reqStatus(late.RequisitionID), QString::fromLatin1(settled));
    }
    // The one order is the one made in the first part; none of the three late conversions made an
    // order.
    EXPECT_EQ(count("Orders"), 1);
}

// The question comes only when the order is more than seven days old: eight days old is asked,
// seven days old is not, and a future date is not.
TEST(OrderAge, AskedAfterSevenCalendarDays)
{
    const QDate today(2026, 3, 10);
    EXPECT_TRUE(OrderNeedsAgeQuestion(today.addDays(-8), today));
    EXPECT_FALSE(OrderNeedsAgeQuestion(today.addDays(-7), today));
    EXPECT_FALSE(OrderNeedsAgeQuestion(today.addDays(3), today));
}

// Text boxes become numbers leniently: empty "" and "abc" give 0, "1234.567" is rounded to
// 1234.57, and "$1,300.00" loses its sign and comma to give 1300. An empty ship date is stored as
// NULL.
TEST_F(OrderSaveTest, HeaderColumnsFollowTheirRules)
{
    OrderSaveInput in = newOrder();
    in.text["txtFOB"] = "Plant";
    in.text["txtFreight"] = "";
    in.text["txtMisc"] = "12.5";
    in.text["lblSubTotal"] = "1234.567";
    in.text["lblTotal"] = "$1,300.00";
    in.text["txtMinOrderFee"] = "abc";
    in.text["txtShipDate"] = "";
    in.text["cmbAppStatus"] = "Ship Hold";
    in.text["txtFBName"] = "Third Party Co";
    in.Lines = {line(1, skuA, "2")};
    const OrderSaveResult r = save(in);
    ASSERT_TRUE(r.Saved);
    const auto row = db().one("SELECT Status, EnteredBy, EnteredDate, FOB, OrderNumber, TermsID, SalesRepID, ShipTo, "
                              "Freight, Miscellaneous, SubTotal, Total, MinOrderFee, PlantID, Memo, ShipDate, ApprovedBy, "
                              "AppStatusNote, CustomerID, LocationID, DirectSale, FBName, OrderDate FROM Orders WHERE ID = :o",
                              {{":o", r.OrderID}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("Status").toString(), "Open");
    EXPECT_EQ(row->value("EnteredBy").toString(), MainMod::CurrentUserName);
    EXPECT_EQ(row->value("FOB").toString(), "Plant");
    // newOrder leaves terms, sales rep and ship-to unset, and these are stored as NULL rather than
    // 0.
    EXPECT_TRUE(row->isNull("TermsID"));
    EXPECT_TRUE(row->isNull("SalesRepID"));
    EXPECT_TRUE(row->isNull("ShipTo"));
    EXPECT_TRUE(row->isNull("ShipDate"));
    EXPECT_DOUBLE_EQ(row->value("Freight").toDouble(), 0);
    EXPECT_DOUBLE_EQ(row->value("Miscellaneous").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(row->value("SubTotal").toDouble(), 1234.57);
    EXPECT_DOUBLE_EQ(row->value("Total").toDouble(), 1300);
    EXPECT_DOUBLE_EQ(row->value("MinOrderFee").toDouble(), 0);
    // PlantID, unlike the columns above, is stored as 0 when unset.
    EXPECT_EQ(row->value("PlantID").toLongLong(), 0);
    EXPECT_EQ(row->value("Memo").toString(), "");
    // Changing cmbAppStatus to "Ship Hold" stamps the note with the status the order had before,
    // here Pending.
    EXPECT_EQ(row->value("AppStatusNote").toString(), "Prev. Status: Pending");
    EXPECT_EQ(row->value("CustomerID").toLongLong(), customer);
    EXPECT_EQ(row->value("LocationID").toLongLong(), 10);
    EXPECT_EQ(toDate(row->value("OrderDate")), QDate(2026, 3, 10));

    // A second save from the same window: emptied optional boxes keep the
    // stored value, the creation columns stay, the status stamp is not
    // repeated, "always" columns are overwritten.
    const QDateTime entered = toDateTime(row->value("EnteredDate"));
    // A second sign-in and a clock step would show up in EnteredBy and EnteredDate if the second
    // save rewrote them.
    signInAs(QStringLiteral("User"), {QStringLiteral("Order Entry")});
    Clock::advance(60000);
    // FOB is optional, so blanking it keeps "Plant"; FBName is always written, so blanking it
    // stores an empty string.
    in.text["txtFOB"] = "";
    in.text["txtFBName"] = "";
    in.text["txtShipDate"] = "3/20/2026";
    const OrderSaveResult again = save(in);
    ASSERT_TRUE(again.Saved);
    EXPECT_EQ(again.OrderID, r.OrderID);
    EXPECT_EQ(count("Orders"), 1);
    const auto row2 = db().one("SELECT FOB, EnteredBy, EnteredDate, ApprovedBy, FBName, ShipDate FROM Orders");
    EXPECT_EQ(row2->value("FOB").toString(), "Plant");
    EXPECT_EQ(row2->value("EnteredBy").toString(), row->value("EnteredBy").toString());
    EXPECT_EQ(toDateTime(row2->value("EnteredDate")), entered);
    EXPECT_EQ(row2->value("ApprovedBy").toString(), row->value("ApprovedBy").toString());
    EXPECT_EQ(row2->value("FBName").toString(), "");
    EXPECT_EQ(toDate(row2->value("ShipDate")), QDate(2026, 3, 20));

    // A ship date that is no date stops the save; nothing of it stays.
    in.text["txtShipDate"] = "soon";
    in.text["txtOrderNumber"] = "PO-78";
    // "soon" makes the save throw Failure; the order number stays PO-77, not PO-78, so nothing of
    // that save is kept.
    EXPECT_THROW(SaveOrder(db(), in), Failure);
    EXPECT_EQ(db().scalar("SELECT OrderNumber FROM Orders").toString(), "PO-77");
}

// Line cells are converted as header boxes are: an empty CostEach gives 0, an empty SeatsEach is
// still stored as a non-NULL value, and "25 cu" gives 25. The AmpNote cell is stored in
// FontNumber.
TEST_F(OrderSaveTest, LinesAreRewrittenWithTheirCells)
{
    OrderSaveInput in = newOrder();
    QStringList first = line(1, skuA, "2");
    first[OrderLineCol::CostEach] = "";
    first[OrderLineCol::SeatsEach] = "";
    first[OrderLineCol::CubesEach] = "12.5";
    first[OrderLineCol::CubesExt] = "25 cu";
    first[OrderLineCol::AmpNote] = "AMP 7";
    first[OrderLineCol::EDICustomerTag] = "TAG-1";
    in.Lines = {first, line(2, skuB, "1"), line(3, skuA, "4")};
    save(in);
    // Index 1 is the line with row 2; rows keep their numbers, so what is left is rows 1 and 3,
    // with no renumbering.
    removeLine(in, 1);
    const OrderSaveResult r = save(in);
    std::vector<qint64> rows;
    for (const Row& x : db().all("SELECT Row FROM OrderItems WHERE OrderID = :o ORDER BY Row", {{":o", r.OrderID}}))
        rows.push_back(x.value(0).toLongLong());
    EXPECT_EQ(rows, (std::vector<qint64>{1, 3}));
    const auto l = db().one("SELECT CostEach, SeatsEach, CubesEach, CubesExt, FontNumber, EDICustomerTag, Quantity "
                            "FROM OrderItems WHERE Row = 1");
    EXPECT_DOUBLE_EQ(l->value("CostEach").toDouble(), 0);
    EXPECT_FALSE(l->isNull("SeatsEach"));
    EXPECT_DOUBLE_EQ(l->value("CubesEach").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(l->value("CubesExt").toDouble(), 25);
    EXPECT_EQ(l->value("FontNumber").toString(), "AMP 7");
    EXPECT_EQ(l->value("EDICustomerTag").toString(), "TAG-1");
    // One commission row per line and rep, the removed line's kept.
    EXPECT_EQ(count("SalesCommissionData2"), 3);
}

TEST_F(OrderSaveTest, DownPaymentIsOneRowPerOrder)
{
    OrderSaveInput in = newOrder();
    in.Lines = {line(1, skuA, "1")};
    // A payment of "0" creates no down-payment row.
    in.text["txtPayment"] = "0";
    save(in);
    EXPECT_EQ(count("SODownPayment"), 0);
    in.text["txtPayment"] = "$50.00";
    in.text["cmbPaymentType"] = "Check";
    in.text["txtCheckNumber"] = "1001";
    const OrderSaveResult r = save(in);
    // The saved row's id comes back as text and matches the ID column checked below.
    EXPECT_FALSE(r.DownPaymentID.isEmpty());
    in.text["txtPayment"] = "";
    // Blanking the payment and saving twice updates the one row to an amount of 0. It neither
    // deletes the row nor adds another, and the check number stays.
    save(in);
    save(in);
    EXPECT_EQ(count("SODownPayment"), 1);
    const auto dp = db().one("SELECT ID, OrderID, Amount, PaymentMethod, CheckNo FROM SODownPayment");
    EXPECT_EQ(QString::number(dp->value("ID").toLongLong()), r.DownPaymentID);
    EXPECT_EQ(dp->value("OrderID").toLongLong(), r.OrderID);
    EXPECT_DOUBLE_EQ(dp->value("Amount").toDouble(), 0);
    EXPECT_EQ(dp->value("CheckNo").toString(), "1001");
}

TEST_F(OrderSaveTest, StatusIsRecomputedExceptForAVoidOrder)
{
    OrderSaveInput in = newOrder();
    in.Lines = {line(1, skuA, "2")};
    const OrderSaveResult r = save(in);
    const qint64 s = db().insert("INSERT INTO Shipment (OrderID) VALUES (:o)", {{":o", r.OrderID}});
    db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, 1, 1)",
              {{":s", s}, {":o", r.OrderID}});
    // One of the two units shipped gives "Partially Shipped", and the returned Snapshot carries
    // the recomputed Shipped cell.
    const OrderSaveResult shipped = save(in);
    EXPECT_EQ(shipped.Status, "Partially Shipped");
    EXPECT_EQ(shipped.Snapshot.at(0).at(OrderLineCol::Shipped), "1");
    // A Void status is kept as it is and not recomputed.
    in.text["lblStatus"] = "Void";
    EXPECT_EQ(save(in).Status, "Void");
}

// A direct sale sets the requested ship date, ship date and ETA to the order date, and marks every
// line fully shipped in the caller's own Lines.
TEST_F(OrderSaveTest, DirectSaleShipsEveryLineOnTheOrderDate)
{
    OrderSaveInput in = newOrder();
    in.DirectSale = true;
    in.text["txtPayment"] = "200";
    in.text["cmbPaymentType"] = "Cash";
    in.Lines = {line(1, skuA, "2"), line(2, skuB, "3")};
    const OrderSaveResult r = save(in);
    ASSERT_TRUE(r.DirectSalePrepared);
    const auto o = db().one("SELECT RequestedShipDate, ShipDate, ETA, DirectSale FROM Orders");
    EXPECT_EQ(toDate(o->value(0)), QDate(2026, 3, 10));
    EXPECT_EQ(toDate(o->value(1)), QDate(2026, 3, 10));
    EXPECT_EQ(toDate(o->value(2)), QDate(2026, 3, 10));
    EXPECT_TRUE(toFlag(o->value(3)));
    EXPECT_EQ(in.Lines[1][OrderLineCol::Shipped], "3");
    // Even with a payment of 200 and a type of Cash, a direct sale writes no down-payment row.
    EXPECT_EQ(count("SODownPayment"), 0);
}

TEST_F(OrderSaveTest, ScheduleRowsFollowTheirSkuOrLeaveTheOrder)
{
    OrderSaveInput in = newOrder();
    in.Lines = {line(1, skuA, "2"), line(2, skuB, "1"), line(3, skuA, "4")};
    const OrderSaveResult r = save(in);
    auto sched = [&](int row, const stock::Sku& s, QVariant notes) {
        return db().insert("INSERT INTO ScheduleItems (OrderID, OrderRow, ItemID, Size1ID, Size2ID, ColorID, Notes) "
                           "VALUES (:o, :r, :i, :a, :b, :c, :n)",
                           {{":o", r.OrderID}, {":r", row}, {":i", s.ItemID}, {":a", s.Size1ID}, {":b", s.Size2ID},
                            {":c", s.ColorID}, {":n", notes}});
    };
    const qint64 a3 = sched(3, skuA, QVariant());
    const qint64 b2 = sched(2, skuB, QStringLiteral("Rush."));
    // A schedule row of another order, which relinking must leave untouched.
    const qint64 other = db().insert("INSERT INTO ScheduleItems (OrderID, OrderRow, ItemID, Size1ID, Size2ID, ColorID) "
                                     "VALUES (999, 2, 102, 12, 22, 32)");
    removeLine(in, 2);
    removeLine(in, 1);
    in.text["txtRemovedRows"] = "True";  // only "TRUE" relinks
    save(in);
    // With "True" nothing is relinked, and a3 still points at the removed row 3.
    EXPECT_EQ(db().scalar("SELECT OrderRow FROM ScheduleItems WHERE ID = :i", {{":i", a3}}).toLongLong(), 3);
    in.text["txtRemovedRows"] = "TRUE";
    save(in);
    EXPECT_EQ(db().scalar("SELECT OrderRow FROM ScheduleItems WHERE ID = :i", {{":i", a3}}).toLongLong(), 1);
    const auto b = db().one("SELECT OrderID, OrderRow, Notes FROM ScheduleItems WHERE ID = :i", {{":i", b2}});
    // No line is left for skuB, so b2 is unlinked from the order and a removal remark is added
    // after its existing notes.
    EXPECT_TRUE(b->isNull("OrderID"));
    EXPECT_TRUE(b->isNull("OrderRow"));
    EXPECT_EQ(b->value("Notes").toString(), QStringLiteral("Rush.(Order %1 removed after scheduled)").arg(r.OrderID));
    EXPECT_EQ(db().scalar("SELECT OrderID FROM ScheduleItems WHERE ID = :i", {{":i", other}}).toLongLong(), 999);
    // The relinking save empties txtRemovedRows, so the next save does not relink again.
    EXPECT_EQ(in.value("txtRemovedRows"), "");
}

TEST_F(OrderSaveTest, SaveAndShipHandsTheOrderOverAfterTheSave)
{
    OrderSaveInput in = newOrder();
    in.Ship = true;
    in.Lines = {line(1, skuA, "1")};
    const OrderSaveResult r = save(in);
    EXPECT_TRUE(r.HandToShipment);
    EXPECT_EQ(r.ShipmentCustomerText, "Birch Home");
    // The order text for the shipment screen is the order number, a dash, and the order date in
    // month/day/year form.
    EXPECT_EQ(r.ShipmentOrderText, "PO-77 - 3/10/2026");
}

} // namespace
} // namespace oe::test
