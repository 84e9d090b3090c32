#include "runtime/Actions.h"
#include "app/MainMod.h"
#include "app/MenuCommands.h"
#include "app/MenuTable.h"
#include "runtime/forms/Form.h"
#include "app/forms/MainWindow.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include <QFile>
#include <QMenuBar>

using namespace oe;
using namespace oe::test;

namespace {

struct ExpectedItem {
    QString menu, control, caption;
    QStringList permissions;
    QString refusal;
};

// The menu items as the screens must show them, kept apart from the
// program's own table.
std::vector<ExpectedItem> expectedItems()
{
    QFile f(QStringLiteral(OE_TEST_SOURCE_DIR "/menu_items.tsv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<ExpectedItem> out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList c = line.split('\t');
        ExpectedItem e{c[0], c[1], c[2], {}, c[4]};
        if (c[3] != "-")
            e.permissions = c[3].split(" | ");
        out.push_back(e);
    }
    return out;
}

QString refusalText(const QString& kind)
{
    if (kind == "ViewScreen") return "You do not have permission to view this screen.";
    if (kind == "ViewReport") return "You do not have permission to view this report.";
    if (kind == "RunReport") return "You do not have permission to run this report.";
    if (kind == "ViewRecord") return "You do not have permission to view this record.";
    return {};
}

} // namespace

class MenuTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        main_ = new MainWindow();
        setMainWindow(main_);
        // Every target gets a stand-in action that records its runs.
        for (std::size_t i = 0; i < kMenuItemCount; ++i) {
            const QString target = QString::fromUtf8(kMenuItems[i].target);
            Actions::define(target, [this, target](const QVariantList& args) {
                ran_ << target;
                args_ = args;
            });
        }
        main_->setSignedIn(true);
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < kMenuItemCount; ++i)
            Actions::remove(QString::fromUtf8(kMenuItems[i].target));
        delete main_;
        DbTest::TearDown();
    }
    QAction* item(const QString& name) { return main_->findChild<QAction*>(name); }
    MainWindow* main_ = nullptr;
    QStringList ran_;
    QVariantList args_;
};

TEST_F(MenuTest, EveryItemHasItsCaptionPlaceAndPermissionRule)
{
    const auto expected = expectedItems();
    ASSERT_EQ(expected.size(), 203u);

    // Captions and order, menu by menu.
    std::map<QString, QStringList> captionsByMenu;
    for (const ExpectedItem& e : expected)
        captionsByMenu[e.menu] << e.caption;
    for (const auto& [menu, captions] : captionsByMenu) {
        SCOPED_TRACE(menu.toStdString());
        QMenu* m = main_->menuBar()->findChild<QMenu*>(menu);
        ASSERT_NE(m, nullptr);
        QStringList shown;
        for (QAction* a : m->actions())
            if (!a->menu())
                shown << a->text();
        EXPECT_EQ(shown, captions);
    }

    // A user without any permission: items that check one refuse with
    // their text and run nothing; the others run.
    signInAs("User");
    for (const ExpectedItem& e : expected) {
        SCOPED_TRACE(e.control.toStdString());
        QAction* a = item(e.control);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->parent()->objectName(), e.menu);
        messages_->clear();
        ran_.clear();
        a->trigger();
        if (e.permissions.isEmpty()) {
            EXPECT_TRUE(messages_->empty());
            EXPECT_EQ(ran_.size(), 1);
        } else {
            ASSERT_EQ(messages_->messages().size(), 1u);
            EXPECT_EQ(messages_->last().text, refusalText(e.refusal));
            EXPECT_EQ(messages_->last().title, "Invalid Permission");
            EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
            EXPECT_TRUE(ran_.isEmpty());
        }
    }

    // Each named permission alone lets its item through.
    for (const ExpectedItem& e : expected) {
        for (const QString& p : e.permissions) {
            SCOPED_TRACE((e.control + " with " + p).toStdString());
            signInAs("User", {p});
            messages_->clear();
            ran_.clear();
            item(e.control)->trigger();
            EXPECT_TRUE(messages_->empty());
            EXPECT_EQ(ran_.size(), 1);
        }
    }
}

TEST_F(MenuTest, AdministratorPassesEveryItem)
{
    signInAs("Admin");
    for (std::size_t i = 0; i < kMenuItemCount; ++i)
        item(QString::fromUtf8(kMenuItems[i].control))->trigger();
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(ran_.size(), qsizetype(kMenuItemCount));
}

TEST_F(MenuTest, FixedArgumentsReachTheProcedure)
{
    signInAs("Admin");
    const struct {
        const char* control;
        QVariantList args;
    } cases[] = {
        {"mnuFabricRollInventoryReportCheckedOutONly", {false, true, true}},
        {"mnuStyleBOMListingMissingDetails", {true, true}},
        {"mnuBundleTicketExportCushionFill", {false, QString("Cushion Fill")}},
        {"CustomerListingActive", {false, QString("")}},
        {"mnuBOMItemVendorReport", {QString("")}},
        {"mnuLoadedOnYardReport", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        item(c.control)->trigger();
        EXPECT_EQ(args_, c.args);
    }
}

TEST_F(MenuTest, RegisteringAnActionEnablesItsItem)
{
    const QString target = "frmOrderEntry";
    Actions::remove(target);
    EXPECT_FALSE(item("OrderEntry")->isEnabled());
    EXPECT_TRUE(item("OrderNavigator")->isEnabled());
    Actions::define(target, [](const QVariantList&) {});
    EXPECT_TRUE(item("OrderEntry")->isEnabled());
    main_->setSignedIn(false);
    EXPECT_FALSE(item("OrderEntry")->isEnabled());
    // Registered while signed out: enabled at sign-in, not before.
    Actions::remove(target);
    Actions::define(target, [](const QVariantList&) {});
    EXPECT_FALSE(item("OrderEntry")->isEnabled());
    main_->setSignedIn(true);
    EXPECT_TRUE(item("OrderEntry")->isEnabled());
    // Switching states changes the items' state only, never the items.
    EXPECT_EQ(main_->findChildren<QAction*>("OrderEntry").size(), 1);
    EXPECT_EQ(main_->findChildren<QAction*>("mnuFile_1").size(), 1);
}

TEST_F(MenuTest, CaptionsShowAmpersandsAsStored)
{
    EXPECT_EQ(item("mnuItemDetailUpholsteryRate")->text(), "Item Detail Upholstery Rate && Run Time");
    EXPECT_EQ(item("mnuItemDetailUpholsteryRate")->iconText(), "Item Detail Upholstery Rate & Run Time");
    EXPECT_EQ(item("mnuBackOrdersReport")->text(), "Back Orders & Unshipped Orders Report");
    EXPECT_EQ(item("SalesOrderBO")->text(), "Sales Order Back Order ");
    EXPECT_EQ(item("ShipmentNavigator")->text(), "Shipment Navgator");
}

TEST_F(MenuTest, ClearingCountScansAsksFirstAndMarksOnlyItsTables)
{
    RegisterAppActions();
    signInAs("User", {"Inventory Adjustment"});
    db().exec("INSERT INTO InventoryScanData (SN, Deleted) VALUES ('1', 0), ('2', NULL)");
    db().exec("INSERT INTO InventoryCountFinishedGoods (Deleted) VALUES (0)");
    db().exec("INSERT INTO InventoryCountFabric (SN, Deleted) VALUES (5, 0)");
    auto live = [&](const char* table) {
        return db().scalar(QString("SELECT COUNT(*) FROM %1 WHERE Deleted IS NULL OR Deleted <> 1").arg(table)).toInt();
    };

    messages_->answer(MsgResult::No);
    item("mnuClearInventoryScan")->trigger();
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().title, "Confirmation");
    EXPECT_EQ(messages_->last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages_->last().text, "This will remove all previous inventory scans from the 'Holding' table. "
                                      "This cannot be undone. Are you sure you want to continue?");
    EXPECT_EQ(live("InventoryScanData"), 2);

    messages_->answer(MsgResult::Yes);
    item("mnuClearInventoryScan")->trigger();
    EXPECT_EQ(live("InventoryScanData"), 0);
    EXPECT_EQ(live("InventoryCountFinishedGoods"), 0);
    EXPECT_EQ(live("InventoryCountFabric"), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM InventoryScanData").toInt(), 2);  // marked, not removed

    messages_->answer(MsgResult::Yes);
    item("mnuFabricRollClearPreviousInventoryScans")->trigger();
    EXPECT_EQ(live("InventoryCountFabric"), 0);
    EXPECT_EQ(messages_->messages().size(), 3u);  // no closing message
}

TEST_F(MenuTest, RebuildsWaitForTheirProcedures)
{
    RegisterAppActions();
    signInAs("Admin");
    main_->setSignedIn(true);
    EXPECT_FALSE(item("RebuildInventory")->isEnabled());
    int runs = 0;
    Actions::define("RebuildInventoryNumbers", [&runs](const QVariantList&) { ++runs; });
    EXPECT_TRUE(item("RebuildInventory")->isEnabled());
    messages_->answer(MsgResult::No);
    item("RebuildInventory")->trigger();
    EXPECT_EQ(runs, 0);
    messages_->answer(MsgResult::Yes);
    item("RebuildInventory")->trigger();
    EXPECT_EQ(runs, 1);
    Actions::remove("RebuildInventoryNumbers");
    // The fabric rebuild asks nothing.
    Actions::define("RebuildFabricInventoryNumbers", [&runs](const QVariantList&) { ++runs; });
    messages_->clear();
    item("mnuRebuildFabricInventoryNumbers")->trigger();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(messages_->empty());
    Actions::remove("RebuildFabricInventoryNumbers");
}
