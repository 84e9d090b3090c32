#include "runtime/Actions.h"
#include "runtime/Format.h"
#include "db/Database.h"
#include "app/MainMod.h"
#include "app/SignIn.h"
#include "runtime/forms/Form.h"
#include "app/forms/Gui.h"
#include "app/forms/MainWindow.h"
#include "app/forms/frmLogin.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QMdiSubWindow>
#include <QMenuBar>

using namespace oe;
using namespace oe::test;

namespace {

// A screen that refuses to close, as one holding unsaved input may.
class frmStubborn : public Form {
    Q_OBJECT
public:
    bool queryUnload() override { return false; }
};

int g_loads = 0;
class frmCounted : public Form {
    Q_OBJECT
public:
    frmCounted() { ++g_loads; }
};

// A screen whose load step fails, as one reading a lost connection does.
int g_failedLoads = 0;
class frmFailing : public Form {
    Q_OBJECT
public:
    void Form_Load() override
    {
        ++g_failedLoads;
        throw DbError("The connection was lost.");
    }
};

} // namespace

class MainWindowTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(false);
        ShowSignIn();
        settle();
    }
    frmLogin* login() { return FormRegistry::instance().find<frmLogin>(); }
    void signInThroughTheScreen(const QString& user, const QString& pw)
    {
        ASSERT_NE(login(), nullptr);
        typeInto(control<QLineEdit>(login(), "txtUsername"), user);
        typeInto(control<QLineEdit>(login(), "txtPassword"), pw);
        pressEnter(control<QLineEdit>(login(), "txtPassword"));
        settle();
    }
};

TEST_F(MainWindowTest, MenuTitlesInOrder)
{
    QStringList captions;
    for (QAction* a : main_->menuBar()->actions())
        captions << a->text();
    EXPECT_EQ(captions, QStringList({"File", "Sales Orders", "Production", "Shipments", "Purchase Orders",
                                     "Accounts Receivable", "Schedule", "Inventory", "Raw Material",
                                     "Fabric Rolls", "HR", "Style Costing", "Administrative", "Reports",
                                     "About"}));
    EXPECT_EQ(action("mnuFile_0")->text(), "Setup");
    EXPECT_EQ(action("mnuFile_1")->text(), "Log Off");
    EXPECT_EQ(action("mnuFile_2")->text(), "Exit");
    EXPECT_EQ(main_->windowTitle(), QString::fromLatin1(MainWindowTitle));
    EXPECT_EQ(main_->background()->size(), QSize(400, 192));
}

TEST_F(MainWindowTest, SignInSitsAcrossTheMainWindowAndHidesThePassword)
{
    for (QSize size : {QSize(1000, 700), QSize(1280, 1000)}) {
        main_->resize(size);  // as the window manager maximises it after start-up
        settle();
        QMdiSubWindow* f = login()->frame();
        const QSize host = main_->frameGeometry().size();
        EXPECT_EQ(f->pos(), QPoint(host.width() / 2 - f->width() / 2,
                                   (host.height() - TwipsToPixels(600)) / 2 - f->height() / 2));
    }
    auto* pw = control<QLineEdit>(login(), "txtPassword");
    typeInto(pw, "abc");
    EXPECT_EQ(pw->displayText(), "***");
}

TEST_F(MainWindowTest, SignedOutOnlySetupAndExitWork)
{
    for (QAction* a : main_->menuBar()->actions()) {
        SCOPED_TRACE(a->text().toStdString());
        EXPECT_EQ(a->isEnabled(), a->text() == "File");
    }
    EXPECT_TRUE(action("mnuFile_0")->isEnabled());
    EXPECT_FALSE(action("mnuFile_1")->isEnabled());
    EXPECT_TRUE(action("mnuFile_2")->isEnabled());
    EXPECT_EQ(login()->windowTitle(), "Login");
}

TEST_F(MainWindowTest, SignInThroughTheScreenEnablesEverything)
{
    addUser("Clerk", "pw");
    signInThroughTheScreen("wrong", "pw");
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "Your username and/or password is invalid.");
    EXPECT_EQ(messages_->last().title, "Invalid Username/Password");
    EXPECT_EQ(control<QLineEdit>(login(), "txtUsername")->text(), "");
    EXPECT_EQ(control<QLineEdit>(login(), "txtPassword")->text(), "");
    EXPECT_FALSE(action("mnuFile_1")->isEnabled());

    signInThroughTheScreen(" clerk", "pw");
    EXPECT_EQ(MainMod::CurrentUserName, "Clerk");
    EXPECT_EQ(login(), nullptr);  // unloaded
    for (QAction* a : main_->menuBar()->actions()) {
        // The two titles that open a screen themselves wait for that screen.
        const bool itemless = a->text() == "Administrative" || a->text() == "About";
        EXPECT_EQ(a->isEnabled(), !itemless || Actions::has("frm" + a->text())) << a->text().toStdString();
    }
    EXPECT_TRUE(action("mnuFile_1")->isEnabled());
}

TEST_F(MainWindowTest, EmptyBoxesAreRefusedWithTheirMessages)
{
    click(control<QAbstractButton>(login(), "btnLogin"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "You must enter a username");
    EXPECT_EQ(messages_->last().title, "Invalid Username");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
    typeInto(control<QLineEdit>(login(), "txtUsername"), "someone");
    click(control<QAbstractButton>(login(), "btnLogin"));
    EXPECT_EQ(messages_->last().text, "You must enter a password");
    EXPECT_EQ(messages_->last().title, "Invalid Password");
}

TEST_F(MainWindowTest, LogOffForgetsTheUserAndForceClosesScreens)
{
    addUser("Clerk", "pw");
    signInThroughTheScreen("Clerk", "pw");
    FormRegistry::instance().load<frmStubborn>();
    settle();
    EXPECT_FALSE(FormRegistry::instance().closeAll(false));  // it refuses an ordinary close
    ASSERT_NE(FormRegistry::instance().find<frmStubborn>(), nullptr);

    action("mnuFile_1")->trigger();
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmStubborn>(), nullptr);
    EXPECT_EQ(MainMod::CurrentUserID, 0);
    EXPECT_EQ(MainMod::CurrentUserName, "");
    EXPECT_NE(login(), nullptr);
    EXPECT_FALSE(action("mnuFile_1")->isEnabled());
    EXPECT_FALSE(main_->menuTitle("Orders")->menuAction()->isEnabled());
}

TEST_F(MainWindowTest, ALoadedScreenIsNotLoadedTwice)
{
    g_loads = 0;
    auto* first = FormRegistry::instance().load<frmCounted>();
    auto* second = FormRegistry::instance().load<frmCounted>();
    EXPECT_EQ(first, second);
    EXPECT_EQ(g_loads, 1);
    first->unload();
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmCounted>(), nullptr);
    FormRegistry::instance().load<frmCounted>();
    EXPECT_EQ(g_loads, 2);
}

TEST_F(MainWindowTest, AScreenWhoseLoadFailsIsNotLeftOpen)
{
    g_failedLoads = 0;
    const int before = FormRegistry::instance().count();
    EXPECT_THROW(FormRegistry::instance().load<frmFailing>(), DbError);
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmFailing>(), nullptr);
    EXPECT_EQ(FormRegistry::instance().count(), before);
    EXPECT_TRUE(main_->findChildren<frmFailing*>().isEmpty());
    // The next load runs the load step again.
    EXPECT_THROW(FormRegistry::instance().load<frmFailing>(), DbError);
    EXPECT_EQ(g_failedLoads, 2);
}

TEST_F(MainWindowTest, AFailedActionIsShownAndLeavesNoHourglass)
{
    const struct {
        std::function<void()> fail;
        const char* text;
        const char* title;
    } cases[] = {
        {[] { throw DbError("The connection was lost."); }, "The connection was lost.", "Database Error"},
        {[] { throw std::runtime_error("disk full"); }, "disk full", "Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RunAction([&] {
            WaitCursor outer;
            WaitCursor inner;
            c.fail();
        });
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        ASSERT_FALSE(messages_->empty());
        EXPECT_EQ(messages_->last().text, c.text);
        EXPECT_EQ(messages_->last().title, c.title);
        EXPECT_EQ(messages_->last().icon, MsgIcon::Critical);
    }
}

#include "main_window_test.moc"
