#pragma once
// The screens of the plant floor's name lists (cut teams, frame lines,
// plants, issue categories, line employees): pick an entry in the selector
// to edit it, or press New, then Save. There is no Delete; after a save the
// screen is emptied and the selector refilled. Each screen is a small class
// handing its MasterSpec to this base.
#include "production/Masters.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace oe {

struct MasterField {
    enum class Kind {
        Text,    // a text box
        Check,   // a check box for a flag
        Choice,  // a drop-down list of names with an empty first entry
        Date,    // a date picker, today for a new row
        Number,  // a text box read through the text-to-number rule (0 for
                 // empty or other text)
    };
    Kind kind = Kind::Text;
    const char* control = "";  // "txtName"
    QString caption;           // "Name"
    QString column;            // "Name"
    int maxLength = 0;         // Text: the box's limit (0: none)
    // Choice: the names after the empty entry, read again with the selector.
    std::function<QStringList(Db&)> choices;
};

struct MasterSpec {
    const MasterTable* table = nullptr;
    QString caption;                 // the window title
    const char* selectorName = "cmbItem";
    QString selectCaption;           // "Select Line:"
    QString frameCaption;            // "Line Information"
    QString idCaption;               // the ID label's caption: "ID"
    std::vector<MasterField> fields;  // the name box first
    QString savePermission;          // asked by Save; empty: none
    QString nameRequired;            // "Name is Required."
    // New refills the selector (and its lists) as well as emptying the screen.
    bool newRefills = true;
};

class MasterEntryForm : public EntryForm {
    Q_OBJECT
public:
    void Form_Load() override;
    void LoadSelected();
    void ClearForm() override;
    void btnNew_Click();
    void btnSave_Click();
    const MasterSpec& spec() const { return spec_; }

protected:
    MasterEntryForm(MasterSpec spec, QWidget* parent = nullptr);
    void BindSelector() override;
    QWidget* selector() const override { return cmbItem_; }

private:
    // The field's value as the save writes it.
    QVariant valueOf(const MasterField& f) const;
    void show(const MasterField& f, const QVariant& v);

    MasterSpec spec_;
    IdCombo* cmbItem_;
    std::map<QString, QWidget*> controls_;  // by column
    // Date fields loaded from a null column: kept null until a date is
    // picked.
    std::map<QString, bool> dateUnset_;
    // Choice lists holding, as their last entry, a stored name none of
    // their entries held.
    std::set<QString> addedChoice_;
    bool showing_ = false;
    QPushButton *btnNew_, *btnSave_, *btnExit_;
};

} // namespace oe
