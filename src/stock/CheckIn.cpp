/*
 * Scanned item barcodes are turned into finished-goods check-ins. Every entry point parses the
 * code with the check-in reader and looks up the SKU's names with skuNames. An accepted scan goes
 * through post, which writes the stock movement and relieves the SKU's components in one
 * transaction. CheckInItem does the look-up, the writes and the log text in one outer transaction,
 * so the writes happen only when the look-up inside that same transaction finds the SKU.
 */
#include "stock/CheckIn.h"

#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "stock/ItemBarcode.h"

#include <optional>

namespace oe::stock {

namespace {

const QString kNote = QStringLiteral("Inventory Check In");

// The barcode's parts in the order a Sku is built from: item, size 1, size 2, colour.
Sku skuOf(const ItemBarcode& b)
{
    return {b.ItemID, b.Size1ID, b.Size2ID, b.ColorID};
}

// The SKU's names, or nothing when the SKU is not there.
std::optional<Row> skuNames(Db& db, const ItemBarcode& b)
{
    // The LEFT JOINs keep the row when a name table has no match, so a missing name gives an empty
    // value rather than no row. Only a missing ItemDetail row makes the result empty.
    return db.one(QStringLiteral("SELECT Item.Name AS ItemName, ItemSize1.Name AS Size1Name, ItemSize2.Name AS Size2Name, "
                                 "ItemColor.Name AS ColorName FROM ItemDetail "
                                 "LEFT JOIN ItemSize1 ON ItemDetail.Size1ID = ItemSize1.ID "
                                 "LEFT JOIN ItemSize2 ON ItemDetail.Size2ID = ItemSize2.ID "
                                 "LEFT JOIN ItemColor ON ItemDetail.ColorID = ItemColor.ID "
                                 "LEFT JOIN Item ON ItemDetail.ItemID = Item.ID "
                                 "WHERE ItemDetail.ItemID = :item AND ItemDetail.ColorID = :c AND ItemDetail.Size1ID = :s1 "
                                 "AND ItemDetail.Size2ID = :s2 LIMIT 1"),
                  {{":item", b.ItemID}, {":c", b.ColorID}, {":s1", b.Size1ID}, {":s2", b.Size2ID}});
}

QString notFound(const QString& code)
{
    return QStringLiteral("ERROR - Item Not Found: ") + code;
}

QString foundText(const ItemBarcode& b, const Row& names)
{
    return QString::number(b.LocationID) + u'\t' + CStr(names["ItemName"]) + QStringLiteral(" - ") + CStr(names["Size1Name"])
        + QStringLiteral(" - ") + CStr(names["Size2Name"]) + QStringLiteral(" - ") + CStr(names["ColorName"]);
}

void post(Db& db, const ItemBarcode& b)
{
    // The movement and the component relief commit or fail together: stock never rises without the
    // raw materials being relieved.
    db.transact([&] {
        FinishedGoodsMove m;
        m.sku = skuOf(b);
        m.LocationID = b.LocationID;
        m.Quantity = 1;
        m.Notes = kNote;
        m.EnteredDate = Clock::now();
        PostFinishedGoods(db, m);
        RelieveBOMComponents(db, m.sku, 1, kNote);
    });
}

} // namespace

bool IsQuickScan(const QDateTime& lastScan, const QDateTime& now)
{
    // Both times are cut to whole seconds before subtracting. With lastScan at 10.9 s and now at
    // 13.1 s this gives 13 - 10 = 3, so the scan is quick.
    return now.toSecsSinceEpoch() - lastScan.toSecsSinceEpoch() <= 3;
}

int InventoryBCScan(Db& db, const QString& code)
{
    const ItemBarcode b = ParseItemBarcode(code, BarcodeReader::CheckIn);
    // The look-up runs only for a valid code, because `&&` stops at b.valid.
    return b.valid && skuNames(db, b) ? ScanFound : ScanInvalid;
}

void AddItemToInventory(Db& db, const QString& code)
{
    const ItemBarcode b = ParseItemBarcode(code, BarcodeReader::CheckIn);
    if (b.valid)
        post(db, b);
}

QString LogItemText(Db& db, const QString& code)
{
    const ItemBarcode b = ParseItemBarcode(code, BarcodeReader::CheckIn);
    if (!b.valid)
        return notFound(code);
    const auto names = skuNames(db, b);
    return names ? foundText(b, *names) : notFound(code);
}

CheckInOutcome CheckInItem(Db& db, const QString& code)
{
    const ItemBarcode b = ParseItemBarcode(code, BarcodeReader::CheckIn);
    if (!b.valid)
        return {ScanInvalid, notFound(code)};
    CheckInOutcome out;
    // The look-up and the writes share this transaction, so the SKU cannot vanish between them.
    // The nested transaction in post joins this one.
    db.transact([&] {
        const auto names = skuNames(db, b);
        if (!names) {
            out = {ScanInvalid, notFound(code)};
            return;
        }
        post(db, b);
        out = {ScanFound, foundText(b, *names)};
    });
    return out;
}

} // namespace oe::stock
