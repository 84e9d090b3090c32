#pragma once
// The company settings screen's rules: the row as the screen shows it, the
// save, and the test message.
#include "db/Database.h"
#include "platform/Mail.h"

#include <QString>
#include <optional>

namespace oe {

// The screen's inputs, as text where the screen holds text.
struct CompanyInput {
    QString Name, Address1, Address2, City, State, Zip, Phone, Fax, Email, Website, TaxID;
    QString KeyPressDelay;
    QString SalesOrderFooter, InvoiceFooter, PackingSlipFooter, AcknowledgementFooter;
    QString SalesOrderPrintQty, InvoicePrintQty, PackingSlipPrintQty, PickTicketPrintQty;
    QString DistributorMarkup, WholesaleMarkup, RetailMarkup, TaxRate;
    std::optional<qint64> DefaultLocationID;
    QString CITClientNumber;
    bool RequireShipperScan = false;
    QString EmployeeBadgeHeader;
    QString FuelSurchargeRate;
    QString EmailServerPort, EmailFrom, EmailServer, EmailUser, EmailPassword;
};

// The row as the screen shows it; empty when the table has no row (the
// markups and tax rate then read "0").
CompanyInput LoadCompanyInput(Db& db, bool* found = nullptr);

enum class CompanySaveResult { Saved, NoPermission, NameRequired, NotANumber };

struct CompanySaveOutcome {
    CompanySaveResult result = CompanySaveResult::Saved;
    QString field;  // the label of the box that is not a number
};

// Checks "Company Info", the name and the numbers, writes the one row (adds
// it when the table is empty) and reloads the company settings.
CompanySaveOutcome SaveCompanyInput(Db& db, const CompanyInput& in);

// The same checks and write without reloading this workstation's settings.
CompanySaveOutcome StoreCompanyInput(Db& db, const CompanyInput& in);

// The test message goes through the company's fixed relay to the fixed
// test address.
QString TestEmailRelayHost();
QString TestEmailRecipient();
// Points the test message at another host (tests use a loopback listener).
void SetTestEmailRelayHostOverride(const QString& host);

// Sends the test message from the screen's boxes. Empty optional: the test
// ended without a message (a port that is not a number).
std::optional<MailResult> SendTestEmail(const CompanyInput& in);

} // namespace oe
