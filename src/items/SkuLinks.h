#pragma once
// What the style entry screen keeps per SKU beside the SKU row itself: the
// customers' own prices and codes (ItemBasePrice), the style groups the SKU
// belongs to (StyleGroupMap) and the raw material that is its kit
// (ItemDetailKitLink). Every save writes the rows of the SKU the screen
// loaded, named by the SkuKey taken from the loaded SKU row, in one
// transaction.
#include "db/Database.h"
#include "items/StyleOptions.h"
#include "runtime/Grid.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace oe {

// One SKU by its row key and its four IDs.
struct SkuKey {
    qint64 AutoID = 0;
    qint64 StyleID = 0, Size1ID = 0, Size2ID = 0, ColorID = 0;
};

// ---- customer prices: the "Base Pricing" tab, 10 columns read by number

namespace BasePriceCol {
enum : int {
    ID = 0, CustomerID = 1, CustomerName = 2, CustomerGroup = 3, BasePrice = 4, RetailPrice = 5, SKU = 6,
    Entered = 7, Edited = 8, Changed = 9, Count = 10
};
}

// Rebuilds the price list: the header row, and, when a SKU is given, one
// row per active customer (only those who ordered the SKU when asked).
void LoadBasePriceGrid(Db& db, Grid& grid, const std::optional<SkuKey>& sku, bool onlyWithSalesHistory);
// The columns the user may edit.
bool IsBasePriceEditable(int col);
// Marks a row edited.
void MarkBasePriceRow(Grid& grid, int row);

// A marked row refused because its code is held by another SKU.
inline const char* const BasePriceSkuTakenText = "This SKU is already used on another Item Detail";
inline const char* const BasePriceSkuTakenTitle = "Invalid Info";

// Writes the marked rows of the grid for the SKU the grid was loaded for,
// in one transaction: one row per customer and SKU, added or changed. A
// row whose non-empty code another SKU holds is left unwritten and marked;
// the others are written, get their row's ID and lose their mark. Answers
// the grid rows refused, in order.
QList<int> SaveBasePrices(Db& db, Grid& grid, const SkuKey& sku, const QString& user, const QDateTime& now);

// ---- style groups of a SKU

struct GroupLists {
    std::vector<IdName> available;  // groups the SKU is not in, by name
    std::vector<IdName> selected;   // groups it is in, by name
};
GroupLists LoadGroupLists(Db& db, qint64 autoId);
// Replaces the SKU's groups by the ones given, in one transaction.
void SaveStyleGroups(Db& db, qint64 autoId, const QList<qint64>& groupIds);

// ---- the kit of a SKU: a raw material of a category named "...Kit..."

// Active raw materials of a kit category, by name.
std::vector<IdName> KitChoices(Db& db);
struct KitLink {
    qint64 ID = 0;
    qint64 KitID = 0;
};
std::optional<KitLink> LoadKitLink(Db& db, qint64 autoId);
// Adds or changes the SKU's one link row; answers its ID. The row keeps
// the date and user of its first save.
qint64 SaveKitLink(Db& db, qint64 autoId, qint64 kitId, const QString& user, const QDateTime& now);
void RemoveKitLink(Db& db, qint64 linkId);

} // namespace oe
