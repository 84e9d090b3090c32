#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

#include <QPushButton>

namespace oe {

// Zone freight rates of one state: a minimum fee and eight seat brackets
// by four zones. Edited rows are marked and saved with Save.
class frmShipZoneRateEntryEdit : public Form {
    Q_OBJECT
public:
    explicit frmShipZoneRateEntryEdit(QWidget* parent = nullptr);
    void Form_Load() override;

    void LoadZoneRates();
    void btnSave_Click();
    Grid* grid() const { return vsfgItems->grid(); }

private:
    void vsfgItems_BeforeEdit(int row, int col, bool& cancel);
    void vsfgItems_AfterEdit(int row, int col);

    ComboBox* cmbState;
    GridView* vsfgItems;
    QPushButton *btnSave, *btnExit;
    bool Loading = false;
};

} // namespace oe
