#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

#include <QPushButton>
#include <functional>
#include <optional>

namespace oe {

// Raw-material transfer between plants: the quantities typed on the lines
// move from the From plant to the To plant when saved.
class frmInventoryTransferRawMaterial : public Form {
    Q_OBJECT
public:
    explicit frmInventoryTransferRawMaterial(QWidget* parent = nullptr);
    void Form_Load() override;
    void BindPlants();
    void btnSave_Click();

    // Prints the grid; replaced by tests. Gets the title and landscape.
    std::function<void(GridView*, const QString&, bool)> PrintGrid;

private:
    void LoadRawMaterialGrid();
    void ResetRawMaterialTransfer();
    std::optional<qint64> plantAt(const ComboBox* visible) const;

    ComboBox *cmbPlant, *cmbPlant2, *cmbPlantID;
    DatePicker* dtDate;
    TextBox *txtAdjDesc, *txtSearch;
    CheckBox* chkPrint;
    GridView* vsfgItems;
    QPushButton *btnSave, *btnExit;
};

} // namespace oe
