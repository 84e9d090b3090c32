#pragma once
// Stock postings and rebuilds. Finished goods per SKU and location
// (ItemLocation, logged in Adjustments and ProcessPartQty), raw materials
// company-wide (BOMItem, logged in BOMAdjustments) and per plant
// (BOMItemLocation, logged in BOMAdjustmentsLocation).
//
// Every posting joins the caller's transaction (or runs in one of its own)
// and moves counters relatively: a counter is never read into the program
// and written back, a NULL counter counts as 0, and a missing stock row is
// created by the same statement (an upsert on the row's unique key), so
// every log row stands for a movement that happened. The user written into
// the logs is MainMod::CurrentUserName; the time comes from Clock.
#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace oe::stock {

// One SKU: style, body fabric, pillow fabric, misc.
struct Sku {
    qint64 ItemID = 0;
    qint64 Size1ID = 0;
    qint64 Size2ID = 0;
    qint64 ColorID = 0;
    bool operator==(const Sku&) const = default;
};

// The default location: units and scans without one count here.
constexpr qint64 DefaultLocationID = 10;
// The plant a per-plant posting goes to when the caller has none.
constexpr qint64 DefaultPlantID = 1;

// ---- Finished goods ----

// A movement of a SKU's counters at a location. A counter given (even 0)
// moves and writes its own Adjustments row (AdjQty or AdjAcFor); one not
// given stays as it is.
struct FinishedGoodsMove {
    Sku sku;
    qint64 LocationID = DefaultLocationID;
    std::optional<double> Quantity;
    std::optional<double> SpokenFor;
    QString Notes;
    // Adjustments.EnteredDate: the workstation's time, its date alone, the
    // screen's date or the server's time, as the writer's rule gives.
    QDateTime EnteredDate;
    QString EnteredBy;  // empty: the signed-in user
};
void PostFinishedGoods(Db& db, const FinishedGoodsMove& move);
// Many movements at once, in a few statements: each stock row is moved once
// by the sum of its movements (rows taken in key order, so two writers of
// the same rows never wait on each other crosswise), and every movement
// writes its own Adjustments rows, in the order given.
void PostFinishedGoods(Db& db, const std::vector<FinishedGoodsMove>& moves);

// A ProcessPartQty row (TimeStamp and TranDate are the server's clock).
struct PartQtyTransaction {
    QString TranType;
    qint64 LocationID = DefaultLocationID;
    qint64 PlantID = 0;
    Sku sku;
    double TranQty = 0;
    QString SN, RefNo, Line, Notes;
    QString EnteredBy;  // empty: the signed-in user
    // The server's clock as the caller read it in this action; when
    // invalid it is read at the posting.
    QDateTime ServerTime;
};
void LogPartQty(Db& db, const PartQtyTransaction& t);
// Many rows in a few statements.
void LogPartQty(Db& db, const std::vector<PartQtyTransaction>& transactions);

// A movement of the writers that also log ProcessPartQty (end of line,
// shipments, transfers, adjustments): the ProcessPartQty row, and the
// counters with their Adjustments rows unless ProcessPartQtyAutoServer
// leaves those to the posting server.
void PostPartQty(Db& db, const PartQtyTransaction& t, const FinishedGoodsMove& move);
// The movements of one action together, in a few statements whatever their
// number; a transaction row need not have a move of its own.
void PostPartQty(Db& db, const std::vector<PartQtyTransaction>& transactions, const std::vector<FinishedGoodsMove>& moves);

// Recomputes Quantity (units scanned in, not shipped, not deleted; a unit
// without a location counts at location 10) and SpokenFor (ordered minus
// shipped over the lines of orders neither 'Void' nor 'Closed') of every
// ItemLocation row, adds the rows that units in stock need, and sets a NULL
// OnOrder to 0. One transaction; postings of other workstations wait for
// it and then apply on top of its result.
void RebuildInventoryNumbers(Db& db);

// The fabric counterpart: while FabricRollInventoryLive is on, the on-hand
// Quantity of every material of a fabric category (name containing
// "Fabric") becomes the yards of its rolls in stock (received, not
// deleted, yards above 0), 0 for a fabric without such rolls. With the
// setting off it does nothing: cut entry keeps fabric stock then.
void RebuildInventoryNumbersFabric(Db& db);
void RebuildFabricInventoryNumbers(Db& db);

// ---- Raw materials, company-wide ----

// Reserve (or release) the materials of a SKU's detail and engineering
// bills for an order line going from oldQty to newQty.
void ReserveBOMComponents(Db& db, const Sku& sku, double oldQty, double newQty, const QString& note);
// Consume the materials of qty finished units: detail bill only.
void RelieveBOMComponents(Db& db, const Sku& sku, double qty, const QString& note);
// Consume the materials whose category name holds the word (detail bill)
// or begins with it (engineering bill).
void RelieveCutComponents(Db& db, const Sku& sku, double qty, const QString& note, const QString& categoryWord);
// Consume the materials of categories depleted at end of line, both bills.
void RelieveEOLComponents(Db& db, const Sku& sku, double qty, const QString& note);
// Add to a material's quantity on order; 0 does nothing.
void AddBOMOnOrder(Db& db, qint64 bomItemId, double qty, const QString& note);
// Move a quantity from on order to on hand; 0 does nothing.
void ReceiveBOMOnOrder(Db& db, qint64 bomItemId, double qty, const QString& note);
// Take a quantity from a material's on hand company-wide (a negative one
// puts it back), with its log row; 0 does nothing. On order, spoken for and
// the per-plant stock stay.
void PullBOMOnHand(Db& db, qint64 bomItemId, double qty, const QString& note);
// Take a quantity from a material's on hand and spoken for together (a
// negative one puts it back), logged as both; 0 does nothing. The per-plant
// stock stays.
void ConsumeBOMStock(Db& db, qint64 bomItemId, double qty, const QString& note);

// Recomputes SpokenFor (from open order lines through both bills, less what
// is cut) and OnOrder (from open purchase orders) of every material outside
// the fabric categories, and sets NULL SpokenFor and Quantity to 0. One
// transaction, as RebuildInventoryNumbers.
void RebuildBOMInventoryNumbers(Db& db);

// ---- Raw materials, per plant ----

void ReserveBOMComponentsAtLocation(Db& db, const Sku& sku, double oldQty, double newQty, const QString& note,
                                    qint64 plantId);
void RelieveEOLComponentsAtLocation(Db& db, const Sku& sku, double qty, const QString& note, qint64 plantId);
// Add to a material's on-order quantity at a plant; 0 does nothing.
void AddBOMLocationOnOrder(Db& db, qint64 bomItemId, double qty, const QString& note, qint64 plantId);
// Add both changes to a material's row at a plant; both 0 does nothing.
void AdjustBOMItemLocation(Db& db, qint64 bomItemId, double qtyChange, double onOrderChange, const QString& note,
                           qint64 plantId, qint64 reasonId);

} // namespace oe::stock
