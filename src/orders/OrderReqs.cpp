/*
 * Serves the requisition navigator: the search grid, one requisition's lines, and the open check
 * and settling of a requisition. RequisitionFeed gets its statement from sqlOf and its binds from
 * paramsOf. Both test the same filters, so every placeholder gets a value. StatementFeed then
 * pages the rows through headers, add and format, and FillRequisitionGrid reads the same feed
 * whole. Denying and approving go through settle, an UPDATE guarded by the same open condition as
 * RequisitionIsOpen.
 */
#include "orders/OrderReqs.h"

#include "runtime/GridRebuild.h"
#include "runtime/StatementFeed.h"

namespace oe::reqs {

namespace {

// Takes the first columns values of each row in order, and centres the columns once all rows are
// in.
void fill(Grid& grid, Query& q, int columns)
{
    while (q.next()) {
        QVariantList values;
        for (int i = 0; i < columns; ++i)
            values << q.value(i);
        grid.AddValues(values);
    }
    CentreGridColumns(grid);
}

// An open requisition, its status compared with its letter case: the
// column compares without it, REPLACE of its plain text with it.
const QString kIsOpen = QStringLiteral("ID = :id AND Status = :open AND REPLACE(CAST(Status AS TEXT), :open, '') = ''");

// The status moves only from open.
bool settle(Db& db, qint64 reqID, const QString& status)
{
    // Exactly one updated row is the only success. If another station has already moved the
    // status, 0 rows match and the call answers false. A stored "REQUISITION" may pass the column
    // comparison, but REPLACE leaves "REQUISITION" non-empty, so it is not treated as open.
    return db.exec(QStringLiteral("UPDATE OrderReqs SET Status = :to WHERE ") + kIsOpen,
                   {{":to", status}, {":id", reqID}, {":open", kOpen}}) == 1;
}

} // namespace

namespace {

// The search, read a page at a time in the engine's order.
class RequisitionFeed : public StatementFeed {
public:
    // Both helpers read the same filters once, at construction.
    RequisitionFeed(Db& db, const ReqFilters& f) : StatementFeed(db, {sqlOf(db, f), paramsOf(db, f)}) {}

protected:
    QStringList headers() const override
    {
        return {QStringLiteral("Order Number"), QStringLiteral("Customer"), QStringLiteral("Req Date"),
                QStringLiteral("Req. Del. Date"), QStringLiteral("Status"), QStringLiteral("Total"),
                QStringLiteral("Sale Type"), QStringLiteral("Terms"), QStringLiteral("Memo"),
                QStringLiteral("Req ID"), QStringLiteral("User")};
    }

    void add(const Query& q, GridPage& page) override
    {
        // The SELECT lists its eleven columns in the headers' order, so index i fills grid column
        // i.
        GridCells cells = freshCells(ReqCol::Count);
        for (int i = 0; i < ReqCol::Count; ++i)
            cells << q.value(i);
        put(page, std::move(cells));
    }

    void format(Grid& g) override
    {
        CentreGridColumns(g);
        // Only the Total column gets the money mask.
        g.setColFormat(ReqCol::Total, QStringLiteral("$#,###.##"));
    }

private:
    static QString sqlOf(Db& db, const ReqFilters& f)
    {
        QString sql = QStringLiteral("SELECT OrderNumber, Customer, ReqDate, ReqDelDate, Status, Total, SalesType, "
                                     "Terms, Memo, ID, EnteredBy FROM OrderReqs");
        QStringList where;
        if (!f.Customer.isEmpty())
            where << QStringLiteral("OrderReqs.Customer = :customer");
        if (!f.Status.isEmpty())
            where << QStringLiteral("Status = :status");
        // The dialect builds the date range over ReqDate, bound to :from and :to below.
        if (f.UseDates)
            where << db.dialect().midnightRange(QStringLiteral("ReqDate"), QStringLiteral(":from"), QStringLiteral(":to"));
        if (!f.OrderNumber.isEmpty())
            where << QStringLiteral("OrderNumber LIKE :number");
        // The test is whether SalesRep is set, not its value, so a set rep ID of 0 still filters.
        if (f.SalesRep)
            where << QStringLiteral("SalesRep = :rep");
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        // ID breaks ties between rows with the same customer and date, keeping their order stable
        // between searches.
        return sql + QStringLiteral(" ORDER BY Customer, ReqDate, ID");
    }

    static Params paramsOf(Db& db, const ReqFilters& f)
    {
        Params p;
        if (!f.Customer.isEmpty())
            p.push_back({":customer", f.Customer});
        if (!f.Status.isEmpty())
            p.push_back({":status", f.Status});
        if (f.UseDates) {
            p.push_back({":from", f.StartDate});
            p.push_back({":to", f.EndDate});
        }
        if (!f.OrderNumber.isEmpty())
            p.push_back({":number", db.dialect().containsPattern(f.OrderNumber)});
        if (f.SalesRep)
            p.push_back({":rep", *f.SalesRep});
        return p;
    }
};

} // namespace

std::unique_ptr<GridFeed> RequisitionSearchFeed(Db& db, const ReqFilters& f)
{
    return std::make_unique<RequisitionFeed>(db, f);
}

void FillRequisitionGrid(Db& db, Grid& grid, const ReqFilters& f)
{
    // The feed is a temporary that lives until FillGrid returns.
    FillGrid(grid, *RequisitionSearchFeed(db, f));
}

void FillRequisitionLines(Db& db, Grid& grid, qint64 reqID)
{
    StartGridRebuild(grid, {QStringLiteral("Item #"), QStringLiteral("Item"), QStringLiteral("Part No."),
                            QStringLiteral("Description"), QStringLiteral("Quantity"), QStringLiteral("Price Each"),
                            QStringLiteral("Price Ext."), QStringLiteral("Weight Each"), QStringLiteral("Weight Ext."),
                            QStringLiteral("Cubes Each"), QStringLiteral("Cubes Ext.")});
    Query q = db.prepare(QStringLiteral("SELECT ItemNumber, Item, ItemName, Description, Quantity, PriceEach, PriceExt, "
                                        "WeightEach, WeightExt, CubesEach, CubesExt FROM OrderReqItems "
                                        "WHERE ReqID = :id ORDER BY ItemNumber, ID"));
    q.bind(QStringLiteral(":id"), reqID).exec();
    // 11 is the number of selected columns and headers.
    fill(grid, q, 11);
    // Columns 5 and 6 are the prices, shown as money; columns 7 to 10, weights and cubes, get a
    // plain number mask.
    for (int c : {5, 6})
        grid.setColFormat(c, QStringLiteral("$#,###.##"));
    for (int c : {7, 8, 9, 10})
        grid.setColFormat(c, QStringLiteral("#,###.##"));
    FinishGridRebuild(grid);
}

bool RequisitionIsOpen(Db& db, qint64 reqID)
{
    // This reads the status without a lock, so settle checks it again in its own update.
    return db.one(QStringLiteral("SELECT 1 FROM OrderReqs WHERE ") + kIsOpen, {{":id", reqID}, {":open", kOpen}})
        .has_value();
}

bool DenyRequisition(Db& db, qint64 reqID) { return settle(db, reqID, kDenied); }
bool ApproveRequisition(Db& db, qint64 reqID) { return settle(db, reqID, kApproved); }

} // namespace oe::reqs
