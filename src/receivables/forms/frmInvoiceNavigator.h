#pragma once
// The invoice search of the office: invoices by customer, number, date and
// factoring state, the payments of the current one, and what acts on the
// selected invoices (e-mail, print, the factor file, the EDI code) or on
// the current payment.
#include "receivables/InvoiceNavigator.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/NavigatorForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace oe {

class frmInvoiceNavigator : public NavigatorForm {
    Q_OBJECT
public:
    explicit frmInvoiceNavigator(QWidget* parent = nullptr);
    void Form_Load() override;

    void UpdateGrids() override;
    void btnClear_Click();
    void btnNewSelectAll_Click() { selectAll(true); }
    void btnNewSelectNone_Click() { selectAll(false); }
    void btnCreateCITFile_Click();
    void btnEDIFlag_Click();
    void btnEmailInvoices_Click();
    void btnPrintInvoice_Click();
    void btnDeletePayment_Click();

    InvoiceNavFilter filter() const;
    const InvoiceSelection& selection() const { return selection_; }

private:
    void UpdateSelectedTotal() { lblTotal->setText(selection_.label()); }
    void selectAll(bool on);
    void vsfgInvoices_RowColChange(int newRow);
    // Empties the payments grid and gives its frame the caption of no invoice.
    void clearPayments();

    InvoiceSelection selection_;
    QGroupBox *Frame1, *Frame2, *Frame3;
    IdCombo* cmbCustomer;
    TextBox* txtInvoice;
    CheckBox *chkDate, *chkHideCIT, *chkShowCIT, *chkHidePrevSentCIT;
    DatePicker *dtStartDate, *dtEndDate;
    QPushButton *btnFind, *btnClear, *btnExit, *btnEmailInvoices, *btnPrintInvoice, *btnCreateCITFile, *btnNewSelectAll,
        *btnNewSelectNone, *btnEDIFlag, *btnDeletePayment;
    QLabel* lblTotal;
    GridView *vsfgInvoices, *vsfgPayments;
};

} // namespace oe
