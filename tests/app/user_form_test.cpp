#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/Users.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "app/forms/MainWindow.h"
#include "app/forms/RegisterActions.h"
#include "app/forms/frmAdminMenu.h"
#include "app/forms/frmUserEntry.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QLabel>
#include <QMenuBar>

using namespace oe;
using namespace oe::test;

class UserFormTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
    }
    // Opened as users open it: Administrative, then "User Entry/Edit".
    frmUserEntry* open()
    {
        main_->menuBar()->findChild<QAction*>("Administrative")->trigger();
        auto* panel = FormRegistry::instance().find<frmAdminMenu>();
        click(control<QPushButton>(panel, "Command26"));
        return FormRegistry::instance().find<frmUserEntry>();
    }
    void moveByName(frmUserEntry* f, const QStringList& names)
    {
        auto* all = control<IdList>(f, "lstAllPermissions");
        for (int i = 0; i < all->ListCount(); ++i)
            all->setSelected(i, names.contains(all->List(i)));
        all->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        click(control<QPushButton>(f, "btnAdd"));
    }
};

TEST_F(UserFormTest, NewUserWithThreePermissions)
{
    signInAs("Admin");
    frmUserEntry* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->restricted());
    EXPECT_FALSE(control<IdList>(f, "lstAllPermissions")->isEnabled());  // until the type is User
    typeInto(control<TextBox>(f, "txtName"), "Pat Jones");
    control<ComboBox>(f, "cmbType")->setText("User");
    EXPECT_TRUE(control<IdList>(f, "lstAllPermissions")->isEnabled());
    typeInto(control<TextBox>(f, "txtUsername"), "pat");
    typeInto(control<TextBox>(f, "txtPassword"), "Secret 1");
    moveByName(f, {"Order Entry", "Order Navigator", "Invoice Navigator"});
    EXPECT_EQ(control<IdList>(f, "lstUserPermissions")->ListCount(), 3);
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(control<QLabel>(f, "lblID")->text(), "");  // the screen is left empty

    const qint64 id = db().scalar("SELECT ID FROM \"User\" WHERE Name = 'Pat Jones'").toLongLong();
    EXPECT_EQ(PermissionsHeld(db(), id).size(), 3u);
    EXPECT_EQ(db().scalar("SELECT LineEmployeeID FROM \"User\" WHERE ID = :id", {{":id", id}}).toLongLong(), 1);
    EXPECT_EQ(SignIn(db(), "pat", "Secret 1"), SignInResult::Ok);

    // Shown again: the password never comes back onto the screen.
    signInAs("Admin");
    control<IdCombo>(f, "cmbUser")->SelectID(id);
    EXPECT_EQ(control<QLabel>(f, "lblID")->text(), QString::number(id));
    EXPECT_EQ(control<TextBox>(f, "txtPassword")->text(), "");
    EXPECT_EQ(control<IdList>(f, "lstUserPermissions")->ListCount(), 3);
    EXPECT_EQ(control<TextBox>(f, "txtSalesOrderPrintQty")->text(), "1");
}

TEST_F(UserFormTest, MissingNameOrTypeAndDeleteRules)
{
    signInAs("Admin");
    frmUserEntry* f = open();
    click(control<QPushButton>(f, "btnSave"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "Name and Type are Required.");
    EXPECT_EQ(messages_->last().title, "Required Fields");

    // Delete with nobody shown only clears, without a question.
    messages_->clear();
    click(control<QPushButton>(f, "btnDelete"));
    EXPECT_TRUE(messages_->empty());

    const qint64 rep = addUser("Rep", "pw");
    const qint64 idle = addUser("Idle", "pw");
    db().exec("INSERT INTO Orders (SalesRepID) VALUES (:r)", {{":r", rep}});
    f->BindUsers();
    control<IdCombo>(f, "cmbUser")->SelectID(rep);
    messages_->answer(MsgResult::Yes);
    click(control<QPushButton>(f, "btnDelete"));
    ASSERT_EQ(messages_->messages().size(), 2u);
    EXPECT_EQ(messages_->messages()[0].text, "Are you sure you want to delete this user?");
    EXPECT_EQ(messages_->messages()[0].title, "Delete Confirmation");
    EXPECT_EQ(messages_->last().text,
              "Cannot delete the select user because they are used in one or more orders or customers.");
    EXPECT_EQ(messages_->last().title, "Cannot Delete");

    control<IdCombo>(f, "cmbUser")->SelectID(idle);
    messages_->answer(MsgResult::No);
    click(control<QPushButton>(f, "btnDelete"));
    EXPECT_TRUE(LoadUser(db(), idle).has_value());
    messages_->answer(MsgResult::Yes);
    click(control<QPushButton>(f, "btnDelete"));
    EXPECT_FALSE(LoadUser(db(), idle).has_value());
}

TEST_F(UserFormTest, InactiveEmployeeShowsAsNotInList)
{
    signInAs("Admin");
    const qint64 gone = db().insert("INSERT INTO LineEmployees (Name, InActive) VALUES ('Former', 1)");
    const qint64 u = addUser("Worker", "pw");
    db().exec("UPDATE \"User\" SET LineEmployeeID = :e, Type = 'User' WHERE ID = :u", {{":e", gone}, {":u", u}});
    frmUserEntry* f = open();
    control<IdCombo>(f, "cmbUser")->SelectID(u);
    auto* employee = control<IdCombo>(f, "cmbEmployee");
    EXPECT_EQ(employee->Text(), "Not In List");
    EXPECT_EQ(employee->SelectedID(), gone);
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(db().scalar("SELECT LineEmployeeID FROM \"User\" WHERE ID = :u", {{":u", u}}).toLongLong(), gone);
}

TEST_F(UserFormTest, RestrictedModeShowsOnlyTheOwnRow)
{
    const qint64 other = addUser("Someone Else", "theirs");
    const qint64 me = signInAs("User");
    frmUserEntry* f = open();
    ASSERT_TRUE(f->restricted());
    EXPECT_EQ(control<QLabel>(f, "lblID")->text(), QString::number(me));
    EXPECT_FALSE(control<TextBox>(f, "txtName")->isEnabled());
    EXPECT_FALSE(control<IdCombo>(f, "cmbUser")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(f, "btnDelete")->isEnabled());
    EXPECT_TRUE(control<TextBox>(f, "txtPassword")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(f, "btnSave")->isEnabled());
    typeInto(control<TextBox>(f, "txtPassword"), "new one");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(SignIn(db(), MainMod::CurrentUserName, "new one"), SignInResult::Ok);
    EXPECT_EQ(SignIn(db(), "Someone Else", "theirs"), SignInResult::Ok);
    EXPECT_EQ(MainMod::CurrentUserID, other);
}

TEST_F(UserFormTest, SaveChecksUserEntryAgain)
{
    const qint64 other = addUser("Someone Else", "theirs");
    const qint64 me = signInAs("User", {"User Entry"});
    frmUserEntry* f = open();
    ASSERT_FALSE(f->restricted());
    control<IdCombo>(f, "cmbUser")->SelectID(other);
    control<ComboBox>(f, "cmbType")->setText("Admin");
    // Taken away on another workstation while the screen stands open.
    db().exec("DELETE FROM UserPermission WHERE UserID = :u", {{":u", me}});
    click(control<QPushButton>(f, "btnSave"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(db().scalar("SELECT Type FROM \"User\" WHERE ID = :id", {{":id", other}}).toString(), "User");
    EXPECT_EQ(control<QLabel>(f, "lblID")->text(), QString::number(other));  // the inputs stay
}
