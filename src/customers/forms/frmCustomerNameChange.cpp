/*
 * Renames one customer. OpenCustomer must run first: it stores the ID and shows the current name
 * as the old name. Change checks the permission, the required fields and whether the new name is
 * taken, then asks for confirmation before RenameCustomer runs. Each refusal reported by
 * RenameCustomer ends in a message with the screen kept. A completed rename refreshes the customer
 * entry screen on this customer and closes this one.
 */
#include "customers/forms/frmCustomerNameChange.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "customers/CustomerRename.h"
#include "customers/forms/frmCustomerEntry.h"
#include "runtime/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace oe {

frmCustomerNameChange::frmCustomerNameChange(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Change Customer Name"));
    auto* top = new QGridLayout(this);
    txtOldName = new TextBox(this);
    txtOldName->setObjectName(QStringLiteral("txtOldName"));
    // The old name comes only from OpenCustomer and cannot be typed.
    txtOldName->setEnabled(false);
    txtNewName = new TextBox(this);
    txtNewName->setObjectName(QStringLiteral("txtNewName"));
    txtNewName->setSelectAllOnFocus(true);
    txtNewName->setMinimumWidth(260);
    top->addWidget(new QLabel(QStringLiteral("Old Name"), this), 0, 0);
    top->addWidget(txtOldName, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("New Name"), this), 1, 0);
    top->addWidget(txtNewName, 1, 1);
    btnChange = addButton("btnChange", QStringLiteral("Change"), [this] { RunAction([this] { btnChange_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnChange);
    buttons->addWidget(btnExit);
    top->addLayout(buttons, 2, 0, 1, 2);
}

void frmCustomerNameChange::Form_Load() { moveFrame(0, 0); }

void frmCustomerNameChange::OpenCustomer(qint64 customerId)
{
    customerId_ = customerId;
    // Shows the stored name for the ID; the typed new name is later compared against it by
    // RenameCustomer.
    txtOldName->setText(db().scalar(QStringLiteral("SELECT Name FROM Customer WHERE ID = :id"), {{":id", customerId}})
                            .toString());
}

void frmCustomerNameChange::btnChange_Click()
{
    if (!CheckPermission(db(), QStringLiteral("Customer Name Change"), Refusal::SaveRecord))
        return;
    const auto required = [](const QString& text) {
        MsgBox(text, MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Field"));
    };
    const QString typed = txtNewName->text();
    // A name of spaces alone counts as empty, though the untrimmed text is what gets saved.
    if (typed.trimmed().isEmpty()) {
        required(QStringLiteral("New Name is a required field."));
        return;
    }
    const QString oldName = txtOldName->text();
    // A blank old name or an ID of 0 stops the change before any lookup.
    if (oldName.trimmed().isEmpty() || customerId_ == 0) {
        required(QStringLiteral("Old Name is a required field."));
        return;
    }
    const auto exists = [this] {
        MsgBox(QStringLiteral("The new customer name you have entered already exists in the database.  Please choose "
                              "another name."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Customer Exists"));
        txtNewName->setFocus();
    };
    // Checked before the confirmation prompt. RenameCustomer can still return NameExists, for
    // example when the name was taken after this check.
    if (CustomerNameTaken(db(), typed)) {
        exists();
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want to change this customer's name to ") + typed + u'?',
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Confirm Change")) != MsgResult::Yes)
        return;
    // The wait cursor is scoped to the rename alone, so it is gone before any message box appears.
    RenameResult result;
    {
        WaitCursor wait;
        result = RenameCustomer(db(), customerId_, oldName, typed);
    }
    switch (result) {
    case RenameResult::NameExists: exists(); return;
    // The old name passed in no longer matched the customer at rename time, so nothing was
    // changed.
    case RenameResult::NotRenamed:
        MsgBox(QStringLiteral("The customer's name has not been changed: the customer no longer has the old name."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Name Not Changed"));
        return;
    case RenameResult::NewNameRequired: required(QStringLiteral("New Name is a required field.")); return;
    case RenameResult::OldNameRequired: required(QStringLiteral("Old Name is a required field.")); return;
    case RenameResult::Renamed: break;
    }
    MsgBox(QStringLiteral("The customer's name has been changed"), MsgButtons::OK, MsgIcon::None,
           QStringLiteral("Name Changed"));
    // Rebinding before selecting makes the entry screen list the new name. SelectCustomer shows
    // the customer only when the rebuilt list holds it.
    auto* entry = FormRegistry::instance().load<frmCustomerEntry>();
    entry->BindCustomers();
    entry->SelectCustomer(customerId_);
    unload();
}

} // namespace oe
