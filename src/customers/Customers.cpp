/*
 * Data access for the Customer table: the pick lists for the customer screen, loading one row, the
 * SQL fragments that take a customer's effective holds from its group, saving and deleting, and
 * the EDI address codes. SaveCustomer builds its list of columns from tables of member pointers
 * (kTexts, kFlags, kIds, kNumbers) plus a few optional columns, then turns that one list into an
 * INSERT or an UPDATE. The save and AddEDIAddressCode both call lockPartnerGroup before counting
 * clashes. That way their checks for the same partner group run one after the other.
 */
#include "customers/Customers.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"

namespace oe {

std::vector<CustomerListEntry> CustomerList(Db& db, bool showInactives)
{
    // Unless inactive customers are asked for, a NULL Inactive counts as active.
    const QString sql = showInactives
                            ? QStringLiteral("SELECT ID, Name FROM Customer ORDER BY Name")
                            : QStringLiteral("SELECT ID, Name FROM Customer WHERE COALESCE(Inactive, 0) = 0 ORDER BY Name");
    std::vector<CustomerListEntry> out;
    Query q = db.prepare(sql);
    q.exec();
    while (q.next())
        out.push_back({q.value(0).toLongLong(), CStr(q.value(1))});
    return out;
}

std::vector<CustomerListEntry> CustomerLookupList(Db& db, CustomerLookup which)
{
    const char* sql = "";
    switch (which) {
    case CustomerLookup::ShipLabelFormat: sql = "SELECT ID, Name FROM ShipLabelFormat ORDER BY Name"; break;
    // Lists kept by name rather than by ID select the constant 0. Every State, Type, ShipMethod
    // and CustomerGroup entry therefore carries ID 0, and its name is the value the caller uses.
    case CustomerLookup::State: sql = "SELECT 0, State FROM State ORDER BY State"; break;
    case CustomerLookup::Location: sql = "SELECT ID, Name FROM Location ORDER BY Name"; break;
    case CustomerLookup::PriceLevel: sql = "SELECT ID, Name FROM PriceLevel ORDER BY Name"; break;
    case CustomerLookup::Term: sql = "SELECT ID, Name FROM Term ORDER BY Name"; break;
    case CustomerLookup::Plant: sql = "SELECT ID, Name FROM Plants ORDER BY Name"; break;
    // User is quoted because it is a reserved word in SQL; only users with SalesRep = 1 are
    // offered.
    case CustomerLookup::SalesRep: sql = "SELECT ID, Name FROM \"User\" WHERE SalesRep = 1 ORDER BY Name"; break;
    case CustomerLookup::Type: sql = "SELECT 0, Name FROM CustomerType ORDER BY Name"; break;
    case CustomerLookup::ShipMethod: sql = "SELECT 0, Name FROM ShipMethod ORDER BY Name"; break;
    case CustomerLookup::CustomerGroup: sql = "SELECT 0, Name FROM CustomerGroupField ORDER BY Name"; break;
    }
    std::vector<CustomerListEntry> out;
    for (const Row& r : db.all(QString::fromLatin1(sql)))
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1))});
    return out;
}

std::optional<Row> LoadCustomerRow(Db& db, qint64 id)
{
    // An unknown ID gives an empty optional. SELECT * hands back every column for the screen to
    // read by name.
    return db.one(QStringLiteral("SELECT * FROM Customer WHERE ID = :id"), {{":id", id}});
}

QString EffectiveShipHoldSql()
{
    // A customer with a non-empty group name takes the group's hold and ignores its own flag. A
    // NULL or empty group name falls back to the customer's flag, and a NULL flag counts as 0. For
    // example, a customer with ShipHold 1 in a group whose ShipHold is 0 is not on ship hold.
    return QStringLiteral("CASE WHEN COALESCE(Customer.CustomerGroupField, '') <> '' "
                          "THEN COALESCE(CustomerGroupField.ShipHold, 0) ELSE COALESCE(Customer.ShipHold, 0) END");
}

QString EffectiveProductionHoldSql()
{
    return QStringLiteral("CASE WHEN COALESCE(Customer.CustomerGroupField, '') <> '' "
                          "THEN COALESCE(CustomerGroupField.ProductionHold, 0) "
                          "ELSE COALESCE(Customer.ProductionHold, 0) END");
}

QString EffectiveHoldJoin()
{
    // The LEFT JOIN keeps customers whose group name matches no group row. Their group columns are
    // NULL, so the CASE expressions above give 0 for them rather than the customer's own flag.
    return QStringLiteral("LEFT JOIN CustomerGroupField ON Customer.CustomerGroupField = CustomerGroupField.Name");
}

std::optional<Holds> EffectiveHolds(Db& db, qint64 customerId)
{
    // It uses the same three fragments as the navigator's search, so one customer's holds agree
    // with what that grid shows.
    const auto r = db.one(QStringLiteral("SELECT %1 AS ShipHold2, %2 AS ProductionHold2 FROM Customer %3 "
                                         "WHERE Customer.ID = :id")
                              .arg(EffectiveShipHoldSql(), EffectiveProductionHoldSql(), EffectiveHoldJoin()),
                          {{":id", customerId}});
    if (!r)
        return std::nullopt;
    return Holds{toFlag(r->value(0)), toFlag(r->value(1))};
}

std::optional<Holds> GroupHolds(Db& db, const QString& groupName)
{
    // This reads the group's own flags only; a name no group has answers nothing.
    const auto r = db.one(QStringLiteral("SELECT COALESCE(ShipHold, 0) AS ShipHold, "
                                         "COALESCE(ProductionHold, 0) AS ProductionHold "
                                         "FROM CustomerGroupField WHERE Name = :n"),
                          {{":n", groupName}});
    if (!r)
        return std::nullopt;
    return Holds{toFlag(r->value(0)), toFlag(r->value(1))};
}

// A NULL reference reads as 0, the value the save treats as no selection.
qint64 ReferenceID(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

QString HoldStampText(const QVariant& date, const QVariant& by, const QVariant& note)
{
    // With no date there is no stamp, so the text is empty even when by or note hold something.
    if (date.isNull())
        return {};
    // The result is the date through CStr, then " by ", the user, a space and the note.
    return CStr(QVariant(toDateTime(date))) + QStringLiteral(" by ") + CStr(by) + u' ' + CStr(note);
}

namespace {

using Text = QString CustomerInput::*;
using Flag = bool CustomerInput::*;
using Id = qint64 CustomerInput::*;
using Number = double CustomerInput::*;

// always writes the column even for an empty box; trim stores the text trimmed. Of the entries,
// only Name and ShipTo set trim.
struct TextColumn {
    const char* column;
    Text input;
    bool always;
    bool trim;
};

// The text columns: written always (empty text when the box is empty) or
// only when the box holds something.
const TextColumn kTexts[] = {
    {"Name", &CustomerInput::Name, true, true},
    {"Address1", &CustomerInput::Address1, false, false},
    {"Address2", &CustomerInput::Address2, true, false},
    {"City", &CustomerInput::City, false, false},
    {"State", &CustomerInput::State, false, false},
    {"Zip", &CustomerInput::Zip, false, false},
    {"Contact", &CustomerInput::Contact, false, false},
    {"Phone1", &CustomerInput::Phone1, false, false},
    {"Phone2", &CustomerInput::Phone2, false, false},
    {"Cell", &CustomerInput::Cell, false, false},
    {"Fax", &CustomerInput::Fax, false, false},
    {"Email", &CustomerInput::Email, false, false},
    {"ShipTo", &CustomerInput::ShipTo, false, true},
    {"ShipAddress1", &CustomerInput::ShipAddress1, false, false},
    {"ShipAddress2", &CustomerInput::ShipAddress2, false, false},
    {"ShipCity", &CustomerInput::ShipCity, false, false},
    {"ShipState", &CustomerInput::ShipState, false, false},
    {"ShipZip", &CustomerInput::ShipZip, false, false},
    {"ShipContact", &CustomerInput::ShipContact, false, false},
    {"ShipPhone1", &CustomerInput::ShipPhone1, false, false},
    {"ShipPhone2", &CustomerInput::ShipPhone2, false, false},
    {"ShipCell", &CustomerInput::ShipCell, false, false},
    {"ShipFax", &CustomerInput::ShipFax, false, false},
    {"ShipEmail", &CustomerInput::ShipEmail, false, false},
    {"TaxID", &CustomerInput::TaxID, false, false},
    {"Type", &CustomerInput::Type, true, false},
    {"PickupDelivery", &CustomerInput::PickupDelivery, false, false},
    {"Notes", &CustomerInput::Notes, true, false},
    {"SalesAckEmail", &CustomerInput::SalesAckEmail, true, false},
    {"InvoiceEmail", &CustomerInput::InvoiceEmail, true, false},
    {"ShippingEmail", &CustomerInput::ShippingEmail, true, false},
    {"CITID", &CustomerInput::CITID, true, false},
    {"ShipMethod", &CustomerInput::ShipMethod, true, false},
    {"FreightBilling", &CustomerInput::FreightBilling, true, false},
    {"ShipZone", &CustomerInput::ShipZone, true, false},
    {"ShipOption", &CustomerInput::ShipOption, true, false},
    {"CCNotes", &CustomerInput::CCNotes, true, false},
    {"CustomerGroupField", &CustomerInput::CustomerGroupField, true, false},
    {"APContact", &CustomerInput::APContact, true, false},
    {"APEmail", &CustomerInput::APEmail, true, false},
    {"APPhone", &CustomerInput::APPhone, true, false},
    {"APFax", &CustomerInput::APFax, true, false},
    {"APNotes", &CustomerInput::APNotes, true, false},
    {"PlantTicketDefault", &CustomerInput::PlantTicketDefault, true, false},
    {"ZORLID", &CustomerInput::ZORLID, true, false},
    {"EDIPartnerGroup", &CustomerInput::EDIPartnerGroup, true, false},
    {"FB3Name", &CustomerInput::FB3Name, true, false},
    {"FB3Address1", &CustomerInput::FB3Address1, true, false},
    {"FB3Address2", &CustomerInput::FB3Address2, true, false},
    {"FB3City", &CustomerInput::FB3City, true, false},
    {"FB3State", &CustomerInput::FB3State, true, false},
    {"FB3Zip", &CustomerInput::FB3Zip, true, false},
};

// The flags, written always (the holds apart, see SaveCustomer).
const std::pair<const char*, Flag> kFlags[] = {
    {"Taxable", &CustomerInput::Taxable},
    {"RetainItemPrice", &CustomerInput::RetainItemPrice},
    {"Inactive", &CustomerInput::Inactive},
    {"ShortLabel", &CustomerInput::ShortLabel},
    {"PrintNameOnTicket", &CustomerInput::PrintNameOnTicket},
    {"FurnitureFirst", &CustomerInput::FurnitureFirst},
    {"TRIB", &CustomerInput::TRIB},
    {"AMI", &CustomerInput::AMI},
    {"FMG", &CustomerInput::FMG},
    {"SendInvoiceByMail", &CustomerInput::SendInvoiceByMail},
    {"StockCustomer", &CustomerInput::StockCustomer},
    {"NoProp65Label", &CustomerInput::NoProp65Label},
    {"EDIAllowDuplicatePO", &CustomerInput::EDIAllowDuplicatePO},
    {"CustomerPickUp", &CustomerInput::CustomerPickUp},
};

// References written always; 0 stands for no selection.
const std::pair<const char*, Id> kIds[] = {
    {"TermsID", &CustomerInput::TermsID},
    {"SalesRepID", &CustomerInput::SalesRepID},
    {"LocationID", &CustomerInput::LocationID},
    {"PlantIDDefault", &CustomerInput::PlantIDDefault},
    {"PriceLevelID", &CustomerInput::PriceLevelID},
};

// These numbers are written always, as the doubles the screen holds.
const std::pair<const char*, Number> kNumbers[] = {
    {"DiscountPercent", &CustomerInput::DiscountPercent},
    {"SurchargePercent", &CustomerInput::SurchargePercent},
    {"MaterialSurchargePercent", &CustomerInput::MaterialSurchargePercent},
};

// An empty box is stored as empty text, never as NULL.
QString notNull(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// The columns of one save and their values.
struct Columns {
    QStringList names;
    Params params;
    // names[i] pairs with params[i], and each placeholder is :p followed by its position, so the
    // order of the add calls decides both.
    void add(const QString& column, const QVariant& v)
    {
        // The number is taken before the push: the first column gets :p0 and the third gets :p2.
        params.push_back({QStringLiteral(":p%1").arg(names.size()), v});
        names << column;
    }
};

// Locks what decides whether a partner group's address codes clash: the
// customers of the group, the customer itself and the code rows holding
// the codes in question, so that two saves or adds that could clash run
// one after the other.
void lockPartnerGroup(Db& db, qint64 customerId, const QString& group, const QString& codeRowsWhere,
                      const Params& codeParams)
{
    // The dialect's suffix is appended to both reads, so the rows they select stay locked until
    // the transaction ends.
    const QString lock = db.dialect().forUpdate();
    // ORDER BY ID takes the locks in one order, so two transactions locking overlapping customers
    // wait for each other instead of each holding what the other needs.
    db.all(QStringLiteral("SELECT ID FROM Customer WHERE EDIPartnerGroup = :g OR ID = :id ORDER BY ID") + lock,
           {{":g", group}, {":id", customerId}});
    // codeRowsWhere is pasted into the SQL as given; only its values travel through codeParams.
    db.all(QStringLiteral("SELECT ID FROM CustomerEDIAddressCode WHERE ") + codeRowsWhere +
               QStringLiteral(" ORDER BY ID") + lock,
           codeParams);
}

} // namespace

CustomerSaveOutcome SaveCustomer(Db& db, const CustomerInput& in)
{
    CustomerSaveOutcome out;
    // The name is stored trimmed: a name of blanks is no name.
    if (in.Name.trimmed().isEmpty() || in.Type.isEmpty() || in.TermsID == 0 || in.LocationID == 0) {
        out.result = CustomerSaveResult::RequiredFields;
        return out;
    }
    std::optional<QDate> firstSale;
    // An empty date box is not an error. DateOfFirstSale is then left out of the columns, so an
    // update keeps the stored date.
    if (!in.DateOfFirstSale.isEmpty()) {
        const QDateTime d = ParseDateText(in.DateOfFirstSale);
        if (!d.isValid()) {
            out.result = CustomerSaveResult::InvalidDate;
            return out;
        }
        firstSale = d.date();
    }

    db.transact([&] {
        // The outcome is reset on entry, so each run of the body starts from Saved with id 0.
        out = {};
        qint64 id = in.ID;
        const QDateTime now = Clock::now();

        // No other customer of the partner group may hold one of this
        // customer's stored address codes.
        lockPartnerGroup(db, id, in.EDIPartnerGroup,
                         QStringLiteral("EDIAddressCode IN (SELECT EDIAddressCode FROM CustomerEDIAddressCode "
                                        "WHERE CustomerID = :id)"),
                         {{":id", id}});
        // This counts other customers of the same partner group that hold any code this customer
        // has stored. Codes not yet stored are checked by AddEDIAddressCode when they are added.
        const qint64 clashes =
            db.scalar(QStringLiteral("SELECT COUNT(Customer.ID) FROM Customer JOIN CustomerEDIAddressCode c "
                                     "ON Customer.ID = c.CustomerID WHERE Customer.ID <> :id "
                                     "AND Customer.EDIPartnerGroup = :g AND c.EDIAddressCode IN "
                                     "(SELECT EDIAddressCode FROM CustomerEDIAddressCode WHERE CustomerID = :id)"),
                      {{":id", id}, {":g", in.EDIPartnerGroup}})
                .toLongLong();
        if (clashes > 0) {
            out.result = CustomerSaveResult::EDIClash;
            return;
        }
        // An invalid scalar, taken as no row, answers NotFound instead of running an UPDATE that
        // would change nothing.
        if (id != 0 && !db.scalar(QStringLiteral("SELECT ID FROM Customer WHERE ID = :id"), {{":id", id}}).isValid()) {
            out.result = CustomerSaveResult::NotFound;
            return;
        }

        Columns c;
        // A column with always false and an empty box is left out. An update then keeps what is
        // stored, and an insert leaves the column to the database.
        for (const TextColumn& t : kTexts) {
            const QString& v = in.*(t.input);
            if (t.always || !v.isEmpty())
                c.add(QLatin1String(t.column), notNull(t.trim ? v.trimmed() : v));
        }
        // Flags, references and numbers are written on every save; a reference of 0 is stored as
        // 0, not NULL.
        for (const auto& [column, member] : kFlags)
            c.add(QLatin1String(column), in.*member);
        for (const auto& [column, member] : kIds)
            c.add(QLatin1String(column), in.*member);
        for (const auto& [column, member] : kNumbers)
            c.add(QLatin1String(column), in.*member);
        // The label format, the first-sale date and both shipping values are written only when
        // given, so an empty choice keeps what is stored.
        if (in.ShipLabelFormatID != 0)
            c.add(QStringLiteral("ShipLabelFormatID"), in.ShipLabelFormatID);
        if (firstSale)
            c.add(QStringLiteral("DateOfFirstSale"), *firstSale);
        if (in.ShippingPercent)
            c.add(QStringLiteral("ShippingPercent"), *in.ShippingPercent);
        if (in.ShippingSurcharge)
            c.add(QStringLiteral("ShippingSurcharge"), *in.ShippingSurcharge);

        // A grouped customer shows its group's holds in disabled boxes: its
        // own flags and their stamps stay as stored. Otherwise each hold is
        // written and a change is stamped.
        if (in.CustomerGroupField.isEmpty()) {
            // previous is the hold status the screen loaded; it is compared with HoldStatus of the
            // state now ticked.
            struct HoldColumns {
                const char *flag, *date, *by, *note;
                bool held;
                const QString& previous;
            };
            const HoldColumns holds[] = {
                {"ShipHold", "ShipHoldDate", "ShipHoldBy", "ShipHoldNote", in.ShipHold, in.PreviousShipHold},
                {"ProductionHold", "ProdHoldDate", "ProdHoldBy", "ProdHoldNote", in.ProductionHold,
                 in.PreviousProductionHold},
            };
            for (const HoldColumns& h : holds) {
                c.add(QLatin1String(h.flag), h.held);
                // A new customer had no hold before.
                const QString before = id == 0 ? HoldStatus(false) : h.previous;
                // Only a change of status stamps. Ticking a hold on a customer loaded as not held
                // writes the date, the user and a note naming the earlier status; an unchanged
                // hold writes its flag alone.
                if (HoldStatus(h.held) != before) {
                    c.add(QLatin1String(h.date), now);
                    c.add(QLatin1String(h.by), MainMod::CurrentUserName);
                    c.add(QLatin1String(h.note), QStringLiteral("Prev. Status: ") + before);
                }
            }
        }

        // EnteredDate and EnteredBy are added only for a new row, so an update never overwrites
        // who created the customer.
        if (id == 0) {
            c.add(QStringLiteral("EnteredDate"), now);
            c.add(QStringLiteral("EnteredBy"), MainMod::CurrentUserName);
            QStringList values;
            // The placeholders are taken from the params in order, so each value lines up with its
            // column name.
            for (const Param& p : c.params)
                values << p.first;
            id = db.insert(QStringLiteral("INSERT INTO Customer (%1) VALUES (%2)")
                               .arg(c.names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                           c.params);
        } else {
            QStringList sets;
            for (int i = 0; i < c.names.size(); ++i)
                sets << c.names[i] + QStringLiteral(" = ") + c.params[size_t(i)].first;
            Params p = c.params;
            // :id is appended after the numbered placeholders and cannot collide with any :pN
            // name.
            p.push_back({QStringLiteral(":id"), id});
            db.exec(QStringLiteral("UPDATE Customer SET %1 WHERE ID = :id").arg(sets.join(QStringLiteral(", "))), p);
        }
        // out.id holds the new ID after an insert and the given ID after an update.
        out.id = id;
    });
    return out;
}

bool DeleteCustomer(Db& db, qint64 id)
{
    bool deleted = false;
    db.transact([&] {
        // The customer row is locked before the orders are counted, so an
        // order saved for it at another workstation (which locks the
        // customer it names) waits for the delete or is counted.
        db.all(QStringLiteral("SELECT ID FROM Customer WHERE ID = :id") + db.dialect().forUpdate(), {{":id", id}});
        // deleted is reset after the lock, so each run of the body starts from false.
        deleted = false;
        // Any order of the customer keeps it: nothing is deleted and the caller gets false.
        if (db.scalar(QStringLiteral("SELECT COUNT(ID) FROM Orders WHERE CustomerID = :id"), {{":id", id}})
                .toLongLong() != 0)
            return;
        // deleted turns true only after this statement runs, inside the same transaction as the
        // count.
        db.exec(QStringLiteral("DELETE FROM Customer WHERE ID = :id"), {{":id", id}});
        deleted = true;
    });
    return deleted;
}

QStringList EDIAddressCodes(Db& db, qint64 customerId)
{
    QStringList out;
    // Codes come back sorted, the order the screen lists them in.
    for (const Row& r : db.all(QStringLiteral("SELECT EDIAddressCode FROM CustomerEDIAddressCode "
                                              "WHERE CustomerID = :id ORDER BY EDIAddressCode"),
                               {{":id", customerId}}))
        out << CStr(r.value(0));
    return out;
}

EDIAddResult AddEDIAddressCode(Db& db, qint64 customerId, const QString& partnerGroup, const QString& code)
{
    EDIAddResult result = EDIAddResult::Added;
    db.transact([&] {
        // This locks the group's customers and every row holding this code before the checks
        // below, so a second add of the same code in the group waits for this one.
        lockPartnerGroup(db, customerId, partnerGroup, QStringLiteral("EDIAddressCode = :c"), {{":c", code}});
        // A customer that is gone answers NoCustomer before any code is counted or written.
        if (!db.scalar(QStringLiteral("SELECT ID FROM Customer WHERE ID = :id"), {{":id", customerId}}).isValid()) {
            result = EDIAddResult::NoCustomer;
            return;
        }
        // Only customers of the same partner group count. The same code on a customer of another
        // group, or on this customer itself, does not count here.
        const qint64 others =
            db.scalar(QStringLiteral("SELECT COUNT(Customer.ID) FROM Customer JOIN CustomerEDIAddressCode c "
                                     "ON Customer.ID = c.CustomerID WHERE Customer.ID <> :id "
                                     "AND Customer.EDIPartnerGroup = :g AND c.EDIAddressCode = :c"),
                      {{":id", customerId}, {":g", partnerGroup}, {":c", code}})
                .toLongLong();
        if (others > 0) {
            result = EDIAddResult::UsedByAnother;
            return;
        }
        // When the pair is already stored the insert writes nothing, and the count of 0 answers
        // AlreadyHeld rather than Added.
        const qint64 n = db.exec(QStringLiteral("INSERT INTO CustomerEDIAddressCode (CustomerID, EDIAddressCode, "
                                                "EnteredDate, EnteredBy) VALUES (:id, :c, :d, :by) "
                                                "ON CONFLICT (CustomerID, EDIAddressCode) DO NOTHING"),
                                 {{":id", customerId}, {":c", code}, {":d", Clock::now()},
                                  {":by", MainMod::CurrentUserName}});
        result = n == 0 ? EDIAddResult::AlreadyHeld : EDIAddResult::Added;
    });
    return result;
}

void RemoveEDIAddressCode(Db& db, qint64 customerId, const QString& code)
{
    // Deleting a code the customer does not hold changes nothing and reports nothing. Removing a
    // code cannot create a clash, so no lock is taken.
    db.exec(QStringLiteral("DELETE FROM CustomerEDIAddressCode WHERE CustomerID = :id AND EDIAddressCode = :c"),
            {{":id", customerId}, {":c", code}});
}

qint64 UpdateSurchargeForGroup(Db& db, Surcharge which, const QString& group, double value)
{
    // Any value other than Tariff updates MaterialSurchargePercent.
    const QString sql = which == Surcharge::Tariff
                            ? QStringLiteral("UPDATE Customer SET SurchargePercent = :v WHERE CustomerGroupField = :g")
                            : QStringLiteral("UPDATE Customer SET MaterialSurchargePercent = :v "
                                             "WHERE CustomerGroupField = :g");
    // Customers are matched on the exact group name; the answer is the number of rows updated.
    return db.exec(sql, {{":v", value}, {":g", group}});
}

} // namespace oe
