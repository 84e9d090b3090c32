#pragma once
// Raw materials (BOMItem) and their vendor prices (BOMItemVendor): what the
// raw-material screen loads, saves and deletes.
#include "db/Database.h"
#include "items/StyleOptions.h"
#include "runtime/Grid.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace oe {

// The screen's lists, by name: every vendor and every fabric roll core.
std::vector<IdName> VendorList(Db& db);
std::vector<IdName> FabricRollCoreList(Db& db);

// A vendor's surcharge as a fraction; 0 when it is null or the vendor is gone.
double VendorSurcharge(Db& db, qint64 vendorId);

// Landed cost plus the surcharge (a fraction), to 4 decimals, half to even.
double VendorTotalCost(double landedCost, double surcharge);

// The record of a raw material, its number fields as the boxes hold them.
struct BOMItemRecord {
    qint64 ID = 0;  // 0: a new raw material
    QString Name;
    qint64 CategoryID = 0;  // 0: none chosen
    QString ReorderPoint, BinLocation, ColorCode, WasteFactor, LeadTime, Weight, UOM;
    bool InActive = false, NonInventory = false;
    qint64 FabricRollCoreID = 0;  // 0: none
    QString FrameRate, SubUpRate, TNutRate, ClipRate, ShootOnRate, POMultiplier;
};

// One vendor price, as a row of the vendor grid holds it.
struct VendorPrice {
    qint64 VendorID = 0;
    QString VendorName, PartNumber;
    double Cost = 0, LandedCost = 0, Surcharge = 0, TotalCost = 0;
    std::optional<bool> Preferred;  // nothing: stored as null
    bool Hidden = false;
    QDate PriceExpire;  // null: no expiry
    QDateTime ChangeDate;
    QString ChangeBy;
};

// The raw material with its empty UOM taken from its category; nothing when
// the row is gone.
std::optional<BOMItemRecord> LoadBOMItem(Db& db, qint64 id);

// Its vendor prices: preferred rows first (a null Preferred after the
// others), then by vendor name.
std::vector<VendorPrice> LoadVendorPrices(Db& db, qint64 bomItemId);

enum class BOMItemSaveResult { Saved, RequiredFields, RecordGone };

// Saves the record and replaces its vendor prices by `prices`, in order, in
// one transaction. Refuses without a name (tested as typed), a category or
// a vendor row; refuses, writing nothing, a record whose row another
// workstation deleted. A new raw material starts with zero counters and the
// workstation's date and user.
BOMItemSaveResult SaveBOMItem(Db& db, const BOMItemRecord& record, const std::vector<VendorPrice>& prices,
                              qint64* id = nullptr);

enum class BOMItemDeleteResult { Deleted, UsedOnStyles, UsedOnOpenOrders };

// Deletes the raw material and its vendor prices unless a detail bill of
// material names it (`lines` gets one line per SKU) or a line of an open
// purchase order does (`lines` gets the order IDs).
BOMItemDeleteResult DeleteBOMItem(Db& db, qint64 id, QString* lines = nullptr);

// ---- the raw-material list

struct RawMaterialFilter {
    bool ShowInactives = false;  // retired raw materials too
    qint64 VendorID = 0;         // 0: any; else those with a price row of it
    qint64 CategoryID = 0;       // 0: any
};

// The columns of the list, by position.
namespace RawMaterialCol {
constexpr int ID = 0, Name = 1, Category = 3, InActive = 8, VendorOH = 13, VendorOHOrig = 14, Count = 16;
}

// Rebuilds the list grid from the filter: a header row and one row per raw
// material by category name (none first), then name; each row painted by
// its colour code ("Green", "Yellow" or "Red", exactly).
void FillRawMaterialList(Db& db, Grid& grid, const RawMaterialFilter& filter);

// A vendor stock the list changed: the raw material and its new quantity.
struct VendorOHChange {
    qint64 BOMItemID = 0;
    double Qty = 0;
};

// The rows of the list whose "Vendor OH Qty" differs from the value loaded,
// in grid order; an empty cell counts 0. Answers false, with the first row
// whose cell is no number in badRow, when a cell holds text that is no
// number.
bool VendorOHChanges(const Grid& grid, std::vector<VendorOHChange>* changes, int* badRow);

// Writes the vendor stock of each change, in one transaction.
void SaveVendorOHQty(Db& db, const std::vector<VendorOHChange>& changes);

} // namespace oe
