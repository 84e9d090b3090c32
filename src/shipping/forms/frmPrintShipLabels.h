#pragma once
// Shipping labels of the orders the order navigator hands over: the
// report labels print at once, the raw labels go to the label printer the
// user chooses (remembered per user) each time Print Ship Labels is pressed.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QPushButton>

namespace oe {

class frmPrintShipLabels : public Form {
    Q_OBJECT
public:
    explicit frmPrintShipLabels(QWidget* parent = nullptr);
    ~frmPrintShipLabels() override;
    void Form_Load() override;

    // The screen's one public procedure: the order ID lists ("12,15,31"),
    // for the report labels and for the raw labels.
    void SetOrders(const QString& ReportOrderIDs, const QString& RawOrderIDs);

    void btnPrintShipLabel_Click();
    QString reportOrderIds() const { return reportOrderIds_; }
    QString rawOrderIds() const { return rawOrderIds_; }

private:
    void BindPrinters();
    QString reportOrderIds_, rawOrderIds_;
    ComboBox* cmbPrinter;
    QPushButton *btnPrintShipLabel, *btnExit;
};

} // namespace oe
