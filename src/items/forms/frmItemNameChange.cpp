/*
 * Renames one style. OpenStyle puts the style's ID into a hidden box and its current name into a
 * read-only box, and the Change button runs btnChange_Click. That handler checks the "Item Name
 * Change" save permission, refuses an empty trimmed name, and refuses a name StyleNameExists
 * already knows. It then asks for confirmation and calls RenameStyle under a wait cursor. Success
 * clears any open frmItemEntry and closes this form.
 */
#include "items/forms/frmItemNameChange.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "items/StyleRename.h"
#include "items/forms/frmItemEntry.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QLabel>

namespace oe {

frmItemNameChange::frmItemNameChange(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Change Item Name"));
    auto* l = new QGridLayout(this);
    auto box = [&](TextBox*& b, const char* name) {
        b = new TextBox(this);
        b->setObjectName(QString::fromLatin1(name));
    };
    box(txtID, "txtID");
    box(txtOldName, "txtOldName");
    box(txtNewName, "txtNewName");
    // txtID only carries the style ID from OpenStyle to RenameStyle, so it stays hidden.
    txtID->hide();
    txtOldName->setReadOnly(true);
    txtNewName->setSelectAllOnFocus(true);
    l->addWidget(new QLabel(QStringLiteral("Old Name"), this), 0, 0);
    l->addWidget(txtOldName, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("New Name"), this), 1, 0);
    l->addWidget(txtNewName, 1, 1);
    btnChange = new QPushButton(QStringLiteral("Change"), this);
    btnChange->setObjectName(QStringLiteral("btnChange"));
    btnExit = new QPushButton(QStringLiteral("Exit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    l->addWidget(btnChange, 2, 0);
    l->addWidget(btnExit, 2, 1);
    connect(btnChange, &QPushButton::clicked, this, [this] { RunAction([this] { btnChange_Click(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
}

void frmItemNameChange::Form_Load() { moveFrame(0, 0); }

void frmItemNameChange::OpenStyle(qint64 styleId, const QString& currentName)
{
    txtID->setText(QString::number(styleId));
    txtOldName->setText(currentName);
}

void frmItemNameChange::btnChange_Click()
{
    Db& d = db();
    // Without the permission the handler stops before any check or message of its own.
    if (!CheckPermission(d, QStringLiteral("Item Name Change"), Refusal::SaveRecord))
        return;
    const QString name = txtNewName->text().trimmed();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("New Name is a required field."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Field"));
        return;
    }
    auto exists = [this] {
        MsgBox(QStringLiteral("The new item name you have entered already exists in the database.  Please choose "
                              "another name."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Item Exists"));
        txtNewName->setFocus();
    };
    // This check comes before the confirmation, so a taken name is refused without asking first.
    if (StyleNameExists(d, name)) {
        exists();
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want to change this item's name to ") + txtNewName->text() +
                   QStringLiteral("?"),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Confirm Change")) != MsgResult::Yes)
        return;
    StyleRenameResult result;
    {
        // The wait cursor lives in its own block, so the normal cursor is back before any of the
        // message boxes below appear.
        WaitCursor wait;
        result = RenameStyle(d, txtID->text().toLongLong(), txtNewName->text());
    }
    // RenameStyle can report NameExists itself, even after the earlier check passed, so both paths
    // share the same message and refocus.
    if (result == StyleRenameResult::NameExists) {
        exists();
        return;
    }
    MsgBox(QStringLiteral("The item's name has been changed"), MsgButtons::OK, MsgIcon::None,
           QStringLiteral("Name Changed"));
    // find returns the open item-entry form if there is one, so only an already open form is
    // cleared; none is opened.
    if (auto* entry = FormRegistry::instance().find<frmItemEntry>())
        entry->ClearForm();
    unload();
}

} // namespace oe
