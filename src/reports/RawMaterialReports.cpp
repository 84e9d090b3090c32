/*
 * Builds three raw-material reports from orders and schedules through the bills of materials. The
 * first gives what each active raw material needs in the coming week, the week after and later,
 * set against its stock, optionally for one plant. The second gives the open order lines whose
 * bills use a raw material, with their schedule, and the third gives one customer's open needs per
 * raw material. The first two run one SQL branch per bill, detail and engineering, joined by
 * bothBills, using the materials helpers for a bill's lines and their order lines; the customer
 * report reads the detail bill only. The registration at the end also calls the other raw-material
 * source groups.
 */
#include "reports/RawMaterialReports.h"
#include "reports/StockReportRules.h"

#include "materials/CombinedBOM.h"
#include "runtime/Clock.h"

namespace oe::reports {

using namespace stock;

namespace {

using materials::Bill;

// Lines whose names begin so make stock, not orders.
const char* const kStockLinePattern = "Stock%";
// Schedules before this day are not counted as needs.
const QDate kFirstCountedSchedule(2021, 1, 1);

// A SKU's order lines from a bill's lines (BOM): the detail bill meets its
// one SKU, the engineering bill every SKU of its style.
QString billToOrderLines(Bill bill) { return materials::BillToOrderLinesSql(bill); }

// Both bills, each joined on its own key, as one row set.
QString bothBills(const std::function<QString(Bill)>& branch)
{
    // UNION ALL means a raw material found on both bills of one SKU counts once from each; the
    // branch must give the same columns for either bill.
    return branch(Bill::Detail) + QStringLiteral(" UNION ALL ") + branch(Bill::Engineering);
}

// The order line's open quantity is the ordered quantity less the shipped quantity, with nulls
// read as 0; for example, 10 ordered and 4 shipped gives 6.
const char* const kOpenQty = "COALESCE(OrderItems.Quantity, 0) - COALESCE(OrderItems.Shipped, 0)";
// Each name is coalesced to a blank before the ' | ' joins, so one missing name cannot make the
// whole description null.
const char* const kItemDesc = "COALESCE(OrderItems.ItemName, '') || ' | ' || COALESCE(OrderItems.Size1, '') || ' | ' ||"
                              " COALESCE(OrderItems.Size2, '') || ' | ' || COALESCE(OrderItems.Color, '')";

QString scheduleText(const Dialect& d)
{
    // A line with no schedule row (left-joined, so ScheduleItems.ID is null) shows the bound
    // :notScheduled text; a scheduled line shows its schedule date as text.
    return QStringLiteral("CASE WHEN ScheduleItems.ID IS NULL THEN :notScheduled ELSE %1 END")
        .arg(DateTextSql(d, QStringLiteral("Schedule.ScheduleDate")));
}

// These are left joins, so unscheduled lines stay; a line split over several schedule rows appears
// once per row.
const char* const kScheduleJoins = " LEFT JOIN ScheduleItems ON ScheduleItems.OrderID = OrderItems.OrderID"
                                   " AND ScheduleItems.OrderRow = OrderItems.Row"
                                   " LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID";

Params orderParams()
{
    // Binds the three names that scheduleText and both order filters use, with their texts taken
    // from the stock rules.
    return {{QStringLiteral(":void"), QString::fromLatin1(kVoidStatus)},
            {QStringLiteral(":closed"), QString::fromLatin1(kClosedStatus)},
            {QStringLiteral(":notScheduled"), QString::fromLatin1(kNotScheduled)}};
}

} // namespace

// Lists each active raw material that passes the filters, with its stock summed over locations (or
// one plant's), its preferred vendor's costs, and its needs in three date windows.
Table RawMaterialRequirementsRows(Db& db, const QString& rawMaterialId, const QString& nameFragment,
                                  const QString& categoryId, const QString& plantId)
{
    const Dialect& d = db.dialect();
    Params p;
    QStringList billWhere;
    // Each filter is applied twice: once inside the bill lines, so needs are summed only for
    // matching raw materials, and again on the outer query below, which shares the same bound
    // names.
    if (!categoryId.isEmpty()) {
        billWhere << QStringLiteral("BOMItem.CategoryID = :cat");
        p.push_back({QStringLiteral(":cat"), RequiredId(categoryId)});
    }
    if (!rawMaterialId.isEmpty()) {
        billWhere << QStringLiteral("L.BOMItemID = :mat");
        p.push_back({QStringLiteral(":mat"), RequiredId(rawMaterialId)});
    }
    if (!nameFragment.isEmpty()) {
        billWhere << QStringLiteral("COALESCE(BOMItem.Name, '') LIKE :name");
        p.push_back({QStringLiteral(":name"), d.containsPattern(nameFragment)});
    }
    materials::BillColumns cols;
    cols.columns = {QStringLiteral("L.BOMItemID AS BOMItemID"), QStringLiteral("COALESCE(L.Qty, 0) AS BOMQty")};
    cols.where = billWhere.join(QStringLiteral(" AND "));
    QString plantLines, plantStock;
    // With a plant, needs count only schedule rows on that plant's lines, and stock counts only
    // that plant's location rows; the one :plant name serves both.
    if (!plantId.isEmpty()) {
        plantLines = QStringLiteral(" AND ScheduleItems.LineID IN (SELECT ID FROM Lines WHERE PlantID = :plant)");
        plantStock = QStringLiteral(" WHERE LocationID = :plant");
        p.push_back({QStringLiteral(":plant"), RequiredId(plantId)});
    }
    // Each schedule row needs what it has left to cut: its own quantity
    // (the line's when it has none) less its cut quantity, so a line split
    // over two schedule rows counts each part once.
    const QString uncut = QStringLiteral("COALESCE(ScheduleItems.Qty, OrderItems.Quantity, 0) - COALESCE(ScheduleItems.QtyCut, 0)");
    // One bill's needs are the uncut quantity times the bill quantity for each schedule row, dated
    // by its schedule. The branch keeps orders that are not void (a null status counts as not
    // void), lines not named like the stock pattern, schedules from kFirstCountedSchedule on, and
    // rows with something left to cut. For example, a row of 10 with 4 cut and a bill of 1.5 needs
    // 9.
    auto branch = [&](Bill bill) {
        return QStringLiteral("SELECT BOM.BOMItemID, Schedule.ScheduleDate AS Day, (%1) * BOM.BOMQty AS Need FROM (%2) BOM")
                   .arg(uncut, materials::BillLinesSql(bill, cols))
            + billToOrderLines(bill)
            + QStringLiteral(" JOIN ScheduleItems ON ScheduleItems.OrderID = OrderItems.OrderID AND ScheduleItems.OrderRow = OrderItems.Row"
                             " JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID JOIN Lines ON ScheduleItems.LineID = Lines.ID"
                             " WHERE COALESCE(Orders.Status, '') <> :void AND NOT Lines.Name LIKE :stockLine"
                             " AND Schedule.ScheduleDate >= :firstSchedule AND ")
            + uncut + QStringLiteral(" > 0") + plantLines;
    };
    // The three windows start from the date that Clock::serverNow gives for this database.
    const QDate today = Clock::serverNow(db).date();
    p.push_back({QStringLiteral(":void"), QString::fromLatin1(kVoidStatus)});
    p.push_back({QStringLiteral(":stockLine"), QString::fromLatin1(kStockLinePattern)});
    p.push_back({QStringLiteral(":firstSchedule"), kFirstCountedSchedule});
    p.push_back({QStringLiteral(":today"), today});
    // The windows run from today through today+7, from today+8 through today+14, and from today+15
    // on. For example, with today the 1st they are the 1st to 8th, the 9th to 15th, and the 16th
    // on. Needs dated before today fall into none of them.
    p.push_back({QStringLiteral(":week"), today.addDays(7)});
    p.push_back({QStringLiteral(":nextWeek"), today.addDays(8)});
    p.push_back({QStringLiteral(":twoWeeks"), today.addDays(14)});
    p.push_back({QStringLiteral(":later"), today.addDays(15)});
    // Stock and needs are each grouped to one row per raw material before the join, so neither
    // multiplies the other; a raw material with neither shows zeros.
    const QString sql =
        QStringLiteral("SELECT BOMItem.ID AS ItemID, COALESCE(Stock.Quantity, 0) AS Quantity, COALESCE(Stock.SpokenFor, 0) AS SpokenFor,"
                       " COALESCE(Stock.OnOrder, 0) AS OnOrder, BOMItem.Name AS ItemName, BOMItem.ReorderPoint, BOMItem.BinLocation,"
                       " BOMItem.InActive AS Inactive, BOMItem.CategoryID, BOMItem.EnteredDate AS ItemEnteredDate,"
                       " BOMItem.EnteredBy AS ItemEnteredBy, BOMItemCategory.Name AS CategoryName, BOMItem.ColorCode,"
                       " BOMItemVendor.Cost AS VendorCost, BOMItemVendor.LandedCost AS VendorLandedCost, Vendor.Name AS VendorName,"
                       " BOMItemVendor.VendorPartNumber, COALESCE(BOMItemVendor.SurchargePercent, 0) AS SurchargePercent,"
                       " COALESCE(BOMItemVendor.TotalCost, 0) AS TotalCost, COALESCE(R.Requirements1, 0) AS Requirements1,"
                       " COALESCE(R.Requirements2, 0) AS Requirements2, COALESCE(R.Requirements3, 0) AS Requirements3"
                       " FROM BOMItem LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID")
        + materials::PreferredVendorJoin(QStringLiteral("BOMItem.ID"))
        + QStringLiteral(" LEFT JOIN (SELECT BOMItemID, SUM(Quantity) AS Quantity, SUM(SpokenFor) AS SpokenFor, SUM(OnOrder) AS OnOrder"
                         " FROM BOMItemLocation%1 GROUP BY BOMItemID) Stock ON Stock.BOMItemID = BOMItem.ID"
                         " LEFT JOIN (SELECT BOMItemID,"
                         " SUM(CASE WHEN Day >= :today AND Day <= :week THEN Need ELSE 0 END) AS Requirements1,"
                         " SUM(CASE WHEN Day >= :nextWeek AND Day <= :twoWeeks THEN Need ELSE 0 END) AS Requirements2,"
                         " SUM(CASE WHEN Day >= :later THEN Need ELSE 0 END) AS Requirements3"
                         " FROM (%2) N GROUP BY BOMItemID) R ON R.BOMItemID = BOMItem.ID")
              .arg(plantStock, bothBills(branch));
    ReportQuery q(db, sql);
    // Every parameter is bound with this first condition. A null InActive counts as active.
    q.where(QStringLiteral("COALESCE(BOMItem.InActive, 0) = 0"), p);
    // These conditions repeat the filters on the raw material itself, so a matching raw material
    // that no bill uses still lists, with zero needs.
    if (!categoryId.isEmpty())
        q.where(QStringLiteral("BOMItem.CategoryID = :cat"));
    if (!rawMaterialId.isEmpty())
        q.where(QStringLiteral("BOMItem.ID = :mat"));
    if (!nameFragment.isEmpty())
        q.where(QStringLiteral("BOMItem.Name LIKE :name"));
    return q.tail(QStringLiteral("ORDER BY BOMItemCategory.Name, BOMItem.Name")).rows();
}

// Lists the open order lines (not void or closed, with a nonzero open quantity) whose bill uses a
// raw material, once per schedule row, with the preferred vendor's name and part number.
Table BOMSODetailRows(Db& db, const QString& rawMaterialId, const QString& vendorId)
{
    const Dialect& d = db.dialect();
    Params p = orderParams();
    materials::BillColumns cols;
    cols.columns = {QStringLiteral("L.BOMItemID AS BOMItemID"), QStringLiteral("COALESCE(BOMItem.Name, '') AS BOMItemName"),
                    QStringLiteral("COALESCE(L.Qty, 0) AS BOMQty"), QStringLiteral("BOMItemCategory.Name AS CategoryName")};
    // The vendor is the raw material's preferred one; asked for one vendor,
    // its preferred link of that vendor.
    QString vendorCondition;
    // A raw material filter takes precedence, and the vendor is then ignored. Given only a vendor,
    // the preferred-vendor join is limited to that vendor, and rows without such a link are
    // dropped by the branch.
    if (!rawMaterialId.isEmpty()) {
        cols.where = QStringLiteral("L.BOMItemID = :mat");
        p.push_back({QStringLiteral(":mat"), RequiredId(rawMaterialId)});
    } else if (!vendorId.isEmpty()) {
        vendorCondition = QStringLiteral("P.VendorID = :vendor");
        p.push_back({QStringLiteral(":vendor"), RequiredId(vendorId)});
    }
    // The scheduled quantity falls back to the line's quantity when there is no schedule row or it
    // has no quantity. QtyNeeded multiplies this value, while Pieces is the open quantity; for
    // example, 10 ordered, 2 shipped, 6 scheduled and a bill of 3 give a Pieces of 8 and a
    // QtyNeeded of 18.
    const QString schedQty = QStringLiteral("COALESCE(ScheduleItems.Qty, OrderItems.Quantity, 0)");
    // Without a vendor filter, the vendor columns are null for a raw material that has no
    // preferred link.
    auto branch = [&](Bill bill) {
        return QStringLiteral("SELECT Orders.ID, Customer.Name AS Customer, Orders.OrderDate, Orders.RequestedShipDate,"
                              " Orders.OrderNumber, Orders.Status, OrderItems.Row, %1 AS ItemDesc, %2 AS Pieces,"
                              " %3 * BOM.BOMQty AS QtyNeeded, %4 AS ScheduleDate, COALESCE(ScheduleItems.QtyCut, 0) AS QtyCut,"
                              " %3 AS SchedQty, Vendor.Name AS VendorName, BOM.BOMItemName, BOMItemVendor.VendorPartNumber,"
                              " BOM.CategoryName FROM (%5) BOM")
                   .arg(QLatin1String(kItemDesc), QLatin1String(kOpenQty), schedQty, scheduleText(d),
                        materials::BillLinesSql(bill, cols))
            + billToOrderLines(bill) + QStringLiteral(" LEFT JOIN Customer ON Orders.CustomerID = Customer.ID") + kScheduleJoins
            + materials::PreferredVendorJoin(QStringLiteral("BOM.BOMItemID"), vendorCondition)
            + QStringLiteral(" WHERE COALESCE(Orders.Status, '') NOT IN (:void, :closed) AND ") + kOpenQty + QStringLiteral(" <> 0")
            + (vendorCondition.isEmpty() ? QString() : QStringLiteral(" AND BOMItemVendor.ID IS NOT NULL"));
    };
    // The union is wrapped as one derived table so the ordering can use column positions; the 1 =
    // 1 condition is there only to bind p.
    return ReportQuery(db, QStringLiteral("SELECT * FROM (") + bothBills(branch) + QStringLiteral(") X"))
        .where(QStringLiteral("1 = 1"), p)
        .tail(QStringLiteral("ORDER BY 2, 1, 7"))  // customer, order, line
        .rows();
}

// Lists one customer's open order lines per raw material through the detail bill only, optionally
// for one category; QtyNeeded is the open quantity times the bill quantity.
Table BOMRequirementsByCustomerRows(Db& db, const QString& customerId, const QString& categoryId)
{
    const Dialect& d = db.dialect();
    ReportQuery q(db, QStringLiteral("SELECT BOMItemCategory.Name AS BOMCategoryName, BOMItem.Name AS BOMItem, Orders.ID,"
                                     " Customer.Name AS Customer, Orders.OrderDate, Orders.RequestedShipDate, Orders.OrderNumber,"
                                     " Orders.Status, OrderItems.Row, %1 AS ItemDesc, %2 AS Pieces,"
                                     " (%2) * COALESCE(BOMItemLink.Qty, 0) AS QtyNeeded, %3 AS ScheduleDate,"
                                     " COALESCE(ScheduleItems.QtyCut, 0) AS QtyCut"
                                     " FROM BOMItemLink JOIN ItemDetail ON ItemDetail.AutoID = BOMItemLink.ItemDetailAutoID"
                                     " JOIN OrderItems ON OrderItems.ItemID = ItemDetail.ItemID AND OrderItems.Size1ID = ItemDetail.Size1ID"
                                     " AND OrderItems.Size2ID = ItemDetail.Size2ID AND OrderItems.ColorID = ItemDetail.ColorID"
                                     " JOIN Orders ON OrderItems.OrderID = Orders.ID"
                                     " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                                     " LEFT JOIN BOMItem ON BOMItemLink.BOMItemID = BOMItem.ID"
                                     " LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID")
                                     .arg(QLatin1String(kItemDesc), QLatin1String(kOpenQty), scheduleText(d))
                          + kScheduleJoins);
    // Keeps a line only while its open quantity exceeds its cut quantity; for example, 10 ordered,
    // 2 shipped and 8 cut gives 8 > 8, so the line drops. The customer is required, and an empty
    // categoryId adds no category condition.
    q.where(QStringLiteral("COALESCE(Orders.Status, '') NOT IN (:void, :closed) AND ") + kOpenQty
                + QStringLiteral(" > COALESCE(ScheduleItems.QtyCut, 0)"),
            orderParams())
        .where(QStringLiteral("Orders.CustomerID = :customer"), {{QStringLiteral(":customer"), RequiredId(customerId)}})
        .id(categoryId, QStringLiteral("BOMItemCategory.ID"));
    return q.tail(QStringLiteral("ORDER BY BOMItemCategory.Name, BOMItem.Name, Customer.Name, Orders.OrderNumber, ItemDesc")).rows();
}

// plantCaption is only printed on the report, while plantId does the filtering.
void ShowRawMaterialRequirementsReport(Db& db, const QString& rawMaterialId, const QString& nameFragment,
                                       const QString& categoryId, const QString& plantId, const QString& plantCaption)
{
    ReportRun run;
    run.definition = QStringLiteral("crptRawMaterialRequirementsReport");
    run.texts = {{QStringLiteral("txtPlant"), plantCaption}};
    RunReport(db, run, [&](Db& d) { return RawMaterialRequirementsRows(d, rawMaterialId, nameFragment, categoryId, plantId); });
}

void ShowBOMSODetailReport(Db& db, const QString& rawMaterialId, const QString& vendorId)
{
    ReportRun run;
    run.definition = QStringLiteral("crptBOMSODetailReport");
    RunReport(db, run, [&](Db& d) { return BOMSODetailRows(d, rawMaterialId, vendorId); });
}

void ShowBOMRequirementsByCustomerReport(Db& db, const QString& customerId, const QString& categoryId)
{
    ReportRun run;
    run.definition = QStringLiteral("crptBOMRequirementsByCustomerReport");
    RunReport(db, run, [&](Db& d) { return BOMRequirementsByCustomerRows(d, customerId, categoryId); });
}

// Each source is registered with empty filters, except the customer report, which requires an ID
// and is given the text "1".
void RegisterRawMaterialReportSources()
{
    RegisterSource(QStringLiteral("crptRawMaterialRequirementsReport"),
                   [](Db& db) { return RawMaterialRequirementsRows(db, {}, {}, {}, {}); });
    RegisterSource(QStringLiteral("crptBOMSODetailReport"), [](Db& db) { return BOMSODetailRows(db, {}, {}); });
    RegisterSource(QStringLiteral("crptBOMRequirementsByCustomerReport"),
                   [](Db& db) { return BOMRequirementsByCustomerRows(db, QStringLiteral("1"), {}); });
    // The other raw-material groups are registered from here, so one call registers them all.
    RegisterRawMaterialStockReportSources();
    RegisterFabricUsageReportSources();
    RegisterBOMStructureReportSources();
}

} // namespace oe::reports
