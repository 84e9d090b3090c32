/*
 * Newer raw-material navigator: adds a plant combo and a requirements-report button to the base
 * form's search area. filter() and plant() override the base so that the stock, the tabs and the
 * usage grids narrow to one plant. Each usage grid may ask for confirmation before a long load.
 * The report runs as a named action with the current part, category and plant.
 */
#include "materials/forms/frmBomNavigatorNew.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "materials/MaterialGrids.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"
#include "runtime/forms/Named.h"

#include <QGridLayout>
#include <QLabel>

namespace oe {

using namespace materials;

namespace {
// Used both as the first entry's text and as the value plant() compares against, so the two always
// match.
const char* const kAllPlants = "All";
}

// Rows 0–2 of the base's search layout are taken, so the plant label, combo and report button go
// in row 3, parented on the layout's frame.
frmBomNavigatorNew::frmBomNavigatorNew(QWidget* parent)
    : BomNavigatorBase({SalesNeed::SchedulePieces, MovementLog::ByPlant, 10470}, parent)
{
    QGridLayout* c = searchLayout();
    QWidget* frame = c->parentWidget();
    cmbPlant = named(new IdCombo(frame), "cmbPlant");
    c->addWidget(new QLabel(QStringLiteral("Plant #:"), frame), 3, 0);
    c->addWidget(cmbPlant, 3, 1);
    btnRqmtReport = addButton("btnRqmtReport", QStringLiteral("Rqmt Report"),
                              [this] { RunAction([this] { btnRqmtReport_Click(); }); });
    c->addWidget(btnRqmtReport, 3, 3);
}

void frmBomNavigatorNew::Form_Load()
{
    BomNavigatorBase::Form_Load();
    cmbPlant->Clear();
    // Entry 0 (ID 0) means no plant filter; the plants follow, sorted by name and then by ID.
    cmbPlant->AddItem(QString::fromLatin1(kAllPlants), 0);
    for (const Row& r : db().all(QStringLiteral("SELECT ID, Name FROM Plants ORDER BY Name, ID")))
        cmbPlant->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    cmbPlant->setListIndex(0);
}

std::optional<qint64> frmBomNavigatorNew::plant() const
{
    // No plant when "All" is shown or nothing is selected (index -1), so filter() then leaves
    // plantId empty.
    if (cmbPlant->Text() == QLatin1String(kAllPlants) || cmbPlant->ListIndex() < 0)
        return std::nullopt;
    return cmbPlant->SelectedID();
}

MaterialFilter frmBomNavigatorNew::filter() const
{
    MaterialFilter f = BomNavigatorBase::filter();
    // plantStock is set even when plantId is empty ("All").
    f.plantStock = true;
    f.plantId = plant();
    return f;
}

bool frmBomNavigatorNew::confirmLongLoad() const
{
    // Short-circuits: with 10 rows or fewer nothing is asked, while 11 rows brings up the Yes/No
    // question.
    return vsfgItems->grid()->Rows() <= 10 ||
        MsgBox(QStringLiteral("There are a large amount of items in grid which could require a long load time. Are you sure "
                              "you want to refresh the usage grid?"),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Refresh Confirmation")) == MsgResult::Yes;
}

void frmBomNavigatorNew::UpdateUsageGrid2()
{
    WaitCursor wait;
    // If refused, the weekly grid keeps whatever it held before.
    if (confirmLongLoad())
        FillBucketUsageGrid(db(), *vsfgItemsUsage->grid(), filter(), Clock::today());
}

void frmBomNavigatorNew::UpdatePastUsageGrid()
{
    WaitCursor wait;
    if (confirmLongLoad()) {
        FillPastUsageGrid(db(), *vsfgItemsUsagePast->grid(), filter(), Clock::today());
        return;
    }
    // Refused: the header alone.
    Grid& g = *vsfgItemsUsagePast->grid();
    // Refusing trims the past grid to its first row, so stale rows from an earlier load are not
    // left beside a changed filter.
    if (g.Rows() > 1)
        g.setRows(1);
}

void frmBomNavigatorNew::btnRqmtReport_Click()
{
    // The report needs a part number or a category; an empty text in both stops here.
    if (txtPartNumber->text().isEmpty() && cmbCategory->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must select a category or part number before pulling report."), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Required Information"));
        return;
    }
    // The category ID comes from the same filter the grids use. Unset values go in as empty
    // strings, the first argument is always empty, and the plant's shown text is passed along too.
    const std::optional<qint64> category = filter().categoryId;
    const std::optional<qint64> chosenPlant = plant();
    Actions::run(QStringLiteral("ShowRawMaterialRequirementsReport"),
                 {QString(), txtPartNumber->text(), category ? QString::number(*category) : QString(),
                  chosenPlant ? QString::number(*chosenPlant) : QString(), cmbPlant->Text()});
}

} // namespace oe
