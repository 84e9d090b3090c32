#pragma once
// The recut screen: tickets for units cut and made again, for one SKU and a
// reason, from the ticked definitions of the SKU's pattern; a recut
// reopened from the navigator is reprinted or regenerated.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

namespace oe {

class frmBundleTicketRecutGenerator : public Form {
    Q_OBJECT
public:
    explicit frmBundleTicketRecutGenerator(QWidget* parent = nullptr);
    void Form_Load() override;

    void LoadGrid();
    void LoadMasterTicket(const QString& masterID);

    void cmbStyle_Click();
    void btnSelectAll_Click() { tickAll(true); }
    void btnSelectNone_Click() { tickAll(false); }
    void btnClear_Click();
    void btnReprintTickets_Click();
    void btnPrintTickets_Click();

private:
    void ResetGrid();
    void FormatGrid();
    void tickAll(bool on);
    void clearScreen();

    IdCombo *cmbStyle, *cmbBodyFabric, *cmbPillowFabric, *cmbMisc, *cmbReason;
    TextBox *txtQty, *txtSchedule, *txtPattern, *txtLine, *txtYards, *txtMasterID;
    QPushButton *btnClear, *btnReprintTickets, *btnPrintTickets, *btnSelectAll, *btnSelectNone;
    GridView* vsfgItems;
};

} // namespace oe
