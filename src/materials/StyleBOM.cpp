/*
 * Loads and saves the two bills of material and lists what their editors offer. Both bills share
 * lines(), which maps columns by position, and save(), which checks the owning row, deletes its
 * lines and inserts the new ones in one transaction. The public functions differ only in their SQL
 * and in whether the order and ticket columns take part.
 */
#include "materials/StyleBOM.h"

#include "db/RowBatch.h"
#include "runtime/Format.h"

namespace oe {

namespace {
// A null column reads as a null QString instead of going through CStr.
QString text(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }

std::vector<BOMLine> lines(Db& db, const QString& sql, qint64 key, bool detail)
{
    std::vector<BOMLine> out;
    // Columns are taken by index: ID, BOMItemID, Qty, Notes, Name, and then OrderBy and the ticket
    // flag for detail queries only, so each query must list them in this order.
    for (const Row& r : db.all(sql, {{":k", key}})) {
        BOMLine l;
        l.ID = r.value(0).toLongLong();
        l.BOMItemID = r.value(1).toLongLong();
        l.Qty = r.value(2).toDouble();
        l.Notes = text(r.value(3));
        l.Name = text(r.value(4));
        if (detail) {
            l.OrderBy = r.value(5).toDouble();
            // Any nonzero stored flag counts as true.
            l.IncludeOnTicket = r.value(6).toLongLong() != 0;
        }
        out.push_back(l);
    }
    return out;
}

bool save(Db& db, const QString& owner, const QString& deleteSql, const QString& head, qint64 key,
          const std::vector<BOMLine>& in, bool detail)
{
    // Zero and negative keys are refused before any transaction starts.
    if (key <= 0)
        return false;
    bool saved = false;
    db.transact([&] {
        // The owner check runs inside the transaction, so a missing SKU or style returns from the
        // lambda before the delete and nothing changes.
        saved = !db.one(owner, {{":k", key}}).has_value() ? false : true;
        if (!saved)
            return;
        // The old lines are deleted outright and rewritten from `in`; a line's ID is not written,
        // so IDs from the load are not kept.
        db.exec(deleteSql, {{":k", key}});
        std::vector<QVariantList> rows;
        rows.reserve(in.size());
        for (const BOMLine& l : in) {
            // Values follow the column list in `head`: the key, the item, the quantity and the
            // notes, with a null note stored as an empty string, then the order number and 0 or 1
            // for the ticket flag on detail lines.
            QVariantList row = {key, l.BOMItemID, l.Qty, l.Notes.isNull() ? QStringLiteral("") : l.Notes};
            if (detail)
                row << l.OrderBy << (l.IncludeOnTicket ? 1 : 0);
            rows.push_back(row);
        }
        InsertRows(db, head, rows);
    });
    return saved;
}
} // namespace

std::vector<BOMLine> LoadDetailBOM(Db& db, qint64 autoId)
{
    // The LEFT JOIN keeps lines whose raw material is gone, with a null name; null order numbers
    // sort as 999, behind numbered lines.
    return lines(db,
                 QStringLiteral("SELECT l.ID, l.BOMItemID, l.Qty, l.Notes, b.Name, COALESCE(l.OrderBy, 999), "
                                "COALESCE(l.IncludeOnTicket, 0) FROM BOMItemLink l LEFT JOIN BOMItem b "
                                "ON l.BOMItemID = b.ID WHERE l.ItemDetailAutoID = :k "
                                "ORDER BY COALESCE(l.OrderBy, 999), b.Name, l.ID"),
                 autoId, true);
}

std::vector<BOMLine> LoadEngineeringBOM(Db& db, qint64 styleId)
{
    return lines(db,
                 QStringLiteral("SELECT l.ID, l.BOMItemID, l.Qty, l.Notes, b.Name FROM BOMItemLinkEng l "
                                "LEFT JOIN BOMItem b ON l.BOMItemID = b.ID WHERE l.ItemID = :k ORDER BY b.Name, l.ID"),
                 styleId, false);
}

bool SaveDetailBOM(Db& db, qint64 autoId, const std::vector<BOMLine>& in)
{
    return save(db, QStringLiteral("SELECT AutoID FROM ItemDetail WHERE AutoID = :k"),
                QStringLiteral("DELETE FROM BOMItemLink WHERE ItemDetailAutoID = :k"),
                QStringLiteral("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty, Notes, OrderBy, "
                               "IncludeOnTicket)"),
                autoId, in, true);
}

bool SaveEngineeringBOM(Db& db, qint64 styleId, const std::vector<BOMLine>& in)
{
    return save(db, QStringLiteral("SELECT ID FROM Item WHERE ID = :k"),
                QStringLiteral("DELETE FROM BOMItemLinkEng WHERE ItemID = :k"),
                QStringLiteral("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty, Notes)"), styleId, in, false);
}

std::vector<BOMChoice> BOMChoices(Db& db)
{
    std::vector<BOMChoice> out;
    // Description is the lowest part number among the material's preferred vendors, or null when
    // it has none; a null InActive reads as 0, so such materials are listed.
    const auto rows = db.all(QStringLiteral(
        "SELECT b.ID, b.Name, CASE WHEN COALESCE(b.UOM, '') <> '' THEN b.UOM ELSE c.UoM END, "
        "(SELECT MIN(v.VendorPartNumber) FROM BOMItemVendor v WHERE v.BOMItemID = b.ID AND v.Preferred = 1) "
        "FROM BOMItem b LEFT JOIN BOMItemCategory c ON b.CategoryID = c.ID "
        "WHERE COALESCE(b.InActive, 0) = 0 ORDER BY b.Name, b.ID"));
    for (const Row& r : rows)
        out.push_back({r.value(0).toLongLong(), text(r.value(1)), text(r.value(2)), text(r.value(3))});
    return out;
}

QStringList BOMNotes(Db& db, bool engineering)
{
    const QString table = engineering ? QStringLiteral("BOMItemLinkEng") : QStringLiteral("BOMItemLink");
    QStringList out;
    // Notes that start with BULK UPDATE are left out through the LIKE pattern bound as :bulk.
    for (const Row& r : db.all(QStringLiteral("SELECT DISTINCT Notes FROM %1 WHERE Notes IS NOT NULL AND Notes <> '' "
                                              "AND Notes NOT LIKE :bulk ORDER BY Notes")
                                   .arg(table),
                               {{":bulk", QStringLiteral("BULK UPDATE%")}}))
        out << text(r.value(0));
    return out;
}

} // namespace oe
