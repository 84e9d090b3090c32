#include "production/OpenOrderLines.h"

#include "db/TextOrder.h"
#include "production/ScheduleGrid.h"
#include "runtime/Format.h"
#include "runtime/GridRebuild.h"
#include "runtime/SortedRest.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <numeric>

namespace oe {

namespace {

const char* const kHeaders[OrderCol::Count] = {
    "Status",  "OrderID",       "Customer", "Order Number", "Ord. Date", "Req. Ship/Delivery", "Row",     "Item",
    "ItemID",  "Body Fabric",   "Size1ID",  "Pillow Fabric", "Size2ID",  "Misc",               "ColorID", "Ordered",
    "Shipped", "Open",          "UnSched",  "Sched",         "Info",     "App. Status"};

// Red: the order is held from production.
constexpr VbColor kHeldRed = RGB(255, 0, 0);

// An ID not given, put before every other.
constexpr qint64 kNone = std::numeric_limits<qint64>::min();

// Small numbers kept by ID for IDs known beforehand: in a table by ID when
// the IDs fill enough of their span (IDs are handed out in order, so the
// orders and customers the view lists mostly do; the open orders' IDs fill
// a fifth of theirs), in a hash otherwise. The table takes at most 128
// bytes an ID, less than what the view keeps of an order.
class ById {
public:
    static constexpr int kNotGiven = std::numeric_limits<int>::min();
    ById() = default;
    // Each of `ids` (they may repeat) holds `initial`.
    ById(const std::vector<qint64>& ids, int initial)
    {
        if (ids.empty())
            return;
        const auto [least, greatest] = std::minmax_element(ids.begin(), ids.end());
        const quint64 span = quint64(*greatest) - quint64(*least);
        if (span < 32 * quint64(ids.size()) + 4096) {
            least_ = *least;
            table_.assign(size_t(span) + 1, kNotGiven);
            for (qint64 id : ids)
                table_[size_t(quint64(id) - quint64(least_))] = initial;
        } else {
            hashed_ = true;
            hash_.reserve(qsizetype(ids.size()));
            for (qint64 id : ids)
                hash_.insert(id, initial);
        }
    }
    // What `id` holds; kNotGiven for an ID not given at the start.
    int value(qint64 id) const
    {
        if (hashed_)
            return hash_.value(id, kNotGiven);
        const quint64 at = quint64(id) - quint64(least_);
        return at < table_.size() ? table_[size_t(at)] : kNotGiven;
    }
    // Sets what an ID given at the start holds.
    void set(qint64 id, int v)
    {
        if (hashed_)
            hash_.insert(id, v);
        else
            table_[size_t(quint64(id) - quint64(least_))] = v;
    }

private:
    bool hashed_ = false;
    qint64 least_ = 0;
    std::vector<int> table_;
    QHash<qint64, int> hash_;
};

// The conditions on the order itself, as the filter asks, but for its
// status.
QString filterConditions(const OpenOrderFilter& f)
{
    QString sql;
    if (f.customerId != 0)
        sql += QStringLiteral(" AND o.CustomerID = :customer");
    if (f.orderDates)
        sql += QStringLiteral(" AND o.OrderDate BETWEEN :orderFrom AND :orderTo");
    if (f.shipDates)
        sql += QStringLiteral(" AND o.RequestedShipDate BETWEEN :shipFrom AND :shipTo");
    return sql;
}

// The orders the filter lets through, in no order. The status test is
// written as three ranges around the two closed statuses, each read on its
// own from the index of statuses, which holds every column read here: the
// engines read no order's record, and PostgreSQL compares no status beyond
// the ends of the ranges (a test of the three at once is checked again on
// every order it finds). A NULL status passes none, as with <>.
QString ordersText(const OpenOrderFilter& f)
{
    const QString select = QStringLiteral(
        "SELECT o.ID, o.CustomerID, o.AppStatus, o.OrderDate, o.OrderNumber, o.RequestedShipDate, "
        "o.RequestedDeliveryDate FROM Orders o WHERE ");
    const QString rest = filterConditions(f);
    return select + QStringLiteral("o.Status < 'Closed'") + rest + QStringLiteral(" UNION ALL ") + select +
           QStringLiteral("o.Status > 'Closed' AND o.Status < 'Void'") + rest + QStringLiteral(" UNION ALL ") +
           select + QStringLiteral("o.Status > 'Void'") + rest;
}

// The lines not all shipped of the orders `orders` picks, in no order;
// those of non-inventory items are passed over as they are read (take()),
// which costs less than the engines looking each line's item up.
QString linesText(const QString& orders)
{
    return QStringLiteral("SELECT oi.OrderID, oi.Row, oi.ItemName, oi.ItemID, oi.Size1, oi.Size1ID, oi.Size2, "
                          "oi.Size2ID, oi.Color, oi.ColorID, oi.Quantity, COALESCE(oi.Shipped, 0) FROM OrderItems oi "
                          "WHERE COALESCE(oi.Shipped, 0) < COALESCE(oi.Quantity, 0) AND ") +
           orders;
}

// The schedule rows made for lines of the orders `orders` picks, in no
// order; with their schedules and production lines when `shown`, whose
// dates and names are read apart: the same few come again and again.
QString scheduleText(const QString& orders, bool shown)
{
    return (shown ? QStringLiteral("SELECT si.OrderID, si.OrderRow, si.Qty, si.ID, si.SchedID, si.LineID ")
                  : QStringLiteral("SELECT si.OrderID, si.OrderRow, si.Qty ")) +
           QStringLiteral("FROM ScheduleItems si WHERE ") + orders;
}

// An order the filter lets through.
struct ListedOrder {
    qint64 id = 0;
    int customer = -1;  // in the named customers, -1: none
    int nameRank = 0;   // the customer's place by name; 0 without a named customer
    bool numbered = false;
    bool held = false;
    QDate orderDate, shipDate, deliveryDate;
    QString number, appStatus;
    // The date cells, written with the order's first row.
    bool written = false;
    QString orderDateText, reqShipText;
    // The schedule sums of its lines, in the spans of the run it is read in.
    int spansFrom = 0, spansTo = 0;
};

// A schedule and production line that schedule rows name, as they are
// shown; the same few come again and again.
struct Placement {
    qint64 scheduleRef = 0, lineRef = 0;  // as the schedule rows name them, kNone for none
    QVariant scheduleId;  // as the schedule holds it; NULL without one
    QDate date;
    bool lined = false;  // the production line has a name
    QString line;
    QString info;  // its date and production line, as the grid shows them
};

// A schedule row of a line, as it is shown.
struct ScheduledRow {
    bool hasQty = false;  // its quantity is the one kept with its line's sums
    qint64 id = 0;
    int placed = 0;  // its schedule and line, in the placements read
};

// A schedule row's line and quantity, what the lines' sums are made of; put
// in order in place of the rows themselves, which are far larger. `shown`
// is the row's place among the schedule rows shown, -1 when none are.
struct ScheduledQty {
    qint64 orderId = 0, orderRow = 0;
    double qty = 0;
    int shown = -1;
};

// The schedule rows of one line: where they are in order, and their sum.
struct ScheduledSpan {
    qint64 row = 0;  // the line's row in its order
    int first = 0, end = 0;
    double qty = 0;
};

// A grid row, held until every row is in and put in order.
struct FoundRow {
    int order = 0;  // the order's place in the grid's order
    qint64 line = 0;
    GridCells cells;
};

// The open order lines. The orders the filter lets through are listed
// first, with the names of their customers, and put in the grid's order
// here. The lines of runs of the first orders, with their schedule rows,
// are read until the first page has its rows; one statement then reads the
// schedule rows of the other orders and one more their lines, a page's
// worth of rows at each call, and once all are in they are put in order
// here and handed out a page at a time, an order's rows never straddling
// two pages. The engines sorting every line with all its columns, or
// reading the lines a run of orders at a time, cost several times one pass
// over them; sorting the names without regard to case costs them more than
// sorting here.
class OpenOrdersFeed : public GridFeed {
public:
    OpenOrdersFeed(Db& db, const OpenOrderFilter& f) : db_(db), f_(f)
    {
        if (f.customerId != 0)
            p_.emplace_back(":customer", f.customerId);
        if (f.orderDates) {
            p_.emplace_back(":orderFrom", f.orderDates->from);
            p_.emplace_back(":orderTo", f.orderDates->to);
        }
        if (f.shipDates) {
            p_.emplace_back(":shipFrom", f.shipDates->from);
            p_.emplace_back(":shipTo", f.shipDates->to);
        }
    }

protected:
    QStringList headers() const override
    {
        QStringList out;
        for (const char* h : kHeaders)
            out << QLatin1String(h);
        return out;
    }

    bool next(GridPage& page, int rows) override
    {
        if (!started_) {
            started_ = true;
            return first(page, rows);
        }
        if (restAt_ < orders_.size()) {
            // Opened at the next call, so the first rows show without
            // waiting for the rest.
            found_.open(openRun(restAt_, orders_.size()));
            restAt_ = orders_.size();
        }
        // The rest is read a page's worth at a time, so the window answers
        // while it comes; put in order once all is read.
        if (found_.reading()) {
            if (found_.read(rows, [&](const Query& q) { take(q); }))
                return true;
            putInOrder();
        }
        return handOut(page, size_t(rows));
    }

    void format(Grid& g) override
    {
        CentreGridColumns(g);
        g.setColAlignment(OrderCol::Customer, GridAlign::Left);
        g.setFixedAlignment(OrderCol::Customer, GridAlign::Left);
        for (int c : {OrderCol::Status, OrderCol::ItemID, OrderCol::Size1ID, OrderCol::Size2ID, OrderCol::Misc,
                      OrderCol::ColorID, OrderCol::Open})
            g.setColHidden(c, true);
        g.setColHidden(OrderCol::Sched, f_.unscheduledOnly);
        g.setColHidden(OrderCol::Info, f_.unscheduledOnly);
    }

    void finished(Grid& g) override
    {
        g.setColWidth(OrderCol::Customer, 2600);
    }

private:
    // The first page: the orders listed and put in order, then the lines
    // of runs of them until the page has its rows; rows read beyond it wait
    // for the next pages, and the rest of the orders is opened at the next
    // call.
    bool first(GridPage& page, int rows)
    {
        listOrders();
        readNonInventory();
        size_t at = 0, run = 0;
        while (at < orders_.size() && found_.kept().size() < size_t(rows)) {
            // Order IDs are unique: no run needs to take the next order along.
            size_t end = NextKeyRun(at, orders_.size(), rows - int(found_.kept().size()), qint64(found_.kept().size()),
                                    [](size_t) { return false; });
            // Orders with nothing left to make come in long stretches (those
            // shipped in full until they are closed): a run that found
            // nothing is followed by one four times as long, not by the
            // longest.
            if (run > 0)
                end = std::min(end, at + 4 * run);
            run = end - at;
            Query q = openRun(at, end);
            at = end;
            while (q.next())
                take(q);
        }
        restAt_ = at;
        putInOrder();
        return handOut(page, size_t(rows)) || restAt_ < orders_.size();
    }

    // Reads the schedule rows of orders from .. end-1 (in the grid's order)
    // and opens the statement of their lines. Order IDs mostly come in long
    // runs (the open orders are the newest): when the run's IDs fill most of
    // the range between the least and the greatest, the range is read, which
    // the engines walk along the index of order IDs where a list of IDs is
    // looked up one by one or checked against every line; the other orders
    // in it are passed over here.
    Query openRun(size_t from, size_t end)
    {
        runFrom_ = from;
        runEnd_ = end;
        QList<qint64> ids;
        ids.reserve(qsizetype(end - from));
        qint64 least = std::numeric_limits<qint64>::max(), greatest = std::numeric_limits<qint64>::min();
        for (size_t i = from; i < end; ++i) {
            const qint64 id = orders_[i].id;
            ids << id;
            least = std::min(least, id);
            greatest = std::max(greatest, id);
        }
        const bool ranged = !ids.isEmpty() && greatest - least < 2 * qint64(ids.size()) + 64;
        Params p;
        if (ranged) {
            p.emplace_back(":least", least);
            p.emplace_back(":greatest", greatest);
        } else {
            p.emplace_back(":orders", QVariant::fromValue(SqlList::ids(ids)));
        }
        const auto which = [&](const QString& column) {
            return ranged ? column + QStringLiteral(" BETWEEN :least AND :greatest")
                          : db_.dialect().inList(column, QStringLiteral(":orders"));
        };
        readSchedule(which(QStringLiteral("si.OrderID")), p);
        Query q = db_.prepare(linesText(which(QStringLiteral("oi.OrderID"))));
        q.bind(p).exec();
        return q;
    }

    // The order `id` names, if it is in the run being read.
    ListedOrder* inRun(qint64 id)
    {
        const int at = place_.value(id);
        return at < 0 || size_t(at) < runFrom_ || size_t(at) >= runEnd_ ? nullptr : &orders_[size_t(at)];
    }

    // The items that make nothing (a few), in order.
    void readNonInventory()
    {
        Query q = db_.prepare(QStringLiteral("SELECT ID FROM Item WHERE NonInventory = 1"));
        q.exec();
        while (q.next())
            nonInventory_.push_back(q.whole(0));
        std::sort(nonInventory_.begin(), nonInventory_.end());
    }

    // The line q stands on is of an item that makes nothing. One naming no
    // item is too while any item makes nothing, as it is for NOT IN, which
    // the view was first written with.
    bool nonInventory(const Query& q, int itemColumn) const
    {
        if (q.isNull(itemColumn))
            return !nonInventory_.empty();
        return std::binary_search(nonInventory_.begin(), nonInventory_.end(), q.whole(itemColumn));
    }

    // The orders the filter lets through, in the grid's order: by the sort
    // asked for, then customer, order number and ID, empty values first.
    void listOrders()
    {
        // Each order's customer, -1 for none, and the customers named.
        std::vector<qint64> customerIds, named;
        std::optional<QString> lastAppStatus;
        {
            Query q = db_.prepare(ordersText(f_));
            q.bind(p_).exec();
            while (q.next()) {
                ListedOrder& o = orders_.emplace_back();
                o.id = q.whole(0);
                customerIds.push_back(q.isNull(1) ? -1 : q.whole(1));
                if (customerIds.back() >= 0)
                    named.push_back(customerIds.back());
                // Most orders share a few statuses: each new one is read
                // once and the text shared.
                const QUtf8StringView appStatus = q.text(2);
                if (!appStatus.isNull()) {
                    if (!lastAppStatus || !QAnyStringView::equal(appStatus, *lastAppStatus))
                        lastAppStatus = appStatus.toString();
                    o.appStatus = *lastAppStatus;
                }
                o.held = o.appStatus == QLatin1String("Production Hold") || o.appStatus == QLatin1String("Held");
                o.orderDate = toDate(q.value(3));
                o.numbered = !q.isNull(4);
                o.number = q.value(4).toString();
                o.shipDate = toDate(q.value(5));
                o.deliveryDate = toDate(q.value(6));
            }
        }
        // Where each customer is among the names read; -1 for one without
        // a name.
        ById customerAt(named, -1);
        const std::vector<int> ranks = readCustomers(customerAt);
        for (size_t i = 0; i < orders_.size(); ++i) {
            ListedOrder& o = orders_[i];
            o.customer = customerIds[i] < 0 ? -1 : customerAt.value(customerIds[i]);
            o.nameRank = o.customer < 0 ? 0 : ranks[size_t(o.customer)];
        }

        // Sorted by small keys; the order numbers are compared only where
        // date and customer tie.
        struct Key {
            qint64 day;  // an invalid date, for none, comes first
            int rank;
            int at;
        };
        const QDate ListedOrder::*date = f_.sort == OpenOrderFilter::Sort::ShipDate    ? &ListedOrder::shipDate
                                         : f_.sort == OpenOrderFilter::Sort::OrderDate ? &ListedOrder::orderDate
                                                                                       : nullptr;
        std::vector<Key> keys(orders_.size());
        for (size_t i = 0; i < orders_.size(); ++i) {
            const ListedOrder& o = orders_[i];
            keys[i] = {date && (o.*date).isValid() ? (o.*date).toJulianDay() : std::numeric_limits<qint64>::min(),
                       o.nameRank, int(i)};
        }
        std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
            if (a.day != b.day)
                return a.day < b.day;
            if (a.rank != b.rank)
                return a.rank < b.rank;
            const ListedOrder& x = orders_[size_t(a.at)];
            const ListedOrder& y = orders_[size_t(b.at)];
            if (x.numbered != y.numbered)
                return !x.numbered;
            const int c = CompareColumnText(x.number, y.number);
            return c != 0 ? c < 0 : x.id < y.id;
        });
        std::vector<ListedOrder> sorted;
        sorted.reserve(orders_.size());
        for (const Key& k : keys)
            sorted.push_back(std::move(orders_[size_t(k.at)]));
        orders_ = std::move(sorted);
        std::vector<qint64> ids(orders_.size());
        for (size_t i = 0; i < orders_.size(); ++i)
            ids[i] = orders_[i].id;
        place_ = ById(ids, -1);
        for (size_t i = 0; i < orders_.size(); ++i)
            place_.set(orders_[i].id, int(i));
    }

    // The names of the customers `at` holds (every one when no customer is
    // asked for), each put where it was read; answers each name's place in
    // the order of names, names the engines hold equal sharing one. Sorted
    // here: the engines sort names without regard to case slowly. The index
    // of names holds the IDs too, so they are read from it alone.
    std::vector<int> readCustomers(ById& at)
    {
        QString sql = QStringLiteral("SELECT ID, Name FROM Customer WHERE Name IS NOT NULL");
        if (f_.customerId != 0)
            sql += QStringLiteral(" AND ID = :customer");
        Query q = db_.prepare(sql);
        if (f_.customerId != 0)
            q.bind(QStringLiteral(":customer"), f_.customerId);
        q.exec();
        while (q.next()) {
            const qint64 id = q.whole(0);
            if (at.value(id) == ById::kNotGiven)
                continue;
            at.set(id, int(names_.size()));
            names_.push_back(q.value(1).toString());
        }
        std::vector<int> byName(names_.size());
        std::iota(byName.begin(), byName.end(), 0);
        // The index of names mostly hands them in this order already.
        const auto byText = [&](int a, int b) { return CompareColumnText(names_[size_t(a)], names_[size_t(b)]) < 0; };
        if (!std::is_sorted(byName.begin(), byName.end(), byText))
            std::sort(byName.begin(), byName.end(), byText);
        std::vector<int> ranks(names_.size(), 0);
        int rank = 0;
        for (size_t i = 0; i < byName.size(); ++i) {
            if (i == 0 || CompareColumnText(names_[size_t(byName[i])], names_[size_t(byName[i - 1])]) != 0)
                ++rank;
            ranks[size_t(byName[i])] = rank;
        }
        return ranks;
    }

    // The schedule rows of the lines of the orders `which` picks: their sum
    // for each line and, when they are shown, each in the order it is shown
    // under its line (by date, line name and ID).
    void readSchedule(const QString& which, const Params& p)
    {
        const bool shown = !f_.unscheduledOnly;
        scheduled_.clear();
        quantities_.clear();
        spans_.clear();
        const size_t placedFrom = placements_.size();
        Query q = db_.prepare(scheduleText(which, shown));
        q.bind(p).exec();
        while (q.next()) {
            if (q.isNull(1))
                continue;
            ScheduledQty& k = quantities_.emplace_back();
            k.orderId = q.whole(0);
            k.orderRow = q.whole(1);
            k.qty = q.number(2);
            if (!shown)
                continue;
            k.shown = int(scheduled_.size());
            ScheduledRow& r = scheduled_.emplace_back();
            r.hasQty = !q.isNull(2);
            r.id = q.whole(3);
            // The schedule and line the row names give its date and line's
            // name, read and written once for each pair.
            const std::pair<qint64, qint64> key{q.isNull(4) ? kNone : q.whole(4), q.isNull(5) ? kNone : q.whole(5)};
            auto at = placedAt_.constFind(key);
            if (at == placedAt_.constEnd()) {
                Placement& pl = placements_.emplace_back();
                pl.scheduleRef = key.first;
                pl.lineRef = key.second;
                at = placedAt_.insert(key, int(placements_.size()) - 1);
            }
            r.placed = *at;
        }
        if (placements_.size() > placedFrom)
            place(placedFrom);
        std::sort(quantities_.begin(), quantities_.end(), [&](const ScheduledQty& a, const ScheduledQty& b) {
            if (a.orderId != b.orderId)
                return a.orderId < b.orderId;
            if (a.orderRow != b.orderRow)
                return a.orderRow < b.orderRow;
            if (a.shown < 0 || b.shown < 0)
                return false;
            const Placement& x = placements_[size_t(scheduled_[size_t(a.shown)].placed)];
            const Placement& y = placements_[size_t(scheduled_[size_t(b.shown)].placed)];
            if (x.date != y.date)
                return x.date < y.date;
            if (x.lined != y.lined)
                return !x.lined;
            const int c = CompareColumnText(x.line, y.line);
            return c != 0 ? c < 0 : scheduled_[size_t(a.shown)].id < scheduled_[size_t(b.shown)].id;
        });
        // The lines' spans, each order's one after the other and found
        // from the order itself: a few lines to look through rather than a
        // hash of every line.
        ListedOrder* order = nullptr;
        const int n = int(quantities_.size());
        for (int i = 0; i < n;) {
            const ScheduledQty& r = quantities_[size_t(i)];
            if (i == 0 || quantities_[size_t(i) - 1].orderId != r.orderId) {
                order = inRun(r.orderId);
                if (order)
                    order->spansFrom = int(spans_.size());
            }
            ScheduledSpan& s = spans_.emplace_back();
            s.row = r.orderRow;
            s.first = i;
            for (; i < n && quantities_[size_t(i)].orderId == r.orderId && quantities_[size_t(i)].orderRow == r.orderRow;
                 ++i)
                s.qty += quantities_[size_t(i)].qty;
            s.end = i;
            if (order)
                order->spansTo = int(spans_.size());
        }
    }

    // Reads the dates of the schedules and the names of the production
    // lines that placements from `from` on name, and writes them as shown;
    // a schedule or line that is not there (or none named) shows as empty.
    void place(size_t from)
    {
        QList<qint64> schedules, lines;
        for (size_t i = from; i < placements_.size(); ++i) {
            if (placements_[i].scheduleRef != kNone)
                schedules << placements_[i].scheduleRef;
            if (placements_[i].lineRef != kNone)
                lines << placements_[i].lineRef;
        }
        QHash<qint64, std::pair<QVariant, QDate>> dates;
        QHash<qint64, QVariant> names;
        const auto read = [&](const QList<qint64>& ids, const QString& sql, auto&& take) {
            if (ids.isEmpty())
                return;
            Query q = db_.prepare(sql.arg(db_.dialect().inList(QStringLiteral("ID"), QStringLiteral(":ids"))));
            q.bind(QStringLiteral(":ids"), QVariant::fromValue(SqlList::ids(ids)));
            q.exec();
            while (q.next())
                take(q);
        };
        read(schedules, QStringLiteral("SELECT ID, ScheduleDate FROM Schedule WHERE %1"),
             [&](const Query& q) { dates.insert(q.value(0).toLongLong(), {q.value(0), toDate(q.value(1))}); });
        read(lines, QStringLiteral("SELECT ID, Name FROM Lines WHERE %1"),
             [&](const Query& q) { names.insert(q.value(0).toLongLong(), q.value(1)); });
        for (size_t i = from; i < placements_.size(); ++i) {
            Placement& pl = placements_[i];
            const auto date = dates.constFind(pl.scheduleRef);
            if (date != dates.constEnd()) {
                pl.scheduleId = date->first;
                pl.date = date->second;
            }
            const QVariant name = names.value(pl.lineRef);
            pl.lined = !name.isNull();
            pl.line = name.toString();
            pl.info = dateText(pl.date) + QStringLiteral(" - ") + pl.line;
        }
    }

    // Keeps the rows of the line q stands on: an "Open" row when units are
    // left to schedule, and its schedule rows when they are shown and the
    // line has units scheduled.
    void take(const Query& q)
    {
        enum { OrderId, Row, ItemName, ItemId, Size1, Size1Id, Size2, Size2Id, Color, ColorId, Ordered, Shipped };
        const qint64 orderId = q.whole(OrderId);
        ListedOrder* const in = inRun(orderId);
        if (!in || nonInventory(q, ItemId))
            return;
        ListedOrder& o = *in;
        const int at = int(in - orders_.data());
        const qint64 lineRow = q.whole(Row);
        const double ordered = q.number(Ordered);
        const ScheduledSpan* span = nullptr;
        for (int i = o.spansFrom; i < o.spansTo && !span; ++i)
            if (spans_[size_t(i)].row == lineRow)
                span = &spans_[size_t(i)];
        const double scheduled = span ? span->qty : 0.0;
        // A line scheduled in full makes no row unless its schedule rows
        // are shown.
        if (!(ordered - scheduled > 0) && (f_.unscheduledOnly || scheduled <= 0))
            return;
        const double shipped = q.number(Shipped);
        if (!o.written) {
            o.written = true;
            o.orderDateText = dateText(o.orderDate);
            o.reqShipText = dateText(o.shipDate) + QStringLiteral(" - ") + dateText(o.deliveryDate);
        }
        // The cells an order line's rows share, from the customer on,
        // written once however many rows the line has; the line's own
        // columns (texts and whole numbers) go in as the statement reads
        // them.
        GridCells& shared = sharedCells_;
        shared.clear();
        shared << (o.customer < 0 ? QStringView() : QStringView(names_[size_t(o.customer)])) << o.number
               << o.orderDateText << o.reqShipText;
        for (int c = Row; c < Ordered; ++c)
            shared.addUtf8(q.text(c));
        for (double v : {ordered, shipped, ordered - shipped, ordered - scheduled})
            shared.addNumber(v);
        // Each row is written into the room kept for writing and then
        // copied into cells of its exact size, allocated once: the grid
        // keeps every row, so room left over in each would add up.
        GridCells& row = rowCells_;
        auto keep = [&]() {
            FoundRow& r = found_.keep();
            r.order = at;
            r.line = lineRow;
            r.cells.reserve(row.length(), row.count());
            r.cells << row;
        };
        if (ordered - scheduled > 0) {
            row.clear();
            row << QLatin1StringView("Open");
            row.addWhole(orderId) << shared;
            row.addNumber(scheduled) << QStringView() << o.appStatus;
            keep();
        }
        if (f_.unscheduledOnly || scheduled <= 0)
            return;
        for (int i = span->first; i < span->end; ++i) {
            const ScheduledQty& k = quantities_[size_t(i)];
            const ScheduledRow& s = scheduled_[size_t(k.shown)];
            const Placement& pl = placements_[size_t(s.placed)];
            row.clear();
            row << QLatin1StringView("Sched") << pl.scheduleId << shared;
            if (s.hasQty)
                row.addNumber(k.qty);
            else
                row << QStringView();
            row << pl.info << QStringView();
            keep();
        }
    }

    // A date as the grid shows it; the same few dates come again and again.
    QString dateText(const QDate& d)
    {
        if (!d.isValid())
            return {};
        auto it = dateTexts_.find(d.toJulianDay());
        if (it == dateTexts_.end())
            it = dateTexts_.insert(d.toJulianDay(), ScheduleDateText(d));
        return *it;
    }

    // The rows found, by their order's place (counted out, the places
    // being known), then line; a line's rows stay as they were kept.
    void putInOrder()
    {
        found_.arrangeBy([&](const std::vector<FoundRow>& found) {
            std::vector<size_t> starts(orders_.size() + 1, 0);
            for (const FoundRow& r : found)
                ++starts[size_t(r.order) + 1];
            std::partial_sum(starts.begin(), starts.end(), starts.begin());
            std::vector<size_t> order(found.size());
            std::vector<size_t> free(starts.begin(), starts.end() - 1);
            for (size_t i = 0; i < found.size(); ++i)
                order[free[size_t(found[i].order)]++] = i;
            for (size_t o = 0; o + 1 < starts.size(); ++o) {
                if (starts[o + 1] - starts[o] < 2)
                    continue;
                std::sort(order.begin() + qsizetype(starts[o]), order.begin() + qsizetype(starts[o + 1]),
                          [&](size_t a, size_t b) {
                              return found[a].line != found[b].line ? found[a].line < found[b].line : a < b;
                          });
            }
            return order;
        });
    }

    // Adds the rows in order to the page until it has `rows` of them and
    // the last order's rows are all in; true while rows are left.
    bool handOut(GridPage& page, size_t rows)
    {
        return found_.handOut(
            rows,
            [&](FoundRow& r) { page.add(std::move(r.cells), orders_[size_t(r.order)].held ? kHeldRed : NoColor); },
            [](const FoundRow& last, const FoundRow& next) { return next.order == last.order; });
    }

    Db& db_;
    const OpenOrderFilter f_;
    Params p_;
    bool started_ = false;
    std::vector<QString> names_;       // of the orders' customers
    std::vector<qint64> nonInventory_;  // the items that make nothing, in order
    std::vector<ListedOrder> orders_;  // in the grid's order
    ById place_;                       // an order's place in orders_, by ID
    size_t restAt_ = 0;                // the first order not read with the first rows
    size_t runFrom_ = 0, runEnd_ = 0;  // the orders being read, in orders_
    std::vector<ScheduledRow> scheduled_;     // as read, when shown
    std::vector<Placement> placements_;       // of the schedule rows read
    QHash<std::pair<qint64, qint64>, int> placedAt_;  // by schedule and line ID, NULL as the least
    std::vector<ScheduledQty> quantities_;    // by order and line, then as shown
    std::vector<ScheduledSpan> spans_;        // by order and line, as quantities_
    // The rows found, and the rest of the lines while they are read.
    SortedRest<FoundRow> found_;
    QHash<qint64, QString> dateTexts_;  // by Julian day
    // The cells a line's rows share, from the customer to the unscheduled
    // quantity, and the cells of a row as it is written; kept to write the
    // next ones into.
    GridCells sharedCells_, rowCells_;
};

} // namespace

std::unique_ptr<GridFeed> OpenOrdersGridFeed(Db& db, const OpenOrderFilter& filter)
{
    return std::make_unique<OpenOrdersFeed>(db, filter);
}

void LoadOrdersGrid(Db& db, Grid& g, const OpenOrderFilter& filter)
{
    OpenOrdersFeed feed(db, filter);
    FillGrid(g, feed);
}

std::vector<OrderLineToMove> SelectedOrderLines(const Grid& g, int rowA, int rowB)
{
    std::vector<OrderLineToMove> out;
    const int from = std::max(std::min(rowA, rowB), g.FixedRows());
    const int to = std::min(std::max(rowA, rowB), g.Rows() - 1);
    auto id = [&](int r, int c) { return g.TextMatrix(r, c).trimmed().toLongLong(); };
    for (int r = from; r <= to; ++r) {
        if (g.TextView(r, OrderCol::Status) != u"Open")
            continue;
        const qint64 qty = WholeQty(g.TextView(r, OrderCol::UnSched));
        if (qty == 0)
            continue;
        out.push_back({id(r, OrderCol::OrderID), id(r, OrderCol::Row), id(r, OrderCol::ItemID),
                       id(r, OrderCol::Size1ID), id(r, OrderCol::Size2ID), id(r, OrderCol::ColorID), qty});
    }
    return out;
}

} // namespace oe
