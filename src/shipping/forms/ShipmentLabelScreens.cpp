/*
 * Supports the shipment entry screens with scanning, customer labels and barcode batches. Scan
 * opens the scanner window, whose callback goes through BCScan to ScanWith: the shipment is saved
 * held first when it has no ID, the screen's lines and units are gathered into a UnitScanInput,
 * and the outcome is put back into the grids and totals before an optional auto-save. The customer
 * labels frame reads a customer's label setup and keeps the scan button off until a test label has
 * printed. The reprint form raw-prints a unit's customer label by serial, and the batch picker
 * disables its opener until it closes.
 */
#include "shipping/forms/ShipmentLabelScreens.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "documents/Labels.h"
#include "platform/RawPrinter.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/UnitScan.h"
#include "shipping/forms/ShipmentEntryForm.h"
#include "shipping/forms/frmShipmentScanCS.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSysInfo>

namespace oe {

using namespace shipping;

namespace {

// Gives the label an object name, as every control built in this file gets one.
QLabel* caption(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The hidden ones are holders that only carry values, like the picker's lists read by index.
template <class T> T* named(QWidget* parent, const char* name, bool hidden = false)
{
    auto* c = new T(parent);
    c->setObjectName(QLatin1String(name));
    if (hidden)
        c->hide();
    return c;
}

void fillPrinters(ComboBox* box)
{
    // Emptied first, so a refresh lists each installed printer once.
    box->Clear();
    for (const QString& p : RawPrinter::installedPrinters())
        box->AddItem(p);
}

} // namespace

// ---- the scanner window

ScanWindowSettings frmShipmentScan::ShipmentEntrySettings()
{
    // The customer-service window's table, silent, with the label answers
    // and the refusal of a shipment that could not be saved.
    ScanWindowSettings s = frmShipmentScanCS::CustomerServiceSettings();
    // Every answer taken from the customer-service table is silenced, and so is the unknown-code
    // answer below.
    for (auto& [answer, shown] : s.Answers)
        shown.Beep = false;
    s.Unknown.Beep = false;
    const QColor green = LightGreen(), yellow = LightYellow(), red = LightRed();
    // These three answers are added on top: green for a printed label, yellow when it also
    // completes the order, red for a scan refused because the shipment has no ID.
    s.Answers[ScanLabelPrinted] = {QStringLiteral("OK - Label Printed"), 30, green, true, false, false};
    s.Answers[ScanCompleteLabelPrinted] = {QStringLiteral("OK - Label Printed\r\nOrder Complete"), 30, yellow, true, false,
                                           false};
    s.Answers[ScanNotSaved] = {QStringLiteral("Shipment Must be Saved Before Scanning"), 30, red, false, false, false};
    return s;
}

// ---- the customer labels frame

CustomerLabelFrame::CustomerLabelFrame(QWidget* parent, QPushButton* scanButton)
    : QGroupBox(QStringLiteral("Customer Labels"), parent), scan_(scanButton)
{
    setObjectName(QStringLiteral("frmCustomerLabel"));
    // One row, as low as the row of boxes it sits in.
    auto* g = new QHBoxLayout(this);
    // No top or bottom margin, so the frame is no taller than the row it sits in.
    g->setContentsMargins(6, 0, 6, 0);
    cmbPrinter = named<ComboBox>(this, "cmbPrinter");
    cmbPrinter->setMinimumWidth(140);
    btnRefreshPrinters = button(this, "btnRefreshPrinters", QStringLiteral("Refresh"));
    btnTestLabel = button(this, "btnTestLabel", QStringLiteral("Test Label"));
    btnReprintLastLabel = button(this, "btnReprintLastLabel", QStringLiteral("Reprint Label"));
    g->addWidget(caption(this, "lblLabelPrinter", QStringLiteral("Label Printer:")));
    g->addWidget(cmbPrinter, 1);
    g->addWidget(btnRefreshPrinters);
    g->addWidget(btnTestLabel);
    g->addWidget(btnReprintLastLabel);
    connect(cmbPrinter, &ComboBox::Click, this, [this] { cmbPrinter_Click(); });
    connect(btnRefreshPrinters, &QPushButton::clicked, this, [this] { btnRefreshPrinters_Click(); });
    connect(btnTestLabel, &QPushButton::clicked, this, [this] { btnTestLabel_Click(); });
    connect(btnReprintLastLabel, &QPushButton::clicked, this, [this] { btnReprintLastLabel_Click(); });
    // The printers are listed, but the list stays disabled and the frame unpainted until
    // CheckCustomerLabels finds label data.
    FillPrinterList();
    Clear();
    adjustSize();
}

void CustomerLabelFrame::FillPrinterList()
{
    fillPrinters(cmbPrinter);
}

QString CustomerLabelFrame::printer() const
{
    return cmbPrinter->Text();
}

bool CustomerLabelFrame::isYellow() const
{
    // Reads the property that paint sets, so the color is known without reading the style sheet.
    return property("yellow").toBool();
}

void CustomerLabelFrame::paint(bool yellow)
{
    setProperty("yellow", yellow);
    // The selector names this frame, so the yellow does not pass to group boxes inside it.
    setStyleSheet(yellow ? QStringLiteral("QGroupBox#frmCustomerLabel { background-color: rgb(255, 255, 0); }") : QString());
}

void CustomerLabelFrame::Clear()
{
    cmbPrinter->setEnabled(false);
    paint(false);
}

void CustomerLabelFrame::CheckCustomerLabels(qint64 customerId, const QString& customerText, const QString& orderSource,
                                             qint64 orderId)
{
    // An empty customer text keeps the setup last read. A call without a customer therefore
    // applies the previous customer's labels again, and CustLabelChecked is set only when a
    // customer is given.
    if (!customerText.isEmpty()) {
        CustLabelChecked = true;
        setup_ = ReadCustomerLabels(db(), customerId, orderSource, orderId);
    }
    // Without label data the scan button is left as it is.
    if (setup_.LabelData.isEmpty()) {
        cmbPrinter->setEnabled(false);
        paint(false);
        return;
    }
    cmbPrinter->setEnabled(true);
    paint(true);
    // When a printer is already chosen there is no message, and the scan button keeps its state.
    if (!printer().isEmpty())
        return;
    MsgBox(QStringLiteral("This Customer has Custom labels. Please verify Label Printer Connected and Print a Test Label "
                          "before continuing."),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Customer Label"));
    // scan_ may be null; then the user only gets the message.
    if (scan_)
        scan_->setEnabled(false);
}

void CustomerLabelFrame::cmbPrinter_Click()
{
    // Any printer choice discards an earlier test label, so scanning stays off until
    // btnTestLabel_Click prints again.
    TestLabelPrinted = false;
    if (scan_)
        scan_->setEnabled(false);
}

void CustomerLabelFrame::btnTestLabel_Click()
{
    // A printer and the customer's label data are both needed; either one missing gives the same
    // message.
    if (printer().isEmpty() || setup_.LabelData.isEmpty()) {
        MsgBox(QStringLiteral("You must select a Printer."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("Invalid Printer"));
        return;
    }
    // The template as stored, its tokens unreplaced. Scanning opens only
    // once the printer took it.
    if (!RawPrint(setup_.LabelData, printer()))
        return;
    // Reached only when the print succeeded; a failed print leaves TestLabelPrinted and the scan
    // button as they were.
    TestLabelPrinted = true;
    if (scan_)
        scan_->setEnabled(true);
}

void CustomerLabelFrame::btnReprintLastLabel_Click()
{
    auto* f = FormRegistry::instance().load<frmSNCustomLabelReprint>();
    // The printer is preset only when this frame has one; otherwise the user picks it in the
    // reprint form.
    if (!printer().isEmpty())
        f->SetPrinter(printer());
}

// ---- the scan

ShipmentUnitScanner::ShipmentUnitScanner(ShipmentEntryForm* screen, CustomerLabelFrame* labels, Calls calls)
    : screen_(screen), labels_(labels), calls_(std::move(calls))
{
}

template <class T> T* ShipmentUnitScanner::control(const char* name) const
{
    // Looks the control up by object name among the screen's descendants, as the entry form names
    // them; Qt answers null when no T has that name.
    return screen_->findChild<T*>(QLatin1String(name));
}

qint16 ShipmentUnitScanner::BCScan(QString& code, const QString& employeeID)
{
    // With a labels frame, the retailer, the label template and the printer go with the scan;
    // without one, ScanUnitWithLabel gets an empty template and an empty printer.
    return ScanWith(code, employeeID, [this](UnitScanInput& in) {
        QString labelTemplate, printer;
        if (labels_) {
            in.Retailer = labels_->setup().Retailer();
            labelTemplate = labels_->setup().LabelData;
            printer = labels_->printer();
        }
        return ScanUnitWithLabel(db(), in, labelTemplate, printer);
    });
}

qint16 ShipmentUnitScanner::ScanWith(QString& code, const QString& employeeID, const Run& run)
{
    auto* txtID = control<TextBox>("txtID");
    // A scan needs a saved shipment. With no ID, SaveHeld is tried once, and if txtID is still
    // empty the scan answers ScanNotSaved, which the scanner window shows in red.
    if (txtID->text().isEmpty()) {
        if (calls_.SaveHeld)
            calls_.SaveHeld();
        if (txtID->text().isEmpty())
            return ScanNotSaved;
    }
    UnitScanInput in;
    in.Mode = ScanMode::Mark;
    in.Code = code;
    // in.Code keeps the code as typed, while the caller's string is upper-cased in place through
    // the reference.
    code = code.toUpper();
    in.EmployeeID = employeeID;
    in.ShipmentID = WholeVal(txtID->text());
    in.OrderID = WholeVal(control<TextBox>("txtOrderID")->text());
    in.CustomerService = screen_->IsCSShipment();
    // Edit mode comes from the hidden txtEdit holder and only its exact text "True" counts.
    in.EditMode = control<TextBox>("txtEdit")->text() == QLatin1String("True");
    in.Lines = ScanLinesFromGrid(*screen_->Items(), *screen_->ItemsCopy());
    const Grid& units = *screen_->Units();
    // Listed carries each unit row's first column as a whole number, so the scan knows which units
    // the screen already shows.
    for (int r = 0; r < units.Rows(); ++r)
        in.Listed << WholeVal(units.TextMatrix(r, 0));
    in.ComputerName = QSysInfo::machineHostName();
    const UnitScanOutcome out = run(in);
    // The grids change first so that UpdateTotals sees the scanned quantities.
    ApplyScanToGrids(*screen_->Items(), *screen_->Units(), out.Line, out.Change, out.UnitID, out.List, out.Unlist);
    screen_->UpdateTotals();
    // Counted: a unit or item went onto a line or came off one.
    const bool counted = out.Change != 0;
    // Example: AutoSaveShipmentOnScan is "Yes", Change is 1 and SaveHeld answers "123", so
    // SetUnsaved(false) is called; an empty answer gives SetUnsaved(true). A scan that counted
    // nothing, or a screen without auto-save, is always marked unsaved.
    if (MainMod::AutoSaveShipmentOnScan == QLatin1String("Yes") && counted && calls_.SaveHeld) {
        // A save that stores nothing leaves the screen as it was.
        const bool saved = !calls_.SaveHeld().isEmpty();
        if (calls_.SetUnsaved)
            calls_.SetUnsaved(!saved);
    } else if (calls_.SetUnsaved) {
        calls_.SetUnsaved(true);
    }
    return out.Result;
}

void ShipmentUnitScanner::btnScan_Click()
{
    // Checks the shown texts of both lists, not their IDs.
    if (control<ComboBox>("cmbCustomer")->Text().isEmpty() || control<ComboBox>("cmbOrder")->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must select a Customer and Order before scanning."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("No Order Selected"));
        return;
    }
    ScanWindowSettings s = frmShipmentScan::ShipmentEntrySettings();
    // BCScan runs under RunAction on a copy of the code, because BCScan upper-cases its argument;
    // result stays 0 unless BCScan returns a value.
    s.Scan = [this](const QString& code, const QString& employee, const QString&) {
        qint16 result = 0;
        QString c = code;
        RunAction([&] { result = BCScan(c, employee); });
        return result;
    };
    s.CustomerService = screen_->IsCSShipment();
    s.BadgeRequired = MainMod::RequireShipperScan;
    s.BadgeHeader = MainMod::EmployeeBadgeHeader;
    s.Owner = screen_.data();
    ScanWindow::Open<frmShipmentScan>(std::move(s));
}

// ---- the label reprint

frmSNCustomLabelReprint::frmSNCustomLabelReprint(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Custom SN Reprint"));
    auto* g = new QGridLayout(this);
    cmbPrinter = named<ComboBox>(this, "cmbPrinter");
    cmbPrinter->setMinimumWidth(220);
    txtSN = named<TextBox>(this, "txtSN");
    btnOK = button(this, "btnOK", QStringLiteral("Ok"));
    btnCancel = button(this, "btnCancel", QStringLiteral("Cancel"));
    g->addWidget(caption(this, "Label45", QStringLiteral("Label Printer:")), 0, 0);
    g->addWidget(cmbPrinter, 0, 1, 1, 2);
    g->addWidget(caption(this, "Label1", QStringLiteral("Serial Number:")), 1, 0);
    g->addWidget(txtSN, 1, 1, 1, 2);
    g->addWidget(btnOK, 2, 1);
    g->addWidget(btnCancel, 2, 2);
    // The key arrives by reference, so the handler can swallow it.
    connect(txtSN, &TextBox::KeyPress, this, [this](int& k) { txtSN_KeyPress(k); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    fixedFrame();
}

void frmSNCustomLabelReprint::Form_Load()
{
    fillPrinters(cmbPrinter);
    txtSN->setFocus();
}

void frmSNCustomLabelReprint::SetPrinter(const QString& printerName)
{
    cmbPrinter->setText(printerName);
    txtSN->setFocus();
}

void frmSNCustomLabelReprint::txtSN_KeyPress(int& keyAscii)
{
    // Only Enter (13) with a serial typed submits; the key is zeroed so the box does not also take
    // it.
    if (keyAscii != 13 || txtSN->text().isEmpty())
        return;
    keyAscii = 0;
    btnOK_Click();
}

void frmSNCustomLabelReprint::btnOK_Click()
{
    const QString serial = txtSN->text();
    RunAction([&] { ReprintCustomerUnitLabel(serial); });
    // Whatever the outcome, the box is emptied and focused for the next serial.
    txtSN->clear();
    txtSN->setFocus();
}

void frmSNCustomLabelReprint::ReprintCustomerUnitLabel(const QString& serial)
{
    if (!HasPermission(db(), QStringLiteral("Shipment Entry"))) {
        MsgBox(QStringLiteral("You do not have permission to run this report."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("Invalid Permission"));
        return;
    }
    QString id = serial;
    // Every "SN" is removed, case-sensitively: "SN1234" becomes "1234", and a serial of only "SN"
    // becomes empty and is refused below.
    id.remove(QStringLiteral("SN"), Qt::CaseSensitive);
    if (cmbPrinter->Text().isEmpty() || id.isEmpty()) {
        MsgBox(QStringLiteral("You must enter a Serial Number and select a printer."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Selection"));
        return;
    }
    WaitCursor wait;
    const ReprintLabel label = ReprintLabelText(db(), id);
    // Nothing shows no message; Label sends the text raw to the chosen printer, and the print's
    // result is not checked.
    switch (label.kind) {
    case ReprintLabel::NotFound:
        MsgBox(QStringLiteral("SN Not Found."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Invalid Selection"));
        break;
    case ReprintLabel::NoCustomerSN:
        MsgBox(QStringLiteral("No Customer SN Found for this Veltra Serial Number."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("Invalid SN"));
        break;
    case ReprintLabel::Nothing:
        break;
    case ReprintLabel::Label:
        RawPrint(label.text, cmbPrinter->Text());
        break;
    }
}

// ---- the barcode-batch picker

frmBCShip::frmBCShip(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Load BC Shipment"));
    auto* g = new QGridLayout(this);
    cmbOrder = named<ComboBox>(this, "cmbOrder");
    cmbOrder->setMinimumWidth(360);
    btnOK = button(this, "btnOK", QStringLiteral("Ok"));
    btnCancel = button(this, "btnCancel", QStringLiteral("Cancel"));
    g->addWidget(caption(this, "Label1", QStringLiteral("Select Order:")), 0, 0);
    g->addWidget(cmbOrder, 0, 1, 1, 2);
    g->addWidget(btnOK, 1, 1);
    g->addWidget(btnCancel, 1, 2);
    // These hidden lists are filled in the same order as cmbOrder, so one index picks a batch's
    // order ID, ship date and customer.
    cmbOrderID = named<ComboBox>(this, "cmbOrderID", true);
    cmbShipDate = named<ComboBox>(this, "cmbShipDate", true);
    cmbCustomer = named<ComboBox>(this, "cmbCustomer", true);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    setDefaultButton(btnOK);
    setCancelButton(btnCancel);
    fixedFrame();
}

frmBCShip* frmBCShip::Open(QWidget* opener, Load load)
{
    auto* f = FormRegistry::instance().load<frmBCShip>();
    f->setTarget(opener, std::move(load));
    // The opener is disabled while the picker is open; closeEvent enables it again once a close is
    // accepted.
    if (opener)
        opener->setEnabled(false);
    return f;
}

void frmBCShip::Form_Load()
{
    WaitCursor wait;
    for (const BCShipBatch& b : BCShipBatches(db())) {
        cmbOrder->AddItem(b.caption());
        cmbOrderID->AddItem(b.OrderID);
        cmbShipDate->AddItem(b.ShipDate);
        cmbCustomer->AddItem(b.Customer);
    }
}

void frmBCShip::setTarget(QWidget* opener, Load load)
{
    opener_ = opener;
    load_ = std::move(load);
}

void frmBCShip::btnOK_Click()
{
    if (cmbOrder->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must select an Order."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Selection"));
        return;
    }
    WaitCursor wait;
    const int i = cmbOrder->ListIndex();
    // The index of the visible list reads the hidden lists, in BCShipBatch's order: order ID,
    // customer, ship date.
    const BCShipBatch batch{cmbOrderID->List(i), cmbCustomer->List(i), cmbShipDate->List(i)};
    // load_ runs before the picker unloads; without one, OK only closes the picker.
    if (load_)
        RunAction([&] { load_(batch); });
    unload();
}

void frmBCShip::closeEvent(QCloseEvent* e)
{
    // The base runs first, so isAccepted tells whether the close went through before the opener is
    // enabled.
    Form::closeEvent(e);
    if (e->isAccepted() && opener_)
        opener_->setEnabled(true);
}

} // namespace oe
