/*
 * Builds and runs the company settings screen. The constructor lays out two columns of labelled
 * controls inside one group box, adds a leave-check to the quantity boxes, wires the three buttons
 * and fixes the keyboard order. Form_Load fills the state and location lists from the database and
 * only then hands the stored settings from LoadCompanyInput to show, so that show can select
 * values that are already in those lists. inputs reads every control back into a CompanyInput, and
 * both Save and Test Email pass that to the app layer. Save closes the form only when the result
 * is Saved, and Test Email reports whether the message went out.
 */
#include "app/forms/frmCompanyInfo.h"

#include "runtime/Format.h"
#include "app/MainMod.h"
#include "runtime/Messages.h"
#include "app/forms/Gui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace oe {

// Every control pointer member is assigned in this constructor, and the later methods dereference
// them without checks. The edit controls are parented to the group box, and the two bottom buttons
// are parented to the form.
frmCompanyInfo::frmCompanyInfo(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Setup"));
    auto* frame = new QGroupBox(QStringLiteral("Company Info"), this);
    auto* g = new QGridLayout(frame);
    // Two columns of fields: the company and its documents on the left,
    // the money settings, the factor and the mail on the right.
    int row = 0;
    // col is the label column of the side being filled: 0 on the left and 3 on the right. Each box
    // goes in col + 1, and column 2 stays an empty gap between the two sides.
    int col = 0;
    // Adds a box at (row, col + 1), with its label at (row, col), and steps down one row. The box
    // is written through the reference so the member is set. A limit of 0 leaves the default
    // maximum length in place, and a null label leaves the label cell empty.
    auto text = [&](TextBox*& box, const char* name, const char* label, int limit) {
        box = new TextBox(frame);
        box->setObjectName(QString::fromLatin1(name));
        if (limit > 0)
            box->setMaxLength(limit);
        if (label)
            g->addWidget(new QLabel(QString::fromUtf8(label), frame), row, col);
        g->addWidget(box, row, col + 1);
        ++row;
        return box;
    };
    // Works like text but creates a MoneyBox shown through the "0.0%" format; show and inputs
    // exchange its content as a double.
    auto money = [&](MoneyBox*& box, const char* name, const char* label) {
        box = new MoneyBox(frame);
        box->setObjectName(QString::fromLatin1(name));
        box->setFormat(QStringLiteral("0.0%"));
        g->addWidget(new QLabel(QString::fromUtf8(label), frame), row, col);
        g->addWidget(box, row, col + 1);
        ++row;
    };
    text(txtCompany, "txtCompany", "Company", 50);
    text(txtAddress1, "txtAddress1", "Address1", 50);
    text(txtAddress2, "txtAddress2", "Address2", 50);
    text(txtCity, "txtCity", "City", 50);
    // State and zip share one row of the left column: a single label at column 0, with the combo
    // and the zip box side by side in column 1.
    cmbState = new ComboBox(frame);
    cmbState->setObjectName(QStringLiteral("cmbState"));
    cmbState->setTypeAhead(true);
    txtZip = new TextBox(frame);
    txtZip->setObjectName(QStringLiteral("txtZip"));
    txtZip->setMaxLength(50);
    g->addWidget(new QLabel(QStringLiteral("State/Zip"), frame), row, 0);
    auto* stateZip = new QHBoxLayout;
    stateZip->addWidget(cmbState);
    stateZip->addWidget(txtZip);
    // The row is advanced here because addLayout, unlike the text helper, does not move it on.
    g->addLayout(stateZip, row++, 1);
    // The numbers as typed, shown through the format while not edited.
    for (auto [box, name, label] : {std::tuple{&txtPhone, "txtPhone", "Phone"}, {&txtFax, "txtFax", "Fax"}}) {
        // Each tuple is copied, so box points at the member pointer, and the assignment at the end
        // of the loop body sets txtPhone or txtFax.
        auto* b = new MaskedBox(frame);
        b->setObjectName(QString::fromLatin1(name));
        b->setFormat(QStringLiteral("(###) ###-####"));
        g->addWidget(new QLabel(QString::fromUtf8(label), frame), row, col);
        g->addWidget(b, row++, col + 1);
        *box = b;
    }
    text(txtEmail, "txtEmail", "Email", 50);
    text(txtWebsite, "txtWebsite", "Website", 50);
    text(txtTaxID, "txtTaxID", "Tax ID", 50);
    text(txtKeyPressDelay, "txtKeyPressDelay", "Keypress Delay", 50);
    {
        // "(Seconds)" right after the box, inside the left column.
        g->removeWidget(txtKeyPressDelay);
        // text already placed the box and advanced row, so after removeWidget the box goes back
        // into the previous row, row - 1, inside a small layout together with the caption.
        auto* delay = new QHBoxLayout;
        delay->addWidget(txtKeyPressDelay);
        delay->addWidget(new QLabel(QStringLiteral("(Seconds)"), frame));
        g->addLayout(delay, row - 1, col + 1);
    }
    text(txtSalesOrderPrintQty, "txtSalesOrderPrintQty", "Sales Order Print Qty", 50);
    text(txtInvoicePrintQty, "txtInvoicePrintQty", "Invoice Print Qty", 50);
    text(txtPackingSlipPrintQty, "txtPackingSlipPrintQty", "Packing Slip Print Qty", 50);
    text(txtPickTicketPrintQty, "txtPickTicketPrintQty", "Pick Ticket Print Qty", 50);
    text(txtSalesOrderFooter, "txtSalesOrderFooter", "Sales Order Footer", 250);
    text(txtInvoiceFooter, "txtInvoiceFooter", "Invoice Footer", 250);
    text(txtPackingSlipFooter, "txtPackingSlipFooter", "Packing Slip Footer", 250);
    text(txtAcknowledgementFooter, "txtAcknowledgementFooter", "Acknowledgement Footer", 250);
    // The right column starts again at the top, with labels in column 3 and boxes in column 4.
    col = 3;
    row = 0;
    // Column 2 holds no widgets, so this minimum width alone gives the 12-pixel gap between the
    // two sides.
    g->setColumnMinimumWidth(2, 12);
    money(txtDistributorMarkup, "txtDistributorMarkup", "Distributor Markup");
    money(txtWholesaleMarkup, "txtWholesaleMarkup", "Wholesale Markup");
    money(txtRetailMarkup, "txtRetailMarkup", "Retail Markup");
    money(txtTaxRate, "txtTaxRate", "Tax Rate");
    // Each location entry carries its database ID, which show selects by and inputs reads back.
    cmbLocation = new IdCombo(frame);
    cmbLocation->setObjectName(QStringLiteral("cmbLocation"));
    cmbLocation->setTypeAhead(true);
    g->addWidget(new QLabel(QStringLiteral("Default Location"), frame), row, col);
    g->addWidget(cmbLocation, row++, col + 1);
    text(txtCIT, "txtCIT", "CIT Client Number", 250);
    chkRequireShipperScan = new CheckBox(QStringLiteral("Require Shipper Badge Scan"), frame);
    chkRequireShipperScan->setObjectName(QStringLiteral("chkRequireShipperScan"));
    // The check box carries its own caption, so it goes only in the box column and the label cell
    // stays empty.
    g->addWidget(chkRequireShipperScan, row++, col + 1);
    text(txtEmployeeBadgeHeader, "txtEmployeeBadgeHeader", "Employee Badge Header:", 50);
    text(txtFuelSurchargeRate, "txtFuelSurchargeRate", "Fuel Surcharge Rate for Zone Shipments:", 250);
    // The five mail settings pass a limit of 0, so no maximum length is set on them.
    text(txtEmailServerPort, "txtEmailServerPort", "Automation Server Email Server Port:", 0);
    text(txtEmailFrom, "txtEmailFrom", "Automation Server Email From:", 0);
    text(txtEmailServer, "txtEmailServer", "Automation Server Email Server:", 0);
    text(txtEmailUser, "txtEmailUser", "Automation Server Email User:", 0);
    text(txtEmailPassword, "txtEmailPassword", "Automation Server Email Password:", 0);
    // The password stays readable for the automation server but is never
    // shown on the screen.
    txtEmailPassword->setEchoMode(QLineEdit::Password);
    // The test button sits in the box column directly under the mail fields it uses.
    btnTestEmail = new QPushButton(QStringLiteral("Test Email"), frame);
    btnTestEmail->setObjectName(QStringLiteral("btnTestEmail"));
    g->addWidget(btnTestEmail, row++, col + 1);

    btnSave = new QPushButton(QStringLiteral("Save And Close"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnExit = new QPushButton(QStringLiteral("Exit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // The group box spans both columns of the outer grid, with Save and Exit side by side below
    // it.
    auto* outer = new QGridLayout(this);
    outer->addWidget(frame, 0, 0, 1, 2);
    outer->addWidget(btnSave, 1, 0);
    outer->addWidget(btnExit, 1, 1);

    // The explicit element type lets the MaskedBox pointers txtPhone and txtFax sit in one list
    // with the TextBox pointers; a braced list of mixed pointer types could not deduce a single
    // type.
    for (TextBox* b : std::initializer_list<TextBox*>{txtCompany, txtAddress1, txtAddress2, txtCity, txtZip, txtPhone,
                                                      txtFax, txtEmail, txtWebsite, txtTaxID})
        b->setSelectAllOnFocus(true);
    // A quantity below 1 (by its leading number: "3abc" is 3, "abc" is 0)
    // is refused when the box is left; the text stays as typed.
    for (TextBox* b : {txtSalesOrderPrintQty, txtInvoicePrintQty, txtPackingSlipPrintQty, txtPickTicketPrintQty,
                       txtKeyPressDelay})
        onValidate(b, [this, b](bool& cancel) {
            // For example, "2" passes and returns at once, while "0", "-1" or an empty box fall
            // through to the message.
            if (Val(b->text()) >= 1)
                return;
            // The delay box shares the check but gets a message without the word "Print".
            MsgBox(b == txtKeyPressDelay ? QStringLiteral("Quantity must be greater than 0.")
                                         : QStringLiteral("Print quantity must be greater than 0."),
                   MsgButtons::OK, MsgIcon::None, QStringLiteral("Invalid Entry"));
            cancel = true;
        });

    // Save and Test Email run through RunAction, while Exit unloads the form directly.
    connect(btnSave, &QPushButton::clicked, this, [this] { RunAction([this] { btnSave_Click(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
    connect(btnTestEmail, &QPushButton::clicked, this, [this] { RunAction([this] { btnTestEmail_Click(); }); });

    // The keyboard's order: the left column, the rates and the location,
    // Save and Exit, then the rest of the right column.
    QWidget* order[] = {txtCompany, txtAddress1, txtAddress2, txtCity, cmbState, txtZip, txtPhone, txtFax, txtEmail,
                        txtWebsite, txtTaxID, txtKeyPressDelay, txtSalesOrderPrintQty, txtInvoicePrintQty,
                        txtPackingSlipPrintQty, txtPickTicketPrintQty, txtSalesOrderFooter, txtInvoiceFooter,
                        txtPackingSlipFooter, txtAcknowledgementFooter, txtDistributorMarkup, txtWholesaleMarkup,
                        txtRetailMarkup, txtTaxRate, cmbLocation, btnSave, btnExit, txtCIT, chkRequireShipperScan,
                        txtEmployeeBadgeHeader, txtFuelSurchargeRate, txtEmailServerPort, txtEmailFrom,
                        txtEmailServer, txtEmailUser, txtEmailPassword, btnTestEmail};
    // The array holds 37 widgets, so this makes 36 calls, each linking one widget to the next.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    // This must stay last: the size hint only covers the controls once every layout has been
    // filled, and the size is then fixed at that hint.
    setFixedSize(sizeHint());
}

// The frame is fixed and moved to the top-left corner before the data is loaded.
void frmCompanyInfo::Form_Load()
{
    fixedFrame();
    moveFrame(0, 0);
    // The wait cursor lasts to the end of the method, so it covers the three queries and the
    // filling of the controls.
    WaitCursor wait;
    Db& d = db();
    for (const Row& r : d.all(QStringLiteral("SELECT State FROM State ORDER BY State")))
        cmbState->AddItem(r.value(0).toString());
    // The name is shown, and the row's ID is kept as the entry's data.
    for (const Row& r : d.all(QStringLiteral("SELECT ID, Name FROM Location ORDER BY Name")))
        cmbLocation->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    // This runs after both lists are filled, so the stored state and location can be matched
    // against their entries.
    show(LoadCompanyInput(d));
}

// Copies the stored strings into the boxes. The rates are converted to numbers, and the state and
// location are applied only when present.
void frmCompanyInfo::show(const CompanyInput& in)
{
    txtCompany->setText(in.Name);
    txtAddress1->setText(in.Address1);
    txtAddress2->setText(in.Address2);
    txtCity->setText(in.City);
    // An empty stored state leaves the combo as it is instead of being given empty text.
    if (!in.State.isEmpty())
        cmbState->setText(in.State);
    txtZip->setText(in.Zip);
    txtPhone->setText(in.Phone);
    txtFax->setText(in.Fax);
    txtEmail->setText(in.Email);
    txtWebsite->setText(in.Website);
    txtTaxID->setText(in.TaxID);
    txtKeyPressDelay->setText(in.KeyPressDelay);
    txtSalesOrderFooter->setText(in.SalesOrderFooter);
    txtInvoiceFooter->setText(in.InvoiceFooter);
    txtPackingSlipFooter->setText(in.PackingSlipFooter);
    txtAcknowledgementFooter->setText(in.AcknowledgementFooter);
    txtSalesOrderPrintQty->setText(in.SalesOrderPrintQty);
    txtInvoicePrintQty->setText(in.InvoicePrintQty);
    txtPackingSlipPrintQty->setText(in.PackingSlipPrintQty);
    txtPickTicketPrintQty->setText(in.PickTicketPrintQty);
    txtDistributorMarkup->setValue(in.DistributorMarkup.toDouble());
    txtWholesaleMarkup->setValue(in.WholesaleMarkup.toDouble());
    txtRetailMarkup->setValue(in.RetailMarkup.toDouble());
    txtTaxRate->setValue(in.TaxRate.toDouble());
    // With no stored location, the combo keeps whatever selection it already had.
    if (in.DefaultLocationID)
        cmbLocation->SelectID(*in.DefaultLocationID);
    txtCIT->setText(in.CITClientNumber);
    // The check box takes 1 for checked and 0 for unchecked.
    chkRequireShipperScan->setValue(in.RequireShipperScan ? 1 : 0);
    txtEmployeeBadgeHeader->setText(in.EmployeeBadgeHeader);
    txtFuelSurchargeRate->setText(in.FuelSurchargeRate);
    txtEmailServerPort->setText(in.EmailServerPort);
    txtEmailFrom->setText(in.EmailFrom);
    txtEmailServer->setText(in.EmailServer);
    txtEmailUser->setText(in.EmailUser);
    txtEmailPassword->setText(in.EmailPassword);
}

// Reads every control into a fresh CompanyInput. It changes nothing on the form, so Save and Test
// Email can both call it.
CompanyInput frmCompanyInfo::inputs() const
{
    CompanyInput in;
    in.Name = txtCompany->text();
    in.Address1 = txtAddress1->text();
    in.Address2 = txtAddress2->text();
    in.City = txtCity->text();
    in.State = cmbState->Text();
    in.Zip = txtZip->text();
    // Phone and fax are read with the masked box's Text() rather than the plain text().
    in.Phone = txtPhone->Text();
    in.Fax = txtFax->Text();
    in.Email = txtEmail->text();
    in.Website = txtWebsite->text();
    in.TaxID = txtTaxID->text();
    in.KeyPressDelay = txtKeyPressDelay->text();
    in.SalesOrderFooter = txtSalesOrderFooter->text();
    in.InvoiceFooter = txtInvoiceFooter->text();
    in.PackingSlipFooter = txtPackingSlipFooter->text();
    in.AcknowledgementFooter = txtAcknowledgementFooter->text();
    in.SalesOrderPrintQty = txtSalesOrderPrintQty->text();
    in.InvoicePrintQty = txtInvoicePrintQty->text();
    in.PackingSlipPrintQty = txtPackingSlipPrintQty->text();
    in.PickTicketPrintQty = txtPickTicketPrintQty->text();
    // The 'g' format with 15 significant digits gives short text for ordinary values. For example,
    // 0.125 becomes "0.125" and 7 becomes "7", with no trailing zeros.
    in.DistributorMarkup = QString::number(txtDistributorMarkup->value(), 'g', 15);
    in.WholesaleMarkup = QString::number(txtWholesaleMarkup->value(), 'g', 15);
    in.RetailMarkup = QString::number(txtRetailMarkup->value(), 'g', 15);
    in.TaxRate = QString::number(txtTaxRate->value(), 'g', 15);
    // A location ID is stored only when an entry is selected; otherwise the optional stays empty.
    if (cmbLocation->ListIndex() >= 0)
        in.DefaultLocationID = cmbLocation->SelectedID();
    in.CITClientNumber = txtCIT->text();
    in.RequireShipperScan = chkRequireShipperScan->Value() == 1;
    in.EmployeeBadgeHeader = txtEmployeeBadgeHeader->text();
    in.FuelSurchargeRate = txtFuelSurchargeRate->text();
    in.EmailServerPort = txtEmailServerPort->text();
    in.EmailFrom = txtEmailFrom->text();
    in.EmailServer = txtEmailServer->text();
    in.EmailUser = txtEmailUser->text();
    in.EmailPassword = txtEmailPassword->text();
    return in;
}

void frmCompanyInfo::btnSave_Click()
{
    // SaveCompanyInput decides the outcome, and this method only turns its result into a message
    // or a close.
    const CompanySaveOutcome outcome = SaveCompanyInput(db(), inputs());
    switch (outcome.result) {
    case CompanySaveResult::NoPermission:
        MsgExclamation(QStringLiteral("You do not have permission to save this record."),
                       QStringLiteral("Invalid Permission"));
        return;
    case CompanySaveResult::NameRequired:
        MsgBox(QStringLiteral("Name is Required."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    // outcome.field names the offending entry. If it held "Tax Rate", the message would read "Tax
    // Rate must be a number."
    case CompanySaveResult::NotANumber:
        MsgBox(outcome.field + QStringLiteral(" must be a number."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Entry"));
        return;
    // Only a successful save closes the form. Every other case returns with the typed values still
    // on the screen.
    case CompanySaveResult::Saved:
        unload();
        return;
    }
}

void frmCompanyInfo::btnTestEmail_Click()
{
    // The optional stays empty when SendTestEmail returns no result.
    std::optional<MailResult> result;
    {
        // The wait cursor sits in its own block so that it ends before any message box appears.
        WaitCursor wait;
        result = SendTestEmail(inputs());
    }
    if (!result)
        return;  // the test ends without a message
    // The error text is appended directly after the colon, with no space in between.
    if (result->sent)
        MsgBox(QStringLiteral("email was sent successfully!"));
    else
        MsgBox(QStringLiteral("failed to send email with the following error:") + result->error);
}

} // namespace oe
