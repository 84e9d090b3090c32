/*
 * Cut entry for one schedule date. Form_Load sets both dates to today and fills the grid through
 * LoadCutSchedule, which reads only dtStart. CutCellEditable gates each grid edit, and
 * CutAfterEdit may hand back a new total for the Total box. Save writes the grid under dtCutDate
 * and the current user name, then reloads the grid. The report buttons print the schedule date
 * once reportAllowed passes.
 */
#include "production/forms/frmProductionCutEntry.h"
#include "runtime/forms/Named.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "production/CutEntry.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace oe {

frmProductionCutEntry::frmProductionCutEntry(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Production - Cut Entry"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    dtStart = named(new DatePicker(this), "dtStart");
    dtCutDate = named(new DatePicker(this), "dtCutDate");
    btnRefreshSched = addButton("btnRefreshSched", QStringLiteral("Refresh"),
                                [this] { RunAction([this] { btnRefreshSched_Click(); }); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnCutScheduleReport1 = addButton("btnCutScheduleReport1", QStringLiteral("Cut Sched 1"),
                                      [this] { RunAction([this] { btnCutScheduleReport1_Click(); }); });
    btnCutScheduleReport2 = addButton("btnCutScheduleReport2", QStringLiteral("Cut Sched 2"),
                                      [this] { RunAction([this] { btnCutScheduleReport2_Click(); }); });
    btnProductionScheduleReport = addButton("btnProductionScheduleReport", QStringLiteral("Prod. Sch."),
                                            [this] { RunAction([this] { btnProductionScheduleReport_Click(); }); });
    btnProductionScheduleReport->setVisible(false);
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    txtTotal = named(new TextBox(this), "txtTotal");
    txtTotal->setReadOnly(true);
    top->addWidget(new QLabel(QStringLiteral("Sched Date"), this));
    top->addWidget(dtStart);
    top->addWidget(new QLabel(QStringLiteral("Cut Date"), this));
    top->addWidget(dtCutDate);
    for (QWidget* w : {btnRefreshSched, btnSave, btnCutScheduleReport1, btnCutScheduleReport2,
                       btnProductionScheduleReport, btnExit})
        top->addWidget(w);
    top->addWidget(new QLabel(QStringLiteral("Total:"), this));
    top->addWidget(txtTotal);
    top->addStretch();
    outer->addLayout(top);
    vsfgCutSched = named(new GridView(this), "vsfgCutSched");
    outer->addWidget(vsfgCutSched, 1);

    Grid* g = vsfgCutSched->grid();
    // BeforeEdit sets cancel from CutCellEditable, so any cell it rejects never enters edit mode.
    connect(g, &Grid::BeforeEdit, this, [g](int row, int col, bool& cancel) { cancel = !CutCellEditable(*g, row, col); });
    connect(g, &Grid::AfterEdit, this, [this, g](int row, int col) {
        // CutAfterEdit may return no value; the Total box changes only when it does.
        if (const auto total = CutAfterEdit(*g, row, col))
            txtTotal->setText(QString::number(*total));
    });
}

void frmProductionCutEntry::Form_Load()
{
    moveFrame(0, 0);
    // frame() can return null; the resize is then skipped and the form keeps its size.
    if (QMdiSubWindow* w = frame())
        w->resize(TwipsToPixels(13065), TwipsToPixels(9930));
    const QDate today = Clock::today();
    dtStart->setValue(today);
    dtCutDate->setValue(today);
    LoadCutSchedule();
}

// The grid follows dtStart alone; the cut date is used only when saving.
void frmProductionCutEntry::LoadCutSchedule() { oe::LoadCutSchedule(db(), *vsfgCutSched->grid(), dtStart->Value()); }

void frmProductionCutEntry::btnRefreshSched_Click()
{
    WaitCursor wait;
    LoadCutSchedule();
}

void frmProductionCutEntry::btnSave_Click()
{
    // Only OverCutError is handled here. Any other exception leaves this handler and reaches the
    // RunAction wrapper installed in the constructor.
    try {
        SaveCutEntries(db(), *vsfgCutSched->grid(), dtCutDate->Value(), MainMod::CurrentUserName);
    } catch (const OverCutError& e) {
        // Nothing was written; the entries stay in the grid to be corrected.
        MsgBox(e.text(), MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Over Cut"));
        return;
    }
    // The reload after a successful save redraws the grid from the database for the schedule date.
    LoadCutSchedule();
}

bool frmProductionCutEntry::reportAllowed(const QString& permission)
{
    // The permission check comes first, so a refused user gets the refusal even when the grid is
    // empty.
    if (!HasPermission(db(), permission)) {
        MsgBox(QString::fromLatin1(Refusal::ViewReport), MsgButtons::OK, MsgIcon::Exclamation,
               QString::fromLatin1(Refusal::Title));
        return false;
    }
    // A grid of fewer than three rows counts as nothing to print. For example, Rows() of 2 refuses
    // the report, and 3 allows it.
    if (vsfgCutSched->grid()->Rows() < 3) {
        MsgBox(QStringLiteral("There's nothing to print!"), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Nothing To Print"));
        return false;
    }
    return true;
}

void frmProductionCutEntry::btnCutScheduleReport1_Click()
{
    const QDate d = dtStart->Value();
    // Both ends of the range are the schedule date, so each report covers that single day.
    if (reportAllowed(QStringLiteral("Production - Cut Schedule Report")))
        Actions::run(QStringLiteral("PrintCutSchedule"), {d, d, true, false, QString()});
}

void frmProductionCutEntry::btnCutScheduleReport2_Click()
{
    const QDate d = dtStart->Value();
    // Cut Sched 2 uses the same one-day range but goes to the by-line action, with different flags
    // and no trailing string.
    if (reportAllowed(QStringLiteral("Production - Cut Schedule Report")))
        Actions::run(QStringLiteral("PrintCutScheduleByLine"), {d, d, true, true});
}

void frmProductionCutEntry::btnProductionScheduleReport_Click()
{
    const QDate d = dtStart->Value();
    if (reportAllowed(QStringLiteral("Schedule Report")))
        Actions::run(QStringLiteral("PrintScheduleReport"), {d, d, true, false, QString()});
}

} // namespace oe
