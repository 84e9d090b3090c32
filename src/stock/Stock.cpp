/*
 * Moves and recomputes stock counters for finished goods per SKU and location, and for raw
 * materials company-wide and per plant. Each posting except LogPartQty wraps its counter change
 * and its log rows in db.transact; LogPartQty opens no transaction of its own. Finished-goods
 * moves are summed per stock row in a key-ordered map and written with one upsert, followed by
 * their Adjustments rows; PostPartQty writes the ProcessPartQty log ahead of them. Raw-material
 * postings for a SKU go through postBills, which multiplies a subquery built by billLines by a
 * per-unit amount and two signs. The rebuilds first lock their table on PostgreSQL, then set
 * counters from the source tables in set-based statements.
 */
#include "stock/Stock.h"

#include "app/MainMod.h"
#include "db/RowBatch.h"
#include "runtime/Clock.h"
#include "stock/TableScan.h"

#include <map>
#include <tuple>

namespace oe::stock {

namespace {

// Binds the four SKU ids to the :item, :s1, :s2 and :c placeholders that the billLines subquery
// uses.
Params skuParams(const Sku& s)
{
    return {{":item", s.ItemID}, {":s1", s.Size1ID}, {":s2", s.Size2ID}, {":c", s.ColorID}};
}

// Holds off other writers of a stock table until the transaction ends, so
// a rebuild reads its sources and writes its result without a posting
// slipping in between (readers go on). On SQLite the writing transaction
// already holds the database's write lock.
void lockForRebuild(Db& db, const QString& table)
{
    if (db.engine() == Engine::PostgreSQL)
        db.exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table));
}

} // namespace

// ---- Finished goods ----

void PostFinishedGoods(Db& db, const FinishedGoodsMove& m)
{
    // Wraps the single move in a vector so it takes the batch path, with its skip rule and its
    // transaction.
    PostFinishedGoods(db, std::vector<FinishedGoodsMove>{m});
}

void PostFinishedGoods(Db& db, const std::vector<FinishedGoodsMove>& moves)
{
    using Key = std::tuple<qint64, qint64, qint64, qint64, qint64>;
    // The key is (LocationID, ItemID, Size1ID, Size2ID, ColorID), and the pair sums Quantity and
    // SpokenFor. Because std::map keeps its keys sorted, the upsert rows come out in key order.
    std::map<Key, std::pair<double, double>> sums;
    std::vector<QVariantList> logs;
    const QDateTime now = Clock::now();
    for (const FinishedGoodsMove& m : moves) {
        // A move with neither counter given adds no key and no log row. A counter given as 0 still
        // creates the stock row and logs it.
        if (!m.Quantity && !m.SpokenFor)
            continue;
        // Example: two moves on the same SKU and location with Quantity 3 and -1 give one upsert
        // row of +2, but two Adjustments rows of 3 and -1.
        auto& sum = sums[Key{m.LocationID, m.sku.ItemID, m.sku.Size1ID, m.sku.Size2ID, m.sku.ColorID}];
        sum.first += m.Quantity.value_or(0);
        sum.second += m.SpokenFor.value_or(0);
        // The fallback time is read once before the loop, so every move without its own date gets
        // the same instant.
        const QVariant at = m.EnteredDate.isValid() ? m.EnteredDate : now;
        const QString by = m.EnteredBy.isEmpty() ? MainMod::CurrentUserName : m.EnteredBy;
        // One row per counter moved, the other change left NULL.
        if (m.Quantity)
            logs.push_back({at, m.sku.ItemID, m.sku.Size1ID, m.sku.Size2ID, m.sku.ColorID, m.LocationID, *m.Quantity,
                            QVariant(QMetaType::fromType<double>()), m.Notes, by});
        if (m.SpokenFor)
            logs.push_back({at, m.sku.ItemID, m.sku.Size1ID, m.sku.Size2ID, m.sku.ColorID, m.LocationID,
                            QVariant(QMetaType::fromType<double>()), *m.SpokenFor, m.Notes, by});
    }
    // When every move was skipped, nothing is written and no transaction is opened.
    if (sums.empty())
        return;
    std::vector<QVariantList> rows;
    // The key holds LocationID first, but the column list puts the SKU first, hence the
    // get<1>..get<4>, get<0> order. OnOrder 0 lands only in new rows, because the conflict clause
    // leaves OnOrder alone.
    for (const auto& [k, sum] : sums)
        rows.push_back({std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k), std::get<0>(k), sum.first,
                        sum.second, 0.0});
    // The counters and their logs commit or fail together. Stock rows are written before the log
    // rows.
    db.transact([&] {
        InsertRows(db,
                   QStringLiteral("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, "
                                  "SpokenFor, OnOrder)"),
                   rows,
                   QStringLiteral("ON CONFLICT (ItemID, Size1ID, Size2ID, ColorID, LocationID) DO UPDATE SET "
                                  "Quantity = COALESCE(ItemLocation.Quantity, 0) + excluded.Quantity, "
                                  "SpokenFor = COALESCE(ItemLocation.SpokenFor, 0) + excluded.SpokenFor"));
        InsertRows(db,
                   QStringLiteral("INSERT INTO Adjustments (EnteredDate, ItemID, Size1ID, Size2ID, ColorID, LocationID, "
                                  "AdjQty, AdjAcFor, Notes, EnteredBy)"),
                   logs);
    });
}

void LogPartQty(Db& db, const PartQtyTransaction& t)
{
    LogPartQty(db, std::vector<PartQtyTransaction>{t});
}

void LogPartQty(Db& db, const std::vector<PartQtyTransaction>& transactions)
{
    // An empty batch returns before the server clock is read.
    if (transactions.empty())
        return;
    // The server clock is read lazily and at most once per call, and only when some row has no
    // ServerTime of its own. Rows that carry a ServerTime keep it.
    QDateTime read;  // the server's clock, read once if a row needs it
    // A null SN, RefNo or Line is written as an empty string. Notes goes through as given.
    const auto orEmpty = [](const QString& v) { return v.isNull() ? QStringLiteral("") : v; };
    std::vector<QVariantList> rows;
    for (const PartQtyTransaction& t : transactions) {
        if (!t.ServerTime.isValid() && !read.isValid())
            read = Clock::serverNow(db);
        const QDateTime now = t.ServerTime.isValid() ? t.ServerTime : read;
        // TimeStamp and TranDate get the same value. The SKU fills ItemID, BodyFabricID,
        // PillowFabricID and MiscID, in that order.
        rows.push_back({now, now, t.TranType, t.LocationID, t.PlantID, t.sku.ItemID, t.sku.Size1ID, t.sku.Size2ID,
                        t.sku.ColorID, t.TranQty, orEmpty(t.SN), orEmpty(t.RefNo), orEmpty(t.Line), t.Notes,
                        t.EnteredBy.isEmpty() ? MainMod::CurrentUserName : t.EnteredBy});
    }
    InsertRows(db,
               QStringLiteral("INSERT INTO ProcessPartQty (TimeStamp, TranDate, TranType, LocationID, PlantID, ItemID, "
                              "BodyFabricID, PillowFabricID, MiscID, TranQty, SN, RefNo, Line, Notes, EnteredBy)"),
               rows);
}

void PostPartQty(Db& db, const PartQtyTransaction& t, const FinishedGoodsMove& move)
{
    PostPartQty(db, std::vector<PartQtyTransaction>{t}, std::vector<FinishedGoodsMove>{move});
}

void PostPartQty(Db& db, const std::vector<PartQtyTransaction>& transactions, const std::vector<FinishedGoodsMove>& moves)
{
    // The log and the counter moves share one transaction. With ProcessPartQtyAutoServer on, only
    // the ProcessPartQty rows are written and the moves are ignored here.
    db.transact([&] {
        LogPartQty(db, transactions);
        if (!MainMod::ProcessPartQtyAutoServer)
            PostFinishedGoods(db, moves);
    });
}

void RebuildInventoryNumbers(Db& db)
{
    const QString units = WholeTable(db, QStringLiteral("ItemSN"));
    // A unit counts as in stock when it is not deleted, has been scanned, is not shipped and has
    // all four SKU ids.
    const QString inStock = QStringLiteral(
        "(Deleted IS NULL OR Deleted = 0) AND ScannedDate IS NOT NULL AND (Shipped = 0 OR Shipped IS NULL) "
        "AND StyleID IS NOT NULL AND BodyFabricID IS NOT NULL AND PillowFabricID IS NOT NULL AND MiscID IS NOT NULL");
    db.transact([&] {
        // The lock is taken before the sources are read, so both statements see the same state.
        lockForRebuild(db, QStringLiteral("ItemLocation"));
        // Rows for every SKU and location with units in stock.
        db.exec(QStringLiteral("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
                               "SELECT StyleID, BodyFabricID, PillowFabricID, MiscID, COALESCE(LocationID, %1), 0, 0, 0 "
                               "FROM %3 WHERE %2 "
                               "GROUP BY StyleID, BodyFabricID, PillowFabricID, MiscID, COALESCE(LocationID, %1) "
                               "ON CONFLICT (ItemID, Size1ID, Size2ID, ColorID, LocationID) DO NOTHING")
                    .arg(DefaultLocationID)
                    .arg(inStock, units));
        // Every row's numbers from the facts, written where they differ.
        db.exec(QStringLiteral(
                    "UPDATE ItemLocation SET Quantity = x.Q, SpokenFor = x.S, OnOrder = COALESCE(ItemLocation.OnOrder, 0) "
                    "FROM (SELECT il.ID, COALESCE(u.Qty, 0) AS Q, COALESCE(o.QtyOpen, 0) AS S FROM ItemLocation il "
                    " LEFT JOIN (SELECT StyleID, BodyFabricID, PillowFabricID, MiscID, COALESCE(LocationID, %1) AS LocationID, "
                    "  COUNT(*) AS Qty FROM %3 WHERE %2 "
                    "  GROUP BY StyleID, BodyFabricID, PillowFabricID, MiscID, COALESCE(LocationID, %1)) u "
                    "  ON u.StyleID = il.ItemID AND u.BodyFabricID = il.Size1ID AND u.PillowFabricID = il.Size2ID "
                    "  AND u.MiscID = il.ColorID AND u.LocationID = il.LocationID "
                    " LEFT JOIN (SELECT Orders.LocationID, oi.ItemID, oi.Size1ID, oi.Size2ID, oi.ColorID, "
                    "  SUM(COALESCE(oi.Quantity, 0) - COALESCE(oi.Shipped, 0)) AS QtyOpen "
                    "  FROM OrderItems oi JOIN Orders ON oi.OrderID = Orders.ID "
                    "  WHERE Orders.Status <> 'Void' AND Orders.Status <> 'Closed' "
                    "  GROUP BY Orders.LocationID, oi.ItemID, oi.Size1ID, oi.Size2ID, oi.ColorID) o "
                    "  ON o.LocationID = il.LocationID AND o.ItemID = il.ItemID AND o.Size1ID = il.Size1ID "
                    "  AND o.Size2ID = il.Size2ID AND o.ColorID = il.ColorID) x "
                    "WHERE x.ID = ItemLocation.ID AND (ItemLocation.Quantity IS NULL OR ItemLocation.Quantity <> x.Q "
                    "OR ItemLocation.SpokenFor IS NULL OR ItemLocation.SpokenFor <> x.S OR ItemLocation.OnOrder IS NULL)")
                    .arg(DefaultLocationID)
                    .arg(inStock, units));
    });
}

void RebuildInventoryNumbersFabric(Db& db)
{
    // With the setting off, the function returns before any transaction or lock.
    if (!MainMod::FabricRollInventoryLive)
        return;
    db.transact([&] {
        lockForRebuild(db, QStringLiteral("BOMItem"));
        // The inner join on the category limits the update to fabric materials. The left join to
        // rolls gives 0 yards to a fabric without qualifying rolls.
        db.exec(QStringLiteral(
            "UPDATE BOMItem SET Quantity = x.Yards FROM ("
            " SELECT b.ID, COALESCE(SUM(r.Yards), 0) AS Yards FROM BOMItem b "
            " JOIN BOMItemCategory c ON c.ID = b.CategoryID AND c.Name LIKE '%Fabric%' "
            " LEFT JOIN RollSN r ON r.ItemID = b.ID AND r.Received = 1 AND COALESCE(r.Deleted, 0) = 0 AND r.Yards > 0 "
            " GROUP BY b.ID) x "
            "WHERE x.ID = BOMItem.ID AND (BOMItem.Quantity IS NULL OR BOMItem.Quantity <> x.Yards)"));
    });
}

void RebuildFabricInventoryNumbers(Db& db)
{
    // Forwards unchanged, so both names behave the same way, including the setting check.
    RebuildInventoryNumbersFabric(db);
}

// ---- Raw materials ----

namespace {

// The bill lines a posting reads, as a subquery of (BOMItemID, Qty): the
// SKU's detail bill and, where asked, the style's engineering bill, each
// with the procedure's category filter; lines without a material or with
// quantity 0 are left out.
enum class Filter { None, Category, DepleteAtEOL };

// Chooses which bill lines billLines returns.
struct Bills {
    // When false, only the SKU's detail bill is read.
    bool engineering = true;
    // Category matches the word anywhere in detail lines but only at the start in engineering
    // lines. DepleteAtEOL applies the same flag test to both bills.
    Filter filter = Filter::None;
    // Detail lines whose quantity with the waste factor is 0 are left out
    // too (the per-plant end-of-line relief).
    bool wasteTest = false;
};

QString billLines(const Bills& b)
{
    // The category joins are added only when a filter or the waste test refers to bi or bc.
    const bool joinCategory = b.filter != Filter::None || b.wasteTest;
    const QString join = joinCategory ? QStringLiteral(" LEFT JOIN BOMItem bi ON bi.ID = l.BOMItemID "
                                                       "LEFT JOIN BOMItemCategory bc ON bc.ID = bi.CategoryID")
                                      : QString();
    QString detailFilter, engFilter;
    if (b.filter == Filter::Category) {
        detailFilter = QStringLiteral(" AND bc.Name LIKE :anywhere");
        engFilter = QStringLiteral(" AND bc.Name LIKE :starting");
    } else if (b.filter == Filter::DepleteAtEOL) {
        detailFilter = engFilter = QStringLiteral(" AND COALESCE(bc.DepleteAtEOL, 0) = 1");
    }
    // The waste test is appended to the detail half only; the engineering half never gets it.
    if (b.wasteTest)
        detailFilter += QStringLiteral(" AND l.Qty * (1 + COALESCE(bi.WasteFactor, 0) / 100.0) <> 0");
    QString sql = QStringLiteral("SELECT l.BOMItemID, l.Qty FROM ItemDetail d JOIN BOMItemLink l ON l.ItemDetailAutoID = d.AutoID%1 "
                                 "WHERE d.ItemID = :item AND d.Size1ID = :s1 AND d.Size2ID = :s2 AND d.ColorID = :c "
                                 "AND l.BOMItemID IS NOT NULL AND COALESCE(l.Qty, 0) <> 0%2")
                      .arg(join, detailFilter);
    // UNION ALL keeps a material that appears in both bills as two lines, which the postings later
    // sum or log separately. The engineering half matches the style (:item) alone, not the sizes
    // or color.
    if (b.engineering)
        sql += QStringLiteral(" UNION ALL SELECT l.BOMItemID, l.Qty FROM BOMItemLinkEng l%1 "
                              "WHERE l.ItemID = :item AND l.BOMItemID IS NOT NULL AND COALESCE(l.Qty, 0) <> 0%2")
                   .arg(join, engFilter);
    return sql;
}

// Each bill line moves its material by Qty x per-unit amount: SpokenFor by
// spokenSign times that, Quantity by quantitySign times that. One upsert
// (per plant) or update (company-wide) and one log row per line.
struct BillPosting {
    // The SKU whose bill lines are read.
    Sku sku;
    Bills bills;
    // The multiplier of each line's Qty: the unit count, or newQty - oldQty for a reservation.
    double perUnit = 0;
    // Sign applied to the on-hand change; 0 leaves Quantity unmoved.
    int quantitySign = 0;
    // Sign applied to the SpokenFor change.
    int spokenSign = 0;
    QString note;
    // Used only with Filter::Category. Example: "Foam" binds :anywhere to "%Foam%" and :starting
    // to "Foam%".
    QString categoryWord;
    // When set, the posting goes to BOMItemLocation at this plant instead of to BOMItem.
    std::optional<qint64> plant;
};

void postBills(Db& db, const BillPosting& b)
{
    Params p = skuParams(b.sku);
    p.push_back({":m", b.perUnit});
    // The signs are bound as doubles so the SQL products stay floating point.
    p.push_back({":sq", double(b.quantitySign)});
    p.push_back({":ss", double(b.spokenSign)});
    if (b.bills.filter == Filter::Category) {
        p.push_back({":anywhere", QStringLiteral("%") + b.categoryWord + QStringLiteral("%")});
        p.push_back({":starting", b.categoryWord + QStringLiteral("%")});
    }
    const QString lines = billLines(b.bills);
    db.transact([&] {
        // The log copy shares the movement parameters and adds only the note, user and time.
        Params log = p;
        log.push_back({":note", b.note});
        log.push_back({":by", MainMod::CurrentUserName});
        log.push_back({":at", Clock::now()});
        if (b.plant) {
            p.push_back({":plant", *b.plant});
            log.push_back({":plant", *b.plant});
            // Lines are grouped per material, so the upsert touches each BOMItemLocation row once.
            // A new row starts with OnOrder 0, and an existing row keeps its OnOrder. Example:
            // reserving 2→5 gives perUnit 3; a line of Qty 1.5 adds 4.5 to SpokenFor and 0 to
            // Quantity.
            db.exec(QStringLiteral("INSERT INTO BOMItemLocation (LocationID, BOMItemID, Quantity, OnOrder, SpokenFor) "
                                   "SELECT :plant, b.BOMItemID, :sq * SUM(b.Qty * :m), 0, :ss * SUM(b.Qty * :m) "
                                   "FROM (%1) b GROUP BY b.BOMItemID "
                                   "ON CONFLICT (LocationID, BOMItemID) DO UPDATE SET "
                                   "Quantity = COALESCE(BOMItemLocation.Quantity, 0) + excluded.Quantity, "
                                   "SpokenFor = COALESCE(BOMItemLocation.SpokenFor, 0) + excluded.SpokenFor")
                        .arg(lines),
                    p);
            // The log keeps one row per bill line, ungrouped, so a material in both bills gets two
            // rows.
            db.exec(QStringLiteral("INSERT INTO BOMAdjustmentsLocation (LocationID, BOMItemID, AdjQty, AdjAcFor, AdjOrder, Notes, "
                                   "EnteredBy, EnteredDate) SELECT :plant, b.BOMItemID, :sq * b.Qty * :m, :ss * b.Qty * :m, 0, "
                                   ":note, :by, :at FROM (%1) b")
                        .arg(lines),
                    log);
            // Skips the company-wide statements below.
            return;
        }
        // A material that is not there moves nothing and is not logged.
        db.exec(QStringLiteral("UPDATE BOMItem SET SpokenFor = COALESCE(BOMItem.SpokenFor, 0) + x.S, "
                               "Quantity = COALESCE(BOMItem.Quantity, 0) + x.Q "
                               "FROM (SELECT b.BOMItemID, :ss * SUM(b.Qty * :m) AS S, :sq * SUM(b.Qty * :m) AS Q "
                               "FROM (%1) b GROUP BY b.BOMItemID) x WHERE BOMItem.ID = x.BOMItemID")
                    .arg(lines),
                p);
        // The join on BOMItem writes log rows only for materials the update above could move.
        db.exec(QStringLiteral("INSERT INTO BOMAdjustments (BOMItemID, AdjQty, AdjAcFor, AdjOrder, Notes, EnteredBy, EnteredDate) "
                               "SELECT b.BOMItemID, :sq * b.Qty * :m, :ss * b.Qty * :m, 0, :note, :by, :at "
                               "FROM (%1) b JOIN BOMItem m ON m.ID = b.BOMItemID")
                    .arg(lines),
                log);
    });
}

} // namespace

void ReserveBOMComponents(Db& db, const Sku& sku, double oldQty, double newQty, const QString& note)
{
    // The default Bills reads both bills unfiltered. quantitySign 0 moves only SpokenFor, and a
    // newQty below oldQty releases the reservation.
    postBills(db, {sku, {}, newQty - oldQty, 0, 1, note, {}, {}});
}

void RelieveBOMComponents(Db& db, const Sku& sku, double qty, const QString& note)
{
    // Detail bill only, with both signs -1: Quantity and SpokenFor each drop by qty times the line
    // Qty.
    postBills(db, {sku, {false, Filter::None, false}, qty, -1, -1, note, {}, {}});
}

void RelieveCutComponents(Db& db, const Sku& sku, double qty, const QString& note, const QString& categoryWord)
{
    // Both bills, filtered by the category word as described at categoryWord.
    postBills(db, {sku, {true, Filter::Category, false}, qty, -1, -1, note, categoryWord, {}});
}

void RelieveEOLComponents(Db& db, const Sku& sku, double qty, const QString& note)
{
    // Both bills, limited to categories flagged DepleteAtEOL.
    postBills(db, {sku, {true, Filter::DepleteAtEOL, false}, qty, -1, -1, note, {}, {}});
}

void ReserveBOMComponentsAtLocation(Db& db, const Sku& sku, double oldQty, double newQty, const QString& note, qint64 plantId)
{
    // The same as ReserveBOMComponents, but upserted into the plant's BOMItemLocation rows.
    postBills(db, {sku, {}, newQty - oldQty, 0, 1, note, {}, plantId});
}

void RelieveEOLComponentsAtLocation(Db& db, const Sku& sku, double qty, const QString& note, qint64 plantId)
{
    // The per-plant relief also drops detail lines whose quantity with the waste factor is 0.
    postBills(db, {sku, {true, Filter::DepleteAtEOL, true}, qty, -1, -1, note, {}, plantId});
}

namespace {

// One material's company-wide counters moved and logged; a material that
// is not there moves nothing and is not logged.
void moveMaterial(Db& db, qint64 id, double quantity, double onOrder, const QString& note, double spokenFor = 0)
{
    db.transact([&] {
        // All three counters are moved relatively in one statement. The count of affected rows
        // tells whether the material exists.
        const qint64 n = db.exec(QStringLiteral("UPDATE BOMItem SET OnOrder = COALESCE(OnOrder, 0) + :o, "
                                                "SpokenFor = COALESCE(SpokenFor, 0) + :s, "
                                                "Quantity = COALESCE(Quantity, 0) + :q WHERE ID = :id"),
                                 {{":o", onOrder}, {":s", spokenFor}, {":q", quantity}, {":id", id}});
        // An unknown id affects 0 rows, so no log row is written and the empty transaction ends.
        if (n == 0)
            return;
        db.exec(QStringLiteral("INSERT INTO BOMAdjustments (BOMItemID, AdjQty, AdjAcFor, AdjOrder, Notes, EnteredBy, EnteredDate) "
                               "VALUES (:id, :q, :s, :o, :note, :by, :at)"),
                {{":id", id}, {":q", quantity}, {":s", spokenFor}, {":o", onOrder}, {":note", note},
                 {":by", MainMod::CurrentUserName}, {":at", Clock::now()}});
    });
}

} // namespace

void AddBOMOnOrder(Db& db, qint64 bomItemId, double qty, const QString& note)
{
    if (qty != 0)
        moveMaterial(db, bomItemId, 0, qty, note);
}

// Example: receiving 10 adds 10 to Quantity and -10 to OnOrder, logged as AdjQty 10 and AdjOrder
// -10.
void ReceiveBOMOnOrder(Db& db, qint64 bomItemId, double qty, const QString& note)
{
    if (qty != 0)
        moveMaterial(db, bomItemId, qty, -qty, note);
}

void PullBOMOnHand(Db& db, qint64 bomItemId, double qty, const QString& note)
{
    if (qty != 0)
        moveMaterial(db, bomItemId, -qty, 0, note);
}

void ConsumeBOMStock(Db& db, qint64 bomItemId, double qty, const QString& note)
{
    // On hand and SpokenFor each drop by qty. The log shows -qty as both AdjQty and AdjAcFor.
    if (qty != 0)
        moveMaterial(db, bomItemId, -qty, 0, note, -qty);
}

void AddBOMLocationOnOrder(Db& db, qint64 bomItemId, double qty, const QString& note, qint64 plantId)
{
    if (qty == 0)
        return;
    db.transact([&] {
        // The upsert always affects a row, so the log below is always written. A new row starts
        // with Quantity and SpokenFor at 0, and an existing row changes only OnOrder.
        db.exec(QStringLiteral("INSERT INTO BOMItemLocation (LocationID, BOMItemID, Quantity, OnOrder, SpokenFor) "
                               "VALUES (:plant, :id, 0, :o, 0) ON CONFLICT (LocationID, BOMItemID) DO UPDATE SET "
                               "OnOrder = COALESCE(BOMItemLocation.OnOrder, 0) + excluded.OnOrder"),
                {{":plant", plantId}, {":id", bomItemId}, {":o", qty}});
        db.exec(QStringLiteral("INSERT INTO BOMAdjustmentsLocation (LocationID, BOMItemID, AdjQty, AdjAcFor, AdjOrder, Notes, "
                               "EnteredBy, EnteredDate) VALUES (:plant, :id, 0, 0, :o, :note, :by, :at)"),
                {{":plant", plantId}, {":id", bomItemId}, {":o", qty}, {":note", note}, {":by", MainMod::CurrentUserName},
                 {":at", Clock::now()}});
    });
}

void AdjustBOMItemLocation(Db& db, qint64 bomItemId, double qtyChange, double onOrderChange, const QString& note,
                           qint64 plantId, qint64 reasonId)
{
    // The call returns only when both changes are 0; one non-zero change posts both.
    if (qtyChange == 0 && onOrderChange == 0)
        return;
    db.transact([&] {
        const Params p = {{":plant", plantId}, {":id", bomItemId}, {":q", qtyChange}, {":o", onOrderChange}};
        // SpokenFor of an existing row is left as it is, and a new row starts at 0.
        db.exec(QStringLiteral("INSERT INTO BOMItemLocation (LocationID, BOMItemID, Quantity, OnOrder, SpokenFor) "
                               "VALUES (:plant, :id, :q, :o, 0) ON CONFLICT (LocationID, BOMItemID) DO UPDATE SET "
                               "OnOrder = COALESCE(BOMItemLocation.OnOrder, 0) + excluded.OnOrder, "
                               "Quantity = COALESCE(BOMItemLocation.Quantity, 0) + excluded.Quantity"),
                p);
        Params log = p;
        log.push_back({":note", note});
        log.push_back({":by", MainMod::CurrentUserName});
        log.push_back({":at", Clock::now()});
        // The reason id is written only to the per-plant log; the stock row has no reason.
        log.push_back({":reason", reasonId});
        db.exec(QStringLiteral("INSERT INTO BOMAdjustmentsLocation (LocationID, BOMItemID, AdjQty, AdjAcFor, AdjOrder, Notes, "
                               "EnteredBy, EnteredDate, ReasonID) VALUES (:plant, :id, :q, 0, :o, :note, :by, :at, :reason)"),
                log);
    });
}

void RebuildBOMInventoryNumbers(Db& db)
{
    // Both recomputations skip materials of fabric categories, whose stock comes from the fabric
    // rebuild.
    const QString notFabric = QStringLiteral(
        "BOMItem.CategoryID NOT IN (SELECT ID FROM BOMItemCategory WHERE Name LIKE '%Fabric%')");
    db.transact([&] {
        lockForRebuild(db, QStringLiteral("BOMItem"));
        // What each open line still needs: ordered - shipped - cut over all
        // of its schedule rows, never below 0; summed per SKU, then through
        // the detail and the engineering bill, as the postings reserve it.
        db.exec(QStringLiteral(
                    "WITH sku AS MATERIALIZED ("
                    " SELECT oi.ItemID, oi.Size1ID, oi.Size2ID, oi.ColorID, SUM(CASE WHEN COALESCE(oi.Quantity, 0) "
                    "  - COALESCE(oi.Shipped, 0) - COALESCE(cut.QtyCut, 0) > 0 THEN COALESCE(oi.Quantity, 0) "
                    "  - COALESCE(oi.Shipped, 0) - COALESCE(cut.QtyCut, 0) ELSE 0 END) AS QtyOpen "
                    " FROM %3 JOIN Orders o ON o.ID = oi.OrderID "
                    " LEFT JOIN (SELECT OrderID, OrderRow, SUM(COALESCE(QtyCut, 0)) AS QtyCut FROM ScheduleItems "
                    "  GROUP BY OrderID, OrderRow) cut ON cut.OrderID = oi.OrderID AND cut.OrderRow = oi.Row "
                    " WHERE o.Status <> 'Void' AND o.Status <> 'Closed' "
                    " GROUP BY oi.ItemID, oi.Size1ID, oi.Size2ID, oi.ColorID), "
                    "line AS MATERIALIZED (SELECT d.AutoID, d.ItemID, sku.QtyOpen FROM sku JOIN ItemDetail d ON d.ItemID = sku.ItemID "
                    " AND d.Size1ID = sku.Size1ID AND d.Size2ID = sku.Size2ID AND d.ColorID = sku.ColorID) "
                    "UPDATE BOMItem SET SpokenFor = x.S FROM ("
                    " SELECT m.ID, COALESCE(r.QtyOpen, 0) AS S FROM BOMItem m LEFT JOIN ("
                    "  SELECT need.BOMItemID, %1 AS QtyOpen FROM ("
                    "   SELECT l.BOMItemID, line.QtyOpen * COALESCE(l.Qty, 0) AS Qty FROM line "
                    "    JOIN BOMItemLink l ON l.ItemDetailAutoID = line.AutoID "
                    "   UNION ALL SELECT e.BOMItemID, line.QtyOpen * COALESCE(e.Qty, 0) FROM line "
                    "    JOIN BOMItemLinkEng e ON e.ItemID = line.ItemID) need "
                    "  GROUP BY need.BOMItemID) r ON r.BOMItemID = m.ID) x "
                    "WHERE x.ID = BOMItem.ID AND %2")
                    .arg(db.dialect().round(QStringLiteral("SUM(need.Qty)"), 2), notFabric,
                         WholeTable(db, QStringLiteral("OrderItems"), QStringLiteral("oi"))));
        // These two run over every row, fabric included, after the recomputation above.
        db.exec(QStringLiteral("UPDATE BOMItem SET SpokenFor = 0 WHERE SpokenFor IS NULL"));
        db.exec(QStringLiteral("UPDATE BOMItem SET Quantity = 0 WHERE Quantity IS NULL"));
        // OnOrder is set to ordered minus received over lines of purchase orders with Status
        // 'Open', without a floor. A material with no open lines gets 0.
        db.exec(QStringLiteral(
                    "UPDATE BOMItem SET OnOrder = x.Q FROM ("
                    " SELECT m.ID, COALESCE(p.QtyOpen, 0) AS Q FROM BOMItem m LEFT JOIN ("
                    "  SELECT poi.ItemID, SUM(COALESCE(poi.Quantity, 0) - COALESCE(poi.Received, 0)) AS QtyOpen "
                    "  FROM PurchaseOrderItems poi JOIN PurchaseOrder po ON po.ID = poi.POID WHERE po.Status = 'Open' "
                    "  GROUP BY poi.ItemID) p ON p.ItemID = m.ID) x "
                    "WHERE x.ID = BOMItem.ID AND %1")
                    .arg(notFabric));
    });
}

} // namespace oe::stock
