/*
 * Supports recutting bundle tickets. RecutDefinitionsOf finds the ticket definitions and fabric
 * yardage for one SKU, chosen by a style, a body fabric, a pillow fabric and a misc option.
 * RecutOptionsOf supplies the three option lists, RecutStyles supplies the styles and RecutReasons
 * the reasons. SavedRecutOf reloads an existing batch so it can be edited. SaveRecutBatch then
 * voids that batch, when there is one, and writes a new master with its tickets in one
 * transaction.
 */
#include "tickets/Recuts.h"

#include "runtime/Clock.h"

namespace oe {

// The SKU is matched as Size1ID for the body fabric, Size2ID for the pillow fabric and ColorID for
// misc, the same order RecutOptionsOf returns its lists in.
RecutDefinitions RecutDefinitionsOf(Db& db, qint64 styleId, qint64 bodyFabricId, qint64 pillowFabricId, qint64 miscId)
{
    RecutDefinitions out;
    // The correlated subquery adds up the linked quantities flagged IncludeOnTicket for each SKU
    // row, giving 0 when there are none. Because of the LEFT JOIN, a SKU with no definitions still
    // returns a row, with a null ID, pattern and rate.
    const auto rows = db.all(
        QStringLiteral("SELECT d.ID, d.Pattern, d.TicketType, d.Description, d.Rate, COALESCE((SELECT SUM(l.Qty) "
                       "FROM BOMItemLink l WHERE l.ItemDetailAutoID = ItemDetail.AutoID AND COALESCE(l.IncludeOnTicket, "
                       "0) = 1), 0) AS TotalYards FROM ItemDetail LEFT JOIN BundleTicketDefinition d "
                       "ON ItemDetail.ItemID = d.StyleID AND ItemDetail.BinLocation = d.Pattern "
                       "WHERE ItemDetail.ItemID = :s AND ItemDetail.Size1ID = :b AND ItemDetail.Size2ID = :p "
                       "AND ItemDetail.ColorID = :m ORDER BY d.OrderBy, d.TicketType, d.Description"),
        {{":s", styleId}, {":b", bodyFabricId}, {":p", pillowFabricId}, {":m", miscId}});
    // Any matching SKU row sets found. The pattern and yards are overwritten on each row, so they
    // end up holding the last row's values. The two trailing zeros start each definition row's
    // remaining fields at 0.
    for (const Row& r : rows) {
        out.found = true;
        out.pattern = r[QStringLiteral("Pattern")].toString();
        out.yards = r[QStringLiteral("TotalYards")].toDouble();
        out.rows.push_back({r[QStringLiteral("ID")].toLongLong(), r[QStringLiteral("TicketType")].toString(),
                            r[QStringLiteral("Description")].toString(), r[QStringLiteral("Rate")].toDouble(), 0, 0});
    }
    return out;
}

namespace {

// Each query passed in must name its columns ID and Name.
std::vector<RecutOption> options(Db& db, const QString& sql, const Params& p = {})
{
    std::vector<RecutOption> out;
    for (const Row& r : db.all(sql, p))
        out.push_back({r[QStringLiteral("ID")].toLongLong(), r[QStringLiteral("Name")].toString()});
    return out;
}

// %1 is the option table, %2 the SKU column and %3 the category map. For example, "ItemColor"
// produces the map column ItemColorID. An option is listed only when it is active, is used by an
// active SKU of the style, and is mapped to the style's category.
std::vector<RecutOption> optionsOf(Db& db, qint64 styleId, const char* table, const char* column, const char* map)
{
    return options(db,
                   QStringLiteral("SELECT ID, Name FROM %1 WHERE InActive = 0 AND ID IN (SELECT %2 FROM ItemDetail "
                                  "WHERE ItemID = :s AND COALESCE(ItemDetail.InActive, 0) = 0) AND ID IN (SELECT %1ID "
                                  "FROM %3 WHERE CategoryID IN (SELECT CategoryID FROM Item WHERE ID = :s)) ORDER BY Name")
                       .arg(QString::fromLatin1(table), QString::fromLatin1(column), QString::fromLatin1(map)),
                   {{":s", styleId}});
}

} // namespace

RecutOptions RecutOptionsOf(Db& db, qint64 styleId)
{
    return {optionsOf(db, styleId, "ItemSize1", "Size1ID", "ItemSize1CategoryMap"),
            optionsOf(db, styleId, "ItemSize2", "Size2ID", "ItemSize2CategoryMap"),
            optionsOf(db, styleId, "ItemColor", "ColorID", "ItemColorCategoryMap")};
}

std::vector<RecutOption> RecutStyles(Db& db)
{
    return options(db, QStringLiteral("SELECT ID, Name FROM Item WHERE InActive = 0 ORDER BY Name"));
}

std::vector<RecutOption> RecutReasons(Db& db)
{
    // Reasons are not filtered by any inactive flag.
    return options(db, QStringLiteral("SELECT ID, Name FROM BundleTicketRecutReason ORDER BY Name"));
}

SavedRecut SavedRecutOf(Db& db, qint64 masterId)
{
    SavedRecut out;
    const auto m = db.one(QStringLiteral("SELECT StyleID, BodyFabricID, PillowFabricID, MiscID, ReasonID, TotalQty, Yards, "
                                         "Pattern, Line FROM BundleTicketMaster WHERE ID = :m"),
                          {{":m", masterId}});
    // An unknown master returns with found false and every field at its default.
    if (!m)
        return out;
    out.found = true;
    out.styleId = (*m)[QStringLiteral("StyleID")].toLongLong();
    out.bodyFabricId = (*m)[QStringLiteral("BodyFabricID")].toLongLong();
    out.pillowFabricId = (*m)[QStringLiteral("PillowFabricID")].toLongLong();
    out.miscId = (*m)[QStringLiteral("MiscID")].toLongLong();
    out.reasonId = (*m)[QStringLiteral("ReasonID")].toLongLong();
    out.qty = (*m)[QStringLiteral("TotalQty")].toDouble();
    out.yards = (*m)[QStringLiteral("Yards")].toDouble();
    out.pattern = (*m)[QStringLiteral("Pattern")].toString();
    out.line = (*m)[QStringLiteral("Line")].toString();
    // The definition IDs are taken in ticket ID order. The schedule ends up as the last ticket's
    // value.
    for (const Row& t : db.all(QStringLiteral("SELECT BundleTicketID, Schedule FROM BundleTickets WHERE MasterID = :m "
                                              "ORDER BY ID"),
                               {{":m", masterId}})) {
        out.definitions.push_back(t[QStringLiteral("BundleTicketID")].toLongLong());
        out.schedule = t[QStringLiteral("Schedule")].toString();
    }
    return out;
}

SaveTicketsOutcome SaveRecutBatch(Db& db, const RecutBatch& batch, const QString& user)
{
    SaveTicketsOutcome out;
    db.transact([&] {
        // Each run of the body starts from a blank outcome.
        out = {};
        // A masterId of 0 is a new batch with nothing to void. If voiding the old batch fails, the
        // result is AlreadyVoid and nothing is written.
        if (batch.masterId != 0 && !VoidTicketBatch(db, batch.masterId)) {
            out.result = SaveTicketsResult::AlreadyVoid;
            return;
        }
        // The Entered and Edited stamps share one time.
        const QDateTime at = Clock::now();
        const qint64 master = db.insert(
            QStringLiteral("INSERT INTO BundleTicketMaster (Style, Pattern, TotalQty, Void, EnteredBy, EnteredDate, "
                           "EditedBy, EditedDate, ReasonID, StyleID, BodyFabricID, PillowFabricID, MiscID, Yards, Line) "
                           "VALUES (:style, :pattern, :q, 0, :by, :at, :by, :at, :reason, :sid, :body, :pillow, :misc, "
                           ":y, :line)"),
            {{":style", batch.style},
             {":pattern", batch.pattern},
             {":q", batch.qty},
             {":by", user},
             {":at", at},
             {":reason", batch.reasonId},
             {":sid", batch.styleId},
             {":body", batch.bodyFabricId},
             {":pillow", batch.pillowFabricId},
             {":misc", batch.miscId},
             {":y", batch.yards},
             {":line", batch.line}});
        // The tickets are written under the new master's ID, built by RecutTickets from the ticked
        // definitions and the batch's quantity, yards, line and reason.
        WriteBundleTickets(db, master, batch.schedule, batch.line,
                           RecutTickets(batch.ticked, batch.qty, batch.yards, batch.line, batch.reason));
        out.result = SaveTicketsResult::Saved;
        out.masterId = master;
    });
    return out;
}

} // namespace oe
