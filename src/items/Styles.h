#pragma once
// Styles (Item) with their SKUs (ItemDetail), vendors, picture and stock by
// location, as the style entry screen reads and writes them. The grids are
// filled here, so their column rules are the same for the screen and the
// tests; the saves take what the screen holds and write it in one
// transaction each.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace oe {

// ---- the SKU grid: 34 columns, read by number

namespace SkuCol {
enum : int {
    Size1ID = 0, BodyFabric = 1, Size2ID = 2, PillowFabric = 3, ColorID = 4, Misc = 5,
    LandedCost = 6, LandedCostPrev = 7, DistPrice = 8, WhlsPrice = 9, RetailPrice = 10,
    Weight = 11, Cubes = 12, Height = 13, Width = 14, Depth = 15, ReorderPoint = 16, BinLocation = 17,
    InActive = 18, BF1 = 19, BF2 = 20, BF3 = 21, PF1 = 22, PF2 = 23, PF3 = 24, AutoID = 25,
    CutRate = 26, UpholsteryRate = 27, PhotoName = 28, Notes = 29, SpreadRate = 30, BundleRate = 31,
    ShipHeight = 32, UPC = 33,
    Count = 34
};
}

// Rebuilds the SKU grid of a style (0: the header row alone). Inactive SKUs
// are listed only when asked; without the cost permission the two landed
// cost columns are hidden too.
void LoadSkuGrid(Db& db, Grid& grid, qint64 styleId, bool showInactive, bool canSeeCost);
// Every price and cost cell of the SKU grid is empty or a number.
bool ValidateDetailPrices(const Grid& skus);

// ---- the vendor grid: Vendor, Part Number, Cost, Preferred, VendorID

namespace VendorCol {
enum : int { Vendor = 0, PartNumber = 1, Cost = 2, Preferred = 3, VendorID = 4, Count = 5 };
}
void LoadVendorGrid(Db& db, Grid& grid, qint64 styleId, bool canSeeCost);
// Exactly one data row is marked preferred.
bool HasOnePreferredVendor(const Grid& vendors);

// ---- the style list: ID, Name, Description, Category

void LoadStyleList(Db& db, Grid& grid, bool showInactives);

// ---- stock by location: one row per stock record of the style whose
// fabrics and misc choice are still mapped to its category, and a total.

void LoadLocationGrid(Db& db, Grid& grid, qint64 styleId);

// ---- the style record

struct StyleRecord {
    qint64 ID = 0;
    QString Name;
    std::optional<qint64> CategoryID;
    QString Description;
    double Seats = 0, Seats2 = 0, Seats3 = 0;  // null reads 0
    bool NonInventory = false, InActive = false;
    std::optional<double> FrameRate, AverageRunTime;
    QString Image;
    bool HasImageBlob = false;
};
std::optional<StyleRecord> LoadStyle(Db& db, qint64 id);

// What the screen hands to the style save.
struct StyleInput {
    qint64 ID = 0;            // 0: a new style (also a copy)
    QString Name;             // as typed; stored trimmed
    qint64 CategoryID = 0;    // 0: no category chosen
    QString Description;      // empty keeps the stored description
    QString Seats, Seats2, Seats3, FrameRate, RunTime;
    bool NonInventory = false, InActive = false;
    QString ImageName;        // empty: the style has no picture
    bool NewPicture = false;  // a picture was chosen since the style was loaded
    QImage Picture;           // the picture as shown, when NewPicture
};

enum class StyleCheck { Ok, InvalidPrice, RequiredFields };
// The checks of the save that need no question, in their order.
StyleCheck CheckStyle(const StyleInput& in, const Grid& skus, const Grid& vendors);

// Writes the style row, then the SKU rows of the grid that have a retail
// price (found or added by their four IDs under the style's ID, so a copy
// gets SKUs of its own), the picture and the vendor list, all in one
// transaction. Answers the style's ID. A vendor cost that is no amount
// fails the whole save with InvalidAmount's text; nothing is written.
qint64 SaveStyle(Db& db, const StyleInput& in, const Grid& skus, const Grid& vendors, const QString& user,
                 const QDate& today);

inline const char* const InvalidAmountText = "Invalid Price or Cost entered. Please check your data and try again.";
inline const char* const InvalidAmountTitle = "Invalid Cost/Price";

enum class StyleDeleteResult { Deleted, InUse };
// Deletes a style and its SKUs unless an order line, a purchase order line
// or a stock row names it.
StyleDeleteResult DeleteStyle(Db& db, qint64 id);

// The distinct non-empty patterns of the style's SKUs.
QStringList StylePatterns(Db& db, qint64 styleId);
// A style of that ID is stored (never the ID 0).
bool StyleExists(Db& db, qint64 styleId);

// ---- pictures: files under the picture folder's "items" folder

// The file a picture name is stored under: the name reduced to its
// file-name part, joined to the folder. Empty when nothing usable is left.
QString StylePicturePath(const QString& name);
// Reads a picture file; false when it is no picture this program reads.
bool ReadPicture(const QString& path, QImage* image);
// A chosen picture as the screen shows it: its longer side 260 pixels.
QImage ScaleChosenPicture(const QImage& image);
// The bytes stored in ImageBlob: the picture 150 pixels wide, as PNG.
QByteArray PictureBlob(const QImage& image);

// ---- the SKU editor

struct SkuInput {
    qint64 StyleID = 0, Size1ID = 0, Size2ID = 0, ColorID = 0;  // 0: none chosen
    QString Cost, Price, Weight, Cubes, Height, Width, Depth, ShipHeight, Reorder, BinLocation;
    bool InActive = false;
    QString BF1, BF2, BF3, PF1, PF2, PF3, UpholsteryRate, PhotoName, DetailNotes, UPC;
};
enum class SkuSaveResult { Saved, Required, UpcTaken };
// Finds or adds the SKU by its four IDs, writes it and copies its
// dimensions to every SKU of the style, in one transaction. A UPC another
// SKU holds refuses the save.
SkuSaveResult SaveSku(Db& db, const SkuInput& in, qint64* autoId = nullptr);

inline const char* const SkuRequiredText =
    "You must save the current Style and select Body Fabric, Pillow Fabric, and Misc before saving Item Detail.";

struct SkuDeleteOutcome {
    enum Result { Deleted, HasStock, OpenOrders, Scheduled } result = Deleted;
    QString message;  // the refusal to show (title "Cannot Delete")
};
// Deletes the SKU unless it has stock, open order lines or schedule lines
// from today on (checked in that order).
SkuDeleteOutcome DeleteSku(Db& db, qint64 styleId, qint64 size1Id, qint64 size2Id, qint64 colorId,
                           const QDate& today);

// Sets the upholstery rate of every SKU of the style.
void CopyUpholsteryRate(Db& db, qint64 styleId, const QString& rate);

} // namespace oe
