/*
 * Builds five screens over the costing and rate calls: the costing constants editor, the style
 * cost sheet, the schedule labour costing, the sub-up rate update and the spread, cut and bundle
 * rate grid. Each constructor lays out its widgets and connects their signals. Form_Load, where a
 * screen has one, fills lists or boxes from the database. The button and combo handlers pass what
 * the user entered to the costing and pay-rate functions and show what comes back. The helpers in
 * the anonymous namespace name widgets, add the action-plus-Exit button row, and fill the
 * two-column cost grids that the style cost sheet shows twice.
 */
#include "tickets/forms/CostingScreens.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "production/Lines.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/WaitCursor.h"
#include "tickets/Costing.h"
#include "tickets/PayRates.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>

namespace oe {

namespace {

// Sets the object name and returns the same widget, so a widget can be created, named and stored
// in one expression.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QPushButton(caption, parent), name);
}

// A row of buttons on the right: the action's button, then Exit, which
// closes the screen.
QHBoxLayout* actionAndExit(Form* f, const char* name, const QString& caption, std::function<void()> act)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* b = button(f, name, caption);
    QPushButton* btnExit = button(f, "btnExit", QStringLiteral("Exit"));
    row->addWidget(b);
    row->addWidget(btnExit);
    // Only the action button goes through RunAction; Exit calls unload directly.
    QObject::connect(b, &QPushButton::clicked, f, [act] { RunAction(act); });
    QObject::connect(btnExit, &QPushButton::clicked, f, [f] { f->unload(); });
    return row;
}

// A two-column grid of descriptions and costs under the mask, header
// centred, sized to its contents.
void showCosts(Grid& g, const std::vector<CostLine>& lines)
{
    // Redraw is off while the rows are rebuilt and is switched back on only after alignment,
    // format and sizing are set.
    g.setRedraw(false);
    // Rows go to zero so the header added next becomes row 0; setFixedRows(1) at the end then
    // keeps that row as the fixed header.
    g.setRows(0);
    g.setCols(2);
    // The header is one tab-separated string, one cell per column.
    g.AddItem(QStringLiteral("Description\tCost"));
    for (const CostLine& l : lines)
        g.AddCells({l.description, CStr(l.cost)});
    g.setFixedAlignment(0, GridAlign::Center);
    g.setFixedAlignment(1, GridAlign::Center);
    // Only the cost column gets the cost mask; descriptions stay as the cost lines give them.
    g.setColFormat(1, kCostMask);
    g.AutoSize(0, 1);
    g.setFixedRows(1);
    g.setRedraw(true);
}

} // namespace

// ---------------------------------------------------------------------------

frmStyleCostingSetup::frmStyleCostingSetup(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Style Costing Setup"));
    auto* top = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    top->addLayout(groups);
    const auto& fields = CostingFields();
    // g points at the current group's layout; index 0 always opens a group, so g is set before its
    // first use.
    QGridLayout* g = nullptr;
    int row = 0, column = 0;
    for (int i = 0; i < int(fields.size()); ++i) {
        // Add-ons, percentages of labour, then the rates per hour in two
        // columns.
        if (i == 0 || i == kCostingAddOns || i == kCostingAddOns + kCostingPercents) {
            // Each group is its own widget aligned to the top, so groups of different lengths sit
            // side by side at the top edge.
            auto* box = new QWidget(this);
            g = new QGridLayout(box);
            groups->addWidget(box, 0, Qt::AlignTop);
            row = column = 0;
        }
        // A caption written with a doubled ampersand is shown with a single one.
        auto* label = new QLabel(QString::fromLatin1(fields[i].caption).replace(QLatin1String("&&"), QLatin1String("&")),
                                 this);
        TextBox* t = named(new TextBox(this), fields[i].box);
        // boxes_ keeps field order, and Form_Load and btnSave_Click rely on it to match values to
        // boxes by index.
        boxes_.push_back(t);
        g->addWidget(label, row, column);
        g->addWidget(t, row, column + 1);
        // Add-on and percentage fields each take a new row in columns 0 and 1, while rate fields
        // wrap after 13 rows. For example, rate field 12 goes on row 12, the counter then reaches
        // 13 and resets, so rate field 13 lands on row 0 with its label in column 2 and its box in
        // column 3.
        if (i >= kCostingAddOns + kCostingPercents && ++row == 13) {
            row = 0;
            column = 2;
        } else if (i < kCostingAddOns + kCostingPercents) {
            ++row;
        }
    }
    top->addLayout(actionAndExit(this, "btnSave", QStringLiteral("Save"), [this] { btnSave_Click(); }));
}

void frmStyleCostingSetup::Form_Load()
{
    RunAction([this] {
        // Values are matched to boxes by position: with a shorter list the later boxes are left as
        // they are, and extra values are ignored.
        const QStringList values = LoadCostingSetup(db());
        for (int i = 0; i < values.size() && i < int(boxes_.size()); ++i)
            boxes_[size_t(i)]->setText(values[i]);
    });
}

void frmStyleCostingSetup::btnSave_Click()
{
    // Texts are collected unparsed, in the same field order in which they were loaded.
    QStringList texts;
    for (TextBox* t : boxes_)
        texts << t->text();
    SaveCostingSetup(db(), texts);
}

// ---------------------------------------------------------------------------

frmStyleCosting::frmStyleCosting(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Style Costing"));
    auto* top = new QGridLayout(this);
    cmbStyle = named(new IdCombo(this), "cmbStyle");
    cmbBodyFabric = named(new IdCombo(this), "cmbBodyFabric");
    cmbPillowFabric = named(new IdCombo(this), "cmbPillowFabric");
    cmbMisc = named(new IdCombo(this), "cmbMisc");
    int col = 0;
    // Labels go on row 0 and combos on row 1, in columns 0 to 3.
    for (auto [caption, combo] : std::initializer_list<std::pair<const char*, IdCombo*>>{
             {"Style", cmbStyle}, {"Body Fabric", cmbBodyFabric}, {"Pillow Fabric", cmbPillowFabric}, {"Misc.", cmbMisc}}) {
        top->addWidget(new QLabel(QString::fromLatin1(caption), this), 0, col);
        top->addWidget(combo, 1, col++);
        combo->setTypeAhead(true);
    }
    vsfgCost = named(new GridView(this), "vsfgCost");
    vsfgSummary = named(new GridView(this), "vsfgSummary");
    txtTotalCost = named(new TextBox(this), "txtTotalCost");
    txtTotalCostSummary = named(new TextBox(this), "txtTotalCostSummary");
    top->addWidget(vsfgCost, 2, 0, 1, 2);
    top->addWidget(vsfgSummary, 2, 2, 1, 2);
    top->addWidget(txtTotalCost, 3, 1);
    top->addWidget(txtTotalCostSummary, 3, 3);
    top->setRowStretch(2, 1);
    // Choosing a style only refills the three variant lists; choosing a body fabric, pillow fabric
    // or misc option rebuilds the cost sheet.
    connect(cmbStyle, &ComboBox::Click, this, [this] { RunAction([this] { cmbStyle_Click(); }); });
    for (IdCombo* c : {cmbBodyFabric, cmbPillowFabric, cmbMisc})
        connect(c, &ComboBox::Click, this, [this] { RunAction([this] { BuildCostSheet(); }); });
}

void frmStyleCosting::Form_Load()
{
    RunAction([this] {
        for (const Choice& c : CostingStyles(db()))
            cmbStyle->AddItem(c.name, c.id);
    });
}

void frmStyleCosting::cmbStyle_Click()
{
    const qint64 style = cmbStyle->SelectedID();
    // Each variant combo is cleared before it is refilled, so options left from the previously
    // chosen style do not remain.
    const std::pair<IdCombo*, VariantKind> lists[] = {{cmbBodyFabric, VariantKind::BodyFabric},
                                                      {cmbPillowFabric, VariantKind::PillowFabric},
                                                      {cmbMisc, VariantKind::Misc}};
    for (auto [combo, kind] : lists) {
        combo->Clear();
        for (const Choice& c : StyleVariants(db(), style, kind))
            combo->AddItem(c.name, c.id);
    }
}

void frmStyleCosting::BuildCostSheet()
{
    WaitCursor wait;
    // A combo with empty text counts as not chosen and passes 0. For example, leaving Misc. blank
    // gives a misc ID of 0.
    auto chosen = [](IdCombo* c) { return c->Text().isEmpty() ? 0 : c->SelectedID(); };
    // Qualified with oe:: to call the free cost-sheet function rather than this member of the same
    // name.
    const CostSheet sheet = oe::BuildCostSheet(db(), chosen(cmbStyle), chosen(cmbBodyFabric), chosen(cmbPillowFabric),
                                               chosen(cmbMisc), CostingConstants::Loaded());
    // The detail lines and the summary fill separate grids, and each total is formatted with the
    // same cost mask.
    showCosts(*vsfgCost->grid(), sheet.lines);
    txtTotalCost->setText(Format(sheet.total, kCostMask));
    showCosts(*vsfgSummary->grid(), sheet.summary);
    txtTotalCostSummary->setText(Format(sheet.totalSummary, kCostMask));
}

// ---------------------------------------------------------------------------

frmScheduleLaborCosting::frmScheduleLaborCosting(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Schedule Labor/Costing"));
    auto* top = new QGridLayout(this);
    dtStartDate = named(new DatePicker(this), "dtStartDate");
    dtEndDate = named(new DatePicker(this), "dtEndDate");
    cmbLine = named(new IdList(this), "cmbLine");
    // Several lines can be selected, and Refresh passes the IDs of all selected ones.
    cmbLine->setMultiSelect(true);
    top->addWidget(new QLabel(QStringLiteral("Schedule Date Start:"), this), 0, 0);
    top->addWidget(dtStartDate, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Schedule Date End:"), this), 1, 0);
    top->addWidget(dtEndDate, 1, 1);
    top->addWidget(cmbLine, 2, 0, 1, 2);
    vsfgCost = named(new GridView(this), "vsfgCost");
    top->addWidget(vsfgCost, 0, 2, 3, 2);
    txtTotalCost = named(new TextBox(this), "txtTotalCost");
    txtTotalLabor = named(new TextBox(this), "txtTotalLabor");
    top->addWidget(txtTotalCost, 3, 2);
    top->addWidget(txtTotalLabor, 3, 3);
    auto* buttons = new QHBoxLayout;
    QPushButton* btnRefresh = button(this, "btnRefresh", QStringLiteral("Refresh"));
    QPushButton* btnClipboard = button(this, "btnClipboard", QStringLiteral("Clip Board"));
    QPushButton* btnExit = button(this, "btnExit", QStringLiteral("Exit"));
    for (QPushButton* b : {btnRefresh, btnClipboard, btnExit})
        buttons->addWidget(b);
    top->addLayout(buttons, 4, 0, 1, 4);
    top->setColumnStretch(2, 1);
    top->setRowStretch(2, 1);
    // Refresh goes through RunAction; Clip Board and Exit are called directly.
    connect(btnRefresh, &QPushButton::clicked, this, [this] { RunAction([this] { btnRefresh_Click(); }); });
    connect(btnClipboard, &QPushButton::clicked, this, [this] { btnClipboard_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
}

void frmScheduleLaborCosting::Form_Load()
{
    // Both dates start at today, so the first Refresh covers a single day.
    dtStartDate->setValue(Clock::today());
    dtEndDate->setValue(Clock::today());
    RunAction([this] {
        for (const ActiveLine& l : ActiveLines(db()))
            cmbLine->AddItem(l.Name, l.ID);
    });
}

void frmScheduleLaborCosting::btnRefresh_Click()
{
    QList<qint64> lines;
    // Only selected entries are collected, in list order; if none is selected, the list passed is
    // empty.
    for (int i = 0; i < cmbLine->ListCount(); ++i)
        if (cmbLine->Selected(i))
            lines << cmbLine->ItemID(i);
    const LaborCosting costing = ScheduleLaborCosting(db(), dtStartDate->Value(), dtEndDate->Value(), lines);
    Grid& g = *vsfgCost->grid();
    g.setRedraw(false);
    g.setRows(0);
    g.setCols(3);
    g.AddItem(QStringLiteral("Description\tCost\tHours"));
    for (const LaborLine& l : costing.lines)
        g.AddCells({l.category, CStr(l.cost), l.hours.isNull() ? QString() : CStr(l.hours.toDouble())});
    // The totals use the same masks as columns 1 and 2 below.
    txtTotalCost->setText(Format(costing.totalCost, QStringLiteral("$#,###.##")));
    txtTotalLabor->setText(Format(costing.totalHours, QStringLiteral("#,###.##")));
    g.setColAlignment(0, GridAlign::Left);
    g.setColAlignment(1, GridAlign::Right);
    g.setColAlignment(2, GridAlign::Right);
    for (int c = 0; c < 3; ++c)
        g.setFixedAlignment(c, GridAlign::Center);
    g.setColFormat(1, QStringLiteral("$#,###.##"));
    g.setColFormat(2, QStringLiteral("#,###.##"));
    g.AutoSize(0, 2);
    g.setFixedRows(1);
    g.setRedraw(true);
}

void frmScheduleLaborCosting::btnClipboard_Click()
{
    const Grid& g = *vsfgCost->grid();
    // The clipboard is cleared first, so an empty grid leaves it empty instead of holding older
    // text.
    QGuiApplication::clipboard()->clear();
    if (g.Rows() > 0 && g.Cols() > 0)
        QGuiApplication::clipboard()->setText(g.Clip(0, 0, g.Rows() - 1, g.Cols() - 1));
}

// ---------------------------------------------------------------------------

frmUpdateSubUpRate::frmUpdateSubUpRate(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Update SubUp Rates"));
    auto* top = new QGridLayout(this);
    auto* Label1 = named(new QLabel(QStringLiteral("This will update the SubUp Rate for all BOM Items in all Frame "
                                                   "Categories by using the rate entered below times the Frame Rate."),
                                    this),
                         "Label1");
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(360);
    top->addWidget(Label1, 0, 0, 1, 2);
    top->addWidget(named(new QLabel(QStringLiteral("Rate (60% should be entered as 0.6):"), this), "Label2"), 1, 0);
    txtRate = named(new TextBox(this), "txtRate");
    top->addWidget(txtRate, 1, 1);
    // The rate text is passed exactly as typed; the label asks for a fraction, e.g. 0.6 for 60%.
    top->addLayout(actionAndExit(this, "btnUpdate", QStringLiteral("Update"),
                                 [this] { UpdateSubUpRates(db(), txtRate->text()); }),
                   2, 0, 1, 2);
}

// ---------------------------------------------------------------------------

frmCutPayRates::frmCutPayRates(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Spread/Cut/Bundle Rates"));
    auto* top = new QVBoxLayout(this);
    vsfgItems = named(new GridView(this), "vsfgItems");
    top->addWidget(vsfgItems, 1);
    top->addLayout(actionAndExit(this, "btnSave", QStringLiteral("Save"), [this] { btnSave_Click(); }));
    Grid* g = vsfgItems->grid();
    g->setEditable(true);
    // Only the spread, cut and bundle columns can be edited; an edit in any other column is
    // cancelled before it starts.
    connect(g, &Grid::BeforeEdit, this, [](int, int col, bool& cancel) {
        if (col != CutRateCol::Spread && col != CutRateCol::Cut && col != CutRateCol::Bundle)
            cancel = true;
    });
}

void frmCutPayRates::Form_Load()
{
    RunAction([this] { UpdateGrid(); });
}

void frmCutPayRates::UpdateGrid()
{
    WaitCursor wait;
    FillCutPayRates(db(), *vsfgItems->grid());
}

void frmCutPayRates::btnSave_Click()
{
    // After saving, the grid is filled again from the database so that it shows what was stored.
    SaveCutPayRates(db(), *vsfgItems->grid());
    UpdateGrid();
}

} // namespace oe
