/*
 * Writes a shipment from the shipment screen within one transaction: its header, its lines, its
 * serial-unit links, the order lines' shipped counts, the stock relief, the order's ship date, the
 * invoice, a pending down payment, the order's status and the scanned barcode rows. SaveShipment
 * first locks the stored shipment's row, or for a new held shipment the order's row. It reads each
 * stored line's quantity, and each later step works from the difference between a line's new
 * quantity and that stored one. InsertShipmentHeader, WriteShipmentLines, WriteShipmentInvoice,
 * LinkShipmentUnits and RelieveShipmentStock run single steps on their own, and LinesFromGrid
 * turns the screen's grid into lines.
 */
#include "shipping/ShipmentSave.h"

#include "app/MainMod.h"
#include "db/RowBatch.h"
#include "orders/OrderStatus.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"
#include "shipping/BarcodeBatches.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/ShipmentTotals.h"
#include "stock/Stock.h"

#include <algorithm>
#include <map>

namespace oe::shipping {

namespace {

// A box's text, NULL when empty: a column written only when its box holds
// text.
QVariant orNull(const QString& text)
{
    // In updateHeader a NULL here meets COALESCE, so the stored column keeps its value.
    return text.isEmpty() ? QVariant() : QVariant(text);
}
QVariant amountOrNull(const QString& text)
{
    // Non-empty amounts are rounded half-even to four decimals before they are written.
    return text.isEmpty() ? QVariant() : QVariant(RoundHalfEven(ToDouble(text), 4));
}
// An amount formatted with two decimals before it is written.
double twoPlaces(const QString& text)
{
    // The amount passes through the two-decimal display format and is parsed back, so the invoice
    // stores the value the screen's format shows instead of the raw text.
    return ToDouble(Format(ToDouble(text), QStringLiteral("#,##0.00")));
}

stock::Sku skuOf(const ShipmentLine& l)
{
    // The item, its two size IDs and its color ID together identify the stock kept for a line.
    return {l.ItemID, l.Size1ID, l.Size2ID, l.ColorID};
}

qint64 revisionOf(const ShipmentInput& in)
{
    // A shipment without a revision is written as revision 0, and one showing "2" is saved as 3.
    return in.Revision.isEmpty() ? 0 : WholeVal(in.Revision) + 1;
}

// The header columns every save writes, with their values.
Params headerValues(const ShipmentInput& in, const ShipmentPolicy& policy)
{
    // The clock is read once, so EnteredDate, FinishedDate and an invoice date taken from the
    // clock are all the same instant.
    const QDateTime now = Clock::now();
    const QVariant invoiceDate = in.InvoiceDate ? QVariant(*in.InvoiceDate)
                                 : policy.InvoiceDateWithTime ? QVariant(now)
                                                              : QVariant(now.date());
    // An empty freight or discount box writes 0 and not NULL, and freight goes through
    // StoredFreight with the policy's offset; a null trailer or seal number is written as an empty
    // string.
    return {{":cust", in.CustomerID},
            {":loc", in.LocationID},
            {":load", in.LoadID ? QVariant(*in.LoadID) : QVariant()},
            {":shipdate", in.ShipDate},
            {":held", in.Held ? 1 : 0},
            {":by", MainMod::CurrentUserName},
            {":now", now},
            {":fob", orNull(in.FOB)},
            {":freight", in.Freight.isEmpty() ? 0.0 : StoredFreight(in.Freight, policy.FreightOffset)},
            {":misc", in.Misc.isEmpty() ? 0.0 : RoundHalfEven(ToDouble(in.Misc), 4)},
            {":minorder", RoundHalfEven(ToDouble(in.MinOrder), 4)},
            {":ccfee", RoundHalfEven(ToDouble(in.CCFee), 4)},
            {":method", orNull(in.ShipMethod)},
            {":shipto", orNull(in.ShipTo)},
            {":sa1", orNull(in.ShipToAddress1)},
            {":sa2", orNull(in.ShipToAddress2)},
            {":scity", orNull(in.ShipToCity)},
            {":sstate", orNull(in.ShipToState)},
            {":szip", orNull(in.ShipToZip)},
            {":billto", orNull(in.BillTo)},
            {":ba1", orNull(in.BillToAddress1)},
            {":ba2", orNull(in.BillToAddress2)},
            {":bcity", orNull(in.BillToCity)},
            {":bstate", orNull(in.BillToState)},
            {":bzip", orNull(in.BillToZip)},
            {":track", orNull(in.TrackNumber)},
            {":memo", orNull(in.Memo)},
            {":notes", orNull(in.Notes)},
            {":tax", amountOrNull(in.Tax)},
            {":subtotal", amountOrNull(in.Subtotal)},
            {":total", amountOrNull(in.Total)},
            {":cubes", amountOrNull(in.Cubes)},
            {":weight", amountOrNull(in.Weight)},
            {":cost", amountOrNull(in.TotalCost)},
            {":rev", revisionOf(in)},
            {":trailer", in.TrailerNumber.isNull() ? QStringLiteral("") : in.TrailerNumber},
            {":seal", in.SealNumber.isNull() ? QStringLiteral("") : in.SealNumber},
            {":tweight", ToDouble(in.TrailerWeight)},
            {":smseats", ToDouble(in.SMSeats)},
            {":invdate", invoiceDate}};
}

qint64 insertHeader(Db& db, const ShipmentInput& in, const ShipmentPolicy& policy)
{
    // The insert uses :by and :now for both the entered and the finished columns, marks the
    // shipment as invoiced, and returns the new row's ID.
    Params p = headerValues(in, policy);
    p.push_back({":order", in.OrderID});
    return db.insert(QStringLiteral(
                         "INSERT INTO Shipment (OrderID, EnteredBy, EnteredDate, CustomerID, LocationID, LoadID, ShipDate, "
                         "Held, FinishedBy, FinishedDate, FOB, Freight, Miscellaneous, MinOrderFee, CCFee, ShipMethod, ShipTo, "
                         "ShipToAddress1, ShipToAddress2, ShipToCity, ShipToState, ShipToZip, BillTo, BillToAddress1, "
                         "BillToAddress2, BillToCity, BillToState, BillToZip, TrackNumber, Memo, Notes, Tax, SubTotal, Total, "
                         "Cubes, Weight, TotalCost, Revision, TrailerNumber, SealNumber, TrailerWeight, SMSeats, Invoiced, "
                         "InvoiceDate) VALUES (:order, :by, :now, :cust, :loc, :load, :shipdate, :held, :by, :now, :fob, "
                         ":freight, :misc, :minorder, :ccfee, :method, :shipto, :sa1, :sa2, :scity, :sstate, :szip, :billto, "
                         ":ba1, :ba2, :bcity, :bstate, :bzip, :track, :memo, :notes, :tax, :subtotal, :total, :cubes, "
                         ":weight, :cost, :rev, :trailer, :seal, :tweight, :smseats, 1, :invdate)"),
                     p);
}

void updateHeader(Db& db, qint64 shipmentId, const ShipmentInput& in, const ShipmentPolicy& policy)
{
    // Freight, Miscellaneous, the fees, the ship date and the revision are always overwritten,
    // while OrderID, EnteredBy and EnteredDate are left as they were first written.
    Params p = headerValues(in, policy);
    p.push_back({":id", shipmentId});
    // A column written "when not empty" keeps its value for an empty box.
    db.exec(QStringLiteral(
                "UPDATE Shipment SET CustomerID = :cust, LocationID = :loc, LoadID = COALESCE(:load, LoadID), "
                "ShipDate = :shipdate, Held = :held, FinishedBy = :by, FinishedDate = :now, FOB = COALESCE(:fob, FOB), "
                "Freight = :freight, Miscellaneous = :misc, MinOrderFee = :minorder, CCFee = :ccfee, "
                "ShipMethod = COALESCE(:method, ShipMethod), ShipTo = COALESCE(:shipto, ShipTo), "
                "ShipToAddress1 = COALESCE(:sa1, ShipToAddress1), ShipToAddress2 = COALESCE(:sa2, ShipToAddress2), "
                "ShipToCity = COALESCE(:scity, ShipToCity), ShipToState = COALESCE(:sstate, ShipToState), "
                "ShipToZip = COALESCE(:szip, ShipToZip), BillTo = COALESCE(:billto, BillTo), "
                "BillToAddress1 = COALESCE(:ba1, BillToAddress1), BillToAddress2 = COALESCE(:ba2, BillToAddress2), "
                "BillToCity = COALESCE(:bcity, BillToCity), BillToState = COALESCE(:bstate, BillToState), "
                "BillToZip = COALESCE(:bzip, BillToZip), TrackNumber = COALESCE(:track, TrackNumber), "
                "Memo = COALESCE(:memo, Memo), Notes = COALESCE(:notes, Notes), Tax = COALESCE(:tax, Tax), "
                "SubTotal = COALESCE(:subtotal, SubTotal), Total = COALESCE(:total, Total), Cubes = COALESCE(:cubes, Cubes), "
                "Weight = COALESCE(:weight, Weight), TotalCost = COALESCE(:cost, TotalCost), Revision = :rev, "
                "TrailerNumber = :trailer, SealNumber = :seal, TrailerWeight = :tweight, SMSeats = :smseats, "
                "Invoiced = 1, InvoiceDate = :invdate WHERE ID = :id"),
            p);
}

// The lines, one per order line (a line number given twice keeps the last).
std::vector<ShipmentLine> uniqueLines(const std::vector<ShipmentLine>& lines)
{
    // The first occurrence fixes a line's position and the last fixes its content: rows 3, 5, 3
    // give the second row 3 followed by row 5.
    std::vector<ShipmentLine> out;
    std::map<qint64, size_t> at;
    for (const ShipmentLine& l : lines) {
        auto it = at.find(l.Row);
        if (it == at.end()) {
            at[l.Row] = out.size();
            out.push_back(l);
        } else {
            out[it->second] = l;
        }
    }
    return out;
}

void writeLines(Db& db, qint64 shipmentId, qint64 orderId, const std::vector<ShipmentLine>& lines, bool existing)
{
    // Rows are upserted on (ShipmentID, OrderID, Row), so a line that is saved again keeps its row
    // and gets its new values.
    std::vector<QVariantList> rows;
    for (const ShipmentLine& l : lines)
        rows.push_back({shipmentId, orderId, l.Row, l.ItemID, l.ItemName, l.Qty, RoundHalfEven(l.CostExt, 4), l.Size1,
                        l.Size2, l.Color, l.Size1ID, l.Size2ID, l.ColorID});
    InsertRows(db,
               QStringLiteral("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, ItemID, ItemName, Qty, CostExt, Size1, "
                              "Size2, Color, Size1ID, Size2ID, ColorID)"),
               rows,
               QStringLiteral("ON CONFLICT (ShipmentID, OrderID, Row) DO UPDATE SET ItemID = excluded.ItemID, "
                              "ItemName = excluded.ItemName, Qty = excluded.Qty, CostExt = excluded.CostExt, "
                              "Size1 = excluded.Size1, Size2 = excluded.Size2, Color = excluded.Color, "
                              "Size1ID = excluded.Size1ID, Size2ID = excluded.Size2ID, ColorID = excluded.ColorID"));
    // Only a stored shipment can hold lines that are no longer listed; those are deleted so the
    // table matches the lines just written.
    if (existing) {
        QList<qint64> rowNumbers;
        for (const ShipmentLine& l : lines)
            rowNumbers << l.Row;
        db.exec(QStringLiteral("DELETE FROM ShipmentItems WHERE ShipmentID = :s AND NOT (%1)")
                    .arg(db.dialect().inList(QStringLiteral("Row"), QStringLiteral(":rows"))),
                {{":s", shipmentId}, {":rows", QVariant::fromValue(SqlList::ids(rowNumbers))}});
    }
}

// Adds each line's change to its order line's shipped count, matched by the
// line's number: one statement per hundred changed lines.
void postOrderLinesShipped(Db& db, qint64 orderId, const std::vector<LineChange>& changes)
{
    // A line going from 3 to 5 adds 2, and one going from 4 to 0 adds -4; unchanged lines are
    // skipped.
    std::vector<std::pair<qint64, double>> deltas;
    for (const LineChange& c : changes)
        if (c.line.Qty - c.Stored != 0)
            deltas.push_back({c.line.Row, c.line.Qty - c.Stored});
    // Placeholders are numbered again from :r0 and :d0 in each batch, so 250 changes make three
    // statements of 100, 100 and 50 joined rows.
    for (size_t start = 0; start < deltas.size(); start += 100) {
        QStringList rows;
        Params p{{":o", orderId}};
        for (size_t i = start; i < std::min(deltas.size(), start + 100); ++i) {
            rows << QStringLiteral("SELECT :r%1 AS r, :d%1 AS d").arg(i - start);
            p.push_back({QStringLiteral(":r%1").arg(i - start), deltas[i].first});
            p.push_back({QStringLiteral(":d%1").arg(i - start), deltas[i].second});
        }
        db.exec(QStringLiteral("UPDATE OrderItems SET Shipped = COALESCE(Shipped, 0) + x.d FROM (%1) x "
                               "WHERE OrderItems.OrderID = :o AND OrderItems.Row = x.r")
                    .arg(rows.join(QStringLiteral(" UNION ALL "))),
                p);
    }
}

qint64 writeInvoice(Db& db, qint64 shipmentId, qint64 revision, const ShipmentInput& in, const ShipmentPolicy& policy)
{
    QVariant termName, dueDays, discountDays, discount;
    QDate due = in.ShipDate;
    // Fixed terms take priority and carry zero days and no discount; otherwise the Term row gives
    // them, and a missing or unknown term leaves all four NULL with the due date equal to the ship
    // date.
    if (in.FixedTermsName) {
        termName = *in.FixedTermsName;
        dueDays = discountDays = qint64(0);
        discount = 0.0;
    } else if (in.TermsID) {
        if (auto t = db.one(QStringLiteral("SELECT Name, DueDays, DiscountDays, Discount FROM Term WHERE ID = :t"),
                            {{":t", *in.TermsID}})) {
            termName = t->value(0);
            dueDays = WholeVal(CStr(t->value(1)));
            discountDays = WholeVal(CStr(t->value(2)));
            discount = t->value(3);
            // Shipping on day D with 30 due days gives a due date of D+30.
            due = in.ShipDate.addDays(dueDays.toLongLong());
        }
    }
    // The invoice is marked "E" only when the policy allows it, the order came from EDI and the
    // partner requires the 810 document.
    const bool edi = policy.EdiInvoiceCode && in.OrderSource == QLatin1String("EDI")
        && in.EDIDocs.contains(QLatin1String("810"));
    Params p{{":date", in.ShipDate},
             {":due", due},
             {":freight", StoredFreight(in.Freight, policy.FreightOffset)},
             {":misc", RoundHalfEven(ToDouble(in.Misc), 4)},
             {":tax", RoundHalfEven(ToDouble(in.Tax), 4)},
             {":minorder", RoundHalfEven(ToDouble(in.MinOrder), 4)},
             {":ccfee", RoundHalfEven(ToDouble(in.CCFee), 4)},
             {":subtotal", twoPlaces(in.Subtotal)},
             {":total", twoPlaces(in.Total)},
             {":ship", shipmentId},
             {":cust", in.CustomerID},
             {":term", termName},
             {":days", dueDays},
             {":discdays", discountDays},
             {":disc", discount},
             {":order", in.OrderID},
             {":memo", in.Memo},
             {":cost", RoundHalfEven(ToDouble(in.TotalCost), 4)},
             {":rev", revision},
             {":sur", RoundHalfEven(ToDouble(in.Surcharge), 4)},
             {":msur", RoundHalfEven(ToDouble(in.MaterialSurcharge), 4)},
             {":edi", edi ? QStringLiteral("E") : QStringLiteral("")}};
    // The shipment's invoice is updated in place; only a shipment without one
    // takes a new invoice number. An upsert would draw a number from the
    // sequence on every re-save, leaving gaps. The caller holds the
    // shipment's row (or has just made it), so no other save adds an invoice
    // between the look-up and the insert.
    const QVariant existing =
        db.scalar(QStringLiteral("SELECT ID FROM Invoice WHERE ShipmentID = :ship"), {{":ship", shipmentId}});
    // A re-save overwrites the same invoice and flags it NeedsUpdated, returning its existing ID.
    if (!existing.isNull()) {
        p.push_back({":id", existing});
        db.exec(QStringLiteral(
                    "UPDATE Invoice SET InvoiceDate = :date, DueDate = :due, Freight = :freight, Miscellaneous = :misc, "
                    "Tax = :tax, MinOrderFee = :minorder, CCFee = :ccfee, Subtotal = :subtotal, Total = :total, "
                    "CustomerID = :cust, TermsName = :term, TermDueDays = :days, "
                    "TermDiscountDays = :discdays, TermDiscount = :disc, OrderID = :order, MemoField = :memo, "
                    "TotalCost = :cost, Revision = :rev, Surcharge = :sur, MaterialSurcharge = :msur, "
                    "EDI_Invoice_Code = :edi, NeedsUpdated = 'YES' WHERE ID = :id"),
                p);
        return existing.toLongLong();
    }
    return db.insert(
        QStringLiteral(
            "INSERT INTO Invoice (InvoiceDate, DueDate, Freight, Miscellaneous, Tax, MinOrderFee, CCFee, Subtotal, Total, "
            "ShipmentID, CustomerID, TermsName, TermDueDays, TermDiscountDays, TermDiscount, OrderID, MemoField, TotalCost, "
            "Revision, Surcharge, MaterialSurcharge, EDI_Invoice_Code) VALUES (:date, :due, :freight, :misc, :tax, "
            ":minorder, :ccfee, :subtotal, :total, :ship, :cust, :term, :days, :discdays, :disc, :order, :memo, :cost, "
            ":rev, :sur, :msur, :edi)"),
        p);
}

// Turns the order's first pending down payment into a payment of the
// invoice; a down payment another workstation moved meanwhile is left.
bool moveDownPayment(Db& db, const ShipmentInput& in, qint64 invoiceId)
{
    // The oldest pending down payment, by lowest ID, is the one taken; an order without one moves
    // nothing.
    const auto dp = db.one(QStringLiteral("SELECT ID, Amount, PaymentMethod, CheckNo FROM SODownPayment "
                                          "WHERE OrderID = :o AND MovedToPayment = 0 ORDER BY ID LIMIT 1"),
                           {{":o", in.OrderID}});
    if (!dp)
        return false;
    // The update only matches while the row is still unmoved, so when two saves race, only the one
    // that changes it gets a count of 1 and inserts the payment.
    if (db.exec(QStringLiteral("UPDATE SODownPayment SET MovedToPayment = 1 WHERE ID = :id AND MovedToPayment = 0"),
                {{":id", dp->value(0)}})
        != 1)
        return false;
    // The payment is dated at midnight of the ship date with no adjustment, and takes its amount,
    // method and check number from the down payment.
    db.insert(QStringLiteral("INSERT INTO Payments (InvoiceID, EnteredDate, Amount, Adjustment, Method, CheckNum, "
                             "CustomerID, EnteredBy) VALUES (:inv, :date, :amount, 0, :method, :check, :cust, :by)"),
              {{":inv", invoiceId},
               {":date", QDateTime(in.ShipDate, QTime(0, 0))},
               {":amount", dp->value(1)},
               {":method", dp->value(2)},
               {":check", dp->value(3)},
               {":cust", in.CustomerID},
               {":by", MainMod::CurrentUserName}});
    return true;
}

} // namespace

qint64 InsertShipmentHeader(Db& db, const ShipmentInput& in, const ShipmentPolicy& policy)
{
    return insertHeader(db, in, policy);
}

void WriteShipmentLines(Db& db, qint64 shipmentId, qint64 orderId, const std::vector<ShipmentLine>& lines)
{
    // Lines are deduplicated as in SaveShipment, but the delete is skipped, so stored lines not
    // listed remain.
    writeLines(db, shipmentId, orderId, uniqueLines(lines), false);
}

qint64 WriteShipmentInvoice(Db& db, qint64 shipmentId, const ShipmentInput& in, const ShipmentPolicy& policy)
{
    // The revision is derived as in SaveShipment, so both paths write the same value onto the
    // invoice.
    return writeInvoice(db, shipmentId, revisionOf(in), in, policy);
}

std::vector<ShipmentLine> LinesFromGrid(const Grid& g)
{
    std::vector<ShipmentLine> out;
    // Row 0 of the grid is skipped, and each later row becomes one line whatever its quantity.
    for (int r = 1; r < g.Rows(); ++r) {
        ShipmentLine l;
        l.Row = qint64(CellNumber(g, r, ShipCol::Row));
        l.ItemID = qint64(CellNumber(g, r, ShipCol::ItemID));
        l.ItemName = g.TextMatrix(r, ShipCol::Item);
        // The grid's BodyFabric, PillowFabric and Misc columns supply the line's Size1, Size2 and
        // Color text.
        l.Size1 = g.TextMatrix(r, ShipCol::BodyFabric);
        l.Size2 = g.TextMatrix(r, ShipCol::PillowFabric);
        l.Color = g.TextMatrix(r, ShipCol::Misc);
        l.Size1ID = qint64(CellNumber(g, r, ShipCol::Size1ID));
        l.Size2ID = qint64(CellNumber(g, r, ShipCol::Size2ID));
        l.ColorID = qint64(CellNumber(g, r, ShipCol::ColorID));
        l.Qty = CellNumber(g, r, ShipCol::ThisShipment);
        l.CostExt = CellNumber(g, r, ShipCol::CostExt);
        out.push_back(l);
    }
    return out;
}

void LinkShipmentUnits(Db& db, qint64 shipmentId, const std::vector<qint64>& units, bool customerService)
{
    const QString table = customerService ? QStringLiteral("ItemSNCS") : QStringLiteral("ItemSN");
    QList<qint64> ids;
    // Duplicate unit IDs are dropped, so the claimed count below can be compared with the number
    // of distinct units.
    for (qint64 u : units)
        if (!ids.contains(u))
            ids << u;
    const QVariant list = QVariant::fromValue(SqlList::ids(ids));
    const QString listed = db.dialect().inList(QStringLiteral("ID"), QStringLiteral(":units"));
    // Units this shipment held that are no longer listed are released first, so they can be
    // claimed elsewhere.
    db.exec(QStringLiteral("UPDATE %1 SET Shipped = NULL, ShipmentID = NULL WHERE ShipmentID = :s AND NOT (%2)")
                .arg(table, listed),
            {{":s", shipmentId}, {":units", list}});
    if (ids.isEmpty())
        return;
    // A unit another shipment holds stays with it; a unit not shipped, or
    // already this shipment's, is taken.
    const qint64 linked = db.exec(QStringLiteral("UPDATE %1 SET Shipped = 1, ShipmentID = :s WHERE %2 "
                                              "AND (COALESCE(Shipped, 0) = 0 OR ShipmentID = :s)")
                                   .arg(table, listed),
                               {{":s", shipmentId}, {":units", list}});
    // The update's row count equals the distinct units only when every listed unit now belongs to
    // this shipment.
    if (linked == ids.size())
        return;
    QList<qint64> missing = ids;
    // Units that did not end up on this shipment remain, and their IDs are joined into the error,
    // which throws out before any later step of SaveShipment runs.
    for (const Row& r : db.all(QStringLiteral("SELECT ID FROM %1 WHERE %2 AND ShipmentID = :s").arg(table, listed),
                               {{":s", shipmentId}, {":units", list}}))
        missing.removeAll(r.value(0).toLongLong());
    QStringList names;
    for (qint64 u : missing)
        names << QString::number(u);
    throw Failure(QStringLiteral("Units %1 are on another shipment or do not exist; the shipment was not saved.")
                      .arg(names.join(QStringLiteral(", "))));
}

void RelieveShipmentStock(Db& db, qint64 shipmentId, const std::vector<LineChange>& lines, bool editMode,
                          qint64 shipFrom, std::optional<qint64> oldLocation, qint64 reservedAt,
                          const ShipmentPolicy& policy)
{
    const QString id = QString::number(shipmentId);
    const QString type = editMode ? QStringLiteral("Shipment Edit") : QStringLiteral("Shipment Entry");
    const QString notes = QStringLiteral("Shipment ") + id + (editMode ? QStringLiteral(" Edit") : QStringLiteral(" Entry"));
    // Log entries carry the full current time or today's midnight, depending on the policy.
    const QDateTime logDate = policy.AdjustmentsDateWithTime ? Clock::now() : QDateTime(Clock::today(), QTime(0, 0));
    // The relief is split in two only when an edit changes the location the shipment ships from.
    const bool moved = editMode && oldLocation && *oldLocation != shipFrom;
    std::vector<stock::PartQtyTransaction> trans;
    std::vector<stock::FinishedGoodsMove> moves;
    const auto tran = [&](const ShipmentLine& l, qint64 loc, double qty) {
        stock::PartQtyTransaction t;
        t.TranType = type;
        t.LocationID = loc;
        t.PlantID = 0;
        t.sku = skuOf(l);
        t.TranQty = qty;
        t.RefNo = id;
        t.Notes = notes;
        trans.push_back(t);
    };
    const auto move = [&](const ShipmentLine& l, qint64 loc, std::optional<double> q, std::optional<double> sf) {
        stock::FinishedGoodsMove m;
        m.sku = skuOf(l);
        m.LocationID = loc;
        m.Quantity = q;
        m.SpokenFor = sf;
        m.Notes = notes;
        m.EnteredDate = logDate;
        moves.push_back(m);
    };
    for (const LineChange& c : lines) {
        const double q = c.line.Qty, s = c.Stored, d = q - s;
        // A line neither on the shipment now nor before moves nothing; a
        // line taken down to 0 returns what it had.
        if (q == 0 && s == 0)
            continue;
        // With no location change, only the difference moves: new 5 over stored 3 takes 2 off
        // stock and 2 off spoken-for, and a line lowered from 4 to 0 returns 4. A line whose
        // quantity is unchanged still posts entries of 0.
        if (!moved) {
            tran(c.line, shipFrom, -d);
            move(c.line, shipFrom, -d, std::nullopt);
            move(c.line, reservedAt, std::nullopt, -d);
        } else {
            // On a location change, the stored quantity goes back to the old location and the
            // whole new one comes off the new location; for stored 3 and new 5, spoken-for gets +3
            // then -5, a net of -2.
            tran(c.line, *oldLocation, s);
            tran(c.line, shipFrom, -q);
            move(c.line, *oldLocation, s, std::nullopt);
            move(c.line, reservedAt, std::nullopt, s);
            move(c.line, shipFrom, -q, std::nullopt);
            move(c.line, reservedAt, std::nullopt, -q);
        }
    }
    // Without part-quantity logging the transactions are dropped, and only the finished-goods
    // moves are posted.
    if (policy.LogPartQty)
        stock::PostPartQty(db, trans, moves);
    else
        stock::PostFinishedGoods(db, moves);
}

SaveOutcome SaveShipment(Db& db, const ShipmentInput& in, const ShipmentPolicy& policy)
{
    SaveOutcome out;
    db.transact([&] {
        // The outcome is cleared at the start of the transaction body, so it carries only what
        // this run sets.
        out = SaveOutcome();
        // A dialect with no row-lock clause returns an empty string, and the queries are then run
        // without one.
        const QString lock = db.dialect().forUpdate();
        qint64 shipmentId = in.ShipmentID;
        std::optional<qint64> storedLocation;
        std::map<qint64, double> stored;
        std::optional<qint64> orderLocation;
        if (shipmentId != 0) {
            // The stored shipment's row first: saves and scans of the same
            // shipment on other workstations wait for this one.
            const auto s = db.one(QStringLiteral("SELECT s.LocationID, o.LocationID FROM Shipment s LEFT JOIN Orders o "
                                                 "ON o.ID = s.OrderID WHERE s.ID = :id")
                                      + (lock.isEmpty() ? QString() : lock + QStringLiteral(" OF s")),
                                  {{":id", shipmentId}});
            if (!s)
                throw Failure(QStringLiteral("Shipment %1 does not exist.").arg(shipmentId));
            if (!s->value(0).isNull())
                storedLocation = s->value(0).toLongLong();
            if (!s->value(1).isNull())
                orderLocation = s->value(1).toLongLong();
            // Stored quantities by line number are the baseline that shipped counts and stock
            // relief are measured against.
            for (const Row& r : db.all(QStringLiteral("SELECT Row, Qty FROM ShipmentItems WHERE ShipmentID = :id"),
                                       {{":id", shipmentId}}))
                stored[r.value(0).toLongLong()] = r.value(1).toDouble();
            updateHeader(db, shipmentId, in, policy);
        } else {
            // A new held shipment: the order's row is locked while it is
            // made, so an order never gets two.
            const auto o = db.one(QStringLiteral("SELECT LocationID FROM Orders WHERE ID = :o")
                                      + (in.Held && !lock.isEmpty() ? QStringLiteral(" ") + lock : QString()),
                                  {{":o", in.OrderID}});
            if (o && !o->value(0).isNull())
                orderLocation = o->value(0).toLongLong();
            if (in.Held) {
                const QVariant held = db.scalar(
                    QStringLiteral("SELECT ID FROM Shipment WHERE Held = 1 AND OrderID = :o ORDER BY ID LIMIT 1"),
                    {{":o", in.OrderID}});
                // When the order already has a held shipment, its ID is returned with
                // ExistingHeld, and nothing is written: no header, lines or invoice.
                if (!held.isNull()) {
                    out.ShipmentID = held.toLongLong();
                    out.ExistingHeld = true;
                    return;
                }
            }
            shipmentId = insertHeader(db, in, policy);
        }
        out.ShipmentID = shipmentId;
        const std::vector<ShipmentLine> lines = uniqueLines(in.Lines);
        // The delete of unlisted lines runs only for a shipment that was stored before this save.
        writeLines(db, shipmentId, in.OrderID, lines, in.ShipmentID != 0);
        if (policy.LinkListedUnits)
            LinkShipmentUnits(db, shipmentId, in.Units, in.CustomerServiceUnits);
        std::vector<LineChange> changes;
        for (const ShipmentLine& l : lines) {
            auto it = stored.find(l.Row);
            // A line the shipment did not hold before starts from a stored quantity of 0.
            changes.push_back({l, it == stored.end() ? 0.0 : it->second});
        }
        postOrderLinesShipped(db, in.OrderID, changes);
        RelieveShipmentStock(db, shipmentId, changes, in.EditMode, in.LocationID, storedLocation,
                             orderLocation.value_or(in.LocationID), policy);
        // The order's ship date is set to this shipment's, replacing any earlier one.
        db.exec(QStringLiteral("UPDATE Orders SET ShipDate = :d WHERE ID = :o"), {{":d", in.ShipDate}, {":o", in.OrderID}});
        // The invoice comes before the down payment, because the payment needs the invoice's ID;
        // the order's status is updated after the shipped counts it depends on are posted.
        out.InvoiceID = writeInvoice(db, shipmentId, revisionOf(in), in, policy);
        out.DownPaymentMoved = moveDownPayment(db, in, out.InvoiceID);
        UpdateOrderStatus(db, in.OrderID);
        DeleteBCShipRows(db, in.BCShipRowIDs);
    });
    return out;
}

} // namespace oe::shipping
