/*
 * One entry screen keeps one list of style options, chosen by the OptionKind given to its
 * constructor. The three subclasses below each fix that kind, to Size1, Size2 or Color. The
 * EntryForm base reaches the list through the overrides: BindSelector rebinds cmbItem, selector()
 * hands that combo back, and ClearForm runs ClearOptionForm.
 */
#pragma once
// The three option-list screens: body fabrics, pillow fabrics and misc
// options. One screen, told which list it keeps.
#include "items/StyleOptions.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

#include <QLabel>
#include <QPushButton>

namespace oe {

class frmStyleOptionEntry : public EntryForm {
    Q_OBJECT
public:
    frmStyleOptionEntry(OptionKind kind, QWidget* parent);
    void Form_Load() override;

    void BindOptionList();
    void BindVendorList();
    void BindCategoryList();
    void LoadSelectedOption();
    void ClearOptionForm();
    void ClearForm() override { ClearOptionForm(); }
    void btnNew_Click();
    void btnSave_Click();
    void btnDelete_Click();

protected:
    void BindSelector() override { BindOptionList(); }
    QWidget* selector() const override { return cmbItem; }

private:
    // Empties the row's fields and lblID.
    void clearFields();
    void setCategoryChecked(int index, bool on);
    bool categoryChecked(int index) const;

    // The list this screen keeps, set once by the constructor and never changed afterwards.
    OptionKind kind_;
    IdCombo *cmbItem, *cmbVendor;
    CheckBox *chkShowInactives, *chkInactive;
    TextBox *txtName, *txtDesc, *txtCleanCode = nullptr;
    IdList* lstCategory;
    QPushButton *btnNew, *btnSave, *btnDelete, *btnExit;
};

// Adds nothing but the kind, so all behaviour comes from frmStyleOptionEntry.
class frmItemSize1Entry : public frmStyleOptionEntry {
    Q_OBJECT
public:
    explicit frmItemSize1Entry(QWidget* parent = nullptr) : frmStyleOptionEntry(OptionKind::Size1, parent) {}
};

class frmItemSize2Entry : public frmStyleOptionEntry {
    Q_OBJECT
public:
    explicit frmItemSize2Entry(QWidget* parent = nullptr) : frmStyleOptionEntry(OptionKind::Size2, parent) {}
};

class frmItemColorEntry : public frmStyleOptionEntry {
    Q_OBJECT
public:
    explicit frmItemColorEntry(QWidget* parent = nullptr) : frmStyleOptionEntry(OptionKind::Color, parent) {}
};

} // namespace oe
