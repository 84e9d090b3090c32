#pragma once
// The dialogs that preview one shipping document: the packing slip of a
// shipment, the pick ticket of an order, and the bill of lading of a
// shipment or of a combined bill printed before.
#include "reports/forms/ReportDialog.h"

namespace oe {

DialogSpec PackingSlipDialog();
DialogSpec PickTicketDialog();
DialogSpec BOLDialog();

class frmPackingSlipRpt : public ReportDialog {
    Q_OBJECT
public:
    explicit frmPackingSlipRpt(QWidget* parent = nullptr);
};

class frmPickTicketRpt : public ReportDialog {
    Q_OBJECT
public:
    explicit frmPickTicketRpt(QWidget* parent = nullptr);
};

// Either one shipment typed in, or a recorded combined bill chosen from the
// list; choosing one empties the other.
class frmBOLRpt : public ReportDialog {
    Q_OBJECT
public:
    explicit frmBOLRpt(QWidget* parent = nullptr);
    void Form_Load() override;
};

// The document procedures these dialogs call, registered by name.
void RegisterShipmentDocumentProcedures();

} // namespace oe
