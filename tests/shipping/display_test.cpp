// The shipment screen and its scanner on a real X display with a window
// manager (scripts/with-display): real keys, real focus and real message
// boxes, answered as a user would.
#include "ShippingFixture.h"

#include "report/forms/ReportScreens.h"
#include "runtime/Actions.h"
#include "runtime/forms/Form.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/forms/ScanWindow.h"
#include "shipping/forms/frmShipmentEntry3.h"
#include "support/RealDisplay.h"
#include "support/RecordedSounds.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace oe;
using namespace oe::test;
namespace ShipCol = shipping::ShipCol;

namespace {

class RealDisplayShipmentTest : public ShippingTestOf<RealDisplayOf<ScreenTest>> {
protected:
    void SetUp() override
    {
        ShippingTestOf<RealDisplayOf<ScreenTest>>::SetUp();
        if (IsSkipped())
            return;
        main_->setSignedIn(true);
        db().exec("INSERT INTO State (State) VALUES ('TX')");
        db().exec("INSERT INTO ShipMethod (Name) VALUES ('Netco Freight')");
        signInAs("User", {"Shipment Entry"});
        MainMod::CurrentUserName = "shipper";
        sounds_ = std::make_unique<RecordedSounds>();
    }
    void TearDown() override
    {
        report::SetPrintToFile(QString());
        report::SetHost(nullptr);
        FormRegistry::instance().closeAll(true);
        sounds_.reset();
        ShippingTestOf<RealDisplayOf<ScreenTest>>::TearDown();
    }
    frmShipmentEntry3* openOrder()
    {
        EXPECT_TRUE(Actions::run("frmShipmentEntry3"));
        return frmShipmentEntry3::ShipOrder(order);
    }
    bool focusOn(QWidget* w) { return waitFor([&] { return QApplication::focusWidget() == w; }, 15000); }
    std::unique_ptr<RecordedSounds> sounds_;
};

// A fresh database leaves the badge header empty and asks for no badge:
// units scanned with real keys post, and a scan the window cannot read is
// answered on the window, never swallowed.
TEST_F(RealDisplayShipmentTest, ScannerWithAnEmptyBadgeHeaderShipsUnitsAndAnswersEveryScan)
{
    MainMod::SerialPrefix = "SN";
    MainMod::CSTicketPrefix = "CS";
    MainMod::EmployeeBadgeHeader.clear();
    MainMod::RequireShipperScan = false;
    const stock::Sku s = sku(0);
    const qint64 unit = db().insert("INSERT INTO ItemSN (StyleID, StyleName, BodyFabricID, PillowFabricID, MiscID, "
                                    "LocationID, Shipped) VALUES (:i, 'Aspen Sofa', :b, :p, :m, 10, 0)",
                                    {{":i", s.ItemID}, {":b", s.Size1ID}, {":p", s.Size2ID}, {":m", s.ColorID}});
    auto* f = openOrder();
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(control<QPushButton>(f, "btnScan"), Qt::LeftButton);
    ScanWindow* w = nullptr;
    ASSERT_TRUE(waitFor([&] { return (w = FormRegistry::instance().find<frmShipmentScan3>()) != nullptr; }, 15000));
    auto* box = control<QLineEdit>(w, "txtBC");
    auto* result = control<QPlainTextEdit>(w, "txtResult");
    ASSERT_TRUE(focusOn(box));
    EXPECT_EQ(result->toPlainText(), "WAITING VELTRA SERIAL LABEL SCAN");

    QTest::keyClicks(box, QStringLiteral("sn%1").arg(unit));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return result->toPlainText().contains("OK"); }, 15000)) << result->toPlainText().toStdString();
    EXPECT_EQ(result->toPlainText(), QStringLiteral("SN%1\nOK\n10:30:00").arg(unit));
    EXPECT_EQ(db().scalar("SELECT ShipmentRow FROM ItemSN WHERE ID = :u", {{":u", unit}}).toInt(), 1);
    EXPECT_EQ(f->Items()->TextMatrix(1, ShipCol::ThisShipment), "1");
    EXPECT_TRUE(w->BadgeEmployeeID.isEmpty());

    // Two characters are no scan the window can read: a red answer and the
    // error state.
    ASSERT_TRUE(focusOn(box));
    QTest::keyClicks(box, "x7");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return w->inErrorState(); }, 15000));
    EXPECT_EQ(result->toPlainText(), "X7\nINVALID VELTRA SERIAL LABEL SCAN");
    EXPECT_EQ(sounds_->played.last(), "error.wav");
    QTest::mouseClick(control<QLabel>(w, "lblAckError"), Qt::LeftButton);
    EXPECT_TRUE(focusOn(box));
}

// The navigator opened first follows the scanner in the focus chain; closing
// the scanner with its Exit button still returns to the shipment screen,
// which takes input again, on the button that opened the scanner.
TEST_F(RealDisplayShipmentTest, ClosingTheScannerReturnsToTheShipmentScreen)
{
    ASSERT_TRUE(Actions::run("frmShipmentNavigator"));
    auto* f = openOrder();
    ASSERT_NE(f, nullptr);
    auto* scan = control<QPushButton>(f, "btnScan");
    QTest::mouseClick(scan, Qt::LeftButton);
    QPointer<ScanWindow> w;
    ASSERT_TRUE(waitFor([&] { return (w = FormRegistry::instance().find<frmShipmentScan3>()) != nullptr; }, 15000));
    ASSERT_TRUE(focusOn(control<QLineEdit>(w, "txtBC")));
    EXPECT_FALSE(f->isEnabled());

    QTest::mouseClick(control<QPushButton>(w, "btnExit"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return w.isNull(); }, 15000));
    EXPECT_TRUE(focusOn(scan));
    QTest::qWait(200);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(main_->area()->activeSubWindow(), f->frame());
    EXPECT_EQ(QApplication::focusWidget(), scan);
}

// No printer: Save & New stores the shipment, names each document that did
// not print in one message, clears the screen and leaves the focus in the
// order box, so the next Enter puts nothing on hold.
TEST_F(RealDisplayShipmentTest, SaveAndNewWithoutAPrinterCompletesAndLeavesTheFocusForTheNextOrder)
{
    MainMod::InvoicePrintQty = 1;
    MainMod::PackingSlipPrintQty = 1;
    report::InstallReportScreens();
    QTemporaryDir dir;
    report::SetPrintToFile(dir.filePath("no such folder/printed.pdf"));
    auto* f = openOrder();
    ASSERT_NE(f, nullptr);
    f->Items()->setTextMatrix(1, ShipCol::ThisShipment, "1");
    f->UpdateTotals();
    MessageBoxAnswerer answers;
    QTest::mouseClick(control<QPushButton>(f, "btnSave"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return answers.texts.size() == 2; }, 30000)) << answers.texts.join("|").toStdString();
    auto* next = control<QWidget>(f, "txtLoadOrderID");
    ASSERT_TRUE(focusOn(next));
    QTest::qWait(200);
    const QString shipment = db().scalar("SELECT ID FROM Shipment").toString();
    EXPECT_EQ(answers.texts[0], "Print Reports?");
    EXPECT_EQ(answers.texts[1], "Shipment " + shipment
                                    + " was saved, but these documents were not printed:\r\n"
                                      "Invoice: No printer is available to print crptInvoiceReport.\r\n"
                                      "Packing Slip: No printer is available to print crptPackingSlipReport.\r\n"
                                      "Bill of Lading: No printer is available to print crptBOLReport.");
    EXPECT_EQ(control<QLineEdit>(f, "txtOrderID")->text(), "");
    EXPECT_EQ(f->Items()->Rows(), 0);
    EXPECT_EQ(QApplication::focusWidget(), next);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(300);
    EXPECT_EQ(answers.texts.size(), 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Shipment").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT Held FROM Shipment").toInt(), 0);
}

} // namespace
