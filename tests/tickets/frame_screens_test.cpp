/*
 * Drives the frame ticket generator and navigator screens the way a user would, checking what each
 * screen shows and what it writes to the database. Each test signs in with a chosen set of
 * permissions and opens a form through its menu entry, an action or the form registry. It then
 * types scans, edits cells of the "vsfgItems" grid and clicks buttons, answering message boxes
 * through `messages_`. Results are read back from widgets, from SQL counts and from the printer
 * jobs the fixture captures. The single-type screens (`frmFrameTicketGenerator2`,
 * `frmFrameTicketNavigator2`) and the five-box screens (`frmFrameTicketGenerator`,
 * `frmFrameTicketNavigator`) are covered separately. The last test checks how the two generators
 * treat each other's batches.
 */
#include "FrameFixture.h"
#include "GeneratorScreens.h"
#include "runtime/Actions.h"
#include "support/ScreenTest.h"
#include "support/SocketPrinter.h"
#include "support/Widgets.h"
#include "tickets/forms/frmFrameTicketGenerator.h"
#include "tickets/forms/frmFrameTicketNavigator.h"

#include <gtest/gtest.h>

namespace oe {
namespace {

using namespace oe::test;

// Stacks the generator-screen helpers on the frame fixture data, which has a purchase order `po`
// whose lines `lineA`, `lineB` and `lineC` are used throughout.
class FrameScreensTest : public GeneratorScreens<FrameData<ScreenTest>> {
protected:
    // Both generators and navigators hold their rows in a GridView named "vsfgItems", so one
    // lookup serves every form under test.
    Grid& grid(QWidget* form) { return *in<GridView>(form, "vsfgItems")->grid(); }
    // Edits a This Qty cell in the same order the grid's signals fire for a user: BeforeEdit may
    // cancel, then the text is set, then AfterEdit lets the form check or reject the value and
    // update the total.
    void edit(QWidget* form, int row, const QString& qty)
    {
        Grid& g = grid(form);
        bool cancel = false;
        emit g.BeforeEdit(row, FrameCol::ThisQty, cancel);
        ASSERT_FALSE(cancel);
        g.setTextMatrix(row, FrameCol::ThisQty, qty);
        emit g.AfterEdit(row, FrameCol::ThisQty);
    }
    // Builds the barcode text the generator accepts for the fixture's purchase order, e.g. "po"
    // followed by the PO number.
    QString poScan() const { return "po" + QString::number(po); }
};

TEST_F(FrameScreensTest, GeneratorTicketsOneTypeFromAScanAndEmptiesTheScreen)
{
    signInAs("User");
    // Without the generator permission the menu opens nothing and only the refusal message is
    // left.
    EXPECT_EQ(open<frmFrameTicketGenerator2>("mnuFrameTicketGenerator"), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");

    signInAs("User", {"Production - Frame Ticket Generator"});
    auto* f = open<frmFrameTicketGenerator2>("mnuFrameTicketGenerator");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Frame Ticket Generator");
    EXPECT_FALSE(in<QPushButton>(f, "btnReprintTickets")->isEnabled());
    auto* type = in<ComboBox>(f, "cmbTicketType");
    EXPECT_EQ(type->Text(), "");
    // Five ticket types are offered, and none is chosen when the form opens.
    ASSERT_EQ(type->ListCount(), 5);
    EXPECT_EQ(type->List(0), "Clip Ticket");
    Grid& g = grid(f);

    messages_->clear();
    click(in<QPushButton>(f, "btnPrintTickets"));
    EXPECT_EQ(messages_->last().text, "You must scan 1 or more PO Items before createing Frame Tickets.");
    EXPECT_EQ(messages_->last().title, "Nothing To Print");
    scan(f, poScan());
    EXPECT_EQ(messages_->last().text, "You must select a Ticket Type before scanning a PO.");
    // A refused scan still empties the scan box.
    EXPECT_EQ(in(f, "txtScan")->text(), "");

    // Two live Sub-Up batches of 5 and 7 on line A give that line a Prev Qty of 12 for this type.
    SaveFrameTicketBatch(db(), batch("Sub-Up Ticket", {line(lineA, 5)}), "framer");
    SaveFrameTicketBatch(db(), batch("Sub-Up Ticket", {line(lineA, 7)}), "framer");
    type->setText("Sub-Up Ticket");
    struct Refused {
        const char* scan;
        const char* text;
    };
    // Each malformed barcode is refused with its own text under the same title.
    for (const Refused& r : {Refused{"XY12", "Invalid BC Scanned. You must scan a Cut Schedule Item BC."},
                             Refused{"po", "Invalid BC Scanned."}}) {
        messages_->clear();
        scan(f, r.scan);
        EXPECT_EQ(messages_->last().text, r.text);
        EXPECT_EQ(messages_->last().title, "Invalid Scan");
    }
    scan(f, "POabc");  // no such purchase order: no line, no word
    // Only the header row is left after the unknown purchase order.
    EXPECT_EQ(g.Rows(), 1);
    messages_->clear();
    scan(f, poScan());
    EXPECT_TRUE(messages_->empty());
    // A header row plus the three lines of the purchase order.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Cols(), 11);
    EXPECT_EQ(g.TextMatrix(1, FrameCol::PrevQty), "12");
    // Line A has 20 received and 12 already ticketed as Sub-Up, so 8 is left; the rate shown is
    // line A's Sub-Up rate.
    EXPECT_EQ(g.TextMatrix(1, FrameCol::ThisQty), "8");
    EXPECT_EQ(g.TextMatrix(1, FrameCol::Rate), "0.5");
    EXPECT_EQ(g.TextMatrix(3, FrameCol::ThisQty), "0");
    EXPECT_EQ(in(f, "txtPO")->text(), QString::number(po));
    // The whole-number total of the This Qty column, which here includes line A's 8.
    EXPECT_EQ(in(f, "txtTotalQty")->text(), "18");
    EXPECT_TRUE(g.ColHidden(FrameCol::POIID));

    // This Qty: at most what is left; 0 and negatives stand.
    struct Edit {
        const char* typed;
        const char* stands;
        bool refused;
    };
    // 9 exceeds the 8 left and is put back to 8 with a message; 8, a negative and a fraction are
    // kept without a message.
    for (const Edit& e : {Edit{"9", "8", true}, Edit{"8", "8", false}, Edit{"-1", "-1", false}, Edit{"2.5", "2.5", false}}) {
        messages_->clear();
        edit(f, 1, e.typed);
        EXPECT_EQ(g.TextMatrix(1, FrameCol::ThisQty), e.stands) << e.typed;
        EXPECT_EQ(!messages_->empty(), e.refused) << e.typed;
    }
    // The list was cleared before the last edit, and that edit of 2.5 was accepted quietly.
    EXPECT_EQ(messages_->messages().size(), 0u);
    edit(f, 2, "2.5");
    EXPECT_EQ(in(f, "txtTotalQty")->text(), "4");  // 2.5 -> 2, 4.5 -> 4

    click(in<QPushButton>(f, "btnPrintTickets"));
    // Printing empties the grid, the total and the PO but keeps the chosen type for the next scan.
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(in(f, "txtTotalQty")->text(), "");
    EXPECT_EQ(in(f, "txtPO")->text(), "");
    EXPECT_EQ(type->Text(), "Sub-Up Ticket");
    const qint64 m = qint64(num("SELECT MAX(ID) FROM FrameTicketMaster"));
    EXPECT_EQ(num("SELECT TotalQty FROM FrameTicketMaster WHERE ID = :m", {{":m", m}}), 4);
    // Lines A and B each write one Sub-Up ticket; line C's 0 writes none.
    EXPECT_EQ(num("SELECT COUNT(*) FROM FrameTickets WHERE MasterID = :m", {{":m", m}}), 2);
    // Line B has no rate: its ticket is written but prints no label.
    const auto jobs = printer_.jobs(1);
    // The label for line A shows 2.5 at 0.5 each, which is $1.25.
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].startsWith("<Sofa Frame|2.50|$1.25|"));

    // Another type empties the screen; Clear All empties the type too.
    scan(f, poScan());
    // Changing the ticket type clears the scanned lines, and the total shows 0 rather than empty.
    type->setText("Frame Ticket");
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(in(f, "txtTotalQty")->text(), "0");
    click(in<QPushButton>(f, "btnClear"));
    EXPECT_EQ(type->Text(), "");
}

TEST_F(FrameScreensTest, RemoveRowAsksAndTheLastLineEmptiesThePo)
{
    signInAs("User", {"Production - Frame Ticket Generator"});
    auto* f = open<frmFrameTicketGenerator2>("mnuFrameTicketGenerator");
    ASSERT_NE(f, nullptr);
    in<ComboBox>(f, "cmbTicketType")->setText("Clip Ticket");
    Grid& g = grid(f);
    messages_->clear();
    click(in<QPushButton>(f, "btnRemoveScan"));
    EXPECT_EQ(messages_->last().title, "No Row Selected");
    scan(f, poScan());
    ASSERT_EQ(g.Rows(), 4);
    // Each pass first answers No and checks the row stays, then answers Yes and checks one row
    // goes, until only the header is left.
    for (int left = 3; left > 0; --left) {
        g.setRow(1);
        messages_->answer(MsgResult::No);
        click(in<QPushButton>(f, "btnRemoveScan"));
        EXPECT_EQ(g.Rows(), left + 1);
        messages_->answer(MsgResult::Yes);
        click(in<QPushButton>(f, "btnRemoveScan"));
        EXPECT_EQ(messages_->last().title, "Delete Confirmation");
        EXPECT_EQ(g.Rows(), left);
    }
    // Removing the last line clears the PO, and nothing was saved to the database.
    EXPECT_EQ(in(f, "txtPO")->text(), "");
    EXPECT_EQ(in(f, "txtTotalQty")->text(), "0");
    EXPECT_EQ(num("SELECT COUNT(*) FROM FrameTicketMaster"), 0);
}

// The navigator lists by type and opens a batch only for users who may
// open the generator; the generator then reprints or regenerates it.
TEST_F(FrameScreensTest, NavigatorOpensABatchForRegenerationUnderTheGeneratorPermission)
{
    // A Frame Ticket batch of 6 on line A, and a Clip batch that a Frame Ticket search must not
    // list.
    const qint64 master = SaveFrameTicketBatch(db(), batch("Frame Ticket", {line(lineA, 6)}), "framer").masterId;
    SaveFrameTicketBatch(db(), batch("Clip Ticket", {line(lineB, 2)}), "framer");

    signInAs("User", {"Production - Frame Ticket Navigator"});
    auto* nav = open<frmFrameTicketNavigator2>("mnuFrameTicketNavigator");
    ASSERT_NE(nav, nullptr);
    Grid& g = grid(nav);
    messages_->clear();
    click(in<QPushButton>(nav, "btnRefresh"));
    EXPECT_EQ(messages_->last().text, "You must select a Ticket Type.");
    EXPECT_EQ(messages_->last().title, "Invalid Ticket Type");
    in<ComboBox>(nav, "cmbTicketType")->setText("Frame Ticket");
    click(in<QPushButton>(nav, "btnRefresh"));
    // Header plus the one Frame Ticket batch; the Clip batch is not listed.
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, FrameBatchCol::ID), QString::number(master));
    in<ComboBox>(nav, "cmbTicketType")->setText("Clip Ticket");
    // Changing the type clears the grid entirely, header included, until Refresh is clicked again.
    EXPECT_EQ(g.Rows(), 0);
    in<ComboBox>(nav, "cmbTicketType")->setText("Frame Ticket");
    click(in<QPushButton>(nav, "btnRefresh"));

    messages_->clear();
    // Row 0 is the header, so opening it does nothing and shows no message.
    nav->openRow(0);
    EXPECT_TRUE(messages_->empty());
    nav->openRow(1);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    // A refused open leaves no generator form behind.
    EXPECT_EQ(FormRegistry::instance().find<frmFrameTicketGenerator2>(), nullptr);

    signInAs("User", {"Production - Frame Ticket Navigator", "Production - Frame Ticket Generator"});
    messages_->clear();
    g.setRow(1);
    // A double-click on the selected row opens the batch the same way `openRow` does.
    emit in<GridView>(nav, "vsfgItems")->DblClick();
    settle();
    auto* gen = FormRegistry::instance().find<frmFrameTicketGenerator2>();
    ASSERT_NE(gen, nullptr);
    EXPECT_TRUE(messages_->empty());
    Grid& rows = grid(gen);
    ASSERT_EQ(rows.Rows(), 4);
    EXPECT_EQ(in<ComboBox>(gen, "cmbTicketType")->Text(), "Frame Ticket");
    EXPECT_EQ(rows.TextMatrix(1, FrameCol::ThisQty), "6");
    // The batch's own 6 shows as This Qty, and no other live Frame Ticket batch exists, so Prev
    // Qty is 0.
    EXPECT_EQ(rows.TextMatrix(1, FrameCol::PrevQty), "0");
    EXPECT_EQ(in(gen, "txtMasterID")->text(), QString::number(master));
    EXPECT_TRUE(in<QPushButton>(gen, "btnReprintTickets")->isEnabled());

    // Reprinting the opened batch sends one label.
    click(in<QPushButton>(gen, "btnReprintTickets"));
    EXPECT_EQ(printer_.jobs(1).size(), 1);
    messages_->answer(MsgResult::No);
    // Printing an opened batch asks before voiding it; No leaves the batch live.
    click(in<QPushButton>(gen, "btnPrintTickets"));
    EXPECT_EQ(messages_->last().title, "Void Confirmation");
    EXPECT_EQ(num("SELECT Void FROM FrameTicketMaster WHERE ID = :m", {{":m", master}}), 0);
    // 9 is accepted here because the opened batch's own 6 is not counted against line A's 20.
    edit(gen, 1, "9");
    messages_->answer(MsgResult::Yes);
    click(in<QPushButton>(gen, "btnPrintTickets"));
    EXPECT_EQ(num("SELECT Void FROM FrameTicketMaster WHERE ID = :m", {{":m", master}}), 1);
    // Frame tickets are written in pairs, so a regeneration of 9 gives 18 across the live Frame
    // Ticket batches.
    EXPECT_EQ(num("SELECT SUM(Qty) FROM FrameTickets t JOIN FrameTicketMaster m ON t.MasterID = m.ID WHERE m.Void = 0 "
                  "AND t.TicketType = 'Frame Ticket'"),
              18);
    EXPECT_EQ(rows.Rows(), 1);
    EXPECT_EQ(in(gen, "txtMasterID")->text(), "");
    EXPECT_EQ(printer_.jobs(2).size(), 2);
    // The navigator keeps its grid until the next search.
    EXPECT_EQ(g.Rows(), 2);
}

// The five-box screens: any scan turns an opened batch into a new one, and a
// regeneration writes all five types with the ticked rates.
TEST_F(FrameScreensTest, FirstScreensTicketAllTypesAndListEveryType)
{
    // A Sub-Up batch of 4, which counts only for Sub-Up, and a five-box batch of 3 (type ""),
    // which counts for every type.
    const qint64 subUp = SaveFrameTicketBatch(db(), batch("Sub-Up Ticket", {line(lineA, 4)}), "framer").masterId;
    const qint64 five = SaveFrameTicketBatch(db(), batch("", {line(lineA, 3)}), "framer").masterId;
    signInAs("User", {"Production - Frame Ticket Generator"});
    ASSERT_TRUE(Actions::run("frmFrameTicketNavigator"));
    settle();
    auto* nav = FormRegistry::instance().find<frmFrameTicketNavigator>();
    ASSERT_NE(nav, nullptr);
    // The five-box navigator has no type box and lists batches of every type.
    EXPECT_EQ(nav->findChild<ComboBox*>("cmbTicketType"), nullptr);
    click(in<QPushButton>(nav, "btnRefresh"));
    Grid& g = grid(nav);
    ASSERT_EQ(g.Rows(), 3);
    // The order of the two batches is not fixed, so this opens whichever row is not the Sub-Up
    // batch.
    nav->openRow(g.TextMatrix(1, 0).toLongLong() == subUp ? 1 : 2);
    auto* gen = FormRegistry::instance().find<frmFrameTicketGenerator>();
    ASSERT_NE(gen, nullptr);
    Grid& rows = grid(gen);
    ASSERT_EQ(rows.Cols(), 15);
    // A batch without frame tickets loads with nothing on it.
    EXPECT_EQ(rows.TextMatrix(1, FrameCol::ThisQty), "0");
    // The five-box batch's 3 shows as Prev Qty.
    EXPECT_EQ(rows.TextMatrix(1, FrameCol::PrevQty), "3");
    EXPECT_EQ(in(gen, "txtTotalQty")->text(), "0");
    // Column 13 holds line A's Clip rate in the five-box grid.
    EXPECT_EQ(rows.TextMatrix(1, 13), "0.75");

    // A scan after loading: the batch on screen is no longer replaced.
    scan(gen, poScan());
    EXPECT_EQ(in(gen, "txtMasterID")->text(), "");
    EXPECT_FALSE(in<QPushButton>(gen, "btnReprintTickets")->isEnabled());
    ASSERT_EQ(rows.Rows(), 4);
    // After the scan, line A shows 20 received minus 3 from the five-box batch; the Sub-Up batch
    // does not count for Frame.
    EXPECT_EQ(rows.TextMatrix(1, FrameCol::ThisQty), "17");
    in<CheckBox>(gen, "chkPrintFrameTickets")->setChecked(true);
    in<CheckBox>(gen, "chkPrintShootOnTickets")->setChecked(true);
    edit(gen, 1, "2");
    edit(gen, 2, "0");
    click(in<QPushButton>(gen, "btnPrintTickets"));
    // The scan had detached the opened batch, so printing adds a new batch and voids none: three
    // stay live.
    EXPECT_EQ(num("SELECT COUNT(*) FROM FrameTicketMaster WHERE Void = 0"), 3);
    const qint64 m = qint64(num("SELECT MAX(ID) FROM FrameTicketMaster"));
    EXPECT_EQ(num("SELECT COUNT(*) FROM FrameTickets WHERE MasterID = :m", {{":m", m}}), 6);
    // Line A at 2 writes a Frame pair at 1.25 (2.5 each) and Shoot On at 2 (4), giving 9; the
    // unticked types are at rate 0, and line B's 0 writes nothing.
    EXPECT_EQ(num("SELECT SUM(RateExt) FROM FrameTickets WHERE MasterID = :m", {{":m", m}}), 2 * 1.25 * 2 + 2 * 2);
    EXPECT_EQ(printer_.jobs(2).size(), 2);
    EXPECT_TRUE(in<CheckBox>(gen, "chkPrintFrameTickets")->isChecked());
    EXPECT_EQ(in(gen, "txtTotalQty")->text(), "");

    // The single-type generator does not regenerate the five-box batch.
    auto* two = FormRegistry::instance().load<frmFrameTicketGenerator2>();
    // Loads the five-box batch into the single-type generator as a Clip Ticket batch.
    two->LoadMasterTicket(QString::number(five), "Clip Ticket");
    messages_->answer(MsgResult::Yes);
    click(in<QPushButton>(two, "btnPrintTickets"));
    // The single-type generator refuses to regenerate it, leaves it live and keeps its rows on
    // screen.
    EXPECT_EQ(messages_->last().title, "Invalid Ticket Type");
    EXPECT_EQ(num("SELECT Void FROM FrameTicketMaster WHERE ID = :m", {{":m", five}}), 0);
    EXPECT_EQ(grid(two).Rows(), 4);
}

} // namespace
} // namespace oe
