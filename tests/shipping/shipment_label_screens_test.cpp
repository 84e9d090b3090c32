// The scanning and label pieces of shipment entry driven offscreen: the
// whole road through the shipment entry form (an order chosen, a test
// label, the scanner window, the first scan's held save, the unit's label,
// Save && New; a barcode batch loaded and deleted by the save; the
// customer labels frame and the label reprint window), and the scanner
// window on a small screen built from the shipment screen base where the
// saves are counted or have to fail.
#include "ShippingFixture.h"

#include "runtime/Actions.h"
#include "runtime/Format.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/Sounds.h"
#include "shipping/BarcodeBatches.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/forms/ShipmentEntryForm.h"
#include "shipping/forms/ShipmentLabelScreens.h"
#include "shipping/forms/frmShipmentEntry.h"
#include "support/RecordedSounds.h"
#include "support/ScreenTest.h"
#include "support/SocketPrinter.h"
#include "support/Widgets.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace oe;
using namespace oe::test;
using namespace oe::shipping;

namespace oe {

// A shipment screen with nothing but the pieces, for what the shipment
// entry form cannot be made to do: the save a scan asks for stores a held
// shipment row and is counted, or fails when told to.
class frmLabelTestScreen : public ShipmentEntryForm {
    Q_OBJECT
public:
    // Builds the caption and the five buttons handed to the ShipmentEntryForm base. The doubled
    // ampersand in the save caption shows on a Qt button as one literal ampersand instead of
    // marking a shortcut key.
    static ShipmentScreenLayout layout()
    {
        ShipmentScreenLayout l;
        l.Caption = QStringLiteral("Shipment Entry");
        l.Buttons = {{"btnLoadBCShip", QStringLiteral("Load BC Ship")},
                     {"btnScan", QStringLiteral("BC Scan")},
                     {"btnHold", QStringLiteral("Hold")},
                     {"btnSave", QStringLiteral("Save && New")},
                     {"btnExit", QStringLiteral("Exit")}};
        return l;
    }
    // The frame is built before the scanner because the scanner is handed the frame's pointer. The
    // scanner's two calls lead back here: the first asks SaveHeld for a shipment ID, and the
    // second stores the unsaved flag that the tests read. The Load BC Ship handler loads the
    // picked batch into the grid, then marks that order and date as loaded, then recomputes the
    // totals.
    explicit frmLabelTestScreen(QWidget* parent = nullptr) : ShipmentEntryForm(layout(), parent)
    {
        labels = new CustomerLabelFrame(this, btnScan);
        scanner = std::make_unique<ShipmentUnitScanner>(
            this, labels,
            ShipmentUnitScanner::Calls{[this] { return SaveHeld(); }, [this](bool unsaved) { UnsavedChanges = unsaved; }});
        connect(btnScan, &QPushButton::clicked, this, [this] { scanner->btnScan_Click(); });
        connect(button("btnLoadBCShip"), &QPushButton::clicked, this, [this] {
            frmBCShip::Open(this, [this](const BCShipBatch& b) {
                bc.LoadBCShip(db(), *Items(), b.OrderID, b.ShipDate);
                bc.SetBCShipLoaded(b.OrderID, b.ShipDate);
                UpdateTotals();
            });
        });
    }
    void Form_Load() override { loadShipmentScreen(); }
    // The order is filled in first, so txtOrderSource and txtOrderID already hold the chosen
    // order's values when the label check reads them together with the customer.
    void cmbOrder_Click() override
    {
        fillOrderOnScreen(QString::number(cmbOrder->SelectedID()));
        labels->CheckCustomerLabels(cmbCustomer->SelectedID(), cmbCustomer->Text(), txtOrderSource->text(),
                                    WholeVal(txtOrderID->text()));
    }
    // Counts every call, failing ones included, so a test can see whether a scan asked for a save.
    // With failSaves set it answers an empty string, and the scanner takes that as a shipment that
    // could not be saved. Otherwise it stores a held row for the order, shows the new ID in txtID
    // and answers that ID.
    QString SaveHeld()
    {
        ++saves;
        if (failSaves)
            return {};
        const qint64 id = db().insert("INSERT INTO Shipment (OrderID, Held) VALUES (:o, 1)",
                                      {{":o", WholeVal(txtOrderID->text())}});
        txtID->setText(QString::number(id));
        return txtID->text();
    }
    QString shipmentId() const { return txtID->text(); }

    // Built with this form and its BC Scan button; the scanner and the order handler both use it.
    CustomerLabelFrame* labels;
    std::unique_ptr<ShipmentUnitScanner> scanner;
    // Batch state filled by the Load BC Ship handler.
    BCShipState bc;
    // Set only through the scanner's second call.
    bool UnsavedChanges = false;
    bool failSaves = false;
    int saves = 0;
};

} // namespace oe

namespace {

// Drives real forms offscreen against the shipping fixture's database. Message boxes are read and
// answered through messages_, and raw printing goes to the SocketPrinter member.
class LabelScreensTest : public ShippingTestOf<ScreenTest> {
protected:
    // The beep is swapped for a counter, and the previous beep is kept for TearDown. The globals
    // require a badge before each piece, read badges by their EMP prefix and turn saving on scan
    // off. Only the socket printer is offered. The Crestline group's template holds only
    // #VELTRASERIAL#, and no customer joins the group until a test opens a form as a retailer.
    void SetUp() override
    {
        ShippingTestOf<ScreenTest>::SetUp();
        main_->setSignedIn(true);
        signInAs("User", {"Shipment Entry"});
        sounds_ = std::make_unique<RecordedSounds>();
        previousBeep_ = SetBeep([this] { ++beeps; });
        MainMod::AutoSaveShipmentOnScan = "No";
        MainMod::RequireShipperScan = true;
        MainMod::EmployeeBadgeHeader = "EMP";
        MainMod::GS1CompanyPrefix = "5093817";
        RawPrinter::setAddedPrinters({printer.name()});
        db().exec("INSERT INTO CustomerGroupField (Name, LabelData) VALUES ('Crestline', '^XA#VELTRASERIAL#^XZ')");
    }
    // Forms are closed before the globals are put back, so no open window runs on restored
    // defaults. The steps mirror SetUp in reverse.
    void TearDown() override
    {
        FormRegistry::instance().closeAll(true);
        RawPrinter::setAddedPrinters({});
        SetBeep(previousBeep_);
        sounds_.reset();
        MainMod::AutoSaveShipmentOnScan.clear();
        MainMod::RequireShipperScan = false;
        MainMod::EmployeeBadgeHeader.clear();
        ShippingTestOf<ScreenTest>::TearDown();
    }
    template <class T> T* c(QObject* f, const char* name) { return control<T>(f, QString::fromLatin1(name)); }
    // The group is set for every customer before the form loads, so the label check that runs when
    // the order is chosen already sees the Crestline template.
    frmLabelTestScreen* open(bool retailer)
    {
        if (retailer)
            db().exec("UPDATE Customer SET CustomerGroupField = 'Crestline'");
        auto* f = FormRegistry::instance().load<frmLabelTestScreen>();
        c<IdCombo>(f, "cmbCustomer")->SelectID(customer);
        c<IdCombo>(f, "cmbOrder")->SelectID(order);
        return f;
    }
    // Adds an unshipped finished unit whose style and fabric columns match the fixture's SKU i.
    // The returned row ID is the unit's serial, scanned as SN followed by that number.
    qint64 addUnit(int i)
    {
        const stock::Sku s = sku(i);
        return db().insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, Shipped) VALUES (:i, :b, :p, "
                           ":m, 0)",
                           {{":i", s.ItemID}, {":b", s.Size1ID}, {":p", s.Size2ID}, {":m", s.ColorID}});
    }
    // These checks use EXPECT rather than ASSERT, so a failed open is reported and a null pointer
    // still goes back to the caller.
    frmShipmentEntry* openEntry(bool retailer)
    {
        if (retailer)
            db().exec("UPDATE Customer SET CustomerGroupField = 'Crestline'");
        EXPECT_TRUE(Actions::run("frmShipmentEntry"));
        auto* f = FormRegistry::instance().find<frmShipmentEntry>();
        EXPECT_NE(f, nullptr);
        c<IdCombo>(f, "cmbCustomer")->SelectID(customer);
        c<IdCombo>(f, "cmbOrder")->SelectID(order);
        return f;
    }
    // Answers null when clicking BC Scan registered no scanner window.
    frmShipmentScan* scanWindow(QWidget* f)
    {
        click(c<QPushButton>(f, "btnScan"));
        return FormRegistry::instance().find<frmShipmentScan>();
    }
    void scan(QObject* w, const QString& code)
    {
        auto* box = c<QLineEdit>(w, "txtBC");
        typeInto(box, code);
        pressEnter(box);
    }
    QString result(QObject* w) { return c<QPlainTextEdit>(w, "txtResult")->toPlainText(); }
    // Keeps every line of the result box except the last and drops carriage returns. For example,
    // OK followed by CR LF splits into OK plus CR and an empty last section, and comes back as OK.
    QString message(QObject* w) { return result(w).section(QLatin1Char('\n'), 0, -2).remove(QLatin1Char('\r')); }
    qint64 count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toLongLong(); }

    SocketPrinter printer;
    std::unique_ptr<RecordedSounds> sounds_;
    std::function<void()> previousBeep_;
    int beeps = 0;
};

// Lowercase badge and serial prefixes are read like uppercase ones. Each accepted piece uses up
// the badge, so the next unit without a new badge is refused in the 24 point font and left
// unshipped. After a fresh badge, the rescanned first unit comes off row 1 and the form is flagged
// unsaved. No sound is played or beeped throughout.
TEST_F(LabelScreensTest, TheScannerWindowTakesABadgeBeforeEachPieceAndShowsTheAnswerSilently)
{
    auto* f = open(false);
    auto* w = scanWindow(f);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Shipment Scanner"));
    // The scanner window disables its opener until Exit, which is checked at the end.
    EXPECT_FALSE(f->isEnabled());
    const qint64 first = addUnit(0), second = addUnit(0);
    scan(w, QStringLiteral("emp417"));
    scan(w, QStringLiteral("sn%1").arg(first));
    EXPECT_EQ(message(w), QStringLiteral("OK"));
    EXPECT_EQ(c<QPlainTextEdit>(w, "txtResult")->font().pointSize(), 48);
    EXPECT_TRUE(c<QLineEdit>(w, "txtBC")->text().isEmpty());
    // The first scan saved the shipment as held; the badge was recorded.
    EXPECT_EQ(f->saves, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper WHERE EmployeeID = 417 AND SN = :u", {{":u", first}}), 1);
    scan(w, QStringLiteral("SN%1").arg(second));
    EXPECT_EQ(message(w), QStringLiteral("YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE"));
    EXPECT_EQ(c<QPlainTextEdit>(w, "txtResult")->font().pointSize(), 24);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE ID = :u AND Shipped = 1", {{":u", second}}), 0);
    // A badge and the same unit again: taken off.
    scan(w, QStringLiteral("EMP417"));
    scan(w, QStringLiteral("SN%1").arg(first));
    EXPECT_EQ(message(w), QStringLiteral("Rescan: Item Removed From Shipment!"));
    EXPECT_EQ(CellNumber(*f->Items(), 1, ShipCol::ThisShipment), 0);
    EXPECT_TRUE(f->UnsavedChanges);
    EXPECT_TRUE(sounds_->played.isEmpty());
    EXPECT_EQ(beeps, 0);
    click(c<QPushButton>(w, "btnExit"));
    EXPECT_TRUE(f->isEnabled());
}

// With badges not required, the first piece calls SaveHeld, which fails here. The scan is
// answered, but no ShipScanLog row is written and the form stays without a shipment ID.
TEST_F(LabelScreensTest, AShipmentThatCannotBeSavedAnswersEveryScanWithoutLoggingIt)
{
    MainMod::RequireShipperScan = false;
    auto* f = open(false);
    f->failSaves = true;
    auto* w = scanWindow(f);
    scan(w, QStringLiteral("SN%1").arg(addUnit(0)));
    EXPECT_EQ(message(w), QStringLiteral("Shipment Must be Saved Before Scanning"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog"), 0);
    EXPECT_TRUE(f->shipmentId().isEmpty());
}

// Choosing a printer alone does not open scanning; only a test label that the printer accepted
// does. The job it received is the raw template, with its token not filled. Refresh empties the
// printer box but keeps TestLabelPrinted, so BC Scan stays open. A later unit's label then gets
// the no-printer message while the scan itself is still answered OK.
TEST_F(LabelScreensTest, ScanningIsClosedUntilATestLabelWentToTheChosenPrinter)
{
    auto* f = openEntry(true);
    auto* frame = f->labels;
    EXPECT_TRUE(frame->isYellow());
    EXPECT_TRUE(frame->cmbPrinter->isEnabled());
    ASSERT_FALSE(messages_->empty());
    EXPECT_EQ(messages_->last().title, QStringLiteral("Customer Label"));
    auto* scanButton = c<QPushButton>(f, "btnScan");
    EXPECT_FALSE(scanButton->isEnabled());
    EXPECT_TRUE(frame->cmbPrinter->setText(printer.name()));
    EXPECT_FALSE(scanButton->isEnabled());
    // A printer that refuses the test label leaves scanning closed.
    const QString refusing = SocketPrinter::refusing();
    RawPrinter::setAddedPrinters({printer.name(), refusing});
    // Rereads the added printers so the refusing one can be chosen.
    frame->FillPrinterList();
    EXPECT_TRUE(frame->cmbPrinter->setText(refusing));
    click(frame->btnTestLabel);
    EXPECT_FALSE(frame->TestLabelPrinted);
    EXPECT_FALSE(scanButton->isEnabled());
    EXPECT_TRUE(frame->cmbPrinter->setText(printer.name()));
    click(frame->btnTestLabel);
    EXPECT_TRUE(frame->TestLabelPrinted);
    EXPECT_TRUE(scanButton->isEnabled());
    EXPECT_EQ(printer.jobs(1).value(0), QByteArray("^XA#VELTRASERIAL#^XZ"));
    // Refresh empties the box; a label due then asks for a printer.
    click(frame->btnRefreshPrinters);
    EXPECT_TRUE(frame->printer().isEmpty());
    EXPECT_TRUE(scanButton->isEnabled());
    MainMod::RequireShipperScan = false;
    auto* w = scanWindow(f);
    messages_->clear();
    scan(w, QStringLiteral("SN%1").arg(addUnit(0)));
    EXPECT_EQ(message(w), QStringLiteral("OK"));
    ASSERT_FALSE(messages_->empty());
    EXPECT_EQ(messages_->last().text, QStringLiteral("You must select a Printer."));
}

// Without a template the frame stays plain and its printer box is disabled. The test label still
// answers with the Invalid Printer message after printer text is set.
TEST_F(LabelScreensTest, ACustomerWithoutATemplateHasNoLabelsAndTestLabelAsksForAPrinter)
{
    auto* f = openEntry(false);
    EXPECT_FALSE(f->labels->isYellow());
    EXPECT_FALSE(f->labels->cmbPrinter->isEnabled());
    f->labels->cmbPrinter->setText(printer.name());
    click(f->labels->btnTestLabel);
    EXPECT_EQ(messages_->last().text, QStringLiteral("You must select a Printer."));
    EXPECT_EQ(messages_->last().title, QStringLiteral("Invalid Printer"));
}

// jobs(2) covers the test label and the unit label, where #VELTRASERIAL# is filled with the unit's
// row ID. In the second half the refusing printer fails its test label. The test then forces
// TestLabelPrinted and BC Scan on, to reach a scan whose label job is refused, and that scan
// answers plain OK.
TEST_F(LabelScreensTest, AScannedUnitsLabelIsPrintedAndSaidSoOnlyWhenItWentOut)
{
    MainMod::RequireShipperScan = false;
    auto* f = openEntry(true);
    f->labels->cmbPrinter->setText(printer.name());
    click(f->labels->btnTestLabel);
    auto* w = scanWindow(f);
    const qint64 unit = addUnit(2);
    scan(w, QStringLiteral("SN%1").arg(unit));
    EXPECT_EQ(message(w), QStringLiteral("OK - Label Printed"));
    const auto jobs = printer.jobs(2);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[1], QStringLiteral("^XA%1^XZ").arg(unit).toLatin1());
    // The line's second piece completes it; the printer is gone by then.
    click(c<QPushButton>(w, "btnExit"));
    const QString refusing = SocketPrinter::refusing();
    RawPrinter::setAddedPrinters({printer.name(), refusing});
    f->labels->FillPrinterList();
    f->labels->cmbPrinter->setText(refusing);
    click(f->labels->btnTestLabel);
    f->labels->TestLabelPrinted = true;
    c<QPushButton>(f, "btnScan")->setEnabled(true);
    w = scanWindow(f);
    scan(w, QStringLiteral("SN%1").arg(addUnit(2)));
    EXPECT_EQ(message(w), QStringLiteral("OK"));
}

TEST_F(LabelScreensTest, TheReprintWindowPrintsTheLabelOfTheScannedSerial)
{
    db().exec("UPDATE Customer SET CustomerGroupField = 'Crestline'");
    const qint64 unit = addUnit(0);
    // The order mark, stored as text, is what lets the reprint find this unit.
    db().exec("UPDATE ItemSN SET BCScannedOrderID = :o WHERE ID = :u", {{":o", QString::number(order)}, {":u", unit}});
    auto* f = openEntry(true);
    f->labels->cmbPrinter->setText(printer.name());
    // The reprint window takes the frame's chosen printer, as its combo shows below.
    click(f->labels->btnReprintLastLabel);
    auto* r = FormRegistry::instance().find<frmSNCustomLabelReprint>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Custom SN Reprint"));
    EXPECT_EQ(c<ComboBox>(r, "cmbPrinter")->Text(), printer.name());
    auto* sn = c<QLineEdit>(r, "txtSN");
    struct Case {
        const char* name;
        QString typed;
        bool enter;
        const char* message;
    };
    // Every case ends with the box cleared. Only the last two cases print: one from the scanned
    // barcode and one from the bare number sent with OK. Both jobs therefore carry the same bytes.
    const Case cases[] = {
        {"Enter in an empty box", QString(), true, nullptr},
        {"Ok with an empty box", QString(), false, "You must enter a Serial Number and select a printer."},
        {"a unit that is not there", QStringLiteral("SN99999"), true, "SN Not Found."},
        {"the unit's barcode", QStringLiteral("SN%1").arg(unit), true, nullptr},
        {"the unit's number typed", QString::number(unit), false, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        messages_->clear();
        typeInto(sn, k.typed);
        if (k.enter)
            pressEnter(sn);
        else
            click(c<QPushButton>(r, "btnOK"));
        EXPECT_TRUE(sn->text().isEmpty());
        if (k.message)
            EXPECT_EQ(messages_->last().text, QString::fromLatin1(k.message));
        else
            EXPECT_TRUE(messages_->empty());
    }
    const auto jobs = printer.jobs(2);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0], QStringLiteral("^XA%1^XZ").arg(unit).toLatin1());
    EXPECT_EQ(jobs[1], jobs[0]);
}

// The window opens for a user without Shipment Entry, but the lookup on Enter is refused and
// nothing reaches the printer.
TEST_F(LabelScreensTest, TheReprintNeedsTheShipmentEntryPermission)
{
    signInAs("Viewer");
    ASSERT_TRUE(Actions::run("frmSNCustomLabelReprint"));
    auto* r = FormRegistry::instance().find<frmSNCustomLabelReprint>();
    ASSERT_NE(r, nullptr);
    r->SetPrinter(printer.name());
    typeInto(c<QLineEdit>(r, "txtSN"), QStringLiteral("SN1"));
    pressEnter(c<QLineEdit>(r, "txtSN"));
    EXPECT_EQ(messages_->last().text, QStringLiteral("You do not have permission to run this report."));
    EXPECT_TRUE(printer.jobs().isEmpty());
}

TEST_F(LabelScreensTest, ThePickerLoadsOneBatchIntoThisShipmentAndTheSaveDeletesOnlyItsRows)
{
    const qint64 other = addOrder(QStringLiteral("SO-200"));
    const auto batchRow = [&](qint64 o, const QString& cust, QDate d, int line, double qty) {
        return db().insert("INSERT INTO ShipmentItemsBC (OrderID, Customer, ShipDate, OrderItemNumber, Shipped) VALUES (:o, "
                           ":c, :d, :n, :q)",
                           {{":o", o}, {":c", cust}, {":d", d}, {":n", line}, {":q", qty}});
    };
    const QDate first(2026, 7, 6), second(2026, 7, 7);
    const qint64 a = batchRow(order, "Harbor Home", first, 1, 2);
    const qint64 b = batchRow(order, "Harbor Home", first, 1, 1);
    const qint64 c3 = batchRow(order, "Harbor Home", first, 3, 2);
    batchRow(order, "Harbor Home", second, 2, 3);
    batchRow(other, "Alder Decor", second, 1, 1);
    // The picker starts from an empty shipment entry form.
    EXPECT_TRUE(Actions::run("frmShipmentEntry"));
    auto* f = FormRegistry::instance().find<frmShipmentEntry>();
    ASSERT_NE(f, nullptr);
    // The empty form's controls are switched on here, so the picker opens before any order is
    // chosen.
    f->setEnabled(true);
    c<QPushButton>(f, "btnLoadBCShip")->setEnabled(true);
    click(c<QPushButton>(f, "btnLoadBCShip"));
    auto* p = FormRegistry::instance().find<frmBCShip>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(f->isEnabled());
    auto* list = c<ComboBox>(p, "cmbOrder");
    ASSERT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->List(0), QStringLiteral("Alder Decor  -  %1  -  7/7/2026").arg(other));
    EXPECT_EQ(list->List(1), QStringLiteral("Harbor Home  -  %1  -  7/6/2026").arg(order));
    EXPECT_EQ(list->ListIndex(), -1);
    // With no entry selected, OK is refused and the picker stays open.
    click(c<QPushButton>(p, "btnOK"));
    EXPECT_EQ(messages_->last().text, QStringLiteral("You must select an Order."));
    ASSERT_NE(FormRegistry::instance().find<frmBCShip>(), nullptr);
    list->setListIndex(1);
    click(c<QPushButton>(p, "btnOK"));
    EXPECT_EQ(FormRegistry::instance().find<frmBCShip>(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    // The batch's customer and order are chosen on the form; rows 1 and 3
    // of the grid (lines 1 and 4) take their batch rows in "This
    // Shipment"; the other date's row stays out.
    EXPECT_EQ(c<IdCombo>(f, "cmbCustomer")->SelectedID(), customer);
    EXPECT_EQ(c<QLineEdit>(f, "txtOrderID")->text(), QString::number(order));
    EXPECT_EQ(CellNumber(*f->Items(), 1, ShipCol::ThisShipment), 3);
    EXPECT_EQ(CellNumber(*f->Items(), 2, ShipCol::ThisShipment), 0);
    EXPECT_EQ(CellNumber(*f->Items(), 3, ShipCol::ThisShipment), 2);
    EXPECT_EQ(CellNumber(*f->Items(), 1, ShipCol::TotalShipped), 0);
    EXPECT_TRUE(f->bc.Loaded);
    EXPECT_EQ(f->bc.ShipDate, QStringLiteral("7/6/2026"));
    EXPECT_EQ(f->bc.RowIDs, (std::vector<qint64>{a, b, c3}));
    // A row the device writes after the load stays for the next shipment;
    // Save && New posts the batch's quantities and deletes the rows loaded.
    const qint64 late = batchRow(order, "Harbor Home", first, 2, 1);
    messages_->answer(MsgResult::No);  // "Print Reports?"
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE OrderID = :o", {{":o", order}}), 1);
    EXPECT_EQ(shipped(1), 3);
    // The three left are the other date's row, the other order's row and the late row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItemsBC"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItemsBC WHERE ID IN (:a, :b, :c)", {{":a", a}, {":b", b}, {":c", c3}}),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItemsBC WHERE ID = :l", {{":l", late}}), 1);
    EXPECT_FALSE(f->bc.Loaded);
}

// LoadBCShip takes the order ID, customer and date as text. Clear has to drop the loaded row IDs,
// so that a save after the order is chosen again leaves the batch row in place.
TEST_F(LabelScreensTest, AClearedScreenForgetsTheBatchSoTheNextSaveLeavesItsRows)
{
    const qint64 row = db().insert("INSERT INTO ShipmentItemsBC (OrderID, Customer, ShipDate, OrderItemNumber, Shipped) "
                                   "VALUES (:o, 'Harbor Home', :d, 1, 1)",
                                   {{":o", order}, {":d", QDate(2026, 7, 6)}});
    auto* f = openEntry(false);
    f->LoadBCShip(BCShipBatch{QString::number(order), QStringLiteral("Harbor Home"), QStringLiteral("7/6/2026")});
    ASSERT_EQ(f->bc.RowIDs, (std::vector<qint64>{row}));
    click(c<QPushButton>(f, "btnClear"));
    EXPECT_FALSE(f->bc.Loaded);
    c<IdCombo>(f, "cmbCustomer")->SelectID(customer);
    c<IdCombo>(f, "cmbOrder")->SelectID(order);
    f->Items()->setTextMatrix(1, ShipCol::ThisShipment, QStringLiteral("1"));
    messages_->answer(MsgResult::No);
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE OrderID = :o", {{":o", order}}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItemsBC WHERE ID = :r", {{":r", row}}), 1);
}

// Follows one unit from a retailer's test label, through the held save on scan, to Save && New.
TEST_F(LabelScreensTest, TheEntryFormScansALabelledUnitOntoAHeldShipmentAndSaveAndNewPostsIt)
{
    MainMod::RequireShipperScan = false;
    auto* f = openEntry(true);
    // A retailer with a template: the frame asks for a test label and BC
    // Scan waits for it.
    EXPECT_TRUE(f->customerLabelFrameYellow());
    EXPECT_EQ(messages_->last().title, QStringLiteral("Customer Label"));
    auto* scanButton = c<QPushButton>(f, "btnScan");
    EXPECT_FALSE(scanButton->isEnabled());
    ASSERT_TRUE(f->labels->cmbPrinter->setText(printer.name()));
    click(c<QPushButton>(f, "btnTestLabel"));
    ASSERT_TRUE(scanButton->isEnabled());

    auto* w = scanWindow(f);
    ASSERT_NE(w, nullptr);
    const qint64 unit = addUnit(0);
    scan(w, QStringLiteral("sn%1").arg(unit));
    EXPECT_EQ(message(w), QStringLiteral("OK - Label Printed"));
    // The first scan stored the shipment held and the form shows it.
    const qint64 held = db().scalar("SELECT ID FROM Shipment WHERE Held = 1").toLongLong();
    ASSERT_NE(held, 0);
    EXPECT_EQ(c<QLineEdit>(f, "txtID")->text(), QString::number(held));
    EXPECT_EQ(c<QLineEdit>(f, "txtEdit")->text(), QStringLiteral("True"));
    EXPECT_EQ(CellNumber(*f->Items(), 1, ShipCol::ThisShipment), 1);
    EXPECT_TRUE(f->UnsavedChanges);
    // The unit is marked, not posted, until the save.
    EXPECT_EQ(shipped(1), 0);
    const auto jobs = printer.jobs(2);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0], QByteArray("^XA#VELTRASERIAL#^XZ"));
    EXPECT_EQ(jobs[1], QStringLiteral("^XA%1^XZ").arg(unit).toLatin1());
    click(c<QPushButton>(w, "btnExit"));
    EXPECT_TRUE(f->isEnabled());

    messages_->answer(MsgResult::No);  // "Print Reports?"
    click(c<QPushButton>(f, "btnSave"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 1);
    // The save posts the held row itself rather than adding one: a single Shipment row now has
    // Held 0, and the unit carries its ID.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE ID = :s AND Held = 0", {{":s", held}}), 1);
    EXPECT_EQ(shipped(1), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE ID = :u AND ShipmentID = :s", {{":u", unit}, {":s", held}}), 1);
    EXPECT_FALSE(f->UnsavedChanges);
    // txtID is emptied for the next shipment.
    EXPECT_TRUE(c<QLineEdit>(f, "txtID")->text().isEmpty());
}

// frmBCShip::Open disables its opener and answers the picker. Cancel has to enable the opener
// again without calling the load callback.
TEST_F(LabelScreensTest, CancelClosesThePickerAndTheOpenerIsUsableAgain)
{
    auto* f = open(false);
    bool loaded = false;
    auto* p = frmBCShip::Open(f, [&](const BCShipBatch&) { loaded = true; });
    EXPECT_FALSE(f->isEnabled());
    click(c<QPushButton>(p, "btnCancel"));
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(loaded);
}

} // namespace

#include "shipment_label_screens_test.moc"
