/*
 * Builds a name-list screen from its spec: a labelled editable combo box, Save, Delete only when a
 * delete question is given, and Exit. Form_Load fills the combo from the table. Save and Delete
 * both check permission, then emptiness, then change the table, reload the list and clear the box.
 * The length limit is checked on leaving the box and again on Save.
 */
#include "runtime/forms/NameListForm.h"

#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace oe {

NameListForm::NameListForm(NameListSpec spec, QWidget* parent) : Form(parent), spec_(std::move(spec))
{
    CheckNameTable(spec_.table);
    setWindowTitle(spec_.caption);
    auto* top = new QGridLayout(this);
    cmbName_ = new ComboBox(this);
    cmbName_->setObjectName(spec_.comboName);
    cmbName_->setEditable(true);
    // Typing a name never adds it to the list; names reach the list only through Save and the
    // reload after it.
    cmbName_->setInsertPolicy(QComboBox::NoInsert);
    cmbName_->setMinimumWidth(240);
    top->addWidget(new QLabel(spec_.label, this), 0, 0);
    top->addWidget(cmbName_, 0, 1);

    auto* buttons = new QHBoxLayout;
    btnSave_ = addButton("btnSave", QStringLiteral("Save"), [this] { btnSave_Click(); });
    buttons->addWidget(btnSave_);
    // Without a question btnDelete_ stays null and the screen has no Delete.
    if (!spec_.deleteQuestion.isEmpty()) {
        btnDelete_ = addButton("btnDelete", QStringLiteral("Delete"), [this] { btnDelete_Click(); });
        buttons->addWidget(btnDelete_);
    }
    btnExit_ = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    buttons->addWidget(btnExit_);
    top->addLayout(buttons, 1, 0, 1, 2);
    if (spec_.saveIsDefault)
        setDefaultButton(btnSave_);

    // With no limit the box gets no validator, so leaving it never refuses.
    if (spec_.maxLength > 0)
        onValidate(cmbName_, [this](bool& cancel) {
            if (cmbName_->Text().size() > spec_.maxLength) {
                MsgBox(spec_.tooLongText, MsgButtons::OK, MsgIcon::None, spec_.tooLongTitle);
                cancel = true;
            }
        });
}

void NameListForm::Form_Load()
{
    moveFrame(0, 0);
    // The wait cursor lasts until the list is filled, when it goes out of scope.
    WaitCursor wait;
    LoadNameList();
}

void NameListForm::LoadNameList()
{
    cmbName_->Clear();
    for (const QString& name : NameListNames(spec_.database(), spec_.table))
        cmbName_->AddItem(name);
}

bool NameListForm::missing(const QString& name)
{
    // A name of blanks alone would be stored empty: it counts as none.
    if (!name.trimmed().isEmpty())
        return false;
    MsgBox(spec_.requiredText, MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
    return true;
}

void NameListForm::btnSave_Click()
{
    // maySave shows its own refusal, so a refused Save returns silently.
    if (!spec_.maySave())
        return;
    const QString name = cmbName_->Text();
    if (missing(name))
        return;
    // The limit holds also when the box was never left before Save.
    if (spec_.maxLength > 0 && name.trimmed().size() > spec_.maxLength) {
        MsgBox(spec_.tooLongText, MsgButtons::OK, MsgIcon::None, spec_.tooLongTitle);
        return;
    }
    // The list is reloaded afterwards so the new name appears in table order, and the box is
    // emptied for the next entry.
    AddNameIfAbsent(spec_.database(), spec_.table, name);
    LoadNameList();
    cmbName_->setText(QString());
}

void NameListForm::btnDelete_Click()
{
    if (!spec_.maySave())
        return;
    const QString name = cmbName_->Text();
    if (missing(name))
        return;
    // Any answer but Yes leaves the name in the table.
    if (MsgBox(spec_.deleteQuestion, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Delete Confirmation")) !=
        MsgResult::Yes)
        return;
    DeleteName(spec_.database(), spec_.table, name);
    LoadNameList();
    cmbName_->setText(QString());
}

} // namespace oe
