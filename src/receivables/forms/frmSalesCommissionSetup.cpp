/*
 * Edits the commission rules of one style in a grid and saves them as a whole. Choosing a style
 * loads its rules into vsfgItems and refills the three fabric lists. A row change or click copies
 * that row into the entry controls, keeping its grid row in txtRow and its rule ID in txtID.
 * Update and Delete change only the grid; Save then passes every row, with the loaded_ state, to
 * SaveStyleRules and writes the returned IDs back. While loading_ is set, grid changes made by the
 * code are not treated as row changes. The copy and delete-from-all actions call the receivables
 * functions at once, without Save.
 */
#include "receivables/forms/frmSalesCommissionSetup.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "receivables/CommissionSetup.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

namespace {

// The first entry of the lists that allow any value; fillIdCombo gives it ID 0.
const char* const All = "*** ALL ***";
// ColID, ColRate and Columns must agree with the 19 Headings and with the cell order that
// btnUpdate_Click builds.
constexpr int ColID = 0, ColRate = 14, Columns = 19;
// AddCells puts these headings in row 0, which LoadRules then turns into the fixed header row.
const QStringList Headings = {"ID", "Body Fabric", "Body Fabric ID", "Pillow Fabric", "Pillow Fabric ID", "Misc",
                              "Misc ID", "Customer", "Customer ID", "Sales Rep", "Sales Rep ID", "Date Range",
                              "Date Start", "Date End", "Rate", "InActive", "Royalty", "Customer Group",
                              "Do Not Overwrite"};

// The query must return the ID in column 0 and the name in column 1. The list is cleared first, so
// a refill never duplicates entries.
void fillIdCombo(Db& db, IdCombo* box, const QString& sql, bool allFirst, const Params& p = {})
{
    box->Clear();
    if (allFirst)
        box->AddItem(QString::fromLatin1(All), 0);
    for (const Row& r : db.all(sql, p))
        box->AddItem(r.value(1).toString(), r.value(0).toLongLong());
}

IdCombo* idCombo(QWidget* parent, const char* name)
{
    auto* c = new IdCombo(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setTypeAhead(true);
    c->setMinimumWidth(180);
    return c;
}

CheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new CheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The fabric list of a style: active entries used by an active SKU of the
// style and offered for its category.
QString styleFabricSql(const QString& table, const QString& skuColumn, const QString& mapTable, const QString& mapColumn)
{
    // The slots are %1 table, %2 ItemDetail column, %3 map table, %4 map column. For example,
    // ("ItemSize1", "Size1ID", "ItemSize1CategoryMap", "ItemSize1ID") lists active ItemSize1 rows
    // that appear in ItemDetail.Size1ID for the style and in ItemSize1CategoryMap for the style's
    // category. The placeholder :s appears twice and is bound once through Params.
    return QStringLiteral("SELECT ID, Name FROM %1 WHERE InActive = 0 AND ID IN (SELECT %2 FROM ItemDetail WHERE "
                          "ItemID = :s AND COALESCE(ItemDetail.Inactive, 0) = 0) AND ID IN (SELECT %4 FROM %3 WHERE "
                          "CategoryID IN (SELECT CategoryID FROM Item WHERE ID = :s)) ORDER BY Name")
        .arg(table, skuColumn, mapTable, mapColumn);
}

} // namespace

frmSalesCommissionSetup::frmSalesCommissionSetup(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Sales Commission Setup"));
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    cmbStyle = idCombo(this, "cmbStyle");
    cmbSize1 = idCombo(this, "cmbSize1");
    cmbSize2 = idCombo(this, "cmbSize2");
    cmbColor = idCombo(this, "cmbColor");
    cmbCustomer = idCombo(this, "cmbCustomer");
    cmbSalesRep = idCombo(this, "cmbSalesRep");
    cmbCustomerGroupField = new ComboBox(this);
    cmbCustomerGroupField->setObjectName(QStringLiteral("cmbCustomerGroupField"));
    cmbCustomerGroupField->setTypeAhead(true);
    chkDateRange = checkBox(this, "chkDateRange", QStringLiteral("Date Range:"));
    dtStart = new DatePicker(this);
    dtStart->setObjectName(QStringLiteral("dtStart"));
    dtEnd = new DatePicker(this);
    dtEnd->setObjectName(QStringLiteral("dtEnd"));
    txtRate = new TextBox(this);
    txtRate->setObjectName(QStringLiteral("txtRate"));
    txtRate->setSelectAllOnFocus(true);
    chkInActive = checkBox(this, "chkInActive", QStringLiteral("InActive"));
    chkRoyalty = checkBox(this, "chkRoyalty", QStringLiteral("Royalty"));
    chkDoNotOverwrite = checkBox(this, "chkDoNotOverwrite", QStringLiteral("Do Not Overwrite"));
    // The hidden txtRow and txtID carry the current grid row and rule ID from a row change to
    // Update, Save and Delete.
    txtRow = new TextBox(this);
    txtRow->setObjectName(QStringLiteral("txtRow"));
    txtRow->setVisible(false);
    txtID = new TextBox(this);
    txtID->setObjectName(QStringLiteral("txtID"));
    txtID->setVisible(false);
    int row = 0;
    auto add = [&](const QString& label, QWidget* w) {
        g->addWidget(new QLabel(label, this), row, 0);
        g->addWidget(w, row++, 1);
    };
    add(QStringLiteral("Style:"), cmbStyle);
    add(QStringLiteral("Body Fabric:"), cmbSize1);
    add(QStringLiteral("Pillow Fabric:"), cmbSize2);
    add(QStringLiteral("Misc:"), cmbColor);
    add(QStringLiteral("Customer:"), cmbCustomer);
    add(QStringLiteral("Customer Group:"), cmbCustomerGroupField);
    add(QStringLiteral("Sales Rep:"), cmbSalesRep);
    g->addWidget(chkDateRange, row, 0);
    auto* dates = new QHBoxLayout;
    dates->addWidget(dtStart);
    dates->addWidget(dtEnd);
    g->addLayout(dates, row++, 1);
    add(QStringLiteral("Commission Rate:"), txtRate);
    auto* flags = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(chkInActive), static_cast<QWidget*>(chkRoyalty),
                       static_cast<QWidget*>(chkDoNotOverwrite), static_cast<QWidget*>(txtRow),
                       static_cast<QWidget*>(txtID)})
        flags->addWidget(w);
    g->addLayout(flags, row++, 1);
    top->addLayout(g);

    btnUpdate = addButton("btnUpdate", QStringLiteral("Update"), [this] { RunAction([this] { btnUpdate_Click(); }); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnDelete = addButton("btnDelete", QStringLiteral("Delete"), [this] { RunAction([this] { btnDelete_Click(); }); });
    btnCopyToAllStyles = addButton("btnCopyToAllStyles", QStringLiteral("Copy to All Styles"),
                                   [this] { RunAction([this] { btnCopyToAllStyles_Click(); }); });
    btnCopyToAllStyles2 = addButton("btnCopyToAllStyles2", QStringLiteral("Copy to All Styles - NEW WAY"),
                                    [this] { RunAction([this] { btnCopyToAllStyles2_Click(); }); });
    btnDeleteAll = addButton("btnDeleteAll", QStringLiteral("Delete From All Styles"),
                             [this] { RunAction([this] { btnDeleteAll_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    // The read-only Text1 shows the "n of m" progress of the new-way copy.
    Text1 = new TextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnUpdate, btnSave, btnDelete, btnCopyToAllStyles,
                                                       btnCopyToAllStyles2, Text1, btnDeleteAll, btnExit})
        buttons->addWidget(w);
    top->addLayout(buttons);

    auto* frame = new QGroupBox(QStringLiteral("Commission Rules"), this);
    auto* fl = new QVBoxLayout(frame);
    chkActiveRules = checkBox(frame, "chkActiveRules", QStringLiteral("Only Show Active Rules"));
    chkFabricCombo = checkBox(frame, "chkFabricCombo", QStringLiteral("Only Show Active Fabrics"));
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkActiveRules);
    checks->addWidget(chkFabricCombo);
    checks->addStretch();
    fl->addLayout(checks);
    vsfgItems = new GridView(frame);
    vsfgItems->setObjectName(QStringLiteral("vsfgItems"));
    vsfgItems->setMinimumSize(900, 300);
    fl->addWidget(vsfgItems);
    top->addWidget(frame, 1);

    // Both filters start checked, so LoadRules and fillFabricLists see them set from the first
    // load.
    chkActiveRules->setValue(1);
    chkFabricCombo->setValue(1);
    connect(cmbStyle, &ComboBox::Click, this, [this] { RunAction([this] { cmbStyle_Click(); }); });
    // Moving to a row copies it into the entry controls.
    connect(vsfgItems->grid(), &Grid::AfterRowColChange, this, &frmSalesCommissionSetup::vsfgItems_AfterRowColChange);
    // The first rule row is current once loaded: a click on it puts it into
    // the entry controls as well.
    connect(vsfgItems, &GridView::Click, this, [this] {
        const int r = vsfgItems->grid()->Row();
        vsfgItems_AfterRowColChange(r, 0, r, 0);
    });
}

void frmSalesCommissionSetup::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    Db& d = db();
    // Rules load before the style list is filled, when there is no style yet, so at this point the
    // grid holds only its headings.
    LoadRules();
    fillIdCombo(d, cmbStyle, QStringLiteral("SELECT ID, Name FROM Item WHERE InActive = 0 ORDER BY Name"), false);
    fillFabricLists();
    fillIdCombo(d, cmbCustomer, QStringLiteral("SELECT ID, Name FROM Customer WHERE Inactive <> 1 ORDER BY Name"), true);
    cmbCustomerGroupField->Clear();
    // Customer groups are text only; the entry has no ID.
    cmbCustomerGroupField->AddItem(QString::fromLatin1(All));
    for (const Row& r : d.all(QStringLiteral("SELECT Name FROM CustomerGroupField ORDER BY Name")))
        cmbCustomerGroupField->AddItem(r.value(0).toString());
    fillIdCombo(d, cmbSalesRep,
                QStringLiteral("SELECT ID, Name FROM \"User\" WHERE SalesRep = 1 AND Inactive <> 1 ORDER BY Name"), true);
    // Every list starts on its first entry, which is "*** ALL ***" for each of these six.
    for (ComboBox* c : std::initializer_list<ComboBox*>{cmbSize1, cmbSize2, cmbColor, cmbCustomer,
                                                         cmbCustomerGroupField, cmbSalesRep})
        c->setListIndex(0);
    dtStart->setValue(Clock::today());
    dtEnd->setValue(Clock::today());
    // The rate is shown with four decimals, matching the rate column's format.
    txtRate->setText(QStringLiteral("0.0000"));
}

qint64 frmSalesCommissionSetup::styleId() const
{
    // Styles are listed without an "ALL" entry, so 0 means only that no style is chosen.
    return cmbStyle->ListIndex() >= 0 ? cmbStyle->SelectedID() : 0;
}

void frmSalesCommissionSetup::fillFabricLists()
{
    Db& d = db();
    const qint64 s = styleId();
    // Lists are narrowed to the style only when a style is chosen and Only Show Active Fabrics is
    // checked; otherwise every active entry is listed.
    if (s != 0 && chkFabricCombo->Value() != 0) {
        const Params p{{":s", s}};
        fillIdCombo(d, cmbSize1, styleFabricSql("ItemSize1", "Size1ID", "ItemSize1CategoryMap", "ItemSize1ID"), true, p);
        fillIdCombo(d, cmbSize2, styleFabricSql("ItemSize2", "Size2ID", "ItemSize2CategoryMap", "ItemSize2ID"), true, p);
        fillIdCombo(d, cmbColor, styleFabricSql("ItemColor", "ColorID", "ItemColorCategoryMap", "ItemColorID"), true, p);
    } else {
        fillIdCombo(d, cmbSize1, QStringLiteral("SELECT ID, Name FROM ItemSize1 WHERE InActive = 0 ORDER BY Name"), true);
        fillIdCombo(d, cmbSize2, QStringLiteral("SELECT ID, Name FROM ItemSize2 WHERE InActive = 0 ORDER BY Name"), true);
        fillIdCombo(d, cmbColor, QStringLiteral("SELECT ID, Name FROM ItemColor WHERE InActive = 0 ORDER BY Name"), true);
    }
    // Each list is reset to "*** ALL ***" after a refill.
    for (IdCombo* c : {cmbSize1, cmbSize2, cmbColor})
        c->setListIndex(0);
}

void frmSalesCommissionSetup::cmbStyle_Click()
{
    // Empty style text returns without reloading, so the grid still shows the previous style.
    if (cmbStyle->Text().isEmpty())
        return;
    LoadRules();
    fillFabricLists();
    // The entry controls named a row of the other style's grid.
    txtRow->clear();
    txtID->clear();
}

void frmSalesCommissionSetup::LoadRules()
{
    WaitCursor wait;
    // The grid is rebuilt from nothing. With loading_ set, the row-change handler ignores the rows
    // being added.
    loading_ = true;
    Grid& g = *vsfgItems->grid();
    g.setRedraw(false);
    // Fixed rows drop to 0 so that the headings can be added as an ordinary row 0 and then fixed
    // at 636.
    g.setRows(0);
    g.setFixedRows(0);
    g.setCols(Columns);
    g.AddCells(Headings);
    // loaded_ records the active-only choice and the server time used for this load, plus the IDs
    // found, in grid order. SaveStyleRules later receives all of this.
    loaded_ = {{}, chkActiveRules->Value() != 0, Clock::serverNow(db())};
    if (const qint64 s = styleId()) {
        for (const Row& r : receivables::LoadStyleRules(db(), s, loaded_.activeOnly, loaded_.now)) {
            g.AddCells(receivables::RuleCells(r));
            loaded_.ids << r.value(0).toLongLong();
        }
    }
    g.setFixedRows(1);
    // The rule ID column and the five ID columns are hidden; the ID values stay in the cells for
    // RuleOfCells.
    for (int c : {0, 2, 4, 6, 8, 10})
        g.setColHidden(c, true);
    // These columns are shown as check boxes: Date Range, InActive, Royalty and Do Not Overwrite.
    for (int c : {11, 15, 16, 18})
        g.setColDataType(c, GridDataType::Boolean);
    g.setColFormat(ColRate, QStringLiteral("##0.0000"));
    // Columns 0 to 17 are centred; column 18 keeps its default alignment.
    for (int c = 0; c <= 17; ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    g.AutoSize(0, Columns - 1);
    g.setRedraw(true);
    loading_ = false;
}

void frmSalesCommissionSetup::ClearEntry()
{
    for (ComboBox* c : std::initializer_list<ComboBox*>{cmbSize1, cmbSize2, cmbColor, cmbCustomer, cmbSalesRep,
                                                         cmbCustomerGroupField})
        c->setListIndex(0);
    for (CheckBox* c : {chkDateRange, chkInActive, chkRoyalty, chkDoNotOverwrite})
        c->setValue(0);
    dtStart->setValue(Clock::today());
    dtEnd->setValue(Clock::today());
    txtRate->setText(QStringLiteral("0.0000"));
    // With txtRow emptied, the next Update appends a new row instead of overwriting one.
    txtRow->clear();
    txtID->clear();
}

void frmSalesCommissionSetup::selectOrAdd(IdCombo* box, const QString& name, qint64 id)
{
    // A rule can name an entry the list no longer offers, for example a fabric filtered out for
    // the style. That entry is added under the grid's name so it can be shown.
    if (box->SelectID(id))
        return;
    box->AddItem(name, id);
    box->SelectID(id);
}

QStringList frmSalesCommissionSetup::rowCells(int row) const
{
    const Grid& g = *vsfgItems->grid();
    QStringList cells;
    for (int c = 0; c < Columns; ++c)
        cells << g.TextMatrix(row, c);
    return cells;
}

void frmSalesCommissionSetup::vsfgItems_AfterRowColChange(int, int, int newRow, int)
{
    const Grid& g = *vsfgItems->grid();
    // Events raised while loading, and those for the header row or a row past the end, are
    // ignored.
    if (loading_ || newRow < g.FixedRows() || newRow >= g.Rows())
        return;
    const QStringList c = rowCells(newRow);
    txtRow->setText(QString::number(newRow));
    // A row appended by Update and not yet saved has an empty ID.
    txtID->setText(c[0]);
    const receivables::SetupRule r = receivables::RuleOfCells(c);
    selectOrAdd(cmbSize1, c[1], r.BodyFabricID);
    selectOrAdd(cmbSize2, c[3], r.PillowFabricID);
    selectOrAdd(cmbColor, c[5], r.MiscID);
    selectOrAdd(cmbCustomer, c[7], r.CustomerID);
    selectOrAdd(cmbSalesRep, c[9], r.SalesRepID);
    chkDateRange->setValue(r.DateRange ? 1 : 0);
    // An invalid date leaves that picker showing its current value.
    if (r.DateStart.isValid())
        dtStart->setValue(r.DateStart);
    if (r.DateEnd.isValid())
        dtEnd->setValue(r.DateEnd);
    txtRate->setText(c[ColRate]);
    chkInActive->setValue(r.InActive ? 1 : 0);
    chkRoyalty->setValue(r.Royalty ? 1 : 0);
    // The customer group is matched by text. An empty cell means ALL, and a group not in the list
    // is added first.
    if (c[17].isEmpty())
        cmbCustomerGroupField->setListIndex(0);
    else if (!cmbCustomerGroupField->setText(c[17])) {
        cmbCustomerGroupField->AddItem(c[17]);
        cmbCustomerGroupField->setText(c[17]);
    }
    chkDoNotOverwrite->setValue(r.DoNotOverwrite ? 1 : 0);
}

void frmSalesCommissionSetup::btnUpdate_Click()
{
    Grid& g = *vsfgItems->grid();
    QStringList cells;
    cells << txtID->text();
    for (IdCombo* c : {cmbSize1, cmbSize2, cmbColor, cmbCustomer, cmbSalesRep})
        cells << c->Text() << QString::number(c->SelectedID());
    cells << QString::number(chkDateRange->Value()) << Format(dtStart->Value(), QStringLiteral("m/d/yyyy"))
          << Format(dtEnd->Value(), QStringLiteral("m/d/yyyy"))
          // A rate that is no number is taken as 0.
          << CStr(ToDouble(txtRate->text())) << QString::number(chkInActive->Value())
          << QString::number(chkRoyalty->Value()) << cmbCustomerGroupField->Text()
          << QString::number(chkDoNotOverwrite->Value());
    // The cells are in grid order: ID, then the five pairs, then the rest.
    const int row = txtRow->text().isEmpty() ? -1 : int(ToDouble(txtRow->text()));
    // With loading_ set, writing the cells does not trigger the row-change handler.
    loading_ = true;
    if (row >= g.FixedRows() && row < g.Rows()) {
        for (int c = 0; c < Columns; ++c)
            g.setTextMatrix(row, c, cells[c]);
    } else {
        // A row that is appended carries no rule ID until Save returns one.
        cells[0].clear();
        g.AddCells(cells);
    }
    loading_ = false;
    // Clearing the entry makes the next Update append unless another row is chosen.
    ClearEntry();
}

void frmSalesCommissionSetup::btnSave_Click()
{
    const qint64 s = styleId();
    if (s == 0) {
        MsgBox(QStringLiteral("You must select a style and Default Rate."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Not Enough Information"));
        return;
    }
    const Grid& g = *vsfgItems->grid();
    std::vector<receivables::SetupRule> rules;
    // Every non-header row becomes one rule, in grid order, so rows removed by Delete are simply
    // absent.
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        rules.push_back(receivables::RuleOfCells(rowCells(r)));
    WaitCursor wait;
    // The returned IDs replace those of the last load, so the next Save is compared against them.
    loaded_.ids = receivables::SaveStyleRules(db(), s, loaded_, rules);
    // The rows now stand for the rules as stored, under their new IDs.
    Grid& grid = *vsfgItems->grid();
    loading_ = true;
    // Each returned ID is written to the row at the same position, for example ids[0] to row 1
    // under the header.
    for (int i = 0; i < loaded_.ids.size(); ++i)
        grid.setTextMatrix(grid.FixedRows() + i, 0, QString::number(loaded_.ids[i]));
    loading_ = false;
    const int row = txtRow->text().isEmpty() ? -1 : int(ToDouble(txtRow->text()));
    // The entry's txtID is refreshed so that it names the stored ID of its row.
    if (row >= grid.FixedRows() && row < grid.Rows())
        txtID->setText(grid.TextMatrix(row, 0));
}

void frmSalesCommissionSetup::btnDelete_Click()
{
    Grid& g = *vsfgItems->grid();
    if (!txtRow->text().isEmpty()) {
        const int row = int(ToDouble(txtRow->text()));
        if (row >= g.FixedRows() && row < g.Rows()) {
            loading_ = true;
            // Only the grid changes; the rule stays stored until Save. Later rows shift up, and
            // ClearEntry empties txtRow so that no shifted index is kept.
            g.RemoveItem(row);
            loading_ = false;
        }
    }
    ClearEntry();
}

std::pair<int, int> frmSalesCommissionSetup::selectedRows() const
{
    const Grid& g = *vsfgItems->grid();
    // Row and RowSel can be in either order, and the result is clipped to the rule rows. For
    // example, Row 5 and RowSel 2 give (2, 5). With only the header row, (0, 0) becomes (1, 0), so
    // the caller's loop does not run.
    int first = std::min(g.Row(), g.RowSel()), last = std::max(g.Row(), g.RowSel());
    // The header row is never a rule.
    first = std::max(first, g.FixedRows());
    last = std::min(last, g.Rows() - 1);
    return {first, last};
}

void frmSalesCommissionSetup::btnCopyToAllStyles_Click()
{
    const auto [first, last] = selectedRows();
    for (int r = first; r <= last; ++r) {
        const QStringList cells = rowCells(r);
        // Rows with no ID, which are not yet saved, are skipped.
        if (cells[ColID].isEmpty())
            continue;
        WaitCursor wait;
        receivables::CopyRuleToAllStyles(db(), receivables::RuleOfCells(cells));
    }
}

void frmSalesCommissionSetup::btnCopyToAllStyles2_Click()
{
    const auto [first, last] = selectedRows();
    const qint64 s = styleId();
    for (int r = first; r <= last; ++r) {
        WaitCursor wait;
        // The progress counts every selected row, skipped ones included, and repaint shows it at
        // once during the loop.
        Text1->setText(QStringLiteral("%1 of %2").arg(r - first + 1).arg(last - first + 1));
        Text1->repaint();
        const QStringList cells = rowCells(r);
        if (cells[ColID].isEmpty())
            continue;
        // Unlike the first copy action, this one also passes the current style.
        receivables::CopyRuleToAllStylesNewWay(db(), s, receivables::RuleOfCells(cells));
    }
}

void frmSalesCommissionSetup::btnDeleteAll_Click()
{
    // The confirmation comes before the check that a rule is selected.
    if (!MsgYesNo(QStringLiteral("Are you sure you want to removed this criteria from all styles?"),
                  QStringLiteral("Delete Confirmation"), MsgIcon::None))
        return;
    if (txtID->text().isEmpty()) {
        MsgBox(QStringLiteral("No Rule selected."), MsgButtons::OK, MsgIcon::None, QStringLiteral("No Rule Selected."));
        return;
    }
    receivables::SetupRule c;
    // The criteria come from the entry controls, not from the grid row, so edits not yet applied
    // with Update still count.
    c.BodyFabricID = cmbSize1->SelectedID();
    c.PillowFabricID = cmbSize2->SelectedID();
    c.MiscID = cmbColor->SelectedID();
    c.CustomerID = cmbCustomer->SelectedID();
    c.SalesRepID = cmbSalesRep->SelectedID();
    c.DateRange = chkDateRange->Value() != 0;
    c.Rate = ToDouble(txtRate->text());
    c.Royalty = chkRoyalty->Value() != 0;
    c.CustomerGroup = cmbCustomerGroupField->Text();
    {
        WaitCursor wait;
        receivables::DeleteRuleFromAllStyles(db(), c);
    }
    // The database changed outside the grid, so the current style's rules are reloaded.
    LoadRules();
    // The grid was rebuilt: the row the entry controls named may be gone.
    txtRow->clear();
    txtID->clear();
}

} // namespace oe
