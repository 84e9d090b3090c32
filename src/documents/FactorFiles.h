#pragma once
// The fixed-width files exchanged with the factor: the credit-approval
// request for orders (".CO"), the invoice file (".DI") and the credit
// decisions that come back (CCDATA.TXT). Files are Windows-1252 text with
// CR LF line ends.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

namespace oe {

class Db;

// "yyyy-MM-dd-hh-mm-ss" (24-hour clock) and the extension.
QString FactorFileName(const QDateTime& at, const QString& extension);
// The prefix and FactorFileName of `at`, or of the first later second whose
// name no run on any station has taken and no file in `folder` holds; the
// name is taken (CITFileName) before it is answered, in a transaction of
// its own.
QString NewFactorFileName(Db& db, const QString& folder, const QString& prefix, const QDateTime& at,
                          const QString& extension);

// The order file for the listed orders: those on terms whose name holds
// "CIT" and with a total above zero; written at the moment given.
QString CITOrdersFileText(Db& db, const QList<qint64>& orderIds, const QDateTime& at);
// Writes the order file into the outgoing factor folder and uploads it to
// "/Inbox/"; a failed upload says "Error sending file". The ID list is
// "12,15,31". Answers the local file's path.
QString SendCITOrdersFile(Db& db, const QString& orderIdList);

struct CITInvoicesFile {
    QString text;
    QList<qint64> invoices;  // the invoices the file holds, in file order
};
CITInvoicesFile CITInvoicesFileText(Db& db, const QList<qint64>& invoiceIds, const QDateTime& at);
// Sends the listed invoices to the factor, safely from several stations at
// once: each invoice not yet sent is first claimed (CITClaim, one
// transaction), so another station leaves it out; the invoice file of the
// claimed ones (those with a total above zero) is written and uploaded; only
// when the server confirms the upload are all the claimed invoices marked
// sent (CITSent), and when it fails the claims are given up. A claim older
// than an hour (a station that stopped half-way) no longer holds.
struct CITInvoicesSend {
    QString path;            // the local file; empty when nothing was claimed
    QList<qint64> claimed;   // the invoices this call sent or tried to send
    bool sent = false;       // the server confirmed the file
    QString error;           // why not
};
CITInvoicesSend SendCITInvoices(Db& db, const QList<qint64>& invoiceIds);
// The same for "12,15,31" with the hourglass; a failed upload says "Error
// sending file". Answers the local file's path.
QString SendCITInvoicesFile(Db& db, const QString& invoiceIdList);

// One decision line of the credit decision file, its fields without the
// blanks around them.
struct CreditDecision {
    int line = 0;  // 1-based line number in the file
    QString customerNumber;
    QString orderId;
    QString code;
    QString text;
    QString raw;  // the whole line as read
};
struct CreditDecisionFile {
    std::vector<CreditDecision> decisions;  // lines to apply
    QStringList refused;                    // decision lines whose order ID is unusable, described
};
// Reads the file's lines, whatever their ends (CR LF, CR or LF). Lines of
// 120 characters or fewer, and lines without "10" at positions 16-17, are
// no decision lines; a decision line without a code is skipped; one whose
// order ID is empty or no whole number is refused.
CreditDecisionFile ParseCreditDecisions(const QByteArray& bytes);

// Records one decision on its order: "AC", "AA" and "AX" approve (and note
// it), "HC" and "DR"/"DA" note a hold or a denial; other codes do nothing.
void ApplyCreditDecision(Db& db, const QString& customerNumber, const QString& orderId, const QString& code,
                         const QString& text);

// Applies the decisions of the file's bytes in one transaction, each line
// once: a line applied by an earlier reading of the same or another file
// (the same text, recorded in CITDecision) is passed over. Answers what was
// read, `decisions` holding the lines applied now.
CreditDecisionFile ApplyCreditDecisions(Db& db, const QByteArray& bytes);

// Fetches "/Outbox/CCDATA.TXT" into the incoming factor folder, keeps a
// time-stamped copy and applies its decisions (ApplyCreditDecisions).
// Refused lines are listed in one message.
void ProcessCreditApprovalFile(Db& db);

} // namespace oe
