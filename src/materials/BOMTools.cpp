/*
 * Runs the bulk bill-of-material tools as SQL statements inside db.transact, so each tool writes
 * all its lines or none. The bulk add and the engineering copy are each one INSERT ... SELECT and
 * answer the row count db.exec returns. The detail copy first finds both SKUs through findSku,
 * then deletes the target's lines and reinserts the source's.
 */
#include "materials/BOMTools.h"

#include "runtime/Clock.h"
#include "runtime/Format.h"

namespace oe {

std::vector<IdName> AllStyleList(Db& db) { return IdNames(db, QStringLiteral("SELECT ID, Name FROM Item ORDER BY Name, ID")); }

std::vector<IdName> AllBOMItemList(Db& db)
{
    return IdNames(db, QStringLiteral("SELECT ID, Name FROM BOMItem ORDER BY Name, ID"));
}

QString BulkNote(const QDateTime& when, const QString& user)
{
    return QStringLiteral("BULK UPDATE - ") + CStr(QVariant(when)) + QStringLiteral(" - ") + user;
}

int BulkAddBOMItem(Db& db, BulkTarget target, qint64 targetId, qint64 bomItemId, double qty, const QString& user)
{
    // The EXISTS guard makes the select yield no rows when the raw material is gone, so nothing is
    // written and 0 is answered. ORDER BY adds the lines in SKU or style id order.
    const QString sql =
        target == BulkTarget::StyleSkus
            ? QStringLiteral("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty, Notes) "
                             "SELECT AutoID, :bom, :qty, :note FROM ItemDetail WHERE ItemID = :target "
                             "AND EXISTS (SELECT 1 FROM BOMItem WHERE ID = :bom) ORDER BY AutoID")
            : QStringLiteral("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty, Notes) "
                             "SELECT ID, :bom, :qty, :note FROM Item WHERE CategoryID = :target "
                             "AND EXISTS (SELECT 1 FROM BOMItem WHERE ID = :bom) ORDER BY ID");
    qint64 written = 0;
    db.transact([&] {
        written = db.exec(sql, {{":bom", bomItemId},
                                {":qty", qty},
                                {":note", BulkNote(Clock::now(), user)},
                                {":target", targetId}});
    });
    return int(written);
}

int CopyEngineeringLines(Db& db, qint64 sourceStyle, qint64 targetStyle, const QList<qint64>& lineIds)
{
    // An empty list, or a source equal to the target, answers 0 without touching the database.
    if (lineIds.isEmpty() || sourceStyle == targetStyle)
        return 0;
    qint64 written = 0;
    db.transact([&] {
        // Each copy keeps the source line's raw material, quantity and notes. The EXISTS test on
        // Item yields no rows when the target style is gone.
        written = db.exec(
            QStringLiteral("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty, Notes) "
                           "SELECT :target, BOMItemID, Qty, Notes FROM BOMItemLinkEng WHERE ItemID = :source AND %1 "
                           "AND EXISTS (SELECT 1 FROM Item WHERE ID = :target) ORDER BY ID")
                .arg(db.dialect().inList(QStringLiteral("ID"), QStringLiteral(":lines"))),
            {{":target", targetStyle}, {":source", sourceStyle}, {":lines", QVariant::fromValue(SqlList::ids(lineIds))}});
    });
    return int(written);
}

namespace {
qint64 findSku(Db& db, const SkuChoice& c)
{
    // No match reads as 0 through toLongLong, which CopyDetailBOM takes as no SKU. When one
    // combination has several rows, the lowest AutoID is used.
    return db
        .scalar(QStringLiteral("SELECT AutoID FROM ItemDetail WHERE ItemID = :i AND Size1ID = :a AND Size2ID = :b "
                               "AND ColorID = :c ORDER BY AutoID LIMIT 1"),
                {{":i", c.StyleID}, {":a", c.Size1ID}, {":b", c.Size2ID}, {":c", c.ColorID}})
        .toLongLong();
}
} // namespace

DetailCopyResult CopyDetailBOM(Db& db, const SkuChoice& from, const SkuChoice& to)
{
    DetailCopyResult result = DetailCopyResult::Copied;
    db.transact([&] {
        // The lookups run in the same transaction as the delete and insert that rely on them.
        const qint64 source = findSku(db, from);
        const qint64 target = findSku(db, to);
        if (source == 0 || target == 0) {
            result = DetailCopyResult::SkuNotFound;
            return;
        }
        // Without this check the delete would empty the bill before copying from it, leaving the
        // SKU with no lines.
        if (source == target) {
            result = DetailCopyResult::SameSku;
            return;
        }
        result = DetailCopyResult::Copied;
        // The target's old lines go first, so its bill ends as an exact copy of the source's, in
        // source ID order.
        db.exec(QStringLiteral("DELETE FROM BOMItemLink WHERE ItemDetailAutoID = :t"), {{":t", target}});
        db.exec(QStringLiteral("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty, Notes, OrderBy) "
                               "SELECT :t, BOMItemID, Qty, Notes, OrderBy FROM BOMItemLink "
                               "WHERE ItemDetailAutoID = :s ORDER BY ID"),
                {{":t", target}, {":s", source}});
    });
    return result;
}

} // namespace oe
