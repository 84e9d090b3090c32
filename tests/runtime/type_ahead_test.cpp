#include "runtime/Clock.h"
#include "app/MainMod.h"
#include "runtime/TypeAhead.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace oe;

namespace {

// A list as the combo boxes answer: prefix search without regard to case;
// each selection through selectEntry counts as a click.
class FakeList : public AutoCompleteBox {
public:
    explicit FakeList(QStringList entries) : entries_(std::move(entries)) {}
    int findPrefix(const QString& prefix) const override
    {
        for (int i = 0; i < entries_.size(); ++i)
            if (entries_[i].startsWith(prefix, Qt::CaseInsensitive))
                return i;
        return -1;
    }
    void selectEntry(int index) override
    {
        selected = index;
        ++clicks;
        text_ = entries_[index];
    }
    void showEntry(int index) override
    {
        selected = index;
        text_ = entries_[index];
    }
    QString boxText() const override { return text_; }
    void setBoxText(const QString& t) override
    {
        text_ = t;
        if (selected >= 0 && entries_[selected] != t)
            selected = -1;
    }
    int selStart() const override { return start_; }
    int selLength() const override { return length_; }
    void setSelection(int start, int length) override
    {
        start_ = start;
        length_ = length;
    }
    void showDropDown() override { ++dropDowns; }
    QString selectedText() const { return text_.mid(start_, length_); }

    int selected = -1;
    int clicks = 0;
    int dropDowns = 0;

private:
    QStringList entries_;
    QString text_;
    int start_ = 0;
    int length_ = 0;
};

const QStringList kCustomers = {"Abbott Home", "Baker Furniture", "Bakersfield Decor", "Barn Outlet", "Casa Bella"};

} // namespace

class TypeAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTypeAheadState();
        MainMod::KeyPressDelay = 1.0;
        Clock::set(QDateTime(QDate(2024, 3, 4), QTime(10, 0, 0)));
    }
    void TearDown() override
    {
        Clock::reset();
        MainMod::KeyPressDelay = 0;
        ResetTypeAheadState();
    }
    static int key(TypeAheadList& list, char c, int afterMs = 100)
    {
        Clock::advance(afterMs);
        int k = c;
        ComboTypeAhead(list, k);
        return k;
    }
};

TEST_F(TypeAheadTest, QuickKeysNarrowTheSearch)
{
    FakeList list(kCustomers);
    EXPECT_EQ(key(list, 'b'), 0);  // the key is always swallowed
    EXPECT_EQ(list.selected, 1);
    key(list, 'a');
    key(list, 'r');
    EXPECT_EQ(list.selected, 3);  // "bar": Barn Outlet
    EXPECT_EQ(CurrentTypeAheadState().Buffer, "bar");
    EXPECT_EQ(list.clicks, 3);    // each found entry is a pick, the same one again included
}

TEST_F(TypeAheadTest, APauseOfTheDelayStartsAnewSearch)
{
    FakeList list(kCustomers);
    key(list, 'b');
    key(list, 'a');
    key(list, 'c', 1000);  // exactly the delay: a new search for "c"
    EXPECT_EQ(CurrentTypeAheadState().Buffer, "c");
    EXPECT_EQ(list.selected, 4);
    key(list, 'a', 999);   // just under it: "ca"
    EXPECT_EQ(CurrentTypeAheadState().Buffer, "ca");
    EXPECT_EQ(list.selected, 4);
}

TEST_F(TypeAheadTest, AnotherComboStartsAnewSearchAtOnce)
{
    FakeList customers(kCustomers);
    FakeList styles({"Bench", "Chair", "Sofa"});
    key(customers, 'b');
    key(styles, 'c', 10);
    EXPECT_EQ(CurrentTypeAheadState().Buffer, "c");
    EXPECT_EQ(styles.selected, 1);
    key(customers, 'a', 10);  // back again: "a" alone, not "ba"
    EXPECT_EQ(customers.selected, 0);
}

TEST_F(TypeAheadTest, UnmatchedKeysStayInTheBuffer)
{
    FakeList list(kCustomers);
    key(list, 'b');
    key(list, 'x');  // "bx": nothing, the selection stays
    EXPECT_EQ(list.selected, 1);
    key(list, 'a');  // "bxa": still nothing until the delay has passed
    EXPECT_EQ(list.selected, 1);
    EXPECT_EQ(list.clicks, 1);
    key(list, 8);    // Backspace is one more unmatched character
    EXPECT_EQ(CurrentTypeAheadState().Buffer, QString("bxa") + QChar(8));
    EXPECT_EQ(list.selected, 1);
    key(list, 'c', 1500);
    EXPECT_EQ(list.selected, 4);
}

TEST_F(TypeAheadTest, ZeroDelayMakesEveryKeyAnewSearch)
{
    MainMod::KeyPressDelay = 0;
    FakeList list(kCustomers);
    key(list, 'b', 0);
    key(list, 'a', 0);
    EXPECT_EQ(CurrentTypeAheadState().Buffer, "a");
    EXPECT_EQ(list.selected, 0);
}

TEST_F(TypeAheadTest, ASearchAcrossMidnightGoesOn)
{
    Clock::set(QDateTime(QDate(2024, 3, 4), QTime(23, 59, 59, 900)));
    FakeList list(kCustomers);
    key(list, 'b', 0);
    key(list, 'a', 200);  // 00:00:00.100: elapsed is negative
    EXPECT_EQ(CurrentTypeAheadState().Buffer, "ba");
}

TEST(AutoComplete, CompletesAndSelectsTheTail)
{
    FakeList box({"Sectional", "Sleeper", "Sofa", "Sofa Table"});
    EXPECT_EQ(AutoCompleteCombo(box, 's'), 0);
    EXPECT_EQ(box.boxText(), "Sectional");
    EXPECT_EQ(box.selectedText(), "ectional");
    EXPECT_EQ(box.dropDowns, 1);
    AutoCompleteCombo(box, 'o');  // replaces the selected tail: "so"
    EXPECT_EQ(box.boxText(), "Sofa");
    EXPECT_EQ(box.selStart(), 2);
    EXPECT_EQ(box.selectedText(), "fa");
    AutoCompleteCombo(box, 'f');
    AutoCompleteCombo(box, 'a');
    EXPECT_EQ(box.boxText(), "Sofa");
    EXPECT_EQ(box.selLength(), 0);
    EXPECT_EQ(AutoCompleteCombo(box, ' '), 0);
    EXPECT_EQ(box.boxText(), "Sofa Table");
    EXPECT_EQ(box.selectedText(), "Table");
    EXPECT_EQ(box.selected, 3);
    EXPECT_EQ(box.clicks, 0);  // only the type-ahead picks
}

TEST(AutoComplete, BackspaceUnmatchedTextAndEnter)
{
    FakeList box({"Sectional", "Sleeper", "Sofa"});
    AutoCompleteCombo(box, 's');
    AutoCompleteCombo(box, 'l');
    EXPECT_EQ(box.boxText(), "Sleeper");
    EXPECT_EQ(AutoCompleteCombo(box, 8), 0);  // removes the tail, keeps what was typed
    EXPECT_EQ(box.boxText(), "Sl");
    EXPECT_EQ(box.selStart(), 2);
    EXPECT_EQ(AutoCompleteCombo(box, 8), 0);  // nothing selected: drops the last character
    EXPECT_EQ(box.boxText(), "S");

    AutoCompleteCombo(box, 'x');  // no entry: the text stays as typed, no entry selected
    EXPECT_EQ(box.boxText(), "Sx");
    EXPECT_EQ(box.selected, -1);
    EXPECT_EQ(box.selStart(), 2);
    EXPECT_EQ(box.selLength(), 0);

    EXPECT_EQ(AutoCompleteCombo(box, 13), 13);  // Enter reaches the screen
    EXPECT_EQ(box.boxText(), "Sx");
    EXPECT_EQ(AutoCompleteCombo(box, 27), 0);   // other control keys are swallowed
    EXPECT_EQ(box.boxText(), "Sx");

    FakeList empty({});
    EXPECT_EQ(AutoCompleteCombo(empty, 8), 0);
    EXPECT_EQ(empty.boxText(), "");
}
