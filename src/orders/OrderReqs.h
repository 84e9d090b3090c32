#pragma once
// Order requisitions, written into OrderReqs and OrderReqItems by a program
// outside this one: the search of the requisition navigator, a
// requisition's lines, and the two ways a requisition is settled, each a
// conditional update of its status that only an open requisition passes.
#include "db/Database.h"
#include "runtime/Grid.h"
#include "runtime/GridFeed.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

namespace oe::reqs {

// The status of a requisition that can still be acted on (with its letter
// case), and the two it can move to.
inline const QString kOpen = QStringLiteral("Requisition");
inline const QString kDenied = QStringLiteral("Denied");
inline const QString kApproved = QStringLiteral("Approved");

// Columns of the requisition grid.
namespace ReqCol {
enum { OrderNumber, Customer, ReqDate, ReqDelDate, Status, Total, SaleType, Terms, Memo, ReqID, User, Count };
}

// The filters that are set; an empty text or no value leaves a filter off.
struct ReqFilters {
    QString Customer;      // the whole name
    QString Status;
    bool UseDates = false;
    QDate StartDate, EndDate;
    QString OrderNumber;   // found anywhere in the order number
    std::optional<qint64> SalesRep;
};

// The search, ordered by customer and requisition date, filling the grid a
// page at a time: its header row and one row per requisition.
std::unique_ptr<GridFeed> RequisitionSearchFeed(Db& db, const ReqFilters& f);
// The same search read whole.
void FillRequisitionGrid(Db& db, Grid& grid, const ReqFilters& f);
// The lines of one requisition by their item number.
void FillRequisitionLines(Db& db, Grid& grid, qint64 reqID);

// Whether the requisition is still open, as stored now.
bool RequisitionIsOpen(Db& db, qint64 reqID);

// Sets the requisition's status to Denied, or to Approved, only while it is
// still open; false when it was not (another station settled it first).
// Convert fills a new order from a requisition; the save that creates the
// order approves it.
bool DenyRequisition(Db& db, qint64 reqID);
bool ApproveRequisition(Db& db, qint64 reqID);

// The refusal of a requisition that is no longer open, at Convert and at
// the save of the order filled from it.
inline constexpr const char* ConvertRefusalText =
    "Selected Requisition cannot be converted, it is already Denied or Approved.";
inline constexpr const char* ConvertRefusalTitle = "Cannot Convert Requisition";

} // namespace oe::reqs
