/*
 * Handles the pay screen's work. ScanPayTicket parses a scanned barcode, looks up the ticket
 * together with its live pay line, and then either reports why it cannot be paid or inserts a line
 * for the chosen employee. The insert is guarded by the unique key on live lines, with a reread
 * whenever another station got there first. TakeBackPayLine soft-deletes a line, and the Message
 * functions turn each outcome into a dialog's text and title. The rest are small helpers the
 * screen calls directly: running tallies, the manual line's extended value and its save, and the
 * employee and department lists.
 */
#include "tickets/PayTickets.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

#include <cmath>

namespace oe {

namespace {

// The ticket, its print run and its live pay line with that line's
// employee; the two kinds never see each other's lines.
QString lookUpSql(bool frame)
{
    // %1 names the ticket table and %2 the frame flag, so bundle lines and frame lines with the
    // same ID never match each other. The LEFT JOINs keep the ticket row even when it has no
    // master and no pay line.
    const QString payJoin = QStringLiteral(
        " LEFT JOIN ProductionPayData ON %1.ID = ProductionPayData.BundleTicketID AND ProductionPayData.Deleted = 0 "
        "AND COALESCE(ProductionPayData.FrameTicket, 0) = %2"
        " LEFT JOIN LineEmployees ON ProductionPayData.EmployeeID = LineEmployees.ID");
    const QString payCols = QStringLiteral(
        ", ProductionPayData.ID AS ProductionPayDataID, ProductionPayData.ProductionDate, "
        "ProductionPayData.EmployeeID, LineEmployees.Name AS EmployeeName");
    // Ordering by the pay line ID with LIMIT 1 returns exactly one row, with the lowest-ID live
    // line if there are several.
    if (frame)
        return QStringLiteral("SELECT FrameTickets.ID, FrameTickets.TicketType, FrameTickets.POID, FrameTickets.PORow, "
                              "FrameTickets.ItemName, FrameTickets.Qty, FrameTickets.Rate, FrameTickets.RateExt, "
                              "FrameTicketMaster.TotalQty, FrameTicketMaster.Void") +
               payCols +
               QStringLiteral(" FROM FrameTickets LEFT JOIN FrameTicketMaster ON FrameTickets.MasterID = "
                              "FrameTicketMaster.ID") +
               payJoin.arg(QStringLiteral("FrameTickets")).arg(1) +
               QStringLiteral(" WHERE FrameTickets.ID = :id ORDER BY ProductionPayData.ID LIMIT 1");
    return QStringLiteral("SELECT BundleTickets.ID, BundleTickets.TicketType, BundleTickets.Description, "
                          "BundleTickets.Schedule, BundleTickets.Line, BundleTickets.Qty, BundleTickets.Rate, "
                          "BundleTickets.RateExt, BundleTicketMaster.Style, BundleTicketMaster.Pattern, "
                          "BundleTicketMaster.TotalQty, BundleTicketMaster.Void") +
           payCols +
           QStringLiteral(" FROM BundleTickets LEFT JOIN BundleTicketMaster ON BundleTickets.MasterID = "
                          "BundleTicketMaster.ID") +
           payJoin.arg(QStringLiteral("BundleTickets")).arg(0) +
           QStringLiteral(" WHERE BundleTickets.ID = :id ORDER BY ProductionPayData.ID LIMIT 1");
}

double numberOf(const Row& r, const char* column)
{
    return ToDouble(CStr(r.value(QString::fromLatin1(column))));
}

// The live line of a ticket and its employee, read after another station
// wrote it.
PayScanOutcome paidElsewhere(Db& db, qint64 ticketId, bool frame, double rateExt)
{
    // The kind is PaidToOther even if the reread finds no live line. In that case lineId stays 0,
    // the name is empty and the date is null.
    PayScanOutcome o;
    o.kind = PayScanOutcome::PaidToOther;
    o.rateExt = rateExt;
    const auto r = db.one(QStringLiteral("SELECT ProductionPayData.ID, ProductionPayData.ProductionDate, "
                                         "LineEmployees.Name FROM ProductionPayData LEFT JOIN LineEmployees ON "
                                         "ProductionPayData.EmployeeID = LineEmployees.ID WHERE "
                                         "ProductionPayData.BundleTicketID = :id AND ProductionPayData.Deleted = 0 "
                                         "AND COALESCE(ProductionPayData.FrameTicket, 0) = :f"),
                          {{":id", ticketId}, {":f", frame ? 1 : 0}});
    if (r) {
        o.lineId = r->value(0).toLongLong();
        o.paidOn = r->value(1).toDate();
        o.employeeName = CStr(r->value(2));
    }
    return o;
}

} // namespace

PayScanOutcome ScanPayTicket(Db& db, const QString& scanned, qint64 employeeId, const QDate& workDate)
{
    PayScanOutcome out;
    // Upper-casing lets "pp" and "ppf" scans through.
    const QString text = scanned.toUpper();
    if (text.isEmpty())
        return out;
    // The prefix is checked before the employee, so a foreign barcode is reported as invalid even
    // when no employee is chosen.
    if (!text.startsWith(QLatin1String("PP"))) {
        out.kind = PayScanOutcome::InvalidScan;
        return out;
    }
    if (employeeId == 0) {
        out.kind = PayScanOutcome::NoEmployee;
        return out;
    }
    const QString code = text.mid(2);
    // After "PP", a leading "F" marks a frame ticket. For example, "ppf00042" becomes code
    // "F00042", so frame is true and the number is 42.
    const bool frame = code.startsWith(u'F');
    // Leading zeros read away; junk, fractions and numbers beyond any ID
    // find no ticket.
    const double number = ToDouble(frame ? code.mid(1) : code);
    // The bound of 9e15 keeps the value below 2^53, where every integer is exact in a double. The
    // floor test rejects fractions, and a NaN fails the first comparison. For example, "PP12.5"
    // and "PP0" both give NotFound.
    if (!(number >= 1 && number < 9e15) || std::floor(number) != number) {
        out.kind = PayScanOutcome::NotFound;
        return out;
    }
    const qint64 ticketId = qint64(number);

    db.transact([&] {
        // The outcome is built locally and copied to out only when a branch finishes.
        PayScanOutcome o;
        const auto r = db.one(lookUpSql(frame), {{":id", ticketId}});
        if (!r) {
            o.kind = PayScanOutcome::NotFound;
            out = o;
            return;
        }
        o.rateExt = numberOf(*r, "RateExt");
        // A null Void also covers a ticket whose master row is missing, since the LEFT JOIN leaves
        // Void null.
        if (r->isNull("Void") || toFlag(r->value("Void"))) {
            o.kind = PayScanOutcome::Voided;
            out = o;
            return;
        }
        // A live line already exists, so nothing is written. The chosen employee is offered a
        // take-back, and anyone else is shown who holds the ticket and on which date.
        if (!r->isNull("ProductionPayDataID")) {
            o.lineId = r->value("ProductionPayDataID").toLongLong();
            if (r->value("EmployeeID").toLongLong() == employeeId) {
                o.kind = PayScanOutcome::AskTakeBack;
            } else {
                o.kind = PayScanOutcome::PaidToOther;
                o.employeeName = CStr(r->value("EmployeeName"));
                o.paidOn = r->value("ProductionDate").toDate();
            }
            out = o;
            return;
        }
        QString description, style, pattern, line, schedule;
        // A frame line's description is "item - POID-PORow", and its pattern, line and schedule
        // stay empty.
        if (frame) {
            const QString item = CStr(r->value("ItemName"));
            description = item + QStringLiteral(" - ") + CStr(r->value("POID")) + u'-' + CStr(r->value("PORow"));
            style = item;
        } else {
            description = CStr(r->value("Description"));
            style = CStr(r->value("Style"));
            pattern = CStr(r->value("Pattern"));
            line = CStr(r->value("Line"));
            schedule = CStr(r->value("Schedule"));
        }
        // The key on live lines turns a second live line into no row: the
        // ticket was paid at another station since the look-up.
        Query ins = db.prepare(QStringLiteral(
            "INSERT INTO ProductionPayData (ProductionDate, EmployeeID, BundleTicketID, TicketType, Description, Style, "
            "Pattern, Line, Schedule, TotalQty, Qty, Rate, RateExt, EnteredBy, EnteredDate, Deleted, FrameTicket) "
            "VALUES (:date, :emp, :ticket, :type, :desc, :style, :pattern, :line, :sched, :total, :qty, :rate, :ext, "
            ":user, :now, 0, :frame) ON CONFLICT (BundleTicketID, FrameTicket) WHERE Deleted = 0 DO NOTHING "
            "RETURNING ID"));
        ins.bind({{":date", workDate},
                  {":emp", employeeId},
                  {":ticket", ticketId},
                  {":type", CStr(r->value("TicketType"))},
                  {":desc", description},
                  {":style", style},
                  {":pattern", pattern},
                  {":line", line},
                  {":sched", schedule},
                  {":total", numberOf(*r, "TotalQty")},
                  {":qty", numberOf(*r, "Qty")},
                  {":rate", numberOf(*r, "Rate")},
                  {":ext", o.rateExt},
                  {":user", MainMod::CurrentUserName},
                  {":now", Clock::now()},
                  {":frame", frame ? 1 : 0}});
        ins.exec();
        // RETURNING yields a row only when the insert happened. With no row, the conflict clause
        // skipped it, and the line now held by the other station is read back.
        if (ins.next()) {
            o.kind = PayScanOutcome::Credited;
            o.lineId = ins.value(0).toLongLong();
            out = o;
            return;
        }
        out = paidElsewhere(db, ticketId, frame, o.rateExt);
    });
    return out;
}

// The Deleted = 0 condition makes a second take-back, or a take-back of a line already removed
// elsewhere, change nothing and return false. The deletion time comes from Clock::serverNow(db),
// not from the local clock.
bool TakeBackPayLine(Db& db, qint64 lineId)
{
    bool taken = false;
    db.transact([&] {
        taken = db.exec(QStringLiteral("UPDATE ProductionPayData SET Deleted = 1, DeletedDate = :now, DeletedBy = :user "
                                       "WHERE ID = :id AND Deleted = 0"),
                        {{":now", Clock::serverNow(db)}, {":user", MainMod::CurrentUserName}, {":id", lineId}}) > 0;
    });
    return taken;
}

PayMessage PayScanMessage(const PayScanOutcome& o)
{
    switch (o.kind) {
    case PayScanOutcome::InvalidScan:
        return {QStringLiteral("Invalid BC Scanned. You must scan a Cut Schedule Item BC."), QStringLiteral("Invalid Scan")};
    case PayScanOutcome::NoEmployee:
        // A scan with no employee shows the same text as a manual save with no employee.
        return ManualPayMessage(ManualPayOutcome::NoEmployee);
    case PayScanOutcome::NotFound:
        return {QStringLiteral("Invalid Barcode Scanned. This record cannot be found."), QStringLiteral("Invalid Data")};
    case PayScanOutcome::Voided:
        return {QStringLiteral("This Pay item was voided when a new ticket was generated. It cannot be used."),
                QStringLiteral("Pay Ticket Voided")};
    case PayScanOutcome::AskTakeBack:
        return {QStringLiteral("This Pay BC was previously scanned to the selected employee, do you want to remove it "
                               "from the employee?"),
                QStringLiteral("Already Scanned")};
    case PayScanOutcome::PaidToOther:
        return {QStringLiteral("This Pay BC was previously scanned to ") + o.employeeName + QStringLiteral(" on ") +
                    Format(o.paidOn, QStringLiteral("Short Date")) +
                    QStringLiteral(". If you wish to remove from that employee, you must select them from the drop "
                                   "down list and scan the BC. It cannot be used on another employee until it has "
                                   "been removed from the previous employee."),
                QStringLiteral("BC Already Scanned")};
    // A successful scan or an empty box needs no dialog, so it gets the empty message below.
    case PayScanOutcome::Nothing:
    case PayScanOutcome::Credited:
        break;
    }
    return {};
}

QString TallyCountPlusOne(const QString& count)
{
    // The count is truncated before adding one. For example, "3.7" gives "4".
    return QString::number(qint64(ToDouble(count)) + 1);
}

QString TallyDollarsPlus(const QString& dollars, double amount)
{
    // The total is not rounded before formatting. For example, "12.50" plus 3.25 gives "15.75".
    return Format(ToDouble(dollars) + amount, QStringLiteral("0.00"));
}

QString ManualExtended(const QString& qty, const QString& rate)
{
    // Rounding happens before formatting, so a half cent goes to the even cent. For example, qty
    // "1" and rate "0.125" give "0.12".
    return Format(RoundHalfEven(ToDouble(qty) * ToDouble(rate), 2), QStringLiteral("0.00"));
}

const QStringList& ManualTicketTypes()
{
    // The list is built once, on the first call, and every later call returns the same object.
    static const QStringList types = {
        "Blow/Fill Ticket", "Bundler Ticket", "Cushion Ticket", "Cutter Ticket", "Frame Ticket", "Pillow Turn",
        "Sew Ticket",       "Sew Arm",        "Sew Back",       "Sew Cush",      "Sew Flat",     "Sew Ott",
        "Sew Prep",         "Sew Sack",       "Sew Seat",       "Sew Toss",      "Sew Zip",      "Spread Ticket"};
    return types;
}

ManualPayOutcome SaveManualPayLine(Db& db, const ManualPayLine& in)
{
    ManualPayOutcome out;
    // A missing employee is reported before any missing field.
    if (in.employeeId == 0) {
        out.kind = ManualPayOutcome::NoEmployee;
        return out;
    }
    for (const QString* f : {&in.ticketType, &in.description, &in.style, &in.line, &in.qty, &in.rate})
        if (f->isEmpty()) {
            out.kind = ManualPayOutcome::NotEnough;
            return out;
        }
    // The stored extended pay is the caller's text, not recomputed from qty times rate.
    out.rateExt = ToDouble(in.rateExt);
    const double qty = ToDouble(in.qty);
    db.transact([&] {
        // A manual line has no ticket: BundleTicketID is NULL, FrameTicket is 0 and ManualTicket
        // is 1. The quantity fills both TotalQty and Qty.
        out.lineId = db.insert(
            QStringLiteral("INSERT INTO ProductionPayData (ProductionDate, EmployeeID, BundleTicketID, TicketType, "
                           "Description, Style, Pattern, Line, Schedule, TotalQty, Qty, Rate, RateExt, EnteredBy, "
                           "EnteredDate, Deleted, FrameTicket, ManualTicket) VALUES (:date, :emp, NULL, :type, :desc, "
                           ":style, :pattern, :line, :sched, :qty, :qty, :rate, :ext, :user, :now, 0, 0, 1)"),
            {{":date", in.workDate},
             {":emp", in.employeeId},
             {":type", in.ticketType},
             {":desc", in.description},
             {":style", in.style},
             {":pattern", in.pattern},
             {":line", in.line},
             {":sched", in.schedule},
             {":qty", qty},
             {":rate", ToDouble(in.rate)},
             {":ext", out.rateExt},
             {":user", MainMod::CurrentUserName},
             {":now", Clock::now()}});
    });
    return out;
}

PayMessage ManualPayMessage(ManualPayOutcome::Kind kind)
{
    if (kind == ManualPayOutcome::NoEmployee)
        return {QStringLiteral("You must select an Employee before scanning Data."), QStringLiteral("No Employee")};
    if (kind == ManualPayOutcome::NotEnough)
        return {QStringLiteral("You must select a Ticket Type, Desc., Style, Line, Qty, and Rate before saving."),
                QStringLiteral("Not Enough Information")};
    // Saved needs no dialog.
    return {};
}

namespace {
// Reads the ID from column 0 and the name from column 1 by position, so every query passed in must
// select them in that order.
std::vector<PayEmployee> employees(Db& db, const QString& sql, const Params& params = {})
{
    std::vector<PayEmployee> out;
    for (const Row& r : db.all(sql, params))
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1))});
    return out;
}
} // namespace

std::vector<PayEmployee> PayEmployees(Db& db, bool withInactives)
{
    // Sorting by ID after Name keeps employees who share a name in a fixed order.
    return employees(db, withInactives ? QStringLiteral("SELECT ID, Name FROM LineEmployees ORDER BY Name, ID")
                                       : QStringLiteral("SELECT ID, Name FROM LineEmployees WHERE InActive = 0 "
                                                        "ORDER BY Name, ID"));
}

std::vector<PayEmployee> DepartmentPayEmployees(Db& db, const QString& department)
{
    // An empty department falls back to every active employee.
    if (department.isEmpty())
        return PayEmployees(db, false);
    return employees(db,
                     QStringLiteral("SELECT ID, Name FROM LineEmployees WHERE InActive = 0 AND Department = :d "
                                    "ORDER BY Name, ID"),
                     {{":d", department}});
}

QStringList PayDepartments(Db& db)
{
    // An employee without a department names none.
    QStringList out;
    // Only NULL is excluded, so an empty-text department would still appear as an entry.
    for (const Row& r : db.all(QStringLiteral("SELECT DISTINCT Department FROM LineEmployees WHERE Department IS NOT "
                                              "NULL ORDER BY Department")))
        out << CStr(r.value(0));
    return out;
}

} // namespace oe
