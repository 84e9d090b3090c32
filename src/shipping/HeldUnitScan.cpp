/*
 * Decides what a scan on the held-shipment screen comes to, and logs it. readCode turns the
 * scanned text into a unit and the four IDs of its SKU, either from an item barcode or from an
 * "SN"/"CS" serial looked up in ItemSN or ItemSNCS. JudgeHeldScan matches those IDs against the
 * screen's lines and picks the answer, the line that changes, and whether the unit joins or leaves
 * the list. ScanHeldUnit runs the raw log, the judgement and the shipper's record in one
 * transaction, and RecordShipperScan and MarkShipperScansRemoved write and mark the
 * ScanData_Shipper rows.
 */
#include "shipping/HeldUnitScan.h"

#include "app/MainMod.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipScanLog.h"
#include "stock/ItemBarcode.h"

#include <optional>

namespace oe::shipping {

namespace {

// A UnitID of 0 means an item code or no unit found. Leaving any of the four IDs empty makes
// JudgeHeldScan answer ScanInvalidItem, so an unread code needs no flag of its own.
struct Scanned {
    qint64 UnitID = 0;
    qint64 RecordedLine = 0;
    bool ShippedElsewhere = false;
    std::optional<qint64> Style, Body, Pillow, Misc;  // nothing: empty
};

// Trims, then reads a whole number: " 42 " gives 42, while "" or "4A" give nothing.
std::optional<qint64> wholeOrNothing(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

std::optional<qint64> columnOrNothing(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

// A code of two characters or fewer returns the empty Scanned, which is judged an invalid item.
Scanned readCode(Db& db, const QString& code, const HeldScanInput& in)
{
    Scanned s;
    if (code.size() <= 2)
        return s;
    const stock::ItemBarcode item = stock::ParseItemBarcode(code, stock::BarcodeReader::Shipment);
    // An item barcode never names a unit, and one that fails to parse leaves all four IDs empty.
    if (item.isItemBarcode) {
        if (item.valid) {
            // An ID that is not a number matches no line.
            const auto text = [](const QString& t) { return t.isEmpty() ? std::nullopt : std::optional<qint64>(-1); };
            // Example: style "120" gives 120, style "AB" gives -1, and an empty style gives
            // nothing, so only an empty part makes the scan invalid.
            s.Style = wholeOrNothing(item.style).has_value() ? wholeOrNothing(item.style) : text(item.style);
            s.Body = wholeOrNothing(item.size1).has_value() ? wholeOrNothing(item.size1) : text(item.size1);
            s.Pillow = wholeOrNothing(item.size2).has_value() ? wholeOrNothing(item.size2) : text(item.size2);
            s.Misc = wholeOrNothing(item.color).has_value() ? wholeOrNothing(item.color) : text(item.color);
        }
        return s;
    }
    const QString prefix = code.left(2);
    const QString rest = code.mid(2);
    // Only "SN" or "CS" followed by one or more digits is looked up: "SN1042" reads unit 1042,
    // while "SN10-4" or a bare "SN" returns the empty Scanned. The caller upper-cases the code, so
    // "sn1042" is read too.
    bool digits = !rest.isEmpty();
    for (QChar c : rest)
        digits = digits && c.isDigit();
    if ((prefix != QLatin1String("SN") && prefix != QLatin1String("CS")) || !digits)
        return s;
    // The table comes from the CustomerService flag, not from the prefix, so "CS" and "SN" read
    // the same table.
    const auto unit = db.one(QStringLiteral("SELECT ID, Shipped, ShipmentID, StyleID, BodyFabricID, PillowFabricID, MiscID, "
                                            "COALESCE(ShipmentRow, 0) FROM %1 WHERE ID = :id")
                                 .arg(in.CustomerService ? QStringLiteral("ItemSNCS") : QStringLiteral("ItemSN")),
                             {{":id", rest.toLongLong()}});
    if (!unit)
        return s;
    s.UnitID = unit->value(0).toLongLong();
    const bool shipped = !unit->value(1).isNull() && unit->value(1).toLongLong() != 0;
    const QString onShipment = unit->value(2).isNull() ? QString() : unit->value(2).toString();
    // A shipped unit counts as elsewhere unless it names the screen's own shipment. With the unit
    // on shipment 50 and the screen on 50, it may be scanned. With the screen's box empty before
    // its first save, it is refused.
    s.ShippedElsewhere = shipped && (onShipment.isEmpty() || in.ShipmentID.isEmpty()
                                     || onShipment.toLongLong() != in.ShipmentID.toLongLong());
    s.Style = columnOrNothing(unit->value(3));
    s.Body = columnOrNothing(unit->value(4));
    s.Pillow = columnOrNothing(unit->value(5));
    s.Misc = columnOrNothing(unit->value(6));
    s.RecordedLine = unit->value(7).toLongLong();
    return s;
}

} // namespace

HeldScanOutcome JudgeHeldScan(Db& db, const HeldScanInput& in)
{
    HeldScanOutcome out;
    const Scanned s = readCode(db, in.Code.toUpper(), in);
    out.UnitID = s.UnitID;
    // A unit counts as on this shipment only when its ID is in the screen's list, not by its row's
    // ShipmentID.
    const bool onShipment = s.UnitID != 0 && in.Listed.contains(s.UnitID);
    if (s.ShippedElsewhere) {
        out.Result = ScanShippedElsewhere;
    } else if (!s.Style || !s.Body || !s.Pillow || !s.Misc) {
        out.Result = ScanInvalidItem;
    } else {
        bool found = false, exceeded = false, gated = false;
        for (size_t i = 0; i < in.Lines.size(); ++i) {
            const ScanLine& l = in.Lines[i];
            if (l.ItemID != *s.Style || l.Size1ID != *s.Body || l.Size2ID != *s.Pillow || l.ColorID != *s.Misc)
                continue;
            if (onShipment && in.ByRecordedLine && (s.RecordedLine == 0 || l.Row != s.RecordedLine))
                continue;
            found = true;
            if (!onShipment && in.LineGate && !in.LineGate(l)) {
                gated = true;
                break;
            }
            // A listed unit gives back to the first matching line whatever that line's room. A new
            // unit takes the first matching line with room. A full line only sets exceeded, and a
            // later line with room clears it. Example: two lines of one SKU, the first with 2
            // ordered and 2 used, the second with 3 ordered and 1 used; the first sets exceeded,
            // and the second takes the unit with Change +1.
            if (onShipment || l.Ordered > LineUsed(l, in.EditMode)) {
                exceeded = false;
                out.Line = int(i);
                out.Change = onShipment ? -1 : 1;
                break;
            }
            exceeded = true;
        }
        // Completeness is judged as if the change were already made: the chosen line's copy gets
        // Change before LineUsed is compared with Ordered.
        bool complete = true;
        for (size_t i = 0; i < in.Lines.size(); ++i) {
            ScanLine l = in.Lines[i];
            if (int(i) == out.Line)
                l.ThisShipment += out.Change;
            complete = complete && LineUsed(l, in.EditMode) == l.Ordered;
        }
        out.Result = gated  ? ScanLabelInvalid
            : !found        ? ScanNotOnOrder
            : exceeded      ? ScanQtyExceeded
            : onShipment    ? ScanAlreadyOnShipment
            : complete      ? ScanOrderComplete
                            : ScanAccepted;
    }
    const bool accepted = out.Result == ScanAccepted || out.Result == ScanOrderComplete;
    // A unit joins the list only when accepted and not yet listed. A listed unit is taken off
    // whatever the answer. Item codes (UnitID 0) change neither.
    out.List = s.UnitID != 0 && accepted && !onShipment;
    out.Unlist = s.UnitID != 0 && onShipment;
    return out;
}

// The log row is written before the judgement, so a refused scan is logged too. out is reset at
// the start of the body, so each run of it starts from a fresh outcome.
HeldScanOutcome ScanHeldUnit(Db& db, const HeldScanInput& in)
{
    HeldScanOutcome out;
    db.transact([&] {
        out = HeldScanOutcome();
        LogShipScan(db, kShipmentScanner, in.Code, ShipScanNotes(in.ShipmentID, in.OrderID));
        out = JudgeHeldScan(db, in);
        // The shipper's record, for finished units scanned with a badge.
        const qint64 employee = qint64(ToDouble(in.EmployeeID));
        if (employee == 0 || out.UnitID == 0 || in.CustomerService)
            return;
        // An accepted unit gets a shipper record without its line or label, and a unit taken off
        // has its records marked removed. Other answers write nothing more.
        if (out.Result == ScanAccepted || out.Result == ScanOrderComplete)
            RecordShipperScan(db, {out.UnitID, employee, qint64(ToDouble(in.OrderID)), qint64(ToDouble(in.ShipmentID)),
                                   in.ComputerName, std::nullopt, std::nullopt});
        else if (out.Result == ScanAlreadyOnShipment)
            MarkShipperScansRemoved(db, out.UnitID);
    });
    return out;
}

// The names are copied from the unit's ItemSN row by INSERT ... SELECT, so a unit missing from
// ItemSN inserts nothing. A NULL user or computer name is stored as empty text.
void RecordShipperScan(Db& db, const ShipperScan& s)
{
    const QString user = MainMod::CurrentUserName.isNull() ? QStringLiteral("") : MainMod::CurrentUserName;
    db.exec(QStringLiteral("INSERT INTO ScanData_Shipper (ScanDate, CheckerUserName, EmployeeID, SN, StyleID, StyleName, "
                           "BodyFabricID, BodyFabricName, PillowFabricID, PillowFabricName, MiscID, MiscName, OrderID, "
                           "ShipmentID, Removed, ComputerName, ShipmentRow, CustomerSNLabel) SELECT %1, :user, :emp, u.ID, "
                           "u.StyleID, u.StyleName, u.BodyFabricID, u.BodyFabricName, u.PillowFabricID, u.PillowFabricName, "
                           "u.MiscID, u.MiscName, :o, :s, 0, :pc, :row, :label FROM ItemSN u WHERE u.ID = :sn")
                .arg(db.dialect().now()),
            {{":user", user},
             {":emp", s.EmployeeID},
             {":o", s.OrderID},
             {":s", s.ShipmentID},
             {":pc", s.ComputerName.isNull() ? QStringLiteral("") : s.ComputerName},
             {":row", s.Row ? QVariant(*s.Row) : QVariant()},
             {":label", s.CustomerSNLabel ? QVariant(*s.CustomerSNLabel) : QVariant()},
             {":sn", s.UnitID}});
}

// Marks every record of the unit, including ones already marked, which then get the new date and
// checker.
void MarkShipperScansRemoved(Db& db, qint64 unitId)
{
    const QString user = MainMod::CurrentUserName.isNull() ? QStringLiteral("") : MainMod::CurrentUserName;
    db.exec(QStringLiteral("UPDATE ScanData_Shipper SET Removed = 1, RemovedDate = %1, RemovedChecker = :user WHERE SN = :sn")
                .arg(db.dialect().now()),
            {{":user", user}, {":sn", unitId}});
}

} // namespace oe::shipping
