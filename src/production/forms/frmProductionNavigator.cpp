/*
 * Production overview for one day. Refresh fills the schedule, cutting summary, production
 * summary, frame schedule and frame summary tabs for dtStart. Moving to a row of the schedule or
 * frame schedule grid fills that row's detail tabs. schedDetailRow_ and frameDetailRow_ remember
 * the row shown, so moving within the same row reads nothing. Image and PDF use the style of the
 * selected schedule row, and only while the first tab is shown. The three report buttons share one
 * permission and pass the report date range to shared actions.
 */
#include "production/forms/frmProductionNavigator.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "production/ProductionNavigator.h"
#include "production/ScheduleGrid.h"
#include "production/forms/frmImageViewer.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace oe {

frmProductionNavigator::frmProductionNavigator(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Production Navigator"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto date = [this](const char* name) {
        auto* d = new DatePicker(this);
        d->setObjectName(QString::fromLatin1(name));
        return d;
    };
    // Wraps a member-function pointer so that each of these buttons runs its handler inside
    // RunAction.
    auto action = [this](const char* name, const char* caption, void (frmProductionNavigator::*click)()) {
        return addButton(name, QString::fromUtf8(caption), [this, click] { RunAction([this, click] { (this->*click)(); }); });
    };
    dtStart = date("dtStart");
    btnRefreshSched = action("btnRefreshSched", "Refresh", &frmProductionNavigator::btnRefreshSched_Click);
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    btnImage = action("btnImage", "View Image", &frmProductionNavigator::btnImage_Click);
    btnOpenPDF = action("btnOpenPDF", "View PDF", &frmProductionNavigator::btnOpenPDF_Click);
    btnClipboard = action("btnClipboard", "Clip Board", &frmProductionNavigator::btnClipboard_Click);
    dtReportStart = date("dtReportStart");
    dtReportEnd = date("dtReportEnd");
    btnUncutItemsReport =
        action("btnUncutItemsReport", "Uncut Items Rpt", &frmProductionNavigator::btnUncutItemsReport_Click);
    btnUncutItemsReportBOM = action("btnUncutItemsReportBOM", "Uncut Items Rpt (BOM)",
                                    &frmProductionNavigator::btnUncutItemsReportBOM_Click);
    btnUnrunItemsReport =
        action("btnUnrunItemsReport", "Unrun Items Rpt", &frmProductionNavigator::btnUnrunItemsReport_Click);
    top->addWidget(new QLabel(QStringLiteral("Date"), this));
    // The list type is spelled out because the elements mix DatePicker and QPushButton pointers,
    // and a bare braced list cannot deduce one type.
    for (QWidget* w : std::initializer_list<QWidget*>{dtStart, btnRefreshSched, btnExit, btnImage, btnOpenPDF, btnClipboard})
        top->addWidget(w);
    top->addWidget(new QLabel(QStringLiteral("Report:"), this));
    for (QWidget* w : std::initializer_list<QWidget*>{dtReportStart, dtReportEnd, btnUncutItemsReport,
                                                      btnUncutItemsReportBOM, btnUnrunItemsReport})
        top->addWidget(w);
    top->addStretch();
    outer->addLayout(top);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto tab = [this](const char* name, const char* caption) {
        auto* v = new GridView(SSTab1);
        v->setObjectName(QString::fromLatin1(name));
        SSTab1->addTab(v, QString::fromUtf8(caption));
        return v;
    };
    vsfgSched = tab("vsfgSched", "Cut/Line Schedule");
    vsfgCutSummary = tab("vsfgCutSummary", "Cutting Summary");
    vsfgProdSummary = tab("vsfgProdSummary", "Production Summary");
    vsfgFrameSched = tab("vsfgFrameSched", "Frame Schedule");
    vsfgFrameSummary = tab("vsfgFrameSummary", "Frame Summary");
    vsfgCut = tab("vsfgCut", "Cutting Details");
    vsfgProd = tab("vsfgProd", "Production Details");
    vsfgFrame = tab("vsfgFrame", "Frame Details");
    outer->addWidget(SSTab1, 1);

    // The detail tabs follow the row of their master grid: a move to another
    // column of the row they show reads nothing again.
    connect(vsfgSched->grid(), &Grid::AfterRowColChange, this, [this](int, int, int newRow, int) {
        // selecting_ is set only while btnClipboard_Click selects the whole grid, so that
        // selection does not reload the details.
        if (newRow == schedDetailRow_ || selecting_)
            return;
        RunAction([this, newRow] {
            ScheduleRowChanged(db(), *vsfgSched->grid(), newRow, *vsfgProd->grid(), *vsfgCut->grid());
            // Only rows from 1 are remembered; after a move to a row below 1, the remembered row
            // stays as it was.
            if (newRow >= 1)
                schedDetailRow_ = newRow;
        });
    });
    connect(vsfgFrameSched->grid(), &Grid::AfterRowColChange, this, [this](int, int, int newRow, int) {
        // No selecting_ check here, because the clipboard selection touches only the schedule
        // grid.
        if (newRow == frameDetailRow_)
            return;
        RunAction([this, newRow] {
            FrameRowChanged(db(), *vsfgFrameSched->grid(), newRow, *vsfgFrame->grid());
            if (newRow >= 1)
                frameDetailRow_ = newRow;
        });
    });
}

void frmProductionNavigator::Form_Load()
{
    SSTab1->setCurrentIndex(0);
    moveFrame(0, 0);
    if (QMdiSubWindow* w = frame())
        w->resize(TwipsToPixels(13065), TwipsToPixels(9930));
    const QDate today = Clock::today();
    for (DatePicker* d : {dtStart, dtReportStart, dtReportEnd})
        d->setValue(today);
}

void frmProductionNavigator::btnRefreshSched_Click()
{
    WaitCursor wait;
    // The rows change: the next move onto any row fills its details.
    schedDetailRow_ = frameDetailRow_ = -1;
    const QDate day = dtStart->Value();
    RefreshProductionScheduleGrid(db(), *vsfgSched->grid(), day);
    RefreshCutByTeamGrid(db(), *vsfgCutSummary->grid(), day);
    RefreshRunByLineGrid(db(), *vsfgProdSummary->grid(), day);
    RefreshFrameScheduleGrid(db(), *vsfgFrameSched->grid(), day);
    RefreshFrameLineGrid(db(), *vsfgFrameSummary->grid(), day);
}

void frmProductionNavigator::btnClipboard_Click()
{
    // The whole grid stays selected; the hidden ID columns are not copied.
    Grid& g = *vsfgSched->grid();
    // The select runs only when there is at least one row past the fixed rows and one column;
    // otherwise the range would end before it starts.
    if (g.Rows() > g.FixedRows() && g.Cols() > 0) {
        // Selecting moves no detail grid: they keep the row chosen before.
        selecting_ = true;
        g.Select(g.FixedRows(), 0, g.Rows() - 1, g.Cols() - 1);
        selecting_ = false;
    }
    vsfgSched->CopyVisible(u"\r");
}

QString frmProductionNavigator::selectedStyle() const
{
    // On any tab but the first, the style is empty: Image then does nothing, and View PDF receives
    // the empty string.
    if (SSTab1->currentIndex() != 0)
        return {};
    const Grid& g = *vsfgSched->grid();
    return ScheduleRowStyle(g, g.Row());
}

void frmProductionNavigator::btnImage_Click()
{
    const QString style = selectedStyle();
    if (style.isEmpty())
        return;
    FormRegistry::instance().load<frmImageViewer>()->LoadStyle(style);
}

void frmProductionNavigator::btnOpenPDF_Click() { OpenItemPDF(selectedStyle()); }

bool frmProductionNavigator::reportAllowed()
{
    return CheckPermission(db(), QStringLiteral("Production - Uncut/Unrun Items Report"), Refusal::RunReport);
}

QVariantList frmProductionNavigator::reportRange() const
{
    // Both ends are passed as schedule date text rather than as QDate values.
    return {ScheduleDateText(dtReportStart->Value()), ScheduleDateText(dtReportEnd->Value())};
}

void frmProductionNavigator::btnUncutItemsReport_Click()
{
    if (!reportAllowed())
        return;
    WaitCursor wait;
    // Both uncut reports go to the same action with the range; only the first of the two extra
    // flags differs.
    Actions::run(QStringLiteral("ShowUncutItemsReport"), reportRange() + QVariantList{false, false});
}

void frmProductionNavigator::btnUncutItemsReportBOM_Click()
{
    if (!reportAllowed())
        return;
    WaitCursor wait;
    // The BOM report sets the first flag to true; it is otherwise the same call as the plain uncut
    // report.
    Actions::run(QStringLiteral("ShowUncutItemsReport"), reportRange() + QVariantList{true, false});
}

void frmProductionNavigator::btnUnrunItemsReport_Click()
{
    if (!reportAllowed())
        return;
    WaitCursor wait;
    Actions::run(QStringLiteral("ShowUnrunItemsReport"), reportRange());
}

} // namespace oe
