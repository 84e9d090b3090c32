#pragma once
// The scanning and label pieces of the shipment entry screen: the scanner
// window, the scan of one code onto the screen's shipment, the frame of
// retailer unit labels with its printer, the label reprint window and the
// barcode-batch picker. A screen derived from ShipmentEntryForm places the
// frame and calls each piece from one line of its own handler.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "shipping/BarcodeBatches.h"
#include "shipping/CustomerUnitLabels.h"
#include "shipping/forms/ScanWindow.h"

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace oe {

class ShipmentEntryForm;

// The scanner window of shipment entry: a badge names the shipper of the
// next piece, every other code goes to the screen's scan; the answer shows
// as its message and the time, silently, and the window stays open.
class frmShipmentScan : public ScanWindow {
    Q_OBJECT
public:
    explicit frmShipmentScan(QWidget* parent = nullptr) : ScanWindow(parent) {}
    // The answers and texts of this window, without the scan and the state.
    static ScanWindowSettings ShipmentEntrySettings();

protected:
    void scan(const QString& text) override { scanBadgeThenPiece(text); }
};

// The frame "Customer Labels": the label printer of this workstation (the
// installed printers), Test Label, Refresh and Reprint Label. While the
// loaded order's customer has a unit-label template the frame is yellow,
// and BC Scan stays disabled until a test label went to the chosen printer.
class CustomerLabelFrame : public QGroupBox {
    Q_OBJECT
public:
    // scanButton is the screen's "BC Scan".
    CustomerLabelFrame(QWidget* parent, QPushButton* scanButton);

    void FillPrinterList();
    // The customer's group and range for the order being loaded, the
    // frame's colour, the printer box and the warning.
    void CheckCustomerLabels(qint64 customerId, const QString& customerText, const QString& orderSource, qint64 orderId);
    // The frame as a cleared screen shows it.
    void Clear();
    bool isYellow() const;
    QString printer() const;
    const shipping::CustomerLabelSetup& setup() const { return setup_; }

    void cmbPrinter_Click();
    void btnTestLabel_Click();
    void btnRefreshPrinters_Click() { FillPrinterList(); }
    void btnReprintLastLabel_Click();

    bool TestLabelPrinted = false;
    bool CustLabelChecked = false;

    ComboBox* cmbPrinter;
    QPushButton *btnRefreshPrinters, *btnTestLabel, *btnReprintLastLabel;

private:
    void paint(bool yellow);
    QPointer<QPushButton> scan_;
    shipping::CustomerLabelSetup setup_;
};

// The scan of one code onto the screen's shipment: a shipment never saved
// is saved (held) first; the unit or item is counted on its line or a
// listed unit taken off, the unit marked on the shipment, its retailer
// label printed, and the shipment saved again when the workstation saves
// on every scan.
class ShipmentUnitScanner {
public:
    struct Calls {
        // Saves the shipment as held and opens it again for editing;
        // answers its ID, empty when nothing was saved.
        std::function<QString()> SaveHeld;
        // The screen holds changes not saved, or not any more.
        std::function<void(bool)> SetUnsaved;
    };
    ShipmentUnitScanner(ShipmentEntryForm* screen, CustomerLabelFrame* labels, Calls calls);

    // BCScan: the scanner window's call for every piece; code is
    // upper-cased in place; answers the ScanResult.
    qint16 BCScan(QString& code, const QString& employeeID);
    // The same scan, run by run: given the input the screen gives (the
    // shipment, order, lines, units listed), it adds what its screen scans
    // with and scans.
    using Run = std::function<shipping::UnitScanOutcome(shipping::UnitScanInput& in)>;
    qint16 ScanWith(QString& code, const QString& employeeID, const Run& run);
    // "BC Scan": with a customer and an order chosen, opens the scanner
    // window over the screen.
    void btnScan_Click();

private:
    template <class T> T* control(const char* name) const;
    QPointer<ShipmentEntryForm> screen_;
    QPointer<CustomerLabelFrame> labels_;
    Calls calls_;
};

// "Custom SN Reprint": prints a unit's label again from the unit alone.
class frmSNCustomLabelReprint : public Form {
    Q_OBJECT
public:
    explicit frmSNCustomLabelReprint(QWidget* parent = nullptr);
    void Form_Load() override;
    void SetPrinter(const QString& printerName);
    void txtSN_KeyPress(int& keyAscii);
    void btnOK_Click();
    void btnCancel_Click() { unload(); }

private:
    void ReprintCustomerUnitLabel(const QString& serial);
    ComboBox* cmbPrinter;
    TextBox* txtSN;
    QPushButton *btnOK, *btnCancel;
};

// "Load BC Shipment": lists the barcode batches; Ok hands the chosen one to
// the screen that opened the picker, which is disabled while it is open.
class frmBCShip : public Form {
    Q_OBJECT
public:
    using Load = std::function<void(const shipping::BCShipBatch& batch)>;

    explicit frmBCShip(QWidget* parent = nullptr);
    // Opens the picker over the opener ("Load BC Ship").
    static frmBCShip* Open(QWidget* opener, Load load);
    void Form_Load() override;
    void setTarget(QWidget* opener, Load load);
    void btnOK_Click();
    void btnCancel_Click() { unload(); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    ComboBox *cmbOrder, *cmbOrderID, *cmbShipDate, *cmbCustomer;
    QPushButton *btnOK, *btnCancel;
    QPointer<QWidget> opener_;
    Load load_;
};

} // namespace oe
