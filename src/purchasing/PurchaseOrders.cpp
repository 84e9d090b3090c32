/*
 * Loads, edits and saves purchase orders through the edit form's grid, and keeps raw material
 * stock in step. FillPurchaseOrderGrid loads an order's lines into a grid whose hidden columns
 * hold the loaded item, quantity and received values; LinesOf reads the rows back as PoLine.
 * RecalcTotals, ReceiveAll and ApplyRollReceipts (fed by RollReceiptDates and RollReceiptsOf)
 * change the grid in place. SavePurchaseOrder then writes the header and lines in one transaction
 * under the order's row lock, posts on-order and receipt movements company-wide and at the plant,
 * and records a numbered receipt. ApprovePurchaseOrder and VoidPurchaseOrder change an order's
 * state.
 */
#include "purchasing/PurchaseOrders.h"

#include "app/MainMod.h"
#include "orders/OrderClosing.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"
#include "stock/Stock.h"

#include <QHash>
#include <algorithm>

namespace oe::purchasing {

namespace {

constexpr VbColor Yellow = RGB(255, 255, 0);
constexpr VbColor Magenta = RGB(255, 0, 255);
constexpr VbColor LightGrey = RGB(238, 238, 238);
constexpr VbColor LightYellow = RGB(255, 255, 128);

QString number(double v) { return CStr(v); }

// Gives text such as "PO Edit: 42 " followed by the current user's name, used as the stock log
// note.
QString note(const char* kind, qint64 poId)
{
    return QString::fromLatin1(kind) + QString::number(poId) + QLatin1Char(' ') + MainMod::CurrentUserName;
}

} // namespace

QString EditNote(qint64 poId) { return note("PO Edit: ", poId); }
QString ReceiptNote(qint64 poId) { return note("PO Receipt: ", poId); }
QString VoidNote(qint64 poId) { return note("PO Void: ", poId); }

// ---- barcodes

QString PurchaseOrderBarcode(qint64 id) { return QStringLiteral("PO") + QString::number(id); }

std::optional<qint64> ReadPurchaseOrderBarcode(const QString& text)
{
    // The prefix ignores case, so "po17" reads 17. "PO" alone or "PO12a" gives no ID, because
    // toLongLong fails on what follows.
    if (text.left(2).toUpper() != QLatin1String("PO"))
        return std::nullopt;
    bool ok = false;
    const qint64 id = text.mid(2).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

// ---- reading

std::optional<Row> ReadPurchaseOrder(Db& db, qint64 poId)
{
    return db.one(QStringLiteral("SELECT * FROM PurchaseOrder WHERE ID = :id"), {{":id", poId}});
}

std::vector<VendorItem> VendorItems(Db& db, qint64 vendorId)
{
    std::vector<VendorItem> out;
    for (const Row& r : db.all(QStringLiteral("SELECT BOMItem.ID, BOMItem.Name, BOMItemVendor.VendorPartNumber, "
                                              "BOMItemVendor.Cost, BOMItemVendor.PriceExpire FROM BOMItemVendor "
                                              "LEFT JOIN BOMItem ON BOMItemVendor.BOMItemID = BOMItem.ID "
                                              "WHERE BOMItemVendor.VendorID = :v ORDER BY BOMItem.Name, BOMItemVendor.ID"),
                               {{":v", vendorId}})) {
        // Vendor rows whose BOMItem is missing (a NULL name from the LEFT JOIN) or has an empty
        // name are skipped.
        if (r.value(1).toString().isEmpty())
            continue;
        // A NULL or unreadable expiry is replaced by a fixed early date, so every item carries a
        // valid date.
        const QDate expire = toDate(r.value(4));
        out.push_back({r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString(), r.value(3).toDouble(),
                       expire.isValid() ? expire : QDate(2000, 1, 1)});
    }
    return out;
}

// ---- the grid

QStringList PurchaseOrderGridHeader()
{
    // The order of these headings must match PoCol and the cells FillPurchaseOrderGrid adds. The
    // repeated "ID", "Qty" and "Rec" headings belong to the columns that hold loaded values.
    return {"ID",         "#",  "ItemID", "Item", "Vendor PN", "Qty",     "Received", "Price Each",
            "Price Ext.", "ID", "Qty",    "Rec",  "Balance",   "Rec",     "Price Expire"};
}

std::vector<PoLine> LinesOf(const Grid& g)
{
    std::vector<PoLine> out;
    // Row 0 is the header. The max keeps the reserve at zero for a grid with no rows at all.
    out.reserve(size_t(std::max(0, g.Rows() - 1)));
    for (int r = 1; r < g.Rows(); ++r) {
        auto c = [&](int col) { return g.TextMatrix(r, col); };
        out.push_back({c(PoCol::ID), c(PoCol::Row), c(PoCol::ItemID), c(PoCol::Item), c(PoCol::VendorPN),
                       c(PoCol::Qty), c(PoCol::Received), c(PoCol::PriceEach), c(PoCol::PriceExt),
                       c(PoCol::LoadedItemID), c(PoCol::LoadedQty), c(PoCol::LoadedReceived), c(PoCol::Rec),
                       c(PoCol::PriceExpire)});
    }
    return out;
}

void FillPurchaseOrderGrid(Db& db, Grid& g, qint64 poId)
{
    g.setRedraw(false);
    g.setRows(0);
    g.setCols(PoCol::Count);
    g.AddCells(PurchaseOrderGridHeader());
    // A poId of 0 or less, as for a new order, gives a grid with only the header.
    if (poId > 0) {
        // The Rec subquery takes each line's latest delivery date among deliveries with a non-zero
        // quantity. A line without one falls back to the order's ShipDate, so the two dates match.
        const auto rows = db.all(
            QStringLiteral(
                "SELECT PurchaseOrderItems.ID, PurchaseOrderItems.Row, PurchaseOrderItems.ItemID, "
                "PurchaseOrderItems.ItemName, PurchaseOrderItems.VendorPartNumber, PurchaseOrderItems.Quantity, "
                "PurchaseOrderItems.Received, PurchaseOrderItems.PriceEach, PurchaseOrder.ShipDate, "
                "COALESCE(Rec.DeliveryDate, PurchaseOrder.ShipDate) AS ItemShipDate, BOMItemVendor.PriceExpire "
                "FROM PurchaseOrderItems LEFT JOIN PurchaseOrder ON PurchaseOrderItems.POID = PurchaseOrder.ID "
                "LEFT JOIN (SELECT POID, Row, MAX(DeliveryDate) AS DeliveryDate FROM PurchaseOrderDelivery "
                "WHERE Qty <> 0 GROUP BY POID, Row) Rec ON PurchaseOrderItems.POID = Rec.POID AND "
                "PurchaseOrderItems.Row = Rec.Row "
                "LEFT JOIN BOMItemVendor ON PurchaseOrderItems.ItemID = BOMItemVendor.BOMItemID AND "
                "PurchaseOrder.VendorID = BOMItemVendor.VendorID "
                "WHERE PurchaseOrderItems.POID = :id ORDER BY PurchaseOrderItems.Row, PurchaseOrderItems.ID"),
            {{":id", poId}});
        for (const Row& r : rows) {
            const double qty = r.value(5).toDouble();
            const double rec = r.value(6).toDouble();
            const double price = r.value(7).toDouble();
            const QString item = r.value(2).isNull() ? QString() : QString::number(r.value(2).toLongLong());
            const QDate expire = toDate(r.value(10));
            // The item, quantity and received values are written twice, once for editing and once
            // into the loaded columns, so SavePurchaseOrder can tell which cells the user changed.
            // Balance is ordered minus received, so 10 and 4 give 6. Rec starts empty, and
            // ApplyRollReceipts adds to it.
            g.AddCells({QString::number(r.value(0).toLongLong()), CStr(r.value(1)), item, r.value(3).toString(),
                        r.value(4).toString(), number(qty), number(rec), number(price), number(qty * price), item,
                        number(qty), number(rec), number(qty - rec), QString(),
                        expire.isValid() ? Format(expire, QStringLiteral("m/d/yyyy")) : QString()});
            const int row = g.Rows() - 1;
            // Yellow marks a line whose latest delivery date differs from the order's ShipDate.
            if (toDate(r.value(8)) != toDate(r.value(9)))
                g.setCellBackColor(row, 0, row, PoCol::Count - 1, Yellow);
            // Magenta is applied after yellow, so a line with no price expiry shows magenta even
            // when its dates also differ.
            if (!expire.isValid())
                g.setCellBackColor(row, 0, row, PoCol::Count - 1, Magenta);
        }
    }
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (int c = 0; c < PoCol::Count; ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    // These columns stay in the grid for LinesOf and the save but are not shown.
    for (int c : {int(PoCol::ID), int(PoCol::ItemID), int(PoCol::LoadedItemID), int(PoCol::LoadedQty),
                  int(PoCol::LoadedReceived)})
        g.setColHidden(c, true);
    g.setColFormat(PoCol::PriceEach, QStringLiteral("$#,###.#####"));
    g.setColFormat(PoCol::PriceExt, QStringLiteral("$#,###.#####"));
    // The Received column is greyed on every line; a header-only grid has no rows to colour.
    if (g.Rows() > 1)
        g.setCellBackColor(1, PoCol::Received, g.Rows() - 1, PoCol::Received, LightGrey);
    g.AutoSize(0, PoCol::Count - 1);
    g.setRedraw(true);
}

PoTotals RecalcTotals(Grid& g, const QString& misc, const QString& freight)
{
    double sub = 0;
    // The "#" column is renumbered to the grid order, so after a line is removed the lines read 1
    // to n again. The subtotal adds PriceExt through Val.
    for (int r = 1; r < g.Rows(); ++r) {
        g.setTextMatrix(r, PoCol::Row, QString::number(r));
        sub += Val(g.TextMatrix(r, PoCol::PriceExt));
    }
    // A subtotal of 100 with misc "5" and freight "12.5" gives a total of 117.5.
    return {number(sub), number(sub + (ToDouble(misc) + ToDouble(freight)))};
}

void ReceiveAll(Grid& g)
{
    // Marks every line fully received by copying its ordered quantity.
    for (int r = 1; r < g.Rows(); ++r)
        g.setTextMatrix(r, PoCol::Received, g.TextMatrix(r, PoCol::Qty));
}

// ---- roll receipts

QList<QDate> RollReceiptDates(Db& db, qint64 poId)
{
    // dateOnly drops the time, so rolls entered at different hours of one day give a single date.
    const QString day = db.dialect().dateOnly(QStringLiteral("PurchaseOrderFabricReceipt.EnteredDate"));
    QList<QDate> out;
    // Only rolls not yet applied to the order and with an entered date count. A roll whose RollSN
    // row is missing counts as not deleted through COALESCE.
    for (const Row& r : db.all(QStringLiteral("SELECT DISTINCT %1 AS ReceiptDate FROM PurchaseOrderFabricReceipt "
                                              "LEFT JOIN RollSN ON PurchaseOrderFabricReceipt.SN = RollSN.ID "
                                              "WHERE COALESCE(PurchaseOrderFabricReceipt.AppliedToPO, 0) = 0 AND "
                                              "PurchaseOrderFabricReceipt.PO = :po AND COALESCE(RollSN.Deleted, 0) = 0 "
                                              "AND PurchaseOrderFabricReceipt.EnteredDate IS NOT NULL ORDER BY 1")
                                   .arg(day),
                               {{":po", poId}}))
        out << toDate(r.value(0));
    return out;
}

std::vector<RollReceipt> RollReceiptsOf(Db& db, qint64 poId, const QDate& day)
{
    std::vector<RollReceipt> out;
    // Uses the same filter as RollReceiptDates, with the day compared as date only, so each date
    // listed there finds its rolls here.
    for (const Row& r : db.all(
             QStringLiteral("SELECT PurchaseOrderFabricReceipt.SN, PurchaseOrderFabricReceipt.Yards, "
                            "PurchaseOrderFabricReceipt.PORow, RollSN.ItemID FROM PurchaseOrderFabricReceipt "
                            "LEFT JOIN RollSN ON PurchaseOrderFabricReceipt.SN = RollSN.ID "
                            "WHERE COALESCE(PurchaseOrderFabricReceipt.AppliedToPO, 0) = 0 AND "
                            "PurchaseOrderFabricReceipt.PO = :po AND COALESCE(RollSN.Deleted, 0) = 0 AND %1 = :d "
                            "ORDER BY RollSN.ItemID, PurchaseOrderFabricReceipt.ID")
                 .arg(db.dialect().dateOnly(QStringLiteral("PurchaseOrderFabricReceipt.EnteredDate"))),
             {{":po", poId}, {":d", day}}))
        out.push_back({r.value(0).toLongLong(), r.value(1).toDouble(), r.value(2).toLongLong(), r.value(3).toLongLong()});
    return out;
}

RollsApplied ApplyRollReceipts(Grid& g, const std::vector<RollReceipt>& rolls)
{
    RollsApplied out;
    for (const RollReceipt& roll : rolls) {
        for (int r = 1; r < g.Rows(); ++r) {
            // A roll goes to the first grid line with both its item and its PO row; a roll that
            // matches no line is not counted in MatchedSNs.
            if (g.TextMatrix(r, PoCol::ItemID) != QString::number(roll.ItemID) ||
                g.TextMatrix(r, PoCol::Row) != QString::number(roll.PORow))
                continue;
            // The roll's yards add to both Received and Rec: received 4 plus a 3-yard roll gives
            // 7.
            const double received = ToDouble(g.TextMatrix(r, PoCol::Received)) + roll.Yards;
            g.setTextMatrix(r, PoCol::Received, number(received));
            g.setTextMatrix(r, PoCol::Rec, number(ToDouble(g.TextMatrix(r, PoCol::Rec)) + roll.Yards));
            // When more is received than ordered, the ordered quantity is raised to match. For
            // example, ordered 6 and received 7 makes Qty 7 and adds a line to Message.
            if (ToDouble(g.TextMatrix(r, PoCol::Qty)) < received) {
                g.setTextMatrix(r, PoCol::Qty, g.TextMatrix(r, PoCol::Received));
                out.Message += QStringLiteral("Line ") + g.TextMatrix(r, PoCol::Row) +
                               QStringLiteral(" Quantity Ordered has been increased to match amount received by ") +
                               number(roll.Yards) + QStringLiteral("\r\n");
            }
            g.setCellBackColor(r, 0, r, PoCol::Count - 1, LightYellow);
            // Only rolls that reached a line are collected.
            out.MatchedSNs << roll.SN;
            break;
        }
    }
    return out;
}

// ---- the save

namespace {

// The values of a line as stored, read under the order's lock; SavePurchaseOrder compares the grid
// against them.
struct StoredLine {
    qint64 ItemID = 0;
    double Quantity = 0;
    double Received = 0;
};

// A raw-material movement, made company-wide and at the plant.
struct Move {
    // The quantity is signed: a negative OnOrder move takes quantity off order.
    enum Kind { OnOrder, Receipt, RollYards } kind;
    qint64 item;
    double qty;
};

// Posts the item totals. OnOrder and Receipt moves post under the edit and receipt notes;
// RollYards follows the comment below.
void postCompanyWide(Db& db, const std::vector<Move>& moves, qint64 poId)
{
    for (const Move& m : moves) {
        switch (m.kind) {
        case Move::OnOrder: stock::AddBOMOnOrder(db, m.item, m.qty, EditNote(poId)); break;
        case Move::Receipt: stock::ReceiveBOMOnOrder(db, m.item, m.qty, ReceiptNote(poId)); break;
        case Move::RollYards:
            // The roll station puts the yards into stock itself while fabric
            // stock follows the rolls; otherwise the save does.
            if (MainMod::FabricRollInventoryLive)
                stock::AddBOMOnOrder(db, m.item, -m.qty, EditNote(poId));
            else
                stock::ReceiveBOMOnOrder(db, m.item, m.qty, EditNote(poId));
            break;
        }
    }
}

// Posts the same moves at one plant. Roll yards go through AdjustBOMItemLocation in the same way
// as a receipt, whatever FabricRollInventoryLive says, only under the edit note.
void postAtPlant(Db& db, const std::vector<Move>& moves, qint64 poId, qint64 plant)
{
    for (const Move& m : moves) {
        switch (m.kind) {
        case Move::OnOrder: stock::AddBOMLocationOnOrder(db, m.item, m.qty, EditNote(poId), plant); break;
        case Move::Receipt:
            stock::AdjustBOMItemLocation(db, m.item, m.qty, -m.qty, ReceiptNote(poId), plant, 0);
            break;
        case Move::RollYards:
            stock::AdjustBOMItemLocation(db, m.item, m.qty, -m.qty, EditNote(poId), plant, 0);
            break;
        }
    }
}

// The order's status and plant, its row locked: every save and void of
// the order takes this lock first.
std::optional<Row> lockOrder(Db& db, qint64 poId)
{
    // forUpdate appends the dialect's row lock clause to the select.
    return db.one(QStringLiteral("SELECT Status, PlantID FROM PurchaseOrder WHERE ID = :id") + db.dialect().forUpdate(),
                  {{":id", poId}});
}

// The status is compared without regard to case, so "void" also counts.
bool isVoid(const Row& order) { return order.value(0).toString().compare(QLatin1String("Void"), Qt::CaseInsensitive) == 0; }

// Blank or non-numeric text gives 0, which the save treats as no stored line or no item.
qint64 idOf(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// A cell that still holds what was loaded: the stored value counts, which
// another workstation may have changed since.
bool untouched(const QString& now, const QString& loaded) { return ToDouble(now) == ToDouble(loaded); }

} // namespace

// Fails with RequiredFields before touching the database, or returns Missing or Voided from inside
// the transaction. Otherwise out carries the order ID and any receipt number and row count.
PoSaveOutcome SavePurchaseOrder(Db& db, const PoSaveInput& in)
{
    PoSaveOutcome out;
    const PoHeader& h = in.header;
    // An order needs at least one line, a vendor and a plant; otherwise nothing is written.
    if (in.lines.empty() || h.VendorID <= 0 || h.PlantID <= 0) {
        out.result = PoSaveOutcome::RequiredFields;
        return out;
    }
    db.transact([&] {
        // out is reset inside the body, so the outcome reflects only this run of it.
        out = PoSaveOutcome{};
        qint64 po = h.ID;
        qint64 storedPlant = 0;
        QHash<qint64, StoredLine> stored;
        if (po > 0) {
            // The lock is taken before the lines are read, so the stored values cannot change
            // under this save.
            const auto row = lockOrder(db, po);
            if (!row) {
                out.result = PoSaveOutcome::Missing;
                return;
            }
            if (isVoid(*row)) {
                out.result = PoSaveOutcome::Voided;
                return;
            }
            storedPlant = row->value(1).toLongLong();
            for (const Row& r : db.all(QStringLiteral("SELECT ID, ItemID, Quantity, Received FROM PurchaseOrderItems "
                                                      "WHERE POID = :id"),
                                       {{":id", po}}))
                stored.insert(r.value(0).toLongLong(),
                              {r.value(1).toLongLong(), r.value(2).toDouble(), r.value(3).toDouble()});
        } else {
            // A new order starts as Open with only its entry fields; the full header is written by
            // the update further down.
            po = db.insert(QStringLiteral("INSERT INTO PurchaseOrder (Status, EnteredDate, EnteredBy) "
                                          "VALUES ('Open', :d, :by)"),
                           {{":d", Clock::today()}, {":by", MainMod::CurrentUserName}});
        }
        out.POID = po;

        std::vector<Move> moves;
        // A plant changed on a saved order takes the open quantities along.
        const bool plantMoved = storedPlant > 0 && storedPlant != h.PlantID;

        // Only lines stored for this order are removed. Each removed line takes its open quantity
        // off order (ordered 10 and received 4 gives -6), company-wide and at the plant where it
        // stood.
        for (qint64 id : in.removedLineIDs) {
            const auto it = stored.constFind(id);
            if (it == stored.constEnd())
                continue;  // already gone
            db.exec(QStringLiteral("DELETE FROM PurchaseOrderItems WHERE ID = :id AND POID = :po"),
                    {{":id", id}, {":po", po}});
            const StoredLine s = *it;
            stored.remove(id);
            // Take its open quantity off order where it stands.
            const double open = s.Quantity - s.Received;
            // When the plant moves, a removed line is taken off at the old plant. It has already
            // left stored, so the move loop below does not carry it to the new plant.
            if (plantMoved)
                stock::AddBOMLocationOnOrder(db, s.ItemID, -open, EditNote(po), storedPlant);
            stock::AddBOMOnOrder(db, s.ItemID, -open, EditNote(po));
            if (!plantMoved)
                stock::AddBOMLocationOnOrder(db, s.ItemID, -open, EditNote(po), h.PlantID);
        }
        // Open quantities are moved between plants using the stored values. The edits made in this
        // save then post at the new plant through the moves list.
        if (plantMoved)
            for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
                const double open = it->Quantity - it->Received;
                stock::AddBOMLocationOnOrder(db, it->ItemID, -open, EditNote(po), storedPlant);
                stock::AddBOMLocationOnOrder(db, it->ItemID, open, EditNote(po), h.PlantID);
            }

        struct Receipt {
            const PoLine* line;
            int row;
            qint64 item;
            double growth;
        };
        std::vector<Receipt> receipts;
        bool allReceived = true;
        int rowNumber = 0;
        for (const PoLine& l : in.lines) {
            // Lines are renumbered 1 to n in the order given, whatever their "#" cell says.
            ++rowNumber;
            const qint64 lineId = idOf(l.ID);
            // A line counts as saved only when its ID is among this order's stored lines; any
            // other ID is inserted as a new line.
            const auto it = lineId > 0 ? stored.constFind(lineId) : stored.constEnd();
            const bool saved = it != stored.constEnd();
            const StoredLine was = saved ? *it : StoredLine{};
            const qint64 item = idOf(l.ItemID);
            // If a cell still holds its loaded value, the stored value wins, so a change made on
            // another workstation is kept. For example, loaded 4, cell 4 and now stored 6 saves 6.
            const double received = saved && untouched(l.Received, l.LoadedReceived) ? was.Received : ToDouble(l.Received);
            double qty = saved && untouched(l.Qty, l.LoadedQty) ? was.Quantity : ToDouble(l.Qty);
            // closeAtReceived sets ordered to received, which leaves nothing open on the line.
            if (in.closeAtReceived)
                qty = received;
            const Params p = {{":po", po},
                              {":row", rowNumber},
                              {":item", item},
                              {":name", l.ItemName},
                              {":pn", l.VendorPartNumber},
                              {":q", qty},
                              {":r", received},
                              {":pe", ToDouble(l.PriceEach)},
                              {":px", Val(l.PriceExt)}};
            if (saved) {
                Params u = p;
                u.push_back({":id", lineId});
                // The update matches on ID alone; the saved check has already tied the ID to this
                // order.
                db.exec(QStringLiteral("UPDATE PurchaseOrderItems SET POID = :po, Row = :row, ItemID = :item, "
                                       "ItemName = :name, VendorPartNumber = :pn, Quantity = :q, Received = :r, "
                                       "PriceEach = :pe, PriceExt = :px WHERE ID = :id"),
                        u);
            } else {
                db.insert(QStringLiteral("INSERT INTO PurchaseOrderItems (POID, Row, ItemID, ItemName, VendorPartNumber, "
                                         "Quantity, Received, PriceEach, PriceExt) "
                                         "VALUES (:po, :row, :item, :name, :pn, :q, :r, :pe, :px)"),
                          p);
            }
            // The order counts as fully received only if every line's received quantity equals its
            // ordered quantity.
            if (received != qty)
                allReceived = false;

            // On order: a new raw material takes the whole line over from
            // the stored one, whose open quantity comes off order.
            if (saved && was.ItemID != item) {
                // When the item changes, the old item loses its open quantity and the new item
                // gains qty minus the old received amount. Item A with 10 ordered and 4 received,
                // changed to item B with 10 ordered, gives A -6 and B +6.
                moves.push_back({Move::OnOrder, was.ItemID, -(was.Quantity - was.Received)});
                moves.push_back({Move::OnOrder, item, qty - was.Received});
            } else {
                // For the same item, or a new line whose stored values are zero, on-order moves by
                // the change in quantity: 10 to 12 gives +2.
                moves.push_back({Move::OnOrder, item, qty - was.Quantity});
            }
            // growth is the change in received quantity: 4 to 9 gives 5, and a reduction gives a
            // negative growth.
            const double growth = received - was.Received;
            if (growth != 0) {
                // Yards collected from rolls were received by the roll
                // station; the rest of the growth is a receipt of goods.
                double rolls = in.rollReceiptApplied ? std::max(0.0, ToDouble(l.RollYards)) : 0;
                // Roll yards are capped at the growth: growth 5 with 3 roll yards gives RollYards
                // 3 and Receipt 2, and 8 roll yards gives 5 and 0. A negative growth is posted
                // entirely as a receipt.
                rolls = growth > 0 ? std::min(rolls, growth) : 0;
                moves.push_back({Move::RollYards, item, rolls});
                moves.push_back({Move::Receipt, item, growth - rolls});
                // The receipt history records the whole growth, roll yards included.
                receipts.push_back({&l, rowNumber, item, growth});
            }
        }
        // Moves of 0 are dropped here so that no posting writes a log row
        // for them.
        std::erase_if(moves, [](const Move& m) { return m.qty == 0; });
        // Both postings walk the same list, so every move reaches the item totals and the plant.
        postCompanyWide(db, moves, po);
        postAtPlant(db, moves, po, h.PlantID);

        // An empty status becomes Open, and any status other than Void becomes Closed once every
        // line is fully received.
        QString status = h.Status.isEmpty() ? QStringLiteral("Open") : h.Status;
        if (status != QLatin1String("Void") && allReceived)
            status = QStringLiteral("Closed");
        // An empty memo keeps the stored one. Freight and misc go through Money, and the subtotal
        // and total are rounded half-even to two places, so 10.125 gives 10.12.
        db.exec(QStringLiteral("UPDATE PurchaseOrder SET Status = :st, TrackNumber = :tn, VendorID = :v, PODate = :pd, "
                               "ShipDate = :sd, Freight = :f, Misc = :m, Subtotal = :sub, Total = :tot, ETA = :eta, "
                               "Memo = CASE WHEN :memo = '' THEN Memo ELSE :memo END, PlantNumber = :pn, "
                               "PlantID = :plant, Schedule = :sch WHERE ID = :id"),
                {{":st", status},
                 {":tn", h.TrackNumber},
                 {":v", h.VendorID},
                 {":pd", h.PODate},
                 {":sd", h.ShipDate},
                 {":f", Money::fromDouble(ToDouble(h.Freight)).toDouble()},
                 {":m", Money::fromDouble(ToDouble(h.Misc)).toDouble()},
                 {":sub", RoundHalfEven(ToDouble(h.SubTotal), 2)},
                 {":tot", RoundHalfEven(ToDouble(h.Total), 2)},
                 {":eta", h.ETA},
                 {":memo", h.Memo},
                 {":pn", h.PlantNumber},
                 {":plant", h.PlantID},
                 {":sch", h.Schedule},
                 {":id", po}});

        if (!receipts.empty()) {
            // Numbered under the order's lock: the next receipt of this
            // order and day.
            out.receiptDate = h.ShipDate;
            // The receipt date is the header's ShipDate. The first receipt of an order on a date
            // is numbered 1, and the next one 2.
            out.receiptNumber =
                int(db.scalar(QStringLiteral("SELECT COALESCE(MAX(PODateCount), 0) FROM PurchaseOrderReceiptHistory "
                                             "WHERE POID = :po AND ReceiptDate = :d"),
                              {{":po", po}, {":d", h.ShipDate}})
                        .toLongLong()) +
                1;
            for (const Receipt& r : receipts) {
                // PriceExt is price times growth: 2.5 each for 4 received gives 10.
                const double price = Val(r.line->PriceEach);
                db.exec(QStringLiteral("INSERT INTO PurchaseOrderReceiptHistory (POID, ReceiptDate, PODateCount, Row, "
                                       "ItemID, ItemName, VendorPartNumber, Received, PriceEach, PriceExt) "
                                       "VALUES (:po, :d, :n, :row, :item, :name, :pn, :r, :pe, :px)"),
                        {{":po", po},
                         {":d", h.ShipDate},
                         {":n", out.receiptNumber},
                         {":row", r.row},
                         {":item", r.item},
                         {":name", r.line->ItemName},
                         {":pn", r.line->VendorPartNumber},
                         {":r", r.growth},
                         {":pe", price},
                         {":px", price * r.growth}});
            }
            out.receiptRows = int(receipts.size());
        }

        // Only this order's listed rolls that are not yet applied are marked; other rolls stay for
        // a later save.
        if (in.rollReceiptApplied && !in.rollSNs.isEmpty())
            db.exec(QStringLiteral("UPDATE PurchaseOrderFabricReceipt SET AppliedToPO = 1 WHERE PO = :po AND "
                                   "COALESCE(AppliedToPO, 0) = 0 AND ") +
                        db.dialect().inList(QStringLiteral("SN"), QStringLiteral(":sns")),
                    {{":po", po}, {":sns", QVariant::fromValue(SqlList::ids(in.rollSNs))}});
    });
    return out;
}

// ---- approval and void

bool HasExpiredPricing(const std::vector<PoLine>& lines, const QDate& today)
{
    // A blank or unparseable expiry is ignored. A date before today counts as expired; today
    // itself does not.
    return std::any_of(lines.begin(), lines.end(), [&](const PoLine& l) {
        if (l.PriceExpire.trimmed().isEmpty())
            return false;
        const QDateTime d = ParseDateText(l.PriceExpire);
        return d.isValid() && d.date() < today;
    });
}

QDateTime ApprovePurchaseOrder(Db& db, qint64 poId)
{
    QDateTime at;
    db.transact([&] {
        at = Clock::now();
        // When no row is updated, as for a missing order, the returned time is null.
        if (db.exec(QStringLiteral("UPDATE PurchaseOrder SET POApproved = 1, POApprovedDate = :at, POApprovedBy = :by "
                                   "WHERE ID = :id"),
                    {{":at", at}, {":by", MainMod::CurrentUserName}, {":id", poId}}) == 0)
            at = QDateTime();
    });
    return at;
}

VoidOutcome VoidPurchaseOrder(Db& db, qint64 poId)
{
    // Returns Missing, AlreadyVoid or HasReceipts without changing anything. Otherwise it sets the
    // status, logs the action and takes the lines off order.
    VoidOutcome outcome = VoidOutcome::Voided;
    db.transact([&] {
        outcome = VoidOutcome::Voided;
        const auto order = lockOrder(db, poId);
        if (!order) {
            outcome = VoidOutcome::Missing;
            return;
        }
        if (isVoid(*order)) {
            outcome = VoidOutcome::AlreadyVoid;
            return;
        }
        const auto lines = db.all(QStringLiteral("SELECT ItemID, Quantity, Received FROM PurchaseOrderItems "
                                                 "WHERE POID = :id ORDER BY Row, ID"),
                                  {{":id", poId}});
        // Any received quantity on any line blocks the void before anything is written.
        for (const Row& l : lines)
            if (l.value(2).toDouble() != 0) {
                outcome = VoidOutcome::HasReceipts;
                return;
            }
        db.exec(QStringLiteral("UPDATE PurchaseOrder SET Status = 'Void' WHERE ID = :id"), {{":id", poId}});
        orders::LogOrderAction(db, poId, QStringLiteral("Void Purchase Order"));
        const qint64 plant = order->value(1).toLongLong();
        // Since nothing was received, each line's full ordered quantity is its open quantity. It
        // comes off order company-wide, and at the plant when the order has one.
        for (const Row& l : lines) {
            const qint64 item = l.value(0).toLongLong();
            const double qty = l.value(1).toDouble();
            stock::AddBOMOnOrder(db, item, -qty, VoidNote(poId));
            if (plant > 0)
                stock::AddBOMLocationOnOrder(db, item, -qty, VoidNote(poId), plant);
        }
    });
    return outcome;
}

} // namespace oe::purchasing
