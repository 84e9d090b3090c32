/*
 * Maintains raw materials. The upper part is a filtered list, and the lower part has a Details tab
 * and a Vendor tab. Clicking a list row puts its ID into lblID, and FillForm loads that record and
 * its vendor prices. Vendor prices change only in the vendor grid through Update and Remove; Save
 * sends record() and gridPrices() together to SaveBOMItem. With Update Vendor Qty On Hand ticked,
 * list clicks load nothing and only the vendor on-hand column can be edited; Save Vendor OH Qty
 * writes those edits. Vendor grid row 0 is the heading, and hidden txtItemVendorRow links the
 * editor to the row being edited.
 */
#include "materials/forms/frmBOMEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "materials/BOMCategories.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"
#include "runtime/forms/GridView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace oe {

namespace {
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
// These are the same strings that vsfgVendors_Click and gridPrices compare against when reading
// the flags back.
QString flagText(bool on) { return on ? kTrue : kFalse; }
// Costs show four decimals and rates two; negative values appear in parentheses.
const char* const kCostFormat = "$#,##0.0000;($#,##0.0000)";
const char* const kRateFormat = "$#,##0.00;($#,##0.00)";
} // namespace

frmBOMEntry::frmBOMEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Raw Material Entry/Edit"));
    auto* outer = new QVBoxLayout(this);
    fItems = new QGroupBox(QStringLiteral("Raw Material Item"), this);
    fItems->setObjectName(QStringLiteral("fItems"));
    {
        auto* l = new QGridLayout(fItems);
        const auto named = [](QWidget* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            return w;
        };
        txtSearch = new TextBox(fItems);
        cmbVendorSearch = new IdCombo(fItems);
        cmbCategorySearch = new IdCombo(fItems);
        chkShowInactives = new CheckBox(QStringLiteral("Show Inactives"), fItems);
        chkUpdateVendorOHQty = new CheckBox(QStringLiteral("Update Vendor Qty On Hand"), fItems);
        btnRefresh = addButton("btnRefresh", QStringLiteral("Refresh"), [this] { RunAction([this] { btnRefresh_Click(); }); });
        btnClear = addButton("btnClear", QStringLiteral("Clear"), [this] { btnClear_Click(); });
        btnSaveVendorOHQty = addButton("btnSaveVendorOHQty", QStringLiteral("Save Vendor OH Qty"),
                                       [this] { RunAction([this] { btnSaveVendorOHQty_Click(); }); });
        l->addWidget(new QLabel(QStringLiteral("Quick Search"), fItems), 0, 0);
        l->addWidget(named(txtSearch, "txtSearch"), 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Vendor"), fItems), 0, 2);
        l->addWidget(named(cmbVendorSearch, "cmbVendorSearch"), 0, 3);
        l->addWidget(new QLabel(QStringLiteral("Category"), fItems), 0, 4);
        l->addWidget(named(cmbCategorySearch, "cmbCategorySearch"), 0, 5);
        l->addWidget(named(chkShowInactives, "chkShowInactives"), 0, 6);
        l->addWidget(btnRefresh, 0, 7);
        l->addWidget(btnClear, 0, 8);
        l->addWidget(named(chkUpdateVendorOHQty, "chkUpdateVendorOHQty"), 1, 6, 1, 2);
        l->addWidget(btnSaveVendorOHQty, 1, 8);
        vsfgItems = new GridView(fItems);
        vsfgItems->setObjectName(QStringLiteral("vsfgItems"));
        l->addWidget(vsfgItems, 2, 0, 1, 9);
        Grid* g = vsfgItems->grid();
        g->setSelectionMode(GridSelectionMode::ByRow);
        g->setSortOnHeaderClick(true);
        g->setEditable(true);
        // Every edit of the item list is cancelled unless the on-hand box is ticked and the column
        // is VendorOH. So although the grid is editable, only vendor on-hand quantities can
        // change, and only in that mode.
        connect(g, &Grid::BeforeEdit, this, [this](int, int col, bool& cancel) {
            cancel = !(chkUpdateVendorOHQty->isChecked() && col == RawMaterialCol::VendorOH);
        });
    }
    outer->addWidget(fItems, 1);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    outer->addWidget(SSTab1);

    auto* details = new QWidget(SSTab1);
    auto* g = new QGridLayout(details);
    int row = 0;
    const auto place = [&](QWidget* w, const char* name, const char* caption) {
        w->setObjectName(QString::fromLatin1(name));
        if (caption)
            g->addWidget(new QLabel(QString::fromUtf8(caption), details), row, 0);
        g->addWidget(w, row++, 1);
    };
    // A maxLength of 0 leaves the box's default length, which only UoM uses.
    const auto text = [&](TextBox*& b, const char* name, const char* caption, int maxLength) {
        b = new TextBox(details);
        if (maxLength)
            b->setMaxLength(maxLength);
        place(b, name, caption);
    };
    const auto money = [&](MoneyBox*& b, const char* name, const char* caption, const char* format) {
        b = new MoneyBox(details);
        b->setFormat(QString::fromLatin1(format));
        place(b, name, caption);
    };
    g->addWidget(new QLabel(QStringLiteral("ID"), details), row, 0);
    // lblID is not created in this form; it is placed as the first row of the Details tab.
    g->addWidget(lblID, row++, 1);
    text(txtItem, "txtItem", "Name", 50);
    txtItem->setSelectAllOnFocus(true);
    cmbCategory = new IdCombo(details);
    cmbCategory->setTypeAhead(true);
    place(cmbCategory, "cmbCategory", "Category");
    text(txtReorder, "txtReorder", "ReOrder Pt", 50);
    text(txtBinLocation, "txtBinLocation", "Bin Location", 50);
    chkInactive = new CheckBox(QStringLiteral("InActive"), details);
    place(chkInactive, "chkInactive", nullptr);
    cmbColor = new ComboBox(details);
    cmbColor->setTypeAhead(true);
    place(cmbColor, "cmbColor", "Color Code");
    text(txtWasteFactor, "txtWasteFactor", "Waste Factor", 50);
    chkNonInventory = new CheckBox(QStringLiteral("NonInventory"), details);
    place(chkNonInventory, "chkNonInventory", nullptr);
    text(txtLeadTime, "txtLeadTime", "Lead Time", 50);
    text(txtWeight, "txtWeight", "Weight", 50);
    cmbCore = new IdCombo(details);
    place(cmbCore, "cmbCore", "Default Fabric Roll Core");
    text(txtUOM, "txtUOM", "UoM", 0);
    money(txtFrameRate, "txtFrameRate", "Frame Rate:", kRateFormat);
    money(txtSubUpRate, "txtSubUpRate", "Sub Up Rate:", kRateFormat);
    money(txtTNutRate, "txtTNutRate", "T-Nut Rate:", kRateFormat);
    money(txtClipRate, "txtClipRate", "Clip Rate:", kRateFormat);
    money(txtShootOnRate, "txtShootOnRate", "Shoot On Rate:", kRateFormat);
    money(txtPOMultiplier, "txtPOMultiplier", "PO Multiplier:", "#,##0.00;(#,##0.00)");
    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { RunAction([this] { btnNew_Click(); }); });
    // The Save here and btnSave2 on the Vendor tab both call SaveBOMItem, so either one saves the
    // whole record together with its vendor grid.
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { SaveBOMItem(); }); });
    btnCopy = addButton("btnCopy", QStringLiteral("Copy"), [this] { btnCopy_Click(); });
    btnDelete = addButton("btnDelete", QStringLiteral("Delete"), [this] { RunAction([this] { btnDelete_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnNew, btnSave, btnCopy, btnDelete, btnExit})
        buttons->addWidget(b);
    g->addLayout(buttons, row++, 0, 1, 2);
    SSTab1->addTab(details, QStringLiteral("Details"));

    auto* vendor = new QWidget(SSTab1);
    auto* v = new QGridLayout(vendor);
    row = 0;
    const auto vplace = [&](QWidget* w, const char* name, const char* caption) {
        w->setObjectName(QString::fromLatin1(name));
        if (caption)
            v->addWidget(new QLabel(QString::fromUtf8(caption), vendor), row, 0);
        v->addWidget(w, row++, 1);
    };
    const auto vmoney = [&](MoneyBox*& b, const char* name, const char* caption, const char* format) {
        b = new MoneyBox(vendor);
        b->setFormat(QString::fromLatin1(format));
        vplace(b, name, caption);
    };
    cmbVendor = new IdCombo(vendor);
    cmbVendor->setTypeAhead(true);
    vplace(cmbVendor, "cmbVendor", "Vendor");
    txtVendorPN = new TextBox(vendor);
    txtVendorPN->setMaxLength(500);
    vplace(txtVendorPN, "txtVendorPN", "Vendor PN");
    vmoney(txtCost, "txtCost", "Cost", kCostFormat);
    vmoney(txtLandedCost, "txtLandedCost", "Landed Cost", kCostFormat);
    vmoney(txtSurchargePercent, "txtSurchargePercent", "Surcharge %:", "0.00%");
    vmoney(txtTotalCost, "txtTotalCost", "Total Cost", kCostFormat);
    dtPriceExpire = new DatePicker(vendor);
    vplace(dtPriceExpire, "dtPriceExpire", "Expiration Date:");
    txtPriceExpireChangeDate = new TextBox(vendor);
    txtPriceExpireChangeDate->setReadOnly(true);
    vplace(txtPriceExpireChangeDate, "txtPriceExpireChangeDate", nullptr);
    txtPriceExpireChangeBy = new TextBox(vendor);
    txtPriceExpireChangeBy->setReadOnly(true);
    vplace(txtPriceExpireChangeBy, "txtPriceExpireChangeBy", nullptr);
    chkPreferredVendor = new CheckBox(QStringLiteral("Preferred Vendor"), vendor);
    vplace(chkPreferredVendor, "chkPreferredVendor", nullptr);
    chkHiddenVendor = new CheckBox(QStringLiteral("Hidden Vendor"), vendor);
    vplace(chkHiddenVendor, "chkHiddenVendor", nullptr);
    // Holds the vendor grid row loaded into the editor. When it is empty or out of range, Update
    // adds a row instead of overwriting one.
    txtItemVendorRow = new TextBox(vendor);
    txtItemVendorRow->setVisible(false);
    txtItemVendorRow->setObjectName(QStringLiteral("txtItemVendorRow"));
    btnAddVendor = addButton("btnAddVendor", QStringLiteral("Update"), [this] { RunAction([this] { btnAddVendor_Click(); }); });
    btnRemoveVendor =
        addButton("btnRemoveVendor", QStringLiteral("Remove"), [this] { RunAction([this] { btnRemoveVendor_Click(); }); });
    btnSave2 = addButton("btnSave2", QStringLiteral("Save"), [this] { RunAction([this] { SaveBOMItem(); }); });
    auto* vbuttons = new QHBoxLayout;
    for (QPushButton* b : {btnAddVendor, btnRemoveVendor, btnSave2})
        vbuttons->addWidget(b);
    v->addLayout(vbuttons, row++, 0, 1, 2);
    vsfgVendors = new GridView(vendor);
    vsfgVendors->setObjectName(QStringLiteral("vsfgVendors"));
    v->addWidget(vsfgVendors, row++, 0, 1, 2);
    SSTab1->addTab(vendor, QStringLiteral("Vendor"));

    // The total is recomputed on every change to landed cost or surcharge, replacing whatever is
    // in the Total Cost box.
    connect(txtLandedCost, &TextBox::Change, this, [this] { UpdateTotalCost(); });
    connect(txtSurchargePercent, &TextBox::Change, this, [this] { UpdateTotalCost(); });
    connect(cmbVendor, &ComboBox::Click, this, [this] { RunAction([this] { cmbVendor_Click(); }); });
    connect(dtPriceExpire, &DatePicker::Change, this, [this] { dtPriceExpire_Change(); });
    connect(vsfgVendors, &GridView::Click, this, [this] { vsfgVendors_Click(); });
    connect(txtSearch, &TextBox::Change, this, [this] { txtSearch_Change(); });
    connect(vsfgItems, &GridView::Click, this, [this] { RunAction([this] { vsfgItems_Click(); }); });
    connect(chkUpdateVendorOHQty, &CheckBox::Click, this, [this] { chkUpdateVendorOHQty_Click(); });
}

Grid* frmBOMEntry::itemGrid() const { return vsfgItems->grid(); }

Grid* frmBOMEntry::vendorGrid() const { return vsfgVendors->grid(); }

// Returns false only when the view permission is refused. Otherwise it loads the form through the
// registry, sets the record ID and fills the fields.
bool frmBOMEntry::ShowBOMItem(Db& db, qint64 id)
{
    if (!CheckPermission(db, QStringLiteral("BOM Entry"), Refusal::ViewScreen))
        return false;
    frmBOMEntry* f = FormRegistry::instance().load<frmBOMEntry>();
    f->setRecordID(id);
    f->FillForm();
    return true;
}

// The lists are bound before the grids are filled. The vendor Update and Remove buttons need "BOM
// Cost/Expire Date Edit"; the Save buttons do not.
void frmBOMEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    bindLists();
    const bool edit = HasPermission(db(), QStringLiteral("BOM Cost/Expire Date Edit"));
    btnAddVendor->setEnabled(edit);
    btnRemoveVendor->setEnabled(edit);
    ClearVendor();
    UpdateVendorGrid();
    UpdateItemGrid();
}

// Each pair of combos is filled from the same list, so the search and edit combos carry the same
// IDs. The colour list is fixed and starts with an empty entry.
void frmBOMEntry::bindLists()
{
    Db& d = db();
    cmbCategory->Clear();
    cmbCategorySearch->Clear();
    for (const IdName& c : BOMCategoryList(d)) {
        cmbCategory->AddItem(c.Name, c.ID);
        cmbCategorySearch->AddItem(c.Name, c.ID);
    }
    cmbVendor->Clear();
    cmbVendorSearch->Clear();
    for (const IdName& x : VendorList(d)) {
        cmbVendor->AddItem(x.Name, x.ID);
        cmbVendorSearch->AddItem(x.Name, x.ID);
    }
    cmbCore->Clear();
    for (const IdName& x : FabricRollCoreList(d))
        cmbCore->AddItem(x.Name, x.ID);
    cmbColor->Clear();
    for (const char* c : {"", "Green", "Yellow", "Red"})
        cmbColor->AddItem(QString::fromLatin1(c));
}

void frmBOMEntry::FillForm()
{
    WaitCursor wait;
    // A row being edited belongs to the grid that was shown before.
    ClearVendor();
    const auto b = LoadBOMItem(db(), RecordID());
    if (!b) {
        // Gone meanwhile: nothing of the previous raw material stays under
        // the new ID.
        ClearForm();
        return;
    }
    txtItem->setText(b->Name);
    // A category, colour or core that is missing from its list, an empty colour, or a core ID of 0
    // leaves the combo unselected rather than keeping the previous choice.
    if (!cmbCategory->SelectID(b->CategoryID))
        cmbCategory->setListIndex(-1);
    txtReorder->setText(b->ReorderPoint);
    txtBinLocation->setText(b->BinLocation);
    chkInactive->setValue(b->InActive);
    if (b->ColorCode.isEmpty() || !cmbColor->setText(b->ColorCode))
        cmbColor->setListIndex(-1);
    txtWasteFactor->setText(b->WasteFactor);
    txtLeadTime->setText(b->LeadTime);
    txtWeight->setText(b->Weight);
    txtUOM->setText(b->UOM);
    chkNonInventory->setValue(b->NonInventory);
    if (b->FabricRollCoreID == 0 || !cmbCore->SelectID(b->FabricRollCoreID))
        cmbCore->setListIndex(-1);
    txtFrameRate->setText(b->FrameRate);
    txtSubUpRate->setText(b->SubUpRate);
    txtTNutRate->setText(b->TNutRate);
    txtClipRate->setText(b->ClipRate);
    txtShootOnRate->setText(b->ShootOnRate);
    txtPOMultiplier->setText(b->POMultiplier);
    // The vendor grid is reloaded last, for the record now shown.
    UpdateVendorGrid();
}

// UpdateVendorGrid loads prices only when lblID has text, so once lblID is cleared here the vendor
// grid is rebuilt with just its heading.
void frmBOMEntry::ClearForm()
{
    ClearInputs({lblID, txtItem, txtBinLocation, txtReorder, txtWasteFactor, txtLeadTime, txtWeight, txtFrameRate,
                 txtSubUpRate, txtTNutRate, txtClipRate, txtShootOnRate, txtPOMultiplier, cmbCategory, cmbColor,
                 cmbCore, chkInactive, chkNonInventory});
    // The vendor editor points into the grid being emptied.
    txtItemVendorRow->clear();
    UpdateVendorGrid();
}

// Resets the vendor editor, hidden row included, so the next Update adds a new row.
void frmBOMEntry::ClearVendor()
{
    cmbVendor->setListIndex(-1);
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{txtCost, txtLandedCost, txtVendorPN, txtItemVendorRow,
                                                          txtSurchargePercent, txtTotalCost})
        b->setText(QString());
    chkPreferredVendor->setValue(0);
    chkHiddenVendor->setValue(0);
    dtPriceExpire->setValue(Clock::today());
    // The change date and user are cleared after the date is set, so they end up empty even if
    // setting the date raises Change.
    txtPriceExpireChangeDate->setText(QString());
    txtPriceExpireChangeBy->setText(QString());
}

void frmBOMEntry::UpdateTotalCost()
{
    txtTotalCost->setText(CStr(VendorTotalCost(ToDouble(txtLandedCost->text()), ToDouble(txtSurchargePercent->text()))));
}

// Choosing a vendor fetches that vendor's surcharge. An empty chooser keeps the current surcharge,
// and the total is recomputed either way.
void frmBOMEntry::cmbVendor_Click()
{
    if (!cmbVendor->Text().isEmpty())
        txtSurchargePercent->setText(CStr(VendorSurcharge(db(), cmbVendor->SelectedID())));
    UpdateTotalCost();
}

// Any change of the expiry date stamps the current time and user. Update carries both into the
// grid row.
void frmBOMEntry::dtPriceExpire_Change()
{
    txtPriceExpireChangeDate->setText(CStr(QVariant(Clock::now())));
    txtPriceExpireChangeBy->setText(MainMod::CurrentUserName);
}

// A negative row appends; any other value overwrites that row cell by cell. The cell order defines
// the vendor grid columns that layoutVendorGrid, vsfgVendors_Click and gridPrices use. An unset
// Preferred and invalid dates are written as empty cells.
void frmBOMEntry::addVendorRow(int row, const VendorPrice& p)
{
    Grid* g = vendorGrid();
    const QStringList cells = {p.VendorName,
                               p.PartNumber,
                               CStr(p.Cost),
                               p.Preferred ? flagText(*p.Preferred) : QString(),
                               QString::number(p.VendorID),
                               CStr(p.LandedCost),
                               CStr(p.Surcharge),
                               CStr(p.TotalCost),
                               flagText(p.Hidden),
                               p.PriceExpire.isValid() ? CStr(QVariant(p.PriceExpire)) : QString(),
                               p.ChangeDate.isValid() ? CStr(QVariant(p.ChangeDate)) : QString(),
                               p.ChangeBy};
    if (row < 0)
        g->AddItem(cells.join(QLatin1Char('\t')));
    else
        for (int c = 0; c < cells.size(); ++c)
            g->setTextMatrix(row, c, cells[c]);
}

void frmBOMEntry::UpdateVendorGrid()
{
    Grid* g = vendorGrid();
    g->setRedraw(false);
    g->setRows(0);
    g->setCols(12);
    g->AddItem(QStringLiteral("Vendor\tPart Number\tCost\tPreferred\tVendorID\tLanded Cost\tSurcharge %\tTotal Cost\t"
                              "Hidden\tPrice Expire\tChange Date\tChange By"));
    // Prices are loaded only when lblID has text; a new or cleared item shows just the heading.
    if (!lblID->text().isEmpty())
        for (const VendorPrice& p : LoadVendorPrices(db(), RecordID()))
            addVendorRow(-1, p);
    layoutVendorGrid();
}

// Columns 3 and 8 show as booleans, and column 4 (vendor ID) is hidden. Without "Item Cost", the
// cost columns 2, 5, 6 and 7 are only hidden: their values stay in the grid and are still saved by
// gridPrices.
void frmBOMEntry::layoutVendorGrid()
{
    Grid* g = vendorGrid();
    g->setRedraw(false);
    for (int c = 0; c <= 5; ++c)
        g->setColAlignment(c, GridAlign::Center);
    g->setColDataType(3, GridDataType::Boolean);
    g->setColDataType(8, GridDataType::Boolean);
    for (int c : {2, 5, 7})
        g->setColFormat(c, QStringLiteral("$#,###.####"));
    g->setColFormat(6, QStringLiteral("###.##"));
    g->setColHidden(4, true);
    if (g->Rows() > 0)
        g->setFixedRows(1);
    const bool cost = HasPermission(db(), QStringLiteral("Item Cost"));
    for (int c : {2, 5, 6, 7})
        g->setColHidden(c, !cost);
    g->AutoSize(0, g->Cols() - 1);
    g->setRedraw(true);
}

// Copies a clicked data row into the vendor editor; clicks on the heading are ignored.
void frmBOMEntry::vsfgVendors_Click()
{
    Grid* g = vendorGrid();
    const int r = g->Row();
    if (r < 1 || r >= g->Rows())
        return;
    txtVendorPN->setText(g->TextMatrix(r, 1));
    txtCost->setText(g->TextMatrix(r, 2));
    txtLandedCost->setText(g->TextMatrix(r, 5));
    txtSurchargePercent->setText(g->TextMatrix(r, 6));
    txtTotalCost->setText(g->TextMatrix(r, 7));
    chkPreferredVendor->setValue(g->TextMatrix(r, 3) == kTrue);
    txtItemVendorRow->setText(QString::number(r));
    {
        // The row's own surcharge stays: showing its vendor is no choice.
        const QSignalBlocker quiet(cmbVendor);
        if (!cmbVendor->SelectID(g->TextMatrix(r, 4).toLongLong()))
            cmbVendor->setListIndex(-1);
    }
    chkHiddenVendor->setValue(g->TextMatrix(r, 8) == kTrue);
    const QDateTime expire = ParseDateText(g->TextMatrix(r, 9));
    // A row without a date that parses shows yesterday as its expiry date.
    dtPriceExpire->setValue(expire.isValid() ? expire.date() : Clock::today().addDays(-1));
    // The row's change date and user are set after the date, so they replace anything a Change
    // raised by setting the date would have stamped.
    txtPriceExpireChangeDate->setText(g->TextMatrix(r, 10));
    txtPriceExpireChangeBy->setText(g->TextMatrix(r, 11));
    // The total is recomputed from landed cost and surcharge, replacing the column 7 value shown
    // above.
    UpdateTotalCost();
}

void frmBOMEntry::btnAddVendor_Click()
{
    if (cmbVendor->Text().isEmpty() || txtVendorPN->text().isEmpty() || txtCost->text().isEmpty()) {
        MsgBox(QStringLiteral("Vendor, Part Number, and Cost are required."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Information Required"));
        return;
    }
    // Every price box holds a number (an empty one counts 0), so the row can
    // always be written.
    for (MoneyBox* b : {txtCost, txtLandedCost, txtSurchargePercent, txtTotalCost}) {
        double d = 0;
        if (!b->text().trimmed().isEmpty() && !ParseNumber(b->text(), &d)) {
            MsgBox(QStringLiteral("Cost, Landed Cost, Surcharge % and Total Cost must be numbers."), MsgButtons::OK,
                   MsgIcon::None, QStringLiteral("Information Required"));
            b->setFocus();
            return;
        }
    }
    Grid* g = vendorGrid();
    VendorPrice p;
    p.VendorID = cmbVendor->SelectedID();
    p.VendorName = cmbVendor->Text();
    p.PartNumber = txtVendorPN->text();
    p.Cost = ToDouble(txtCost->text());
    p.LandedCost = ToDouble(txtLandedCost->text());
    p.Surcharge = ToDouble(txtSurchargePercent->text());
    p.TotalCost = ToDouble(txtTotalCost->text());
    p.Preferred = chkPreferredVendor->Value() != 0;
    p.Hidden = chkHiddenVendor->Value() != 0;
    p.PriceExpire = dtPriceExpire->Value();
    p.ChangeDate = ParseDateText(txtPriceExpireChangeDate->text());
    p.ChangeBy = txtPriceExpireChangeBy->text();
    // Text that does not parse gives 0 from toInt, which fails the check below, so it counts as an
    // add.
    const int row = txtItemVendorRow->text().isEmpty() ? -1 : txtItemVendorRow->text().toInt();
    if (row >= 1 && row < g->Rows()) {
        addVendorRow(row, p);
    } else {
        // The duplicate check compares vendor names in column 0, not vendor IDs. The editor is
        // cleared below even when a duplicate is refused.
        bool twice = false;
        for (int r = 1; r < g->Rows() && !twice; ++r)
            twice = g->TextMatrix(r, 0) == p.VendorName;
        if (twice)
            MsgBox(QStringLiteral("This vendor is already in the list, you cannot add a vendor twice."),
                   MsgButtons::OK, MsgIcon::None, QStringLiteral("Vendor In List"));
        else
            addVendorRow(-1, p);
    }
    ClearVendor();
    layoutVendorGrid();
}

// The confirmation comes first, even when no row is selected. When the row is invalid, the method
// returns without clearing the editor.
void frmBOMEntry::btnRemoveVendor_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to remove this Vendor? This cannot be undone."),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Delete Confirmation")) != MsgResult::Yes)
        return;
    Grid* g = vendorGrid();
    const int row = txtItemVendorRow->text().isEmpty() ? -1 : txtItemVendorRow->text().toInt();
    if (row < 1 || row >= g->Rows())
        return;
    g->RemoveItem(row);
    ClearVendor();
    layoutVendorGrid();
}

// Reverses addVendorRow column by column. Preferred is always set here, and an empty cell reads as
// false.
std::vector<VendorPrice> frmBOMEntry::gridPrices() const
{
    std::vector<VendorPrice> out;
    const Grid* g = vendorGrid();
    for (int r = 1; r < g->Rows(); ++r) {
        VendorPrice p;
        p.VendorName = g->TextMatrix(r, 0);
        p.PartNumber = g->TextMatrix(r, 1);
        p.Cost = ToDouble(g->TextMatrix(r, 2));
        p.Preferred = g->TextMatrix(r, 3) == kTrue;
        p.VendorID = g->TextMatrix(r, 4).toLongLong();
        p.LandedCost = ToDouble(g->TextMatrix(r, 5));
        p.Surcharge = ToDouble(g->TextMatrix(r, 6));
        p.TotalCost = ToDouble(g->TextMatrix(r, 7));
        p.Hidden = g->TextMatrix(r, 8) == kTrue;
        // An empty or unparsable cell gives an invalid date.
        p.PriceExpire = ParseDateText(g->TextMatrix(r, 9)).date();
        p.ChangeDate = ParseDateText(g->TextMatrix(r, 10));
        p.ChangeBy = g->TextMatrix(r, 11);
        out.push_back(p);
    }
    return out;
}

BOMItemRecord frmBOMEntry::record() const
{
    BOMItemRecord b;
    b.ID = RecordID();
    b.Name = txtItem->text();
    // An empty category or core combo is sent as ID 0. The colour is sent as its text.
    b.CategoryID = cmbCategory->Text().isEmpty() ? 0 : cmbCategory->SelectedID();
    b.ReorderPoint = txtReorder->text();
    b.BinLocation = txtBinLocation->text();
    b.InActive = chkInactive->Value() != 0;
    b.ColorCode = cmbColor->Text();
    b.WasteFactor = txtWasteFactor->text();
    b.NonInventory = chkNonInventory->Value() != 0;
    b.LeadTime = txtLeadTime->text();
    b.Weight = txtWeight->text();
    b.FabricRollCoreID = cmbCore->Text().isEmpty() ? 0 : cmbCore->SelectedID();
    b.UOM = txtUOM->text();
    b.FrameRate = txtFrameRate->text();
    b.SubUpRate = txtSubUpRate->text();
    b.TNutRate = txtTNutRate->text();
    b.ClipRate = txtClipRate->text();
    b.ShootOnRate = txtShootOnRate->text();
    b.POMultiplier = txtPOMultiplier->text();
    return b;
}

void frmBOMEntry::SaveBOMItem()
{
    qint64 id = 0;
    switch (oe::SaveBOMItem(db(), record(), gridPrices(), &id)) {
    case BOMItemSaveResult::RequiredFields:
        MsgBox(QStringLiteral("Name, Category, and Vendor are required."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Fields"));
        return;
    case BOMItemSaveResult::RecordGone:
        MsgBox(QStringLiteral("This BOM Item no longer exists."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("Cannot Save"));
        return;
    // Keeping the returned ID makes later saves and deletes from this form refer to the row that
    // was just written.
    case BOMItemSaveResult::Saved: setRecordID(id); return;
    }
}

void frmBOMEntry::UpdateItemGrid()
{
    WaitCursor wait;
    RawMaterialFilter filter;
    filter.ShowInactives = chkShowInactives->isChecked();
    // An empty search combo gives 0 for that filter field.
    filter.VendorID = cmbVendorSearch->Text().isEmpty() ? 0 : cmbVendorSearch->SelectedID();
    filter.CategoryID = cmbCategorySearch->Text().isEmpty() ? 0 : cmbCategorySearch->SelectedID();
    FillRawMaterialList(db(), *itemGrid(), filter);
}

void frmBOMEntry::txtSearch_Change() { itemGrid()->QuickSearch(txtSearch->text(), RawMaterialCol::Name); }

void frmBOMEntry::btnRefresh_Click()
{
    // After the reload, the quick-search text is applied again to the new rows.
    UpdateItemGrid();
    txtSearch_Change();
}

void frmBOMEntry::btnClear_Click()
{
    cmbVendorSearch->setListIndex(-1);
    cmbCategorySearch->setListIndex(-1);
    txtSearch->setText(QString());
    // An empty box scrolls back even when it was empty already.
    txtSearch_Change();
}

void frmBOMEntry::vsfgItems_Click()
{
    // ClearForm runs first, so any click, even on the heading or in on-hand mode, empties the
    // details before a record is loaded.
    ClearForm();
    const Grid* g = itemGrid();
    const int r = g->RowSel();
    if (r < g->FixedRows() || r >= g->Rows() || chkUpdateVendorOHQty->isChecked())
        return;
    // The ID comes from the list's RawMaterialCol::ID column of the selected row.
    lblID->setText(g->TextMatrix(r, RawMaterialCol::ID));
    ClearVendor();
    FillForm();
}

void frmBOMEntry::chkUpdateVendorOHQty_Click()
{
    // Saving on-hand quantities is possible only while the on-hand mode is ticked.
    btnSaveVendorOHQty->setEnabled(chkUpdateVendorOHQty->isChecked());
}

void frmBOMEntry::btnSaveVendorOHQty_Click()
{
    std::vector<VendorOHChange> changes;
    int bad = -1;
    // On any invalid quantity, nothing is saved and the offending row's VendorOH cell is selected.
    if (!VendorOHChanges(*itemGrid(), &changes, &bad)) {
        itemGrid()->setRowCol(bad, RawMaterialCol::VendorOH);
        MsgBox(QStringLiteral("Invalid Qty entered."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Invalid Qty"));
        return;
    }
    SaveVendorOHQty(db(), changes);
}

// Only the ID and name are cleared. The other fields and the vendor grid stay, so the next Save
// runs without the old ID.
void frmBOMEntry::btnCopy_Click()
{
    lblID->clear();
    txtItem->clear();
}

void frmBOMEntry::btnDelete_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to permanently remove this BOM Item? This cannot be undone."),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Delete Confirmation")) != MsgResult::Yes)
        return;
    // With no ID loaded, nothing is deleted and the form is only cleared.
    if (lblID->text().isEmpty()) {
        ClearForm();
        return;
    }
    QString lines;
    // When the item is still in use, the message lists the styles or open purchase orders returned
    // in lines, and the form is left unchanged.
    switch (DeleteBOMItem(db(), RecordID(), &lines)) {
    case BOMItemDeleteResult::UsedOnStyles:
        MsgBox(QStringLiteral("Cannot Delete the selected BOM Item because it is used on the following styles: \r\n") +
                   lines,
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Cannot Delete"));
        return;
    case BOMItemDeleteResult::UsedOnOpenOrders:
        MsgBox(QStringLiteral("Cannot Delete the selected BOM Item because it is used on the following Open Purchase "
                              "Orders: \r\n") +
                   lines,
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Cannot Delete"));
        return;
    case BOMItemDeleteResult::Deleted: ClearForm(); return;
    }
}

} // namespace oe
