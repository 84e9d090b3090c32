// The shipping label screen: report labels print at once and the screen
// closes itself; raw labels wait for a label printer, which is remembered
// per user, and go to it on each press.
#include "app/MainMod.h"
#include "platform/RawPrinter.h"
#include "runtime/Actions.h"
#include "shipping/forms/frmPrintShipLabels.h"
#include "support/ReportOutput.h"
#include "support/ScreenTest.h"
#include "support/SocketPrinter.h"
#include "support/Widgets.h"

#include <QPushButton>

using namespace oe;
using namespace oe::test;

namespace {

// Signs in a user, offers printer_ as the only added raw printer, and seeds raw_ for a customer
// with a label layout and report_ for one without.
class ShipLabelsScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        signInAs("User");
        // TearDown empties this list again so later tests see no added printer.
        RawPrinter::setAddedPrinters({printer_.name()});
        // host_ records report output; the tests count its printed and viewed entries.
        host_ = std::make_unique<RecordingHost>();
        const qint64 layout = db().insert("INSERT INTO ShipLabelFormat (Name, LabelData) VALUES ('Big', '[#Orders.OrderNumber#]')");
        const qint64 withLayout = db().insert("INSERT INTO Customer (Name, ShipLabelFormatID) VALUES ('Raw Co', :l)", {{":l", layout}});
        const qint64 plain = db().insert("INSERT INTO Customer (Name) VALUES ('Report Co')");
        raw_ = order(withLayout, "R1");
        report_ = order(plain, "P1");
    }
    void TearDown() override
    {
        RawPrinter::setAddedPrinters({});
        host_.reset();
        ScreenTest::TearDown();
    }
    // Adds an order with one unshipped item line of quantity 2 and returns the new order ID.
    qint64 order(qint64 customer, const char* number)
    {
        const qint64 o = db().insert("INSERT INTO Orders (CustomerID, OrderNumber, OrderDate) VALUES (:c, :n, :d)",
                                     {{":c", customer}, {":n", QString::fromLatin1(number)}, {":d", QDate(2026, 5, 1)}});
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, ItemName, Quantity, Shipped) VALUES (:o, 1, 7, 'Sofa', 2, 0)",
                  {{":o", o}});
        return o;
    }
    // Runs the screen action with report IDs first and raw IDs second, lets queued events run,
    // then looks up the form, which is null once the screen has closed itself.
    frmPrintShipLabels* open(const QString& reportIds, const QString& rawIds)
    {
        EXPECT_TRUE(Actions::run("frmPrintShipLabels", {reportIds, rawIds}));
        settle();
        return FormRegistry::instance().find<frmPrintShipLabels>();
    }
    // Reads the label printer saved on the signed-in user's row.
    QString storedPrinter()
    {
        return db().scalar("SELECT LabelPrinter FROM \"User\" WHERE UserName = :u", {{":u", MainMod::CurrentUserName}}).toString();
    }
    SocketPrinter printer_;
    std::unique_ptr<RecordingHost> host_;
    qint64 raw_ = 0, report_ = 0;
};

TEST_F(ShipLabelsScreenTest, ReportLabelsOnlyPrintAtOnceAndTheScreenClosesItself)
{
    // A null form, one report print, no preview and no socket job show that report labels alone
    // need no printer choice.
    EXPECT_FALSE(open(QString::number(report_), {}));
    ASSERT_EQ(host_->printed.size(), 1u);
    EXPECT_TRUE(host_->viewed.empty());
    EXPECT_TRUE(printer_.jobs().isEmpty());
}

TEST_F(ShipLabelsScreenTest, RawLabelsWaitForAPrinterWhichIsRememberedForTheUser)
{
    // A saved printer missing from the list leaves the combo with no selection.
    db().exec("UPDATE \"User\" SET LabelPrinter = 'Gone Printer' WHERE UserName = :u", {{":u", MainMod::CurrentUserName}});
    auto* f = open(QString::number(report_), QString::number(raw_));
    ASSERT_TRUE(f);
    EXPECT_EQ(host_->printed.size(), 1u);  // the report labels, at once
    auto* printers = control<ComboBox>(f, "cmbPrinter");
    EXPECT_TRUE(printers->findText(printer_.name()) >= 0);
    EXPECT_EQ(printers->ListIndex(), -1);  // the stored printer is not here

    click(control<QPushButton>(f, "btnPrintShipLabel"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "You must select a Label Printer.");
    EXPECT_EQ(messages_->last().title, "Invalid Printer");
    // The failed press must not overwrite the saved printer.
    EXPECT_EQ(storedPrinter(), "Gone Printer");

    printers->setListIndex(printers->findText(printer_.name()));
    click(control<QPushButton>(f, "btnPrintShipLabel"));
    click(control<QPushButton>(f, "btnPrintShipLabel"));
    // Each job holds R1 twice, matching the item's quantity of 2, and the second press repeats the
    // first job exactly.
    const auto jobs = printer_.jobs(2);
    ASSERT_EQ(jobs.size(), 2);  // each press prints the same labels again
    EXPECT_EQ(jobs[0], QByteArray("[R1][R1]"));
    EXPECT_EQ(jobs[1], jobs[0]);
    // A successful press saves the chosen printer for the user.
    EXPECT_EQ(storedPrinter(), printer_.name());

    click(control<QPushButton>(f, "btnExit"));
    settle();
    // Opening again with raw labels only preselects the printer saved by the earlier press.
    auto* again = open({}, QString::number(raw_));
    ASSERT_TRUE(again);
    auto* list = control<ComboBox>(again, "cmbPrinter");
    EXPECT_EQ(list->List(list->ListIndex()), printer_.name());
}

} // namespace
