/*
 * Reads and writes Vendor rows, and pushes a vendor's surcharge onto its BOMItemVendor price rows,
 * each through the Db handle passed in. VendorList feeds pickers with ID and name pairs.
 * LoadVendor turns one row into a VendorRecord. SaveVendor first inserts a bare row when the
 * record has no positive ID, then runs one UPDATE, so adding and changing a vendor share the same
 * write. In that UPDATE, the columns in KeptColumns go through COALESCE(NULLIF(...)), so an empty
 * box keeps the stored value. The name, terms, flag, surcharge and ZORLID are overwritten on every
 * save.
 */
#include "purchasing/Vendors.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

namespace oe::purchasing {

namespace {
// The text columns a save writes only from a box that is not empty.
const char* const KeptColumns[] = {"Address1", "Address2", "City",  "State", "Zip",     "Contact", "Phone1",
                                   "Phone2",   "Cell",     "Fax",   "Email", "Website", "Country", "Notes"};

// Maps a KeptColumns name to the matching VendorRecord field by a linear search of this table. A
// name not in the table gives an empty string, which the save's NULLIF then treats as "keep the
// stored value".
QString textOf(const VendorRecord& v, const QString& column)
{
    const std::pair<const char*, const QString*> map[] = {
        {"Address1", &v.Address1}, {"Address2", &v.Address2}, {"City", &v.City},       {"State", &v.State},
        {"Zip", &v.Zip},           {"Contact", &v.Contact},   {"Phone1", &v.Phone1},   {"Phone2", &v.Phone2},
        {"Cell", &v.Cell},         {"Fax", &v.Fax},           {"Email", &v.Email},     {"Website", &v.Website},
        {"Country", &v.Country},   {"Notes", &v.Notes}};
    for (const auto& [name, value] : map)
        if (column == QLatin1String(name))
            return *value;
    return {};
}
} // namespace

std::vector<VendorListEntry> VendorList(Db& db)
{
    std::vector<VendorListEntry> out;
    // The ID tie-break keeps vendors that share a name in one fixed order from call to call.
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name FROM Vendor ORDER BY Name, ID")))
        out.push_back({r.value(0).toLongLong(), r.value(1).toString()});
    return out;
}

std::optional<VendorRecord> LoadVendor(Db& db, qint64 id)
{
    // SELECT * lets the columns be read by name below. No row means the ID is unknown, and the
    // caller gets nullopt.
    const auto r = db.one(QStringLiteral("SELECT * FROM Vendor WHERE ID = :id"), {{":id", id}});
    if (!r)
        return std::nullopt;
    VendorRecord v;
    v.ID = r->value("ID").toLongLong();
    auto t = [&](const char* c) { return r->value(QString::fromLatin1(c)).toString(); };
    v.Name = t("Name");
    v.Address1 = t("Address1");
    v.Address2 = t("Address2");
    v.City = t("City");
    v.State = t("State");
    v.Zip = t("Zip");
    v.Country = t("Country");
    v.Contact = t("Contact");
    v.Phone1 = t("Phone1");
    v.Phone2 = t("Phone2");
    v.Cell = t("Cell");
    v.Fax = t("Fax");
    v.Email = t("Email");
    v.Website = t("Website");
    v.Notes = t("Notes");
    v.TermsID = r->value("TermsID").toLongLong();
    // A null surcharge becomes an empty string rather than "0", so "none stored" stays distinct
    // from zero; a stored number is formatted with CStr.
    v.SurchargePercent = r->isNull("SurchargePercent") ? QString() : CStr(r->value("SurchargePercent").toDouble());
    v.Inactive = toFlag(r->value("Inactive"));
    v.ZORLID = t("ZORLID");
    return v;
}

qint64 SaveVendor(Db& db, const VendorRecord& v)
{
    qint64 id = v.ID;
    db.transact([&] {
        id = v.ID;
        // A zero or negative ID means a new vendor: a row is inserted holding only who entered it
        // and when, and the UPDATE below then fills it like an existing vendor.
        if (id <= 0)
            id = db.insert(QStringLiteral("INSERT INTO Vendor (EnteredDate, EnteredBy) VALUES (:at, :by)"),
                           {{":at", Clock::now()}, {":by", MainMod::CurrentUserName}});
        // An empty box keeps what is stored.
        QString sets = QStringLiteral("Name = :name, TermsID = :terms, Inactive = :inactive, "
                                      "SurchargePercent = :sur, ZORLID = :zorl");
        // TermsID 0 is bound as a null QVariant, so "no terms" is stored as NULL rather than 0.
        Params p = {{":name", v.Name.trimmed()},
                    {":terms", v.TermsID > 0 ? QVariant(v.TermsID) : QVariant()},
                    {":inactive", v.Inactive},
                    {":sur", ToDouble(v.SurchargePercent)},
                    {":zorl", v.ZORLID},
                    {":id", id}};
        for (const char* c : KeptColumns) {
            const QString column = QString::fromLatin1(c);
            // For City this appends ", City = COALESCE(NULLIF(:City, ''), City)". An empty :City
            // turns into NULL, and COALESCE then falls back to the column's current value.
            sets += QStringLiteral(", %1 = COALESCE(NULLIF(:%1, ''), %1)").arg(column);
            // The parameter name must be exactly the placeholder built on the line above, colon
            // included.
            p.push_back({QLatin1Char(':') + column, textOf(v, column)});
        }
        db.exec(QStringLiteral("UPDATE Vendor SET %1 WHERE ID = :id").arg(sets), p);
    });
    return id;
}

void UpdateVendorSurcharge(Db& db, qint64 vendorId, double surcharge)
{
    db.transact([&] {
        // Both SET expressions bind the same :x, so TotalCost = round(LandedCost + LandedCost × x,
        // 2). For example, LandedCost 10.00 with x 0.05 gives 10.50, so the surcharge is applied
        // as a fraction. The rounding SQL comes from the database dialect.
        db.exec(QStringLiteral("UPDATE BOMItemVendor SET SurchargePercent = :x, TotalCost = %1 WHERE VendorID = :v")
                    .arg(db.dialect().round(QStringLiteral("LandedCost + (LandedCost * :x)"), 2)),
                {{":x", surcharge}, {":v", vendorId}});
    });
}

} // namespace oe::purchasing
