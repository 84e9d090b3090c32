#pragma once
// Unit scans held on the screen until the save: a scanned unit or item is
// counted onto the first order line of its SKU with room and listed on the
// screen; the same unit scanned again is taken off. Nothing of the unit,
// the order or the stock is written here, only the scan logs; the save
// links the listed units and posts the quantities.
#include "db/Database.h"
#include "shipping/UnitScan.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace oe::shipping {

struct HeldScanInput {
    QString Code;                  // as scanned
    QString EmployeeID;            // the badge's text, or empty
    QString ShipmentID, OrderID;   // the screen's boxes (empty before the first save)
    bool CustomerService = false;  // units are ItemSNCS rows
    bool EditMode = false;
    std::vector<ScanLine> Lines;   // the lines grid with its baseline
    QList<qint64> Listed;          // the units listed on the screen
    QString ComputerName;
    // A listed unit is taken off only the line its row records (ShipmentRow);
    // a recorded line of 0 matches no line.
    bool ByRecordedLine = false;
    // Asked at each line that matches a unit or item not yet listed, before
    // the line's room is looked at; false ends the walk there with
    // ScanLabelInvalid, and no later line takes the unit.
    std::function<bool(const ScanLine&)> LineGate;
};

struct HeldScanOutcome {
    qint16 Result = 0;  // ScanResult 1 to 7, or 8 when the line gate refused
    // The index into Lines of the line that took (+1) or gave back (-1) a
    // unit; -1 when no line changed.
    int Line = -1;
    int Change = 0;
    qint64 UnitID = 0;  // 0 for an item code or no unit
    // What becomes of the unit list: the unit added, or taken off.
    bool List = false, Unlist = false;
};

// What the scan comes to, read from the unit and the lines alone: nothing
// is logged or written.
HeldScanOutcome JudgeHeldScan(Db& db, const HeldScanInput& in);

// Logs the scan (ShipScanLog, then ScanData_Shipper for a finished unit
// scanned with a badge number) and answers what the screen changes. A unit
// already listed is taken off (7), also when every line would then be
// complete.
HeldScanOutcome ScanHeldUnit(Db& db, const HeldScanInput& in);

// The shipper's record of a finished unit scanned with a badge
// (ScanData_Shipper), and the marking of all of a unit's records as removed
// when it is scanned off again.
struct ShipperScan {
    qint64 UnitID = 0, EmployeeID = 0, OrderID = 0, ShipmentID = 0;
    QString ComputerName;
    std::optional<qint64> Row;  // the order line, where the scan knows it
    std::optional<QString> CustomerSNLabel;  // the customer serial label scanned with the unit
};
void RecordShipperScan(Db& db, const ShipperScan& s);
void MarkShipperScansRemoved(Db& db, qint64 unitId);

} // namespace oe::shipping
