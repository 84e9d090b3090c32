#include "receivables/InvoiceNavigator.h"

#include "documents/BusinessDocuments.h"
#include "runtime/Format.h"
#include "runtime/GridRebuild.h"
#include "runtime/SharedProcs.h"
#include "runtime/SortedRest.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace oe {

namespace {

QStringList invoiceHeaders()
{
    return {QStringLiteral("Invoice #"),      QStringLiteral("Select"),        QStringLiteral("Customer"),
            QStringLiteral("Invoice Date"),   QStringLiteral("Due Date"),      QStringLiteral("Subtotal"),
            QStringLiteral("Freight"),        QStringLiteral("Disc."),         QStringLiteral("Tax"),
            QStringLiteral("Total"),          QStringLiteral("Terms"),         QStringLiteral("Shipment"),
            QStringLiteral("Order"),          QStringLiteral("Memo"),          QStringLiteral("Email Address"),
            QStringLiteral("Freight Billing"), QStringLiteral("Min Order Fee"), QStringLiteral("CC Fee"),
            QStringLiteral("Tariff Surcharge"), QStringLiteral("Material Surcharge"), QStringLiteral("EDI")};
}

} // namespace

namespace {

// The customers of a search: names and invoice addresses by customer ID,
// and each name's place in the order of names without regard to letter
// case (equal names share one), folded once; the same order on every engine
// and in every locale.
class SearchCustomers {
public:
    void add(qint64 id, QString name, QString email)
    {
        if (id >= 0 && id < kDenseIds) {
            if (size_t(id) >= dense_.size())
                dense_.resize(size_t(id) + 1, -1);
            dense_[size_t(id)] = int(names_.size());
        } else {
            sparse_.insert(id, int(names_.size()));
        }
        names_.push_back(std::move(name));
        emails_.push_back(std::move(email));
        ids_.push_back(id);
    }
    // Ranks the names once all are added.
    void rank()
    {
        // The names in lower case one after the other in one string.
        QString folded;
        std::vector<qsizetype> ends;
        ends.reserve(names_.size());
        qsizetype length = 0;
        for (const QString& n : names_)
            length += n.size();
        folded.reserve(length);
        for (const QString& n : names_) {
            for (QChar c : n)
                folded += c.toLower();
            ends.push_back(folded.size());
        }
        auto key = [&](int i) {
            const qsizetype from = i == 0 ? 0 : ends[size_t(i - 1)];
            return QStringView(folded).mid(from, ends[size_t(i)] - from);
        };
        std::vector<int> byName(names_.size());
        std::iota(byName.begin(), byName.end(), 0);
        std::sort(byName.begin(), byName.end(), [&](int a, int b) { return key(a) < key(b); });
        rank_.assign(names_.size(), 0);
        for (size_t i = 0; i < byName.size(); ++i)
            rank_[size_t(byName[i])] = i > 0 && key(byName[i]) == key(byName[i - 1]) ? rank_[size_t(byName[i - 1])] : int(i);
    }
    // The customer's place, -1 for none.
    int at(qint64 id) const
    {
        if (id >= 0 && size_t(id) < dense_.size())
            return dense_[size_t(id)];
        return sparse_.value(id, -1);
    }
    QStringView name(int at) const { return at < 0 ? QStringView() : QStringView(names_[size_t(at)]); }
    QStringView email(int at) const { return at < 0 ? QStringView() : QStringView(emails_[size_t(at)]); }
    // Customers without a name come first.
    int nameRank(int at) const { return at < 0 ? -1 : rank_[size_t(at)]; }
    qint64 id(int at) const { return ids_[size_t(at)]; }
    // Every customer's place, in name order (equal names in the order added).
    std::vector<int> byName() const
    {
        std::vector<int> out(names_.size());
        std::iota(out.begin(), out.end(), 0);
        std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return rank_[size_t(a)] < rank_[size_t(b)]; });
        return out;
    }

private:
    // IDs below this are looked up in a table (IDs are numbered from 1);
    // any others in a hash.
    static constexpr qint64 kDenseIds = 1 << 22;
    std::vector<int> dense_;
    QHash<qint64, int> sparse_;
    std::vector<QString> names_, emails_;
    std::vector<qint64> ids_;
    std::vector<int> rank_;
};

// A found invoice's row, held until its group of customers is in order.
struct FoundInvoice {
    int nameRank = -1;
    qint64 id = 0;
    bool prepaidNoFreight = false;
    Money total;
    GridCells cells;
};

// The search: the invoices of no named customer and of the first few
// customers by name come at once, read by one small statement; one more
// statement then reads every other invoice found, a page's worth of rows
// at each call, and once all are in they are put in order here (by the
// customer's name without regard to letter case, then by number) and handed
// out a page at a time. The engines sorting every found row with all its
// columns cost more than the rest of the search, and reading the invoices
// a group of customers at a time costs several times one pass over them.
class InvoiceFeed : public GridFeed {
public:
    InvoiceFeed(Db& db, const InvoiceNavFilter& f, InvoiceSelection* selection) : db_(db), selection_(selection)
    {
        QStringList where;
        if (f.customer) {
            where << QStringLiteral("Invoice.CustomerID = :customer");
            p_.emplace_back(":customer", f.CustomerID);
        }
        if (!f.Invoice.isEmpty()) {
            bool ok = false;
            const qint64 id = f.Invoice.trimmed().toLongLong(&ok);
            where << QStringLiteral("Invoice.ID = :invoice");
            p_.emplace_back(":invoice", ok ? QVariant(id) : QVariant());
        }
        if (f.Date) {
            where << db.dialect().midnightRange(QStringLiteral("Invoice.InvoiceDate"), QStringLiteral(":start"),
                                                QStringLiteral(":end"));
            p_.emplace_back(":start", f.StartDate);
            p_.emplace_back(":end", f.EndDate);
        }
        if (f.HideCIT)
            where << QStringLiteral("Invoice.TermsName NOT LIKE '%CIT%'");
        if (f.ShowCIT)
            where << QStringLiteral("(Invoice.Total > 0 AND Invoice.TermsName LIKE '%CIT%')");
        if (f.HidePrevSentCIT)
            where << QStringLiteral("COALESCE(Invoice.CITSent, 0) = 0");
        filters_ = where.join(QStringLiteral(" AND "));
        if (selection_)
            selection_->assign({});
    }

protected:
    QStringList headers() const override { return invoiceHeaders(); }

    bool next(GridPage& page, int rows) override
    {
        if (!started_) {
            started_ = true;
            readCustomers();
            const std::vector<int> byName = customers_.byName();
            // The first customers by name, those whose names fold alike as
            // the last of them included.
            size_t end = std::min<size_t>(byName.size(), kFirstCustomers);
            while (end > 0 && end < byName.size() &&
                   customers_.nameRank(byName[end]) == customers_.nameRank(byName[end - 1]))
                ++end;
            QList<qint64> ids;
            for (size_t i = 0; i < end; ++i)
                ids << customers_.id(byName[i]);
            firstRank_ = end > 0 ? customers_.nameRank(byName[end - 1]) : -1;
            // Two statements: either condition alone lets the engine use
            // its indexes, both joined by OR would read every invoice. The
            // invoices of no named customer are found on the index of
            // customer IDs first: tested on each invoice the condition
            // would read them all.
            for (const QString& which :
                 {QStringLiteral("Invoice.ID IN (SELECT NoName.ID FROM Invoice NoName WHERE NOT EXISTS (SELECT 1 FROM"
                                 " Customer WHERE Customer.ID = NoName.CustomerID AND Customer.Name IS NOT NULL))"),
                  db_.dialect().inList(QStringLiteral("Invoice.CustomerID"), QStringLiteral(":group"))}) {
                Query q = db_.prepare(invoiceSql(which));
                Params p = p_;
                if (which.contains(QLatin1String(":group")))
                    p.emplace_back(":group", QVariant::fromValue(SqlList::ids(ids)));
                q.bind(p).exec();
                while (q.next())
                    take(q);
            }
            putInOrder();
            handOut(page, found_.kept().size());
            if (end < byName.size())
                found_.open(db_.prepare(invoiceSql({}))).bind(p_).exec();
            return found_.reading();
        }
        // The rest is read a page's worth at a time, so the window answers
        // while it comes; the rows of the first customers, read already,
        // are passed over.
        if (found_.reading()) {
            if (found_.read(rows, [&](const Query& q) {
                    const qint64 customer = q.value(CustomerId).isNull() ? -1 : q.value(CustomerId).toLongLong();
                    if (customers_.nameRank(customers_.at(customer)) > firstRank_)
                        take(q);
                }))
                return true;
            putInOrder();
        }
        return handOut(page, size_t(rows));
    }

    void format(Grid& g) override
    {
        for (int c = 0; c <= InvNavCol::Memo; ++c) {
            g.setColAlignment(c, GridAlign::Center);
            g.setFixedAlignment(c, GridAlign::Center);
        }
        for (int c : {int(InvNavCol::InvoiceDate), int(InvNavCol::DueDate)})
            g.setColFormat(c, QStringLiteral("mm/dd/yyyy"));
        for (int c : {int(InvNavCol::Subtotal), int(InvNavCol::Freight), int(InvNavCol::Disc), int(InvNavCol::Tax),
                      int(InvNavCol::Total), int(InvNavCol::MinOrderFee), int(InvNavCol::CCFee),
                      int(InvNavCol::TariffSurcharge), int(InvNavCol::MaterialSurcharge)})
            g.setColFormat(c, QStringLiteral("$#,###.##"));
        g.setColDataType(InvNavCol::Select, GridDataType::Boolean);
    }

private:
    // The customers' names and addresses, each customer once (every
    // customer when nothing narrows the search), rather than looked up again
    // for each of its invoices; then their order by name.
    void readCustomers()
    {
        QString sql = QStringLiteral("SELECT ID, Name, InvoiceEmail FROM Customer WHERE Name IS NOT NULL");
        if (!filters_.isEmpty())
            sql += QStringLiteral(" AND ID IN (SELECT Invoice.CustomerID FROM Invoice WHERE ") + filters_ + u')';
        Query q = db_.prepare(sql);
        q.bind(p_).exec();
        while (q.next())
            customers_.add(q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString());
        customers_.rank();
    }

    // The statement of the invoices the filters and `which` let through.
    QString invoiceSql(const QString& which) const
    {
        // Invoices of held shipments stay out; an invoice without a
        // shipment stays in.
        QString sql = QStringLiteral(
            "SELECT Invoice.ID, Invoice.InvoiceDate, Invoice.DueDate, Invoice.Subtotal, Invoice.Freight, Invoice.Miscellaneous, "
            "Invoice.Tax, Invoice.Total, Invoice.TermsName, Invoice.ShipmentID, Invoice.OrderID, Invoice.MemoField, "
            "Invoice.MinOrderFee, Invoice.CCFee, Invoice.Surcharge, Invoice.MaterialSurcharge, Invoice.EDI_Invoice_Code, "
            "Invoice.EDI_Sent_Date, Invoice.CustomerID, COALESCE(Orders.FreightBilling, '') "
            "FROM Invoice LEFT JOIN Orders ON Orders.ID = Invoice.OrderID "
            "LEFT JOIN Shipment ON Shipment.ID = Invoice.ShipmentID AND COALESCE(Shipment.Held, 0) = 1 "
            "WHERE Shipment.ID IS NULL");
        if (!which.isEmpty())
            sql += QStringLiteral(" AND ") + which;
        if (!filters_.isEmpty())
            sql += QStringLiteral(" AND ") + filters_;
        return sql;
    }

    // Keeps the row q stands on.
    void take(const Query& q)
    {
        const QLatin1StringView yes("True");
        QVariant v[Columns];
        for (int i = 0; i < Columns; ++i)
            v[i] = q.value(i);
        FoundInvoice& r = found_.keep();
        // Rows are much alike: room for the last row's text and some more.
        r.cells.reserve(lastLength_ + lastLength_ / 4 + 16, InvNavCol::Count);
        r.id = v[Id].toLongLong();
        const int customer = customers_.at(v[CustomerId].isNull() ? -1 : v[CustomerId].toLongLong());
        r.nameRank = customers_.nameRank(customer);
        QString edi;
        if (!v[EdiCode].isNull()) {
            edi = v[EdiCode].toString() + QStringLiteral(" - ");
            AppendCStr(edi, v[EdiSent]);
        }
        const QString billing = v[FreightBilling].toString();
        r.cells << v[Id] << yes << customers_.name(customer) << v[InvoiceDate] << v[DueDate] << v[Subtotal] << v[Freight]
                << v[Misc] << v[Tax] << v[Total] << v[Terms] << v[Shipment] << v[Order] << v[Memo]
                << customers_.email(customer) << billing << v[MinOrderFee] << v[CCFee] << v[Surcharge]
                << v[MaterialSurcharge] << edi;
        r.prepaidNoFreight = billing == QLatin1String("Prepaid") && v[Freight].toDouble() == 0;
        if (selection_)
            r.total = Money::fromDouble(v[Total].toDouble());
        lastLength_ = r.cells.length();
    }

    void putInOrder()
    {
        found_.putInOrder([](const FoundInvoice& x, const FoundInvoice& y) {
            return x.nameRank != y.nameRank ? x.nameRank < y.nameRank : x.id < y.id;
        });
    }

    // Adds up to `rows` of the rows in order to the page; true while rows
    // are left.
    bool handOut(GridPage& page, size_t rows)
    {
        std::vector<Money> totals;
        totals.reserve(selection_ ? std::min(rows, found_.kept().size()) : 0);
        const bool left = found_.handOut(rows, [&](FoundInvoice& r) {
            page.add(std::move(r.cells), r.prepaidNoFreight ? kPrepaidNoFreight : NoColor);
            if (selection_)
                totals.push_back(r.total);
        });
        if (selection_)
            selection_->append(totals);
        return left;
    }

    enum { Id, InvoiceDate, DueDate, Subtotal, Freight, Misc, Tax, Total, Terms, Shipment, Order, Memo, MinOrderFee,
           CCFee, Surcharge, MaterialSurcharge, EdiCode, EdiSent, CustomerId, FreightBilling, Columns };
    // Customers read with the first rows, besides those without a name.
    static constexpr size_t kFirstCustomers = 64;
    Db& db_;
    InvoiceSelection* selection_;
    Params p_;
    QString filters_;  // the filters' conditions; empty when nothing narrows the search
    bool started_ = false;
    SearchCustomers customers_;
    int firstRank_ = -1;       // the name rank of the last customer read first
    qsizetype lastLength_ = 0;
    // The rows found, and the rest of the invoices while they are read.
    SortedRest<FoundInvoice> found_;
};

} // namespace

std::unique_ptr<GridFeed> InvoiceSearchFeed(Db& db, const InvoiceNavFilter& f, InvoiceSelection* selection)
{
    return std::make_unique<InvoiceFeed>(db, f, selection);
}

int FillInvoiceNavigatorGrid(Db& db, Grid& g, const InvoiceNavFilter& f, InvoiceSelection* selection)
{
    InvoiceFeed feed(db, f, selection);
    try {
        return int(FillGrid(g, feed));
    } catch (...) {
        // A search that failed leaves no selection.
        if (selection)
            selection->assign({});
        throw;
    }
}

void FillInvoicePaymentsGrid(Db& db, Grid& g, qint64 invoiceId)
{
    const std::vector<Row> rows = db.all(
        QStringLiteral("SELECT ID, EnteredDate, Amount, Adjustment, Method, CheckNum, EnteredBy FROM Payments WHERE InvoiceID = :i ORDER BY ID"),
        {{":i", invoiceId}});
    StartGridRebuild(g, {QStringLiteral("Payment ID"), QStringLiteral("Date"), QStringLiteral("Pmt Amount"), QStringLiteral("Adj Amount"),
                         QStringLiteral("Pmt Method"), QStringLiteral("Check No"), QStringLiteral("Entered By")});
    for (const Row& r : rows)
        g.AddValues({r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5), r.value(6)});
    CentreGridColumns(g);
    g.setColFormat(1, QStringLiteral("mm/dd/yyyy"));
    g.setColFormat(2, QStringLiteral("$#,###.##"));
    g.setColFormat(3, QStringLiteral("$#,###.##"));
    FinishGridRebuild(g);
}

void InvoiceSelection::reset(const Grid& g)
{
    totals_.clear();
    selected_.clear();
    all_ = total_ = Money();
    for (int r = 1; r < g.Rows(); ++r) {
        const QStringView text = g.TextView(r, InvNavCol::Total);
        double amount = 0;
        if (!ParsePlainNumber(text, &amount))
            amount = ToDouble(text.toString());
        const Money t = Money::fromDouble(amount);
        const bool on = g.IsChecked(r, InvNavCol::Select);
        totals_.push_back(t);
        selected_.push_back(on);
        all_ += t;
        if (on)
            total_ += t;
    }
}

void InvoiceSelection::append(const std::vector<Money>& totals)
{
    totals_.insert(totals_.end(), totals.begin(), totals.end());
    selected_.resize(totals_.size(), char(1));
    for (const Money& t : totals) {
        all_ += t;
        total_ += t;
    }
}

void InvoiceSelection::assign(std::vector<Money> totals)
{
    totals_ = std::move(totals);
    selected_.assign(totals_.size(), char(1));
    all_ = Money();
    for (const Money& t : totals_)
        all_ += t;
    total_ = all_;
}

void InvoiceSelection::update(const Grid& g, int row)
{
    const size_t i = size_t(row - 1);
    if (row < 1 || i >= totals_.size())
        return;
    const bool on = g.IsChecked(row, InvNavCol::Select);
    if (bool(selected_[i]) == on)
        return;
    selected_[i] = on;
    total_ += on ? totals_[i] : -totals_[i];
}

void InvoiceSelection::setAll(bool selected)
{
    std::fill(selected_.begin(), selected_.end(), char(selected));
    total_ = selected ? all_ : Money();
}

QString InvoiceSelection::label() const
{
    return QStringLiteral("Total Selected: ") + Format(total_.toDouble(), QStringLiteral("$#,##0.00"));
}

QList<qint64> SelectedInvoiceIds(const Grid& g)
{
    QList<qint64> ids;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.IsChecked(r, InvNavCol::Select))
            ids << g.TextMatrix(r, InvNavCol::InvoiceNo).toLongLong();
    return ids;
}

void SetInvoicesEDIFlag(Db& db, const QList<qint64>& invoiceIds)
{
    if (invoiceIds.isEmpty())
        return;
    db.transact([&] {
        db.exec(QStringLiteral("UPDATE Invoice SET EDI_Invoice_Code = 'P' WHERE ") +
                    db.dialect().inList(QStringLiteral("ID"), QStringLiteral(":ids")) +
                    QStringLiteral(" AND OrderID IN (SELECT ID FROM Orders WHERE COALESCE(OrderSource, '') = 'EDI')"),
                {{":ids", QVariant::fromValue(SqlList::ids(invoiceIds))}});
    });
}

int QueueSelectedInvoiceEmails(Db& db, const Grid& g)
{
    int n = 0;
    db.transact([&] {
        n = 0;
        for (int r = 1; r < g.Rows(); ++r) {
            const QString address = g.TextMatrix(r, InvNavCol::Email);
            if (address.isEmpty() || !g.IsChecked(r, InvNavCol::Select))
                continue;
            documents::QueueDocEmail(db, QStringLiteral("Invoice"), g.TextMatrix(r, InvNavCol::InvoiceNo), address);
            ++n;
        }
    });
    return n;
}

} // namespace oe
