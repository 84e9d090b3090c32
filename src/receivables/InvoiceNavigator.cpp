#include "receivables/InvoiceNavigator.h"

#include "documents/BusinessDocuments.h"
#include "runtime/Format.h"
#include "runtime/GridRebuild.h"
#include "runtime/RowPipe.h"
#include "runtime/SharedProcs.h"

#include <QHash>
#include <algorithm>
#include <deque>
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

private:
    // IDs below this are looked up in a table (IDs are numbered from 1);
    // any others in a hash.
    static constexpr qint64 kDenseIds = 1 << 22;
    std::vector<int> dense_;
    QHash<qint64, int> sparse_;
    std::vector<QString> names_, emails_;
    std::vector<int> rank_;
};

// A found invoice's row, held until the rows are put in order.
struct FoundInvoice {
    int nameRank = -1;
    qint64 id = 0;
    bool prepaidNoFreight = false;
    Money total;
    GridCells cells;
};

// The rows' order: by their customers' names, then by number.
std::vector<size_t> customerNameOrder(const std::deque<FoundInvoice>& rows)
{
    struct Key {
        int rank;
        qint64 id;
        size_t row;
    };
    std::vector<Key> sorted;
    sorted.reserve(rows.size());
    size_t r = 0;
    for (const FoundInvoice& f : rows)
        sorted.push_back({f.nameRank, f.id, r++});
    std::sort(sorted.begin(), sorted.end(),
              [](const Key& a, const Key& b) { return a.rank != b.rank ? a.rank < b.rank : a.id < b.id; });
    std::vector<size_t> order;
    order.reserve(sorted.size());
    for (const Key& k : sorted)
        order.push_back(k.row);
    return order;
}

// Reads the invoices the conditions find, with their customers, into rows
// of cells; with `totals`, each row's total too.
std::deque<FoundInvoice> readInvoices(Db& db, const QString& conditions, const Params& p, bool filtered, bool totals)
{
    // The customers' names and addresses are read apart, each customer once
    // (every customer when nothing narrows the search), rather than looked
    // up again for each of its invoices.
    SearchCustomers customers;
    {
        QString sql = QStringLiteral("SELECT ID, Name, InvoiceEmail FROM Customer WHERE Name IS NOT NULL");
        if (filtered)
            sql += QStringLiteral(" AND ID IN (SELECT Invoice.CustomerID FROM Invoice WHERE ") + conditions + u')';
        Query q = db.prepare(sql);
        q.bind(p).exec();
        while (q.next())
            customers.add(q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString());
        customers.rank();
    }

    // The rows are put in order here rather than by the engine: sorting
    // every found row with all its columns cost the engines more than the
    // rest of the search.
    enum { Id, InvoiceDate, DueDate, Subtotal, Freight, Misc, Tax, Total, Terms, Shipment, Order, Memo, MinOrderFee, CCFee,
           Surcharge, MaterialSurcharge, EdiCode, EdiSent, CustomerId, FreightBilling, Columns };
    Query q = db.prepare(QStringLiteral(
        "SELECT Invoice.ID, Invoice.InvoiceDate, Invoice.DueDate, Invoice.Subtotal, Invoice.Freight, Invoice.Miscellaneous, "
        "Invoice.Tax, Invoice.Total, Invoice.TermsName, Invoice.ShipmentID, Invoice.OrderID, Invoice.MemoField, Invoice.MinOrderFee, "
        "Invoice.CCFee, Invoice.Surcharge, Invoice.MaterialSurcharge, Invoice.EDI_Invoice_Code, Invoice.EDI_Sent_Date, "
        "Invoice.CustomerID, COALESCE((SELECT Orders.FreightBilling FROM Orders WHERE Orders.ID = Invoice.OrderID), '') "
        "FROM Invoice WHERE ") + conditions);
    q.bind(p).exec();
    // In pieces, not one block grown again and again: a search may find
    // hundreds of thousands.
    std::deque<FoundInvoice> rows;
    const QLatin1StringView yes("True");
    qsizetype lastLength = 0;
    PipeRows(q, Columns, [&](const QVariant* v) {
        FoundInvoice r;
        // Rows are much alike: room for the last row's text and some more.
        r.cells.reserve(lastLength + lastLength / 4 + 16, InvNavCol::Count);
        r.id = v[Id].toLongLong();
        const int customer = customers.at(v[CustomerId].isNull() ? -1 : v[CustomerId].toLongLong());
        r.nameRank = customers.nameRank(customer);
        QString edi;
        if (!v[EdiCode].isNull()) {
            edi = v[EdiCode].toString() + QStringLiteral(" - ");
            AppendCStr(edi, v[EdiSent]);
        }
        const QString billing = v[FreightBilling].toString();
        r.cells << v[Id] << yes << customers.name(customer) << v[InvoiceDate] << v[DueDate] << v[Subtotal] << v[Freight] << v[Misc]
                << v[Tax] << v[Total] << v[Terms] << v[Shipment] << v[Order] << v[Memo] << customers.email(customer) << billing
                << v[MinOrderFee] << v[CCFee] << v[Surcharge] << v[MaterialSurcharge] << edi;
        r.prepaidNoFreight = billing == QLatin1String("Prepaid") && v[Freight].toDouble() == 0;
        if (totals)
            r.total = Money::fromDouble(v[Total].toDouble());
        lastLength = r.cells.length();
        r.cells.squeeze();
        rows.push_back(std::move(r));
    });
    return rows;
}

} // namespace

int FillInvoiceNavigatorGrid(Db& db, Grid& g, const InvoiceNavFilter& f, InvoiceSelection* selection)
{
    Params p;
    QStringList where;
    if (f.customer) {
        where << QStringLiteral("Invoice.CustomerID = :customer");
        p.emplace_back(":customer", f.CustomerID);
    }
    if (!f.Invoice.isEmpty()) {
        bool ok = false;
        const qint64 id = f.Invoice.trimmed().toLongLong(&ok);
        where << QStringLiteral("Invoice.ID = :invoice");
        p.emplace_back(":invoice", ok ? QVariant(id) : QVariant());
    }
    if (f.Date) {
        where << db.dialect().midnightRange(QStringLiteral("Invoice.InvoiceDate"), QStringLiteral(":start"), QStringLiteral(":end"));
        p.emplace_back(":start", f.StartDate);
        p.emplace_back(":end", f.EndDate);
    }
    if (f.HideCIT)
        where << QStringLiteral("Invoice.TermsName NOT LIKE '%CIT%'");
    if (f.ShowCIT)
        where << QStringLiteral("(Invoice.Total > 0 AND Invoice.TermsName LIKE '%CIT%')");
    if (f.HidePrevSentCIT)
        where << QStringLiteral("COALESCE(Invoice.CITSent, 0) = 0");
    const bool filtered = !where.isEmpty();
    // Invoices of held shipments stay out; an invoice without a shipment
    // stays in.
    where << QStringLiteral("(Invoice.ShipmentID IS NULL OR Invoice.ShipmentID NOT IN (SELECT ID FROM Shipment WHERE COALESCE(Held, 0) = 1))");
    const QString invoices = where.join(QStringLiteral(" AND "));

    // The grid is emptied first: what its rows held is reused for the rows
    // found.
    StartGridRebuild(g, invoiceHeaders());
    std::deque<FoundInvoice> rows;
    try {
        rows = readInvoices(db, invoices, p, filtered, selection != nullptr);
    } catch (...) {
        // A search that failed leaves the grid empty and shown again.
        FinishGridRebuild(g);
        if (selection)
            selection->assign({});
        throw;
    }

    g.reserveRows(int(rows.size()) + 1);
    std::vector<Money> totals;
    totals.reserve(selection ? rows.size() : 0);
    for (size_t i : customerNameOrder(rows)) {
        FoundInvoice& r = rows[i];
        g.AddCells(std::move(r.cells));
        if (selection)
            totals.push_back(r.total);
        if (r.prepaidNoFreight)
            g.setCellBackColor(g.Rows() - 1, 0, g.Rows() - 1, InvNavCol::Count - 1, kPrepaidNoFreight);
    }
    for (int c = 0; c <= InvNavCol::Memo; ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    for (int c : {int(InvNavCol::InvoiceDate), int(InvNavCol::DueDate)})
        g.setColFormat(c, QStringLiteral("mm/dd/yyyy"));
    for (int c : {int(InvNavCol::Subtotal), int(InvNavCol::Freight), int(InvNavCol::Disc), int(InvNavCol::Tax), int(InvNavCol::Total),
                  int(InvNavCol::MinOrderFee), int(InvNavCol::CCFee), int(InvNavCol::TariffSurcharge), int(InvNavCol::MaterialSurcharge)})
        g.setColFormat(c, QStringLiteral("$#,###.##"));
    g.setColDataType(InvNavCol::Select, GridDataType::Boolean);
    FinishGridRebuild(g);
    if (selection)
        selection->assign(std::move(totals));
    return int(rows.size());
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
