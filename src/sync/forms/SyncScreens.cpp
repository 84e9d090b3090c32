/*
 * Builds the two accounting sync windows on the shared SyncScreen frame: a tab widget of ticked
 * lists above an Exit button. Every button handler goes through RunAction, and each action reads
 * the ticked rows of its grid and then reloads the lists it affects. frmTavrinSync shows the
 * Tavrin invoice and receipt tabs. frmQBSync adds the QuickBooks new-invoice, update and receipt
 * tabs and a progress label. Its sends all go through runSend, which locks the window for the run
 * and gives the sender its wait and progress hooks. The accounting link and the invoice wait live
 * at file scope, so their setters apply to every frmQBSync.
 */
#include "sync/forms/SyncScreens.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/Startup.h"
#include "app/forms/Gui.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"
#include "runtime/forms/Named.h"
#include "sync/ListActions.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace oe {

using namespace sync;

namespace {

// When this is set, link() returns it in place of the form's own outbox link. The form does not
// own it.
acct::AccountingLink* linkOverride = nullptr;
// Milliseconds the beforeInvoice hook waits. It starts at kInvoiceSendWaitMs (3000).
int invoiceWaitMs = kInvoiceSendWaitMs;

// Only frmTavrinSync::Form_Load checks this permission, which enables or disables its two Remove
// buttons.
const QString kRemovePermission = QStringLiteral("Tavrin Sync - Remove Item From List");

} // namespace

// ---- the shared frame

SyncScreen::SyncScreen(TavrinScreen which, QWidget* parent) : Form(parent), which_(which)
{
    // frmQBSync later puts its progress label at index 1 of this layout, between the tabs and the
    // Exit row.
    auto* outer = new QVBoxLayout(this);
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    outer->addWidget(SSTab1, 1);
    btnExit = button("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnExit);
    outer->addLayout(bottom);
}

QPushButton* SyncScreen::button(const char* name, const QString& caption, std::function<void()> onClick)
{
    return addButton(name, caption, [onClick = std::move(onClick)] { RunAction(onClick); });
}

// Each tab holds its button row above the grid. The grid accepts edits only to ticks and sorts
// when a header is clicked.
GridView* SyncScreen::addListTab(const QString& caption, const char* gridName, const std::vector<QPushButton*>& buttons)
{
    auto* page = new QWidget(SSTab1);
    auto* v = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch();
    v->addLayout(row);
    auto* view = named(new GridView(page), QString::fromLatin1(gridName));
    view->setMinimumHeight(120);
    AllowOnlyTicks(*view->grid());
    view->grid()->setSortOnHeaderClick(true);
    v->addWidget(view, 1);
    SSTab1->addTab(page, caption);
    return view;
}

// The Select All button exists only when withSelectAll is set. frmQBSync passes true and
// frmTavrinSync passes false.
void SyncScreen::buildTavrinInvoiceTab(bool withSelectAll)
{
    std::vector<QPushButton*> buttons;
    if (withSelectAll) {
        btnSelectAllInvoiceTavrin = button("btnSelectAllInvoiceTavrin", QStringLiteral("Select All"),
                                           [this] { SetAllTicks(*vsfgNewInvoiceTavrin->grid(), true); });
        buttons.push_back(btnSelectAllInvoiceTavrin);
    }
    btnSelectNoneInvoiceTavrin = button("btnSelectNoneInvoiceTavrin", QStringLiteral("Select None"),
                                        [this] { SetAllTicks(*vsfgNewInvoiceTavrin->grid(), false); });
    btnRefreshInvoiceTavrin =
        button("btnRefreshInvoiceTavrin", QStringLiteral("Refresh Grid"), [this] { LoadTavrinInvoiceGrid(); });
    btnSendNewInvoiceToTavrin = button("btnSendNewInvoiceToTavrin", QStringLiteral("Send New Invoices To Tavrin"),
                                       [this] { btnSendNewInvoiceToTavrin_Click(); });
    btnRemoveInvoiceTavrin = button("btnRemoveInvoiceTavrin", QStringLiteral("Remove From Sync List"),
                                    [this] { btnRemoveInvoiceTavrin_Click(); });
    btnPrintInvoiceTavrin =
        button("btnPrintInvoiceTavrin", QStringLiteral("Print Invoices"), [this] { btnPrintInvoiceTavrin_Click(); });
    btnEmailInvoicesTavrin =
        button("btnEmailInvoicesTavrin", QStringLiteral("Email Invoices"), [this] { btnEmailInvoicesTavrin_Click(); });
    for (QPushButton* b : {btnSelectNoneInvoiceTavrin, btnRefreshInvoiceTavrin, btnSendNewInvoiceToTavrin,
                           btnRemoveInvoiceTavrin, btnPrintInvoiceTavrin, btnEmailInvoicesTavrin})
        buttons.push_back(b);
    vsfgNewInvoiceTavrin =
        addListTab(which_ == TavrinScreen::TavrinSync ? QStringLiteral("Send Invoices") : QStringLiteral("Send Invoices - Tavrin"),
                   "vsfgNewInvoiceTavrin", buttons);
}

void SyncScreen::buildTavrinReceiptTab()
{
    btnSelectAllPOTavrin = button("btnSelectAllPOTavrin", QStringLiteral("Select All"),
                                  [this] { SetAllTicks(*vsfgPOTavrin->grid(), true); });
    btnSelectNonePOTavrin = button("btnSelectNonePOTavrin", QStringLiteral("Select None"),
                                   [this] { SetAllTicks(*vsfgPOTavrin->grid(), false); });
    btnRefreshPOTavrin = button("btnRefreshPOTavrin", QStringLiteral("Refresh Grid"), [this] { LoadTavrinReceiptGrid(); });
    btnSendPOToTavrin =
        button("btnSendPOToTavrin", QStringLiteral("Send PO Receipts to Tavrin"), [this] { btnSendPOToTavrin_Click(); });
    btnRemovePOTavrin =
        button("btnRemovePOTavrin", QStringLiteral("Remove From Sync List"), [this] { btnRemovePOTavrin_Click(); });
    vsfgPOTavrin = addListTab(which_ == TavrinScreen::TavrinSync ? QStringLiteral("Send Purchase Order Receipts")
                                                                 : QStringLiteral("Send Purchase Order Receipts - Tavrin"),
                              "vsfgPOTavrin",
                              {btnSelectAllPOTavrin, btnSelectNonePOTavrin, btnRefreshPOTavrin, btnSendPOToTavrin,
                               btnRemovePOTavrin});
}

void SyncScreen::LoadTavrinInvoiceGrid() { sync::LoadTavrinInvoiceGrid(db(), *vsfgNewInvoiceTavrin->grid(), which_); }
void SyncScreen::LoadTavrinReceiptGrid() { sync::LoadTavrinReceiptGrid(db(), *vsfgPOTavrin->grid(), which_); }

bool SyncScreen::confirmRemoval(const QString& question)
{
    return MsgBox(question, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Confirmation")) == MsgResult::Yes;
}

// Reloads so that the list shows the database as it is after the marking.
void SyncScreen::btnSendNewInvoiceToTavrin_Click()
{
    WaitCursor wait;
    MarkInvoicesForTavrin(db(), *vsfgNewInvoiceTavrin->grid(), which_);
    LoadTavrinInvoiceGrid();
}

void SyncScreen::btnRemoveInvoiceTavrin_Click()
{
    if (!confirmRemoval(QStringLiteral("Are you sure you want to mark the selected Invoices to be removed from the Sync List?")))
        return;
    WaitCursor wait;
    RemoveTavrinInvoices(db(), *vsfgNewInvoiceTavrin->grid());
    LoadTavrinInvoiceGrid();
    afterTavrinInvoiceRemoval();
}

// Only the Tavrin sync screen reloads the receipt list here. The QuickBooks sync screen calls
// afterTavrinReceiptChange instead.
void SyncScreen::btnSendPOToTavrin_Click()
{
    WaitCursor wait;
    MarkReceiptsForTavrin(db(), *vsfgPOTavrin->grid());
    if (which_ == TavrinScreen::TavrinSync)
        LoadTavrinReceiptGrid();
    else
        afterTavrinReceiptChange();
}

void SyncScreen::btnRemovePOTavrin_Click()
{
    if (!confirmRemoval(QStringLiteral("Are you sure you want to mark the selected POs to be removed from the Sync List?")))
        return;
    WaitCursor wait;
    RemoveTavrinReceipts(db(), *vsfgPOTavrin->grid());
    LoadTavrinReceiptGrid();
    afterTavrinReceiptChange();
}

void SyncScreen::emailInvoices(const Grid& g, int invoiceCol, int emailCol)
{
    WaitCursor wait;
    const int n = QueueInvoiceEmails(db(), g, invoiceCol, emailCol);
    MsgBox(EmailedText(n), MsgButtons::OK, MsgIcon::None, QStringLiteral("Complete"));
}

// The permission check comes before any work. The wait cursor sits in its own block, so it is gone
// before the count message shows.
void SyncScreen::printInvoices(const Grid& g, int invoiceCol, int sendByMailCol)
{
    if (!HasPermission(db(), QStringLiteral("Invoice Report"))) {
        MsgBox(QStringLiteral("You do not have permission to run this report."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("Invalid Permission"));
        return;
    }
    int n = 0;
    {
        WaitCursor wait;
        n = PrintMailedInvoices(db(), g, invoiceCol, sendByMailCol);
    }
    MsgBox(PrintedText(n), MsgButtons::OK, MsgIcon::None, QStringLiteral("Complete"));
}

void SyncScreen::btnEmailInvoicesTavrin_Click()
{
    emailInvoices(*vsfgNewInvoiceTavrin->grid(), TavrinInvoiceCol::Invoice, TavrinInvoiceCol::Email);
}

void SyncScreen::btnPrintInvoiceTavrin_Click()
{
    printInvoices(*vsfgNewInvoiceTavrin->grid(), TavrinInvoiceCol::Invoice, TavrinInvoiceCol::SendByMail);
}

// ---- Tavrin Sync

frmTavrinSync::frmTavrinSync(QWidget* parent) : SyncScreen(TavrinScreen::TavrinSync, parent)
{
    setWindowTitle(QStringLiteral("Tavrin Sync"));
    buildTavrinInvoiceTab(false);
    buildTavrinReceiptTab();
    resize(TwipsToPixels(19800), TwipsToPixels(8000));
}

// Applies the remove permission before loading both lists.
void frmTavrinSync::Form_Load()
{
    const bool remove = HasPermission(db(), kRemovePermission);
    btnRemoveInvoiceTavrin->setEnabled(remove);
    btnRemovePOTavrin->setEnabled(remove);
    LoadTavrinInvoiceGrid();
    LoadTavrinReceiptGrid();
}

// ---- QuickBooks/Tavrin Sync

frmQBSync::frmQBSync(QWidget* parent) : SyncScreen(TavrinScreen::QBSync, parent)
{
    // Tabs are added in this order: new invoices, updates, Tavrin invoices, QuickBooks receipts,
    // Tavrin receipts.
    setWindowTitle(QStringLiteral("Quickbooks/Tavrin Sync"));
    auto* btnRefreshNew = button("btnRefreshNew", QStringLiteral("Refresh Grid"), [this] { LoadQBNewInvoiceGrid(); });
    auto* btnNewSelectAll =
        button("btnNewSelectAll", QStringLiteral("Select All"), [this] { SetAllTicks(*vsfgNew->grid(), true); });
    auto* btnNewSelectNone =
        button("btnNewSelectNone", QStringLiteral("Select None"), [this] { SetAllTicks(*vsfgNew->grid(), false); });
    auto* btnSendNewInvoices = button("btnSendNewInvoices", QStringLiteral("Send New Invoices To QB"),
                                      [this] { btnSendNewInvoices_Click(); });
    auto* btnPrintInvoice = button("btnPrintInvoice", QStringLiteral("Print Invoices"), [this] {
        printInvoices(*vsfgNew->grid(), NewCol::Invoice, NewCol::SendByMail);
    });
    auto* btnEmailInvoices = button("btnEmailInvoices", QStringLiteral("Email Invoices"),
                                    [this] { emailInvoices(*vsfgNew->grid(), NewCol::Invoice, NewCol::Email); });
    auto* btnRemove = button("btnRemove", QStringLiteral("Remove From Sync List"), [this] { btnRemove_Click(); });
    vsfgNew = addListTab(QStringLiteral("Send New Invoices - QB"), "vsfgNew",
                         {btnRefreshNew, btnNewSelectAll, btnNewSelectNone, btnSendNewInvoices, btnPrintInvoice,
                          btnEmailInvoices, btnRemove});

    auto* btnRefreshUpdate =
        button("btnRefreshUpdate", QStringLiteral("Refresh Grid"), [this] { LoadQBUpdateInvoiceGrid(); });
    auto* btnUpdateSelectAll =
        button("btnUpdateSelectAll", QStringLiteral("Select All"), [this] { SetAllTicks(*vsfgUpdate->grid(), true); });
    auto* btnUpdateSelectNone = button("btnUpdateSelectNone", QStringLiteral("Select None"),
                                       [this] { SetAllTicks(*vsfgUpdate->grid(), false); });
    auto* btnUpdateExistingInvoices = button("btnUpdateExistingInvoices", QStringLiteral("Update Existing Invoices"),
                                             [this] { btnUpdateExistingInvoices_Click(); });
    auto* btnRemoveUpdate =
        button("btnRemoveUpdate", QStringLiteral("Remove From Sync List"), [this] { btnRemoveUpdate_Click(); });
    vsfgUpdate = addListTab(QStringLiteral("Update Invoices - QB"), "vsfgUpdate",
                            {btnRefreshUpdate, btnUpdateSelectAll, btnUpdateSelectNone, btnUpdateExistingInvoices,
                             btnRemoveUpdate});

    // This copy of the Tavrin invoice tab has a Select All button.
    buildTavrinInvoiceTab(true);

    auto* btnRefreshGridPOReceipt =
        button("btnRefreshGridPOReceipt", QStringLiteral("Refresh Grid"), [this] { LoadQBReceiptGrid(); });
    auto* btnSelectAllPOReceipt = button("btnSelectAllPOReceipt", QStringLiteral("Select All"),
                                         [this] { SetAllTicks(*vsfgPOReceipt->grid(), true); });
    auto* btnSelectNonePOReceipt = button("btnSelectNonePOReceipt", QStringLiteral("Select None"),
                                          [this] { SetAllTicks(*vsfgPOReceipt->grid(), false); });
    auto* btnSendPOReceipt =
        button("btnSendPOReceipt", QStringLiteral("Send New POs To QB"), [this] { btnSendPOReceipt_Click(); });
    auto* btnRemoveFromListPOReceipt = button("btnRemoveFromListPOReceipt", QStringLiteral("Remove From Sync List"),
                                              [this] { btnRemoveFromListPOReceipt_Click(); });
    vsfgPOReceipt = addListTab(QStringLiteral("Send Purchase Order Receipts - QB"), "vsfgPOReceipt",
                               {btnRefreshGridPOReceipt, btnSelectAllPOReceipt, btnSelectNonePOReceipt, btnSendPOReceipt,
                                btnRemoveFromListPOReceipt});
    buildTavrinReceiptTab();

    lblProgress = named(new QLabel(this), QStringLiteral("lblProgress"));
    // The label is inserted only when the frame's layout is the QVBoxLayout built by SyncScreen.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        outer->insertWidget(1, lblProgress);
    resize(TwipsToPixels(19800), TwipsToPixels(8000));
}

// Loads all five lists.
void frmQBSync::Form_Load()
{
    LoadQBNewInvoiceGrid();
    LoadQBUpdateInvoiceGrid();
    LoadQBReceiptGrid();
    LoadTavrinInvoiceGrid();
    LoadTavrinReceiptGrid();
}

void frmQBSync::LoadQBNewInvoiceGrid() { sync::LoadQBNewInvoiceGrid(db(), *vsfgNew->grid()); }
void frmQBSync::LoadQBUpdateInvoiceGrid() { sync::LoadQBUpdateInvoiceGrid(db(), *vsfgUpdate->grid()); }
void frmQBSync::LoadQBReceiptGrid() { sync::LoadQBReceiptGrid(db(), *vsfgPOReceipt->grid()); }

// Static setter: the link given is used by every frmQBSync from then on, until it is set again.
void frmQBSync::SetAccountingLink(acct::AccountingLink* link) { linkOverride = link; }
void frmQBSync::SetInvoiceWaitMs(int ms) { invoiceWaitMs = ms; }

// The outbox link is made on first use under the data folder's "accounting-outbox" path and is
// then kept in outbox_ for this form's later runs.
acct::AccountingLink& frmQBSync::link()
{
    if (linkOverride)
        return *linkOverride;
    if (!outbox_)
        outbox_ = std::make_unique<acct::OutboxLink>(
            QDir(DataFolder(QCoreApplication::applicationDirPath())).filePath(QStringLiteral("accounting-outbox")));
    return *outbox_;
}

// A fresh set of controls is built on the link for each run. The SendOutcome returned by send is
// not used here, so callers that need it capture it in their lambda.
void frmQBSync::runSend(const std::function<SendOutcome(QBControls&, const SendHooks&)>& send, const QString& what)
{
    QBControls controls(link());
    SendHooks hooks;
    // The nested loop keeps the window repainting during the wait but ignores user input, so no
    // button can start a second action mid-run.
    hooks.beforeInvoice = [] {
        // The wait before each invoice, with the window answering.
        QEventLoop loop;
        QTimer::singleShot(invoiceWaitMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    };
    // The label reads, for example, "Sending invoices: 3 of 10" after the third of ten ticked
    // rows.
    hooks.progress = [this, what](int, int done, int total) {
        lblProgress->setText(QStringLiteral("%1: %2 of %3").arg(what).arg(done).arg(total));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    sending_ = true;
    SSTab1->setEnabled(false);
    btnExit->setEnabled(false);
    WaitCursor wait;
    // Its destructor runs both when send returns and when it throws. The tabs and Exit are then
    // enabled again, sending_ is cleared and the label is emptied.
    struct Restore {
        frmQBSync* f;
        ~Restore()
        {
            f->sending_ = false;
            f->SSTab1->setEnabled(true);
            f->btnExit->setEnabled(true);
            f->lblProgress->clear();
        }
    } restore{this};
    send(controls, hooks);
}

// The new-invoice list is not reloaded, so the Result texts from the run stay in view. The update
// and Tavrin invoice lists are reloaded.
void frmQBSync::btnSendNewInvoices_Click()
{
    runSend([this](QBControls& c, const SendHooks& h) { return SendNewInvoices(db(), c, *vsfgNew->grid(), h); },
            QStringLiteral("Sending invoices"));
    LoadQBUpdateInvoiceGrid();
    LoadTavrinInvoiceGrid();
}

// No list is reloaded after an update run.
void frmQBSync::btnUpdateExistingInvoices_Click()
{
    runSend([this](QBControls& c, const SendHooks& h) { return UpdateExistingInvoices(db(), c, *vsfgUpdate->grid(), h); },
            QStringLiteral("Updating invoices"));
}

void frmQBSync::btnSendPOReceipt_Click()
{
    // Filled inside the lambda. If the send throws, it keeps its default stoppedAtRow of -1.
    SendOutcome out;
    runSend(
        [this, &out](QBControls& c, const SendHooks& h) {
            out = SendPOReceipts(db(), c, *vsfgPOReceipt->grid(), h);
            return out;
        },
        QStringLiteral("Sending receipts"));
    // A run stopped by an error keeps the receipt list, so its text shows.
    if (out.stoppedAtRow < 0)
        LoadQBReceiptGrid();
    LoadTavrinReceiptGrid();
}

// Both the new-invoice and Tavrin invoice lists read invoices, so both are reloaded.
void frmQBSync::btnRemove_Click()
{
    if (!confirmRemoval(QStringLiteral("Are you sure you want to mark the selected invoices to be removed from the Sync List?")))
        return;
    WaitCursor wait;
    RemoveQBNewInvoices(db(), *vsfgNew->grid());
    LoadQBNewInvoiceGrid();
    LoadTavrinInvoiceGrid();
}

void frmQBSync::btnRemoveUpdate_Click()
{
    if (!confirmRemoval(QStringLiteral("Are you sure you want to mark the selected invoices to be removed from the Sync List?")))
        return;
    WaitCursor wait;
    RemoveQBUpdateInvoices(db(), *vsfgUpdate->grid());
    LoadQBUpdateInvoiceGrid();
}

// The QuickBooks and Tavrin receipt lists both read receipt history, so both are reloaded.
void frmQBSync::btnRemoveFromListPOReceipt_Click()
{
    if (!confirmRemoval(QStringLiteral("Are you sure you want to mark the selected PO Receipts to be removed from the Sync List?")))
        return;
    WaitCursor wait;
    RemoveQBReceipts(db(), *vsfgPOReceipt->grid());
    LoadQBReceiptGrid();
    LoadTavrinReceiptGrid();
}

} // namespace oe
