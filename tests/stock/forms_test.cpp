/*
 * Drives the check-in and location-entry screens through their widgets and checks what they show,
 * log, play and write to the database, and which action names are registered. Each test signs in
 * with the permissions it needs, opens a screen by its action name, finds the open form in
 * FormRegistry and reaches its controls by object name. The test sets and advances Clock, so the
 * times shown and logged are exact. messages_ answers confirmation boxes with a queued result and
 * records the last box shown.
 */
#include "app/MainMod.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/Sounds.h"
#include "stock/forms/frmInventoryCheckin.h"
#include "stock/forms/frmLocationEntry.h"
#include "support/RecordedSounds.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace oe;
using namespace oe::test;

namespace {

// Every test starts signed in with a fresh RecordedSounds, so sounds_->played lists only the
// sounds played during that test.
class StockFormTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        sounds_ = std::make_unique<RecordedSounds>();
    }
    void TearDown() override
    {
        // The recorder is released before the base teardown, the reverse of the order SetUp built
        // them in.
        sounds_.reset();
        ScreenTest::TearDown();
    }
    std::unique_ptr<RecordedSounds> sounds_;
};

TEST_F(StockFormTest, CheckInScanGuardsQuickScansPostsAndLogsNewestFirst)
{
    Db& d = db();
    signInAs("User", {"Inventory CheckIn"});
    MainMod::CurrentUserName = "dock";
    const qint64 style = d.insert("INSERT INTO Item (Name) VALUES ('Birch Chair')");
    const qint64 body = d.insert("INSERT INTO ItemSize1 (Name) VALUES ('Sage')");
    const qint64 pillow = d.insert("INSERT INTO ItemSize2 (Name) VALUES ('Fog')");
    const qint64 misc = d.insert("INSERT INTO ItemColor (Name) VALUES ('Plain')");
    d.insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (:i, :a, :b, :c)",
             {{":i", style}, {":a", body}, {":b", pillow}, {":c", misc}}, "AutoID");
    // The tag joins the four new IDs. Its last field, 7, is where the stock lands, as the
    // ItemLocation check for LocationID 7 below shows.
    const QString tag = QStringLiteral("I%1-%2-%3-%4-7").arg(style).arg(body).arg(pillow).arg(misc);

    const QDateTime t0(QDate(2026, 4, 1), QTime(8, 0, 0));
    Clock::set(t0);
    ASSERT_TRUE(Actions::run("frmInventoryCheckin"));
    auto* f = FormRegistry::instance().find<frmInventoryCheckin>();
    ASSERT_TRUE(f);
    auto* bc = control<QLineEdit>(f, "txtBC");
    auto* result = control<QPlainTextEdit>(f, "txtResult");
    // The location list opens on its first entry.
    EXPECT_EQ(control<IdCombo>(f, "cmbLocation")->ListIndex(), 0);

    // Within 3 seconds of opening: refused, nothing written.
    Clock::advance(3000);
    typeInto(bc, tag);
    pressEnter(bc);
    EXPECT_EQ(result->toPlainText(), "QUICK SCAN ERROR\n08:00:03");
    EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM Adjustments").toInt(), 0);
    EXPECT_EQ(bc->text(), "");

    // One more second makes 4 seconds since opening. 3000 ms was still refused, 4000 ms is
    // accepted, and the stock row and an Adjustments row with the signed-in name as EnteredBy
    // appear.
    Clock::advance(1000);
    typeInto(bc, tag);
    pressEnter(bc);
    EXPECT_EQ(result->toPlainText(), "OK\n08:00:04");
    // Success is shown in 48-point text and errors in 30-point text.
    EXPECT_EQ(result->font().pointSize(), 48);
    EXPECT_DOUBLE_EQ(d.scalar("SELECT Quantity FROM ItemLocation WHERE LocationID = 7").toDouble(), 1);
    EXPECT_EQ(d.scalar("SELECT EnteredBy FROM Adjustments").toString(), "dock");

    Clock::advance(4000);
    typeInto(bc, "I1-2-3");
    pressEnter(bc);
    EXPECT_EQ(result->toPlainText(), "Invalid Item Scanned\n08:00:08");
    EXPECT_EQ(result->font().pointSize(), 30);
    // The log is kept newest first, one CRLF-ended line per scan: the date and time, a tab, then
    // either the message or the location and the item's four names joined by " - ".
    EXPECT_EQ(f->LogText(), "4/1/2026 8:00:08 AM\tERROR - Item Not Found: I1-2-3\r\n"
                            "4/1/2026 8:00:04 AM\t7\tBirch Chair - Sage - Fog - Plain\r\n"
                            "4/1/2026 8:00:03 AM\tQUICK SCAN ERROR\r\n");
    // Each refusal or failure plays error.wav and each success plays success.wav, in scan order.
    EXPECT_EQ(sounds_->played, QStringList({"error.wav", "success.wav", "error.wav"}));
    // Enter in an empty box does nothing.
    pressEnter(bc);
    EXPECT_EQ(sounds_->played.size(), 3);

    // Clear asks; No keeps the log, Yes empties it.
    messages_->answer(MsgResult::No);
    // Clear is wired to the button named txtClear, and the answer queued first decides whether the
    // log is emptied.
    click(control<QPushButton>(f, "txtClear"));
    EXPECT_EQ(messages_->last().text, "Are you sure you want to clear the log?");
    EXPECT_EQ(messages_->last().title, "Confirmation");
    EXPECT_FALSE(f->LogText().isEmpty());
    messages_->answer(MsgResult::Yes);
    click(control<QPushButton>(f, "txtClear"));
    EXPECT_TRUE(f->LogText().isEmpty());
    // Yes empties both the kept log text and the txtLog box.
    EXPECT_TRUE(control<QPlainTextEdit>(f, "txtLog")->toPlainText().isEmpty());
}

TEST_F(StockFormTest, LocationEntryLoadsSavesAndReturnsToTheNewRowState)
{
    Db& d = db();
    // States are inserted so the state combo has MS to show for the loaded row.
    for (const char* s : {"AL", "MS", "TN"})
        d.insert("INSERT INTO State (State) VALUES (:s)", {{":s", QString(s)}});
    const qint64 id = d.insert("INSERT INTO Location (Name, Address1, City, State) VALUES ('Annex', '1 Mill Rd', 'Tupelo', 'MS')");
    signInAs("User");
    ASSERT_TRUE(Actions::run("frmLocationEntry"));
    auto* f = FormRegistry::instance().find<frmLocationEntry>();
    ASSERT_TRUE(f);
    auto* name = control<IdCombo>(f, "cmbName");
    // Selecting the row's ID fills the boxes and the ID label.
    ASSERT_TRUE(name->SelectID(id));
    EXPECT_EQ(control<QLineEdit>(f, "txtCity")->text(), "Tupelo");
    EXPECT_EQ(control<ComboBox>(f, "cmbState")->Text(), "MS");
    EXPECT_EQ(control<QLabel>(f, "lblID")->text(), QString::number(id));

    // Without the permission the save is refused and the boxes stay.
    control<QLineEdit>(f, "txtCity")->setText("");
    control<QLineEdit>(f, "txtName")->setText("Annex North");
    // The save is tried with only the plain User role.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(control<QLineEdit>(f, "txtName")->text(), "Annex North");

    // After the role is granted, pressing Save again saves the same boxes.
    signInAs("User", {"Location Entry"});
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(d.scalar("SELECT Name FROM Location WHERE ID = :id", {{":id", id}}).toString(), "Annex North");
    // The stored city stays Tupelo, although the box was emptied before the first save.
    EXPECT_EQ(d.scalar("SELECT City FROM Location WHERE ID = :id", {{":id", id}}).toString(), "Tupelo");
    // After a save the form is back in its new-row state: the ID label and name are blank and
    // nothing is picked in cmbName.
    EXPECT_EQ(control<QLabel>(f, "lblID")->text(), "");
    EXPECT_EQ(control<QLineEdit>(f, "txtName")->text(), "");
    EXPECT_EQ(name->ListIndex(), -1);

    // A name is required; New then Save adds a row.
    click(control<QPushButton>(f, "btnNew"));
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Name is Required.");
    EXPECT_EQ(messages_->last().title, "Required Fields");
    control<QLineEdit>(f, "txtName")->setText("Overflow Lot");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM Location WHERE Name = 'Overflow Lot'").toInt(), 1);
}

TEST_F(StockFormTest, TheRebuildTargetsAreRegistered)
{
    // Each name must be known to Actions, and a failing name is printed with the failure.
    for (const char* t : {"RebuildInventoryNumbers", "RebuildBOMInventoryNumbers", "RebuildFabricInventoryNumbers",
                          "frmLocationEntry", "frmInventoryCheckin"})
        EXPECT_TRUE(Actions::has(QString::fromLatin1(t))) << t;
    // The menu command asks first and runs the rebuild on Yes.
    db().exec("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
              "VALUES (1, 1, 1, 1, 10, 5, 5, NULL)");
    // The Yes answer is queued before the run, because the question is asked during it.
    messages_->answer(MsgResult::Yes);
    ASSERT_TRUE(Actions::run("RebuildInventoryNumbersCommand"));
    // After the rebuild, the check reads Quantity + SpokenFor + OnOrder of the seeded row (5, 5,
    // NULL) as 0.
    EXPECT_EQ(db().scalar("SELECT Quantity + SpokenFor + OnOrder FROM ItemLocation").toDouble(), 0);
}

} // namespace
