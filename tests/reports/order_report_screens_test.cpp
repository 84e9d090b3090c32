// The navigators' print buttons running their print-outs with the
// navigator's filters, and the open-order dialogs handing on their choices.
#include "items/ItemNavigator.h"
#include "report/ReportSupport.h"
#include "reports/forms/OrderReportDialogs.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/forms/GridView.h"
#include "support/ActionCapture.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QPushButton>

using namespace oe;
using namespace oe::report;
using namespace oe::test;

namespace {

// Drives the navigator forms and the open-order dialogs through their buttons, and checks what
// each hands on to the report layer. SetUp marks the main window signed in, pins the Clock, and
// seeds two customers with one open order each, plus one order line, one shipment and one shipment
// item per order; the order and shipment IDs are kept in creation order. The open helper signs in
// with the given permissions, runs the form's action by name and looks the form up in the
// FormRegistry. The viewed helper takes the single report host_ recorded, clears it, and returns
// one ID column, so each button press is measured on its own. The dialog tests use ActionCapture
// to record the arguments passed to a named report action.
class OrderReportScreens : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        SetSampleCompany();
        Clock::set(QDateTime(QDate(2024, 3, 20), QTime(9, 30)));
        acme = db().insert("INSERT INTO Customer (Name, Inactive) VALUES ('Acme Home', 0)");
        beta = db().insert("INSERT INTO Customer (Name, Inactive) VALUES ('Beta Living', 0)");
        sofa = db().insert("INSERT INTO Item (Name, NonInventory) VALUES ('Harbor Sofa', 0)");
        // Acme Home gets PO-100 and Beta Living gets PO-200. Both use the same SKU IDs 1, 2 and 3,
        // which the item-navigator test puts into its grid.
        for (auto [customer, number, date] : {std::tuple{acme, "PO-100", QDate(2024, 3, 1)}, {beta, "PO-200", QDate(2024, 3, 5)}}) {
            const qint64 o = db().insert("INSERT INTO Orders (CustomerID, OrderNumber, Status, OrderDate, Total) VALUES (:c, :n, 'Open', :d, 10)",
                                         {{":c", customer}, {":n", QString(number)}, {":d", date}});
            db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Quantity, Shipped)"
                      " VALUES (:o, 1, :i, 1, 2, 3, 'Harbor Sofa', 2, 0)",
                      {{":o", o}, {":i", sofa}});
            // Each shipment is dated three days after its order. Its tracking number is "T-" plus
            // the order number, so "T-PO-100" and "T-PO-200" differ only after "PO-".
            const qint64 s = db().insert("INSERT INTO Shipment (OrderID, CustomerID, ShipDate, TrackNumber) VALUES (:o, :c, :d, :t)",
                                         {{":o", o}, {":c", customer}, {":d", date.addDays(3)}, {":t", QString("T-") + number}});
            db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, 1, 1)", {{":s", s}, {":o", o}});
            orders << o;
            shipments << s;
        }
    }
    void TearDown() override
    {
        Clock::reset();
        ScreenTest::TearDown();
    }
    // Expects the action to run. It returns null when no form is registered under "oe::" plus the
    // form name, which is why callers assert on the result.
    Form* open(const char* form, const QStringList& permissions)
    {
        signInAs("User", permissions);
        EXPECT_TRUE(Actions::run(QString::fromLatin1(form)));
        return FormRegistry::instance().find(QStringLiteral("oe::") + form);
    }
    void press(QWidget* f, const char* button) { click(control<QPushButton>(f, QString::fromLatin1(button))); }
    // The report the last button previewed, and the IDs of its rows.
    QList<qint64> viewed(const char* definition, const QString& column = "ID")
    {
        // Exactly one report must have been viewed since the last call. Clearing the list keeps
        // the next press from seeing this one.
        EXPECT_EQ(host_.viewed.size(), 1u);
        if (host_.viewed.empty())
            return {};
        const auto r = host_.viewed.front();
        host_.viewed.clear();
        EXPECT_EQ(r->name(), QString(definition));
        QList<qint64> ids;
        for (int i = 0; i < r->rows().rowCount(); ++i)
            ids << r->rows().value(i, column).toLongLong();
        return ids;
    }

    qint64 acme = 0, beta = 0, sofa = 0;
    QList<qint64> orders, shipments;
    RecordingHost host_;
    ActionCapture capture;
};

TEST_F(OrderReportScreens, OrderNavigatorButtonsPrintTheOrdersOfItsFilters)
{
    Form* nav = open("frmOrderNavigator", {"Order Navigator"});
    ASSERT_TRUE(nav);
    // "200" matches only PO-200, so every print button must show that single order.
    control<QLineEdit>(nav, "txtOrderNumber")->setText("200");
    press(nav, "btnFind");
    const struct {
        const char* button;
        const char* definition;
        const char* idColumn;
    } buttons[] = {
        {"btnPrintSearch", "crptSalesOrderNavReport", "ID"},
        {"btnExportResultsLong", "crptSalesOrderNavReportLongExport", "ID"},
        {"btnPrintCSExport", "crptSalesOrderNavExportReport", "OrderID"},
        {"btnPrintSearchShort", "crptSalesOrderNavShortReport", "ID"},
        {"btnPrintSearchShortRep", "crptSalesOrderNavShortReport", "ID"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        press(nav, b.button);
        EXPECT_EQ(viewed(b.definition, b.idColumn), QList<qint64>({orders[1]}));
    }
}

TEST_F(OrderReportScreens, ShipmentNavigatorPrintsTheShipmentsOfItsFilters)
{
    Form* nav = open("frmShipmentNavigator", {"Shipment Navigator"});
    ASSERT_TRUE(nav);
    // "PO-1" matches only the first shipment's tracking number.
    control<QLineEdit>(nav, "txtTrackingNo")->setText("PO-1");
    press(nav, "btnFind");
    press(nav, "btnPrintSearch");
    EXPECT_EQ(viewed("crptShipmentNavReport"), QList<qint64>({shipments[0]}));
}

TEST_F(OrderReportScreens, PurchaseOrderNavigatorPrintsThePurchaseOrdersOfItsFilters)
{
    const qint64 vendor = db().insert("INSERT INTO Vendor (Name) VALUES ('Zinc Frames')");
    QList<qint64> pos;
    for (const char* status : {"Open", "Closed"})
        pos << db().insert("INSERT INTO PurchaseOrder (VendorID, PODate, Status) VALUES (:v, :d, :s)",
                           {{":v", vendor}, {":d", QDate(2024, 3, 19)}, {":s", QString(status)}});
    Form* nav = open("frmPurchaseOrderNavigator", {"Purchase Order Navigator"});
    ASSERT_TRUE(nav);
    // The PO number box takes the closed purchase order's ID, and only that one is printed.
    control<QLineEdit>(nav, "txtPONumber")->setText(QString::number(pos[1]));
    press(nav, "btnFind");
    press(nav, "btnPrintSearch");
    EXPECT_EQ(viewed("crptPurchaseOrderNavReport"), QList<qint64>({pos[1]}));
}

TEST_F(OrderReportScreens, ItemNavigatorPrintsTheOpenOrdersOfTheCurrentSku)
{
    Form* nav = open("frmItemNavigator", {"Item Navigator"});
    ASSERT_TRUE(nav);
    // The grid is filled by hand. Row 1 holds the style and the size and color IDs that both
    // seeded order lines use.
    Grid& g = *control<GridView>(nav, "vsfgItems")->grid();
    g.setCols(NavCol::Count);
    g.setRows(2);
    g.setTextMatrix(1, NavCol::Item, "Harbor Sofa");
    g.setTextMatrix(1, NavCol::ID, QString::number(sofa));
    g.setTextMatrix(1, NavCol::Size1ID, "1");
    g.setTextMatrix(1, NavCol::Size2ID, "2");
    g.setTextMatrix(1, NavCol::ColorID, "3");
    g.setRow(1);
    press(nav, "btnPrintSO");
    ASSERT_EQ(host_.viewed.size(), 1u);
    // The report carries the chosen style's name in its txtStyle text.
    EXPECT_EQ(host_.viewed.front()->text("txtStyle"), "Harbor Sofa");
    EXPECT_EQ(viewed("crptItemNavSOReport"), orders);

    // No order line uses color 4, so the report is still shown but has no rows.
    g.setTextMatrix(1, NavCol::ColorID, "4");  // another SKU
    press(nav, "btnPrintSO");
    EXPECT_EQ(viewed("crptItemNavSOReport"), QList<qint64>());
}

TEST_F(OrderReportScreens, BackOrderDialogPassesTheStatusListOfItsBoxes)
{
    // Records the arguments passed to ShowBackOrdersReport.
    capture("ShowBackOrdersReport");
    auto* d = FormRegistry::instance().load<frmBackOrderUnshippedOrderReport>();
    EXPECT_EQ(d->windowTitle(), "Back Orders & Unshipped Orders Report");
    const struct {
        bool open, partial;
        const char* list;
    } cases[] = {
        {true, true, "'Partially Shipped','Open'"},
        {true, false, "'Open'"},
        {false, true, "'Partially Shipped'"},
        {false, false, "''"},
    };
    // These two boxes stay ticked across all cases, so only the status list varies among the
    // captured arguments.
    d->check("chkCustServ")->setValue(1);
    d->check("chkOnlyOrdersThatAreFullyRun")->setValue(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        capture.calls.clear();
        d->check("chkOpen")->setValue(c.open ? 1 : 0);
        d->check("chkPartiallyShipped")->setValue(c.partial ? 1 : 0);
        press(d, "btnOK");
        ASSERT_EQ(capture.calls.size(), 1u);
        // The arguments are the quoted status list followed by three flags.
        EXPECT_EQ(capture.calls[0].second, (QVariantList{QString(c.list), true, false, true}));
    }
}

TEST_F(OrderReportScreens, OpenOrderDetailDialogPassesTheEntryDatesOnlyWhenTicked)
{
    capture("ShowOpenOrdersByDetailReport");
    signInAs("User", {"Sales By Customer"});
    auto* d = FormRegistry::instance().load<frmOpenOrdersByDetailReport>();
    // The hide-C/S box starts out ticked.
    EXPECT_EQ(d->check("chkHideCS")->Value(), 1);
    d->date("dtStart")->setValue(QDate(2024, 3, 1));
    d->date("dtStart2")->setValue(QDate(2023, 1, 2));
    press(d, "btnOK");
    ASSERT_EQ(capture.calls.size(), 1u);
    // The range runs from dtStart to today's Clock day. While the entry-date box is unticked,
    // dtStart2 is ignored and both entry dates are passed as empty strings.
    EXPECT_EQ(capture.calls[0].second, (QVariantList{"3/1/2024", "3/20/2024", QString(), QString(), true}));
    d->check("chkCustomerEntryDate")->setValue(1);
    d->check("chkHideCS")->setValue(0);
    press(d, "btnOK");
    ASSERT_EQ(capture.calls.size(), 2u);
    // Once ticked, the entry range runs from dtStart2 to today, and the unticked hide-C/S box
    // passes false.
    EXPECT_EQ(capture.calls[1].second, (QVariantList{"3/1/2024", "3/20/2024", "1/2/2023", "3/20/2024", false}));

    // Without its permission nothing runs.
    signInAs("User", {});
    // The dialog is still open, but the new sign-in lacks the permission, so the press records no
    // further call.
    press(d, "btnOK");
    EXPECT_EQ(capture.calls.size(), 2u);
    EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.");
}

} // namespace
