/*
 * Edits one state's zone freight rates in a grid whose rows are the fixed brackets of
 * shipping::ZoneBrackets. The four zone columns are the only cells that can be edited. Form_Load
 * builds the bracket rows once. Choosing a state clears the per-state columns and matches each
 * stored rate to its row by minimum and maximum quantity. An edit marks its row in the hidden last
 * column, and Save writes the marked rows in one transaction, then writes back the ID and entered
 * and edited stamps returned for each.
 */
#include "shipping/forms/frmShipZoneRateEntryEdit.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipZoneRates.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace oe {

namespace {
// Zone columns run 4 to 7 in a row, so ColZone1 + i reaches zone i + 1. ColMark holds "YES" on
// edited rows.
constexpr int ColID = 0, ColMin = 1, ColMax = 2, ColDesc = 3, ColZone1 = 4, ColZone4 = 7, ColEntered = 8, ColEdited = 9,
              ColMark = 10;
}

frmShipZoneRateEntryEdit::frmShipZoneRateEntryEdit(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Ship Zone Rate Entry/Edit"));
    auto* g = new QGridLayout(this);
    cmbState = new ComboBox(this);
    cmbState->setObjectName(QStringLiteral("cmbState"));
    g->addWidget(new QLabel(QStringLiteral("State:"), this), 0, 0);
    g->addWidget(cmbState, 0, 1);
    vsfgItems = new GridView(this);
    vsfgItems->setObjectName(QStringLiteral("vsfgItems"));
    vsfgItems->setMinimumSize(760, 300);
    g->addWidget(vsfgItems, 1, 0, 1, 3);
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    g->addLayout(buttons, 2, 0, 1, 3);
    connect(cmbState, &ComboBox::Click, this, [this] { RunAction([this] { LoadZoneRates(); }); });
    connect(grid(), &Grid::BeforeEdit, this, &frmShipZoneRateEntryEdit::vsfgItems_BeforeEdit);
    connect(grid(), &Grid::AfterEdit, this, &frmShipZoneRateEntryEdit::vsfgItems_AfterEdit);
}

void frmShipZoneRateEntryEdit::Form_Load()
{
    WaitCursor wait;
    moveFrame(0, 0);
    Grid& g = *grid();
    g.setRows(0);
    g.setFixedRows(0);
    g.setCols(11);
    g.AddCells({"ID", "Min", "Max", "Desc", "Zone 1", "Zone 2", "Zone 3", "Zone 4", "Entered", "Edited", "Edited"});
    // Each bracket row starts with a blank ID. Its minimum and maximum are what stored rates are
    // matched by.
    for (const shipping::ZoneBracket& b : shipping::ZoneBrackets)
        g.AddCells({QString(), QString::number(b.minQty), QString::number(b.maxQty), QString::fromUtf8(b.desc)});
    // Alignment stops at ColEdited; the mark column is hidden.
    for (int c = 0; c <= ColEdited; ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    for (int c = ColZone1; c <= ColZone4; ++c)
        g.setColFormat(c, QStringLiteral("$#,###.##"));
    for (int c : {ColID, ColMin, ColMax, ColMark})
        g.setColHidden(c, true);
    // The whole grid is editable, and vsfgItems_BeforeEdit then refuses every column outside the
    // zones.
    g.setEditable(true);
    g.AutoSize(0, ColMark);
    g.setFixedRows(1);
    cmbState->Clear();
    for (const QString& s : shipping::ZoneRateStates(db()))
        cmbState->AddItem(s);
}

void frmShipZoneRateEntryEdit::LoadZoneRates()
{
    WaitCursor wait;
    Loading = true;
    Grid& g = *grid();
    // Clears the ID, the four zone columns (4 to 7), the stamps and the mark on each bracket row,
    // so nothing from the previous state is left.
    for (int r = 1; r <= int(shipping::ZoneBrackets.size()) && r < g.Rows(); ++r)
        for (int c : {ColID, 4, 5, 6, 7, ColEntered, ColEdited, ColMark})
            g.setTextMatrix(r, c, {});
    // With no listed state chosen, the grid stays cleared.
    if (cmbState->ListIndex() >= 0) {
        for (const shipping::ZoneRateRow& z : shipping::LoadZoneRates(db(), cmbState->Text())) {
            for (int r = 1; r < g.Rows(); ++r) {
                // A stored rate must match a row's minimum and maximum exactly; one that matches
                // no bracket row is not shown.
                if (ToDouble(g.TextMatrix(r, ColMin)) != z.MinQty || ToDouble(g.TextMatrix(r, ColMax)) != z.MaxQty)
                    continue;
                g.setTextMatrix(r, ColID, QString::number(z.ID));
                for (int i = 0; i < 4; ++i)
                    g.setTextMatrix(r, ColZone1 + i, z.Zones[size_t(i)]);
                g.setTextMatrix(r, ColEntered, z.Entered);
                g.setTextMatrix(r, ColEdited, z.Edited);
                break;
            }
        }
        g.AutoSize(0, ColMark);
    }
    Loading = false;
}

void frmShipZoneRateEntryEdit::vsfgItems_BeforeEdit(int, int col, bool& cancel)
{
    if (col < ColZone1 || col > ColZone4)
        cancel = true;
}

void frmShipZoneRateEntryEdit::vsfgItems_AfterEdit(int row, int col)
{
    if (col < ColZone1 || col > ColZone4)
        return;
    Grid& g = *grid();
    // Text that is not a number becomes 0. For example, "abc" is saved as 0.
    if (!IsNumeric(g.TextMatrix(row, col)))
        g.setTextMatrix(row, col, QStringLiteral("0"));
    // Loading is set while a state loads, so an edit raised then leaves no mark.
    if (!Loading)
        g.setTextMatrix(row, ColMark, QStringLiteral("YES"));
}

void frmShipZoneRateEntryEdit::btnSave_Click()
{
    if (cmbState->ListIndex() < 0) {
        MsgBox(QStringLiteral("State is required."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    }
    Grid& g = *grid();
    std::vector<std::pair<int, shipping::ZoneRateInput>> marked;
    // The marked rows are read from the grid before the transaction; the body then only calls
    // SaveZoneRate.
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, ColMark) != QLatin1String("YES"))
            continue;
        shipping::ZoneRateInput in;
        in.state = cmbState->Text();
        in.minQty = int(ToDouble(g.TextMatrix(r, ColMin)));
        in.maxQty = int(ToDouble(g.TextMatrix(r, ColMax)));
        for (int i = 0; i < 4; ++i)
            in.zones[size_t(i)] = g.TextMatrix(r, ColZone1 + i);
        marked.emplace_back(r, in);
    }
    // The marked rows are saved together.
    std::vector<shipping::ZoneRateRow> saved;
    db().transact([&] {
        // Emptied at the start of the body, so each run of it starts from no saved rows.
        saved.clear();
        for (const auto& [row, in] : marked)
            saved.push_back(shipping::SaveZoneRate(db(), in));
    });
    // saved[i] belongs to marked[i] by position. This runs only once transact has returned, and it
    // clears the marks.
    for (size_t i = 0; i < marked.size(); ++i) {
        const int r = marked[i].first;
        g.setTextMatrix(r, ColID, QString::number(saved[i].ID));
        g.setTextMatrix(r, ColEntered, saved[i].Entered);
        g.setTextMatrix(r, ColEdited, saved[i].Edited);
        g.setTextMatrix(r, ColMark, {});
    }
}

} // namespace oe
