/*
 * Builds the frame ticket generator in two modes. With allTypes true, five print check boxes pick
 * the ticket kinds (frmFrameTicketGenerator); with it false, one ticket type combo does
 * (frmFrameTicketGenerator2). A "PO" barcode scan lists that purchase order's lines, the ThisQty
 * column is edited and capped at what is left to print, and printing saves the batch on screen
 * with SaveFrameTicketBatch, prints the saved batch and clears the screen. LoadMasterTicket fills
 * the grid from a saved batch and enables reprint, and the hidden txtMasterID marks which saved
 * batch is on screen.
 */
#include "tickets/forms/frmFrameTicketGenerator.h"
#include "runtime/forms/Named.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "purchasing/PurchaseOrders.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"
#include "stock/forms/ScanBox.h"
#include "tickets/FrameTickets.h"
#include "tickets/forms/TicketScreens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

namespace {
const QString kInvalidScan = QStringLiteral("Invalid Scan");
const QString kInvalidQuantity = QStringLiteral("Invalid Quantity");
const QString kOverQuantity = QStringLiteral(
    "You cannot enter a quantity greater than received quantity less previously printed quantity.");
// Object name and caption for each check box; index k matches b.ticked[k] in batchOnScreen.
const char* const kBoxes[5][2] = {{"chkPrintFrameTickets", "Print Frame Tickets"},
                                  {"chkPrintSubUpTickets", "Print Sub-Up Tickets"},
                                  {"chkPrintTNutTickets", "Print T-Nut Tickets"},
                                  {"chkPrintClipTickets", "Print Clip Tickets"},
                                  {"chkPrintShootOnTickets", "Print Shoot On Tickets"}};
} // namespace

FrameTicketGeneratorForm::FrameTicketGeneratorForm(bool allTypes, QWidget* parent) : Form(parent), allTypes_(allTypes)
{
    setWindowTitle(QStringLiteral("Frame Ticket Generator"));
    auto* outer = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    // cmbTicketType is created only when allTypes_ is false, and ticketType() and the other users
    // test it before use.
    if (allTypes_) {
        auto* row = new QHBoxLayout;
        for (int k = 0; k < 5; ++k) {
            chkPrint[k] = named(new CheckBox(QString::fromLatin1(kBoxes[k][1]), this), kBoxes[k][0]);
            row->addWidget(chkPrint[k]);
        }
        row->addStretch();
        outer->addLayout(row);
    } else {
        cmbTicketType = named(new ComboBox(this), "cmbTicketType");
        boxes->addWidget(new QLabel(QStringLiteral("Ticket Type:"), this), 0, 0);
        boxes->addWidget(cmbTicketType, 0, 1);
    }
    // Each box goes on row 1, with the label at col and the box in the column after it.
    auto box = [&](const char* name, const char* label, int col) {
        auto* b = named(new TextBox(this), name);
        boxes->addWidget(new QLabel(QString::fromLatin1(label), this), 1, col);
        boxes->addWidget(b, 1, col + 1);
        return b;
    };
    txtScan = box("txtScan", "Scan PO:", 0);
    txtPO = box("txtPO", "PO:", 2);
    txtTotalQty = box("txtTotalQty", "Total Qty:", 4);
    txtPO->setReadOnly(true);
    txtTotalQty->setReadOnly(true);
    txtMasterID = named(new TextBox(this), "txtMasterID");
    txtMasterID->setVisible(false);
    // Column 6 takes the spare width, which keeps the fields packed to the left.
    boxes->setColumnStretch(6, 1);
    outer->addLayout(boxes);
    btnRemoveScan = addButton("btnRemoveScan", QStringLiteral("Remove Row"),
                              [this] { RunAction([this] { btnRemoveScan_Click(); }); });
    btnPrintTickets = addButton("btnPrintTickets", QStringLiteral("Print Tickets"),
                                [this] { RunAction([this] { btnPrintTickets_Click(); }); });
    btnReprintTickets = addButton("btnReprintTickets", QStringLiteral("RePrint Tickets"),
                                  [this] { RunAction([this] { btnReprintTickets_Click(); }); });
    btnClear = addButton("btnClear", QStringLiteral("Clear All"), [this] { RunAction([this] { btnClear_Click(); }); });
    vsfgItems = AddButtonsAndGrid(outer, this, {btnRemoveScan, btnPrintTickets, btnReprintTickets, btnClear});
    btnReprintTickets->setEnabled(false);
    // Focus given to the form goes to the scan box.
    setFocusProxy(txtScan);

    OnScanEnter(txtScan, [this](const QString& text) { RunAction([this, text] { ScanText(text); }); });
    if (cmbTicketType) {
        for (const QString& t : FrameTicketTypes())
            cmbTicketType->AddItem(t);
        // Lines are listed per ticket type, so changing the type drops the batch on screen.
        connect(cmbTicketType, &ComboBox::Click, this, [this] { ClearTicketBatch(); });
    }
    Grid* g = vsfgItems->grid();
    g->setEditable(true);
    connect(g, &Grid::BeforeEdit, this, [](int row, int col, bool& cancel) {
        // Only the ThisQty cell of a data row can be edited.
        cancel = row < 1 || col != FrameCol::ThisQty;
    });
    // The edited row is read back as a line. If its quantity is more than what is left, the cell
    // is reset to that amount; for example, 40 left and 55 typed gives 40. The total is recomputed
    // in either case.
    connect(g, &Grid::AfterEdit, this, [this, g](int row, int) {
        const FrameTicketLine l = FrameRowAt(*g, row, ticketType());
        if (l.thisQty > FrameLineLeft(l)) {
            MsgBox(kOverQuantity, MsgButtons::OK, MsgIcon::None, kInvalidQuantity);
            g->setTextMatrix(row, FrameCol::ThisQty, CStr(FrameLineLeft(l)));
        }
        UpdateTotalQty();
    });
    InitItemGrid();
    FormatItemGrid();
}

void FrameTicketGeneratorForm::Form_Load()
{
    moveFrame(0, 0);
    txtScan->setFocus();
}

// Gives an empty string in all-types mode, where no combo exists.
QString FrameTicketGeneratorForm::ticketType() const { return cmbTicketType ? cmbTicketType->Text() : QString(); }

// allTypes_ chooses which column set ResetFrameGrid lays out.
void FrameTicketGeneratorForm::InitItemGrid() { ResetFrameGrid(*vsfgItems->grid(), allTypes_); }

void FrameTicketGeneratorForm::FormatItemGrid()
{
    Grid* g = vsfgItems->grid();
    const int cols = FrameGridColumns(allTypes_);
    g->setFixedCols(0);
    for (int c = 0; c < cols; ++c) {
        g->setColAlignment(c, GridAlign::Center);
        g->setFixedAlignment(c, GridAlign::Center);
        // Row, ItemID and every column from Rate onward get two-decimal number format, while POIID
        // and ItemID are hidden as well.
        const bool masked = c == FrameCol::Row || c == FrameCol::ItemID || c >= FrameCol::Rate;
        g->setColFormat(c, masked ? QStringLiteral("#,##0.00") : QString());
        g->setColHidden(c, c == FrameCol::POIID || c == FrameCol::ItemID);
    }
    g->AutoSize(0, cols - 1);
    g->setFixedRows(1);
}

void FrameTicketGeneratorForm::ClearTicketBatch()
{
    txtPO->setText(QString());
    // Clearing shows a total of "0", while a finished print leaves the total blank.
    txtTotalQty->setText(QStringLiteral("0"));
    txtMasterID->setText(QString());
    btnReprintTickets->setEnabled(false);
    InitItemGrid();
    FormatItemGrid();
    txtScan->setFocus();
}

void FrameTicketGeneratorForm::btnClear_Click()
{
    if (cmbTicketType)
        cmbTicketType->setListIndex(-1);
    ClearTicketBatch();
}

void FrameTicketGeneratorForm::ScanText(const QString& text)
{
    // Upper-casing lets a lower-case "po" prefix pass the check below.
    const QString scan = text.toUpper();
    if (scan.isEmpty())
        return;
    // Any scan starts a new batch, also one refused below.
    txtMasterID->setText(QString());
    btnReprintTickets->setEnabled(false);
    // In single-type mode a scan is refused until a type is chosen.
    if (cmbTicketType && ticketType().isEmpty()) {
        txtScan->setText(QString());
        MsgBox(QStringLiteral("You must select a Ticket Type before scanning a PO."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Ticket Type"));
        return;
    }
    // Only codes that begin with "PO" are read; anything else is wiped from the box.
    if (!scan.startsWith(QLatin1String("PO"))) {
        txtScan->setText(QString());
        MsgBox(QStringLiteral("Invalid BC Scanned. You must scan a Cut Schedule Item BC."), MsgButtons::OK,
               MsgIcon::None, kInvalidScan);
        return;
    }
    // Only the part after the "PO" prefix is passed.
    LoadPOItems(scan.mid(2));
    txtScan->setText(QString());
    txtScan->setFocus();
}

void FrameTicketGeneratorForm::LoadPOItems(const QString& number)
{
    // The grid is reset before the check, so a bare "PO" leaves it empty.
    InitItemGrid();
    FormatItemGrid();
    if (number.isEmpty()) {
        MsgBox(QStringLiteral("Invalid BC Scanned."), MsgButtons::OK, MsgIcon::None, kInvalidScan);
        return;
    }
    // A number that is none lists no line.
    const qint64 po = purchasing::ReadPurchaseOrderBarcode(QStringLiteral("PO") + number).value_or(0);
    const QString type = ticketType();
    Grid* g = vsfgItems->grid();
    // An empty type queries kFrameTicketType, while the rows are appended with the empty type as
    // given. txtPO ends with the last line's PO ID.
    for (const FrameTicketLine& l : PurchaseOrderTicketLines(db(), po, type.isEmpty() ? kFrameTicketType : type)) {
        AppendFrameRow(*g, l, type);
        txtPO->setText(QString::number(l.poId));
    }
    FormatItemGrid();
    UpdateTotalQty();
}

void FrameTicketGeneratorForm::UpdateTotalQty()
{
    // With no lines left, the PO box is blanked as well.
    const auto lines = FrameGridLines(*vsfgItems->grid(), ticketType());
    txtTotalQty->setText(QString::number(FrameLinesTotal(lines)));
    if (lines.empty())
        txtPO->setText(QString());
}

// The saved lines are looked up under the current ticket type, so callers must set the type first.
void FrameTicketGeneratorForm::loadBatch(const QString& masterID)
{
    txtMasterID->setText(masterID);
    InitItemGrid();
    const QString type = ticketType();
    const LoadedFrameBatch b =
        SavedFrameBatchLines(db(), qint64(ToDouble(masterID)), type.isEmpty() ? kFrameTicketType : type);
    txtPO->setText(b.poId);
    Grid* g = vsfgItems->grid();
    for (const FrameTicketLine& l : b.lines)
        AppendFrameRow(*g, l, type);
    FormatItemGrid();
    UpdateTotalQty();
    btnReprintTickets->setEnabled(true);
}

FrameTicketBatch FrameTicketGeneratorForm::batchOnScreen() const
{
    FrameTicketBatch b;
    b.masterId = qint64(ToDouble(txtMasterID->text()));
    b.poId = txtPO->text();
    b.type = ticketType();
    // The check box states are recorded only in all-types mode.
    if (allTypes_)
        for (int k = 0; k < 5; ++k)
            b.ticked[k] = chkPrint[k]->isChecked();
    b.lines = FrameGridLines(*vsfgItems->grid(), b.type);
    return b;
}

void FrameTicketGeneratorForm::btnPrintTickets_Click()
{
    // Rows() <= 1 means only the header is shown.
    if (vsfgItems->grid()->Rows() <= 1) {
        MsgBox(QStringLiteral("You must scan 1 or more PO Items before createing Frame Tickets."), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Nothing To Print"));
        return;
    }
    if (!RegenerationConfirmed(txtMasterID->text(),
                               QStringLiteral("This will void all previous tickets for these Items and generate new "
                                              "ones. Are you sure you want to continue?")))
        return;
    const FrameTicketBatch batch = batchOnScreen();
    SaveFrameOutcome out;
    {
        WaitCursor wait;
        out = SaveFrameTicketBatch(db(), batch, MainMod::CurrentUserName);
    }
    // Every result except Saved returns without printing and keeps the screen; Empty shows no
    // message.
    switch (out.result) {
    case SaveFrameResult::AlreadyVoid:
        ShowRegeneratedElsewhere(QStringLiteral("batch"));
        return;
    case SaveFrameResult::OtherTypes:
        MsgBox(QStringLiteral("This batch holds tickets of other ticket types and cannot be regenerated as one type."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Invalid Ticket Type"));
        return;
    case SaveFrameResult::OverQuantity:
        MsgBox(kOverQuantity, MsgButtons::OK, MsgIcon::None, kInvalidQuantity);
        return;
    case SaveFrameResult::Empty:
        return;
    case SaveFrameResult::Saved:
        break;
    }
    PrintFrameTicketBatch(db(), out.masterId);
    // The master ID is blanked after a print, so Reprint does nothing until a batch is loaded
    // again.
    txtTotalQty->setText(QString());
    txtPO->setText(QString());
    txtMasterID->setText(QString());
    InitItemGrid();
    FormatItemGrid();
    txtScan->setFocus();
}

void FrameTicketGeneratorForm::btnRemoveScan_Click()
{
    // The total is recomputed only when a row was actually removed.
    if (RemoveSelectedRow(*vsfgItems->grid()))
        UpdateTotalQty();
}

void FrameTicketGeneratorForm::btnReprintTickets_Click()
{
    // Reprint needs a saved batch ID on screen.
    if (!txtMasterID->text().isEmpty())
        PrintFrameTicketBatch(db(), qint64(ToDouble(txtMasterID->text())));
}

frmFrameTicketGenerator2::frmFrameTicketGenerator2(QWidget* parent) : FrameTicketGeneratorForm(false, parent) {}

void frmFrameTicketGenerator2::LoadMasterTicket(const QString& masterID, const QString& ticketType)
{
    // The type is set before loadBatch because loadBatch reads it through ticketType().
    cmbTicketType->setText(ticketType);
    loadBatch(masterID);
}

frmFrameTicketGenerator::frmFrameTicketGenerator(QWidget* parent) : FrameTicketGeneratorForm(true, parent) {}

// In all-types mode the type is empty, so loadBatch queries kFrameTicketType.
void frmFrameTicketGenerator::LoadMasterTicket(const QString& masterID) { loadBatch(masterID); }

} // namespace oe
