#pragma once
// The customer record: its lists, the effective holds, the save with its
// column rules and hold stamps, the delete, the EDI address codes and the
// group-wide surcharges.
#include "db/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace oe {

struct CustomerListEntry {
    qint64 ID;
    QString Name;
};

// The selector's customers in name order; inactive ones only when asked.
std::vector<CustomerListEntry> CustomerList(Db& db, bool showInactives);

// The lists of the customer screen, in name order; name-only lists carry
// ID 0.
enum class CustomerLookup { ShipLabelFormat, State, Location, PriceLevel, Term, Plant, SalesRep, Type, ShipMethod,
                            CustomerGroup };
std::vector<CustomerListEntry> CustomerLookupList(Db& db, CustomerLookup which);

// The customer's row (every column), or nothing when it no longer exists.
std::optional<Row> LoadCustomerRow(Db& db, qint64 id);

// Effective holds: a customer with a group (a non-empty CustomerGroupField)
// is held by the group's flags (a missing group row holds nothing); one
// without a group by its own flags. NULL counts as not held.
struct Holds {
    bool Ship = false;
    bool Production = false;
};
// The SQL of the effective holds for a query over Customer that joins
// EffectiveHoldJoin().
QString EffectiveShipHoldSql();
QString EffectiveProductionHoldSql();
QString EffectiveHoldJoin();
// The effective holds of a stored customer; nothing when it does not exist.
std::optional<Holds> EffectiveHolds(Db& db, qint64 customerId);
// A group's own flags; nothing when no group has the name.
std::optional<Holds> GroupHolds(Db& db, const QString& groupName);

// Zero means none: a reference column holding NULL or 0 names no row.
qint64 ReferenceID(const QVariant& v);

// The text a hold stamp shows: the date and time, " by ", the user, a blank
// and the note; empty while the date is NULL.
QString HoldStampText(const QVariant& date, const QVariant& by, const QVariant& note);

// The status text of a hold as the stamps record it.
inline QString HoldStatus(bool held) { return held ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

// What the entry screen hands to the save. Texts are as typed; a list with
// no selection is empty text or ID 0.
struct CustomerInput {
    qint64 ID = 0;  // 0: a new customer

    // Written always (Name and ShipTo lose their outer blanks).
    QString Name, Address2, Type, Notes, SalesAckEmail, InvoiceEmail, ShippingEmail, CITID, ShipMethod,
        FreightBilling, ShipZone, ShipOption, CCNotes, CustomerGroupField, APContact, APEmail, APPhone, APFax,
        APNotes, PlantTicketDefault, ZORLID, EDIPartnerGroup, FB3Name, FB3Address1, FB3Address2, FB3City, FB3Zip,
        FB3State;
    // Written only when not empty.
    QString Address1, City, State, Zip, Contact, Phone1, Phone2, Cell, Fax, Email, ShipTo, ShipAddress1,
        ShipAddress2, ShipCity, ShipState, ShipZip, ShipContact, ShipPhone1, ShipPhone2, ShipCell, ShipFax,
        ShipEmail, TaxID, PickupDelivery;
    // m/d/yyyy as typed; written only when not empty.
    QString DateOfFirstSale;
    std::optional<double> ShippingPercent;
    std::optional<double> ShippingSurcharge;

    double DiscountPercent = 0, SurchargePercent = 0, MaterialSurchargePercent = 0;
    qint64 TermsID = 0, LocationID = 0, SalesRepID = 0, PlantIDDefault = 0, PriceLevelID = 0;
    // 0 keeps the stored label format.
    qint64 ShipLabelFormatID = 0;

    bool Taxable = false, RetainItemPrice = false, Inactive = false, ShortLabel = false, ShipHold = false,
         ProductionHold = false, PrintNameOnTicket = false, FurnitureFirst = false, TRIB = false, AMI = false,
         FMG = false, SendInvoiceByMail = false, StockCustomer = false, NoProp65Label = false,
         EDIAllowDuplicatePO = false, CustomerPickUp = false;

    // The own hold statuses of the customer last shown ("TRUE", "FALSE").
    QString PreviousShipHold, PreviousProductionHold;
};

enum class CustomerSaveResult { Saved, RequiredFields, EDIClash, InvalidDate, NotFound };

struct CustomerSaveOutcome {
    CustomerSaveResult result = CustomerSaveResult::Saved;
    qint64 id = 0;
};

// Writes the Customer row in one transaction. A grouped customer's own hold
// flags and stamps are left as stored (its hold boxes show the group's); a
// changed hold of a customer without group is stamped with the time, the
// signed-in user and "Prev. Status: " and the status before (a new
// customer had none: "FALSE"). Refused when another customer of the same
// partner group holds one of this customer's address codes.
CustomerSaveOutcome SaveCustomer(Db& db, const CustomerInput& in);

// Deletes a customer no order names; false when one does. Its address codes
// stay.
bool DeleteCustomer(Db& db, qint64 id);

// The customer's EDI address codes in order.
QStringList EDIAddressCodes(Db& db, qint64 customerId);

enum class EDIAddResult { Added, AlreadyHeld, UsedByAnother, NoCustomer };

// Adds a code to a saved customer, unless another customer whose stored
// partner group is partnerGroup holds it.
EDIAddResult AddEDIAddressCode(Db& db, qint64 customerId, const QString& partnerGroup, const QString& code);
void RemoveEDIAddressCode(Db& db, qint64 customerId, const QString& code);

enum class Surcharge { Tariff, Material };
// Writes a surcharge to every saved customer of the group; answers the rows
// changed.
qint64 UpdateSurchargeForGroup(Db& db, Surcharge which, const QString& group, double value);

} // namespace oe
