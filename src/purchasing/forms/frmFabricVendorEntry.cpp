/*
 * Screen that assigns a vendor to each fabric. The fabric and vendor lists are filled on load, and
 * picking a fabric shows its stored vendor. Save writes the fabric and vendor pair, then resets
 * the screen for the next fabric. The vendor combo holds each vendor's ID beside its name, so the
 * save passes an ID rather than a name.
 */
#include "purchasing/forms/frmFabricVendorEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "purchasing/FabricVendors.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"
#include "runtime/forms/NamedControls.h"

#include <QGridLayout>
#include <QLabel>

namespace oe {

using namespace purchasing;

frmFabricVendorEntry::frmFabricVendorEntry(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Fabric Vendor Entry/Edit"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Select Fabric:"), this), 0, 0);
    cmbItem = NamedControl<ComboBox>(this, "cmbItem");
    cmbItem->setTypeAhead(true);
    g->addWidget(cmbItem, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Vendor"), this), 1, 0);
    cmbVendor = NamedControl<IdCombo>(this, "cmbVendor");
    cmbVendor->setTypeAhead(true);
    g->addWidget(cmbVendor, 1, 1);
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    g->addWidget(btnSave, 2, 0);
    g->addWidget(btnExit, 2, 1);
    // Picking a fabric, not a vendor, is what loads the stored vendor into the vendor combo.
    connect(cmbItem, &ComboBox::Click, this, [this] { RunAction([this] { ShowFabricVendor(); }); });
}

void frmFabricVendorEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    BuildFabricList();
    FillVendorList();
}

void frmFabricVendorEntry::BuildFabricList()
{
    cmbItem->Clear();
    for (const QString& f : FabricList(db()))
        cmbItem->AddItem(f);
}

void frmFabricVendorEntry::FillVendorList()
{
    cmbVendor->Clear();
    for (const Row& r : db().all(QStringLiteral("SELECT ID, Name FROM Vendor ORDER BY Name")))
        cmbVendor->AddItem(r.value(1).toString(), r.value(0).toLongLong());
}

void frmFabricVendorEntry::ShowFabricVendor()
{
    const QString fabric = cmbItem->Text();
    if (fabric.isEmpty())
        return;
    // When the fabric has no vendor, or its vendor is not in the list, the vendor combo is cleared
    // rather than left showing the previous fabric's vendor.
    const std::optional<qint64> v = FabricVendorOf(db(), fabric);
    if (!v || !cmbVendor->SelectID(*v))
        cmbVendor->setListIndex(-1);
}

void frmFabricVendorEntry::ClearFabricVendor()
{
    cmbVendor->setListIndex(-1);
    // The fabric list is rebuilt as well as deselected, so the next pick starts from a freshly
    // read list.
    BuildFabricList();
    cmbItem->setFocus();
}

void frmFabricVendorEntry::btnSave_Click()
{
    Db& d = db();
    // The permission checked is "Item Size 1 Entry"; a refusal ends the save with nothing written.
    if (!CheckPermission(d, QStringLiteral("Item Size 1 Entry"), Refusal::SaveRecord))
        return;
    // ListIndex < 0 catches vendor text that matches no entry, so only a listed vendor, with an
    // ID, can be saved.
    if (cmbItem->Text().isEmpty() || cmbVendor->Text().isEmpty() || cmbVendor->ListIndex() < 0) {
        MsgBox(QStringLiteral("Name and Vendor are Required."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    }
    SaveFabricVendor(d, cmbItem->Text(), cmbVendor->SelectedID());
    ClearFabricVendor();
}

} // namespace oe
