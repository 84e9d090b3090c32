#pragma once
// Piece-rate pay lines (ProductionPayData): a scanned bundle or frame ticket
// credited whole to one employee for a work date, a line taken back, a line
// typed in by hand, and the running count and total the pay screen keeps.
// A ticket has at most one live line (Deleted 0), whichever station scans
// it: the catalogue's unique key on live lines holds that, and the scan's
// look-up and write run in one transaction.
#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace oe {

// What a scan of the pay box came to.
struct PayScanOutcome {
    enum Kind {
        Nothing,      // an empty box
        InvalidScan,  // not a pay barcode
        NoEmployee,
        NotFound,
        Voided,       // the ticket's print run is void, missing or without a Void value
        Credited,     // a new live line for the chosen employee
        AskTakeBack,  // paid to the chosen employee: offer to take the line back
        PaidToOther,  // paid to another employee (or to anyone by a station that won the race)
    };
    Kind kind = Nothing;
    qint64 lineId = 0;     // the new line (Credited) or the live one (AskTakeBack, PaidToOther)
    double rateExt = 0;    // the ticket's extended pay
    QString employeeName;  // PaidToOther: who holds the ticket
    QDate paidOn;          // PaidToOther: that line's work date
};

// Judges and, when the ticket is unpaid, credits a scanned pay barcode
// ("PP" + bundle ticket ID, "PPF" + frame ticket ID, any letter case) to
// the employee (0: none chosen) for the work date, in one transaction.
PayScanOutcome ScanPayTicket(Db& db, const QString& scanned, qint64 employeeId, const QDate& workDate);

// Takes a live line back (Deleted, with the server's time and the user);
// false when it was no longer live.
bool TakeBackPayLine(Db& db, qint64 lineId);

// The message box of an outcome: text and title; empty for Credited and
// Nothing. AskTakeBack is the Yes/No question.
struct PayMessage {
    QString text, title;
};
PayMessage PayScanMessage(const PayScanOutcome& o);

// The screen's tally: the count plus one as a plain integer, the total
// plus an amount as "0.00"; an empty box counts as 0.
QString TallyCountPlusOne(const QString& count);
QString TallyDollarsPlus(const QString& dollars, double amount);

// The manual pay line's Extended box: quantity times rate (both read with
// ToDouble), rounded to cents half to even, as "0.00".
QString ManualExtended(const QString& qty, const QString& rate);

// The eighteen ticket types a manual pay line offers, in their order.
const QStringList& ManualTicketTypes();

// A pay line typed in for work without a ticket to scan.
struct ManualPayLine {
    qint64 employeeId = 0;  // 0: none chosen
    QDate workDate;
    QString ticketType, description, style, pattern, line, schedule, qty, rate, rateExt;
};
struct ManualPayOutcome {
    enum Kind { NoEmployee, NotEnough, Saved } kind = Saved;
    qint64 lineId = 0;
    double rateExt = 0;
};
ManualPayOutcome SaveManualPayLine(Db& db, const ManualPayLine& in);
PayMessage ManualPayMessage(ManualPayOutcome::Kind kind);

// The pay screen's lists.
struct PayEmployee {
    qint64 id = 0;
    QString name;
};
// Active employees (or every one with inactives), by name.
std::vector<PayEmployee> PayEmployees(Db& db, bool withInactives);
// The active employees of a department (all active ones for an empty text).
std::vector<PayEmployee> DepartmentPayEmployees(Db& db, const QString& department);
// Every department named on an employee, ascending.
QStringList PayDepartments(Db& db);

} // namespace oe
