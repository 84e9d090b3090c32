/*
 * Runs the bundle ticket generator. Each scanned cut schedule item barcode adds its rows to the
 * grid, the user adjusts this-run and kit quantities, and Print Tickets saves the grid as a batch
 * and prints its labels. The hidden master ID box holds the batch being worked on. It is empty for
 * a new batch, set by LoadMasterTicket when a saved batch is reopened, and cleared after a
 * successful print or Clear All. The style, pattern, schedule and line boxes come from the first
 * row put into an empty grid. The totals are recomputed from the grid after every scan, edit and
 * removal.
 */
#include "tickets/forms/frmBundleTicketGenerator.h"
#include "runtime/forms/Named.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"
#include "stock/forms/ScanBox.h"
#include "tickets/BundleTickets.h"
#include "tickets/forms/TicketScreens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

namespace {
const QString kInvalidScan = QStringLiteral("Invalid Scan");
const QString kInvalidQuantity = QStringLiteral("Invalid Quantity");
// Shown both when an edit breaks the limit and when the save refuses a row for it.
const QString kOverQuantity =
    QStringLiteral("You cannot enter a quantity greater than schedule quantity less previously run/kit quantity.");
} // namespace

frmBundleTicketGenerator::frmBundleTicketGenerator(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Bundle Ticket Generator"));
    auto* outer = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    // Every box except txtScan is disabled; a box with no label is created but kept out of the
    // layout.
    auto box = [&](const char* name, const char* label, int row, int col) {
        auto* b = named(new TextBox(this), name);
        if (label) {
            boxes->addWidget(new QLabel(QString::fromLatin1(label), this), row, col);
            boxes->addWidget(b, row, col + 1);
        }
        if (std::string_view(name) != "txtScan")
            b->setEnabled(false);
        return b;
    };
    txtScan = box("txtScan", "Scan Cut:", 0, 0);
    txtStyle = box("txtStyle", "Style:", 0, 2);
    txtPattern = box("txtPattern", "Pattern:", 0, 4);
    txtSchedule = box("txtSchedule", "Schedule:", 1, 0);
    txtLine = box("txtLine", "Line:", 1, 2);
    txtTotalQty = box("txtTotalQty", "Total Qty:", 1, 4);
    txtTotalKits = box("txtTotalKits", "Total Kits:", 1, 6);
    // The hidden txtMasterID holds the batch ID; empty text marks a new batch.
    txtMasterID = box("txtMasterID", nullptr, 0, 0);
    txtMasterID->setVisible(false);
    outer->addLayout(boxes);
    btnPrintTickets = addButton("btnPrintTickets", QStringLiteral("Print Tickets"),
                                [this] { RunAction([this] { btnPrintTickets_Click(); }); });
    btnRemoveScan = addButton("btnRemoveScan", QStringLiteral("Remove Scan"),
                              [this] { RunAction([this] { btnRemoveScan_Click(); }); });
    btnReprintTickets = addButton("btnReprintTickets", QStringLiteral("RePrint Tickets"),
                                  [this] { RunAction([this] { btnReprintTickets_Click(); }); });
    btnClear = addButton("btnClear", QStringLiteral("Clear All"), [this] { RunAction([this] { btnClear_Click(); }); });
    vsfgItems = AddButtonsAndGrid(outer, this, {btnPrintTickets, btnRemoveScan, btnReprintTickets, btnClear});
    // Reprint starts disabled and is enabled only once a saved batch is loaded.
    btnReprintTickets->setEnabled(false);
    setFocusProxy(txtScan);

    OnScanEnter(txtScan, [this](const QString& text) { RunAction([this, text] { ScanText(text); }); });
    Grid* g = vsfgItems->grid();
    g->setEditable(true);
    connect(g, &Grid::BeforeEdit, this, [g](int row, int col, bool& cancel) {
        // Row 0 is the header; in data rows only the this-run and kit quantities can be edited.
        cancel = row < 1 || (col != TicketCol::ThisQty && col != TicketCol::KitQty);
    });
    connect(g, &Grid::AfterEdit, this, [this, g](int row, int col) {
        // The row is checked as edited. If it breaks the limit, the edited cell is set back to 0,
        // whichever of the two quantities it was.
        if (TicketRowOverQuantity(TicketRowAt(*g, row))) {
            MsgBox(kOverQuantity, MsgButtons::OK, MsgIcon::None, kInvalidQuantity);
            g->setTextMatrix(row, col, QStringLiteral("0"));
        }
        const QString kitId = g->TextMatrix(row, TicketCol::KitID);
        // A kit quantity needs a kit. If the kit ID is empty or 0, the kit quantity is reset to 0
        // even if the check above already reset it.
        if (col == TicketCol::KitQty && (kitId.isEmpty() || kitId == QLatin1String("0"))) {
            MsgBox(QStringLiteral("You cannot enter a kit quantity for this item because there are no kits associated "
                                  "with the Style/Fabric Combo."),
                   MsgButtons::OK, MsgIcon::None, kInvalidQuantity);
            g->setTextMatrix(row, TicketCol::KitQty, QStringLiteral("0"));
        }
        UpdateTotals();
    });
    ResetItemGrid();
    FormatItemGrid();
}

void frmBundleTicketGenerator::Form_Load()
{
    moveFrame(0, 0);
    txtScan->setFocus();
}

void frmBundleTicketGenerator::ScanText(const QString& text)
{
    // Upper-casing accepts a lower-case prefix. For example, si1234 becomes SI1234, and schedule
    // item 1234 is looked up.
    const QString scan = text.toUpper();
    // The box is cleared and refocused before the lookup, so the next scan lands in it even after
    // an error message.
    txtScan->setText(QString());
    txtScan->setFocus();
    if (scan.startsWith(QLatin1String("SI")))
        AddScheduleItemScan(scan.mid(2));
    else
        MsgBox(QStringLiteral("Invalid BC Scanned. You must scan a Cut Schedule Item BC."), MsgButtons::OK,
               MsgIcon::None, kInvalidScan);
}

void frmBundleTicketGenerator::AddScheduleItemScan(const QString& siid)
{
    // A scan of just SI gives an empty ID and is ignored without a message.
    if (siid.isEmpty())
        return;
    const ScanRows found = ScheduleItemScanRows(db(), siid);
    if (found.status == ScanLookup::NotFound) {
        MsgBox(QStringLiteral("Invalid BC Scanned."), MsgButtons::OK, MsgIcon::None, kInvalidScan);
        return;
    }
    if (found.status == ScanLookup::NoneLeft) {
        MsgBox(QStringLiteral("No Items left to Cut for this item."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("No Items Left to Cut"));
        return;
    }
    Grid* g = vsfgItems->grid();
    for (const TicketBatchRow& r : found.rows) {
        // Rows whose schedule item is already in the grid are skipped, so scanning the same
        // barcode twice adds nothing.
        if (TicketGridHasSIID(*g, r.siid))
            continue;
        // The header boxes are filled only from the first row entering an empty grid; later scans
        // leave them as they are.
        if (g->Rows() <= 1)
            fillHeader(r.style, r.pattern, r.schedule, r.line);
        AppendTicketRow(*g, r);
    }
    FormatItemGrid();
    UpdateTotals();
}

void frmBundleTicketGenerator::LoadMasterTicket(const QString& masterID)
{
    txtMasterID->setText(masterID);
    ResetItemGrid();
    Grid* g = vsfgItems->grid();
    // The batch ID text is converted through a double to an integer ID.
    const auto rows = SavedBatchRows(db(), qint64(ToDouble(masterID)));
    for (const TicketBatchRow& r : rows) {
        if (g->Rows() <= 1)
            fillHeader(r.style, r.pattern, r.schedule, r.line);
        AppendTicketRow(*g, r);
    }
    FormatItemGrid();
    UpdateTotals();
    // Reprint is enabled only here, so it is offered only for a batch loaded from the database.
    btnReprintTickets->setEnabled(true);
}

void frmBundleTicketGenerator::btnPrintTickets_Click()
{
    const Grid& g = *vsfgItems->grid();
    // Rows() counts the header, so a value of 1 or less means there are no data rows.
    if (g.Rows() <= 1) {
        MsgBox(QStringLiteral("You must scan 1 or more Schedule Items before createing Bundle Tickets."), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Nothing To Print"));
        return;
    }
    TicketBatch batch;
    batch.masterId = qint64(ToDouble(txtMasterID->text()));
    // For a reopened batch the user must agree to void its tickets; answering No leaves the grid
    // untouched.
    if (!RegenerationConfirmed(txtMasterID->text(),
                               QStringLiteral("This will void all previous tickets for these Schedule Items and "
                                              "generate new ones. Are you sure you want to continue?")))
        return;
    batch.style = txtStyle->text();
    batch.pattern = txtPattern->text();
    batch.schedule = txtSchedule->text();
    batch.line = txtLine->text();
    // Data rows are read in grid order, starting after the header.
    for (int r = 1; r < g.Rows(); ++r)
        batch.rows.push_back(TicketRowAt(g, r));
    SaveTicketsOutcome out;
    {
        // The wait cursor lasts only for the save, so it is gone before any message box appears.
        WaitCursor wait;
        out = SaveTicketBatch(db(), batch, MainMod::CurrentUserName);
    }
    // On any outcome except Saved, the grid is kept so the user can correct it; OverQuantity names
    // the offending schedule item.
    switch (out.result) {
    case SaveTicketsResult::AlreadyVoid:
        ShowRegeneratedElsewhere(QStringLiteral("batch"));
        return;
    case SaveTicketsResult::OverQuantity:
        MsgBox(kOverQuantity + QStringLiteral(" (SI%1)").arg(out.siid), MsgButtons::OK, MsgIcon::None, kInvalidQuantity);
        return;
    case SaveTicketsResult::Empty:
        return;
    case SaveTicketsResult::Saved:
        break;
    }
    // Labels are printed for the batch ID the save returns, not for the one in the text box.
    PrintBatchLabels(db(), out.masterId);
    clearBoxes();
    ResetItemGrid();
    FormatItemGrid();
    txtScan->setFocus();
}

void frmBundleTicketGenerator::btnRemoveScan_Click()
{
    // The saved batch keeps the row until it is printed again.
    if (RemoveSelectedRow(*vsfgItems->grid()))
        UpdateTotals();
}

void frmBundleTicketGenerator::btnReprintTickets_Click()
{
    // Without a loaded batch ID there is nothing to reprint.
    if (txtMasterID->text().isEmpty())
        return;
    PrintBatchLabels(db(), qint64(ToDouble(txtMasterID->text())));
}

void frmBundleTicketGenerator::btnClear_Click()
{
    clearBoxes();
    ResetItemGrid();
    FormatItemGrid();
    txtScan->setFocus();
}

void frmBundleTicketGenerator::clearBoxes()
{
    // Clearing the hidden batch ID as well makes the next print save a new batch.
    for (TextBox* b : {txtTotalQty, txtTotalKits, txtStyle, txtPattern, txtSchedule, txtLine, txtMasterID})
        b->setText(QString());
    btnReprintTickets->setEnabled(false);
}

void frmBundleTicketGenerator::fillHeader(const QString& style, const QString& pattern, const QString& schedule,
                                          const QString& line)
{
    txtStyle->setText(style);
    txtPattern->setText(pattern);
    txtSchedule->setText(schedule);
    txtLine->setText(line);
}

void frmBundleTicketGenerator::ResetItemGrid() { ResetTicketGrid(*vsfgItems->grid()); }

void frmBundleTicketGenerator::FormatItemGrid()
{
    Grid* g = vsfgItems->grid();
    // No columns are fixed; only row 0 is kept as a fixed header.
    g->setFixedCols(0);
    for (int c = 0; c < TicketCol::Count; ++c) {
        // This test relies on the TicketCol order. Every column up to Style, the columns from
        // Pattern through Sched, and the previous and current kit quantities are centred.
        const bool centred = c <= TicketCol::Style || (c >= TicketCol::Pattern && c <= TicketCol::Sched) ||
                             c == TicketCol::PrevKitQty || c == TicketCol::KitQty;
        g->setColAlignment(c, centred ? GridAlign::Center : GridAlign::General);
        g->setFixedAlignment(c, centred ? GridAlign::Center : GridAlign::General);
        // The ID columns from StyleID through ItemDetailAutoID, and KitID, stay in the grid but
        // are hidden.
        g->setColHidden(c, (c >= TicketCol::StyleID && c <= TicketCol::ItemDetailAutoID) || c == TicketCol::KitID);
    }
    g->AutoSize(0, TicketCol::Count - 1);
    g->setFixedRows(1);
}

void frmBundleTicketGenerator::UpdateTotals()
{
    const Grid& g = *vsfgItems->grid();
    // Totals are summed from the grid's current rows each time rather than kept as running counts.
    std::vector<TicketBatchRow> rows;
    for (int r = 1; r < g.Rows(); ++r)
        rows.push_back(TicketRowAt(g, r));
    const TicketTotals t = TicketGridTotals(rows);
    txtTotalQty->setText(QString::number(t.qty));
    txtTotalKits->setText(QString::number(t.kits));
    // With no data rows left, the header boxes are emptied so that the next scan fills them again.
    if (rows.empty())
        fillHeader({}, {}, {}, {});
}

} // namespace oe
