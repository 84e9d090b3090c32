/*
 * Runs two bill-of-materials editors, one per tab page, each a grid with an editor beside it.
 * build creates each Editor's controls and wires its buttons, grid clicks and chooser clicks to
 * the private handlers, passing that Editor by pointer. Only the detail editor gets Order By,
 * Include on Tickets and Move to Eng BOM, and every later method tells the two apart by whether
 * orderBy is non-null. In each grid, row 0 is the heading and data rows start at 1; hidden column
 * 0 holds the line ID and hidden column 1 the raw-material ID. load records the key that save
 * later writes under, and FillLists must run before the choosers offer any items.
 */
#include "materials/forms/StyleBOMTabs.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/forms/GridView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace oe {

namespace {
// The text the detail grid stores for a ticked Include on Tickets cell.
const QString kTrue = QStringLiteral("True");

void message(const char* text, const char* title)
{
    MsgBox(QString::fromUtf8(text), MsgButtons::OK, MsgIcon::None, QString::fromUtf8(title));
}

// Reads the hidden row box as a grid row and returns -1 unless the text parses and names a data
// row from 1 to Rows()-1. An empty box, the heading row 0, or a number left over after rows were
// removed all mean "no row". Example: with a heading and 3 lines, Rows() is 4, so "3" gives 3 and
// "4" gives -1.
int rowOf(const TextBox* row, const Grid* g)
{
    bool ok = false;
    const int r = row->text().toInt(&ok);
    return ok && r >= 1 && r < g->Rows() ? r : -1;
}
} // namespace

// The QObject parent is the detail tab, so this object lives as long as that page. Both grids are
// laid out while still empty, before any load.
StyleBOMTabs::StyleBOMTabs(QWidget* detailTab, QWidget* engineeringTab) : QObject(detailTab)
{
    build(detail_, detailTab, true);
    build(eng_, engineeringTab, false);
    layout(detail_);
    layout(eng_);
}

void StyleBOMTabs::build(Editor& e, QWidget* tab, bool detail)
{
    // The engineering controls get the "Eng" suffix and the detail ones none, so the two tabs'
    // object names differ, for example txtBOMQty and txtBOMQtyEng.
    const QString sfx = detail ? QString() : QStringLiteral("Eng");
    auto* g = new QGridLayout(tab);
    int row = 0;
    // Puts an optional caption in column 0 and the widget in column 1 of the current row, then
    // moves to the next row. A null caption leaves column 0 empty.
    const auto place = [&](QWidget* w, const QString& name, const char* caption) {
        w->setObjectName(name);
        if (caption)
            g->addWidget(new QLabel(QString::fromUtf8(caption), tab), row, 0);
        g->addWidget(w, row++, 1);
    };
    const auto box = [&](const QString& name, const char* caption, bool readOnly = false) {
        auto* b = new TextBox(tab);
        b->setReadOnly(readOnly);
        place(b, name, caption);
        return b;
    };
    e.chooser = new IdCombo(tab);
    e.chooser->setTypeAhead(true);
    place(e.chooser, QStringLiteral("cmbBOM") + sfx, "BOM Item");
    e.uom = box(QStringLiteral("txtBOMUOM") + sfx, "UoM", true);
    e.desc = box(QStringLiteral("txtBOMDesc") + sfx, "Description", true);
    e.qty = box(QStringLiteral("txtBOMQty") + sfx, "Qty");
    e.note = new ComboBox(tab);
    e.note->setEditable(true);
    place(e.note, QStringLiteral("txtBOMNote") + sfx, "Notes");
    if (detail) {
        e.orderBy = box(QStringLiteral("txtBOMOrderBy"), "Order By");
        e.includeOnTicket = new CheckBox(QStringLiteral("Include on Tickets"), tab);
        place(e.includeOnTicket, QStringLiteral("chkDetailBOMIncludeOnTicket"), nullptr);
    }
    // The hidden ID and row boxes carry the clicked line's database ID and grid row from
    // lineClicked to update, remove and moveToEngineering.
    e.id = box(QStringLiteral("txtBOMID") + sfx, nullptr);
    e.id->setVisible(false);
    e.row = box(QStringLiteral("txtBOMRow") + sfx, nullptr);
    e.row->setVisible(false);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& name, const char* caption, std::function<void()> fn) {
        auto* b = new QPushButton(QString::fromUtf8(caption), tab);
        b->setObjectName(name);
        // fn is captured by value because the local std::function goes away when build returns.
        // The handler runs through RunAction.
        connect(b, &QPushButton::clicked, this, [fn] { RunAction(fn); });
        buttons->addWidget(b);
    };
    // detail_ and eng_ are members, so this pointer stays valid for as long as the connections on
    // this object.
    Editor* ep = &e;
    button(QStringLiteral("btnUpdateBOM") + sfx, "Update", [this, ep] { update(*ep); });
    button(QStringLiteral("btnRemoveBOM") + sfx, "Remove", [this, ep] { remove(*ep); });
    button(QStringLiteral("btnSaveBOM") + sfx, "Save", [this, ep] { save(*ep); });
    if (detail)
        button(QStringLiteral("btnMoveToEngBOM"), "Move to Eng BOM", [this] { moveToEngineering(); });
    g->addLayout(buttons, row++, 0, 1, 2);
    e.grid = new GridView(tab);
    e.grid->setObjectName(detail ? QStringLiteral("vsfgBOM") : QStringLiteral("vsfgBOMEng"));
    // The grid sits in column 2 and spans every row placed so far, which row has counted. Column 2
    // stretches to take the spare width.
    g->addWidget(e.grid, 0, 2, row, 1);
    g->setColumnStretch(2, 1);
    connect(e.grid, &GridView::Click, this, [this, ep] { lineClicked(*ep); });
    connect(e.chooser, &ComboBox::Click, this, [this, ep] { chooserClicked(*ep); });
}

Grid* StyleBOMTabs::detailGrid() const { return detail_.grid->grid(); }
Grid* StyleBOMTabs::engineeringGrid() const { return eng_.grid->grid(); }

void StyleBOMTabs::FillLists(Db& db)
{
    // Both choosers are filled in the same order from choices_, so a list index can be used
    // directly as an index into choices_ in chooserClicked.
    choices_ = BOMChoices(db);
    for (Editor* e : {&detail_, &eng_}) {
        e->chooser->Clear();
        for (const BOMChoice& c : choices_)
            e->chooser->AddItem(c.Name, c.ID);
        e->note->Clear();
        // The second argument is true only for the engineering editor, so each tab gets its own
        // note list.
        for (const QString& n : BOMNotes(db, e == &eng_))
            e->note->AddItem(n);
    }
}

void StyleBOMTabs::LoadDetailBOM(Db& db, qint64 autoId) { load(db, detail_, autoId); }
void StyleBOMTabs::LoadEngineeringBOM(Db& db, qint64 styleId) { load(db, eng_, styleId); }
// Unlike load, which adds the heading back, this leaves the grid with no heading row.
void StyleBOMTabs::EmptyDetailGrid() { detailGrid()->setRows(0); }

// Builds a grid row in column order: the ID (empty when 0, as for a line not yet saved), the
// raw-material ID, the name, the quantity and the notes. The detail editor also gets
// "True"/"False" and Order By. gridLines reads these same positions back.
QStringList StyleBOMTabs::cells(const Editor& e, const BOMLine& l)
{
    QStringList c = {l.ID ? QString::number(l.ID) : QString(), QString::number(l.BOMItemID), l.Name, CStr(l.Qty),
                     l.Notes};
    if (e.orderBy)
        c << (l.IncludeOnTicket ? kTrue : QStringLiteral("False")) << CStr(l.OrderBy);
    return c;
}

void StyleBOMTabs::load(Db& db, Editor& e, qint64 key)
{
    // The editor belongs to the bill shown before.
    clearEditor(e, false);
    // The key is kept for save. A key of 0 or less loads no lines, so only the heading row is
    // added.
    e.key = key;
    Grid* g = e.grid->grid();
    g->setRedraw(false);
    g->setRows(0);
    // The detail grid has 7 columns and the engineering grid 5, matching what cells produces.
    const bool detail = e.orderBy != nullptr;
    g->setCols(detail ? 7 : 5);
    g->AddItem(detail ? QStringLiteral("ID\tBOMItemID\tBOM Item\tQty\tNotes\tInclude On Tkts\tOrder By")
                      : QStringLiteral("ID\tBOMItemID\tBOM Item\tQty\tNotes"));
    if (key > 0)
        for (const BOMLine& l : detail ? oe::LoadDetailBOM(db, key) : oe::LoadEngineeringBOM(db, key))
            g->AddItem(cells(e, l).join(QLatin1Char('\t')));
    layout(e);
}

// Reapplies the column settings after each change to the rows. Every column is centred, Qty
// (column 3) gets two decimals with separators, the ID columns 0 and 1 are hidden, and row 0 is
// fixed as the heading. Redraw is switched back on at the end, which also ends the
// setRedraw(false) left by load.
void StyleBOMTabs::layout(Editor& e)
{
    Grid* g = e.grid->grid();
    g->setRedraw(false);
    for (int c = 0; c < g->Cols(); ++c)
        g->setColAlignment(c, GridAlign::Center);
    if (g->Cols() > 3)
        g->setColFormat(3, QStringLiteral("#,##0.00"));
    if (g->Cols() > 1) {
        g->setColHidden(0, true);
        g->setColHidden(1, true);
    }
    if (g->Rows() > 0)
        g->setFixedRows(1);
    if (g->Cols() > 0)
        g->AutoSize(0, g->Cols() - 1);
    g->setRedraw(true);
}

// keepNote lets remove leave the note for the next entry. The read-only UoM and description boxes
// are not cleared here.
void StyleBOMTabs::clearEditor(Editor& e, bool keepNote)
{
    e.chooser->setListIndex(-1);
    for (TextBox* b : {e.id, e.row, e.qty})
        b->clear();
    if (!keepNote)
        e.note->setText(QString());
    if (e.orderBy) {
        e.orderBy->clear();
        e.includeOnTicket->setValue(0);
    }
}

// Only entries that come from choices_ show a UoM and description. An item appended by lineClicked
// has an index past the end of choices_, so both boxes are blanked.
void StyleBOMTabs::chooserClicked(Editor& e)
{
    const int i = e.chooser->ListIndex();
    const bool known = !e.chooser->Text().isEmpty() && i >= 0 && i < int(choices_.size());
    e.uom->setText(known ? choices_[size_t(i)].UOM : QString());
    e.desc->setText(known ? choices_[size_t(i)].Description : QString());
}

// Clicks on the heading or outside the rows do nothing. Storing the row number in e.row makes the
// next Update overwrite this line rather than add one.
void StyleBOMTabs::lineClicked(Editor& e)
{
    Grid* g = e.grid->grid();
    const int r = g->Row();
    if (r < 1 || r >= g->Rows())
        return;
    const qint64 bomId = g->TextMatrix(r, 1).toLongLong();
    const QString name = g->TextMatrix(r, 2);
    // Chosen by ID, so two raw materials of one name stay apart; one no
    // longer listed (inactive) is appended.
    if (name.isEmpty()) {
        e.chooser->setListIndex(-1);
    } else if (!e.chooser->SelectID(bomId)) {
        e.chooser->AddItem(name, bomId);
        e.chooser->SelectID(bomId);
    }
    e.id->setText(g->TextMatrix(r, 0));
    e.row->setText(QString::number(r));
    e.qty->setText(g->TextMatrix(r, 3));
    e.note->setText(g->TextMatrix(r, 4));
    if (e.orderBy) {
        e.includeOnTicket->setValue(CellReadsTrue(g->TextMatrix(r, 5)));
        e.orderBy->setText(g->TextMatrix(r, 6));
    }
}

// Needs a chosen item and a quantity that ParseNumber accepts. A valid e.row overwrites that line
// in place; otherwise a line is added unless a line with the same name is already in column 2. The
// duplicate check compares names, not IDs. The editor is cleared either way, even when the
// duplicate is refused.
void StyleBOMTabs::update(Editor& e)
{
    double qty = 0;
    if (e.chooser->Text().isEmpty() || e.qty->text().isEmpty() || !ParseNumber(e.qty->text(), &qty)) {
        message("BOM Item and Quantity are required.", "Information Required");
        return;
    }
    Grid* g = e.grid->grid();
    BOMLine l;
    // An empty ID box gives 0, which cells turns into an empty ID cell.
    l.ID = e.id->text().toLongLong();
    l.BOMItemID = e.chooser->SelectedID();
    l.Name = e.chooser->Text();
    l.Qty = qty;
    l.Notes = e.note->Text();
    if (e.orderBy) {
        l.IncludeOnTicket = e.includeOnTicket->Value() != 0;
        l.OrderBy = ToDouble(e.orderBy->text());
    }
    QStringList c = cells(e, l);
    c[3] = e.qty->text();  // the quantity as typed
    const int r = rowOf(e.row, g);
    if (r > 0) {
        for (int i = 0; i < c.size(); ++i)
            g->setTextMatrix(r, i, c[i]);
    } else {
        bool twice = false;
        for (int i = 1; i < g->Rows() && !twice; ++i)
            twice = g->TextMatrix(i, 2) == l.Name;
        if (twice) {
            message("This BOM Item is already in the list, you cannot add the same item twice.", "BOM Item In List");
        } else {
            // A new line always goes in with an empty ID cell, even if the ID box still held one
            // from a row number that no longer fits the grid.
            c[0].clear();
            g->AddItem(c.join(QLatin1Char('\t')));
        }
    }
    clearEditor(e, false);
    layout(e);
}

// A row is removed only when the hidden row box names a data row. The editor is cleared in any
// case, but the note is kept.
void StyleBOMTabs::remove(Editor& e)
{
    Grid* g = e.grid->grid();
    const int r = rowOf(e.row, g);
    if (r > 0)
        g->RemoveItem(r);
    clearEditor(e, true);
}

// Needs a valid detail row in e.row, a chosen item and a quantity that parses. The move is refused
// when the engineering grid already has that name in column 2. The new engineering line takes the
// editor's typed values rather than the grid cells and has an empty ID; then the detail row is
// removed. The note and Order By boxes keep their text.
void StyleBOMTabs::moveToEngineering()
{
    Editor& e = detail_;
    Grid* g = e.grid->grid();
    const int r = rowOf(e.row, g);
    double qty = 0;
    if (r < 0 || e.chooser->Text().isEmpty() || !ParseNumber(e.qty->text(), &qty)) {
        message("You must have an item from Detail BOM selected first.", "No Item Selected");
        return;
    }
    Grid* eg = engineeringGrid();
    for (int i = 1; i < eg->Rows(); ++i)
        if (eg->TextMatrix(i, 2) == e.chooser->Text()) {
            message("This BOM Item is already in the Engineering BOM list, you cannot add the same item twice.",
                    "BOM Item In List");
            return;
        }
    eg->AddItem(QStringList({QString(), QString::number(e.chooser->SelectedID()), e.chooser->Text(), e.qty->text(),
                             e.note->Text()})
                    .join(QLatin1Char('\t')));
    g->RemoveItem(r);
    e.chooser->setListIndex(-1);
    for (TextBox* b : {e.qty, e.row, e.id})
        b->clear();
    e.includeOnTicket->setValue(0);
    layout(eng_);
}

// Reads the data rows from 1 upward. The line ID and name columns are not read, so save receives
// only item IDs, quantities, notes and the detail-only fields.
std::vector<BOMLine> StyleBOMTabs::gridLines(const Editor& e)
{
    std::vector<BOMLine> out;
    const Grid* g = e.grid->grid();
    for (int r = 1; r < g->Rows(); ++r) {
        BOMLine l;
        l.BOMItemID = g->TextMatrix(r, 1).toLongLong();
        l.Qty = ToDouble(g->TextMatrix(r, 3));
        l.Notes = g->TextMatrix(r, 4);
        if (e.orderBy) {
            l.IncludeOnTicket = CellReadsTrue(g->TextMatrix(r, 5));
            l.OrderBy = ToDouble(g->TextMatrix(r, 6));
        }
        out.push_back(l);
    }
    return out;
}

void StyleBOMTabs::save(Editor& e)
{
    // The bill is saved under the SKU or style it was loaded for; with none
    // loaded (key 0) nothing is written.
    Db& d = db();
    const bool detail = e.orderBy != nullptr;
    // When saving fails, the grid keeps its unsaved edits and is not reloaded.
    const bool saved = detail ? SaveDetailBOM(d, e.key, gridLines(e)) : SaveEngineeringBOM(d, e.key, gridLines(e));
    if (!saved)
        return;
    // The reload keeps the editor as the tab's Save leaves it.
    const QString id = e.id->text(), row = e.row->text();
    // load clears every editor box, so only the hidden ID and row are put back afterwards.
    load(d, e, e.key);
    e.id->setText(id);
    e.row->setText(row);
}

} // namespace oe
