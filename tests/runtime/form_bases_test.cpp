// The shared screen bases: the name-list screen, the navigator and the
// lookup, each through a small screen of its own.
#include "runtime/GridFeed.h"
#include "runtime/GridRebuild.h"
#include "runtime/NameList.h"
#include "runtime/forms/LookupForm.h"
#include "runtime/forms/NameListForm.h"
#include "runtime/forms/NavigatorForm.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <thread>

using namespace oe;
using namespace oe::test;

namespace {

Db* gDb = nullptr;
bool gMaySave = true;

NameListSpec zoneSpec(int maxLength = 0)
{
    NameListSpec s;
    s.table = {QStringLiteral("Zone"), QStringLiteral("ID"), QStringLiteral("Name")};
    s.caption = QStringLiteral("Shipping Zone  Entry");
    s.comboName = QStringLiteral("cmbName");
    s.label = QStringLiteral("Zone Name");
    s.requiredText = QStringLiteral("Zone Name is Required.");
    s.deleteQuestion = QStringLiteral("Are you sure you want to delete this Zone?");
    s.maxLength = maxLength;
    s.tooLongText = QStringLiteral("Too long.");
    s.tooLongTitle = QStringLiteral("Invalid Zone Name");
    s.database = [] () -> Db& { return *gDb; };
    s.maySave = [] {
        if (!gMaySave)
            MsgBox(QStringLiteral("refused"));
        return gMaySave;
    };
    return s;
}

class frmZoneList : public NameListForm {
    Q_OBJECT

public:
    frmZoneList() : NameListForm(zoneSpec()) {}
};

class frmShortZoneList : public NameListForm {
    Q_OBJECT

public:
    frmShortZoneList() : NameListForm(zoneSpec(5)) {}
};

class FormBasesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gDb = &db();
        gMaySave = true;
    }
    void TearDown() override
    {
        FormRegistry::instance().closeAll(true);
        settle();
        gDb = nullptr;
        DbTest::TearDown();
    }
    QStringList zones() { return NameListNames(db(), zoneSpec().table); }
    QStringList texts()
    {
        QStringList out;
        for (const Message& m : messages_->messages())
            out << m.text;
        return out;
    }
};

QStringList listOf(const ComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->ListCount(); ++i)
        out << c->List(i);
    return out;
}

} // namespace

// Each case below types into the box, clicks Save, then checks both the table and the combo list.
// The cases run in order, so each one builds on the rows saved before it.
TEST_F(FormBasesTest, NameListSavesEachNameOnceWithoutItsBlanks)
{
    // One row is inserted before the form loads, so the first list check shows that loading fills
    // the combo from the table.
    db().exec("INSERT INTO Zone (Name) VALUES ('West')");
    // The combo keeps the name given by the spec's comboName, and the window title is the caption
    // with its double space unchanged.
    auto* f = FormRegistry::instance().load<frmZoneList>();
    ComboBox* box = f->nameBox();
    EXPECT_EQ(box->objectName(), "cmbName");
    EXPECT_EQ(f->windowTitle(), "Shipping Zone  Entry");
    EXPECT_EQ(listOf(box), QStringList{"West"});

    struct Case {
        const char* typed;
        QStringList after;
    } cases[] = {
        {"  East  ", {"East", "West"}},
        {"east", {"East", "West"}},       // there already, letter case aside
        {" West", {"East", "West"}},      // there already once trimmed
        {"O'Hare Zone", {"East", "O'Hare Zone", "West"}},
    };
    // After every save the box is emptied, even when the name was already present and no row was
    // added.
    for (const Case& c : cases) {
        box->setText(QString::fromUtf8(c.typed));
        f->btnSave_Click();
        EXPECT_EQ(zones(), c.after) << c.typed;
        EXPECT_EQ(listOf(box), c.after) << c.typed;
        EXPECT_EQ(box->Text(), "") << c.typed;
    }
    // A name that is already listed is dropped without any message, so the whole run leaves the
    // message log empty.
    EXPECT_TRUE(messages_->empty());
}

// An empty name is turned away before maySave is asked, and a refused user is turned away before
// the table is touched.
TEST_F(FormBasesTest, NameListRefusesEmptyNamesAndUsersWithoutTheRight)
{
    auto* f = FormRegistry::instance().load<frmZoneList>();
    // The empty text and the all-blank text both count as empty. Each pass expects exactly two
    // messages, one from Save and one from Delete.
    for (const char* typed : {"", "   "}) {
        messages_->clear();
        f->nameBox()->setText(QString::fromUtf8(typed));
        f->btnSave_Click();
        f->btnDelete_Click();
        ASSERT_EQ(messages_->messages().size(), 2u) << "'" << typed << "'";
        for (const Message& m : messages_->messages()) {
            EXPECT_EQ(m.text, "Zone Name is Required.");
            EXPECT_EQ(m.title, "Required Fields");
        }
    }
    // With maySave answering false, each button shows the callback's own "refused" text once and
    // stops there.
    gMaySave = false;
    messages_->clear();
    f->nameBox()->setText("North");
    f->btnSave_Click();
    f->btnDelete_Click();
    EXPECT_EQ(texts(), (QStringList{"refused", "refused"}));
    EXPECT_TRUE(zones().isEmpty());
    EXPECT_EQ(f->nameBox()->Text(), "North");  // the user's text stays
}

// Delete asks a Yes/No question first and removes the row only on Yes.
TEST_F(FormBasesTest, NameListDeletesOnlyOnYes)
{
    // The zone name is bound as a parameter rather than spliced into the SQL text.
    for (const char* z : {"East", "West"})
        db().exec("INSERT INTO Zone (Name) VALUES (:n)", {{":n", QString(z)}});
    auto* f = FormRegistry::instance().load<frmZoneList>();
    f->nameBox()->setText("East");
    // The scripted answer No makes the confirmation decline, so both rows stay and only the
    // question is logged.
    messages_->answer(MsgResult::No);
    f->btnDelete_Click();
    EXPECT_EQ(zones(), (QStringList{"East", "West"}));
    EXPECT_EQ(messages_->last().title, "Delete Confirmation");
    EXPECT_EQ(messages_->last().buttons, MsgButtons::YesNo);

    // On Yes the row leaves both the table and the combo list, and the box is cleared just as
    // after a save.
    messages_->answer(MsgResult::Yes);
    f->btnDelete_Click();
    EXPECT_EQ(zones(), QStringList{"West"});
    EXPECT_EQ(listOf(f->nameBox()), QStringList{"West"});
    EXPECT_EQ(f->nameBox()->Text(), "");

    // A name that is not listed is still asked about, and removes nothing.
    f->nameBox()->setText("Nowhere");
    messages_->answer(MsgResult::Yes);
    f->btnDelete_Click();
    EXPECT_EQ(messages_->last().text, "Are you sure you want to delete this Zone?");
    EXPECT_EQ(zones(), QStringList{"West"});
}

// The limit is checked in two places, when focus leaves the box and again inside Save, because
// calling Save directly never moves focus.
TEST_F(FormBasesTest, NameListLimitHoldsOnLeavingTheBoxAndOnSave)
{
    auto* f = FormRegistry::instance().load<frmShortZoneList>();
    // A real mouse click only changes focus the way it does on screen once the window is active,
    // so the test stops if activation never happens.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ComboBox* box = f->nameBox();
    box->setFocus();
    box->setText("Sixsix");
    // Leaving the box for Save: the message, the focus back in the box, and
    // the click dropped.
    QTest::mouseClick(control<QPushButton>(f, "btnSave"), Qt::LeftButton);
    settle();
    EXPECT_EQ(texts(), QStringList{"Too long."});
    EXPECT_EQ(messages_->last().title, "Invalid Zone Name");
    // Focus may rest on the combo's inner editor rather than the combo itself, so either one
    // counts as back in the box.
    EXPECT_TRUE(box->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == box);
    EXPECT_TRUE(zones().isEmpty());

    // Save called without the box being left checks the limit too.
    messages_->clear();
    f->btnSave_Click();
    EXPECT_EQ(texts(), QStringList{"Too long."});
    EXPECT_TRUE(zones().isEmpty());

    messages_->clear();
    // "Fives" has exactly five characters, so a name as long as maxLength is accepted.
    box->setText("Fives");
    f->btnSave_Click();
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(zones(), QStringList{"Fives"});
}

// AddNameIfAbsent must not insert a name twice even when two connections race on it.
TEST_F(FormBasesTest, NameAddedFromTwoWorkstationsAtOnceIsOneRow)
{
    // A second connection to the same test database lets the two threads work through separate
    // connections.
    auto other = tdb_->connect();
    const NameTable t = zoneSpec().table;
    // Five rounds, each with a fresh name, give the race several chances to collide.
    for (int round = 0; round < 5; ++round) {
        const QString name = QStringLiteral("Zone %1").arg(round);
        qint64 a = 0, b = 0;
        std::thread first([&] { a = AddNameIfAbsent(db(), t, name); });
        std::thread second([&] { b = AddNameIfAbsent(*other, t, name); });
        first.join();
        second.join();
        // Exactly one of the two calls returns nonzero and the other returns 0; otherwise both
        // returning 0 or both nonzero would fail.
        EXPECT_TRUE((a == 0) != (b == 0)) << a << " " << b;
    }
    // One row per round means five rows in all.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Zone").toInt(), 5);
    // A column name the table lacks makes NameListNames throw Failure.
    EXPECT_THROW(NameListNames(db(), {QStringLiteral("Zone"), QStringLiteral("ID"), QStringLiteral("Nope")}), Failure);
}

TEST(GridRebuild, StartsFromNothingEachTime)
{
    Grid g;
    // The grid is rebuilt twice, yet the final counts are those of a single round (one header row
    // and two data rows), so each StartGridRebuild begins from nothing.
    for (int round = 0; round < 2; ++round) {
        StartGridRebuild(g, {"ID", "Name"});
        g.AddValues({round, QVariant()});
        // Three cells are given for two columns; the third is dropped, and Cols stays at 2.
        g.AddCells({"7", "Acme\tCo", "dropped"});
        CentreGridColumns(g);
        FinishGridRebuild(g);
    }
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.TextMatrix(2, 1), "Acme\tCo");  // a tab stays in its cell
    EXPECT_EQ(g.ColAlignment(1), GridAlign::Center);
    EXPECT_EQ(g.FixedAlignment(1), GridAlign::Center);
    // Redraw is back on after FinishGridRebuild.
    EXPECT_TRUE(g.Redraw());
}

namespace {

class frmTestNavigator : public NavigatorForm {
    Q_OBJECT

public:
    frmTestNavigator()
    {
        auto* l = new QVBoxLayout(this);
        vsfgItems = new GridView(this);
        l->addWidget(vsfgItems);
        setMainGrid(vsfgItems);
        // A double-click passes the id in column 0 of the current row to the lambda, which records
        // it in opened. The `without` mode is read here at construction, so tests set it before
        // loading the form.
        onOpenRow(vsfgItems, 0, [this](qint64 id) { opened << id; }, without);
    }
    // Each call rebuilds the grid from zero rows: the header line first, then two data rows only
    // while matches is true. searches counts the calls so tests can tell that Find reached this
    // method.
    void UpdateGrids() override
    {
        ++searches;
        Grid& g = *vsfgItems->grid();
        g.setRows(0);
        g.setCols(3);
        g.AddItem("ID\tName\tGroup");
        if (matches) {
            // The trailing tab leaves the third cell empty, and the copied text keeps it as
            // "7\tAcme\t".
            g.AddItem("7\tAcme\t");
            g.AddItem("12\tBeta\tBig Box");
        }
        g.setFixedRows(1);
    }
    bool matches = true;
    GridView* vsfgItems;
    QList<qint64> opened;
    int searches = 0;
    // The member is static so a test can pick the mode before the form exists.
    static inline WithoutRow without = WithoutRow::Ignore;
};

} // namespace

TEST_F(FormBasesTest, NavigatorCopiesTheWholeGridWithItsHeader)
{
    auto* f = FormRegistry::instance().load<frmTestNavigator>();
    QClipboard* clip = QGuiApplication::clipboard();
    clip->setText("before");
    f->btnClipBoard_Click();  // an empty grid copies nothing
    EXPECT_EQ(clip->text(), "before");

    f->btnFind_Click();
    EXPECT_EQ(f->searches, 1);
    f->btnClipBoard_Click();
    EXPECT_EQ(clip->text(), "ID\tName\tGroup\r\n7\tAcme\t\r\n12\tBeta\tBig Box");
    const Grid& g = *f->vsfgItems->grid();
    // After the copy, the selection runs from row 1, column 0 through row 2, column 2, covering
    // both data rows and all three columns.
    EXPECT_EQ(g.Row(), 1);  // every data cell stays selected
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.RowSel(), 2);
    EXPECT_EQ(g.ColSel(), 2);

    // A search without a match copies the header line alone.
    f->matches = false;
    f->btnFind_Click();
    f->btnClipBoard_Click();
    EXPECT_EQ(clip->text(), "ID\tName\tGroup");
}

namespace {

// Rows "n<TAB>label" for n = 1 .. count, a page at a time; `alive` counts
// the feeds not yet destroyed.
class CountingFeed : public GridFeed {
public:
    // The constructor raises the shared live-feed count and the destructor lowers it. Tests read
    // the count to see that a fill destroys its feed when it ends or is replaced.
    CountingFeed(QString label, int count, int* alive) : label_(std::move(label)), count_(count), alive_(alive) { ++*alive_; }
    ~CountingFeed() override { --*alive_; }

protected:
    QStringList headers() const override { return {QStringLiteral("ID"), QStringLiteral("Name")}; }
    // next() adds rows until the page holds `rows` or at_ reaches count_, and numbering carries on
    // from at_ across calls. It returns true while rows remain. For example, with count 3 and a
    // larger page, one call adds rows 1 to 3 and returns false.
    bool next(GridPage& page, int rows) override
    {
        while (page.count() < rows && at_ < count_) {
            GridCells cells;
            cells << QString::number(++at_) << label_;
            page.add(std::move(cells));
        }
        return at_ < count_;
    }

private:
    QString label_;
    int count_;
    int at_ = 0;
    int* alive_;
};

class frmFillingNavigator : public NavigatorForm {
    Q_OBJECT

public:
    frmFillingNavigator()
    {
        auto* l = new QVBoxLayout(this);
        vsfgItems = new GridView(this);
        l->addWidget(vsfgItems);
        setMainGrid(vsfgItems);
    }
    void UpdateGrids() override
    {
        // Each search hands a new feed to fill. The lambda runs when the fill ends, counting the
        // end in done and recording the data rows, which is Rows minus the header.
        fill(vsfgItems, std::make_unique<CountingFeed>(label, count, &alive), [this] {
            ++done;
            rowsAtDone = vsfgItems->grid()->Rows() - 1;
        });
    }
    // The rows of the grid that do not hold `label` in order from 1.
    int rowsAmiss(const QString& label) const
    {
        const Grid& g = *vsfgItems->grid();
        int amiss = 0;
        // The loop starts at row 1 to skip the header; row r must read the number r in column 0
        // and the label in column 1.
        for (int r = 1; r < g.Rows(); ++r)
            amiss += g.TextMatrix(r, 0) != QString::number(r) || g.TextMatrix(r, 1) != label ? 1 : 0;
        return amiss;
    }
    int rows() const { return vsfgItems->grid()->Rows() - 1; }
    GridView* vsfgItems;
    QString label = QStringLiteral("first");
    int count = 3000;
    static inline int alive = 0;
    // rowsAtDone stays -1 until the first fill ends.
    int done = 0, rowsAtDone = -1;
};

} // namespace

TEST_F(FormBasesTest, NavigatorShowsTheFirstPageAtOnceAndTheRestBetweenEvents)
{
    auto* f = FormRegistry::instance().load<frmFillingNavigator>();
    f->btnFind_Click();
    // Right after Find, only the first page is in the grid (kFillPageRows data rows), the fill is
    // still running, and the end callback has not run yet.
    EXPECT_EQ(f->rows(), kFillPageRows);
    EXPECT_TRUE(f->filling());
    EXPECT_EQ(f->done, 0);
    // waitFor keeps events flowing until filling() turns false, and the remaining rows of the 3000
    // arrive between those events.
    ASSERT_TRUE(waitFor([&] { return !f->filling(); }));
    EXPECT_EQ(f->rows(), 3000);
    EXPECT_EQ(f->rowsAmiss("first"), 0);
    EXPECT_EQ(f->done, 1);
    EXPECT_EQ(f->rowsAtDone, 3000);
    // No feed is still alive once the fill has ended.
    EXPECT_EQ(frmFillingNavigator::alive, 0);
    EXPECT_EQ(f->vsfgItems->grid()->FixedRows(), 1);

    // A search that fits one page ends at once.
    f->count = 3;
    f->btnFind_Click();
    EXPECT_FALSE(f->filling());
    // done is already 2 as btnFind_Click returns, so a fill that ends on its first page runs the
    // callback at once.
    EXPECT_EQ(f->done, 2);
    EXPECT_EQ(f->rowsAtDone, 3);
}

TEST_F(FormBasesTest, NavigatorFindWhileRowsAreComingShowsOnlyTheNewRows)
{
    auto* f = FormRegistry::instance().load<frmFillingNavigator>();
    f->btnFind_Click();
    ASSERT_TRUE(f->filling());
    // The label and count change mid-fill, so any row left over from the first fill would still
    // read "first" and be counted by rowsAmiss.
    f->label = QStringLiteral("second");
    f->count = 1200;
    f->btnFind_Click();
    EXPECT_EQ(frmFillingNavigator::alive, 1);  // the first fill's feed is gone
    ASSERT_TRUE(waitFor([&] { return !f->filling(); }));
    EXPECT_EQ(f->rows(), 1200);
    EXPECT_EQ(f->rowsAmiss("second"), 0);
    EXPECT_EQ(f->done, 1);  // only the second fill ended
    EXPECT_EQ(f->rowsAtDone, 1200);
}

TEST_F(FormBasesTest, NavigatorClosedWhileRowsAreComingStopsTheFill)
{
    auto* f = FormRegistry::instance().load<frmFillingNavigator>();
    // The QPointer becomes null when the form is deleted, which lets the test check deletion
    // without touching a dangling pointer.
    QPointer<frmFillingNavigator> alive(f);
    f->btnFind_Click();
    ASSERT_TRUE(f->filling());
    f->unload();
    settle();
    // Extra event passes give any leftover step of the fill a chance to run; the checks that
    // follow then find the form deleted and its feed destroyed.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(frmFillingNavigator::alive, 0);
}

TEST_F(FormBasesTest, NavigatorClipBoardWhileRowsAreComingCopiesEveryRow)
{
    auto* f = FormRegistry::instance().load<frmFillingNavigator>();
    f->btnFind_Click();
    ASSERT_TRUE(f->filling());
    // Copying during a fill first completes it: filling stops, all 3000 rows are present, and the
    // end callback runs once.
    f->btnClipBoard_Click();
    EXPECT_FALSE(f->filling());
    // The header plus 3000 rows makes 3001 lines joined by 3000 "\r\n" breaks, with none after the
    // last line, matching the earlier copy test.
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QStringLiteral("\r\n")), 3000);
    EXPECT_EQ(f->done, 1);
    EXPECT_EQ(f->rowsAmiss("first"), 0);
}

TEST_F(FormBasesTest, NavigatorRowIdsAndDoubleClicks)
{
    Grid g;
    g.setCols(2);
    g.AddItem("ID\tName");
    for (const char* id : {"15", "", "x", "12.5", "40000"})
        g.AddItem(QStringLiteral("%1\tn").arg(QString::fromLatin1(id)));
    g.setFixedRows(1);
    const struct {
        int row;
        qint64 id;
    } cases[] = {{1, 15}, {2, 0}, {3, 0}, {4, 13}, {5, 40000}};
    for (const auto& c : cases) {
        g.setRow(c.row);
        EXPECT_EQ(NavigatorForm::CurrentRowID(g, 0), c.id) << c.row;
    }
    g.setRows(1);  // the header alone: no data row is current
    EXPECT_EQ(NavigatorForm::CurrentRowID(g, 0), 0);

    // In each mode, double-clicking row 2 opens id 12. A search with no match then leaves only the
    // header, and the second double-click opens nothing under Ignore but opens 0 under
    // OpenWithZero.
    for (auto without : {NavigatorForm::WithoutRow::Ignore, NavigatorForm::WithoutRow::OpenWithZero}) {
        frmTestNavigator::without = without;
        auto* f = FormRegistry::instance().load<frmTestNavigator>();
        f->UpdateGrids();
        f->vsfgItems->grid()->setRow(2);
        emit f->vsfgItems->DblClick();
        f->matches = false;
        f->UpdateGrids();
        emit f->vsfgItems->DblClick();
        const QList<qint64> want = without == NavigatorForm::WithoutRow::Ignore ? QList<qint64>{12}
                                                                               : QList<qint64>{12, 0};
        EXPECT_EQ(f->opened, want);
        f->unload();
        settle();
    }
    // The static is reset so later tests see the default mode.
    frmTestNavigator::without = NavigatorForm::WithoutRow::Ignore;
}

namespace {

class frmTestLookup : public LookupForm {
    Q_OBJECT

public:
    frmTestLookup()
    {
        auto* l = new QVBoxLayout(this);
        vsfgCustomers = new GridView(this);
        l->addWidget(vsfgCustomers);
        // Pick columns {0, 2} hand back ID and Code and skip Name, which is why a pick of row 1
        // gives {"7", "A1"}.
        setPickGrid(vsfgCustomers, {0, 2});
        Grid& g = *vsfgCustomers->grid();
        g.setCols(3);
        g.AddItem("ID\tName\tCode");
        g.AddItem("7\tAcme\tA1");
        g.setFixedRows(1);
    }
    GridView* vsfgCustomers;
};

} // namespace

TEST_F(FormBasesTest, LookupHandsThePickBackToItsOpener)
{
    QWidget opener;
    struct Case {
        int row;  // -1: cancelled
        QStringList handed;
    } cases[] = {{1, {"7", "A1"}}, {0, {"", ""}}, {-1, {}}};
    for (const Case& c : cases) {
        auto* f = FormRegistry::instance().load<frmTestLookup>();
        QList<QStringList> handed;
        bool enabledWhenHanded = false;
        // While the lookup is open the opener is disabled. The callback records whether the opener
        // was already enabled again when the keys arrived.
        f->setHandBack(&opener, [&](const QStringList& keys) {
            enabledWhenHanded = opener.isEnabled();
            handed << keys;
        });
        EXPECT_FALSE(opener.isEnabled());
        if (c.row >= 0) {
            if (c.row == 0) {
                // On the header: the current data row is not picked.
                f->vsfgCustomers->grid()->setRow(1);
                // A header double-click hands back one empty string per pick column instead of the
                // current row's keys.
                emit f->vsfgCustomers->HeaderDblClick();
            } else {
                f->vsfgCustomers->grid()->setRow(c.row);
                emit f->vsfgCustomers->DblClick();
            }
        } else {
            f->btnExit_Click();
        }
        settle();
        EXPECT_TRUE(opener.isEnabled()) << c.row;
        // Every outcome, whether pick, header or Exit, removes the lookup from the registry.
        EXPECT_EQ(FormRegistry::instance().find<frmTestLookup>(), nullptr) << c.row;
        if (c.row >= 0) {
            EXPECT_EQ(handed, QList<QStringList>{c.handed}) << c.row;
            EXPECT_TRUE(enabledWhenHanded);
        } else {
            EXPECT_TRUE(handed.isEmpty());
        }
    }

    // The close box enables the opener too; a lookup nobody opened hands
    // nothing back.
    auto* f = FormRegistry::instance().load<frmTestLookup>();
    f->setHandBack(&opener, nullptr);
    // The close box is reached through the frame when the form has one, otherwise through the form
    // itself.
    f->frame() ? f->frame()->close() : f->close();
    settle();
    EXPECT_TRUE(opener.isEnabled());
    f = FormRegistry::instance().load<frmTestLookup>();
    // A lookup with no hand-back set still closes on Select.
    f->btnSelectItem_Click();
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmTestLookup>(), nullptr);
}

#include "form_bases_test.moc"
