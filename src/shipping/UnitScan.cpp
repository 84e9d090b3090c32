/*
 * Handles one scanned serial-numbered unit on a saved shipment, inside a single database
 * transaction. PostUnitScan sends mark mode to markUnitScan, which asks JudgeHeldScan for the
 * answer and then claims or unmarks the unit and gives it a retailer serial. Post mode follows a
 * fixed path. lockShipmentReadUnit locks the shipment and reads the unit. The grid's lines are
 * searched for the first one with the unit's SKU and room, checked again in the database. The unit
 * is claimed by a conditional update, and post() writes the shipper row, shipment line, order
 * line, header and stock through PostUnitStock. ScanLinesFromGrid and ApplyScanToGrids carry data
 * between the screen's grids and a scan.
 */
#include "shipping/UnitScan.h"

#include "app/MainMod.h"
#include "orders/RFIRule.h"
#include "production/SerialBarcode.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"
#include "shipping/HeldUnitScan.h"
#include "shipping/ShipScanLog.h"
#include "shipping/ShipmentGrid.h"
#include "stock/Stock.h"

namespace oe::shipping {

namespace {

struct Unit {
    qint64 ID = 0;
    // 0 when the unit row's ShipmentID is null, through the COALESCE in the read.
    qint64 ShipmentID = 0;
    bool Shipped = false;
    stock::Sku sku;
};

// The shipment's row, locked: scans and saves of the same shipment take
// their turns. With it, where the stored shipment ships from, the unit row
// by its ID (nothing when there is none or its SKU is not complete) and the
// server's time.
struct Looked {
    // False when no Shipment row has the ID; the caller then answers ScanNotSaved.
    bool shipment = false;
    // Empty when the stored shipment's LocationID is null; the caller then falls back to the
    // screen's ShipFrom.
    std::optional<qint64> shipFrom;
    std::optional<Unit> unit;
    QDateTime now;
};
Looked lockShipmentReadUnit(Db& db, const QString& table, qint64 shipmentId, qint64 unitId)
{
    // A dialect with no row-lock clause gives an empty string, and the query is then sent without
    // a lock; "OF s" locks only the shipment row, not the joined unit row.
    const QString lock = db.dialect().forUpdate();
    // The LEFT JOIN returns the shipment row even when no unit has the ID, so "no shipment" and
    // "no unit" stay apart. Columns: 0 shipment, 1 unit ID, 2 its shipment, 3 shipped, 4 to 7 the
    // SKU parts, 8 server time, 9 ship-from.
    const auto r = db.one(QStringLiteral("SELECT s.ID, u.ID, COALESCE(u.ShipmentID, 0), COALESCE(u.Shipped, 0), u.StyleID, "
                                         "u.BodyFabricID, u.PillowFabricID, u.MiscID, %2, s.LocationID FROM Shipment s "
                                         "LEFT JOIN %1 u ON u.ID = :id WHERE s.ID = :s")
                              .arg(table, db.dialect().now())
                              + (lock.isEmpty() ? QString() : QStringLiteral(" ") + lock + QStringLiteral(" OF s")),
                          {{":id", unitId}, {":s", shipmentId}});
    Looked out;
    // No row means the shipment does not exist, so shipment stays false.
    if (!r)
        return out;
    out.shipment = true;
    out.now = toDateTime(r->value(8));
    if (!r->value(9).isNull())
        out.shipFrom = r->value(9).toLongLong();
    // A null unit ID means no unit row matched; unit stays empty and the scan answers
    // ScanInvalidItem.
    if (r->value(1).isNull())
        return out;
    // Any null among the four SKU columns (style, body fabric, pillow fabric, misc) leaves the
    // unit empty, the same as a missing unit.
    for (int c = 4; c <= 7; ++c)
        if (r->value(c).isNull())
            return out;
    Unit u;
    u.ID = r->value(1).toLongLong();
    u.ShipmentID = r->value(2).toLongLong();
    u.Shipped = r->value(3).toLongLong() != 0;
    u.sku = {r->value(4).toLongLong(), r->value(5).toLongLong(), r->value(6).toLongLong(), r->value(7).toLongLong()};
    out.unit = u;
    return out;
}

// For example, a unit already on shipment 40 answers ScanAlreadyOnShipment when scanned onto 40,
// and ScanShippedElsewhere when scanned onto 41.
qint16 shippedAnswer(qint64 unitShipment, qint64 shipmentId)
{
    return unitShipment == shipmentId ? ScanAlreadyOnShipment : ScanShippedElsewhere;
}

// The free labels with the scanned text for the order (and load), first by
// ID; with a line number, only that line's.
QString labelQuery(const QString& units, bool load, bool line)
{
    // units names the unit table; the NOT EXISTS drops labels already linked to any unit of that
    // table. Column 1 is the label's order line, 0 when it has none.
    return QStringLiteral("SELECT l.ID, COALESCE(l.OrderRow, 0) FROM CustomerSNLabel l WHERE l.CustomerSN = :sn "
                          "AND l.OrderID = :o")
        + (load ? QStringLiteral(" AND l.LoadID = :load") : QString())
        + (line ? QStringLiteral(" AND l.OrderRow = :row") : QString())
        + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 u WHERE u.CustomerSNLabelID = l.ID) ORDER BY l.ID LIMIT 1")
              .arg(units);
}

Params labelParams(const UnitScanInput& in)
{
    // A null label code is bound as an empty string, because an equality with a null parameter
    // matches no row in SQL.
    Params p{{":sn", in.CustomerSNCode.isNull() ? QStringLiteral("") : in.CustomerSNCode}, {":o", in.OrderID}};
    // :load is bound only when the shipment has a load, matching labelQuery called with load set.
    if (in.LoadID)
        p.push_back({":load", *in.LoadID});
    return p;
}

// The free label of the line, locked for this transaction: a label another
// station linked while this one waited for the lock is passed over.
qint64 claimLineLabel(Db& db, const QString& units, const UnitScanInput& in, qint64 row)
{
    const QString lock = db.dialect().forUpdate();
    // The lock clause goes after ORDER BY and LIMIT and takes only the label row.
    const QString sql = labelQuery(units, in.LoadID.has_value(), true)
        + (lock.isEmpty() ? QString() : QStringLiteral(" ") + lock + QStringLiteral(" OF l"));
    Params p = labelParams(in);
    p.push_back({":row", row});
    // At most five reads. After a lock wait the label found may have been linked by the station
    // that held it; the count below catches that and the query is read again. After five tries the
    // line is treated as having no free label.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto r = db.one(sql, p);
        if (!r)
            return 0;
        const qint64 id = r->value(0).toLongLong();
        // Zero units point at the label, so it is still free and now locked for this transaction.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CustomerSNLabelID = :l").arg(units), {{":l", id}})
                .toLongLong()
            == 0)
            return id;
    }
    return 0;
}

// Room on the line in the database: the order line is locked, so scans of
// the same line on other stations wait and then see this one's posting.
bool roomInDatabase(Db& db, const UnitScanInput& in, qint64 row)
{
    const QString lock = db.dialect().forUpdate();
    // The lock on the order line makes a second station scanning the same line wait here until
    // this transaction ends.
    const auto line = db.one(QStringLiteral("SELECT COALESCE(Quantity, 0), COALESCE(Shipped, 0) FROM OrderItems "
                                            "WHERE OrderID = :o AND Row = :r")
                                 + (lock.isEmpty() ? QString() : QStringLiteral(" ") + lock),
                             {{":o", in.OrderID}, {":r", row}});
    if (!line)
        return false;
    // Without a load the order line decides: Quantity 5 and Shipped 4 leave room, while Shipped 5
    // leaves none.
    if (!in.LoadID)
        return line->value(1).toDouble() < line->value(0).toDouble();
    // With a load only the load's totals decide: the LoadQty of this order line on the load
    // against the quantity on all of the load's shipments. For example, LoadQty 3 with 3 already
    // on the load's shipments leaves no room.
    const auto load = db.one(
        QStringLiteral("SELECT (SELECT COALESCE(SUM(LoadQty), 0) FROM LoadItems WHERE LoadID = :l AND OrderID = :o "
                       "AND OrderRow = :r), (SELECT COALESCE(SUM(x.Qty), 0) FROM ShipmentItems x JOIN Shipment s ON "
                       "x.ShipmentID = s.ID WHERE s.LoadID = :l AND x.OrderID = :o AND x.Row = :r)"),
        {{":l", *in.LoadID}, {":o", in.OrderID}, {":r", row}});
    return load && load->value(1).toDouble() < load->value(0).toDouble();
}

// The unit counted onto the order line in the same statement that finds
// room on it (the line is locked by the update, as by the read above): for
// a scan that nothing checked after the room can turn away. False when the
// line is full.
bool takeLineRoom(Db& db, const UnitScanInput& in, qint64 row)
{
    // The row count shows the result: with Quantity 2 and Shipped 2 the WHERE matches nothing, 0
    // rows change and false comes back.
    return db.exec(QStringLiteral("UPDATE OrderItems SET Shipped = COALESCE(Shipped, 0) + 1 WHERE OrderID = :o AND "
                                  "Row = :r AND COALESCE(Shipped, 0) < COALESCE(Quantity, 0)"),
                   {{":o", in.OrderID}, {":r", row}})
        == 1;
}

// Undoes takeLineRoom when the unit claim fails after the room was taken, so the line counts no
// unit that was never posted.
void giveLineRoomBack(Db& db, const UnitScanInput& in, qint64 row)
{
    db.exec(QStringLiteral("UPDATE OrderItems SET Shipped = COALESCE(Shipped, 0) - 1 WHERE OrderID = :o AND Row = :r"),
            {{":o", in.OrderID}, {":r", row}});
}

// lineCounted: the order line's Shipped already holds this unit.
void post(Db& db, const UnitScanInput& in, const Unit& unit, const ScanLine& line, qint64 shipFrom, const QDateTime& now,
          bool lineCounted)
{
    // A null user name is bound as an empty string.
    const QString user = MainMod::CurrentUserName.isNull() ? QStringLiteral("") : MainMod::CurrentUserName;
    // The dialect's current-time expression is written into the SQL, so scan and finish dates come
    // from the server clock.
    const QString serverNow = db.dialect().now();
    // Customer-service units get no shipper scan row; the row copies the unit's SKU IDs and names
    // from ItemSN, and the badge text is converted to a whole employee number.
    if (!in.CustomerService)
        db.exec(QStringLiteral(
                    "INSERT INTO ScanData_Shipper (ScanDate, CheckerUserName, EmployeeID, SN, StyleID, StyleName, "
                    "BodyFabricID, BodyFabricName, PillowFabricID, PillowFabricName, MiscID, MiscName, OrderID, "
                    "ShipmentID, Removed, ComputerName, ShipmentRow, CustomerSNLabel) SELECT %1, :user, :emp, u.ID, "
                    "u.StyleID, u.StyleName, u.BodyFabricID, u.BodyFabricName, u.PillowFabricID, u.PillowFabricName, "
                    "u.MiscID, u.MiscName, :o, :s, 0, :pc, :row, :label FROM ItemSN u WHERE u.ID = :sn")
                    .arg(serverNow),
                {{":user", user},
                 {":emp", qint64(ToDouble(in.EmployeeID))},
                 {":o", in.OrderID},
                 {":s", in.ShipmentID},
                 {":pc", in.ComputerName.isNull() ? QStringLiteral("") : in.ComputerName},
                 {":row", line.Row},
                 {":label", in.CustomerSNCode.isNull() ? QStringLiteral("") : in.CustomerSNCode},
                 {":sn", unit.ID}});
    // The line's cost is its cost each times its quantity, this unit counted.
    db.exec(QStringLiteral(
                "INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty, ItemID, ItemName, CostExt, Size1, Size2, Color, "
                "Size1ID, Size2ID, ColorID) VALUES (:s, :o, :r, 1, :item, :name, :cost, :size1, :size2, :color, :s1, :s2, "
                ":c) ON CONFLICT (ShipmentID, OrderID, Row) DO UPDATE SET Qty = COALESCE(ShipmentItems.Qty, 0) + 1, "
                "CostExt = (COALESCE(ShipmentItems.Qty, 0) + 1) * :cost"),
            {{":s", in.ShipmentID},
             {":o", in.OrderID},
             {":r", line.Row},
             {":item", line.ItemID},
             {":name", line.ItemName},
             {":cost", RoundHalfEven(line.CostEach, 4)},
             {":size1", line.Size1},
             {":size2", line.Size2},
             {":color", line.Color},
             {":s1", line.Size1ID},
             {":s2", line.Size2ID},
             {":c", line.ColorID}});
    // When takeLineRoom already added this unit to the order line, it is not added again, so the
    // line counts each unit once.
    if (!lineCounted)
        db.exec(QStringLiteral("UPDATE OrderItems SET Shipped = COALESCE(Shipped, 0) + 1 WHERE OrderID = :o AND Row = :r"),
                {{":o", in.OrderID}, {":r", line.Row}});
    // The order's own location holds the reservation; on-hand stock leaves
    // the stored shipment's ship-from location.
    const auto order = db.one(QStringLiteral("UPDATE Shipment SET FinishedBy = :user, FinishedDate = %1 WHERE ID = :s "
                                             "RETURNING (SELECT LocationID FROM Orders WHERE ID = :o)")
                                  .arg(serverNow),
                              {{":user", user}, {":s", in.ShipmentID}, {":o", in.OrderID}});
    // The reservation falls back to the ship-from location when the order has no location or the
    // update returned no row.
    const qint64 reservedAt = order && !order->value(0).isNull() ? order->value(0).toLongLong() : shipFrom;
    // -1: one unit leaves stock.
    PostUnitStock(db, unit.sku, shipFrom, reservedAt, in.ShipmentID, -1, now);
}


// ---- mark mode

// The next number of the group's range, by one increment: a group whose
// stored next number is still below its start (a new range) starts there;
// the range runs to its end, inclusive. Nothing when it is used up.
std::optional<qint64> takeRangeNumber(Db& db, qint64 groupId)
{
    // Picks the number to give. Example: SNStart 1000, SNEnd 1999 and SNNext 0 give 1000. A group
    // with no start uses SNNext as it stands.
    static const QString next = QStringLiteral(
        "(CASE WHEN COALESCE(SNStart, 0) > 0 AND COALESCE(SNNext, 0) < SNStart AND COALESCE(SNNext, 0) < "
        "COALESCE(SNEnd, 0) THEN SNStart ELSE COALESCE(SNNext, 0) END)");
    // The guards leave the row unchanged when the number is 0 or past SNEnd. Example: SNNext 1999
    // returns 1999 and stores 2000, and the next call finds 2000 above the end, returns no row and
    // answers nothing.
    const auto r = db.one(QStringLiteral("UPDATE CustomerGroupField SET SNNext = %1 + 1 WHERE ID = :g AND %1 > 0 AND "
                                         "%1 <= COALESCE(SNEnd, 0) RETURNING SNNext - 1")
                              .arg(next),
                          {{":g", groupId}});
    if (!r)
        return std::nullopt;
    return r->value(0).toLongLong();
}

// A retailer code is a whole number above 0; other codes are passed over.
std::optional<qint64> codeNumber(const QVariant& v)
{
    bool ok = false;
    // Text is trimmed first: " 42 " gives 42, while "0", "-3" and "A12" give nothing.
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok && n > 0 ? std::optional<qint64>(n) : std::nullopt;
}

// The line's EDI_RFI code for the unit: the one it already holds, or the
// first free usable one, claimed by a conditional update whose row count
// decides (a code another station took meanwhile is passed over).
std::optional<qint64> claimRFICode(Db& db, qint64 orderId, qint64 row, qint64 unitId)
{
    const QString now = db.dialect().now();
    const Params line{{":o", orderId}, {":r", row}};
    Params own = line;
    own.push_back({":u", unitId});
    // First pass: a code already linked to this unit, as on a repeat scan, is reused and only its
    // date refreshed. Codes that are not whole numbers above 0 are skipped.
    for (const Row& r : db.all(QStringLiteral("SELECT ID, RFCode FROM EDI_RFI WHERE OrderID = :o AND Row = :r AND "
                                              "COALESCE(ItemSNID, 0) = :u AND COALESCE(RFCode, '') <> '' ORDER BY RFCode, ID"),
                               own)) {
        const auto n = codeNumber(r.value(1));
        if (!n)
            continue;
        db.exec(QStringLiteral("UPDATE EDI_RFI SET ItemSNDate = %1 WHERE ID = :id").arg(now), {{":id", r.value(0)}});
        return n;
    }
    // Second pass: unlinked codes of the line that also meet UsableRFICodeCondition.
    for (const Row& r : db.all(QStringLiteral("SELECT r.ID, r.RFCode FROM EDI_RFI r WHERE r.OrderID = :o AND r.Row = :r "
                                              "AND COALESCE(r.ItemSNID, 0) = 0 AND COALESCE(r.RFCode, '') <> '' AND ")
                                   + UsableRFICodeCondition(QStringLiteral("r")) + QStringLiteral(" ORDER BY r.RFCode, r.ID"),
                               line)) {
        const auto n = codeNumber(r.value(1));
        if (!n)
            continue;
        // The link holds only while the code is still unlinked; if another station linked it after
        // the read, 0 rows change and the next code is tried.
        if (db.exec(QStringLiteral("UPDATE EDI_RFI SET ItemSNID = :u, ItemSNDate = %1 WHERE ID = :id AND "
                                   "COALESCE(ItemSNID, 0) = 0")
                        .arg(now),
                    {{":u", unitId}, {":id", r.value(0)}})
            == 1)
            return n;
    }
    // No usable code; giveRetailerSerial then falls back to a plain label.
    return std::nullopt;
}

// The retailer serial of an accepted finished unit and the order marks its
// label is filled from; answers the label that is due.
UnitLabelDue giveRetailerSerial(Db& db, const UnitScanInput& in, qint64 unitId, qint64 row, QString& customerSN)
{
    // Writes the unit's serial and the scanned order and line, stored as text. The EDI order
    // columns are set only when a retailer serial was given.
    const auto marks = [&](const QString& sn, bool edi) {
        QString set = QStringLiteral("CustomerSN = :sn, BCScannedOrderID = :ot, BCScannedOrderRow = :rt");
        Params p{{":sn", sn}, {":ot", QString::number(in.OrderID)}, {":rt", QString::number(row)}, {":id", unitId}};
        if (edi) {
            set += QStringLiteral(", EDIOrderID = :o, EDIOrderRow = :r");
            p.push_back({":o", in.OrderID});
            p.push_back({":r", row});
        }
        db.exec(QStringLiteral("UPDATE ItemSN SET %1 WHERE ID = :id").arg(set), p);
    };
    // Without a label template no label is due, and the unit's serial is blanked.
    if (!in.Retailer.Template) {
        marks(QStringLiteral(""), false);
        return UnitLabelDue::None;
    }
    // The EDI_DET lookup runs only when the group has a range or the order has RFI codes; a line
    // with no EDI_DET row gets no retailer serial.
    const bool ediLine = (in.Retailer.SerialRange || in.Retailer.RFICodes)
        && db.one(QStringLiteral("SELECT 1 FROM EDI_DET WHERE OrderID = :o AND Row = :r LIMIT 1"),
                  {{":o", in.OrderID}, {":r", row}});
    std::optional<qint64> serial;
    // The range comes first; RFI codes are tried only when the range gave nothing, for example
    // when it is used up.
    if (ediLine && in.Retailer.SerialRange)
        serial = takeRangeNumber(db, in.Retailer.GroupID);
    if (!serial && ediLine && in.Retailer.RFICodes)
        serial = claimRFICode(db, in.OrderID, row, unitId);
    if (serial) {
        customerSN = QString::number(*serial);
        marks(customerSN, true);
        return UnitLabelDue::Retailer;
    }
    // A template with no serial: a plain label is due and the unit's serial is blank.
    marks(QStringLiteral(""), false);
    return UnitLabelDue::Plain;
}

UnitScanOutcome markUnitScan(Db& db, const UnitScanInput& in)
{
    UnitScanOutcome out;
    const QString units = in.CustomerService ? QStringLiteral("ItemSNCS") : QStringLiteral("ItemSN");
    // The judging of the scan is left to JudgeHeldScan; this function acts only on the answer it
    // gives.
    HeldScanInput h;
    h.Code = in.Code;
    h.EmployeeID = in.EmployeeID;
    h.ShipmentID = QString::number(in.ShipmentID);
    h.OrderID = QString::number(in.OrderID);
    h.CustomerService = in.CustomerService;
    h.EditMode = in.EditMode;
    h.Lines = in.Lines;
    h.Listed = in.Listed;
    h.ComputerName = in.ComputerName;
    h.ByRecordedLine = true;
    qint64 labelId = 0;
    // The gate runs inside JudgeHeldScan within the transaction. Each line the judge would give
    // the unit first has to lock a free label; labelId keeps the last one claimed.
    if (in.LabelRequired)
        h.LineGate = [&](const ScanLine& l) {
            labelId = claimLineLabel(db, units, in, l.Row);
            return labelId != 0;
        };
    const QString labelText = in.CustomerSNCode.isNull() ? QStringLiteral("") : in.CustomerSNCode;
    db.transact([&] {
        out = UnitScanOutcome();
        // Cleared at the start of the body so a label from an earlier run of it is never linked.
        labelId = 0;
        LogShipScan(db, kShipmentScanner, in.Code, ShipScanNotes(h.ShipmentID, h.OrderID));
        const HeldScanOutcome j = JudgeHeldScan(db, h);
        out.Result = j.Result;
        out.Line = j.Line;
        out.Change = j.Change;
        out.UnitID = j.UnitID;
        out.List = j.List;
        out.Unlist = j.Unlist;
        if (j.UnitID == 0)
            return;  // an item code names no unit: only the screen counts it
        const qint64 employee = qint64(ToDouble(in.EmployeeID));
        // The shipper's record needs a nonzero badge number and a unit that is not
        // customer-service.
        const bool record = employee != 0 && !in.CustomerService;
        const qint64 row = j.Line >= 0 ? in.Lines[size_t(j.Line)].Row : 0;
        if (j.List) {
            // The claim: a unit marked on another shipment since it was read
            // stays there; a label linked to another unit meanwhile stays
            // with it.
            QString set = QStringLiteral("Shipped = 1, ShipmentID = :s, ShipmentRow = :r");
            QString where = QStringLiteral("ID = :id AND (COALESCE(Shipped, 0) = 0 OR ShipmentID = :s)");
            Params p{{":s", in.ShipmentID}, {":r", row}, {":id", j.UnitID}};
            // The label link also sets the scanned and EDI order columns; :r serves both
            // ShipmentRow and EDIOrderRow.
            if (labelId != 0) {
                set += QStringLiteral(", BCScannedOrderID = :ot, BCScannedOrderRow = :rt, CustomerSNLabelID = :label, "
                                      "EDIOrderID = :o, EDIOrderRow = :r");
                where += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 o WHERE o.CustomerSNLabelID = :label AND "
                                        "o.ID <> :id)")
                             .arg(units);
                p.push_back({":ot", QString::number(in.OrderID)});
                p.push_back({":rt", QString::number(row)});
                p.push_back({":label", labelId});
                p.push_back({":o", in.OrderID});
            }
            // One row must change; anything else means either the unit or the label was taken by
            // another station.
            if (db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(units, set, where), p) != 1) {
                // The unit is read again to tell which condition failed.
                const auto now = db.one(QStringLiteral("SELECT COALESCE(Shipped, 0), COALESCE(ShipmentID, 0) FROM %1 "
                                                       "WHERE ID = :id")
                                            .arg(units),
                                        {{":id", j.UnitID}});
                // If the unit is still free or already on this shipment, the label check is what
                // failed, so the answer is ScanLabelInvalid. A unit on another shipment, or a
                // missing row, answers shipped elsewhere.
                const bool unitFree = now && (now->value(0).toLongLong() == 0 || now->value(1).toLongLong() == in.ShipmentID);
                out.Result = labelId != 0 && unitFree ? ScanLabelInvalid : ScanShippedElsewhere;
                out.Line = -1;
                out.Change = 0;
                out.List = false;
                return;
            }
            out.LabelID = labelId;
            // The label text goes with the shipper's record only where labels are required.
            if (record) {
                RecordShipperScan(db, {j.UnitID, employee, in.OrderID, in.ShipmentID, in.ComputerName, row,
                                       in.LabelRequired ? std::optional<QString>(labelText) : std::nullopt});
            }
            // Ticket units carry no retailer label.
            if (!in.CustomerService)
                out.Label = giveRetailerSerial(db, in, j.UnitID, row, out.CustomerSN);
        } else if (j.Result == ScanAlreadyOnShipment || (j.Unlist && in.UnmarkUnlisted)) {
            // Off the shipment, and off the customer serial label it took.
            QString labelOff;
            // The WHERE on this shipment leaves alone a unit that sits on another shipment.
            Params p{{":id", j.UnitID}, {":s", in.ShipmentID}};
            // Label columns are cleared only where labels are required, which gives the label back
            // to the free ones.
            if (in.LabelRequired) {
                labelOff = QStringLiteral(", BCScannedOrderID = :blank, BCScannedOrderRow = :blank, CustomerSNLabelID = 0, "
                                          "EDIOrderID = 0, EDIOrderRow = 0");
                p.push_back({":blank", QStringLiteral("")});
            }
            db.exec(QStringLiteral("UPDATE %1 SET Shipped = 0, ShipmentID = 0, ShipmentRow = 0%2 WHERE ID = :id AND "
                                   "ShipmentID = :s")
                        .arg(units, labelOff),
                    p);
            // Only scans that would have recorded a shipper row mark those rows removed.
            if (record)
                MarkShipperScansRemoved(db, j.UnitID);
        }
    });
    return out;
}

} // namespace

// One part-quantity transaction and two finished-goods moves are passed to PostPartQty together.
void PostUnitStock(Db& db, const stock::Sku& sku, qint64 shipFrom, qint64 reservedAt, qint64 shipmentId, int units,
                   const QDateTime& when)
{
    const QString shipment = QString::number(shipmentId);
    const QString notes = QStringLiteral("Shipment ") + shipment + QStringLiteral(" Scan");
    stock::PartQtyTransaction t;
    t.TranType = QStringLiteral("Shipment Entry");
    t.LocationID = shipFrom;
    t.PlantID = 0;
    t.sku = sku;
    t.TranQty = units;
    t.RefNo = shipment;
    t.Notes = notes;
    t.ServerTime = when;  // the server's clock, as the caller read it
    stock::FinishedGoodsMove onHand;
    onHand.sku = sku;
    onHand.LocationID = shipFrom;
    onHand.Quantity = units;
    onHand.Notes = notes;
    onHand.EnteredDate = when;
    // The reservation move starts as a copy of the on-hand move, so it keeps the SKU, notes and
    // date. It carries no on-hand Quantity, only SpokenFor, at the order's location.
    stock::FinishedGoodsMove reserved = onHand;
    reserved.Quantity.reset();
    reserved.LocationID = reservedAt;
    reserved.SpokenFor = units;
    stock::PostPartQty(db, {t}, {onHand, reserved});
}

std::vector<ScanLine> ScanLinesFromGrid(const Grid& g, const Grid& copy)
{
    std::vector<ScanLine> out;
    // Row 0 is the header, so line i of the result is grid row i+1.
    for (int r = 1; r < g.Rows(); ++r) {
        ScanLine l;
        // Numbers are cut to whole values by the qint64 cast, so a cell holding 2.7 reads as 2.
        l.Row = qint64(CellNumber(g, r, ShipCol::Row));
        l.ItemID = qint64(CellNumber(g, r, ShipCol::ItemID));
        l.Size1ID = qint64(CellNumber(g, r, ShipCol::Size1ID));
        l.Size2ID = qint64(CellNumber(g, r, ShipCol::Size2ID));
        l.ColorID = qint64(CellNumber(g, r, ShipCol::ColorID));
        l.Ordered = qint64(CellNumber(g, r, ShipCol::Ordered));
        l.TotalShipped = qint64(CellNumber(g, r, ShipCol::TotalShipped));
        l.ThisShipment = qint64(CellNumber(g, r, ShipCol::ThisShipment));
        // Snapshot is 0 for rows past the end of the baseline copy.
        l.Snapshot = r < copy.Rows() ? qint64(CellNumber(copy, r, ShipCol::ThisShipment)) : 0;
        l.ItemName = g.TextMatrix(r, ShipCol::Item);
        // The fabric and misc columns are read into Size1, Size2 and Color, matching the Size and
        // Color IDs.
        l.Size1 = g.TextMatrix(r, ShipCol::BodyFabric);
        l.Size2 = g.TextMatrix(r, ShipCol::PillowFabric);
        l.Color = g.TextMatrix(r, ShipCol::Misc);
        l.CostEach = CellNumber(g, r, ShipCol::CostEach);
        out.push_back(l);
    }
    return out;
}

void ApplyScanToGrids(Grid& items, Grid& units, int line, int change, qint64 unitId, bool list, bool unlist)
{
    if (line >= 0) {
        // A line index turns back into a grid row by adding 1 for the header row, as in
        // ScanLinesFromGrid.
        const int row = line + 1;
        items.setRow(row);
        // For example, This Shipment 3 with change -1 becomes 2.
        items.setTextMatrix(row, ShipCol::ThisShipment, CStr(CellNumber(items, row, ShipCol::ThisShipment) + change));
    }
    if (list)
        units.AddCells({QString::number(unitId)});
    // The serial list is searched from row 0, column 0, and only the first matching entry is
    // removed.
    if (unlist)
        for (int r = 0; r < units.Rows(); ++r)
            if (WholeVal(units.TextMatrix(r, 0)) == unitId) {
                units.RemoveItem(r);
                break;
            }
}

double LineUsed(const ScanLine& l, bool editMode)
{
    // Edit mode, with TotalShipped 10 including a baseline of 4 and ThisShipment 5: 10 - 4 + 5 =
    // 11. Otherwise it is 5 + 10 = 15.
    return editMode ? l.TotalShipped - l.Snapshot + l.ThisShipment : l.ThisShipment + l.TotalShipped;
}

UnitScanOutcome PostUnitScan(Db& db, const UnitScanInput& in)
{
    if (in.Mode == ScanMode::Mark)
        return markUnitScan(db, in);
    UnitScanOutcome out;
    const QString units = in.CustomerService ? QStringLiteral("ItemSNCS") : QStringLiteral("ItemSN");
    db.transact([&] {
        // Reset at the start of the body so an answer from an earlier run of it does not carry
        // over.
        out = UnitScanOutcome();
        LogShipScan(db, kShipmentScanner, in.Code,
                    ShipScanNotes(QString::number(in.ShipmentID), QString::number(in.OrderID)));
        // The two-letter prefix is skipped. Code with no serial digits looks up ID -1.
        const std::optional<qint64> unitId = SerialDigits(QStringView(in.Code).mid(2));
        const Looked looked = lockShipmentReadUnit(db, units, in.ShipmentID, unitId.value_or(-1));
        if (!looked.shipment) {
            out.Result = ScanNotSaved;
            return;
        }
        const std::optional<Unit>& unit = looked.unit;
        if (!unit) {
            out.Result = ScanInvalidItem;
            return;
        }
        out.UnitID = unit->ID;
        if (unit->Shipped) {
            out.Result = shippedAnswer(unit->ShipmentID, in.ShipmentID);
            return;
        }
        // A free label with an order line limits matching to that line; 0 means no label was found
        // or it names no line, and then every line may match.
        qint64 labelRow = 0;
        if (in.LabelRequired)
            if (const auto r = db.one(labelQuery(units, in.LoadID.has_value(), false), labelParams(in)))
                labelRow = r->value(1).toLongLong();
        // Without a badge nothing is posted, so nothing is answered "OK".
        const bool badgeMissing = !in.CustomerService && in.BadgeRequired && ToDouble(in.EmployeeID) == 0;
        // When nothing checked after the line's room can turn the scan
        // away, the room is taken with the unit counted onto the line in
        // one statement.
        const bool takeRoomAtOnce = !in.LabelRequired && !in.LoadID && !badgeMissing;
        bool hasSku = false;
        for (size_t i = 0; i < in.Lines.size(); ++i) {
            const ScanLine& l = in.Lines[i];
            if (l.ItemID != unit->sku.ItemID || l.Size1ID != unit->sku.Size1ID || l.Size2ID != unit->sku.Size2ID
                || l.ColorID != unit->sku.ColorID)
                continue;
            // The label names its order line by number, as the "#" column does.
            if (labelRow != 0 && labelRow != l.Row)
                continue;
            hasSku = true;
            // The grid's counts are checked first, and then the database, which sees other
            // stations' postings.
            if (LineUsed(l, in.EditMode) >= l.Ordered)
                continue;
            // A line whose database room check fails is passed over for the next matching line.
            if (takeRoomAtOnce ? !takeLineRoom(db, in, l.Row) : !roomInDatabase(db, in, l.Row))
                continue;
            // A matching line with room but no free label ends the scan with 8; later lines are
            // not tried.
            if (in.LabelRequired) {
                out.LabelID = claimLineLabel(db, units, in, l.Row);
                if (out.LabelID == 0) {
                    out.Result = ScanLabelInvalid;
                    return;
                }
            }
            out.Line = int(i);
            break;
        }
        // With no line chosen: 4 when some line had the SKU, 3 when none did.
        if (out.Line < 0) {
            out.Result = hasSku ? ScanQtyExceeded : ScanNotOnOrder;
            return;
        }
        // The badge is checked after the line search, so a scan without a badge still gets answers
        // 3, 4 or 8. No room was taken, because takeRoomAtOnce is false then and roomInDatabase
        // only reads.
        if (badgeMissing) {
            out.Result = ScanBadgeRequired;
            out.Line = -1;
            out.LabelID = 0;
            return;
        }
        const ScanLine& line = in.Lines[size_t(out.Line)];
        // The claim: a unit another station shipped since it was read is
        // not taken twice.
        QString set = QStringLiteral("Shipped = 1, ShipmentID = :s, ShipmentRow = :r");
        Params p{{":s", in.ShipmentID}, {":r", line.Row}, {":id", unit->ID}};
        if (in.LabelRequired) {
            set += QStringLiteral(", BCScannedOrderID = :ot, BCScannedOrderRow = :rt, CustomerSNLabelID = :label, "
                                  "EDIOrderID = :o, EDIOrderRow = :r");
            p.push_back({":ot", QString::number(in.OrderID)});
            p.push_back({":rt", QString::number(line.Row)});
            p.push_back({":label", out.LabelID});
            p.push_back({":o", in.OrderID});
        }
        // The unit is claimed only if it is still unshipped.
        if (db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE ID = :id AND COALESCE(Shipped, 0) = 0").arg(units, set), p)
            != 1) {
            if (takeRoomAtOnce)
                giveLineRoomBack(db, in, line.Row);
            // The answer depends on where the unit now is: 7 if on this shipment, 6 otherwise.
            const QVariant now = db.scalar(QStringLiteral("SELECT COALESCE(ShipmentID, 0) FROM %1 WHERE ID = :id").arg(units),
                                           {{":id", unit->ID}});
            out.Result = shippedAnswer(now.toLongLong(), in.ShipmentID);
            out.Line = -1;
            out.LabelID = 0;
            return;
        }
        // lineCounted follows takeRoomAtOnce: the order line already holds the unit exactly when
        // takeLineRoom took its room.
        post(db, in, *unit, line, looked.shipFrom.value_or(in.ShipFrom), looked.now, takeRoomAtOnce);
        out.Posted = true;
        // Complete when every line's used quantity, this unit counted,
        // equals what it was ordered.
        bool complete = true;
        for (size_t i = 0; i < in.Lines.size(); ++i) {
            // Each line is copied, so the scan's input lines are not changed. Only the line that
            // took the unit is adjusted; the others count as the grid shows them.
            ScanLine l = in.Lines[i];
            if (int(i) == out.Line) {
                l.ThisShipment += 1;
                l.TotalShipped += 1;
                // The baseline moves too when the copy has every row, matching what the grid will
                // show.
                if (in.SnapshotMoves)
                    l.Snapshot += 1;
            }
            // The test is equality, so a line above its ordered quantity also makes the order not
            // complete.
            if (LineUsed(l, in.EditMode) != l.Ordered)
                complete = false;
        }
        out.Result = complete ? ScanOrderComplete : ScanAccepted;
    });
    return out;
}

} // namespace oe::shipping
