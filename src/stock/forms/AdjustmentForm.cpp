/*
 * Builds the layout shared by the adjustment screens and the save flows of its two screen kinds.
 * The constructor lays out a grid of top controls, the "Items" frame and a button row, and keeps
 * the three layouts as members so that subclasses can add their own widgets. It also limits grid
 * editing to the given columns, ties the quick search to one column and sends Save through
 * RunAction to the subclass's btnSave_Click. In both kinds of screen, a save checks the permission
 * and then the description, calls the pure virtual Post, prints if asked, and resets the screen.
 */
#include "stock/forms/AdjustmentForm.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/forms/NavigatorForm.h"

#include <QClipboard>
#include <algorithm>
#include <QGroupBox>
#include <QGuiApplication>

namespace oe {

// editableCols is captured by value, so the edit filter keeps its own copy after the constructor
// returns.
AdjustmentForm::AdjustmentForm(const QString& caption, std::vector<int> editableCols, int searchCol, QWidget* parent)
    : Form(parent)
{
    setWindowTitle(caption);
    // From top to bottom: the top grid, the frame (stretch 1, so it takes the spare height), and
    // the button row.
    auto* g = new QVBoxLayout(this);
    top_ = new QGridLayout;
    g->addLayout(top_);
    dtDate = new DatePicker(this);
    dtDate->setObjectName(QStringLiteral("dtDate"));
    txtAdjDesc = new TextBox(this);
    txtAdjDesc->setObjectName(QStringLiteral("txtAdjDesc"));
    txtAdjDesc->setMinimumWidth(240);

    auto* frame = new QGroupBox(QStringLiteral("Items"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    frame_ = new QVBoxLayout(frame);
    auto* search = new QHBoxLayout;
    txtSearch = new TextBox(frame);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    search->addWidget(new QLabel(QStringLiteral("Quick Search"), frame));
    search->addWidget(txtSearch);
    search->addStretch();
    frame_->addLayout(search);
    vsfgItems = new GridView(frame);
    vsfgItems->setObjectName(QStringLiteral("vsfgItems"));
    vsfgItems->setMinimumSize(860, 360);
    frame_->addWidget(vsfgItems);
    g->addWidget(frame, 1);

    chkPrint = new CheckBox(QStringLiteral("Print Adjustments"), this);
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
    g->addLayout(buttons_);

    Grid* grid = vsfgItems->grid();
    grid->setEditable(true);
    // Any column not in the list cancels the edit. CountForm passes {0}, so only its check-box
    // column can be edited.
    connect(grid, &Grid::BeforeEdit, this, [editableCols](int, int col, bool& cancel) {
        if (std::find(editableCols.begin(), editableCols.end(), col) == editableCols.end())
            cancel = true;
    });
    // Every change to the search text reruns the quick search on searchCol.
    connect(txtSearch, &TextBox::Change, this,
            [this, searchCol] { vsfgItems->grid()->QuickSearch(txtSearch->text(), searchCol); });
    // Save is wrapped in RunAction; Exit calls unload directly.
    connect(btnSave, &QPushButton::clicked, this, [this] { RunAction([this] { btnSave_Click(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
    PrintGrid = [](GridView* view, const QString& title, bool landscape) { view->PrintGrid(title, landscape, true); };
}

void AdjustmentForm::place(const char* caption, QWidget* w, int row, int col)
{
    // Each placement takes two grid columns: the label goes in col and the control in col + 1. A
    // null caption leaves col empty.
    if (caption)
        top_->addWidget(new QLabel(QString::fromLatin1(caption), this), row, col);
    top_->addWidget(w, row, col + 1);
}

QString AdjustmentForm::Today() { return Format(QVariant(Clock::today()), QStringLiteral("Short Date")); }

// The refusal kind is SaveRecord. Opening the quantity screen asks for the same permission with
// ViewScreen.
bool AdjustmentForm::SaveAllowed() { return CheckPermission(db(), QStringLiteral("Inventory Adjustment"), Refusal::SaveRecord); }

bool AdjustmentForm::DescriptionGiven()
{
    // Only an empty string is refused; a description of spaces passes.
    if (!txtAdjDesc->text().isEmpty())
        return true;
    MsgBox(QStringLiteral("Description is a required fields"), MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
    return false;
}

// ---- CountForm

CountForm::CountForm(const QString& caption, const QString& instruction, int searchCol, QWidget* parent)
    : AdjustmentForm(caption, {0}, searchCol, parent)
{
    // Load Items and Load Scans run through RunAction; Clip Board is called directly.
    btnLoad = addButton("btnLoad", QStringLiteral("Load Items"), [this] { RunAction([this] { btnLoad_Click(); }); });
    btnLoadBCInventoryCount = addButton("btnLoadBCInventoryCount", QStringLiteral("Load Scans"),
                                        [this] { RunAction([this] { btnLoadBCInventoryCount_Click(); }); });
    btnClipboard = addButton("btnClipboard", QStringLiteral("Clip Board"), [this] { btnClipboard_Click(); });
    lblCount = new QLabel(QStringLiteral("Count:"), this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    Label6 = new QLabel(instruction, this);
    Label6->setObjectName(QStringLiteral("Label6"));
    // With an empty instruction, the label is hidden but still placed.
    Label6->setVisible(!instruction.isEmpty());
    frame_->addWidget(lblCount);
    // The row starts as Print, stretch, Save, Exit. These two inserts make it Clip Board, Print,
    // instruction, stretch, Save, Exit.
    buttons_->insertWidget(1, Label6);
    buttons_->insertWidget(0, btnClipboard);
}

void CountForm::PlaceDateAndLoads(int loadRow)
{
    // Date takes columns 0–1 and Description columns 2–3. The captionless load buttons land in
    // columns 1 and 3 of loadRow.
    place("Date", dtDate, 0, 0);
    place("Description", txtAdjDesc, 0, 2);
    place(nullptr, btnLoad, loadRow, 0);
    place(nullptr, btnLoadBCInventoryCount, loadRow, 2);
}

void CountForm::Form_Load()
{
    moveFrame(0, 0);
    dtDate->setValue(Clock::today());
    // Load Scans stays disabled until Load Items has run once.
    btnLoadBCInventoryCount->setEnabled(false);
}

void CountForm::btnLoad_Click()
{
    // The enable is set here only; the reload after a save leaves Load Scans as it is.
    ReloadList();
    btnLoadBCInventoryCount->setEnabled(true);
}

// The label text is replaced, which drops any "Scanned:" text added since the last load.
void CountForm::ReloadList() { lblCount->setText(QStringLiteral("Count: ") + QString::number(LoadList())); }

void CountForm::btnLoadBCInventoryCount_Click() { MatchScans(); }

// Each call appends, so repeated scan matches without a reload pile up on the label.
void CountForm::AppendScanned(const QString& text) { lblCount->setText(lblCount->text() + QStringLiteral("   Scanned: ") + text); }

QString CountForm::MissingText(const QStringList& missing)
{
    // Every number is followed by a comma: {"A","B"} gives "A,B,", and an empty list gives an
    // empty string.
    QString t;
    for (const QString& sn : missing)
        t += sn + u',';
    return t;
}

void CountForm::btnClipboard_Click()
{
    Grid& g = *vsfgItems->grid();
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    // All data rows and columns are selected before the copy. With only the header row, nothing is
    // selected.
    if (g.Rows() > g.FixedRows())
        g.Select(g.FixedRows(), 0, g.Rows() - 1, g.Cols() - 1);
    clip->setText(NavigatorForm::GridText(g));
}

void CountForm::btnSave_Click()
{
    // The permission is checked first, so the description message appears only to a permitted
    // user.
    if (!SaveAllowed() || !DescriptionGiven())
        return;
    // The description is read before the reset clears it, and is used for both the posting and the
    // print.
    const QString description = txtAdjDesc->text();
    Post(description);
    if (chkPrint->Value())
        PrintList(description);
    // After a save: the date goes back to today, the description is cleared, and the list and its
    // count are reloaded.
    dtDate->setValue(Clock::today());
    txtAdjDesc->setText(QString());
    ReloadList();
}

// ---- QuantityForm

QuantityForm::QuantityForm(const QString& caption, const char* listName, const char* listCaption,
                           const stock::QuantityColumns& cols, int searchCol, QWidget* parent)
    : AdjustmentForm(caption, {cols.adjustment, cols.newOnHand}, searchCol, parent), cols_(cols)
{
    // The list sits in columns 0–1 of the top row through place.
    list_ = new IdCombo(this);
    list_->setObjectName(QString::fromLatin1(listName));
    list_->setTypeAhead(true);
    list_->setMinimumWidth(200);
    place(listCaption, list_, 0, 0);
    txtAdjDesc->setSelectAllOnFocus(true);
    Grid* grid = vsfgItems->grid();
    // Each finished cell edit goes to QuantityCellEdited with the form's stored column numbers.
    connect(grid, &Grid::AfterEdit, this, [this, grid](int row, int col) { stock::QuantityCellEdited(*grid, row, col, cols_); });
}

std::optional<qint64> QuantityForm::ChosenID() const
{
    // An empty text or a text matching no entry (index −1) gives no ID.
    if (list_->Text().isEmpty() || list_->ListIndex() < 0)
        return std::nullopt;
    return list_->SelectedID();
}

bool QuantityForm::Ready() { return DescriptionGiven(); }

void QuantityForm::btnSave_Click()
{
    if (!SaveAllowed() || !Ready())
        return;
    const QString description = txtAdjDesc->text();
    if (const auto id = ChosenID())
        Post(*id, description);
    if (chkPrint->Value()) {
        Grid* grid = vsfgItems->grid();
        // Lines with a zero change are hidden before printing. ResetScreen then calls
        // LoadItemGrid.
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (ToDouble(grid->TextMatrix(r, cols_.adjustment)) == 0)
                grid->setRowHidden(r, true);
        PrintGrid(vsfgItems, Title(description), Landscape());
    }
    ResetScreen();
}

void QuantityForm::ResetScreen()
{
    dtDate->setValue(Clock::today());
    txtAdjDesc->setText(QString());
    LoadItemGrid();
}

} // namespace oe
