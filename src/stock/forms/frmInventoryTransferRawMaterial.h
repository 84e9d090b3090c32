#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"
#include "stock/forms/TransferForm.h"

#include <QPushButton>
#include <functional>
#include <optional>

namespace oe {

// Raw-material transfer between plants: the quantities typed on the lines
// move from the From plant to the To plant when saved.
class frmInventoryTransferRawMaterial : public TransferForm {
    Q_OBJECT
public:
    explicit frmInventoryTransferRawMaterial(QWidget* parent = nullptr);
    void Form_Load() override;
    void BindPlants();
    void btnSave_Click() override;

private:
    void LoadRawMaterialGrid();
    void ResetRawMaterialTransfer();
};

} // namespace oe
