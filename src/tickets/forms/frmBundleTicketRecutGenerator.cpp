/*
 * Builds the recut screen. The style combo fills the body fabric, pillow fabric and misc combos,
 * and once all four have a selection LoadGrid lists the ticket definitions, each with a Print tick
 * box. Printing gathers the ticked rows and the header fields into a RecutBatch, saves it with
 * SaveRecutBatch, prints the saved batch's labels and clears the screen. LoadMasterTicket fills
 * the screen from a saved recut and ticks its saved definitions. Grid row 0 is a header that
 * ResetGrid writes and FormatGrid then fixes, so data rows start at 1 and ResetGrid must run
 * before FormatGrid.
 */
#include "tickets/forms/frmBundleTicketRecutGenerator.h"
#include "runtime/forms/Named.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"
#include "tickets/Recuts.h"
#include "tickets/forms/TicketScreens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

namespace {
// Count is 5, the number of columns; it sets the column count and the AutoSize range.
enum RecutCol { Print = 0, ID, Type, Description, Rate, Count };

// Clears the combo first, so options from an earlier style never remain; each option keeps its ID
// for SelectedID.
void fillCombo(IdCombo* box, const std::vector<RecutOption>& options)
{
    box->Clear();
    for (const RecutOption& o : options)
        box->AddItem(o.name, o.id);
}
} // namespace

frmBundleTicketRecutGenerator::frmBundleTicketRecutGenerator(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Bundle Ticket Generator - Recuts"));
    auto* outer = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Puts the label at (row, col) and the combo in the next column.
    auto combo = [&](const char* name, const char* label, int row, int col) {
        auto* c = named(new IdCombo(this), name);
        g->addWidget(new QLabel(QString::fromLatin1(label), this), row, col);
        g->addWidget(c, row, col + 1);
        return c;
    };
    // With no label the box is hidden and never placed in the layout. txtYards and txtMasterID are
    // built this way and only carry values to and from the batch.
    auto box = [&](const char* name, const char* label, int row, int col) {
        auto* b = named(new TextBox(this), name);
        if (label) {
            g->addWidget(new QLabel(QString::fromLatin1(label), this), row, col);
            g->addWidget(b, row, col + 1);
        } else {
            b->setVisible(false);
        }
        return b;
    };
    cmbStyle = combo("cmbStyle", "Style", 0, 0);
    cmbBodyFabric = combo("cmbBodyFabric", "Body Fabric", 1, 0);
    cmbPillowFabric = combo("cmbPillowFabric", "Pillow Fabric", 2, 0);
    cmbMisc = combo("cmbMisc", "Misc.", 3, 0);
    txtQty = box("txtQty", "Qty", 0, 2);
    txtSchedule = box("txtSchedule", "Schedule:", 1, 2);
    txtPattern = box("txtPattern", "Pattern:", 2, 2);
    txtLine = box("txtLine", "Line:", 3, 2);
    cmbReason = combo("cmbReason", "Reason:", 2, 4);
    txtYards = box("txtYards", nullptr, 0, 0);
    txtMasterID = box("txtMasterID", nullptr, 0, 0);
    outer->addLayout(g);
    btnClear = addButton("btnClear", QStringLiteral("Clear All"), [this] { RunAction([this] { btnClear_Click(); }); });
    btnReprintTickets = addButton("btnReprintTickets", QStringLiteral("RePrint Tickets"),
                                  [this] { RunAction([this] { btnReprintTickets_Click(); }); });
    btnPrintTickets = addButton("btnPrintTickets", QStringLiteral("Print Tickets"),
                                [this] { RunAction([this] { btnPrintTickets_Click(); }); });
    btnSelectAll = addButton("btnSelectAll", QStringLiteral("Select All"), [this] { btnSelectAll_Click(); });
    btnSelectNone = addButton("btnSelectNone", QStringLiteral("Select None"), [this] { btnSelectNone_Click(); });
    vsfgItems =
        AddButtonsAndGrid(outer, this, {btnClear, btnReprintTickets, btnPrintTickets, btnSelectAll, btnSelectNone});
    // Reprint stays disabled until a grid is loaded or a saved recut is opened.
    btnReprintTickets->setEnabled(false);

    // A style click refills the three option lists, while a click on any option list only reloads
    // the grid.
    connect(cmbStyle, &ComboBox::Click, this, [this] { RunAction([this] { cmbStyle_Click(); }); });
    for (IdCombo* c : {cmbBodyFabric, cmbPillowFabric, cmbMisc})
        connect(c, &ComboBox::Click, this, [this] { RunAction([this] { LoadGrid(); }); });
    Grid* grid = vsfgItems->grid();
    grid->setEditable(true);
    // Every column except Print refuses editing, so only the tick boxes can change.
    connect(grid, &Grid::BeforeEdit, this, [](int, int col, bool& cancel) { cancel = col != RecutCol::Print; });
    ResetGrid();
    FormatGrid();
}

void frmBundleTicketRecutGenerator::Form_Load()
{
    moveFrame(0, 0);
    // The three option combos stay empty until a style is clicked.
    fillCombo(cmbStyle, RecutStyles(db()));
    fillCombo(cmbReason, RecutReasons(db()));
}

void frmBundleTicketRecutGenerator::cmbStyle_Click()
{
    // With a blank style the option lists keep their old items, but LoadGrid still runs and shows
    // only the header unless all four combos have a selection.
    if (!cmbStyle->Text().isEmpty()) {
        const RecutOptions o = RecutOptionsOf(db(), cmbStyle->SelectedID());
        fillCombo(cmbBodyFabric, o.bodyFabrics);
        fillCombo(cmbPillowFabric, o.pillowFabrics);
        fillCombo(cmbMisc, o.miscs);
    }
    LoadGrid();
}

void frmBundleTicketRecutGenerator::LoadGrid()
{
    // The grid is reset every time, so an incomplete selection leaves the header alone.
    ResetGrid();
    if (cmbStyle->ListIndex() >= 0 && cmbBodyFabric->ListIndex() >= 0 && cmbPillowFabric->ListIndex() >= 0 &&
        cmbMisc->ListIndex() >= 0) {
        const RecutDefinitions d = RecutDefinitionsOf(db(), cmbStyle->SelectedID(), cmbBodyFabric->SelectedID(),
                                                      cmbPillowFabric->SelectedID(), cmbMisc->SelectedID());
        Grid* g = vsfgItems->grid();
        // Every row starts ticked. A group with definitionId 0 gets blank ID and Rate cells, so no
        // saved definition can match it.
        for (const TicketGroup& t : d.rows)
            g->AddCells({QStringLiteral("True"), t.definitionId ? QString::number(t.definitionId) : QString(), t.type,
                         t.description, t.definitionId ? CStr(t.rate) : QString()});
        // Pattern and yards are overwritten only when a definition set was found; otherwise the
        // earlier values stay.
        if (d.found) {
            txtPattern->setText(d.pattern);
            txtYards->setText(CStr(d.yards));
        }
    }
    FormatGrid();
    // This is enabled even without a master ID; the click handler then does nothing.
    btnReprintTickets->setEnabled(true);
}

void frmBundleTicketRecutGenerator::LoadMasterTicket(const QString& masterID)
{
    txtMasterID->setText(masterID);
    const SavedRecut s = SavedRecutOf(db(), qint64(ToDouble(masterID)));
    if (s.found) {
        cmbStyle->SelectID(s.styleId);
        cmbBodyFabric->SelectID(s.bodyFabricId);
        cmbPillowFabric->SelectID(s.pillowFabricId);
        cmbMisc->SelectID(s.miscId);
        txtQty->setText(CStr(s.qty));
        txtPattern->setText(s.pattern);
        cmbReason->SelectID(s.reasonId);
        txtLine->setText(s.line);
        txtYards->setText(CStr(s.yards));
    }
    // Everything is unticked first, so only the saved definitions end up ticked.
    tickAll(false);
    Grid* g = vsfgItems->grid();
    // Each saved definition ticks the first row whose ID cell matches. For example, definitions
    // {12, 15} tick the rows showing "12" and "15", and a definition with no matching row is
    // skipped.
    for (qint64 def : s.definitions)
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, RecutCol::ID) == QString::number(def)) {
                g->setTextMatrix(r, RecutCol::Print, QStringLiteral("True"));
                break;
            }
    // The schedule is filled only when the saved recut has definitions.
    if (!s.definitions.empty())
        txtSchedule->setText(s.schedule);
    btnReprintTickets->setEnabled(true);
}

void frmBundleTicketRecutGenerator::btnReprintTickets_Click()
{
    if (!txtMasterID->text().isEmpty())
        PrintBatchLabels(db(), qint64(ToDouble(txtMasterID->text())));
}

void frmBundleTicketRecutGenerator::btnPrintTickets_Click()
{
    const Grid& g = *vsfgItems->grid();
    // Rows() <= 1 means only the header is shown; all five combos, including the reason, must also
    // have a selection.
    if (g.Rows() <= 1 || cmbMisc->ListIndex() < 0 || cmbPillowFabric->ListIndex() < 0 ||
        cmbBodyFabric->ListIndex() < 0 || cmbStyle->ListIndex() < 0 || cmbReason->ListIndex() < 0) {
        MsgBox(QStringLiteral("You must select a Reason and Style/Fabric with Tickets before creating Bundle Tickets."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Nothing To Print"));
        return;
    }
    // The master ID on screen goes with the void warning, and a false result stops before anything
    // is saved.
    if (!RegenerationConfirmed(txtMasterID->text(),
                               QStringLiteral("This will void all previous tickets for this recut and generate new "
                                              "ones. Are you sure you want to continue?")))
        return;
    RecutBatch b;
    b.masterId = qint64(ToDouble(txtMasterID->text()));
    b.reasonId = cmbReason->SelectedID();
    b.styleId = cmbStyle->SelectedID();
    b.bodyFabricId = cmbBodyFabric->SelectedID();
    b.pillowFabricId = cmbPillowFabric->SelectedID();
    b.miscId = cmbMisc->SelectedID();
    b.style = cmbStyle->Text();
    b.reason = cmbReason->Text();
    b.pattern = txtPattern->text();
    b.schedule = txtSchedule->text();
    b.line = txtLine->text();
    b.qty = ToDouble(txtQty->text());
    b.yards = ToDouble(txtYards->text());
    // Only ticked data rows go into the batch, each with its hidden ID, type, description and
    // rate.
    for (int r = 1; r < g.Rows(); ++r)
        if (g.IsChecked(r, RecutCol::Print))
            b.ticked.push_back({qint64(ToDouble(g.TextMatrix(r, RecutCol::ID))), g.TextMatrix(r, RecutCol::Type),
                                g.TextMatrix(r, RecutCol::Description), ToDouble(g.TextMatrix(r, RecutCol::Rate)), 0,
                                0});
    SaveTicketsOutcome out;
    {
        WaitCursor wait;
        out = SaveRecutBatch(db(), b, MainMod::CurrentUserName);
    }
    // An AlreadyVoid result keeps the screen as it is and prints nothing.
    if (out.result == SaveTicketsResult::AlreadyVoid) {
        ShowRegeneratedElsewhere(QStringLiteral("recut"));
        return;
    }
    // Labels come from the master ID that the save returned, which may differ from the hidden ID
    // the batch was saved with.
    PrintBatchLabels(db(), out.masterId);
    clearScreen();
    cmbStyle->setFocus();
}

void frmBundleTicketRecutGenerator::btnClear_Click()
{
    clearScreen();
    // Only the Clear button disables reprint; clearScreen after a print leaves the button enabled,
    // but with no master ID it does nothing.
    btnReprintTickets->setEnabled(false);
}

void frmBundleTicketRecutGenerator::clearScreen()
{
    for (IdCombo* c : {cmbStyle, cmbBodyFabric, cmbPillowFabric, cmbMisc, cmbReason}) {
        // The blocker stops the combo from emitting signals while its index is reset, so clearing
        // does not reload lists or the grid.
        const QSignalBlocker quiet(c);
        c->setCurrentIndex(-1);
    }
    for (TextBox* t : {txtQty, txtPattern, txtYards, txtSchedule, txtMasterID, txtLine})
        t->setText(QString());
    ResetGrid();
    FormatGrid();
}

void frmBundleTicketRecutGenerator::ResetGrid()
{
    Grid* g = vsfgItems->grid();
    // Fixed rows drop to 0 before the row count does, so row 0 can be removed and written again as
    // the header; FormatGrid sets it fixed again.
    g->setFixedRows(0);
    g->setRows(0);
    g->setCols(RecutCol::Count);
    g->AddCells({QStringLiteral("Print"), QStringLiteral("ID"), QStringLiteral("Ticket Type"),
                 QStringLiteral("Description"), QStringLiteral("Rate")});
}

void frmBundleTicketRecutGenerator::FormatGrid()
{
    Grid* g = vsfgItems->grid();
    // Rates show thousands separators and two decimals; for example, 1234.5 shows as 1,234.50.
    g->setColFormat(RecutCol::Rate, QStringLiteral("#,##0.00"));
    g->setFixedCols(0);
    g->setColDataType(RecutCol::Print, GridDataType::Boolean);
    // The ID column is only hidden, so LoadMasterTicket and printing can still read it.
    g->setColHidden(RecutCol::ID, true);
    g->AutoSize(0, RecutCol::Count - 1);
    g->setFixedRows(1);
}

// Writes "True" or "False" into the Print cell of each data row and leaves the header alone.
void frmBundleTicketRecutGenerator::tickAll(bool on)
{
    Grid* g = vsfgItems->grid();
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, RecutCol::Print, on ? QStringLiteral("True") : QStringLiteral("False"));
}

} // namespace oe
