#include "receivables/InvoiceNavigator.h"

#include "documents/BusinessDocuments.h"
#include "runtime/Format.h"
#include "runtime/GridRebuild.h"
#include "runtime/SharedProcs.h"

namespace oe {

namespace {

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : CStr(v);
}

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

int FillInvoiceNavigatorGrid(Db& db, Grid& g, const InvoiceNavFilter& f)
{
    QString sql = QStringLiteral(
        "SELECT Invoice.ID, Invoice.InvoiceDate, Invoice.DueDate, Invoice.Subtotal, Invoice.Freight, Invoice.Miscellaneous, "
        "Invoice.Tax, Invoice.Total, Invoice.TermsName, Invoice.ShipmentID, Invoice.OrderID, Invoice.MemoField, Invoice.MinOrderFee, "
        "Invoice.CCFee, Invoice.Surcharge, Invoice.MaterialSurcharge, Invoice.EDI_Invoice_Code, Invoice.EDI_Sent_Date, "
        "Customer.Name AS CustomerName, Customer.InvoiceEmail, COALESCE(Orders.FreightBilling, '') AS FreightBilling "
        "FROM Invoice LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID LEFT JOIN Orders ON Invoice.OrderID = Orders.ID");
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
    // Invoices of held shipments stay out; an invoice without a shipment
    // stays in.
    where << QStringLiteral("(Invoice.ShipmentID IS NULL OR Invoice.ShipmentID NOT IN (SELECT ID FROM Shipment WHERE COALESCE(Held, 0) = 1))");
    // The name's lower-case text sorts as the name does without regard to
    // case on both engines, folded once per row rather than per comparison.
    sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) +
        QStringLiteral(" ORDER BY LOWER(CAST(Customer.Name AS TEXT)), Invoice.ID");

    Query q = db.prepare(sql);
    q.bind(p).exec();
    StartGridRebuild(g, invoiceHeaders());
    int found = 0;
    const QString yes = QStringLiteral("True");
    QStringList cells;
    while (q.next()) {
        ++found;
        cells.clear();
        const QVariant code = q.value(16);
        QString edi;
        if (!code.isNull())
            edi = code.toString() + " - " + text(q.value(17));
        const QString freight = text(q.value(4));
        const QString billing = q.value(20).toString();
        cells << text(q.value(0)) << yes << text(q.value(18)) << text(q.value(1)) << text(q.value(2)) << text(q.value(3)) << freight
              << text(q.value(5)) << text(q.value(6)) << text(q.value(7)) << text(q.value(8)) << text(q.value(9)) << text(q.value(10))
              << text(q.value(11)) << text(q.value(19)) << billing << text(q.value(12)) << text(q.value(13)) << text(q.value(14))
              << text(q.value(15)) << edi;
        g.AddCells(cells);
        if (billing == QLatin1String("Prepaid") && ToDouble(freight) == 0)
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
    return found;
}

void FillInvoicePaymentsGrid(Db& db, Grid& g, qint64 invoiceId)
{
    const std::vector<Row> rows = db.all(
        QStringLiteral("SELECT ID, EnteredDate, Amount, Adjustment, Method, CheckNum, EnteredBy FROM Payments WHERE InvoiceID = :i ORDER BY ID"),
        {{":i", invoiceId}});
    StartGridRebuild(g, {QStringLiteral("Payment ID"), QStringLiteral("Date"), QStringLiteral("Pmt Amount"), QStringLiteral("Adj Amount"),
                         QStringLiteral("Pmt Method"), QStringLiteral("Check No"), QStringLiteral("Entered By")});
    for (const Row& r : rows)
        g.AddCells({text(r.value(0)), text(r.value(1)), text(r.value(2)), text(r.value(3)), text(r.value(4)), text(r.value(5)),
                    text(r.value(6))});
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
        const Money t = Money::fromDouble(ToDouble(g.TextMatrix(r, InvNavCol::Total)));
        const bool on = g.IsChecked(r, InvNavCol::Select);
        totals_.push_back(t);
        selected_.push_back(on);
        all_ += t;
        if (on)
            total_ += t;
    }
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
