#pragma once
// Taking one serial-numbered unit back off a saved shipment: the reverse of
// a unit scan for that one unit, in one transaction. The unit leaves the
// shipment only by a conditional update of its own row, so a unit never
// shipped, or one another workstation took off meanwhile, changes nothing.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QString>

namespace oe::shipping {

// The answers of a removal, as the removal window shows them.
namespace RemovalAnswer {
enum : int {
    Unknown = 0,          // not a unit code
    Removed = 1,
    NotOnOrder = 3,       // no line of the grid carries the unit
    InvalidItem = 5,      // not a unit number, no such unit, or a SKU ID missing
    NotOnShipment = 7,    // not shipped on this shipment (or taken off meanwhile)
    BadgeRequired = 9,    // a badge is required and none with an employee number came
    NotSaved = 99         // the shipment has no ID yet
};
}

// The screen's part of a removal.
struct RemovalInput {
    QString ShipmentID;  // empty while the shipment is not saved
    QString OrderID;
    bool CS = false;     // customer-service shipment: its units are ItemSNCS rows
    QString EmployeeID;  // from the last badge scan, or empty
    bool BadgeRequired = false;
    // Ship-from of the screen, used when the stored shipment has none.
    qint64 ShipFrom = 0;
};

struct RemovalOutcome {
    int Answer = RemovalAnswer::Unknown;
    qint64 UnitID = 0;
    int GridRow = -1;  // the line of the grid that carried the unit
};

// Takes the unit of the code (SN or CS and the unit's ID) off the shipment.
// Writes the scanner log row (not for an unsaved shipment), then, for a
// unit shipped on this shipment on a line of the grid: the unit's shipment
// fields reset, its shipper scan rows of this shipment marked removed (not
// on customer-service shipments), the shipment line and the order line less
// one, and one unit back into stock at the stored shipment's ship-from
// location, its reservation back at the order's location. The code is
// upper-cased in place. After the commit the grids follow: the unit leaves
// the serial list and its line's shipped, this-shipment, scanned and
// baseline counts go down by one.
RemovalOutcome RemoveUnit(Db& db, QString& code, const RemovalInput& in, Grid& items, Grid& itemsCopy, Grid& sn);

} // namespace oe::shipping
