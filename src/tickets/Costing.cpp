/*
 * Reads and writes the costing setup row through a fixed field table, builds the cost sheet of one
 * SKU from its material and labour lines, lists the styles and variants to pick from, and sums the
 * scheduled labour cost and hours per category over a date range and a set of lines.
 * LoadCostingSetup and SaveCostingSetup trade plain text lists whose positions follow
 * CostingFields, and a save ends by calling LoadCostingSettings. CostingConstants::Loaded copies
 * MainMod values into the constants that BuildCostSheet takes. ScheduleLaborCosting turns cost
 * into hours with the ARPH columns of CostingSetup itself, inside its SQL.
 */
#include "tickets/Costing.h"

#include "app/CompanySettings.h"
#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"
#include "schema/Locks.h"

namespace oe {

const QString kCostMask = QStringLiteral("$#,###.####");

const std::vector<CostingField>& CostingFields()
{
    // Index i of this table is index i of the text lists that LoadCostingSetup returns and
    // SaveCostingSetup takes, and the :v{i} parameter name, so inserting or reordering an entry
    // shifts every position. There are 42 entries: 13 add-on rates, 4 percentages and 25 average
    // rates per hour. The doubled ampersand in "SG&&A" shows as one "&" in a Qt label.
    static const std::vector<CostingField> fields = {
        {"COSTING_ADDON_SPREADING", "txtSpreading", "Add On Spreading Rate:"},
        {"COSTING_ADDON_CUTTING", "txtCutting", "Add On Cutting Rate:"},
        {"COSTING_ADDON_BUNDLING", "txtBundling", "Add On Bundling Rate:"},
        {"COSTING_ADDON_SEWING", "txtSewing", "Add On Sewing Rate:"},
        {"COSTING_ADDON_BLOWFILL", "txtBlowfill", "Add On Blow/Fill Rate:"},
        {"COSTING_ADDON_CUSHIONS", "txtCushion", "Add On Cushion Rate:"},
        {"COSTING_ADDON_FRAMESUB", "txtFrameSub", "Add On Frame Sub Rate:"},
        {"COSTING_ADDON_FRAMEASSM", "txtFrameAssm", "Add On Frame Assm Rate:"},
        {"COSTING_ADDON_UPHOLSTERY", "txtUph", "Add On Upholstery Rate:"},
        {"COSTING_ADDON_PACKING", "txtPacking", "Add On Packing Rate:"},
        {"COSTING_ADDON_ROLLERSTAGER", "txtRoller", "Add On Roller/Stager Rate:"},
        {"COSTING_ADDON_SHIPPER", "txtShipper", "Add On Shipper Rate:"},
        {"COSTING_ADDON_CHECKER", "txtChecker", "Add On Checker Rate:"},
        {"COSTING_OVERTIME_PERCENT", "txtOverTimePercent", "Overtime % of Labor:"},
        {"COSTING_FREIGHT_PERCENT", "txtFreightPercent", "Freight % of Labor:"},
        {"COSTING_OVERHEAD_PERCENT", "txtOverheadPercent", "Overhead % of Labor:"},
        {"COSTING_SGA_PERCENT", "txtSGAPercent", "SG&&A % of Labor:"},
        {"ARPHSpread", "txtARPHSpread", "Spread Ticket Avg Rate Per Hour:"},
        {"ARPHCutter", "txtARPHCutter", "Cutter Ticket Avg Rate Per Hour:"},
        {"ARPHBundler", "txtARPHBundler", "Bundler Ticket Avg Rate Per Hour:"},
        {"ARPHBlowfill", "txtARPHBlowFill", "Blow/Fill Ticket Avg Rate Per Hour:"},
        {"ARPHCushion", "txtARPHCushion", "Cushion Ticket Avg Rate Per Hour:"},
        {"ARPHPillowTurn", "txtARPHPillowTurn", "Pillow Turn Avg Rate Per Hour:"},
        {"ARPHSew", "txtARPHSew", "Sew Ticket Avg Rate Per Hour:"},
        {"ARPHSewArm", "txtARPHSewArm", "Sew Arm Ticket Avg Rate Per Hour:"},
        {"ARPHSewBack", "txtARPHSewBack", "Sew Back Ticket Avg Rate Per Hour:"},
        {"ARPHSewCush", "txtARPHSewCush", "Sew Cush Ticket Avg Rate Per Hour:"},
        {"ARPHSewFlat", "txtARPHSewFlat", "Sew Flat Ticket Avg Rate Per Hour:"},
        {"ARPHSewOtt", "txtARPHSewOtt", "Sew Ott Ticket Avg Rate Per Hour:"},
        {"ARPHSewPrep", "txtARPHSewPrep", "Sew Prep Ticket Avg Rate Per Hour:"},
        {"ARPHSewSack", "txtARPHSewSack", "Sew Sack Ticket Avg Rate Per Hour:"},
        {"ARPHSewSeat", "txtARPHSewSeat", "Sew Seat Ticket Avg Rate Per Hour:"},
        {"ARPHSewToss", "txtARPHSewToss", "Sew Toss Ticket Avg Rate Per Hour:"},
        {"ARPHSewZip", "txtARPHSewZip", "Sew Zip Ticket Avg Rate Per Hour:"},
        {"ARPHFrame", "txtARPHFrame", "Frame Avg Rate Per Hour:"},
        {"ARPHSubup", "txtARPHSubUp", "Sub Up Avg Rate Per Hour:"},
        {"ARPHTNut", "txtARPHTNut", "T-Nut Avg Rate Per Hour:"},
        {"ARPHClip", "txtARPHClip", "Clip Avg Rate Per Hour:"},
        {"ARPHUpholstery", "txtARPHUpholstery", "Upholstery Avg Rate Per Hour:"},
        {"ARPHShipper", "txtARPHShipper", "Shipper Avg Rate Per Hour:"},
        {"ARPHChecker", "txtARPHChecker", "Checker Avg Rate Per Hour:"},
        {"ARPHStager", "txtARPHStager", "Stager Avg Rate Per Hour:"},
    };
    return fields;
}

QStringList LoadCostingSetup(Db& db)
{
    QStringList out;
    // Only the lowest-ID row is read; with no row at all the list comes back with no entries, not
    // with 42 empty ones.
    const auto r = db.one(QStringLiteral("SELECT * FROM CostingSetup ORDER BY ID LIMIT 1"));
    if (!r)
        return out;
    for (const CostingField& f : CostingFields()) {
        const QVariant v = r->value(QString::fromLatin1(f.column));
        // A null column gives an empty text, so a blank setting stays blank in its box instead of
        // showing 0.
        out << (v.isNull() ? QString() : CStr(v.toDouble()));
    }
    return out;
}

void SaveCostingSetup(Db& db, const QStringList& texts)
{
    QStringList sets;
    Params params;
    for (int i = 0; i < int(CostingFields().size()); ++i) {
        const QString name = QStringLiteral(":v%1").arg(i);
        sets << QString::fromLatin1(CostingFields()[i].column) + QStringLiteral(" = ") + name;
        params.push_back({name, ToDouble(texts.value(i))});
    }
    db.transact([&] {
        // The pushes below go into a copy, so the params built above are left as they were.
        Params p = params;
        p.push_back({":by", MainMod::CurrentUserName});
        p.push_back({":at", Clock::now()});
        // Two stations saving into an empty table add one row between them.
        schema::HoldTransactionLock(db, schema::TransactionLock::CostingSetup);
        // Read only once the lock is held, so the check for an empty table and the insert that
        // follows cannot interleave with another station's save. The lowest ID is the row that
        // loads read back.
        const auto id = db.scalar(QStringLiteral("SELECT ID FROM CostingSetup ORDER BY ID LIMIT 1"));
        if (id.isNull()) {
            QStringList cols, values;
            for (int i = 0; i < int(CostingFields().size()); ++i) {
                cols << QString::fromLatin1(CostingFields()[i].column);
                values << QStringLiteral(":v%1").arg(i);
            }
            // Uses the same :v{i} names as the SET list, so one parameter set serves both
            // branches. :id is pushed only on the update path.
            db.insert(QStringLiteral("INSERT INTO CostingSetup (%1, EditedBy, EditedDate) VALUES (%2, :by, :at)")
                          .arg(cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                      p);
            return;
        }
        p.push_back({":id", id});
        db.exec(QStringLiteral("UPDATE CostingSetup SET %1, EditedBy = :by, EditedDate = :at WHERE ID = :id")
                    .arg(sets.join(QStringLiteral(", "))),
                p);
    });
    // Runs after the transaction has returned, outside it.
    LoadCostingSettings(db);
}

// Carries only the ten add-on rates and four percentages that BuildCostSheet uses. The
// roller/stager, shipper and checker add-ons and the ARPH values are not copied.
CostingConstants CostingConstants::Loaded()
{
    using namespace MainMod;
    CostingConstants k;
    k.spreading = CostingAddonSpreading;
    k.cutting = CostingAddonCutting;
    k.bundling = CostingAddonBundling;
    k.sewing = CostingAddonSewing;
    k.blowfill = CostingAddonBlowfill;
    k.cushions = CostingAddonCushions;
    k.frameSub = CostingAddonFrameSub;
    k.frameAssm = CostingAddonFrameAssm;
    k.upholstery = CostingAddonUpholstery;
    k.packing = CostingAddonPacking;
    k.overtime = CostingOvertimePercent;
    k.freight = CostingFreightPercent;
    k.overhead = CostingOverheadPercent;
    k.sga = CostingSGAPercent;
    return k;
}

namespace {

// The one preferred vendor row of a material (the first when several are
// marked), so a material is priced once.
const QString kPreferredVendorJoin = QStringLiteral(
    " LEFT JOIN BOMItemVendor ON BOMItemVendor.ID = (SELECT MIN(V.ID) FROM BOMItemVendor V WHERE V.BOMItemID = "
    "BOMItem.ID AND V.Preferred = 1)");
// %1 is the link table's name. The LEFT JOINs keep link lines whose item or category is missing,
// and these then group under a null category name.
const QString kMaterialJoins = QStringLiteral(
    " LEFT JOIN BOMItem ON %1.BOMItemID = BOMItem.ID LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = "
    "BOMItemCategory.ID");
// A material's price with its waste; an empty waste factor adds no waste.
QString pricedQty(const QString& link)
{
    // TotalCost is used when present, otherwise LandedCost. With no preferred vendor both are
    // NULL, the product is NULL and SUM skips the line. Example: Qty 2, cost 3.5, WasteFactor 10
    // gives 2 × 3.5 × 1.10 = 7.7.
    return QStringLiteral("%1.Qty * COALESCE(BOMItemVendor.TotalCost, BOMItemVendor.LandedCost) * "
                          "(1 + COALESCE(BOMItem.WasteFactor, 0) / 100.0)")
        .arg(link);
}
// Picks the SKU's ItemDetail row or rows by its four IDs, bound as :s, :b, :p and :m.
const QString kSkuRows = QStringLiteral(
    " WHERE ItemDetail.ItemID = :s AND ItemDetail.Size1ID = :b AND ItemDetail.Size2ID = :p AND ItemDetail.ColorID = :m");

// Every row kept becomes one sheet line and adds its cost to both the sheet total and the material
// subtotal.
void addMaterial(CostSheet& sheet, const std::vector<Row>& rows)
{
    for (const Row& r : rows) {
        // A SKU without detail lines groups into one row of no category and
        // no cost: no line. A category none of whose lines has a price
        // costs 0.
        if (r.isNull("BOMCategory") && r.isNull("Cost"))
            continue;
        // A category row whose cost is NULL converts to 0 here.
        const double cost = r.value("Cost").toDouble();
        sheet.lines.push_back({CStr(r.value("BOMCategory")), cost});
        sheet.total += cost;
        sheet.material += cost;
    }
}

} // namespace

CostSheet BuildCostSheet(Db& db, qint64 style, qint64 body, qint64 pillow, qint64 misc, const CostingConstants& k)
{
    CostSheet sheet;
    // If any of the four IDs is 0, no query runs. The sheet then has no lines, and its summary is
    // all zeros apart from what the constants add to a labour of 0.
    if (style && body && pillow && misc) {
        const Params sku{{":s", style}, {":b", body}, {":p", pillow}, {":m", misc}};
        // The style's engineering BOM on its own, one row per material category, not tied to the
        // fabrics or misc choice.
        addMaterial(sheet, db.all(QStringLiteral("SELECT BOMItemCategory.Name AS BOMCategory, SUM(%1) AS Cost FROM "
                                                 "BOMItemLinkEng") .arg(pricedQty(QStringLiteral("BOMItemLinkEng"))) +
                                      kMaterialJoins.arg(QStringLiteral("BOMItemLinkEng")) + kPreferredVendorJoin +
                                      QStringLiteral(" WHERE BOMItemLinkEng.ItemID = :s GROUP BY BOMItemCategory.Name "
                                                     "ORDER BY BOMItemCategory.Name"),
                                  {{":s", style}}));
        const QString detailFrom = QStringLiteral(" FROM ItemDetail LEFT JOIN BOMItemLink ON "
                                                  "BOMItemLink.ItemDetailAutoID = ItemDetail.AutoID") +
                                   kMaterialJoins.arg(QStringLiteral("BOMItemLink"));
        // The SKU's own detail links. Grouping by pattern as well means a category can show once
        // for each pattern of the SKU's detail rows.
        addMaterial(sheet, db.all(QStringLiteral("SELECT BOMItemCategory.Name AS BOMCategory, SUM(%1) AS Cost, "
                                                 "COALESCE(ItemDetail.BinLocation, '') AS Pattern")
                                          .arg(pricedQty(QStringLiteral("BOMItemLink"))) +
                                      detailFrom + kPreferredVendorJoin + kSkuRows +
                                      QStringLiteral(" GROUP BY BOMItemCategory.Name, COALESCE(ItemDetail.BinLocation, "
                                                     "'') ORDER BY BOMItemCategory.Name"),
                                  sku));
        // Fabric yardage is counted only from categories whose name contains "FAB". Without a
        // match, pattern stays empty and yards 0, so labour definitions are then looked up with an
        // empty pattern and yard-based labour comes to 0.
        if (const auto y = db.one(QStringLiteral("SELECT COALESCE(ItemDetail.BinLocation, '') AS Pattern, "
                                                 "SUM(BOMItemLink.Qty) AS Yards") +
                                      detailFrom + kSkuRows +
                                      QStringLiteral(" AND BOMItemCategory.Name LIKE '%FAB%' GROUP BY "
                                                     "COALESCE(ItemDetail.BinLocation, '')"),
                                  sku)) {
            sheet.pattern = CStr(y->value("Pattern"));
            sheet.yards = y->value("Yards").toDouble();
        }

        // The ten labour lines in one statement, in the order of the key K.
        const QString defs = QStringLiteral(" FROM BundleTicketDefinition WHERE StyleID = :s AND Pattern = :pat AND ");
        // Example with rate 0.5, yards 40 and add-on 0.1: spreading gives 0.5 × 40 × 1.1 = 22,
        // cutting gives 0.5 × 40 / 20 × 1.1 = 1.1. Sewing applies its add-on after summing the
        // rates, and a blow/fill ticket whose description holds BK or BACK counts three times its
        // rate. Parts 1 to 7 are aggregates and always give one row each. Parts 8 to 10 give one
        // row per matching ItemDetail row, and none when the SKU has no detail row.
        const QString sql =
            QStringLiteral("SELECT 1 AS K, 'Spreading' AS Category, COALESCE(SUM(COALESCE(Rate, 0) * :y * (1 + :a1)), "
                           "0) AS Cost") +
            defs + QStringLiteral("TicketType = 'Spread Ticket'") +
            QStringLiteral(" UNION ALL SELECT 2, 'Cutting', COALESCE(SUM((COALESCE(Rate, 0) * :y) / 20.0 * (1 + :a2)), "
                           "0)") +
            defs + QStringLiteral("TicketType = 'Cutter Ticket'") +
            QStringLiteral(" UNION ALL SELECT 3, 'Bundling', COALESCE(SUM((COALESCE(Rate, 0) * :y) / 20.0 * (1 + :a3)), "
                           "0)") +
            defs + QStringLiteral("TicketType = 'Bundler Ticket'") +
            QStringLiteral(" UNION ALL SELECT 4, 'Sewing', COALESCE(SUM(COALESCE(Rate, 0)), 0) * (1 + :a4)") + defs +
            QStringLiteral("TicketType IN ('Sew Ticket', 'Sew Arm', 'Sew Back', 'Sew Cush', 'Sew Flat', 'Sew Ott', "
                           "'Sew Prep', 'Sew Sack', 'Sew Seat', 'Sew Toss', 'Sew Zip')") +
            QStringLiteral(" UNION ALL SELECT 5, 'Blowfill', COALESCE(SUM(CASE WHEN TicketType = 'Blow/Fill Ticket' AND "
                           "(Description LIKE '%BK%' OR Description LIKE '%BACK%') THEN 3 * COALESCE(Rate, 0) ELSE "
                           "COALESCE(Rate, 0) END * (1 + :a5)), 0)") +
            defs + QStringLiteral("TicketType IN ('Blow/Fill Ticket', 'Pillow Turn')") +
            QStringLiteral(" UNION ALL SELECT 6, 'Cushion', COALESCE(SUM(COALESCE(Rate, 0) * (1 + :a6)), 0)") + defs +
            QStringLiteral("TicketType = 'Cushion Ticket'") +
            QStringLiteral(" UNION ALL SELECT 7, 'Frame Sub', COALESCE(SUM((COALESCE(BOMItem.SubUpRate, 0) + "
                           "COALESCE(BOMItem.ShootOnRate, 0) + COALESCE(BOMItem.TNutRate, 0) + "
                           "COALESCE(BOMItem.ClipRate, 0)) * (1 + :a7) * BOMItemLinkEng.Qty), 0) FROM BOMItemLinkEng") +
            kMaterialJoins.arg(QStringLiteral("BOMItemLinkEng")) +
            QStringLiteral(" WHERE BOMItemLinkEng.ItemID = :s AND BOMItemCategory.Name LIKE 'FRAME%'") +
            QStringLiteral(" UNION ALL SELECT 8, 'Frame Assembly', COALESCE(UpholsteryRate, 0) * 2 * (1 + :a8) FROM "
                           "ItemDetail") +
            kSkuRows +
            QStringLiteral(" UNION ALL SELECT 9, 'Upholstery', COALESCE(UpholsteryRate, 0) * 6 * (1 + :a9) FROM "
                           "ItemDetail") +
            kSkuRows +
            QStringLiteral(" UNION ALL SELECT 10, 'Packaging', COALESCE(UpholsteryRate, 0) * 0.75 * (1 + :a10) FROM "
                           "ItemDetail") +
            kSkuRows + QStringLiteral(" ORDER BY 1");
        Params p = sku;
        p.push_back({":pat", sheet.pattern});
        p.push_back({":y", sheet.yards});
        // Position i feeds :a{i+1}, and the SQL keys 1 to 10 expect this exact category order.
        // Reordering either side charges one category's add-on to another.
        const double addOns[] = {k.spreading, k.cutting,   k.bundling,   k.sewing,     k.blowfill,
                                 k.cushions,  k.frameSub,  k.frameAssm,  k.upholstery, k.packing};
        for (int i = 0; i < 10; ++i)
            p.push_back({QStringLiteral(":a%1").arg(i + 1), addOns[i]});
        for (const Row& r : db.all(sql, p)) {
            const double cost = r.value("Cost").toDouble();
            sheet.lines.push_back({CStr(r.value("Category")), cost});
            sheet.total += cost;
            sheet.labor += cost;
        }
    }
    // Example: material 10, labour 5, overtime 0.1, freight 0.05, overhead 0.2 gives manufacturing
    // 10 + 5 + 0.5 + 0.25 + 1 = 16.75. The summary lines are each rounded on their own, while
    // manufacturing rounds the unrounded sum, so the lines may differ from it in the fourth
    // decimal.
    const double labor = sheet.labor;
    const double manufacturing =
        RoundHalfEven(sheet.material + labor + k.overtime * labor + k.freight * labor + k.overhead * labor, 4);
    const double sga = RoundHalfEven(k.sga * labor, 4);
    sheet.summary = {{QStringLiteral("Material Cost"), sheet.material},
                     {QStringLiteral("Labor Cost"), labor},
                     {QStringLiteral("Overtime"), RoundHalfEven(k.overtime * labor, 4)},
                     {QStringLiteral("Freight"), RoundHalfEven(k.freight * labor, 4)},
                     {QStringLiteral("Overhead"), RoundHalfEven(k.overhead * labor, 4)},
                     {QStringLiteral("Manufacturing Cost"), manufacturing},
                     {QStringLiteral("SG&A"), sga}};
    // Sum of two values already rounded to four places, not rounded again.
    sheet.totalSummary = manufacturing + sga;
    return sheet;
}

std::vector<Choice> CostingStyles(Db& db)
{
    std::vector<Choice> out;
    // Active styles only, with ID breaking ties between equal names so the order is stable.
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name FROM Item WHERE InActive = 0 ORDER BY Name, ID")))
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1))});
    return out;
}

std::vector<Choice> StyleVariants(Db& db, qint64 style, VariantKind kind)
{
    // Any kind other than body or pillow fabric reads colours.
    const char* table = kind == VariantKind::BodyFabric ? "ItemSize1" : kind == VariantKind::PillowFabric ? "ItemSize2" : "ItemColor";
    const char* skuColumn = kind == VariantKind::BodyFabric ? "Size1ID" : kind == VariantKind::PillowFabric ? "Size2ID" : "ColorID";
    // A variant is listed only when an active SKU of the style uses it and it is mapped to the
    // style's item category. A NULL InActive counts as active. The map table and its column are
    // named after the variant table, e.g. ItemSize1CategoryMap.ItemSize1ID.
    const QString sql =
        QStringLiteral("SELECT ID, Name FROM %1 WHERE ID IN (SELECT %2 FROM ItemDetail WHERE ItemID = :s AND "
                       "COALESCE(InActive, 0) = 0) AND ID IN (SELECT %1ID FROM %1CategoryMap WHERE CategoryID = "
                       "(SELECT CategoryID FROM Item WHERE ID = :s)) ORDER BY Name, ID")
            .arg(QLatin1String(table), QLatin1String(skuColumn));
    std::vector<Choice> out;
    for (const Row& r : db.all(sql, {{":s", style}}))
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1))});
    return out;
}

// ---------------------------------------------------------------------------

namespace {

// The categories' average rates per hour, in the order of the CASE.
const std::pair<const char*, const char*> kHourRates[] = {
    {"Blow/Fill Ticket", "ARPHBlowfill"}, {"Bundler Ticket", "ARPHBundler"}, {"Cushion Ticket", "ARPHCushion"},
    {"Cutter Ticket", "ARPHCutter"},      {"Pillow Turn", "ARPHPillowTurn"}, {"Sew Ticket", "ARPHSew"},
    {"Sew Arm", "ARPHSewArm"},            {"Sew Back", "ARPHSewBack"},       {"Sew Cush", "ARPHSewCush"},
    {"Sew Flat", "ARPHSewFlat"},          {"Sew Ott", "ARPHSewOtt"},         {"Sew Prep", "ARPHSewPrep"},
    {"Sew Sack", "ARPHSewSack"},          {"Sew Seat", "ARPHSewSeat"},       {"Sew Toss", "ARPHSewToss"},
    {"Sew Zip", "ARPHSewZip"},            {"Spread Ticket", "ARPHSpread"},   {"Frames", "ARPHFrame"},
    {"Sub Up", "ARPHSubup"},              {"T-Nut", "ARPHTNut"},             {"Clip", "ARPHClip"},
    {"Upholstery", "ARPHUpholstery"},     {"Shipper", "ARPHShipper"},        {"Checker", "ARPHChecker"},
    {"Stager", "ARPHStager"},
};

} // namespace

LaborCosting ScheduleLaborCosting(Db& db, const QDate& from, const QDate& to, const QList<qint64>& lineIds)
{
    LaborCosting out;
    // No lines means no query at all, so no empty IN list is ever built.
    if (lineIds.isEmpty())
        return out;
    const Dialect& d = db.dialect();
    const QString scheduled = QStringLiteral(" FROM ScheduleItems LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID");
    // The same date range and line filter end every part of the union. It is appended after a
    // WHERE or an AND that each part supplies.
    const QString when = QStringLiteral(" Schedule.ScheduleDate BETWEEN :from AND :to AND ") +
                         d.inList(QStringLiteral("ScheduleItems.LineID"), QStringLiteral(":lines"));
    const QString style = QStringLiteral(" LEFT JOIN Item ON ScheduleItems.ItemID = Item.ID");
    // Ends in "AND" so that the shared filter continues this WHERE.
    const QString frames = style + QStringLiteral(
        " LEFT JOIN BOMItemLinkEng ON Item.ID = BOMItemLinkEng.ItemID LEFT JOIN BOMItem ON BOMItemLinkEng.BOMItemID = "
        "BOMItem.ID LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID WHERE BOMItemCategory.Name "
        "LIKE 'FRAME%' AND");
    const QString category = style + QStringLiteral(" LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID WHERE");
    // Frame labour is the BOM item's per-piece rate times scheduled quantity times the frame
    // quantity in the style's engineering BOM. The numbers order these three lines after Frames.
    auto frameRate = [&](int order, const char* name, const char* rate) {
        return QStringLiteral("SELECT %1 AS OrderBy, '%2' AS Category, COALESCE(SUM(COALESCE(BOMItem.%3, 0) * "
                              "ScheduleItems.Qty * BOMItemLinkEng.Qty), 0) AS Cost")
                   .arg(order)
                   .arg(QLatin1String(name), QLatin1String(rate)) +
               scheduled + frames + when;
    };
    QStringList parts;
    // One row per ticket type. Definitions join on style only, so every definition of the style
    // counts once per scheduled unit, whatever the schedule item's fabrics or pattern. Schedule
    // items whose style has no definition are dropped.
    parts << QStringLiteral("SELECT 10 AS OrderBy, BundleTicketDefinition.TicketType AS Category, "
                            "COALESCE(SUM(COALESCE(BundleTicketDefinition.Rate, 0) * ScheduleItems.Qty), 0) AS Cost") +
                 scheduled +
                 QStringLiteral(" LEFT JOIN BundleTicketDefinition ON ScheduleItems.ItemID = "
                                "BundleTicketDefinition.StyleID WHERE BundleTicketDefinition.ID IS NOT NULL AND") +
                 when + QStringLiteral(" GROUP BY BundleTicketDefinition.TicketType")
          << QStringLiteral("SELECT 50, 'Frames', COALESCE(SUM(COALESCE(Item.FrameRate, 0) * ScheduleItems.Qty), 0)") +
                 scheduled + style + QStringLiteral(" WHERE") + when
          << frameRate(60, "Sub Up", "SubUpRate") << frameRate(61, "T-Nut", "TNutRate")
          << frameRate(62, "Clip", "ClipRate")
          << QStringLiteral("SELECT 70, 'Upholstery', COALESCE(SUM(COALESCE(ItemDetail.UpholsteryRate, 0) * "
                            "ScheduleItems.Qty), 0)") +
                 scheduled +
                 QStringLiteral(" LEFT JOIN ItemDetail ON ScheduleItems.ItemID = ItemDetail.ItemID AND "
                                "ScheduleItems.Size1ID = ItemDetail.Size1ID AND ScheduleItems.Size2ID = "
                                "ItemDetail.Size2ID AND ScheduleItems.ColorID = ItemDetail.ColorID WHERE") +
                 when
          << QStringLiteral("SELECT 80, 'Shipper', COALESCE(SUM(COALESCE(ItemCategory.ShipperRate, 0) * "
                            "ScheduleItems.Qty), 0)") +
                 scheduled + category + when
          << QStringLiteral("SELECT 81, 'Checker', COALESCE(SUM(COALESCE(ItemCategory.CheckerRate, 0) * "
                            "ScheduleItems.Qty), 0)") +
                 scheduled + category + when
          << QStringLiteral("SELECT 82, 'Stager', COALESCE(SUM(COALESCE(Item.FrameRate, 0) * ScheduleItems.Qty), 0)") +
                 scheduled + style + QStringLiteral(" WHERE") + when;
    // Hours are cost divided by the category's ARPH column. NULLIF turns a zero rate into a NULL
    // result instead of a division by zero. A category absent from kHourRates matches no WHEN and
    // gets NULL hours.
    QString hours = QStringLiteral(" CASE");
    for (const auto& [name, column] : kHourRates)
        hours += QStringLiteral(" WHEN Category = '%1' THEN Cost * 1.0 / NULLIF(%2, 0)")
                     .arg(QLatin1String(name), QLatin1String(column));
    // The union is cross-joined with CostingSetup so the CASE can read its ARPH columns. With no
    // setup row the result is empty, and with several rows every line repeats once per row.
    const QString sql = QStringLiteral("SELECT Category, Cost,") + hours +
                        QStringLiteral(" END AS Labor FROM (") + parts.join(QStringLiteral(" UNION ALL ")) +
                        QStringLiteral(") T, CostingSetup ORDER BY OrderBy, Category");
    // The line IDs are bound as one list parameter, which the dialect's inList expands.
    for (const Row& r : db.all(sql, {{":from", from}, {":to", to}, {":lines", QVariant::fromValue(SqlList::ids(lineIds))}})) {
        LaborLine l{CStr(r.value("Category")), r.value("Cost").toDouble(), r.value("Labor")};
        // Non-null hours are turned into a plain double. Null hours stay null on the line and add
        // 0 to totalHours.
        if (!l.hours.isNull())
            l.hours = l.hours.toDouble();
        out.totalCost += l.cost;
        out.totalHours += l.hours.toDouble();
        out.lines.push_back(std::move(l));
    }
    return out;
}

} // namespace oe
