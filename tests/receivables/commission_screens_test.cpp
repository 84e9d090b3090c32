// The commission screens, driven as a user drives them.
#include "app/MainMod.h"
#include "app/forms/MainWindow.h"
#include "app/forms/frmAdminMenu.h"
#include "receivables/CommissionRun.h"
#include "receivables/forms/frmCommissionNav.h"
#include "receivables/forms/frmSalesCommissionReport.h"
#include "receivables/forms/frmSalesCommissionSetup.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/forms/GridView.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QMenuBar>

namespace oe::test {
namespace {

// Each test starts signed in with the clock fixed at 2026-06-01 09:00, so the screens' default
// dates are known.
class CommissionScreensTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        Clock::set(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    }
    void TearDown() override
    {
        // The clock is reset before the base teardown, so later tests get the real time back.
        Clock::reset();
        ScreenTest::TearDown();
    }
    // Every screen tested here shows its rows in a GridView named vsfgItems.
    Grid& grid(QWidget* f) { return *control<GridView>(f, "vsfgItems")->grid(); }
    QString cell(QWidget* f, int r, int c) { return grid(f).TextMatrix(r, c); }
    qint64 insert(const QString& sql, const Params& p = {}) { return db().insert(sql, p); }
};

// Opens the setup screen the way a user does, through the Administrative menu and then the admin
// panel's Command15 button. Answers the form the registry finds, or null if none opened.
frmSalesCommissionSetup* openSetup(MainWindow* main)
{
    main->menuBar()->findChild<QAction*>("Administrative")->trigger();
    auto* panel = FormRegistry::instance().find<frmAdminMenu>();
    click(control<QPushButton>(panel, "Command15"));
    return FormRegistry::instance().find<frmSalesCommissionSetup>();
}

TEST_F(CommissionScreensTest, SetupScreenEditsAndSavesTheRulesOfAStyle)
{
    // "Sales By Rep" is the permission the commission menu items ask for.
    signInAs("User", {"Sales By Rep"});
    const qint64 sofa = insert("INSERT INTO Item (Name, InActive) VALUES ('Sofa', 0)");
    insert("INSERT INTO Item (Name, InActive) VALUES ('Chair', 0)");
    const qint64 mona = insert("INSERT INTO \"User\" (Name, Type, SalesRep, Inactive) VALUES ('Mona', 'User', 1, 0)");
    insert("INSERT INTO CustomerGroupField (Name) VALUES ('West')");
    // An active default rule for Sofa at 0.05, with every narrowing set to "*** ALL ***".
    insert("INSERT INTO SalesCommissionSetup (StyleID, BodyFabric, BodyFabricID, PillowFabric, PillowFabricID, Misc, "
           "MiscID, Customer, CustomerID, SalesRep, SalesRepID, DateRange, DateStart, DateEnd, Rate, InActive, Royalty, "
           "CustomerGroup) VALUES (:s, '*** ALL ***', 0, '*** ALL ***', 0, '*** ALL ***', 0, '*** ALL ***', 0, "
           "'*** ALL ***', 0, 0, :d, :d, 0.05, 0, 0, '*** ALL ***')",
           {{":s", sofa}, {":d", QDate(2026, 1, 1)}});
    // An inactive rule the grid does not show survives the save.
    insert("INSERT INTO SalesCommissionSetup (StyleID, BodyFabricID, PillowFabricID, MiscID, CustomerID, SalesRepID, "
           "DateRange, Rate, InActive, Royalty, CustomerGroup) VALUES (:s, 0, 0, 0, 0, 0, 0, 0.09, 1, 0, '*** ALL ***')",
           {{":s", sofa}});

    auto* f = openSetup(main_);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Sales Commission Setup");
    // Before a style is picked, the grid holds only its header row.
    EXPECT_EQ(grid(f).Rows(), 1);
    control<IdCombo>(f, "cmbStyle")->SelectID(sofa);
    // The inactive 0.09 rule is not listed, so the grid holds the header and one rule.
    ASSERT_EQ(grid(f).Rows(), 2);
    EXPECT_EQ(cell(f, 1, 14), "0.05");

    // The row into the entry controls, a new rate, Update in place.
    grid(f).setRowCol(1, 1);
    // Selecting a row loads it into the entry controls, including its row number and ID.
    EXPECT_EQ(control<TextBox>(f, "txtRow")->text(), "1");
    EXPECT_FALSE(control<TextBox>(f, "txtID")->text().isEmpty());
    // Entered as "0.060", the rate shows as "0.06" in the grid after Update.
    control<TextBox>(f, "txtRate")->setText("0.060");
    click(control<QPushButton>(f, "btnUpdate"));
    EXPECT_EQ(cell(f, 1, 14), "0.06");
    // Column 0 holds the rule ID, and an Update in place keeps it.
    EXPECT_FALSE(cell(f, 1, 0).isEmpty());
    // After Update, txtRow is empty, so the next Update appends a new row.
    EXPECT_TRUE(control<TextBox>(f, "txtRow")->text().isEmpty());

    // A new rule for Mona and the group, appended with no ID.
    control<IdCombo>(f, "cmbSalesRep")->SelectID(mona);
    // Rep in columns 9 and 10 and group in column 17, as checked below.
    control<ComboBox>(f, "cmbCustomerGroupField")->setText("West");
    control<TextBox>(f, "txtRate")->setText("0.05");
    click(control<QPushButton>(f, "btnUpdate"));
    ASSERT_EQ(grid(f).Rows(), 3);
    EXPECT_TRUE(cell(f, 2, 0).isEmpty());
    EXPECT_EQ(cell(f, 2, 9), "Mona");
    EXPECT_EQ(cell(f, 2, 10), QString::number(mona));
    EXPECT_EQ(cell(f, 2, 17), "West");

    // Save writes the grid's rules and fills the appended row's empty ID.
    click(control<QPushButton>(f, "btnSave"));
    // The rows carry the IDs the save gave the rules, the one in the entry
    // controls too.
    const auto savedIds = [&] {
        QStringList ids;
        for (const Row& r : db().all("SELECT ID FROM SalesCommissionSetup WHERE StyleID = :s AND InActive = 0 ORDER BY ID",
                                     {{":s", sofa}}))
            ids << r.value(0).toString();
        return ids;
    };
    // The grid's IDs match the active saved rules in ID order.
    EXPECT_EQ((QStringList{cell(f, 1, 0), cell(f, 2, 0)}), savedIds());
    // A second save updates the rows with IDs instead of inserting them again.
    click(control<QPushButton>(f, "btnSave"));  // twice: still three rules
    EXPECT_EQ((QStringList{cell(f, 1, 0), cell(f, 2, 0)}), savedIds());
    // Ordered by rate: Mona's new West rule at 0.05, the updated rule at 0.06, and the hidden
    // inactive rule at 0.09, which kept its state.
    auto rules = db().all("SELECT Rate, SalesRep, SalesRepID, CustomerGroup, InActive FROM SalesCommissionSetup "
                          "WHERE StyleID = :s ORDER BY Rate",
                          {{":s", sofa}});
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_DOUBLE_EQ(rules[0].value(0).toDouble(), 0.05);
    EXPECT_EQ(rules[0].value(1).toString(), "Mona");
    EXPECT_EQ(rules[0].value(2).toLongLong(), mona);
    EXPECT_EQ(rules[0].value(3).toString(), "West");
    EXPECT_DOUBLE_EQ(rules[1].value(0).toDouble(), 0.06);
    EXPECT_EQ(rules[1].value(1).toString(), "*** ALL ***");
    EXPECT_DOUBLE_EQ(rules[2].value(0).toDouble(), 0.09);

    // Delete From All Styles: No does nothing; with a new rule in the
    // entry controls, "No Rule selected.".
    messages_->answer(MsgResult::No);
    // Answered No, the confirmation shows and nothing is deleted.
    click(control<QPushButton>(f, "btnDeleteAll"));
    messages_->answer(MsgResult::Yes);
    // Answered Yes, a second confirmation and then "No Rule selected." follow, giving three
    // messages in all. The texts are compared exactly as the screen shows them.
    click(control<QPushButton>(f, "btnDeleteAll"));
    ASSERT_EQ(messages_->messages().size(), 3u);
    EXPECT_EQ(messages_->messages()[0].text, "Are you sure you want to removed this criteria from all styles?");
    EXPECT_EQ(messages_->messages()[0].title, "Delete Confirmation");
    EXPECT_EQ(messages_->last().text, "No Rule selected.");
    EXPECT_EQ(messages_->last().title, "No Rule Selected.");
    // The count is unchanged: the rule is not removed from any style.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SalesCommissionSetup").toInt(), 3);

    // A rule in the entry controls while saving takes its new ID there too.
    grid(f).setRowCol(2, 1);
    // Saved with row 2 loaded in the entry controls, so the ID should reach txtID as well.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ((QStringList{cell(f, 1, 0), cell(f, 2, 0)}), savedIds());
    EXPECT_EQ(control<TextBox>(f, "txtID")->text(), cell(f, 2, 0));
}

TEST_F(CommissionScreensTest, SetupScreenCopiesTheSelectedRows)
{
    signInAs("User", {"Sales By Rep"});
    const qint64 sofa = insert("INSERT INTO Item (Name, InActive) VALUES ('Sofa', 0)");
    const qint64 chair = insert("INSERT INTO Item (Name, InActive) VALUES ('Chair', 0)");
    // Two rules: 0.01 for any group, and 0.02 for the West group.
    for (double rate : {0.01, 0.02})
        insert("INSERT INTO SalesCommissionSetup (StyleID, BodyFabric, BodyFabricID, PillowFabric, PillowFabricID, Misc, "
               "MiscID, Customer, CustomerID, SalesRep, SalesRepID, DateRange, DateStart, DateEnd, Rate, InActive, "
               "Royalty, CustomerGroup) VALUES (:s, '*** ALL ***', 0, '*** ALL ***', 0, '*** ALL ***', 0, '*** ALL ***', "
               "0, '*** ALL ***', 0, 0, :d, :d, :r, 0, 0, :g)",
               {{":s", sofa}, {":d", QDate(2026, 1, 1)}, {":r", rate}, {":g", rate < 0.015 ? "*** ALL ***" : "West"}});
    auto* f = openSetup(main_);
    control<IdCombo>(f, "cmbStyle")->SelectID(sofa);
    // A third row added with Update has no ID: the copy passes it over.
    click(control<QPushButton>(f, "btnUpdate"));
    // Header, the two saved rules, and the row Update appended with no ID.
    ASSERT_EQ(grid(f).Rows(), 4);
    // Selects rows 1 through 3 in column 1, including the row without an ID.
    grid(f).Select(1, 1, 3, 1);
    click(control<QPushButton>(f, "btnCopyToAllStyles2"));
    // The progress text counts all three selected rows, but only the two with IDs reach Chair.
    // Sofa keeps its two, because the appended row was never saved.
    EXPECT_EQ(control<TextBox>(f, "Text1")->text(), "3 of 3");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SalesCommissionSetup WHERE StyleID = :s", {{":s", chair}}).toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SalesCommissionSetup WHERE StyleID = :s", {{":s", sofa}}).toInt(), 2);
}

TEST_F(CommissionScreensTest, ReportScreenBuildsThenReports)
{
    signInAs("User", {"Sales By Rep"});
    QVariantList shown;
    // Catches the report call's arguments in place of showing the report.
    Actions::define("ShowSalesCommissionReport", [&](const QVariantList& a) { shown = a; });
    action("mnuSalesCommissionReport")->trigger();
    auto* f = FormRegistry::instance().find<frmSalesCommissionReport>();
    ASSERT_TRUE(f);
    auto* ok = control<QPushButton>(f, "btnOK");
    // OK is disabled until Build has run.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(control<CheckBox>(f, "chkExport")->text(), "Export to PDFs to C:\\Temp\\");
    // Makes sure the table exists, then plants a stale row for the signed-in user.
    receivables::EnsureSalesCommissionData(db());
    db().exec("INSERT INTO SalesCommissionData (UserName, Note) VALUES (:u, 'old')", {{":u", MainMod::CurrentUserName}});
    // With no invoices in the period, Build clears the stale row and writes none, yet OK becomes
    // enabled.
    click(control<QPushButton>(f, "btnBuild"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SalesCommissionData").toInt(), 0);
    control<CheckBox>(f, "chkDetails")->setValue(1);
    click(ok);
    // Both dates come from the fixed clock, followed by the details and export checkboxes.
    EXPECT_EQ(shown, (QVariantList{"6/1/2026", "6/1/2026", true, false}));
    // Removed so the catching handler does not stay defined for later tests.
    Actions::remove("ShowSalesCommissionReport");
}

TEST_F(CommissionScreensTest, NavigatorListsAndOpensOrdersWithTheOrderPermission)
{
    signInAs("User", {"Sales By Rep"});
    const qint64 mona = insert("INSERT INTO \"User\" (Name, Type, SalesRep) VALUES ('Mona', 'User', 1)");
    const qint64 birch = insert("INSERT INTO Customer (Name) VALUES ('Birch Home')");
    const qint64 order = insert("INSERT INTO Orders (CustomerID, SalesRepID) VALUES (:c, :r)", {{":c", birch}, {":r", mona}});
    // Net 120 + 3.45 = 123.45; at the default rate of 0.05 that is 6.1725, which shows as $6.17.
    insert("INSERT INTO Invoice (CustomerID, OrderID, InvoiceDate, Subtotal, Miscellaneous) VALUES (:c, :o, :d, 120, 3.45)",
           {{":c", birch}, {":o", order}, {":d", QDate(2026, 6, 1)}});
    action("mnuSalesCommissionNavigator")->trigger();
    auto* f = FormRegistry::instance().find<frmCommissionNav>();
    ASSERT_TRUE(f);
    EXPECT_EQ(control<IdCombo>(f, "cmbSalesRep")->Text(), "**All Sales Reps**");
    EXPECT_EQ(control<TextBox>(f, "txtRate")->text(), "0.05");
    // The grid stays empty, not even a header row, until OK is clicked.
    EXPECT_EQ(grid(f).Rows(), 0);
    click(control<QPushButton>(f, "btnOK"));
    // The header and the one invoice of June 1, the fixed clock's day.
    ASSERT_EQ(grid(f).Rows(), 2);
    EXPECT_EQ(cell(f, 0, 9), "Commission");
    EXPECT_EQ(cell(f, 1, 0), "Mona");
    EXPECT_EQ(cell(f, 1, 2), QString::number(order));
    EXPECT_EQ(grid(f).TextDisplay(1, 7), "$123.45");
    EXPECT_EQ(grid(f).TextDisplay(1, 9), "$6.17");
    // A new rate shows only after Refresh.
    control<TextBox>(f, "txtRate")->setText("0.1");
    // Changing the rate text alone does not rework the commission.
    EXPECT_EQ(grid(f).TextDisplay(1, 9), "$6.17");
    click(control<QPushButton>(f, "btnOK"));
    EXPECT_EQ(grid(f).TextDisplay(1, 9), "$12.34");  // 12.345 to the even cent

    // Without "Order Entry" the double-click is refused.
    grid(f).setRowCol(1, 1);
    // The double-click on row 1 is refused because the user lacks the "Order Entry" permission.
    emit control<GridView>(f, "vsfgItems")->DblClick();
    ASSERT_FALSE(messages_->empty());
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
}

TEST_F(CommissionScreensTest, MenuItemsAskForSalesByRep)
{
    // Signed in without "Sales By Rep".
    signInAs("User");
    action("mnuSalesCommissionNavigator")->trigger();
    // The navigator is refused and no form is opened; the refusal text reads "view this report".
    EXPECT_FALSE(FormRegistry::instance().find<frmCommissionNav>());
    ASSERT_FALSE(messages_->empty());
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
    action("mnuSalesCommissionReport")->trigger();
    // The report screen is refused with a different text ("run this report") and does not open
    // either.
    EXPECT_FALSE(FormRegistry::instance().find<frmSalesCommissionReport>());
    EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.");
}

} // namespace
} // namespace oe::test
