#include "stock/forms/frmInventoryTransfer.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "stock/Locations.h"
#include "stock/Transfer.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace oe {

namespace {

// The ID list entry at a visible list's selection.
std::optional<qint64> idAt(const ComboBox* visible, const ComboBox* ids)
{
    const int i = visible->ListIndex();
    if (i < 0 || i >= ids->ListCount())
        return std::nullopt;
    return ids->List(i).toLongLong();
}

} // namespace

frmInventoryTransfer::frmInventoryTransfer(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Inventory Transfer"));
    auto* g = new QGridLayout(this);
    auto label = [&](const char* text, int row, int col) { g->addWidget(new QLabel(QString::fromLatin1(text), this), row, col); };
    cmbLocation = new ComboBox(this);
    cmbLocation->setObjectName(QStringLiteral("cmbLocation"));
    cmbLocation2 = new ComboBox(this);
    cmbLocation2->setObjectName(QStringLiteral("cmbLocation2"));
    for (ComboBox* c : {cmbLocation, cmbLocation2}) {
        c->setTypeAhead(true);
        c->setMinimumWidth(200);
    }
    cmbLocationID = new ComboBox(this);
    cmbLocationID->setObjectName(QStringLiteral("cmbLocationID"));
    cmbLocationID->setVisible(false);
    dtDate = new DatePicker(this);
    dtDate->setObjectName(QStringLiteral("dtDate"));
    txtAdjDesc = new TextBox(this);
    txtAdjDesc->setObjectName(QStringLiteral("txtAdjDesc"));
    txtAdjDesc->setSelectAllOnFocus(true);
    txtSearch = new TextBox(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    label("From Location", 0, 0);
    g->addWidget(cmbLocation, 0, 1);
    label("To Location", 0, 2);
    g->addWidget(cmbLocation2, 0, 3);
    label("Date", 1, 0);
    g->addWidget(dtDate, 1, 1);
    label("Description", 1, 2);
    g->addWidget(txtAdjDesc, 1, 3);
    label("Quick Search", 2, 0);
    g->addWidget(txtSearch, 2, 1);

    auto* frame = new QGroupBox(QStringLiteral("Items"), this);
    auto* fl = new QVBoxLayout(frame);
    vsfgItems = new GridView(frame);
    vsfgItems->setObjectName(QStringLiteral("vsfgItems"));
    vsfgItems->setMinimumSize(700, 300);
    fl->addWidget(vsfgItems);
    g->addWidget(frame, 3, 0, 1, 4);

    chkPrint = new CheckBox(QStringLiteral("Print Transfers"), this);
    chkPrint->setObjectName(QStringLiteral("chkPrint"));
    chkPrint->setValue(1);
    btnScan = new QPushButton(QStringLiteral("BC Scan"), this);
    btnScan->setObjectName(QStringLiteral("btnScan"));
    btnSave = new QPushButton(QStringLiteral("Save"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnExit = new QPushButton(QStringLiteral("Exit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkPrint);
    buttons->addStretch();
    for (QPushButton* b : {btnScan, btnSave, btnExit})
        buttons->addWidget(b);
    g->addLayout(buttons, 4, 0, 1, 4);

    Grid* grid = vsfgItems->grid();
    grid->setEditable(true);
    connect(grid, &Grid::BeforeEdit, this, [](int, int col, bool& cancel) {
        if (col != stock::TransferCol::TxfrQty)
            cancel = true;
    });
    connect(grid, &Grid::AfterEdit, this, [grid](int row, int col) {
        if (col == stock::TransferCol::TxfrQty)
            stock::TransferQtyEdited(*grid, row);
    });
    connect(cmbLocation, &ComboBox::Click, this, [this] { RunAction([this] { LoadTransferGrid(); }); });
    connect(txtSearch, &TextBox::Change, this, [this] { vsfgItems->grid()->QuickSearch(txtSearch->text(), stock::TransferCol::Item); });
    connect(btnScan, &QPushButton::clicked, this, [this] { btnScan_Click(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { RunAction([this] { btnSave_Click(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });

    PrintGrid = [](GridView* view, const QString& title, bool landscape) { view->PrintGrid(title, landscape, true); };
}

void frmInventoryTransfer::Form_Load()
{
    moveFrame(0, 0);
    dtDate->setValue(Clock::today());
    RunAction([this] {
        LoadTransferGrid();
        for (const stock::LocationListEntry& l : stock::LocationList(db())) {
            cmbLocation->AddItem(l.Name);
            cmbLocation2->AddItem(l.Name);
            cmbLocationID->AddItem(QString::number(l.ID));
        }
    });
}

std::optional<qint64> frmInventoryTransfer::FromLocationID() const
{
    return idAt(cmbLocation, cmbLocationID);
}

std::optional<qint64> frmInventoryTransfer::ToLocationID() const
{
    return idAt(cmbLocation2, cmbLocationID);
}

void frmInventoryTransfer::LoadTransferGrid()
{
    stock::LoadTransferGrid(db(), *vsfgItems->grid(), FromLocationID());
}

void frmInventoryTransfer::BCScan(const QString& code, int& result)
{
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
    if (!from || !to || txtAdjDesc->text().isEmpty()) {
        MsgBox(QStringLiteral("From Location, To Location, and Description are required fields."), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    }
    stock::TransferInput in;
    in.FromLocationID = *from;
    in.ToLocationID = *to;
    in.FromName = cmbLocation->Text();
    in.ToName = cmbLocation2->Text();
    in.Description = txtAdjDesc->text();
    in.Date = dtDate->Value();
    Grid* grid = vsfgItems->grid();
    stock::SaveTransfer(db(), *grid, in);
    if (chkPrint->Value()) {
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (stock::CellQuantity(*grid, r, stock::TransferCol::TxfrQty) == 0)
                grid->setRowHidden(r, true);
        const QString title = Format(QVariant(Clock::today()), QStringLiteral("Short Date"))
            + QStringLiteral("  - FROM: ") + in.FromName + QStringLiteral(" - To: ") + in.ToName + QStringLiteral(" - ")
            + in.Description;
        PrintGrid(vsfgItems, title, true);
    }
    ResetTransferForm();
}

void frmInventoryTransfer::ResetTransferForm()
{
    dtDate->setValue(Clock::today());
    cmbLocation->setListIndex(-1);
    cmbLocation2->setListIndex(-1);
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
    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    txtResult->setFocusPolicy(Qt::NoFocus);
    txtResult->setMinimumSize(360, 180);
    g->addWidget(txtResult, 1, 0, 1, 2);
    btnExit = new QPushButton(QStringLiteral("Exit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    g->addWidget(btnExit, 2, 1, Qt::AlignRight);
    connect(txtBC, &TextBox::KeyPress, this, [this](int& key) {
        if (key != 13)
            return;
        key = 0;
        if (!txtBC->text().isEmpty())
            Scan(txtBC->text());
    });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
}

void frmTransferScan::Form_Load()
{
    moveFrame(TwipsToPixels(8000), 0);
    txtBC->setFocus();
}

void frmTransferScan::Scan(const QString& code)
{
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
    int points = 30;
    QString colour = QStringLiteral("rgb(255, 128, 128)");
    switch (result) {
    case 1:
        message = QStringLiteral("OK");
        points = 48;
        colour = QStringLiteral("rgb(128, 255, 128)");
        break;
    case 2:
        message = QStringLiteral("OK\nOrder Complete");
        colour = QStringLiteral("rgb(255, 255, 128)");
        break;
    case 3: message = QStringLiteral("Item Scanned Not On List"); break;
    case 4: message = QStringLiteral("Item Qty Exceeded For Order"); break;
    case 5: message = QStringLiteral("Invalid Item Scanned"); break;
    default:
        message = QStringLiteral("UNKNOWN ERROR");
        points = 24;
    }
    txtResult->setPlainText(message + u'\n' + Format(Clock::now(), QStringLiteral("hh:MM:SS")));
    QFont f = txtResult->font();
    f.setPointSize(points);
    txtResult->setFont(f);
    txtResult->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour));
}

} // namespace oe
