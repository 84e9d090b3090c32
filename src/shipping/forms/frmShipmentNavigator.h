#pragma once
// The search over saved shipments, the lines of the current one, and the
// documents of the shipments found: packing slip printed or queued for
// e-mail, the combined bill of lading, the invoice and the printed results.
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"
#include "shipping/ShipmentNavigator.h"

#include <QGroupBox>
#include <QPushButton>

namespace oe {

class frmShipmentNavigator : public NavigatorForm {
    Q_OBJECT
public:
    explicit frmShipmentNavigator(QWidget* parent = nullptr);
    void Form_Load() override;

    void UpdateGrids() override;
    void btnClear_Click();
    void btnNewShipment_Click();
    void btnPrintPackSlip_Click();
    void btnEmailPS_Click();
    void btnPrintBOLCombined_Click();
    void btnPrintInvoice_Click();
    void btnPrintSearch_Click();

    // The filters as they stand.
    shipping::ShipmentNavFilter filter() const;

private:
    void vsfgShipments_RowChange(int newRow);
    void vsfgShipments_DblClick();
    QString cell(int row, const char* header) const;

    QGroupBox *Frame1, *Frame2, *Frame3;
    IdCombo* cmbCustomer;
    TextBox *txtOrderNumber, *txtShipmentID, *txtOrderID, *txtTrackingNo;
    CheckBox *chkShipDate, *chkHeld, *chkHideCS, *chkOnlyCS, *chkShowInvoiceAmount;
    DatePicker *dtStartDate, *dtEndDate;
    QPushButton *btnFind, *btnClear, *btnClipBoard, *btnNewShipment, *btnExit;
    QPushButton *btnPrintPackSlip, *btnEmailPS, *btnPrintBOLCombined, *btnPrintInvoice, *btnPrintSearch;
    GridView *vsfgShipments, *vsfgItems;
};

} // namespace oe
