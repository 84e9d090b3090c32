/*
 * Turns schedule items into bundle ticket batches. Scan and saved rows are read into
 * TicketBatchRow values, which move to and from the ticket grid through the TicketCol order.
 * Ticket groups are priced by type into NewTicket lists. A save runs in one transaction: it voids
 * the batch being replaced, checks the quantities left under lock, writes the master, row and
 * ticket records, and pulls kit stock. Label printing reads the saved tickets back and joins the
 * two halves of each pair type into one label.
 */
#include "tickets/BundleTickets.h"

#include "app/MainMod.h"
#include "documents/Labels.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"
#include "stock/Stock.h"

#include <QSet>
#include <map>

namespace oe {

namespace {

// Each pair type is priced as two tickets; IsPairTicketType matches the exact text, case included.
const QStringList kPairTypes = {QStringLiteral("Spread Ticket"), QStringLiteral("Cutter Ticket"),
                                QStringLiteral("Bundler Ticket"), QStringLiteral("Cushion Ticket")};
// Every sew type also counts as a unit type, and KitTickets gives each one a kit ticket with no
// rate.
const QStringList kSewTypes = {QStringLiteral("Sew Ticket"), QStringLiteral("Sew Arm"),  QStringLiteral("Sew Back"),
                               QStringLiteral("Sew Cush"),   QStringLiteral("Sew Flat"), QStringLiteral("Sew Ott"),
                               QStringLiteral("Sew Prep"),   QStringLiteral("Sew Sack"), QStringLiteral("Sew Seat"),
                               QStringLiteral("Sew Toss"),   QStringLiteral("Sew Zip")};

QString num(double v) { return CStr(v); }
QString id(qint64 v) { return QString::number(v); }
// Grid cells hold text, so numbers are parsed back; the qint64 cast truncates, so a cell reading
// 12.7 gives id 12.
double cell(const Grid& g, int r, int c) { return ToDouble(g.TextMatrix(r, c)); }
qint64 idCell(const Grid& g, int r, int c) { return qint64(ToDouble(g.TextMatrix(r, c))); }
QString text(const Row& r, const char* c) { return r.value(QString::fromLatin1(c)).toString(); }
double number(const Row& r, const char* c) { return r.value(QString::fromLatin1(c)).toDouble(); }
qint64 key(const Row& r, const char* c) { return r.value(QString::fromLatin1(c)).toLongLong(); }

// The descriptive columns of a schedule item's SKU, shared by the scan and
// the reopened batch.
const char* kNames = " LEFT JOIN Item ON %1.ItemID = Item.ID"
                     " LEFT JOIN ItemSize1 ON %1.Size1ID = ItemSize1.ID"
                     " LEFT JOIN ItemSize2 ON %1.Size2ID = ItemSize2.ID"
                     " LEFT JOIN ItemColor ON %1.ColorID = ItemColor.ID";

} // namespace

// The label printer uses this test to join the two tickets of a pair on one label.
bool IsPairTicketType(const QString& type) { return kPairTypes.contains(type, Qt::CaseSensitive); }

bool IsSewTicketType(const QString& type) { return kSewTypes.contains(type, Qt::CaseSensitive); }

bool IsUnitTicketType(const QString& type)
{
    return IsSewTicketType(type) || type == QLatin1String("Blow/Fill Ticket") || type == QLatin1String("Pillow Turn");
}

// Gives the week number, counted in Sunday-first weeks and taken from that week's Friday, then a
// dash and Qt's day of week (Monday 1 to Sunday 7). The Friday's year decides the count, so a week
// that straddles New Year belongs to the year its Friday falls in.
QString ScheduleNumber(const QDate& day)
{
    // An invalid date gives an empty schedule number.
    if (!day.isValid())
        return {};
    const int sundayFirst = day.dayOfWeek() % 7 + 1;  // Sunday 1 .. Saturday 7
    // Moves forward or back to the Friday of the Sunday-first week. For a Wednesday, sundayFirst
    // is 4, so the Friday is two days later; for a Saturday it is 7, so the Friday is one day
    // earlier.
    const QDate friday = day.addDays(6 - sundayFirst);
    const int newYear = QDate(friday.year(), 1, 1).dayOfWeek() % 7 + 1;
    // If New Year falls on a Sunday (newYear 1), Friday the 13th gives (13 + 1 - 2) / 7 + 1 = 2,
    // so Wednesday the 11th becomes "2-3".
    const int week = (friday.dayOfYear() + newYear - 2) / 7 + 1;
    return QStringLiteral("%1-%2").arg(week).arg(day.dayOfWeek());
}

// Built once. The order must match TicketCol, because ResetTicketGrid writes this list as row 0.
const QStringList& TicketGridHeaders()
{
    static const QStringList headers = {
        QStringLiteral("SIID"),       QStringLiteral("Style ID"),     QStringLiteral("Body Fab ID"),
        QStringLiteral("Pillow Fab ID"), QStringLiteral("Misc ID"),   QStringLiteral("Item Detail Auto ID"),
        QStringLiteral("Style"),      QStringLiteral("Body Fabric"),  QStringLiteral("Pillow Fabric"),
        QStringLiteral("Misc"),       QStringLiteral("Pattern"),      QStringLiteral("Line"),
        QStringLiteral("Sched Qty"),  QStringLiteral("Prev Qty"),     QStringLiteral("This Qty"),
        QStringLiteral("Total Yards"), QStringLiteral("Sched"),       QStringLiteral("Kit"),
        QStringLiteral("Kit ID"),     QStringLiteral("Prev Kit Qty"), QStringLiteral("Kit Qty")};
    return headers;
}

// No fixed row is set here, so the header stays in row 0 as an ordinary row.
void ResetTicketGrid(Grid& grid)
{
    grid.setFixedRows(0);
    grid.setRows(0);
    grid.setCols(TicketCol::Count);
    grid.AddCells(TicketGridHeaders());
}

// The cell order must match TicketGridHeaders and TicketRowAt; numbers are written as text through
// CStr.
void AppendTicketRow(Grid& grid, const TicketBatchRow& r)
{
    grid.AddCells({id(r.siid), id(r.styleId), id(r.bodyFabricId), id(r.pillowFabricId), id(r.miscId),
                   id(r.itemDetailAutoId), r.style, r.bodyFabric, r.pillowFabric, r.misc, r.pattern, r.line,
                   num(r.schedQty), num(r.prevQty), num(r.thisQty), num(r.totalYards), r.schedule, r.kit,
                   id(r.kitId), num(r.prevKitQty), num(r.kitQty)});
}

// Reverses AppendTicketRow column by column, parsing numbers back from the cell text.
TicketBatchRow TicketRowAt(const Grid& g, int row)
{
    TicketBatchRow r;
    r.siid = idCell(g, row, TicketCol::SIID);
    r.styleId = idCell(g, row, TicketCol::StyleID);
    r.bodyFabricId = idCell(g, row, TicketCol::BodyFabricID);
    r.pillowFabricId = idCell(g, row, TicketCol::PillowFabricID);
    r.miscId = idCell(g, row, TicketCol::MiscID);
    r.itemDetailAutoId = idCell(g, row, TicketCol::ItemDetailAutoID);
    r.style = g.TextMatrix(row, TicketCol::Style);
    r.bodyFabric = g.TextMatrix(row, TicketCol::BodyFabric);
    r.pillowFabric = g.TextMatrix(row, TicketCol::PillowFabric);
    r.misc = g.TextMatrix(row, TicketCol::Misc);
    r.pattern = g.TextMatrix(row, TicketCol::Pattern);
    r.line = g.TextMatrix(row, TicketCol::Line);
    r.schedQty = cell(g, row, TicketCol::SchedQty);
    r.prevQty = cell(g, row, TicketCol::PrevQty);
    r.thisQty = cell(g, row, TicketCol::ThisQty);
    r.totalYards = cell(g, row, TicketCol::TotalYards);
    r.schedule = g.TextMatrix(row, TicketCol::Sched);
    r.kit = g.TextMatrix(row, TicketCol::Kit);
    r.kitId = idCell(g, row, TicketCol::KitID);
    r.prevKitQty = cell(g, row, TicketCol::PrevKitQty);
    r.kitQty = cell(g, row, TicketCol::KitQty);
    return r;
}

// Starts at row 1 to pass over the header, and compares as doubles because the cells are parsed
// text.
bool TicketGridHasSIID(const Grid& grid, qint64 siid)
{
    for (int r = 1; r < grid.Rows(); ++r)
        if (cell(grid, r, TicketCol::SIID) == double(siid))
            return true;
    return false;
}

TicketTotals TicketGridTotals(const std::vector<TicketBatchRow>& rows)
{
    TicketTotals t;
    for (const TicketBatchRow& r : rows) {
        // Rounds half-even to a whole number after every row, not only at the end. With this
        // quantities of 2.5 and 2.5, the first step gives 2 and the second gives 4.5, which rounds
        // to 4, not 5.
        t.qty = qint64(RoundHalfEven(double(t.qty) + r.thisQty, 0));
        t.kits = qint64(RoundHalfEven(double(t.kits) + r.kitQty, 0));
    }
    return t;
}

bool TicketRowOverQuantity(const TicketBatchRow& r)
{
    // A row is over when what is left is less than this row's units plus kits. For example,
    // scheduled 10, earlier units 4 and earlier kits 2 leave 4, which is less than 3 units plus 2
    // kits.
    return r.schedQty - (r.prevKitQty + r.prevQty) < r.thisQty + r.kitQty;
}

namespace {

// The columns the scan and the reopened batch read alike.
TicketBatchRow batchRowOf(const Row& x)
{
    // Leaves thisQty, kitQty and schedule unset, because the scan works them out while the saved
    // batch reads them from its own rows.
    TicketBatchRow r;
    r.siid = key(x, "SIID");
    r.styleId = key(x, "StyleID");
    r.bodyFabricId = key(x, "BodyFabricID");
    r.pillowFabricId = key(x, "PillowFabricID");
    r.miscId = key(x, "MiscID");
    r.itemDetailAutoId = key(x, "ItemDetailAutoID");
    r.style = text(x, "Style");
    r.bodyFabric = text(x, "BodyFabric");
    r.pillowFabric = text(x, "PillowFabric");
    r.misc = text(x, "Misc");
    r.pattern = text(x, "Pattern");
    r.line = text(x, "Line");
    r.schedQty = number(x, "SchedQty");
    r.prevQty = number(x, "PrevQty");
    r.prevKitQty = number(x, "PrevKits");
    r.totalYards = number(x, "Yards");
    r.kit = text(x, "KitName");
    r.kitId = key(x, "KitID");
    return r;
}

} // namespace

// Looks up the scanned schedule item, then lists every schedule item with the same schedule, item,
// sizes, colour and line, one row each. An unknown id returns the ScanRows as default-constructed.
ScanRows ScheduleItemScanRows(Db& db, const QString& siid)
{
    ScanRows out;
    const auto item = db.one(QStringLiteral("SELECT SchedID, ItemID, Size1ID, Size2ID, ColorID, LineID FROM ScheduleItems "
                                            "WHERE ID = :id"),
                             {{":id", qint64(ToDouble(siid))}});
    if (!item)
        return out;
    // These parameters bind both the outer WHERE and the BTH subquery, which keeps the
    // earlier-ticket sums to the same set of items.
    const Params same = {{":sched", key(*item, "SchedID")}, {":item", key(*item, "ItemID")},
                         {":s1", key(*item, "Size1ID")},    {":s2", key(*item, "Size2ID")},
                         {":color", key(*item, "ColorID")}, {":line", key(*item, "LineID")}};
    // What is already ticketed is summed over the schedule items in hand only.
    const QString sameItems = QStringLiteral("SchedID = :sched AND ItemID = :item AND Size1ID = :s1 AND Size2ID = :s2 "
                                             "AND ColorID = :color AND LineID = :line");
    // The ItemDetail and kit joins can give several rows for one schedule item. BTH sums units and
    // kits from batches that are not void. Yards adds only the BOM links marked IncludeOnTicket.
    // For the outer WHERE, the replace puts "ScheduleItems." before each later column and the
    // query text before the first; inside the subquery the names stay bare.
    const auto rows = db.all(
        QStringLiteral("SELECT ScheduleItems.ID AS SIID, Item.ID AS StyleID, ItemDetail.Size1ID AS BodyFabricID, "
                       "ItemDetail.Size2ID AS PillowFabricID, ItemDetail.ColorID AS MiscID, ItemDetail.AutoID AS ItemDetailAutoID, "
                       "Item.Name AS Style, ItemSize1.Name AS BodyFabric, ItemSize2.Name AS PillowFabric, "
                       "ItemColor.Name AS Misc, ItemDetail.BinLocation AS Pattern, Lines.Name AS Line, "
                       "ScheduleItems.Qty AS SchedQty, COALESCE(BTH.Qty, 0) AS PrevQty, "
                       "COALESCE((SELECT SUM(l.Qty) FROM BOMItemLink l WHERE l.ItemDetailAutoID = ItemDetail.AutoID "
                       "AND COALESCE(l.IncludeOnTicket, 0) = 1), 0) AS Yards, S.ScheduleDate, BOMItem.Name AS KitName, "
                       "COALESCE(BOMItem.ID, 0) AS KitID, COALESCE(BTH.Kits, 0) AS PrevKits "
                       "FROM ScheduleItems%1"
                       " LEFT JOIN ItemDetail ON ScheduleItems.ItemID = ItemDetail.ItemID AND ScheduleItems.Size1ID = "
                       "ItemDetail.Size1ID AND ScheduleItems.Size2ID = ItemDetail.Size2ID AND ScheduleItems.ColorID = "
                       "ItemDetail.ColorID"
                       " LEFT JOIN Lines ON ScheduleItems.LineID = Lines.ID"
                       " LEFT JOIN Schedule S ON ScheduleItems.SchedID = S.ID"
                       " LEFT JOIN (SELECT t.SIID, SUM(t.Qty) AS Qty, SUM(COALESCE(t.Kits, 0)) AS Kits "
                       "FROM BundleTicketSIID t JOIN BundleTicketMaster m ON t.MasterID = m.ID "
                       "WHERE m.Void = 0 AND t.SIID IN (SELECT ID FROM ScheduleItems WHERE %2) GROUP BY t.SIID) BTH "
                       "ON ScheduleItems.ID = BTH.SIID"
                       " LEFT JOIN ItemDetailKitLink ON ItemDetail.AutoID = ItemDetailKitLink.ItemDetailAutoID"
                       " LEFT JOIN BOMItem ON ItemDetailKitLink.KitID = BOMItem.ID"
                       " WHERE ScheduleItems.%3"
                       " ORDER BY ScheduleItems.ID, ItemDetail.AutoID")
            .arg(QString::fromLatin1(kNames).arg(QStringLiteral("ScheduleItems")), sameItems,
                 QString(sameItems).replace(QStringLiteral(" AND "), QStringLiteral(" AND ScheduleItems."))),
        same);
    // Found is set whenever any row comes back, even if nothing is left on any item; NoneLeft
    // means the match returned no rows at all.
    out.status = rows.empty() ? ScanLookup::NoneLeft : ScanLookup::Found;
    QSet<qint64> seen;
    for (const Row& x : rows) {
        const qint64 siidRead = key(x, "SIID");
        // Keeps only the first row read for each schedule item; rows come ordered by schedule item
        // and then ItemDetail AutoID.
        if (seen.contains(siidRead))
            continue;
        seen.insert(siidRead);
        TicketBatchRow r = batchRowOf(x);
        r.schedule = ScheduleNumber(x.value(QStringLiteral("ScheduleDate")).toDate());
        // What is left goes to kits when the SKU has a kit and to units otherwise. For example,
        // scheduled 12, earlier units 5 and earlier kits 3 give 4.
        const double left = r.schedQty - (r.prevQty + r.prevKitQty);
        (r.kitId == 0 ? r.thisQty : r.kitQty) = left;
        out.rows.push_back(r);
    }
    return out;
}

std::vector<TicketBatchRow> SavedBatchRows(Db& db, qint64 masterId)
{
    // PrevQty and PrevKits leave out this batch itself and any void batch, so a reopened batch
    // shows only what other batches hold.
    const auto rows = db.all(
        QStringLiteral("SELECT b.SIID, b.StyleID, b.BodyFabricID, b.PillowFabricID, b.MiscID, b.ItemDetailAutoID, "
                       "Item.Name AS Style, ItemSize1.Name AS BodyFabric, ItemSize2.Name AS PillowFabric, "
                       "ItemColor.Name AS Misc, b.Pattern, b.Line, ScheduleItems.Qty AS SchedQty, "
                       "COALESCE((SELECT SUM(o.Qty) FROM BundleTicketSIID o JOIN BundleTicketMaster m ON o.MasterID = m.ID "
                       "WHERE o.SIID = b.SIID AND m.Void = 0 AND o.MasterID <> b.MasterID), 0) AS PrevQty, "
                       "COALESCE((SELECT SUM(COALESCE(o.Kits, 0)) FROM BundleTicketSIID o JOIN BundleTicketMaster m "
                       "ON o.MasterID = m.ID WHERE o.SIID = b.SIID AND m.Void = 0 AND o.MasterID <> b.MasterID), 0) "
                       "AS PrevKits, b.Qty, COALESCE(b.Kits, 0) AS Kits, b.Yards, b.Schedule, BOMItem.Name AS KitName, "
                       "COALESCE(BOMItem.ID, 0) AS KitID "
                       "FROM BundleTicketSIID b"
                       " LEFT JOIN Item ON b.StyleID = Item.ID"
                       " LEFT JOIN ItemSize1 ON b.BodyFabricID = ItemSize1.ID"
                       " LEFT JOIN ItemSize2 ON b.PillowFabricID = ItemSize2.ID"
                       " LEFT JOIN ItemColor ON b.MiscID = ItemColor.ID"
                       " LEFT JOIN ScheduleItems ON b.SIID = ScheduleItems.ID"
                       " LEFT JOIN ItemDetailKitLink ON b.ItemDetailAutoID = ItemDetailKitLink.ItemDetailAutoID"
                       " LEFT JOIN BOMItem ON ItemDetailKitLink.KitID = BOMItem.ID"
                       " WHERE b.MasterID = :m ORDER BY b.ID"),
        {{":m", masterId}});
    std::vector<TicketBatchRow> out;
    for (const Row& x : rows) {
        TicketBatchRow r = batchRowOf(x);
        // Units, kits and schedule text come from what this batch saved, not from the scan.
        r.thisQty = number(x, "Qty");
        r.kitQty = number(x, "Kits");
        r.schedule = text(x, "Schedule");
        out.push_back(r);
    }
    return out;
}

namespace {

// A ticket's values by its type: pairs of spread tickets carry the group's
// yards, of cutter and bundler tickets the yards of one unit, of cushion
// tickets the units, each half of a spread, cutter or bundler pair half the
// rate; the unit types one ticket of the units. No count for any other type.
struct Priced {
    // How many tickets to write, the quantity on each, the rate and its extension.
    int count = 0;
    double qty = 0, rate = 0, rateExt = 0;
};
// For a spread with rate 0.5 and group yards 40.333, each of the two tickets gets qty 40.33, rate
// 0.25 and extension 10.08. A cutter with yards 30 over 12 units gets qty 2.5 each. Zero units
// give two tickets with no quantity. A cushion keeps the full rate, and a unit type's quantity is
// not rounded.
Priced price(const QString& type, double r, double groupQty, double groupYards, double units, double yards)
{
    if (type == QLatin1String("Spread Ticket"))
        return {2, RoundHalfEven(groupYards, 2), r / 2, RoundHalfEven(r * groupYards / 2, 2)};
    if (type == QLatin1String("Cutter Ticket") || type == QLatin1String("Bundler Ticket")) {
        if (units == 0)
            return {2, 0, r / 2, 0};
        return {2, RoundHalfEven(yards / units, 2), r / 2, RoundHalfEven(yards / units * r / 2, 2)};
    }
    if (type == QLatin1String("Cushion Ticket"))
        return {2, RoundHalfEven(groupQty, 2), r, RoundHalfEven(r * groupQty, 2)};
    if (IsUnitTicketType(type))
        return {1, groupQty, r, RoundHalfEven(r * groupQty, 2)};
    return {};
}

// Copies the priced ticket count times, with no kit flag. An empty line lets WriteBundleTickets
// use the batch's line.
void addPriced(std::vector<NewTicket>& out, const TicketGroup& g, const Priced& p, const QString& line = {})
{
    for (int i = 0; i < p.count; ++i)
        out.push_back({g.definitionId, g.type, g.description, p.qty, p.rate, p.rateExt, false, line});
}

} // namespace

// Spread tickets use the group's own yards; cutter and bundler tickets use the whole batch's units
// and yards.
std::vector<NewTicket> GroupTickets(const std::vector<TicketGroup>& groups, double units, double yards)
{
    std::vector<NewTicket> out;
    for (const TicketGroup& g : groups) {
        // Spread tickets need yards, every other type units.
        if (g.type == QLatin1String("Spread Ticket") ? yards == 0 : units == 0)
            continue;
        addPriced(out, g, price(g.type, g.rate, g.totalQty, g.totalYards, units, yards));
    }
    return out;
}

// Each ticked group is priced with qty as both group quantity and units, and with yards equal to
// yardsPerUnit times qty. So yardsPerUnit 2.5 and qty 4 give a spread qty of 10 and a cutter qty
// of 2.5.
std::vector<NewTicket> RecutTickets(const std::vector<TicketGroup>& ticked, double qty, double yardsPerUnit,
                                    const QString& lineText, const QString& reason)
{
    std::vector<NewTicket> out;
    const double yards = yardsPerUnit * qty;
    // With no line text, the line cell carries the recut reason instead.
    const QString line = lineText.isEmpty() ? reason : QStringLiteral("LINE ") + lineText;
    for (const TicketGroup& g : ticked) {
        // Cutter and bundler tickets are marked LOST rather than given the line.
        const bool lost = g.type == QLatin1String("Cutter Ticket") || g.type == QLatin1String("Bundler Ticket");
        addPriced(out, g, price(g.type, g.rate, qty, yards, qty, yards), lost ? QStringLiteral("LOST") : line);
    }
    return out;
}

// Only cushion, blow/fill and sew definitions produce kit tickets; zero kits produce none.
std::vector<NewTicket> KitTickets(const std::vector<TicketGroup>& definitions, double kits)
{
    std::vector<NewTicket> out;
    if (kits == 0)
        return out;
    for (const TicketGroup& d : definitions) {
        // The extension uses the kits as given, while the cushion pair's quantity is rounded to
        // two places.
        const NewTicket t{d.definitionId, d.type, d.description, kits, d.rate, RoundHalfEven(kits * d.rate, 2), true, {}};
        if (d.type == QLatin1String("Cushion Ticket")) {
            NewTicket pair = t;
            pair.qty = RoundHalfEven(kits, 2);
            out.push_back(pair);
            out.push_back(pair);
        } else if (d.type == QLatin1String("Blow/Fill Ticket")) {
            out.push_back(t);
        } else if (IsSewTicketType(d.type)) {
            // Sew kit tickets carry the kit count with no rate or extension and without the kit
            // flag.
            out.push_back({d.definitionId, d.type, d.description, kits, 0, 0, false, {}});
        }
    }
    return out;
}

namespace {

struct BatchSums {
    double units = 0, kits = 0, yards = 0;
};

// Joins the batch's saved rows to active definitions by style and pattern. TotalYards adds each
// row's quantity times its yards, and the group takes the lowest definition id and is placed by
// the lowest OrderBy.
std::vector<TicketGroup> batchGroups(Db& db, qint64 masterId)
{
    std::vector<TicketGroup> out;
    for (const Row& x :
         db.all(QStringLiteral("SELECT MIN(d.ID) AS ID, d.TicketType, d.Description, d.Rate, SUM(s.Qty) AS TotalQty, "
                               "SUM(s.Qty * s.Yards) AS TotalYards FROM BundleTicketSIID s "
                               "JOIN BundleTicketDefinition d ON s.StyleID = d.StyleID AND s.Pattern = d.Pattern "
                               "WHERE d.InActive = 0 AND s.MasterID = :m GROUP BY d.TicketType, d.Description, d.Rate "
                               "ORDER BY MIN(d.OrderBy), d.Description"),
                {{":m", masterId}}))
        out.push_back({key(x, "ID"), text(x, "TicketType"), text(x, "Description"), number(x, "Rate"),
                       number(x, "TotalQty"), number(x, "TotalYards")});
    return out;
}

// Kit definitions carry no totals; KitTickets fills in the kit count itself.
std::vector<TicketGroup> kitDefinitions(Db& db, qint64 styleId, const QString& pattern)
{
    std::vector<TicketGroup> out;
    for (const Row& x : db.all(QStringLiteral("SELECT ID, TicketType, Description, Rate FROM BundleTicketDefinition "
                                              "WHERE StyleID = :s AND Pattern = :p AND InActive = 0 "
                                              "ORDER BY OrderBy, Description"),
                               {{":s", styleId}, {":p", pattern}}))
        out.push_back({key(x, "ID"), text(x, "TicketType"), text(x, "Description"), number(x, "Rate"), 0, 0});
    return out;
}

} // namespace

// Writes one record per ticket. A ticket's own line overrides the batch line, and the kit flag is
// stored as 1 or NULL.
void WriteBundleTickets(Db& db, qint64 masterId, const QString& schedule, const QString& line,
                        const std::vector<NewTicket>& tickets)
{
    for (const NewTicket& t : tickets)
        db.exec(QStringLiteral("INSERT INTO BundleTickets (MasterID, BundleTicketID, TicketType, Description, Schedule, "
                               "Line, Qty, Rate, RateExt, Kit) VALUES (:m, :d, :type, :desc, :sched, :line, :q, :r, "
                               ":x, :kit)"),
                {{":m", masterId},
                 {":d", t.definitionId},
                 {":type", t.type},
                 {":desc", t.description},
                 {":sched", schedule},
                 {":line", t.line.isEmpty() ? line : t.line},
                 {":q", t.qty},
                 {":r", t.rate},
                 {":x", t.rateExt},
                 {":kit", t.kit ? QVariant(1) : QVariant()}});
}

bool VoidTicketBatch(Db& db, qint64 masterId)
{
    // True only when a batch changes from not void to void; an already void or unknown id gives
    // false.
    return db.exec(QStringLiteral("UPDATE BundleTicketMaster SET Void = 1 WHERE ID = :id AND Void = 0"),
                   {{":id", masterId}}) > 0;
}

SaveTicketsOutcome SaveTicketBatch(Db& db, const TicketBatch& batch, const QString& user)
{
    SaveTicketsOutcome out;
    // An empty batch returns the default outcome without opening a transaction.
    if (batch.rows.empty())
        return out;
    // Refused is the only exception caught here; the outcome set before it is thrown is what the
    // caller receives.
    struct Refused {};
    try {
    db.transact([&] {
        // Cleared inside the lambda so each run of it starts from a default outcome.
        out = {};
        // The old batch is voided first, so its quantities drop out of the left-over sums below
        // and it can be saved again at the same size. If it was already void, the lambda returns
        // normally with nothing written.
        if (batch.masterId != 0 && !VoidTicketBatch(db, batch.masterId)) {
            out.result = SaveTicketsResult::AlreadyVoid;
            return;
        }
        // What each schedule item asks for, and what is left of it once the
        // schedule items are locked against other stations' batches.
        std::map<qint64, double> asked;
        for (const TicketBatchRow& r : batch.rows)
            asked[r.siid] += r.thisQty + r.kitQty;
        QList<qint64> ids;
        for (const auto& [siid, qty] : asked)
            ids.push_back(siid);
        const QVariant idList = QVariant::fromValue(SqlList::ids(ids));
        // Selected in ID order with the dialect's lock clause only to hold these schedule items;
        // the rows read are not used.
        db.all(QStringLiteral("SELECT ID FROM ScheduleItems WHERE %1 ORDER BY ID%2")
                   .arg(db.dialect().inList(QStringLiteral("ID"), QStringLiteral(":ids")), db.dialect().forUpdate()),
               {{":ids", idList}});
        std::map<qint64, double> left;
        for (const Row& x :
             db.all(QStringLiteral("SELECT i.ID, COALESCE(i.Qty, 0) - COALESCE((SELECT SUM(COALESCE(t.Qty, 0) + "
                                   "COALESCE(t.Kits, 0)) FROM BundleTicketSIID t JOIN BundleTicketMaster m ON "
                                   "t.MasterID = m.ID WHERE t.SIID = i.ID AND m.Void = 0), 0) AS LeftQty "
                                   "FROM ScheduleItems i WHERE %1")
                        .arg(db.dialect().inList(QStringLiteral("i.ID"), QStringLiteral(":ids"))),
                    {{":ids", idList}}))
            left[key(x, "ID")] = number(x, "LeftQty");
        // Only positive asks are checked. An item the left-over query did not return reads as 0
        // through operator[], so any positive ask for it counts as over. With 4 left and 5 asked,
        // the save is refused for that item.
        for (const auto& [siid, qty] : asked)
            if (qty > 0 && qty > left[siid]) {
                out.result = SaveTicketsResult::OverQuantity;
                out.siid = siid;
                throw Refused{};  // the void above goes back too
            }

        const TicketTotals totals = TicketGridTotals(batch.rows);
        const QDateTime at = Clock::now();
        // The same user and time fill both the entered and the edited stamps of the new master.
        const qint64 master = db.insert(
            QStringLiteral("INSERT INTO BundleTicketMaster (Style, Pattern, TotalQty, TotalKits, Void, EnteredBy, "
                           "EnteredDate, EditedBy, EditedDate) VALUES (:style, :pattern, :q, :k, 0, :by, :at, :by, :at)"),
            {{":style", batch.style},
             {":pattern", batch.pattern},
             {":q", totals.qty},
             {":k", totals.kits},
             {":by", user},
             {":at", at}});
        // Yards add each row's units times its yards. The kit definitions are looked up for the
        // style and pattern of the last row only.
        BatchSums sums;
        qint64 lastStyle = 0;
        QString lastPattern;
        for (const TicketBatchRow& r : batch.rows) {
            db.exec(QStringLiteral("INSERT INTO BundleTicketSIID (MasterID, SIID, StyleID, BodyFabricID, PillowFabricID, "
                                   "MiscID, ItemDetailAutoID, Pattern, Qty, Kits, Yards, Schedule, Line) VALUES (:m, "
                                   ":siid, :style, :body, :pillow, :misc, :sku, :pattern, :q, :k, :y, :sched, :line)"),
                    {{":m", master},
                     {":siid", r.siid},
                     {":style", r.styleId},
                     {":body", r.bodyFabricId},
                     {":pillow", r.pillowFabricId},
                     {":misc", r.miscId},
                     {":sku", r.itemDetailAutoId},
                     {":pattern", r.pattern},
                     {":q", r.thisQty},
                     {":k", r.kitQty},
                     {":y", r.totalYards},
                     {":sched", r.schedule},
                     {":line", r.line}});
            sums.units += r.thisQty;
            sums.kits += r.kitQty;
            sums.yards += r.thisQty * r.totalYards;
            lastStyle = r.styleId;
            lastPattern = r.pattern;
        }
        // Groups are read back from the rows just written, so the rows must be inserted before the
        // tickets.
        WriteBundleTickets(db, master, batch.schedule, batch.line, GroupTickets(batchGroups(db, master), sums.units, sums.yards));
        WriteBundleTickets(db, master, batch.schedule, batch.line, KitTickets(kitDefinitions(db, lastStyle, lastPattern), sums.kits));

        // The kit pull, row by row: a row of a regenerated batch moves its kit
        // only by what it holds beyond the same schedule item's row of the
        // batch it replaces, and the kits of rows left out go back.
        struct Pulled {
            qint64 kit = 0;
            double kits = 0;
        };
        std::map<qint64, Pulled> before;
        // Only a replacement has earlier kit pulls; they are keyed by schedule item, together with
        // the kit they used.
        if (batch.masterId != 0)
            for (const Row& x : db.all(QStringLiteral("SELECT b.SIID, k.KitID, SUM(b.Kits) AS Kits FROM BundleTicketSIID b "
                                                      "JOIN ItemDetailKitLink k ON b.ItemDetailAutoID = k.ItemDetailAutoID "
                                                      "WHERE b.MasterID = :m AND COALESCE(b.Kits, 0) <> 0 "
                                                      "GROUP BY b.SIID, k.KitID ORDER BY b.SIID"),
                                       {{":m", batch.masterId}}))
                before[key(x, "SIID")] = {key(x, "KitID"), number(x, "Kits")};
        const QString note = QStringLiteral("Kit Pull: ") + QString::number(master);
        // Rows without a kit are skipped. For the same item and kit, only the difference is
        // pulled: an old 3 and a new 5 pull 2, while an old 5 and a new 3 pull -2. A different kit
        // pulls its whole amount, and the old entry stays to be returned below.
        for (const TicketBatchRow& r : batch.rows) {
            if (r.kitId <= 0)
                continue;
            double qty = r.kitQty;
            const auto old = before.find(r.siid);
            if (old != before.end() && old->second.kit == r.kitId) {
                qty -= old->second.kits;
                before.erase(old);
            }
            stock::PullBOMOnHand(db, r.kitId, qty, note);
        }
        // Each old entry that no new row matched is pulled back as a negative amount, returning
        // its kits.
        for (const auto& [siid, old] : before)
            stock::PullBOMOnHand(db, old.kit, -old.kits, note);
        out.result = SaveTicketsResult::Saved;
        out.masterId = master;
    });
    } catch (const Refused&) {
    }
    return out;
}

std::vector<qint64> BatchLabelTickets(Db& db, qint64 masterId)
{
    // Tickets are read in ID order, so a pair's partner is the next ticket with the same
    // description.
    const auto rows = db.all(QStringLiteral("SELECT ID, TicketType, Description FROM BundleTickets WHERE MasterID = :m "
                                            "ORDER BY ID"),
                             {{":m", masterId}});
    std::vector<qint64> out;
    QSet<qint64> partners;
    for (size_t i = 0; i < rows.size(); ++i) {
        const qint64 ticket = key(rows[i], "ID");
        // A partner already taken by an earlier pair ticket gets no label of its own.
        if (partners.contains(ticket))
            continue;
        // Each remaining ticket starts a label. For pair types, the partner found below is skipped
        // later, so tickets 10 and 11 with the same description give only 10.
        out.push_back(ticket);
        if (!IsPairTicketType(text(rows[i], "TicketType")))
            continue;
        // The label takes the next ticket of the same description as its
        // second half, as the label reads it.
        const QString description = text(rows[i], "Description");
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (text(rows[j], "Description").compare(description, Qt::CaseInsensitive) == 0) {
                partners.insert(key(rows[j], "ID"));
                break;
            }
    }
    return out;
}

void PrintBatchLabels(Db& db, qint64 masterId)
{
    // Prints one label per id returned, passing the id as text.
    for (qint64 ticket : BatchLabelTickets(db, masterId))
        PrintBundleTickets(db, QString::number(ticket));
}

} // namespace oe
