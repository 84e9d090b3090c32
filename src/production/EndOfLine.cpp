/*
 * Implements the end-of-line station's services on a StationState that the screens own:
 * classifying a scanned text, loading a schedule item into the fields, finding its neighbour in
 * run order, taking a serial-numbered unit into stock, and the employee and downtime lists. Each
 * database step runs inside db.transact and records what it did through LogEndOfLineEvent, handing
 * back the logged events and any message in a StepResult. The two steps that change the station
 * build their new values inside the transaction and copy them into the caller's StationState only
 * after the transaction returns, so an exception leaves the station as it was. During a scan, a
 * refusal is thrown as Refusal so the scan's writes are undone, and it is then logged in a
 * transaction of its own.
 */
#include "production/EndOfLine.h"

#include "app/MainMod.h"
#include "db/RowBatch.h"
#include "items/Styles.h"
#include "production/SerialBarcode.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"
#include "stock/Stock.h"

#include <QFileInfo>

namespace oe::eol {

namespace {

// A column as the station shows it: NULL as empty text, numbers as CStr.
QString text(const Row& r, const char* column)
{
    return CStr(r.value(QString::fromLatin1(column)));
}

// Joins the parts of a log description with " | ". Empty parts still take their slot, so "A", "",
// "C" gives "A |  | C" and the fields keep their positions.
QString joined(const QStringList& parts)
{
    return parts.join(QStringLiteral(" | "));
}

// A refusal found after the transaction wrote: the writes are rolled back
// and the refusal is logged on its own.
struct Refusal {
    QString message;
};

} // namespace

QString LogLine(const StationEvent& e)
{
    // The timestamp goes through CStr of a QVariant, so the log box shows the same general date
    // text as every other value the station formats.
    return CStr(QVariant(e.at)) + QLatin1Char('\t') + e.code + QLatin1Char('\t') + e.description +
           QStringLiteral("\r\n");
}

StationEvent LogEndOfLineEvent(Db& db, const QString& code, const QString& description)
{
    StationEvent e{Clock::now(), code, description};
    // Apostrophes are dropped only from the stored copy; the returned event keeps the original
    // text. "Bob's chair" is stored as "Bobs chair", while the log box shows "Bob's chair".
    QString stored = description;
    stored.remove(QLatin1Char('\''));
    db.exec(QStringLiteral("INSERT INTO EndOfLineLog (ItemDate, ItemCode, ItemDesc, ItemUser) VALUES (:d, :c, :t, :u)"),
            {{":d", e.at}, {":c", code}, {":t", stored}, {":u", MainMod::CurrentUserName}});
    return e;
}

// ---- The scan router

ScanKind ClassifyScan(const QString& scan)
{
    // "PRINT" must match exactly and is tested first. "SI" and "SN" are prefixes, so "SI" alone
    // still counts as a schedule item and is rejected later when its ID is read.
    if (scan == QLatin1String("PRINT"))
        return ScanKind::Print;
    if (scan.startsWith(QLatin1String("SI")))
        return ScanKind::ScheduleItem;
    if (scan.startsWith(QLatin1String("SN")))
        return ScanKind::Serial;
    return ScanKind::None;
}

bool PrintAllowed(const StationState& s)
{
    // Both texts are compared as numbers. With run "5" and sched "5" the comparison is false and
    // printing is refused; with run "4" it is allowed.
    return ToDouble(s.txtQtyRun) < ToDouble(s.txtQtySched);
}

QString ScanResultText(ScanKind kind, const QString& scan, const QString& message, const QDateTime& at)
{
    QString first;
    // A serial result drops the two-letter prefix from the scan. "SN123" with no message gives
    // "OK: 123", and with the message "X" it gives "123-X".
    if (kind == ScanKind::Serial)
        first = message.isEmpty() ? QStringLiteral("OK: ") + scan.mid(2) : scan.mid(2) + QLatin1Char('-') + message;
    else
        first = message.isEmpty() ? QStringLiteral("OK") : message;
    return first + QStringLiteral("\r\n") + Format(at, QStringLiteral("hh:MM:SS"));
}

QuantityColours ColorQuantityBoxes(const QString& sched, const QString& printed, const QString& run)
{
    const double s = ToDouble(sched), p = ToDouble(printed), r = ToDouble(run);
    const VbColor white = RGB(255, 255, 255), green = RGB(128, 255, 128), yellow = RGB(255, 255, 128),
                  red = RGB(255, 128, 128);
    QuantityColours c;
    // Printed is white while below the schedule, green when equal and yellow when above. Run is
    // yellow while below, green when equal and red when above. With sched 10, printed 12 and run
    // 12, the results are yellow and red.
    c.printed = p < s ? white : p == s ? green : yellow;
    c.run = r < s ? yellow : r == s ? green : red;
    return c;
}

// ---- Loading a schedule item

StepResult LoadScheduleItem(Db& db, StationState& s, const QString& scan, Variant variant)
{
    StepResult out;
    const QString idText = scan.mid(2);
    // Whole numbers in plain digits are looked up; any other number names
    // no schedule item.
    const std::optional<qint64> id = SerialDigits(idText);
    std::optional<StationState> loaded;
    db.transact([&] {
        // Both results are reset at the top of the body, so if the transaction runs the body more
        // than once, each run starts clean instead of adding to an earlier run's events.
        out = StepResult();
        loaded.reset();
        if (!IsNumeric(idText)) {
            out.message = QStringLiteral("Invalid Schedule Item ID");
        } else {
            std::optional<Row> r;
            if (id)
                r = db.one(QStringLiteral(
                               "SELECT sc.ID AS SchedID, sc.ScheduleDate, ln.Name AS LineName, cat.ID AS CategoryID, "
                               "cat.Name AS CategoryName, i.Name AS StyleName, i.Description, i.Seats, d.ReorderPoint, "
                               "d.AutoID, d.UPC, d.PhotoName, s1.Name AS BodyName, s2.Name AS PillowName, "
                               "co.Name AS MiscName, si.QtyCut, si.QtyPrinted, si.QtyScanned, si.ItemID, si.Size1ID, "
                               "si.Size2ID, si.ColorID, si.LineID, si.LineOrder, si.OrderID, si.OrderRow, "
                               "o.OrderNumber, o.LocationID, o.CustomerID, o.PlantTicket, o.ShipTo, o.ShipToAddress1, "
                               "o.ShipToAddress2, o.ShipToCity, o.ShipToState, o.ShipToZip, cu.ShortLabel, "
                               "cu.PrintNameOnTicket, cu.NoProp65Label, li.ID AS LoadItemID, ld.ID AS LoadID, "
                               "ld.WarehouseLocation, ld.PlantID AS LoadPlantID, p.Name AS PlantName "
                               "FROM ScheduleItems si LEFT JOIN Schedule sc ON si.SchedID = sc.ID "
                               "LEFT JOIN Lines ln ON si.LineID = ln.ID LEFT JOIN Item i ON si.ItemID = i.ID "
                               "LEFT JOIN ItemDetail d ON d.ItemID = si.ItemID AND d.Size1ID = si.Size1ID "
                               " AND d.Size2ID = si.Size2ID AND d.ColorID = si.ColorID "
                               "LEFT JOIN ItemSize1 s1 ON si.Size1ID = s1.ID LEFT JOIN ItemSize2 s2 ON si.Size2ID = s2.ID "
                               "LEFT JOIN ItemColor co ON si.ColorID = co.ID "
                               "LEFT JOIN ItemCategory cat ON i.CategoryID = cat.ID "
                               "LEFT JOIN OrderItems oi ON si.OrderID = oi.OrderID AND si.OrderRow = oi.Row "
                               "LEFT JOIN Orders o ON oi.OrderID = o.ID LEFT JOIN Customer cu ON o.CustomerID = cu.ID "
                               "LEFT JOIN LoadItems li ON oi.OrderID = li.OrderID AND oi.Row = li.OrderRow "
                               "LEFT JOIN Loads ld ON li.LoadID = ld.ID LEFT JOIN Plants p ON o.PlantID = p.ID "
                               "WHERE si.ID = :id ORDER BY li.ID LIMIT 1"),
                           {{":id", *id}});
            if (!r) {
                out.message = QStringLiteral("Schedule Item not found");
            } else {
                // The new fields are built on a copy of the current state, so the station fields
                // this query does not set, such as txtLine, keep their values.
                StationState n = s;
                n.LocationID = r->isNull("LocationID") ? std::nullopt
                                                       : std::optional<qint64>(r->value("LocationID").toLongLong());
                n.txtScheduleDate = Format(toDate(r->value("ScheduleDate")), QStringLiteral("Short Date"));
                n.txtScheduleLine = text(*r, "LineName");
                n.txtCategory = text(*r, "CategoryName");
                n.txtCategoryID = text(*r, "CategoryID");
                n.txtStyle = text(*r, "StyleName");
                n.txtDesc = text(*r, "Description");
                // A SKU without a code or detail row shows none, rather
                // than the previous item's.
                n.txtSKU = text(*r, "ReorderPoint");
                n.txtBodyFabric = text(*r, "BodyName");
                n.txtPillowFabric = text(*r, "PillowName");
                n.txtMisc = text(*r, "MiscName");
                n.txtOrderNo = text(*r, "OrderNumber");
                if (variant == Variant::Classic)
                    n.chkShortLabel = toFlag(r->value("ShortLabel"));
                // "Qty Sched." shows QtyCut, the number cut so far, not a scheduled count. This
                // matches PrintAllowed and the scan check, which both measure the run against the
                // cut quantity. Each NULL count shows as "0".
                n.txtQtySched = CStr(r->value("QtyCut").isNull() ? QVariant(0) : r->value("QtyCut"));
                n.txtQtyPrint = CStr(r->value("QtyPrinted").isNull() ? QVariant(0) : r->value("QtyPrinted"));
                n.txtQtyRun = CStr(r->value("QtyScanned").isNull() ? QVariant(0) : r->value("QtyScanned"));
                n.txtScheduleID = text(*r, "SchedID");
                n.txtScheduleItemID = idText;
                n.txtItemID = text(*r, "ItemID");
                n.txtBodyFabricID = text(*r, "Size1ID");
                n.txtPillowFabricID = text(*r, "Size2ID");
                n.txtMiscID = text(*r, "ColorID");
                n.txtItemLineID = text(*r, "LineID");
                n.txtItemLineOrder = text(*r, "LineOrder");
                // The order fields are filled only when the order's customer is found. A stock
                // item therefore shows no order ID or row, even when the schedule item carries
                // them.
                const bool forOrder = !r->isNull("CustomerID");
                n.txtCustomerID = forOrder ? text(*r, "CustomerID") : QString();
                n.txtOrderID = forOrder ? text(*r, "OrderID") : QString();
                n.txtOrderRow = forOrder ? text(*r, "OrderRow") : QString();
                n.txtPlantTicket = text(*r, "PlantTicket");
                n.txtPlantTicketPlant = text(*r, "PlantName");
                // When no load exists, the load IDs show "0" rather than empty text, while the
                // warehouse location below stays empty.
                n.txtLoadID = r->isNull("LoadID") ? QStringLiteral("0") : text(*r, "LoadID");
                n.txtLoadItemID = r->isNull("LoadItemID") ? QStringLiteral("0") : text(*r, "LoadItemID");
                n.txtLoadWarehouseLocation = text(*r, "WarehouseLocation");
                if (variant == Variant::Zoned) {
                    n.txtPlantID = text(*r, "LoadPlantID");
                    n.txtSeats = r->isNull("Seats") ? QStringLiteral("0") : text(*r, "Seats");
                    n.chkPrintProp65 = !toFlag(r->value("NoProp65Label"));
                } else {
                    n.chkPrintNameOnTicket = toFlag(r->value("PrintNameOnTicket"));
                }
                n.txtCustomer = text(*r, "ShipTo");
                n.txtCustomerAdd1 = text(*r, "ShipToAddress1");
                n.txtCustomerAdd2 = text(*r, "ShipToAddress2");
                n.txtCustomerAdd3 = text(*r, "ShipToCity") + QLatin1Char(' ') + text(*r, "ShipToState") +
                                    QLatin1Char(' ') + text(*r, "ShipToZip");
                n.txtItemAutoID = text(*r, "AutoID");
                n.txtUPC = text(*r, "UPC");
                out.events.push_back(LogEndOfLineEvent(
                    db, QStringLiteral("Load"),
                    joined({n.txtStyle, n.txtBodyFabric, n.txtPillowFabric, n.txtMisc, n.txtScheduleID,
                            n.txtScheduleItemID, n.txtLine, n.txtCustomer, n.txtOrderNo, n.txtOrderID, n.txtOrderRow})));
                // Both warnings leave the item loaded. The line check runs second, so when an item
                // is complete and also on another line, only the line warning is shown.
                if (ToDouble(n.txtQtyRun) >= ToDouble(n.txtQtySched))
                    out.message = QStringLiteral("This item is complete.");
                if (n.txtLine != n.txtScheduleLine)
                    out.message = QStringLiteral("This item is not scheduled for this line.");
                const QString photo = text(*r, "PhotoName").trimmed();
                const QString path = photo.isEmpty() ? QString() : StylePicturePath(photo);
                // The picture path is kept only when the style names a photo and that path is an
                // existing file; otherwise it is empty, which hides the box.
                n.PicturePath = !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
                loaded = n;
            }
        }
        // A refusal or warning is logged as a second "Load" event after the load itself. A failed
        // lookup logs only this one event.
        if (!out.message.isEmpty())
            out.events.push_back(LogEndOfLineEvent(db, QStringLiteral("Load"), out.message));
    });
    // The state is replaced only after the transaction has returned, so a refusal or an exception
    // leaves the previous item on the station.
    if (loaded)
        s = *loaded;
    return out;
}

std::optional<qint64> NeighbourScheduleItem(Db& db, const StationState& s, int step)
{
    // All seven keys must be present; any empty key, as on a station with nothing loaded, answers
    // nothing without querying.
    const QString* keys[] = {&s.txtScheduleID, &s.txtItemLineID, &s.txtItemID, &s.txtBodyFabricID,
                             &s.txtPillowFabricID, &s.txtMiscID, &s.txtItemLineOrder};
    for (const QString* k : keys)
        if (k->isEmpty())
            return std::nullopt;
    // Every key is sent as a double from its text. The neighbour is the row whose LineOrder is the
    // loaded one plus step; when several rows match, the lowest ID is taken.
    const auto r = db.one(QStringLiteral("SELECT ID FROM ScheduleItems WHERE SchedID = :s AND LineID = :l AND "
                                         "ItemID = :i AND Size1ID = :a AND Size2ID = :b AND ColorID = :c AND "
                                         "LineOrder = :o ORDER BY ID LIMIT 1"),
                          {{":s", ToDouble(s.txtScheduleID)},
                           {":l", ToDouble(s.txtItemLineID)},
                           {":i", ToDouble(s.txtItemID)},
                           {":a", ToDouble(s.txtBodyFabricID)},
                           {":b", ToDouble(s.txtPillowFabricID)},
                           {":c", ToDouble(s.txtMiscID)},
                           {":o", ToDouble(s.txtItemLineOrder) + step}});
    if (!r)
        return std::nullopt;
    return r->value(0).toLongLong();
}

// ---- Scanning a finished unit into stock

StepResult ScanUnitIntoStock(Db& db, StationState& s, const QString& scan, const std::vector<qint64>& employeeIds)
{
    StepResult out;
    const QString number = scan.mid(2);
    const std::optional<qint64> unitId = SerialDigits(number);
    // A scan whose digits are not a plain whole number is turned away before any database access.
    // Nothing is logged and txtQtyRun is unchanged.
    if (!unitId) {
        out.message = QString::fromLatin1(kInvalidScan);
        return out;
    }
    const QString line = s.txtLine;
    const QString note = QStringLiteral("EOL: ") + line + QStringLiteral(" | ") + number;
    // Stock rows are credited to the station's line name, or to the signed-in user when the
    // station has no line name.
    const QString enteredBy = MainMod::StationLineName.isEmpty() ? MainMod::CurrentUserName : MainMod::StationLineName;
    QString qtyRun = s.txtQtyRun;
    try {
        db.transact([&] {
            out = StepResult();
            // qtyRun is reset in each run of the body, so a rerun cannot leave an earlier run's
            // count behind.
            qtyRun = s.txtQtyRun;
            const auto u = db.one(QStringLiteral(
                                      "SELECT COALESCE(si.QtyCut, 0) AS QtyCut, COALESCE(si.QtyScanned, 0) AS QtyScanned, "
                                      "o.LocationID, COALESCE(ln.PlantID, 1) AS PlantID, u.SIID, u.StyleID, "
                                      "u.BodyFabricID, u.PillowFabricID, u.MiscID, u.ScannedDate, u.ScannedLine, "
                                      "u.StyleName, u.BodyFabricName, u.PillowFabricName, u.MiscName, u.ScheduleID, "
                                      "u.CustomerName, u.OrderNumber, u.OrderID, u.OrderRow "
                                      "FROM ItemSN u LEFT JOIN ScheduleItems si ON u.SIID = si.ID "
                                      "LEFT JOIN Orders o ON u.OrderID = o.ID LEFT JOIN Lines ln ON si.LineID = ln.ID "
                                      "WHERE u.ID = :id"),
                                  {{":id", *unitId}});
            if (!u)
                throw Refusal{QString::fromLatin1(kUnitNotFound)};
            // NULL counts read as 0, so a unit is refused once QtyScanned has reached QtyCut. With
            // cut 10 and scanned 10 the scan is refused; with scanned 9 it goes on.
            if (!(u->value("QtyCut").toDouble() > u->value("QtyScanned").toDouble()))
                throw Refusal{QString::fromLatin1(kQtyMet)};
            const auto alreadyScanned = [&](const Row& r) {
                return Refusal{QStringLiteral("This item was already Scanned into Inventory on ") +
                               CStr(QVariant(toDateTime(r.value("ScannedDate")))) + QStringLiteral(" by ") +
                               CStr(r.value("ScannedLine"))};
            };
            if (!u->isNull("ScannedDate"))
                throw alreadyScanned(*u);
            const QString location = text(*u, "LocationID");
            // A unit whose order has no location, or that has no order, is stocked at
            // stock::DefaultLocationID. The plant falls back to 1 through COALESCE in the query.
            const qint64 locationId = location.isEmpty() ? stock::DefaultLocationID : u->value("LocationID").toLongLong();
            const qint64 plant = qint64(ToDouble(text(*u, "PlantID")));
            // The unit is claimed while it is unscanned; a station that
            // claimed it first wins and this scan is refused as theirs.
            if (db.exec(QStringLiteral("UPDATE ItemSN SET ScannedDate = :at, ScannedBy = :by, ScannedLine = :line, "
                                       "LocationID = :loc WHERE ID = :id AND ScannedDate IS NULL"),
                        {{":at", Clock::now()},
                         {":by", MainMod::CurrentUserName},
                         {":line", line},
                         {":loc", locationId},
                         {":id", *unitId}}) == 0) {
                // The claim can fail after the check above passed. The row is read again so the
                // refusal names the station that took the unit, or reports that the unit is gone.
                const auto now = db.one(QStringLiteral("SELECT ScannedDate, ScannedLine FROM ItemSN WHERE ID = :id"),
                                        {{":id", *unitId}});
                if (!now)
                    throw Refusal{QString::fromLatin1(kUnitVanished)};
                throw alreadyScanned(*now);
            }
            out.events.push_back(LogEndOfLineEvent(
                db, QStringLiteral("Scan"),
                joined({number, text(*u, "StyleName"), text(*u, "BodyFabricName"), text(*u, "PillowFabricName"),
                        text(*u, "MiscName"), text(*u, "ScheduleID"), text(*u, "SIID"), line, text(*u, "CustomerName"),
                        text(*u, "OrderNumber"), text(*u, "OrderID"), text(*u, "OrderRow")})));
            // Counted only while cut units are left; another station may
            // have taken the last one since the check above.
            const QString scheduleItem = text(*u, "SIID");
            // The count is raised only while it is below QtyCut. A zero row count throws, which
            // also undoes the unit's claim, so a unit is never marked scanned without being
            // counted.
            if (db.exec(QStringLiteral("UPDATE ScheduleItems SET QtyScanned = COALESCE(QtyScanned, 0) + 1 "
                                       "WHERE ID = :id AND COALESCE(QtyScanned, 0) < COALESCE(QtyCut, 0)"),
                        {{":id", u->value("SIID")}}) == 0)
                throw Refusal{QString::fromLatin1(kQtyMet)};
            // The run count is read back only for the loaded schedule item. A unit of another item
            // leaves the station's "Qty Run" as it was.
            if (scheduleItem == s.txtScheduleItemID) {
                const QVariant q = db.scalar(QStringLiteral("SELECT COALESCE(QtyScanned, 0) FROM ScheduleItems WHERE ID = :id"),
                                             {{":id", u->value("SIID")}});
                qtyRun = q.isNull() ? QStringLiteral("0") : CStr(q);
            }
            const stock::Sku sku{u->value("StyleID").toLongLong(), u->value("BodyFabricID").toLongLong(),
                                 u->value("PillowFabricID").toLongLong(), u->value("MiscID").toLongLong()};
            stock::PartQtyTransaction t;
            t.TranType = QStringLiteral("EOL");
            t.LocationID = locationId;
            t.PlantID = plant;
            t.sku = sku;
            t.TranQty = 1;
            t.SN = number;
            t.RefNo = scheduleItem;
            t.Line = line;
            t.Notes = note;
            t.EnteredBy = enteredBy;
            stock::FinishedGoodsMove move;
            move.sku = sku;
            move.LocationID = locationId;
            move.Quantity = 1;
            move.Notes = note;
            move.EnteredDate = Clock::now();
            move.EnteredBy = enteredBy;
            // PostPartQty writes both the transaction row and the finished-goods move, and both
            // carry the same SKU, location, quantity and note.
            stock::PostPartQty(db, t, move);
            // Raw materials are relieved here only when the auto server does not process part
            // quantities. Each of the two relief kinds is switched on by its own MainMod setting.
            if (!MainMod::ProcessPartQtyAutoServer) {
                if (MainMod::PostBOMInventory)
                    stock::RelieveEOLComponents(db, sku, 1, note);
                if (MainMod::PostBOMLocationInventory)
                    stock::RelieveEOLComponentsAtLocation(db, sku, 1, note, plant);
            }
            if (!employeeIds.empty()) {
                const QDateTime at = Clock::now();
                std::vector<QVariantList> rows;
                // One row is written per credited employee, and every row carries the same
                // timestamp and serial ID.
                for (qint64 e : employeeIds)
                    rows.push_back({sku.ItemID, sku.Size1ID, sku.Size2ID, sku.ColorID, at, e, *unitId, line});
                InsertRows(db,
                           QStringLiteral("INSERT INTO ItemSNEmployee (StyleID, BodyFabricID, PillowFabricID, MiscID, "
                                          "ScannedDate, EmployeeID, SN, Line)"),
                           rows);
            }
        });
    } catch (const Refusal& r) {
        // The rolled-back transaction's events are dropped. Only the "Scan Error" event, written
        // in its own transaction, is reported, so the error log stays even though the scan's
        // writes were undone.
        out = StepResult();
        out.message = r.message;
        db.transact([&] {
            out.events.clear();
            out.events.push_back(LogEndOfLineEvent(db, QStringLiteral("Scan Error"), number + QStringLiteral(" - ") + r.message));
        });
        return out;
    }
    // The count is copied to the station only after a commit. An exception other than Refusal
    // passes to the caller with the station unchanged and no error logged.
    s.txtQtyRun = qtyRun;
    return out;
}

// ---- Employees and downtime issues

QString InspectorFirstName(const QString& name)
{
    const int comma = name.indexOf(QLatin1Char(','));
    if (comma < 0)
        return name;
    // Only spaces after the comma are skipped. "Smith,  Ann" gives "Ann", "Ann" stays "Ann", and
    // "Smith," gives empty text.
    int from = comma + 1;
    while (from < name.size() && name[from] == QLatin1Char(' '))
        ++from;
    return name.mid(from);
}

std::vector<LineEmployee> LoadLineEmployees(Db& db, const QString& stationLine, QString& inspectorName)
{
    std::vector<LineEmployee> out;
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name, Line, COALESCE(Department, '') AS Department FROM "
                                              "LineEmployees WHERE InActive = 0 AND LineEmployee = 1 ORDER BY Name, ID"))) {
        LineEmployee e;
        e.ID = r.value(0).toLongLong();
        e.Name = r.value(1).toString();
        // A NULL line never matches. The comparison is exact, so case or trailing blanks make an
        // employee unchecked.
        e.checked = !r.value(2).isNull() && r.value(2).toString() == stationLine;
        // Each checked inspector overwrites the name, so with several of them the last in name
        // order wins.
        if (e.checked && r.value(3).toString() == QLatin1String("Inspector"))
            inspectorName = InspectorFirstName(e.Name);
        out.push_back(e);
    }
    return out;
}

std::vector<std::pair<qint64, QString>> IssueCategories(Db& db)
{
    std::vector<std::pair<qint64, QString>> out;
    for (const Row& r : db.all(QStringLiteral("SELECT ID, Name FROM EOLIssueCategory ORDER BY Name, ID")))
        out.emplace_back(r.value(0).toLongLong(), r.value(1).toString());
    return out;
}

QString SaveEOLIssue(Db& db, const QString& stationLine, const IssueInput& in)
{
    // The category's text and its selected ID are both required. A typed category with nothing
    // selected is refused, and nothing is written.
    if (in.categoryText.isEmpty() || in.minutes.isEmpty() || in.description.isEmpty() || !in.category)
        return QString::fromLatin1(kIssueRequired);
    db.transact([&] {
        db.insert(QStringLiteral("INSERT INTO EOLIssue (Line, EnteredDate, EnteredBy, CategoryID, Minutes, Description) "
                                 "VALUES (:l, :d, :u, :c, :m, :t)"),
                  {{":l", stationLine},
                   {":d", Clock::now()},
                   {":u", MainMod::CurrentUserName},
                   {":c", *in.category},
                   {":m", ToDouble(in.minutes)},
                   {":t", in.description}});
    });
    // The empty text means the issue was saved.
    return {};
}

} // namespace oe::eol
