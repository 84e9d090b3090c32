#pragma once
// The lines of a sales order as the order screen holds them in its lines
// grid, and the rules that fill them: the choices a style is sold in, a
// SKU's price by the order's sale type with its cost, weight, cubes, seats
// and available quantity, re-pricing and re-reading every line, the line
// editor's add and change with their checks, kits, and the note a changed
// line leaves on its production schedule row.
#include "db/Database.h"
#include "items/StyleOptions.h"
#include "orders/OrderLines.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace oe {
class Grid;
}

namespace oe::orders {

// The cells an add writes and a change rewrites ("#" to "Seats Ext").
constexpr int LineEditorColumns = 22;

// ---- style choice and pricing

// The body fabrics, pillow fabrics and misc choices a style is offered in:
// active ones used by an active SKU of the style with a retail price other
// than 0 and mapped to the style's category, each list by name.
struct StyleChoices {
    std::vector<IdName> body, pillow, misc;
};
StyleChoices StyleChoiceLists(Db& db, qint64 styleId);

struct SkuKey {
    qint64 ItemID = 0, Size1ID = 0, Size2ID = 0, ColorID = 0;
};

// One SKU as the line editor loads it. Values are as stored (NULL stays
// NULL); QtyAvail is the stock at the location less what orders have
// reserved, either counter NULL read as 0, 0 without a stock row.
struct SkuDetails {
    QString ItemName;
    QVariant ItemDescription, SeatsEach, LandedCost, DistributorPrice, WholesalePrice, RetailPrice, Weight, Cubes;
    double QtyAvail = 0;
    double CustomerRetailPrice = 0;
};
// Empty when no SKU of that combination exists.
std::optional<SkuDetails> LoadSku(Db& db, const SkuKey& sku, qint64 locationId, qint64 customerId);

// The price of one unit for the sale type, as text: "Distributor" and
// "Wholesale" take their column, "Retail" the customer's own retail price
// when above 0, else the list retail price plus the price-level amount.
// Empty for any other sale type (the price stays as it is).
std::optional<QString> PriceForSaleType(const QString& saleType, const QVariant& distributor,
                                        const QVariant& wholesale, const QVariant& retail,
                                        double customerRetail, double priceLevelAmount);

// Re-prices every line of the grid from the current prices (one
// statement for all lines): "Price Each" by the sale type and "Price Ext."
// as Qty times it. A line whose SKU no longer exists, and every line of a
// sale type none of the three, keeps its price.
void RepriceLines(Db& db, Grid& lines, qint64 customerId, const QString& saleType, double priceLevelAmount);

// Re-reads cubes, weight and seats of every line (one statement) and
// writes each with its extension.
void UpdateLineShippingFigures(Db& db, Grid& lines);

// ---- the line editor

// What the editor holds, as its controls show it.
struct LineEditor {
    QString LineNumber;  // lblItem: empty for a new line
    QString Item, BodyFabric, PillowFabric, Misc;
    QString ItemID, Size1ID, Size2ID, ColorID;
    QString Qty, Shipped, PriceEach, PriceExt, CubesEach, CubesExt, WeightEach, WeightExt, CostEach, CostExt;
    QString SeatsEach, SeatsExt, Description;
};

// Style, three choices, quantity and price all given, quantity and price
// numbers.
bool IsCompleteLine(const LineEditor& e);
// Why a complete line's quantity or price cannot be stored on an order
// line ("Quantity is too large."), or empty text when they can.
QString LineValueRefusal(const LineEditor& e);

// The 22 cells of a line from the editor: a new line gets the next number
// and "0" shipped; a changed one keeps its number and the editor's shipped.
QStringList LineCells(const LineEditor& e, int newLineNumber);
// Appends the editor's line as the last line; answers its row.
int AppendLine(Grid& lines, const LineEditor& e);
// Rewrites the first 22 cells of line `row` from the editor.
void WriteLine(Grid& lines, int row, const LineEditor& e);

// The item names an outside order import gives lines it could not match;
// such a line may be given any style.
bool IsUnmatchedItemName(const QString& name);

enum class LineChangeCheck { Ok, CannotChangeItem, ShippedAbove };
// The checks of a change of line `row` that need no database.
LineChangeCheck CheckLineChange(const Grid& lines, int row, const LineEditor& e);

// Whether a change of a saved line touches what production makes (the
// quantity text, the style or a choice), which leaves a note on its
// schedule row.
bool ChangesProduction(const Grid& lines, int row, const LineEditor& e);

// Appends "(Item edited by USER DATE-TIME)" to the note of the line's first
// schedule row, in one relative update; answers whether a row was noted.
bool AddScheduleEditNote(Db& db, qint64 orderId, qint64 orderRow, const QString& user, const QDateTime& now);

// The quantity on loads of a saved line against a new quantity.
enum class LoadQtyCheck { Passes, Refused, Warn };
LoadQtyCheck CheckLoadQuantity(Db& db, qint64 orderId, qint64 orderRow, double newQty);

// ---- kits

// The styles of a kit by style ID.
QList<qint64> KitStyleIds(Db& db, const QString& kitName);
// When the grid's last line is the style, adds the quantity to it and
// writes its extensions; answers false (nothing changed) otherwise.
bool AddToLastLine(Grid& lines, qint64 styleId, double qty);

} // namespace oe::orders
