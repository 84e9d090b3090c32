/*
 * Finds the schedules in a date range and fills the ticket work table for a quick label run.
 * FillQuickLabels empties the table and writes the blank tickets first. It then looks up the SKU's
 * detail row with its item category. Last, it writes one ticket row per unit, carrying the panel's
 * names and IDs and the detail row's measurements. The work table is ensured before the
 * transaction, and every write happens inside it.
 */
#include "production/ScheduleLabels.h"

#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "schema/Catalogue.h"

namespace oe {

std::vector<qint64> SchedulesInRange(Db& db, const QDate& from, const QDate& to)
{
    // Both bounds are included, and the IDs come back ordered by schedule date.
    std::vector<qint64> ids;
    for (const Row& r : db.all(QStringLiteral("SELECT ID FROM Schedule WHERE ScheduleDate >= :a AND ScheduleDate <= :b "
                                              "ORDER BY ScheduleDate"),
                               {{":a", from}, {":b", to}}))
        ids.push_back(r.value(0).toLongLong());
    return ids;
}

qint64 TypedCount(const QString& text)
{
    // Empty text is ruled out before IsNumeric is asked; for example "12" gives 12 and "abc" or ""
    // gives 0.
    return !text.isEmpty() && IsNumeric(text) ? CInt(text) : 0;
}

int FillQuickLabels(Db& db, const QuickLabelEntry& q, TicketLayout layout)
{
    const StockEntry& e = q.sku;
    // Both counts are parsed once, outside the transaction body, so the body only reads them.
    const qint64 skip = TypedCount(q.skip);
    const qint64 units = TypedCount(e.qty);
    int written = 0;
    schema::EnsureWorkTable(db, QStringLiteral("tmpScheduleLabelReport"));
    db.transact([&] {
        // The count is reset at the start of the body, so a second run of the body does not add to
        // a first run's count.
        written = 0;
        // Clearing inside the transaction makes the new blanks and units replace the previous
        // run's rows together.
        db.exec(QStringLiteral("DELETE FROM tmpScheduleLabelReport"));
        // Blank tickets carry only today's date and fixed placeholder values, and they are
        // inserted before any unit ticket.
        if (skip > 0) {
            Query blank = db.prepare(QStringLiteral("INSERT INTO tmpScheduleLabelReport (ScheduleDate, LineID, LineOrder, "
                                                    "ItemID, Customer) VALUES (:d, 1, 0, 0, '')"));
            for (qint64 i = 0; i < skip; ++i)
                blank.bind(QStringLiteral(":d"), Clock::today()).exec();
        }
        // The LEFT JOINs keep the detail row even when its item or category is missing, leaving
        // Weight and CategoryName null; the rows are ordered by AutoID, so the lowest one is the
        // row that one() yields.
        const std::optional<Row> sku = db.one(
            QStringLiteral("SELECT c.Weight, c.Name AS CategoryName, d.Cubes, d.Height, d.Width, d.Depth, d.BinLocation "
                           "FROM ItemDetail d LEFT JOIN Item i ON d.ItemID = i.ID "
                           "LEFT JOIN ItemCategory c ON i.CategoryID = c.ID "
                           "WHERE d.ItemID = :i AND d.Size1ID = :s1 AND d.Size2ID = :s2 AND d.ColorID = :c "
                           "ORDER BY d.AutoID"),
            {{":i", e.styleId}, {":s1", e.size1Id}, {":s2", e.size2Id}, {":c", e.colorId}});
        // No SKU detail, or a quantity of zero or less, ends the body after the blanks; the blanks
        // still commit and 0 is answered.
        if (!sku || units <= 0)
            return;
        Query unit = db.prepare(QStringLiteral(
            "INSERT INTO tmpScheduleLabelReport (ScheduleDate, LineID, LineName, LineOrder, ItemID, ItemName, Size1ID, "
            "Size1Name, Size2ID, Size2Name, ColorID, ColorName, Notes, Weight, Cubes, Height, Width, Depth, BinLocation, "
            "Customer, LocationID) VALUES (:d, :l, :ln, 1, :i, :in, :s1, :s1n, :s2, :s2n, :c, :cn, :n, :w, :cu, :h, "
            ":wi, :de, :b, :n, :loc)"));
        // The :b value fills BinLocation with the category name on the big layout and with the bin
        // location on the small one.
        const QVariant bin = sku->value(layout == TicketLayout::Big ? QStringLiteral("CategoryName")
                                                                    : QStringLiteral("BinLocation"));
        // :n is bound once but appears twice in the insert, so Notes and Customer both get the
        // entry's note.
        const Params p = {{":d", e.date},
                          {":l", e.lineId},
                          {":ln", e.line},
                          {":i", e.styleId},
                          {":in", e.style},
                          {":s1", e.size1Id},
                          {":s1n", e.size1},
                          {":s2", e.size2Id},
                          {":s2n", e.size2},
                          {":c", e.colorId},
                          {":cn", e.color},
                          {":n", e.note},
                          {":w", sku->value(QStringLiteral("Weight"))},
                          {":cu", sku->value(QStringLiteral("Cubes"))},
                          {":h", sku->value(QStringLiteral("Height"))},
                          {":wi", sku->value(QStringLiteral("Width"))},
                          {":de", sku->value(QStringLiteral("Depth"))},
                          {":b", bin},
                          {":loc", q.locationId}};
        // Every unit row is identical; for example skip "2" and quantity "3" write 2 blank rows
        // and 3 unit rows and answer 3.
        for (qint64 i = 0; i < units; ++i) {
            unit.bind(p).exec();
            ++written;
        }
    });
    return written;
}

} // namespace oe
