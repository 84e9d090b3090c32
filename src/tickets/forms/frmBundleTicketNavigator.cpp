/*
 * Lays out the navigator's filters (date range, style, pattern, schedule and recut reason) above
 * the buttons and grid that TicketNavigatorForm supplies, and fills the reason list on load.
 * UpdateGrids turns the filters into a BatchFilter for LoadBatchGrid. openRow sends a grid row to
 * the recut screen or to the generator, chosen by IsRecutBatchRow. The chosen screen opens only
 * after a permission check and then receives the batch ID through its LoadMasterTicket.
 */
#include "tickets/forms/frmBundleTicketNavigator.h"
#include "runtime/forms/Named.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "runtime/Clock.h"
#include "runtime/WaitCursor.h"
#include "tickets/BatchNavigator.h"
#include "tickets/forms/frmBundleTicketGenerator.h"
#include "tickets/forms/frmBundleTicketRecutGenerator.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

frmBundleTicketNavigator::frmBundleTicketNavigator(QWidget* parent) : TicketNavigatorForm(parent)
{
    setWindowTitle(QStringLiteral("Bundle Ticket Navigator"));
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    dtStart = named(new DatePicker(this), "dtStart");
    dtEnd = named(new DatePicker(this), "dtEnd");
    txtStyle = named(new TextBox(this), "txtStyle");
    txtPattern = named(new TextBox(this), "txtPattern");
    txtSchedule = named(new TextBox(this), "txtSchedule");
    cmbReason = named(new IdCombo(this), "cmbReason");
    g->addWidget(new QLabel(QStringLiteral("Date Range:"), this), 0, 0);
    g->addWidget(dtStart, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("to"), this), 0, 2);
    g->addWidget(dtEnd, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Style"), this), 1, 0);
    g->addWidget(txtStyle, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Pattern:"), this), 1, 2);
    g->addWidget(txtPattern, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Schedule:"), this), 2, 0);
    g->addWidget(txtSchedule, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Reason:"), this), 2, 2);
    g->addWidget(cmbReason, 2, 3);
    addButtonsAndGrid(top, g, 4);
}

void frmBundleTicketNavigator::Form_Load()
{
    placeNavigator(11000);
    // Both dates start at today, so the first search covers only the current day.
    dtStart->setValue(Clock::today());
    dtEnd->setValue(Clock::today());
    cmbReason->Clear();
    // Each reason keeps its table ID, so SelectedID later returns the ID rather than the name.
    for (const Row& r : db().all(QStringLiteral("SELECT ID, Name FROM BundleTicketRecutReason ORDER BY Name")))
        cmbReason->AddItem(r[QStringLiteral("Name")].toString(), r[QStringLiteral("ID")].toLongLong());
    // The grid starts empty and stays empty until a search runs.
    clearGrid(*vsfgItems->grid());
}

void frmBundleTicketNavigator::UpdateGrids()
{
    WaitCursor wait;
    BatchFilter f;
    f.from = dtStart->Value();
    f.to = dtEnd->Value();
    f.style = txtStyle->text();
    f.pattern = txtPattern->text();
    f.schedule = txtSchedule->text();
    // Blank combo text means no reason is chosen, and 0 is sent then instead of reading SelectedID
    // from an empty selection.
    f.reasonId = cmbReason->currentText().isEmpty() ? 0 : cmbReason->SelectedID();
    Grid* g = vsfgItems->grid();
    LoadBatchGrid(db(), *g, f);
    centreAndSize(BatchCol::Count);
}

void frmBundleTicketNavigator::btnClear_Click()
{
    for (TextBox* t : {txtStyle, txtPattern, txtSchedule})
        t->setText(QString());
    dtStart->setValue(Clock::today());
    dtEnd->setValue(Clock::today());
    // Index -1 leaves the combo blank, so the next search sends reasonId 0.
    cmbReason->setCurrentIndex(-1);
    clearGrid(*vsfgItems->grid());
}

void frmBundleTicketNavigator::openRow(int row)
{
    const Grid& g = *vsfgItems->grid();
    // Row 0 is the header, and rows past the end are ignored.
    if (row < 1 || row >= g.Rows())
        return;
    // The ID cell is read as an integer and written back as plain digits, so text that is not an
    // integer becomes "0".
    const QString id = QString::number(g.TextMatrix(row, BatchCol::ID).toLongLong());
    // The screens regenerate pay tickets, so they ask the permissions their
    // menu items ask.
    if (IsRecutBatchRow(g, row)) {
        // If the check refuses, nothing opens.
        if (CheckPermission(db(), QStringLiteral("Production - Bundle Ticket Recut Generator"), Refusal::ViewScreen))
            FormRegistry::instance().load<frmBundleTicketRecutGenerator>()->LoadMasterTicket(id);
    } else if (CheckPermission(db(), QStringLiteral("Production - Bundle Ticket Generator"), Refusal::ViewScreen)) {
        FormRegistry::instance().load<frmBundleTicketGenerator>()->LoadMasterTicket(id);
    }
}

} // namespace oe
