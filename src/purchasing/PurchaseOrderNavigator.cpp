/*
 * Fills the navigator's purchase order grids and builds the lists behind the purchase order print
 * dialogs. FillPurchaseOrderNavGrid turns a PONavFilter into bound WHERE clauses and writes one
 * grid row per order. FillPurchaseOrderLinesGrid shows the lines of one order. SplitByApproval
 * later reads the "Approved" column back from the orders grid, so its text must stay exactly what
 * flagCell writes. addHeader and layout reset and finish each grid around the rows that are added.
 */
#include "purchasing/PurchaseOrderNavigator.h"

#include "runtime/Format.h"
#include "runtime/Grid.h"

namespace oe::purchasing {

namespace {

constexpr VbColor Magenta = RGB(255, 0, 255);

// A NULL date gives an empty cell instead of a formatted date.
QString dateCell(const QVariant& v) { return v.isNull() ? QString() : CStr(QVariant(toDate(v))); }
// Any non-zero value reads "True" and zero reads "False". SplitByApproval and the print dialogs
// compare against this exact text.
QString flagCell(const QVariant& v) { return v.isNull() ? QString() : (v.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False")); }

void addHeader(Grid& g, const QStringList& headers)
{
    // Fixed rows are cleared first so the header can be added as an ordinary row; layout fixes it
    // afterwards.
    g.setRows(0);
    g.setFixedRows(0);
    g.setCols(int(headers.size()));
    g.AddCells(headers);
}

// Only columns 0 to centred-1 are centred. With PONavCol::Approved these are the columns before
// Approved, and with POLineCol::PriceExpire the columns before PriceExpire.
void layout(Grid& g, int centred)
{
    for (int c = 0; c < centred; ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    g.AutoSize(0, g.Cols() - 1);
    g.setFixedRows(1);
}

} // namespace

int FillPurchaseOrderNavGrid(Db& db, Grid& g, const PONavFilter& f)
{
    QStringList where;
    Params p;
    // Each active filter adds one clause and its bound values. The clauses are joined with AND, so
    // a filter with nothing set lists every order.
    if (f.vendor) {
        where << QStringLiteral("PurchaseOrder.VendorID = :v");
        p.push_back({":v", f.VendorID});
    }
    if (!f.Status.isEmpty()) {
        where << QStringLiteral("PurchaseOrder.Status = :st");
        p.push_back({":st", f.Status});
    }
    if (f.PODate) {
        where << QStringLiteral("PurchaseOrder.PODate >= :pd1 AND PurchaseOrder.PODate <= :pd2");
        p.push_back({":pd1", f.StartDate});
        p.push_back({":pd2", f.EndDate});
    }
    if (!f.PONumber.isEmpty()) {
        double n = 0;
        // "123" binds ID 123. "12.5" or "abc" binds -1, so the filter still applies instead of
        // being dropped.
        const bool whole = ParsePlainNumber(f.PONumber.trimmed(), &n) && n == qint64(n);
        where << QStringLiteral("PurchaseOrder.ID = :id");
        p.push_back({":id", whole ? qint64(n) : qint64(-1)});
    }
    if (f.ReceiptDate) {
        where << QStringLiteral("PurchaseOrder.ShipDate >= :sd1 AND PurchaseOrder.ShipDate <= :sd2");
        p.push_back({":sd1", f.ReceiptStartDate});
        p.push_back({":sd2", f.ReceiptStopDate});
    }
    // COALESCE makes a NULL approval count as not approved.
    if (f.NotApproved)
        where << QStringLiteral("COALESCE(PurchaseOrder.POApproved, 0) = 0");
    QString sql = QStringLiteral(
        "SELECT PurchaseOrder.ID, Vendor.Name AS VendorName, PurchaseOrder.PODate, PurchaseOrder.ShipDate, PurchaseOrder.ETA, "
        "PurchaseOrder.TrackNumber, PurchaseOrder.Status, PurchaseOrder.Total, Plants.Name AS PlantName, PurchaseOrder.Schedule, "
        "PurchaseOrder.POApproved, PurchaseOrder.POApprovedBy, PurchaseOrder.POApprovedDate FROM PurchaseOrder "
        "LEFT JOIN Vendor ON PurchaseOrder.VendorID = Vendor.ID LEFT JOIN Plants ON PurchaseOrder.PlantID = Plants.ID");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Orders are grouped by vendor name through the LEFT JOIN, so an order with no matching vendor
    // sorts under a NULL name.
    sql += QStringLiteral(" ORDER BY Vendor.Name, PurchaseOrder.ID");

    // Redraw stays off while rows are added and is turned back on after layout.
    g.setRedraw(false);
    addHeader(g, {QStringLiteral("PO Number"), QStringLiteral("Vendor"), QStringLiteral("PO Date"), QStringLiteral("Delivery"),
                  QStringLiteral("ETA"), QStringLiteral("Track #"), QStringLiteral("Status"), QStringLiteral("Total"),
                  QStringLiteral("Plant"), QStringLiteral("Schedule"), QStringLiteral("Approved"),
                  QStringLiteral("Approved Date/By")});
    int found = 0;
    for (const Row& r : db.all(sql, p)) {
        const QVariant approvedAt = r.value(12);
        // The cell order must match the header and PONavCol. The last cell joins the approver and
        // the time as "by - date", and reads " - " alone when both are NULL.
        g.AddCells({CStr(r.value(0)), CStr(r.value(1)), dateCell(r.value(2)), dateCell(r.value(3)), CStr(r.value(4)),
                    CStr(r.value(5)), CStr(r.value(6)), r.value(7).isNull() ? QString() : CStr(r.value(7).toDouble()),
                    CStr(r.value(8)), CStr(r.value(9)), flagCell(r.value(10)),
                    CStr(r.value(11)) + QStringLiteral(" - ") +
                        (approvedAt.isNull() ? QString() : CStr(QVariant(toDateTime(approvedAt))))});
        ++found;
    }
    // The Total column gets a currency format; its cells hold plain numbers from CStr.
    g.setColFormat(PONavCol::Total, QStringLiteral("$#,###.##"));
    layout(g, PONavCol::Approved);
    g.setRedraw(true);
    return found;
}

void FillPurchaseOrderLinesGrid(Db& db, Grid& g, qint64 poId)
{
    g.setRedraw(false);
    addHeader(g, {QStringLiteral("#"), QStringLiteral("Item"), QStringLiteral("Vendor Part No."), QStringLiteral("Quantity"),
                  QStringLiteral("Received"), QStringLiteral("Price Each"), QStringLiteral("Price Ext."),
                  QStringLiteral("Price Expire")});
    const std::vector<Row> rows = db.all(
        QStringLiteral("SELECT i.Row, i.ItemName, i.VendorPartNumber, i.Quantity, i.Received, i.PriceEach, i.PriceExt, v.PriceExpire "
                       "FROM PurchaseOrderItems i LEFT JOIN PurchaseOrder p ON i.POID = p.ID "
                       "LEFT JOIN BOMItemVendor v ON i.ItemID = v.BOMItemID AND p.VendorID = v.VendorID "
                       "WHERE i.POID = :po ORDER BY i.Row"),
        {{":po", poId}});
    for (const Row& r : rows) {
        // Numeric columns go through double; a NULL stays an empty cell.
        const auto num = [&](int i) { return r.value(i).isNull() ? QString() : CStr(r.value(i).toDouble()); };
        g.AddCells({num(0), CStr(r.value(1)), CStr(r.value(2)), num(3), num(4), num(5), num(6), dateCell(r.value(7))});
        // A NULL PriceExpire comes both from a price with no expiry and from a missing
        // BOMItemVendor row for the order's vendor. Either way the whole new row is painted
        // magenta.
        if (r.value(7).isNull())
            g.setCellBackColor(g.Rows() - 1, 0, g.Rows() - 1, POLineCol::Count - 1, Magenta);
    }
    g.setColFormat(POLineCol::PriceEach, QStringLiteral("$#,###.#####"));
    g.setColFormat(POLineCol::PriceExt, QStringLiteral("$#,###.#####"));
    layout(g, POLineCol::PriceExpire);
    g.setRedraw(true);
}

ApprovalSplit SplitByApproval(const Grid& g, int from, int to)
{
    ApprovalSplit out;
    // The range is normalised: from 5 to 2 walks rows 2 to 5. It starts no lower than 1 to skip
    // the header and stops at the last grid row.
    for (int r = std::max(std::min(from, to), 1); r <= std::max(from, to) && r < g.Rows(); ++r)
        (g.TextMatrix(r, PONavCol::Approved) == QLatin1String("True") ? out.approved : out.refused)
            << g.TextMatrix(r, PONavCol::PONumber);
    return out;
}

QString NotApprovedListText(const QStringList& refused)
{
    // Each refused number is appended after two blanks, so "12" and "15" give "...Approved:   12
    // 15".
    QString text = QStringLiteral("The following PO's were not printed because they are not Approved: ");
    for (const QString& id : refused)
        text += QStringLiteral("  ") + id;
    return text;
}

QString ReceiptEntry::text() const { return POID + QStringLiteral("  -  ") + ReceiptDate + QStringLiteral("  -  ") + PODateCount; }

std::vector<ReceiptEntry> PurchaseOrderReceipts(Db& db)
{
    std::vector<ReceiptEntry> out;
    // DISTINCT collapses the history rows of one receipt, one per line, into a single entry.
    for (const Row& r : db.all(QStringLiteral("SELECT DISTINCT POID, ReceiptDate, PODateCount FROM PurchaseOrderReceiptHistory "
                                              "ORDER BY POID DESC, ReceiptDate DESC, PODateCount DESC")))
        out.push_back({CStr(r.value(0)), r.value(1).isNull() ? QString() : Format(toDate(r.value(1)), QStringLiteral("Short Date")),
                       CStr(r.value(2))});
    return out;
}

std::vector<POEntry> PurchaseOrderApprovals(Db& db)
{
    std::vector<POEntry> out;
    // A NULL approval reads as 0 and so shows "False".
    for (const Row& r : db.all(QStringLiteral("SELECT ID, COALESCE(POApproved, 0) FROM PurchaseOrder ORDER BY ID DESC")))
        out.push_back({CStr(r.value(0)), r.value(1).toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False")});
    return out;
}

} // namespace oe::purchasing
