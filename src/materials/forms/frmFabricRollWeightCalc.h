#pragma once
// Weighs a roll of known length on the scale and shows the fabric's weight
// per yard. Writes nothing.
#include "materials/ScaleWeight.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <vector>

namespace oe {

class frmFabricRollWeightCalc : public Form {
    Q_OBJECT
public:
    explicit frmFabricRollWeightCalc(QWidget* parent = nullptr);
    void Form_Load() override;
    void btnGetWeight_Click();

private:
    void ClearForm();
    void cmbCore_Click();
    void CalcWeightPerYard();

    IdCombo* cmbCore;
    // The hidden weights beside the core list, in its order.
    std::vector<QString> cmbCoreWeight;
    TextBox *txtCoreWeight, *txtYards, *txtTotalWeight, *txtNetWeight, *txtWeightPerYard;
    QPushButton *btnGetWeight, *btnExit;
    ScaleRequest scale_;
    bool calculating_ = false;
};

} // namespace oe
