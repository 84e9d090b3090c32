/*
 * Builds raw ZPL label texts and sends each one to a printer as a raw job. Roll labels are
 * assembled field by field from one RollSN row. Bundle and frame tickets are filled from the
 * LabelFormats template named by the ticket type, using readTicketPair, fillTicket and the kBundle
 * or kFrame description. Every database value passes through ZplValue before it reaches the label.
 * An empty text means there is no label: PrintRollLabel skips it, while the ticket printers skip
 * only an empty ID. RawPrint reports a failure in a message box and returns false.
 */
#include "documents/Labels.h"

#include "app/MainMod.h"
#include "db/Database.h"
#include "platform/Codepage.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

#include <cmath>
#include <optional>

namespace oe {

// Maps the three send outcomes to a boolean answer and shows a message box on each failure, so
// callers only need to check the returned value.
bool RawPrint(const QString& text, const QString& printerName)
{
    // The text becomes Windows-1252 bytes here, so callers pass a plain QString; every job carries
    // the shared kLabelJobName as its document name.
    const RawPrintResult r =
        RawPrinter::send(printerName, ToWindows1252(text), QString::fromLatin1(kLabelJobName));
    switch (r.status) {
    case RawPrintResult::Status::Sent: return true;
    case RawPrintResult::Status::UnknownPrinter:
        MsgBox(QStringLiteral("The Printer Name you typed wasn't recognized."));
        return false;
    case RawPrintResult::Status::Failed:
        MsgBox(QStringLiteral("The label was not printed. ") + r.error, MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    // Reached only when the status holds a value outside the three handled cases, which counts as
    // not printed.
    return false;
}

bool RawPrintToLabelPrinter(const QString& text)
{
    return RawPrint(text, MainMod::LabelPrinterName);
}

QString PadLeftForLabel(const QString& text, int width, const QString& pad)
{
    // Every label pads through this one rule, so roll IDs and ticket IDs pad alike: "123" at width
    // 9 with "0" gives "000000123".
    return PadLeft(text, width, pad);
}

QString ZplValue(const QString& value)
{
    // Works on a copy one character at a time, so the length never changes: "A^FS~" becomes "A FS
    // ".
    QString v = value;
    for (QChar& c : v)
        if (c == QLatin1Char('^') || c == QLatin1Char('~') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return v;
}

QString FillLabelTemplate(const QString& labelTemplate, const LabelValues& values)
{
    QString text = labelTemplate;
    // Order matters because each replacement runs over the text left by the earlier ones: a value
    // that contains a later placeholder is replaced again, while an earlier placeholder inside a
    // later value stays as it is.
    for (const auto& [placeholder, value] : values)
        text.replace(placeholder, ZplValue(value), Qt::CaseSensitive);
    return text;
}

QString UnitLabelTestText(const QString& labelTemplate)
{
    // Built once, on first use; the samples go through FillLabelTemplate and therefore through
    // ZplValue, just like real data.
    static const LabelValues samples = {
        {"#StyleName#", "STYLE"},         {"#CategoryName#", "CATEGORY"}, {"#BodyFabric#", "BODY FAB"},
        {"#PillowFabric#", "PILLOW FAB"}, {"#Misc#", "MISC"},             {"#SKU#", "SKU"},
        {"#LineNo#", "LINE NO"},          {"#SchedDate#", "SCHED DATE"},  {"#Inspector#", "INSPECTOR"},
        {"#SN#", "1234567890"},           {"#Load#", "LOAD"},             {"#LoadWarehouse#", "WHSE LOC"},
        {"#Plant#", "PLANT"},             {"#Customer#", "CUSTOMER"},     {"#CustomerAdd1#", "ADDRESS 1"},
        {"#CustomerAdd2#", "ADDRESS 2"},  {"#CustomerAdd3#", "ADDRESS 3"}, {"#CustomerOrder#", "CUSTOMER PO"},
        {"#UPC#", "UPC"}};
    return FillLabelTemplate(labelTemplate, samples);
}

namespace {

// The ID a label procedure is given as text: read as a number; nothing when
// it is empty or no whole number.
std::optional<qint64> labelId(const QString& text)
{
    // Blank text is refused before conversion. "42" gives 42, while "12.5" fails the whole-number
    // test. Magnitudes above 9e15 are refused so that the double still holds the integer exactly
    // when it is cast.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const double v = ToDouble(text);
    if (v != std::floor(v) || std::fabs(v) > 9e15)
        return std::nullopt;
    return qint64(v);
}

QString text(const Row& r, const char* column)
{
    return CStr(r.value(QString::fromLatin1(column)));
}

} // namespace

QString RollLabelText(Db& db, const QString& rollId)
{
    const auto id = labelId(rollId);
    if (!id)
        return {};
    const auto r = db.one(QStringLiteral("SELECT RollSN.ID, RollSN.ItemName, RollSN.POID, RollSN.ReceivedDate, "
                                         "RollSN.WarehouseLocation, RollSN.Yards, Vendor.Name AS VendorName "
                                         "FROM RollSN LEFT JOIN Vendor ON RollSN.VendorID = Vendor.ID WHERE RollSN.ID = :id"),
                          {{":id", *id}});
    // If no roll row is found, the result is an empty text, which PrintRollLabel treats as nothing
    // to print.
    if (!r)
        return {};
    const QVariant received = r->value(QStringLiteral("ReceivedDate"));
    const QVariant yards = r->value(QStringLiteral("Yards"));
    // Fields are placed by absolute ^FO positions between ^XA and ^XZ. Database text goes through
    // ZplValue, while the date and yards are formatted here and added as they are.
    QString label = QStringLiteral("^XA");
    label += QStringLiteral("^FO030,040^A0N,50,40^FD") + ZplValue(text(*r, "ItemName")) + QStringLiteral("^FS");
    label += QStringLiteral("^FO030,090^A0N,30,30^FD") + ZplValue(text(*r, "VendorName")) + QStringLiteral("^FS");
    label += QStringLiteral("^FO030,130^A0N,30,30^FDPO: ") + ZplValue(text(*r, "POID")) + QStringLiteral("^FS");
    // A null ReceivedDate leaves "Received: " with nothing after it; otherwise the date prints as
    // MM/dd/yy.
    label += QStringLiteral("^FO030,170^A0N,30,30^FDReceived: ") +
             (received.isNull() ? QString() : Format(toDateTime(received), QStringLiteral("MM/dd/yy"))) +
             QStringLiteral("^FS");
    label += QStringLiteral("^FO030,210^A0N,30,30^FDLocation: ") + ZplValue(text(*r, "WarehouseLocation")) +
             QStringLiteral("^FS");
    // Yards print large with two decimals and a " y" suffix, so 12.5 gives "12.50 y"; null yards
    // leave only " y".
    label += QStringLiteral("^FO350,100^A0N,100,80^FD") +
             (yards.isNull() ? QString() : Format(yards.toDouble(), QStringLiteral("0.00"))) + QStringLiteral(" y^FS");
    // A Code 39 barcode of "FR" followed by the roll ID padded to nine digits: ID 123 encodes as
    // FR000000123.
    label += QStringLiteral("^FO040,260^BY3,3.0,050^B3N,N,080,Y,N^FDFR") +
             PadLeftForLabel(text(*r, "ID"), 9, QStringLiteral("0")) + QStringLiteral("^FS");
    label += QStringLiteral("^XZ");
    return label;
}

void PrintRollLabel(Db& db, const QString& rollId)
{
    const QString label = RollLabelText(db, rollId);
    if (!label.isEmpty())
        RawPrintToLabelPrinter(label);
}

namespace {

// Describes one ticket family so that readTicketPair and fillTicket can serve both bundles and
// frames. It gives the tables, the width IDs pad to in #ID# and #ID2#, and the TicketType values
// that look for a partner.
struct TicketKind {
    const char* ticketTable;
    const char* masterTable;
    int idWidth;
    QStringList pairTypes;
    // The columns read, besides ID, TicketType, Qty, Rate, RateExt and the template.
    const char* extraColumns;
    // What the partner shares with the ticket.
    const char* partnerMatch;
};

QString quantityText(double v)
{
    // Rounds half to even at two places before formatting, so 1.125 prints as 1.12.
    return Format(RoundHalfEven(v, 2), QStringLiteral("0.00"));
}

QString rateText(double v)
{
    return Format(RoundHalfEven(v, 2), QStringLiteral("$0.00"));
}

// A ticket that may or may not have been found: without a row, its ID and template are empty and
// its amounts are zero.
struct Ticket {
    std::optional<Row> row;
    QString id;
    double qty = 0, rate = 0, rateExt = 0;
    QString labelTemplate;
};

Ticket readTicket(const std::optional<Row>& r)
{
    Ticket t;
    t.row = r;
    if (!r)
        return t;
    t.id = text(*r, "ID");
    t.qty = r->value(QStringLiteral("Qty")).toDouble();
    t.rate = r->value(QStringLiteral("Rate")).toDouble();
    t.rateExt = r->value(QStringLiteral("RateExt")).toDouble();
    // LabelData comes from the LabelFormats row named by the ticket type; a type with no format
    // leaves the template empty.
    t.labelTemplate = text(*r, "LabelData");
    return t;
}

QString ticketSelect(const char* table, const char* master, const char* extra)
{
    // The trailing space lets callers append a WHERE clause directly. %3 holds the kind's extra
    // columns, some of which come from the master table through the join.
    return QStringLiteral("SELECT %1.ID, %1.MasterID, %1.TicketType, %1.Qty, %1.Rate, %1.RateExt, %3, "
                          "LabelFormats.LabelData FROM %1 LEFT JOIN %2 ON %1.MasterID = %2.ID "
                          "LEFT JOIN LabelFormats ON %1.TicketType = LabelFormats.Name ")
        .arg(QString::fromLatin1(table), QString::fromLatin1(master), QString::fromLatin1(extra));
}

// The ticket, its partner on the two-ticket types, and the template: the
// partner's when there is one. Without a partner its ID is "0" (no pair
// type) or empty (a pair type whose partner is missing); both pad to zeros.
struct TicketPair {
    Ticket ticket;
    Ticket partner;
};

TicketPair readTicketPair(Db& db, const TicketKind& k, const QString& ticketId)
{
    const auto id = labelId(ticketId);
    const QString table = QString::fromLatin1(k.ticketTable);
    const QString select = ticketSelect(k.ticketTable, k.masterTable, k.extraColumns);
    TicketPair pair;
    if (id)
        pair.ticket = readTicket(db.one(select + QStringLiteral("WHERE %1.ID = :id").arg(table), {{":id", *id}}));
    // This is the default for kinds or types without a partner. A pair type whose partner lookup
    // finds nothing overwrites it with an empty ID.
    pair.partner.id = QStringLiteral("0");
    const std::optional<Row>& r = pair.ticket.row;
    if (r && k.pairTypes.contains(text(*r, "TicketType"))) {
        const QString match = QString::fromLatin1(k.partnerMatch);
        // The partner is the next ticket by ID in the same master run that shares the match
        // column. The parameter reads that column without its table name, so
        // "BundleTickets.Description" binds the row's Description.
        pair.partner = readTicket(db.one(select + QStringLiteral("WHERE %1.MasterID = :run AND %2 = :match AND %1.ID > :id "
                                                                  "ORDER BY %1.ID LIMIT 1")
                                                      .arg(table, match),
                                         {{":run", r->value(QStringLiteral("MasterID"))},
                                          {":match", r->value(match.section(QLatin1Char('.'), 1))},
                                          {":id", r->value(QStringLiteral("ID"))}}));
        if (pair.partner.row)
            pair.ticket.labelTemplate = pair.partner.labelTemplate;
    }
    return pair;
}

// The values of both tickets, the ticket's own columns first and those
// between the amounts and the IDs in the middle, in the fill order.
QString fillTicket(const TicketKind& k, const TicketPair& p, const LabelValues& first, const LabelValues& middle)
{
    // The fill order is: the first values, QTY, RATE, RATEEXT, the middle values, ID, then the
    // partner's QTY2, RATE2, RATEEXT2 and ID2. A missing partner fills in zeros.
    LabelValues v = first;
    v.push_back({"#QTY#", quantityText(p.ticket.qty)});
    v.push_back({"#RATE#", rateText(p.ticket.rate)});
    v.push_back({"#RATEEXT#", rateText(p.ticket.rateExt)});
    v.insert(v.end(), middle.begin(), middle.end());
    v.push_back({"#ID#", PadLeftForLabel(p.ticket.id, k.idWidth, QStringLiteral("0"))});
    v.push_back({"#QTY2#", quantityText(p.partner.qty)});
    v.push_back({"#RATE2#", rateText(p.partner.rate)});
    v.push_back({"#RATEEXT2#", rateText(p.partner.rateExt)});
    v.push_back({"#ID2#", PadLeftForLabel(p.partner.id, k.idWidth, QStringLiteral("0"))});
    return FillLabelTemplate(p.ticket.labelTemplate, v);
}

// Bundle tickets pad IDs to nine digits and pair on Description within the same run.
const TicketKind kBundle{"BundleTickets",
                         "BundleTicketMaster",
                         9,
                         {"Cutter Ticket", "Spread Ticket", "Bundler Ticket", "Cushion Ticket"},
                         "BundleTicketMaster.Style, BundleTicketMaster.Pattern, BundleTickets.Description, "
                         "BundleTickets.Schedule, BundleTickets.Line",
                         "BundleTickets.Description"};

// Frame tickets pad IDs to eight digits and pair on TicketCount within the same run.
const TicketKind kFrame{"FrameTickets",
                        "FrameTicketMaster",
                        8,
                        {"Frame Ticket"},
                        "FrameTickets.TicketCount, FrameTickets.ItemName, FrameTickets.POID",
                        "FrameTickets.TicketCount"};

} // namespace

QString BundleTicketLabelText(Db& db, const QString& ticketId)
{
    const TicketPair p = readTicketPair(db, kBundle, ticketId);
    // When there is no ticket, the template is empty, so the fill returns an empty text.
    if (!p.ticket.row)
        return fillTicket(kBundle, p, {}, {});
    const Row& r = *p.ticket.row;
    return fillTicket(kBundle, p,
                      {{"#STYLE#", text(r, "Style")}, {"#PATTERN#", text(r, "Pattern")},
                       {"#DESCRIPTION#", text(r, "Description")}},
                      {{"#SCHEDULE#", QStringLiteral("SCH ") + text(r, "Schedule")}, {"#LINE#", text(r, "Line")}});
}

QString FrameTicketLabelText(Db& db, const QString& ticketId)
{
    const TicketPair p = readTicketPair(db, kFrame, ticketId);
    if (!p.ticket.row)
        return fillTicket(kFrame, p, {}, {});
    const Row& r = *p.ticket.row;
    return fillTicket(kFrame, p, {{"#FRAME#", text(r, "ItemName")}, {"#POID#", text(r, "POID")}}, {});
}

void PrintBundleTickets(Db& db, const QString& ticketId)
{
    // Only an empty ID is skipped; an ID that reads no ticket still sends its empty text as a job.
    if (!ticketId.isEmpty())
        RawPrintToLabelPrinter(BundleTicketLabelText(db, ticketId));
}

void PrintFrameTickets(Db& db, const QString& ticketId)
{
    if (!ticketId.isEmpty())
        RawPrintToLabelPrinter(FrameTicketLabelText(db, ticketId));
}

} // namespace oe
