#pragma once
// The scanner window of the shipment screens. Warehouse staff scan, for each
// piece, their employee badge, the retailer's serial label where the order
// has such labels, and the unit's label; the window hands the unit to its
// owner's scan and shows the answer as large coloured text with a sound. A
// refusal locks the window until the error is acknowledged. The owner is
// disabled while the window is open.
//
// Each shipment screen opens its own window class derived from ScanWindow
// and gives it its settings: what a unit scan posts, the answers' texts and
// the prompts.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QColor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <map>

namespace oe {

// How one answer of the owner's scan is shown.
struct ScanAnswer {
    QString Message;
    int FontSize = 30;
    QColor Back;
    // Success: repaint and the success sound; otherwise the error state.
    bool Success = false;
    // The customer label scanned with the unit is shown in place of the
    // unit code.
    bool ShowsLabel = false;
    // Beeps, where the window beeps instead of playing the sound files.
    bool Beep = false;
};

struct ScanWindowSettings {
    QString Caption;
    // Posts one unit: the unit code, the badge's employee ID and the
    // customer label held for it; answers the owner's scan answer.
    std::function<qint16(const QString& code, const QString& employeeId, const QString& customerLabel)> Scan;
    std::map<int, ScanAnswer> Answers;
    // Shown for an answer the table does not hold.
    ScanAnswer Unknown;
    // Prompts.
    QString WaitingBadge, WaitingCustomerLabel, WaitingUnit;
    // Refusals of the window itself.
    QString BadgeFirst, InvalidCustomerLabel, InvalidUnitLabel;
    // The caption of the banner shown while customer labels are required.
    QString AdditionalScan;
    // The shipment is a customer-service one (its units post without badge
    // or label).
    bool CustomerService = false;
    bool LabelRequired = false;
    bool BadgeRequired = false;
    QString BadgeHeader;
    QStringList UnitPrefixes;
    // The customer label scanned for the next unit; the owner keeps it, so
    // a label not yet used is still held when the window opens again.
    QString* HeldCustomerLabel = nullptr;
    // Disabled while the window is open.
    QPointer<QWidget> Owner;

    // How an answer shows: the scanned code (or label) above the message,
    // or the message alone; both end with the time.
    bool ShowCode = true;
    // The answers beep where their table says so, instead of the success
    // and error sound files.
    bool BeepAnswers = false;
    // A refusal locks the window until it is acknowledged.
    bool LockOnRefusal = true;
};

class ScanWindow : public Form {
    Q_OBJECT
public:
    // The three colours of the answers.
    static QColor LightGreen() { return QColor(128, 255, 128); }
    static QColor LightYellow() { return QColor(255, 255, 128); }
    static QColor LightRed() { return QColor(255, 128, 128); }

    // Loads the window of class W with the settings (a window already open
    // keeps its own) and disables the owner.
    template <class W> static W* Open(ScanWindowSettings settings)
    {
        pending_ = std::move(settings);
        W* w = FormRegistry::instance().load<W>();
        return w;
    }

    explicit ScanWindow(QWidget* parent = nullptr);
    void Form_Load() override;

    // A key typed into txtBC (Enter is 13).
    void txtBC_KeyPress(int& keyAscii);
    void lblAckError_Click();
    bool inErrorState() const;

    // The badge taken from the last badge scan.
    QString BadgeEmployeeID;
    QString customerLabel() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    // One scan, the text already in upper case.
    virtual void scan(const QString& text);
    // The scan of the windows that take a badge, then a piece: a badge
    // names the shipper of the next piece; a piece goes to the owner's scan
    // when a badge waits, badges are not required or the shipment is a
    // customer-service one, and the badge is forgotten after it; otherwise
    // the window asks for the badge. Too short a code is dropped.
    void scanBadgeThenPiece(const QString& text);
    // A badge starts with the configured header; an empty header recognises
    // no badge, so a fresh install scans units without one.
    bool isBadge(const QString& text) const;
    // A unit's label starts with one of the unit prefixes.
    bool isUnit(const QString& text) const;
    // A badge scanned: its number named for the next piece, and the window
    // asks for the customer label where labels are required, else the unit.
    void takeBadge(const QString& text);
    // A unit goes to the owner's scan on a customer-service shipment, where
    // badges are not required, or with a badge and, where labels are
    // required, the customer label.
    bool unitMayPass(const QString& label) const;
    // The unit handed to the owner's scan with the badge and the label, both
    // forgotten after it, and its answer shown; answers whether it was a
    // success.
    bool handUnit(const QString& text, const QString& label);
    // Too short to be a badge, a label or a unit.
    static bool unreadable(const QString& text) { return text.size() <= 2; }
    void showPrompt(const QString& text, int size);
    void showResult(const QString& text, int size, const QColor& back);
    void showScanError();
    // Shows the owner's answer to a scanned code as its table says, with
    // its beep or lock; answers whether it was a success.
    bool showAnswer(qint16 answer, const QString& code, const QString& label);
    // After each scan: the box emptied and focused, a success repainted
    // and sounded.
    void finishScan(bool success);
    void setCustomerLabel(const QString& text);
    QString stamp() const;

    ScanWindowSettings settings_;
    TextBox* txtBC;
    QPlainTextEdit* txtResult;
    QPushButton* btnExit;
    QLabel *lblAckError, *lblAddScan;

private:
    static inline ScanWindowSettings pending_;
    QString ownLabel_;
};

// The scanner window of shipment entry.
class frmShipmentScan3 : public ScanWindow {
    Q_OBJECT
public:
    explicit frmShipmentScan3(QWidget* parent = nullptr) : ScanWindow(parent) {}
    // The answers and prompts of the shipment scanners (captions as the
    // shipment screens show them), without the scan and the state.
    static ScanWindowSettings ShipmentSettings();
};

} // namespace oe
