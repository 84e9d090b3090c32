// A main window whose menu items are made after its first frame has, from
// the moment they are needed on, the very menus a window that made them
// with itself has in the same state: the same items, captions, places and
// enabled states.
#include "app/forms/MainWindow.h"
#include "app/forms/RegisterActions.h"
#include "runtime/Actions.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include <QMenuBar>
#include <functional>

using namespace oe;
using namespace oe::test;

namespace {

// Every title, item and submenu of the menu bar, depth first, with its
// object name, caption and whether it is enabled.
QStringList menuTree(MainWindow& w)
{
    QStringList out;
    const std::function<void(const QList<QAction*>&, const QString&)> walk = [&](const QList<QAction*>& actions,
                                                                                 const QString& indent) {
        for (QAction* a : actions) {
            out << QStringLiteral("%1%2 \"%3\" %4")
                       .arg(indent, a->objectName(), a->text(), a->isEnabled() ? "on" : "off");
            if (a->menu())
                walk(a->menu()->actions(), indent + "  ");
        }
    };
    walk(w.menuBar()->actions(), {});
    return out;
}

class MenuItemsLaterTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        RegisterAllActions();
    }
};

TEST_F(MenuItemsLaterTest, ItemsMadeLaterMatchItemsMadeWithTheWindow)
{
    struct Case {
        const char* name;
        // Brings both windows into one state; the later one's items are
        // made by what the state needs.
        std::function<void(MainWindow&)> state;
    };
    const Case cases[] = {
        {"signed out, then the first frame",
         [](MainWindow& w) {
             w.setSignedIn(false);
             w.show();
             settle();
         }},
        {"signed in before any frame",
         [](MainWindow& w) {
             w.setSignedIn(false);
             w.setSignedIn(true);
         }},
        {"signed in, out and in again after the first frame",
         [](MainWindow& w) {
             w.setSignedIn(false);
             w.show();
             settle();
             w.setSignedIn(true);
             w.setSignedIn(false);
             w.setSignedIn(true);
         }},
        {"a menu about to open while signed out",
         [](MainWindow& w) {
             w.setSignedIn(false);
             emit w.menuTitle(QStringLiteral("Reports"))->aboutToShow();
         }},
        {"counted before any state is set", [](MainWindow& w) { w.disabledItemCount(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow now;
        MainWindow later(nullptr, MainWindow::MenuItems::AfterFirstFrame);
        EXPECT_FALSE(later.menuItemsBuilt());
        c.state(now);
        c.state(later);
        EXPECT_TRUE(later.menuItemsBuilt());
        const QStringList expected = menuTree(now);
        EXPECT_GT(expected.size(), 200);
        EXPECT_EQ(menuTree(later), expected);
        EXPECT_EQ(later.disabledItemCount(), now.disabledItemCount());
    }
}

// Until then the signed-out window shows its titles and File menu as the
// full one does.
TEST_F(MenuItemsLaterTest, BeforeTheItemsTheTitlesAndFileMenuAreThoseOfTheFullWindow)
{
    MainWindow later(nullptr, MainWindow::MenuItems::AfterFirstFrame);
    later.setSignedIn(false);
    ASSERT_FALSE(later.menuItemsBuilt());
    MainWindow now;
    now.setSignedIn(false);
    QStringList titles, fullTitles;
    for (QAction* a : later.menuBar()->actions())
        titles << QStringLiteral("%1 %2").arg(a->text(), a->isEnabled() ? "on" : "off");
    for (QAction* a : now.menuBar()->actions())
        fullTitles << QStringLiteral("%1 %2").arg(a->text(), a->isEnabled() ? "on" : "off");
    EXPECT_EQ(titles, fullTitles);
    QStringList file;
    for (QAction* a : later.menuTitle(QStringLiteral("File"))->actions())
        file << QStringLiteral("%1 %2").arg(a->text(), a->isEnabled() ? "on" : "off");
    EXPECT_EQ(file, QStringList({"Setup on", "Log Off off", "Exit on"}));

    // A target registered while signed out counts from sign-in, whether
    // the items were made before or at the sign-in.
    Actions::remove(QStringLiteral("frmOrderEntry"));
    later.show();
    settle();
    ASSERT_TRUE(later.menuItemsBuilt());
    EXPECT_FALSE(later.findChild<QAction*>(QStringLiteral("OrderEntry"))->isEnabled());
    Actions::define(QStringLiteral("frmOrderEntry"), [](const QVariantList&) {});
    EXPECT_FALSE(later.findChild<QAction*>(QStringLiteral("OrderEntry"))->isEnabled());
    later.setSignedIn(true);
    now.setSignedIn(true);
    EXPECT_TRUE(later.findChild<QAction*>(QStringLiteral("OrderEntry"))->isEnabled());
    EXPECT_EQ(menuTree(later), menuTree(now));
}

} // namespace
