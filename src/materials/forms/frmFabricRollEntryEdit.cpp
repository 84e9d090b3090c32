/*
 * Enters and edits fabric rolls: a new roll is filled from its PO line or fabric, weighed, saved
 * with SaveRollEntry and labelled, and an existing roll is shown through LoadSN. CalcRollWeights
 * keeps the total, core, net, weight-per-yard and yards boxes consistent in the chosen mode;
 * loading_ and calculating_ stop it while boxes are being filled. The hidden received and cost
 * boxes carry their values to the save without being shown. After each save, ClearRollForm empties
 * the form, keeping fabric, vendor, core, costs, PO and location when Retain is ticked, and
 * newRollDefaults restamps the printed and received fields.
 */
#include "materials/forms/frmFabricRollEntryEdit.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "documents/Labels.h"
#include "materials/FabricRolls.h"
#include "materials/FabricRollEntry.h"
#include "materials/FabricRollSearch.h"
#include "materials/RawMaterials.h"
#include "materials/RollWeights.h"
#include "materials/forms/ReadScaleWeight.h"
#include "production/ScheduleLists.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"
#include "runtime/forms/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

namespace {
// Costs and weight per yard are shown with kCostFormat, and the surcharge percentage with
// kSurchargeFormat.
const char* const kCostFormat = "#,##0.0000";
const char* const kSurchargeFormat = "#,##0.00";
} // namespace

frmFabricRollEntryEdit::frmFabricRollEntryEdit(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Fabric Roll Entry/Edit"));
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    int lr = 0, rr = 0;
    // A box that is not shown is hidden and gets no label or grid row, but it still holds values
    // for SaveRoll; a disabled box only displays what is loaded or stamped.
    auto box = [&](TextBox*& b, const char* name, const char* caption, QGridLayout* g, int& row, bool shown = true,
                   bool enabled = true) {
        b = named(new TextBox(this), QString::fromLatin1(name));
        b->setEnabled(enabled);
        if (!shown) {
            b->setVisible(false);
            return;
        }
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        g->addWidget(b, row++, 1);
    };
    // Each combo gets type-ahead and a minimum width, and the row counter of the given column
    // advances for each one.
    auto combo = [&](IdCombo*& c, const char* name, const char* caption, QGridLayout* g, int& row, bool enabled) {
        c = named(new IdCombo(this), QString::fromLatin1(name));
        c->setTypeAhead(true);
        c->setEnabled(enabled);
        c->setMinimumWidth(220);
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        g->addWidget(c, row++, 1);
    };
    box(txtSN, "txtSN", "SN:", left, lr, true, false);
    box(txtALU, "txtALU", "ALU:", left, lr);
    box(txtPO, "txtPO", "PO:", left, lr);
    box(txtPORow, "txtPORow", "PO Row:", left, lr);
    chkRetain = named(new CheckBox(QStringLiteral("Retain"), this), "chkRetain");
    left->addWidget(chkRetain, lr++, 1);
    box(txtPOScan, "txtPOScan", "Scan:", left, lr);
    // Fabric and vendor are disabled for the user, so only code chooses them: from a PO line, the
    // fabric defaults or a loaded roll.
    combo(cmbFabric, "cmbFabric", "Fabric Name:", left, lr, false);
    combo(cmbVendor, "cmbVendor", "Vendor:", left, lr, false);
    combo(cmbCore, "cmbCore", "Core:", left, lr, true);
    box(txtCoreWeight, "txtCoreWeight", "Core Weight:", left, lr);
    box(txtWeightPerYard, "txtWeightPerYard", "Weight Per Yard:", left, lr);
    box(txtTotalWeight, "txtTotalWeight", "Total Weight:", left, lr);
    btnGetWeight = addButton("btnGetWeight", QStringLiteral("Get Weight"), [this] { RunAction([this] { btnGetWeight_Click(); }); });
    left->addWidget(btnGetWeight, lr++, 1);
    box(txtNetWeight, "txtNetWeight", "Net Weight:", left, lr, true, false);
    box(txtYards, "txtYards", "Yards:", left, lr);
    auto* modes = new QGroupBox(this);
    auto* modeRows = new QVBoxLayout(modes);
    // The chosen option decides the mode that CalcRollWeights uses, and optCalcTare is also saved
    // with the roll.
    optCalcTare = named(new OptionButton(QStringLiteral("Enter Yards && Calculate Tare"), modes), "optCalcTare");
    optCalcYards = named(new OptionButton(QStringLiteral("Enter Tare && Calculate Yards"), modes), "optCalcYards");
    Option1 = named(new OptionButton(QStringLiteral("Enter Yards,Tare & Calculate Weight"), modes), "Option1");
    for (OptionButton* o : {optCalcTare, optCalcYards, Option1})
        modeRows->addWidget(o);
    left->addWidget(modes, lr++, 0, 1, 2);

    cmbLocation = named(new IdCombo(this), "cmbLocation");
    cmbLocation->setVisible(false);
    chkReceived = named(new CheckBox(QStringLiteral("Received"), this), "chkReceived");
    chkReceived->setVisible(false);
    // These boxes use a throwaway row counter because they are never placed; they exist only to
    // carry received and cost values into the save.
    int hidden = 0;
    box(txtReceivedDate, "txtReceivedDate", "Received Date:", right, hidden, false);
    box(txtReceivedBy, "txtReceivedBy", "Received By:", right, hidden, false);
    box(txtCostPerYard, "txtCostPerYard", "Cost Per Yard:", right, hidden, false);
    box(txtLandedCostPerYard, "txtLandedCostPerYard", "Landed Cost/Yard:", right, hidden, false);
    box(txtSurcharge, "txtSurcharge", "Surcharge %:", right, hidden, false);
    box(txtTotalCostPerYard, "txtTotalCostPerYard", "Total Cost/Yard:", right, hidden, false);

    box(txtPrintedDate, "txtPrintedDate", "Printed Date:", right, rr, true, false);
    box(txtPrintedBy, "txtPrintedBy", "Printed By:", right, rr, true, false);
    chkCheckOut = named(new CheckBox(QStringLiteral("Check Out"), this), "chkCheckOut");
    right->addWidget(chkCheckOut, rr++, 1);
    box(txtCheckOutDate, "txtCheckOutDate", "Check Out Date:", right, rr, true, false);
    box(txtCheckOutBy, "txtCheckOutBy", "Check Out By:", right, rr, true, false);
    box(txtCheckOutLocation, "txtCheckOutLocation", "Check Out Location:", right, rr);
    box(txtCheckInDate, "txtCheckInDate", "Check In Date:", right, rr, true, false);
    box(txtCheckInBy, "txtCheckInBy", "Check In By:", right, rr, true, false);
    chkDeleted = named(new CheckBox(QStringLiteral("Deleted"), this), "chkDeleted");
    chkDeleted->setEnabled(false);
    right->addWidget(chkDeleted, rr++, 1);
    box(txtDeletedDate, "txtDeletedDate", "Deleted Date:", right, rr, true, false);
    box(txtDeletedBy, "txtDeletedBy", "Deleted By:", right, rr, true, false);
    box(txtWarehouseLocation, "txtWarehouseLocation", "Warehouse Location:", right, rr);
    box(txtWarehouseLocationDate, "txtWarehouseLocationDate", "Warehouse Location Date:", right, rr, true, false);
    box(txtWarehouseLocationBy, "txtWarehouseLocationBy", "Warehouse Location By:", right, rr, true, false);
    // The stretch below the last row keeps the right column at the top.
    right->setRowStretch(rr, 1);

    btnDelete = addButton("btnDelete", QStringLiteral("Delete"), [this] { RunAction([this] { btnDelete_Click(); }); });
    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { RunAction([this] { btnNew_Click(); }); });
    btnSave = addButton("btnSave", QStringLiteral("Save && New"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btnDelete, btnNew, btnSave, btnExit})
        buttons->addWidget(b);
    top->addLayout(buttons);
    // The record ID label is hidden; the roll is identified by the SN box.
    lblID->setVisible(false);

    connect(cmbFabric, &ComboBox::Click, this, [this] { cmbFabric_Click(); });
    connect(cmbCore, &ComboBox::Click, this, [this] { cmbCore_Click(); });
    connect(chkCheckOut, &CheckBox::Click, this, [this] { chkCheckOut_Click(); });
    // Editing total weight, weight per yard or yards recalculates at once; the core weight box is
    // not wired here, so it recalculates only through cmbCore_Click.
    for (TextBox* t : {txtTotalWeight, txtWeightPerYard, txtYards})
        connect(t, &TextBox::Change, this, [this] { CalcRollWeights(); });
    // Enter in the scan box is swallowed and reads the scanned PO and row.
    connect(txtPOScan, &TextBox::KeyPress, this, [this](int& key) {
        if (key == 13) {
            key = 0;
            RunAction([this] { txtPOScan_Enter(); });
        }
    });
    // When either box validates, the PO line is looked up from both boxes together.
    for (TextBox* t : {txtPO, txtPORow})
        onValidate(t, [this](bool&) { RunAction([this] { LoadPOLineByRow(txtPO->text(), txtPORow->text()); }); });
}

void frmFabricRollEntryEdit::Form_Load()
{
    LoadedRollDeleted = false;
    moveFrame(0, 0);
    WaitCursor wait;
    for (const IdName& f : ActiveFabrics(db()))
        cmbFabric->AddItem(f.Name, f.ID);
    for (const IdName& v : ActiveVendors(db()))
        cmbVendor->AddItem(v.Name, v.ID);
    for (const RollCore& c : ActiveRollCores(db())) {
        cmbCore->AddItem(c.Name, c.ID);
        cmbCoreWeight.push_back(CStr(c.Weight));
    }
    for (const NamedId& l : LocationsByName(db()))
        cmbLocation->AddItem(l.Name, l.ID);
    selectDefaultLocation();
    optCalcTare->setValue(true);
    // Retain starts unticked, so the ClearRollForm below empties everything before newRollDefaults
    // fills in the stamps and the default location.
    chkRetain->setValue(0);
    ClearRollForm();
    newRollDefaults();
}

// Dates are stamped as the CStr text of the clock value, in the same form in every stamp box.
QString frmFabricRollEntryEdit::stamp(const QVariant& v) { return CStr(v); }

void frmFabricRollEntryEdit::selectDefaultLocation() { cmbLocation->SelectID(MainMod::DefaultLocationID); }

// An open weight per yard is editable and yellow to ask for a value; the flag goes to the save as
// fabricWeightOpen.
void frmFabricRollEntryEdit::setWeightPerYardOpen(bool open)
{
    weightPerYardOpen_ = open;
    txtWeightPerYard->setReadOnly(!open);
    txtWeightPerYard->setStyleSheet(open ? QStringLiteral("background-color: rgb(255, 255, 0);") : QString());
}

void frmFabricRollEntryEdit::ClearRollForm()
{
    txtSN->setText(QString());
    txtALU->setText(QString());
    // With Retain ticked, the fabric, vendor, core, weight per yard, costs, PO and location stay
    // for the next roll.
    if (chkRetain->Value() == 0) {
        cmbFabric->setListIndex(-1);
        cmbVendor->setListIndex(-1);
        cmbCore->setListIndex(-1);
        ClearInputs({txtWeightPerYard, txtCoreWeight, txtCostPerYard, txtLandedCostPerYard, txtSurcharge,
                     txtTotalCostPerYard, txtPO, txtPORow});
        cmbLocation->setListIndex(-1);
        txtWarehouseLocation->setText(QString());
    }
    // Weights, yards and all stamp fields are always cleared, since they belong to one roll.
    ClearInputs({txtTotalWeight, txtNetWeight, txtYards, txtPrintedDate, txtPrintedBy, chkReceived, txtReceivedDate,
                 txtReceivedBy, chkCheckOut, txtCheckOutDate, txtCheckOutBy, txtCheckOutLocation, txtCheckInDate,
                 txtCheckInBy, chkDeleted, txtDeletedBy, txtDeletedDate, txtWarehouseLocationDate,
                 txtWarehouseLocationBy});
    // Clearing also drops the loaded roll's deleted state, so the button goes back to Delete.
    LoadedRollDeleted = false;
    btnDelete->setText(QStringLiteral("Delete"));
}

void frmFabricRollEntryEdit::newRollDefaults()
{
    // A new roll counts as printed and received now by the signed-in user, at the default
    // location.
    txtPrintedDate->setText(stamp(Clock::now()));
    txtPrintedBy->setText(MainMod::CurrentUserName);
    chkReceived->setValue(1);
    txtReceivedBy->setText(MainMod::CurrentUserName);
    txtReceivedDate->setText(stamp(Clock::now()));
    selectDefaultLocation();
}

void frmFabricRollEntryEdit::StartNewRoll()
{
    ClearRollForm();
    newRollDefaults();
    // Focus goes to PO, the first field of the next roll.
    txtPO->setFocus();
}

void frmFabricRollEntryEdit::selectVendor(qint64 id)
{
    if (cmbVendor->SelectID(id))
        return;
    // A vendor missing from the active list is added as NOT FOUND with its ID, so the ID still
    // reaches the save.
    cmbVendor->AddItem(QStringLiteral("NOT FOUND"), id);
    cmbVendor->setListIndex(cmbVendor->ListCount() - 1);
}

void frmFabricRollEntryEdit::setCosts(double cost, double landed, double surcharge, double total)
{
    txtCostPerYard->setText(Format(cost, QString::fromLatin1(kCostFormat)));
    txtLandedCostPerYard->setText(Format(landed, QString::fromLatin1(kCostFormat)));
    txtSurcharge->setText(Format(surcharge, QString::fromLatin1(kSurchargeFormat)));
    txtTotalCostPerYard->setText(Format(total, QString::fromLatin1(kCostFormat)));
}

void frmFabricRollEntryEdit::cmbFabric_Click()
{
    // An empty fabric text means nothing is picked, and nothing is changed.
    if (cmbFabric->Text().isEmpty())
        return;
    const FabricDefaults d = LoadFabricDefaults(db(), cmbFabric->SelectedID());
    // Vendor and costs are taken only when the fabric has a vendor; otherwise the ones shown stay.
    if (d.hasVendor) {
        selectVendor(d.vendorId);
        setCosts(d.cost, d.landedCost, d.surcharge, d.totalCost);
    }
    // An unknown fabric stops here, before the core, weight per yard and bin are touched.
    if (!d.found)
        return;
    // A usual core that is no longer active leaves the core unchosen.
    if (d.coreId == 0 || !cmbCore->SelectID(d.coreId))
        cmbCore->setListIndex(-1);
    // A stored weight per yard is locked in. A zero leaves the box empty, yellow and open for the
    // user to fill.
    if (d.weightPerYard != 0) {
        setWeightPerYardOpen(false);
        txtWeightPerYard->setText(Format(d.weightPerYard, QString::fromLatin1(kCostFormat)));
    } else {
        txtWeightPerYard->setText(QString());
        setWeightPerYardOpen(true);
    }
    // The fabric's bin becomes the warehouse location.
    txtWarehouseLocation->setText(d.bin);
}

void frmFabricRollEntryEdit::cmbCore_Click()
{
    const int i = cmbCore->ListIndex();
    // cmbCoreWeight runs parallel to cmbCore because both are filled in one loop in Form_Load, so
    // the list index finds the core's weight; no pick, or an index past the end, clears the box.
    txtCoreWeight->setText(i >= 0 && size_t(i) < cmbCoreWeight.size() ? cmbCoreWeight[size_t(i)] : QString());
    // The recalculation is called here because the core weight box has no change hook.
    CalcRollWeights();
}

void frmFabricRollEntryEdit::LoadPOLineByRow(const QString& po, const QString& row)
{
    // Fabric and vendor are cleared first, so an unknown PO line leaves both empty and the save
    // refuses the roll.
    cmbFabric->setListIndex(-1);
    cmbVendor->setListIndex(-1);
    const auto line = LoadRollPOLine(db(), po, row);
    if (!line)
        return;
    // A line whose raw material is not an active fabric leaves the fabric
    // unchosen, so the save refuses the roll.
    if (!cmbFabric->SelectID(line->itemId))
        return;
    selectVendor(line->vendorId);
    setCosts(line->cost, line->landedCost, line->surcharge, line->totalCost);
}

void frmFabricRollEntryEdit::txtPOScan_Enter()
{
    cmbFabric->setListIndex(-1);
    cmbVendor->setListIndex(-1);
    const QString scan = txtPOScan->text();
    if (scan.isEmpty())
        return;
    // A scan reads as PO, then row: "1234,2" gives PO 1234 and row 2. Parts after the second are
    // ignored, and a scan without a comma clears both boxes.
    const QStringList parts = scan.split(u',');
    if (parts.size() < 2) {
        txtPO->setText(QString());
        txtPORow->setText(QString());
    } else {
        txtPO->setText(parts[0]);
        txtPORow->setText(parts[1]);
        LoadPOLineByRow(txtPO->text(), txtPORow->text());
    }
    // The scan box is emptied for the next scan.
    txtPOScan->setText(QString());
}

void frmFabricRollEntryEdit::CalcRollWeights()
{
    // loading_ is set by LoadSN and calculating_ by the write-back below; either one stops the
    // recalculation.
    if (loading_ || calculating_)
        return;
    // Option1 is the fallback when neither of the other two options is set.
    const RollWeightMode mode = optCalcTare->Value()    ? RollWeightMode::CalcTare
                                : optCalcYards->Value() ? RollWeightMode::CalcYards
                                                        : RollWeightMode::CalcWeight;
    // All five boxes go in as text and all five come back, so the helper decides which ones change
    // in the chosen mode.
    const RollWeightTexts rest = oe::CalcRollWeights({txtTotalWeight->text(), txtCoreWeight->text(),
                                                      txtNetWeight->text(), txtWeightPerYard->text(), txtYards->text()},
                                                     RollWeightScreen::RollEntry, mode);
    // The results are at rest: writing them runs nothing more.
    calculating_ = true;
    txtTotalWeight->setText(rest.TotalWeight);
    txtCoreWeight->setText(rest.CoreWeight);
    txtNetWeight->setText(rest.NetWeight);
    txtWeightPerYard->setText(rest.WeightPerYard);
    txtYards->setText(rest.Yards);
    calculating_ = false;
}

void frmFabricRollEntryEdit::btnGetWeight_Click()
{
    // The reading is written into the total weight box, and a failed reading shows the scale
    // error.
    ReadScaleWeight(scale_, btnGetWeight, txtTotalWeight, 5000, [] {
        MsgBox(QStringLiteral("Error getting weight from Scales."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Error Communicating With Scales"));
    });
}

void frmFabricRollEntryEdit::chkCheckOut_Click()
{
    // Ticking stamps the check-out user and time, and unticking stamps the check-in; earlier
    // stamps are kept.
    if (chkCheckOut->Value() != 0) {
        txtCheckOutBy->setText(MainMod::CurrentUserName);
        txtCheckOutDate->setText(stamp(Clock::now()));
    } else {
        txtCheckInBy->setText(MainMod::CurrentUserName);
        txtCheckInDate->setText(stamp(Clock::now()));
    }
}

void frmFabricRollEntryEdit::btnDelete_Click()
{
    // Both delete and undelete need the Fabric Roll Delete permission.
    if (!HasPermission(db(), QStringLiteral("Fabric Roll Delete"))) {
        MsgBox(QStringLiteral("You do not have permission to delete Fabric Rolls."), MsgButtons::OK,
               MsgIcon::Exclamation, QString::fromLatin1(Refusal::Title));
        return;
    }
    // The button caption, set by LoadSN and ClearRollForm, tells whether this is a delete or an
    // undelete.
    const bool deleting = btnDelete->text() == QLatin1String("Delete");
    const MsgResult answer =
        deleting ? MsgBox(QStringLiteral("Are you sure you want to delete this roll?"), MsgButtons::YesNo,
                          MsgIcon::None, QStringLiteral("Delete Comfirmation"))
                 : MsgBox(QStringLiteral("Are you sure you want to undelete this roll?"), MsgButtons::YesNo,
                          MsgIcon::None, QStringLiteral("UnDelete Comfirmation"));
    if (answer != MsgResult::Yes)
        return;
    // Only the form changes here; the deleted flag and its stamps reach the database when the roll
    // is saved. An undelete stamps the same date and user boxes.
    chkDeleted->setValue(deleting ? 1 : 0);
    txtDeletedDate->setText(stamp(Clock::now()));
    txtDeletedBy->setText(MainMod::CurrentUserName);
}

bool frmFabricRollEntryEdit::SaveRoll(bool PrintLabel)
{
    RollEntry e;
    // The SN box holds the roll's ID, and SaveRollEntry returns the saved ID through id.
    e.id = WholeVal(txtSN->text());
    e.alu = txtALU->text();
    e.fabricText = cmbFabric->Text();
    e.vendorText = cmbVendor->Text();
    e.locationText = cmbLocation->Text();
    // An empty combo text sends ID 0 instead of reading a selection.
    e.fabricId = cmbFabric->Text().isEmpty() ? 0 : cmbFabric->SelectedID();
    e.vendorId = cmbVendor->Text().isEmpty() ? 0 : cmbVendor->SelectedID();
    e.coreWeight = txtCoreWeight->text();
    e.totalWeight = txtTotalWeight->text();
    e.netWeight = txtNetWeight->text();
    e.weightPerYard = txtWeightPerYard->text();
    e.yards = txtYards->text();
    e.costPerYard = txtCostPerYard->text();
    e.landedCost = txtLandedCostPerYard->text();
    e.surcharge = txtSurcharge->text();
    e.totalCost = txtTotalCostPerYard->text();
    e.po = txtPO->text();
    e.poRow = txtPORow->text();
    e.calcTare = optCalcTare->Value();
    e.printedDate = txtPrintedDate->text();
    e.printedBy = txtPrintedBy->text();
    e.received = chkReceived->Value() != 0;
    e.receivedDate = txtReceivedDate->text();
    e.receivedBy = txtReceivedBy->text();
    e.deleted = chkDeleted->Value() != 0;
    e.deletedDate = txtDeletedDate->text();
    e.deletedBy = txtDeletedBy->text();
    e.checkOut = chkCheckOut->Value() != 0;
    e.checkOutDate = txtCheckOutDate->text();
    e.checkOutBy = txtCheckOutBy->text();
    e.checkOutLocation = txtCheckOutLocation->text();
    e.checkInDate = txtCheckInDate->text();
    e.checkInBy = txtCheckInBy->text();
    e.warehouseLocation = txtWarehouseLocation->text();
    e.warehouseLocationDate = txtWarehouseLocationDate->text();
    e.warehouseLocationBy = txtWarehouseLocationBy->text();
    // The open flag tells the save that the fabric had no stored weight per yard.
    e.fabricWeightOpen = weightPerYardOpen_;
    qint64 id = 0;
    // A Required result leaves the form untouched and returns false, so btnSave_Click does not
    // start a new roll.
    if (SaveRollEntry(db(), e, &id) == RollSaveResult::Required) {
        MsgBox(QStringLiteral("You must select a Fabric, Vendor, Yards, and Location before saving."), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Required Information"));
        return false;
    }
    // The saved ID replaces the SN, so the label is printed for the stored roll.
    txtSN->setText(QString::number(id));
    if (PrintLabel)
        PrintRollLabel(db(), txtSN->text());
    return true;
}

void frmFabricRollEntryEdit::btnSave_Click()
{
    // Every Save prints a label; a refused save keeps the form for correction.
    if (SaveRoll(true))
        StartNewRoll();
}

void frmFabricRollEntryEdit::LoadSN(const QString& rollID)
{
    const auto r = LoadRollForEdit(db(), rollID);
    // An SN that cannot be loaded leaves the form as it was.
    if (!r)
        return;
    const auto col = [&](const char* c) { return CStr(r->value(QString::fromLatin1(c))); };
    // The stored weights are shown as stored: the mode first, and no
    // arithmetic while the boxes fill.
    loading_ = true;
    // A stored roll opens in tare or yards mode only; this step never chooses weight mode.
    if (r->value(QStringLiteral("CalcTare")).toLongLong() != 0)
        optCalcTare->setValue(true);
    else
        optCalcYards->setValue(true);
    txtSN->setText(col("ID"));
    txtALU->setText(col("ALU"));
    const qint64 itemId = r->value(QStringLiteral("ItemID")).toLongLong();
    // A fabric that is no longer active is added under its stored name, so the roll still shows
    // it.
    if (!cmbFabric->SelectID(itemId)) {
        cmbFabric->AddItem(col("ItemName"), itemId);
        cmbFabric->SelectID(itemId);
    }
    selectVendor(r->value(QStringLiteral("VendorID")).toLongLong());
    txtCoreWeight->setText(col("CoreWeight"));
    txtWeightPerYard->setText(col("WeightPerYard"));
    txtTotalWeight->setText(col("TotalWeight"));
    txtYards->setText(col("Yards"));
    txtCostPerYard->setText(col("CostPerYard"));
    txtPO->setText(col("POID"));
    txtPORow->setText(col("PORow"));
    txtPrintedDate->setText(col("PrintedDate"));
    txtPrintedBy->setText(col("PrintedBy"));
    chkCheckOut->setValue(r->value(QStringLiteral("CheckOut")).toLongLong() != 0 ? 1 : 0);
    // Check-out, check-in and warehouse stamps show only when their by-user column holds a name;
    // the deleted stamps follow the deleted flag.
    const bool out = !col("CheckOutBy").isEmpty();
    txtCheckOutDate->setText(out ? col("CheckOutDate") : QString());
    txtCheckOutBy->setText(out ? col("CheckOutBy") : QString());
    txtCheckOutLocation->setText(out ? col("CheckOutLocation") : QString());
    const bool in = !col("CheckInBy").isEmpty();
    txtCheckInDate->setText(in ? col("CheckInDate") : QString());
    txtCheckInBy->setText(in ? col("CheckInBy") : QString());
    LoadedRollDeleted = r->value(QStringLiteral("Deleted")).toLongLong() != 0;
    chkDeleted->setValue(LoadedRollDeleted ? 1 : 0);
    txtDeletedDate->setText(LoadedRollDeleted ? col("DeletedDate") : QString());
    txtDeletedBy->setText(LoadedRollDeleted ? col("DeletedBy") : QString());
    // The caption decides what btnDelete_Click does next.
    btnDelete->setText(LoadedRollDeleted ? QStringLiteral("UnDelete") : QStringLiteral("Delete"));
    txtWarehouseLocation->setText(col("WarehouseLocation"));
    const bool placed = !col("WarehouseLocationBy").isEmpty();
    txtWarehouseLocationDate->setText(placed ? col("WarehouseLocationDate") : QString());
    txtWarehouseLocationBy->setText(placed ? col("WarehouseLocationBy") : QString());
    loading_ = false;
    // Net weight is recomputed as total minus core after loading_ is cleared; for example, 105.5
    // and 5.5 give 100. The net box has no change hook, so nothing else recalculates.
    txtNetWeight->setText(CStr(ToDouble(txtTotalWeight->text()) - ToDouble(txtCoreWeight->text())));
}

} // namespace oe
