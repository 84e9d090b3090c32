/*
 * Drives two screens the way a user would: the AmpTab spreadsheet import and the sales order
 * requisition navigator. Each fixture fixes the clock, seeds the rows its screen reads, and opens
 * its form by running the named action and then looking the form up in the form registry, so a
 * null form means the action opened nothing. The import tests build a small workbook in a
 * temporary folder and walk through check-then-import, the re-import question and the file picker.
 * The navigator tests cover its permission, finding, denying and converting requisitions, and rows
 * that another connection changed after the grid was filled.
 */
#include "app/MainMod.h"
#include "orders/forms/OrderEntryForm.h"
#include "orders/forms/frmImportOrdersAmpTab.h"
#include "orders/forms/frmOrderReqNavigator.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"
#include "support/Xlsx.h"

#include <QGroupBox>
#include <QTemporaryDir>

namespace oe::test {
namespace {

class ImportScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Fixed clock, so every date the screens stamp is the same on each run.
        Clock::set(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        // The customer's ID is kept because workbook() writes it into the DEALER EXTRA: ID cell of
        // the HEADER row, and the check later reports all customers as found.
        customer = db().insert("INSERT INTO Customer (Name) VALUES ('Birch Home')");
        const qint64 item = db().insert("INSERT INTO Item (Name) VALUES ('Aspen Sofa')");
        // sku holds the new ItemDetail row's AutoID, which workbook() writes into the line's LI
        // EXTRA AUTO ID cell.
        sku = db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (:i, 0, 0, 0)",
                          {{":i", item}}, QStringLiteral("AutoID"));
    }
    // Builds a one-order workbook: a title row, one HEADER row for order AMP-1 carrying
    // customerID, and one LINE-ITEM row for 2 of the SKU at 100 each. The import later totals
    // these as a SubTotal of 2 × 100 = 200. Each call uses the same path, amptab.xlsx, in the
    // test's folder.
    QString workbook(const QString& customerID)
    {
        const QString path = dir.filePath("amptab.xlsx");
        XlsxFile x(path);
        x.row(1, {"RECORD TYPE", "ORDER ID", "DEALER EXTRA: ID", "DEALER ID", "PO #", "UTC DATE", "LI EXTRA AUTO ID",
                  "LI CFG SKU", "LI QUANTITY", "LI SKU", "LI UNIT PRICE", "LI NOTES"});
        x.row(2, {"HEADER", "AMP-1", customerID, "DLR", "PO-1", "2026-03-01", "", "", "", "", "", ""});
        x.row(3, {"LINE-ITEM", "", "", "", "", "", QString::number(sku), "", "2", "SOFA", "100", ""});
        return path;
    }
    // Returns null when the action opened no form, for example when it refused for lack of
    // permission.
    frmImportOrdersAmpTab* open()
    {
        Actions::run("frmImportOrdersAmpTab");
        return FormRegistry::instance().find<frmImportOrdersAmpTab>();
    }
    // Holds the workbooks and other test files; QTemporaryDir removes the folder when the fixture
    // is destroyed.
    QTemporaryDir dir;
    qint64 customer = 0, sku = 0;
};

TEST_F(ImportScreenTest, CheckEnablesImportWhichImportsAndCloses)
{
    signInAs("User", {"Order Entry"});
    const QString path = workbook(QString::number(customer));
    auto* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Import AmpTab Orders");
    auto* file = control<TextBox>(f, "SelectedFile");
    auto* import = control<QPushButton>(f, "btnOK");
    // Import starts disabled; in these tests only a successful check turns it on.
    EXPECT_FALSE(import->isEnabled());

    // A path that does not exist is reported with an information icon, and import stays disabled.
    typeInto(file, dir.filePath("missing.xlsx"));
    click(control<QPushButton>(f, "btnCheck"));
    EXPECT_EQ(messages_->last().text, "The Selected File Does Not Exist.  Choose Again.");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Information);
    EXPECT_FALSE(import->isEnabled());

    // The box is emptied so that the real path typed next stands on its own.
    file->clear();
    typeInto(file, path);
    click(control<QPushButton>(f, "btnCheck"));
    EXPECT_EQ(messages_->last().text, "All Customers and Items on Spreadsheet were found.");
    EXPECT_EQ(messages_->last().title, "All Good");
    EXPECT_TRUE(import->isEnabled());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Orders").toInt(), 0);  // the check writes nothing

    // Import writes the order with its SubTotal of 200 and then closes the screen; settle() runs
    // before the registry lookup so the close has taken effect.
    click(import);
    EXPECT_EQ(messages_->last().text, "All Customers and Items on Spreadsheet were Imported.");
    EXPECT_EQ(db().scalar("SELECT SubTotal FROM Orders").toDouble(), 200);
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmImportOrdersAmpTab>(), nullptr);

    // Again: the question first; No stops with the screen open.
    f = open();
    control<TextBox>(f, "SelectedFile")->setText(path);
    click(control<QPushButton>(f, "btnCheck"));
    // The check's message is cleared so that the count below sees only what the OK click shows,
    // and the queued No answers the next question.
    messages_->clear();
    messages_->answer(MsgResult::No);
    click(control<QPushButton>(f, "btnOK"));
    // Exactly one message: the re-import question, asked with Yes and No buttons; answering No
    // shows nothing more.
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "This file was previously imported, are you sure you want to import again?");
    EXPECT_EQ(messages_->last().title, "Previosly Imported");
    EXPECT_EQ(messages_->last().buttons, MsgButtons::YesNo);
    settle();
    // The form is still registered after No, so the refusal left the screen open.
    EXPECT_NE(FormRegistry::instance().find<frmImportOrdersAmpTab>(), nullptr);

    // With Yes the import runs, but AMP-1 is skipped as already imported. Orders keeps its single
    // row, while AmpTabImport gains a row for this run as well, for a total of 2.
    messages_->answer(MsgResult::Yes);
    click(control<QPushButton>(f, "btnOK"));
    EXPECT_EQ(messages_->last().text, "1 Orders were skipped because they were already imported.");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Orders").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM AmpTabImport").toInt(), 2);
}

// A text file named .csv fails the check. The message names only the file, without its folder, and
// import stays disabled.
TEST_F(ImportScreenTest, AFileThatIsNoWorkbookIsReportedAndImportStaysOff)
{
    signInAs("User", {"Order Entry"});
    QFile text(dir.filePath("orders.csv"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("HEADER,1\n");
    text.close();
    auto* f = open();
    control<TextBox>(f, "SelectedFile")->setText(text.fileName());
    click(control<QPushButton>(f, "btnCheck"));
    EXPECT_EQ(messages_->last().text, "The workbook orders.csv cannot be read.");
    EXPECT_FALSE(control<QPushButton>(f, "btnOK")->isEnabled());
}

TEST_F(ImportScreenTest, ThePickerFillsTheFileBox)
{
    signInAs("User", {"Order Entry"});
    // Only the file's presence matters here, so the customer ID is a placeholder; the "sub" folder
    // gives the folder list an entry besides "..".
    workbook("1");
    QDir(dir.path()).mkdir("sub");
    auto* f = open();
    // Dir1_Change is called directly to point the picker at the test folder. The file list then
    // shows just amptab.xlsx, and the path box holds the folder with a trailing "/".
    f->Dir1_Change(dir.path());
    auto* files = control<ListBox>(f, "File1");
    ASSERT_EQ(files->ListCount(), 1);
    EXPECT_EQ(files->List(0), "amptab.xlsx");
    EXPECT_EQ(control<TextBox>(f, "SelectedFile")->text(), QDir(dir.path()).absolutePath() + "/");
    auto* folders = control<ListBox>(f, "Dir1");
    EXPECT_EQ(folders->List(0), "..");
    EXPECT_EQ(folders->List(1), "sub");
    // Choosing a file replaces the box's text with that file's full path.
    files->setListIndex(0);
    EXPECT_EQ(control<TextBox>(f, "SelectedFile")->text(), QDir(dir.path()).absoluteFilePath("amptab.xlsx"));
    // Entering a folder puts that folder, with a trailing "/", in the box and refills the file
    // list, which is empty for "sub".
    folders->setListIndex(1);  // into "sub"
    EXPECT_EQ(control<TextBox>(f, "SelectedFile")->text(), QDir(dir.path()).absoluteFilePath("sub") + "/");
    EXPECT_EQ(files->ListCount(), 0);
}

// Seeds two requisitions for one customer, A-100 and A-200, both in status "Requisition". Only
// A-200 has a line item, so selecting it fills the items grid.
class ReqNavigatorTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Clock::set(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        db().insert("INSERT INTO Customer (Name) VALUES ('Birch Home')");
        first = req("Birch Home", "A-100", "Requisition");
        second = req("Birch Home", "A-200", "Requisition");
        db().exec("INSERT INTO OrderReqItems (ReqID, ItemNumber, ItemName, Quantity, PriceEach) VALUES "
                  "(:r, 1, 'Aspen Sofa', 2, 100)",
                  {{":r", second}});
    }
    // Stores the customer by name rather than by ID, and dates every requisition 2026-03-01.
    qint64 req(const QString& customer, const QString& number, const QString& status)
    {
        return db().insert("INSERT INTO OrderReqs (Customer, OrderNumber, ReqDate, Status) VALUES (:c, :n, :d, :s)",
                           {{":c", customer}, {":n", number}, {":d", QDate(2026, 3, 1)}, {":s", status}});
    }
    // Reads the status from the database rather than the grid, so the tests see what was actually
    // written.
    QString status(qint64 id) { return db().scalar("SELECT Status FROM OrderReqs WHERE ID = :id", {{":id", id}}).toString(); }
    frmOrderReqNavigator* open()
    {
        Actions::run("frmOrderReqNavigator");
        return FormRegistry::instance().find<frmOrderReqNavigator>();
    }
    qint64 first = 0, second = 0;
};

TEST_F(ReqNavigatorTest, OpensOnlyWithTheNavigatorPermission)
{
    // With no permissions the action shows the refusal, and open() returns null.
    signInAs("User", {});
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    signInAs("User", {"Order Navigator"});
    auto* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Sales Order Requisition Navigator");
    // The orders grid starts empty; rows appear only after Find.
    EXPECT_EQ(control<GridView>(f, "vsfgOrders")->grid()->Rows(), 0);
}

TEST_F(ReqNavigatorTest, FindShowsLinesAndDenyMovesTheSelectedRequisition)
{
    signInAs("User", {"Order Navigator"});
    auto* f = open();
    Grid& g = *control<GridView>(f, "vsfgOrders")->grid();
    // Deny before any Find has no selected row and is refused with a message.
    click(control<QPushButton>(f, "btnDeny"));
    EXPECT_EQ(messages_->last().text, "No Requisition selected. Please select a requisition first.");

    click(control<QPushButton>(f, "btnFind"));
    // Three rows: the header plus the two requisitions.
    ASSERT_EQ(g.Rows(), 3);
    // Sorting by the header moves the rows; the action follows its row.
    g.Sort(0, GridSortOrder::Descending);
    // The descending sort puts A-200 on row 1.
    ASSERT_EQ(g.TextMatrix(1, 0), "A-200");
    // Clicking row 2 first makes the click on row 1 move the current row onto A-200, whose frame
    // title and line item are then checked.
    g.clickCell(2, 0, false, false);
    g.clickCell(1, 0, false, false);
    EXPECT_EQ(control<QGroupBox>(f, "Frame3")->title(), "Requisition A-200 Line Items");
    EXPECT_EQ(control<GridView>(f, "vsfgItems")->grid()->TextMatrix(1, 2), "Aspen Sofa");

    // The queued Yes answers the confirmation, whose text becomes the last message; only A-200 is
    // denied.
    messages_->answer(MsgResult::Yes);
    click(control<QPushButton>(f, "btnDeny"));
    EXPECT_EQ(messages_->last().text, "Are you sure you want to deny the selected Requisition?");
    EXPECT_EQ(status(second), "Denied");
    EXPECT_EQ(status(first), "Requisition");
    EXPECT_EQ(control<GridView>(f, "vsfgItems")->grid()->Rows(), 0);  // the search ran again

    // The grid still shows "Requisition" while another station settles it.
    g.clickCell(1, 0, false, false);
    // Row 1 now holds A-100, which the grid still shows as "Requisition".
    ASSERT_EQ(g.TextMatrix(1, 0), "A-100");
    // A second connection approves A-100 after the grid was filled, so Deny has to see the current
    // status and refuse.
    tdb_->connect()->exec("UPDATE OrderReqs SET Status = 'Approved' WHERE ID = :id", {{":id", first}});
    messages_->clear();
    messages_->answer(MsgResult::Yes);
    click(control<QPushButton>(f, "btnDeny"));
    EXPECT_EQ(messages_->last().text, "Selected Requisition cannot be denied, it is already Denied or Approved.");
    EXPECT_EQ(messages_->last().title, "Cannot Deny Requisition");
    // The refusal leaves the status that the other connection wrote.
    EXPECT_EQ(status(first), "Approved");
}

TEST_F(ReqNavigatorTest, ConvertFillsANewOrderAndLeavesTheApprovalToItsSave)
{
    signInAs("User", {"Order Navigator"});
    auto* f = open();
    Grid& g = *control<GridView>(f, "vsfgOrders")->grid();
    click(control<QPushButton>(f, "btnFind"));
    g.clickCell(2, 0, false, false);
    // In the order Find returns them, A-200 is on row 2.
    ASSERT_EQ(g.TextMatrix(2, 0), "A-200");

    // Without "Order Entry" the order screen does not open and nothing moves.
    messages_->answer(MsgResult::Yes);
    // Without the "Order Entry" permission, convert is refused before anything is written.
    click(control<QPushButton>(f, "cmbConvert"));
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    EXPECT_EQ(status(second), "Requisition");
    EXPECT_EQ(FormRegistry::instance().find<frmOrderEntry>(), nullptr);

    // grant adds the permission to the signed-in user, and the row is clicked again before
    // converting.
    grant(MainMod::CurrentUserID, "Order Entry");
    g.clickCell(2, 0, false, false);
    messages_->answer(MsgResult::Yes);
    // With the permission, order entry opens with A-200's order number and keeps the requisition's
    // ID.
    click(control<QPushButton>(f, "cmbConvert"));
    auto* entry = FormRegistry::instance().find<frmOrderEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(control<QLineEdit>(entry, "txtOrderNumber")->text(), "A-200");
    EXPECT_EQ(entry->RequisitionID, second);
    // Nothing is approved until the order is saved; a window emptied for
    // another order forgets the requisition.
    EXPECT_EQ(status(second), "Requisition");
    // Resetting the window for a new order sets RequisitionID back to 0 and leaves the
    // requisition's status as it was.
    entry->ResetForNewOrder();
    EXPECT_EQ(entry->RequisitionID, 0);
    EXPECT_EQ(status(second), "Requisition");

    // A requisition another station converted first is refused.
    g.clickCell(1, 0, false, false);
    ASSERT_EQ(g.TextMatrix(1, 0), "A-100");
    // The other connection approves A-100 while its grid row still shows "Requisition".
    tdb_->connect()->exec("UPDATE OrderReqs SET Status = 'Approved' WHERE ID = :id", {{":id", first}});
    messages_->answer(MsgResult::Yes);
    click(control<QPushButton>(f, "cmbConvert"));
    EXPECT_EQ(messages_->last().text, "Selected Requisition cannot be converted, it is already Denied or Approved.");
    EXPECT_EQ(messages_->last().title, "Cannot Convert Requisition");
    // The refused convert leaves the open order window's RequisitionID at 0.
    EXPECT_EQ(entry->RequisitionID, 0);
}

} // namespace
} // namespace oe::test
