#pragma once
#include "materials/BOMTools.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

namespace oe {

// The two bulk tools: a raw material with a quantity added to every bill
// of a target (the SKUs of a style, or the styles of a style category).
class BOMBulkUpdateForm : public Form {
    Q_OBJECT
public:
    void Form_Load() override;
    void btnUpdate_Click();

protected:
    // What the two tools write differently.
    struct Texts {
        const char* caption;
        const char* targetLabel;
        const char* targetName;    // cmbStyle or cmbCategory
        const char* bomLabel;
        const char* updateCaption;
        const char* requiredText;  // "... are Required."
        const char* doneText;      // "BOM Items added to ..."
        bool targetTypeAhead;
    };
    BOMBulkUpdateForm(BulkTarget target, const Texts& texts, QWidget* parent);

private:
    BulkTarget target_;
    Texts texts_;
    IdCombo *cmbTarget, *cmbBOMItem;
    TextBox* txtQty;
    QPushButton *btnUpdate, *btnExit;
};

// "BOM Item Bulk Update": the detail bill of every SKU of a style.
class frmBOMBulkUpdate : public BOMBulkUpdateForm {
    Q_OBJECT
public:
    explicit frmBOMBulkUpdate(QWidget* parent = nullptr);
};

// "BOM Engineering Bulk Update": the engineering bill of every style of a
// style category.
class frmBOMEngineeringBulkUpdate : public BOMBulkUpdateForm {
    Q_OBJECT
public:
    explicit frmBOMEngineeringBulkUpdate(QWidget* parent = nullptr);
};

} // namespace oe
