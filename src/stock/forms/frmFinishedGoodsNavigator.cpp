/*
 * Searches serial-numbered finished-goods units by the filter fields above a results grid and
 * shows the unit behind a clicked row in those same fields. The constructor lays out seven lookup
 * combos, fourteen text boxes, two check boxes, the grid and four buttons. Form_Load fills the
 * combos through BindLists. Search builds a stock::UnitSearch from the filters and streams the
 * result feed into the grid, while RowClick loads one unit by the ID in the row's first column.
 * Delete asks for confirmation and deletes the unit whose serial number is shown, and Clear stops
 * any running fill, empties the filters and removes all grid rows.
 */
#include "stock/forms/frmFinishedGoodsNavigator.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"
#include "stock/FinishedGoodsNavigator.h"

#include <QGridLayout>

namespace oe {

namespace {

// A combo filters only when it has text and that text matches a list entry; text typed without a
// match yields no filter.
std::optional<qint64> filterID(const IdCombo* c)
{
    if (c->Text().isEmpty() || c->ListIndex() < 0)
        return std::nullopt;
    return c->SelectedID();
}

} // namespace

frmFinishedGoodsNavigator::frmFinishedGoodsNavigator(QWidget* parent) : NavigatorForm(parent)
{
    setWindowTitle(QStringLiteral("Finished Goods Navigator"));
    auto* g = new QGridLayout(this);
    int row = 0, col = 0;
    // Lays out label and widget pairs four to a row across eight grid columns; when a pair placed
    // at column 6 pushes col to 8, the next pair goes to column 0 of the next row.
    auto place = [&](QWidget* w, const char* caption) {
        g->addWidget(new QLabel(QString::fromLatin1(caption), this), row, col);
        g->addWidget(w, row, col + 1);
        if ((col += 2) >= 8) {
            col = 0;
            ++row;
        }
    };
    // Every lookup combo gets type-ahead and the same minimum width.
    auto combo = [&](IdCombo*& c, const char* name, const char* caption) {
        c = new IdCombo(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setTypeAhead(true);
        c->setMinimumWidth(140);
        place(c, caption);
    };
    // The pointer's own type picks the widget class to create, so one helper builds both the
    // TextBox and the MaskedBox fields.
    auto box = [&](auto*& b, const char* name, const char* caption, bool enabled) {
        b = new std::remove_reference_t<decltype(*b)>(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setEnabled(enabled);
        place(b, caption);
    };
    combo(cmbStyle, "cmbStyle", "Style");
    combo(cmbCategory, "cmbCategory", "Category");
    combo(cmbSize1, "cmbSize1", "Body Fabric");
    combo(cmbSize2, "cmbSize2", "Pillow Fabric");
    combo(cmbColor, "cmbColor", "Misc.");
    combo(cmbLine, "cmbLine", "Line");
    combo(cmbLocation, "cmbLocation", "Location");
    // Disabled boxes only display a loaded unit; Description and Shipment ID are the only editable
    // boxes.
    box(txtSN, "txtSN", "Serial Number", false);
    box(txtDescription, "txtDescription", "Description", true);
    box(txtScheduleID, "txtScheduleID", "Schedule ID / SIID", false);
    // An empty caption still places a blank label, so the SIID box sits beside Schedule ID under
    // that combined caption; Printed By and Scanned By work the same way.
    box(txtSIID, "txtSIID", "", false);
    box(txtScheduleDate, "txtScheduleDate", "Schedule Date", false);
    box(txtOrderNumber, "txtOrderNumber", "Order Number", false);
    box(txtCustomer, "txtCustomer", "Customer", false);
    box(txtPrintedDate, "txtPrintedDate", "Printed Date / By", false);
    box(txtPrintedBy, "txtPrintedBy", "", false);
    box(txtScannedDate, "txtScannedDate", "Scanned Date / By", false);
    box(txtScannedBy, "txtScannedBy", "", false);
    box(txtScannedLine, "txtScannedLine", "Scanned Line", false);
    box(txtShipmentID, "txtShipmentID", "Shipment ID", true);
    chkShipped = new CheckBox(QStringLiteral("Shipped"), this);
    chkShipped->setObjectName(QStringLiteral("chkShipped"));
    chkInStock = new CheckBox(QStringLiteral("Only Show Items In Stock"), this);
    chkInStock->setObjectName(QStringLiteral("chkInStock"));
    // The 21 label and widget pairs end with one pair on row 5, so the check boxes and the count
    // go onto the next row.
    ++row;
    g->addWidget(chkShipped, row, 0, 1, 2);
    g->addWidget(chkInStock, row, 2, 1, 2);
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    g->addWidget(lblCount, row, 4, 1, 2);
    vsfgItems = new GridView(this);
    vsfgItems->setObjectName(QStringLiteral("vsfgItems"));
    vsfgItems->setMinimumSize(900, 320);
    vsfgItems->grid()->setSelectionMode(GridSelectionMode::ByRow);
    // The results grid spans all eight columns on its own row.
    g->addWidget(vsfgItems, ++row, 0, 1, 8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto button = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    button(btnSearch, "btnSearch", "Search");
    button(btnClear, "btnClear", "Clear");
    button(btnDelete, "btnDelete", "Delete");
    button(btnExit, "btnExit", "Exit");
    g->addLayout(buttons, ++row, 0, 1, 8);

    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearch_Click(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { btnClear_Click(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDelete_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
    connect(vsfgItems, &GridView::Click, this, [this] { RowClick(vsfgItems->grid()->Row()); });
}

void frmFinishedGoodsNavigator::Form_Load()
{
    RunAction([this] { BindLists(); });
}

void frmFinishedGoodsNavigator::BindLists()
{
    WaitCursor wait;
    // Each combo is filled from its own table, with the ID kept as item data; Style, both fabrics
    // and Misc. leave out inactive rows.
    const std::pair<IdCombo*, const char*> lists[] = {
        {cmbStyle, "SELECT ID, Name FROM Item WHERE InActive = 0 ORDER BY Name"},
        {cmbCategory, "SELECT ID, Name FROM ItemCategory ORDER BY Name"},
        {cmbSize1, "SELECT ID, Name FROM ItemSize1 WHERE InActive = 0 ORDER BY Name"},
        {cmbSize2, "SELECT ID, Name FROM ItemSize2 WHERE InActive = 0 ORDER BY Name"},
        {cmbColor, "SELECT ID, Name FROM ItemColor WHERE InActive = 0 ORDER BY Name"},
        {cmbLocation, "SELECT ID, Name FROM Location ORDER BY Name"},
        {cmbLine, "SELECT ID, Name FROM Lines ORDER BY Name"},
    };
    for (const auto& [combo, sql] : lists) {
        combo->Clear();
        for (const Row& r : db().all(QString::fromLatin1(sql)))
            combo->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    }
}

void frmFinishedGoodsNavigator::btnSearch_Click()
{
    RunAction([this] { SearchUnits(); });
}

void frmFinishedGoodsNavigator::SearchUnits()
{
    stock::UnitSearch s;
    s.StyleID = filterID(cmbStyle);
    s.CategoryID = filterID(cmbCategory);
    s.Size1ID = filterID(cmbSize1);
    s.Size2ID = filterID(cmbSize2);
    s.ColorID = filterID(cmbColor);
    // Line filters by the combo's text, not by an ID, so whatever is typed in it is passed on.
    s.LineName = cmbLine->Text();
    s.LocationID = filterID(cmbLocation);
    s.Shipped = chkShipped->Value() != 0;
    s.InStock = chkInStock->Value() != 0;
    WaitCursor wait;
    // The old count is cleared before the new fill starts, so it is not shown next to new rows.
    lblCount->setText(QString());
    auto feed = stock::UnitSearchFeed(db(), s);
    // The raw pointer is taken before the feed is moved into fill, so the callback can still read
    // how many rows the feed added.
    GridFeed* counted = feed.get();
    fill(vsfgItems, std::move(feed), [this, counted] {
        lblCount->setText(QStringLiteral("Row Count: ") + QString::number(counted->added()));
    });
}

void frmFinishedGoodsNavigator::RowClick(int row)
{
    Grid* grid = vsfgItems->grid();
    // Clicks on the fixed header rows or past the last row are ignored.
    if (row < grid->FixedRows() || row >= grid->Rows())
        return;
    // Column 0 of each result row holds the unit ID.
    const qint64 id = grid->TextMatrix(row, 0).toLongLong();
    RunAction([&] {
        const auto unit = stock::LoadUnit(db(), id);
        if (!unit)
            return;
        const auto text = [&](const char* column) { return CStr(unit->value(QString::fromLatin1(column))); };
        txtSN->setText(text("ID"));
        const std::pair<IdCombo*, const char*> ids[] = {{cmbStyle, "StyleID"},
                                                        {cmbCategory, "CategoryID"},
                                                        {cmbSize1, "BodyFabricID"},
                                                        {cmbSize2, "PillowFabricID"},
                                                        {cmbColor, "MiscID"},
                                                        {cmbLocation, "LocationID"}};
        // A combo whose stored ID is null or not in its list is cleared, so a selection from an
        // earlier unit does not stay.
        for (const auto& [combo, column] : ids) {
            const QVariant v = unit->value(QString::fromLatin1(column));
            if (v.isNull() || !combo->SelectID(v.toLongLong()))
                combo->setListIndex(-1);
        }
        txtDescription->setText(text("Description"));
        // Line is matched by name and the first equal entry is selected; if none matches, the
        // earlier selection stays.
        const QString line = text("LineName");
        for (int i = 0; i < cmbLine->ListCount(); ++i)
            if (cmbLine->List(i) == line) {
                cmbLine->setListIndex(i);
                break;
            }
        txtScheduleID->setText(text("ScheduleID"));
        txtSIID->setText(text("SIID"));
        txtScheduleDate->setText(text("ScheduleDate"));
        txtOrderNumber->setText(text("OrderNumber"));
        txtCustomer->setText(text("CustomerName"));
        txtPrintedDate->setText(text("PrintedDate"));
        txtPrintedBy->setText(text("PrintedBy"));
        txtScannedDate->setText(text("ScannedDate"));
        txtScannedBy->setText(text("ScannedBy"));
        txtScannedLine->setText(text("ScannedLine"));
        txtShipmentID->setText(text("ShipmentID"));
        chkShipped->setValue(toFlag(unit->value(QStringLiteral("Shipped"))) ? 1 : 0);
    });
}

void frmFinishedGoodsNavigator::btnDelete_Click()
{
    if (txtSN->text().isEmpty())
        return;
    // Anything other than Yes cancels the delete.
    if (MsgBox(QStringLiteral("Are you sure you want to delete SN: ") + txtSN->text() + QStringLiteral("?"), MsgButtons::YesNo,
               MsgIcon::None, QStringLiteral("Delete Confirmation"))
        != MsgResult::Yes)
        return;
    // The ID comes from the Serial Number box; QString::toLongLong gives 0 for text that is not a
    // number.
    const qint64 id = txtSN->text().toLongLong();
    RunAction([id] { stock::DeleteUnit(db(), id); });
}

void frmFinishedGoodsNavigator::ClearSearchFields()
{
    for (IdCombo* c : {cmbStyle, cmbCategory, cmbSize1, cmbSize2, cmbColor, cmbLine, cmbLocation})
        c->setListIndex(-1);
    // The MaskedBox fields are cast to TextBox* so the braced list has one element type.
    for (TextBox* b : {txtDescription, static_cast<TextBox*>(txtScheduleID), txtSIID, txtScheduleDate, txtOrderNumber,
                       txtCustomer, static_cast<TextBox*>(txtPrintedDate), txtPrintedBy, txtScannedDate, txtScannedBy,
                       txtScannedLine, txtShipmentID, txtSN})
        b->setText(QString());
    chkShipped->setValue(0);
    chkInStock->setValue(0);
    lblCount->setText(QString());
}

void frmFinishedGoodsNavigator::btnClear_Click()
{
    // The fill is stopped first so a running search cannot add rows after the grid is emptied.
    stopFill();
    ClearSearchFields();
    Grid* grid = vsfgItems->grid();
    grid->setRows(0);
}

} // namespace oe
