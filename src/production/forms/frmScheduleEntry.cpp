/*
 * Edits the schedule of one date as a whole. The selector combo lists the dates that already have
 * a schedule. Picking one runs LoadSchedule, which clears the form and lets LoadScheduleEntry fill
 * the header fields and the grid; New or ClearForm start a blank schedule with record ID 0. The
 * item fields above the grid act as a staging area: clicking a grid row copies it into them, with
 * its row number in hidden txtRow, and Insert writes them back to that row, or appends when txtRow
 * is empty. Save checks the date against the list and the database before writing, then rebinds
 * the lists and reselects the saved schedule; settingDate_ keeps the code's own date changes from
 * raising the duplicate-date warning.
 */
#include "production/forms/frmScheduleEntry.h"
#include "runtime/forms/Named.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "production/Lines.h"
#include "production/ScheduleGrid.h"
#include "production/ScheduleLists.h"
#include "production/forms/StockFields.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace oe {

namespace {

// Guards both print buttons. It passes the report's permission name to CheckPermission with
// Refusal::ViewReport, and the caller stops when it returns false.
bool mayPrint(const char* permission)
{
    return CheckPermission(db(), QString::fromLatin1(permission), Refusal::ViewReport);
}

} // namespace

frmScheduleEntry::frmScheduleEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Schedule Entry/Edit"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // The date selector; its Click loads the chosen schedule through LoadSchedule, wired at the
    // end of the constructor.
    cmbSelectDate = named(new IdCombo(this), "cmbSelectDate");
    top->addWidget(new QLabel(QStringLiteral("Select Date:"), this));
    top->addWidget(cmbSelectDate);
    top->addStretch();
    outer->addLayout(top);
    // The schedule's ID; empty for a new schedule.
    lblID->setObjectName(QStringLiteral("txtID"));
    lblID->setVisible(false);

    auto* frame = named(new QGroupBox(QStringLiteral("Schedule"), this), "Frame1");
    outer->addWidget(frame, 1);
    auto* f = new QGridLayout(frame);
    auto label = [frame](const char* t) { return new QLabel(QString::fromUtf8(t), frame); };
    dtDate = named(new DatePicker(frame), "dtDate");
    txtNotes = named(new TextBox(frame), "txtNotes");
    txtNotes->setMaxLength(500);
    txtEntered = named(new TextBox(frame), "txtEntered");
    txtEntered->setReadOnly(true);
    f->addWidget(label("Date"), 0, 0);
    f->addWidget(dtDate, 0, 1);
    f->addWidget(label("Entered By"), 0, 2);
    f->addWidget(txtEntered, 0, 3, 1, 3);
    f->addWidget(label("Notes"), 1, 0);
    f->addWidget(txtNotes, 1, 1, 1, 5);

    cmbLine = named(new IdCombo(frame), "cmbLine");
    cmbItem = named(new IdCombo(frame), "cmbItem");
    cmbSize1 = named(new IdCombo(frame), "cmbSize1");
    cmbSize2 = named(new IdCombo(frame), "cmbSize2");
    cmbColor = named(new IdCombo(frame), "cmbColor");
    for (IdCombo* c : {cmbLine, cmbItem, cmbSize1, cmbSize2, cmbColor})
        c->setTypeAhead(true);
    txtQty = named(new TextBox(frame), "txtQty");
    txtQty->setAlignment(Qt::AlignCenter);
    txtQty->setSelectAllOnFocus(true);
    txtItemNote = named(new TextBox(frame), "txtItemNote");
    txtItemNote->setMaxLength(500);
    txtRow = named(new TextBox(frame), "txtRow");
    // Hidden. It holds the grid row the item fields were loaded from, or is empty when they hold a
    // new row; btnInsert_Click reads it to choose between replacing a row and appending one.
    txtRow->setVisible(false);
    // Captions go on layout row 2 and their fields on row 3 in the same column, so Line is column
    // 0 and Qty column 5, matching the span of the notes rows.
    const std::pair<const char*, QWidget*> fields[] = {{"Line", cmbLine},          {"Style", cmbItem},
                                                       {"Body Fabric", cmbSize1},  {"Pillow Fabric", cmbSize2},
                                                       {"Misc.", cmbColor},        {"Qty", txtQty}};
    int col = 0;
    for (const auto& [caption, w] : fields) {
        f->addWidget(label(caption), 2, col);
        f->addWidget(w, 3, col++);
    }
    f->addWidget(label("Notes"), 4, 0);
    f->addWidget(txtItemNote, 4, 1, 1, 5);

    auto* rowButtons = new QHBoxLayout;
    // The row-edit buttons call their handlers directly; Save, the print buttons and the selector
    // go through RunAction.
    btnInsert = addButton("btnInsert", QStringLiteral("Insert"), [this] { btnInsert_Click(); });
    btnRemove = addButton("btnRemove", QStringLiteral("Remove"), [this] { btnRemove_Click(); });
    btnClear = addButton("btnClear", QStringLiteral("Clear"), [this] { ClearItemFields(); });
    btnMoveUp = addButton("btnMoveUp", QStringLiteral("/|\\"), [this] { btnMoveUp_Click(); });
    btnMoveDown = addButton("btnMoveDown", QStringLiteral("\\|/"), [this] { btnMoveDown_Click(); });
    for (QPushButton* b : {btnInsert, btnRemove, btnClear, btnMoveUp, btnMoveDown})
        rowButtons->addWidget(b);
    rowButtons->addStretch();
    f->addLayout(rowButtons, 5, 0, 1, 6);
    vsfgSched = named(new GridView(frame), "vsfgSched");
    f->addWidget(vsfgSched, 6, 0, 1, 6);
    f->setRowStretch(6, 1);

    auto* bottom = new QHBoxLayout;
    // New clears both the schedule header with its grid and the item fields, the same pair
    // ClearForm runs.
    btnNew = addButton("btnNew", QStringLiteral("New"), [this] {
        ResetSchedule();
        ClearItemFields();
    });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnPrintLabels = addButton("btnPrintLabels", QStringLiteral("Print Labels"),
                               [this] { RunAction([this] { btnPrintLabels_Click(); }); });
    btnPrintSchedule = addButton("btnPrintSchedule", QStringLiteral("Print Schedule"),
                                 [this] { RunAction([this] { btnPrintSchedule_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    for (QPushButton* b : {btnNew, btnSave, btnPrintLabels, btnPrintSchedule, btnExit})
        bottom->addWidget(b);
    bottom->addStretch();
    outer->addLayout(bottom);

    connect(cmbSelectDate, &ComboBox::Click, this, [this] { RunAction([this] { LoadSchedule(); }); });
    connect(cmbItem, &ComboBox::Click, this, [this] { RunAction([this] { cmbItem_Click(); }); });
    connect(dtDate, &DatePicker::Change, this, [this] { dtDate_Change(); });
    connect(vsfgSched, &GridView::Click, this, [this] { vsfgSched_Click(); });
}

void frmScheduleEntry::Form_Load()
{
    WaitCursor wait;
    BindScheduleLists();
    // settingDate_ brackets the assignment so dtDate_Change ignores it; otherwise opening the form
    // on a day that already has a schedule would show the Schedule Exists message.
    settingDate_ = true;
    dtDate->setValue(Clock::today());
    settingDate_ = false;
    moveFrame(0, 0);
    SetupEntryGrid(*vsfgSched->grid());
    RenumberEntryGrid(*vsfgSched->grid());
}

void frmScheduleEntry::fillList(IdCombo* box, const std::vector<NamedId>& list)
{
    // Clears first, so each call replaces the whole list; entries keep the order of the vector.
    box->Clear();
    for (const NamedId& n : list)
        box->AddItem(n.Name, n.ID);
}

void frmScheduleEntry::BindScheduleLists()
{
    // Only the selector, line and style lists are filled here; the two fabric lists and the misc
    // list depend on the style and are filled by cmbItem_Click.
    fillList(cmbSelectDate, ScheduleDateList(db()));
    cmbLine->Clear();
    for (const LineListEntry& l : LineList(db()))
        cmbLine->AddItem(l.Name, l.ID);
    cmbItem->Clear();
    for (const ScheduleStyle& s : ScheduleStyles(db()))
        cmbItem->AddItem(s.Name, s.ID);
}

void frmScheduleEntry::cmbItem_Click()
{
    // With no style chosen, the fabric and misc lists keep whatever they held.
    if (cmbItem->ListIndex() < 0)
        return;
    // The choices are fetched under StyleChoiceRule::PricedSkus and replace all three lists
    // wholesale.
    const StyleChoices c = ChoicesOfStyle(db(), cmbItem->SelectedID(), StyleChoiceRule::PricedSkus);
    fillList(cmbSize1, c.bodyFabrics);
    fillList(cmbSize2, c.pillowFabrics);
    fillList(cmbColor, c.misc);
}

void frmScheduleEntry::ResetSchedule()
{
    // Bracketed as in Form_Load, so resetting to today raises no warning.
    settingDate_ = true;
    dtDate->setValue(Clock::today());
    settingDate_ = false;
    txtNotes->setText(QString());
    txtEntered->setText(QString());
    // Record ID 0 marks a new schedule: isNewRecord then blocks printing, and btnSave_Click treats
    // any listed schedule on the date as a clash.
    setRecordID(0);
    SetupEntryGrid(*vsfgSched->grid());
    RenumberEntryGrid(*vsfgSched->grid());
    dtDate->setFocus();
}

void frmScheduleEntry::ClearItemFields()
{
    for (IdCombo* c : {cmbLine, cmbItem, cmbSize1, cmbSize2, cmbColor})
        c->setListIndex(-1);
    txtQty->setText(QStringLiteral("0"));
    txtItemNote->setText(QString());
    // An empty txtRow makes the next Insert append rather than overwrite a row.
    txtRow->setText(QString());
}

void frmScheduleEntry::LoadSchedule()
{
    // Resets first, so a cleared selection or a schedule that does not load leaves a blank new
    // schedule rather than the previous one's fields.
    ResetSchedule();
    ClearItemFields();
    if (cmbSelectDate->ListIndex() < 0)
        return;
    // LoadScheduleEntry fills the grid itself and returns the header; on nullopt the reset form
    // stays as it is.
    const std::optional<ScheduleHeader> h = LoadScheduleEntry(db(), cmbSelectDate->SelectedID(), *vsfgSched->grid());
    if (!h)
        return;
    // Bracketed so that showing the loaded schedule's own date, which is in the list, does not
    // report it as taken.
    settingDate_ = true;
    dtDate->setValue(h->date);
    settingDate_ = false;
    txtNotes->setText(h->notes);
    txtEntered->setText(h->entered);
    setRecordID(h->id);
}

int frmScheduleEntry::dateEntry(const QDate& d) const
{
    // Matches on the list's display text as built by ScheduleDateText and returns the first match.
    const QString text = ScheduleDateText(d);
    for (int i = 0; i < cmbSelectDate->ListCount(); ++i)
        if (cmbSelectDate->List(i) == text)
            return i;
    return -1;
}

void frmScheduleEntry::showScheduleExists()
{
    MsgBox(QStringLiteral("There is a schedule already entered for this date. You cannot add a new schedule for this "
                          "date, you must edit the existing one."),
           MsgButtons::OK, MsgIcon::None, QStringLiteral("Schedule Exists"));
}

void frmScheduleEntry::dtDate_Change()
{
    if (settingDate_)
        return;
    // Only warns; the picked date stays, and btnSave_Click refuses it at save time.
    if (dateEntry(dtDate->Value()) >= 0)
        showScheduleExists();
}

void frmScheduleEntry::btnInsert_Click()
{
    const StockEntry e = ReadStockFields({cmbLine, cmbItem, cmbSize1, cmbSize2, cmbColor, txtQty, txtItemNote});
    if (!StockEntryComplete(e))
        return;
    // Gives 0 when txtRow is empty, otherwise the row vsfgSched_Click recorded; for example "3"
    // gives 3, and PutEntryRow writes to that row.
    const int editRow = txtRow->text().isEmpty() ? 0 : txtRow->text().toInt();
    PutEntryRow(*vsfgSched->grid(), editRow, e);
    // Cleared after writing, so txtRow is empty and the next Insert starts a new row.
    ClearItemFields();
    cmbLine->setFocus();
}

void frmScheduleEntry::btnRemove_Click()
{
    Grid& g = *vsfgSched->grid();
    const int r = g.Row();
    // Row 0 is the header row; nothing is removed unless a data row is current.
    if (r < 1 || r >= g.Rows())
        return;
    if (MsgBox(QStringLiteral("Are you sure you want to remove the selected row?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Delete Confirmation")) != MsgResult::Yes)
        return;
    g.RemoveItem(r);
    // Renumbered after removal, as after any change to the set of rows. The fields are cleared
    // because txtRow may now name a different row.
    RenumberEntryGrid(g);
    ClearItemFields();
}

void frmScheduleEntry::moveRow(bool up)
{
    Grid& g = *vsfgSched->grid();
    // MoveEntryRow reports OtherLine when the neighbouring row belongs to another line, so rows
    // only reorder within their line.
    switch (MoveEntryRow(g, g.Row(), up)) {
    case EntryMove::Nothing: return;
    case EntryMove::OtherLine:
        MsgBox(up ? QStringLiteral("You cannot move this row up because it is a different Line.")
                  : QStringLiteral("You cannot move this row down because it is a different Line."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Cannot Move"));
        return;
    case EntryMove::Moved: break;
    }
    // After a move, txtRow may name another row, so the staged fields are dropped.
    ClearItemFields();
}

void frmScheduleEntry::vsfgSched_Click()
{
    const Grid& g = *vsfgSched->grid();
    const int r = g.Row();
    // A click on the header row or below the last row empties the staging fields.
    if (r < 1 || r >= g.Rows()) {
        ClearItemFields();
        return;
    }
    // setText returns false when its text is not in the combo's list, and && stops at the first
    // such field.
    const bool listed = cmbLine->setText(g.TextMatrix(r, EntryCol::Line)) &&
                        cmbItem->setText(g.TextMatrix(r, EntryCol::Style)) &&
                        cmbSize1->setText(g.TextMatrix(r, EntryCol::Size1)) &&
                        cmbSize2->setText(g.TextMatrix(r, EntryCol::Size2)) &&
                        cmbColor->setText(g.TextMatrix(r, EntryCol::Misc));
    if (!listed) {
        MsgBox(QStringLiteral("The Selected style is not in the list because it has a price of $0, you must edit the "
                              "style and then try again."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Style Price"));
        return;
    }
    txtQty->setText(g.TextMatrix(r, EntryCol::Qty));
    txtItemNote->setText(g.TextMatrix(r, EntryCol::Notes));
    // Recording the row makes the next Insert overwrite this row instead of appending.
    txtRow->setText(QString::number(r));
}

void frmScheduleEntry::btnSave_Click()
{
    // The date list may be out of date: the save checks the date again
    // against the database.
    const int entry = dateEntry(dtDate->Value());
    // A listed schedule on this date blocks the save unless it is the one being edited. A new
    // schedule has ID 0, so any listed entry on its date blocks it.
    if (entry >= 0 && cmbSelectDate->ItemID(entry) != RecordID()) {
        showScheduleExists();
        return;
    }
    // SaveScheduleEntry checks the database as well and reports dateTaken when another schedule
    // holds the date.
    const EntrySaveResult r = SaveScheduleEntry(db(), RecordID(), dtDate->Value(), txtNotes->text(),
                                                *vsfgSched->grid(), MainMod::CurrentUserName);
    if (r.dateTaken) {
        showScheduleExists();
        return;
    }
    // Rebinding adds a newly saved date to the selector; SelectID then points the selector at the
    // saved schedule.
    BindScheduleLists();
    cmbSelectDate->SelectID(r.scheduleId);
}

void frmScheduleEntry::btnPrintLabels_Click()
{
    // A new schedule has no stored ID to print, so both print buttons do nothing until it is
    // saved.
    if (!mayPrint("Schedule Labels Report") || isNewRecord())
        return;
    Actions::run(QStringLiteral("PrintStyleTickets"), {QString::number(RecordID()), true});
}

void frmScheduleEntry::btnPrintSchedule_Click()
{
    if (!mayPrint("Schedule Report") || isNewRecord())
        return;
    Actions::run(QStringLiteral("ShowScheduleEntryReport"), {QString::number(RecordID()), true});
}

} // namespace oe
