/*
 * Pushes new invoices, invoice updates and purchase-order receipts from the sync grids into the
 * accounting program through the AccountingControl objects in QBControls. Each public send goes
 * through run, which picks the ticked rows not yet Successful and calls a per-row lambda. That
 * lambda claims the database row with a Sending marker and builds the document inside
 * releasingOnFailure, so an exception gives the claim back. It then adds or saves the document and
 * writes the new reference to both the grid and the database. Invoice rows read their cells
 * through an InvoiceCols table, so one header builder and one line builder serve both lists. The
 * first exception stops the run, and ErrorText puts its message into that row's Result.
 */
#include "sync/QBSend.h"

#include "documents/BusinessDocuments.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"
#include "sync/AccountingStamps.h"
#include "sync/SyncLists.h"

#include <cmath>
#include <limits>

namespace oe::sync {

using acct::AccountingControl;
using acct::AccountingError;
using acct::Hundredths;

namespace {

// The number a database or file failure shows with, as the original's
// data layer numbered its failures.
constexpr qint64 kDatabaseErrorNumber = -2147467259;
// Error numbers used by ErrorText and by the throws below, each paired there with its fixed
// description.
constexpr int kTypeMismatch = 13;
constexpr int kInvalidUseOfNull = 94;
constexpr int kOverflow = 6;
// fillHeader cuts longer PO numbers to this many characters.
constexpr int kPONumberLength = 25;

// Where the cells of an invoice row stand: the new-invoice and the update
// lists order their columns differently.
struct InvoiceCols {
    // Each member is a grid column index, and Charge points at these members so one loop can read
    // a charge from either list.
    int customer, invoice, total, invoiceDate, dueDate, poNumber, shipmentId, qbRef, result, tax, freight, misc, terms,
        qbarAcct, ccFee, minOrderFee, surcharge, materialSurcharge;
};

constexpr InvoiceCols kNewCols{NewCol::Customer,  NewCol::Invoice,      NewCol::Total,     NewCol::InvoiceDate,
                               NewCol::DueDate,   NewCol::PONumber,     NewCol::ShipmentID, NewCol::QBRef,
                               NewCol::Result,    NewCol::Tax,          NewCol::Freight,   NewCol::Misc,
                               NewCol::Terms,     NewCol::QBARAcct,     NewCol::CCFee,     NewCol::MinOrderFee,
                               NewCol::Surcharge, NewCol::MaterialSurcharge};
constexpr InvoiceCols kUpdateCols{UpdateCol::Customer,  UpdateCol::Invoice,      UpdateCol::Total,
                                  UpdateCol::InvoiceDate, UpdateCol::DueDate,    UpdateCol::PONumber,
                                  UpdateCol::ShipmentID, UpdateCol::QBRef,       UpdateCol::Result,
                                  UpdateCol::Tax,       UpdateCol::Freight,      UpdateCol::Misc,
                                  UpdateCol::Terms,     UpdateCol::QBARAcct,     UpdateCol::CCFee,
                                  UpdateCol::MinOrderFee, UpdateCol::Surcharge,  UpdateCol::MaterialSurcharge};

// One ShipmentItems row joined to its order line.
struct ShippedLine {
    QString item, description;
    qint64 qty = 0;
    double price = 0;
};

double required(const QVariant& v)
{
    if (v.isNull())
        throw AccountingError(kInvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return v.toDouble();
}

std::vector<ShippedLine> shippedLines(Db& db, qint64 shipmentId)
{
    // The LEFT JOIN keeps shipment rows whose order line is missing; their ItemName is null and is
    // rejected below.
    Query q = db.prepare(QStringLiteral(
        "SELECT OrderItems.ItemName, OrderItems.Size1, OrderItems.Size2, OrderItems.Color, OrderItems.ItemDescription "
        "AS Description, ShipmentItems.Qty AS QtyShipped, OrderItems.PriceEach FROM ShipmentItems LEFT JOIN OrderItems "
        "ON ShipmentItems.OrderID = OrderItems.OrderID AND ShipmentItems.Row = OrderItems.Row WHERE "
        "ShipmentItems.ShipmentID = :ship ORDER BY ShipmentItems.ID"));
    q.bind(QStringLiteral(":ship"), shipmentId).exec();
    std::vector<ShippedLine> out;
    while (q.next()) {
        ShippedLine l;
        // A missing item name aborts the whole document, and through run it ends the whole send.
        if (q.value(0).isNull())
            throw AccountingError(kInvalidUseOfNull, QStringLiteral("Invalid use of Null"));
        l.item = q.value(0).toString();
        // Appends sizes and colour to the description, for example Shirt, L, XL and Red give
        // Shirt(L/XL/Red). Null parts become empty, so a bare Shirt gives Shirt(//).
        l.description = q.value(4).toString() + QLatin1Char('(') + q.value(1).toString() + QLatin1Char('/') +
                        q.value(2).toString() + QLatin1Char('/') + q.value(3).toString() + QLatin1Char(')');
        // A null quantity or price throws before any conversion; the quantity then passes through
        // CInt.
        l.qty = CInt(required(q.value(5)));
        l.price = required(q.value(6));
        out.push_back(std::move(l));
    }
    return out;
}

struct Charge {
    // Pointer to the InvoiceCols member that holds this charge's column, applied as k.*col.
    int InvoiceCols::*col;
    const char* item;
    const char* description;
    bool taxed;
    bool strict;  // read with the strict conversion
};

// Charge lines follow the shipped lines in this order, and only Freight and Misc. carry the tax
// code.
const Charge kCharges[] = {
    {&InvoiceCols::freight, "Freight", "Freight", true, true},
    {&InvoiceCols::misc, "Misc.", "Misc.", true, true},
    {&InvoiceCols::ccFee, "CC Fee", "Credit Card Fee", false, false},
    {&InvoiceCols::minOrderFee, "Min Order Fee", "Minimum Order Fee", false, false},
    {&InvoiceCols::surcharge, "Surcharge", "Surcharge", false, false},
    {&InvoiceCols::materialSurcharge, "Material Surcharge", "Material Surcharge", false, false},
};

// The document's lines: the shipped lines, then the charges that are not 0.
void fillLines(AccountingControl& c, const std::vector<ShippedLine>& lines, const Grid& g, int r, const InvoiceCols& k,
               bool credit)
{
    // The non-zero charges are counted first so setLineCount gets the total before any line is
    // written. For example, 3 shipped lines plus Freight 12.50 and CC Fee 3.00 give 5.
    qint64 count = qint64(lines.size());
    for (const Charge& ch : kCharges)
        if (ToDouble(g.TextMatrix(r, k.*ch.col)) != 0)
            ++count;
    c.setLineCount(count);
    // Any non-zero Tax cell puts TAX on every shipped line and on the taxed charges; otherwise the
    // code is empty.
    const QString taxCode = CDbl(g.TextMatrix(r, k.tax)) != 0 ? QStringLiteral("TAX") : QString();
    int i = 0;
    for (const ShippedLine& l : lines) {
        c.setLine(i, QStringLiteral("Item"), l.item);
        c.setLine(i, QStringLiteral("Description"), l.description);
        c.setLine(i, QStringLiteral("Quantity"), QString::number(l.qty));
        // On a credit memo the rate is negated while the quantity stays as shipped.
        c.setLine(i, QStringLiteral("Rate"), QString::number(Hundredths(credit ? -l.price : l.price)));
        c.setLine(i, QStringLiteral("SalesTaxCode"), taxCode);
        ++i;
    }
    for (const Charge& ch : kCharges) {
        const QString cell = g.TextMatrix(r, k.*ch.col);
        const double amount = ch.strict ? CDbl(cell) : ToDouble(cell);
        if (amount == 0)
            continue;
        c.setLine(i, QStringLiteral("Item"), QString::fromLatin1(ch.item));
        c.setLine(i, QStringLiteral("Description"), QString::fromLatin1(ch.description));
        // On an invoice, a negative charge becomes quantity -1 at its absolute rate, so Misc. -5
        // gives -1 × 5. On a credit memo the quantity is 1 and the rate is the negated amount, so
        // Freight 10 gives 1 × -10.
        c.setLine(i, QStringLiteral("Quantity"), QString::number(credit ? 1 : (amount < 0 ? -1 : 1)));
        c.setLine(i, QStringLiteral("Rate"), QString::number(Hundredths(credit ? -amount : std::fabs(amount))));
        if (ch.taxed)
            c.setLine(i, QStringLiteral("SalesTaxCode"), taxCode);
        ++i;
    }
}

// The header fields, in the order the documents set them; the reference
// number and customer only on a new document, terms only on an invoice.
void fillHeader(AccountingControl& c, const Grid& g, int r, const InvoiceCols& k, bool withRefAndCustomer, bool terms)
{
    if (withRefAndCustomer) {
        c.setField(QStringLiteral("RefNumber"), g.TextMatrix(r, k.invoice));
        c.setField(QStringLiteral("Customer"), g.TextMatrix(r, k.customer));
    }
    c.setField(QStringLiteral("TxnDate"), g.TextMatrix(r, k.invoiceDate));
    c.setField(QStringLiteral("DueDate"), g.TextMatrix(r, k.dueDate));
    if (terms)
        c.setField(QStringLiteral("Terms"), g.TextMatrix(r, k.terms));
    c.setField(QStringLiteral("ARAccount"), g.TextMatrix(r, k.qbarAcct));
    // A PONumber longer than 25 characters keeps only its first 25.
    c.setField(QStringLiteral("PONumber"), g.TextMatrix(r, k.poNumber).left(kPONumberLength));
    c.setField(QStringLiteral("IsPending"), QStringLiteral("true"));
}

// The ticked rows not yet "Successful".
std::vector<int> rowsToSend(const Grid& g, int resultCol)
{
    std::vector<int> rows;
    // A row already Successful is never sent again, even if it is still ticked.
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (g.TextMatrix(r, resultCol) != kSuccessful && IsTicked(g, r))
            rows.push_back(r);
    return rows;
}

// Runs `send` for each row to send; an error ends the run with its text in
// the row's Result.
SendOutcome run(Grid& g, int resultCol, const SendHooks& hooks, const std::function<bool(int)>& send)
{
    SendOutcome out;
    // The rows are fixed before the loop, so Result cells written during the run do not change
    // which rows are sent.
    const std::vector<int> rows = rowsToSend(g, resultCol);
    int done = 0;
    for (int r : rows) {
        try {
            // A false answer, such as Already Sent or no lines, is neither a success nor a stop;
            // the row's Result already says why.
            if (send(r))
                ++out.successful;
        } catch (const std::exception& e) {
            // Only the first failure is written. Later rows stay untouched, and stoppedAtRow tells
            // the caller where the run ended.
            g.setTextMatrix(r, resultCol, ErrorText(e));
            out.stoppedAtRow = r;
            break;
        }
        // Progress is reported after each finished row with its row index, the count done and the
        // total. The row that threw is not reported.
        if (hooks.progress)
            hooks.progress(r, ++done, int(rows.size()));
    }
    // Column sizing and the fixed rows and columns are reset after every run, including one that
    // stopped early.
    g.AutoSize(0, g.Cols() - 1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    return out;
}

// Gives the claim back when the send fails before QuickBooks took the
// document; rethrows.
template <class Body, class Release> auto releasingOnFailure(Body body, Release release)
{
    // A failing release is swallowed, so the caller sees the body's exception rather than the
    // release's.
    try {
        return body();
    } catch (...) {
        try {
            release();
        } catch (...) {
        }
        throw;
    }
}

} // namespace

QString ErrorText(const std::exception& e)
{
    // Accounting errors keep their own number, conversion errors show as type mismatch, and
    // database failures and any other exception share kDatabaseErrorNumber.
    if (const auto* a = dynamic_cast<const AccountingError*>(&e))
        return QStringLiteral("Error %1: %2").arg(a->number()).arg(a->description());
    if (const auto* c = dynamic_cast<const ConversionError*>(&e))
        return QStringLiteral("Error %1: %2").arg(kTypeMismatch).arg(c->text());
    if (const auto* f = dynamic_cast<const Failure*>(&e))
        return QStringLiteral("Error %1: %2").arg(kDatabaseErrorNumber).arg(f->text());
    return QStringLiteral("Error %1: %2").arg(kDatabaseErrorNumber).arg(QString::fromLocal8Bit(e.what()));
}

void EnsureQBCustomer(Db& db, QBControls& c, const QString& name)
{
    // An AccountingError from lookup is taken to mean the customer is absent; any other exception
    // propagates.
    try {
        c.Customer1.lookup(name);
        return;
    } catch (const AccountingError&) {
    }
    // COALESCE turns missing contact fields into empty strings, so no field receives a null.
    const auto row = db.one(QStringLiteral(
        "SELECT COALESCE(Address1, '') AS Address1, COALESCE(Address2, '') AS Address2, COALESCE(City, '') AS City, "
        "COALESCE(State, '') AS State, COALESCE(Zip, '') AS Zip, COALESCE(Phone1, '') AS Phone1, COALESCE(Fax, '') AS "
        "Fax, COALESCE(Contact, '') AS Contact, COALESCE(Cell, '') AS Cell, COALESCE(Email, '') AS Email, "
        "COALESCE(ShipTo, '') AS ShipTo, COALESCE(ShipAddress1, '') AS ShipAddress1, COALESCE(ShipAddress2, '') AS "
        "ShipAddress2, COALESCE(ShipCity, '') AS ShipCity, COALESCE(ShipState, '') AS ShipState, COALESCE(ShipZip, '') "
        "AS ShipZip FROM Customer WHERE Name = :name ORDER BY ID"),
                            {{":name", name}});
    // A name with no Customer row adds nothing, and the document is still built with that customer
    // name.
    if (!row)
        return;
    auto v = [&](const char* col) { return row->value(QString::fromLatin1(col)).toString(); };
    AccountingControl& k = c.Customer1;
    // reset clears whatever the failed lookup or an earlier customer left before the new fields
    // are set.
    k.reset();
    k.setField(QStringLiteral("Name"), name);
    k.setField(QStringLiteral("BillAddress"),
               acct::AddressText(name, v("Address1"), v("Address2"), v("City"), v("State"), v("Zip")));
    k.setField(QStringLiteral("Phone"), v("Phone1"));
    k.setField(QStringLiteral("Fax"), v("Fax"));
    k.setField(QStringLiteral("Contact"), v("Contact"));
    k.setField(QStringLiteral("Mobile"), v("Cell"));
    k.setField(QStringLiteral("Email"), v("Email"));
    k.setField(QStringLiteral("ShipAddress"), acct::AddressText(v("ShipTo"), v("ShipAddress1"), v("ShipAddress2"),
                                                                v("ShipCity"), v("ShipState"), v("ShipZip")));
    k.add();
}

SendOutcome SendNewInvoices(Db& db, QBControls& c, Grid& g, const SendHooks& hooks)
{
    const InvoiceCols& k = kNewCols;
    return run(g, k.result, hooks, [&](int r) {
        // A negative Total makes the document a credit memo, which gets no terms and line signs as
        // fillLines sets them.
        const double total = CDbl(g.TextMatrix(r, k.total));
        const bool credit = total < 0;
        // beforeInvoice runs only for invoices and before the claim, so it runs even when the
        // claim then fails.
        if (!credit && hooks.beforeInvoice)
            hooks.beforeInvoice();
        const qint64 invoiceId = documents::DocumentId(g.TextMatrix(r, k.invoice));
        const QString marker = SendingMarker();
        // The row is claimed before the document is built, so a second station sending the same
        // row finds QBID set and shows Already Sent.
        if (!ClaimInvoice(db, invoiceId, marker)) {
            g.setTextMatrix(r, k.result, kAlreadySent);
            return false;
        }
        AccountingControl& doc = credit ? c.CreditMemo1 : c.Invoice1;
        const bool added = releasingOnFailure(
            [&] {
                // The customer check is inside the guarded body, so a failure there releases the
                // claim too.
                EnsureQBCustomer(db, c, g.TextMatrix(r, k.customer));
                doc.reset();
                fillHeader(doc, g, r, k, true, !credit);
                const auto lines = shippedLines(db, documents::DocumentId(g.TextMatrix(r, k.shipmentId)));
                // A shipment with no lines is reported as an invoice error rather than thrown, and
                // the run goes on.
                if (lines.empty())
                    return false;
                fillLines(doc, lines, g, r, k, credit);
                doc.add();
                return true;
            },
            [&] { ReleaseInvoice(db, invoiceId, marker); });
        // The body returned normally on this path, so nothing was released yet and the claim is
        // given back here.
        if (!added) {
            ReleaseInvoice(db, invoiceId, marker);
            g.setTextMatrix(r, k.result, kErrorWithInvoice);
            return false;
        }
        // QuickBooks holds the document now: a failed stamp keeps the
        // claim, so no station offers the invoice again.
        g.setTextMatrix(r, k.qbRef, doc.id());
        SetInvoiceQBID(db, invoiceId, doc.id(), marker);
        g.setTextMatrix(r, k.result, kSuccessful);
        return true;
    });
}

SendOutcome UpdateExistingInvoices(Db& db, QBControls& c, Grid& g, const SendHooks& hooks)
{
    const InvoiceCols& k = kUpdateCols;
    return run(g, k.result, hooks, [&](int r) {
        // Here the customer check runs before the claim and outside releasingOnFailure, so a
        // failure ends the run with nothing claimed.
        EnsureQBCustomer(db, c, g.TextMatrix(r, k.customer));
        const bool credit = CDbl(g.TextMatrix(r, k.total)) < 0;
        const qint64 invoiceId = documents::DocumentId(g.TextMatrix(r, k.invoice));
        // The grid's reference is both the claim condition and the document retrieved, so a stale
        // grid value makes the claim fail with Already Sent.
        const QString oldRef = g.TextMatrix(r, k.qbRef);
        const QString marker = SendingMarker();
        if (!ClaimInvoiceUpdate(db, invoiceId, oldRef, marker)) {
            g.setTextMatrix(r, k.result, kAlreadySent);
            return false;
        }
        AccountingControl& doc = credit ? c.CreditMemo1 : c.Invoice1;
        const bool sent = releasingOnFailure(
            [&] {
                doc.reset();
                if (credit) {
                    // The new credit memo is built and added before the old
                    // one is removed, so a failure never leaves none.
                    fillHeader(doc, g, r, k, true, false);
                } else {
                    // An invoice is edited in place: retrieve loads it, the header keeps its
                    // existing RefNumber and customer, and save writes it back.
                    doc.retrieve(oldRef);
                    fillHeader(doc, g, r, k, false, true);
                }
                const auto lines = shippedLines(db, documents::DocumentId(g.TextMatrix(r, k.shipmentId)));
                if (lines.empty())
                    return false;
                fillLines(doc, lines, g, r, k, credit);
                if (credit)
                    doc.add();
                else
                    doc.save();
                return true;
            },
            [&] { ReleaseInvoiceUpdate(db, invoiceId, marker); });
        if (!sent) {
            ReleaseInvoiceUpdate(db, invoiceId, marker);
            g.setTextMatrix(r, k.result, kErrorWithInvoice);
            return false;
        }
        // For a credit memo this is the new memo's reference.
        const QString newRef = doc.id();
        g.setTextMatrix(r, k.qbRef, newRef);
        SetUpdatedInvoiceQBID(db, invoiceId, newRef, oldRef, marker);
        // The old memo is removed only after the new one is added and stamped. If the removal
        // throws, run records the error on a row whose new reference is already stored.
        if (credit && newRef != oldRef) {
            AccountingControl& old = c.CreditMemo1;
            old.reset();
            old.retrieve(oldRef);
            old.remove();
        }
        g.setTextMatrix(r, k.result, kSuccessful);
        return true;
    });
}

SendOutcome SendPOReceipts(Db& db, QBControls& c, Grid& g, const SendHooks& hooks)
{
    using namespace ReceiptCol;
    return run(g, Result, hooks, [&](int r) {
        ReceiptKey key;
        key.poId = documents::DocumentId(g.TextMatrix(r, PONumber));
        key.day = ParseDateText(g.TextMatrix(r, ReceiptDate)).date();
        key.dateCount = CInt(g.TextMatrix(r, DateCount));
        const QString marker = SendingMarker();
        // Zero rows claimed means every row of this receipt already holds a reference.
        if (ClaimReceipt(db, key, marker) == 0) {
            g.setTextMatrix(r, Result, kAlreadySent);
            return false;
        }
        AccountingControl& po = c.PurchaseOrder1;
        const bool added = releasingOnFailure(
            [&] {
                po.reset();
                po.setField(QStringLiteral("RefNumber"), g.TextMatrix(r, PONumber));
                po.setField(QStringLiteral("Vendor"), g.TextMatrix(r, Vendor));
                po.setField(QStringLiteral("TxnDate"), g.TextMatrix(r, ReceiptDate));
                po.setField(QStringLiteral("ExpectedDate"), g.TextMatrix(r, ReceiptDate));
                // Lines are chosen by POID and this send's marker, so they are the rows this claim
                // took, in AutoIDField order.
                const std::vector<Row> lines = db.all(
                    QStringLiteral("SELECT r.Received, r.PriceEach, r.ItemName, BOMItem.Name, "
                                   "COALESCE(BOMItem.POMultiplier, 0) AS POMultiplier FROM PurchaseOrderReceiptHistory r "
                                   "LEFT JOIN BOMItem ON r.ItemID = BOMItem.ID WHERE r.POID = :po AND r.QBID = :m "
                                   "ORDER BY r.AutoIDField"),
                    {{":po", key.poId}, {":m", marker}});
                if (lines.empty())
                    return false;
                po.setLineCount(qint64(lines.size()));
                for (int i = 0; i < int(lines.size()); ++i) {
                    const Row& l = lines[size_t(i)];
                    // Config prefix for line i, for example Items[2]. for the third line.
                    const QString items = QStringLiteral("Items[%1].").arg(i);
                    po.setLine(i, QStringLiteral("Item"), l.value(2).toString());
                    po.setLine(i, QStringLiteral("Description"), l.value(3).toString());
                    const double multiplier = l.value(4).toDouble();
                    // With a POMultiplier, the received quantity is divided into ordering units
                    // and the price scaled up. For example, 120 received at 0.25 with multiplier
                    // 12 gives quantity 10 at rate 3.
                    if (multiplier != 0) {
                        const qint64 qty = CInt(l.value(0).toDouble() / multiplier);
                        // A quantity outside the 32-bit range throws Overflow, even though qty
                        // itself is 64-bit.
                        if (qty > std::numeric_limits<qint32>::max() || qty < std::numeric_limits<qint32>::min())
                            throw AccountingError(kOverflow, QStringLiteral("Overflow"));
                        po.setLine(i, QStringLiteral("Quantity"), QString::number(qty));
                        po.config(items + QStringLiteral("Rate=") +
                                  acct::FiveDecimals(multiplier * l.value(1).toDouble()));
                    } else {
                        // Without a multiplier, quantity and rate go straight through config as
                        // five-decimal text, and nulls throw.
                        po.config(items + QStringLiteral("Quantity=") + acct::FiveDecimals(required(l.value(0))));
                        po.config(items + QStringLiteral("Rate=") + acct::FiveDecimals(required(l.value(1))));
                    }
                }
                po.add();
                return true;
            },
            [&] { ReleaseReceipt(db, key, marker); });
        if (!added) {
            ReleaseReceipt(db, key, marker);
            g.setTextMatrix(r, Result, kErrorWithInvoice);
            return false;
        }
        // The grid shows the new reference before the database stamp, whose answer is not checked.
        g.setTextMatrix(r, QBRef, po.id());
        SetPOReceiptQBID(db, key, po.id(), marker);
        g.setTextMatrix(r, Result, kSuccessful);
        return true;
    });
}

} // namespace oe::sync
