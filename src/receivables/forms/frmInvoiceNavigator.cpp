/*
 * Builds the invoice navigator and runs its search, the payments of the current invoice, and the
 * actions on ticked invoices. filter() reads the search controls. UpdateGrids passes that filter
 * and selection_ to InvoiceSearchFeed and fills vsfgInvoices. selection_ keeps the sum of ticked
 * totals, updated one row per edit, and UpdateSelectedTotal shows it. Edits are allowed only in
 * the Select column. Moving to another invoice row loads that invoice's payments into
 * vsfgPayments. The actions on ticked rows call finishFill before they read the grid.
 */
#include "receivables/forms/frmInvoiceNavigator.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "customers/Customers.h"
#include "db/Database.h"
#include "documents/BusinessDocuments.h"
#include "documents/FactorFiles.h"
#include "receivables/PaymentReceipt.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"
#include "runtime/forms/NamedControls.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace oe {

namespace {

// Comma-joined with no spaces: {12, 15} gives "12,15".
QString joined(const QList<qint64>& ids)
{
    QStringList parts;
    for (qint64 id : ids)
        parts << QString::number(id);
    return parts.join(',');
}

} // namespace

frmInvoiceNavigator::frmInvoiceNavigator(QWidget* parent) : NavigatorForm(parent)
{
    setWindowTitle(QStringLiteral("Invoice Navigator"));
    auto* top = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Search Criteria"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* c = new QGridLayout(Frame1);
    cmbCustomer = NamedControl<IdCombo>(Frame1, "cmbCustomer");
    cmbCustomer->setTypeAhead(true);
    c->addWidget(new QLabel(QStringLiteral("Customer"), Frame1), 0, 0);
    c->addWidget(cmbCustomer, 0, 1, 1, 3);
    txtInvoice = NamedControl<TextBox>(Frame1, "txtInvoice");
    c->addWidget(new QLabel(QStringLiteral("Invoice"), Frame1), 1, 0);
    c->addWidget(txtInvoice, 1, 1);
    chkDate = NamedCheck(Frame1, "chkDate", "Invoice Date");
    dtStartDate = NamedControl<DatePicker>(Frame1, "dtStartDate");
    dtEndDate = NamedControl<DatePicker>(Frame1, "dtEndDate");
    c->addWidget(chkDate, 2, 0);
    c->addWidget(dtStartDate, 2, 1);
    c->addWidget(new QLabel(QStringLiteral("to"), Frame1), 2, 2);
    c->addWidget(dtEndDate, 2, 3);
    chkHideCIT = NamedCheck(Frame1, "chkHideCIT", "Hide CIT Terms");
    chkShowCIT = NamedCheck(Frame1, "chkShowCIT", "Show Only CIT Terms");
    chkHidePrevSentCIT = NamedCheck(Frame1, "chkHidePrevSentCIT", "Hide Prev. Sent To CIT");
    c->addWidget(chkHideCIT, 3, 0);
    c->addWidget(chkShowCIT, 3, 1);
    c->addWidget(chkHidePrevSentCIT, 3, 2, 1, 2);

    // Turns a member function into a click handler that runs it under RunAction.
    auto act = [this](void (frmInvoiceNavigator::*m)()) { return [this, m] { RunAction([this, m] { (this->*m)(); }); }; };
    // Find runs the same refresh that UpdateGrids gives the navigator.
    btnFind = addButton("btnFind", QStringLiteral("Find"), act(&frmInvoiceNavigator::UpdateGrids));
    btnClear = addButton("btnClear", QStringLiteral("Clear"), act(&frmInvoiceNavigator::btnClear_Click));
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    btnEmailInvoices = addButton("btnEmailInvoices", QStringLiteral("Email Invoices"), act(&frmInvoiceNavigator::btnEmailInvoices_Click));
    btnPrintInvoice = addButton("btnPrintInvoice", QStringLiteral("Print Invoice"), act(&frmInvoiceNavigator::btnPrintInvoice_Click));
    btnCreateCITFile = addButton("btnCreateCITFile", QStringLiteral("Create CIT File"), act(&frmInvoiceNavigator::btnCreateCITFile_Click));
    btnNewSelectAll = addButton("btnNewSelectAll", QStringLiteral("Select All"), act(&frmInvoiceNavigator::btnNewSelectAll_Click));
    btnNewSelectNone = addButton("btnNewSelectNone", QStringLiteral("Select None"), act(&frmInvoiceNavigator::btnNewSelectNone_Click));
    btnEDIFlag = addButton("btnEDIFlag", QStringLiteral("Set EDI = P"), act(&frmInvoiceNavigator::btnEDIFlag_Click));
    int row = 0;
    for (QPushButton* b : {btnFind, btnClear, btnExit})
        c->addWidget(b, row++, 4);
    row = 0;
    for (QPushButton* b : {btnEmailInvoices, btnPrintInvoice, btnCreateCITFile})
        c->addWidget(b, row++, 5);
    row = 0;
    for (QPushButton* b : {btnNewSelectAll, btnNewSelectNone, btnEDIFlag})
        c->addWidget(b, row++, 6);
    lblTotal = NamedControl<QLabel>(Frame1, "lblTotal");
    // The total label sits on row 3 under the three button columns, spanning all three.
    c->addWidget(lblTotal, 3, 4, 1, 3);
    c->setColumnStretch(1, 1);
    top->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("Invoices"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    (new QVBoxLayout(Frame2))->addWidget(vsfgInvoices = NamedControl<GridView>(Frame2, "vsfgInvoices"));
    top->addWidget(Frame2, 2);
    Frame3 = new QGroupBox(QStringLiteral("Payments"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* pl = new QVBoxLayout(Frame3);
    pl->addWidget(vsfgPayments = NamedControl<GridView>(Frame3, "vsfgPayments"));
    btnDeletePayment = addButton("btnDeletePayment", QStringLiteral("Delete Payment"), act(&frmInvoiceNavigator::btnDeletePayment_Click));
    // Moved into Frame3 so it sits under the payments grid.
    btnDeletePayment->setParent(Frame3);
    pl->addWidget(btnDeletePayment, 0, Qt::AlignRight);
    top->addWidget(Frame3, 1);
    setMainGrid(vsfgInvoices);

    Grid* inv = vsfgInvoices->grid();
    inv->setEditable(true);
    // Only the Select column takes edits.
    connect(inv, &Grid::BeforeEdit, this, [](int, int col, bool& cancel) {
        if (col != InvNavCol::Select)
            cancel = true;
    });
    // Only the edited row is re-read, so the total does not rescan the grid.
    connect(inv, &Grid::AfterEdit, this, [this, inv](int row, int) {
        selection_.update(*inv, row);
        UpdateSelectedTotal();
    });
    connect(inv, &Grid::AfterRowColChange, this, [this](int oldRow, int oldCol, int newRow, int newCol) {
        // A cell change that stays on the same row and column loads nothing.
        if (newRow != oldRow || newCol != oldCol)
            RunAction([this, newRow] { vsfgInvoices_RowColChange(newRow); });
    });
}

void frmInvoiceNavigator::Form_Load()
{
    placeNavigator(13485);
    for (const CustomerListEntry& c : CustomerList(db(), true))
        cmbCustomer->AddItem(c.Name, c.ID);
    dtStartDate->setValue(Clock::today());
    dtEndDate->setValue(Clock::today());
    clearGrid(*vsfgInvoices->grid());
    clearPayments();
    // Reset from the just-cleared grid, so the total starts at zero.
    selection_.reset(*vsfgInvoices->grid());
    UpdateSelectedTotal();
}

InvoiceNavFilter frmInvoiceNavigator::filter() const
{
    InvoiceNavFilter f;
    // Any text counts as a chosen customer. Text that matches no list entry leaves ListIndex below
    // 0 and so gives CustomerID 0 with customer true.
    f.customer = !cmbCustomer->Text().isEmpty();
    f.CustomerID = f.customer && cmbCustomer->ListIndex() >= 0 ? cmbCustomer->SelectedID() : 0;
    f.Invoice = txtInvoice->text();
    // Only a check value of exactly 1 counts as ticked.
    f.Date = chkDate->Value() == 1;
    f.StartDate = dtStartDate->Value();
    f.EndDate = dtEndDate->Value();
    f.HideCIT = chkHideCIT->Value() == 1;
    f.ShowCIT = chkShowCIT->Value() == 1;
    f.HidePrevSentCIT = chkHidePrevSentCIT->Value() == 1;
    return f;
}

void frmInvoiceNavigator::UpdateGrids()
{
    WaitCursor wait;
    // selection_ is passed so each page's totals join it as they arrive, and the callback lets
    // fill refresh the label as well.
    fill(vsfgInvoices, InvoiceSearchFeed(db(), filter(), &selection_), [this] { UpdateSelectedTotal(); });
    // The old payments belong to a row of the previous result, so they are cleared.
    clearPayments();
    UpdateSelectedTotal();
}

void frmInvoiceNavigator::btnClear_Click()
{
    cmbCustomer->setListIndex(-1);
    cmbCustomer->setText({});
    txtInvoice->setText({});
    dtStartDate->setValue(Clock::today());
    dtEndDate->setValue(Clock::today());
    // The running search is stopped before the grid is cleared, and selection_ is reset from the
    // empty grid afterwards.
    stopFill();
    clearGrid(*vsfgInvoices->grid());
    clearPayments();
    chkDate->setValue(0);
    selection_.reset(*vsfgInvoices->grid());
    UpdateSelectedTotal();
}

void frmInvoiceNavigator::clearPayments()
{
    clearGrid(*vsfgPayments->grid());
    Frame3->setTitle(QStringLiteral("Payments"));
}

void frmInvoiceNavigator::selectAll(bool on)
{
    finishFill();
    Grid& g = *vsfgInvoices->grid();
    // Redraw stays off while every data row from 1 is ticked or unticked.
    g.setRedraw(false);
    for (int r = 1; r < g.Rows(); ++r)
        g.setChecked(r, InvNavCol::Select, on);
    g.setRedraw(true);
    // setAll replaces the per-row updates the edit handler would make.
    selection_.setAll(on);
    UpdateSelectedTotal();
}

void frmInvoiceNavigator::vsfgInvoices_RowColChange(int newRow)
{
    const Grid& g = *vsfgInvoices->grid();
    // Row 0 is the header; it and rows past the end load nothing.
    if (newRow < 1 || newRow >= g.Rows())
        return;
    const QString invoice = g.TextMatrix(newRow, InvNavCol::InvoiceNo);
    Frame3->setTitle(QStringLiteral("Invoice ") + invoice + QStringLiteral(" Payments"));
    // The payments are looked up by the number shown in the InvoiceNo column; text that is no
    // number gives 0.
    FillInvoicePaymentsGrid(db(), *vsfgPayments->grid(), invoice.toLongLong());
}

void frmInvoiceNavigator::btnCreateCITFile_Click()
{
    finishFill();
    const QList<qint64> ids = SelectedInvoiceIds(*vsfgInvoices->grid());
    // With nothing ticked, no file is sent.
    if (!ids.isEmpty())
        SendCITInvoicesFile(db(), joined(ids));
}

void frmInvoiceNavigator::btnEDIFlag_Click()
{
    WaitCursor wait;
    finishFill();
    SetInvoicesEDIFlag(db(), SelectedInvoiceIds(*vsfgInvoices->grid()));
    // Rerunning the search shows the new EDI code. It also ticks every row again, because the
    // search selects each row it finds.
    UpdateGrids();
}

void frmInvoiceNavigator::btnEmailInvoices_Click()
{
    int n = 0;
    {
        // The wait cursor lives only in this block, so it is gone before the message box opens.
        WaitCursor wait;
        finishFill();
        n = QueueSelectedInvoiceEmails(db(), *vsfgInvoices->grid());
    }
    MsgBox(QString::number(n) + QStringLiteral(" invoices sent to que to be emailed."), MsgButtons::OK, MsgIcon::None,
           QStringLiteral("Complete"));
}

void frmInvoiceNavigator::btnPrintInvoice_Click()
{
    Db& d = db();
    // The permission is checked before anything is read or printed.
    if (!CheckPermission(d, QStringLiteral("Invoice Report"), Refusal::RunReport))
        return;
    int n = 0;
    {
        WaitCursor wait;
        finishFill();
        for (qint64 id : SelectedInvoiceIds(*vsfgInvoices->grid())) {
            documents::PrintInvoice(d, QString::number(id), false, 1, false);
            // n counts the PrintInvoice calls made, one per ticked invoice.
            ++n;
        }
    }
    MsgBox(QString::number(n) + QStringLiteral(" invoices sent to que to be printed."), MsgButtons::OK, MsgIcon::None,
           QStringLiteral("Complete"));
}

void frmInvoiceNavigator::btnDeletePayment_Click()
{
    const Grid& g = *vsfgPayments->grid();
    // With only the header row, row is 0, and that leads to the "No payment selected" message.
    const int row = g.Rows() > 1 ? g.Row() : 0;
    Db& d = db();
    // The permission is checked before the selection, so a refusal comes first even when no
    // payment is selected.
    if (!CheckPermission(d, QStringLiteral("Delete Payments"), Refusal::SaveRecord))
        return;
    if (row <= 0) {
        MsgBox(QStringLiteral("No payment selected."), MsgButtons::OK, MsgIcon::None, QStringLiteral("No Payment Selected"));
        return;
    }
    // Column 0 of the payments grid holds the payment ID.
    const QString id = g.TextMatrix(row, 0);
    if (MsgBox(QStringLiteral("Are you sure you want to delete payment ID ") + id + QStringLiteral("?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Delete Confirmation")) != MsgResult::Yes)
        return;
    // DeletePayment also recomputes the status of the order of that payment's invoice in the same
    // transaction.
    DeletePayment(d, id.toLongLong());
}

} // namespace oe
