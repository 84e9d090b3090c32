/*
 * Builds the Receive Payment form and leads the user from customer to invoice to amounts before
 * one payment is saved. Choosing a customer refills the invoice list. Choosing an invoice clears
 * the entry, loads that invoice's balance, proposes a term discount as the adjustment and works
 * out the new balance. Leaving the adjustment or payment box either recomputes the balance or
 * resets a non-numeric entry to 0. Save checks permission and the required fields, builds a
 * PaymentEntry from the controls, passes it to SavePayment and then returns the form to no
 * customer.
 */
#include "receivables/forms/frmReceivePayment.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "customers/Customers.h"
#include "db/Database.h"
#include "receivables/PaymentReceipt.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"
#include "runtime/forms/NamedControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>

namespace oe {

namespace {

// The display format of all four money boxes; the part after the semicolon is used for negative
// amounts, which are shown in parentheses.
const QString kAmountShown = QStringLiteral("$#,##0.00;($#,##0.00)");
// Used for the amounts the form writes itself: the proposed adjustment and the new balance.
const QString kComputed = QStringLiteral("#,##0.00");

// A number as the amount boxes take it: a sign, digits with thousands
// separators and at most one decimal point.
bool AmountText(const QString& text)
{
    // The pattern allows optional spaces around an optional sign, then digits and commas, then at
    // most one point. It also matches "", "-" and ".", so the second test requires at least one
    // digit. For example "1,250.5" passes, while "-." and "12a" fail.
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?[0-9,]*\\.?[0-9]*\\s*$"));
    return re.match(text).hasMatch() && text.contains(QRegularExpression(QStringLiteral("[0-9]")));
}

} // namespace

frmReceivePayment::frmReceivePayment(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Receive Payment"));
    auto* g = new QGridLayout(this);
    int row = 0;
    // Row is captured by reference and advanced on each call, so controls appear in the order they
    // are added: the label goes in column 0 and the control spans columns 1 and 2.
    auto add = [&](const char* label, QWidget* w) {
        g->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        g->addWidget(w, row++, 1, 1, 2);
    };
    cmbCustomer = NamedControl<IdCombo>(this, "cmbCustomer");
    cmbCustomer->setTypeAhead(true);
    add("Customer", cmbCustomer);
    cmbInvoice = NamedControl<ComboBox>(this, "cmbInvoice");
    cmbInvoice->setTypeAhead(true);
    add("Invoice", cmbInvoice);
    dtDate = NamedControl<DatePicker>(this, "dtDate");
    add("Date", dtDate);
    cmbPaymentMethod = NamedControl<ComboBox>(this, "cmbPaymentMethod");
    cmbPaymentMethod->setEditable(true);
    add("Type", cmbPaymentMethod);
    txtCheckNumber = NamedControl<TextBox>(this, "txtCheckNumber");
    txtCheckNumber->setSelectAllOnFocus(true);
    add("Check #", txtCheckNumber);
    // Each money box gets the shared display format and its labelled row.
    auto money = [&](MoneyBox*& box, const char* name, const char* label) {
        box = NamedControl<MoneyBox>(this, name);
        box->setFormat(kAmountShown);
        add(label, box);
    };
    money(txtInvoiceBalance, "txtInvoiceBalance", "Invoice Balance");
    money(txtAdjustments, "txtAdjustments", "Adjustment");
    money(txtPaymentAmount, "txtPaymentAmount", "Payment Amount");
    money(txtNewBalance, "txtNewBalance", "New Balance");
    txtAdjustments->setSelectAllOnFocus(true);
    txtPaymentAmount->setSelectAllOnFocus(true);
    // Save and both combo clicks go through RunAction; the payment-method click and Exit do not.
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    g->addWidget(btnSave, row, 1);
    g->addWidget(btnExit, row, 2);

    connect(cmbCustomer, &ComboBox::Click, this, [this] { RunAction([this] { cmbCustomer_Click(); }); });
    connect(cmbInvoice, &ComboBox::Click, this, [this] { RunAction([this] { cmbInvoice_Click(); }); });
    connect(cmbPaymentMethod, &ComboBox::Click, this, [this] { cmbPaymentMethod_Click(); });
    // The bool is never set, so leaving a box is never refused. A bad entry is reset by amountLeft
    // instead.
    onValidate(txtAdjustments, [this](bool&) { RunAction([this] { amountLeft(txtAdjustments); }); });
    onValidate(txtPaymentAmount, [this](bool&) { RunAction([this] { amountLeft(txtPaymentAmount); }); });
}

void frmReceivePayment::setEnabledBox(QWidget* w, bool on)
{
    // Disabled boxes take the button face, enabled ones are white.
    w->setEnabled(on);
}

void frmReceivePayment::Form_Load()
{
    fixedFrame();
    moveFrame(0, 0);
    // The two balance boxes are outputs only. The check number stays disabled until the method is
    // "Check", and the invoice list stays disabled until a customer is chosen.
    setEnabledBox(txtInvoiceBalance, false);
    setEnabledBox(txtNewBalance, false);
    for (MoneyBox* b : {txtInvoiceBalance, txtAdjustments, txtPaymentAmount, txtNewBalance})
        b->setText(QStringLiteral("0"));
    setEnabledBox(txtCheckNumber, false);
    setEnabledBox(cmbInvoice, false);
    Db& d = db();
    for (const CustomerListEntry& c : CustomerList(d, true))
        cmbCustomer->AddItem(c.Name, c.ID);
    for (const Row& r : d.all(QStringLiteral("SELECT PaymentType FROM PaymentType ORDER BY PaymentType")))
        cmbPaymentMethod->AddItem(r.value(0).toString());
    dtDate->setValue(Clock::today());
}

void frmReceivePayment::ClearPaymentEntry()
{
    // Setting the index to -1 and then emptying the text also clears text typed into the editable
    // method combo.
    cmbPaymentMethod->setListIndex(-1);
    cmbPaymentMethod->setText({});
    txtCheckNumber->setText({});
    for (MoneyBox* b : {txtInvoiceBalance, txtAdjustments, txtPaymentAmount, txtNewBalance})
        b->setText(QStringLiteral("0"));
}

void frmReceivePayment::ClearInvoiceSelection()
{
    cmbInvoice->Clear();
    ClearPaymentEntry();
}

void frmReceivePayment::cmbCustomer_Click()
{
    // The list is cleared first, so typed text that matches no customer (ListIndex < 0) leaves an
    // empty invoice list.
    ClearInvoiceSelection();
    if (cmbCustomer->Text().isEmpty() || cmbCustomer->ListIndex() < 0)
        return;
    setEnabledBox(cmbInvoice, true);
    for (qint64 id : CustomerInvoiceIds(db(), cmbCustomer->SelectedID()))
        cmbInvoice->AddItem(QString::number(id));
}

void frmReceivePayment::cmbPaymentMethod_Click()
{
    // Only the exact text "Check" enables the check number box. Choosing any other method erases a
    // number already typed.
    const bool check = cmbPaymentMethod->Text() == QLatin1String("Check");
    if (!check)
        txtCheckNumber->setText({});
    setEnabledBox(txtCheckNumber, check);
}

void frmReceivePayment::cmbInvoice_Click()
{
    // This also blanks the payment method and zeroes the amounts, so each invoice choice starts a
    // fresh entry.
    ClearPaymentEntry();
    if (cmbInvoice->Text().isEmpty())
        return;
    const qint64 invoice = cmbInvoice->Text().toLongLong();
    txtInvoiceBalance->setText(InvoiceBalance(db(), invoice).toString());
    // The order matters. The balance must be in its box before the discount is proposed, because
    // ProposeTermDiscount reads it. The new balance is computed last so that it includes the
    // proposed adjustment.
    ProposeTermDiscount();
    UpdateNewBalance();
}

void frmReceivePayment::ProposeTermDiscount()
{
    const auto proposed =
        oe::ProposeTermDiscount(db(), cmbInvoice->Text().toLongLong(), dtDate->Value(), ToDouble(txtInvoiceBalance->text()));
    // When nothing is proposed, the adjustment keeps the 0 that ClearPaymentEntry put there.
    if (proposed)
        txtAdjustments->setText(Format(*proposed, kComputed));
}

void frmReceivePayment::UpdateNewBalance()
{
    txtNewBalance->setText(Format(NewPaymentBalance(ToDouble(txtInvoiceBalance->text()), ToDouble(txtPaymentAmount->text()),
                                                    ToDouble(txtAdjustments->text())),
                                  kComputed));
}

void frmReceivePayment::amountLeft(MoneyBox* box)
{
    // A rejected entry becomes 0, but the new balance is not recomputed in that branch.
    if (AmountText(box->text()))
        UpdateNewBalance();
    else
        box->setText(QStringLiteral("0"));
}

void frmReceivePayment::btnSave_Click()
{
    Db& d = db();
    // Permission is checked before any field is examined.
    if (!CheckPermission(d, QStringLiteral("Receive Payment"), Refusal::SaveRecord))
        return;
    if (cmbCustomer->Text().isEmpty() || cmbPaymentMethod->Text().isEmpty() || cmbInvoice->Text().isEmpty() ||
        cmbInvoice->ListIndex() < 0) {
        MsgBox(QStringLiteral("You must select a Customer, Invoice, and Payment Type"), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Fields"));
        return;
    }
    // Only the literal text "0" in both boxes counts as no amount; "0.00", for example, gets past
    // this check.
    if (txtPaymentAmount->text() == QLatin1String("0") && txtAdjustments->text() == QLatin1String("0")) {
        MsgBox(QStringLiteral("You must enter a payment or adjustment amount."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Payment/Adjustment Amount"));
        return;
    }
    {
        // The inner braces end the wait cursor once the save finishes, before the form is cleared.
        WaitCursor wait;
        PaymentEntry p;
        p.invoiceId = cmbInvoice->Text().toLongLong();
        // The customer ID falls back to 0 when the customer text matches no list entry.
        p.customerId = cmbCustomer->ListIndex() >= 0 ? cmbCustomer->SelectedID() : 0;
        p.date = dtDate->Value();
        p.amount = ToDouble(txtPaymentAmount->text());
        p.adjustment = ToDouble(txtAdjustments->text());
        p.method = cmbPaymentMethod->Text();
        p.checkNumber = txtCheckNumber->text();
        p.enteredBy = MainMod::CurrentUserName;
        SavePayment(d, p);
    }
    // The form returns to its start: no customer, an empty invoice list and a zeroed entry.
    ClearInvoiceSelection();
    cmbCustomer->setListIndex(-1);
    cmbCustomer->setText({});
}

} // namespace oe
