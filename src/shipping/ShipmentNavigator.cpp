#include "shipping/ShipmentNavigator.h"

#include "db/TextOrder.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/GridRebuild.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"
#include "runtime/SortedRest.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace oe::shipping {

namespace {

// A whole number typed into an ID box; NULL (which matches nothing) for
// anything else.
QVariant typedId(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : CStr(v);
}

} // namespace

QStringList ShipmentNavHeaders()
{
    return {QStringLiteral("Customer"),     QStringLiteral("Order Number"),   QStringLiteral("Load ID"),
            QStringLiteral("BOL ID"),       QStringLiteral("Shipment ID"),    QStringLiteral("Shipment Date"),
            QStringLiteral("Order ID"),     QStringLiteral("Ship To"),        QStringLiteral("Tracking #"),
            QStringLiteral("Pcs Loaded"),   QStringLiteral("Invoice #"),      QStringLiteral("Invoiced"),
            QStringLiteral("Entered By"),   QStringLiteral("Finished By"),    QStringLiteral("Duration"),
            QStringLiteral("Shipping Email"), QStringLiteral("Ship Via"),     QStringLiteral("Trailer No."),
            QStringLiteral("Held"),         QStringLiteral("Load Complete"),  QStringLiteral("Ship Subtotal"),
            QStringLiteral("Invoice Subtotal")};
}

double ShipmentDurationHours(const QDateTime& entered, const QDateTime& finished)
{
    const qint64 seconds = entered.secsTo(finished);
    return RoundHalfEven(double(seconds / 3600) + double(seconds % 3600) / 3600.0, 2);
}

int GridColumnOf(const Grid& g, const QString& header)
{
    if (g.Rows() < 1)
        return -1;
    for (int c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c) == header)
            return c;
    return -1;
}

namespace {

// The search: the named customers of the shipments found are listed in the
// engine's name order by one small statement; the shipments of no named
// customer and of the first few customers come at once, read and sorted by
// the engine; one more statement then reads every other shipment found in
// one pass, a page's worth of rows at each call, and once all are in they
// are put in order here (by the customer's place in name order, latest ship
// date first, then order number and ID) and handed out a page at a time.
// Reading the shipments a group of customers at a time looks each one's
// lines up on its own, several times the cost of one pass over them.
class ShipmentFeed : public GridFeed {
public:
    ShipmentFeed(Db& db, const ShipmentNavFilter& f) : db_(db)
    {
        const Dialect& d = db.dialect();
        p_.emplace_back(":now", Clock::serverNow(db));
        if (f.customer) {
            where_ << QStringLiteral("Shipment.CustomerID = :customer");
            p_.emplace_back(":customer", f.CustomerID);
        }
        if (f.Held)
            where_ << QStringLiteral("COALESCE(Shipment.Held, 0) = 1");
        if (f.ShipDate) {
            where_ << d.midnightRange(QStringLiteral("Shipment.ShipDate"), QStringLiteral(":start"), QStringLiteral(":end"));
            p_.emplace_back(":start", f.StartDate);
            p_.emplace_back(":end", f.EndDate);
        }
        if (!f.OrderNumber.isEmpty()) {
            where_ << QStringLiteral("Orders.OrderNumber LIKE :orderNumber");
            p_.emplace_back(":orderNumber", d.containsPattern(f.OrderNumber));
        }
        if (!f.ShipmentID.isEmpty()) {
            where_ << QStringLiteral("Shipment.ID = :shipment");
            p_.emplace_back(":shipment", typedId(f.ShipmentID));
        }
        if (!f.OrderID.isEmpty()) {
            where_ << QStringLiteral("Shipment.OrderID = :order");
            p_.emplace_back(":order", typedId(f.OrderID));
        }
        if (!f.TrackNo.isEmpty()) {
            where_ << QStringLiteral("Shipment.TrackNumber LIKE :track");
            p_.emplace_back(":track", d.containsPattern(f.TrackNo));
        }
        const QString csOrders = QStringLiteral(
            "(SELECT OrderItems.OrderID FROM OrderItems LEFT JOIN Item ON OrderItems.ItemID = Item.ID WHERE Item.NonInventory = 1)");
        if (f.HideCS)
            where_ << QStringLiteral("Orders.ID NOT IN ") + csOrders;
        if (f.OnlyCS)
            where_ << QStringLiteral("Orders.ID IN ") + csOrders;
    }

protected:
    QStringList headers() const override { return ShipmentNavHeaders(); }

    bool next(GridPage& page, int rows) override
    {
        if (!listed_) {
            listed_ = true;
            listCustomers();
            // Shipments of no named customer come first.
            const Unnamed unnamed = unnamedCustomers();
            if (unnamed.none || !unnamed.ids.isEmpty()) {
                QString which = db_.dialect().inList(QStringLiteral("Shipment.CustomerID"), QStringLiteral(":group"));
                if (unnamed.none)
                    which = QStringLiteral("(Shipment.CustomerID IS NULL OR ") + which + u')';
                readSorted(page, which, QVariant::fromValue(SqlList::ids(unnamed.ids)));
            }
            // The first customers by name, those named alike as the last of
            // them included.
            size_t end = std::min<size_t>(customers_.size(), kFirstCustomers);
            while (end > 0 && end < customers_.size() && sameName_[end])
                ++end;
            if (end > 0) {
                const QList<qint64> ids(customers_.begin(), customers_.begin() + qsizetype(end));
                readSorted(page, db_.dialect().inList(QStringLiteral("Shipment.CustomerID"), QStringLiteral(":group")),
                           QVariant::fromValue(SqlList::ids(ids)));
            }
            if (end == customers_.size())
                return false;
            firstRank_ = rank_[end - 1];
            for (size_t i = 0; i < customers_.size(); ++i)
                rankOf_.insert(customers_[i], rank_[i]);
            restToOpen_ = true;
            return true;
        }
        if (restToOpen_) {
            // Opened after the first page is shown: the engine sums every
            // line before it hands over the first row.
            restToOpen_ = false;
            found_.open(db_.prepare(statement(QStringLiteral("1 = 1"), false))).bind(p_).exec();
        }
        // The rest is read a page's worth at a time, so the window answers
        // while it comes; the shipments of the customers read already are
        // passed over.
        if (found_.reading()) {
            if (found_.read(rows, [&](const Query& q) {
                    const QVariant customer = q.value(CustomerId);
                    const int rank = customer.isNull() ? -1 : rankOf_.value(customer.toLongLong(), -1);
                    if (rank > firstRank_)
                        keep(q, rank, found_.keep());
                }))
                return true;
            found_.putInOrder([](const Found& x, const Found& y) {
                if (x.rank != y.rank)
                    return x.rank < y.rank;
                if (x.shipped != y.shipped)
                    return x.shipped > y.shipped;
                if (x.numbered != y.numbered)
                    return !x.numbered;
                if (const int c = CompareColumnText(x.number, y.number); c != 0)
                    return c < 0;
                return x.id < y.id;
            });
        }
        return found_.handOut(size_t(rows), [&](Found& r) { page.add(std::move(r.cells)); });
    }

    void format(Grid& g) override
    {
        g.setColHidden(ShipNavCol::ShipSubtotal, true);
        g.setColHidden(ShipNavCol::InvoiceSubtotal, true);
        g.setColHidden(ShipNavCol::Duration, false);
        for (int c = 0; c <= ShipNavCol::EnteredBy; ++c) {
            g.setColAlignment(c, GridAlign::Center);
            g.setFixedAlignment(c, GridAlign::Center);
        }
    }

    // With no shipment found the header row stays alone as an ordinary row.
    void finished(Grid& g) override
    {
        if (added() == 0)
            g.setFixedRows(0);
    }

private:
    // The named customers of the shipments the filters let through (every
    // named customer when nothing narrows the search), in the engine's name
    // order, each marked when the engine holds its name equal to the one
    // before.
    void listCustomers()
    {
        QString sql = QStringLiteral("SELECT ID, Name FROM Customer WHERE Name IS NOT NULL");
        Params p;
        if (!where_.isEmpty()) {
            sql += QStringLiteral(" AND ID IN (SELECT Shipment.CustomerID FROM Shipment LEFT JOIN Orders ON"
                                  " Shipment.OrderID = Orders.ID WHERE ") +
                   where_.join(QStringLiteral(" AND ")) + u')';
            p = filterParams();
        }
        Query q = db_.prepare(sql + QStringLiteral(" ORDER BY Name"));
        q.bind(p).exec();
        QString last;
        while (q.next()) {
            QString name = q.value(1).toString();
            const bool same = !customers_.empty() && CompareColumnText(name, last) == 0;
            sameName_.push_back(same);
            rank_.push_back(same ? rank_.back() : int(customers_.size()));
            customers_.push_back(q.value(0).toLongLong());
            last = std::move(name);
        }
    }

    // The customers of the shipments the filters let through that are not
    // among the named ones listed (a customer without a name, or one that
    // is not there), and whether a shipment of no customer is among them.
    // Found from the distinct customers of those shipments, which the
    // index of customer IDs gives, rather than by looking up the customer
    // of every shipment.
    struct Unnamed {
        QList<qint64> ids;
        bool none = false;
    };
    Unnamed unnamedCustomers() const
    {
        std::vector<qint64> named(customers_.begin(), customers_.end());
        std::sort(named.begin(), named.end());
        QString sql = QStringLiteral("SELECT DISTINCT Shipment.CustomerID FROM Shipment");
        if (!where_.isEmpty())
            sql += QStringLiteral(" LEFT JOIN Orders ON Shipment.OrderID = Orders.ID WHERE ") +
                   where_.join(QStringLiteral(" AND "));
        Query q = db_.prepare(sql);
        q.bind(filterParams()).exec();
        Unnamed out;
        while (q.next()) {
            const QVariant id = q.value(0);
            if (id.isNull())
                out.none = true;
            else if (!std::binary_search(named.begin(), named.end(), id.toLongLong()))
                out.ids << id.toLongLong();
        }
        return out;
    }

    // The filters' values, without the server's time.
    Params filterParams() const { return Params(p_.begin() + 1, p_.end()); }

    // The statement of the shipments `which` (a condition on Shipment) and
    // the filters let through: a few of them (`few`), sorted by the engine,
    // each one's shipped quantities and values looked up on its own; or
    // many, unsorted, the quantities and values summed in one pass over the
    // lines (of the shipments found only, when the filters narrow).
    QString statement(const QString& which, bool few) const
    {
        QStringList where = where_;
        where.prepend(which);
        const QString conditions = where.join(QStringLiteral(" AND "));
        const QString found = QStringLiteral("(SELECT Shipment.ID FROM Shipment LEFT JOIN Orders ON Shipment.OrderID = "
                                             "Orders.ID WHERE ") + conditions + u')';
        const QString lines = QStringLiteral(
            "FROM ShipmentItems LEFT JOIN OrderItems ON ShipmentItems.OrderID = OrderItems.OrderID "
            "AND ShipmentItems.Row = OrderItems.Row ");
        const QString qty = QStringLiteral("SUM(COALESCE(ShipmentItems.Qty, 0))");
        const QString value = QStringLiteral("SUM(COALESCE(ShipmentItems.Qty, 0) * OrderItems.PriceEach)");
        QString sums, join;
        if (few) {
            sums = QStringLiteral("COALESCE((SELECT %1 FROM ShipmentItems WHERE ShipmentItems.ShipmentID = Shipment.ID), 0), "
                                  "Shipment.Held, COALESCE(Shipment.LoadID, 0), COALESCE(Loads.Complete, 0), bd.BOLID, "
                                  "COALESCE((SELECT %2 %3WHERE ShipmentItems.ShipmentID = Shipment.ID), 0)")
                       .arg(qty, value, lines);
        } else {
            sums = QStringLiteral("COALESCE(si.ShipQty, 0), Shipment.Held, COALESCE(Shipment.LoadID, 0), "
                                  "COALESCE(Loads.Complete, 0), bd.BOLID, COALESCE(si.ShipSubtotal, 0)");
            join = QStringLiteral("LEFT JOIN (SELECT ShipmentItems.ShipmentID, %1 AS ShipQty, %2 AS ShipSubtotal %3")
                       .arg(qty, value, lines) +
                   (where_.isEmpty() ? QString() : QStringLiteral("WHERE ShipmentItems.ShipmentID IN ") + found) +
                   QStringLiteral(" GROUP BY ShipmentItems.ShipmentID) si ON Shipment.ID = si.ShipmentID ");
        }
        QString sql = QStringLiteral(
            "SELECT Shipment.ID, Shipment.ShipDate, Shipment.TrackNumber, Invoice.ID, Orders.ID, Customer.Name, "
            "Orders.OrderNumber, Shipment.ShipTo, Shipment.ShipToAddress1, Shipment.ShipToAddress2, Shipment.ShipToCity, "
            "Shipment.ShipToState, Shipment.ShipToZip, Shipment.Invoiced, Shipment.EnteredBy, Shipment.EnteredDate, "
            "COALESCE(Shipment.FinishedBy, ''), COALESCE(Shipment.FinishedDate, :now), Customer.ShippingEmail, "
            "Shipment.ShipMethod, Shipment.TrailerNumber, ") + sums +
            QStringLiteral(", COALESCE(Invoice.Subtotal, 0), Shipment.CustomerID "
                           "FROM Shipment LEFT JOIN Orders ON Shipment.OrderID = Orders.ID "
                           "LEFT JOIN Invoice ON Shipment.ID = Invoice.ShipmentID "
                           "LEFT JOIN Customer ON Shipment.CustomerID = Customer.ID ") + join +
            QStringLiteral("LEFT JOIN Loads ON Shipment.LoadID = Loads.ID "
                           "LEFT JOIN (SELECT DISTINCT BOLDetail.LoadID, BOLDetail.ShipmentID, BOLDetail.OrderID, BOLDetail.BOLID "
                           "FROM BOLDetail LEFT JOIN BOL ON BOLDetail.BOLID = BOL.ID WHERE COALESCE(BOLDetail.Deleted, 0) = 0 "
                           "AND COALESCE(BOL.Deleted, 0) = 0") +
            (few ? QStringLiteral(" AND BOLDetail.ShipmentID IN (SELECT Shipment.ID FROM Shipment WHERE ") + which + u')'
                 : QString()) +
            QStringLiteral(") bd ON Loads.ID = bd.LoadID AND Shipment.ID = bd.ShipmentID AND Shipment.OrderID = bd.OrderID "
                           "WHERE ") + conditions;
        if (few)
            sql += QStringLiteral(" ORDER BY Customer.Name, Shipment.ShipDate DESC, Orders.OrderNumber, Shipment.ID");
        return sql;
    }

    // Adds the rows of the few shipments `which` lets through, sorted by
    // the engine.
    void readSorted(GridPage& page, const QString& which, const QVariant& group)
    {
        Params p = p_;
        p.emplace_back(":group", group);
        Query q = db_.prepare(statement(which, true));
        q.bind(p).exec();
        while (q.next()) {
            Found r;
            keep(q, 0, r);
            page.add(std::move(r.cells));
        }
    }

    // A found shipment's row, held until every row is in.
    struct Found {
        int rank = -1;  // the customer's place in name order
        qint64 shipped = 0;
        bool numbered = false;
        QString number;
        qint64 id = 0;
        GridCells cells;
    };

    // Writes the row of the record q stands on into r, with what puts it
    // in order.
    void keep(const Query& q, int rank, Found& r)
    {
        auto text = [&](int c) { return q.value(c).isNull() ? QString() : CStr(q.value(c)); };
        // The finished time is an expression, which SQLite hands back as its text.
        const QDateTime entered = q.value(EnteredDate).toDateTime();
        const QDateTime finished = q.value(FinishedDate).toDateTime();
        r.rank = rank;
        r.id = q.value(ShipmentId).toLongLong();
        const QVariant shipDate = q.value(ShipDate);
        // No date sorts after every date.
        r.shipped = shipDate.isNull() ? std::numeric_limits<qint64>::min() : toDateTime(shipDate).toMSecsSinceEpoch();
        r.numbered = !q.value(OrderNumber).isNull();
        r.number = text(OrderNumber);
        GridCells& cells = r.cells;
        cells.reserve(lastLength_ + lastLength_ / 4 + 16, ShipNavCol::Count);
        cells << text(CustomerName) << r.number << text(LoadID) << text(BOLID) << text(ShipmentId)
              << text(ShipDate) << text(OrdersID);
        QString shipTo = text(ShipTo);
        for (int c : {int(ShipToAddress1), int(ShipToAddress2), int(ShipToCity), int(ShipToState)})
            shipTo += QStringLiteral(", ") + text(c);
        shipTo += QStringLiteral("  ") + text(ShipToZip);
        cells << shipTo << text(TrackNumber) << text(ShipQty) << text(InvoiceID) << text(Invoiced)
              << text(EnteredBy) + QStringLiteral(" - ") + (entered.isValid() ? CStr(QVariant(entered)) : QString())
              << text(FinishedBy) + QStringLiteral(" - ") + (finished.isValid() ? CStr(QVariant(finished)) : QString())
              << Format(ShipmentDurationHours(entered, finished), QStringLiteral("0.00")) << text(ShippingEmail)
              << text(ShipMethod) << text(TrailerNumber) << text(Held) << text(LoadComplete) << text(ShipSubtotal)
              << text(InvoiceSubtotal);
        lastLength_ = cells.length();
    }

    // Customers read with the first rows, besides those without a name.
    static constexpr size_t kFirstCustomers = 64;

    // The statement's columns, in its order.
    enum {
        ShipmentId, ShipDate, TrackNumber, InvoiceID, OrdersID, CustomerName, OrderNumber, ShipTo, ShipToAddress1,
        ShipToAddress2, ShipToCity, ShipToState, ShipToZip, Invoiced, EnteredBy, EnteredDate, FinishedBy, FinishedDate,
        ShippingEmail, ShipMethod, TrailerNumber, ShipQty, Held, LoadID, LoadComplete, BOLID, ShipSubtotal, InvoiceSubtotal,
        CustomerId
    };
    Db& db_;
    Params p_;           // :now first, then the filters' values
    QStringList where_;  // the filters' conditions
    bool listed_ = false;
    std::vector<qint64> customers_;  // the named customers, in name order
    std::vector<char> sameName_;     // by customer: its name is the one before it
    std::vector<int> rank_;          // by customer: its place in name order (names alike share one)
    QHash<qint64, int> rankOf_;      // the places by customer ID, once the rest is read
    int firstRank_ = -1;             // the place of the last customer read first
    bool restToOpen_ = false;
    // The rest of the shipments, while they are read, and their rows.
    SortedRest<Found> found_;
    qsizetype lastLength_ = 0;
};

} // namespace

std::unique_ptr<GridFeed> ShipmentSearchFeed(Db& db, const ShipmentNavFilter& f)
{
    return std::make_unique<ShipmentFeed>(db, f);
}

int FillShipmentNavigatorGrid(Db& db, Grid& g, const ShipmentNavFilter& f)
{
    return int(FillGrid(g, *ShipmentSearchFeed(db, f)));
}

bool CellIsYes(const QString& text)
{
    const QString t = text.trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") || t == QLatin1String("-1");
}

QString LoadNotCompleteText(const QString& shipmentId)
{
    return QStringLiteral("Shipment ID ") + shipmentId +
        QStringLiteral(" is on a Load that has not been completed. You cannot print/email this report until the Load has been marked "
                       "complete.");
}

RowRefusal CombinedBOLRefusal(const Grid& g, int row)
{
    auto cell = [&](const char* header) {
        const int c = GridColumnOf(g, QString::fromLatin1(header));
        return c < 0 ? QString() : g.TextMatrix(row, c);
    };
    const QString id = cell("Shipment ID");
    if (ToDouble(cell("Load ID")) > 0)
        return {QStringLiteral("Shipment ID ") + id + QStringLiteral(" is on a Load. You must print this BOL from Load Navigator."),
                QStringLiteral("Shipment on a Load")};
    if (!SameCents(RoundHalfEven(ToDouble(cell("Ship Subtotal")), 2), RoundHalfEven(ToDouble(cell("Invoice Subtotal")), 2)))
        return {QStringLiteral("Shipment ID ") + id + QStringLiteral(" Invoice Total is not correct, try saving the shipment again."),
                QStringLiteral("Invoice Total Not Correct")};
    if (CellIsYes(cell("Held")))
        return {QStringLiteral("Shipment ID ") + id + QStringLiteral(" is Held, cannot print the BOL."), QStringLiteral("Shipment Held")};
    return {};
}

void FillShipmentItemsGrid(Db& db, Grid& g, qint64 shipmentId)
{
    const std::vector<Row> rows = db.all(
        QStringLiteral("SELECT OrderItems.Row, OrderItems.ItemDescription, OrderItems.Quantity, OrderItems.Size1, OrderItems.Size2, "
                       "OrderItems.Color, ShipmentItems.Qty, OrderItems.ItemName, OrderItems.PriceEach, OrderItems.CubesEach, "
                       "OrderItems.WeightEach FROM ShipmentItems LEFT JOIN OrderItems ON ShipmentItems.OrderID = OrderItems.OrderID "
                       "AND ShipmentItems.Row = OrderItems.Row WHERE ShipmentItems.ShipmentID = :s ORDER BY ShipmentItems.Row"),
        {{":s", shipmentId}});
    StartGridRebuild(g, {QStringLiteral("Row"), QStringLiteral("Qty Ordered"), QStringLiteral("Qty Shipped"), QStringLiteral("Item"),
                         QStringLiteral("Description"), QStringLiteral("Price Each"), QStringLiteral("Price Ext."),
                         QStringLiteral("Cubes Each"), QStringLiteral("Cubes Ext."), QStringLiteral("Weight Each"),
                         QStringLiteral("Weight Ext.")});
    for (const Row& r : rows) {
        const QString shipped = text(r["Qty"]);
        // The products are worked from the texts shown, as leading numbers.
        auto times = [&](const QString& each) { return CStr(Val(shipped) * Val(each)); };
        const QString price = text(r["PriceEach"]), cubes = text(r["CubesEach"]), weight = text(r["WeightEach"]);
        g.AddCells({text(r["Row"]), text(r["Quantity"]), shipped, text(r["ItemName"]),
                    text(r["ItemDescription"]) + "  (" + text(r["Size1"]) + "/" + text(r["Size2"]) + "/" + text(r["Color"]) + ")",
                    price, times(price), cubes, times(cubes), weight, times(weight)});
    }
    CentreGridColumns(g);
    g.setColFormat(5, QStringLiteral("$#,###.##"));
    g.setColFormat(6, QStringLiteral("$#,###.##"));
    FinishGridRebuild(g);
}

} // namespace oe::shipping
