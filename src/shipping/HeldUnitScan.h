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
};

struct HeldScanOutcome {
    qint16 Result = 0;  // ScanResult 1 to 7
    // The index into Lines of the line that took (+1) or gave back (-1) a
    // unit; -1 when no line changed.
    int Line = -1;
    int Change = 0;
    qint64 UnitID = 0;  // 0 for an item code or no unit
    // What becomes of the unit list: the unit added, or taken off.
    bool List = false, Unlist = false;
};

// Logs the scan (ShipScanLog, then ScanData_Shipper for a finished unit
// scanned with a badge number) and answers what the screen changes. A unit
// already listed is taken off (7), also when every line would then be
// complete.
HeldScanOutcome ScanHeldUnit(Db& db, const HeldScanInput& in);

} // namespace oe::shipping
