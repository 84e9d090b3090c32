/*
 * Builds and saves the cut-entry grid for one schedule date. LoadCutSchedule fills the grid with
 * the date's released schedule items, one column per active cutting team, then a Total column and
 * a check-box column. CutAfterEdit checks each team entry against what is left to cut.
 * SaveCutEntries then writes the entries and changed check boxes in one transaction. The loaded
 * check-box value is kept in each row's data, and the team ids sit in header row 0, so a save must
 * follow a load of the same grid.
 */
#include "production/CutEntry.h"

#include "app/MainMod.h"
#include "production/EntryGrid.h"
#include "production/ScheduleGrid.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"
#include "stock/Stock.h"

#include <vector>

namespace oe {

namespace {

const QStringList& fixedHeaders()
{
    // Fourteen fixed columns, 0 to 13, in the order each item row's cells are built in
    // LoadCutSchedule; the two lists must stay in step.
    static const QStringList h = {QString(),
                                  QStringLiteral("SIID"),
                                  QStringLiteral("Line"),
                                  QStringLiteral("Style"),
                                  QStringLiteral("StyleID"),
                                  QStringLiteral("Body Fabric"),
                                  QStringLiteral("Size1ID"),
                                  QStringLiteral("Pillow Fabric"),
                                  QStringLiteral("Size2ID"),
                                  QStringLiteral("Misc."),
                                  QStringLiteral("ColorID"),
                                  QStringLiteral("Order Info"),
                                  QStringLiteral("Sched Qty"),
                                  QStringLiteral("Prev Cut Qty")};
    return h;
}

// The sum of the team cells, from FirstTeam up to the Total column.
qint64 rowTotal(const Grid& g, int row) { return EntryRowSum(g, row, CutCol::FirstTeam, CutTotalCol(g)); }

qint64 idOf(const Grid& g, int row, int col) { return GridId(g, row, col); }

// The row's check box as loaded, kept in its row data.
bool loadedPillowFlag(const Grid& g, int row) { return g.RowData(row).toBool(); }

} // namespace

// Subtracts the two trailing columns, Total and No Cut Pillows; clamped so a grid with fewer
// columns gives 0, not a negative count.
int CutTeamCount(const Grid& g) { return std::max(0, g.Cols() - CutCol::FirstTeam - 2); }

void LoadCutSchedule(Db& db, Grid& g, const QDate& schedDate)
{
    // Two header rows: ids feeds the team ids that SaveCutEntries reads back from row 0, and names
    // holds the captions shown.
    QStringList ids = fixedHeaders(), names = fixedHeaders();
    for (const Row& t : db.all(QStringLiteral("SELECT ID, Name FROM LinesCut WHERE COALESCE(InActive, 0) = 0 "
                                              "ORDER BY Name, ID"))) {
        ids << CStr(t.value(0));
        names << CStr(t.value(1));
    }
    for (QStringList* h : {&ids, &names})
        *h << QStringLiteral("Total") << QStringLiteral("No Cut Pillows");

    // The redraw state it returns is put back at the end, after all rows and formatting are in
    // place.
    const bool redraw = StartEntryGrid(g, ids, names);
    const int teams = CutTeamCount(g);
    const std::vector<Row> items = db.all(
        QStringLiteral("SELECT SI.ID AS SIID, Lines.Name AS LineName, SI.ItemID, Item.Name AS ItemName, SI.Size1ID, "
                       "ItemSize1.Name AS Size1Name, SI.Size2ID, ItemSize2.Name AS Size2Name, SI.ColorID, "
                       "ItemColor.Name AS ColorName, SI.OrderID, SI.OrderRow, Orders.OrderNumber, "
                       "Customer.Name AS CustomerName, SI.Qty, SI.QtyCut, SI.PillowNoCut "
                       "FROM ScheduleItems SI JOIN Schedule ON SI.SchedID = Schedule.ID "
                       "LEFT JOIN Lines ON SI.LineID = Lines.ID LEFT JOIN Item ON SI.ItemID = Item.ID "
                       "LEFT JOIN ItemSize1 ON SI.Size1ID = ItemSize1.ID "
                       "LEFT JOIN ItemSize2 ON SI.Size2ID = ItemSize2.ID "
                       "LEFT JOIN ItemColor ON SI.ColorID = ItemColor.ID "
                       "LEFT JOIN Orders ON SI.OrderID = Orders.ID "
                       "LEFT JOIN Customer ON Orders.CustomerID = Customer.ID "
                       "WHERE Schedule.ScheduleDate = :d AND Schedule.Released = :rel "
                       "ORDER BY COALESCE(Lines.Name, ''), SI.LineOrder, SI.ID"),
        {{":d", schedDate}, {":rel", true}});
    // Only items of released schedules for the date appear, ordered by line name with NULL lines
    // first, then line order.
    for (const Row& r : items) {
        const double qty = r.value("Qty").toDouble();
        const double cut = r.value("QtyCut").toDouble();  // NULL reads as 0
        const bool pillows = r.value("PillowNoCut").toBool();
        QStringList cells = {QString(),
                             CStr(r.value("SIID")),
                             CStr(r.value("LineName")),
                             CStr(r.value("ItemName")),
                             CStr(r.value("ItemID")),
                             CStr(r.value("Size1Name")),
                             CStr(r.value("Size1ID")),
                             CStr(r.value("Size2Name")),
                             CStr(r.value("Size2ID")),
                             CStr(r.value("ColorName")),
                             CStr(r.value("ColorID")),
                             ScheduleOrderText(CStr(r.value("CustomerName")), CStr(r.value("OrderNumber")),
                                               CStr(r.value("OrderID")), CStr(r.value("OrderRow"))),
                             CStr(qty),
                             CStr(cut)};
        // Runs teams + 1 times: one blank cell per team plus the blank Total cell, so the check
        // box lands in the last column.
        for (int i = 0; i <= teams; ++i)
            cells << QString();
        cells << CStr(QVariant(pillows));
        g.AddCells(cells);
        const int row = g.Rows() - 1;
        // The loaded flag, so SaveCutEntries writes the check box only when the user changed it.
        g.setRowData(row, pillows);
        // Fully cut rows (cut == qty) get the done colour and partly cut rows the open colour; an
        // over-cut row, cut > qty, keeps the default colour.
        if (cut <= qty)
            g.setCellBackColor(row, 0, row, g.Cols() - 1, cut == qty ? kCutDoneColor : kCutOpenColor);
    }

    // The look.
    FinishEntryGrid(g, {int(CutCol::SIID), int(CutCol::StyleID), int(CutCol::Size1ID), int(CutCol::Size2ID),
                        int(CutCol::ColorID)},
                    false);
    for (const auto& [c, width] : {std::pair{int(CutCol::Size1), 2000}, std::pair{int(CutCol::Size2), 2000},
                                   std::pair{int(CutCol::Info), 1000}}) {
        g.setColWidth(c, width);
        g.setColAlignment(c, GridAlign::Left);
        g.setFixedAlignment(c, GridAlign::Left);
    }
    // CutPillowCol is taken from the column count, so it is set after all columns exist.
    g.setColDataType(CutPillowCol(g), GridDataType::Boolean);
    g.setRedraw(redraw);
}

bool CutCellEditable(const Grid& g, int row, int col)
{
    // Only the team columns and the check-box column of item rows take edits; fixed, Total and
    // item-data columns are read-only.
    return row >= g.FixedRows() && row < g.Rows() && (IsCutTeamCol(g, col) || col == CutPillowCol(g));
}

std::optional<qint64> CutAfterEdit(Grid& g, int row, int col)
{
    // nullopt tells the caller nothing was recomputed: the edit was not in a team cell.
    if (row < g.FixedRows() || !IsCutTeamCol(g, col))
        return std::nullopt;
    qint64 q = 0;
    // Text that WholeEntryQty does not accept is cleared and counts as nothing in the row total.
    if (!WholeEntryQty(g.TextView(row, col), &q))
        g.setTextMatrix(row, col, QString());
    const double left = ToDouble(g.TextMatrix(row, CutCol::SchedQty)) - ToDouble(g.TextMatrix(row, CutCol::PrevCut));
    qint64 total = rowTotal(g, row);
    // An entry that pushes the row past what is left is replaced by 0, not trimmed. Example:
    // scheduled 100, previously cut 60, so 40 are left; teams enter 25, then 20; 45 > 40, so the
    // 20 becomes 0 and the total is 25.
    if (double(total) > left) {
        g.setTextMatrix(row, col, QStringLiteral("0"));
        total = rowTotal(g, row);
    }
    g.setTextMatrix(row, CutTotalCol(g), QString::number(total));
    const bool done = ToDouble(g.TextMatrix(row, CutCol::SchedQty)) ==
                      double(total) + ToDouble(g.TextMatrix(row, CutCol::PrevCut));
    // Only the check-box cell is recoloured, done when previous cuts plus this total meet the
    // scheduled quantity.
    g.setCellBackColor(row, CutPillowCol(g), row, CutPillowCol(g), done ? kCutDoneColor : kCutOpenColor);
    qint64 all = 0;
    // The grand total over every item row, returned for display after each edit.
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        all += WholeVal(g.TextMatrix(r, CutTotalCol(g)));
    return all;
}

CutSaveResult SaveCutEntries(Db& db, const Grid& g, const QDate& cutDate, const QString& userName)
{
    struct Cell {
        qint64 team;
        qint64 qty;
    };
    CutSaveResult result;
    db.transact([&] {
        // The counts start from zero each time the transaction body runs.
        result = {};
        const QDateTime now = Clock::now();
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            const qint64 id = idOf(g, r, CutCol::SIID);
            std::vector<Cell> cells;
            qint64 total = 0;
            for (int c = CutCol::FirstTeam; c < CutTotalCol(g); ++c) {
                qint64 q = 0;
                if (WholeEntryQty(g.TextView(r, c), &q) && q != 0) {
                    // The team id comes from header row 0 of that column; zero entries are
                    // skipped.
                    cells.push_back({idOf(g, 0, c), q});
                    total += q;
                }
            }
            const bool pillows = g.IsChecked(r, CutPillowCol(g));
            const bool pillowsChanged = pillows != loadedPillowFlag(g, r);
            // Rows with no entries and an unchanged check box write nothing.
            if (cells.empty() && !pillowsChanged)
                continue;

            if (!cells.empty()) {
                // The counter moves by the total only while what is left now
                // (after others' saves) allows it; the row lock it takes
                // makes a second clerk's save wait and then see this one.
                const QString raise = QStringLiteral("UPDATE ScheduleItems SET QtyCut = COALESCE(QtyCut, 0) + :t WHERE ID = :id");
                // Only a positive total is checked against Qty; a negative or zero total, from
                // entries that take cut back, always updates.
                const qint64 n = total > 0
                                     ? db.exec(raise + QStringLiteral(" AND COALESCE(QtyCut, 0) + :t <= COALESCE(Qty, 0)"),
                                               {{":t", total}, {":id", id}})
                                     : db.exec(raise, {{":t", total}, {":id", id}});
                // No row updated means the item was deleted or the guarded raise was refused; a
                // fresh read tells them apart.
                if (n == 0) {
                    const auto item = db.one(QStringLiteral("SELECT Qty, QtyCut FROM ScheduleItems WHERE ID = :id"),
                                             {{":id", id}});
                    if (!item) {
                        ++result.gone;
                        // A deleted item is counted as gone and skipped, including its check-box
                        // change.
                        continue;
                    }
                    const double left = item->value("Qty").toDouble() - item->value("QtyCut").toDouble();
                    // Throwing out of the transaction body ends the whole save; the message tells
                    // the user nothing was saved.
                    throw OverCutError(QStringLiteral("Only %1 of %2 (%3) are left to cut; cuts were saved meanwhile. "
                                                      "Nothing was saved: refresh and enter the cut again.")
                                           .arg(CStr(left), g.TextMatrix(r, CutCol::Style), g.TextMatrix(r, CutCol::Line)));
                }
                // Entries can cancel out, such as +5 and -5; such a row adds detail lines but is
                // not counted as a cut item.
                if (total != 0)
                    ++result.items;
                for (const Cell& cell : cells) {
                    db.exec(QStringLiteral("INSERT INTO ScheduleCutDetail (SIID, CutDate, CutLineID, ItemID, Size1ID, "
                                           "Size2ID, ColorID, Qty, EnteredBy, EnteredDate) "
                                           "VALUES (:si, :d, :team, :i, :s1, :s2, :c, :q, :by, :at)"),
                            {{":si", id},
                             {":d", cutDate},
                             {":team", cell.team},
                             {":i", idOf(g, r, CutCol::StyleID)},
                             {":s1", idOf(g, r, CutCol::Size1ID)},
                             {":s2", idOf(g, r, CutCol::Size2ID)},
                             {":c", idOf(g, r, CutCol::ColorID)},
                             {":q", cell.qty},
                             {":by", userName},
                             {":at", now}});
                    ++result.entries;
                }
                // Components are relieved by the net total, and only when FabricRollInventoryLive
                // is off.
                if (total != 0 && !MainMod::FabricRollInventoryLive)
                    stock::RelieveCutComponents(db,
                                                {idOf(g, r, CutCol::StyleID), idOf(g, r, CutCol::Size1ID),
                                                 idOf(g, r, CutCol::Size2ID), idOf(g, r, CutCol::ColorID)},
                                                double(total),
                                                QStringLiteral("Cut Entry: ") + CStr(QVariant(cutDate)) +
                                                    QStringLiteral(" | ") + QString::number(id),
                                                QStringLiteral("Fabric"));
            }
            if (pillowsChanged) {
                // No row updated counts as gone only when the row had no entries; with entries,
                // the raise above already found the item.
                if (db.exec(QStringLiteral("UPDATE ScheduleItems SET PillowNoCut = :f WHERE ID = :id"),
                            {{":f", pillows}, {":id", id}}) > 0)
                    ++result.flags;
                else if (cells.empty())
                    ++result.gone;
            }
        }
    });
    return result;
}

} // namespace oe
