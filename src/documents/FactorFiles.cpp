/*
 * Writes the fixed-width order and invoice files sent to the factor and reads back its credit
 * decisions. Each outgoing file gets a name free both in the outgoing folder and in the
 * CITFileName table, is written in Windows-1252 through a temporary file, and is uploaded over
 * SFTP. Invoices are first claimed with a token per run, so that two stations never put one
 * invoice in two files, and are marked sent or released after the upload. Incoming decision lines
 * are archived, parsed by column position, recorded by digest and applied once each to their
 * order.
 */
#include "documents/FactorFiles.h"

#include "app/MainMod.h"
#include "db/Database.h"
#include "documents/FactorTransfer.h"
#include "platform/Codepage.h"
#include "reports/ReportFrame.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QUuid>

namespace oe {

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kZero = QStringLiteral("0");

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString str(const Row& r, const char* column)
{
    return CStr(r.value(QString::fromLatin1(column)));
}

// A text field: cut to the width or filled with blanks.
QString field(const Row& r, const char* column, int width)
{
    return FitRight(str(r, column), width, kBlank);
}

// "MMddyy", or blanks when there is no date.
QString shortDate(const QVariant& v, const QString& mask = QStringLiteral("MMddyy"))
{
    // The blank count follows the mask, so a missing date under "MMddyy" gives 6 blanks and the
    // fields after it keep their columns.
    const QDate d = toDate(v);
    return d.isValid() ? Format(d, mask) : blanks(mask.size());
}

void writeFile(const QString& path, const QString& text)
{
    // QSaveFile writes into a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial file at the path; any failure becomes a Failure naming the path.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(ToWindows1252(text)) < 0 || !f.commit())
        throw Failure(QStringLiteral("The file %1 could not be written: %2").arg(path, f.errorString()));
}

// An amount in cents: "0.00" without its point and commas (and its sign
// where asked), filled with zeros in front.
QString cents(Money m, int width, bool dropSign = false)
{
    // Worked through: 12.5 formats as "12.50", loses its point as "1250" and pads to width 10 as
    // "0000001250"; with dropSign, -3.2 gives "-3.20", then "320", then "0000000320".
    QString t = Format(m.toDouble(), QStringLiteral("0.00"));
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char(','));
    if (dropSign)
        t.remove(QLatin1Char('-'));
    return PadLeft(t, width, kZero);
}

} // namespace

QString FactorFileName(const QDateTime& at, const QString& extension)
{
    return at.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")) + extension;
}

// Tries the caller's time, then each following second, until a name is both absent from the folder
// and newly inserted into CITFileName; when another station holds the name, the conflict clause
// makes the insert count zero rows and the loop moves on. The loop has no limit, and the whole
// search is one transaction.
QString NewFactorFileName(Db& db, const QString& folder, const QString& prefix, const QDateTime& at,
                          const QString& extension)
{
    QString name;
    db.transact([&] {
        // The entry date comes from the server clock, while the name comes from the caller's time.
        const QDateTime now = Clock::serverNow(db);
        for (QDateTime t = at;; t = t.addSecs(1)) {
            name = prefix + FactorFileName(t, extension);
            if (QFile::exists(QDir(folder).filePath(name)))
                continue;
            if (db.exec(QStringLiteral("INSERT INTO CITFileName (Name, EnteredDate) VALUES (:n, :d) "
                                       "ON CONFLICT (Name) DO NOTHING"),
                        {{":n", name}, {":d", now}}) > 0)
                return;
        }
    });
    return name;
}

// Only listed orders whose terms name contains CIT and whose total is above zero appear, sorted by
// bill-to and order number. An A record opens each run of rows with one customer name, an R record
// follows for each order, and the S and T trailers carry the customer count, the order count and
// the sum of whole-dollar totals. A customer whose rows are not adjacent gets a second A record
// and is counted twice.
QString CITOrdersFileText(Db& db, const QList<qint64>& orderIds, const QDateTime& at)
{
    const QString client = MainMod::CITClientNumber;
    const auto rows = db.all(
        QStringLiteral("SELECT Customer.ID AS CITID, Customer.Name AS CustomerName, Orders.BillTo, Orders.BillToAddress1, "
                       "COALESCE(Orders.BillToAddress2, '') AS BillToAddress2, Orders.BillToCity, Orders.BillToState, "
                       "Orders.BillToZip, Orders.BillToPhone1, Orders.OrderNumber, Orders.Total AS OrderTotal, "
                       "Orders.OrderDate, Term.DueDays, Orders.RequestedShipDate, Orders.ID AS OrderID "
                       "FROM Orders LEFT JOIN Customer ON Orders.CustomerID = Customer.ID "
                       "LEFT JOIN Term ON Orders.TermsID = Term.ID WHERE ") +
            db.dialect().inList(QStringLiteral("Orders.ID"), QStringLiteral(":ids")) +
            QStringLiteral(" AND Term.Name LIKE :cit AND Orders.Total > 0 "
                           "ORDER BY COALESCE(Orders.BillTo, ''), COALESCE(Orders.OrderNumber, ''), Orders.ID"),
        {{":ids", QVariant::fromValue(SqlList::ids(orderIds))},
         {":cit", db.dialect().containsPattern(QStringLiteral("CIT"))}});

    QString out;
    QString previousName;
    bool first = true;
    int customers = 0, orders = 0;
    qint64 sum = 0;
    for (const Row& r : rows) {
        const QString name = str(r, "CustomerName");
        if (first || name != previousName) {
            QString phone = str(r, "BillToPhone1");
            // Removes dashes, dots, parentheses and spaces, so "(555) 123-4567" becomes
            // "5551234567".
            phone.remove(QRegularExpression(QStringLiteral("[-.)( ]")));
            out += client + QStringLiteral("  A") + field(r, "CITID", 15) + field(r, "BillTo", 30) +
                   field(r, "BillToAddress1", 30) + field(r, "BillToAddress2", 30) + field(r, "BillToCity", 17) +
                   field(r, "BillToState", 2) + field(r, "BillToZip", 9) + blanks(17) + blanks(3) +
                   FitRight(phone, 10, kBlank) + QStringLiteral("\r\n");
            ++customers;
        }
        // Whole dollars as the database's ROUND gives them: a half away from zero.
        const qint64 total = qint64(RoundHalfAway(Money::fromVariant(r.value(QStringLiteral("OrderTotal"))).toDouble(), 0));
        const QDate ship = toDate(r.value(QStringLiteral("RequestedShipDate")));
        const QVariant dueDays = r.value(QStringLiteral("DueDays"));
        // After the whole-dollar total come the requested ship date less 14 days, the due days as
        // three digits (30 gives "030") and the requested ship date itself; a missing date or null
        // due days gives blanks of the same width.
        out += client + QStringLiteral("  R") + field(r, "CITID", 15) + field(r, "OrderID", 22) +
               Format(double(total), QStringLiteral("00000000")) + kBlank +
               (ship.isValid() ? Format(ship.addDays(-14), QStringLiteral("MMddyy")) : blanks(6)) +
               (dueDays.isNull() ? blanks(3) : Format(dueDays.toDouble(), QStringLiteral("000"))) +
               shortDate(r.value(QStringLiteral("RequestedShipDate"))) + blanks(102) + QStringLiteral("\r\n");
        sum += total;
        ++orders;
        previousName = name;
        first = false;
    }
    const QString counts = Format(double(customers), QStringLiteral("000000")) +
                           Format(double(orders), QStringLiteral("000000")) + blanks(6) +
                           Format(double(sum), QStringLiteral("000000000000"));
    out += client + QStringLiteral("99S999999999999999") + counts + blanks(118) + QStringLiteral("\r\n");
    out += QStringLiteral("999999T999999999999999") + counts + blanks(12) + Format(at.date(), QStringLiteral("MMddyy")) +
           blanks(100) + QStringLiteral("\r\n");
    return out;
}

// Builds a .CO file in the outgoing folder, writes it and uploads it to /Inbox/ under the same
// name. A write failure throws; a failed upload shows one message; either way the local path
// returns. The wait cursor's scope closes before the message is shown.
QString SendCITOrdersFile(Db& db, const QString& orderIdList)
{
    const QDateTime at = Clock::now();
    const QString folder = FactorOutgoingFolder();
    const QString name = NewFactorFileName(db, folder, QString(), at, QStringLiteral(".CO"));
    const QString path = QDir(folder).filePath(name);
    {
        WaitCursor wait;
        writeFile(path, CITOrdersFileText(db, reports::IdListArg(orderIdList), at));
        if (SftpUpload(path, QStringLiteral("/Inbox/") + name))
            return path;
    }
    MsgBox(QStringLiteral("Error sending file"));
    return path;
}

CITInvoicesFile CITInvoicesFileText(Db& db, const QList<qint64>& invoiceIds, const QDateTime& at)
{
    const QString client = MainMod::CITClientNumber;
    const auto rows = db.all(
        QStringLiteral(
            "SELECT Customer.ID AS CITID, Invoice.ID AS InvoiceNumber, Shipment.BillTo, Shipment.BillToAddress1, "
            "Shipment.BillToAddress2, Shipment.BillToCity, Shipment.BillToState, Shipment.BillToZip, Orders.BillToPhone1, "
            "Orders.BillToFax, Orders.BillToEmail, Shipment.ShipTo, Shipment.ShipToAddress1, Shipment.ShipToAddress2, "
            "Shipment.ShipToCity, Shipment.ShipToState, Shipment.ShipToZip, ShipmentItems.ID AS ShipmentItemID, "
            "OrderItems.Row, ShipmentItems.Qty AS QtyShipped, OrderItems.PriceEach, OrderItems.ItemName, "
            "OrderItems.Size1, OrderItems.Size2, OrderItems.Color, Invoice.InvoiceDate, Invoice.Freight, "
            "Invoice.Miscellaneous, Invoice.Tax, Invoice.Subtotal, Invoice.Total, Orders.TermsID, Invoice.TermsName, "
            "Shipment.ShipMethod, Orders.ID AS OrderID, Orders.OrderNumber, Orders.OrderDate, "
            "COALESCE(Invoice.CCFee, 0) AS CCFee, COALESCE(Invoice.MinOrderFee, 0) AS MinOrderFee, Orders.FreightBilling "
            "FROM Invoice LEFT JOIN Shipment ON Invoice.ShipmentID = Shipment.ID "
            "LEFT JOIN Orders ON Invoice.OrderID = Orders.ID "
            "LEFT JOIN ShipmentItems ON Invoice.ShipmentID = ShipmentItems.ShipmentID "
            "LEFT JOIN OrderItems ON ShipmentItems.OrderID = OrderItems.OrderID AND ShipmentItems.Row = OrderItems.Row "
            "LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID WHERE ") +
            db.dialect().inList(QStringLiteral("Invoice.ID"), QStringLiteral(":ids")) +
            QStringLiteral(" AND Invoice.Total > 0 ORDER BY Invoice.ID, OrderItems.Row, ShipmentItems.ID"),
        {{":ids", QVariant::fromValue(SqlList::ids(invoiceIds))}});

    CITInvoicesFile file;
    QString& out = file.text;
    Money sum;
    auto prefix = [&](const Row& r, const char* type) {
        return client + kBlank + QLatin1String(type) + field(r, "CITID", 15) + field(r, "InvoiceNumber", 8) + blanks(7);
    };
    // The invoice record, after the invoice's lines.
    std::optional<Row> current;
    int lines = 0;
    double quantity = 0;
    auto closeInvoice = [&]() {
        const Row& r = *current;
        // The total is rounded to cents through its two-decimal text before it is written and
        // summed.
        const Money total = Money::fromText(Format(r.value(QStringLiteral("Total")).toDouble(), QStringLiteral("0.00")));
        const QString orderNumber = str(r, "OrderNumber");
        const QString billing = str(r, "FreightBilling");
        // Two blanks stay for any FreightBilling other than the three named values, a null one
        // included.
        QString freightCode = QStringLiteral("  ");
        if (billing == QLatin1String("Collect"))
            freightCode = QStringLiteral("CC");
        else if (billing == QLatin1String("Prepaid"))
            freightCode = QStringLiteral("PC");
        else if (billing == QLatin1String("3rd Party"))
            freightCode = QStringLiteral("DF");
        const QString shipMethod = str(r, "ShipMethod");
        const Money fees = Money::fromVariant(r.value(QStringLiteral("MinOrderFee"))) +
                           Money::fromVariant(r.value(QStringLiteral("CCFee")));
        // Tax and Miscellaneous are written without their sign; a blank order number falls back to
        // the order ID and a blank ship method to NA.
        out += prefix(r, "D") + PadLeft(QString::number(lines), 5, kZero) + cents(total, 10) +
               shortDate(r.value(QStringLiteral("InvoiceDate"))) + blanks(6) +
               shortDate(r.value(QStringLiteral("InvoiceDate"))) + blanks(6) + field(r, "TermsID", 3) +
               field(r, "TermsName", 30) + cents(Money::fromVariant(r.value(QStringLiteral("Subtotal"))), 10) + blanks(5) +
               FitRight(orderNumber.isEmpty() ? str(r, "OrderID") : orderNumber, 22, kBlank) +
               shortDate(r.value(QStringLiteral("OrderDate"))) + blanks(33) +
               cents(Money::fromVariant(r.value(QStringLiteral("Freight"))), 10) +
               cents(Money::fromVariant(r.value(QStringLiteral("Tax"))), 10, true) + cents(fees, 10) +
               cents(Money::fromVariant(r.value(QStringLiteral("Miscellaneous"))), 10, true) + blanks(15) +
               FitRight(shipMethod.isEmpty() ? QStringLiteral("NA") : shipMethod, 30, kBlank) + freightCode +
               PadLeft(CStr(quantity), 6, kZero) + QStringLiteral("\r\n");
        sum += total;
        file.invoices << r.value(QStringLiteral("InvoiceNumber")).toLongLong();
    };

    for (const Row& r : rows) {
        // Invoice numbers are compared as text; when one changes, the previous invoice's D record
        // is written first, so it stays ahead of the next invoice's N record.
        if (!current || str(r, "InvoiceNumber") != str(*current, "InvoiceNumber")) {
            if (current)
                closeInvoice();
            lines = 0;
            quantity = 0;
            out += prefix(r, "N") + field(r, "BillTo", 30) + field(r, "BillToAddress1", 30) +
                   field(r, "BillToAddress2", 30) + field(r, "BillToCity", 17) + field(r, "BillToState", 2) +
                   field(r, "BillToZip", 10) + blanks(17) + field(r, "BillToPhone1", 15) + field(r, "BillToFax", 15) +
                   blanks(9) + field(r, "BillToEmail", 40) + field(r, "ShipTo", 30) + field(r, "ShipToAddress1", 30) +
                   field(r, "ShipToAddress2", 30) + field(r, "ShipToCity", 17) + field(r, "ShipToState", 2) +
                   field(r, "ShipToZip", 10) + blanks(17) + QStringLiteral("\r\n");
        }
        current = r;
        // An invoice without shipment lines has no item records.
        if (r.isNull(QStringLiteral("ShipmentItemID")))
            continue;
        const double shipped = r.value(QStringLiteral("QtyShipped")).toDouble();
        out += prefix(r, "I") + Format(r.value(QStringLiteral("Row")).toDouble(), QStringLiteral("00000")) +
               PadLeft(CStr(shipped), 10, kZero) + QStringLiteral("EA") +
               PadLeft(CStr(RoundHalfEven(r.value(QStringLiteral("PriceEach")).toDouble(), 2)), 17, kZero) +
               QStringLiteral("PE") + blanks(40) + field(r, "ItemName", 20) + blanks(20) + field(r, "Size1", 30) +
               field(r, "Size2", 30) + field(r, "Color", 20) + blanks(20) + QStringLiteral("\r\n");
        ++lines;
        quantity += shipped;
    }
    // Closes the last invoice, which no later row would close; without it that invoice gets no D
    // record and stays out of count and sum.
    if (current)
        closeInvoice();

    const QString count = PadLeft(QString::number(file.invoices.size()), 6, kZero);
    const QString totals = count + count + QStringLiteral("000000") + cents(sum, 12) + QStringLiteral("000000000000");
    out += client + QStringLiteral(" S") + totals + Format(at.date(), QStringLiteral("MMdd")) +
           Format(at.date(), QStringLiteral("MMddyy")) + kZero + QStringLiteral("\r\n");
    out += client + QStringLiteral(" T") + totals + Format(at.date(), QStringLiteral("MMddyy")) + QStringLiteral("\r\n");
    return file;
}

// Claims, in one transaction, each listed invoice not yet sent whose claim is absent or older than
// an hour by writing a fresh token into it, then reads back the IDs holding that token. claimed
// keeps the caller's order without duplicates and holds only invoices this run owns; when it is
// empty nothing is written or sent. Afterwards the token's rows are marked sent on success or just
// released, and an exception also releases them before it is rethrown.
CITInvoicesSend SendCITInvoices(Db& db, const QList<qint64>& invoiceIds)
{
    CITInvoicesSend out;
    if (invoiceIds.isEmpty())
        return out;
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QVariant ids = QVariant::fromValue(SqlList::ids(invoiceIds));
    db.transact([&] {
        const QDateTime now = Clock::serverNow(db);
        // The hour's limit lets a claim that was never released be taken over, while a claim
        // younger than an hour is skipped.
        db.exec(QStringLiteral("UPDATE Invoice SET CITClaim = :t, CITClaimDate = :now WHERE ") +
                    db.dialect().inList(QStringLiteral("ID"), QStringLiteral(":ids")) +
                    QStringLiteral(" AND COALESCE(CITSent, 0) = 0 AND (CITClaim IS NULL OR CITClaimDate < :stale)"),
                {{":t", token}, {":now", now}, {":stale", now.addSecs(-3600)}, {":ids", ids}});
        QSet<qint64> mine;
        for (const Row& r : db.all(QStringLiteral("SELECT ID FROM Invoice WHERE CITClaim = :t"), {{":t", token}}))
            mine.insert(r.value(0).toLongLong());
        out.claimed.clear();
        for (qint64 id : invoiceIds)
            if (mine.contains(id) && !out.claimed.contains(id))
                out.claimed << id;
    });
    if (out.claimed.isEmpty())
        return out;
    auto release = [&](bool sent) {
        db.transact([&] {
            db.exec(sent ? QStringLiteral("UPDATE Invoice SET CITSent = 1, CITClaim = NULL, CITClaimDate = NULL WHERE CITClaim = :t")
                         : QStringLiteral("UPDATE Invoice SET CITClaim = NULL, CITClaimDate = NULL WHERE CITClaim = :t"),
                    {{":t", token}});
        });
    };
    try {
        const QDateTime at = Clock::now();
        const QString folder = FactorOutgoingFolder();
        const QString name = NewFactorFileName(db, folder, QString(), at, QStringLiteral(".DI"));
        out.path = QDir(folder).filePath(name);
        writeFile(out.path, CITInvoicesFileText(db, out.claimed, at).text);
        const SftpResult r = SftpSend(FactorSftpSettings(), out.path, FactorRemotePath(QStringLiteral("/Inbox/") + name));
        out.sent = r.ok;
        out.error = r.errorText;
    } catch (...) {
        release(false);
        throw;
    }
    release(out.sent);
    return out;
}

// Shows the message only when invoices were claimed but not sent; when every invoice was already
// sent or claimed elsewhere, nothing is shown and the path is empty.
QString SendCITInvoicesFile(Db& db, const QString& invoiceIdList)
{
    CITInvoicesSend r;
    {
        WaitCursor wait;
        r = SendCITInvoices(db, reports::IdListArg(invoiceIdList));
    }
    if (!r.claimed.isEmpty() && !r.sent)
        MsgBox(QStringLiteral("Error sending file"));
    return r.path;
}

// Splits on CR LF, CR or LF and keeps only lines longer than 120 characters with "10" at offsets
// 15 and 16. Fields sit at fixed offsets: customer number 24 for 15, order ID 69 for 22, code 117
// for 2, text 119 for 10, each trimmed; line counts from 1. A line with an empty code is dropped
// silently; one whose order ID is not all digits or longer than 18 digits goes to refused.
CreditDecisionFile ParseCreditDecisions(const QByteArray& bytes)
{
    CreditDecisionFile file;
    const QString text = FromWindows1252(bytes);
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QStringList lines = text.split(lineEnd);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.size() <= 120 || line.mid(15, 2) != QLatin1String("10"))
            continue;
        CreditDecision d;
        d.line = i + 1;
        d.customerNumber = line.mid(24, 15).trimmed();
        d.orderId = line.mid(69, 22).trimmed();
        d.code = line.mid(117, 2).trimmed();
        d.text = line.mid(119, 10).trimmed();
        d.raw = line;
        if (d.code.isEmpty())
            continue;
        // At most 18 digits stays below 10^18, under the qint64 maximum of about 9.2×10^18, so
        // later conversions of the order ID cannot overflow.
        if (!digits.match(d.orderId).hasMatch() || d.orderId.size() > 18) {
            file.refused << QStringLiteral("line %1: order ID \"%2\"").arg(d.line).arg(d.orderId);
            continue;
        }
        file.decisions.push_back(d);
    }
    return file;
}

// AC, AA and AX set AppStatus to Approved and append an Approved note; HC appends a Hold note and
// DR and DA a Denied note, both carrying the decision text; any other code changes nothing. A note
// is appended as " | " plus the entry, starting from the empty text when CITNotes is null, and an
// order ID that is no number is ignored.
void ApplyCreditDecision(Db& db, const QString& customerNumber, const QString& orderId, const QString& code,
                         const QString& text)
{
    const QString when = CStr(QVariant(Clock::now()));
    QString entry;
    QString sql;
    if (code == QLatin1String("AC") || code == QLatin1String("AA") || code == QLatin1String("AX")) {
        entry = QStringLiteral("Approved - ") + when;
        sql = QStringLiteral("UPDATE Orders SET AppStatus = 'Approved', CITNotes = COALESCE(CITNotes, '') || ' | ' || :entry "
                             "WHERE ID = :id");
    } else if (code == QLatin1String("HC") || code == QLatin1String("DR") || code == QLatin1String("DA")) {
        entry = (code == QLatin1String("HC") ? QStringLiteral("Hold - ") : QStringLiteral("Denied - ")) + text +
                kBlank + when;
        sql = QStringLiteral("UPDATE Orders SET CITNotes = COALESCE(CITNotes, '') || ' | ' || :entry WHERE ID = :id");
    } else {
        return;
    }
    bool ok = false;
    const qint64 id = orderId.trimmed().toLongLong(&ok);
    if (!ok)
        return;
    db.exec(sql, {{":entry", entry}, {":id", id}});
}

// All decisions apply in one transaction. The result keeps the parsed refused list but lists only
// decisions applied in this run. Each line is keyed by the SHA-256 of its raw text, and a zero-row
// insert means it was recorded before, so a file read twice applies each line once, and two
// identical lines in one file also apply once.
CreditDecisionFile ApplyCreditDecisions(Db& db, const QByteArray& bytes)
{
    const CreditDecisionFile read = ParseCreditDecisions(bytes);
    CreditDecisionFile file;
    db.transact([&] {
        file = read;
        file.decisions.clear();
        const QDateTime now = Clock::serverNow(db);
        for (const CreditDecision& d : read.decisions) {
            // The line is recorded first: when it was there already, from an
            // earlier run here or at another station, its decision is noted.
            const QString digest = QString::fromLatin1(
                QCryptographicHash::hash(d.raw.toUtf8(), QCryptographicHash::Sha256).toHex());
            if (db.exec(QStringLiteral("INSERT INTO CITDecision (LineDigest, OrderID, Code, AppliedDate) "
                                       "VALUES (:digest, :o, :code, :d) ON CONFLICT (LineDigest) DO NOTHING"),
                        {{":digest", digest}, {":o", d.orderId.toLongLong()}, {":code", d.code}, {":d", now}}) == 0)
                continue;
            ApplyCreditDecision(db, d.customerNumber, d.orderId, d.code, d.text);
            file.decisions.push_back(d);
        }
    });
    return file;
}

// Deletes the previous local copy first, so the existence check after the download cannot pass on
// an old file. A failed download shows a message and, with no file, ends there. The file is copied
// to a unique CCDATA_ archive name before anything is applied, and a failed copy or read throws
// before any change. Refused lines are shown once the wait cursor is gone.
void ProcessCreditApprovalFile(Db& db)
{
    const QString folder = FactorIncomingFolder();
    const QString local = QDir(folder).filePath(QStringLiteral("CCDATA.TXT"));
    if (FileExistsAt(local))
        DeleteFileAt(local);
    CreditDecisionFile file;
    {
        WaitCursor wait;
        if (!SftpDownload(local, QStringLiteral("/Outbox/CCDATA.TXT")))
            MsgBox(QStringLiteral("No File Downloaded"));
        if (!FileExistsAt(local))
            return;
        const QString archive = QDir(folder).filePath(
            NewFactorFileName(db, folder, QStringLiteral("CCDATA_"), Clock::now(), QStringLiteral(".TXT")));
        if (!QFile::copy(local, archive))
            throw Failure(QStringLiteral("The file %1 could not be written.").arg(archive));
        QFile in(local);
        if (!in.open(QIODevice::ReadOnly))
            throw Failure(QStringLiteral("The file %1 could not be read: %2").arg(local, in.errorString()));
        file = ApplyCreditDecisions(db, in.readAll());
    }
    if (!file.refused.isEmpty())
        MsgBox(QStringLiteral("These credit decisions were not applied, because their order ID is not an order "
                              "number:\r\n") +
                   file.refused.join(QStringLiteral("\r\n")),
               MsgButtons::OK, MsgIcon::Exclamation);
}

} // namespace oe
