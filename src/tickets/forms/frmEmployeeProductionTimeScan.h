#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QGroupBox>
#include <QPushButton>

namespace oe {

// Piece-rate pay entry: pay tickets scanned to the chosen employee for the
// chosen work date, pay lines typed in by hand, and the running count and
// total of what was entered since the employee or the date last changed.
class frmEmployeeProductionTimeScan : public Form {
    Q_OBJECT
public:
    explicit frmEmployeeProductionTimeScan(QWidget* parent = nullptr);
    void Form_Load() override;
    // The pay procedure for a scanned code (Enter in txtScan).
    void Scan(const QString& code);
    void SaveManual();

private:
    void LoadEmployees();
    void ClearTotals();
    void ClearManualTicket();
    void recomputeExtended();

    DatePicker* dtDate;
    ComboBox *cmbDepartment, *cmbTicketType, *cmbLine;
    IdCombo* cmbEmployee;
    CheckBox* chkShowInActives;
    TextBox *txtScan, *txtCount, *txtDollars;
    QGroupBox* Frame1;
    TextBox *txtDesc, *txtStyle, *txtPattern, *txtSched, *txtQty, *txtRate, *txtRateExt;
    QPushButton* btnSaveManual;
};

} // namespace oe
