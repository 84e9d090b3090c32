// The customer-service shipment screen driven offscreen: the order's
// refusals, the scanner window with typed scans (the automatic save on and
// off, the beeps recorded), the save, hold and reopening, and the scan rule
// of units held on the screen.
#include "ShippingFixture.h"

#include "runtime/Actions.h"
#include "runtime/SharedProcs.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/Sounds.h"
#include "shipping/HeldUnitScan.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/forms/frmShipmentEntryCS.h"
#include "shipping/forms/frmShipmentScanCS.h"
#include "support/RecordedSounds.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace oe;
using namespace oe::test;

namespace {

// The fixture's order made a customer-service one (its style is not
// stocked), with four ticket units of its first line (5 ordered) and one
// of its third (2 ordered).
template <class Base> class CsOrderOf : public ShippingTestOf<Base> {
protected:
    using ShippingTestOf<Base>::db;
    using ShippingTestOf<Base>::style;
    using ShippingTestOf<Base>::body;
    using ShippingTestOf<Base>::pillow;
    using ShippingTestOf<Base>::misc;
    using ShippingTestOf<Base>::order;
    void SetUp() override
    {
        // The base SetUp runs first because it creates the style, fabrics, misc and order IDs that
        // the update and inserts below use.
        ShippingTestOf<Base>::SetUp();
        // Flagging the style NonInventory is what makes the fixture's order pass the
        // customer-service check; plainOrder() below builds the opposite case with NonInventory
        // NULL.
        db().exec("UPDATE Item SET NonInventory = 1 WHERE ID = :i", {{":i", style}});
        // Units 0 to 3 take body[0] and so match the first line; unit 4 takes body[2] and matches
        // the third line, which lines() builds from body[2].
        for (int i = 0; i < 5; ++i)
            units.push_back(db().insert("INSERT INTO ItemSNCS (StyleID, BodyFabricID, PillowFabricID, MiscID, OrderID) "
                                        "VALUES (:s, :b, :p, :m, :o)",
                                        {{":s", style}, {":b", body[i < 4 ? 0 : 2]}, {":p", pillow}, {":m", misc}, {":o", order}}));
    }
    // Builds a ticket code from the unit's row ID. For example, a unit with ID 12 gives "CS12".
    // The index is the insertion order in units.
    QString unitCode(int i) const { return QStringLiteral("CS%1").arg(units[size_t(i)]); }
    // Reads the first column of the first row as a number. Besides counts, it also reads single
    // values such as the shipment ID and the Held flag.
    qint64 count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toLongLong(); }
    // Unit row IDs in insertion order. Tests flag some of them shipped or change them before
    // scanning.
    std::vector<qint64> units;
};

// ---- the scan rule

class HeldScanTest : public CsOrderOf<DbTest> {
protected:
    // The order's three lines as the grid holds them: ordered 5, 3, 2.
    std::vector<shipping::ScanLine> lines(std::vector<double> thisShipment = {0, 0, 0}, std::vector<double> totalShipped = {0, 0, 0},
                                std::vector<double> snapshot = {0, 0, 0})
    {
        std::vector<shipping::ScanLine> out;
        const double ordered[3] = {5, 3, 2};
        // Grid rows 1, 2 and 4 are the order's row numbers; there is no row 3.
        const qint64 rows[3] = {1, 2, 4};
        for (int i = 0; i < 3; ++i) {
            shipping::ScanLine l;
            l.Row = rows[i];
            l.ItemID = style;
            // Each line gets its own body fabric, so the three lines are three distinct SKUs
            // unless a test changes one.
            l.Size1ID = body[size_t(i)];
            l.Size2ID = pillow;
            l.ColorID = misc;
            l.Ordered = ordered[i];
            // Each vector gives one value per line, in line order, so every vector passed in must
            // hold three entries.
            l.ThisShipment = thisShipment[size_t(i)];
            l.TotalShipped = totalShipped[size_t(i)];
            l.Snapshot = snapshot[size_t(i)];
            out.push_back(l);
        }
        return out;
    }
    // Listed holds the unit IDs already on the screen; a listed unit scanned again is taken off
    // rather than added.
    shipping::HeldScanOutcome scan(const QString& code, std::vector<shipping::ScanLine> l, QList<qint64> listed = {}, bool edit = false)
    {
        shipping::HeldScanInput in;
        in.Code = code;
        // The shipment ID is fixed at "7": a unit already linked to shipment 7 counts as this
        // shipment's, and the log notes quote this ID.
        in.ShipmentID = "7";
        in.OrderID = QString::number(order);
        in.CustomerService = true;
        in.EditMode = edit;
        in.Lines = std::move(l);
        in.Listed = std::move(listed);
        return shipping::ScanHeldUnit(db(), in);
    }
    // A SKU code joining style, body, pillow and misc with dashes after a lowercase "i". Such a
    // code moves a line but names no unit, so it is never listed.
    QString item(int line) const
    {
        return QStringLiteral("i%1-%2-%3-%4").arg(style).arg(body[size_t(line)]).arg(pillow).arg(misc);
    }
};

TEST_F(HeldScanTest, AnswersAndTheLineThatMoves)
{
    // Unit 1 now belongs to shipment 99, not the scan's shipment 7, so its case expects
    // ScanShippedElsewhere.
    db().exec("UPDATE ItemSNCS SET Shipped = 1, ShipmentID = 99 WHERE ID = :u", {{":u", units[1]}});
    // Unit 2 is shipped, but on shipment 7 itself, so it is still accepted.
    db().exec("UPDATE ItemSNCS SET Shipped = 1, ShipmentID = 7 WHERE ID = :u", {{":u", units[2]}});
    // With no misc, unit 3 matches none of the lines' SKUs, so the scan is refused as an invalid
    // item.
    db().exec("UPDATE ItemSNCS SET MiscID = NULL WHERE ID = :u", {{":u", units[3]}});
    // The fields are: now, each line's ThisShipment; listed, the units already on the screen;
    // line, the index of the line that moves (-1 for none); change, its step; list and unlist,
    // whether the unit joins or leaves the screen's list.
    struct Case {
        QString code;
        std::vector<double> now;
        QList<qint64> listed;
        qint16 result;
        int line, change;
        bool list, unlist;
    };
    const Case cases[] = {
        {unitCode(0), {0, 0, 0}, {}, shipping::ScanAccepted, 0, 1, true, false},
        {"sn" + QString::number(units[0]), {0, 0, 0}, {}, shipping::ScanAccepted, 0, 1, true, false},
        {unitCode(0), {1, 0, 0}, {units[0]}, shipping::ScanAlreadyOnShipment, 0, -1, false, true},
        // Taken off when every line would then be complete: still a take-off.
        {unitCode(0), {6, 3, 2}, {units[0]}, shipping::ScanAlreadyOnShipment, 0, -1, false, true},
        {unitCode(4), {5, 3, 1}, {}, shipping::ScanOrderComplete, 2, 1, true, false},
        {unitCode(4), {0, 0, 2}, {}, shipping::ScanQtyExceeded, -1, 0, false, false},
        {unitCode(1), {0, 0, 0}, {}, shipping::ScanShippedElsewhere, -1, 0, false, false},
        {unitCode(2), {0, 0, 0}, {}, shipping::ScanAccepted, 0, 1, true, false},
        {unitCode(3), {0, 0, 0}, {}, shipping::ScanInvalidItem, -1, 0, false, false},
        {"CS999999", {0, 0, 0}, {}, shipping::ScanInvalidItem, -1, 0, false, false},
        {"CS12A", {0, 0, 0}, {}, shipping::ScanInvalidItem, -1, 0, false, false},
        {"I1-2-3", {0, 0, 0}, {}, shipping::ScanInvalidItem, -1, 0, false, false},
        {"XYZ123", {0, 0, 0}, {}, shipping::ScanInvalidItem, -1, 0, false, false},
        {item(1), {0, 0, 0}, {}, shipping::ScanAccepted, 1, 1, false, false},
        {item(1), {0, 3, 0}, {}, shipping::ScanQtyExceeded, -1, 0, false, false},
        {QStringLiteral("I%1-%2-%3-%4").arg(style).arg(body[0] + 100).arg(pillow).arg(misc), {0, 0, 0}, {},
         shipping::ScanNotOnOrder, -1, 0, false, false},
    };
    for (const Case& c : cases) {
        // The scanned code is named in any failure, so a failing case can be told apart.
        SCOPED_TRACE(c.code.toStdString());
        // Every case gets freshly built lines, so no case sees another's quantities.
        const shipping::HeldScanOutcome listed = scan(c.code, lines(c.now), c.listed);
        EXPECT_EQ(listed.Result, c.result);
        EXPECT_EQ(listed.Line, c.line);
        EXPECT_EQ(listed.Change, c.change);
        EXPECT_EQ(listed.List, c.list);
        EXPECT_EQ(listed.Unlist, c.unlist);
    }
    // Every code leaves its log row, refused or not.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog WHERE ScanFrom = 'Shipment Scanner'"),
              qint64(std::size(cases)));
    // Each log note carries the shipment and order IDs from the input, so every case matches this
    // one text.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog WHERE ScanNotes = :n",
                    {{":n", QStringLiteral("Shipment ID: 7 Order ID: %1").arg(order)}}),
              qint64(std::size(cases)));
}

TEST_F(HeldScanTest, TwoLinesOfOneSkuFillInOrderAndEditModeCountsTheBaselineOnce)
{
    auto l = lines();
    l[1].Size1ID = body[0];  // line 2 (3 ordered) carries the same SKU
    l[0].ThisShipment = 5;
    EXPECT_EQ(scan(unitCode(0), l).Line, 1);
    // With both lines of the SKU full, no line can take the unit.
    l[1].ThisShipment = 3;
    EXPECT_EQ(scan(unitCode(0), l).Result, shipping::ScanQtyExceeded);
    // Edit mode: 6 ordered, 5 shipped of which this shipment held 2.
    auto e = lines({2, 0, 0}, {5, 0, 0}, {2, 0, 0});
    e[0].Ordered = 6;
    EXPECT_EQ(scan(unitCode(0), e, {}, true).Result, shipping::ScanAccepted);
    e[0].ThisShipment = 3;
    EXPECT_EQ(scan(unitCode(0), e, {}, true).Result, shipping::ScanQtyExceeded);
}

// ---- the screen

class CsScreenTest : public CsOrderOf<ScreenTest> {
protected:
    void SetUp() override
    {
        CsOrderOf<ScreenTest>::SetUp();
        // The main window is signed in before any menu action or form is used.
        main_->setSignedIn(true);
        // States and ship methods are inserted as rows the screen's lookups can find.
        db().exec("INSERT INTO State (State) VALUES ('OK'), ('TX')");
        db().exec("INSERT INTO ShipMethod (Name) VALUES ('Netco Freight'), ('Will Call')");
        // Only the plain "Shipment Entry" right is granted; the Tavrin test signs in again later
        // with the extra right.
        signInAs("User", {"Shipment Entry"});
        sounds_ = std::make_unique<RecordedSounds>();
        // Beeps are counted instead of sounded. The previous hook is kept so TearDown can put it
        // back.
        previousBeep_ = SetBeep([this] { ++beeps; });
        // These are process-wide MainMod settings, so each one set here is reset in TearDown,
        // where the next test starts from cleared values.
        MainMod::AutoSaveShipmentOnScan = "No";
        MainMod::ShipByScanOnly = "No";
        MainMod::RequireShipperScan = true;
        MainMod::EmployeeBadgeHeader = "EMP";
    }
    void TearDown() override
    {
        // The forms are closed first, while the recording sounds and the beep hook are still
        // installed.
        FormRegistry::instance().closeAll(true);
        SetBeep(previousBeep_);
        sounds_.reset();
        MainMod::AutoSaveShipmentOnScan.clear();
        MainMod::ShipByScanOnly.clear();
        MainMod::RequireShipperScan = false;
        MainMod::EmployeeBadgeHeader.clear();
        CsOrderOf<ScreenTest>::TearDown();
    }
    // Opens the form through its action and returns the registered instance, or null if none was
    // registered.
    frmShipmentEntryCS* open()
    {
        EXPECT_TRUE(Actions::run("frmShipmentEntryCS"));
        auto* f = FormRegistry::instance().find<frmShipmentEntryCS>();
        EXPECT_NE(f, nullptr);
        return f;
    }
    template <class T> T* c(QObject* f, const char* name) { return control<T>(f, QString::fromLatin1(name)); }
    // A MaskedBox is read through its own Text(); any other line edit is read through text().
    QString text(QObject* f, const char* name)
    {
        auto* box = c<QLineEdit>(f, name);
        if (auto* masked = qobject_cast<MaskedBox*>(box))
            return masked->Text();
        return box->text();
    }
    // The customer is selected before the order, in that sequence.
    void choose(frmShipmentEntryCS* f, qint64 orderId)
    {
        c<IdCombo>(f, "cmbCustomer")->SelectID(customer);
        c<IdCombo>(f, "cmbOrder")->SelectID(orderId);
    }
    // Types the order ID into the order box: the scanner window opens.
    frmShipmentScanCS* orderBox(frmShipmentEntryCS* f, qint64 orderId)
    {
        auto* box = c<QLineEdit>(f, "txtLoadOrderID");
        typeInto(box, QString::number(orderId));
        pressEnter(box);
        // Returns null when Enter did not open the scanner window; callers check this with ASSERT.
        return FormRegistry::instance().find<frmShipmentScanCS>();
    }
    // Typing the code and pressing Enter stands in for a scanner's keystrokes.
    void scan(QObject* w, const QString& code)
    {
        auto* box = c<QLineEdit>(w, "txtBC");
        typeInto(box, code);
        pressEnter(box);
    }
    QString result(QObject* w) { return c<QPlainTextEdit>(w, "txtResult")->toPlainText(); }
    // The status answer is the result text's first line, trimmed.
    QString firstLine(QObject* w) { return result(w).section(QLatin1Char('\n'), 0, 0).trimmed(); }
    // The order loaded from the order box, the units scanned, the window
    // closed and the shipment held (no documents printed).
    void holdWithUnits(frmShipmentEntryCS* f, const std::vector<int>& scanned)
    {
        auto* w = orderBox(f, order);
        ASSERT_NE(w, nullptr);
        for (int i : scanned)
            scan(w, unitCode(i));
        click(c<QPushButton>(w, "btnExit"));
        // No is queued before Hold is clicked, so it answers the question the hold then raises.
        messages_->answer(MsgResult::No);
        click(c<QPushButton>(f, "btnHold"));
    }
    // Row 0 of the items grid is its header, so row 1 is the order's first line.
    double thisShipment(frmShipmentEntryCS* f, int row) { return shipping::CellNumber(*f->Items(), row, shipping::ShipCol::ThisShipment); }
    qint64 plainOrder()
    {
        // The item's NonInventory is NULL, which makes it a stocked item, so an order for it is
        // not a customer-service order.
        const qint64 plain = db().insert("INSERT INTO Item (Name, NonInventory) VALUES ('Stock Chair', NULL)");
        const qint64 o = addOrder("SO-300");
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Quantity, PriceEach) "
                  "VALUES (:o, 1, :i, :b, :p, :m, 1, 10)",
                  {{":o", o}, {":i", plain}, {":b", body[0]}, {":p", pillow}, {":m", misc}});
        return o;
    }

    std::unique_ptr<RecordedSounds> sounds_;
    std::function<void()> previousBeep_;
    // Raised by the beep hook installed in SetUp.
    int beeps = 0;
};

TEST_F(CsScreenTest, TheMenuOpensTheScreenWithoutTheEntryScreensExtraButtons)
{
    QAction* item = action("mnuShipmentEntryCS");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    auto* f = FormRegistry::instance().find<frmShipmentEntryCS>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Shipment Entry - Customer Service");
    // Each named control must be absent from this form, not just hidden.
    for (const char* absent : {"btnClear", "btnEdit", "cmbLoad", "chkMSOverride", "btnScanRemove"})
        EXPECT_EQ(f->findChild<QWidget*>(absent), nullptr) << absent;
    EXPECT_EQ(f->Items()->Rows(), 0);
    EXPECT_TRUE(c<QPushButton>(f, "btnShipAll")->isEnabled());
    // "Ship All" is off only for exactly "Yes".
    const std::pair<const char*, bool> settings[] = {{"Yes", false}, {"yes", true}, {"No", true}};
    for (const auto& [setting, enabled] : settings) {
        // The setting is read when the form opens, so each pass closes and reopens the form.
        FormRegistry::instance().closeAll(true);
        MainMod::ShipByScanOnly = setting;
        EXPECT_EQ(c<QPushButton>(open(), "btnShipAll")->isEnabled(), enabled) << setting;
    }
}

TEST_F(CsScreenTest, OrdersThatAreNotCustomerServiceOrEdiOrOnHoldAreRefused)
{
    const qint64 plain = plainOrder();
    const qint64 edi = addOrder("SO-301", {}, "EDI");
    // This order is both held and EDI, and the hold message is the one shown.
    const qint64 heldEdi = addOrder("SO-302", "Held", "EDI");
    // Both orders are given lines of the non-stocked style, so their refusals come from the source
    // and the hold, not from the item.
    for (qint64 o : {edi, heldEdi})
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Quantity) "
                  "VALUES (:o, 1, :i, :b, :p, :m, 1)",
                  {{":o", o}, {":i", style}, {":b", body[0]}, {":p", pillow}, {":m", misc}});
    struct Case {
        qint64 orderId;
        QStringList shown;
    };
    const Case cases[] = {{plain, {"Not a Customer Service Order."}},
                          {edi, {"Must use regular Shipment Entry for EDI Orders."}},
                          {heldEdi, {"This Order is on Hold, it cannot be shipped."}},
                          {order, {}}};
    auto* f = open();
    for (const Case& k : cases) {
        // Each case's messages are cleared first, so only that case's messages are compared.
        messages_->clear();
        choose(f, k.orderId);
        QStringList shown;
        for (const Message& m : messages_->messages())
            shown << m.text;
        EXPECT_EQ(shown, k.shown) << k.orderId;
        // A refused order leaves the screen waiting for the next one.
        EXPECT_EQ(f->Items()->Rows() > 1, k.shown.isEmpty()) << k.orderId;
        EXPECT_EQ(c<IdCombo>(f, "cmbCustomer")->ListIndex() >= 0, k.shown.isEmpty()) << k.orderId;
    }
    EXPECT_EQ(c<QCheckBox>(f, "chkCS")->isChecked(), true);
}

TEST_F(CsScreenTest, ScansAreHeldOnTheScreenUntilTheSaveLinksAndPostsThem)
{
    auto* f = open();
    auto* w = orderBox(f, order);
    ASSERT_NE(w, nullptr);
    // The shipment screen stays disabled while the scanner window is open.
    EXPECT_FALSE(f->isEnabled());
    // Loading the order from the order box writes one log row of its own.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog WHERE ScanFrom = 'Shipment Entry - Order ID'"), 1);
    scan(w, unitCode(0));
    EXPECT_EQ(firstLine(w), "OK");
    EXPECT_EQ(c<QPlainTextEdit>(w, "txtResult")->font().pointSize(), 48);
    scan(w, unitCode(1));
    // Unit 1 was added by the previous scan, so this repeat removes it and beeps once.
    scan(w, unitCode(1));  // taken off again
    EXPECT_EQ(firstLine(w), "Rescan: Item Removed From Shipment!");
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(c<QLineEdit>(w, "txtBC")->isEnabled());  // a refusal does not lock this window
    scan(w, "CS999999");
    EXPECT_TRUE(result(w).startsWith("Invalid Item Scanned"));
    EXPECT_EQ(beeps, 2);
    // The answers so far come as beeps alone, with no sound file played.
    EXPECT_TRUE(sounds_->played.isEmpty());
    EXPECT_EQ(thisShipment(f, 1), 1);
    ASSERT_EQ(f->Units()->Rows(), 1);
    // The units grid lists the held unit IDs in its first column.
    EXPECT_EQ(f->Units()->TextMatrix(0, 0), QString::number(units[0]));
    // Nothing is written but the logs while the window is open.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSNCS WHERE ShipmentID IS NOT NULL"), 0);
    click(c<QPushButton>(w, "btnExit"));
    EXPECT_TRUE(f->isEnabled());
    // No is queued before Save, as the question the save raises is answered at once.
    messages_->answer(MsgResult::No);
    click(c<QPushButton>(f, "btnSave"));
    ASSERT_EQ(count("SELECT COUNT(*) FROM Shipment"), 1);
    const qint64 id = count("SELECT ID FROM Shipment");
    EXPECT_EQ(count("SELECT Held FROM Shipment"), 0);
    EXPECT_EQ(count("SELECT ShipmentID FROM ItemSNCS WHERE ID = :u", {{":u", units[0]}}), id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSNCS WHERE ShipmentID IS NOT NULL"), 1);
    EXPECT_EQ(shipped(1), 1);
    // One unit leaves the stock at location 10, taking it from 100 to 99.
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 99);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoice WHERE ShipmentID = :s", {{":s", id}}), 1);
    // The screen waits for the next order.
    EXPECT_TRUE(text(f, "txtOrderID").isEmpty());
    EXPECT_EQ(f->Units()->Rows(), 0);
}

TEST_F(CsScreenTest, TheAutomaticSaveHoldsEachAcceptedScanAndLeavesRefusalsUnsaved)
{
    MainMod::AutoSaveShipmentOnScan = "Yes";
    auto* f = open();
    auto* w = orderBox(f, order);
    ASSERT_NE(w, nullptr);
    scan(w, "I1-2-3");  // refused: nothing saved
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 0);
    scan(w, unitCode(0));
    ASSERT_EQ(count("SELECT COUNT(*) FROM Shipment"), 1);
    const qint64 id = count("SELECT ID FROM Shipment");
    // The automatic save stores the shipment held, not completed.
    EXPECT_EQ(count("SELECT Held FROM Shipment"), 1);
    EXPECT_EQ(text(f, "txtID"), QString::number(id));
    // From this point the screen is in edit mode on the stored shipment.
    EXPECT_EQ(text(f, "txtEdit"), "True");
    EXPECT_EQ(count("SELECT ShipmentID FROM ItemSNCS WHERE ID = :u", {{":u", units[0]}}), id);
    EXPECT_EQ(shipped(1), 1);
    // The reopened shipment lists its unit: a second scan takes it off.
    scan(w, unitCode(0));
    EXPECT_TRUE(result(w).startsWith("Rescan: Item Removed From Shipment!"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSNCS WHERE ShipmentID IS NOT NULL"), 0);
    EXPECT_EQ(shipped(1), 0);
    // Taking the unit off brings the stock back from 99 to 100.
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 100);
    scan(w, unitCode(2));
    EXPECT_EQ(shipped(1), 1);
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 99);
    // The reservation at location 10 drops from 10 to 9 for the shipped unit.
    EXPECT_EQ(stockAt(0, 10, "SpokenFor"), 9);
}

TEST_F(CsScreenTest, HoldThenTheOrderBoxReopensTheShipmentInEditMode)
{
    auto* f = open();
    holdWithUnits(f, {0, 1});
    ASSERT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE Held = 1"), 1);
    const qint64 id = count("SELECT ID FROM Shipment");
    EXPECT_TRUE(text(f, "txtOrderID").isEmpty());
    auto* w = orderBox(f, order);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(f, "txtID"), QString::number(id));
    EXPECT_EQ(text(f, "txtEdit"), "True");
    EXPECT_FALSE(c<QWidget>(f, "cmbCustomer")->isEnabled());
    EXPECT_EQ(thisShipment(f, 1), 2);
    EXPECT_EQ(f->Units()->Rows(), 2);
    scan(w, unitCode(0));  // off again
    EXPECT_EQ(thisShipment(f, 1), 1);
    click(c<QPushButton>(w, "btnExit"));
    messages_->answer(MsgResult::No);
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 1);
    EXPECT_EQ(count("SELECT Held FROM Shipment"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSNCS WHERE ShipmentID IS NOT NULL"), 1);
    EXPECT_EQ(count("SELECT ShipmentID FROM ItemSNCS WHERE ID = :u", {{":u", units[1]}}), id);
    EXPECT_EQ(shipped(1), 1);
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 99);
    // Saving the reopened shipment once brings its revision to 1.
    EXPECT_EQ(count("SELECT Revision FROM Shipment"), 1);
}

TEST_F(CsScreenTest, AShipmentWhoseInvoiceWentToTavrinChangesOnlyWithThePermission)
{
    auto* f = open();
    holdWithUnits(f, {0});
    // Every invoice is marked exported, including the held shipment's.
    db().exec("UPDATE Invoice SET TavrinExport = 1");
    auto* w = orderBox(f, order);
    ASSERT_NE(w, nullptr);
    scan(w, unitCode(1));
    click(c<QPushButton>(w, "btnExit"));
    // No answer is queued here, as this save is refused before any question is asked.
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text,
              "This shipment's invoice was sent to Tavrin; you do not have permission to change it.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE Held = 1"), 1);
    // Only the unit from the hold is counted as shipped.
    EXPECT_EQ(shipped(1), 1);
    signInAs("Lead", {"Shipment Entry", "Shipment Edit After Sent to Tavrin"});
    // With the Tavrin right, the save goes on to ask its question, and No is queued for it.
    messages_->answer(MsgResult::No);
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE Held = 1"), 0);
    EXPECT_EQ(shipped(1), 2);
}

TEST_F(CsScreenTest, ShipAllGivesEachLineWhatIsLeftOfItsOrder)
{
    // Row 4 has 2 ordered but now shows 4 shipped.
    db().exec("UPDATE OrderItems SET Shipped = 4 WHERE OrderID = :o AND Row = 4", {{":o", order}});
    auto* f = open();
    choose(f, order);
    ASSERT_EQ(f->Items()->Rows(), 4);
    f->Items()->setTextMatrix(1, shipping::ShipCol::ThisShipment, "2");  // two scanned
    click(c<QPushButton>(f, "btnShipAll"));
    EXPECT_EQ(thisShipment(f, 1), 5);
    EXPECT_EQ(thisShipment(f, 2), 3);
    EXPECT_EQ(thisShipment(f, 3), 0);  // shipped 4 of 2: nothing, never less
    // The total is 5 + 3 + 0 = 8.
    EXPECT_EQ(c<QLabel>(f, "lblTotalPieces")->text(), "8");
}

TEST_F(CsScreenTest, ASaveWhoseUnitAnotherShipmentTookIsRefusedAndTheScreenKeepsIt)
{
    auto* f = open();
    auto* w = orderBox(f, order);
    ASSERT_NE(w, nullptr);
    scan(w, unitCode(0));
    click(c<QPushButton>(w, "btnExit"));
    // After the window closes but before the save, another shipment takes unit 0.
    db().exec("UPDATE ItemSNCS SET Shipped = 1, ShipmentID = 4242 WHERE ID = :u", {{":u", units[0]}});
    messages_->answer(MsgResult::No);
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 0);
    // The refusal message names the unit that was taken.
    EXPECT_TRUE(messages_->last().text.contains(QString::number(units[0]))) << messages_->last().text.toStdString();
    EXPECT_EQ(text(f, "txtOrderID"), QString::number(order));
    EXPECT_TRUE(c<QPushButton>(f, "btnSave")->isEnabled());
    // After the refused save, the order stays loaded, Save stays enabled and the in-progress flag
    // is cleared.
    EXPECT_FALSE(f->SaveInProgress);
}

} // namespace
