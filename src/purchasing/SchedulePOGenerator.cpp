/*
 * Works out what the scheduled units of a date range need of one raw-material category, and turns
 * the rows a user gives a PO quantity into purchase orders. ScheduleRequirements runs one grouped
 * query over both bills and sorts the rows by date and plant. FillRequirementGrid writes those
 * rows into the grid in GenCol order. The split, sum, sort and vendor-total helpers then edit or
 * read that grid. CreatePurchaseOrders reads the finished grid and writes orders, lines and
 * on-order postings in one transaction, so the cells written at fill time must keep the GenCol
 * positions every later step reads.
 */
#include "purchasing/SchedulePOGenerator.h"

#include "app/MainMod.h"
#include "materials/CombinedBOM.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/SharedProcs.h"
#include "stock/Stock.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace oe::purchasing {

namespace {

// Every data row gets this colour, split copies included.
constexpr VbColor LightYellow = RGB(255, 255, 128);

QString number(double v) { return CStr(v); }

// The schedule rows of the dates on the lines that count, each joined to
// the lines of one bill.
QString scheduleBranch(materials::Bill bill, const materials::BillColumns& cols)
{
    // The detail bill reaches the unit's variant through ItemDetail (item, both sizes and colour);
    // the engineering bill reaches the style through Item.
    const bool detail = bill == materials::Bill::Detail;
    // The parentheses make .arg fill only the chosen JOIN text, so the bill's SQL lands inside its
    // join and the WHERE text added after it is left alone.
    return QStringLiteral("SELECT S.ScheduleDate, Lines.Name AS LineName, SI.LineOrder, SI.Qty, BOM.BOMItemID, BOM.BOMItemName, "
                          "BOM.BOMQty, BOM.VendorID, BOM.VendorName, BOM.Cost, BOM.VendorPartNumber, BOM.TotalCost "
                          "FROM Schedule S JOIN ScheduleItems SI ON S.ID = SI.SchedID JOIN Lines ON SI.LineID = Lines.ID ") +
        (detail ? QStringLiteral("JOIN ItemDetail ID ON SI.ItemID = ID.ItemID AND SI.Size1ID = ID.Size1ID AND SI.Size2ID = ID.Size2ID "
                                 "AND SI.ColorID = ID.ColorID JOIN (%1) BOM ON BOM.ID = ID.AutoID ")
                : QStringLiteral("JOIN Item ON SI.ItemID = Item.ID JOIN (%1) BOM ON BOM.ID = Item.ID "))
            .arg(materials::BillLinesSql(bill, cols)) +
        QStringLiteral("WHERE S.ScheduleDate >= :start AND S.ScheduleDate <= :end AND Lines.InActive = 0 "
                       "AND Lines.PrintOrderSchedule = 1");
}

// Built once and kept in a static at its only caller; only the parameters change between calls.
QString requirementSql()
{
    materials::BillColumns cols;
    cols.preferredVendor = true;
    // COALESCE turns a missing name, quantity or total cost into '' or 0, but vendor name and ID
    // stay null, which the reader below turns into an empty name and ID 0.
    cols.columns = {QStringLiteral("COALESCE(BOMItem.Name, '') AS BOMItemName"),
                    QStringLiteral("COALESCE(L.Qty, 0) AS BOMQty"),
                    QStringLiteral("Vendor.Name AS VendorName"),
                    QStringLiteral("BOMItemVendor.Cost AS Cost"),
                    QStringLiteral("BOMItemCategory.Name AS CategoryName"),
                    QStringLiteral("BOMItemCategory.ID AS CategoryID"),
                    QStringLiteral("Vendor.ID AS VendorID"),
                    QStringLiteral("BOMItem.ID AS BOMItemID"),
                    QStringLiteral("BOMItemVendor.VendorPartNumber AS VendorPartNumber"),
                    QStringLiteral("COALESCE(BOMItemVendor.TotalCost, 0) AS TotalCost")};
    // The category is tested in each bill, so only its raw materials meet
    // the schedule; both tests hold for a raw material of an existing one.
    cols.where = QStringLiteral("BOMItem.CategoryID = :cat AND BOMItemCategory.ID = :cat");
    // A scheduled unit meets its detail lines and its style's engineering
    // lines; the two never merge, so they are added up side by side.
    return QStringLiteral("SELECT ScheduleDate, LineName, BOMItemID, BOMItemName, SUM(COALESCE(Qty, 0) * COALESCE(BOMQty, 0)) AS QtyNeeded, "
                          "VendorID, VendorName, COALESCE(Cost, 0) AS Cost, VendorPartNumber, MIN(LineOrder) AS LineOrderMin, "
                          "COALESCE(TotalCost, 0) AS TotalCost FROM (") +
        scheduleBranch(materials::Bill::Detail, cols) + QStringLiteral(" UNION ALL ") +
        scheduleBranch(materials::Bill::Engineering, cols) +
        QStringLiteral(") T WHERE BOMItemName <> '' "
                       "GROUP BY ScheduleDate, LineName, BOMItemID, BOMItemName, VendorID, VendorName, Cost, VendorPartNumber, TotalCost "
                       "ORDER BY ScheduleDate, LineName, MIN(LineOrder), BOMItemName, VendorName");
}

} // namespace

// ---- codes

QString PlantOfLine(const QString& lineName)
{
    for (const char* p : {"Plant 2", "Plant 3", "Plant 7", "Plant 8"})
        if (lineName.contains(QLatin1String(p), Qt::CaseInsensitive))
            return QString::fromLatin1(p);
    return QStringLiteral("Plant 1");
}

int PlantIDOf(const QString& plantName)
{
    if (plantName == QLatin1String("Plant 2"))
        return 2;
    if (plantName == QLatin1String("Plant 3"))
        return 4;
    if (plantName == QLatin1String("Plant 7"))
        return 7;
    if (plantName == QLatin1String("Plant 8"))
        return 8;
    return 1;
}

QString WeekDayCode(const QDate& date)
{
    // Qt numbers Monday 1 to Sunday 7, so modulo 7 moves Sunday to 0 and leaves the other days as
    // they are.
    const int weekday = date.dayOfWeek() % 7;  // Sunday 0
    const int jan1 = QDate(date.year(), 1, 1).dayOfWeek() % 7;
    // Shifting the day of the year by January 1's weekday aligns weeks to Sundays. For 12/11/2024,
    // day 346 and a Monday January 1 (1) give (345 + 1) / 7 + 1 = 50. January 1 itself always
    // gives week 1.
    const int week = (date.dayOfYear() - 1 + jan1) / 7 + 1;
    return QString::number(week) + QLatin1Char('-') + QString::number(weekday);
}

// ---- the query

std::vector<Requirement> ScheduleRequirements(Db& db, qint64 categoryId, const QDate& start, const QDate& end)
{
    // The SQL is built on the first call only; categoryId and the dates are bound on each call.
    static const QString sql = requirementSql();
    std::vector<Requirement> out;
    // The value indexes follow the SELECT list of requirementSql, so reordering that list shifts
    // every field read here.
    for (const Row& r : db.all(sql, {{":cat", categoryId}, {":start", start}, {":end", end}})) {
        Requirement q;
        q.ScheduleDate = toDate(r.value(0));
        q.LineName = r.value(1).toString();
        // The plant is derived here, not in SQL, which is why the query cannot order by it and the
        // stable sort below does.
        q.PlantName = PlantOfLine(q.LineName);
        q.BOMItemID = r.value(2).toLongLong();
        q.BOMItemName = r.value(3).toString();
        q.QtyNeeded = r.value(4).toDouble();
        q.VendorID = r.value(5).toLongLong();
        q.VendorName = r.value(6).toString();
        q.Cost = r.value(7).toDouble();
        q.VendorPartNumber = r.value(8).toString();
        q.LineOrderMin = r.value(9).toLongLong();
        q.TotalCost = r.value(10).toDouble();
        out.push_back(std::move(q));
    }
    // The plant follows from the line's name, so sorting by it keeps each
    // plant's lines in the query's order.
    std::stable_sort(out.begin(), out.end(), [](const Requirement& a, const Requirement& b) {
        if (a.ScheduleDate != b.ScheduleDate)
            return a.ScheduleDate < b.ScheduleDate;
        return a.PlantName < b.PlantName;
    });
    return out;
}

// ---- the grids

void LayoutRequirementGrid(Grid& g)
{
    for (int c = 0; c < GenCol::Count; ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    g.setColHidden(GenCol::BOMItemID, true);
    g.setColHidden(GenCol::VendorID, true);
    for (int c : {GenCol::PriceEach, GenCol::PriceExt, GenCol::TotalCostEach, GenCol::TotalCostExt})
        g.setColFormat(c, QStringLiteral("$#,###.##"));
    // AutoSize runs after the cells, hidden columns and formats are in place, so widths fit the
    // finished content.
    g.AutoSize(0, GenCol::Count - 1);
    g.setFixedRows(1);
    g.setFixedCols(0);
}

void FillRequirementGrid(Grid& g, const std::vector<Requirement>& rows)
{
    // Redraw stays off for the whole fill and comes back on after the layout.
    g.setRedraw(false);
    g.setRows(0);
    g.setCols(GenCol::Count);
    // With no fixed rows the heading goes in as ordinary row 0; the layout makes it the fixed row
    // afterwards.
    g.setFixedRows(0);
    // The seventeen headings sit in GenCol order, which every later grid reader relies on.
    g.AddCells({QStringLiteral("Date"), QStringLiteral("Plant"), QStringLiteral("Line"), QStringLiteral("BOM Item ID"),
                QStringLiteral("BOM Item"), QStringLiteral("Qty Needed"), QStringLiteral("PO Qty"), QStringLiteral("Vendor ID"),
                QStringLiteral("Vendor Name"), QStringLiteral("Price Each"), QStringLiteral("Price Ext."), QStringLiteral("Vendor PN"),
                QStringLiteral("Run Order"), QStringLiteral("Total Cost Each"), QStringLiteral("Total Cost Ext"), QStringLiteral("Sched"),
                QStringLiteral("Plant ID")});
    g.reserveRows(int(rows.size()) + 1);
    for (const Requirement& r : rows) {
        // PO Qty is left empty for the user to fill. Vendor ID 0 becomes an empty cell, which
        // Create later reports as a row without a vendor. Price Ext. is Cost times Qty Needed: 2.5
        // and 40 give 100.
        g.AddCells({Format(r.ScheduleDate, QStringLiteral("Short Date")), r.PlantName, r.LineName, QString::number(r.BOMItemID),
                    r.BOMItemName, number(r.QtyNeeded), QString(), r.VendorID ? QString::number(r.VendorID) : QString(),
                    r.VendorName, number(r.Cost), number(r.Cost * r.QtyNeeded), r.VendorPartNumber,
                    QString::number(r.LineOrderMin), number(r.TotalCost), number(r.TotalCost * r.QtyNeeded),
                    WeekDayCode(r.ScheduleDate), QString::number(PlantIDOf(r.PlantName))});
        // AddCells without a position appends, so the new row is the last one.
        const int row = g.Rows() - 1;
        g.setCellBackColor(row, 0, row, GenCol::Count - 1, LightYellow);
    }
    LayoutRequirementGrid(g);
    g.setRedraw(true);
}

void LayoutVendorTotals(Grid& totals)
{
    for (int c = 0; c < TotalsCol::Count; ++c) {
        totals.setColAlignment(c, GridAlign::Center);
        totals.setFixedAlignment(c, GridAlign::Center);
    }
    // Totals rows added here leave the item and part-number cells empty, so those columns are
    // hidden.
    for (int c : {TotalsCol::VendorID, TotalsCol::BOMItemID, TotalsCol::BOMItem, TotalsCol::VendorPN})
        totals.setColHidden(c, true);
    totals.AutoSize(0, TotalsCol::Count - 1);
    totals.setFixedRows(1);
    totals.setFixedCols(0);
}

void ResetVendorTotals(Grid& totals)
{
    totals.setRows(0);
    totals.setCols(TotalsCol::Count);
    totals.setFixedRows(0);
    totals.AddCells({QStringLiteral("Vendor ID"), QStringLiteral("Vendor Name"), QStringLiteral("BOM Item ID"),
                     QStringLiteral("BOM Item"), QStringLiteral("Qty"), QStringLiteral("Vendor PN")});
    LayoutVendorTotals(totals);
}

void AddToVendorTotal(Grid& totals, const QString& vendorId, const QString& vendorName, double qty, bool appendMissing)
{
    // Row 0 is the heading; only the first row with the vendor's ID text is touched.
    for (int r = 1; r < totals.Rows(); ++r) {
        if (totals.TextMatrix(r, TotalsCol::VendorID) != vendorId)
            continue;
        const double now = ToDouble(totals.TextMatrix(r, TotalsCol::Qty)) + qty;
        // A total brought exactly to 0 removes the row: 12 followed by -12 takes the vendor out.
        if (now == 0)
            totals.RemoveItem(r);
        else
            totals.setTextMatrix(r, TotalsCol::Qty, number(now));
        // The scan stops at the first match whether the row was updated or removed.
        return;
    }
    // Without appendMissing, an amount for a vendor with no row is dropped.
    if (appendMissing)
        totals.AddCells({vendorId, vendorName, QString(), QString(), number(qty), QString()});
}

bool SplitRequirementRow(Grid& g, int row, const QString& splitQty)
{
    // The heading row and rows past the end cannot be split.
    if (row < 1 || row >= g.Rows())
        return false;
    if (!IsNumeric(splitQty))
        return false;
    const double needed = ToDouble(g.TextMatrix(row, GenCol::QtyNeeded));
    const qint64 wholeSplit = CInt(ToDouble(splitQty));
    // Both sides are compared as whole numbers. With 10 needed, "2.5" gives CInt 2, so the split
    // passes and the row keeps 7.5. With 7.5 needed, "7.6" rounds to 8, which is not below 8, so
    // it is refused.
    if (!(wholeSplit > 0 && wholeSplit < CInt(needed)))
        return false;
    QStringList cells;
    for (int c = 0; c < g.Cols(); ++c)
        cells << (c == GenCol::QtyNeeded ? splitQty : g.TextMatrix(row, c));
    // Inserting at row + 1 puts the copy directly below the original.
    g.AddCells(cells, row + 1);
    g.setCellBackColor(row + 1, 0, row + 1, g.Cols() - 1, LightYellow);
    // The row keeps what the copy does not take, fractions included.
    g.setTextMatrix(row, GenCol::QtyNeeded, number(needed - ToDouble(splitQty)));
    return true;
}

qint64 QtyNeededSum(const Grid& g, int from, int to)
{
    qint64 sum = 0;
    // The start is clamped past the heading and the end to the last row. Rounding after each step
    // means rows of 0.4, 0.4 and 0.4 sum to 0, not 1.
    for (int r = std::max(from, 1); r <= to && r < g.Rows(); ++r)
        sum = CInt(double(sum) + ToDouble(g.TextMatrix(r, GenCol::QtyNeeded)));
    return sum;
}

void SortForCreate(Grid& g)
{
    // A stable sort of the plants, then of the vendors.
    g.Sort(GenCol::Plant);
    // The last sort becomes the primary key, so rows of one vendor keep the plant order the first
    // sort gave them.
    g.Sort(GenCol::VendorID);
}

// ---- Create

QString AutoEntryNote(qint64 poId)
{
    // The note carries the order's ID and the current user.
    return QStringLiteral("PO Entry Auto: ") + QString::number(poId) + QLatin1Char(' ') + MainMod::CurrentUserName;
}

QString CreateCompleteText(qint64 count) { return QString::number(count) + QStringLiteral(" POs were created. Process Complete."); }

CreateOutcome CreatePurchaseOrders(Db& db, const Grid& g, const QDate& poDate, const QDate& dueDate)
{
    struct Line {
        int row;
        qint64 item;
        double qty;
    };
    struct Order {
        qint64 vendor;
        QString plant;
        std::vector<Line> lines;
    };
    CreateOutcome result;
    // Orders by vendor and plant, in the order they first come; lines in
    // grid order.
    std::vector<Order> orders;
    // Maps a vendor and plant text (matched exactly) to its position in orders, so orders keep the
    // order in which they are first seen.
    std::map<std::pair<qint64, QString>, size_t> index;
    for (int r = 1; r < g.Rows(); ++r) {
        const double qty = ToDouble(g.TextMatrix(r, GenCol::POQty));
        // A row whose PO Qty reads as 0 is not ordered and is not reported.
        if (qty == 0)
            continue;
        double vendorNumber = 0;
        const QString vendorText = g.TextMatrix(r, GenCol::VendorID).trimmed();
        // The vendor cell must parse as a whole number of at least 1: "0", "12.5" or text
        // ParsePlainNumber rejects put the row in NoVendorRows.
        if (!ParsePlainNumber(vendorText, &vendorNumber) || vendorNumber < 1 || vendorNumber != std::floor(vendorNumber)) {
            result.NoVendorRows.push_back(r);
            continue;
        }
        const qint64 vendor = qint64(vendorNumber);
        const QString plant = g.TextMatrix(r, GenCol::Plant);
        const auto key = std::make_pair(vendor, plant);
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.emplace(key, orders.size()).first;
            orders.push_back({vendor, plant, {}});
        }
        orders[it->second].lines.push_back({r, WholeVal(g.TextMatrix(r, GenCol::BOMItemID)), qty});
    }
    // Stable, so the orders of one vendor keep their first-seen plant order.
    std::stable_sort(orders.begin(), orders.end(), [](const Order& a, const Order& b) { return a.vendor < b.vendor; });

    // The orders are built in out and moved into result only as the lambda's last step, so result
    // carries Count and OrderedRows only when every write before it ran.
    db.transact([&] {
        CreateOutcome out;
        // Copied in so the move at the end keeps the rows without a vendor.
        out.NoVendorRows = result.NoVendorRows;
        struct Posting {
            qint64 item;
            double qty;
            qint64 po;
        };
        std::vector<Posting> postings;
        const QDate today = Clock::today();
        for (const Order& o : orders) {
            // Each order got a line when it was created, so front() exists; Sched and PlantID come
            // from the order's first grid row.
            const int first = o.lines.front().row;
            // The sum of Price Ext. is written as both Subtotal and Total, with Freight and Misc
            // at 0.
            double total = 0;
            for (const Line& l : o.lines)
                total += ToDouble(g.TextMatrix(l.row, GenCol::PriceExt));
            const qint64 po = db.insert(
                QStringLiteral("INSERT INTO PurchaseOrder (EnteredDate, EnteredBy, Status, TrackNumber, VendorID, PODate, ShipDate, "
                               "Freight, Misc, Subtotal, Total, ETA, Memo, PlantNumber, Schedule, PlantID) "
                               "VALUES (:d, :by, 'Open', '', :v, :pd, :sd, 0, 0, :t, :t, '', 'Auto Generated', :pn, :sch, :plant)"),
                {{":d", today},
                 {":by", MainMod::CurrentUserName},
                 {":v", o.vendor},
                 {":pd", poDate},
                 {":sd", dueDate},
                 {":t", total},
                 {":pn", o.plant},
                 {":sch", g.TextMatrix(first, GenCol::Sched)},
                 {":plant", WholeVal(g.TextMatrix(first, GenCol::PlantID))}});
            ++out.Count;
            // Line numbers restart at 1 for each order.
            qint64 lineNumber = 0;
            for (const Line& l : o.lines) {
                const auto cell = [&](int c) { return g.TextMatrix(l.row, c); };
                db.exec(QStringLiteral("INSERT INTO PurchaseOrderItems (POID, Row, ItemID, ItemName, VendorPartNumber, Quantity, "
                                       "Received, PriceEach, PriceExt) VALUES (:po, :row, :item, :name, :pn, :q, 0, :pe, :px)"),
                        {{":po", po},
                         {":row", ++lineNumber},
                         {":item", l.item},
                         {":name", cell(GenCol::BOMItem)},
                         {":pn", cell(GenCol::VendorPN) + QStringLiteral(" (") + cell(GenCol::Date) + QStringLiteral(" - ") +
                              cell(GenCol::Line) + QStringLiteral(")")},
                         {":q", l.qty},
                         {":pe", ToDouble(cell(GenCol::PriceEach))},
                         {":px", ToDouble(cell(GenCol::PriceExt))}});
                // Postings wait until every order and line is written, then run sorted.
                postings.push_back({l.item, l.qty, po});
                out.OrderedRows.push_back(l.row);
            }
        }
        // One posting per line; taken in raw-material order so that two
        // workstations creating at once lock the materials in one order.
        std::stable_sort(postings.begin(), postings.end(), [](const Posting& a, const Posting& b) { return a.item < b.item; });
        for (const Posting& p : postings)
            stock::AddBOMOnOrder(db, p.item, p.qty, AutoEntryNote(p.po));
        result = std::move(out);
    });
    // Grouping by vendor reorders the rows, so they are sorted back into ascending grid order
    // here.
    std::sort(result.OrderedRows.begin(), result.OrderedRows.end());
    return result;
}

} // namespace oe::purchasing
