#pragma once
// Fabric rolls: the RollSN rows, the texts the roll screens read from
// scanners, the roll events that move raw-material stock, the cores and the
// receipt rows of rolls received against a purchase-order line.
//
// Stock moves only while MainMod::FabricRollInventoryLive is on, always
// relatively (stock::), each movement with its log row. Every writer joins
// the caller's transaction or runs in one of its own.
#include "db/Database.h"

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace oe {

// ---- Scanned texts ----

// A roll label's scan ("FR" + the roll number, any letter case): the text
// after "FR", zeros kept; nothing for any other text.
std::optional<QString> RollNumberFromScan(const QString& scan);
// The roll a roll number text names (ToDouble, cut to a whole number).
qint64 RollIdOf(const QString& rollNumber);

// The command words of the roll station, read in any letter case.
enum class RollCommand { None, CheckOut, CheckIn, EmptyRoll, ChangeLocation, PurchaseOrder, Save };
RollCommand RollCommandFromScan(const QString& text);

// A schedule reference "SC" + a schedule number (capitals, longer than the
// two letters): the text after "SC"; nothing for a free word.
std::optional<QString> ScheduleNumberOf(const QString& reference);

// ---- Roll rows ----

// The RollSN columns a writer may set (ID is the database's).
const QStringList& RollColumns();

// The roll's row; nothing when there is none. forUpdate locks it for the
// rest of the caller's transaction.
std::optional<Row> ReadRoll(Db& db, qint64 rollId, bool forUpdate = false);

// Inserts a roll with the columns given (names of RollColumns(), values as
// they are to be stored) and answers its ID; ALU becomes the ID as text when
// it is not given or empty.
qint64 InsertRoll(Db& db, const QVariantMap& columns);

// Writes the columns given to the roll and leaves the others as stored;
// false when there is no such roll. A name outside RollColumns() raises
// Failure.
bool UpdateRoll(Db& db, qint64 rollId, const QVariantMap& columns);

// ---- Stock ----

// A roll received: the fabric's on hand rises by the yards, logged
// "Roll Receipt: " + the roll's ID. Nothing when the yards are 0 or fabric
// stock is not live.
void PostRollReceiptStock(Db& db, qint64 fabricId, double yards, qint64 rollId);

// Yards used off a roll (negative: put back): the fabric's spoken-for and on
// hand fall by them, logged "Roll Checkin: " + the roll number as scanned,
// and the plant's on hand falls by them with its own log row. Nothing when
// used is 0 or fabric stock is not live.
void PostRollUsage(Db& db, qint64 fabricId, double used, const QString& rollNumber, qint64 plantId);

// The log row of a roll deleted (its yards leave) or undeleted (they come
// back), written whatever the fabric stock setting; the counters stay.
void LogRollDeletion(Db& db, qint64 fabricId, double yards, qint64 rollId, bool deleted);

// ---- Cores ----

struct RollCore {
    qint64 ID = 0;
    QString Name;
    double Weight = 0;
};
// The active cores by name.
std::vector<RollCore> ActiveRollCores(Db& db);

// ---- Receipts against a purchase-order line ----

struct PurchaseOrderRollReceipt {
    qint64 RollID = 0;
    qint64 PO = 0, PORow = 0;
    double Yards = 0, CoreWeight = 0, TotalWeight = 0, NetWeight = 0, WeightPerYard = 0;
    QString Location;  // the stock location's name
};
// The PurchaseOrderFabricReceipt row, entered now by the signed-in user,
// not yet applied to the purchase order.
void RecordPurchaseOrderRollReceipt(Db& db, const PurchaseOrderRollReceipt& r);

} // namespace oe
