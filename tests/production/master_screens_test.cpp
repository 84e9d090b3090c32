// The plant floor's name lists through their screens, opened from the
// Administrative panel: cut teams, frame lines, plants, issue categories and
// line employees.
#include "app/MainMod.h"
#include "app/forms/frmAdminMenu.h"
#include "production/forms/MasterScreens.h"
#include "runtime/Clock.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QLabel>

using namespace oe;
using namespace oe::test;

namespace {

class MasterScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        Clock::set(QDateTime(QDate(2024, 3, 4), QTime(8, 0)));
    }
    // Presses the panel's button; answers the screen it opened, if any.
    MasterEntryForm* openFromPanel(const char* button)
    {
        main_->menuBar()->findChild<QAction*>("Administrative")->trigger();
        click(control<QPushButton>(FormRegistry::instance().find<frmAdminMenu>(), button));
        return opened_ ? opened_() : nullptr;
    }
    std::function<MasterEntryForm*()> opened_;
    template <class C = TextBox> C* in(QWidget* f, const char* name) { return control<C>(f, name); }
    void save(QWidget* f) { click(in<QPushButton>(f, "btnSave")); }
    qint64 count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toLongLong(); }
    QVariant cell(const QString& table, const QString& column, qint64 id)
    {
        return db().scalar(QString("SELECT %1 FROM %2 WHERE ID = :id").arg(column, table), {{":id", id}});
    }
};

template <class F> std::function<MasterEntryForm*()> screen()
{
    return [] { return FormRegistry::instance().find<F>(); };
}

// One list of the family and what its screen does differently.
struct ListCase {
    const char* label;
    const char* button;          // on the Administrative panel
    const char* openPermission;  // asked by the panel; empty: none
    const char* savePermission;
    std::function<MasterEntryForm*()> form;
    const char* table;
    const char* caption;
    const char* selector;
    const char* idCaption;
    const char* nameRequired;
    // Boxes (and their columns) whose text is stored as typed.
    std::vector<std::pair<const char*, const char*>> asTyped;
    bool retires;     // has chkInactive / InActive
    bool newRefills;  // New reads the selector again
};

const ListCase kLists[] = {
    {"CutTeams", "Command10", "", "Line Entry", screen<frmLineCutEntry>(), "LinesCut", "Cut Line Entry/Edit",
     "cmbItem", "ID", "Name is Required.", {{"txtDesc", "Description"}}, true, true},
    {"FrameLines", "Command9", "", "Line Entry", screen<frmLineFrameEntry>(), "LinesFrames",
     "Frame Line Entry/Edit", "cmbItem", "ID", "Name is Required.", {{"txtDesc", "Description"}}, true, true},
    {"Plants", "Command13", "Plant Entry/Edit", "Line Entry", screen<frmPlantEntry>(), "Plants", "Plant Entry/Edit",
     "cmbItem", "ID:", "Name is Required.",
     {{"txtAddress1", "Address1"}, {"txtAddress2", "Address2"}, {"txtAddress3", "Address3"},
      {"txtAddress4", "Address4"}},
     true, true},
    {"IssueCategories", "Command5", "", "Category Entry", screen<frmEOLIssueCategoryEntry>(), "EOLIssueCategory",
     "EOL Issue Category Entry", "cmbCategory", "ID", "Category Name is Required.", {}, false, false},
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.label; }

class MasterListTest : public MasterScreenTest, public ::testing::WithParamInterface<ListCase> {
protected:
    qint64 add(const QString& name, bool retired)
    {
        const ListCase& c = GetParam();
        if (!c.retires)
            return db().insert(QString("INSERT INTO %1 (Name) VALUES (:n)").arg(c.table), {{":n", name}});
        return db().insert(QString("INSERT INTO %1 (Name, InActive) VALUES (:n, :r)").arg(c.table),
                           {{":n", name}, {":r", retired}});
    }
    QStringList permissions(bool mayOpen, bool maySave)
    {
        QStringList p;
        if (mayOpen && *GetParam().openPermission)
            p << GetParam().openPermission;
        if (maySave)
            p << GetParam().savePermission;
        return p;
    }
    MasterEntryForm* open()
    {
        opened_ = GetParam().form;
        return openFromPanel(GetParam().button);
    }
    QStringList entries(IdCombo* selector)
    {
        QStringList out;
        for (int i = 0; i < selector->ListCount(); ++i)
            out << selector->List(i);
        return out;
    }
};

// Adding, changing and re-adding a row, with the screen emptied and the
// selector refilled after each save.
TEST_P(MasterListTest, AddsAndChangesRowsAndEmptiesTheScreenAfterEachSave)
{
    const ListCase& c = GetParam();
    const QString table = c.table;
    const qint64 beta = add("Beta", true);
    const qint64 alpha = add("Alpha", false);
    signInAs("User", permissions(true, true));
    MasterEntryForm* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), c.caption);
    auto* selector = in<IdCombo>(f, c.selector);
    auto* id = in<QLabel>(f, "lblID");
    auto* name = in(f, "txtName");
    EXPECT_EQ(entries(selector), (QStringList{"Alpha", "Beta"}));  // a retired row too
    EXPECT_EQ(selector->ListIndex(), -1);
    EXPECT_FALSE(f->findChild<QPushButton*>("btnDelete"));

    // No name, or one of blanks only: refused, nothing written, the text kept.
    for (const char* typed : {"", "   "}) {
        typeInto(name, typed);
        save(f);
        EXPECT_EQ(messages_->last().text, c.nameRequired);
        EXPECT_EQ(messages_->last().title, "Required Fields");
        EXPECT_EQ(name->text(), typed);
    }
    EXPECT_EQ(count(table), 2);

    // A new row: the name trimmed, the other texts as typed.
    typeInto(name, "  Alto ");
    for (const auto& [box, column] : c.asTyped)
        typeInto(in(f, box), QString(" %1 ").arg(column));
    save(f);
    ASSERT_EQ(count(table), 3);
    const qint64 alto = db().scalar(QString("SELECT ID FROM %1 WHERE Name = 'Alto'").arg(table)).toLongLong();
    ASSERT_NE(alto, 0);
    for (const auto& [box, column] : c.asTyped)
        EXPECT_EQ(cell(table, column, alto).toString(), QString(" %1 ").arg(column));
    if (c.retires)
        EXPECT_EQ(cell(table, "InActive", alto).toInt(), 0);
    EXPECT_EQ(entries(selector), (QStringList{"Alpha", "Alto", "Beta"}));
    EXPECT_EQ(selector->ListIndex(), -1);
    EXPECT_EQ(f->focusWidget(), selector);
    EXPECT_EQ(id->text(), "");
    EXPECT_EQ(name->text(), "");
    for (const auto& [box, column] : c.asTyped)
        EXPECT_EQ(in(f, box)->text(), "");

    // Choosing a row shows it; a save changes that row.
    ASSERT_TRUE(selector->setText("Beta"));
    EXPECT_EQ(id->text(), QString::number(beta));
    EXPECT_EQ(name->text(), "Beta");
    if (c.retires) {
        EXPECT_EQ(in<CheckBox>(f, "chkInactive")->Value(), 1);
        in<CheckBox>(f, "chkInactive")->setValue(0);
    }
    typeInto(name, "Beta Two ");
    save(f);
    EXPECT_EQ(count(table), 3);
    EXPECT_EQ(cell(table, "Name", beta).toString(), "Beta Two");
    if (c.retires)
        EXPECT_EQ(cell(table, "InActive", beta).toInt(), 0);
    EXPECT_EQ(id->text(), "");

    // Choosing another entry drops what was typed.
    ASSERT_TRUE(selector->setText("Alpha"));
    typeInto(name, "Changed");
    ASSERT_TRUE(selector->setText("Alto"));
    ASSERT_TRUE(selector->setText("Alpha"));
    EXPECT_EQ(name->text(), "Alpha");

    // A row removed since the selector was filled: the screen empties, and
    // a save adds the row again.
    db().exec(QString("DELETE FROM %1 WHERE ID = :id").arg(table), {{":id", alpha}});
    ASSERT_TRUE(selector->setText("Alpha"));
    EXPECT_EQ(id->text(), "");
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(selector->Text(), "Alpha");
    typeInto(name, "Alpha");
    save(f);
    EXPECT_EQ(count(table), 3);
    EXPECT_GT(db().scalar(QString("SELECT ID FROM %1 WHERE Name = 'Alpha'").arg(table)).toLongLong(), alto);
}

// Save asks its own permission; a refusal writes nothing and keeps the
// screen. A user who may open a screen may browse it.
TEST_P(MasterListTest, SaveAsksItsPermission)
{
    const ListCase& c = GetParam();
    const qint64 alpha = add("Alpha", false);
    signInAs("User", permissions(true, false));
    MasterEntryForm* f = open();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(in<IdCombo>(f, c.selector)->setText("Alpha"));
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), QString::number(alpha));
    typeInto(in(f, "txtName"), "Renamed");
    save(f);
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(cell(c.table, "Name", alpha).toString(), "Alpha");
    EXPECT_EQ(in(f, "txtName")->text(), "Renamed");
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), QString::number(alpha));
}

// New empties the screen; it reads the selector again on every list but
// the issue categories, where only a save does.
TEST_P(MasterListTest, NewEmptiesTheScreen)
{
    const ListCase& c = GetParam();
    add("Alpha", false);
    signInAs("User", permissions(true, true));
    MasterEntryForm* f = open();
    ASSERT_NE(f, nullptr);
    auto* selector = in<IdCombo>(f, c.selector);
    ASSERT_TRUE(selector->setText("Alpha"));
    // Another workstation adds a row.
    tdb_->connect()->insert(QString("INSERT INTO %1 (Name) VALUES ('Other')").arg(c.table));
    click(in<QPushButton>(f, "btnNew"));
    EXPECT_EQ(selector->ListIndex(), -1);
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), "");
    EXPECT_EQ(in(f, "txtName")->text(), "");
    EXPECT_EQ(f->focusWidget(), in(f, "txtName"));
    EXPECT_EQ(selector->ListCount(), c.newRefills ? 2 : 1);
    typeInto(in(f, "txtName"), "Third");
    save(f);
    EXPECT_EQ(selector->ListCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Lists, MasterListTest, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.label); });

// The panel's buttons that ask a permission before they open their screen.
TEST_F(MasterScreenTest, PanelAsksThePermissionsOfThePlantAndEmployeeScreens)
{
    struct Case {
        const char* button;
        const char* permission;
        std::function<MasterEntryForm*()> form;
    };
    const Case cases[] = {
        {"Command13", "Plant Entry/Edit", screen<frmPlantEntry>()},
        {"Command4", "Line Employees Entry/Edit", screen<frmLineEmployeeEntry>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        opened_ = c.form;
        signInAs("User", {"Line Entry"});
        EXPECT_EQ(openFromPanel(c.button), nullptr);
        EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
        signInAs("User", {c.permission});
        EXPECT_NE(openFromPanel(c.button), nullptr);
    }
}

// An issue category keeps who entered it and when; each save moves who
// last edited it and when.
TEST_F(MasterScreenTest, IssueCategoryKeepsItsEntryAndMovesItsEdit)
{
    signInAs("User", {"Category Entry"});
    const QString first = MainMod::CurrentUserName;
    opened_ = screen<frmEOLIssueCategoryEntry>();
    MasterEntryForm* f = openFromPanel("Command5");
    ASSERT_NE(f, nullptr);
    const QDateTime entered(QDate(2024, 3, 4), QTime(8, 0));
    typeInto(in(f, "txtName"), "Sewing jam");
    save(f);
    const qint64 id = db().scalar("SELECT ID FROM EOLIssueCategory").toLongLong();
    EXPECT_EQ(cell("EOLIssueCategory", "EnteredBy", id).toString(), first);
    EXPECT_EQ(cell("EOLIssueCategory", "EditedBy", id).toString(), first);
    EXPECT_EQ(cell("EOLIssueCategory", "EnteredDate", id).toDateTime(), entered);
    EXPECT_EQ(cell("EOLIssueCategory", "EditedDate", id).toDateTime(), entered);

    signInAs("User", {"Category Entry"});
    const QDateTime edited(QDate(2024, 3, 6), QTime(14, 30, 5));
    Clock::set(edited);
    ASSERT_TRUE(in<IdCombo>(f, "cmbCategory")->setText("Sewing jam"));
    typeInto(in(f, "txtName"), "Sewing machine jam");
    save(f);
    EXPECT_EQ(count("EOLIssueCategory"), 1);
    EXPECT_EQ(cell("EOLIssueCategory", "Name", id).toString(), "Sewing machine jam");
    EXPECT_EQ(cell("EOLIssueCategory", "EnteredBy", id).toString(), first);
    EXPECT_EQ(cell("EOLIssueCategory", "EnteredDate", id).toDateTime(), entered);
    EXPECT_EQ(cell("EOLIssueCategory", "EditedBy", id).toString(), MainMod::CurrentUserName);
    EXPECT_EQ(cell("EOLIssueCategory", "EditedDate", id).toDateTime(), edited);
}

// Line employees: lines from the three line lists, the hire date, the
// flags, and what a save keeps of a row it does not show.
class LineEmployeeScreenTest : public MasterScreenTest {
protected:
    void SetUp() override
    {
        MasterScreenTest::SetUp();
        Db& d = db();
        d.insert("INSERT INTO Lines (Name, InActive) VALUES ('Upholstery', 0)");
        d.insert("INSERT INTO Lines (Name, InActive) VALUES ('Knife', 1)");
        d.insert("INSERT INTO LinesCut (Name, InActive) VALUES ('Knife', 0)");
        d.insert("INSERT INTO LinesFrames (Name, InActive) VALUES ('Frame Shop', 0)");
        // Retired, no hire date, a line since renamed, written up.
        veteran = d.insert("INSERT INTO LineEmployees (Name, InActive, Line, WriteUpDate4, WriteUpBy4, WriteUpPoints4) "
                           "VALUES ('Vera', 1, 'Old Sewing', :d, 'boss', 4.5)",
                           {{":d", QDate(2023, 11, 2)}});
        signInAs("User", {"Line Employees Entry/Edit"});
        opened_ = screen<frmLineEmployeeEntry>();
        f = openFromPanel("Command4");
        ASSERT_NE(f, nullptr);
        line = in<ComboBox>(f, "cmbLine");
        hire = in<DatePicker>(f, "dtHireDate");
    }
    QStringList lineEntries()
    {
        QStringList out;
        for (int i = 0; i < line->ListCount(); ++i)
            out << line->List(i);
        return out;
    }
    QVariant employee(const QString& name, const char* column)
    {
        return db().scalar(QString("SELECT %1 FROM LineEmployees WHERE Name = :n").arg(column), {{":n", name}});
    }
    qint64 veteran = 0;
    MasterEntryForm* f = nullptr;
    ComboBox* line = nullptr;
    DatePicker* hire = nullptr;
};

TEST_F(LineEmployeeScreenTest, AddsAnEmployeeWithoutAnyFurtherPermission)
{
    EXPECT_EQ(f->windowTitle(), "Line Employee Entry/Edit");
    EXPECT_EQ(in<IdCombo>(f, "cmbItem")->ListCount(), 1);  // the retired one too
    // Every line of the three lists, retired ones included, a name that
    // stands in two lists twice.
    const QStringList lines{"", "Frame Shop", "Knife", "Knife", "Upholstery"};
    EXPECT_EQ(lineEntries(), lines);
    EXPECT_EQ(line->ListIndex(), -1);
    EXPECT_EQ(hire->Value(), QDate(2024, 3, 4));

    typeInto(in(f, "txtName"), " Sam Cutter ");
    typeInto(in(f, "txtNotes"), " left-handed ");
    typeInto(in(f, "txtDepartment"), "Cutting");
    typeInto(in(f, "txtSupervisor"), "Pat");
    typeInto(in(f, "txtJobTitle"), "Cutter");
    typeInto(in(f, "txtEmployeeID"), "0042");
    ASSERT_TRUE(line->setListIndex(3));  // the second "Knife"
    in<CheckBox>(f, "chkFrameEmployee")->setValue(1);
    in<CheckBox>(f, "chkPointTracking")->setValue(1);
    save(f);
    EXPECT_EQ(employee("Sam Cutter", "Notes").toString(), " left-handed ");
    EXPECT_EQ(employee("Sam Cutter", "Line").toString(), "Knife");
    EXPECT_EQ(employee("Sam Cutter", "Department").toString(), "Cutting");
    EXPECT_EQ(employee("Sam Cutter", "Supervisor").toString(), "Pat");
    EXPECT_EQ(employee("Sam Cutter", "JobTitle").toString(), "Cutter");
    EXPECT_EQ(employee("Sam Cutter", "EmployeeID").toString(), "0042");
    EXPECT_EQ(employee("Sam Cutter", "HireDate").toDate(), QDate(2024, 3, 4));
    EXPECT_EQ(employee("Sam Cutter", "FrameEmployee").toInt(), 1);
    EXPECT_EQ(employee("Sam Cutter", "PointTracking").toInt(), 1);
    EXPECT_EQ(employee("Sam Cutter", "LineEmployee").toInt(), 0);
    EXPECT_EQ(employee("Sam Cutter", "InActive").toInt(), 0);
    EXPECT_TRUE(messages_->empty());

    // The screen is emptied and the selector refilled in name order.
    EXPECT_EQ(in(f, "txtName")->text(), "");
    EXPECT_EQ(in(f, "txtNotes")->text(), "");
    EXPECT_EQ(line->ListIndex(), -1);
    EXPECT_EQ(in<CheckBox>(f, "chkFrameEmployee")->Value(), 0);
    auto* selector = in<IdCombo>(f, "cmbItem");
    ASSERT_EQ(selector->ListCount(), 2);
    EXPECT_EQ(selector->List(0), "Sam Cutter");

    // A hire date picked for a new employee, and no line.
    typeInto(in(f, "txtName"), "Lee");
    hire->setValue(QDate(2019, 6, 30));
    save(f);
    EXPECT_EQ(employee("Lee", "HireDate").toDate(), QDate(2019, 6, 30));
    EXPECT_EQ(employee("Lee", "Line").toString(), "");
    EXPECT_EQ(hire->Value(), QDate(2024, 3, 4));
}

// A row the screen did not write: its missing hire date stays missing and
// its renamed line stays as stored until the user picks others; the
// write-ups are not touched.
TEST_F(LineEmployeeScreenTest, SavingAnEmployeeKeepsWhatTheScreenCannotShow)
{
    auto* selector = in<IdCombo>(f, "cmbItem");
    ASSERT_TRUE(selector->setText("Vera"));
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), QString::number(veteran));
    EXPECT_EQ(hire->Value(), QDate(1999, 9, 9));
    EXPECT_EQ(line->Text(), "Old Sewing");
    EXPECT_EQ(in<CheckBox>(f, "chkInactive")->Value(), 1);
    typeInto(in(f, "txtNotes"), "night shift");
    save(f);
    EXPECT_EQ(employee("Vera", "Notes").toString(), "night shift");
    EXPECT_TRUE(employee("Vera", "HireDate").isNull());
    EXPECT_EQ(employee("Vera", "Line").toString(), "Old Sewing");
    EXPECT_EQ(employee("Vera", "InActive").toInt(), 1);
    EXPECT_EQ(employee("Vera", "WriteUpBy4").toString(), "boss");
    EXPECT_EQ(employee("Vera", "WriteUpPoints4").toDouble(), 4.5);
    EXPECT_EQ(employee("Vera", "WriteUpDate4").toDate(), QDate(2023, 11, 2));
    // The kept line went with the save: the list is the three tables again.
    EXPECT_EQ(lineEntries().size(), 5);

    // Picked values are stored.
    ASSERT_TRUE(selector->setText("Vera"));
    hire->setValue(QDate(2015, 1, 12));
    ASSERT_TRUE(line->setListIndex(4));
    save(f);
    EXPECT_EQ(employee("Vera", "HireDate").toDate(), QDate(2015, 1, 12));
    EXPECT_EQ(employee("Vera", "Line").toString(), "Upholstery");
}

TEST_F(LineEmployeeScreenTest, ChoosingAnotherEmployeeShowsOnlyTheirLine)
{
    db().insert("INSERT INTO LineEmployees (Name, Line, HireDate, LineEmployee) "
                "VALUES ('Ann', 'Knife', :d, 1)",
                {{":d", QDate(2020, 2, 3)}});
    click(in<QPushButton>(f, "btnNew"));
    auto* selector = in<IdCombo>(f, "cmbItem");
    ASSERT_TRUE(selector->setText("Vera"));
    typeInto(in(f, "txtName"), "Vera B");
    ASSERT_TRUE(selector->setText("Ann"));
    EXPECT_EQ(in(f, "txtName")->text(), "Ann");
    EXPECT_EQ(line->ListIndex(), 2);  // the first "Knife"
    EXPECT_EQ(lineEntries().size(), 5);  // the other row's old line is gone
    EXPECT_EQ(hire->Value(), QDate(2020, 2, 3));
    EXPECT_EQ(in<CheckBox>(f, "chkLineEmployee")->Value(), 1);
    EXPECT_EQ(in<CheckBox>(f, "chkInactive")->Value(), 0);
    // Saving an unchanged loaded date keeps it.
    save(f);
    EXPECT_EQ(employee("Ann", "HireDate").toDate(), QDate(2020, 2, 3));
    EXPECT_EQ(employee("Ann", "Line").toString(), "Knife");
    EXPECT_EQ(employee("Vera", "Name").toString(), "Vera");
}

} // namespace
