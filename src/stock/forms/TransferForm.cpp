#include "stock/forms/TransferForm.h"

#include "runtime/SharedProcs.h"

#include <QGroupBox>
#include <QLabel>

namespace oe {

TransferForm::TransferForm(const Names& n, QWidget* parent) : Form(parent), qtyCol_(n.qtyCol)
{
    auto* g = layout_ = new QGridLayout(this);
    auto label = [&](const char* text, int row, int col) { g->addWidget(new QLabel(QString::fromLatin1(text), this), row, col); };
    auto combo = [&](const char* name) {
        auto* c = new ComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setTypeAhead(true);
        c->setMinimumWidth(200);
        return c;
    };
    from_ = combo(n.from);
    to_ = combo(n.to);
    ids_ = combo(n.ids);
    ids_->setVisible(false);
    dtDate = new DatePicker(this);
    dtDate->setObjectName(QStringLiteral("dtDate"));
    txtAdjDesc = new TextBox(this);
    txtAdjDesc->setObjectName(QStringLiteral("txtAdjDesc"));
    txtAdjDesc->setSelectAllOnFocus(true);
    txtSearch = new TextBox(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    label(n.fromCaption, 0, 0);
    g->addWidget(from_, 0, 1);
    label(n.toCaption, 0, 2);
    g->addWidget(to_, 0, 3);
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
    chkPrint = new CheckBox(QString::fromLatin1(n.printCaption), this);
    chkPrint->setObjectName(QStringLiteral("chkPrint"));
    btnSave = new QPushButton(QStringLiteral("Save"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnExit = new QPushButton(QStringLiteral("Exit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    buttons_ = new QHBoxLayout;
    buttons_->addWidget(chkPrint);
    buttons_->addStretch();
    buttons_->addWidget(btnSave);
    buttons_->addWidget(btnExit);
    g->addLayout(buttons_, 4, 0, 1, 4);

    Grid* grid = vsfgItems->grid();
    grid->setEditable(true);
    connect(grid, &Grid::BeforeEdit, this, [this](int, int col, bool& cancel) {
        if (col != qtyCol_)
            cancel = true;
    });
    const int searchCol = n.searchCol;
    connect(txtSearch, &TextBox::Change, this, [this, searchCol] { vsfgItems->grid()->QuickSearch(txtSearch->text(), searchCol); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
    PrintGrid = [](GridView* view, const QString& title, bool landscape) { view->PrintGrid(title, landscape, true); };
}

std::optional<qint64> TransferForm::idAt(const ComboBox* visible) const
{
    const int i = visible->ListIndex();
    if (visible->Text().isEmpty() || i < 0 || i >= ids_->ListCount())
        return std::nullopt;
    return ids_->List(i).toLongLong();
}

void TransferForm::addEntry(const QString& name, qint64 id)
{
    from_->AddItem(name);
    to_->AddItem(name);
    ids_->AddItem(QString::number(id));
}

void TransferForm::printMoved(const QString& title, bool landscape)
{
    Grid* grid = vsfgItems->grid();
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (ToDouble(grid->TextMatrix(r, qtyCol_)) == 0)
            grid->setRowHidden(r, true);
    PrintGrid(vsfgItems, title, landscape);
}

} // namespace oe
