/*
 * Holds the raw-material (BOMItem) records: lookups of vendors and fabric roll cores, loading and
 * saving one raw material with its list of vendor prices, the filtered list grid, saving the
 * vendor on-hand quantities edited in that grid, and deleting a raw material. The list grid loads
 * each Vendor OH value twice, once shown and once hidden, and VendorOHChanges compares the two to
 * find edits before SaveVendorOHQty writes them. Saving and deleting run inside db.transact. A
 * save replaces the vendor-price rows as a whole, and a delete first checks for styles and open
 * purchase orders that still use the item.
 */
#include "materials/RawMaterials.h"

#include "app/MainMod.h"
#include "db/RowBatch.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

namespace oe {

namespace {
// A NULL value gives a null QString, which reads as empty; any other value goes through CStr.
QString text(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }
} // namespace

std::vector<IdName> VendorList(Db& db) { return IdNames(db, QStringLiteral("SELECT ID, Name FROM Vendor ORDER BY Name")); }

std::vector<IdName> FabricRollCoreList(Db& db)
{
    return IdNames(db, QStringLiteral("SELECT ID, Name FROM FabricRollCore ORDER BY Name"));
}

// COALESCE turns a NULL percentage into 0, and the isNull test returns 0 when no Vendor row has
// that ID.
double VendorSurcharge(Db& db, qint64 vendorId)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT COALESCE(SurchargePercent, 0) FROM Vendor WHERE ID = :id"),
                                 {{":id", vendorId}});
    return v.isNull() ? 0 : v.toDouble();
}

// The surcharge is applied as a fraction, so 0.05 on a landed cost of 10 gives 10.5. The result is
// rounded half-even to 4 decimal places.
double VendorTotalCost(double landedCost, double surcharge)
{
    return RoundHalfEven(surcharge * landedCost + landedCost, 4);
}

// Returns nullopt when no row has that ID. The numeric columns are kept as text for the form's
// fields, and a NULL becomes an empty string, except POMultiplier, which becomes "0.0".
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
    // If the item has no unit of measure of its own, the category's UoM is shown instead. That
    // value goes back as UOM when the record is saved.
    if (b.UOM.isEmpty() && b.CategoryID != 0)
        b.UOM = text(db.scalar(QStringLiteral("SELECT UoM FROM BOMItemCategory WHERE ID = :id"),
                               {{":id", b.CategoryID}}));
    return b;
}

// Preferred vendors come first; a NULL Preferred goes after both true and false. Within that, rows
// with no vendor name come first, then by name, and the row ID breaks ties.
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
        // A NULL Preferred leaves the optional empty, so it stays distinct from an explicit false.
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

// Returns RequiredFields before touching the database if there are no vendor prices, no category,
// or an empty name. idOut is written only when the result is Saved.
BOMItemSaveResult SaveBOMItem(Db& db, const BOMItemRecord& in, const std::vector<VendorPrice>& prices, qint64* idOut)
{
    if (prices.empty() || in.CategoryID == 0 || in.Name.isEmpty())
        return BOMItemSaveResult::RequiredFields;
    // Turns a null QString into an empty one, so text columns are written as '' and not NULL.
    const auto str = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
    bool gone = false;
    qint64 id = 0;
    db.transact([&] {
        // gone and id are set at the top of the transaction body, so the values read after
        // transact come only from the body's own run.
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
        // A new record gets Cost, Quantity, OnOrder and SpokenFor set to 0, plus the entered date
        // and user. An update leaves the stock columns and entry stamps as they were, but sets
        // Cost back to 0.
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
            // No row updated means the record was deleted elsewhere. The body returns before the
            // vendor rows are touched, and the caller gets RecordGone.
            if (n == 0) {
                gone = true;
                return;
            }
        }
        // The vendor prices are replaced as a whole: every existing row for the item is deleted
        // and the given list is inserted again.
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

// Each filter appends "AND …" to WHERE 1 = 1, so any combination of filters can be added. The
// vendor filter matches any vendor in BOMItemVendor, not just BOMItem.VendorID.
void FillRawMaterialList(Db& db, Grid& g, const RawMaterialFilter& filter)
{
    QString sql = QStringLiteral(
        "SELECT BOMItem.ID, BOMItem.Name, BOMItem.VendorPartNumber, BOMItemCategory.Name, Vendor.Name, BOMItem.Cost, "
        "BOMItem.ReorderPoint, BOMItem.BinLocation, BOMItem.InActive, BOMItem.WasteFactor, BOMItem.NonInventory, "
        "BOMItem.LeadTime, BOMItem.Weight, COALESCE(BOMItem.VendorOHQty, 0), COALESCE(BOMItem.POMultiplier, 0), "
        "BOMItem.ColorCode FROM BOMItem LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID "
        "LEFT JOIN Vendor ON BOMItem.VendorID = Vendor.ID WHERE 1 = 1");
    Params p;
    if (!filter.ShowInactives)
        sql += QStringLiteral(" AND BOMItem.InActive = 0");
    if (filter.VendorID != 0) {
        sql += QStringLiteral(" AND BOMItem.ID IN (SELECT BOMItemID FROM BOMItemVendor WHERE VendorID = :vendor)");
        p.push_back({":vendor", filter.VendorID});
    }
    if (filter.CategoryID != 0) {
        sql += QStringLiteral(" AND BOMItem.CategoryID = :cat");
        p.push_back({":cat", filter.CategoryID});
    }
    // Raw materials without a category first, as a null name sorts on the
    // original server.
    sql += QStringLiteral(" ORDER BY CASE WHEN BOMItemCategory.Name IS NULL THEN 0 ELSE 1 END, BOMItemCategory.Name, "
                          "BOMItem.Name, BOMItem.ID");
    const auto rows = db.all(sql, p);

    // Drawing is switched off while the rows are replaced and switched back on at the end.
    g.setRedraw(false);
    g.setRows(0);
    g.setCols(RawMaterialCol::Count);
    // The tab-separated header becomes row 0; setFixedRows(1) later keeps it as the header.
    g.AddItem(QStringLiteral("ID\tName\tDescription\tCategory\tVendor\tCost\tReorderPoint\tBinLocation\tInActive\t"
                             "Waste Factor\tNonInventory\tLead Time\tWeight\tVendor OH Qty\tVendor OH Orig\tPO Multiplier"));
    const auto flag = [](const QVariant& v) {
        return v.isNull() ? QString() : v.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    };
    const VbColor green = VbColorFromText(MainMod::HighlightGreen), yellow = VbColorFromText(MainMod::HighlightYellow),
                  red = VbColorFromText(MainMod::HighlightRed);
    g.reserveRows(int(rows.size()) + 1);
    // The cells follow the query columns by position. Column 13, Vendor OH, is written twice: the
    // second copy is the hidden original that VendorOHChanges compares against. ColorCode, query
    // column 15, only sets the row's back colour and gets no cell of its own.
    for (const Row& r : rows) {
        QStringList cells;
        cells.reserve(RawMaterialCol::Count);
        for (int c = 0; c <= 7; ++c)
            cells << text(r.value(c));
        cells << flag(r.value(8)) << text(r.value(9)) << flag(r.value(10)) << text(r.value(11)) << text(r.value(12))
              << text(r.value(13)) << text(r.value(13)) << text(r.value(14));
        g.AddCells(cells);
        const QString color = text(r.value(15));
        // Only the exact texts "Green", "Yellow" and "Red" colour the row; any other value leaves
        // it uncoloured.
        const VbColor back = color == QLatin1String("Green")    ? green
                             : color == QLatin1String("Yellow") ? yellow
                             : color == QLatin1String("Red")    ? red
                                                                : NoColor;
        if (back != NoColor)
            g.setCellBackColor(g.Rows() - 1, 0, g.Rows() - 1, g.Cols() - 1, back);
    }
    for (int c = 0; c < g.Cols(); ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    for (int c : {1, 2, 3})
        g.setColAlignment(c, GridAlign::Left);
    g.setColFormat(5, QStringLiteral("$#,###.##"));
    g.setColDataType(RawMaterialCol::InActive, GridDataType::Boolean);
    g.setColDataType(10, GridDataType::Boolean);
    g.setFixedCols(0);
    // Hides the Description, Vendor, Vendor OH Orig and Cost columns.
    for (int c : {2, 4, 14, 5})
        g.setColHidden(c, true);
    g.AutoSize(0, g.Cols() - 1);
    g.setFixedRows(1);
    g.setRedraw(true);
}

// A blank cell counts as 0, so clearing a loaded 5 records a change to 0. The first cell that does
// not parse stops the scan: badRow gets its row, the list is cleared, and false is returned, so
// the caller never gets a partial set of changes.
bool VendorOHChanges(const Grid& g, std::vector<VendorOHChange>* changes, int* badRow)
{
    changes->clear();
    const auto number = [](const QString& t, double* v) {
        *v = 0;
        return t.trimmed().isEmpty() || ParseNumber(t, v);
    };
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        double now = 0, loaded = 0;
        if (!number(g.TextMatrix(r, RawMaterialCol::VendorOH), &now)) {
            if (badRow)
                *badRow = r;
            changes->clear();
            return false;
        }
        // The return value is ignored here, so an original that does not parse is compared as 0.
        number(g.TextMatrix(r, RawMaterialCol::VendorOHOrig), &loaded);
        if (now != loaded)
            changes->push_back({g.TextMatrix(r, RawMaterialCol::ID).toLongLong(), now});
    }
    return true;
}

// All the updates run in one transaction; an empty list skips the database entirely.
void SaveVendorOHQty(Db& db, const std::vector<VendorOHChange>& changes)
{
    if (changes.empty())
        return;
    db.transact([&] {
        for (const VendorOHChange& c : changes)
            db.exec(QStringLiteral("UPDATE BOMItem SET VendorOHQty = :q WHERE ID = :id"),
                    {{":q", c.Qty}, {":id", c.BOMItemID}});
    });
}

// Checks for styles whose bill uses the item first, then for open purchase orders. Only the first
// kind found is reported, one entry per line of linesOut, ending in CRLF. A style line reads "Item
// - Size1 / Size2 / Color". Only when neither is found are the item and its vendor-price rows
// deleted. linesOut is written for every result, and it is empty when the item was deleted.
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
