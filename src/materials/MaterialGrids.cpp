/*
 * Fills the raw-material navigator's item list and the usage navigator's weekly, Past Due bucket,
 * daily and past-usage grids. Each fill turns redraw off, empties the grid, appends header rows
 * and one row per listed material with AddCells, then writes computed cells into place by row and
 * column. A map from material ID to that material's first grid row finds each cell's row. Each
 * fill then sets the layout, marks the header rows as fixed and turns redraw back on. A material's
 * colour code paints its whole row, and the weekly grids also tint each bucket column by its kind.
 */
#include "materials/MaterialGrids.h"

#include "app/MainMod.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

#include <functional>
#include <unordered_map>

namespace oe::materials {

namespace {

// The usage grids use these fixed colours for row codes, while the item list uses the user's
// highlight settings.
constexpr VbColor PureGreen = RGB(0, 255, 0), PureYellow = RGB(255, 255, 0), PureRed = RGB(255, 0, 0);

QString dateText(const QDate& d) { return CStr(QVariant(d)); }
// Null stays blank, so a missing value is not shown as 0.
QString valueText(const QVariant& v) { return v.isNull() ? QString() : CStr(v.toDouble()); }

// Every column centred, cells and header; the name and category cells
// left-aligned; widths fitted; no frozen column.
void layout(Grid& g, int nameCol, int categoryCol, int fixedRows)
{
    // The header cells are centred as well, through the fixed alignment; the fixed rows are set
    // last, after AutoSize has measured every row.
    for (int c = 0; c < g.Cols(); ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    g.setColAlignment(nameCol, GridAlign::Left);
    g.setColAlignment(categoryCol, GridAlign::Left);
    g.setFixedCols(0);
    g.setFrozenCols(0);
    g.AutoSize(0, g.Cols() - 1);
    g.setFixedRows(fixedRows);
}

void paintRow(Grid& g, int row, VbColor c)
{
    // With NoColor the row keeps the grid's default background.
    if (c != NoColor)
        g.setCellBackColor(row, 0, row, g.Cols() - 1, c);
}

// The first grid row of each raw material from `firstRow` down.
std::unordered_map<qint64, int> rowsByID(const std::vector<MaterialRow>& rows, int firstRow)
{
    // emplace keeps the first index for a repeated ID: IDs [7, 9, 7] from row 5 give 7→5 and 9→6.
    std::unordered_map<qint64, int> out;
    for (size_t i = 0; i < rows.size(); ++i)
        out.emplace(rows[i].id, firstRow + int(i));
    return out;
}

// The eight columns every usage grid starts with.
QStringList counterCells(const MaterialCounters& m)
{
    // The counters pass through QtyText, rounded to two places; avail() is worked out from the
    // counters, not read from a column.
    return {QString::number(m.id), m.name, m.category, m.vendor, QtyText(m.quantity),
            QtyText(m.spokenFor), QtyText(m.onOrder), QtyText(m.avail())};
}

} // namespace

VbColor ColorCodeColor(const QString& code, VbColor green, VbColor yellow, VbColor red)
{
    // The comparison is exact and case-sensitive, so "green" gives NoColor.
    if (code == QLatin1String("Green"))
        return green;
    if (code == QLatin1String("Yellow"))
        return yellow;
    if (code == QLatin1String("Red"))
        return red;
    return NoColor;
}

// ---- the item list

void FillMaterialListGrid(Grid& g, const std::vector<MaterialRow>& rows)
{
    // The user's highlight colours are read once for the whole fill.
    const VbColor green = VbColorFromText(MainMod::HighlightGreen), yellow = VbColorFromText(MainMod::HighlightYellow),
                  red = VbColorFromText(MainMod::HighlightRed);
    g.setRedraw(false);
    g.setRows(0);
    g.setFixedRows(0);
    g.setCols(ItemCol::Count);
    g.AddCells(QStringList{"ID", "Name", "Description", "Category", "Vendor", "On Hand", "Spoken For", "On Order", "Avail",
                           "Landed Cost", "Surcharge", "Total Cost"});
    g.reserveRows(int(rows.size()) + 1);
    for (const MaterialRow& m : rows) {
        // avail() is a plain double and is never null, so it skips valueText's blank-for-null
        // case.
        g.AddCells(QStringList{QString::number(m.id), m.name, m.vendorPartNumber.toString(), m.category, m.vendor,
                               valueText(m.quantity), valueText(m.spokenFor), valueText(m.onOrder), CStr(m.avail()),
                               valueText(m.landedCost), valueText(m.surcharge), valueText(m.totalCost)});
        // The row just appended is the last row.
        paintRow(g, g.Rows() - 1, ColorCodeColor(m.colorCode, green, yellow, red));
    }
    for (int c = 0; c < g.Cols(); ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    g.setColAlignment(ItemCol::Name, GridAlign::Left);
    g.setColAlignment(ItemCol::Description, GridAlign::Left);
    g.setFixedCols(0);
    g.AutoSize(0, g.Cols() - 1);
    // Only the numeric columns from On Hand to Total Cost get the two-decimal format.
    for (int c = ItemCol::OnHand; c <= ItemCol::TotalCost; ++c)
        g.setColFormat(c, QStringLiteral("#,##0.00"));
    // The header becomes fixed only after all the data rows exist.
    g.setFixedRows(1);
    g.setRedraw(true);
}

// ---- the weekly requirements

namespace {

// The weekly grid of either navigator: with `pastDue` the Past Due bucket
// stands before the weeks. Cells are placed through a map from ID to the
// first row of the raw material and the bucket's columns.
int fillBucketGrid(Grid& g, const std::vector<MaterialRow>& rows, const BucketWindow& w, bool pastDue,
                   const std::function<BucketCellsByID(const QList<qint64>&)>& cellsOf)
{
    // Bucket 0 is Past Due, so the weekly grid starts from bucket 1.
    const int first = pastDue ? 0 : 1;
    // Three columns per bucket from FirstWeek (9): with Past Due, bucket 0 is at 9 and bucket 1 at
    // 12; without it, bucket 1 is at 9. Per the header, column(kBuckets) is 39 or 42.
    const auto column = [first](int b) { return WeekCol::FirstWeek + 3 * (b - first); };
    const int unscheduled = column(kBuckets);
    g.setRedraw(false);
    g.setRows(0);
    g.setFixedRows(0);
    // One column past the last bucket keeps UnScheduled as the final column.
    g.setCols(unscheduled + 1);
    const QStringList labels{"ID", "Name", "Category", "Vendor", "On Hand", "Spoken For", "On Order", "Avail", "Vendor OH"};
    QStringList header[kUsageHeaderRows];
    // Row 0 leaves the nine material columns blank above the per-bucket kind labels.
    header[0] = QStringList(WeekCol::FirstWeek, QString());
    for (int r = 1; r < kUsageHeaderRows; ++r)
        header[r] = labels;
    for (int b = first; b < kBuckets; ++b) {
        // Past Due carries the first week's month.
        const int k = std::max(b, 1);
        for (int i = 0; i < 3; ++i) {
            header[0] << QString::fromLatin1(i == 0 ? "Sched" : i == 1 ? "PO" : "Avail");
            header[1] << QString::number(w.weeks.monthYear(k));
            // Header rows hold: 0 the kind, 1 the year, 2 the start date (or "Past Due"), 3 the
            // end date, 4 the month label.
            header[2] << (b == 0 ? QStringLiteral("Past Due") : dateText(w.start(b)));
            header[3] << dateText(w.end(b));
            header[4] << w.weeks.monthLabel(k);
        }
    }
    for (QStringList& h : header) {
        h << QStringLiteral("UnScheduled");
        g.AddCells(h);
    }
    g.reserveRows(kUsageHeaderRows + int(rows.size()));
    for (const MaterialRow& m : rows) {
        QStringList cells = counterCells(m);
        cells << QtyText(m.vendorOH.toDouble());
        g.AddCells(cells);
        paintRow(g, g.Rows() - 1, ColorCodeColor(m.colorCode, PureGreen, PureYellow, PureRed));
    }
    // With no rows there is nothing to query, and the grid keeps only its header.
    if (!rows.empty()) {
        // MaterialIDs removes repeats, so each material is queried once even when it fills several
        // rows.
        const BucketCellsByID cells = cellsOf(MaterialIDs(rows));
        const auto rowOf = rowsByID(rows, kUsageHeaderRows);
        for (const auto& [id, c] : cells) {
            const auto it = rowOf.find(id);
            // IDs without a listed row are skipped.
            if (it == rowOf.end())
                continue;
            // Only Sched and PO are written here; the Avail column of each bucket is filled in the
            // next pass.
            for (int b = first; b < kBuckets; ++b) {
                g.setTextMatrix(it->second, column(b), c.sched[size_t(b)].text());
                g.setTextMatrix(it->second, column(b) + 1, c.po[size_t(b)].text());
            }
            g.setTextMatrix(it->second, unscheduled, c.unscheduled.text());
        }
        // The availability of every row, the second row of a raw material
        // from its own counters.
        const BucketCells none;
        // Each row's availability starts from its Avail cell, read back from the grid as QtyText
        // wrote it.
        for (size_t i = 0; i < rows.size(); ++i) {
            const int r = kUsageHeaderRows + int(i);
            const auto found = cells.find(rows[i].id);
            // Only a material's first row gets its bucket cells; its repeated rows run over empty
            // cells.
            const bool firstRow = rowOf.at(rows[i].id) == r;
            const auto avail = BucketAvailability(ToDouble(g.TextMatrix(r, WeekCol::Avail)),
                                                  firstRow && found != cells.end() ? found->second : none, first);
            for (int b = first; b < kBuckets; ++b)
                g.setTextMatrix(r, column(b) + 2, CStr(avail[size_t(b)]));
        }
        const VbColor red = VbColorFromText(MainMod::HighlightRed), green = VbColorFromText(MainMod::HighlightGreen),
                      yellow = VbColorFromText(MainMod::HighlightYellow);
        const int last = g.Rows() - 1;
        for (int b = first; b < kBuckets; ++b) {
            // Sched columns are tinted red, PO green and Avail yellow, but only on data rows,
            // drawn over any row colour from the colour code.
            g.setCellBackColor(kUsageHeaderRows, column(b), last, column(b), red);
            g.setCellBackColor(kUsageHeaderRows, column(b) + 1, last, column(b) + 1, green);
            g.setCellBackColor(kUsageHeaderRows, column(b) + 2, last, column(b) + 2, yellow);
        }
        g.setCellBackColor(kUsageHeaderRows, unscheduled, last, unscheduled, red);
    }
    layout(g, WeekCol::Name, WeekCol::Category, kUsageHeaderRows);
    // Hiding rows 1, 3 and 4 leaves the kind labels and the start dates visible.
    for (int r : {1, 3, 4})
        g.setRowHidden(r, true);
    g.setRedraw(true);
    // The count includes a material's repeated rows.
    return int(rows.size());
}

} // namespace

int FillWeeklyUsageGrid(Db& db, Grid& g, const MaterialFilter& f, const QDate& today)
{
    const BucketWindow w = BucketWindow::at(today);
    // WeeklyCells numbers weeks from 0, so each week is shifted one bucket up, making week 1 land
    // in bucket 1; bucket 0 stays empty and is not shown.
    return fillBucketGrid(g, ListActiveMaterials(db, f), w, false, [&](const QList<qint64>& ids) {
        BucketCellsByID out;
        for (const auto& [id, c] : WeeklyCells(db, ids, w.weeks)) {
            BucketCells& b = out[id];
            std::copy(c.sched.begin(), c.sched.end(), b.sched.begin() + 1);
            std::copy(c.po.begin(), c.po.end(), b.po.begin() + 1);
            b.unscheduled = c.unscheduled;
        }
        return out;
    });
}

int FillBucketUsageGrid(Db& db, Grid& g, const MaterialFilter& f, const QDate& today)
{
    const BucketWindow w = BucketWindow::at(today);
    // Needs and purchases go into one map, both narrowed to the filter's plant.
    return fillBucketGrid(g, ListActiveMaterials(db, f), w, true, [&](const QList<qint64>& ids) {
        BucketCellsByID out;
        AddBucketNeeds(db, ids, f.plantId, w, out);
        AddBucketPurchases(db, ids, f.plantId, w, out);
        return out;
    });
}

// ---- the requirements by day

int FillDailyUsageGrid(Db& db, Grid& g, const MaterialFilter& f, const QDate& today, const QDate& start,
                       const QDate& end)
{
    const DayWindow w = DayWindow::at(today, start, end);
    // days counts both ends: Monday to Wednesday gives 3, and an end before the start gives 0.
    const int days = w.days();
    const std::vector<MaterialRow> rows = ListActiveMaterials(db, f);
    g.setRedraw(false);
    g.setRows(0);
    g.setFixedRows(0);
    g.setCols(DayCol::FirstDay + days);
    QStringList header{"ID", "Name", "Category", "Vendor", "On Hand", "Spoken For", "On Order", "Avail", "Current"};
    for (int k = 0; k < days; ++k)
        header << dateText(start.addDays(k));
    for (int r = 0; r < kUsageHeaderRows; ++r) {
        QStringList h = header;
        // The third and fourth header rows put the current window's first and last day in the
        // Current column; each day column keeps its date in every header row.
        if (r == 2 || r == 3) {
            h[DayCol::Current] = dateText(r == 2 ? w.currentFrom : w.currentTo());
            // A day column's window is its own day.
        }
        g.AddCells(h);
    }
    g.reserveRows(kUsageHeaderRows + int(rows.size()));
    for (const MaterialRow& m : rows) {
        QStringList cells = counterCells(m);
        // Current starts out as the on-hand figure and is replaced only when the current window
        // has a need.
        cells << QtyText(m.quantity);
        g.AddCells(cells);
    }
    if (!rows.empty()) {
        const auto rowOf = rowsByID(rows, kUsageHeaderRows);
        for (const auto& [id, c] : DailyCells(db, MaterialIDs(rows), w)) {
            const int r = rowOf.at(id);
            if (c.current.filled) {
                const MaterialRow& m = rows[size_t(r - kUsageHeaderRows)];
                // On hand is rounded first: 120.456 becomes 120.46, and a need of 20 shows 100.46.
                // A null on-hand counts as 0.
                const double onHand = m.quantity.isNull() ? 0.0 : RoundHalfEven(m.quantity.toDouble(), 2);
                g.setTextMatrix(r, DayCol::Current, QtyText(onHand - c.current.value()));
            }
            // An unfilled day cell gives empty text, so days with no need stay blank.
            for (int k = 0; k < days; ++k)
                g.setTextMatrix(r, DayCol::FirstDay + k, c.days[size_t(k)].text());
        }
    }
    layout(g, DayCol::Name, DayCol::Category, kUsageHeaderRows);
    // Every header row but the last one is hidden.
    for (int r = 0; r < kUsageHeaderRows - 1; ++r)
        g.setRowHidden(r, true);
    g.setRedraw(true);
    return int(rows.size());
}

// ---- the past usage

int FillPastUsageGrid(Db& db, Grid& g, const MaterialFilter& f, const QDate& today)
{
    const MonthWindow w = MonthWindow::at(today);
    const std::vector<PastUsageRow> rows = PastUsage(db, f, w);
    g.setRedraw(false);
    g.setRows(0);
    g.setFixedRows(0);
    g.setCols(PastCol::Count);
    QStringList header{"ID", "Name", "Category", "Vendor", "On Hand", "Spoken For", "On Order", "Avail"};
    // The month columns run from the current month back, labelled like "3-2024".
    for (int k = 0; k < kMonths; ++k)
        header << w.label(k);
    g.AddCells(header);
    g.reserveRows(1 + int(rows.size()));
    for (const PastUsageRow& u : rows) {
        QStringList cells = counterCells(u);
        // Each used figure is rounded through QtyText, one per month, in the window's order.
        for (double used : u.used)
            cells << QtyText(used);
        g.AddCells(cells);
        paintRow(g, g.Rows() - 1, ColorCodeColor(u.colorCode, PureGreen, PureYellow, PureRed));
    }
    layout(g, PastCol::Name, PastCol::Category, 1);
    g.setRedraw(true);
    // The count includes one row per material and vendor name.
    return int(rows.size());
}

} // namespace oe::materials
