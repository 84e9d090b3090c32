/*
 * Drives the administrative panel and the About screen through the main window's menus, checking
 * layout, permission refusals and closing. The fixture marks the main window signed in before each
 * test. It opens the panel by triggering the Administrative menu action and then looks the panel
 * up in the form registry. The button test defines a recording action for every panel target that
 * has none, clicks a fixed set of buttons, and removes those actions again. It then checks that a
 * button whose target has no action is disabled.
 */
#include "runtime/Actions.h"
#include "app/MainMod.h"
#include "app/MenuTable.h"
#include "app/Startup.h"
#include "runtime/forms/Form.h"
#include "app/forms/MainWindow.h"
#include "app/forms/RegisterActions.h"
#include "app/forms/frmAbout.h"
#include "app/forms/frmAdminMenu.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QLabel>
#include <QMenuBar>

using namespace oe;
using namespace oe::test;

class AdminPanelTest : public ScreenTest {
protected:
    // Runs the base set-up first so main_ exists, then marks it signed in; each test still picks
    // the user and rights with signInAs.
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
    }
    // Returns whatever frmAdminMenu the registry holds after the trigger, or nullptr if none
    // opened; calling it twice shows whether a second trigger reuses the open panel.
    frmAdminMenu* openPanel()
    {
        main_->menuBar()->findChild<QAction*>("Administrative")->trigger();
        return FormRegistry::instance().find<frmAdminMenu>();
    }
};

TEST_F(AdminPanelTest, ButtonsInScreenOrderWithTheirRefusals)
{
    // User is signed in with no rights listed, so the cases below show which buttons demand a
    // right and which open anyway.
    signInAs("User");
    frmAdminMenu* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowTitle(), "Administrative Items");
    // The loops below walk kAdminButtons by this count, so the table size and this check must
    // change together.
    ASSERT_EQ(kAdminButtonCount, 32u);
    // Left column top to bottom, then the right one.
    auto* first = control<QPushButton>(panel, "btnAdjustmentReasonEntry");
    auto* second = control<QPushButton>(panel, "btnBOMCategoryEntryEdit");
    auto* right = control<QPushButton>(panel, "Command13");
    EXPECT_EQ(first->x(), second->x());
    EXPECT_LT(first->y(), second->y());
    EXPECT_GT(right->x(), first->x());
    EXPECT_EQ(right->y(), first->y());
    EXPECT_EQ(control<QPushButton>(panel, "Command24")->text(), "Fabirc Vendor Entry/Edit");
    // Every button lies whole inside the window.
    for (QPushButton* b : panel->findChildren<QPushButton*>()) {
        SCOPED_TRACE(b->objectName().toStdString());
        // On failure prints the button's bottom edge against the panel height, e.g. "530 > 520"
        // for a button 10 pixels past the bottom.
        EXPECT_TRUE(panel->rect().contains(b->geometry())) << b->y() + b->height() << " > " << panel->height();
    }

    // Stand-in screens for the targets that are not built yet.
    QStringList opened;
    // A target that already has an action keeps it; each other target gets one that appends its
    // name to opened, so a click on it can be seen.
    for (std::size_t i = 0; i < kAdminButtonCount; ++i) {
        const QString target = QString::fromUtf8(kAdminButtons[i].target);
        if (!Actions::has(target))
            Actions::define(target, [&opened, target](const QVariantList&) { opened << target; });
    }
    const struct {
        const char* button;
        const char* refusal;  // empty: opens
    } cases[] = {
        {"btnCustomerNavigator", "You do not have permission to view this screen."},
        {"Command15", "You do not have permission to run this report."},
        {"Command7", "You do not have permission to view this screen."},
        {"btnShipLabelFormatEdit", "You do not have permission to view this screen."},
        {"Command1", ""},
        {"Command18", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        messages_->clear();
        opened.clear();
        // Registry size before the click, so a real screen opening shows up as a difference of
        // one.
        const int screens = FormRegistry::instance().count();
        click(control<QPushButton>(panel, c.button));
        // An empty refusal string means the button must open something; a non-empty one is the
        // exact message expected.
        if (*c.refusal) {
            ASSERT_EQ(messages_->messages().size(), 1u);
            EXPECT_EQ(messages_->last().text, c.refusal);
            EXPECT_EQ(messages_->last().title, "Invalid Permission");
            EXPECT_TRUE(opened.isEmpty());
        } else {
            EXPECT_TRUE(messages_->empty());
            // The stand-in ran, or the real screen opened.
            EXPECT_EQ(opened.size() + FormRegistry::instance().count() - screens, 1);
        }
    }
    // The recording actions hold a reference to opened, so they are removed while it is still
    // alive; frmUserEntry's action is kept.
    for (std::size_t i = 0; i < kAdminButtonCount; ++i)
        if (QString::fromUtf8(kAdminButtons[i].target) != "frmUserEntry")
            Actions::remove(QString::fromUtf8(kAdminButtons[i].target));
    // Without its screen a button is disabled.
    EXPECT_FALSE(control<QPushButton>(panel, "btnCustomerNavigator")->isEnabled());
    // Opening the panel again changes nothing.
    EXPECT_EQ(openPanel(), panel);
}

TEST_F(AdminPanelTest, AboutShowsVersionAndHasNoSystemInformation)
{
    // The formatter joins "Version ", the number with two decimals and the date text exactly as
    // given, blanks included.
    EXPECT_EQ(AboutVersionText(60.01, " 3/11/26 "), "Version 60.01 3/11/26 ");
    SetStartupValues("/opt/oe");
    main_->menuBar()->findChild<QAction*>("About")->trigger();
    frmAbout* about = FormRegistry::instance().find<frmAbout>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About Screen");
    EXPECT_EQ(control<QLabel>(about, "lblTitle")->text(), "Order Entry Software");
    EXPECT_EQ(control<QLabel>(about, "lblVersion")->text(), "Version 60.01 3/11/26 ");
    // Below "Designed and Written By:" the maker's five lines, in a shape;
    // two separator lines.
    auto* shape = control<QFrame>(about, "Shape1");
    // Only labels placed directly in the shape are counted, so the six lines are the heading plus
    // the maker's five.
    const QList<QLabel*> lines = shape->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0]->text(), "Designed and Written By:");
    EXPECT_TRUE(lines[4]->text().startsWith("Telephone"));
    EXPECT_TRUE(lines[5]->text().startsWith("Fax"));
    EXPECT_NE(about->findChild<QFrame*>("Line1_0"), nullptr);
    EXPECT_NE(about->findChild<QFrame*>("Line1_1"), nullptr);
    // The system information button shows a single message instead of opening anything.
    click(control<QPushButton>(about, "cmdSysInfo"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "System Information Is Unavailable At This Time");
    click(control<QPushButton>(about, "cmdOK"));
    // Lets the close finish before the registry is checked for the form.
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmAbout>(), nullptr);
}
