#include "materials/FabricRollEntry.h"

#include "app/MainMod.h"
#include "materials/FabricRolls.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

#include <cmath>

namespace oe {

std::vector<IdName> ActiveVendors(Db& db)
{
    // NULL Inactive counts as active; ID breaks ties between equal names, so the order is stable.
    return IdNames(db, QStringLiteral("SELECT ID, Name FROM Vendor WHERE COALESCE(Inactive, 0) = 0 ORDER BY Name, ID"));
}

FabricDefaults LoadFabricDefaults(Db& db, qint64 fabricId)
{
    FabricDefaults d;
    // The vendor row with the lowest ID is taken, and NULL costs read 0.
    if (const auto v = db.one(QStringLiteral("SELECT VendorID, COALESCE(Cost, 0), COALESCE(LandedCost, 0), "
                                             "COALESCE(SurchargePercent, 0), COALESCE(TotalCost, 0) FROM BOMItemVendor "
                                             "WHERE BOMItemID = :id ORDER BY ID LIMIT 1"),
                              {{":id", fabricId}})) {
        d.hasVendor = true;
        d.vendorId = v->value(0).toLongLong();
        d.cost = v->value(1).toDouble();
        d.landedCost = v->value(2).toDouble();
        d.surcharge = v->value(3).toDouble();
        d.totalCost = v->value(4).toDouble();
    }
    if (const auto b = db.one(QStringLiteral("SELECT FabricRollCoreID, COALESCE(Weight, 0), BinLocation FROM BOMItem "
                                             "WHERE ID = :id"),
                              {{":id", fabricId}})) {
        d.found = true;
        d.coreId = b->value(0).toLongLong();
        d.weightPerYard = b->value(1).toDouble();
        d.bin = CStr(b->value(2));
    }
    return d;
}

std::optional<RollPOLine> LoadRollPOLine(Db& db, const QString& po, const QString& row)
{
    if (po.isEmpty() || row.isEmpty())
        return std::nullopt;
    // Numbers with a fraction name no purchase order and no line.
    const double poId = ToDouble(po), rowNo = ToDouble(row);
    if (poId != std::floor(poId) || rowNo != std::floor(rowNo))
        return std::nullopt;
    // The LEFT JOIN keeps the line when the order's vendor has no price row for the item, and the
    // costs then read 0. With several price rows, the lowest ID wins.
    const auto r = db.one(
        QStringLiteral("SELECT PurchaseOrder.VendorID, PurchaseOrderItems.ItemID, COALESCE(BOMItemVendor.Cost, 0), "
                       "COALESCE(BOMItemVendor.LandedCost, 0), COALESCE(BOMItemVendor.SurchargePercent, 0), "
                       "COALESCE(BOMItemVendor.TotalCost, 0) FROM PurchaseOrder "
                       "JOIN PurchaseOrderItems ON PurchaseOrder.ID = PurchaseOrderItems.POID "
                       "LEFT JOIN BOMItemVendor ON PurchaseOrderItems.ItemID = BOMItemVendor.BOMItemID "
                       "AND PurchaseOrder.VendorID = BOMItemVendor.VendorID "
                       "WHERE PurchaseOrderItems.POID = :po AND PurchaseOrderItems.Row = :row "
                       "ORDER BY BOMItemVendor.ID LIMIT 1"),
        {{":po", ToWhole(poId)}, {":row", ToWhole(rowNo)}});
    if (!r)
        return std::nullopt;
    RollPOLine l;
    l.vendorId = r->value(0).toLongLong();
    l.itemId = r->value(1).toLongLong();
    l.cost = r->value(2).toDouble();
    l.landedCost = r->value(3).toDouble();
    l.surcharge = r->value(4).toDouble();
    l.totalCost = r->value(5).toDouble();
    return l;
}

std::optional<Row> LoadRollForEdit(Db& db, const QString& rollId)
{
    if (rollId.isEmpty())
        return std::nullopt;
    return ReadRoll(db, RollIdOf(rollId));
}

namespace {

// A stamp box: its date, or the save time when it is empty.
QDateTime stampDate(const QString& text, const QDateTime& now)
{
    // A blank box or one holding only spaces takes the save time.
    if (text.trimmed().isEmpty())
        return now;
    const QDateTime d = ParseDateText(text);
    // Text that is no valid date also falls back to the save time.
    return d.isValid() ? d : now;
}

// A null text is stored as an empty string, not NULL.
QString text(const QString& t) { return t.isNull() ? QStringLiteral("") : t; }

} // namespace

RollSaveResult SaveRollEntry(Db& db, const RollEntry& e, qint64* idOut)
{
    // The check runs on the untrimmed texts, so a yards box of blanks passes and is stored as 0.
    if (e.fabricText.isEmpty() || e.vendorText.isEmpty() || e.yards.isEmpty() || e.locationText.isEmpty())
        return RollSaveResult::Required;
    qint64 id = 0;
    db.transact([&] {
        const QDateTime now = Clock::now();
        // Yards are read once and reused for the column, the deletion log row and the receipt.
        const double yards = ToDouble(e.yards);
        // These columns go to both an update and an insert. An empty PO or row text reads 0, and
        // each date box is stored even when its flag is off.
        QVariantMap c{{QStringLiteral("ALU"), text(e.alu)},
                      {QStringLiteral("ItemID"), e.fabricId},
                      {QStringLiteral("ItemName"), text(e.fabricText)},
                      {QStringLiteral("VendorID"), e.vendorId},
                      {QStringLiteral("CoreWeight"), ToDouble(e.coreWeight)},
                      {QStringLiteral("TotalWeight"), ToDouble(e.totalWeight)},
                      {QStringLiteral("NetWeight"), ToDouble(e.netWeight)},
                      {QStringLiteral("WeightPerYard"), ToDouble(e.weightPerYard)},
                      {QStringLiteral("Yards"), yards},
                      {QStringLiteral("CostPerYard"), ToDouble(e.costPerYard)},
                      {QStringLiteral("POID"), ToWhole(ToDouble(e.po))},
                      {QStringLiteral("PORow"), ToWhole(ToDouble(e.poRow))},
                      {QStringLiteral("CalcTare"), e.calcTare ? 1 : 0},
                      {QStringLiteral("PrintedDate"), stampDate(e.printedDate, now)},
                      {QStringLiteral("PrintedBy"), text(e.printedBy)},
                      {QStringLiteral("Deleted"), e.deleted ? 1 : 0},
                      {QStringLiteral("DeletedDate"), stampDate(e.deletedDate, now)},
                      {QStringLiteral("DeletedBy"), text(e.deletedBy)},
                      {QStringLiteral("CheckOut"), e.checkOut ? 1 : 0},
                      {QStringLiteral("CheckOutDate"), stampDate(e.checkOutDate, now)},
                      {QStringLiteral("CheckOutBy"), text(e.checkOutBy)},
                      {QStringLiteral("CheckOutLocation"), text(e.checkOutLocation)},
                      {QStringLiteral("CheckInDate"), stampDate(e.checkInDate, now)},
                      {QStringLiteral("CheckInBy"), text(e.checkInBy)},
                      {QStringLiteral("WarehouseLocation"), text(e.warehouseLocation)},
                      {QStringLiteral("WarehouseLocationDate"), stampDate(e.warehouseLocationDate, now)},
                      {QStringLiteral("WarehouseLocationBy"), text(e.warehouseLocationBy)}};
        // Stays false for a new roll, so a new roll saved as deleted writes a log row.
        bool wasDeleted = false;
        id = e.id;
        if (id != 0) {
            // The stored roll is read first; a roll gone since loading throws Failure and nothing
            // is written.
            const auto stored = ReadRoll(db, id, true);
            if (!stored)
                throw Failure(QStringLiteral("Fabric roll %1 no longer exists.").arg(id));
            // The deleted state is compared against the database, not against what the screen
            // loaded.
            wasDeleted = stored->value(QStringLiteral("Deleted")).toLongLong() != 0;
            // An existing roll with a blank ALU gets its ID as text; roll 1234 gets "1234".
            if (e.alu.isEmpty())
                c[QStringLiteral("ALU")] = QString::number(id);
            UpdateRoll(db, id, c);
        } else {
            // Only a new roll gets the location, costs and receipt columns; an update leaves the
            // stored values as they are.
            c.insert({{QStringLiteral("Location"), text(e.locationText)},
                      {QStringLiteral("LandedCost"), ToDouble(e.landedCost)},
                      {QStringLiteral("SurchargePercent"), ToDouble(e.surcharge)},
                      {QStringLiteral("TotalCost"), ToDouble(e.totalCost)},
                      {QStringLiteral("Received"), e.received ? 1 : 0},
                      {QStringLiteral("ReceivedDate"), stampDate(e.receivedDate, now)},
                      {QStringLiteral("ReceivedBy"), text(e.receivedBy)}});
            // The ID that InsertRoll returns becomes the roll's ID for the log row, the receipt
            // and idOut.
            id = InsertRoll(db, c);
        }
        if (wasDeleted != e.deleted)
            LogRollDeletion(db, e.fabricId, yards, id, e.deleted);
        // The fabric's weight per yard is overwritten with the roll's value only when the screen
        // marked it open.
        if (e.fabricWeightOpen)
            db.exec(QStringLiteral("UPDATE BOMItem SET Weight = :w WHERE ID = :id"),
                    {{":w", ToDouble(e.weightPerYard)}, {":id", e.fabricId}});
        // Only a new roll with a PO that reads nonzero records a receipt. Re-saving an existing
        // roll never adds a second receipt.
        if (e.id == 0 && ToDouble(e.po) != 0) {
            PurchaseOrderRollReceipt r;
            r.RollID = id;
            r.PO = ToWhole(ToDouble(e.po));
            r.PORow = ToWhole(ToDouble(e.poRow));
            r.Yards = yards;
            r.CoreWeight = ToDouble(e.coreWeight);
            r.TotalWeight = ToDouble(e.totalWeight);
            r.NetWeight = ToDouble(e.netWeight);
            r.WeightPerYard = ToDouble(e.weightPerYard);
            r.Location = text(e.locationText);
            RecordPurchaseOrderRollReceipt(db, r);
        }
    });
    // Set only after the transaction returns, with the new or existing roll ID.
    if (idOut)
        *idOut = id;
    return RollSaveResult::Saved;
}

} // namespace oe
