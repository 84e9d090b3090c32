#pragma once
// Retained customer prices (CustomerPriceHistory): per customer whose
// "Retain Item Pricing" is set, a list of SKUs with the price kept for it.
// The screen edits a working copy in a grid; the save replaces the
// customer's whole list by the grid's rows.
#include "db/Database.h"
#include "items/StyleOptions.h"
#include "runtime/Grid.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace oe {

namespace PriceHistoryCol {
enum : int {
    ItemID = 0, Size1ID = 1, Size2ID = 2, ColorID = 3, Style = 4, BodyFabric = 5, PillowFabric = 6, Misc = 7,
    Price = 8, LastEdited = 9, LastEditedBy = 10, Count = 11
};
}

// Active customers that retain their prices, by name.
std::vector<IdName> RetainPriceCustomers(Db& db);
// Active styles, by name.
std::vector<IdName> ActiveStyleList(Db& db);
// The active options of one kind that occur in a SKU of the style priced
// other than 0 and that the style's category offers, by name.
std::vector<IdName> PricedStyleOptions(Db& db, OptionKind kind, qint64 styleId);

// Rebuilds the grid: the header row, and the customer's rows when one is
// given (0: none).
void LoadPriceHistoryGrid(Db& db, Grid& grid, qint64 customerId);
// Applies the grid's layout again after rows were added.
void FormatPriceHistoryGrid(Grid& grid);

struct PriceHistorySku {
    qint64 ItemID = 0, Size1ID = 0, Size2ID = 0, ColorID = 0;
    QString Style, BodyFabric, PillowFabric, Misc;
};
// A data row of the grid holds the SKU already.
bool PriceHistoryHasSku(const Grid& grid, const PriceHistorySku& sku);
// The SKU exists as an ItemDetail row.
bool SkuExists(Db& db, const PriceHistorySku& sku);
// Adds a row at the end with the price as the number the typed text spells.
void AddPriceHistoryRow(Grid& grid, const PriceHistorySku& sku, const QString& typedPrice, const QString& user,
                        const QDateTime& now);
// After an edit of the price: text that is no number becomes "0".
void CheckPriceHistoryPrice(Grid& grid, int row);

// Replaces the customer's rows by the grid's data rows in one transaction;
// every row gets the same edit stamp.
void SavePriceHistory(Db& db, qint64 customerId, const Grid& grid, const QString& user, const QDateTime& now);

} // namespace oe
