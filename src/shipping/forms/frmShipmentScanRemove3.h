#pragma once
// The removal window over the shipment entry screen: an employee badge
// (where badges are required), then the unit's serial label, which the
// screen takes back off its shipment. A removed unit closes the window; a
// refusal locks it until the error is acknowledged. The screen is disabled
// while the window is open.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace oe {

class frmShipmentEntry3;

class frmShipmentScanRemove3 : public Form {
    Q_OBJECT
public:
    explicit frmShipmentScanRemove3(QWidget* parent = nullptr);
    void Form_Load() override;

    void txtBC_KeyPress(int& keyAscii);
    void lblAckError_Click();

    // The employee number of the last badge scan.
    QString BadgeEmployeeID;

    // The text shown as a scan's answer.
    static QString AnswerText(int answer);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    frmShipmentEntry3* screen() const;
    // Shows the text in the result box in the size and colour (&HBBGGRR).
    void show(const QString& text, int size, qint64 colour);
    void ShowScanError();

    TextBox* txtBC;
    QPlainTextEdit* txtResult;
    QPushButton* btnExit;
    QLabel *lblAckError, *lblAddScan, *Label1;
};

} // namespace oe
