#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QDateTime>
#include <QPlainTextEdit>
#include <QPushButton>

namespace oe {

// Finished-goods check-in: each item barcode scanned into txtBC puts one
// unit into stock; txtResult shows the outcome and txtLog keeps the scans,
// newest first. Scans closer than 4 seconds are refused.
class frmInventoryCheckin : public Form {
    Q_OBJECT
public:
    explicit frmInventoryCheckin(QWidget* parent = nullptr);
    void Form_Load() override;

    // The scan of one code (Enter in txtBC).
    void Scan(const QString& code);
    void txtClear_Click();
    // The log as kept: lines joined by CR LF, newest first.
    QString LogText() const { return log_; }
    QDateTime LastScanTime;

private:
    void showResult(const QString& message, int points, bool ok);
    void addLogLine(const QString& text);

    TextBox* txtBC;
    QPlainTextEdit* txtResult;
    QPlainTextEdit* txtLog;
    QPushButton *txtClear, *btnExit;
    IdCombo* cmbLocation;
    QString log_;
};

} // namespace oe
