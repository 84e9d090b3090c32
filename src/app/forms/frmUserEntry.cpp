/*
 * Maintains users. The constructor builds a picker, a detail group and a permissions group with
 * two lists and move buttons. Form_Load fills every list and, when the signed-in user lacks "User
 * Entry", shows only that user's own row with nearly every control disabled. Choosing a user calls
 * ShowUser, which clears the form and loads the record, and ClearForm resets everything, including
 * both permission lists. Save gathers the controls into a UserInput for SaveUser, or, in
 * restricted mode, stores only the password. Delete asks for confirmation before calling
 * DeleteUser, and any save or delete that goes ahead ends by clearing the form and reloading the
 * picker.
 */
#include "app/forms/frmUserEntry.h"

#include "app/MainMod.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace oe {


// The top grid has three rows: the user picker, then the information and permissions groups side
// by side, then the action buttons across all three columns.
frmUserEntry::frmUserEntry(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("User Entry/Edit"));
    auto* top = new QGridLayout(this);
    cmbUser = new IdCombo(this);
    cmbUser->setObjectName(QStringLiteral("cmbUser"));
    cmbUser->setTypeAhead(true);
    top->addWidget(new QLabel(QStringLiteral("Select User:"), this), 0, 0);
    top->addWidget(cmbUser, 0, 1, 1, 2);

    auto* info = new QGroupBox(QStringLiteral("User Information"), this);
    auto* g = new QGridLayout(info);
    int row = 0;
    // Takes its parent, layout and row counter as arguments so that it can fill both the
    // information grid and the nested printing grid. A limit of 0 sets no maximum length.
    auto box = [&](TextBox*& b, const char* name, const char* label, int limit, QWidget* parent, QGridLayout* l,
                   int& r) {
        b = new TextBox(parent);
        b->setObjectName(QString::fromLatin1(name));
        if (limit)
            b->setMaxLength(limit);
        l->addWidget(new QLabel(QString::fromUtf8(label), parent), r, 0);
        l->addWidget(b, r++, 1);
    };
    lblID = new QLabel(info);
    lblID->setObjectName(QStringLiteral("lblID"));
    // The ID label is display only, and its text is what Save and Delete parse back into a number.
    lblID->setFrameShape(QFrame::Box);
    g->addWidget(new QLabel(QStringLiteral("ID"), info), row, 0);
    g->addWidget(lblID, row++, 1);
    box(txtName, "txtName", "Name", kUserNameMaxLength, info, g, row);
    box(txtAddress1, "txtAddress1", "Address1", 50, info, g, row);
    box(txtAddress2, "txtAddress2", "Address2", 50, info, g, row);
    box(txtCity, "txtCity", "City", 50, info, g, row);
    cmbState = new ComboBox(info);
    cmbState->setObjectName(QStringLiteral("cmbState"));
    cmbState->setTypeAhead(true);
    g->addWidget(new QLabel(QStringLiteral("State"), info), row, 0);
    g->addWidget(cmbState, row++, 1);
    box(txtZip, "txtZip", "Zip", 50, info, g, row);
    // Phone and fax get no length limit here; SetPhoneMask is applied to each of them.
    box(txtPhone, "txtPhone", "Phone", 0, info, g, row);
    SetPhoneMask(txtPhone);
    box(txtFax, "txtFax", "Fax", 0, info, g, row);
    SetPhoneMask(txtFax);
    box(txtEmail, "txtEmail", "Email", 50, info, g, row);
    cmbType = new ComboBox(info);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->setTypeAhead(true);
    g->addWidget(new QLabel(QStringLiteral("Type"), info), row, 0);
    g->addWidget(cmbType, row++, 1);
    box(txtUsername, "txtUsername", "Username", 50, info, g, row);
    box(txtPassword, "txtPassword", "Password", 50, info, g, row);
    txtPassword->setEchoMode(QLineEdit::Password);
    chkInactive = new CheckBox(QStringLiteral("Inactive"), info);
    chkInactive->setObjectName(QStringLiteral("chkInactive"));
    chkSalesRep = new CheckBox(QStringLiteral("Sales Rep"), info);
    chkSalesRep->setObjectName(QStringLiteral("chkSalesRep"));
    g->addWidget(chkInactive, row, 0);
    g->addWidget(chkSalesRep, row++, 1);
    cmbEmployee = new IdCombo(info);
    cmbEmployee->setObjectName(QStringLiteral("cmbEmployee"));
    cmbEmployee->setTypeAhead(true);
    g->addWidget(new QLabel(QStringLiteral("Employee:"), info), row, 0);
    g->addWidget(cmbEmployee, row++, 1);
    auto* printing = new QGroupBox(QStringLiteral("Printing Preferences"), info);
    auto* pg = new QGridLayout(printing);
    int prow = 0;
    box(txtSalesOrderPrintQty, "txtSalesOrderPrintQty", "Sales Order Qty", 50, printing, pg, prow);
    box(txtInvoicePrintQty, "txtInvoicePrintQty", "Invoice Qty", 50, printing, pg, prow);
    box(txtPackingSlipPrintQty, "txtPackingSlipPrintQty", "Pack. Slip Qty", 50, printing, pg, prow);
    box(txtPickTicketPrintQty, "txtPickTicketPrintQty", "Pick Tkt Qty", 50, printing, pg, prow);
    box(txtBOLPrintQty, "txtBOLPrintQty", "BOL Qty", 50, printing, pg, prow);
    // The printing group sits inside the information group and spans both of its columns.
    g->addWidget(printing, row++, 0, 1, 2);
    top->addWidget(info, 1, 0, 1, 2);

    auto* perms = new QGroupBox(QStringLiteral("Permissions"), this);
    auto* pl = new QGridLayout(perms);
    lstAllPermissions = new IdList(perms);
    lstAllPermissions->setObjectName(QStringLiteral("lstAllPermissions"));
    // Multi-select lets a single Add or Remove move several permissions at once.
    lstAllPermissions->setMultiSelect(true);
    lstUserPermissions = new IdList(perms);
    lstUserPermissions->setObjectName(QStringLiteral("lstUserPermissions"));
    lstUserPermissions->setMultiSelect(true);
    auto button = [&](QPushButton*& b, const char* name, const char* caption, QWidget* parent) {
        b = new QPushButton(QString::fromUtf8(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
    };
    button(btnAdd, "btnAdd", "Add >", perms);
    button(btnRemove, "btnRemove", "< Rem", perms);
    button(btnAddAll, "btnAddAll", "Add >>", perms);
    button(btnRemoveAll, "btnRemoveAll", "<< Rem", perms);
    // The captions sit on the lists, which take the frame's whole height
    // beside the User Information frame; the buttons stand between them.
    pl->addWidget(new QLabel(QStringLiteral("All Permissions"), perms), 0, 0);
    pl->addWidget(new QLabel(QStringLiteral("User Permissions"), perms), 0, 2);
    pl->addWidget(lstAllPermissions, 1, 0);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {btnAdd, btnRemove, btnAddAll, btnRemoveAll})
        moves->addWidget(b);
    moves->addStretch();
    pl->addLayout(moves, 1, 1);
    pl->addWidget(lstUserPermissions, 1, 2);
    // Stretching the list row lets the two lists take the group's spare height, while the button
    // column stays centred between its stretches.
    pl->setRowStretch(1, 1);
    for (IdList* l : {lstAllPermissions, lstUserPermissions})
        l->setMinimumSize(TwipsToPixels(3600), TwipsToPixels(5400));
    top->addWidget(perms, 1, 2);

    auto* buttons = new QHBoxLayout;
    button(btnNew, "btnNew", "New", this);
    button(btnDelete, "btnDelete", "Delete", this);
    button(btnSave, "btnSave", "Save", this);
    button(btnExit, "btnExit", "Exit", this);
    for (QPushButton* b : {btnNew, btnDelete, btnSave, btnExit})
        buttons->addWidget(b);
    top->addLayout(buttons, 2, 0, 1, 3);

    for (TextBox* b : {txtAddress1, txtAddress2, txtCity, txtZip, txtEmail, txtPhone, txtFax})
        b->setSelectAllOnFocus(true);
    // After the picker, the chain runs through 19 widgets, which takes 18 calls. cmbEmployee is
    // not part of the chain.
    setTabOrder(cmbUser, txtName);
    QWidget* order[] = {txtName, txtAddress1, txtAddress2, txtCity, cmbState, txtZip, txtPhone, txtFax, txtEmail,
                        cmbType, txtUsername, txtPassword, chkInactive, chkSalesRep, txtSalesOrderPrintQty,
                        txtInvoicePrintQty, txtPackingSlipPrintQty, txtPickTicketPrintQty, txtBOLPrintQty};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Selecting a user reloads the whole form for that user through ShowUser.
    connect(cmbUser, &ComboBox::Click, this, [this] { RunAction([this] { ShowUser(); }); });
    // Only the exact text "User" enables the permission lists; any other type disables them.
    connect(cmbType, &ComboBox::Click, this, [this] {
        if (cmbType->Text() == QLatin1String("User"))
            EnablePermissionLists();
        else
            DisablePermissionLists();
    });
    // With all false, only the selected entries move; the two "all" buttons move every entry.
    connect(btnAdd, &QPushButton::clicked, this, [this] { move(lstAllPermissions, lstUserPermissions, false); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { move(lstUserPermissions, lstAllPermissions, false); });
    connect(btnAddAll, &QPushButton::clicked, this, [this] { move(lstAllPermissions, lstUserPermissions, true); });
    connect(btnRemoveAll, &QPushButton::clicked, this, [this] { move(lstUserPermissions, lstAllPermissions, true); });
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNew_Click(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { RunAction([this] { btnSave_Click(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { RunAction([this] { btnDelete_Click(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
}

// The permission lists start disabled, and the picker, type, employee and state lists are filled
// before the restricted check. Only active employees are offered.
void frmUserEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    DisablePermissionLists();
    BindUsers();
    Db& d = db();
    for (const Row& r : d.all(QStringLiteral("SELECT Name FROM UserType ORDER BY Name")))
        cmbType->AddItem(r.value(0).toString());
    for (const Row& r :
         d.all(QStringLiteral("SELECT ID, Name FROM LineEmployees WHERE COALESCE(InActive, 0) = 0 ORDER BY Name")))
        cmbEmployee->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    for (const Row& r : d.all(QStringLiteral("SELECT State FROM State ORDER BY State")))
        cmbState->AddItem(r.value(0).toString());
    // The left list starts with every permission, and the user list starts empty.
    LoadAllPermissions();

    // HasPermission is asked only here, so restricted_ is decided once per load.
    if (!HasPermission(d, QStringLiteral("User Entry"))) {
        // The own row, by the signed-in user's ID, never by name.
        restricted_ = true;
        ClearForm();
        if (const auto u = LoadUser(d, MainMod::CurrentUserID))
            show(*u);
        for (QWidget* w : findChildren<QWidget*>()) {
            if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w))
                continue;
            // The password box, Save and Exit stay enabled. With restricted_ set, Save stores only
            // the password.
            if (w == txtPassword || w == btnSave || w == btnExit)
                continue;
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
                qobject_cast<QListWidget*>(w))
                w->setEnabled(false);
        }
        // Child editors of the combo boxes (their line edits) follow their box.
    }
}

void frmUserEntry::BindUsers()
{
    // The picker is cleared first, so reloading it after a save or delete does not duplicate
    // entries.
    cmbUser->Clear();
    for (const NamedId& u : UserList(db()))
        cmbUser->AddItem(u.Name, u.ID);
}

void frmUserEntry::LoadAllPermissions()
{
    // Appends without clearing, so callers must empty the list first, as ClearForm does just
    // before calling this.
    for (const NamedId& p : AllPermissions(db()))
        lstAllPermissions->AddItem(p.Name, p.ID);
}

// Resets the form to a blank new user. Callers rely on this before showing a record, so that no
// value from the previous user stays behind.
void frmUserEntry::ClearForm()
{
    for (TextBox* b : {txtName, txtAddress1, txtAddress2, txtCity, txtZip, txtPhone, txtFax, txtEmail, txtUsername,
                       txtPassword})
        b->clear();
    lblID->clear();
    cmbState->setListIndex(-1);
    cmbType->setListIndex(-1);
    cmbEmployee->setListIndex(-1);
    chkInactive->setValue(0);
    chkSalesRep->setValue(0);
    lstAllPermissions->Clear();
    lstUserPermissions->Clear();
    // Each print quantity restarts at "1" rather than empty, and show keeps that value when the
    // record's quantity is empty.
    for (TextBox* b : {txtSalesOrderPrintQty, txtInvoicePrintQty, txtPackingSlipPrintQty, txtPickTicketPrintQty,
                       txtBOLPrintQty})
        b->setText(QStringLiteral("1"));
    // The lists are refilled with all permissions on the left and none on the right, then disabled
    // until a type of "User" is chosen.
    LoadAllPermissions();
    DisablePermissionLists();
}

void frmUserEntry::ShowUser()
{
    // The form is cleared even when no user is selected or LoadUser finds nothing, so in those
    // cases it is left blank.
    ClearForm();
    if (cmbUser->ListIndex() < 0)
        return;
    if (const auto u = LoadUser(db(), cmbUser->SelectedID()))
        show(*u);
}

void frmUserEntry::show(const UserRecord& u)
{
    // show empties both lists, which are refilled at its end from the user's held and not-held
    // permissions.
    lstAllPermissions->Clear();
    lstUserPermissions->Clear();
    lblID->setText(QString::number(u.ID));
    txtName->setText(u.Name);
    txtAddress1->setText(u.Address1);
    txtAddress2->setText(u.Address2);
    txtCity->setText(u.City);
    txtZip->setText(u.Zip);
    txtEmail->setText(u.Email);
    txtUsername->setText(u.Username);
    // The password is never brought onto the screen: an empty box keeps it.
    txtPassword->clear();
    if (!u.State.isEmpty())
        cmbState->setText(u.State);
    if (!u.Type.isEmpty())
        cmbType->setText(u.Type);
    // Type "User" enables the permission lists; any other type, or none, disables them.
    if (u.Type == QLatin1String("User"))
        EnablePermissionLists();
    else
        DisablePermissionLists();
    txtPhone->setText(u.Phone);
    txtFax->setText(u.Fax);
    chkSalesRep->setValue(u.SalesRep ? 1 : 0);
    chkInactive->setValue(u.Inactive ? 1 : 0);
    const std::pair<TextBox*, const QString*> quantities[] = {
        {txtSalesOrderPrintQty, &u.SalesOrderPrintQty}, {txtInvoicePrintQty, &u.InvoicePrintQty},
        {txtPackingSlipPrintQty, &u.PackingSlipPrintQty}, {txtPickTicketPrintQty, &u.PickTicketPrintQty},
        {txtBOLPrintQty, &u.BOLPrintQty}};
    // An empty stored quantity keeps what the box already holds. After ClearForm that is "1", so
    // an empty SalesOrderPrintQty shows "1".
    for (const auto& [b, v] : quantities)
        if (!v->isEmpty())
            b->setText(*v);
    if (u.LineEmployeeID) {
        // SelectID fails when the ID is not among the loaded active employees. The added entry
        // carries the same ID, so Save writes that employee back unchanged.
        if (!cmbEmployee->SelectID(*u.LineEmployeeID)) {
            // An inactive or removed employee stays visible as such.
            cmbEmployee->AddItem(QStringLiteral("Not In List"), *u.LineEmployeeID);
            cmbEmployee->SelectID(*u.LineEmployeeID);
        }
    }
    // The two queries split the permissions by the user's ID between the left and right lists.
    for (const NamedId& p : PermissionsNotHeld(db(), u.ID))
        lstAllPermissions->AddItem(p.Name, p.ID);
    for (const NamedId& p : PermissionsHeld(db(), u.ID))
        lstUserPermissions->AddItem(p.Name, p.ID);
}

void frmUserEntry::EnablePermissionLists() { setPermissionListsEnabled(true); }

void frmUserEntry::DisablePermissionLists() { setPermissionListsEnabled(false); }

// Both lists and all four move buttons are switched together.
void frmUserEntry::setPermissionListsEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lstAllPermissions, lstUserPermissions, btnAdd, btnRemove,
                                                      btnAddAll, btnRemoveAll})
        w->setEnabled(on);
}

void frmUserEntry::move(IdList* from, IdList* to, bool all)
{
    // With all false and nothing selected there is nothing to move.
    if (!all && from->ListIndex() < 0)
        return;
    // From the last entry to the first, so removing keeps the indexes valid;
    // the moved entries are therefore appended in reverse order.
    for (int i = from->ListCount() - 1; i >= 0; --i) {
        if (!all && !from->Selected(i))
            continue;
        // For example, moving A, B and C appends C, then B, then A to the target list.
        to->AddItem(from->List(i), from->ItemID(i));
        // takeItem detaches the entry after its text and ID were copied, and delete frees it.
        delete from->takeItem(i);
    }
}

void frmUserEntry::btnNew_Click()
{
    // Deselecting the picker after ClearForm leaves the ID label empty, so a later Save parses the
    // ID as 0.
    ClearForm();
    cmbUser->setListIndex(-1);
    txtName->setFocus();
}

void frmUserEntry::btnSave_Click()
{
    if (restricted_) {
        // In restricted mode the result of SaveOwnPassword is not checked, and the form is reset
        // just as after a full save.
        SaveOwnPassword(db(), txtPassword->text());
        ClearForm();
        BindUsers();
        cmbUser->setFocus();
        return;
    }
    UserInput in;
    // QString::toLongLong gives 0 for an empty label, which is the case after New.
    in.ID = lblID->text().toLongLong();
    in.Name = txtName->text();
    in.Address1 = txtAddress1->text();
    in.Address2 = txtAddress2->text();
    in.City = txtCity->text();
    in.State = cmbState->Text();
    in.Zip = txtZip->text();
    // Phone and fax are read through MaskedText rather than the boxes' text().
    in.Phone = MaskedText(txtPhone);
    in.Fax = MaskedText(txtFax);
    in.Email = txtEmail->text();
    in.SalesRep = chkSalesRep->Value() == 1;
    in.Inactive = chkInactive->Value() == 1;
    in.Type = cmbType->Text();
    in.Username = txtUsername->text();
    in.Password = txtPassword->text();
    in.SalesOrderPrintQty = txtSalesOrderPrintQty->text();
    in.InvoicePrintQty = txtInvoicePrintQty->text();
    in.PackingSlipPrintQty = txtPackingSlipPrintQty->text();
    in.PickTicketPrintQty = txtPickTicketPrintQty->text();
    in.BOLPrintQty = txtBOLPrintQty->text();
    if (cmbEmployee->ListIndex() >= 0)
        in.LineEmployeeID = cmbEmployee->SelectedID();
    // The user's permissions are sent as the IDs in the right-hand list, in that list's order.
    for (int i = 0; i < lstUserPermissions->ListCount(); ++i)
        in.Permissions << lstUserPermissions->ItemID(i);
    switch (SaveUser(db(), in)) {
    case UserSaveResult::NoPermission:
        // "User Entry" was taken away while the screen stood open.
        MsgExclamation(QString::fromUtf8(Refusal::SaveRecord), QString::fromUtf8(Refusal::Title));
        return;
    case UserSaveResult::NameTooLong:
        MsgBox(QStringLiteral("The name may hold at most %1 characters.").arg(kUserNameMaxLength), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Invalid Entry"));
        return;
    case UserSaveResult::UsernameTooLong:
        MsgBox(QStringLiteral("The username may hold at most %1 characters.").arg(kUsernameMaxLength),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Invalid Entry"));
        return;
    case UserSaveResult::NameAndTypeRequired:
        MsgBox(QStringLiteral("Name and Type are Required."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Fields"));
        return;
    // Unlike the validation cases, this one breaks instead of returning, so the form is cleared
    // and the vanished user drops out of the picker.
    case UserSaveResult::NotFound:
        MsgBox(QStringLiteral("This user no longer exists; nothing was saved."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Not Saved"));
        break;
    case UserSaveResult::Saved:
        break;
    }
    ClearForm();
    BindUsers();
    cmbUser->setFocus();
}

void frmUserEntry::btnDelete_Click()
{
    // With no user shown there is nothing to delete, so the form is only cleared.
    if (lblID->text().isEmpty()) {
        ClearForm();
        return;
    }
    // Any answer but Yes leaves the user on the screen untouched.
    if (MsgBox(QStringLiteral("Are you sure you want to delete this user?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Delete Confirmation")) != MsgResult::Yes)
        return;
    // When the user is still in use, the record stays on the screen. Any other result clears the
    // form and reloads the picker.
    if (DeleteUser(db(), lblID->text().toLongLong()) == UserDeleteResult::InUse) {
        MsgBox(QStringLiteral("Cannot delete the select user because they are used in one or more orders or customers."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Cannot Delete"));
        return;
    }
    ClearForm();
    BindUsers();
    cmbUser->setFocus();
}

} // namespace oe
