#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "app/MainMod.h"
#include "runtime/TypeAhead.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace oe;
using namespace oe::test;

namespace {

// Counts a signal's emissions.
struct Counter {
    int n = 0;
    void operator()() { ++n; }
};

void key(QWidget* w, Qt::Key k, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST(Controls, TextChangeRunsOnlyWhenTheTextChanges)
{
    TextBox box;
    int changes = 0;
    QObject::connect(&box, &TextBox::Change, [&] { ++changes; });
    box.setText("abc");
    box.setText("abc");  // the same text: no change
    EXPECT_EQ(changes, 1);
    box.setText("");
    EXPECT_EQ(changes, 2);
    QTest::keyClicks(&box, "xy");  // each typed character is a change
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(box.text(), "xy");
}

TEST(Controls, KeyPressSeesCharactersAndMaySwallowOrChangeThem)
{
    TextBox box;
    std::vector<int> seen;
    QObject::connect(&box, &TextBox::KeyPress, [&](int& k) {
        seen.push_back(k);
        if (k >= 'a' && k <= 'z')
            k = k - 'a' + 'A';  // upper case
        else if (k == '-')
            k = 0;              // refused
    });
    QTest::keyClicks(&box, "ab-1");
    EXPECT_EQ(box.text(), "AB1");
    key(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "AB");
    key(&box, Qt::Key_Return, "\r");
    key(&box, Qt::Key_Escape, "\x1b");
    key(&box, Qt::Key_Left);  // no character: not seen
    EXPECT_EQ(seen, (std::vector<int>{'a', 'b', '-', '1', 8, 13, 27}));

    // A handler that swallows Backspace keeps the text.
    TextBox locked;
    locked.setText("keep");
    QObject::connect(&locked, &TextBox::KeyPress, [](int& k) { k = 0; });
    key(&locked, Qt::Key_Backspace);
    QTest::keyClicks(&locked, "zz");
    EXPECT_EQ(locked.text(), "keep");
}

TEST(Controls, SelectAllOnFocus)
{
    QWidget w;
    auto* other = new TextBox(&w);
    auto* box = new TextBox(&w);
    new QVBoxLayout(&w);
    w.layout()->addWidget(other);
    w.layout()->addWidget(box);
    box->setSelectAllOnFocus(true);
    box->setText("12.50");
    w.show();
    QApplication::setActiveWindow(&w);
    other->setFocus();
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(box, &in);
    EXPECT_EQ(box->selectedText(), "12.50");
    QTest::keyClicks(box, "7");  // typing replaces the value
    EXPECT_EQ(box->text(), "7");

    TextBox plain;
    plain.setText("12.50");
    plain.setCursorPosition(2);
    QApplication::sendEvent(&plain, &in);
    EXPECT_EQ(plain.selectedText(), "");
}

TEST(Controls, ComboFilledByCodeSelectsNothingAndSelectionsByCodeClick)
{
    ComboBox combo;
    int clicks = 0;
    QObject::connect(&combo, &ComboBox::Click, [&] { ++clicks; });
    for (const char* t : {"Alpha", "Beta", "Gamma"})
        combo.AddItem(t);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
    EXPECT_EQ(clicks, 0);

    EXPECT_TRUE(combo.setListIndex(1));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(combo.setListIndex(1));  // the same entry again runs Click again
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(combo.setText("gamma"));  // by text, letter case ignored
    EXPECT_EQ(combo.ListIndex(), 2);
    EXPECT_EQ(combo.Text(), "Gamma");
    EXPECT_EQ(clicks, 3);
    combo.AddItem("Delta");              // adding keeps the selection
    EXPECT_EQ(combo.ListIndex(), 2);
    EXPECT_FALSE(combo.setText("Omega")); // not in the list: nothing selected
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(clicks, 4);
    EXPECT_FALSE(combo.setListIndex(9));
    EXPECT_EQ(clicks, 4);

    // The user's pick with the keyboard runs Click too.
    combo.setListIndex(0);
    key(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(clicks, 6);
}

TEST(Controls, IdComboAndIdListKeepIdsBesideTheEntries)
{
    IdCombo combo;
    int clicks = 0;
    QObject::connect(&combo, &ComboBox::Click, [&] { ++clicks; });
    combo.AddItem("Acme", 40000);        // above 16 bits
    combo.AddItem("Baker", 7);
    combo.AddItem("Acme", 12);           // the same name twice: the ID tells them apart
    EXPECT_EQ(combo.SelectedID(), 0);
    EXPECT_TRUE(combo.SelectID(12));
    EXPECT_EQ(combo.ListIndex(), 2);
    EXPECT_EQ(combo.SelectedID(), 12);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(combo.SelectID(999));   // missing: no selection, Click for the change
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.SelectedID(), 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(combo.SelectID(999));   // still none: nothing changes, no Click
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(combo.ItemID(0), 40000);

    IdList list;
    int listClicks = 0;
    QObject::connect(&list, &ListBox::Click, [&] { ++listClicks; });
    list.AddItem("Line 1", 5);
    list.AddItem("Line 2", 6);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(listClicks, 0);
    EXPECT_TRUE(list.SelectID(6));
    EXPECT_EQ(list.Text(), "Line 2");
    EXPECT_EQ(list.SelectedID(), 6);
    EXPECT_EQ(listClicks, 1);
    EXPECT_FALSE(list.SelectID(1));
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.SelectedID(), 0);
    // A user's click.
    list.show();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(listClicks, 3);
}

TEST(Controls, ChecksOptionsAndDatesSetByCode)
{
    CheckBox check;
    int checks = 0;
    QObject::connect(&check, &CheckBox::Click, [&] { ++checks; });
    check.setValue(1);
    check.setValue(1);  // no change, no Click
    EXPECT_EQ(checks, 1);
    check.setValue(0);
    EXPECT_EQ(checks, 2);
    check.show();
    QTest::mouseClick(&check, Qt::LeftButton);
    EXPECT_EQ(check.Value(), 1);
    EXPECT_EQ(checks, 3);

    QWidget group;
    auto* a = new OptionButton("A", &group);
    auto* b = new OptionButton("B", &group);
    int aClicks = 0, bClicks = 0;
    QObject::connect(a, &OptionButton::Click, [&] { ++aClicks; });
    QObject::connect(b, &OptionButton::Click, [&] { ++bClicks; });
    a->setValue(true);
    a->setValue(true);  // an option set to true runs Click each time
    EXPECT_EQ(aClicks, 2);
    b->setValue(true);
    EXPECT_FALSE(a->Value());  // one option of a group
    EXPECT_EQ(bClicks, 1);
    b->setValue(false);
    EXPECT_FALSE(b->Value());
    EXPECT_EQ(bClicks, 1);

    DatePicker date;
    int dates = 0;
    QObject::connect(&date, &DatePicker::Change, [&] { ++dates; });
    date.setValue(QDate(2024, 3, 4));
    date.setValue(QDate(2024, 3, 4));
    EXPECT_EQ(dates, 1);
    date.setValue(QDate(2024, 3, 5));
    EXPECT_EQ(dates, 2);
    EXPECT_EQ(date.Value(), QDate(2024, 3, 5));
}

TEST(Controls, ComboTypeAheadInTheBox)
{
    ResetTypeAheadState();
    MainMod::KeyPressDelay = 1.0;
    Clock::set(QDateTime(QDate(2024, 3, 4), QTime(9, 0)));
    IdCombo customers;
    customers.setTypeAhead(true);
    customers.AddItem("Abbott Home", 1);
    customers.AddItem("Baker Furniture", 2);
    customers.AddItem("Barn Outlet", 3);
    std::vector<qint64> picked;
    QObject::connect(&customers, &ComboBox::Click, [&] { picked.push_back(customers.SelectedID()); });
    std::vector<int> keysSeen;
    QObject::connect(&customers, &ComboBox::KeyPress, [&](int& k) { keysSeen.push_back(k); });

    for (const char* c : {"b", "a", "r"}) {
        Clock::advance(150);
        QTest::keyClicks(&customers, c);
    }
    EXPECT_EQ(customers.SelectedID(), 3);
    EXPECT_EQ(picked, (std::vector<qint64>{2, 2, 3}));  // each find is a pick
    EXPECT_EQ(keysSeen.size(), 3u);                     // the screen's handler saw each key first

    Clock::advance(1000);  // the delay has passed: a new search
    QTest::keyClicks(&customers, "a");
    EXPECT_EQ(customers.SelectedID(), 1);

    // The screen's handler may swallow a key before the search sees it.
    QObject::disconnect(&customers, &ComboBox::KeyPress, nullptr, nullptr);
    QObject::connect(&customers, &ComboBox::KeyPress, [](int& k) { k = k == 'b' ? 0 : k; });
    Clock::advance(2000);
    QTest::keyClicks(&customers, "b");
    EXPECT_EQ(customers.SelectedID(), 1);
    Clock::reset();
    MainMod::KeyPressDelay = 0;
}

TEST(Controls, AutoCompleteInAnEditableBox)
{
    ComboBox styles;
    styles.setEditable(true);
    styles.setAutoComplete(true);
    for (const char* t : {"Sectional", "Sleeper", "Sofa"})
        styles.AddItem(t);
    EXPECT_EQ(styles.Text(), "");
    int enters = 0;
    int clicks = 0;
    QObject::connect(&styles, &ComboBox::KeyPress, [&](int& k) { enters += k == 13; });
    QObject::connect(&styles, &ComboBox::Click, [&] { ++clicks; });
    QTest::keyClicks(&styles, "so");
    EXPECT_EQ(styles.Text(), "Sofa");
    EXPECT_EQ(styles.ListIndex(), 2);
    EXPECT_EQ(styles.lineEdit()->selectedText(), "fa");
    key(&styles, Qt::Key_Backspace);
    EXPECT_EQ(styles.Text(), "So");
    EXPECT_EQ(styles.ListIndex(), -1);
    QTest::keyClicks(&styles, "x");
    EXPECT_EQ(styles.Text(), "Sox");
    EXPECT_EQ(clicks, 0);  // completing is no pick
    key(&styles, Qt::Key_Return, "\r");
    EXPECT_EQ(styles.Text(), "Sox");
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(styles.ListCount(), 3);  // Enter adds nothing to the list
}

TEST(Controls, AutoCompleteWithoutAMatchSelectsNothing)
{
    ComboBox box;
    box.setEditable(true);
    box.setAutoComplete(true);
    box.AddItem("Alpha");
    box.AddItem("Beta");
    int changes = 0;
    QObject::connect(&box, &ComboBox::Change, [&] { ++changes; });
    QTest::keyClicks(&box, "A");
    EXPECT_EQ(box.Text(), "Alpha");
    EXPECT_EQ(box.ListIndex(), 0);
    EXPECT_EQ(changes, 1);
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(box.Text(), "Ax");
    EXPECT_EQ(box.ListIndex(), -1);
    EXPECT_EQ(changes, 2);
}

namespace {
void focusEvent(QWidget* w, QEvent::Type type)
{
    QFocusEvent e(type, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}
} // namespace

// The box keeps the text as typed: the format only changes what it shows
// while it does not have the focus, and the number comes from the text.
TEST(Controls, MoneyBoxShowsTheFormatOverTheTypedText)
{
    const QString money = "$#,##0.00;($#,##0.00)";
    struct Case {
        double stored;
        QString mask;
        const char* typed;  // nullptr: opened and left without typing
        QString shown;      // without the focus
        QString editing;    // with the focus
        double value;
    } cases[] = {
        {0.0725, "0.0%", nullptr, "7.3%", "0.0725", 0.0725},
        {0.0625, "0.0%", nullptr, "6.3%", "0.0625", 0.0625},
        {0.125, "0.0%", nullptr, "12.5%", "0.125", 0.125},
        {0.3333, "0.0%", nullptr, "33.3%", "0.3333", 0.3333},
        {0.07, "0.0%", nullptr, "7.0%", "0.07", 0.07},
        {0, "0.0%", nullptr, "0.0%", "0", 0},
        {0, "0.0%", "0.0725", "7.3%", "0.0725", 0.0725},
        {0.5, "0.0%", "6.25%", "6.3%", "6.25%", 0.0625},
        {0, "0.0%", "", "", "", 0},
        {-1234.5, money, nullptr, "($1,234.50)", "-1234.5", -1234.5},
        {0, money, "1,234.567", "$1,234.57", "1,234.567", 1234.567},
        {0, money, "(5)", "($5.00)", "(5)", -5},
        {12, money, "abc", "abc", "abc", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 under %2, typed %3").arg(c.stored).arg(c.mask).arg(c.typed ? c.typed : "-").toStdString());
        MoneyBox box;
        box.setFormat(c.mask);
        box.setValue(c.stored);
        int changes = 0;
        QObject::connect(&box, &TextBox::Change, [&] { ++changes; });
        focusEvent(&box, QEvent::FocusIn);
        if (c.typed) {
            box.selectAll();
            box.del();
            QTest::keyClicks(&box, c.typed);
        }
        EXPECT_EQ(box.showText(), c.editing);
        focusEvent(&box, QEvent::FocusOut);
        EXPECT_EQ(box.showText(), c.shown);
        EXPECT_EQ(box.text(), c.editing);  // reading the box never reads the mask
        EXPECT_EQ(box.Text(), c.editing);
        EXPECT_DOUBLE_EQ(box.value(), c.value);
        if (!c.typed) {
            EXPECT_EQ(changes, 0);  // showing and editing are no change of the text
        }
        focusEvent(&box, QEvent::FocusIn);
        EXPECT_EQ(box.showText(), c.editing);
    }
}

TEST(Controls, MoneyBoxTakesTextSetByCodeAndAnotherFormat)
{
    MoneyBox box;
    box.setText("2.5");  // by code, without the focus: shown through the format
    EXPECT_EQ(box.showText(), "$2.50");
    EXPECT_EQ(box.Text(), "2.5");
    box.setFormat("0.00%");
    EXPECT_EQ(box.showText(), "250.00%");
    EXPECT_DOUBLE_EQ(box.value(), 2.5);
    // A context menu takes the focus for a moment without ending the edit.
    focusEvent(&box, QEvent::FocusIn);
    QFocusEvent menu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&box, &menu);
    EXPECT_EQ(box.showText(), "2.5");
}

namespace {
class frmKeys : public Form {
public:
    frmKeys()
    {
        auto* l = new QVBoxLayout(this);
        txtQty = new TextBox(this);
        txtQty->setObjectName("txtQty");
        btnSave = new QPushButton("Save", this);
        btnOther = new QPushButton("Other", this);
        btnExit = new QPushButton("Exit", this);
        for (QWidget* w : std::initializer_list<QWidget*>{txtQty, btnSave, btnOther, btnExit})
            l->addWidget(w);
        QObject::connect(btnSave, &QPushButton::clicked, [this] { ++saves; });
        QObject::connect(btnOther, &QPushButton::clicked, [this] { ++others; });
        QObject::connect(btnExit, &QPushButton::clicked, [this] { ++exits; });
        QObject::connect(txtQty, &TextBox::KeyPress, [this](int& k) { keys.push_back(k); });
    }
    TextBox* txtQty;
    QPushButton *btnSave, *btnOther, *btnExit;
    int saves = 0, others = 0, exits = 0;
    std::vector<int> keys;
};
} // namespace

TEST(Controls, DefaultAndCancelButtonsInsideAChildWindow)
{
    QMdiArea area;
    auto* form = new frmKeys();
    area.addSubWindow(form)->show();
    area.show();

    key(form->txtQty, Qt::Key_Return, "\r");  // no default button: the box sees Enter
    EXPECT_EQ(form->keys, (std::vector<int>{13}));
    EXPECT_EQ(form->saves, 0);

    form->setDefaultButton(form->btnSave);
    form->setCancelButton(form->btnExit);
    key(form->txtQty, Qt::Key_Return, "\r");
    key(form->txtQty, Qt::Key_Enter, "\r");
    EXPECT_EQ(form->saves, 2);
    EXPECT_EQ(form->keys.size(), 1u);  // the default button took it
    key(form->txtQty, Qt::Key_Escape, "\x1b");
    EXPECT_EQ(form->exits, 1);

    form->btnSave->setEnabled(false);  // a disabled default button takes nothing
    key(form->txtQty, Qt::Key_Return, "\r");
    EXPECT_EQ(form->saves, 2);
    EXPECT_EQ(form->keys.back(), 13);
    form->btnSave->setEnabled(true);

    // Enter on a focused button clicks that button.
    EXPECT_TRUE(Form::DialogKey(form->btnOther, std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier).get()));
    EXPECT_EQ(form->others, 1);
    EXPECT_EQ(form->saves, 2);
    // Keys reaching the screen itself (from controls that leave them).
    key(form, Qt::Key_Escape);
    EXPECT_EQ(form->exits, 2);
}

namespace {
// Two checked quantity boxes, a plain box and two buttons; a box checks
// for text below 1.
class frmChecks : public Form {
public:
    frmChecks()
    {
        auto* l = new QVBoxLayout(this);
        for (auto [box, name] : {std::pair{&txtA, "txtA"}, {&txtB, "txtB"}, {&txtC, "txtC"}}) {
            *box = new TextBox(this);
            (*box)->setObjectName(name);
            l->addWidget(*box);
        }
        btnSave = new QPushButton("Save", this);
        l->addWidget(btnSave);
        QObject::connect(btnSave, &QPushButton::clicked, [this] { ++saves; });
        for (TextBox* b : {txtA, txtB})
            onValidate(b, [this, b](bool& cancel) {
                checked.push_back(b->objectName());
                cancel = Val(b->text()) < 1;
            });
    }
    TextBox *txtA, *txtB, *txtC;
    QPushButton* btnSave;
    int saves = 0;
    QStringList checked;
};

struct CheckedScreen {
    QMdiArea area;
    QPointer<frmChecks> form = new frmChecks();
    CheckedScreen()
    {
        area.addSubWindow(form)->show();
        area.show();
        area.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&area));
        form->txtA->setFocus();
    }
};
} // namespace

TEST(Controls, ValidateRunsOnceForTheBoxLeft)
{
    CheckedScreen s;
    frmChecks* f = s.form;
    f->txtB->setText("0");
    QTest::keyClick(f->txtA, Qt::Key_Tab);  // from an empty box into another one below 1
    settle();
    EXPECT_EQ(f->checked, QStringList{"txtA"});
    EXPECT_EQ(QApplication::focusWidget(), f->txtA);  // cancelled: back to the box

    f->txtA->setText("2");
    QTest::keyClick(f->txtA, Qt::Key_Tab);
    settle();
    EXPECT_EQ(f->checked, (QStringList{"txtA", "txtA"}));
    EXPECT_EQ(QApplication::focusWidget(), f->txtB);

    // Another window, or a box without a check, leaves nothing to check.
    f->checked.clear();
    f->txtC->setText("0");
    f->txtC->setFocus();  // txtB holds "0": its check runs, and cancels
    settle();
    EXPECT_EQ(f->checked, QStringList{"txtB"});
    f->txtB->setText("1");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    s.area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.area));
    settle();
    EXPECT_EQ(f->checked, QStringList{"txtB"});
}

TEST(Controls, ValidateRunsBeforeTheClickedButtonActs)
{
    CheckedScreen s;
    frmChecks* f = s.form;
    f->txtA->setText("0.5");
    // The click's press moves the focus; its release comes before the event
    // loop has run the check.
    QTest::mouseClick(f->btnSave, Qt::LeftButton);
    EXPECT_EQ(f->checked, QStringList{"txtA"});
    EXPECT_EQ(f->saves, 0);
    EXPECT_EQ(QApplication::focusWidget(), f->txtA);
    EXPECT_FALSE(f->btnSave->isDown());

    f->txtA->setText("1");
    QTest::mouseClick(f->btnSave, Qt::LeftButton);
    EXPECT_EQ(f->saves, 1);
    EXPECT_EQ(f->checked, (QStringList{"txtA", "txtA"}));

    // Enter for the default button from inside a box checks that box first.
    f->setDefaultButton(f->btnSave);
    f->txtB->setFocus();
    settle();
    key(f->txtB, Qt::Key_Return, "\r");
    EXPECT_EQ(f->saves, 1);
    EXPECT_EQ(f->checked.last(), "txtB");
    f->txtB->setText("3");
    key(f->txtB, Qt::Key_Return, "\r");
    EXPECT_EQ(f->saves, 2);
}

TEST(Controls, AValidateDueWhenTheScreenGoesIsDropped)
{
    CheckedScreen s;
    QStringList checked;
    s.form->onValidate(s.form->txtA, [&](bool&) { checked << "txtA"; });
    s.form->txtC->setFocus();  // leaves a check due
    delete s.form->parentWidget();
    settle();
    QTest::keyClick(&s.area, Qt::Key_A);
    EXPECT_TRUE(checked.isEmpty());
    EXPECT_TRUE(s.form.isNull());
}

// Entries added after the box is shown (as the screens fill their lists in
// their load step) widen the box's minimum to the longest entry, up to a
// bound: a layout short of room never cuts an entry short.
TEST(Controls, ComboAndListBoxesAreNeverNarrowerThanTheirEntries)
{
    const QString longName = QStringLiteral("Blue Ridge Home Furnishings Company");
    const QString tooLong(120, u'W');
    struct Case {
        const char* what;
        QStringList entries;
        QString widest;  // what the minimum must show whole; none: the bound
    } cases[] = {
        {"short entries", {"AL", "MS"}, "MS"},
        {"a long name", {"Acme", longName, "Default Location"}, longName},
        {"an entry past the bound", {"Acme", tooLong}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* combo = new ComboBox(&host);
        auto* list = new ListBox(&host);
        layout->addWidget(combo);
        layout->addWidget(list);
        host.show();
        settle();
        for (const QString& e : c.entries) {
            combo->AddItem(e);
            list->AddItem(e);
        }
        combo->setListIndex(1);
        // Squeezed as far as the layout lets it.
        host.resize(10, 10);
        settle();
        const int bound = kWidestText * combo->fontMetrics().averageCharWidth();
        const int text = c.widest.isEmpty() ? bound : combo->fontMetrics().horizontalAdvance(c.widest);
        EXPECT_GE(combo->width(), text);
        EXPECT_GE(list->width(), text);
        EXPECT_LE(combo->minimumSizeHint().width(), bound + 3 * combo->fontMetrics().height());
    }
}

// A list box is as tall as its entries, up to a bound beyond which it
// scrolls; entries added or removed change that height.
TEST(Controls, ListBoxShowsItsRowsWithoutScrolling)
{
    for (const int entries : {1, 7, kListRows, kListRows + 12}) {
        SCOPED_TRACE(entries);
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* list = new ListBox(&host);
        layout->addWidget(list);
        host.show();
        settle();
        for (int i = 0; i < entries; ++i)
            list->AddItem(QStringLiteral("Partially Shipped %1").arg(i));
        host.resize(10, 10);
        settle();
        const int shown = std::min(entries, kListRows);
        EXPECT_GE(list->viewport()->height(), shown * list->sizeHintForRow(0));
        EXPECT_EQ(list->verticalScrollBar()->isVisible(), entries > kListRows);
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    }
}
