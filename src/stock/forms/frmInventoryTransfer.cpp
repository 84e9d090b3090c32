/*
 * Holds two forms that work as a pair. frmInventoryTransfer, built on TransferForm, lists the From
 * location's items with a transfer quantity column that the user types in or that scans fill in.
 * On save it moves the quantities to the To location, optionally prints, and resets.
 * frmTransferScan is opened by the BC Scan button; it passes each code to the open transfer form's
 * BCScan through FormRegistry, and the transfer form stays disabled until the scan window is
 * destroyed.
 */
#include "stock/forms/frmInventoryTransfer.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "stock/Locations.h"
#include "stock/Transfer.h"
#include "stock/forms/ScanBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace oe {

frmInventoryTransfer::frmInventoryTransfer(QWidget* parent)
    : TransferForm({"cmbLocation", "cmbLocation2", "cmbLocationID", "From Location", "To Location", "Print Transfers",
                    stock::TransferCol::TxfrQty, stock::TransferCol::Item},
                   parent)
{
    setWindowTitle(QStringLiteral("Inventory Transfer"));
    chkPrint->setValue(1);
    btnScan = new QPushButton(QStringLiteral("BC Scan"), this);
    btnScan->setObjectName(QStringLiteral("btnScan"));
    // Index 2 places BC Scan among the buttons the base form already created.
    buttons_->insertWidget(2, btnScan);
    Grid* grid = vsfgItems->grid();
    connect(grid, &Grid::AfterEdit, this, [grid](int row, int col) {
        if (col == stock::TransferCol::TxfrQty)
            stock::TransferQtyEdited(*grid, row);
    });
    // Only the From location drives the grid; choosing a To location does not reload it.
    connect(from_, &ComboBox::Click, this, [this] { RunAction([this] { LoadTransferGrid(); }); });
    connect(btnScan, &QPushButton::clicked, this, [this] { btnScan_Click(); });
}

void frmInventoryTransfer::Form_Load()
{
    moveFrame(0, 0);
    dtDate->setValue(Clock::today());
    // The grid loads before the location lists are filled, so its first load has no From location
    // chosen.
    RunAction([this] {
        LoadTransferGrid();
        for (const stock::LocationListEntry& l : stock::LocationList(db()))
            addEntry(l.Name, l.ID);
    });
}

std::optional<qint64> frmInventoryTransfer::FromLocationID() const
{
    return idAt(from_);
}

std::optional<qint64> frmInventoryTransfer::ToLocationID() const
{
    return idAt(to_);
}

void frmInventoryTransfer::LoadTransferGrid()
{
    stock::LoadTransferGrid(db(), *vsfgItems->grid(), FromLocationID());
}

void frmInventoryTransfer::BCScan(const QString& code, int& result)
{
    // result gets the code that frmTransferScan::showResult reads: 1 OK, 2 order complete, 3 not
    // on the list, 4 quantity exceeded, 5 invalid.
    result = stock::TransferBCScan(*vsfgItems->grid(), code);
}

void frmInventoryTransfer::btnScan_Click()
{
    if (!FromLocationID()) {
        MsgBox(QStringLiteral("You must select a From Location before scanning."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("No Location Selected"));
        return;
    }
    auto* scan = FormRegistry::instance().load<frmTransferScan>();
    // The transfer form is disabled while the scan window is open and is enabled again when that
    // window is destroyed, so its grid cannot be edited by hand during scanning.
    setEnabled(false);
    connect(scan, &QObject::destroyed, this, [this] { setEnabled(true); });
}

void frmInventoryTransfer::btnSave_Click()
{
    if (!HasPermission(db(), QStringLiteral("Inventory Adjustment"))) {
        MsgBox(QString::fromLatin1(Refusal::SaveRecord), MsgButtons::OK, MsgIcon::Exclamation,
               QString::fromLatin1(Refusal::Title));
        return;
    }
    const auto from = FromLocationID();
    const auto to = ToLocationID();
    // Saving needs both locations and a description; the grid lines are not checked here.
    if (!from || !to || txtAdjDesc->text().isEmpty()) {
        MsgBox(QStringLiteral("From Location, To Location, and Description are required fields."), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    }
    stock::TransferInput in;
    in.FromLocationID = *from;
    in.ToLocationID = *to;
    in.FromName = from_->Text();
    in.ToName = to_->Text();
    in.Description = txtAdjDesc->text();
    in.Date = dtDate->Value();
    stock::SaveTransfer(db(), *vsfgItems->grid(), in);
    if (chkPrint->Value()) {
        // The printed title is the date, the From name, the To name and the description.
        const QString title = Format(QVariant(Clock::today()), QStringLiteral("Short Date"))
            + QStringLiteral("  - FROM: ") + in.FromName + QStringLiteral(" - To: ") + in.ToName + QStringLiteral(" - ")
            + in.Description;
        printMoved(title, true);
    }
    ResetTransferForm();
}

void frmInventoryTransfer::ResetTransferForm()
{
    dtDate->setValue(Clock::today());
    // The reset clears both locations, so the grid reloads with no From location.
    from_->setListIndex(-1);
    to_->setListIndex(-1);
    txtAdjDesc->setText(QString());
    LoadTransferGrid();
}

frmTransferScan::frmTransferScan(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Inventory Transfer Scanner"));
    auto* g = new QGridLayout(this);
    txtBC = new TextBox(this);
    txtBC->setObjectName(QStringLiteral("txtBC"));
    g->addWidget(new QLabel(QStringLiteral("Scan:"), this), 0, 0);
    g->addWidget(txtBC, 0, 1);
    txtResult = NewResultBox(this, 360, 180);
    g->addWidget(txtResult, 1, 0, 1, 2);
    btnExit = new QPushButton(QStringLiteral("Exit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    g->addWidget(btnExit, 2, 1, Qt::AlignRight);
    OnScanEnter(txtBC, [this](const QString& code) { Scan(code); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
}

void frmTransferScan::Form_Load()
{
    moveFrame(TwipsToPixels(8000), 0);
    txtBC->setFocus();
}

void frmTransferScan::Scan(const QString& code)
{
    // Stays 0 when no transfer form is open, which showResult reports as UNKNOWN ERROR at 24
    // points.
    int result = 0;
    if (auto* transfer = FormRegistry::instance().find<frmInventoryTransfer>())
        transfer->BCScan(code, result);
    showResult(result);
    txtBC->clear();
    txtBC->setFocus();
}

void frmTransferScan::showResult(int result)
{
    QString message;
    // The default is red at 30 points; only OK enlarges the text (to 48), Order Complete turns it
    // yellow, and unknown results shrink it to 24.
    int points = 30;
    VbColor colour = RGB(255, 128, 128);
    switch (result) {
    case 1:
        message = QStringLiteral("OK");
        points = 48;
        colour = RGB(128, 255, 128);
        break;
    case 2:
        message = QStringLiteral("OK\nOrder Complete");
        colour = RGB(255, 255, 128);
        break;
    case 3: message = QStringLiteral("Item Scanned Not On List"); break;
    case 4: message = QStringLiteral("Item Qty Exceeded For Order"); break;
    case 5: message = QStringLiteral("Invalid Item Scanned"); break;
    default:
        message = QStringLiteral("UNKNOWN ERROR");
        points = 24;
    }
    ShowScanResult(txtResult, message + u'\n' + Format(Clock::now(), QStringLiteral("hh:MM:SS")), points, colour);
}

} // namespace oe
