#include "materials/FabricRollEntry.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

#include <cmath>

namespace oe {

std::vector<IdName> ActiveVendors(Db& db)
{
    return IdNames(db, QStringLiteral("SELECT ID, Name FROM Vendor WHERE COALESCE(Inactive, 0) = 0 ORDER BY Name, ID"));
}

FabricDefaults LoadFabricDefaults(Db& db, qint64 fabricId)
{
    FabricDefaults d;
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
    const double id = ToDouble(rollId);
    return db.one(QStringLiteral("SELECT * FROM RollSN WHERE ID = :id"), {{":id", ToWhole(id)}});
}

namespace {

// A stamp box: its date, or the save time when it is empty.
QDateTime stampDate(const QString& text, const QDateTime& now)
{
    if (text.trimmed().isEmpty())
        return now;
    const QDateTime d = ParseDateText(text);
    return d.isValid() ? d : now;
}

QString text(const QString& t) { return t.isNull() ? QStringLiteral("") : t; }

} // namespace

RollSaveResult SaveRollEntry(Db& db, const RollEntry& e, qint64* idOut)
{
    if (e.fabricText.isEmpty() || e.vendorText.isEmpty() || e.yards.isEmpty() || e.locationText.isEmpty())
        return RollSaveResult::Required;
    qint64 id = 0;
    db.transact([&] {
        const QDateTime now = Clock::now();
        const QString user = text(MainMod::CurrentUserName);
        const double yards = ToDouble(e.yards);
        Params p = {{":alu", text(e.alu)},
                    {":item", e.fabricId},
                    {":name", text(e.fabricText)},
                    {":vendor", e.vendorId},
                    {":core", ToDouble(e.coreWeight)},
                    {":total", ToDouble(e.totalWeight)},
                    {":net", ToDouble(e.netWeight)},
                    {":wpy", ToDouble(e.weightPerYard)},
                    {":yards", yards},
                    {":cpy", ToDouble(e.costPerYard)},
                    {":po", ToWhole(ToDouble(e.po))},
                    {":porow", ToWhole(ToDouble(e.poRow))},
                    {":tare", e.calcTare ? 1 : 0},
                    {":pd", stampDate(e.printedDate, now)},
                    {":pb", text(e.printedBy)},
                    {":del", e.deleted ? 1 : 0},
                    {":dd", stampDate(e.deletedDate, now)},
                    {":db", text(e.deletedBy)},
                    {":out", e.checkOut ? 1 : 0},
                    {":od", stampDate(e.checkOutDate, now)},
                    {":ob", text(e.checkOutBy)},
                    {":ol", text(e.checkOutLocation)},
                    {":cid", stampDate(e.checkInDate, now)},
                    {":ib", text(e.checkInBy)},
                    {":wl", text(e.warehouseLocation)},
                    {":wd", stampDate(e.warehouseLocationDate, now)},
                    {":wb", text(e.warehouseLocationBy)}};
        const QString shown = QStringLiteral(
            "ALU = :alu, ItemID = :item, ItemName = :name, VendorID = :vendor, CoreWeight = :core, "
            "TotalWeight = :total, NetWeight = :net, WeightPerYard = :wpy, Yards = :yards, CostPerYard = :cpy, "
            "POID = :po, PORow = :porow, CalcTare = :tare, PrintedDate = :pd, PrintedBy = :pb, Deleted = :del, "
            "DeletedDate = :dd, DeletedBy = :db, CheckOut = :out, CheckOutDate = :od, CheckOutBy = :ob, "
            "CheckOutLocation = :ol, CheckInDate = :cid, CheckInBy = :ib, WarehouseLocation = :wl, "
            "WarehouseLocationDate = :wd, WarehouseLocationBy = :wb");
        bool wasDeleted = false;
        id = e.id;
        if (id != 0) {
            const auto stored = db.one(
                QStringLiteral("SELECT Deleted FROM RollSN WHERE ID = :id") + db.dialect().forUpdate(), {{":id", id}});
            if (!stored)
                throw Failure(QStringLiteral("Fabric roll %1 no longer exists.").arg(id));
            wasDeleted = stored->value(0).toLongLong() != 0;
            p.push_back({":rid", id});
            db.exec(QStringLiteral("UPDATE RollSN SET ") + shown + QStringLiteral(" WHERE ID = :rid"), p);
        } else {
            p.insert(p.end(), {{":loc", text(e.locationText)},
                               {":lc", ToDouble(e.landedCost)},
                               {":sur", ToDouble(e.surcharge)},
                               {":tc", ToDouble(e.totalCost)},
                               {":rec", e.received ? 1 : 0},
                               {":rd", stampDate(e.receivedDate, now)},
                               {":rb", text(e.receivedBy)}});
            id = db.insert(
                QStringLiteral(
                    "INSERT INTO RollSN (ALU, ItemID, ItemName, VendorID, CoreWeight, TotalWeight, NetWeight, "
                    "WeightPerYard, Yards, CostPerYard, LandedCost, SurchargePercent, TotalCost, POID, PORow, Location, "
                    "CalcTare, PrintedDate, PrintedBy, Received, ReceivedDate, ReceivedBy, Deleted, DeletedDate, "
                    "DeletedBy, CheckOut, CheckOutDate, CheckOutBy, CheckOutLocation, CheckInDate, CheckInBy, "
                    "WarehouseLocation, WarehouseLocationDate, WarehouseLocationBy) VALUES (:alu, :item, :name, "
                    ":vendor, :core, :total, :net, :wpy, :yards, :cpy, :lc, :sur, :tc, :po, :porow, :loc, :tare, :pd, "
                    ":pb, :rec, :rd, :rb, :del, :dd, :db, :out, :od, :ob, :ol, :cid, :ib, :wl, :wd, :wb)"),
                p);
        }
        if (e.alu.isEmpty())
            db.exec(QStringLiteral("UPDATE RollSN SET ALU = :alu WHERE ID = :id"),
                    {{":alu", QString::number(id)}, {":id", id}});
        if (wasDeleted != e.deleted) {
            const QString note = (e.deleted ? QStringLiteral("DELETED SN: ") : QStringLiteral("UNDELETED SN: ")) +
                                 QString::number(id) + QStringLiteral(" Date: ") + CStr(QVariant(now));
            db.exec(QStringLiteral("INSERT INTO BOMAdjustments (EnteredDate, BOMItemID, AdjOrder, AdjAcFor, AdjQty, "
                                   "Notes, EnteredBy) VALUES (:at, :item, 0, 0, :qty, :note, :by)"),
                    {{":at", now}, {":item", e.fabricId}, {":qty", e.deleted ? -yards : yards}, {":note", note},
                     {":by", user}});
        }
        if (e.fabricWeightOpen)
            db.exec(QStringLiteral("UPDATE BOMItem SET Weight = :w WHERE ID = :id"),
                    {{":w", ToDouble(e.weightPerYard)}, {":id", e.fabricId}});
        if (e.id == 0 && ToDouble(e.po) != 0)
            db.exec(QStringLiteral("INSERT INTO PurchaseOrderFabricReceipt (SN, PO, PORow, Yards, CoreWeight, "
                                   "TotalWeight, NetWeight, WeightPerYard, Location, EnteredDate, EnteredBy) VALUES "
                                   "(:sn, :po, :row, :yards, :core, :total, :net, :wpy, :loc, :at, :by)"),
                    {{":sn", id}, {":po", ToWhole(ToDouble(e.po))}, {":row", ToWhole(ToDouble(e.poRow))},
                     {":yards", yards}, {":core", ToDouble(e.coreWeight)}, {":total", ToDouble(e.totalWeight)},
                     {":net", ToDouble(e.netWeight)}, {":wpy", ToDouble(e.weightPerYard)},
                     {":loc", text(e.locationText)}, {":at", now}, {":by", user}});
    });
    if (idOut)
        *idOut = id;
    return RollSaveResult::Saved;
}

} // namespace oe
