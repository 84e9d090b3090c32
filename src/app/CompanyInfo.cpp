/*
 * Turns the single Company row into the company screen's text inputs and back, and sends the
 * screen's test message. LoadCompanyInput reads the lowest-ID row and formats its numbers through
 * numberText. SaveCompanyInput runs StoreCompanyInput and, only when it answers Saved, reloads
 * this workstation's module settings from the row just written. StoreCompanyInput checks the
 * permission, the name and the numeric boxes before opening a transaction, so a refused save
 * writes nothing. The test relay host is file-level state that SetTestEmailRelayHostOverride
 * replaces; an empty override falls back to the fixed host.
 */
#include "app/CompanyInfo.h"

#include "app/CompanySettings.h"
#include "runtime/Format.h"
#include "app/SignIn.h"
#include "schema/Locks.h"

#include <cmath>
#include <limits>

namespace oe {

namespace {

// A number column as the screen shows it: its shortest plain form (0.06,
// not 0.0600), or whenEmpty for NULL or empty text.
QString numberText(const QVariant& v, const QString& whenEmpty = {})
{
    return v.isNull() || v.toString().trimmed().isEmpty() ? whenEmpty : CStr(v.toDouble());
}

// Empty until SetTestEmailRelayHostOverride is called; setting it back to an empty string restores
// the fixed relay.
QString g_relayOverride;

} // namespace

CompanyInput LoadCompanyInput(Db& db, bool* found)
{
    CompanyInput in;
    // Only the lowest ID counts when the table holds several rows; the save below writes to that
    // same row.
    const auto row = db.one(QStringLiteral("SELECT * FROM Company ORDER BY ID LIMIT 1"));
    if (found)
        *found = row.has_value();
    if (!row) {
        // Without a row only these four read "0"; the other texts stay empty and DefaultLocationID
        // stays unset.
        in.DistributorMarkup = in.WholesaleMarkup = in.RetailMarkup = in.TaxRate = QStringLiteral("0");
        return in;
    }
    const Row& r = *row;
    in.Name = CStr(r["Name"]);
    in.Address1 = CStr(r["Address1"]);
    in.Address2 = CStr(r["Address2"]);
    in.City = CStr(r["City"]);
    in.State = CStr(r["State"]);
    in.Zip = CStr(r["Zip"]);
    in.Phone = CStr(r["Phone"]);
    in.Fax = CStr(r["Fax"]);
    in.Email = CStr(r["Email"]);
    in.Website = CStr(r["Website"]);
    in.TaxID = CStr(r["TaxID"]);
    // The delay and the print quantities get an empty box for NULL, unlike the markups and rates
    // below, which show "0".
    in.KeyPressDelay = numberText(r["KeyPressDelay"]);
    in.SalesOrderFooter = CStr(r["SalesOrderFooter"]);
    in.InvoiceFooter = CStr(r["InvoiceFooter"]);
    in.PackingSlipFooter = CStr(r["PackingSlipFooter"]);
    in.AcknowledgementFooter = CStr(r["AcknowledgementFooter"]);
    in.SalesOrderPrintQty = numberText(r["SalesOrderPrintQty"]);
    in.InvoicePrintQty = numberText(r["InvoicePrintQty"]);
    in.PackingSlipPrintQty = numberText(r["PackingSlipPrintQty"]);
    in.PickTicketPrintQty = numberText(r["PickTicketPrintQty"]);
    in.DistributorMarkup = numberText(r["DistributorMarkup"], QStringLiteral("0"));
    in.WholesaleMarkup = numberText(r["WholesaleMarkup"], QStringLiteral("0"));
    in.RetailMarkup = numberText(r["RetailMarkup"], QStringLiteral("0"));
    in.TaxRate = numberText(r["TaxRate"], QStringLiteral("0"));
    // A NULL location leaves the optional empty, and a later save writes NULL back rather than 0.
    if (!r["DefaultLocationID"].isNull())
        in.DefaultLocationID = r["DefaultLocationID"].toLongLong();
    in.CITClientNumber = CStr(r["CITClientNumber"]);
    in.RequireShipperScan = toFlag(r["RequireShipperScan"]);
    in.EmployeeBadgeHeader = CStr(r["EmployeeBadgeHeader"]);
    in.FuelSurchargeRate = numberText(r["FuelSurchargeRate"], QStringLiteral("0"));
    in.EmailServerPort = CStr(r["EmailServerPort"]);
    in.EmailFrom = CStr(r["EmailFrom"]);
    in.EmailServer = CStr(r["EmailServer"]);
    // The screen's user and password map to the EmailServerUser and EmailServerPassword columns.
    in.EmailUser = CStr(r["EmailServerUser"]);
    in.EmailPassword = CStr(r["EmailServerPassword"]);
    return in;
}

CompanySaveOutcome SaveCompanyInput(Db& db, const CompanyInput& in)
{
    const CompanySaveOutcome out = StoreCompanyInput(db, in);
    // A refused save leaves the module variables as they were.
    if (out.result == CompanySaveResult::Saved)
        LoadCompanySettings(db);
    return out;
}

CompanySaveOutcome StoreCompanyInput(Db& db, const CompanyInput& in)
{
    // Each refusal returns before any query, so nothing is written.
    if (!HasPermission(db, QStringLiteral("Company Info")))
        return {CompanySaveResult::NoPermission, {}};
    if (in.Name.isEmpty())
        return {CompanySaveResult::NameRequired, {}};

    // The numbers are checked before anything is written; an empty box is 0.
    struct Numeric {
        // Points into in, so numbers must not outlive the caller's input.
        const QString* text;
        const char* label;
        bool whole;
        double value = 0;
    } numbers[] = {
        {&in.KeyPressDelay, "Keypress Delay", false},
        {&in.SalesOrderPrintQty, "Sales Order Print Qty", true},
        {&in.InvoicePrintQty, "Invoice Print Qty", true},
        {&in.PackingSlipPrintQty, "Packing Slip Print Qty", true},
        {&in.PickTicketPrintQty, "Pick Ticket Print Qty", true},
        {&in.DistributorMarkup, "Distributor Markup", false},
        {&in.WholesaleMarkup, "Wholesale Markup", false},
        {&in.RetailMarkup, "Retail Markup", false},
        {&in.TaxRate, "Tax Rate", false},
    };
    for (Numeric& n : numbers) {
        const QString t = n.text->trimmed();
        bool ok = true;
        n.value = t.isEmpty() ? 0.0 : t.toDouble(&ok);
        // A print quantity is a whole number the program's settings hold.
        const bool whole = n.value == std::trunc(n.value) && n.value >= std::numeric_limits<int>::min() &&
                           n.value <= std::numeric_limits<int>::max();
        // Example: "2.5" in Sales Order Print Qty is finite but not whole, so the save answers
        // NotANumber with field "Sales Order Print Qty"; the same "2.5" in Tax Rate passes. The
        // int range test keeps a saved quantity loadable by the settings reader.
        if (!ok || !std::isfinite(n.value) || (n.whole && !whole))
            return {CompanySaveResult::NotANumber, QString::fromLatin1(n.label)};
    }
    // The fuel surcharge reads as the shared number parse: anything else is 0.
    bool fuelOk = false;
    // Unlike the boxes above, a bad fuel rate never refuses the save: "abc" or an empty box stores
    // 0.
    double fuel = in.FuelSurchargeRate.trimmed().toDouble(&fuelOk);
    if (!fuelOk)
        fuel = 0;

    // The numbers indexes follow the array above: 0 is the delay, 1 to 4 the print quantities, 5
    // to 7 the markups and 8 the tax rate; reordering that array means changing these indexes.
    const Params p = {
        {":Name", in.Name},
        {":Address1", in.Address1},
        {":Address2", in.Address2},
        {":City", in.City},
        {":State", in.State},
        {":Zip", in.Zip},
        {":Phone", in.Phone},
        {":Fax", in.Fax},
        {":Email", in.Email},
        {":Website", in.Website},
        {":TaxID", in.TaxID},
        {":KeyPressDelay", numbers[0].value},
        {":SalesOrderFooter", in.SalesOrderFooter},
        {":InvoiceFooter", in.InvoiceFooter},
        {":PackingSlipFooter", in.PackingSlipFooter},
        {":AcknowledgementFooter", in.AcknowledgementFooter},
        {":SalesOrderPrintQty", qint64(numbers[1].value)},
        {":InvoicePrintQty", qint64(numbers[2].value)},
        {":PackingSlipPrintQty", qint64(numbers[3].value)},
        {":PickTicketPrintQty", qint64(numbers[4].value)},
        {":DistributorMarkup", numbers[5].value},
        {":WholesaleMarkup", numbers[6].value},
        {":RetailMarkup", numbers[7].value},
        {":DefaultLocationID", in.DefaultLocationID ? QVariant(*in.DefaultLocationID) : QVariant()},
        {":TaxRate", numbers[8].value},
        {":CITClientNumber", in.CITClientNumber},
        {":RequireShipperScan", in.RequireShipperScan},
        {":EmployeeBadgeHeader", in.EmployeeBadgeHeader},
        {":FuelSurchargeRate", fuel},
        {":EmailFrom", in.EmailFrom},
        {":EmailServer", in.EmailServer},
        {":EmailServerPort", in.EmailServerPort},
        {":EmailServerUser", in.EmailUser},
        {":EmailServerPassword", in.EmailPassword},
    };
    // Each name here needs a matching placeholder in p, since both statements are built from this
    // list; EmailFromName is added to each statement by hand and bound to :EmailFrom.
    static const QString columns = QStringLiteral(
        "Name, Address1, Address2, City, State, Zip, Phone, Fax, Email, Website, TaxID, KeyPressDelay, "
        "SalesOrderFooter, InvoiceFooter, PackingSlipFooter, AcknowledgementFooter, SalesOrderPrintQty, "
        "InvoicePrintQty, PackingSlipPrintQty, PickTicketPrintQty, DistributorMarkup, WholesaleMarkup, "
        "RetailMarkup, DefaultLocationID, TaxRate, CITClientNumber, RequireShipperScan, EmployeeBadgeHeader, "
        "FuelSurchargeRate, EmailFrom, EmailServer, EmailServerPort, EmailServerUser, EmailServerPassword");
    QStringList sets, values;
    // Example: "TaxRate" gives "TaxRate = :TaxRate" for the UPDATE and ":TaxRate" for the INSERT
    // values.
    for (const QString& c : columns.split(QStringLiteral(", "))) {
        sets << c + QStringLiteral(" = :") + c;
        values << QStringLiteral(":") + c;
    }
    db.transact([&] {
        // The first save on two workstations at once must not add two rows
        // (SELECT ... FOR UPDATE locks nothing in an empty table): the second
        // waits here and then finds the row of the first.
        schema::HoldTransactionLock(db, schema::TransactionLock::Company);
        // The dialect's forUpdate suffix locks the existing row, if any, until the transaction
        // ends.
        const QVariant id = db.scalar(QStringLiteral("SELECT ID FROM Company ORDER BY ID LIMIT 1") +
                                      db.dialect().forUpdate());
        // A copy, so adding :ID in the update branch leaves p unchanged.
        Params all = p;
        if (id.isNull()) {
            db.exec(QStringLiteral("INSERT INTO Company (%1, EmailFromName) VALUES (%2, :EmailFrom)")
                        .arg(columns, values.join(QStringLiteral(", "))),
                    all);
        } else {
            all.emplace_back(QStringLiteral(":ID"), id);
            db.exec(QStringLiteral("UPDATE Company SET %1, EmailFromName = :EmailFrom WHERE ID = :ID")
                        .arg(sets.join(QStringLiteral(", "))),
                    all);
        }
    });
    // The default outcome is Saved with an empty field.
    return {};
}

QString TestEmailRelayHost()
{
    // The server typed on the screen is not used for the test; only this host is.
    return g_relayOverride.isEmpty() ? QStringLiteral("mailrelay.upholsteredfurniture.com") : g_relayOverride;
}

QString TestEmailRecipient() { return QStringLiteral("emailtest@upholsteredfurniture.com"); }

void SetTestEmailRelayHostOverride(const QString& host) { g_relayOverride = host; }

std::optional<MailResult> SendTestEmail(const CompanyInput& in)
{
    bool ok = false;
    // Example: "25" sends on port 25; "", "0" or "70000" return an empty optional and no send is
    // tried.
    const int port = in.EmailServerPort.trimmed().toInt(&ok);
    if (!ok || port <= 0 || port > 65535)
        return std::nullopt;
    MailMessage m;
    m.from = in.EmailFrom;
    // The display name is the from address itself.
    m.fromName = in.EmailFrom;
    m.host = TestEmailRelayHost();
    m.port = port;
    m.user = in.EmailUser;
    m.password = in.EmailPassword;
    m.subject = QStringLiteral("TEST");
    m.body = QStringLiteral("TEST");
    m.to = {TestEmailRecipient()};
    return SendMail(m);
}

} // namespace oe
