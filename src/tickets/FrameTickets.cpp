/*
 * Builds and saves piece-rate frame-ticket batches for purchase-order lines. poLines reads each
 * line with what non-void batches already ticketed of one type, for a new batch or for a reopened
 * one. The grid functions write lines to a generator grid and read them back. FrameBatchTickets
 * expands the lines into tickets. SaveFrameTicketBatch voids any reopened batch, rechecks the
 * quantities left with the lines locked, and writes the new batch in one transaction. The label
 * and navigator functions then read the saved batches.
 */
#include "tickets/FrameTickets.h"

#include "db/RowBatch.h"
#include "documents/Labels.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

#include <map>

namespace oe {

const QString kFrameTicketType = QStringLiteral("Frame Ticket");

namespace {

// This list shares its index with kRateHeaders and kRateColumns, and FrameRateIndex and
// FrameRateType use that index. Index 0 must stay "Frame Ticket" because FrameBatchTickets writes
// pairs for index 0.
const QStringList kRateTypes = {QStringLiteral("Frame Ticket"), QStringLiteral("Sub-Up Ticket"),
                                QStringLiteral("T-Nut Ticket"), QStringLiteral("Clip Ticket"),
                                QStringLiteral("Shoot On Ticket")};
const QStringList kRateHeaders = {QStringLiteral("Frame Rate Each"), QStringLiteral("Sub Up Rate Each"),
                                  QStringLiteral("T-Nut Rate Each"), QStringLiteral("Clip Rate Each"),
                                  QStringLiteral("Shoot On Rate Each")};
const char* const kRateColumns[kFrameRates] = {"FrameRate", "SubUpRate", "TNutRate", "ClipRate", "ShootOnRate"};

QString text(const Row& r, const char* c) { return r.value(QString::fromLatin1(c)).toString(); }
double number(const Row& r, const char* c) { return r.value(QString::fromLatin1(c)).toDouble(); }
qint64 key(const Row& r, const char* c) { return r.value(QString::fromLatin1(c)).toLongLong(); }
QString num(double v) { return CStr(v); }

// The quantity of the type's tickets on non-void batches, for one
// purchase-order line, with a condition on the batch.
QString ticketedSum(const QString& batchCondition)
{
    // This is a correlated subquery. It needs the outer alias i and a bound :type. batchCondition
    // is appended to the WHERE clause, so it must start with " AND ". COALESCE gives 0 when no
    // ticket matches.
    return QStringLiteral("COALESCE((SELECT SUM(t.Qty) FROM FrameTickets t JOIN FrameTicketMaster m ON t.MasterID = "
                          "m.ID WHERE m.Void = 0 AND t.TicketType = :type AND t.POIID = i.ID%1), 0)")
        .arg(batchCondition);
}

// The line columns of a purchase order with the two sums of the type.
std::vector<FrameTicketLine> poLines(Db& db, qint64 poId, const QString& type, const QString& prevCondition,
                                     const QString& thisSum, const Params& extra)
{
    // extra carries parameters the two conditions use, such as :m.
    Params p = {{":po", poId}, {":type", type}};
    p.insert(p.end(), extra.begin(), extra.end());
    // The LEFT JOIN keeps a line whose item has no BOMItem row, and its five rates then read 0.
    const auto rows = db.all(
        QStringLiteral("SELECT i.POID, i.ID, i.Row, i.ItemID, i.ItemName, i.VendorPartNumber, i.Quantity, "
                       "COALESCE(i.Received, 0) AS Received, %1 AS PrevSum, %2 AS ThisSum, "
                       "COALESCE(b.FrameRate, 0) AS FrameRate, COALESCE(b.SubUpRate, 0) AS SubUpRate, "
                       "COALESCE(b.TNutRate, 0) AS TNutRate, COALESCE(b.ClipRate, 0) AS ClipRate, "
                       "COALESCE(b.ShootOnRate, 0) AS ShootOnRate "
                       "FROM PurchaseOrderItems i LEFT JOIN BOMItem b ON i.ItemID = b.ID WHERE i.POID = :po "
                       "ORDER BY i.Row, i.ID")
            .arg(ticketedSum(prevCondition), thisSum),
        p);
    std::vector<FrameTicketLine> out;
    for (const Row& x : rows) {
        FrameTicketLine l;
        l.poId = key(x, "POID");
        l.poiId = key(x, "ID");
        l.row = number(x, "Row");
        l.itemId = key(x, "ItemID");
        l.itemName = text(x, "ItemName");
        l.vendorPartNumber = text(x, "VendorPartNumber");
        l.ordered = number(x, "Quantity");
        l.received = number(x, "Received");
        l.prevQty = TicketedQuantity(type, number(x, "PrevSum"));
        // A thisSum of "0" marks a new batch, whose This Qty is what remains. For example,
        // received 10 and Frame Ticket tickets summing 8 give Prev 4 and This 6.
        l.thisQty = thisSum == QLatin1String("0") ? l.received - l.prevQty
                                                  : TicketedQuantity(type, number(x, "ThisSum"));
        for (int k = 0; k < kFrameRates; ++k)
            l.rates[k] = number(x, kRateColumns[k]);
        out.push_back(l);
    }
    return out;
}

} // namespace

const QStringList& FrameTicketTypes()
{
    static const QStringList types = {QStringLiteral("Clip Ticket"), QStringLiteral("Frame Ticket"),
                                      QStringLiteral("Shoot On Ticket"), QStringLiteral("Sub-Up Ticket"),
                                      QStringLiteral("T-Nut Ticket")};
    return types;
}

// The match is exact and case-sensitive. An unknown text gives -1.
int FrameRateIndex(const QString& type) { return int(kRateTypes.indexOf(type)); }

// index must lie in 0 to 4.
const QString& FrameRateType(int index) { return kRateTypes.at(index); }

double TicketedQuantity(const QString& type, double sum) { return type == kFrameTicketType ? sum / 2.0 : sum; }

std::vector<FrameTicketLine> PurchaseOrderTicketLines(Db& db, qint64 poId, const QString& type)
{
    // The literal "0" selects 0 AS ThisSum and also signals poLines to derive This Qty from the
    // receipt.
    return poLines(db, poId, type, {}, QStringLiteral("0"), {});
}

LoadedFrameBatch SavedFrameBatchLines(Db& db, qint64 masterId, const QString& type)
{
    LoadedFrameBatch out;
    const auto master = db.one(QStringLiteral("SELECT POID FROM FrameTicketMaster WHERE ID = :m"), {{":m", masterId}});
    // Without a batch row or its POID, the result keeps an empty poId and no lines.
    if (!master || master->value(QStringLiteral("POID")).isNull())
        return out;
    out.poId = CStr(master->value(QStringLiteral("POID")));
    // Both sums still require Void = 0, so a void batch's own This Qty reads 0. Prev excludes this
    // batch, and both conditions share the :m from extra.
    out.lines = poLines(db, key(*master, "POID"), type, QStringLiteral(" AND t.MasterID <> :m"),
                        ticketedSum(QStringLiteral(" AND t.MasterID = :m")), {{":m", masterId}});
    return out;
}

// Rate is column 10, so the grid has 11 columns for one type or 15 for all five.
int FrameGridColumns(bool allRates) { return FrameCol::Rate + (allRates ? kFrameRates : 1); }

void ResetFrameGrid(Grid& grid, bool allRates)
{
    // Fixed rows drop to 0 first, so the header goes in as row 0. FrameGridLines then skips it by
    // starting at row 1.
    grid.setFixedRows(0);
    grid.setRows(0);
    grid.setCols(FrameGridColumns(allRates));
    QStringList headers = {QStringLiteral("POID"),        QStringLiteral("POIID"),
                           QStringLiteral("Row"),         QStringLiteral("Item ID"),
                           QStringLiteral("Item Name"),   QStringLiteral("Vendor Part Number"),
                           QStringLiteral("Qty Ordered"), QStringLiteral("Qty Received"),
                           QStringLiteral("Prev Qty"),    QStringLiteral("This Qty")};
    if (allRates)
        headers += kRateHeaders;
    else
        headers << QStringLiteral("Rate Each");
    grid.AddCells(headers);
}

void AppendFrameRow(Grid& grid, const FrameTicketLine& l, const QString& type)
{
    QStringList cells = {QString::number(l.poId), QString::number(l.poiId), num(l.row),      QString::number(l.itemId),
                         l.itemName,              l.vendorPartNumber,       num(l.ordered),  num(l.received),
                         num(l.prevQty),          num(l.thisQty)};
    if (type.isEmpty())
        for (double r : l.rates)
            cells << num(r);
    else
        cells << num(l.rates[std::max(0, FrameRateIndex(type))]);
    grid.AddCells(cells);
}

FrameTicketLine FrameRowAt(const Grid& g, int row, const QString& type)
{
    auto cell = [&](int c) { return ToDouble(g.TextMatrix(row, c)); };
    FrameTicketLine l;
    l.poId = qint64(cell(FrameCol::POID));
    l.poiId = qint64(cell(FrameCol::POIID));
    l.row = cell(FrameCol::Row);
    l.itemId = qint64(cell(FrameCol::ItemID));
    l.itemName = g.TextMatrix(row, FrameCol::ItemName);
    l.vendorPartNumber = g.TextMatrix(row, FrameCol::VendorPartNumber);
    l.ordered = cell(FrameCol::Ordered);
    l.received = cell(FrameCol::Received);
    l.prevQty = cell(FrameCol::PrevQty);
    l.thisQty = cell(FrameCol::ThisQty);
    // For one type, only that rate's slot is filled and the other four stay 0. An unknown type
    // leaves all five at 0.
    if (type.isEmpty())
        for (int k = 0; k < kFrameRates; ++k)
            l.rates[k] = cell(FrameCol::Rate + k);
    else if (FrameRateIndex(type) >= 0)
        l.rates[FrameRateIndex(type)] = cell(FrameCol::Rate);
    return l;
}

std::vector<FrameTicketLine> FrameGridLines(const Grid& grid, const QString& type)
{
    std::vector<FrameTicketLine> out;
    for (int r = 1; r < grid.Rows(); ++r)
        out.push_back(FrameRowAt(grid, r, type));
    return out;
}

qint64 FrameLinesTotal(const std::vector<FrameTicketLine>& lines)
{
    qint64 total = 0;
    for (const FrameTicketLine& l : lines)
        total = qint64(RoundHalfEven(double(total) + l.thisQty, 0));
    return total;
}

double FrameLineLeft(const FrameTicketLine& l) { return l.received - l.prevQty; }

std::vector<NewFrameTicket> FrameBatchTickets(const FrameTicketBatch& batch)
{
    std::vector<NewFrameTicket> out;
    // An unticked type still gets a ticket, with rate and amount 0.
    auto add = [&](const FrameTicketLine& l, int rateIndex, bool paid) {
        const double rate = paid ? l.rates[rateIndex] : 0;
        out.push_back({l.poId, l.poiId, l.row, l.itemId, l.itemName, FrameRateType(rateIndex), l.thisQty, rate,
                       rate * l.thisQty});
    };
    const int single = FrameRateIndex(batch.type);
    for (const FrameTicketLine& l : batch.lines) {
        if (l.thisQty == 0)
            continue;
        if (!batch.type.isEmpty()) {
            if (single < 0)
                continue;
            add(l, single, true);
            // Index 0 is Frame Ticket, so this second call writes the pair.
            if (single == 0)
                add(l, single, true);
            continue;
        }
        // This extra index-0 ticket pairs with the loop's own k = 0 ticket. ticked[0] decides the
        // rate of both Frame tickets.
        add(l, 0, batch.ticked[0]);
        for (int k = 0; k < kFrameRates; ++k)
            add(l, k, batch.ticked[k]);
    }
    return out;
}

namespace {

// What is left to ticket of each line, read with the lines locked against
// the batches other stations write meanwhile.
std::map<qint64, double> quantitiesLeft(Db& db, const QList<qint64>& lines, const QString& type)
{
    const QVariant ids = QVariant::fromValue(SqlList::ids(lines));
    const Dialect& d = db.dialect();
    // The result is discarded, because this query only locks the lines. Locking in ID order means
    // concurrent saves take the locks in the same sequence.
    db.all(QStringLiteral("SELECT ID FROM PurchaseOrderItems WHERE %1 ORDER BY ID%2")
               .arg(d.inList(QStringLiteral("ID"), QStringLiteral(":ids")), d.forUpdate()),
           {{":ids", ids}});
    std::map<qint64, double> left;
    for (const Row& x : db.all(QStringLiteral("SELECT i.ID, COALESCE(i.Received, 0) AS Received, %1 AS Ticketed "
                                              "FROM PurchaseOrderItems i WHERE %2")
                                   .arg(ticketedSum({}), d.inList(QStringLiteral("i.ID"), QStringLiteral(":ids"))),
                               {{":ids", ids}, {":type", type}}))
        left[key(x, "ID")] = number(x, "Received") - TicketedQuantity(type, number(x, "Ticketed"));
    return left;
}

} // namespace

SaveFrameOutcome SaveFrameTicketBatch(Db& db, const FrameTicketBatch& batch, const QString& user)
{
    SaveFrameOutcome out;
    // With no lines, the save returns Empty before opening a transaction.
    if (batch.lines.empty())
        return out;
    // The five-box batch counts its lines by their frame tickets.
    const QString countedType = batch.type.isEmpty() ? kFrameTicketType : batch.type;
    // The same line may appear more than once, so quantities are summed per POIID. The map keeps
    // IDs ascending for the lock list.
    std::map<qint64, double> asked;
    for (const FrameTicketLine& l : batch.lines)
        asked[l.poiId] += l.thisQty;
    QList<qint64> ids;
    for (const auto& [poiId, qty] : asked)
        ids.push_back(poiId);
    const std::vector<NewFrameTicket> tickets = FrameBatchTickets(batch);
    // Throwing Refused out of transact rolls back the work done so far. The catch below swallows
    // only this type, so any other exception propagates.
    struct Refused {};
    try {
        db.transact([&] {
            out = {};
            // This check returns before anything is written. It returns normally, not by throwing,
            // because there is nothing to undo.
            if (batch.masterId != 0 && !batch.type.isEmpty() &&
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM FrameTickets WHERE MasterID = :m AND TicketType <> :type"),
                          {{":m", batch.masterId}, {":type", batch.type}})
                        .toLongLong() > 0) {
                out.result = SaveFrameResult::OtherTypes;
                return;
            }
            // The conditional UPDATE both checks and claims the batch. 0 rows means another save
            // voided it first. Because this runs before quantitiesLeft, the batch's own tickets no
            // longer count against what is left.
            if (batch.masterId != 0 &&
                db.exec(QStringLiteral("UPDATE FrameTicketMaster SET Void = 1 WHERE ID = :id AND Void = 0"),
                        {{":id", batch.masterId}}) == 0) {
                out.result = SaveFrameResult::AlreadyVoid;
                return;
            }
            const std::map<qint64, double> left = quantitiesLeft(db, ids, countedType);
            for (const auto& [poiId, qty] : asked) {
                const auto it = left.find(poiId);
                // Only a positive request is checked, with a 1e-9 tolerance, and a missing line
                // counts as 0 left. For example, left 4 and asked 5 is refused, while asked 4
                // passes.
                if (qty > 0 && qty > (it == left.end() ? 0.0 : it->second) + 1e-9) {
                    out.result = SaveFrameResult::OverQuantity;
                    out.poiId = poiId;
                    throw Refused{};  // the void above goes back too
                }
            }
            const QDateTime at = Clock::now();
            const qint64 master = db.insert(
                QStringLiteral("INSERT INTO FrameTicketMaster (POID, TotalQty, Void, EnteredBy, EnteredDate, EditedBy, "
                               "EditedDate) VALUES (:po, :q, 0, :by, :at, :by, :at)"),
                {{":po", qint64(ToDouble(batch.poId))},
                 {":q", double(FrameLinesTotal(batch.lines))},
                 {":by", user},
                 {":at", at}});
            std::vector<QVariantList> rows;
            rows.reserve(tickets.size());
            for (const NewFrameTicket& t : tickets)
                rows.push_back({master, t.poId, t.poiId, qint64(t.row), 0, t.type, t.itemId, t.itemName, t.qty, t.rate,
                                t.rateExt});
            InsertRows(db,
                       QStringLiteral("INSERT INTO FrameTickets (MasterID, POID, POIID, PORow, TicketCount, TicketType, "
                                      "ItemID, ItemName, Qty, Rate, RateExt)"),
                       rows);
            out.result = SaveFrameResult::Saved;
            out.masterId = master;
        });
    } catch (const Refused&) {
    }
    return out;
}

std::vector<qint64> FrameBatchLabelTickets(Db& db, qint64 masterId)
{
    std::vector<qint64> out;
    // Grouping by line and type turns a Frame pair into one label. The RateExt filter gives unpaid
    // tickets, such as unticked types, no label.
    for (const Row& x : db.all(QStringLiteral("SELECT MIN(ID) AS ID FROM FrameTickets WHERE MasterID = :m AND RateExt <> 0 "
                                              "GROUP BY POIID, TicketType ORDER BY MIN(ID)"),
                               {{":m", masterId}}))
        out.push_back(key(x, "ID"));
    return out;
}

void PrintFrameTicketBatch(Db& db, qint64 masterId)
{
    // Each ticket ID is passed as text, one print per label.
    for (qint64 ticket : FrameBatchLabelTickets(db, masterId))
        PrintFrameTickets(db, QString::number(ticket));
}

void LoadFrameBatchGrid(Db& db, Grid& grid, const FrameBatchFilter& f)
{
    // dayRange bounds EnteredDate by :from and :to. Each filter below is appended with AND.
    QString sql = QStringLiteral("SELECT m.ID, m.POID, m.TotalQty, m.Void, m.EnteredBy, m.EnteredDate, m.EditedBy, "
                                 "m.EditedDate FROM FrameTicketMaster m WHERE %1")
                      .arg(db.dialect().dayRange(QStringLiteral("m.EnteredDate"), QStringLiteral(":from"),
                                                 QStringLiteral(":to")));
    Params p = {{":from", f.from}, {":to", f.to}};
    if (!f.type.isEmpty()) {
        sql += QStringLiteral(" AND m.ID IN (SELECT MasterID FROM FrameTickets WHERE TicketType = :type)");
        p.push_back({":type", f.type});
    }
    if (!f.po.isEmpty()) {
        sql += QStringLiteral(" AND m.POID = :po");
        p.push_back({":po", qint64(ToDouble(f.po))});
    }
    if (!f.frame.isEmpty()) {
        sql += QStringLiteral(" AND m.ID IN (SELECT MasterID FROM FrameTickets WHERE ItemName = :frame)");
        p.push_back({":frame", f.frame});
    }
    sql += QStringLiteral(" ORDER BY m.POID, m.EnteredDate, m.ID");
    // Rows are added with no fixed row, and the header row is fixed only after the data is loaded.
    grid.setFixedRows(0);
    grid.setRows(0);
    grid.setCols(FrameBatchCol::Count);
    grid.AddCells({QStringLiteral("ID"), QStringLiteral("PO Number"), QStringLiteral("Qty"), QStringLiteral("Void"),
                   QStringLiteral("Entered"), QStringLiteral("Edited")});
    for (const Row& r : db.all(sql, p)) {
        auto stamp = [&](const char* by, const char* at) {
            // This builds the "user - date" text shown in the Entered and Edited columns.
            return text(r, by) + QStringLiteral(" - ") + CStr(r[QString::fromLatin1(at)]);
        };
        grid.AddCells({CStr(r[QStringLiteral("ID")]), CStr(r[QStringLiteral("POID")]),
                       CStr(r[QStringLiteral("TotalQty")]),
                       key(r, "Void") != 0 ? QStringLiteral("True") : QStringLiteral("False"),
                       stamp("EnteredBy", "EnteredDate"), stamp("EditedBy", "EditedDate")});
    }
    grid.setFixedRows(1);
}

} // namespace oe
