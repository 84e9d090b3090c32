#pragma once
// Finding a SKU for order entry: search by part of a style, fabric or misc
// name, within a category, and hand the picked SKU's four IDs back.
#include "runtime/forms/Controls.h"
#include "runtime/forms/LookupForm.h"

#include <QPushButton>

namespace oe {

class frmItemLookup : public LookupForm {
    Q_OBJECT
public:
    explicit frmItemLookup(QWidget* parent = nullptr);
    void Form_Load() override;

    // Searches for the name at once; an empty name leaves the grid empty.
    void LoadItem(const QString& itemName);
    void UpdateItemGrid();

protected:
    // Only an opening by order entry enables it again and hands a pick back.
    bool handsBack() const override;

private:
    TextBox* txtSearch;
    IdCombo* cmbCategorySearch;
    QPushButton *btnRefresh, *btnSelectItem, *btnExit;
    GridView* vsfgItems;
};

} // namespace oe
