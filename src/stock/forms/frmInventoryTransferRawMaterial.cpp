#include "stock/forms/frmInventoryTransferRawMaterial.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "stock/RawMaterialTransfer.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace oe {

frmInventoryTransferRawMaterial::frmInventoryTransferRawMaterial(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Raw Material Inventory Transfer"));
    auto* g = new QGridLayout(this);
    auto label = [&](const char* text, int row, int col) { g->addWidget(new QLabel(QString::fromLatin1(text), this), row, col); };
    cmbPlant = new ComboBox(this);
    cmbPlant->setObjectName(QStringLiteral("cmbPlant"));
    cmbPlant2 = new ComboBox(this);
    cmbPlant2->setObjectName(QStringLiteral("cmbPlant2"));
    for (ComboBox* c : {cmbPlant, cmbPlant2}) {
        c->setTypeAhead(true);
        c->setMinimumWidth(200);
    }
    cmbPlantID = new ComboBox(this);
    cmbPlantID->setObjectName(QStringLiteral("cmbPlantID"));
    cmbPlantID->setVisible(false);
    dtDate = new DatePicker(this);
    dtDate->setObjectName(QStringLiteral("dtDate"));
    txtAdjDesc = new TextBox(this);
    txtAdjDesc->setObjectName(QStringLiteral("txtAdjDesc"));
    txtAdjDesc->setSelectAllOnFocus(true);
    txtSearch = new TextBox(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    label("From Plant:", 0, 0);
    g->addWidget(cmbPlant, 0, 1);
    label("To Plant:", 0, 2);
    g->addWidget(cmbPlant2, 0, 3);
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
    chkPrint = new CheckBox(QStringLiteral("Print Adjustments"), this);
    chkPrint->setObjectName(QStringLiteral("chkPrint"));
    btnSave = new QPushButton(QStringLiteral("Save"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnExit = new QPushButton(QStringLiteral("Exit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkPrint);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    g->addLayout(buttons, 4, 0, 1, 4);

    Grid* grid = vsfgItems->grid();
    grid->setEditable(true);
    connect(grid, &Grid::BeforeEdit, this, [](int, int col, bool& cancel) {
        if (col != stock::RawTransferCol::TransferQty)
            cancel = true;
    });
    connect(grid, &Grid::AfterEdit, this, [grid](int row, int col) {
        if (col == stock::RawTransferCol::TransferQty)
            stock::RawTransferQtyEdited(*grid, row);
    });
    for (ComboBox* c : {cmbPlant, cmbPlant2})
        connect(c, &ComboBox::Click, this, [this] { RunAction([this] { LoadRawMaterialGrid(); }); });
    connect(txtSearch, &TextBox::Change, this,
            [this] { vsfgItems->grid()->QuickSearch(txtSearch->text(), stock::RawTransferCol::Item); });
    connect(btnSave, &QPushButton::clicked, this, [this] { RunAction([this] { btnSave_Click(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
    PrintGrid = [](GridView* view, const QString& title, bool landscape) { view->PrintGrid(title, landscape, true); };
}

void frmInventoryTransferRawMaterial::Form_Load()
{
    moveFrame(0, 0);
    dtDate->setValue(Clock::today());
    RunAction([this] { BindPlants(); });
    LoadRawMaterialGrid();
}

void frmInventoryTransferRawMaterial::BindPlants()
{
    cmbPlant->Clear();
    cmbPlant2->Clear();
    cmbPlantID->Clear();
    for (const Row& r : db().all(QStringLiteral("SELECT Name, ID FROM Plants ORDER BY Name"))) {
        cmbPlant->AddItem(r.value(0).toString());
        cmbPlant2->AddItem(r.value(0).toString());
        cmbPlantID->AddItem(QString::number(r.value(1).toLongLong()));
    }
}

std::optional<qint64> frmInventoryTransferRawMaterial::plantAt(const ComboBox* visible) const
{
    const int i = visible->ListIndex();
    if (visible->Text().isEmpty() || i < 0 || i >= cmbPlantID->ListCount())
        return std::nullopt;
    return cmbPlantID->List(i).toLongLong();
}

void frmInventoryTransferRawMaterial::LoadRawMaterialGrid()
{
    stock::LoadRawMaterialGrid(db(), *vsfgItems->grid(), plantAt(cmbPlant), plantAt(cmbPlant2));
}

void frmInventoryTransferRawMaterial::btnSave_Click()
{
    if (!HasPermission(db(), QStringLiteral("Inventory Adjustment"))) {
        MsgBox(QString::fromLatin1(Refusal::SaveRecord), MsgButtons::OK, MsgIcon::Exclamation,
               QString::fromLatin1(Refusal::Title));
        return;
    }
    const auto from = plantAt(cmbPlant);
    const auto to = plantAt(cmbPlant2);
    if (txtAdjDesc->text().isEmpty() || !from || !to) {
        MsgBox(QStringLiteral("Plants and Description are required"), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Fields"));
        return;
    }
    Grid* grid = vsfgItems->grid();
    stock::SaveRawMaterialTransfer(db(), *grid, *from, *to, txtAdjDesc->text());
    if (chkPrint->Value()) {
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (ToDouble(grid->TextMatrix(r, stock::RawTransferCol::TransferQty)) == 0)
                grid->setRowHidden(r, true);
        PrintGrid(vsfgItems,
                  Format(QVariant(Clock::today()), QStringLiteral("Short Date")) + QStringLiteral(" - ") + cmbPlant->Text()
                      + QStringLiteral(" - ") + txtAdjDesc->text(),
                  false);
    }
    ResetRawMaterialTransfer();
}

void frmInventoryTransferRawMaterial::ResetRawMaterialTransfer()
{
    dtDate->setValue(Clock::today());
    txtAdjDesc->setText(QString());
    LoadRawMaterialGrid();
}

} // namespace oe
