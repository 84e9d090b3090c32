#pragma once
// The purchase order search of the navigator, the lines of one order, and
// the lists of the two purchase order print dialogs. Every filter is an
// exact comparison, bound.
#include "db/Database.h"

#include <QDate>
#include <QString>
#include <vector>

namespace oe {
class Grid;
}

namespace oe::purchasing {

struct PONavFilter {
    bool vendor = false;  // a vendor is chosen
    qint64 VendorID = 0;
    QString Status;  // empty: any
    bool PODate = false;
    QDate StartDate, EndDate;
    QString PONumber;  // exact; text that is no whole number finds nothing
    bool ReceiptDate = false;  // on the delivery date, ShipDate
    QDate ReceiptStartDate, ReceiptStopDate;
    bool NotApproved = false;  // POApproved 0 or NULL
};

namespace PONavCol {
enum : int { PONumber, Vendor, PODate, Delivery, ETA, TrackNo, Status, Total, Plant, Schedule, Approved, ApprovedDateBy, Count };
}
namespace POLineCol {
enum : int { Row, Item, VendorPN, Quantity, Received, PriceEach, PriceExt, PriceExpire, Count };
}

// The header row, then one row per order, by vendor name and ID; laid out
// (alignment, the Total format, the header fixed). Answers the orders found.
int FillPurchaseOrderNavGrid(Db& db, Grid& g, const PONavFilter& f);
// The lines of one order by line number; a line whose vendor price has no
// expiry (or that the order's vendor has no price for) is magenta.
void FillPurchaseOrderLinesGrid(Db& db, Grid& g, qint64 poId);

// The rows of the orders grid from..to (either order), split into the PO
// numbers whose "Approved" cell reads exactly "True" and those it does not.
struct ApprovalSplit {
    QStringList approved, refused;
};
ApprovalSplit SplitByApproval(const Grid& g, int from, int to);
// The message naming the refused orders (two blanks before each number).
QString NotApprovedListText(const QStringList& refused);
inline constexpr const char* NotApprovedText = "This PO has not been approved, it cannot be previewed or printed.";
inline constexpr const char* NotApprovedTitle = "PO Not Approved";

// ---- the print dialogs' lists

// One receipt: POID, its ReceiptDate as short date text and its PODateCount,
// the highest order first, then the latest date and the highest count.
struct ReceiptEntry {
    QString POID, ReceiptDate, PODateCount;
    QString text() const;  // "POID  -  date  -  count"
};
std::vector<ReceiptEntry> PurchaseOrderReceipts(Db& db);

// Every purchase order, the highest first, with "True" or "False" for its
// approval (NULL reads False).
struct POEntry {
    QString ID, Approved;
};
std::vector<POEntry> PurchaseOrderApprovals(Db& db);

} // namespace oe::purchasing
