/*
 * Builds the run-times grid with two header rows and four SKU columns: hidden row 0 holds line IDs
 * and row 1 line names, while hidden column 0 holds each SKU's AutoID and columns 1 to 3 its
 * fabrics and misc text. save, copy and UpdateAllLines read those header cells to turn a cell back
 * into an AutoID and line ID, so they depend on the layout LoadRunTimeGrid builds. styleId_ is the
 * style last loaded, and each write checks it first.
 */
#include "materials/forms/RunTimesTab.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "materials/RunTimes.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/forms/GridView.h"

#include <QGridLayout>
#include <QLabel>

namespace oe {

RunTimesTab::RunTimesTab(QWidget* tab) : QObject(tab)
{
    auto* g = new QGridLayout(tab);
    vsfgRunTimes = new GridView(tab);
    vsfgRunTimes->setObjectName(QStringLiteral("vsfgRunTimes"));
    g->addWidget(vsfgRunTimes, 0, 0, 1, 6);
    const auto box = [&](TextBox*& b, const char* name) {
        b = new TextBox(tab);
        b->setObjectName(QString::fromLatin1(name));
        b->setReadOnly(true);
    };
    box(txtRTSelectedLine, "txtRTSelectedLine");
    box(txtRTSelectedLineID, "txtRTSelectedLineID");
    txtRTSelectedLineID->setVisible(false);
    cmbRTLine = new IdCombo(tab);
    cmbRTLine->setObjectName(QStringLiteral("cmbRTLine"));
    btnSaveRunTimes = new QPushButton(QStringLiteral("Save"), tab);
    btnSaveRunTimes->setObjectName(QStringLiteral("btnSaveRunTimes"));
    btnRTCopy = new QPushButton(QStringLiteral("Copy"), tab);
    btnRTCopy->setObjectName(QStringLiteral("btnRTCopy"));
    g->addWidget(new QLabel(QStringLiteral("Selected Line:"), tab), 1, 0);
    g->addWidget(txtRTSelectedLine, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Copy to Line:"), tab), 1, 2);
    g->addWidget(cmbRTLine, 1, 3);
    g->addWidget(btnRTCopy, 1, 4);
    g->addWidget(btnSaveRunTimes, 1, 5);
    grid()->setEditable(true);
    // Any move of the current cell copies the name and ID of its column from the two header rows
    // into the selected-line boxes.
    connect(grid(), &Grid::AfterRowColChange, this, [this] { lineSelected(); });
    connect(btnSaveRunTimes, &QPushButton::clicked, this, [this] { RunAction([this] { save(); }); });
    connect(btnRTCopy, &QPushButton::clicked, this, [this] { RunAction([this] { copy(); }); });
}

Grid* RunTimesTab::grid() const { return vsfgRunTimes->grid(); }

void RunTimesTab::FillLists(Db& db)
{
    cmbRTLine->Clear();
    for (const IdName& l :
         IdNames(db, QStringLiteral("SELECT ID, Name FROM Lines WHERE InActive = 0 ORDER BY Name")))
        cmbRTLine->AddItem(l.Name, l.ID);
}

void RunTimesTab::LoadRunTimeGrid(Db& db, qint64 styleId)
{
    Grid* g = grid();
    styleId_ = styleId > 0 ? styleId : 0;
    if (styleId <= 0) {
        // No style loaded (New): nothing is left on the tab to save or copy.
        txtRTSelectedLine->setText({});
        txtRTSelectedLineID->setText({});
        g->setRows(0);
        g->setCols(0);
    } else {
        const auto lines = RunTimeLines(db);
        // Redraw stays off through the rebuild and is turned on only once the header rows and
        // columns are set.
        g->setRedraw(false);
        g->setRows(0);
        // Nothing is fixed while AddItem appends the rows; the fixed rows and columns are set
        // after the fill.
        g->setFixedRows(0);
        g->setFixedCols(0);
        g->setCols(4 + int(lines.size()));
        QStringList ids = {QStringLiteral("Auto ID"), QStringLiteral("Body Fabric"), QStringLiteral("Pillow Fabric"),
                           QStringLiteral("Misc.")};
        QStringList names = ids;
        for (const IdName& l : lines) {
            ids << QString::number(l.ID);
            names << l.Name;
        }
        // Row 0 repeats the four captions and then holds the line IDs; row 1 holds the names
        // shown.
        g->AddItem(ids.join(QLatin1Char('\t')));
        g->AddItem(names.join(QLatin1Char('\t')));
        QHash<qint64, int> rowOf;
        for (const RunTimeSku& s : RunTimeSkus(db, styleId)) {
            // Rows() before AddItem is the index the SKU is about to get; after the two header
            // rows the first SKU takes row 2.
            rowOf.insert(s.AutoID, g->Rows());
            g->AddItem(QStringList({QString::number(s.AutoID), s.BodyFabric, s.PillowFabric, s.Misc}).join(QLatin1Char('\t')));
        }
        QHash<qint64, int> colOf;
        // Line i sits in column 4 + i, so the third line is column 6.
        for (int i = 0; i < int(lines.size()); ++i)
            colOf.insert(lines[size_t(i)].ID, 4 + i);
        // Stored times for a SKU or a line the grid does not show are dropped.
        for (const RunTimeCell& c : StoredRunTimes(db, styleId))
            if (rowOf.contains(c.AutoID) && colOf.contains(c.LineID))
                g->setTextMatrix(rowOf.value(c.AutoID), colOf.value(c.LineID), CStr(c.Seconds));
    }
    // The formatting runs for both branches; with no columns its loops and checks do nothing.
    g->setRedraw(false);
    for (int c = 0; c < g->Cols(); ++c)
        g->setColAlignment(c, GridAlign::Center);
    if (g->Cols() >= 4)
        g->setFixedCols(4);
    if (g->Cols() > 0) {
        g->setColHidden(0, true);
        g->AutoSize(0, g->Cols() - 1);
    }
    // Both header rows are fixed, and the ID row is hidden so that only names show.
    if (g->Rows() >= 2) {
        g->setFixedRows(2);
        g->setRowHidden(0, true);
    }
    g->setRedraw(true);
}

void RunTimesTab::lineSelected()
{
    Grid* g = grid();
    const int c = g->Col();
    if (c < 0 || c >= g->Cols() || g->Rows() < 2)
        return;
    txtRTSelectedLine->setText(g->TextMatrix(1, c));
    txtRTSelectedLineID->setText(g->TextMatrix(0, c));
}

void RunTimesTab::save()
{
    Grid* g = grid();
    std::vector<RunTimeCell> cells;
    // Starting at row 2 and column 4 skips the header rows and the SKU columns, and only non-empty
    // cells are sent.
    for (int r = 2; r < g->Rows(); ++r)
        for (int c = 4; c < g->Cols(); ++c)
            if (!g->TextMatrix(r, c).isEmpty())
                cells.push_back({g->TextMatrix(r, 0).toLongLong(), g->TextMatrix(0, c).toLongLong(),
                                 ToDouble(g->TextMatrix(r, c))});
    // Nothing is written unless a style is loaded.
    if (styleId_ > 0)
        SaveRunTimes(db(), styleId_, cells, MainMod::CurrentUserName);
}

void RunTimesTab::UpdateAllLines(Db& db, qint64 styleId, double seconds)
{
    if (styleId <= 0 || styleId != styleId_)
        return;
    Grid* g = grid();
    std::vector<RunTimeCell> cells;
    for (int r = 2; r < g->Rows(); ++r)
        for (int c = 4; c < g->Cols(); ++c)
            if (ToDouble(g->TextMatrix(r, c)) != seconds)
                cells.push_back({g->TextMatrix(r, 0).toLongLong(), g->TextMatrix(0, c).toLongLong(), seconds});
    // The grid is rebuilt only when SaveRunTimes reports success.
    if (SaveRunTimes(db, styleId_, cells, MainMod::CurrentUserName))
        LoadRunTimeGrid(db, styleId_);
}

void RunTimesTab::copy()
{
    if (cmbRTLine->Text().isEmpty() || txtRTSelectedLineID->text().isEmpty() || txtRTSelectedLine->text().isEmpty()) {
        MsgBox(QStringLiteral("You must select a source and destination Line before copying."), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Required Information"));
        return;
    }
    if (styleId_ <= 0)
        return;
    Db& d = db();
    // The source is the line column last selected in the grid, read from the hidden ID box; the
    // destination is the combo's line.
    CopyRunTimes(d, styleId_, txtRTSelectedLineID->text().toLongLong(), cmbRTLine->SelectedID(),
                 MainMod::CurrentUserName);
    // The destination is cleared and the grid rebuilt to show the copied times.
    cmbRTLine->setListIndex(-1);
    LoadRunTimeGrid(d, styleId_);
}

} // namespace oe
