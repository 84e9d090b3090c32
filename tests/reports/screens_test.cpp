// The listings from their menu items, and the report dialog frame through
// the dialogs declared on it.
#include "app/MenuTable.h"
#include "report/ReportSupport.h"
#include "reports/forms/ReportDialogs.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Settings.h"
#include "runtime/TypeAhead.h"
#include "support/ActionCapture.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QKeyEvent>

using namespace oe;
using namespace oe::report;
using namespace oe::test;

namespace {

// Seeds four customers, two locations and four items in unsorted order, and fixes the clock at
// 9:30 on 2/27/2026, so that name sorting and date presets can be checked exactly. The tests then
// drive menu actions and report dialogs as a user would. They read results from three places: the
// messages raised, the reports handed to host_ (host_.viewed), and the procedure calls that
// capture records for names registered with it. signInAs replaces the user's permissions before
// each trigger, so every permission check sees only the grant given just before it.
class ReportScreens : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        SetSampleCompany();
        // Dialog date presets compare against this day, and Clock::advance moves from it to expire
        // type-ahead input.
        Clock::set(QDateTime(QDate(2026, 2, 27), QTime(9, 30)));
        // The names are out of order, so a combo that starts with Abbot Living after its first
        // entry shows that the list is sorted by name.
        for (const char* n : {"Beta Home", "Acme Sofas", "Abbot Living", "Cedar House"})
            db().exec("INSERT INTO Customer (Name, Inactive) VALUES (:n, 0)", {{":n", QString(n)}});
        for (const char* n : {"North Dock", "Main Warehouse"})
            db().exec("INSERT INTO Location (Name) VALUES (:n)", {{":n", QString(n)}});
        // Sorted, these run Abbey, Alder, Birch, Harbor; the type-ahead and price list tests
        // depend on those first letters and that order.
        for (const char* n : {"Harbor Sofa", "Alder Chair", "Abbey Loveseat", "Birch Ottoman"})
            db().exec("INSERT INTO Item (Name, InActive) VALUES (:n, 0)", {{":n", QString(n)}});
    }
    void TearDown() override
    {
        // Puts the real clock back so the fixed time does not carry into other tests.
        Clock::reset();
        ScreenTest::TearDown();
    }
    // The table name is pasted into the SQL, so only literal table names are passed; a name with
    // no row converts to 0.
    qint64 idOf(const QString& table, const QString& name)
    {
        return db().scalar("SELECT ID FROM " + table + " WHERE Name = :n", {{":n", name}}).toLongLong();
    }
    // Sends a press with key code 0 that carries only text, straight to the widget, so type-ahead
    // handling sees the letter before the call returns.
    void key(QWidget* w, const QString& text)
    {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(w, &e);
    }

    // Collects each report definition the screens hand over for viewing; tests clear it between
    // runs.
    RecordingHost host_;
    // Records the name and argument list of each registered procedure that is called, instead of
    // running it.
    ActionCapture capture;
};

// Scans the menu table for the first entry whose target and args both match exactly; args defaults
// to empty, so entries with arguments are found only by passing them, and no match gives nullptr.
const MenuItemSpec* menuItem(const char* target, const char* args = "")
{
    for (size_t i = 0; i < kMenuItemCount; ++i)
        if (QString(kMenuItems[i].target) == target && QString(kMenuItems[i].args) == args)
            return &kMenuItems[i];
    return nullptr;
}

} // namespace

TEST_F(ReportScreens, EveryListingMenuItemRunsItsReportWithItsPermission)
{
    const struct {
        const char* target;
        const char* args;
        const char* definition;
        const char* permission;  // held by the user who may run it
    } cases[] = {
        {"ShowCustomerListingReport", "true,''", "crptCustomerListing", "Customer Listing Report"},
        {"ShowCustomerListingReport", "false,''", "crptCustomerListing", "Customer Listing Report"},
        {"ShowCustomerHoldListingReport", "", "crptCustomerContactHold", "Customer Listing Report"},
        {"ShowCustomerContactReport", "", "crptCustomerContact", "Customer Listing Report"},
        {"ShowCustomerContactAmpTabReport", "", "crptCustomerContactAmpTap", "Customer Listing Report"},
        {"ShowCustomerPriceHistoryReport", "", "crptCustomerPriceHistoryReport", "Customer Price History Report"},
        {"ShowLocationListingReport", "", "crptLocationListing", "Location Listing Report"},
        {"ShowSalesRepListingReport", "", "crptSalesRepListing", "Sales Rep Listing Report"},
        {"ShowCategoryListingReport", "", "crptCategoryListing", "Category Listing Report"},
        {"ShowItemSize1ListingReport", "", "crptItemSize1Listing", "Category Listing Report"},
        {"ShowItemSize2ListingReport", "", "crptItemSize2Listing", "Category Listing Report"},
        {"ShowItemColorListingReport", "", "crptItemColorListing", "Category Listing Report"},
        {"ShowTermsListingReport", "", "crptTermsListing", "Terms Listing Report"},
        {"ShowUserPrivilegeListReport", "", "crptUserPrivilegeList", "User/Privilege Listing Report"},
        {"ShowVendorListingReport", "", "crptVendorListing", "Vendor Listing Report"},
        {"ShowAPContactReport", "", "crptAPContactReport", "AP Contact Report"},
        {"ShowItemDetailReport", "", "crptItemDetailReport", "Item Detail Report"},
    };
    // Each menu item runs twice: once with its own permission, which must show exactly its
    // definition, and once with an unrelated one, which must refuse.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.args);
        const MenuItemSpec* item = menuItem(c.target, c.args);
        ASSERT_TRUE(item);
        QAction* a = action(item->control);
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isEnabled());

        // Only the permission under test is granted, so a report that checks a different name
        // fails here.
        signInAs("User", {c.permission});
        host_.viewed.clear();
        messages_->clear();
        a->trigger();
        // Streams the unexpected message text on failure so the broken case is readable.
        EXPECT_TRUE(messages_->empty()) << (messages_->empty() ? "" : messages_->last().text.toStdString());
        ASSERT_EQ(host_.viewed.size(), 1u);
        EXPECT_EQ(host_.viewed.front()->name(), QString(c.definition));

        // No listing needs Sales By Rep, so every case must raise exactly one Invalid Permission
        // message and view nothing.
        signInAs("User", {"Sales By Rep"});
        host_.viewed.clear();
        a->trigger();
        // Messages are not cleared before this run; a count of one holds because the granted run
        // was expected to leave none.
        ASSERT_EQ(messages_->messages().size(), 1u);
        EXPECT_EQ(messages_->last().title, "Invalid Permission");
        EXPECT_TRUE(host_.viewed.empty());
    }
    // The customer price history menu refuses with its own text.
    signInAs("User");
    messages_->clear();
    // The entry with empty args is the only one for this target.
    action(menuItem("ShowCustomerPriceHistoryReport")->control)->trigger();
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
}

TEST_F(ReportScreens, DialogFillsItsListsWithFirstEntriesAndPresetsToday)
{
    auto* f = FormRegistry::instance().load<frmSalesByCustomer>();
    EXPECT_EQ(f->windowTitle(), "Sales By Customer/Invoice Report");
    auto* customers = control<ComboBox>(f, "cmbCustomer");
    auto* ids = control<ComboBox>(f, "cmbCustomerID");
    ASSERT_TRUE(customers && ids);
    // The hidden id combo runs parallel to the names: index 0 holds an empty id for the All row,
    // and index 1 holds Abbot Living's id.
    EXPECT_FALSE(ids->isVisible());
    // Five entries: the All row plus the four seeded customers.
    EXPECT_EQ(customers->ListCount(), 5);
    EXPECT_EQ(customers->List(0), "**All Customers**");
    EXPECT_EQ(customers->List(1), "Abbot Living");  // by name
    EXPECT_EQ(customers->Text(), "**All Customers**");
    EXPECT_EQ(ids->List(0), "");
    EXPECT_EQ(ids->List(1), QString::number(idOf("Customer", "Abbot Living")));
    // Both dates come from the fixed clock, not the system date.
    EXPECT_EQ(control<DatePicker>(f, "dtStart")->Value(), QDate(2026, 2, 27));
    EXPECT_EQ(control<DatePicker>(f, "dtEnd")->Value(), QDate(2026, 2, 27));
    EXPECT_EQ(control<CheckBox>(f, "chkDetail")->Value(), 0);
    EXPECT_EQ(control<QPushButton>(f, "btnOK")->text(), "Ok");
    EXPECT_EQ(control<QPushButton>(f, "btnCancel")->text(), "Cancel");
}

TEST_F(ReportScreens, OkChecksThePermissionThenCallsTheChosenProcedure)
{
    // Both procedures are registered, so whichever one the detail check picks is recorded rather
    // than run.
    capture("ShowSalesByCustomerReport");
    capture("ShowSalesByCustomerDetailReport");
    auto* f = FormRegistry::instance().load<frmSalesByCustomer>();
    auto* ok = control<QPushButton>(f, "btnOK");

    // With no permissions, OK stops at the check: one exclamation message and no call.
    signInAs("User");
    click(ok);
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(capture.calls.empty());

    signInAs("User", {"Sales By Customer"});
    click(ok);  // every filter left at its first entry
    ASSERT_EQ(capture.calls.size(), 1u);
    EXPECT_EQ(capture.calls[0].first, "ShowSalesByCustomerReport");
    // The arguments are customer id, location id, location text, start and end dates in M/D/YYYY
    // form without zero padding. First entries give empty ids, yet the location text stays **All
    // Locations**.
    EXPECT_EQ(capture.calls[0].second, QVariantList({"", "", "**All Locations**", "2/27/2026", "2/27/2026"}));

    control<ComboBox>(f, "cmbCustomer")->setText("Cedar House");
    control<ComboBox>(f, "cmbLocation")->setText("North Dock");
    control<DatePicker>(f, "dtStart")->setValue(QDate(2026, 1, 1));
    // Ticking detail switches to the detail procedure, which takes six more booleans; only the
    // fifth is true here, matching chkDetail.
    control<CheckBox>(f, "chkDetail")->setValue(1);
    click(ok);
    ASSERT_EQ(capture.calls.size(), 2u);
    EXPECT_EQ(capture.calls[1].first, "ShowSalesByCustomerDetailReport");
    EXPECT_EQ(capture.calls[1].second, QVariantList({QString::number(idOf("Customer", "Cedar House")), QString::number(idOf("Location", "North Dock")),
                                              "North Dock", "1/1/2026", "2/27/2026", false, false, false, false, true, false}));
    // The dialog stays open with its choices for another run.
    EXPECT_EQ(FormRegistry::instance().find<frmSalesByCustomer>(), f);
    EXPECT_EQ(control<ComboBox>(f, "cmbCustomer")->Text(), "Cedar House");
    // Cancel, unlike OK, closes the dialog; after settle() the registry no longer finds it.
    click(control<QPushButton>(f, "btnCancel"));
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmSalesByCustomer>(), nullptr);
}

TEST_F(ReportScreens, TypeAheadSearchesTheListFromTheFirstLetters)
{
    const double delay = RuntimeSettings::KeyPressDelay;
    // A delay of 1 groups keys typed at the same clock time; the saved value is restored below.
    RuntimeSettings::KeyPressDelay = 1;
    // Clears letters typed in earlier tests so the first key starts a new prefix.
    ResetTypeAheadState();
    auto* f = FormRegistry::instance().load<frmItemHistoryReport>();
    auto* items = control<ComboBox>(f, "cmbItem");
    // This combo has no All entry, so nothing is selected until a key is typed.
    EXPECT_EQ(items->ListIndex(), -1);  // no first entry: nothing chosen
    key(items, "a");
    key(items, "b");
    // "a" then "b" with no time between build the prefix "ab"; the first item name starting with
    // it is Abbey Loveseat.
    EXPECT_EQ(items->Text(), "Abbey Loveseat");
    // Moving the clock past the delay ends the prefix, so the next "b" matches Birch Ottoman on
    // its own.
    Clock::advance(5000);
    key(items, "b");
    EXPECT_EQ(items->Text(), "Birch Ottoman");
    key(items, "z");  // no match leaves the choice
    EXPECT_EQ(items->Text(), "Birch Ottoman");
    RuntimeSettings::KeyPressDelay = delay;

    // Only the item chosen: the dialog's own check.
    signInAs("User", {"Item History Report"});
    capture("ShowItemHistoryReport");
    click(control<QPushButton>(f, "btnOK"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    // The location is still unchosen, so the dialog's own check refuses, with no icon, even though
    // permission is granted.
    EXPECT_EQ(messages_->last().text, "You must select an Item and Location.");
    EXPECT_EQ(messages_->last().title, "Invalid Selection");
    EXPECT_EQ(messages_->last().icon, MsgIcon::None);
    EXPECT_TRUE(capture.calls.empty());
    control<ComboBox>(f, "cmbLocation")->setText("Main Warehouse");
    click(control<QPushButton>(f, "btnOK"));
    ASSERT_EQ(capture.calls.size(), 1u);
    // The arguments are item id, item name, location id and location name.
    EXPECT_EQ(capture.calls[0].second, QVariantList({QString::number(idOf("Item", "Birch Ottoman")), "Birch Ottoman",
                                              QString::number(idOf("Location", "Main Warehouse")), "Main Warehouse"}));
}

TEST_F(ReportScreens, PriceListDialogRunsThePriceListOfTheChosenStyles)
{
    auto* f = FormRegistry::instance().load<frmItemPriceListReport>();
    auto* list = control<ListBox>(f, "lstItem");
    ASSERT_TRUE(control<ListBox>(f, "lstID"));
    // This dialog declares no select buttons, unlike the built dialog in the last test.
    EXPECT_EQ(f->findChild<QPushButton*>("btnSelectAll"), nullptr);
    // OK with nothing selected gives a message and views no report.
    click(control<QPushButton>(f, "btnOK"));
    EXPECT_EQ(messages_->last().text, "You must select an Item.");
    EXPECT_TRUE(host_.viewed.empty());

    for (int i : {2, 0, 1})  // Birch, Abbey, Alder: in list order whatever the order of the picks
        list->setSelected(i, true);
    const QString ids = QString::number(idOf("Item", "Abbey Loveseat")) + "," + QString::number(idOf("Item", "Alder Chair")) + ","
                        + QString::number(idOf("Item", "Birch Ottoman"));
    // listIds joins the selected ids with commas in list order, not in the order they were picked.
    EXPECT_EQ(static_cast<ReportDialog*>(f)->listIds("lstItem"), ids);
    click(control<QPushButton>(f, "btnOK"));
    ASSERT_EQ(host_.viewed.size(), 1u);
    EXPECT_EQ(host_.viewed.front()->name(), "crptItemListing");
    // One row for each of the three chosen styles.
    EXPECT_EQ(host_.viewed.front()->rows().rowCount(), 3);
}

TEST_F(ReportScreens, SelectAllNoneAndFirstEntriesHeldAsText)
{
    // A dialog is built straight from a spec, so the test controls its combos, lists, checks and
    // calls.
    DialogSpec s;
    s.caption = "Open Items By Style";
    s.combos = {{"cmbItem", "Item", Lists::Styles, true, true}};
    s.lists = {{"lstLocation", "Locations", Lists::Locations}};
    // chkA names chkB as the check it clears; chkB starts ticked.
    s.checks = {{"chkA", "A", false, {"chkB"}}, {"chkB", "B", true}};
    s.calls = {{{}, "ShowOpenItems", {IdOf("cmbItem"), IdsOf("lstLocation"), CheckOf("chkA"), CheckOf("chkB")}}};
    ReportDialog d(s);
    // Called directly because this dialog is built on the stack, not loaded through FormRegistry.
    d.Form_Load();
    capture("ShowOpenItems");
    auto* list = control<ListBox>(&d, "lstLocation");
    click(control<QPushButton>(&d, "btnSelectAll"));
    for (int i = 0; i < list->ListCount(); ++i)
        EXPECT_TRUE(list->Selected(i));
    QStringList all;
    // Ordered by name to match the list's order, so all ids selected join in the same order.
    for (const Row& r : db().all("SELECT ID FROM Location ORDER BY Name"))
        all << r["ID"].toString();
    EXPECT_EQ(d.listIds("lstLocation"), all.join(','));
    click(control<QPushButton>(&d, "btnSelectNone"));
    EXPECT_EQ(d.listIds("lstLocation"), "");
    control<CheckBox>(&d, "chkA")->setValue(1);  // clears B
    click(control<QPushButton>(&d, "btnOK"));
    ASSERT_EQ(capture.calls.size(), 1u);
    // IdOf on a combo left at its first entry passes the text **All Items**, not the empty id the
    // customer combo gave. The checks pass A as true and B as false because ticking A cleared B.
    EXPECT_EQ(capture.calls[0].second, QVariantList({"**All Items**", "", true, false}));
}
