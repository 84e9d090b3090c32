// The main screens on the smallest screen they are used on (1366 x 768) and
// on a larger one: each window lies wholly inside the main
// window's area, is no smaller than its controls need (so nothing is
// squeezed or has to be scrolled to), and no shown button, combo box or list
// box is narrower than its text.
#include "app/forms/Gui.h"
#include "runtime/Actions.h"
#include "runtime/Messages.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

using namespace oe;
using namespace oe::test;

namespace {

// Fixture for the screen checks: SetUp signs in and stores rows whose names are as long as real
// ones, and screen() gives the main window a chosen screen size before any window is opened.
class ScreenFitTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Signed in as an administrator before any screen is opened, so each screen opens under an
        // Admin user.
        signInAs("Admin");
        // Entries as long as a user's, for the combo boxes to show whole.
        for (const char* name : {"Blue Ridge Home Furnishings Company", "Alder Decor #18"})
            db().exec("INSERT INTO Customer (Name, Inactive) VALUES (:n, 0)", {{":n", QString::fromLatin1(name)}});
        // One location and one term, each with a name of everyday length, so the combo boxes fed
        // from these tables hold an entry to be measured.
        db().exec("INSERT INTO Location (Name) VALUES (:n)", {{":n", QStringLiteral("Default Location")}});
        db().exec("INSERT INTO Term (Name) VALUES (:n)", {{":n", QStringLiteral("Standard Net 30")}});
    }
    // The main window maximised on a screen of that size: less the main
    // window's own title bar.
    void screen(int width, int height)
    {
        // Any maximised state is cleared first so that the resize below, and not the window
        // manager, decides the size.
        main_->setWindowState(Qt::WindowNoState);
        // For 1366 x 768 this gives a main window of 1366 x 744.
        main_->resize(width, height - 24);
        // The new size has to be laid out before the caller reads the viewport size of the MDI
        // area.
        settle();
    }
};

// The shown controls narrower than their text needs, by name.
std::string clipped(Form* f)
{
    // Buttons are measured against sizeHint, which covers their whole text, while combo boxes and
    // list boxes are measured against minimumSizeHint; hidden controls are skipped.
    QStringList out;
    for (QPushButton* b : f->findChildren<QPushButton*>())
        if (b->isVisible() && b->width() < b->sizeHint().width())
            out << b->objectName() + " \"" + b->text() + "\"";
    for (QComboBox* c : f->findChildren<QComboBox*>())
        if (c->isVisible() && c->width() < c->minimumSizeHint().width())
            out << c->objectName();
    // A list box counts as clipped when it falls short in either width or height.
    for (ListBox* l : f->findChildren<ListBox*>())
        if (l->isVisible() && (l->width() < l->minimumSizeHint().width() || l->height() < l->minimumSizeHint().height()))
            out << l->objectName();
    // Names are joined with commas, so an empty string means nothing is clipped; the test compares
    // the result with "" so that any failure prints the names.
    return out.join(", ").toStdString();
}

} // namespace

TEST_F(ScreenFitTest, MainScreensFitTheScreenWithNothingClipped)
{
    // The first size is the smallest screen in use; the second checks that a larger screen still
    // keeps every window inside its room.
    const QSize sizes[] = {{1366, 768}, {1600, 1000}};
    // One screen per line, so screens added side by side merge cleanly.
    const char* const screens[] = {
        "frmOrderEntry",
        "frmShipmentEntry3",
        "frmShipmentEntryCS",
        "frmShipmentEntry",
        "frmShipmentEntry2",
        "frmOrderNavigator",
        "frmInvoiceNavigator",
        "frmShipmentNavigator",
        "frmItemNavigator",
        "frmFinishedGoodsNavigator",
        "frmCustomerNavigator",
        "frmShipScheduleNavigator",
        "frmCommissionNav",
        "frmOrderReqNavigator",
        "frmScheduleNavigator",
        "frmEmployeePointNavigator",
        "frmProductionNavigator",
        "frmProductionFrameEntry",
        "frmPurchaseOrderEntry",
        "frmBundleTicketGenerator",
        "frmTavrinSync",
        "frmQBSync",
        "frmFabricRollFunctions",
        "frmFrameTicketGenerator2",
        "frmFrameTicketNavigator2",
        "frmFrameTicketGenerator",
        "frmFrameTicketNavigator",
        "frmFabricRollEntryEdit",
        "frmFabricRollNavigator",
        "frmInventoryAdjustmentNew",
        "frmInventoryAdjustmentNew2",
        "frmInventoryAdjustmentFabric",
        "frmInventoryAdjustmentBOM",
        "frmInventoryAdjustment",
        "frmPurchaseOrderNavigator",
        "frmOrderProductionScheduleReport",
        "frmScheduleOrderReport",
        "frmScheduleCutReport",
        "frmUncutItemsReport",
        "frmFrameWIPReport",
        "frmFramePolyLegUsedReport",
        "frmSchedulePOGenerator",
        "frmBomNavigator",
        "frmBomUsageNavigator",
        "frmBomNavigatorNew",
        "frmEmployeeProductionTimeScan",
        "frmStyleCostingSetup",
        "frmStyleCosting",
        "frmScheduleLaborCosting",
        "frmCutPayRates",
        "frmAvailableInventoryWithSNReport",
        "frmAvailableInventoryReport",
        "frmAvailableInventoryWithDetailReport",
        "frmExtraStockReport",
        "frmInventoryLocationReport",
        "frmInventoryCheckInReport",
        "frmDeletedFinishedGoodsReport",
        "frmInventoryScanErrorReport",
        "frmReorderReport",
        "frmBOMInventoryReport",
        "frmBOMRequirementsByCustomerReport",
        "frmBOMAdjustmentsReport",
        "frmInvenotryBOMCostByCategoryReport",
        "frmFabricUsageReport",
        "frmCostedBOMReport",
        "frmBOMWhereUsedReport",
        "frmBOMCategoryMissingFromStyleReport",
        "frmBOMItemByVendorReport",
        "frmBOMItemVendorExpiringReport",
        "frmItemHistoryReport",
        "frmProductionFrameReport",
        "frmProductionCutReport",
        "frmProductionPayUpholsteryReport",
        "frmProductionPayDataReport",
        "frmProductionKitUsageReport",
        "frmBundleTicketPaySummaryReport",
        "frmBundleTicketExportReport",
        "frmSNCustomLabelReprint",
        "frmBCShip",
        "frmShipmentScan2",
        "frmDailyProductionReport",
        "frmStyleRunTimeReport",
        "frmSKURunTimeLogReport",
        "frmEOLIssuesReport",
        "frmProductionDaysReport",
        "frmStagerProductionReport",
        "frmStyleCoverPatternCutHistoryReport",
        "frmUpholsteryLinePullSheetReport",
    };
    // Sizes form the outer loop, so every screen is opened once at each size.
    for (const QSize& size : sizes) {
        screen(size.width(), size.height());
        // Read after screen() has settled, so this is the viewport space the subwindows get at
        // this size.
        const QSize room = FormRegistry::instance().area()->viewport()->size();
        for (const char* target : screens) {
            // Failures are labelled with the screen and size, for example "frmOrderEntry at
            // 1366x768".
            SCOPED_TRACE(QString("%1 at %2x%3").arg(target).arg(size.width()).arg(size.height()).toStdString());
            // ASSERT stops the test at a screen whose action does not run, since there would be no
            // form to measure.
            ASSERT_TRUE(Actions::run(QString::fromLatin1(target)));
            settle();
            // Forms are registered under names carrying the "oe::" prefix, so "frmOrderEntry" is
            // looked up as "oe::frmOrderEntry".
            Form* f = FormRegistry::instance().find(QStringLiteral("oe::") + target);
            ASSERT_TRUE(f);
            // The MDI subwindow is a child of the area's viewport, so its geometry is in viewport
            // coordinates; that is why the room rectangle starts at 0,0.
            QMdiSubWindow* w = f->frame();
            EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(w->geometry()))
                << "window " << w->width() << "x" << w->height() << " at " << w->x() << "," << w->y() << " in "
                << room.width() << "x" << room.height();
            // A window smaller than its own minimumSizeHint would squeeze its layout or need
            // scrolling.
            EXPECT_GE(w->width(), w->minimumSizeHint().width());
            EXPECT_GE(w->height(), w->minimumSizeHint().height());
            EXPECT_EQ(clipped(f), "");
            // Every form is closed before the next one opens, so each screen is measured alone and
            // is not placed to make room for an earlier one.
            FormRegistry::instance().closeAll(true);
            settle();
        }
    }
}

// A small screen opens wide enough for its title to show whole, even when
// its lists are empty.
TEST_F(ScreenFitTest, SmallScreensShowTheirTitleWhole)
{
    // Titles only matter at the smallest size, where a window is most likely to be narrowed.
    screen(1366, 768);
    const QSize room = FormRegistry::instance().area()->viewport()->size();
    for (const char* target : {
             "frmEngineeringBOMCopy",
             "frmCopyDetailBOM",
             "frmLineCutEntry",
             "frmFabricRollCoreEntryEdit",
             "frmFabricRollWeightCalc",
             "frmScaleTest",
             "frmUpdateSubUpRate",
             "frmAdjustmentReasonEntry",
             "frmFabricInventoryScanWithWiredScanner",
             "frmBCInventoryCount",
             "frmFabricVendorEntry",
             "frmPurchaseOrderReport",
             "frmPurchaseOrderReceiptPrint",
             "frmSalesByCustomer",
             "frmSalesByCustomerSummary",
             "frmSalesByCustomerGroup",
             "frmSalesByCustomerLocation",
             "frmSalesByCustomerAndItem",
             "frmSalesByCustomerAndItemGroup",
             "frmSalesByRepCustomerAndItem",
             "frmSalesByCustomerFurnitureFirst",
             "frmSalesByRep",
             "frmSalesByStateSummary",
             "frmInvoiceReport",
             "frmCustomerStatementReport",
             "frmOpenInvoicesReport",
             "frmPOReceiptHistoryReport",
             "frmJBHuntASNReport",
             "frmBackOrderUnshippedOrderReport",
             "frmOpenOrdersByDetailReport",
             "frmSalesDetailReport",
             "frmSalesByItem",
             "frmSalesByItemOnly",
             "frmSalesByWeekReport",
             "frmOrdersByWeekReport",
             "frmSalesOrderSummaryReport",
             "frmSalesByItemMonthReport",
             "frmOrderCountByCustomerReport",
             "frmSalesByItemChartReport",
             "frmSalesByGroupChartReport",
             "frmOrderHistoryAmpTabReport",
             "frmOpenItemByStyleReport",
             "frmOpenOrdersByCollectionReport",
             "frmAllItemByStyleReport",
             "frmSalesByStyleFabricCustomer",
         }) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(Actions::run(QString::fromLatin1(target)));
        settle();
        Form* f = FormRegistry::instance().find(QStringLiteral("oe::") + target);
        ASSERT_TRUE(f);
        QMdiSubWindow* w = f->frame();
        // The title's width is capped at the room: a title needing 1500 pixels in a 1366-pixel
        // viewport only requires 1366, because the window must also stay inside the room.
        EXPECT_GE(w->width(), std::min(WidthForTitle(w->windowTitle()), room.width())) << w->windowTitle().toStdString();
        EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(w->geometry()));
        FormRegistry::instance().closeAll(true);
        settle();
    }
}

// A message box is at least as wide as its title needs, a short text with
// a long title included; a long text keeps its own width.
TEST(MessageBoxWidth, TheTitleShowsWhole)
{
    // The three cases cover a title about as long as its text, a short text with a long title, and
    // a long unbroken text with a short title.
    struct Case {
        QString text, title;
    } cases[] = {
        {"Print Reports?", "Print Reports"},
        {"OK?", "The shipment could not be saved because of its load"},
        {QString(40, u'x') + " " + QString(40, u'y'), "Error"},
    };
    // The shown box, answered as soon as it stands.
    MessagePresenter recorder = SetMessagePresenter(nullptr);
    // With the presenter cleared, real message boxes are shown; the presenter in place before is
    // held in recorder and put back at the end.
    InstallMessageBoxes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        int width = 0;
        // MsgBox blocks in the box's modal loop until the box closes, so the measuring has to run
        // from a zero-delay timer that fires inside that loop.
        QTimer::singleShot(0, [&] {
            waitFor([] { return QApplication::activeModalWidget() != nullptr; });
            QWidget* box = QApplication::activeModalWidget();
            // -1 marks a box that never appeared, so both expectations below fail.
            width = box ? box->width() : -1;
            // Escape closes the box, which lets MsgBox return and the next case start.
            if (box)
                QTest::keyClick(box, Qt::Key_Escape);
        });
        MsgBox(c.text, MsgButtons::YesNo, MsgIcon::None, c.title);
        EXPECT_GE(width, WidthForTitle(c.title));
        // Besides WidthForTitle, the plain advance of the title in the application font is checked
        // as a lower bound of its own.
        EXPECT_GE(width, QFontMetrics(QApplication::font()).horizontalAdvance(c.title));
    }
    // Restores the presenter so later tests see the same message handling they started with.
    SetMessagePresenter(recorder);
}
