#include "materials/RawMaterials.h"

#include "app/MainMod.h"
#include "db/RowBatch.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

namespace oe {

namespace {
QString text(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }
} // namespace

std::vector<IdName> VendorList(Db& db) { return IdNames(db, QStringLiteral("SELECT ID, Name FROM Vendor ORDER BY Name")); }

std::vector<IdName> FabricRollCoreList(Db& db)
{
    return IdNames(db, QStringLiteral("SELECT ID, Name FROM FabricRollCore ORDER BY Name"));
}

double VendorSurcharge(Db& db, qint64 vendorId)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT COALESCE(SurchargePercent, 0) FROM Vendor WHERE ID = :id"),
                                 {{":id", vendorId}});
    return v.isNull() ? 0 : v.toDouble();
}

double VendorTotalCost(double landedCost, double surcharge)
{
    return RoundHalfEven(surcharge * landedCost + landedCost, 4);
}

std::optional<BOMItemRecord> LoadBOMItem(Db& db, qint64 id)
{
    const auto r = db.one(QStringLiteral("SELECT * FROM BOMItem WHERE ID = :id"), {{":id", id}});
    if (!r)
        return std::nullopt;
    const Row& row = *r;
    BOMItemRecord b;
    b.ID = row["ID"].toLongLong();
    b.Name = text(row["Name"]);
    b.CategoryID = row["CategoryID"].toLongLong();
    b.ReorderPoint = text(row["ReorderPoint"]);
    b.BinLocation = text(row["BinLocation"]);
    b.InActive = row["InActive"].toLongLong() != 0;
    b.ColorCode = text(row["ColorCode"]);
    b.WasteFactor = text(row["WasteFactor"]);
    b.NonInventory = row["NonInventory"].toLongLong() != 0;
    b.LeadTime = text(row["LeadTime"]);
    b.Weight = text(row["Weight"]);
    b.FabricRollCoreID = row["FabricRollCoreID"].toLongLong();
    b.UOM = text(row["UOM"]);
    b.FrameRate = text(row["FrameRate"]);
    b.SubUpRate = text(row["SubUpRate"]);
    b.TNutRate = text(row["TNutRate"]);
    b.ClipRate = text(row["ClipRate"]);
    b.ShootOnRate = text(row["ShootOnRate"]);
    b.POMultiplier = row.isNull("POMultiplier") ? QStringLiteral("0.0") : CStr(row["POMultiplier"]);
    if (b.UOM.isEmpty() && b.CategoryID != 0)
        b.UOM = text(db.scalar(QStringLiteral("SELECT UoM FROM BOMItemCategory WHERE ID = :id"),
                               {{":id", b.CategoryID}}));
    return b;
}

std::vector<VendorPrice> LoadVendorPrices(Db& db, qint64 bomItemId)
{
    std::vector<VendorPrice> out;
    const auto rows = db.all(
        QStringLiteral("SELECT v.VendorID, v.VendorPartNumber, v.Cost, v.Preferred, n.Name, "
                       "COALESCE(v.LandedCost, 0), COALESCE(v.SurchargePercent, 0), COALESCE(v.TotalCost, 0), "
                       "COALESCE(v.Hidden, 0), v.PriceExpire, v.PriceExpireChangeDate, v.PriceExpireChangeBy "
                       "FROM BOMItemVendor v LEFT JOIN Vendor n ON v.VendorID = n.ID WHERE v.BOMItemID = :id "
                       "ORDER BY CASE WHEN v.Preferred IS NULL THEN 1 ELSE 0 END, v.Preferred DESC, "
                       "CASE WHEN n.Name IS NULL THEN 0 ELSE 1 END, n.Name, v.ID"),
        {{":id", bomItemId}});
    for (const Row& r : rows) {
        VendorPrice p;
        p.VendorID = r.value(0).toLongLong();
        p.PartNumber = text(r.value(1));
        p.Cost = r.value(2).toDouble();
        if (!r.value(3).isNull())
            p.Preferred = r.value(3).toLongLong() != 0;
        p.VendorName = text(r.value(4));
        p.LandedCost = r.value(5).toDouble();
        p.Surcharge = r.value(6).toDouble();
        p.TotalCost = r.value(7).toDouble();
        p.Hidden = r.value(8).toLongLong() != 0;
        p.PriceExpire = r.value(9).toDate();
        p.ChangeDate = r.value(10).toDateTime();
        p.ChangeBy = text(r.value(11));
        out.push_back(p);
    }
    return out;
}

BOMItemSaveResult SaveBOMItem(Db& db, const BOMItemRecord& in, const std::vector<VendorPrice>& prices, qint64* idOut)
{
    if (prices.empty() || in.CategoryID == 0 || in.Name.isEmpty())
        return BOMItemSaveResult::RequiredFields;
    const auto str = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
    bool gone = false;
    qint64 id = 0;
    db.transact([&] {
        gone = false;
        id = in.ID;
        Params p = {{":name", str(in.Name.trimmed())},
                    {":cat", in.CategoryID},
                    {":reorder", ToDouble(in.ReorderPoint)},
                    {":bin", str(in.BinLocation)},
                    {":inactive", in.InActive ? 1 : 0},
                    {":color", str(in.ColorCode)},
                    {":waste", ToDouble(in.WasteFactor)},
                    {":noninv", in.NonInventory ? 1 : 0},
                    {":lead", str(in.LeadTime)},
                    {":weight", ToDouble(in.Weight)},
                    {":core", in.FabricRollCoreID != 0 ? QVariant(in.FabricRollCoreID) : QVariant()},
                    {":uom", str(in.UOM)},
                    {":frame", ToDouble(in.FrameRate)},
                    {":subup", ToDouble(in.SubUpRate)},
                    {":tnut", ToDouble(in.TNutRate)},
                    {":clip", ToDouble(in.ClipRate)},
                    {":shoot", ToDouble(in.ShootOnRate)},
                    {":pom", ToDouble(in.POMultiplier)}};
        if (id == 0) {
            p.push_back({":entered", Clock::today()});
            p.push_back({":by", str(MainMod::CurrentUserName)});
            id = db.insert(
                QStringLiteral("INSERT INTO BOMItem (Name, CategoryID, Cost, ReorderPoint, BinLocation, InActive, "
                               "ColorCode, WasteFactor, NonInventory, LeadTime, Weight, FabricRollCoreID, UOM, "
                               "FrameRate, SubUpRate, TNutRate, ClipRate, ShootOnRate, POMultiplier, EnteredDate, "
                               "EnteredBy, Quantity, OnOrder, SpokenFor) VALUES (:name, :cat, 0, :reorder, :bin, "
                               ":inactive, :color, :waste, :noninv, :lead, :weight, :core, :uom, :frame, :subup, "
                               ":tnut, :clip, :shoot, :pom, :entered, :by, 0, 0, 0)"),
                p);
        } else {
            p.push_back({":id", id});
            const qint64 n = db.exec(
                QStringLiteral("UPDATE BOMItem SET Name = :name, CategoryID = :cat, Cost = 0, ReorderPoint = :reorder, "
                               "BinLocation = :bin, InActive = :inactive, ColorCode = :color, WasteFactor = :waste, "
                               "NonInventory = :noninv, LeadTime = :lead, Weight = :weight, FabricRollCoreID = :core, "
                               "UOM = :uom, FrameRate = :frame, SubUpRate = :subup, TNutRate = :tnut, "
                               "ClipRate = :clip, ShootOnRate = :shoot, POMultiplier = :pom WHERE ID = :id"),
                p);
            if (n == 0) {
                gone = true;
                return;
            }
        }
        db.exec(QStringLiteral("DELETE FROM BOMItemVendor WHERE BOMItemID = :id"), {{":id", id}});
        std::vector<QVariantList> rows;
        rows.reserve(prices.size());
        for (const VendorPrice& v : prices)
            rows.push_back({id, v.VendorID, str(v.PartNumber), v.Cost, v.Preferred.value_or(false) ? 1 : 0,
                            v.LandedCost, v.Surcharge, v.TotalCost, v.Hidden ? 1 : 0,
                            v.PriceExpire.isValid() ? QVariant(v.PriceExpire) : QVariant(),
                            v.ChangeDate.isValid() ? QVariant(v.ChangeDate) : QVariant(),
                            v.ChangeBy.isEmpty() ? QVariant() : QVariant(v.ChangeBy)});
        InsertRows(db,
                   QStringLiteral("INSERT INTO BOMItemVendor (BOMItemID, VendorID, VendorPartNumber, Cost, Preferred, "
                                  "LandedCost, SurchargePercent, TotalCost, Hidden, PriceExpire, "
                                  "PriceExpireChangeDate, PriceExpireChangeBy)"),
                   rows);
    });
    if (gone)
        return BOMItemSaveResult::RecordGone;
    if (idOut)
        *idOut = id;
    return BOMItemSaveResult::Saved;
}

BOMItemDeleteResult DeleteBOMItem(Db& db, qint64 id, QString* linesOut)
{
    BOMItemDeleteResult result = BOMItemDeleteResult::Deleted;
    QString lines;
    db.transact([&] {
        result = BOMItemDeleteResult::Deleted;
        lines.clear();
        const auto styles = db.all(
            QStringLiteral("SELECT i.Name, s1.Name, s2.Name, c.Name FROM ItemDetail d "
                           "LEFT JOIN Item i ON d.ItemID = i.ID LEFT JOIN ItemSize1 s1 ON d.Size1ID = s1.ID "
                           "LEFT JOIN ItemSize2 s2 ON d.Size2ID = s2.ID LEFT JOIN ItemColor c ON d.ColorID = c.ID "
                           "WHERE d.AutoID IN (SELECT ItemDetailAutoID FROM BOMItemLink WHERE BOMItemID = :id) "
                           "ORDER BY i.Name, s1.Name, s2.Name, c.Name"),
            {{":id", id}});
        if (!styles.empty()) {
            for (const Row& r : styles)
                lines += text(r.value(0)) + QStringLiteral(" - ") + text(r.value(1)) + QStringLiteral(" / ") +
                         text(r.value(2)) + QStringLiteral(" / ") + text(r.value(3)) + QStringLiteral("\r\n");
            result = BOMItemDeleteResult::UsedOnStyles;
            return;
        }
        const auto orders = db.all(QStringLiteral("SELECT i.POID FROM PurchaseOrderItems i "
                                                  "JOIN PurchaseOrder o ON i.POID = o.ID "
                                                  "WHERE o.Status = :open AND i.ItemID = :id ORDER BY i.POID"),
                                   {{":open", QStringLiteral("Open")}, {":id", id}});
        if (!orders.empty()) {
            for (const Row& r : orders)
                lines += CStr(r.value(0)) + QStringLiteral("\r\n");
            result = BOMItemDeleteResult::UsedOnOpenOrders;
            return;
        }
        db.exec(QStringLiteral("DELETE FROM BOMItem WHERE ID = :id"), {{":id", id}});
        db.exec(QStringLiteral("DELETE FROM BOMItemVendor WHERE BOMItemID = :id"), {{":id", id}});
    });
    if (linesOut)
        *linesOut = lines;
    return result;
}

} // namespace oe
