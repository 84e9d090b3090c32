#include "app/forms/frmAdminMenu.h"
#include "production/forms/frmLineEntry.h"
#include "production/forms/frmScheduleNavigator.h"
#include "runtime/Clock.h"
#include "ScheduleFixture.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>

using namespace oe;
using namespace oe::test;

namespace {

class ProductionScreenTest : public ScheduleScreenFixture {
protected:
    void SetUp() override
    {
        ScheduleScreenFixture::SetUp();
        main_->setSignedIn(true);
        Clock::set(QDateTime(mon, QTime(8, 0)));
    }
    frmLineEntry* openLines()
    {
        main_->menuBar()->findChild<QAction*>("Administrative")->trigger();
        click(control<QPushButton>(FormRegistry::instance().find<frmAdminMenu>(), "Command8"));
        return FormRegistry::instance().find<frmLineEntry>();
    }
    frmScheduleNavigator* openNavigator()
    {
        action("mnuScheduleNavigator")->trigger();
        return FormRegistry::instance().find<frmScheduleNavigator>();
    }
    template <class C = TextBox> C* in(QWidget* f, const char* name) { return control<C>(f, name); }
    QVariant line(const QString& name, const char* column)
    {
        return db().scalar(QString("SELECT %1 FROM Lines WHERE Name = :n").arg(column), {{":n", name}});
    }
};

TEST_F(ProductionScreenTest, LineEntryEditsAndAddsLines)
{
    signInAs("User", {"Line Entry"});
    frmLineEntry* f = openLines();
    ASSERT_NE(f, nullptr);
    auto* selector = in<IdCombo>(f, "cmbItem");
    EXPECT_EQ(selector->ListCount(), 4);  // inactive lines too
    EXPECT_EQ(in<MaskedBox>(f, "txtProdEff")->text(), "1");

    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Name is Required.");
    EXPECT_EQ(messages_->last().title, "Required Fields");

    // A new line saved straight after opening: 100 %, the name trimmed.
    typeInto(in(f, "txtName"), "  Sewing 9 ");
    typeInto(in(f, "txtDesc"), " back room ");
    in<CheckBox>(f, "chkPrint")->setValue(1);
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(line("Sewing 9", "ProductionEfficiency").toDouble(), 1.0);
    EXPECT_EQ(line("Sewing 9", "Description").toString(), " back room ");
    EXPECT_EQ(line("Sewing 9", "PrintSchedule").toInt(), 1);
    EXPECT_EQ(line("Sewing 9", "PrintCutSchedule").toInt(), 0);
    EXPECT_EQ(in(f, "txtName")->text(), "");
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), "");
    EXPECT_EQ(selector->ListCount(), 5);
    EXPECT_EQ(selector->ListIndex(), -1);

    // An inactive line with no efficiency stored shows 1; it is reactivated,
    // and an efficiency that is no number is stored as 0.
    ASSERT_TRUE(selector->setText("Old Line"));
    EXPECT_EQ(in<CheckBox>(f, "chkInactive")->Value(), 1);
    EXPECT_EQ(in<MaskedBox>(f, "txtProdEff")->text(), "1");
    in<CheckBox>(f, "chkInactive")->setValue(0);
    typeInto(in<MaskedBox>(f, "txtProdEff"), "fast");
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(line("Old Line", "InActive").toInt(), 0);
    EXPECT_EQ(line("Old Line", "ProductionEfficiency").toDouble(), 0.0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Lines").toInt(), 5);  // updated, not added

    ASSERT_TRUE(selector->setText("A Line"));
    EXPECT_EQ(in<MaskedBox>(f, "txtProdEff")->text(), "0.9");
    signInAs("User");
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
}

TEST_F(ProductionScreenTest, NavigatorOpensWithItsListsAndDates)
{
    signInAs("User");
    EXPECT_EQ(openNavigator(), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this record.");

    db().exec("INSERT INTO Location (Name) VALUES ('Dock')");
    db().exec("INSERT INTO ItemSize1CategoryMap (ItemSize1ID, CategoryID) SELECT :r, CategoryID FROM Item WHERE ID = :s",
              {{":r", red}, {":s", sofa}});
    db().exec("INSERT INTO ItemSize2CategoryMap (ItemSize2ID, CategoryID) SELECT :p, CategoryID FROM Item WHERE ID = :s",
              {{":p", plain}, {":s", sofa}});
    signInAs("User", {"Schedule Entry"});
    frmScheduleNavigator* f = openNavigator();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(in<QTabWidget>(f, "SSTab1")->currentIndex(), 0);
    EXPECT_EQ(in<QTabWidget>(f, "SSTab1")->tabText(1), "Schedule");
    auto* location = in<IdCombo>(f, "cmbLocation");
    EXPECT_EQ(location->ListIndex(), 0);
    EXPECT_EQ(location->Text(), "");
    EXPECT_EQ(location->SelectedID(), 10);
    EXPECT_EQ(location->ListCount(), 1 + db().scalar("SELECT COUNT(*) FROM Location").toInt());
    EXPECT_EQ(in<ComboBox>(f, "cmbLinePrint")->Text(), "***All Lines***");
    EXPECT_EQ(in<IdCombo>(f, "cmbLine")->ListCount(), 3);  // active lines
    EXPECT_EQ(in<IdCombo>(f, "cmbCustomer")->ListCount(), 2);
    EXPECT_EQ(in<IdCombo>(f, "cmbSize1")->ListCount(), 0);
    EXPECT_EQ(in<GridView>(f, "vsfgSummary")->grid()->Rows(), 5);
    EXPECT_EQ(in<GridView>(f, "vsfgSched")->grid()->Rows(), 4);  // today's three line headers
    EXPECT_EQ(in<TextBox>(f, "txtSkip")->text(), "0");

    // A style's choices: mapped to its category and used by its SKUs.
    ASSERT_TRUE(in<IdCombo>(f, "cmbItem")->setText("Sofa"));
    EXPECT_EQ(in<IdCombo>(f, "cmbSize1")->ListCount(), 1);
    EXPECT_EQ(in<IdCombo>(f, "cmbSize2")->ListCount(), 1);
    EXPECT_EQ(in<IdCombo>(f, "cmbColor")->ListCount(), 0);
    EXPECT_EQ(in<IdCombo>(f, "cmbSize1")->ListIndex(), -1);

    // Released is offered for one date only, cleared by every change.
    auto* released = in<CheckBox>(f, "chkReleased");
    released->setValue(1);
    in<DatePicker>(f, "dtEnd")->setValue(mon.addDays(3));
    EXPECT_FALSE(released->isEnabled());
    EXPECT_EQ(released->Value(), 0);
    in<DatePicker>(f, "dtEnd")->setValue(mon);
    EXPECT_TRUE(released->isEnabled());
    EXPECT_EQ(released->Value(), 0);
}

// The schedule tab as a planner works it: the panel follows the current
// row, Delete lists the row for the next save, a Refresh forgets the list,
// and Save writes what the grid shows.
TEST_F(ProductionScreenTest, NavigatorEditsAndSavesTheSchedule)
{
    const qint64 s = schedule(mon);
    const qint64 a1 = item(s, lineA, 1, 10, 1);
    const qint64 a2 = item(s, lineA, 2, 20, 2);
    signInAs("User", {"Schedule Entry"});
    frmScheduleNavigator* f = openNavigator();
    ASSERT_NE(f, nullptr);
    Grid& g = *in<GridView>(f, "vsfgSched")->grid();
    ASSERT_EQ(g.Rows(), 6);  // title, A with two rows, B, C
    EXPECT_EQ(in<QLabel>(f, "lblPieces")->text(), "0");

    g.Select(2, 1);
    EXPECT_EQ(in(f, "txtQty")->text(), "10");
    EXPECT_EQ(in(f, "txtRow")->text(), "2");
    EXPECT_EQ(in<IdCombo>(f, "cmbLine")->Text(), "A Line");
    EXPECT_EQ(in<IdCombo>(f, "cmbColor")->Text(), "None");  // added to the list from the row
    EXPECT_FALSE(in<DatePicker>(f, "dtDate")->isEnabled());
    g.Select(1, 1, 3, 1);
    EXPECT_EQ(in<QLabel>(f, "lblPieces")->text(), "30");
    EXPECT_EQ(in(f, "txtQty")->text(), "0");  // a header row empties the panel
    EXPECT_TRUE(in<DatePicker>(f, "dtDate")->isEnabled());

    // Delete a2, then Refresh: it is back and the next Save keeps it.
    g.Select(3, 1);
    messages_->answer(MsgResult::Yes);
    click(in<QPushButton>(f, "btnDelete"));
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(f->PendingDeletes(), QList<qint64>{a2});
    EXPECT_EQ(in<ComboBox>(f, "cmbDeleted")->ListCount(), 1);
    click(in<QPushButton>(f, "btnRefreshSched"));
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_TRUE(f->PendingDeletes().isEmpty());
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ScheduleItems").toInt(), 2);

    // Split a1 and save: the new row is stored with its ID in the grid.
    g.Select(2, 1);
    typeInto(in(f, "txtSplitQTy"), "x");
    click(in<QPushButton>(f, "cmdSplit"));
    EXPECT_EQ(messages_->last().title, "Invalid Split Quantity");
    typeInto(in(f, "txtSplitQTy"), "4");
    g.Select(2, 1);
    click(in<QPushButton>(f, "cmdSplit"));
    ASSERT_EQ(g.Rows(), 7);
    EXPECT_EQ(g.TextMatrix(3, SchedCol::Order), "2");  // renumbered in the run-order view
    click(in<QPushButton>(f, "btnSave"));
    const qint64 part = g.TextMatrix(3, SchedCol::SIID).toLongLong();
    EXPECT_GT(part, a2);
    EXPECT_EQ(db().scalar("SELECT Qty FROM ScheduleItems WHERE ID = :id", {{":id", part}}).toInt(), 4);
    EXPECT_EQ(db().scalar("SELECT Qty FROM ScheduleItems WHERE ID = :id", {{":id", a1}}).toInt(), 6);
    EXPECT_EQ(db().scalar("SELECT LineOrder FROM ScheduleItems WHERE ID = :id", {{":id", a2}}).toInt(), 3);

    // A right-button drag of a2 to the top of B's block, then Delete of a1
    // and Save.
    g.Select(4, 1);
    g.dropRow(4, 5);
    EXPECT_EQ(g.TextMatrix(5, SchedCol::SIID), QString::number(a2));
    EXPECT_EQ(g.TextMatrix(5, SchedCol::Line), "B Line");
    g.Select(2, 1);
    messages_->answer(MsgResult::Yes);
    click(in<QPushButton>(f, "btnDelete"));
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_TRUE(f->PendingDeletes().isEmpty());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ScheduleItems WHERE ID = :id", {{":id", a1}}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT LineID FROM ScheduleItems WHERE ID = :id", {{":id", a2}}).toLongLong(), lineB);

    // The Stock panel adds a stock row at the top of its date and line;
    // a date the grid does not show is refused.
    for (const char* map : {"ItemSize1CategoryMap (ItemSize1ID", "ItemSize2CategoryMap (ItemSize2ID",
                            "ItemColorCategoryMap (ItemColorID"})
        db().exec(QString("INSERT INTO %1, CategoryID) SELECT :v, CategoryID FROM Item WHERE ID = :s").arg(map),
                  {{":v", QString(map).startsWith("ItemSize1") ? red : QString(map).startsWith("ItemSize2") ? plain : none},
                   {":s", chair}});
    click(in<QPushButton>(f, "btnClear"));
    ASSERT_TRUE(in<IdCombo>(f, "cmbLine")->setText("C Zero"));
    ASSERT_TRUE(in<IdCombo>(f, "cmbItem")->setText("Chair"));
    for (const char* box : {"cmbSize1", "cmbSize2", "cmbColor"})
        in<IdCombo>(f, box)->setListIndex(0);
    typeInto(in(f, "txtQty"), "4");
    in<DatePicker>(f, "dtDate")->setValue(mon.addDays(5));
    click(in<QPushButton>(f, "btnInsert"));
    EXPECT_EQ(messages_->last().title, "Invalid Date");
    in<DatePicker>(f, "dtDate")->setValue(mon);
    const int rows = g.Rows();
    click(in<QPushButton>(f, "btnInsert"));
    ASSERT_EQ(g.Rows(), rows + 1);
    const int added = g.Rows() - 1;  // C is the last block
    EXPECT_EQ(g.TextMatrix(added, SchedCol::Style), "Chair");
    EXPECT_EQ(g.TextMatrix(added, SchedCol::RunTime), "200");
    EXPECT_EQ(in(f, "txtQty")->text(), "0");  // the panel is emptied
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ScheduleItems WHERE ItemID = :c AND LineID = :l AND OrderID IS NULL "
                          "AND LineOrder = 1",
                          {{":c", chair}, {":l", lineZero}})
                  .toInt(),
              1);

    // The summary's Clip Board holds the whole summary grid.
    click(in<QPushButton>(f, "btnClipBoard"));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Line ID\tLine\tPieces\tTime"));
    EXPECT_TRUE(QApplication::clipboard()->text().contains("Total\tTotal\t28\t"));

    // The schedule's Clip Board: rows by carriage returns.
    click(in<QPushButton>(f, "btnScheduleClipBoard"));
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Date\tLine\tStyle"));
    EXPECT_EQ(copied.count('\r'), g.Rows() - 1);
    EXPECT_FALSE(copied.contains('\n'));
}

} // namespace
