/*
 * Builds the database maintenance window as a column of group boxes whose buttons each run one
 * orders:: maintenance routine against db(), most of them under a wait cursor. The four
 * price-update buttons share one handler and pass it run numbers 1 to 4. Apply's item-cost update
 * reads its date range from the two pickers, which Form_Load sets to today. Status repair, both
 * rebuilds, the price runs and Apply first pass a "DB Maint" permission check; the backup,
 * item-name and number buttons run directly.
 */
#include "orders/forms/frmDBMaint.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/Startup.h"
#include "orders/DatabaseMaintenance.h"
#include "orders/PriceUpdateRuns.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace oe {

namespace {
// Gives each button an object name equal to the member it is stored in, and puts it in the given
// layout.
QPushButton* button(QWidget* parent, QLayout* layout, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(b);
    return b;
}
QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}
} // namespace

// The group boxes are stacked in the order they are added below, and that order is the on-screen
// order from top to bottom.
frmDBMaint::frmDBMaint(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Database Maintenance"));
    auto* top = new QVBoxLayout(this);

    // The four buttons here differ only in the run number that their shared handler receives.
    auto* frame5 = groupBox(this, "Frame5", QStringLiteral("Update Order Pricing 6/12/21"));
    auto* f5 = new QVBoxLayout(frame5);
    btnOrderPriceUpdate_UpdateOrderTotal = button(frame5, f5, "btnOrderPriceUpdate_UpdateOrderTotal",
                                                  QStringLiteral("Update Order Totals && Que to be Emailed"));
    btnOrderPriceUpdate_UpdateOrderTotalR2 = button(frame5, f5, "btnOrderPriceUpdate_UpdateOrderTotalR2",
                                                    QStringLiteral("Update Order Totals && Que to be Emailed R2"));
    btnOrderPriceUpdate_UpdateOrderTotalR3 = button(frame5, f5, "btnOrderPriceUpdate_UpdateOrderTotalR3",
                                                    QStringLiteral("Update Order Totals && Que to be Emailed R3"));
    btnOrderPriceUpdate_UpdateOrderTotalR4 = button(frame5, f5, "btnOrderPriceUpdate_UpdateOrderTotalR4",
                                                    QStringLiteral("Update Order Totals && Que to be Emailed R4"));
    top->addWidget(frame5);

    // The stretch after the backup button keeps it at its natural width on the left instead of
    // spanning the window.
    auto* loose = new QHBoxLayout;
    btnDBBackup = button(this, loose, "btnDBBackup", QStringLiteral("Backup Database"));
    loose->addStretch();
    top->addLayout(loose);

    auto* frame4 = groupBox(this, "Frame4", QStringLiteral("Inventory"));
    auto* f4 = new QVBoxLayout(frame4);
    btnRebuildOnOrder = button(frame4, f4, "btnRebuildOnOrder", QStringLiteral("Rebuild On Order Numbers"));
    btnFixItemNames = button(frame4, f4, "btnFixItemNames", QStringLiteral("Fix Item Names"));
    btnRebuildSpokenFor = button(frame4, f4, "btnRebuildSpokenFor", QStringLiteral("Rebuild Spoken For Numbers"));
    top->addWidget(frame4);

    auto* frame3 = groupBox(this, "Frame3", QStringLiteral("Change Order Status for All Orders"));
    auto* f3 = new QVBoxLayout(frame3);
    btnOrderStatus = button(frame3, f3, "btnOrderStatus", QStringLiteral("Update Order Status"));
    top->addWidget(frame3);

    auto* frame2 = groupBox(this, "Frame2", QStringLiteral("Make Invoice Number and Packing Slip Number Match"));
    auto* f2 = new QHBoxLayout(frame2);
    btnInvoice = button(frame2, f2, "btnInvoice", QStringLiteral("Add 1 to Invoice"));
    btnPS = button(frame2, f2, "btnPS", QStringLiteral("Add 1 to Packing Slip"));
    top->addWidget(frame2);

    auto* frame1 = groupBox(this, "Frame1", QStringLiteral("Update Order Item Costs"));
    auto* f1 = new QGridLayout(frame1);
    dtStart = new DatePicker(frame1);
    dtStart->setObjectName(QStringLiteral("dtStart"));
    dtEnd = new DatePicker(frame1);
    dtEnd->setObjectName(QStringLiteral("dtEnd"));
    f1->addWidget(new QLabel(QStringLiteral("Beginning Order Date:"), frame1), 0, 0);
    f1->addWidget(dtStart, 0, 1);
    f1->addWidget(new QLabel(QStringLiteral("Ending Order Date:"), frame1), 1, 0);
    f1->addWidget(dtEnd, 1, 1);
    // Word wrap together with the 420-pixel cap makes the long warning wrap inside the frame
    // rather than widen the whole window.
    Label1 = new QLabel(
        QStringLiteral("This will update the Order Item Costs to match the current Item cost based on Container or "
                       "Regular sale as Factory or Landed Cost Respectively. BE ABSOLUTELY CERTAIN YOU WISH TO DO THIS "
                       "BEFORE YOU CLICK APPLY, THIS FUNCTION CANNOT BE UNDONE!!"),
        frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setMaximumWidth(420);
    f1->addWidget(Label1, 2, 0, 1, 2);
    auto* apply = new QHBoxLayout;
    btnOk = button(frame1, apply, "btnOk", QStringLiteral("Apply"));
    f1->addLayout(apply, 3, 1);
    top->addWidget(frame1);

    connect(btnDBBackup, &QPushButton::clicked, this, &frmDBMaint::btnDBBackup_Click);
    connect(btnFixItemNames, &QPushButton::clicked, this, &frmDBMaint::btnFixItemNames_Click);
    connect(btnInvoice, &QPushButton::clicked, this, &frmDBMaint::btnInvoice_Click);
    connect(btnPS, &QPushButton::clicked, this, &frmDBMaint::btnPS_Click);
    connect(btnOk, &QPushButton::clicked, this, &frmDBMaint::btnOk_Click);
    connect(btnOrderStatus, &QPushButton::clicked, this, &frmDBMaint::btnOrderStatus_Click);
    connect(btnRebuildOnOrder, &QPushButton::clicked, this, &frmDBMaint::btnRebuildOnOrder_Click);
    connect(btnRebuildSpokenFor, &QPushButton::clicked, this, &frmDBMaint::btnRebuildSpokenFor_Click);
    // Array position i maps to run i + 1, so the third button calls btnOrderPriceUpdate_Click(3).
    // The index is captured by value, so each lambda keeps its own number.
    const QPushButton* runs[] = {btnOrderPriceUpdate_UpdateOrderTotal, btnOrderPriceUpdate_UpdateOrderTotalR2,
                                 btnOrderPriceUpdate_UpdateOrderTotalR3, btnOrderPriceUpdate_UpdateOrderTotalR4};
    for (int i = 0; i < 4; ++i)
        connect(runs[i], &QPushButton::clicked, this, [this, i] { btnOrderPriceUpdate_Click(i + 1); });
    fixedFrame();
}

// With both pickers set to today, an Apply left at the defaults covers a single day of order
// dates.
void frmDBMaint::Form_Load()
{
    dtStart->setValue(Clock::today());
    dtEnd->setValue(Clock::today());
}

// The backup folder is derived from the data folder under the application's directory, and the
// routine gets the connection string along with the open database.
void frmDBMaint::btnDBBackup_Click()
{
    WaitCursor wait;
    orders::BackupDatabase(db(), MainMod::ConnectionString,
                           orders::BackupFolder(DataFolder(QCoreApplication::applicationDirPath())));
}

void frmDBMaint::btnFixItemNames_Click()
{
    WaitCursor wait;
    orders::FixItemNames(db());
}

// There is no confirmation, so each click advances the invoice number by one; two clicks add two.
void frmDBMaint::btnInvoice_Click()
{
    orders::AddOneToInvoiceNumber(db());
}

// This works like the invoice button, one step per click, and between them the two buttons let the
// invoice and packing-slip numbers be brought level.
void frmDBMaint::btnPS_Click()
{
    orders::AddOneToPackingSlipNumber(db());
}

// Apply is checked with the RunReport refusal kind, while the other guarded buttons use Operation.
// The range goes to the routine exactly as picked.
void frmDBMaint::btnOk_Click()
{
    if (!CheckPermission(db(), QStringLiteral("DB Maint"), Refusal::RunReport))
        return;
    WaitCursor wait;
    orders::UpdateOrderItemCosts(db(), dtStart->Value(), dtEnd->Value());
}

void frmDBMaint::btnOrderStatus_Click()
{
    if (!CheckPermission(db(), QStringLiteral("DB Maint"), Refusal::Operation))
        return;
    WaitCursor wait;
    orders::RepairOrderStatus(db());
}

void frmDBMaint::btnRebuildOnOrder_Click()
{
    if (!CheckPermission(db(), QStringLiteral("DB Maint"), Refusal::Operation))
        return;
    WaitCursor wait;
    orders::RebuildOnOrderNumbers(db());
}

void frmDBMaint::btnRebuildSpokenFor_Click()
{
    if (!CheckPermission(db(), QStringLiteral("DB Maint"), Refusal::Operation))
        return;
    WaitCursor wait;
    orders::RebuildSpokenForNumbers(db());
}

// The run number becomes an orders::PriceRun directly, so a run of 1–4 selects the matching
// variant. The tax rate and user name are passed through from MainMod.
void frmDBMaint::btnOrderPriceUpdate_Click(int run)
{
    if (!CheckPermission(db(), QStringLiteral("DB Maint"), Refusal::Operation))
        return;
    orders::PriceRunResult result;
    {
        WaitCursor wait;
        result = orders::RunOrderPriceUpdate(db(), orders::PriceRun(run), MainMod::TaxRate, MainMod::CurrentUserName);
    }
    MsgBox(result.message());
}

// Closes the window through the form's unload.
void frmDBMaint::CloseDBMaint()
{
    unload();
}

} // namespace oe
