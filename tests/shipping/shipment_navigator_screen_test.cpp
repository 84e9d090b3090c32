// The shipment navigator and the shipment document dialogs as users drive
// them: the documents of the rows chosen, with the load, held and invoice
// checks refusing rows one message at a time.
#include "ShipmentNavFixture.h"
#include "runtime/Actions.h"
#include "shipping/ShipmentNavigator.h"
#include "shipping/forms/ShipmentDocumentDialogs.h"
#include "shipping/forms/frmShipmentEntry3.h"
#include "shipping/forms/frmShipmentNavigator.h"
#include "support/ActionCapture.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QPushButton>

using namespace oe;
using namespace oe::shipping;
using namespace oe::test;

namespace {

// Screen fixture over the shared shipment set. Each test signs in with its own permission list and
// then drives the navigator, or one of the document dialogs, through controls looked up by object
// name.
class ShipmentNavScreenTest : public ShipmentNavFixtureOf<ScreenTest> {
protected:
    void SetUp() override
    {
        ShipmentNavFixtureOf<ScreenTest>::SetUp();
        // Every test starts with the main window marked signed in; signInAs then decides which
        // user and which permissions are in effect.
        main_->setSignedIn(true);
    }
    // Signs in with only the listed permissions, runs the navigator action and returns the open
    // form from the registry. A failed run is recorded as a test failure, and the lookup may then
    // give null, which callers assert against.
    frmShipmentNavigator* open(const QStringList& permissions)
    {
        signInAs("User", permissions);
        EXPECT_TRUE(Actions::run("frmShipmentNavigator"));
        return FormRegistry::instance().find<frmShipmentNavigator>();
    }
    // Row 0 of this grid is the header once Find has filled it, so data rows are numbered from 1.
    Grid& ships(frmShipmentNavigator* f) { return *control<GridView>(f, "vsfgShipments")->grid(); }
    // Scans the data rows from 1 for the shipment ID text. Returns -1 when the shipment is not
    // listed.
    int rowOf(Grid& g, qint64 shipment)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, ShipNavCol::ShipmentID) == QString::number(shipment))
                return r;
        return -1;
    }
    void press(QWidget* f, const char* button) { click(control<QPushButton>(f, QString::fromLatin1(button))); }
    // Records calls to the procedure names registered with capture(name) as (name, arguments)
    // pairs. A test can then see what would have printed without anything being printed.
    ActionCapture capture;
};

TEST_F(ShipmentNavScreenTest, FindListsTheShipmentsAndARowShowsItsLines)
{
    auto* f = open({"Shipment Navigator"});
    ASSERT_TRUE(f);
    // Before Find the grid is fully empty, with not even a header row.
    EXPECT_EQ(ships(f).Rows(), 0);
    press(f, "btnFind");
    Grid& g = ships(f);
    // Seven rows: the header plus the six shipments of the fixture.
    ASSERT_EQ(g.Rows(), 7);
    Grid& items = *control<GridView>(f, "vsfgItems")->grid();
    // Moving onto a shipment's row fills the items grid with that shipment's lines. s6 gives the
    // header plus one line, with 2 in column 2.
    g.setRow(rowOf(g, s6));
    ASSERT_EQ(items.Rows(), 2);
    EXPECT_EQ(items.TextMatrix(1, 2), "2");
    // Back onto the header row: the lines stay.
    g.setRow(0);
    EXPECT_EQ(items.Rows(), 2);

    // Clear empties both grids. Print Search then has no results and refuses with a single
    // message.
    press(f, "btnClear");
    EXPECT_EQ(g.Rows(), 0);
    EXPECT_EQ(items.Rows(), 0);
    messages_->clear();
    press(f, "btnPrintSearch");
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "There are no results to print.");
    EXPECT_EQ(messages_->last().title, "No Results");
}

TEST_F(ShipmentNavScreenTest, PrintBOLRefusesTheHeldRowAndCombinesTheOthers)
{
    auto* f = open({"Shipment Navigator"});
    press(f, "btnFind");
    Grid& g = ships(f);
    // s1, then the held s3, then s5, picked one by one.
    g.clickCell(rowOf(g, s1), 0, false, false);
    g.clickCell(rowOf(g, s3), 0, true, false);
    g.clickCell(rowOf(g, s5), 0, true, false);
    messages_->clear();
    press(f, "btnPrintBOLCombined");
    // Only the held s3 is refused, with one exclamation message. The other two rows still print
    // together as one combined bill.
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().title, "Shipment Held");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
    const auto bols = db().all("SELECT MasterBOL, BOLList FROM MasterBOL");
    ASSERT_EQ(bols.size(), 1u);
    // Rows are taken top to bottom; the number is the last shipment's.
    EXPECT_EQ(bols[0].value(1).toString(), QStringLiteral("%1,%2").arg(s1).arg(s5));
    const QStringList list = bols[0].value(1).toString().split(',');
    // The master bill number equals the last ID in its list, here s5.
    EXPECT_EQ(bols[0].value(0).toLongLong(), list.last().toLongLong());

    // Only rows on loads: a message each, nothing printed.
    g.clickCell(rowOf(g, s2), 0, false, false);
    // s2 and s4 both sit on loads. Each gets its own refusal, and no new MasterBOL row is written:
    // the count stays at the one bill from the first press.
    g.clickCell(rowOf(g, s4), 0, true, false);
    messages_->clear();
    press(f, "btnPrintBOLCombined");
    EXPECT_EQ(messages_->messages().size(), 2u);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM MasterBOL").toInt(), 1);
}

TEST_F(ShipmentNavScreenTest, EmailPSQueuesTheBlockAndRefusesAnIncompleteLoad)
{
    auto* f = open({"Shipment Navigator"});
    press(f, "btnFind");
    Grid& g = ships(f);
    // The block from s2 (first row) down to s4 (fifth row).
    g.clickCell(1, 0, false, false);
    // The second flag extends the selection from row 1 to row 5. The block is therefore s2, s3,
    // s1, s5 and s4, in grid order.
    g.clickCell(5, 0, false, true);
    messages_->clear();
    press(f, "btnEmailPS");
    // Only s4 is refused. Its load is not complete, while s2's load is complete, so s2 is queued
    // even though it is on a load.
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, LoadNotCompleteText(QString::number(s4)));
    EXPECT_EQ(messages_->last().title, "Load Not Complete");
    const auto rows = db().all("SELECT DocType, DocID, EmailAddress, DocFrom, DocSent FROM DocEmailQue ORDER BY ID");
    // The four accepted rows are queued in block order. Each is a packing slip with DocSent 0.
    ASSERT_EQ(rows.size(), 4u);
    const qint64 expected[] = {s2, s3, s1, s5};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].value(0).toString(), "PackSlip");
        EXPECT_EQ(rows[i].value(1).toLongLong(), expected[i]);
        EXPECT_EQ(rows[i].value(4).toInt(), 0);
    }
    EXPECT_EQ(rows[0].value(2).toString(), "dock@acme.test");
    EXPECT_EQ(rows[3].value(2).toString(), "");  // queued without an address all the same
    // DocFrom holds the signed-in user's name.
    EXPECT_EQ(rows[0].value(3).toString(), MainMod::CurrentUserName);
}

TEST_F(ShipmentNavScreenTest, PackingSlipAndInvoiceButtonsAskTheirPermissions)
{
    auto* f = open({"Shipment Navigator"});
    press(f, "btnFind");
    Grid& g = ships(f);
    g.clickCell(rowOf(g, s1), 0, false, false);
    messages_->clear();
    // With only the navigator permission, both report buttons refuse with the same permission
    // text, and nothing reaches the printer or the viewer.
    press(f, "btnPrintPackSlip");
    press(f, "btnPrintInvoice");
    ASSERT_EQ(messages_->messages().size(), 2u);
    EXPECT_EQ(messages_->messages()[0].text, "You do not have permission to run this report.");
    EXPECT_EQ(messages_->messages()[0].title, "Invalid Permission");
    EXPECT_TRUE(host_->printed.empty());
    EXPECT_TRUE(host_->viewed.empty());
}

TEST_F(ShipmentNavScreenTest, DoubleClickOpensShipmentEntryOnlyWithItsPermission)
{
    auto* f = open({"Shipment Navigator"});
    press(f, "btnFind");
    auto* view = control<GridView>(f, "vsfgShipments");
    view->grid()->setRow(1);
    messages_->clear();
    // The view's DblClick signal is emitted directly on the selected row. Without Shipment Entry
    // permission this gives one refusal, and no entry form is opened.
    emit view->DblClick();
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    EXPECT_FALSE(FormRegistry::instance().find<frmShipmentEntry3>());
}

class ShipmentDialogTest : public ShipmentNavScreenTest {};

TEST_F(ShipmentDialogTest, PackingSlipWaitsForItsLoadToBeComplete)
{
    signInAs("User", {"Packing Slip Report"});
    // Registering PrintPackingSlip makes OK record a call instead of printing.
    capture("PrintPackingSlip");
    ASSERT_TRUE(Actions::run("frmPackingSlipRpt"));
    auto* d = FormRegistry::instance().find<frmPackingSlipRpt>();
    ASSERT_TRUE(d);
    auto* box = control<ComboBox>(d, "cmbShipment");
    EXPECT_EQ(box->List(0), QString::number(s6));  // newest first
    // With no shipment chosen, OK refuses with Invalid Selection.
    press(d, "btnOK");
    EXPECT_EQ(messages_->last().text, "You must select a Shipment.");
    EXPECT_EQ(messages_->last().title, "Invalid Selection");

    // s4 is on load 2, which is not complete, so OK refuses and nothing is captured. Marking load
    // 2 complete lets the same press through.
    box->setText(QString::number(s4));
    press(d, "btnOK");
    EXPECT_EQ(messages_->last().title, "Load Not Complete");
    EXPECT_TRUE(capture.calls.empty());
    db().exec("UPDATE Loads SET Complete = 1 WHERE ID = 2");
    press(d, "btnOK");
    ASSERT_EQ(capture.calls.size(), 1u);
    // The captured call carries the shipment number as text as its first argument and true as its
    // second.
    EXPECT_EQ(capture.calls[0].second.value(0).toString(), QString::number(s4));
    EXPECT_TRUE(capture.calls[0].second.value(1).toBool());
    EXPECT_TRUE(FormRegistry::instance().find<frmPackingSlipRpt>());  // Ok leaves it open
}

TEST_F(ShipmentDialogTest, BillOfLadingRefusesLoadsAndKeepsOneInputFilled)
{
    signInAs("User", {"Bill of Lading Report"});
    capture("PrintBOL");
    capture("PrintMasterBOL");
    // Two combined bills: s4's lists a shipment that is on a load, while s5's lists only shipments
    // on no load.
    db().exec("INSERT INTO MasterBOL (MasterBOL, BOLList, MasterBOLDate) VALUES (:m, :l, :d)",
              {{":m", s4}, {":l", QStringLiteral("%1,%2").arg(s1).arg(s4)}, {":d", QDateTime(QDate(2026, 7, 9), QTime(14, 5, 10))}});
    db().exec("INSERT INTO MasterBOL (MasterBOL, BOLList, MasterBOLDate) VALUES (:m, :l, :d)",
              {{":m", s5}, {":l", QStringLiteral("%1,%2").arg(s1).arg(s5)}, {":d", QDateTime(QDate(2026, 7, 9), QTime(15, 0))}});
    ASSERT_TRUE(Actions::run("frmBOLRpt"));
    auto* d = FormRegistry::instance().find<frmBOLRpt>();
    auto* shipment = control<TextBox>(d, "txtShipment");
    auto* master = control<ComboBox>(d, "cmbMasterBOL");
    ASSERT_EQ(master->ListCount(), 2);
    // The list holds two entries, shown as number, date and time. s4's earlier bill is at index 1,
    // so index 0 is s5's.
    EXPECT_EQ(master->List(1), QStringLiteral("%1 7/9/2026 2:05:10 PM").arg(s4));

    // Each case fills one input and empties the other. It then expects either exactly one refusal
    // with the given title or exactly one captured call to the named procedure.
    struct Case {
        const char* what;
        QString shipment;
        int masterIndex;
        const char* title;
        QString procedure;
    } cases[] = {
        {"a shipment on a complete load", QString::number(s2), -1, "Shipment on Load", {}},
        {"a shipment on no load", QString::number(s1), -1, nullptr, "PrintBOL"},
        {"a combined bill holding a shipment on a load", {}, 1, "Shipment on Load", {}},
        {"a combined bill of shipments on no load", {}, 0, nullptr, "PrintMasterBOL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        capture.calls.clear();
        messages_->clear();
        shipment->setText(c.shipment);
        master->setListIndex(c.masterIndex);
        // For the shipment cases the combo's text is also cleared, so only the shipment box
        // carries a value.
        if (c.masterIndex < 0)
            master->setText({});
        press(d, "btnOK");
        if (c.title) {
            ASSERT_EQ(messages_->messages().size(), 1u);
            EXPECT_EQ(messages_->last().title, QString::fromLatin1(c.title));
            EXPECT_TRUE(capture.calls.empty());
        } else {
            ASSERT_EQ(capture.calls.size(), 1u);
            EXPECT_EQ(capture.calls[0].first, c.procedure);
        }
    }
    // The master bill's refusal names the entry as the list shows it.
    capture.calls.clear();
    shipment->setText({});
    master->setListIndex(1);
    press(d, "btnOK");
    // The refusal quotes the list entry in full: number, date and time.
    EXPECT_EQ(messages_->last().text, QStringLiteral("Master BOL %1 7/9/2026 2:05:10 PM contains one or more shipments on a Load. You "
                                                     "must print this BOL from Load Navigator.")
                                          .arg(s4));

    // Choosing a combined bill empties the shipment box.
    shipment->setText(QString::number(s1));
    master->setListIndex(0);
    // Click is emitted by hand after the index change, because its handler is what empties the
    // shipment box.
    emit master->Click();
    EXPECT_EQ(shipment->text(), "");
}

} // namespace
