#pragma once
#include "platform/Accounting.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"
#include "sync/QBSend.h"
#include "sync/SyncLists.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

namespace oe {

// What the Tavrin sync screen and the QuickBooks sync screen share: the
// tab control, the lists (only their tick column editable, sorted by a
// click on a heading), the Exit button, and the Tavrin invoice and receipt
// tabs with their buttons.
class SyncScreen : public Form {
    Q_OBJECT
public:
    SyncScreen(sync::TavrinScreen which, QWidget* parent);

    void LoadTavrinInvoiceGrid();
    void LoadTavrinReceiptGrid();

    void btnSendNewInvoiceToTavrin_Click();
    void btnRemoveInvoiceTavrin_Click();
    void btnEmailInvoicesTavrin_Click();
    void btnPrintInvoiceTavrin_Click();
    void btnSendPOToTavrin_Click();
    void btnRemovePOTavrin_Click();

protected:
    // A list of its own on a new tab, the row of buttons above it.
    GridView* addListTab(const QString& caption, const char* gridName, const std::vector<QPushButton*>& buttons);
    QPushButton* button(const char* name, const QString& caption, std::function<void()> onClick);
    // After the Tavrin lists change: what else this screen reloads.
    virtual void afterTavrinInvoiceRemoval() {}
    virtual void afterTavrinReceiptChange() {}
    // Email and Print on a list: the invoice, address and Send By Mail cells.
    void emailInvoices(const Grid& g, int invoiceCol, int emailCol);
    void printInvoices(const Grid& g, int invoiceCol, int sendByMailCol);
    // Asks the removal question; true on Yes.
    static bool confirmRemoval(const QString& question);

    void buildTavrinInvoiceTab(bool withSelectAll);
    void buildTavrinReceiptTab();

    sync::TavrinScreen which_;
    QTabWidget* SSTab1;
    GridView *vsfgNewInvoiceTavrin = nullptr, *vsfgPOTavrin = nullptr;
    QPushButton *btnSelectAllInvoiceTavrin = nullptr, *btnSelectNoneInvoiceTavrin, *btnRefreshInvoiceTavrin,
                *btnSendNewInvoiceToTavrin, *btnRemoveInvoiceTavrin, *btnPrintInvoiceTavrin, *btnEmailInvoicesTavrin;
    QPushButton *btnSelectAllPOTavrin, *btnSelectNonePOTavrin, *btnRefreshPOTavrin, *btnSendPOToTavrin,
        *btnRemovePOTavrin;
    QPushButton* btnExit;
};

// "Tavrin Sync": invoices and purchase-order receipts flagged ready for
// Tavrin's exporter or taken off the list.
class frmTavrinSync : public SyncScreen {
    Q_OBJECT
public:
    explicit frmTavrinSync(QWidget* parent = nullptr);
    void Form_Load() override;
};

// "Quickbooks/Tavrin Sync": the QuickBooks lists and sends beside copies of
// the Tavrin lists. Nothing opens it but its action.
class frmQBSync : public SyncScreen {
    Q_OBJECT
public:
    explicit frmQBSync(QWidget* parent = nullptr);
    void Form_Load() override;
    bool queryUnload() override { return !sending_; }

    void LoadQBNewInvoiceGrid();
    void LoadQBUpdateInvoiceGrid();
    void LoadQBReceiptGrid();

    void btnSendNewInvoices_Click();
    void btnUpdateExistingInvoices_Click();
    void btnSendPOReceipt_Click();
    void btnRemove_Click();
    void btnRemoveUpdate_Click();
    void btnRemoveFromListPOReceipt_Click();

    // The accounting program the screen's controls reach: the outbox under
    // the data folder unless one is set (tests set a fake); and the wait
    // before each new invoice.
    static void SetAccountingLink(acct::AccountingLink* link);
    static void SetInvoiceWaitMs(int ms);

protected:
    void afterTavrinInvoiceRemoval() override { LoadQBNewInvoiceGrid(); }
    void afterTavrinReceiptChange() override { LoadQBReceiptGrid(); }

private:
    // Runs a send with the buttons off, the progress shown and the window
    // answering meanwhile.
    void runSend(const std::function<sync::SendOutcome(sync::QBControls&, const sync::SendHooks&)>& send,
                 const QString& what);
    acct::AccountingLink& link();

    GridView *vsfgNew, *vsfgUpdate, *vsfgPOReceipt;
    QLabel* lblProgress;
    std::unique_ptr<acct::AccountingLink> outbox_;
    bool sending_ = false;
};

} // namespace oe
