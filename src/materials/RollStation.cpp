/*
 * Carries out the roll station's reads and writes: the pick lists, the roll shown after a scan,
 * four floor actions and the receipt of a new roll. Each floor action goes through actOnRoll,
 * which opens one transaction, reads the roll locked under the ID RollIdOf takes from the scanned
 * number, and lets the action's body update the roll and append a RollSNActions row through
 * logAction. Labels go out through PrintRollLabel only after the transaction has returned.
 * Purchase-order lines come from one shared query, findLine, keyed either by line ID or by order
 * and row number.
 */
#include "materials/RollStation.h"

#include "app/MainMod.h"
#include "documents/Labels.h"
#include "materials/FabricRolls.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

namespace oe {

namespace {

// A roll counts as deleted when Deleted is null as well as when toFlag reads it as set, so a roll
// with no value there is refused by check-in and emptying and hidden by LoadStationRoll.
bool isDeleted(const Row& roll)
{
    const QVariant d = roll.value(QStringLiteral("Deleted"));
    return d.isNull() || toFlag(d);
}

// The schedule reference as the log's ScheduleID reads it.
qint64 scheduleIdOf(const QString& schedule)
{
    return ToWhole(ToDouble(schedule));
}

// SN, Action and ActionBy always come from the :sn, :action and :by parameters, and ActionDate
// from the dialect's own now expression. The caller's column list and value list must line up one
// to one; a value may be a literal, as check-in's '' for Location.
void logAction(Db& db, const QString& columns, const QString& values, const Params& params)
{
    db.exec(QStringLiteral("INSERT INTO RollSNActions (SN, Action, ActionDate, ActionBy, %1) VALUES (:sn, :action, %2, "
                           ":by, %3)")
                .arg(columns, db.dialect().now(), values),
            params);
}

// Runs one action on the roll the number names, locked for the action;
// the body answers the result text. Nothing is written when the roll is
// not there (notFound) or the body refuses it (an empty text).
template <class Body>
RollActionResult actOnRoll(Db& db, const QString& rollNumber, const QString& notFound, Body body)
{
    RollActionResult out;
    const qint64 id = RollIdOf(rollNumber);
    db.transact([&] {
        out = {};
        // The third argument asks for the locked read, so two stations acting on one roll take
        // turns and each reads the yards and place the other stored.
        const auto roll = ReadRoll(db, id, true);
        if (!roll) {
            out.result = notFound;
            return;
        }
        // fabricId is filled whenever the roll was found, before the body runs, so it is set even
        // when the body refuses a deleted roll.
        out.fabricId = roll->value(QStringLiteral("ItemID")).toLongLong();
        // The body's return becomes done; a refusal returns false after setting its text and
        // before any write.
        out.done = body(*roll, id, out.result);
    });
    return out;
}

} // namespace

RollStationLists LoadRollStationLists(Db& db)
{
    RollStationLists l;
    // The match is on any category name containing Fabric, so a category with the word anywhere in
    // its name counts.
    l.fabrics = IdNames(db, QStringLiteral("SELECT ID, Name FROM BOMItem WHERE InActive = 0 AND CategoryID IN "
                                           "(SELECT ID FROM BOMItemCategory WHERE Name LIKE '%Fabric%') ORDER BY Name"));
    l.vendors = IdNames(db, QStringLiteral("SELECT ID, Name FROM Vendor WHERE Inactive = 0 ORDER BY Name"));
    // Locations and plants carry no active filter: every row is listed.
    l.locations = IdNames(db, QStringLiteral("SELECT ID, Name FROM Location ORDER BY Name"));
    l.plants = IdNames(db, QStringLiteral("SELECT ID, Name FROM Plants ORDER BY Name"));
    l.cores = ActiveRollCores(db);
    return l;
}

StationRoll LoadStationRoll(Db& db, const QString& rollNumber)
{
    StationRoll s;
    // An empty number answers an empty StationRoll without a query: no roll, not deleted, no
    // proposed schedule.
    if (rollNumber.isEmpty())
        return s;
    const qint64 id = RollIdOf(rollNumber);
    s.roll = ReadRoll(db, id);
    if (s.roll && isDeleted(*s.roll))
        s.deleted = true;
    // Only a live roll proposes its SID; a deleted or missing roll falls through to the log below.
    if (s.roll && !s.deleted)
        s.proposedSchedule = s.roll->value(QStringLiteral("SID")).toString();
    // A check-out against free text clears SID and keeps the text in Notes, so the newest Check
    // Out row (highest ID) recovers it. This runs even when the roll is not found, by the ID
    // RollIdOf gave.
    if (s.proposedSchedule.isEmpty()) {
        const auto last = db.one(QStringLiteral("SELECT Notes FROM RollSNActions WHERE SN = :sn AND Action = 'Check Out' "
                                                "ORDER BY ID DESC LIMIT 1"),
                                 {{":sn", id}});
        if (last)
            s.proposedSchedule = last->value(0).toString();
    }
    return s;
}

bool RollYardsAllowed(double yards)
{
    // Both limits are included: 0 and 100 pass, -0.01 and 100.5 fail; NaN fails both comparisons
    // and is refused.
    return yards >= 0 && yards <= 100;
}

RollActionResult CheckOutRoll(Db& db, const QString& rollNumber, const QString& schedule, const QString& location)
{
    return actOnRoll(db, rollNumber, QStringLiteral("CHECKOUT SN NOT FOUND"), [&](const Row& roll, qint64 id, QString& result) {
        // When ScheduleNumberOf answers nothing, SID is written as null, clearing any schedule an
        // earlier check-out set.
        const auto scheduleNumber = ScheduleNumberOf(schedule);
        // Unlike check-in and emptying, check-out runs on a roll whatever its Deleted flag.
        UpdateRoll(db, id,
                   {{"CheckOut", true},
                    {"CheckOutBy", MainMod::CurrentUserName},
                    {"CheckOutDate", Clock::now()},
                    {"CheckOutLocation", location},
                    {"SID", scheduleNumber ? QVariant(*scheduleNumber) : QVariant()}});
        Params p{{":sn", id},
                 {":action", QStringLiteral("Check Out")},
                 {":by", MainMod::CurrentUserName},
                 {":loc", location},
                 {":yards", roll.value(QStringLiteral("Yards")).toDouble()}};
        if (scheduleNumber) {
            // A schedule reference is kept in SID; the log's notes stay
            // empty and its ScheduleID reads the reference as a number.
            p.push_back({":notes", QString()});
            p.push_back({":sched", scheduleIdOf(schedule)});
            logAction(db, QStringLiteral("Location, Notes, Yards, ScheduleID"), QStringLiteral(":loc, :notes, :yards, :sched"), p);
        } else {
            // Free text goes into Notes and the ScheduleID column is left out of the insert
            // altogether.
            p.push_back({":notes", schedule});
            logAction(db, QStringLiteral("Location, Notes, Yards"), QStringLiteral(":loc, :notes, :yards"), p);
        }
        result = QStringLiteral("SN: ") + rollNumber + QStringLiteral(" CHECKED OUT");
        return true;
    });
}

RollActionResult CheckInRoll(Db& db, const CheckInInput& in)
{
    // Only an empty box means no change: a box holding "0" counts as entered and sets the roll to
    // 0 yards.
    const bool withYards = !in.yards.isEmpty();
    // Rounded once, outside the transaction, to the 4 decimals the columns hold, e.g. 12.34567
    // becomes 12.3457; the weights are written unrounded.
    const double newYards = RoundHalfEven(ToDouble(in.yards), 4);
    const auto out = actOnRoll(db, in.rollNumber, QStringLiteral("CHECKIN SN NOT FOUND"),
                               [&](const Row& roll, qint64 id, QString& result) {
        if (isDeleted(roll)) {
            result = QStringLiteral("FABRIC ROLL HAS BEEN DELETED");
            return false;
        }
        const double before = roll.value(QStringLiteral("Yards")).toDouble();
        QVariantMap set{{"CheckOut", false},
                        {"CheckInBy", MainMod::CurrentUserName},
                        {"CheckInDate", Clock::now()},
                        {"WarehouseLocation", in.location}};
        if (withYards) {
            set.insert("CoreWeight", ToDouble(in.coreWeight));
            set.insert("TotalWeight", ToDouble(in.totalWeight));
            set.insert("NetWeight", ToDouble(in.netWeight));
            set.insert("Yards", newYards);
        }
        UpdateRoll(db, id, set);
        const qint64 fabric = roll.value(QStringLiteral("ItemID")).toLongLong();
        // The yards used are stored less new: 80 stored and 65 typed take 15 off the fabric's
        // stock; typing more than stored gives a negative amount.
        if (withYards)
            PostRollUsage(db, fabric, before - newYards, in.rollNumber, in.plantId);
        // Location is logged as an empty literal; Notes hold the schedule with new yards and "No
        // Change" without, and Yards repeats the stored figure when nothing was typed.
        logAction(db, QStringLiteral("Location, Notes, Yards, PrevYards, ScheduleID"),
                  QStringLiteral("'', :notes, :yards, :prev, :sched"),
                  {{":sn", id},
                   {":action", QStringLiteral("Check In")},
                   {":by", MainMod::CurrentUserName},
                   {":notes", withYards ? in.schedule : QStringLiteral("No Change")},
                   {":yards", withYards ? newYards : before},
                   {":prev", before},
                   {":sched", scheduleIdOf(in.schedule)}});
        result = QStringLiteral("SN: ") + in.rollNumber + QStringLiteral(" CHECKED IN");
        return true;
    });
    // A check-in that neither typed yards nor edited the location prints no label; a refused or
    // unfound one prints none either.
    if (out.done && (withYards || in.locationEdited))
        PrintRollLabel(db, QString::number(RollIdOf(in.rollNumber)));
    return out;
}

RollActionResult EmptyRoll(Db& db, const QString& rollNumber, const QString& schedule, qint64 plantId)
{
    return actOnRoll(db, rollNumber, QStringLiteral("EMPTY ROLL SN NOT FOUND"), [&](const Row& roll, qint64 id, QString& result) {
        if (isDeleted(roll)) {
            result = QStringLiteral("FABRIC ROLL HAS BEEN DELETED");
            return false;
        }
        const double before = roll.value(QStringLiteral("Yards")).toDouble();
        UpdateRoll(db, id,
                   {{"CheckOut", false},
                    {"CheckInBy", MainMod::CurrentUserName},
                    {"CheckInDate", Clock::now()},
                    {"TotalWeight", roll.value(QStringLiteral("CoreWeight"))},
                    {"NetWeight", 0.0},
                    {"Yards", 0.0}});
        // All stored yards go off stock, since the roll is set to 0 yards above.
        PostRollUsage(db, roll.value(QStringLiteral("ItemID")).toLongLong(), before, rollNumber, plantId);
        // Yards is logged as the literal 0; unlike check-in no location is changed and no label
        // prints.
        logAction(db, QStringLiteral("Location, Notes, Yards, PrevYards, ScheduleID"),
                  QStringLiteral("'', :notes, 0, :prev, :sched"),
                  {{":sn", id},
                   {":action", QStringLiteral("Check In")},
                   {":by", MainMod::CurrentUserName},
                   {":notes", schedule},
                   {":prev", before},
                   {":sched", scheduleIdOf(schedule)}});
        result = QStringLiteral("SN: ") + rollNumber + QStringLiteral(" REMOVED");
        return true;
    });
}

RollActionResult ChangeRollLocation(Db& db, const QString& rollNumber, const QString& location)
{
    const auto out = actOnRoll(db, rollNumber, QStringLiteral("CHANGE LOCATION SN NOT FOUND"),
                               [&](const Row& roll, qint64 id, QString& result) {
        UpdateRoll(db, id,
                   {{"WarehouseLocationBy", MainMod::CurrentUserName},
                    {"WarehouseLocationDate", Clock::now()},
                    {"WarehouseLocation", location}});
        logAction(db, QStringLiteral("Location, PrevLocation, Notes"), QStringLiteral(":loc, :prev, ''"),
                  {{":sn", id},
                   {":action", QStringLiteral("Change Location")},
                   {":by", MainMod::CurrentUserName},
                   {":loc", location},
                   {":prev", roll.value(QStringLiteral("WarehouseLocation")).toString()}});
        result = QStringLiteral("SN: ") + rollNumber + QStringLiteral(" LOCATION UPDATED");
        return true;
    });
    // The label is printed again only when the move was written.
    if (out.done)
        PrintRollLabel(db, QString::number(RollIdOf(rollNumber)));
    return out;
}

namespace {

// The LEFT JOIN keeps a line whose item has no price row from the order's vendor, and COALESCE
// makes those costs 0. With several price rows, the ORDER BY with LIMIT 1 keeps the lowest line ID
// and then the lowest price row ID. `where` is one of two fixed texts; all values go as
// parameters.
std::optional<PurchaseOrderRollLine> findLine(Db& db, const QString& where, const Params& params)
{
    const auto r = db.one(
        QStringLiteral("SELECT PurchaseOrder.VendorID, PurchaseOrderItems.ItemID, PurchaseOrderItems.POID, "
                       "PurchaseOrderItems.Row, COALESCE(BOMItemVendor.Cost, 0) AS Cost, "
                       "COALESCE(BOMItemVendor.LandedCost, 0) AS LandedCost, "
                       "COALESCE(BOMItemVendor.SurchargePercent, 0) AS SurchargePercent, "
                       "COALESCE(BOMItemVendor.TotalCost, 0) AS TotalCost "
                       "FROM PurchaseOrder JOIN PurchaseOrderItems ON PurchaseOrder.ID = PurchaseOrderItems.POID "
                       "LEFT JOIN BOMItemVendor ON PurchaseOrderItems.ItemID = BOMItemVendor.BOMItemID "
                       "AND PurchaseOrder.VendorID = BOMItemVendor.VendorID WHERE %1 "
                       "ORDER BY PurchaseOrderItems.ID, BOMItemVendor.ID LIMIT 1")
            .arg(where),
        params);
    if (!r)
        return std::nullopt;
    PurchaseOrderRollLine l;
    l.VendorID = r->value(0).toLongLong();
    l.ItemID = r->value(1).toLongLong();
    l.POID = r->value(2).toLongLong();
    l.Row = r->value(3).toLongLong();
    l.Cost = r->value(4).toDouble();
    l.LandedCost = r->value(5).toDouble();
    l.SurchargePercent = r->value(6).toDouble();
    l.TotalCost = r->value(7).toDouble();
    return l;
}

} // namespace

std::optional<PurchaseOrderRollLine> FindPurchaseOrderLine(Db& db, const QString& lineId)
{
    // Text that is no number reads as 0 here, so the lookup then searches for line ID 0.
    return findLine(db, QStringLiteral("PurchaseOrderItems.ID = :id"), {{":id", ToWhole(ToDouble(lineId))}});
}

std::optional<PurchaseOrderRollLine> FindPurchaseOrderLine(Db& db, const QString& po, const QString& row)
{
    return findLine(db, QStringLiteral("PurchaseOrderItems.POID = :po AND PurchaseOrderItems.Row = :row"),
                    {{":po", ToWhole(ToDouble(po))}, {":row", ToWhole(ToDouble(row))}});
}

FabricRollDefaults LoadFabricRollDefaults(Db& db, qint64 fabricId)
{
    FabricRollDefaults d;
    // The first price row is the one with the lowest ID; without any, VendorID stays empty and the
    // costs stay 0.
    if (const auto v = db.one(QStringLiteral("SELECT VendorID, COALESCE(Cost, 0), COALESCE(LandedCost, 0), "
                                             "COALESCE(SurchargePercent, 0), COALESCE(TotalCost, 0) FROM BOMItemVendor "
                                             "WHERE BOMItemID = :id ORDER BY ID LIMIT 1"),
                              {{":id", fabricId}})) {
        d.VendorID = v->value(0).toLongLong();
        d.Cost = v->value(1).toDouble();
        d.LandedCost = v->value(2).toDouble();
        d.SurchargePercent = v->value(3).toDouble();
        d.TotalCost = v->value(4).toDouble();
    }
    if (const auto b = db.one(QStringLiteral("SELECT FabricRollCoreID, COALESCE(Weight, 0), BinLocation FROM BOMItem "
                                             "WHERE ID = :id"),
                              {{":id", fabricId}})) {
        // found rests only on the BOMItem row, so price-row defaults can be filled while found
        // stays false.
        d.found = true;
        // A null core leaves CoreID empty rather than 0.
        if (!b->value(0).isNull())
            d.CoreID = b->value(0).toLongLong();
        d.WeightPerYard = b->value(1).toDouble();
        d.BinLocation = b->value(2).toString();
    }
    return d;
}

qint64 ReceiveRoll(Db& db, const RollReceipt& r)
{
    qint64 id = 0;
    db.transact([&] {
        // One timestamp and user serve the printed, received and location fields, so all three
        // read the same moment.
        const QDateTime now = Clock::now();
        const QString& user = MainMod::CurrentUserName;
        id = InsertRoll(db, {{"ItemID", r.FabricID},
                             {"ItemName", r.FabricName},
                             {"VendorID", r.VendorID},
                             {"CoreWeight", r.CoreWeight},
                             {"TotalWeight", r.TotalWeight},
                             {"NetWeight", r.NetWeight},
                             {"WeightPerYard", r.WeightPerYard},
                             {"Yards", r.Yards},
                             {"CostPerYard", r.CostPerYard},
                             {"LandedCost", r.LandedCost},
                             {"SurchargePercent", r.SurchargePercent},
                             {"TotalCost", r.TotalCost},
                             {"POID", r.POID},
                             {"PORow", r.PORow},
                             {"Location", r.Location},
                             {"CalcTare", false},
                             {"PrintedDate", now},
                             {"PrintedBy", user},
                             {"Received", true},
                             {"ReceivedDate", now},
                             {"ReceivedBy", user},
                             {"Deleted", false},
                             {"CheckOut", false},
                             {"WarehouseLocation", r.WarehouseLocation},
                             {"WarehouseLocationDate", now},
                             {"WarehouseLocationBy", user}});
        // Overwrites the fabric's stored weight per yard with this roll's figure.
        if (r.setFabricWeightPerYard)
            db.exec(QStringLiteral("UPDATE BOMItem SET Weight = :w WHERE ID = :id"),
                    {{":w", r.WeightPerYard}, {":id", r.FabricID}});
        // Both must be set: a roll received with no order (POID 0) writes no receipt row.
        if (r.POID != 0 && r.PORow != 0)
            RecordPurchaseOrderRollReceipt(db, {id, r.POID, r.PORow, r.Yards, r.CoreWeight, r.TotalWeight, r.NetWeight,
                                                r.WeightPerYard, r.Location});
        PostRollReceiptStock(db, r.FabricID, r.Yards, id);
    });
    // Printed after the commit; PrintedDate was already stamped inside the transaction.
    PrintRollLabel(db, QString::number(id));
    return id;
}

} // namespace oe
