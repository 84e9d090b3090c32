#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

namespace oe {

// "Engineering BOM Copy": the engineering lines of one style, listed with
// check boxes; the ticked ones are appended to another style's bill.
class frmEngineeringBOMCopy : public Form {
    Q_OBJECT
public:
    explicit frmEngineeringBOMCopy(QWidget* parent = nullptr);
    void Form_Load() override;

    void cmbStyle_Click();
    void btnSelectAll_Click() { tickAll(true); }
    void btnSelectNone_Click() { tickAll(false); }
    void btnOK_Click();

    // The tick of a line of cmbItem.
    bool Ticked(int index) const;
    void setTicked(int index, bool on);

private:
    void tickAll(bool on);

    IdCombo *cmbStyle, *cmbCopyToStyle;
    IdList* cmbItem;
    QPushButton *btnSelectAll, *btnSelectNone, *btnOK, *btnCancel;
    qint64 sourceStyle_ = 0;  // the style whose lines cmbItem lists
};

} // namespace oe
