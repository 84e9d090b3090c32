#include "orders/OrderNavigator.h"

#include "db/TextOrder.h"
#include "orders/OrderScheduleText.h"
#include "runtime/Format.h"
#include "runtime/GridFeed.h"
#include "runtime/GridRebuild.h"
#include "runtime/SharedProcs.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

namespace oe::orders {

namespace {

// The whole number a box holds; false for anything else.
bool wholeNumber(const QString& text, qint64* value)
{
    bool ok = false;
    *value = text.trimmed().toLongLong(&ok);
    return ok;
}

QString cell(const QVariant& v) { return CStr(v); }

bool blank(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

// The readiness of the orders listed (bound as :orders), one row per
// order with lines, in one grouped pass over their lines: NotReady is 1 when
// some pairing of a line with one of its schedule rows (a line without one
// pairs with nothing) neither has its scheduled quantity scanned nor lies
// on a stock line without pillow-no-cut, a NULL comparison counting as not
// ready; Short is 1 when some line's quantity (0 when NULL) differs from the
// serial-numbered units on that line's load lines. %1 and %2 are the
// conditions that keep the order lines and the load lines of those orders.
const char* const kReadiness =
    "SELECT OI.OrderID,"
    " MAX(CASE WHEN COALESCE(SI.Qty, OI.Quantity) = COALESCE(SI.QtyScanned, 0)"
    " OR (Lines.Name LIKE '%Stock%' AND COALESCE(SI.PillowNoCut, 0) = 0) THEN 0 ELSE 1 END),"
    " MAX(CASE WHEN COALESCE(OI.Quantity, 0) <> COALESCE(SN.Units, 0) THEN 1 ELSE 0 END)"
    " FROM OrderItems OI"
    " LEFT JOIN ScheduleItems SI ON OI.OrderID = SI.OrderID AND OI.Row = SI.OrderRow"
    " LEFT JOIN Lines ON SI.LineID = Lines.ID"
    " LEFT JOIN (SELECT LI.OrderID, LI.OrderRow, COUNT(ItemSN.ID) AS Units FROM LoadItems LI"
    " JOIN ItemSN ON ItemSN.LoadItemID = LI.ID WHERE %2 GROUP BY LI.OrderID, LI.OrderRow) SN"
    " ON SN.OrderID = OI.OrderID AND SN.OrderRow = OI.Row"
    " WHERE %1 GROUP BY OI.OrderID";

const QStringList kHeaders = {"Order No | ID", "Customer",     "Order Date",    "Ship Date",   "Production Date",
                              "Status",        "App. Status",  "Total",         "Sched Ship",  "Ship To",
                              "Ship To Phone", "Ship To Fax",  "Date Added",    "OrderID",     "Load ID",
                              "Plant Ticket",  "Sales Ack Email", "CIT Notes",  "SN Allocated", "Ship Label Format ID"};

const QStringList kLineHeaders = {"Row",      "Item",     "Description", "Ordered",  "Shipped", "Price Each",
                                  "Price Ext.", "Schedule", "Production",  "Cut Date", "Qty Cut"};

} // namespace

const QStringList& OrderStatusEntries()
{
    static const QStringList s = {"Open", "Partially Shipped", "Fully Shipped", "Partially Paid", "Paid", "Closed", "Void"};
    return s;
}

const QStringList& AppStatusEntries()
{
    static const QStringList s = {"Pending", "Approved", "Ship Hold", "Production Hold", "Held", "Rejected", "AmpTab", "EDI"};
    return s;
}

namespace {

// The conditions of the filters, their values bound through p.
QStringList searchConditions(const Dialect& d, const OrderNavigatorFilters& f, Params& p)
{
    QStringList where;
    if (f.CustomerID != 0) {
        where << QStringLiteral("Orders.CustomerID = :cust");
        p.push_back({":cust", f.CustomerID});
    }
    if (!f.Group.isEmpty()) {
        where << QStringLiteral("Customer.CustomerGroupField = :grp");
        p.push_back({":grp", f.Group});
    }
    if (!f.Statuses.isEmpty()) {
        where << d.inList(QStringLiteral("Orders.Status"), QStringLiteral(":statuses"), true);
        p.push_back({":statuses", QVariant::fromValue(SqlList::strings(f.Statuses))});
    }
    if (f.OrderDate) {
        where << d.midnightRange(QStringLiteral("Orders.OrderDate"), QStringLiteral(":start"), QStringLiteral(":end"));
        p.push_back({":start", f.StartDate});
        p.push_back({":end", f.EndDate});
    }
    if (f.ShipDate) {
        where << QStringLiteral("EXISTS (SELECT 1 FROM Shipment WHERE Shipment.OrderID = Orders.ID AND ") +
                     d.midnightRange(QStringLiteral("Shipment.ShipDate"), QStringLiteral(":shipStart"),
                                     QStringLiteral(":shipEnd")) +
                     QStringLiteral(")");
        p.push_back({":shipStart", f.StartDateShip});
        p.push_back({":shipEnd", f.EndDateShip});
    }
    const QString csLine = QStringLiteral("EXISTS (SELECT 1 FROM OrderItems CS JOIN Item ON CS.ItemID = Item.ID"
                                          " WHERE CS.OrderID = Orders.ID AND Item.NonInventory = 1)");
    if (f.HideCS)
        where << QStringLiteral("NOT ") + csLine;
    if (f.OnlyCS)
        where << csLine;
    if (!f.OrderNumber.isEmpty()) {
        where << QStringLiteral("Orders.OrderNumber LIKE :num");
        p.push_back({":num", d.containsPattern(f.OrderNumber)});
    }
    if (!f.OrderID.isEmpty()) {
        qint64 id = 0;
        if (wholeNumber(f.OrderID, &id)) {
            where << QStringLiteral("Orders.ID = :oid");
            p.push_back({":oid", id});
        } else {
            where << QStringLiteral("1 = 0");
        }
    }
    if (!f.State.isEmpty()) {
        where << QStringLiteral("Customer.ShipState = :state");
        p.push_back({":state", f.State});
    }
    if (f.SalesRepID != 0) {
        where << QStringLiteral("Orders.SalesRepID = :rep");
        p.push_back({":rep", f.SalesRepID});
    }
    if (f.LocationID != 0) {
        where << QStringLiteral("Orders.LocationID = :loc");
        p.push_back({":loc", f.LocationID});
    }
    if (!f.AppStatus.isEmpty()) {
        where << QStringLiteral("Orders.AppStatus = :app");
        p.push_back({":app", f.AppStatus});
    }
    if (f.TermsID != 0) {
        where << QStringLiteral("Orders.TermsID = :terms");
        p.push_back({":terms", f.TermsID});
    }
    if (!f.LoadID.isEmpty()) {
        qint64 id = 0;
        if (wholeNumber(f.LoadID, &id)) {
            where << QStringLiteral("Orders.ID IN (SELECT OrderID FROM LoadItems WHERE LoadID = :load)");
            p.push_back({":load", id});
        } else {
            where << QStringLiteral("1 = 0");
        }
    }
    return where;
}

// The columns of the search's statements, in their order.
enum OrderColumn {
    cID, cOrderNumber, cOrderDate, cShipDate, cRequestedShipDate, cStatus, cAppStatus, cTotal, cShipTo, cShipToAddress1,
    cShipToAddress2, cShipToCity, cShipToState, cShipToZip, cShipToPhone1, cShipToFax, cEnteredDate, cPlantTicket,
    cApprovedDate, cApprovedBy, cCustomerName, cSalesAckEmail, cShipLoadShipDate, cShipTime, cShipLoadLoadID,
    cShipLabelFormatID, cCustomerID, cColumns
};

// The statement of the orders the filters match among those `orders` (a
// condition on Orders and Customer) lets through; sorted in the
// navigator's order when `sorted`.
QString ordersSql(const QStringList& where, const QString& orders, bool sorted)
{
    QString sql = QStringLiteral(
        "SELECT Orders.ID, Orders.OrderNumber, Orders.OrderDate, Orders.ShipDate, Orders.RequestedShipDate,"
        " Orders.Status, Orders.AppStatus, Orders.Total, Orders.ShipTo, Orders.ShipToAddress1, Orders.ShipToAddress2,"
        " Orders.ShipToCity, Orders.ShipToState, Orders.ShipToZip, Orders.ShipToPhone1, Orders.ShipToFax,"
        " Orders.EnteredDate, Orders.PlantTicket, Orders.ApprovedDate, Orders.ApprovedBy,"
        " Customer.Name, Customer.SalesAckEmail, ShipLoad.ShipDate, ShipLoad.ShipTime, COALESCE(ShipLoad.LoadID, 0),"
        " COALESCE(Customer.ShipLabelFormatID, 0), Orders.CustomerID"
        " FROM Orders LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
        " LEFT JOIN ShipLoad ON Orders.ID = ShipLoad.OrderID WHERE ");
    sql += orders;
    for (const QString& w : where)
        sql += QStringLiteral(" AND ") + w;
    // Customers without a name first and orders without a date last, as the
    // original server sorted them.
    if (sorted)
        sql += QStringLiteral(" ORDER BY CASE WHEN Customer.Name IS NULL THEN 0 ELSE 1 END, Customer.Name,"
                              " CASE WHEN Orders.OrderDate IS NULL THEN 1 ELSE 0 END, Orders.OrderDate DESC,"
                              " CASE WHEN Orders.OrderNumber IS NULL THEN 0 ELSE 1 END, Orders.OrderNumber");
    return sql;
}

// An order's readiness: production (green) and allocation ("SN Allocated").
struct Readiness {
    bool ready = false;
    bool allocated = false;
};

// The readiness statement over the orders `orders` (a condition on the
// order ID, written with %1 for the column) lets through.
QString readinessSql(const QString& orders)
{
    return QString::fromLatin1(kReadiness).arg(QString(orders).replace(QLatin1String("%1"), QLatin1String("OI.OrderID")),
                                               QString(orders).replace(QLatin1String("%1"), QLatin1String("LI.OrderID")));
}

Readiness readinessAt(const Query& q) { return {q.value(1).toLongLong() == 0, q.value(2).toLongLong() == 0}; }

// The readiness of the orders, by ID; an order without lines is neither.
QHash<qint64, Readiness> readinessOf(Db& db, const QList<qint64>& orders)
{
    QHash<qint64, Readiness> out;
    if (orders.isEmpty())
        return out;
    Query q = db.prepare(readinessSql(db.dialect().inList(QStringLiteral("%1"), QStringLiteral(":orders"))));
    q.bind(QStringLiteral(":orders"), QVariant::fromValue(SqlList::ids(orders))).exec();
    out.reserve(orders.size());
    while (q.next())
        out.insert(q.value(0).toLongLong(), readinessAt(q));
    return out;
}

// A date or date-time as a number that sorts the latest first and no
// date last.
qint64 latestFirst(const QVariant& v)
{
    if (v.isNull())
        return std::numeric_limits<qint64>::max();
    constexpr qint64 kDay = 86400000;
    if (v.typeId() == QMetaType::QDate)
        return -v.toDate().toJulianDay() * kDay;
    // Read as written, without the time zone's rules.
    const QDateTime at = toDateTime(v);
    return -(at.date().toJulianDay() * kDay + at.time().msecsSinceStartOfDay());
}

// A listed order waiting for its readiness: the row's cells but the last
// two, and what puts it in order.
struct FoundOrder {
    qint64 id = 0;
    int nameRank = 0;
    bool held = false;
    bool numbered = false;        // it has an order number
    qint64 dated = 0;             // its date, latest first; undated last
    QString number;
    QString labelFormat;
    GridCells cells;
};

// The search. The orders of customers without a name (or without a
// customer) and those of the first few customers by name come at once,
// each sorted by the engine; one more statement then reads every other
// order found, a page's worth of rows at each call, then one grouped pass
// over the order lines gives their readiness, and once both are in they
// are put in order here and handed out a page at a time. Sorting every
// found row with all its columns costs the engines more than the rest of
// the search, and reading the orders a group of customers at a time costs
// several times one pass over them. Customers whose names the engine holds
// equal share one place, so their orders interleave by date as one
// statement sorting everything gives them.
class OrderFeed : public GridFeed {
public:
    OrderFeed(Db& db, const OrderNavigatorFilters& f) : db_(db)
    {
        where_ = searchConditions(db.dialect(), f, params_);
        customerId_ = f.CustomerID;
    }

protected:
    QStringList headers() const override { return kHeaders; }

    bool next(GridPage& page, int rows) override
    {
        if (!started_) {
            started_ = true;
            return first(page);
        }
        if (restToOpen_) {
            // Opened at the next call, so the first rows show without
            // waiting for the statement's first row.
            restToOpen_ = false;
            rest_.emplace(db_.prepare(ordersSql(where_, QStringLiteral("Customer.Name IS NOT NULL"), false)));
            rest_->bind(params_).exec();
        }
        if (rest_) {
            // The rest is read a page's worth at a time, so the window
            // answers while it comes; the orders read first are passed over.
            for (int n = 0; n < rows; ++n) {
                if (!rest_->next()) {
                    rest_.reset();
                    openReadiness();
                    break;
                }
                const int rank = rankOf(rest_->value(cCustomerID));
                if (rank > firstRank_)
                    take(*rest_, rank);
            }
            return true;
        }
        if (readiness_) {
            for (int n = 0; n < rows; ++n) {
                if (!readiness_->next()) {
                    readiness_.reset();
                    putInOrder();
                    break;
                }
                ready_.insert(readiness_->value(0).toLongLong(), readinessAt(*readiness_));
            }
            if (readiness_)
                return true;
        }
        for (int n = 0; n < rows && at_ < order_.size(); ++n) {
            FoundOrder& r = found_[order_[at_++]];
            add(page, r, ready_.value(r.id));
        }
        if (at_ < order_.size())
            return true;
        found_ = {};
        order_ = {};
        ready_ = {};
        return false;
    }

    void format(Grid& g) override
    {
        for (int c : {int(NavCol::OrderDate), int(NavCol::ShipDate), int(NavCol::ProductionDate)})
            g.setColDataType(c, GridDataType::Date);
        for (int c = 0; c <= NavCol::LoadID; ++c) {
            g.setColAlignment(c, GridAlign::Center);
            g.setFixedAlignment(c, GridAlign::Center);
        }
        g.setColFormat(NavCol::Total, QStringLiteral("$#,###.##"));
    }

private:
    // The first page: the orders of no named customer and of the first
    // customers by name, sorted by the engine, with their readiness; then
    // the statement of the rest is opened.
    bool first(GridPage& page)
    {
        readCustomers();
        size_t end = std::min(customers_.size(), kFirstCustomers);
        while (end > 0 && end < customers_.size() && customers_[end].second == customers_[end - 1].second)
            ++end;
        firstRank_ = end > 0 ? customers_[end - 1].second : 0;
        QList<qint64> ids;
        ids.reserve(qsizetype(end));
        for (size_t i = 0; i < end; ++i)
            ids << customers_[i].first;
        readSorted(QStringLiteral("Customer.Name IS NULL"), {}, page);
        if (!ids.isEmpty())
            readSorted(db_.dialect().inList(QStringLiteral("Orders.CustomerID"), QStringLiteral(":group")),
                       QVariant::fromValue(SqlList::ids(ids)), page);
        if (end == customers_.size())
            return false;
        // Named customers are found by their place in name order; any
        // other order was read above.
        for (const auto& [id, rank] : customers_) {
            if (id >= 0 && id < kDenseIds) {
                if (size_t(id) >= dense_.size())
                    dense_.resize(size_t(id) + 1, 0);
                dense_[size_t(id)] = rank;
            } else {
                sparse_.insert(id, rank);
            }
        }
        customers_ = {};
        restToOpen_ = true;
        return true;
    }

    // The named customers the search may list, in the engine's name order,
    // each with its place in that order (names the engine holds equal share
    // one).
    void readCustomers()
    {
        QString sql = QStringLiteral("SELECT ID, Name FROM Customer WHERE Name IS NOT NULL");
        Params p;
        if (customerId_ != 0) {
            sql += QStringLiteral(" AND ID = :cust");
            p.push_back({":cust", customerId_});
        } else if (!where_.isEmpty()) {
            // A filtered search reads the customers of the orders it finds
            // rather than every customer.
            sql += QStringLiteral(" AND ID IN (SELECT Orders.CustomerID FROM Orders LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                                  " WHERE ") + where_.join(QStringLiteral(" AND ")) + u')';
            p = params_;
        }
        sql += QStringLiteral(" ORDER BY Name");
        Query q = db_.prepare(sql);
        q.bind(p).exec();
        QString last;
        int rank = 0;
        while (q.next()) {
            QString name = q.value(1).toString();
            if (rank == 0 || CompareColumnText(name, last) != 0)
                ++rank;
            customers_.emplace_back(q.value(0).toLongLong(), rank);
            last = std::move(name);
        }
    }

    // The place of a named customer; 0 for any other.
    int rankOf(const QVariant& customer) const
    {
        if (customer.isNull())
            return 0;
        const qint64 id = customer.toLongLong();
        if (id >= 0 && id < kDenseIds)
            return size_t(id) < dense_.size() ? dense_[size_t(id)] : 0;
        return sparse_.value(id, 0);
    }

    // Reads the orders `orders` lets through, sorted by the engine, and
    // their readiness, and adds their rows.
    void readSorted(const QString& orders, const QVariant& group, GridPage& page)
    {
        Params p = params_;
        if (group.isValid())
            p.push_back({":group", group});
        QList<qint64> ids;
        {
            Query q = db_.prepare(ordersSql(where_, orders, true));
            q.bind(p).exec();
            while (q.next()) {
                take(q, 0);
                if (ids.isEmpty() || ids.back() != found_.back().id)
                    ids << found_.back().id;
            }
        }
        const QHash<qint64, Readiness> readiness = readinessOf(db_, ids);
        for (FoundOrder& r : found_)
            add(page, r, readiness.value(r.id));
        found_.clear();
    }

    // Keeps the row q stands on.
    void take(const Query& q, int nameRank)
    {
        QVariant v[cColumns];
        for (int i = 0; i < cColumns; ++i)
            v[i] = q.value(i);
        FoundOrder& r = found_.emplace_back();
        r.id = v[cID].toLongLong();
        r.nameRank = nameRank;
        r.numbered = !v[cOrderNumber].isNull();
        r.number = v[cOrderNumber].toString();
        r.dated = latestFirst(v[cOrderDate]);
        GridCells& cells = r.cells;
        // Rows are much alike: room for the last row's text and some more.
        cells.reserve(lastLength_ + lastLength_ / 4 + 16, NavCol::Count);
        const QString id = CStr(v[cID]);
        QString first = r.number;
        first += QStringLiteral(" | ");
        first += id;
        cells << first << v[cCustomerName] << v[cOrderDate] << v[cShipDate] << v[cRequestedShipDate] << v[cStatus]
              << v[cAppStatus] << v[cTotal];
        cells << (v[cShipLoadShipDate].isNull()
                      ? QString()
                      : Format(toDate(v[cShipLoadShipDate]), QStringLiteral("mm/dd/yy")) + u' ' + CStr(v[cShipTime]));
        QString shipTo = CStr(v[cShipTo]) + QStringLiteral(", ") + CStr(v[cShipToAddress1]) + QStringLiteral(", ");
        if (!blank(v[cShipToAddress2]))
            shipTo += CStr(v[cShipToAddress2]) + QStringLiteral(", ");
        shipTo += CStr(v[cShipToCity]) + QStringLiteral(", ") + CStr(v[cShipToState]) + u' ' + CStr(v[cShipToZip]);
        cells << shipTo << v[cShipToPhone1] << v[cShipToFax] << v[cEnteredDate] << id << v[cShipLoadLoadID]
              << v[cPlantTicket] << v[cSalesAckEmail];
        cells << (v[cApprovedDate].isNull() ? QString()
                                            : CStr(v[cApprovedDate]) + QStringLiteral(" - ") + CStr(v[cApprovedBy]));
        r.labelFormat = CStr(v[cShipLabelFormatID]);
        const QString app = v[cAppStatus].toString();
        r.held = app == QLatin1String("Production Hold") || app == QLatin1String("Held");
        lastLength_ = cells.length() + 8;
    }

    // Adds an order's row, its last two cells and its colour now known.
    static void add(GridPage& page, FoundOrder& r, Readiness flags)
    {
        r.cells << (flags.allocated ? QLatin1StringView("YES") : QLatin1StringView("No")) << r.labelFormat;
        page.add(std::move(r.cells), r.held ? kRed : flags.ready ? kGreen : NoColor);
    }

    // The one grouped pass over the lines of the orders the search finds.
    void openReadiness()
    {
        ready_.reserve(qsizetype(found_.size()));
        if (where_.isEmpty()) {
            readiness_.emplace(db_.prepare(readinessSql(QStringLiteral("1 = 1"))));
            readiness_->exec();
            return;
        }
        // A filtered search names the orders it found: given the filters
        // instead, PostgreSQL may read every order line to find theirs.
        QList<qint64> ids;
        ids.reserve(qsizetype(found_.size()));
        for (const FoundOrder& r : found_)
            if (ids.isEmpty() || ids.back() != r.id)
                ids << r.id;
        readiness_.emplace(db_.prepare(readinessSql(db_.dialect().inList(QStringLiteral("%1"), QStringLiteral(":orders")))));
        readiness_->bind(QStringLiteral(":orders"), QVariant::fromValue(SqlList::ids(ids))).exec();
    }

    void putInOrder()
    {
        order_.resize(found_.size());
        std::iota(order_.begin(), order_.end(), size_t(0));
        std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
            const FoundOrder& x = found_[a];
            const FoundOrder& y = found_[b];
            if (x.nameRank != y.nameRank)
                return x.nameRank < y.nameRank;
            if (x.dated != y.dated)
                return x.dated < y.dated;
            if (x.numbered != y.numbered)
                return !x.numbered;
            return CompareColumnText(x.number, y.number) < 0;
        });
        at_ = 0;
    }

    // Customers read with the first rows, besides those without a name.
    static constexpr size_t kFirstCustomers = 64;
    // IDs below this are looked up in a table (IDs are numbered from 1);
    // any others in a hash.
    static constexpr qint64 kDenseIds = 1 << 22;
    Db& db_;
    Params params_;
    QStringList where_;
    qint64 customerId_ = 0;
    bool started_ = false;
    std::vector<std::pair<qint64, int>> customers_;  // ID and place, in name order, until the rest is opened
    std::vector<int> dense_;
    QHash<qint64, int> sparse_;
    int firstRank_ = 0;                  // the place of the last customer read first
    bool restToOpen_ = false;
    std::optional<Query> rest_;          // the rest of the orders, while they are read
    std::optional<Query> readiness_;     // their readiness, while it is read
    QHash<qint64, Readiness> ready_;
    std::vector<FoundOrder> found_;
    std::vector<size_t> order_;
    size_t at_ = 0;                      // the next of order_ to hand out
    qsizetype lastLength_ = 0;
};

} // namespace

std::unique_ptr<GridFeed> OrderSearchFeed(Db& db, const OrderNavigatorFilters& f)
{
    return std::make_unique<OrderFeed>(db, f);
}

int FillOrderGrid(Db& db, Grid& g, const OrderNavigatorFilters& f)
{
    OrderFeed feed(db, f);
    return int(FillGrid(g, feed));
}

void FillOrderLines(Db& db, Grid& g, qint64 orderId)
{
    // Each line with its latest schedule row off the stock lines (an
    // undated row after the dated ones) and that row's latest cut date.
    Query q = db.prepare(QStringLiteral(
        "SELECT OI.Row, OI.ItemName, OI.ItemDescription, OI.Size1, OI.Size2, OI.Color, OI.Quantity, OI.Shipped,"
        " OI.PriceEach, OI.PriceExt, SI.ID AS SIID, COALESCE(SI.QtyScanned, 0) AS QtyScanned, Cut.CutDate, SI.QtyCut,"
        " CASE WHEN SI.Qty IS NULL THEN OI.Quantity ELSE SI.Qty END AS SchedQty,"
        " COALESCE(SI.PillowNoCut, 0) AS PillowNoCut"
        " FROM OrderItems OI LEFT JOIN"
        " (SELECT s.* FROM (SELECT SI.ID, SI.OrderID, SI.OrderRow, SI.Qty, SI.QtyScanned, SI.QtyCut, SI.PillowNoCut,"
        " ROW_NUMBER() OVER (PARTITION BY SI.OrderID, SI.OrderRow ORDER BY"
        " CASE WHEN Schedule.ScheduleDate IS NULL THEN 1 ELSE 0 END, Schedule.ScheduleDate DESC) AS rk"
        " FROM ScheduleItems SI LEFT JOIN Schedule ON SI.SchedID = Schedule.ID LEFT JOIN Lines ON SI.LineID = Lines.ID"
        " WHERE SI.OrderID = :id AND Lines.Name NOT LIKE '%Stock%') s WHERE s.rk = 1) SI"
        " ON OI.OrderID = SI.OrderID AND OI.Row = SI.OrderRow"
        " LEFT JOIN (SELECT SIID, MAX(CutDate) AS CutDate FROM ScheduleCutDetail GROUP BY SIID) Cut ON SI.ID = Cut.SIID"
        " WHERE OI.OrderID = :id ORDER BY OI.Row"));
    q.bind(QStringLiteral(":id"), orderId).exec();
    struct Line {
        QStringList cells;
        qint64 row;
        bool scheduled;
        double schedQty, scanned;
        bool pillowNoCut;
    };
    std::vector<Line> lines;
    QList<OrderLineKey> keys;
    while (q.next()) {
        Line l;
        l.row = q.value("Row").toLongLong();
        l.cells << cell(q.value("Row")) << cell(q.value("ItemName"))
                << cell(q.value("ItemDescription")) + QStringLiteral("  (") + cell(q.value("Size1")) + u'/' +
                       cell(q.value("Size2")) + u'/' + cell(q.value("Color")) + u')'
                << cell(q.value("Quantity")) << cell(q.value("Shipped")) << cell(q.value("PriceEach"))
                << cell(q.value("PriceExt")) << QString() << cell(q.value("QtyScanned")) << cell(q.value("CutDate"))
                << cell(q.value("QtyCut"));
        l.scheduled = !q.value("SIID").isNull();
        l.schedQty = ToDouble(cell(q.value("SchedQty")));
        l.scanned = ToDouble(cell(q.value("QtyScanned")));
        l.pillowNoCut = ToDouble(cell(q.value("PillowNoCut"))) != 0;
        keys << OrderLineKey{orderId, l.row};
        lines.push_back(std::move(l));
    }
    const QHash<OrderLineKey, QString> schedules = OrderRowScheduleTexts(db, keys);

    StartGridRebuild(g, kLineHeaders);
    for (Line& l : lines) {
        const QString schedule = schedules.value({orderId, l.row});
        l.cells[LineCol::Schedule] = schedule;
        g.AddCells(l.cells);
        const int row = g.Rows() - 1;
        VbColor colour = NoColor;
        if ((!l.pillowNoCut && l.scanned == l.schedQty) || (!schedule.isEmpty() && !l.scheduled && l.schedQty > 0))
            colour = kGreen;
        else if (l.pillowNoCut && l.scanned == l.schedQty)
            colour = kLightYellow;
        if (colour != NoColor)
            g.setCellBackColor(row, 0, row, LineCol::Count - 1, colour);
    }
    for (int c = 0; c <= LineCol::Production; ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    g.setColFormat(LineCol::PriceEach, QStringLiteral("$#,###.##"));
    g.setColFormat(LineCol::PriceExt, QStringLiteral("$#,###.##"));
    FinishGridRebuild(g);
}

QString LineItemsCaption(const Grid& orders, int row)
{
    return QStringLiteral("Order ") + orders.TextMatrix(row, NavCol::OrderNo) + QStringLiteral(" Line Items");
}

int CurrentOrderRow(const Grid& g)
{
    const int r = g.Row();
    return r >= 1 && r < g.Rows() ? r : 0;
}

QList<int> SelectedOrderRows(const Grid& g)
{
    QList<int> rows;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.IsSelected(r))
            rows << r;
    return rows;
}

QList<int> SelectedOrderBlock(const Grid& g)
{
    QList<int> rows;
    const int from = std::max(1, std::min(g.Row(), g.RowSel()));
    const int to = std::min(g.Rows() - 1, std::max(g.Row(), g.RowSel()));
    for (int r = from; r <= to; ++r)
        rows << r;
    return rows;
}

QList<int> AllOrderRows(const Grid& g)
{
    QList<int> rows;
    for (int r = 1; r < g.Rows(); ++r)
        rows << r;
    return rows;
}

QStringList OrderIDsOf(const Grid& g, const QList<int>& rows)
{
    QStringList ids;
    for (int r : rows)
        ids << g.TextMatrix(r, NavCol::OrderID);
    return ids;
}

ShipLabelSplit SplitShipLabelOrders(const Grid& g, const QList<int>& rows)
{
    QStringList report, raw;
    for (int r : rows) {
        const QString id = g.TextMatrix(r, NavCol::OrderID);
        if (Val(g.TextMatrix(r, NavCol::ShipLabelFormatID)) > 0)
            raw << id;
        else
            report << id;
    }
    return {report.join(u','), raw.join(u',')};
}

QString StatusListText(const QStringList& statuses)
{
    QStringList quoted;
    for (const QString& s : statuses)
        quoted << u'\'' + s + u'\'';
    return quoted.join(u',');
}

QVariantList SearchReportArgs(const SearchReportFilters& f)
{
    return {f.CustomerID, f.OrderNumber,  StatusListText(f.Statuses), f.State,  int(f.OrderDate ? 1 : 0),
            f.StartDate,  f.EndDate,      f.SalesRepID,               f.LocationID, f.HideCS,
            f.OnlyCS,     f.AppStatus,    false,                      f.Group,  f.OrderID};
}

QVariantList ShortReportArgs(const SearchReportFilters& f, bool byRep)
{
    const QVariantList a = SearchReportArgs(f);
    // Arguments 1 to 9, the order ID, the CS flags, by-rep, the approval
    // status, the CIT-only flag and the group.
    QVariantList out = a.mid(0, 9);
    out << a[14] << a[9] << a[10] << byRep << a[11] << a[12] << a[13];
    return out;
}

} // namespace oe::orders
