/*
 * Kit screen: public handlers for the five action buttons, and private helpers that rebind the kit
 * names, load a kit's styles by name and clear the form.
 */
#pragma once
// Kits: a kit name and the styles it holds.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QPushButton>

namespace oe {

class frmKitEntry : public Form {
    Q_OBJECT
public:
    explicit frmKitEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void btnAdd_Click();
    void btnRemove_Click();
    void btnNew_Click();
    void btnSave_Click();
    void btnDelete_Click();

private:
    void BindKits();
    void LoadKitItems();
    void ClearKitForm();

    ComboBox* cmbKitName;
    IdList *lstAllItems, *lstKitItems;
    QPushButton *btnAdd, *btnRemove, *btnNew, *btnSave, *btnDelete, *btnExit;
};

} // namespace oe
