/*
 * Lists saved frame ticket batches filtered by entry date range, purchase order, frame and, for
 * the typed variant, a ticket type, and opens a double-clicked batch in the matching generator.
 * The constructor builds the filter row and hands the grid and buttons to TicketNavigatorForm.
 * Refresh and Clear edit the filters and the shared grid. openRow checks the row and the
 * permission, then passes the batch ID to the subclass's openBatch. The two subclasses differ only
 * in whether the type list exists and which generator they load.
 */
#include "tickets/forms/frmFrameTicketNavigator.h"
#include "runtime/forms/Named.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"
#include "tickets/FrameTickets.h"
#include "tickets/forms/frmFrameTicketGenerator.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

namespace {
// Opening a batch lets the user void and reprint pay tickets, so it asks
// what the generator's menu item asks.
bool mayOpenGenerator(Db& db)
{
    // Only a true answer lets openRow open the batch; a refusal leaves the navigator as it is.
    return CheckPermission(db, QStringLiteral("Production - Frame Ticket Generator"), Refusal::ViewScreen);
}
} // namespace

FrameTicketNavigatorForm::FrameTicketNavigatorForm(bool withType, QWidget* parent) : TicketNavigatorForm(parent)
{
    setWindowTitle(QStringLiteral("Frame Ticket Navigator"));
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    dtStart = named(new DatePicker(this), "dtStart");
    dtEnd = named(new DatePicker(this), "dtEnd");
    txtPO = named(new TextBox(this), "txtPO");
    txtFrame = named(new TextBox(this), "txtFrame");
    // Only frmFrameTicketNavigator2 passes true, so cmbTicketType stays null in the untyped
    // navigator and every use of it is guarded.
    if (withType) {
        cmbTicketType = named(new ComboBox(this), "cmbTicketType");
        for (const QString& t : FrameTicketTypes())
            cmbTicketType->AddItem(t);
        g->addWidget(new QLabel(QStringLiteral("Ticket Type:"), this), 0, 0);
        g->addWidget(cmbTicketType, 0, 1);
        // openBatch sends the type shown now, so rows found under an earlier type are cleared
        // before they could be opened with the wrong one.
        connect(cmbTicketType, &ComboBox::Click, this, [this] { clearGrid(*vsfgItems->grid()); });
    }
    g->addWidget(new QLabel(QStringLiteral("Date Range:"), this), 1, 0);
    g->addWidget(dtStart, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("to"), this), 1, 2);
    g->addWidget(dtEnd, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("PO:"), this), 2, 0);
    g->addWidget(txtPO, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Frame:"), this), 2, 2);
    g->addWidget(txtFrame, 2, 3);
    g->setColumnStretch(5, 1);
    addButtonsAndGrid(top, g, 4);
}

void FrameTicketNavigatorForm::Form_Load()
{
    placeNavigator(9000);
    dtStart->setValue(Clock::today());
    dtEnd->setValue(Clock::today());
}

void FrameTicketNavigatorForm::btnRefresh_Click()
{
    // A null list means the untyped navigator, which searches without a type.
    if (cmbTicketType && cmbTicketType->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must select a Ticket Type."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Ticket Type"));
        return;
    }
    UpdateGrids();
}

void FrameTicketNavigatorForm::UpdateGrids()
{
    WaitCursor wait;
    FrameBatchFilter f;
    f.from = dtStart->Value();
    f.to = dtEnd->Value();
    // An empty type is sent when there is no list.
    f.type = cmbTicketType ? cmbTicketType->Text() : QString();
    f.po = txtPO->text();
    f.frame = txtFrame->text();
    LoadFrameBatchGrid(db(), *vsfgItems->grid(), f);
    centreAndSize(FrameBatchCol::Count);
}

void FrameTicketNavigatorForm::btnClear_Click()
{
    txtFrame->setText(QString());
    txtPO->setText(QString());
    dtStart->setValue(Clock::today());
    dtEnd->setValue(Clock::today());
    clearGrid(*vsfgItems->grid());
    if (cmbTicketType)
        cmbTicketType->setListIndex(-1);
}

void FrameTicketNavigatorForm::openRow(int row)
{
    const Grid& g = *vsfgItems->grid();
    // Row 0 and rows past the last one open nothing.
    if (row < 1 || row >= g.Rows())
        return;
    if (mayOpenGenerator(db()))
        openBatch(QString::number(qint64(ToDouble(g.TextMatrix(row, FrameBatchCol::ID)))));
}

frmFrameTicketNavigator2::frmFrameTicketNavigator2(QWidget* parent) : FrameTicketNavigatorForm(true, parent) {}

void frmFrameTicketNavigator2::openBatch(const QString& id)
{
    FormRegistry::instance().load<frmFrameTicketGenerator2>()->LoadMasterTicket(id, cmbTicketType->Text());
}

frmFrameTicketNavigator::frmFrameTicketNavigator(QWidget* parent) : FrameTicketNavigatorForm(false, parent) {}

void frmFrameTicketNavigator::openBatch(const QString& id)
{
    FormRegistry::instance().load<frmFrameTicketGenerator>()->LoadMasterTicket(id);
}

} // namespace oe
