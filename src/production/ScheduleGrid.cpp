/*
 * Builds and edits the multi-day schedule grid and writes it back. RefreshScheduleGrid lays out
 * one header row per day and active line, marked "-" or "+" in the Mark column, with that line's
 * schedule items beneath it. A non-empty Mark is what every routine here uses to tell a header
 * from an item. The edits (split, duplicate, delete, drag, stock insert) change rows in memory
 * only, and deletes collect item IDs for later. RefreshScheduleSummary copies each header's date
 * and line onto the rows under it and totals blocks and lines, and SaveSchedule writes the rows
 * whose snapshot in RowData no longer matches their cells.
 */
#include "production/ScheduleGrid.h"

#include "production/Lines.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace oe {

namespace {

// Title row texts indexed by SchedCol; the Mark column's title is empty.
const char* const kTitles[SchedCol::Count] = {
    "",          "Date", "Line",  "LineID", "Order",  "Style",  "StyleID",   "Body Fabric",         "Size1ID",
    "Pillow Fabric", "Size2ID", "Misc.", "ColorID", "Qty", "OrderID", "Row", "Customer/Order Info", "Notes",
    "Sched Item ID", "Run Time", "Run Time (Eff)", "Pattern #", "Ship Date", "Frame"};

// The columns the save writes, in the order the snapshot keeps them; the
// block's date comes first.
constexpr int kSavedCols[] = {SchedCol::LineID,  SchedCol::Order,   SchedCol::StyleID, SchedCol::Size1ID,
                              SchedCol::Size2ID, SchedCol::ColorID, SchedCol::Qty,     SchedCol::Notes,
                              SchedCol::OrderID, SchedCol::OrderRow};

QString text(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }

// Empty for a NULL or unreadable date rather than an invalid date's text.
QString dateText(const QVariant& v)
{
    const QDate d = toDate(v);
    return d.isValid() ? ScheduleDateText(d) : QString();
}

// Reads the M/d/yyyy form the grid writes, then the ISO form; an invalid date back means neither
// matched.
QDate parseDate(const QString& t)
{
    QDate d = QDate::fromString(t, QStringLiteral("M/d/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    return d;
}

// What the save compares: the block's date and the written cells.
QStringList snapshot(const Grid& g, int row, const QString& date)
{
    // The date first, then the cells of kSavedCols. SaveSchedule compares this list with RowData,
    // so a change to any saved cell or to the block's date marks the row for writing.
    QStringList s{date};
    for (int c : kSavedCols)
        s << g.TextMatrix(row, c);
    return s;
}

// This version rounds a fraction rather than refusing it: "7" gives 7, a blank gives a typed NULL,
// "2.5" gives 2 and "3.5" gives 4 (half to even). The Qty column is stored through it too.
QVariant idOrNull(const QString& t)
{
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    if (ok)
        return v;
    if (t.trimmed().isEmpty())
        return QVariant(QMetaType::fromType<qint64>());
    const double d = ToDouble(t);
    return qint64(RoundHalfEven(d, 0));
}

// These keys are appended after the date and line keys of the refresh query, so each choice sorts
// only within one day's line. Names fall back to '' and LineOrder to 0, so NULLs sort first, and
// SI.ID breaks ties. OrderNo sorts by customer, order and order row before the names.
QString sortClause(ScheduleSort sort)
{
    const QString names = QStringLiteral("COALESCE(Item.Name, ''), COALESCE(ItemSize1.Name, ''), "
                                         "COALESCE(ItemSize2.Name, ''), COALESCE(ItemColor.Name, ''), ");
    const QString runOrder = QStringLiteral("COALESCE(SI.LineOrder, 0), SI.ID");
    switch (sort) {
    case ScheduleSort::RunOrder: return runOrder;
    case ScheduleSort::Style: return names + runOrder;
    case ScheduleSort::Frame: return QStringLiteral("FrameName, ") + names + runOrder;
    case ScheduleSort::OrderNo: break;
    }
    return QStringLiteral("COALESCE(Customer.Name, ''), COALESCE(SI.OrderID, 0), COALESCE(SI.OrderRow, 0), ") + names +
           runOrder;
}

void addTitleRow(Grid& g)
{
    GridCells cells;
    for (const char* t : kTitles)
        cells << QString::fromLatin1(t);
    g.AddCells(std::move(cells));
}

} // namespace

// Month and day without leading zeros; parseDate reads this form back.
QString ScheduleDateText(const QDate& d) { return d.toString(QStringLiteral("M/d/yyyy")); }

// Seconds to hours, rounded half to even at two places: 5400 seconds give 1.50h.
QString HoursText(double seconds) { return Format(RoundHalfEven(seconds / 3600.0, 2), QStringLiteral("0.00")) + u'h'; }

// A row with an order shows as customer - number(ID-row), e.g. C - 17(5-2); one with no order ID
// shows as stock.
QString ScheduleOrderText(const QString& customer, const QString& orderNumber, const QString& orderId,
                          const QString& orderRow)
{
    if (orderId.isEmpty())
        return QStringLiteral("Stock");
    return customer + QStringLiteral(" - ") + orderNumber + u'(' + orderId + u'-' + orderRow + u')';
}

// Quantity text rounded half to even to a whole number: "12.5" gives 12 and "13.5" gives 14.
qint64 WholeQty(QStringView text) { return qint64(RoundHalfEven(ToDouble(text.toString()), 0)); }

// Header rows carry "-" or "+" in Mark and item rows leave it empty; every walk over the grid
// relies on this.
bool IsScheduleHeader(const Grid& g, int row) { return !g.TextView(row, SchedCol::Mark).isEmpty(); }

std::optional<bool> RefreshScheduleGrid(Db& db, Grid& g, const QDate& start, const QDate& end, ScheduleSort sort,
                                        VbColor headerColor)
{
    // The selection and scroll place are kept so the rebuilt grid can return to them.
    const int keepRow = g.RowSel(), keepCol = g.ColSel(), keepTop = g.TopRow();

    const std::vector<ActiveLine> lines = ActiveLines(db);
    // The schedule rows of the range, bucketed by date and line in the
    // query's order.
    std::map<std::pair<QDate, qint64>, std::vector<Row>> buckets;
    // A reversed range runs no query and leaves only the title row, and the answer is then empty.
    if (start <= end) {
        // Only active lines join in, and the ItemDetail join needs all four parts of the variant.
        // The run time is the largest AverageRunTimeDetail for that detail on the row's line, 0
        // when there is none; the ship date is the latest load of the order.
        const QString sql =
            QStringLiteral(
                "SELECT SI.ID AS SIID, Schedule.ScheduleDate, Schedule.Released, SI.LineID, SI.LineOrder, SI.ItemID, "
                "SI.Size1ID, SI.Size2ID, SI.ColorID, SI.Qty, SI.Notes, SI.OrderID, SI.OrderRow, Item.Name AS ItemName, "
                "ItemSize1.Name AS Size1Name, ItemSize2.Name AS Size2Name, ItemColor.Name AS ColorName, "
                "Orders.OrderNumber, Customer.Name AS CustomerName, ItemDetail.BinLocation, "
                "(SELECT MAX(sl.ShipDate) FROM ShipLoad sl WHERE sl.OrderID = SI.OrderID) AS ShipDate, "
                "COALESCE(Frames.Name, '') AS FrameName, "
                "COALESCE((SELECT MAX(rt.AverageRunTimeDetail) FROM ItemDetailRunTime rt "
                "WHERE rt.AutoID = ItemDetail.AutoID AND rt.LineID = SI.LineID), 0) AS AverageRunTimeDetail "
                "FROM Schedule JOIN ScheduleItems SI ON SI.SchedID = Schedule.ID "
                "JOIN Lines ON Lines.ID = SI.LineID AND Lines.InActive = 0 "
                "LEFT JOIN Item ON Item.ID = SI.ItemID LEFT JOIN ItemSize1 ON ItemSize1.ID = SI.Size1ID "
                "LEFT JOIN ItemSize2 ON ItemSize2.ID = SI.Size2ID LEFT JOIN ItemColor ON ItemColor.ID = SI.ColorID "
                "LEFT JOIN Orders ON Orders.ID = SI.OrderID LEFT JOIN Customer ON Customer.ID = Orders.CustomerID "
                "LEFT JOIN ItemDetail ON Item.ID = ItemDetail.ItemID AND ItemSize1.ID = ItemDetail.Size1ID "
                "AND ItemSize2.ID = ItemDetail.Size2ID AND ItemColor.ID = ItemDetail.ColorID "
                // A style's first frame by name: one row per schedule row,
                // however many frames its bill holds.
                "LEFT JOIN (SELECT le.ItemID, MIN(b.Name) AS Name FROM BOMItemLinkEng le "
                "JOIN BOMItem b ON b.ID = le.BOMItemID JOIN BOMItemCategory c ON c.ID = b.CategoryID "
                "WHERE c.Name = :frames GROUP BY le.ItemID) Frames ON Frames.ItemID = Item.ID "
                "WHERE Schedule.ScheduleDate >= :start AND Schedule.ScheduleDate <= :end "
                "ORDER BY Schedule.ScheduleDate, SI.LineID, ") +
            sortClause(sort);
        // Each row lands in its (date, line ID) bucket, keeping the query's sort within the
        // bucket.
        for (Row& r : db.all(sql, {{":frames", QStringLiteral("Frames")}, {":start", start}, {":end", end}}))
            buckets[{toDate(r.value("ScheduleDate")), r.value("LineID").toLongLong()}].push_back(std::move(r));
    }

    std::optional<bool> released;
    g.setRedraw(false);
    g.setRows(0);
    g.setCols(SchedCol::Count);
    g.setFixedRows(0);
    g.setFixedCols(0);
    for (int c = 0; c < SchedCol::Count; ++c)
        g.setColHidden(c, false);
    addTitleRow(g);
    // Every day in the range gets a header for every active line, in ActiveLines order, whether or
    // not the line holds items that day; headers start expanded.
    for (QDate d = start; d <= end; d = d.addDays(1)) {
        const QString day = ScheduleDateText(d);
        for (const ActiveLine& line : lines) {
            const int header = g.Rows();
            const QString lineId = QString::number(line.ID);
            GridCells head;
            head << QStringLiteral("-") << day << line.Name << lineId;
            for (int c = SchedCol::Order; c < SchedCol::Count; ++c)
                head << QString();
            g.AddCells(std::move(head));
            g.setCellBackColor(header, 0, header, SchedCol::Count - 1, headerColor);
            qint64 total = 0;
            const auto it = buckets.find({d, line.ID});
            if (it != buckets.end()) {
                for (const Row& r : it->second) {
                    const QString qty = text(r.value("Qty"));
                    const QString orderId = text(r.value("OrderID"));
                    const QString orderRow = text(r.value("OrderRow"));
                    // Run time is the quantity times the per-piece time. The efficiency figure
                    // divides it and the result is rounded to whole seconds; an efficiency of 0
                    // leaves it as it is. 10 pieces at 30 give 300, and an efficiency of 0.8 gives
                    // 375.
                    const double q = ToDouble(qty);
                    const double rt = ToDouble(text(r.value("AverageRunTimeDetail")));
                    const double e = line.ProductionEfficiency;
                    const double run = q * rt;
                    const double eff = e == 0 ? run : RoundHalfEven(run / e, 0);
                    GridCells cells;
                    cells << QString() << dateText(r.value("ScheduleDate")) << line.Name << lineId
                          << text(r.value("LineOrder")) << text(r.value("ItemName")) << text(r.value("ItemID"))
                          << text(r.value("Size1Name")) << text(r.value("Size1ID")) << text(r.value("Size2Name"))
                          << text(r.value("Size2ID")) << text(r.value("ColorName")) << text(r.value("ColorID")) << qty
                          << orderId << orderRow
                          << ScheduleOrderText(text(r.value("CustomerName")), text(r.value("OrderNumber")), orderId,
                                               orderRow)
                          << text(r.value("Notes")) << text(r.value("SIID")) << CStr(run) << CStr(eff)
                          << text(r.value("BinLocation")) << dateText(r.value("ShipDate"))
                          << text(r.value("FrameName"));
                    const int row = g.Rows();
                    g.AddCells(std::move(cells));
                    // The snapshot records what was loaded, so SaveSchedule skips the row until
                    // one of its saved cells changes.
                    g.setRowData(row, snapshot(g, row, dateText(r.value("ScheduleDate"))));
                    total += WholeQty(qty);
                    // Overwritten by each item row, so the answer is the Released flag of the last
                    // item placed: false when that flag is NULL, and empty when the range has no
                    // items.
                    released = !r.isNull("Released") && toFlag(r.value("Released"));
                }
            }
            // The header's Qty holds the block's total of whole pieces.
            g.setTextMatrix(header, SchedCol::Qty, QString::number(total));
        }
    }
    FormatScheduleGrid(g);
    g.setRedraw(true);
    // The old selection comes back only when that row still exists and was not in the Mark column.
    if (keepRow >= 0 && keepRow < g.Rows() && keepCol > 0)
        g.Select(keepRow, keepCol);
    if (keepTop >= 0 && keepTop < g.Rows())
        g.setTopRow(keepTop);
    return released;
}

void FormatScheduleGrid(Grid& g)
{
    for (int c = 0; c < g.Cols(); ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    for (int c : {SchedCol::LineID, SchedCol::StyleID, SchedCol::Size1ID, SchedCol::Size2ID, SchedCol::ColorID,
                  SchedCol::OrderID, SchedCol::OrderRow})
        g.setColHidden(c, true);
    g.AutoSize(0, g.Cols() - 1);
    // Only the title row is fixed, and none when the grid is empty.
    g.setFixedRows(std::min(1, g.Rows()));
    g.setFixedCols(0);
}

// Rows are the titles, one row per active line with zeroed counts, then Total last.
// RefreshScheduleSummary finds line rows by name and treats the last row as the total. The seconds
// columns hold the raw sums and the Time columns their hour text.
void InitScheduleSummary(Grid& s, const std::vector<ActiveLine>& lines)
{
    s.setRedraw(false);
    s.setRows(0);
    s.setCols(SumCol::Count);
    s.AddCells(QStringList{"Line ID", "Line", "Pieces", "Time", "Time", "Time Eff.", "Time Eff."});
    for (const ActiveLine& l : lines)
        s.AddCells(QStringList{QString::number(l.ID), l.Name, "0", "0", "0", "0", "0"});
    s.AddCells(QStringList{"Total", "Total", "0", "", "", "", ""});
    s.setFixedRows(1);
    s.setRedraw(true);
}

void RefreshScheduleSummary(Grid& g, Grid& s, bool renumber)
{
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    // Clears the counters on every row, Total included, before the walk adds to them.
    for (int r = 1; r < s.Rows(); ++r)
        for (int c : {SumCol::Pieces, SumCol::TimeSeconds, SumCol::TimeEffSeconds})
            s.setTextMatrix(r, c, QStringLiteral("0"));
    int header = -1;
    qint64 pieces = 0;
    double time = 0, timeEff = 0;
    int counter = 1;
    // Ends the open block: it writes the block's totals onto its header, as hours in the run time
    // columns, and adds them to the first summary row whose line name matches the header's. It
    // does nothing before the first header.
    auto close = [&] {
        if (header < 0)
            return;
        g.setTextMatrix(header, SchedCol::Qty, QString::number(pieces));
        g.setTextMatrix(header, SchedCol::RunTime, HoursText(time));
        g.setTextMatrix(header, SchedCol::RunTimeEff, HoursText(timeEff));
        const QString line = g.TextMatrix(header, SchedCol::Line);
        for (int r = 1; r < s.Rows(); ++r) {
            if (s.TextMatrix(r, SumCol::Line) != line)
                continue;
            s.setTextMatrix(r, SumCol::Pieces, CStr(ToDouble(s.TextMatrix(r, SumCol::Pieces)) + double(pieces)));
            s.setTextMatrix(r, SumCol::TimeSeconds, CStr(ToDouble(s.TextMatrix(r, SumCol::TimeSeconds)) + time));
            s.setTextMatrix(r, SumCol::TimeEffSeconds,
                            CStr(ToDouble(s.TextMatrix(r, SumCol::TimeEffSeconds)) + timeEff));
            break;
        }
    };
    // Rows above the first header add to counts that the first header then resets, so they reach
    // no total.
    for (int r = 1; r < g.Rows(); ++r) {
        if (IsScheduleHeader(g, r)) {
            close();
            header = r;
            pieces = 0;
            time = timeEff = 0;
            counter = 1;
            continue;
        }
        pieces += WholeQty(g.TextView(r, SchedCol::Qty));
        time += ToDouble(g.TextMatrix(r, SchedCol::RunTime));
        timeEff += ToDouble(g.TextMatrix(r, SchedCol::RunTimeEff));
        // An item takes its block's date, line and line ID, so a row dragged under another header
        // now belongs to that day and line.
        if (header >= 0)
            for (int c : {SchedCol::Date, SchedCol::Line, SchedCol::LineID})
                g.setTextMatrix(r, c, g.TextMatrix(header, c));
        // With renumber set, each block's items are numbered 1, 2, 3 in grid order.
        if (renumber)
            g.setTextMatrix(r, SchedCol::Order, QString::number(counter));
        ++counter;
    }
    close();
    g.setRedraw(redraw);

    qint64 totalPieces = 0;
    double totalTime = 0, totalEff = 0;
    const int last = s.Rows() - 1;
    // The last row is Total, so it is left out of the sum.
    for (int r = 1; r < last; ++r) {
        s.setTextMatrix(r, SumCol::Time, HoursText(ToDouble(s.TextMatrix(r, SumCol::TimeSeconds))));
        s.setTextMatrix(r, SumCol::TimeEff, HoursText(ToDouble(s.TextMatrix(r, SumCol::TimeEffSeconds))));
        totalPieces += WholeQty(s.TextView(r, SumCol::Pieces));
        totalTime += ToDouble(s.TextMatrix(r, SumCol::TimeSeconds));
        totalEff += ToDouble(s.TextMatrix(r, SumCol::TimeEffSeconds));
    }
    // last is at least 1 only when the summary has a row past its titles.
    if (last >= 1) {
        s.setTextMatrix(last, SumCol::Pieces, QString::number(totalPieces));
        s.setTextMatrix(last, SumCol::TimeSeconds, CStr(totalTime));
        s.setTextMatrix(last, SumCol::Time, HoursText(totalTime));
        s.setTextMatrix(last, SumCol::TimeEffSeconds, CStr(totalEff));
        s.setTextMatrix(last, SumCol::TimeEff, HoursText(totalEff));
    }
    for (int c = 0; c < s.Cols(); ++c) {
        s.setColAlignment(c, GridAlign::Center);
        s.setFixedAlignment(c, GridAlign::Center);
    }
    for (int c : {SumCol::LineID, SumCol::TimeSeconds, SumCol::TimeEffSeconds})
        s.setColHidden(c, true);
    s.AutoSize(0, s.Cols() - 1);
}

void ToggleScheduleBlock(Grid& g, int row, int col)
{
    // Only a click on the Mark cell of a header acts.
    if (row < 1 || row >= g.Rows() || col != SchedCol::Mark)
        return;
    const QString mark = g.TextMatrix(row, SchedCol::Mark);
    if (mark != QLatin1String("+") && mark != QLatin1String("-"))
        return;
    // "-" means expanded: a click hides the block's items up to the next header and shows "+", and
    // a second click shows them again.
    const bool collapse = mark == QLatin1String("-");
    g.setTextMatrix(row, SchedCol::Mark, collapse ? QStringLiteral("+") : QStringLiteral("-"));
    for (int r = row + 1; r < g.Rows() && !IsScheduleHeader(g, r); ++r)
        g.setRowHidden(r, collapse);
}

ScheduleTotals ScheduleSelectionTotals(const Grid& g, int rowA, int rowB)
{
    ScheduleTotals t;
    // Either end may be the larger. The range is clamped to the rows 1 to Rows-1, so a selection
    // over the title row counts from row 1. Headers are skipped, and the sums stay in seconds as
    // the cells hold them.
    const int from = std::max(1, std::min(rowA, rowB)), to = std::min(g.Rows() - 1, std::max(rowA, rowB));
    for (int r = from; r <= to; ++r) {
        if (IsScheduleHeader(g, r))
            continue;
        t.pieces += WholeQty(g.TextView(r, SchedCol::Qty));
        t.time += ToDouble(g.TextMatrix(r, SchedCol::RunTime));
        t.timeEff += ToDouble(g.TextMatrix(r, SchedCol::RunTimeEff));
    }
    return t;
}

void MoveDraggedRows(Grid& g, int first, int last, int position)
{
    if (first < 1 || first >= g.Rows() || position < 1 || position >= g.Rows())
        return;
    // The first dragged row always moves; the loops then bring the rest after it.
    g.setRowPosition(first, position);
    if (position > first) {
        // Down: each call moves the row now at first, where the next dragged row has slid up, to
        // position, so the block keeps its order and ends at position. A header sliding into first
        // stops the loop, so a drag never carries a header or the next block's rows.
        for (int i = 0; i < last - first; ++i) {
            if (IsScheduleHeader(g, first))
                break;
            g.setRowPosition(first, position);
        }
    } else {
        // Up: row first+i goes to position+i, behind the row moved before it. The loop stops at a
        // header, at the grid's end, or when the target would be past the last row.
        for (int i = 1; i <= last - first; ++i) {
            if (first + i >= g.Rows() || IsScheduleHeader(g, first + i) || position + i >= g.Rows())
                break;
            g.setRowPosition(first + i, position + i);
        }
    }
}

SplitResult SplitScheduleRow(Grid& g, int r, const QString& splitText)
{
    if (r < 1 || r >= g.Rows())
        return SplitResult::Nothing;
    if (!IsNumeric(splitText))
        return SplitResult::InvalidQuantity;
    if (IsScheduleHeader(g, r))
        return SplitResult::Nothing;
    // Both quantities are compared as whole numbers, and the split must leave at least one piece
    // on each side. So q is at least 2, and the divisions below are never by zero.
    const qint64 s = WholeQty(splitText);
    const qint64 q = WholeQty(g.TextView(r, SchedCol::Qty));
    if (!(s > 0 && s < q))
        return SplitResult::InvalidQuantity;
    const double qty = ToDouble(g.TextMatrix(r, SchedCol::Qty));
    const double split = ToDouble(splitText);
    const double run = ToDouble(g.TextMatrix(r, SchedCol::RunTime)) / qty * split;
    const double eff = ToDouble(g.TextMatrix(r, SchedCol::RunTimeEff)) / qty * split;
    // The new row below takes the split quantity and its share of the run times. Its SIID is
    // blank, so a save inserts it, and its ship date and frame are blank too. Splitting 10 pieces
    // at 300 seconds by 4 gives the new row 120 seconds.
    QStringList cells;
    for (int c = 0; c < SchedCol::Count; ++c) {
        switch (c) {
        case SchedCol::Qty: cells << splitText; break;
        case SchedCol::SIID:
        case SchedCol::ShipDate:
        case SchedCol::Frame: cells << QString(); break;
        case SchedCol::RunTime: cells << CStr(run); break;
        case SchedCol::RunTimeEff: cells << CStr(eff); break;
        default: cells << g.TextMatrix(r, c);
        }
    }
    g.AddCells(cells, r + 1);
    // This row keeps the rest: 6 pieces, and run times rounded to whole seconds before the share
    // is taken off (300 - 120 = 180).
    g.setTextMatrix(r, SchedCol::Qty, QString::number(q - s));
    g.setTextMatrix(r, SchedCol::RunTime,
                    CStr(RoundHalfEven(ToDouble(g.TextMatrix(r, SchedCol::RunTime)), 0) - run));
    g.setTextMatrix(r, SchedCol::RunTimeEff,
                    CStr(RoundHalfEven(ToDouble(g.TextMatrix(r, SchedCol::RunTimeEff)), 0) - eff));
    return SplitResult::Split;
}

bool DuplicateScheduleRow(Grid& g, int r)
{
    if (r < 1 || r >= g.Rows() || IsScheduleHeader(g, r))
        return false;
    QStringList cells;
    for (int c = 0; c < SchedCol::Count; ++c) {
        // Keeps the row's placing, style, quantity, notes, run times and pattern. The order link,
        // customer info, SIID, ship date and frame go blank, so the copy saves as a new row with
        // no order.
        const bool kept = c <= SchedCol::Qty || c == SchedCol::Notes ||
                          (c >= SchedCol::RunTime && c <= SchedCol::Pattern);
        cells << (kept ? g.TextMatrix(r, c) : QString());
    }
    g.AddCells(cells, r + 1);
    return true;
}

void DeleteScheduleRows(Grid& g, int rowA, int rowB, QList<qint64>& deleted)
{
    const int from = std::max(1, std::min(rowA, rowB)), to = std::min(g.Rows() - 1, std::max(rowA, rowB));
    // Bottom to top, so removing a row does not shift the rows still to visit; headers stay. Each
    // stored ID is listed once for SaveSchedule to delete, and a row never saved is simply
    // removed.
    for (int r = to; r >= from; --r) {
        if (IsScheduleHeader(g, r))
            continue;
        bool ok = false;
        const qint64 id = g.TextMatrix(r, SchedCol::SIID).toLongLong(&ok);
        if (ok && !deleted.contains(id))
            deleted.append(id);
        g.RemoveItem(r);
    }
}

namespace {
void writeEntry(Grid& g, int r, const StockEntry& e)
{
    g.setTextMatrix(r, SchedCol::Line, e.line);
    g.setTextMatrix(r, SchedCol::LineID, QString::number(e.lineId));
    g.setTextMatrix(r, SchedCol::Style, e.style);
    g.setTextMatrix(r, SchedCol::StyleID, QString::number(e.styleId));
    g.setTextMatrix(r, SchedCol::Size1, e.size1);
    g.setTextMatrix(r, SchedCol::Size1ID, QString::number(e.size1Id));
    g.setTextMatrix(r, SchedCol::Size2, e.size2);
    g.setTextMatrix(r, SchedCol::Size2ID, QString::number(e.size2Id));
    g.setTextMatrix(r, SchedCol::Color, e.color);
    g.setTextMatrix(r, SchedCol::ColorID, QString::number(e.colorId));
    g.setTextMatrix(r, SchedCol::Qty, e.qty);
    g.setTextMatrix(r, SchedCol::Notes, e.note);
    // Run time is the quantity times the style's average, with no efficiency applied; RunTimeEff
    // is left as it was.
    g.setTextMatrix(r, SchedCol::RunTime, CStr(ToDouble(e.qty) * e.averageRunTime));
}
} // namespace

bool StockEntryComplete(const StockEntry& e)
{
    // Every text field except the note must be filled.
    for (const QString* t : {&e.line, &e.style, &e.size1, &e.size2, &e.color, &e.qty})
        if (t->isEmpty())
            return false;
    return true;
}

void UpdateScheduleRow(Grid& g, int r, const StockEntry& e)
{
    if (r < 1 || r >= g.Rows() || IsScheduleHeader(g, r))
        return;
    writeEntry(g, r, e);
}

bool InsertStockRow(Grid& g, const StockEntry& e)
{
    // Finds the header for the entry's line name and date. The row goes directly under it, first
    // in the block, with its Order left blank. The answer is false when the grid shows no such
    // block, for example for a date outside the loaded range.
    for (int r = 1; r < g.Rows(); ++r) {
        if (!IsScheduleHeader(g, r) || g.TextMatrix(r, SchedCol::Line) != e.line)
            continue;
        if (parseDate(g.TextMatrix(r, SchedCol::Date)) != e.date)
            continue;
        QStringList cells;
        for (int c = 0; c < SchedCol::Count; ++c)
            cells << QString();
        cells[SchedCol::Date] = ScheduleDateText(e.date);
        g.AddCells(cells, r + 1);
        writeEntry(g, r + 1, e);
        return true;
    }
    return false;
}

QString ScheduleClipboardText(Grid& g)
{
    // These columns are hidden only while the visible text is taken. The ID columns that
    // FormatScheduleGrid hides stay out of the copy as well.
    const int cols[] = {SchedCol::Mark, SchedCol::LineID, SchedCol::Order, SchedCol::Color, SchedCol::Notes,
                        SchedCol::SIID};
    for (int c : cols)
        g.setColHidden(c, true);
    const QString out = g.VisibleText(u"\r");
    for (int c : cols)
        g.setColHidden(c, false);
    // Showing the columns again also shows LineID, so FormatScheduleGrid hides the usual ID
    // columns once more.
    FormatScheduleGrid(g);
    return out;
}

ScheduleSaveResult SaveSchedule(Db& db, Grid& g, QList<qint64>& pendingDeletes, const QString& userName,
                                std::optional<bool> released)
{
    ScheduleSaveResult result;
    struct Written {
        int row;
        qint64 id;  // the new ID of an inserted row
        QStringList values;
    };
    std::vector<Written> written;
    // The deletes are copied so the caller's list loses only the IDs this save deleted, and only
    // after the commit.
    const QList<qint64> deletes = pendingDeletes;
    db.transact([&] {
        // Cleared at the top of the body, so the counts and written rows hold that run alone.
        result = {};
        written.clear();
        const QDateTime now = Clock::now();
        // One Schedule row per date: the line headers of one date share the ID found for the first
        // of them.
        QHash<QDate, qint64> schedules;
        qint64 schedId = 0;
        QString blockDate;
        bool inBlock = false;
        for (int r = 1; r < g.Rows(); ++r) {
            if (IsScheduleHeader(g, r)) {
                blockDate = g.TextMatrix(r, SchedCol::Date);
                const QDate d = parseDate(blockDate);
                // A header whose date does not parse closes the block, and its items are then
                // skipped and counted.
                inBlock = d.isValid();
                if (!inBlock)
                    continue;
                if (const auto it = schedules.constFind(d); it != schedules.constEnd()) {
                    schedId = *it;
                    continue;
                }
                Params p = {{":d", d}, {":u", userName}, {":t", now}};
                QString sql;
                // When the released state is known, the upsert also sets Released. Otherwise an
                // existing schedule keeps its flag, and only its editor and edit time change.
                if (released) {
                    p.push_back({":rel", *released});
                    sql = QStringLiteral("INSERT INTO Schedule (ScheduleDate, Released, EnteredBy, EnteredDate, EditedBy, "
                                         "EditedDate) VALUES (:d, :rel, :u, :t, :u, :t) ON CONFLICT (ScheduleDate) DO "
                                         "UPDATE SET Released = excluded.Released, EditedBy = excluded.EditedBy, "
                                         "EditedDate = excluded.EditedDate");
                } else {
                    sql = QStringLiteral("INSERT INTO Schedule (ScheduleDate, EnteredBy, EnteredDate, EditedBy, "
                                         "EditedDate) VALUES (:d, :u, :t, :u, :t) ON CONFLICT (ScheduleDate) DO "
                                         "UPDATE SET EditedBy = excluded.EditedBy, EditedDate = excluded.EditedDate");
                }
                schedId = db.insert(sql, p);
                schedules.insert(d, schedId);
                ++result.schedules;
                continue;
            }
            // Items before any header, or under a header with an unreadable date, are not written.
            if (!inBlock) {
                ++result.skipped;
                continue;
            }
            const QStringList values = snapshot(g, r, blockDate);
            const QString idText = g.TextMatrix(r, SchedCol::SIID).trimmed();
            bool hasId = false;
            const qint64 id = idText.toLongLong(&hasId);
            // A stored row whose cells and date match its snapshot is skipped. A row moved under
            // another date or line differs, and is written with the new SchedID.
            if (hasId && g.RowData(r).toStringList() == values)
                continue;  // unchanged since it was loaded or saved
            const Params p = {{":s", schedId},
                              {":l", idOrNull(g.TextMatrix(r, SchedCol::LineID))},
                              {":o", idOrNull(g.TextMatrix(r, SchedCol::Order))},
                              {":i", idOrNull(g.TextMatrix(r, SchedCol::StyleID))},
                              {":s1", idOrNull(g.TextMatrix(r, SchedCol::Size1ID))},
                              {":s2", idOrNull(g.TextMatrix(r, SchedCol::Size2ID))},
                              {":c", idOrNull(g.TextMatrix(r, SchedCol::ColorID))},
                              {":q", idOrNull(g.TextMatrix(r, SchedCol::Qty))},
                              {":n", g.TextMatrix(r, SchedCol::Notes)},
                              {":oid", idOrNull(g.TextMatrix(r, SchedCol::OrderID))},
                              {":orow", idOrNull(g.TextMatrix(r, SchedCol::OrderRow))}};
            // Updates go by ID alone, so a row may move to another schedule. 0 rows affected means
            // the row is gone, and nothing is recorded for it.
            if (hasId) {
                Params u = p;
                u.push_back({":id", id});
                if (db.exec(QStringLiteral("UPDATE ScheduleItems SET SchedID = :s, LineID = :l, LineOrder = :o, "
                                           "ItemID = :i, Size1ID = :s1, Size2ID = :s2, ColorID = :c, Qty = :q, "
                                           "Notes = :n, OrderID = :oid, OrderRow = :orow WHERE ID = :id"),
                            u) == 0) {
                    ++result.gone;  // deleted elsewhere meanwhile
                    continue;
                }
                ++result.updated;
                written.push_back({r, 0, values});
            } else {
                const qint64 newId = db.insert(
                    QStringLiteral("INSERT INTO ScheduleItems (SchedID, LineID, LineOrder, ItemID, Size1ID, Size2ID, "
                                   "ColorID, Qty, Notes, OrderID, OrderRow) "
                                   "VALUES (:s, :l, :o, :i, :s1, :s2, :c, :q, :n, :oid, :orow)"),
                    p);
                ++result.inserted;
                // The snapshot is kept with the new ID, both written into the grid after the
                // commit.
                written.push_back({r, newId, values});
            }
        }
        // Deletes run after the writes, in one statement.
        if (!deletes.isEmpty())
            result.deleted = int(db.exec(QStringLiteral("DELETE FROM ScheduleItems WHERE ") +
                                             db.dialect().inList(QStringLiteral("ID"), QStringLiteral(":ids")),
                                         {{":ids", QVariant::fromValue(SqlList::ids(deletes))}}));
    });
    // Committed: the grid learns the new IDs and what is now stored.
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    // Each written row gets its new snapshot, and an inserted row its SIID, so the next save skips
    // the row until it changes.
    for (const Written& w : written) {
        if (w.id != 0)
            g.setTextMatrix(w.row, SchedCol::SIID, QString::number(w.id));
        g.setRowData(w.row, w.values);
    }
    g.setRedraw(redraw);
    // Only the IDs this save deleted leave the caller's list.
    for (qint64 id : deletes)
        pendingDeletes.removeOne(id);
    return result;
}

} // namespace oe
