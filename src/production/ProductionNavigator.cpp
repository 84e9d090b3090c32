/*
 * Fills the production navigator's grids for one day's released schedule: a schedule grid grouped
 * under each active line with per-line totals, cut-by-team and run-by-line pivot grids, a frame
 * schedule grid and a frame-by-line pivot grid, plus detail grids for the selected row. Helpers in
 * the unnamed namespace build the SQL text from shared pieces (item joins, the released-day
 * filter, NULL-first ordering, conditional-sum pivot terms) and bind :day and :released through
 * dayParams. Pivot grids are built by startPivotGrid, then their rows, then finishPivotGrid. The
 * other grids go through StartGridRebuild and FinishGridRebuild. The row-changed handlers read
 * hidden key columns of the chosen row and refill the detail grids through fillDetail.
 */
#include "production/ProductionNavigator.h"

#include "items/Styles.h"
#include "production/ScheduleGrid.h"
#include "runtime/Format.h"
#include "runtime/GridRebuild.h"

#include <QFileInfo>
#include <map>
#include <vector>

namespace oe {

namespace {

// Progress colours: yellow while the done count is below the scheduled one, green when they match,
// red only from ProgressCellColor when the count goes past the schedule.
constexpr VbColor kLightYellow = RGB(255, 255, 192);
constexpr VbColor kLightGreen = RGB(192, 255, 192);
constexpr VbColor kLightRed = RGB(255, 192, 192);

// Indexed by ProdSchedCol, one caption per cell that RefreshProductionScheduleGrid adds to an item
// row, in the same order. The "Order" caption heads the column that holds SI.LineOrder.
const char* const kSchedTitles[ProdSchedCol::Count] = {
    "",         "Date",      "Line",      "LineID",   "Order",   "Style",     "StyleID",  "Body Fabric",
    "Size1ID",  "Pillow Fabric", "Size2ID", "Misc.",   "ColorID", "Sched Qty", "Cut Qty",  "Print Qty",
    "Scan Qty", "OrderID",   "Row",       "Customer/Order Info", "Notes", "Sched Item ID", "Avg Run Time (m.s)"};

// An expression sorted as the original database sorted it: NULL first.
QString nullsFirst(const QString& expr)
{
    // Example: nullsFirst("X") gives "CASE WHEN X IS NULL THEN 0 ELSE 1 END, X", so under
    // ascending order NULLs get key 0 and come first whatever the database does with NULLs. The
    // expression is written twice, so pass a plain column.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1").arg(expr);
}

// The joins from a schedule item to its names, order and customer.
const QString& itemJoins()
{
    // LEFT JOINs, so an item whose style, size, colour or order row is missing still yields a row
    // with NULL names. The enclosing query must alias ScheduleItems as SI.
    static const QString j = QStringLiteral(
        " LEFT JOIN Item ON SI.ItemID = Item.ID LEFT JOIN ItemSize1 ON SI.Size1ID = ItemSize1.ID"
        " LEFT JOIN ItemSize2 ON SI.Size2ID = ItemSize2.ID LEFT JOIN ItemColor ON SI.ColorID = ItemColor.ID"
        " LEFT JOIN Orders ON SI.OrderID = Orders.ID LEFT JOIN Customer ON Orders.CustomerID = Customer.ID");
    return j;
}

// The released schedule of the day.
const QString& releasedDay()
{
    // Appended after the FROM and JOIN text and before any GROUP BY or ORDER BY. Its :day and
    // :released placeholders are bound by dayParams.
    static const QString w = QStringLiteral(" WHERE Schedule.ScheduleDate = :day AND Schedule.Released = :released");
    return w;
}

// Released is bound as true, so only released schedules of that date are read.
Params dayParams(const QDate& day) { return {{":day", day}, {":released", true}}; }

// The row must carry OrderID, CustomerName, OrderNumber and OrderRow.
QString orderText(const Row& r)
{
    const QVariant id = r.value("OrderID");
    // A schedule item without an order is stock production.
    if (id.isNull())
        return QStringLiteral("Stock");
    return ScheduleOrderText(CStr(r.value("CustomerName")), CStr(r.value("OrderNumber")), CStr(id),
                             CStr(r.value("OrderRow")));
}

// A team, production line or frame line that has a column of its own.
struct PivotColumn {
    qint64 id = 0;
    QString name;
};

// Column 0 of the query is read as the ID and column 1 as the name. The query's order becomes the
// left-to-right order of the pivot columns.
std::vector<PivotColumn> pivotColumns(Db& db, const QString& sql)
{
    std::vector<PivotColumn> out;
    for (const Row& r : db.all(sql))
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1))});
    return out;
}

// One conditional sum per column, its key bound: "key = :pN", summing
// `value`; the result columns are named P0, P1, ...
QString pivotTerms(const std::vector<PivotColumn>& cols, const QString& key, const QString& value, bool byName,
                   Params& params)
{
    QString terms;
    // Example: columns with IDs 7 and 9, key K, value V give ",SUM(CASE WHEN K = :p0 THEN V ELSE 0
    // END) AS P0,SUM(CASE WHEN K = :p1 THEN V ELSE 0 END) AS P1" with :p0=7 and :p1=9. The leading
    // comma lets the text follow the fixed select list directly.
    for (size_t i = 0; i < cols.size(); ++i) {
        const QString p = QStringLiteral(":p%1").arg(i);
        terms += QStringLiteral(",SUM(CASE WHEN %1 = %2 THEN %3 ELSE 0 END) AS P%4").arg(key, p, value).arg(i);
        // With byName the column's name is bound instead of its ID, for keys that store a line
        // name.
        params.push_back({p, byName ? QVariant(cols[i].name) : QVariant(cols[i].id)});
    }
    return terms;
}

// A grid of two header rows: row 0 (hidden) with each pivot column's ID,
// row 1 with its name, after the fixed captions; `trailing` empty columns
// at the end.
void startPivotGrid(Grid& g, const QStringList& captions, const std::vector<PivotColumn>& cols, int trailing)
{
    // The ID row and the name row are built in step, so each pivot column's ID sits directly above
    // its name.
    QStringList ids = captions, names = captions;
    for (const PivotColumn& c : cols) {
        ids << QString::number(c.id);
        names << c.name;
    }
    for (int i = 0; i < trailing; ++i) {
        ids << QString();
        names << QString();
    }
    // Redraw stays off until finishPivotGrid turns it back on, so the two calls must always be
    // paired.
    g.setRedraw(false);
    g.SubtotalClear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(0);
    g.setCols(int(ids.size()));
    // Hiding is by column index, and a previous fill may have hidden columns, so all are shown
    // again before the new layout.
    for (int c = 0; c < g.Cols(); ++c)
        g.setColHidden(c, false);
    g.AddCells(ids);
    g.AddCells(names);
}

void finishPivotGrid(Grid& g, std::initializer_list<int> hidden)
{
    CentreGridColumns(g);
    for (int c : hidden)
        g.setColHidden(c, true);
    // Set only after the rows are added: the first two rows become fixed headers, and row 0 with
    // the IDs is hidden.
    g.setFixedRows(2);
    g.setRowHidden(0, true);
    g.setFixedCols(0);
    g.setRedraw(true);
    // Sized after redraw is back on, over every column including the pivot ones.
    g.AutoSize(0, g.Cols() - 1);
}

// The values of the pivot columns P0.. of a result row.
void addPivotCells(GridCells& cells, const Row& r, size_t count)
{
    // `count` must be the column count given to pivotTerms, so that P0 through P(count-1) exist in
    // the row.
    for (size_t i = 0; i < count; ++i)
        cells << r.value(QStringLiteral("P%1").arg(i));
}

// The cut and run grids: one design, told apart by these.
struct ItemPivot {
    // Caption of the total column that follows Sched Qty.
    const char* totalCaption;
    const char* columnsSql;  // the teams or lines that get a column
    // A ScheduleItems column, read as SI.<counter> and COALESCEd to 0.
    const char* counter;     // the schedule item's own total
    // Joined only when there are pivot columns; `key` and `value` refer to its table.
    const char* detailJoin;
    const char* key;
    const char* value;
    // Passed to pivotTerms: bind column names rather than IDs.
    bool byName;
};

void refreshItemPivot(Db& db, Grid& g, const QDate& day, const ItemPivot& p)
{
    const QStringList captions = {QString(),       QStringLiteral("SIID"),    QStringLiteral("Line"),
                                  QStringLiteral("Style"), QStringLiteral("StyleID"), QStringLiteral("Body Fabric"),
                                  QStringLiteral("Size1ID"), QStringLiteral("Pillow Fabric"),
                                  QStringLiteral("Size2ID"), QStringLiteral("Misc."), QStringLiteral("ColorID"),
                                  QStringLiteral("Order Info"), QStringLiteral("Sched Qty"),
                                  QString::fromLatin1(p.totalCaption)};
    const std::vector<PivotColumn> cols = pivotColumns(db, QString::fromLatin1(p.columnsSql));
    Params params = dayParams(day);
    // params already holds :day and :released; pivotTerms appends :p0, :p1 and so on.
    const QString terms = pivotTerms(cols, QString::fromLatin1(p.key), QString::fromLatin1(p.value), p.byName, params);
    const QString counter = QStringLiteral("SI.") + QString::fromLatin1(p.counter);
    // The detail join gives one row per detail record of an item. GROUP BY on every SI column
    // folds them back into one row per schedule item while the pivot SUMs add up the details.
    // SI.LineOrder is grouped so it can be used for ordering. Rows are ordered by line name (no
    // line sorts as ''), then run order with NULL first, then ID.
    const QString sql =
        QStringLiteral("SELECT SI.ID AS SIID, Lines.Name AS LineName, SI.ItemID, Item.Name AS ItemName, SI.Size1ID, "
                       "ItemSize1.Name AS Size1Name, SI.Size2ID, ItemSize2.Name AS Size2Name, SI.ColorID, "
                       "ItemColor.Name AS ColorName, SI.OrderID, SI.OrderRow, Orders.OrderNumber, "
                       "Customer.Name AS CustomerName, SI.Qty, COALESCE(%1, 0) AS Total")
            .arg(counter) +
        terms +
        QStringLiteral(" FROM ScheduleItems SI JOIN Schedule ON SI.SchedID = Schedule.ID "
                       "LEFT JOIN Lines ON SI.LineID = Lines.ID") +
        itemJoins() + (cols.empty() ? QString() : QString::fromLatin1(p.detailJoin)) + releasedDay() +
        QStringLiteral(" GROUP BY SI.ID, Lines.Name, SI.LineOrder, SI.ItemID, Item.Name, SI.Size1ID, ItemSize1.Name, "
                       "SI.Size2ID, ItemSize2.Name, SI.ColorID, ItemColor.Name, SI.OrderID, SI.OrderRow, "
                       "Orders.OrderNumber, Customer.Name, SI.Qty, %1 ORDER BY COALESCE(Lines.Name, ''), ")
            .arg(counter) +
        nullsFirst(QStringLiteral("SI.LineOrder")) + QStringLiteral(", SI.ID");

    // No trailing empty columns for these grids.
    startPivotGrid(g, captions, cols, 0);
    for (const Row& r : db.all(sql, params)) {
        GridCells cells;
        cells << QString() << r.value("SIID") << r.value("LineName") << r.value("ItemName") << r.value("ItemID")
              << r.value("Size1Name") << r.value("Size1ID") << r.value("Size2Name") << r.value("Size2ID")
              << r.value("ColorName") << r.value("ColorID") << orderText(r) << r.value("Qty") << r.value("Total");
        addPivotCells(cells, r, cols.size());
        // Taken before AddCells, so it is the index of the row about to be added.
        const int row = g.Rows();
        g.AddCells(std::move(cells));
        // The whole row is compared against Sched Qty. Example: Qty 10 with Total 4 (or 0) is
        // yellow, 10 is green, 12 is left uncoloured.
        const VbColor c = ProgressRowColor(r.value("Total").toDouble(), r.value("Qty").toDouble());
        if (c != NoColor)
            g.setCellBackColor(row, 0, row, g.Cols() - 1, c);
    }
    // Key columns stay in the grid, hidden, for the handlers that read them.
    finishPivotGrid(g, std::initializer_list<int>{PivotCol::SIID, PivotCol::StyleID, PivotCol::Size1ID, PivotCol::Size2ID, PivotCol::ColorID});
}

// The frame grids' rows: schedule, style, the scheduled quantity summed per
// schedule and style, and the frames built.
QString frameRowsSql(const QString& terms, bool withDetail)
{
    // Subquery S sums SI.Qty per schedule and style for the released day. ScheduleFrames is LEFT
    // JOINed for the frames built, with 0 when there are none. Only with detail is
    // ScheduleFramesDetail joined and the result grouped, so non-empty `terms` need withDetail
    // true.
    return QStringLiteral("SELECT S.ScheduleDate, S.SchedID, S.ItemID, S.ItemName, S.SchedQty, "
                          "COALESCE(ScheduleFrames.Qty, 0) AS FrameQty") +
           terms +
           QStringLiteral(" FROM (SELECT Schedule.ScheduleDate, SI.SchedID, SI.ItemID, SUM(SI.Qty) AS SchedQty, "
                          "Item.Name AS ItemName FROM ScheduleItems SI JOIN Schedule ON SI.SchedID = Schedule.ID "
                          "LEFT JOIN Item ON SI.ItemID = Item.ID") +
           releasedDay() +
           QStringLiteral(" GROUP BY Schedule.ScheduleDate, SI.SchedID, SI.ItemID, Item.Name) S "
                          "LEFT JOIN ScheduleFrames ON S.SchedID = ScheduleFrames.ScheduleID "
                          "AND S.ItemID = ScheduleFrames.ItemID") +
           (withDetail ? QStringLiteral(" LEFT JOIN ScheduleFramesDetail ON S.SchedID = ScheduleFramesDetail.ScheduleID "
                                        "AND S.ItemID = ScheduleFramesDetail.ItemID"
                                        " GROUP BY S.ScheduleDate, S.SchedID, S.ItemID, S.ItemName, S.SchedQty, "
                                        "ScheduleFrames.Qty")
                       : QString()) +
           QStringLiteral(" ORDER BY S.ScheduleDate, COALESCE(S.ItemName, ''), S.ItemID");
}

// Cells in the order of frameCaptions: blank, date, schedule ID, style name, style ID, scheduled
// and frame quantity.
GridCells frameCells(const Row& r)
{
    GridCells cells;
    cells << QString() << r.value("ScheduleDate") << r.value("SchedID") << r.value("ItemName") << r.value("ItemID")
          << r.value("SchedQty") << r.value("FrameQty");
    return cells;
}

const QStringList& frameCaptions()
{
    // Shared by both frame grids; RefreshFrameLineGrid copies it and renames the last caption.
    static const QStringList c = {QString(),          QStringLiteral("Date"),      QStringLiteral("Sched ID"),
                                  QStringLiteral("Style"), QStringLiteral("StyleID"), QStringLiteral("Sched Qty"),
                                  QStringLiteral("Frame Qty")};
    return c;
}

// A detail grid: the header row, one row per record (the cells `cells`
// takes from it), every column centred and fitted. No key, no query.
template <class Cells>
void fillDetail(Db& db, Grid& g, const QStringList& headers, const QString& sql, const Params& params, bool haveKey,
                Cells cells)
{
    // `cells` maps one result row to the grid cells of one row, and must give one cell per header.
    StartGridRebuild(g, headers);
    for (int c = 0; c < g.Cols(); ++c)
        g.setColHidden(c, false);
    // Without a valid key no query runs, and the grid is left with its header only.
    if (haveKey) {
        for (const Row& r : db.all(sql, params))
            g.AddCells(cells(r));
    }
    CentreGridColumns(g);
    FinishGridRebuild(g);
}

// A key cell as an ID; false for empty text or anything but a whole number.
bool keyOf(const QString& text, qint64* id)
{
    // Example: " 12 " gives 12 and true, while "", "1.5" or "abc" give false. A failed conversion
    // leaves *id at 0.
    bool ok = false;
    *id = text.trimmed().toLongLong(&ok);
    return ok;
}

// Every result column in select order, so the query's columns must line up with the headers.
GridCells valueCells(const Row& r)
{
    GridCells cells;
    for (int i = 0; i < r.size(); ++i)
        cells << r.value(i);
    return cells;
}

} // namespace

// Colours one count cell against its scheduled quantity. Example: scheduled 10 with done 0 has no
// colour, 6 is yellow, 10 is green, 12 is red. A zero count is never coloured, even when scheduled
// is 0.
VbColor ProgressCellColor(double done, double scheduled)
{
    if (done == 0)
        return NoColor;
    if (scheduled > done)
        return kLightYellow;
    if (scheduled == done)
        return kLightGreen;
    return kLightRed;
}

// Colours a whole row. Unlike the cell colour, a count of 0 is yellow when anything is scheduled
// and green when nothing is. A count above the schedule gets no colour.
VbColor ProgressRowColor(double done, double scheduled)
{
    if (done == scheduled)
        return kLightGreen;
    if (done < scheduled)
        return kLightYellow;
    return NoColor;
}

void RefreshProductionScheduleGrid(Db& db, Grid& g, const QDate& day)
{
    // Only active lines get a section, in name order, and each gets one even when it has no items
    // that day.
    const std::vector<PivotColumn> lines =
        pivotColumns(db, QStringLiteral("SELECT ID, Name FROM Lines WHERE InActive = 0 ORDER BY Name, ID"));
    // The items of the day on the active lines, by line and run order.
    std::map<qint64, std::vector<Row>> byLine;
    // The inner join on active lines drops items on inactive or missing lines. Rows come ordered
    // by line, then run order with NULL first, then ID, so each map vector keeps the run order.
    // Rows are moved in rather than copied.
    for (Row& r : db.all(
             QStringLiteral("SELECT SI.ID AS SIID, Schedule.ScheduleDate, SI.LineID, Lines.Name AS LineName, "
                            "SI.LineOrder, SI.ItemID, Item.Name AS ItemName, SI.Size1ID, ItemSize1.Name AS Size1Name, "
                            "SI.Size2ID, ItemSize2.Name AS Size2Name, SI.ColorID, ItemColor.Name AS ColorName, SI.Qty, "
                            "SI.Notes, SI.OrderID, SI.OrderRow, Orders.OrderNumber, Customer.Name AS CustomerName, "
                            "COALESCE(SI.QtyCut, 0) AS QtyCut, COALESCE(SI.QtyPrinted, 0) AS QtyPrinted, "
                            "COALESCE(SI.QtyScanned, 0) AS QtyScanned "
                            "FROM ScheduleItems SI JOIN Schedule ON SI.SchedID = Schedule.ID "
                            "JOIN Lines ON SI.LineID = Lines.ID AND Lines.InActive = 0") +
                 itemJoins() + releasedDay() + QStringLiteral(" ORDER BY SI.LineID, ") +
                 nullsFirst(QStringLiteral("SI.LineOrder")) + QStringLiteral(", SI.ID"),
             dayParams(day)))
        byLine[r.value("LineID").toLongLong()].push_back(std::move(r));

    g.setRedraw(false);
    g.SubtotalClear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(0);
    // No fixed rows are set here; FormatProductionScheduleGrid finishes the grid through
    // FinishGridRebuild.
    g.setCols(ProdSchedCol::Count);
    for (int c = 0; c < ProdSchedCol::Count; ++c)
        g.setColHidden(c, false);
    GridCells titles;
    for (const char* t : kSchedTitles)
        titles << QLatin1StringView(t);
    g.AddCells(std::move(titles));

    const QString dayText = ScheduleDateText(day);
    const QString zero = QStringLiteral("0");
    for (const PivotColumn& line : lines) {
        // Saved so the totals can be written into the line's header row after its items are added.
        const int lineRow = g.Rows();
        GridCells head;
        // Header row: "-", the day, the line name and the line ID, then blanks from
        // ProdSchedCol::Order to the end.
        head << QStringLiteral("-") << dayText << line.name << QString::number(line.id);
        for (int c = ProdSchedCol::Order; c < ProdSchedCol::Count; ++c)
            head << QString();
        g.AddCells(std::move(head));
        g.setCellBackColor(lineRow, 0, lineRow, ProdSchedCol::Count - 1, kLightYellow);
        // Running totals of scheduled, cut, printed and scanned units for this line, kept in that
        // order.
        qint64 sums[4] = {0, 0, 0, 0};
        const auto it = byLine.find(line.id);
        if (it != byLine.end()) {
            for (const Row& r : it->second) {
                const QVariant counts[4] = {r.value("Qty"), r.value("QtyCut"), r.value("QtyPrinted"),
                                            r.value("QtyScanned")};
                GridCells cells;
                cells << QString() << r.value("ScheduleDate") << r.value("LineName") << r.value("LineID")
                      << r.value("LineOrder") << r.value("ItemName") << r.value("ItemID") << r.value("Size1Name")
                      << r.value("Size1ID") << r.value("Size2Name") << r.value("Size2ID") << r.value("ColorName")
                      << r.value("ColorID") << counts[0] << counts[1] << counts[2] << counts[3] << r.value("OrderID")
                      << r.value("OrderRow") << orderText(r) << r.value("Notes") << r.value("SIID") << zero;
                const int row = g.Rows();
                g.AddCells(std::move(cells));
                const double scheduled = counts[0].toDouble();
                // Only the cut, print and scan cells are coloured, each against the scheduled
                // quantity. This relies on those columns directly following ProdSchedCol::Qty in
                // that order.
                for (int i = 1; i < 4; ++i) {
                    const VbColor c = ProgressCellColor(counts[i].toDouble(), scheduled);
                    if (c != NoColor)
                        g.setCellBackColor(row, ProdSchedCol::Qty + i, row, ProdSchedCol::Qty + i, c);
                }
                for (int i = 0; i < 4; ++i)
                    sums[i] += WholeQty(CStr(counts[i]));
            }
        }
        for (int i = 0; i < 4; ++i)
            g.setTextMatrix(lineRow, ProdSchedCol::Qty + i, QString::number(sums[i]));
    }
    FormatProductionScheduleGrid(g);
}

void FormatProductionScheduleGrid(Grid& g)
{
    CentreGridColumns(g);
    // Key columns, hidden but still filled; the handlers read the style from them, and hiding is
    // by index, so they must match ProdSchedCol.
    for (int c : std::initializer_list<int>{ProdSchedCol::LineID, ProdSchedCol::StyleID, ProdSchedCol::Size1ID, ProdSchedCol::Size2ID,
                  ProdSchedCol::ColorID, ProdSchedCol::OrderID, ProdSchedCol::OrderRow})
        g.setColHidden(c, true);
    FinishGridRebuild(g);
}

void RefreshCutByTeamGrid(Db& db, Grid& g, const QDate& day)
{
    // A team column counts the entries of that team, by its ID: two teams
    // of one name keep their own entries.
    refreshItemPivot(db, g, day,
                     {"Total Cut Qty", "SELECT ID, Name FROM LinesCut WHERE COALESCE(InActive, 0) = 0 ORDER BY Name, ID",
                      "QtyCut", " LEFT JOIN ScheduleCutDetail ON SI.ID = ScheduleCutDetail.SIID",
                      "ScheduleCutDetail.CutLineID", "ScheduleCutDetail.Qty", false});
}

void RefreshRunByLineGrid(Db& db, Grid& g, const QDate& day)
{
    // A unit carries only the name of the line it was scanned on.
    refreshItemPivot(db, g, day,
                     {"Total Run Qty", "SELECT ID, Name FROM Lines WHERE InActive = 0 ORDER BY Name, ID", "QtyScanned",
                      " LEFT JOIN ItemSN ON SI.ID = ItemSN.SIID", "ItemSN.ScannedLine", "1", true});
}

void RefreshFrameScheduleGrid(Db& db, Grid& g, const QDate& day)
{
    StartGridRebuild(g, frameCaptions());
    for (int c = 0; c < g.Cols(); ++c)
        g.setColHidden(c, false);
    // No pivot terms and no detail join, so the query returns one row per schedule and style
    // without grouping.
    for (const Row& r : db.all(frameRowsSql(QString(), false), dayParams(day))) {
        const int row = g.Rows();
        g.AddCells(frameCells(r));
        // Only the Frame Qty cell is coloured, with the cell rule, so frames over the schedule
        // show red.
        const VbColor c = ProgressCellColor(r.value("FrameQty").toDouble(), r.value("SchedQty").toDouble());
        if (c != NoColor)
            g.setCellBackColor(row, FrameSchedCol::FrameQty, row, FrameSchedCol::FrameQty, c);
    }
    FormatFrameScheduleGrid(g);
}

void FormatFrameScheduleGrid(Grid& g)
{
    CentreGridColumns(g);
    g.setColHidden(FrameSchedCol::SchedID, true);
    g.setColHidden(FrameSchedCol::StyleID, true);
    FinishGridRebuild(g);
}

void RefreshFrameLineGrid(Db& db, Grid& g, const QDate& day)
{
    QStringList captions = frameCaptions();
    // In this grid the FrameQty value sits under a "Total Qty" caption, ahead of the per-line
    // columns.
    captions.last() = QStringLiteral("Total Qty");
    const std::vector<PivotColumn> cols = pivotColumns(
        db, QStringLiteral("SELECT ID, Name FROM LinesFrames WHERE COALESCE(InActive, 0) = 0 ORDER BY Name, ID"));
    Params params = dayParams(day);
    const QString terms = pivotTerms(cols, QStringLiteral("ScheduleFramesDetail.FrameLineID"),
                                     QStringLiteral("ScheduleFramesDetail.Qty"), false, params);
    // One trailing empty column, filled with the blank cell added to each row.
    startPivotGrid(g, captions, cols, 1);
    // The detail join and grouping are used only when there are pivot columns, since the terms
    // need them and an empty term list needs neither.
    for (const Row& r : db.all(frameRowsSql(terms, !cols.empty()), params)) {
        GridCells cells = frameCells(r);
        addPivotCells(cells, r, cols.size());
        cells << QString();
        const int row = g.Rows();
        g.AddCells(std::move(cells));
        const VbColor c = ProgressRowColor(r.value("FrameQty").toDouble(), r.value("SchedQty").toDouble());
        if (c != NoColor)
            g.setCellBackColor(row, 0, row, g.Cols() - 1, c);
    }
    finishPivotGrid(g, {FrameSchedCol::SchedID, FrameSchedCol::StyleID});
}

void FillProductionDetails(Db& db, Grid& g, const QString& scheduleItemId)
{
    static const QStringList headers = {"ID",       "Style",      "Category",   "Body Fabric", "Pillow Fabric",
                                        "Misc",     "Customer",   "Order",      "Short Label", "Line",
                                        "Print Date", "Scan Date", "Scan Line", "Location",    "Shipment"};
    qint64 id = 0;
    // Even when the key is not a whole number, id (then 0) is still bound, but fillDetail runs no
    // query.
    const bool key = keyOf(scheduleItemId, &id);
    fillDetail(db, g, headers,
               QStringLiteral("SELECT ItemSN.ID, StyleName, CategoryName, BodyFabricName, PillowFabricName, MiscName, "
                              "CustomerName, OrderNumber, ShortLabel, LineName, PrintedDate, ScannedDate, ScannedLine, "
                              "Location.Name AS LocationName, ShipmentID "
                              "FROM ItemSN LEFT JOIN Location ON ItemSN.LocationID = Location.ID "
                              "WHERE ItemSN.SIID = :id ORDER BY ") +
                   nullsFirst(QStringLiteral("ItemSN.PrintedDate")) + QStringLiteral(", ") +
                   nullsFirst(QStringLiteral("ItemSN.ScannedDate")) + QStringLiteral(", ItemSN.ID"),
               {{":id", id}}, key, valueCells);
}

void FillCutDetails(Db& db, Grid& g, const QString& scheduleItemId)
{
    static const QStringList headers = {"ID",       "Style", "Category", "Body Fabric", "Pillow Fabric", "Misc",
                                        "Customer", "Order", "Cut Line", "Cut Date",    "Qty",           "Entered"};
    qint64 id = 0;
    const bool key = keyOf(scheduleItemId, &id);
    fillDetail(db, g, headers,
               QStringLiteral("SELECT ScheduleCutDetail.ID, Item.Name AS ItemName, ItemCategory.Name AS CategoryName, "
                              "ItemSize1.Name AS BodyFabricName, ItemSize2.Name AS PillowFabricName, "
                              "ItemColor.Name AS MiscName, Customer.Name AS CustomerName, Orders.OrderNumber, "
                              "LinesCut.Name AS LineName, ScheduleCutDetail.CutDate, ScheduleCutDetail.Qty, "
                              "ScheduleCutDetail.EnteredBy, ScheduleCutDetail.EnteredDate "
                              "FROM ScheduleCutDetail LEFT JOIN ScheduleItems SI ON ScheduleCutDetail.SIID = SI.ID") +
                   itemJoins() +
                   QStringLiteral(" LEFT JOIN LinesCut ON ScheduleCutDetail.CutLineID = LinesCut.ID "
                                  "LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID "
                                  "WHERE ScheduleCutDetail.SIID = :id ORDER BY ") +
                   nullsFirst(QStringLiteral("ScheduleCutDetail.CutDate")) + QStringLiteral(", ") +
                   nullsFirst(QStringLiteral("LinesCut.Name")) + QStringLiteral(", ScheduleCutDetail.ID"),
               {{":id", id}}, key, [](const Row& r) {
                   GridCells cells;
                   // The first eleven columns, ID through Qty, are copied as they are. EnteredBy
                   // and EnteredDate are joined into one "Entered" cell, giving the twelve header
                   // columns.
                   for (int i = 0; i < 11; ++i)
                       cells << r.value(i);
                   cells << CStr(r.value("EnteredBy")) + QStringLiteral(" - ") + CStr(r.value("EnteredDate"));
                   return cells;
               });
}

void FillFrameDetails(Db& db, Grid& g, const QString& scheduleId, const QString& styleId)
{
    static const QStringList headers = {"ID", "Style", "Category", "Frame Line", "Frame Date", "Qty"};
    qint64 sched = 0, style = 0;
    // Both cells must hold whole numbers; either failing leaves the frame detail grid with its
    // header only.
    const bool key = keyOf(scheduleId, &sched) && keyOf(styleId, &style);
    fillDetail(db, g, headers,
               QStringLiteral("SELECT ScheduleFramesDetail.ID, Item.Name AS ItemName, ItemCategory.Name AS CategoryName, "
                              "LinesFrames.Name AS LineName, ScheduleFramesDetail.FrameDate, ScheduleFramesDetail.Qty "
                              "FROM ScheduleFramesDetail LEFT JOIN Item ON ScheduleFramesDetail.ItemID = Item.ID "
                              "LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID "
                              "LEFT JOIN LinesFrames ON ScheduleFramesDetail.FrameLineID = LinesFrames.ID "
                              "WHERE ScheduleFramesDetail.ScheduleID = :sched AND ScheduleFramesDetail.ItemID = :style "
                              "ORDER BY ") +
                   nullsFirst(QStringLiteral("ScheduleFramesDetail.FrameDate")) + QStringLiteral(", ") +
                   nullsFirst(QStringLiteral("LinesFrames.Name")) + QStringLiteral(", ScheduleFramesDetail.ID"),
               {{":sched", sched}, {":style", style}}, key, valueCells);
}

void ScheduleRowChanged(Db& db, const Grid& sched, int row, Grid& units, Grid& cuts)
{
    // Row 0 is the caption row. A line header row has an empty item ID cell, so the detail grids
    // are cleared to their headers.
    if (row < 1)
        return;
    const QString id = sched.TextMatrix(row, ProdSchedCol::SIID);
    FillProductionDetails(db, units, id);
    FillCutDetails(db, cuts, id);
}

void FrameRowChanged(Db& db, const Grid& frameSched, int row, Grid& frames)
{
    // Row 0 is the caption row and is skipped.
    if (row < 1)
        return;
    FillFrameDetails(db, frames, frameSched.TextMatrix(row, FrameSchedCol::SchedID),
                     frameSched.TextMatrix(row, FrameSchedCol::StyleID));
}

QString ScheduleRowStyle(const Grid& sched, int row)
{
    // An out-of-range row, or the caption row, gives an empty ID.
    if (row < 1 || row >= sched.Rows())
        return {};
    return sched.TextMatrix(row, ProdSchedCol::StyleID);
}

QString StylePictureFile(Db& db, const QString& styleId)
{
    qint64 id = 0;
    if (!keyOf(styleId, &id))
        return {};
    // A NULL Image reads as empty text, so a style without a picture returns nothing.
    const QString image = CStr(db.scalar(QStringLiteral("SELECT Image FROM Item WHERE ID = :id"), {{":id", id}}));
    if (image.trimmed().isEmpty())
        return {};
    const QString path = StylePicturePath(image);
    // Empty unless StylePicturePath gives a path and that path is an existing regular file.
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

} // namespace oe
