/*
 * Drives a scan-first roll station with five tabs: check out, check in, empty roll, change
 * location, and receipt of a new roll against a purchase-order line. A code scanned into the
 * action box, or into any roll-number box, either switches tab through runCommand or, when it
 * reads as a roll number, loads that roll into the read-only display panel and moves on to the
 * tab's save, either at once or after more input. Each database step runs inside ran or acted, so
 * a failed step returns before any box is cleared. Every outcome text goes to the large result
 * box, which any keystroke in an input box empties. The tab order CheckOut, CheckIn, EmptyRoll,
 * ChangeLocation, PurchaseOrder is used both as the tab widget's index and as the index into the
 * four-entry roll-box arrays, which only the four roll tabs reach.
 */
#include "materials/forms/frmFabricRollFunctions.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "materials/FabricRolls.h"
#include "materials/RollStation.h"
#include "materials/RollWeights.h"
#include "materials/forms/ReadScaleWeight.h"
#include "materials/forms/frmFabricRollNavigator.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

namespace {

// Shown in the result box whenever either Get Weight path fails to read the scale.
const char* const kScaleError = "ERROR GETTTING WEIGHT FROM SCALES";

// Enter in the box runs `enter`; every key first empties the result box.
template <class F> void onKeys(TextBox* b, TextBox* result, F enter)
{
    QObject::connect(b, &TextBox::KeyPress, b, [b, result, enter](int& key) {
        // Clearing comes before the Enter test, so any key, Enter included, wipes the previous
        // outcome; a null result box, as the PO scan box passes, keeps its message.
        if (result)
            result->clear();
        if (key != 13)
            return;
        // The key is taken by reference; writing 0 hands the sender back no Enter key to act on
        // after this handler.
        key = 0;
        enter();
        (void)b;
    });
}

// Copies the widget's font and changes only the point size, so the family and weight stay as they
// were.
void setPoints(QWidget* w, int points)
{
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}

// Runs the action as every screen does (an error is shown); answers
// whether it ran to its end.
template <class F> bool ran(F f)
{
    // ok turns true only after f returns, so an action that RunAction abandons part way reports
    // false and the caller skips whatever follows the database step.
    bool ok = false;
    RunAction([&] {
        f();
        ok = true;
    });
    return ok;
}

// Reads a named column of a loaded roll row as display text through CStr.
QString shown(const Row& r, const char* column)
{
    return CStr(r.value(QString::fromLatin1(column)));
}

} // namespace

// Every text box on the screen comes from here, so each carries its object name; the read-only
// ones are display and computed fields.
TextBox* frmFabricRollFunctions::box(const char* name, bool readOnly)
{
    auto* b = new TextBox(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(readOnly);
    return b;
}

frmFabricRollFunctions::frmFabricRollFunctions(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Fabric Roll Functions"));
    auto* top = new QVBoxLayout(this);

    auto* actionRow = new QHBoxLayout;
    txtAction = box("txtAction");
    actionRow->addWidget(new QLabel(QStringLiteral("Scan Action:"), this));
    actionRow->addWidget(txtAction, 1);
    cmbPlant = new IdCombo(this);
    cmbPlant->setObjectName(QStringLiteral("cmbPlant"));
    actionRow->addWidget(new QLabel(QStringLiteral("Plant:"), this));
    actionRow->addWidget(cmbPlant);
    top->addLayout(actionRow);

    auto* buttons = new QHBoxLayout;
    // The top buttons only switch tabs (or close), the same as scanning the matching command into
    // the action box.
    btnCheckOut = addButton("btnCheckOut", QStringLiteral("Check Out"), [this] { ShowCheckOutTab(); });
    btnCheckIn = addButton("btnCheckIn", QStringLiteral("Check In"), [this] { ShowCheckInTab(); });
    btnEmptyRoll = addButton("btnEmptyRoll", QStringLiteral("Empty Roll"), [this] { ShowEmptyRollTab(); });
    btnChangeLocation =
        addButton("btnChangeLocation", QStringLiteral("Change Location"), [this] { ShowChangeLocationTab(); });
    btnPO = addButton("btnPO", QStringLiteral("Purchase Order"), [this] { ShowPurchaseOrderTab(); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    for (QPushButton* b : {btnCheckOut, btnCheckIn, btnEmptyRoll, btnChangeLocation, btnPO, btnExit}) {
        setPoints(b, 18);
        // NoFocus keeps a button click from pulling focus away from the box the scanner is typing
        // into.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);

    // Read-only and outside the focus chain, the result box only shows outcomes.
    txtResult = box("txtResult", true);
    txtResult->setFocusPolicy(Qt::NoFocus);
    setPoints(txtResult, 18);
    top->addWidget(txtResult);

    auto* middle = new QHBoxLayout;
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildCheckOutTab(), QStringLiteral("Check Out"));
    SSTab1->addTab(buildCheckInTab(), QStringLiteral("Check In"));
    SSTab1->addTab(buildEmptyRollTab(), QStringLiteral("Empty Roll"));
    SSTab1->addTab(buildChangeLocationTab(), QStringLiteral("Change Location"));
    SSTab1->addTab(buildPurchaseOrderTab(), QStringLiteral("Purchase Order"));
    middle->addWidget(SSTab1, 3);
    auto* display = new QGroupBox(QStringLiteral("Roll"), this);
    buildDisplay(display);
    middle->addWidget(display, 2);
    top->addLayout(middle);

    // A click on a tab only moves the focus.
    connect(SSTab1, &QTabWidget::tabBarClicked, this, [this](int index) {
        TextBox* rollBox[] = {txtSNCheckOut, txtSNCheckIn, txtSNEmptyRoll, txtSNChangeLocation};
        // Indexes follow the tab order; the purchase-order tab at index 4 has no roll box, so the
        // range test leaves its focus alone.
        if (index >= 0 && index < 4)
            rollBox[index]->setFocus();
    });
    // The action box is the station's entry point: Form_Load focuses it, and check-in returns
    // focus here so the next scan, often the Save command, reaches txtAction_Enter.
    onKeys(txtAction, txtResult, [this] { txtAction_Enter(); });
    // After the action box, Tab moves straight to the check-out roll number.
    setTabOrder(txtAction, txtSNCheckOut);
}

void frmFabricRollFunctions::buildDisplay(QWidget* group)
{
    // Each add call puts its label in column col*2 and its box in col*2+1; every call passes col
    // 0, so the panel is one label column and one box column, with the check-out flag in the box
    // column of row 9.
    auto* g = new QGridLayout(group);
    const auto add = [&](TextBox*& b, const char* name, const QString& label, int row, int col) {
        b = box(name, true);
        // Display boxes take no focus, so a scan can never land in them.
        b->setFocusPolicy(Qt::NoFocus);
        g->addWidget(new QLabel(label, group), row, col * 2);
        g->addWidget(b, row, col * 2 + 1);
    };
    add(txtFabricName, "txtFabricName", QStringLiteral("Fabric Name:"), 0, 0);
    add(txtPO, "txtPO", QStringLiteral("PO:"), 1, 0);
    add(txtPORow, "txtPORow", QStringLiteral("PO Row:"), 2, 0);
    add(txtYards, "txtYards", QStringLiteral("Yards:"), 3, 0);
    add(txtTotalWeight, "txtTotalWeight", QStringLiteral("Total Weight:"), 4, 0);
    add(txtNetWeight, "txtNetWeight", QStringLiteral("Net Weight:"), 5, 0);
    add(txtWeightPerYard, "txtWeightPerYard", QStringLiteral("Weight Per Yard:"), 6, 0);
    add(txtPrintedDate, "txtPrintedDate", QStringLiteral("Printed Date:"), 7, 0);
    add(txtPrintedBy, "txtPrintedBy", QStringLiteral("Printed By:"), 8, 0);
    chkCheckOut = new QCheckBox(QStringLiteral("Check Out"), group);
    chkCheckOut->setObjectName(QStringLiteral("chkCheckOut"));
    chkCheckOut->setEnabled(false);
    g->addWidget(chkCheckOut, 9, 1);
    add(txtCheckOutDate, "txtCheckOutDate", QStringLiteral("Check Out Date:"), 10, 0);
    add(txtCheckOutBy, "txtCheckOutBy", QStringLiteral("Check Out By:"), 11, 0);
    add(txtCurrentCheckOutLocation, "txtCurrentCheckOutLocation", QStringLiteral("Check Out Location:"), 12, 0);
    add(txtCheckInDate, "txtCheckInDate", QStringLiteral("Check In Date:"), 13, 0);
    add(txtCheckInBy, "txtCheckInBy", QStringLiteral("Check In By:"), 14, 0);
    add(txtCurrentWarehouseLocation, "txtCurrentWarehouseLocation", QStringLiteral("Warehouse Location:"), 15, 0);
    add(txtWarehouseLocationDate, "txtWarehouseLocationDate", QStringLiteral("Warehouse Location Date:"), 16, 0);
    add(txtWarehouseLocationBy, "txtWarehouseLocationBy", QStringLiteral("Warehouse Location By:"), 17, 0);
}

QWidget* frmFabricRollFunctions::buildCheckOutTab()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    txtSNCheckOut = box("txtSNCheckOut");
    txtCheckOutScheduleID = box("txtCheckOutScheduleID");
    txtCheckOutLocation = box("txtCheckOutLocation");
    chkCheckOutRetain = new QCheckBox(QStringLiteral("Retain"), page);
    chkCheckOutRetain->setObjectName(QStringLiteral("chkCheckOutRetain"));
    btnSaveCheckOut = addButton("btnSaveCheckOut", QStringLiteral("Save"), [this] { btnSaveCheckOut_Click(); });
    setPoints(btnSaveCheckOut, 18);
    g->addWidget(new QLabel(QStringLiteral("SN:"), page), 0, 0);
    g->addWidget(txtSNCheckOut, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Schedule ID:"), page), 1, 0);
    g->addWidget(txtCheckOutScheduleID, 1, 1);
    auto* note = new QLabel(QStringLiteral("<- This field is also used to track RECUT,CS,SAMPLE,ETC"), page);
    note->setWordWrap(true);
    g->addWidget(note, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Check Out Location:"), page), 3, 0);
    g->addWidget(txtCheckOutLocation, 3, 1);
    g->addWidget(chkCheckOutRetain, 4, 1);
    g->addWidget(btnSaveCheckOut, 5, 1, Qt::AlignRight);
    g->setRowStretch(6, 1);

    // Enter on the roll number goes to the shared scan handler, which can save at once when a
    // location is already filled.
    onKeys(txtSNCheckOut, txtResult, [this] { rollBoxEnter(CheckOutTab); });
    // A plain connect rather than onKeys: moving from schedule to location neither clears the
    // result nor saves.
    connect(txtCheckOutScheduleID, &TextBox::KeyPress, this, [this](int& key) {
        if (key == 13) {
            key = 0;
            txtCheckOutLocation->setFocus();
        }
    });
    onKeys(txtCheckOutLocation, txtResult, [this] {
        // Unlike the Save button, this Enter path needs only the roll number and the location; an
        // empty schedule ID is passed to CheckOutRoll as it is.
        if (txtSNCheckOut->text().isEmpty() || txtCheckOutLocation->text().isEmpty()) {
            showResult(QStringLiteral("CHECKOUT REQUIRES SN AND LOCATION"));
            return;
        }
        SaveCheckOut();
    });
    return page;
}

QWidget* frmFabricRollFunctions::buildCheckInTab()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    txtSNCheckIn = box("txtSNCheckIn");
    txtCheckInCoreWeight = box("txtCheckInCoreWeight");
    txtCheckInTotalWeight = box("txtCheckInTotalWeight");
    // Net weight and schedule ID are not typed: the arithmetic fills the first and LoadSN the
    // second.
    txtCheckInNetWeight = box("txtCheckInNetWeight", true);
    txtCheckInYards = box("txtCheckInYards");
    txtCheckInScheduleID = box("txtCheckInScheduleID", true);
    txtCheckInLocation = box("txtCheckInLocation");
    chkCheckInRetain = new QCheckBox(QStringLiteral("Retain"), page);
    chkCheckInRetain->setObjectName(QStringLiteral("chkCheckInRetain"));
    btnGetWeight = addButton("btnGetWeight", QStringLiteral("Get Weight"), [this] { WeighCheckInRoll(); });
    btnSaveCheckIn = addButton("btnSaveCheckIn", QStringLiteral("Save"), [this] { btnSaveCheckIn_Click(); });
    setPoints(btnGetWeight, 18);
    setPoints(btnSaveCheckIn, 18);
    const std::pair<const char*, TextBox*> rows[] = {
        {"SN:", txtSNCheckIn},
        {"Core Weight:", txtCheckInCoreWeight},
        {"Total Weight:", txtCheckInTotalWeight},
        {"Net Weight:", txtCheckInNetWeight},
        {"Yards:", txtCheckInYards},
        {"Schedule ID:", txtCheckInScheduleID},
        {"Location:", txtCheckInLocation},
    };
    int row = 0;
    for (const auto& [label, b] : rows) {
        g->addWidget(new QLabel(QString::fromLatin1(label), page), row, 0);
        g->addWidget(b, row++, 1);
    }
    g->addWidget(chkCheckInRetain, row++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnGetWeight);
    buttons->addStretch();
    buttons->addWidget(btnSaveCheckIn);
    g->addLayout(buttons, row, 0, 1, 2);

    onKeys(txtSNCheckIn, txtResult, [this] { rollBoxEnter(CheckInTab); });
    // Any change to core or total weight, including LoadSN writing the roll's stored core weight,
    // reruns the check-in arithmetic.
    connect(txtCheckInCoreWeight, &TextBox::Change, this, [this] { CalcCheckInYards(); });
    connect(txtCheckInTotalWeight, &TextBox::Change, this, [this] { CalcCheckInYards(); });
    // Any change marks the location as edited, including LoadSN filling it from the roll;
    // rollBoxEnter resets the flag after loading, so it ends up true only when the operator types
    // a location after the scan.
    connect(txtCheckInLocation, &TextBox::Change, this, [this] { CheckInLocationEdited = true; });
    return page;
}

QWidget* frmFabricRollFunctions::buildEmptyRollTab()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    txtSNEmptyRoll = box("txtSNEmptyRoll");
    txtEmptyRollScheduleID = box("txtEmptyRollScheduleID", true);
    btnSaveEmptyRoll = addButton("btnSaveEmptyRoll", QStringLiteral("Save"), [this] { btnSaveEmptyRoll_Click(); });
    setPoints(btnSaveEmptyRoll, 18);
    g->addWidget(new QLabel(QStringLiteral("SN:"), page), 0, 0);
    g->addWidget(txtSNEmptyRoll, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Schedule ID:"), page), 1, 0);
    g->addWidget(txtEmptyRollScheduleID, 1, 1);
    g->addWidget(btnSaveEmptyRoll, 2, 1, Qt::AlignRight);
    g->setRowStretch(3, 1);
    // The empty-roll tab has no second input: a valid roll number saves straight away in
    // rollBoxEnter.
    onKeys(txtSNEmptyRoll, txtResult, [this] { rollBoxEnter(EmptyRollTab); });
    return page;
}

QWidget* frmFabricRollFunctions::buildChangeLocationTab()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    txtSNChangeLocation = box("txtSNChangeLocation");
    txtWarehouseLocation = box("txtWarehouseLocation");
    chkChangeLocationRetain = new QCheckBox(QStringLiteral("Retain"), page);
    chkChangeLocationRetain->setObjectName(QStringLiteral("chkChangeLocationRetain"));
    btnSaveChangeLocation =
        addButton("btnSaveChangeLocation", QStringLiteral("Save"), [this] { btnSaveChangeLocation_Click(); });
    setPoints(btnSaveChangeLocation, 18);
    g->addWidget(new QLabel(QStringLiteral("SN:"), page), 0, 0);
    g->addWidget(txtSNChangeLocation, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Warehouse Location:"), page), 1, 0);
    g->addWidget(txtWarehouseLocation, 1, 1);
    g->addWidget(chkChangeLocationRetain, 2, 1);
    g->addWidget(btnSaveChangeLocation, 3, 1, Qt::AlignRight);
    g->setRowStretch(4, 1);
    onKeys(txtSNChangeLocation, txtResult, [this] { rollBoxEnter(ChangeLocationTab); });
    // Enter in the location box saves through the same checks as the Save button.
    onKeys(txtWarehouseLocation, txtResult, [this] { btnSaveChangeLocation_Click(); });
    return page;
}

QWidget* frmFabricRollFunctions::buildPurchaseOrderTab()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    txtScanPO = box("txtScanPO");
    cmbVendor = new IdCombo(this);
    cmbVendor->setObjectName(QStringLiteral("cmbVendor"));
    // Fabric and vendor are not for typing; they are filled from the purchase-order line or from
    // the fabric's defaults.
    cmbVendor->setEnabled(false);
    txtPOPO = box("txtPOPO");
    txtPOPORow = box("txtPOPORow");
    cmbFabric = new IdCombo(this);
    cmbFabric->setObjectName(QStringLiteral("cmbFabric"));
    cmbFabric->setEnabled(false);
    cmbCore = new IdCombo(this);
    cmbCore->setObjectName(QStringLiteral("cmbCore"));
    txtCoreWeight = box("txtCoreWeight");
    txtPOWeightPerYard = box("txtPOWeightPerYard");
    txtPOTotalWeight = box("txtPOTotalWeight");
    txtPONetWeight = box("txtPONetWeight");
    // Net weight is never typed here; CalcPOWeights fills it.
    txtPONetWeight->setEnabled(false);
    txtPOYards = box("txtPOYards");
    txtPOWarehouseLocation = box("txtPOWarehouseLocation");
    btnPOGetWeight = addButton("btnPOGetWeight", QStringLiteral("Get Weight"), [this] { btnPOGetWeight_Click(); });
    btnSavePO = addButton("btnSavePO", QStringLiteral("Save"), [this] { btnSavePO_Click(); });
    setPoints(btnPOGetWeight, 18);
    setPoints(btnSavePO, 18);
    Option1 = new OptionButton(QStringLiteral("Enter Yards,Tare && Calculate Weight"), page);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    // Held but not shown: the stock location and the costs.
    cmbLocation = new IdCombo(this);
    cmbLocation->setObjectName(QStringLiteral("cmbLocation"));
    // btnSavePO_Click refuses to save while this hidden combo has no text.
    cmbLocation->hide();
    // The hidden cost boxes carry the line's or the fabric's costs, as formatted text, into the
    // receipt.
    txtCostPerYard = box("txtCostPerYard");
    txtLandedCostPerYard = box("txtLandedCostPerYard");
    txtSurcharge = box("txtSurcharge");
    txtTotalCostPerYard = box("txtTotalCostPerYard");
    for (QWidget* w : {static_cast<QWidget*>(txtCostPerYard), static_cast<QWidget*>(txtLandedCostPerYard),
                       static_cast<QWidget*>(txtSurcharge), static_cast<QWidget*>(txtTotalCostPerYard)})
        w->hide();

    int row = 0;
    // Lays out one labelled row and advances row; a span of 2 lets a widget reach into the button
    // column.
    const auto add = [&](const char* label, QWidget* w, int span = 1) {
        g->addWidget(new QLabel(QString::fromLatin1(label), page), row, 0);
        g->addWidget(w, row++, 1, 1, span);
    };
    add("Scan PO:", txtScanPO, 2);
    add("Vendor:", cmbVendor, 2);
    auto* poRow = new QHBoxLayout;
    poRow->addWidget(txtPOPO);
    poRow->addWidget(txtPOPORow);
    g->addWidget(new QLabel(QStringLiteral("PO/Row:"), page), row, 0);
    g->addLayout(poRow, row++, 1, 1, 2);
    add("Fabric Name:", cmbFabric, 2);
    add("Core:", cmbCore);
    add("Core Weight:", txtCoreWeight);
    add("Weight Per Yard:", txtPOWeightPerYard);
    g->addWidget(new QLabel(QStringLiteral("Total Weight:"), page), row, 0);
    g->addWidget(txtPOTotalWeight, row, 1);
    g->addWidget(btnPOGetWeight, row++, 2);
    add("Net Weight:", txtPONetWeight);
    add("Yards:", txtPOYards);
    add("Warehouse Location:", txtPOWarehouseLocation);
    g->addWidget(Option1, row, 1);
    g->addWidget(btnSavePO, row++, 2);
    g->setRowStretch(row, 1);

    // No result box is passed, so typing a PO does not wipe a refusal still on show.
    onKeys(txtScanPO, nullptr, [this] { txtScanPO_Enter(); });
    // Leaving either the PO box or the row box looks the line up; LoadPOLineByRow waits until both
    // hold text.
    onValidate(txtPOPO, [this](bool&) { LoadPOLineByRow(); });
    onValidate(txtPOPORow, [this](bool&) { LoadPOLineByRow(); });
    connect(cmbFabric, &ComboBox::Click, this, [this] { cmbFabric_Click(); });
    connect(cmbCore, &ComboBox::Click, this, [this] { cmbCore_Click(); });
    // Core weight is not in this list; cmbCore_Click recalculates after writing it.
    for (TextBox* b : {txtPOTotalWeight, txtPONetWeight, txtPOWeightPerYard, txtPOYards})
        connect(b, &TextBox::Change, this, [this] { CalcPOWeights(); });
    for (ComboBox* c : {static_cast<ComboBox*>(cmbCore), static_cast<ComboBox*>(cmbFabric),
                        static_cast<ComboBox*>(cmbVendor), static_cast<ComboBox*>(cmbLocation)})
        c->setTypeAhead(true);
    return page;
}

void frmFabricRollFunctions::Form_Load()
{
    moveFrame(0, 0);
    RollStationLists lists;
    // A failed list load leaves lists empty, so every combo below ends up cleared rather than
    // holding stale entries.
    ran([&] { lists = LoadRollStationLists(db()); });
    cmbFabric->Clear();
    for (const IdName& f : lists.fabrics)
        cmbFabric->AddItem(f.Name, f.ID);
    cmbVendor->Clear();
    for (const IdName& v : lists.vendors)
        cmbVendor->AddItem(v.Name, v.ID);
    cmbCore->Clear();
    // coreWeights_ is rebuilt beside cmbCore in the same order, so a core's list index also
    // indexes its weight in cmbCore_Click.
    coreWeights_.clear();
    for (const RollCore& c : lists.cores) {
        cmbCore->AddItem(c.Name, c.ID);
        coreWeights_.push_back(c.Weight);
    }
    cmbLocation->Clear();
    for (const IdName& l : lists.locations)
        cmbLocation->AddItem(l.Name, l.ID);
    cmbPlant->Clear();
    for (const IdName& p : lists.plants)
        cmbPlant->AddItem(p.Name, p.ID);
    // Preselects the hidden location that every purchase-order receipt is saved with.
    cmbLocation->SelectID(MainMod::DefaultLocationID);
    // Sets the index directly, so showTab's clearing and focus do not run; the action box gets
    // focus instead.
    SSTab1->setCurrentIndex(CheckOutTab);
    txtAction->setFocus();
}

void frmFabricRollFunctions::showResult(const QString& text)
{
    txtResult->setText(text);
}

// ---- Commands and tabs ----

void frmFabricRollFunctions::txtAction_Enter()
{
    // RollCommandFromScan decides whether the scanned text is a command; anything else is refused
    // with a message.
    const RollCommand c = RollCommandFromScan(txtAction->text());
    if (c == RollCommand::None)
        showResult(QStringLiteral("INVALID ACTION ENTERED"));
    else
        runCommand(int(c));
    // The box is cleared on both paths so the next scan starts empty.
    txtAction->clear();
}

void frmFabricRollFunctions::runCommand(int command)
{
    // Save always means the check-in save, whatever tab is open; the other commands switch tabs.
    switch (RollCommand(command)) {
    case RollCommand::CheckOut: ShowCheckOutTab(); break;
    case RollCommand::CheckIn: ShowCheckInTab(); break;
    case RollCommand::EmptyRoll: ShowEmptyRollTab(); break;
    case RollCommand::ChangeLocation: ShowChangeLocationTab(); break;
    case RollCommand::PurchaseOrder: ShowPurchaseOrderTab(); break;
    case RollCommand::Save: btnSaveCheckIn_Click(); break;
    case RollCommand::None: break;
    }
}

void frmFabricRollFunctions::clearRollBoxes()
{
    for (TextBox* b : {txtSNCheckOut, txtSNCheckIn, txtSNEmptyRoll, txtSNChangeLocation})
        b->clear();
}

void frmFabricRollFunctions::showTab(Tab tab)
{
    SSTab1->setCurrentIndex(tab);
    // The roll display is cleared on every tab switch, the purchase-order tab included.
    ClearRollDisplay();
    // The purchase-order tab keeps its fields, so a half-entered receipt survives a trip to
    // another tab; only its scan box gets focus.
    if (tab == PurchaseOrderTab) {
        txtScanPO->setFocus();
        return;
    }
    // Retain is not consulted here: check-out and change location lose their locations, while the
    // check-in location is not in the list below and stays.
    clearRollBoxes();
    switch (tab) {
    case CheckOutTab:
        txtCheckOutScheduleID->clear();
        txtCheckOutLocation->clear();
        break;
    case CheckInTab:
        for (TextBox* b : {txtCheckInScheduleID, txtCheckInCoreWeight, txtCheckInTotalWeight, txtCheckInNetWeight,
                           txtCheckInYards})
            b->clear();
        break;
    case EmptyRollTab: txtEmptyRollScheduleID->clear(); break;
    case ChangeLocationTab: txtWarehouseLocation->clear(); break;
    case PurchaseOrderTab: break;
    }
    txtResult->clear();
    TextBox* rollBox[] = {txtSNCheckOut, txtSNCheckIn, txtSNEmptyRoll, txtSNChangeLocation};
    // tab is one of the four roll tabs here, so the four-entry array is indexed within range.
    rollBox[tab]->setFocus();
}

void frmFabricRollFunctions::ShowCheckOutTab() { showTab(CheckOutTab); }
void frmFabricRollFunctions::ShowCheckInTab() { showTab(CheckInTab); }
void frmFabricRollFunctions::ShowEmptyRollTab() { showTab(EmptyRollTab); }
void frmFabricRollFunctions::ShowChangeLocationTab() { showTab(ChangeLocationTab); }
void frmFabricRollFunctions::ShowPurchaseOrderTab() { showTab(PurchaseOrderTab); }

void frmFabricRollFunctions::ClearRollDisplay()
{
    for (TextBox* b : {txtFabricName, txtPO, txtPORow, txtYards, txtTotalWeight, txtNetWeight, txtWeightPerYard,
                       txtPrintedDate, txtPrintedBy, txtCheckOutDate, txtCheckOutBy, txtCurrentCheckOutLocation,
                       txtCheckInDate, txtCheckInBy, txtCurrentWarehouseLocation, txtWarehouseLocationDate,
                       txtWarehouseLocationBy})
        b->clear();
    chkCheckOut->setChecked(false);
}

void frmFabricRollFunctions::rollBoxEnter(Tab tab)
{
    TextBox* rollBox[] = {txtSNCheckOut, txtSNCheckIn, txtSNEmptyRoll, txtSNChangeLocation};
    TextBox* b = rollBox[tab];
    // The scan is uppercased and written back before any test, so the box shows what the lookups
    // saw.
    const QString text = b->text().toUpper();
    b->setText(text);
    // The empty-roll tab checks for a plant first, since its save follows the load with no further
    // prompt.
    if (tab == EmptyRollTab && (cmbPlant->ListIndex() < 0 || text.isEmpty())) {
        showResult(QStringLiteral("CHECKIN REQUIRES SN AND PLANT"));
        return;
    }
    // On the other tabs an empty roll box does nothing, not even a message.
    if (text.isEmpty())
        return;
    // A scan that reads as a roll number is replaced by that number; an empty optional from
    // RollNumberFromScan falls through to the command test.
    if (const auto number = RollNumberFromScan(text)) {
        b->setText(*number);
        switch (tab) {
        case CheckOutTab:
            // With Retain unchecked the location is emptied here, so the test below sends focus to
            // the schedule ID; only with Retain checked and a location still filled does a scan
            // check the roll out at once.
            if (!chkCheckOutRetain->isChecked()) {
                txtCheckOutScheduleID->clear();
                txtCheckOutLocation->clear();
            }
            ClearRollDisplay();
            LoadSN(*number);
            if (!txtSNCheckOut->text().isEmpty() && !txtCheckOutLocation->text().isEmpty())
                SaveCheckOut();
            else
                txtCheckOutScheduleID->setFocus();
            break;
        case CheckInTab:
            ClearRollDisplay();
            LoadSN(*number);
            // The roll is weighed as soon as it loads; the edited flag is reset after LoadSN
            // filled the location, and focus goes to the action box, where scanning the Save
            // command runs btnSaveCheckIn_Click.
            WeighCheckInRoll();
            CheckInLocationEdited = false;
            txtAction->setFocus();
            break;
        case EmptyRollTab:
            ClearRollDisplay();
            LoadSN(*number);
            // An empty roll needs no further input, so it saves right after loading.
            SaveEmptyRoll();
            break;
        case ChangeLocationTab:
            ClearRollDisplay();
            LoadSN(*number);
            // A scan does not clear the location box, so a location kept from before saves the new
            // roll at once; otherwise the operator types one and Enter saves.
            if (!txtSNChangeLocation->text().isEmpty() && !txtWarehouseLocation->text().isEmpty())
                SaveChangeLocation();
            else
                txtWarehouseLocation->setFocus();
            break;
        case PurchaseOrderTab: break;
        }
        return;
    }
    // Not a roll number: a tab command scanned into a roll box switches tabs, but the Save command
    // is refused like any other bad scan.
    const RollCommand c = RollCommandFromScan(text);
    if (c != RollCommand::None && c != RollCommand::Save) {
        runCommand(int(c));
        return;
    }
    // Indexed by tab, so the order must follow the four roll tabs.
    static const char* const refusals[] = {
        "INVALID ROLL SN SCANNED AT CHECK OUT", "INVALID ROLL SN SCANNED AT CHECK IN",
        "INVALID ROLL SN SCANNED AT EMPTY ROLL", "INVALID ROLL SN SCANNED AT CHANGE LOCATION"};
    b->clear();
    showResult(QString::fromLatin1(refusals[tab]));
    b->setFocus();
}

void frmFabricRollFunctions::LoadSN(const QString& rollNumber)
{
    // Callers clear the display first and LoadSN only writes, so an empty, failed or unmatched
    // lookup leaves the display blank.
    if (rollNumber.isEmpty())
        return;
    StationRoll s;
    // A failed load returns before the schedule boxes are touched, leaving their earlier contents.
    if (!ran([&] { s = LoadStationRoll(db(), rollNumber); }))
        return;
    // A deleted roll is reported and none of its fields are shown.
    if (s.roll && s.deleted) {
        showResult(QStringLiteral("FABRIC ROLL HAS BEEN DELETED"));
    } else if (s.roll) {
        const Row& r = *s.roll;
        txtFabricName->setText(shown(r, "ItemName"));
        txtWeightPerYard->setText(shown(r, "WeightPerYard"));
        txtTotalWeight->setText(shown(r, "TotalWeight"));
        txtNetWeight->setText(shown(r, "NetWeight"));
        txtYards->setText(shown(r, "Yards"));
        txtPO->setText(shown(r, "POID"));
        txtPORow->setText(shown(r, "PORow"));
        txtPrintedDate->setText(shown(r, "PrintedDate"));
        txtPrintedBy->setText(shown(r, "PrintedBy"));
        // The roll's stored core weight goes straight into the check-in tab, whose Change hook
        // reruns the check-in arithmetic.
        txtCheckInCoreWeight->setText(shown(r, "CoreWeight"));
        chkCheckOut->setChecked(toFlag(r.value(QStringLiteral("CheckOut"))));
        // Check-out date, user and location show only when a check-out user is stored; the
        // check-in and placement groups below follow the same rule, while the current warehouse
        // location always shows.
        const bool out = !shown(r, "CheckOutBy").isEmpty();
        txtCheckOutDate->setText(out ? shown(r, "CheckOutDate") : QString());
        txtCheckOutBy->setText(out ? shown(r, "CheckOutBy") : QString());
        txtCurrentCheckOutLocation->setText(out ? shown(r, "CheckOutLocation") : QString());
        const bool in = !shown(r, "CheckInBy").isEmpty();
        txtCheckInDate->setText(in ? shown(r, "CheckInDate") : QString());
        txtCheckInBy->setText(in ? shown(r, "CheckInBy") : QString());
        txtCurrentWarehouseLocation->setText(shown(r, "WarehouseLocation"));
        // With check-in Retain checked the operator's location is kept; otherwise it is reset to
        // where the roll is stored.
        if (!chkCheckInRetain->isChecked())
            txtCheckInLocation->setText(shown(r, "WarehouseLocation"));
        const bool placed = !shown(r, "WarehouseLocationBy").isEmpty();
        txtWarehouseLocationDate->setText(placed ? shown(r, "WarehouseLocationDate") : QString());
        txtWarehouseLocationBy->setText(placed ? shown(r, "WarehouseLocationBy") : QString());
        // An open roll navigator follows the station: it lists the rolls of this roll's fabric.
        if (MainMod::FabricRollNavigatorOpen) {
            if (auto* nav = FormRegistry::instance().find<frmFabricRollNavigator>())
                nav->LoadFabric(shown(r, "ItemID"));
        }
    }
    // The proposed schedule is written whether the roll was found, missing or deleted, as long as
    // the load ran.
    txtCheckInScheduleID->setText(s.proposedSchedule);
    txtEmptyRollScheduleID->setText(s.proposedSchedule);
}

// ---- Check-out, check-in, empty roll, change location ----

bool frmFabricRollFunctions::acted(const std::function<RollActionResult(Db&)>& action)
{
    // Runs one station action and shows its result text; true only when the action ran and
    // reported done, which is what lets each save clear its boxes, while a failed call leaves the
    // result box as it was and returns false.
    RollActionResult out;
    if (!ran([&] { out = action(db()); }))
        return false;
    showResult(out.result);
    return out.done;
}

void frmFabricRollFunctions::btnSaveCheckOut_Click()
{
    // Clearing first means any refusal below is the only text shown.
    txtResult->clear();
    if (txtSNCheckOut->text().isEmpty() || txtCheckOutScheduleID->text().isEmpty() ||
        txtCheckOutLocation->text().isEmpty()) {
        showResult(QStringLiteral("CHECKOUT REQUIRES SN, SCHEDULE ID, AND LOCATION"));
        return;
    }
    SaveCheckOut();
}

void frmFabricRollFunctions::SaveCheckOut()
{
    // On a refusal the boxes stay as scanned so the operator can correct and retry; on success the
    // roll number always clears, and schedule and location clear only when Retain is off.
    if (!acted([&](Db& d) {
            return CheckOutRoll(d, txtSNCheckOut->text(), txtCheckOutScheduleID->text(), txtCheckOutLocation->text());
        }))
        return;
    txtSNCheckOut->clear();
    if (!chkCheckOutRetain->isChecked()) {
        txtCheckOutScheduleID->clear();
        txtCheckOutLocation->clear();
    }
    ClearRollDisplay();
    txtSNCheckOut->setFocus();
}

void frmFabricRollFunctions::btnSaveCheckIn_Click()
{
    txtResult->clear();
    // Check-in needs a plant; a ListIndex below 0 means none is selected.
    if (txtSNCheckIn->text().isEmpty() || cmbPlant->ListIndex() < 0) {
        showResult(QStringLiteral("CHECKIN REQUIRES SN AND PLANT"));
        return;
    }
    SaveCheckIn();
}

void frmFabricRollFunctions::SaveCheckIn()
{
    // The yards check runs before any database step; RollYardsAllowed decides the accepted range
    // that the message states.
    if (!RollYardsAllowed(ToDouble(txtCheckInYards->text()))) {
        MsgBox(QStringLiteral("Invalid Yards entered. Must be between 0 and 100."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Yards"));
        return;
    }
    CheckInInput in;
    in.rollNumber = txtSNCheckIn->text();
    in.coreWeight = txtCheckInCoreWeight->text();
    in.totalWeight = txtCheckInTotalWeight->text();
    in.netWeight = txtCheckInNetWeight->text();
    in.yards = txtCheckInYards->text();
    in.schedule = txtCheckInScheduleID->text();
    in.location = txtCheckInLocation->text();
    in.plantId = cmbPlant->SelectedID();
    // Tells CheckInRoll whether the operator typed a location after the scan, as opposed to the
    // one LoadSN filled in.
    in.locationEdited = CheckInLocationEdited;
    if (!acted([&](Db& d) { return CheckInRoll(d, in); }))
        return;
    // After a successful save the check-in boxes clear; the location survives when Retain is
    // checked.
    for (TextBox* b : {txtSNCheckIn, txtCheckInCoreWeight, txtCheckInTotalWeight, txtCheckInNetWeight, txtCheckInYards,
                       txtCheckInScheduleID})
        b->clear();
    if (!chkCheckInRetain->isChecked())
        txtCheckInLocation->clear();
    ClearRollDisplay();
    txtSNCheckIn->setFocus();
}

void frmFabricRollFunctions::btnSaveEmptyRoll_Click()
{
    txtResult->clear();
    if (txtSNEmptyRoll->text().isEmpty() || cmbPlant->ListIndex() < 0) {
        showResult(QStringLiteral("EMPTY ROLL REQUIRES SN AND PLANT"));
        return;
    }
    SaveEmptyRoll();
}

void frmFabricRollFunctions::SaveEmptyRoll()
{
    if (!acted([&](Db& d) {
            // The schedule ID passed is the one LoadSN proposed, since that box is read-only.
            return EmptyRoll(d, txtSNEmptyRoll->text(), txtEmptyRollScheduleID->text(), cmbPlant->SelectedID());
        }))
        return;
    txtSNEmptyRoll->clear();
    txtEmptyRollScheduleID->clear();
    ClearRollDisplay();
    txtSNEmptyRoll->setFocus();
}

void frmFabricRollFunctions::btnSaveChangeLocation_Click()
{
    txtResult->clear();
    if (txtSNChangeLocation->text().isEmpty() || txtWarehouseLocation->text().isEmpty()) {
        showResult(QStringLiteral("CHANGE LOCATION REQUIRES SN AND LOCATION"));
        return;
    }
    SaveChangeLocation();
}

void frmFabricRollFunctions::SaveChangeLocation()
{
    // On success the location is kept when Retain is checked, so a run of rolls can go to one
    // location by scanning only their numbers.
    if (!acted([&](Db& d) { return ChangeRollLocation(d, txtSNChangeLocation->text(), txtWarehouseLocation->text()); }))
        return;
    txtSNChangeLocation->clear();
    if (!chkChangeLocationRetain->isChecked())
        txtWarehouseLocation->clear();
    ClearRollDisplay();
    txtSNChangeLocation->setFocus();
}

// ---- Weighing ----

void frmFabricRollFunctions::WeighCheckInRoll()
{
    // On a failed read the total is forced to 0 and the error is shown; a good read goes on to
    // checkInYardsAfterWeighing.
    ReadScaleWeight(
        scale_, btnGetWeight, txtCheckInTotalWeight, 3000,
        [this] {
            txtCheckInTotalWeight->setText(QStringLiteral("0"));
            showResult(QString::fromLatin1(kScaleError));
        },
        [this] { checkInYardsAfterWeighing(); });
}

void frmFabricRollFunctions::checkInYardsAfterWeighing()
{
    // Yards are net weight over the loaded roll's weight per yard from the display panel: total
    // 52.5 and core 2.5 give net 50, and 0.5 per yard gives 100 yards.
    const double total = ToDouble(txtCheckInTotalWeight->text());
    const double core = ToDouble(txtCheckInCoreWeight->text());
    // A core at least as heavy as the total leaves no fabric to count, so yards clear and the net
    // weight box keeps whatever it held.
    if (core >= total) {
        txtCheckInYards->clear();
        return;
    }
    txtCheckInNetWeight->setText(CStr(total - core));
    const double perYard = ToDouble(txtWeightPerYard->text());
    // A zero weight per yard would divide by zero, so yards clear and the result box says why.
    if (perYard == 0) {
        txtCheckInYards->clear();
        showResult(QStringLiteral("INVALID WEIGHT PER YARD"));
    } else {
        txtCheckInYards->setText(CStr((total - core) / perYard));
    }
}

void frmFabricRollFunctions::CalcCheckInYards()
{
    // The shared arithmetic gets all five values in check-in mode; only net weight and yards are
    // written back, since the total and core come from the scale and the roll.
    const RollWeightTexts w = CalcRollWeights({txtCheckInTotalWeight->text(), txtCheckInCoreWeight->text(),
                                               txtCheckInNetWeight->text(), txtWeightPerYard->text(),
                                               txtCheckInYards->text()},
                                              RollWeightScreen::CheckInTab);
    txtCheckInNetWeight->setText(w.NetWeight);
    txtCheckInYards->setText(w.Yards);
}

void frmFabricRollFunctions::btnPOGetWeight_Click()
{
    // Unlike check-in, a failed read leaves the PO total as it was and only shows the error.
    ReadScaleWeight(scale_, btnPOGetWeight, txtPOTotalWeight, 5000,
                    [this] { showResult(QString::fromLatin1(kScaleError)); });
}

// ---- Receipt against a purchase-order line ----

void frmFabricRollFunctions::txtScanPO_Enter()
{
    const QString text = txtScanPO->text().toUpper();
    if (text.isEmpty())
        return;
    if (text.startsWith(QStringLiteral("PO"))) {
        txtScanPO->clear();
        LoadPOLineByID(text.mid(2));
        return;
    }
    // Any other text empties the whole purchase-order tab before the refusal, so no half-loaded
    // line stays behind.
    ClearPOTab();
    showResult(QStringLiteral("INVALID PO SCANNED AT PURCHASE ORDER"));
    txtScanPO->clear();
    txtScanPO->setFocus();
}

void frmFabricRollFunctions::LoadPOLineByID(const QString& lineId)
{
    if (lineId.isEmpty())
        return;
    std::optional<PurchaseOrderRollLine> line;
    // Nothing changes when the lookup fails or finds no line.
    if (!ran([&] { line = FindPurchaseOrderLine(db(), lineId); }) || !line)
        return;
    // PO and row come from the line found; unlike the lookup by PO and row, this path sets no
    // costs.
    txtPOPO->setText(QString::number(line->POID));
    txtPOPORow->setText(QString::number(line->Row));
    cmbFabric->SelectID(line->ItemID);
    cmbVendor->SelectID(line->VendorID);
}

void frmFabricRollFunctions::LoadPOLineByRow()
{
    // Runs on leaving either box, so it waits until both the PO and the row hold text.
    if (txtPOPO->text().isEmpty() || txtPOPORow->text().isEmpty())
        return;
    std::optional<PurchaseOrderRollLine> line;
    if (!ran([&] { line = FindPurchaseOrderLine(db(), txtPOPO->text(), txtPOPORow->text()); }) || !line)
        return;
    cmbFabric->SelectID(line->ItemID);
    cmbVendor->SelectID(line->VendorID);
    // Costs come from the line itself, replacing any that the fabric defaults set.
    setCosts(line->Cost, line->LandedCost, line->SurchargePercent, line->TotalCost);
}

void frmFabricRollFunctions::setCosts(double cost, double landed, double surcharge, double total)
{
    txtCostPerYard->setText(Format(cost, QStringLiteral("#,##0.0000")));
    txtLandedCostPerYard->setText(Format(landed, QStringLiteral("#,##0.0000")));
    txtSurcharge->setText(Format(surcharge, QStringLiteral("#,##0.00")));
    txtTotalCostPerYard->setText(Format(total, QStringLiteral("#,##0.0000")));
}

void frmFabricRollFunctions::cmbFabric_Click()
{
    const qint64 fabric = cmbFabric->SelectedID();
    // A zero id means no fabric is selected, so there is nothing to default.
    if (fabric == 0)
        return;
    FabricRollDefaults d;
    if (!ran([&] { d = LoadFabricRollDefaults(db(), fabric); }))
        return;
    // A default vendor the loaded list lacks is added under a placeholder name so it can still be
    // selected and saved.
    if (d.VendorID) {
        bool listed = false;
        for (int i = 0; i < cmbVendor->ListCount(); ++i)
            listed |= cmbVendor->ItemID(i) == *d.VendorID;
        if (!listed)
            cmbVendor->AddItem(QStringLiteral("INACTIVE VENDOR"), *d.VendorID);
        cmbVendor->SelectID(*d.VendorID);
        setCosts(d.Cost, d.LandedCost, d.SurchargePercent, d.TotalCost);
    }
    // Without a defaults record the core, weight per yard and bin location are left as they are.
    if (!d.found)
        return;
    // A fabric with no default core clears the core selection.
    if (d.CoreID)
        cmbCore->SelectID(*d.CoreID);
    else
        cmbCore->setListIndex(-1);
    // A stored weight per yard is shown and locked; with none the box opens and turns yellow for
    // the operator to fill, and its enabled state later tells the receipt to store that value on
    // the fabric.
    if (d.WeightPerYard != 0) {
        txtPOWeightPerYard->setText(Format(d.WeightPerYard, QStringLiteral("#,##0.0000")));
        txtPOWeightPerYard->setEnabled(false);
        txtPOWeightPerYard->setStyleSheet(QString());
    } else {
        txtPOWeightPerYard->clear();
        txtPOWeightPerYard->setEnabled(true);
        txtPOWeightPerYard->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 0);"));
    }
    txtPOWarehouseLocation->setText(d.BinLocation);
}

void frmFabricRollFunctions::cmbCore_Click()
{
    // The list index doubles as an index into coreWeights_; no selection, or an index past its
    // end, clears the core weight.
    const int i = cmbCore->ListIndex();
    if (i >= 0 && i < int(coreWeights_.size()))
        txtCoreWeight->setText(CStr(coreWeights_[size_t(i)]));
    else
        txtCoreWeight->clear();
    // Called here because txtCoreWeight has no Change hook of its own.
    CalcPOWeights();
}

void frmFabricRollFunctions::CalcPOWeights()
{
    // In purchase-order mode all four results are written back: total, net, weight per yard and
    // yards.
    const RollWeightTexts w = CalcRollWeights({txtPOTotalWeight->text(), txtCoreWeight->text(), txtPONetWeight->text(),
                                               txtPOWeightPerYard->text(), txtPOYards->text()},
                                              RollWeightScreen::PurchaseOrderTab);
    txtPOTotalWeight->setText(w.TotalWeight);
    txtPONetWeight->setText(w.NetWeight);
    txtPOWeightPerYard->setText(w.WeightPerYard);
    txtPOYards->setText(w.Yards);
}

void frmFabricRollFunctions::ClearPOTab()
{
    // Clears the selections and every PO-tab box, hidden costs included, but leaves the hidden
    // location as chosen.
    cmbFabric->setListIndex(-1);
    cmbVendor->setListIndex(-1);
    cmbCore->setListIndex(-1);
    for (TextBox* b : {txtPOWeightPerYard, txtCoreWeight, txtCostPerYard, txtLandedCostPerYard, txtSurcharge,
                       txtTotalCostPerYard, txtPOPO, txtPOPORow, txtPOWarehouseLocation, txtPOTotalWeight,
                       txtPONetWeight, txtPOYards})
        b->clear();
}

void frmFabricRollFunctions::btnSavePO_Click()
{
    const double yards = ToDouble(txtPOYards->text());
    // Yards are checked first, before the required-field test.
    if (!RollYardsAllowed(yards)) {
        MsgBox(QStringLiteral("Invalid Qty. Must be between 0 and 100."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Information"));
        return;
    }
    // PO and row are compared as numbers, so text that converts to 0 counts as missing; the
    // location tested is the hidden combo set in Form_Load.
    if (ToDouble(txtPOPO->text()) == 0 || ToDouble(txtPOPORow->text()) == 0 || cmbFabric->Text().isEmpty() ||
        cmbVendor->Text().isEmpty() || txtPOYards->text().isEmpty() || cmbLocation->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must select a PO, Row, Fabric, Vendor, Yards, and Location before saving."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Information"));
        return;
    }
    RollReceipt r;
    r.FabricID = cmbFabric->SelectedID();
    r.FabricName = cmbFabric->Text();
    r.VendorID = cmbVendor->SelectedID();
    r.CoreWeight = ToDouble(txtCoreWeight->text());
    r.TotalWeight = ToDouble(txtPOTotalWeight->text());
    r.NetWeight = ToDouble(txtPONetWeight->text());
    r.WeightPerYard = ToDouble(txtPOWeightPerYard->text());
    r.Yards = yards;
    r.CostPerYard = ToDouble(txtCostPerYard->text());
    r.LandedCost = ToDouble(txtLandedCostPerYard->text());
    r.SurchargePercent = ToDouble(txtSurcharge->text());
    r.TotalCost = ToDouble(txtTotalCostPerYard->text());
    // PO and row are typed as text, converted to double, then to whole numbers for the receipt.
    r.POID = ToWhole(ToDouble(txtPOPO->text()));
    r.PORow = ToWhole(ToDouble(txtPOPORow->text()));
    r.Location = cmbLocation->Text();
    r.WarehouseLocation = txtPOWarehouseLocation->text();
    // An enabled weight-per-yard box means the fabric had none stored, so the receipt is asked to
    // store the typed value on the fabric.
    r.setFabricWeightPerYard = txtPOWeightPerYard->isEnabled();
    // A failed receipt keeps every box for correction.
    if (!ran([&] { ReceiveRoll(db(), r); }))
        return;
    // Only yards clear after a receipt; the PO line, fabric, core and the other boxes stay, so the
    // next roll from the same line needs just its yards.
    txtPOYards->clear();
    txtPOYards->setFocus();
}

} // namespace oe
