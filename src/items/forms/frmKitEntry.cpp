/*
 * Kit maintenance. The editable name combo lists the saved kits, and its text, typed or picked,
 * loads that kit's styles into the right-hand list. The > and < buttons copy the selected active
 * style into the kit list or take one out of it. Nothing is stored until Save passes the name and
 * every ID in the kit list to SaveKit, with the current user and time. Delete removes a kit by
 * name after a confirmation. After a save or a delete, the kit names are rebound and the form is
 * cleared.
 */
#include "items/forms/frmKitEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "items/Kits.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace oe {

frmKitEntry::frmKitEntry(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Kit Entry/Edit"));
    auto* l = new QGridLayout(this);
    auto named = [](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    cmbKitName = named(new ComboBox(this), "cmbKitName");
    cmbKitName->setEditable(true);
    lstAllItems = named(new IdList(this), "lstAllItems");
    lstKitItems = named(new IdList(this), "lstKitItems");
    auto btn = [&](const char* name, const char* caption) {
        return named(new QPushButton(QString::fromLatin1(caption), this), name);
    };
    btnAdd = btn("btnAdd", ">");
    btnRemove = btn("btnRemove", "<");
    btnNew = btn("btnNew", "New");
    btnSave = btn("btnSave", "Save");
    btnDelete = btn("btnDelete", "Delete");
    btnExit = btn("btnExit", "Exit");
    l->addWidget(new QLabel(QStringLiteral("Kit Name:"), this), 0, 0);
    l->addWidget(cmbKitName, 0, 1, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Active Items"), this), 1, 0);
    l->addWidget(new QLabel(QStringLiteral("Kit Items"), this), 1, 2);
    l->addWidget(lstAllItems, 2, 0, 3, 1);
    l->addWidget(btnAdd, 2, 1);
    l->addWidget(btnRemove, 3, 1);
    l->addWidget(lstKitItems, 2, 2, 3, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnNew, btnSave, btnDelete, btnExit})
        buttons->addWidget(b);
    l->addLayout(buttons, 5, 0, 1, 4);

    auto act = [this](void (frmKitEntry::*m)()) { return [this, m] { RunAction([this, m] { (this->*m)(); }); }; };
    connect(btnAdd, &QPushButton::clicked, this, act(&frmKitEntry::btnAdd_Click));
    connect(btnRemove, &QPushButton::clicked, this, act(&frmKitEntry::btnRemove_Click));
    connect(btnNew, &QPushButton::clicked, this, act(&frmKitEntry::btnNew_Click));
    connect(btnSave, &QPushButton::clicked, this, act(&frmKitEntry::btnSave_Click));
    connect(btnDelete, &QPushButton::clicked, this, act(&frmKitEntry::btnDelete_Click));
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
    // Every typed character and every pick loads the kit of that name.
    connect(cmbKitName, &ComboBox::Change, this, act(&frmKitEntry::LoadKitItems));
    connect(cmbKitName, &ComboBox::Click, this, act(&frmKitEntry::LoadKitItems));
}

void frmKitEntry::Form_Load()
{
    moveFrame(0, 0);
    // frame() can be null, so the resize runs only when there is one; the size is given in twips
    // and converted to pixels.
    if (frame())
        frame()->resize(TwipsToPixels(9075), TwipsToPixels(8595));
    WaitCursor wait;
    // The active-style list is filled once here, and no handler refills it.
    for (const IdName& s : KitStyleChoices(db()))
        lstAllItems->AddItem(s.Name, s.ID);
    BindKits();
}

void frmKitEntry::BindKits()
{
    cmbKitName->Clear();
    for (const QString& k : KitNames(db()))
        cmbKitName->AddItem(k);
}

void frmKitEntry::LoadKitItems()
{
    const QString name = cmbKitName->Text();
    // An empty name leaves the kit list as it was, which is why ClearKitForm empties that list
    // itself.
    if (name.isEmpty())
        return;
    // Each Change reloads the list from the database, so editing the name after adding styles with
    // > drops those unsaved additions.
    lstKitItems->Clear();
    for (const IdName& s : KitStyles(db(), name))
        lstKitItems->AddItem(s.Name, s.ID);
}

void frmKitEntry::ClearKitForm()
{
    cmbKitName->setListIndex(-1);
    cmbKitName->setText({});
    lstKitItems->Clear();
}

void frmKitEntry::btnAdd_Click()
{
    // ListIndex is -1 when nothing is selected.
    const int i = lstAllItems->ListIndex();
    if (i < 0) {
        MsgBox(QStringLiteral("No Item selected."), MsgButtons::OK, MsgIcon::None, QStringLiteral("No Item Selected"));
        return;
    }
    // The style is copied, not moved, and there is no duplicate check, so pressing > twice puts
    // the same style in the kit twice.
    lstKitItems->AddItem(lstAllItems->List(i), lstAllItems->ItemID(i));
}

void frmKitEntry::btnRemove_Click()
{
    const int i = lstKitItems->ListIndex();
    if (i < 0) {
        MsgBox(QStringLiteral("No Item selected."), MsgButtons::OK, MsgIcon::None, QStringLiteral("No Item Selected"));
        return;
    }
    // takeItem removes the row and hands it back, so it is deleted here.
    delete lstKitItems->takeItem(i);
}

void frmKitEntry::btnNew_Click()
{
    ClearKitForm();
    cmbKitName->setFocus();
}

void frmKitEntry::btnSave_Click()
{
    Db& d = db();
    if (!CheckPermission(d, QStringLiteral("Item Entry"), Refusal::SaveRecord))
        return;
    QList<qint64> ids;
    // The IDs go in kit-list order, duplicates included.
    for (int i = 0; i < lstKitItems->ListCount(); ++i)
        ids << lstKitItems->ItemID(i);
    // Only the Required result is handled. Its message names the two cases: an empty kit name, or
    // no items.
    if (SaveKit(d, cmbKitName->Text(), ids, MainMod::CurrentUserName, Clock::now()) == KitSaveResult::Required) {
        MsgBox(QStringLiteral("Kit Name and one or more items are required."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Fields"));
        return;
    }
    // The name combo is rebuilt so a newly saved kit name shows up in it.
    BindKits();
    ClearKitForm();
    cmbKitName->setFocus();
}

void frmKitEntry::btnDelete_Click()
{
    const QString name = cmbKitName->Text();
    // Delete works on the combo's text, so a typed name that was never loaded can also be deleted
    // once confirmed.
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("No Kit selected."), MsgButtons::OK, MsgIcon::None, QStringLiteral("No Kit Selected"));
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want to delete the '") + name + QStringLiteral("' Kit?"),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Delete Confirmation")) != MsgResult::Yes)
        return;
    DeleteKit(db(), name);
    BindKits();
    ClearKitForm();
    cmbKitName->setFocus();
}

} // namespace oe
