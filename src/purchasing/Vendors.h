#pragma once
// The vendors purchase orders are placed with (Vendor), and the push of a
// vendor's surcharge onto its raw-material prices (BOMItemVendor).
#include "db/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace oe::purchasing {

struct VendorRecord {
    qint64 ID = 0;  // 0: a new vendor
    QString Name, Address1, Address2, City, State, Zip, Country, Contact, Phone1, Phone2, Cell, Fax, Email, Website,
        Notes;
    qint64 TermsID = 0;        // 0: none
    QString SurchargePercent;  // as stored; empty when null
    bool Inactive = false;
    QString ZORLID;
};

struct VendorListEntry {
    qint64 ID = 0;
    QString Name;
};
// Every vendor, inactive ones included, by name.
std::vector<VendorListEntry> VendorList(Db& db);

std::optional<VendorRecord> LoadVendor(Db& db, qint64 id);

// Adds or changes the vendor; the name is stored trimmed, and an empty
// address, contact or note box leaves the stored value as it is. Answers
// the vendor's ID.
qint64 SaveVendor(Db& db, const VendorRecord& v);

// Update All Items: every price row of the vendor takes the surcharge, and
// its total cost the landed cost with it, rounded to cents.
void UpdateVendorSurcharge(Db& db, qint64 vendorId, double surcharge);

} // namespace oe::purchasing
