/*
 * Reads a customer's label group setup and serial range, fills a label template's #TOKEN# fields
 * for one unit, and sends the text to a printer. Plain values come from the unit's ItemSN row and
 * the order it was scanned to. Retailer values come from the unit's EDI detail and header and its
 * description and attribute lines, and they need a customer serial. ScanUnitWithLabel posts a scan
 * in mark mode and prints the label its outcome calls for. ReprintLabelText rebuilds a label from
 * a serial, choosing the retailer or plain path by whether the unit has a customer serial.
 */
#include "shipping/CustomerUnitLabels.h"

#include "app/MainMod.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"

namespace oe::shipping {

namespace {

// FillUnitLabel puts this in front of the #PIECENUMBERBC# token, so the piece number the token
// becomes follows it.
const QString kBarcodeCommand = QStringLiteral("^BY4^B3N,N,150,N,N^FD");

// NULL gives empty text rather than whatever CStr makes of it.
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : CStr(v);
}

// Surrounding spaces are allowed; empty or non-numeric text gives nullopt. For example, ' 42 '
// gives 42 and '42a' gives nullopt.
std::optional<qint64> wholeNumber(const QString& t)
{
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// The description and attribute lines of an EDI line, and what their key
// words give: the line without its key word, or the whole line. Where
// several lines hold a key word, the last one read wins.
struct EdiLines {
    QString color, height, width, length, leaves, shelves, armcaps, headrest, orderPrint, finish, fabric;
};

// Each key word is checked on its own, so one line can fill several fields. A key word is removed
// wherever it occurs and the spaces around it stay, so 'COLOR: RED' gives ' RED'. The four key
// words without a colon keep the whole line. Lines are read by ID, so the highest ID wins.
EdiLines readEdiLines(Db& db, const QVariant& hdr, const QVariant& row)
{
    EdiLines e;
    const Params p{{":h", hdr}, {":r", row}};
    const auto without = [](const QString& line, const char* word) {
        QString l = line;
        return l.remove(QLatin1String(word), Qt::CaseSensitive);
    };
    for (const Row& r : db.all(QStringLiteral("SELECT ProductDesc FROM EDI_DES WHERE HDRID = :h AND Row = :r ORDER BY ID"), p)) {
        const QString l = text(r.value(0));
        const auto has = [&](const char* w) { return l.contains(QLatin1String(w), Qt::CaseSensitive); };
        if (has("COLOR:"))
            e.color = without(l, "COLOR:");
        if (has("HEIGHT:"))
            e.height = without(l, "HEIGHT:");
        if (has("WIDTH:"))
            e.width = without(l, "WIDTH:");
        if (has("LENGTH:"))
            e.length = without(l, "LENGTH:");
        if (has("TABLE LEAVES"))
            e.leaves = l;
        if (has("SHELVES"))
            e.shelves = l;
        if (has("ARMCAPS"))
            e.armcaps = l;
        if (has("HEADREST"))
            e.headrest = l;
        if (has("ORDERPRINT:"))
            e.orderPrint = without(l, "ORDERPRINT:");
    }
    for (const Row& r :
         db.all(QStringLiteral("SELECT ProductAttributes FROM EDI_SLN WHERE HDRID = :h AND Row = :r ORDER BY ID"), p)) {
        const QString l = text(r.value(0));
        if (l.contains(QLatin1String("FI ;")))
            e.finish = without(l, "FI ;");
        if (l.contains(QLatin1String("BD ;")))
            e.fabric = without(l, "BD ;");
    }
    return e;
}

// from must alias the customer as c, and key names the column matched to :id. The first group by
// ID whose name matches the customer's gives its LabelData; no match gives empty text.
QString templateOfGroup(Db& db, const QString& from, const char* key, qint64 id)
{
    const auto r = db.one(QStringLiteral("SELECT COALESCE(g.LabelData, '') FROM %1 JOIN CustomerGroupField g ON "
                                         "c.CustomerGroupField = g.Name WHERE %2 = :id ORDER BY g.ID LIMIT 1")
                              .arg(from, QLatin1String(key)),
                          {{":id", id}});
    return r ? text(r->value(0)) : QString();
}

} // namespace

// Reports whether the customer has a template (LabelData not empty) and a serial range (SNEnd
// above 0).
RetailerLabels CustomerLabelSetup::Retailer() const
{
    RetailerLabels r;
    r.Template = !LabelData.isEmpty();
    r.GroupID = GroupID;
    r.SerialRange = SNEnd > 0;
    r.RFICodes = OrderHasRFICodes;
    return r;
}

// Only the first group by ID counts. The serial range is read only for EDI orders; for others the
// SN fields keep their defaults. OrderHasRFICodes is looked up even when the customer has no
// group.
CustomerLabelSetup ReadCustomerLabels(Db& db, qint64 customerId, const QString& orderSource, qint64 orderId)
{
    CustomerLabelSetup s;
    if (const auto r = db.one(QStringLiteral("SELECT g.ID, COALESCE(g.LabelData, ''), COALESCE(g.SNStart, 0), "
                                             "COALESCE(g.SNEnd, 0), COALESCE(g.SNNext, 0) FROM Customer c JOIN "
                                             "CustomerGroupField g ON c.CustomerGroupField = g.Name WHERE c.ID = :c "
                                             "ORDER BY g.ID LIMIT 1"),
                              {{":c", customerId}})) {
        s.GroupID = r->value(0).toLongLong();
        s.LabelData = text(r->value(1));
        if (orderSource == QLatin1String("EDI")) {
            // For example, start 1000, end 1999 and next 0: next is below both start and end, so
            // it becomes 1000. With next 2000 it is not below start, so it stays.
            s.SNStart = r->value(2).toLongLong();
            s.SNEnd = r->value(3).toLongLong();
            s.SNNext = r->value(4).toLongLong();
            // A new range starts at its first number.
            if (s.SNStart > 0 && s.SNNext < s.SNStart && s.SNNext < s.SNEnd)
                s.SNNext = s.SNStart;
        }
    }
    s.OrderHasRFICodes = db.one(QStringLiteral("SELECT 1 FROM EDI_RFI WHERE OrderID = :o LIMIT 1"), {{":o", orderId}}).has_value();
    return s;
}

// With AsnSer among the partner's documents, the ID is padded to 8 digits behind '00', so 123
// gives '0000000123'. Otherwise the company prefix and the ID padded to 9 form the base. The check
// digit GS1CheckDigit computes for the base padded to 19 is appended, and the whole is padded to
// 20.
QString PieceNumber(const QString& unitId, const QString& docsRequired)
{
    if (docsRequired.contains(QLatin1String("AsnSer"), Qt::CaseSensitive))
        return QStringLiteral("00") + PadLeft(unitId, 8, QStringLiteral("0"));
    const QString s = MainMod::GS1CompanyPrefix + PadLeft(unitId, 9, QStringLiteral("0"));
    return PadLeft(s + QString::number(GS1CheckDigit(PadLeft(s, 19, QStringLiteral("0")))), 20, QStringLiteral("0"));
}

// The order is read only when the unit's scanned order text is a whole number; the first partner
// by ID supplies the documents. The out pointers are optional: found tells whether the unit
// exists, and orderMark gets the scanned order text even when it is not a number. orderFound tells
// whether the order row was read.
LabelValues PlainUnitLabelValues(Db& db, qint64 unitId, bool* found, QString* orderMark, bool* orderFound)
{
    QString model, desc, fabric, color, orderNumber, docs, orderId, orderRow, id;
    const auto u = db.one(QStringLiteral("SELECT ID, StyleName, CategoryName, BodyFabricName, PillowFabricName, "
                                         "COALESCE(BCScannedOrderID, ''), COALESCE(BCScannedOrderRow, '') FROM ItemSN "
                                         "WHERE ID = :id"),
                          {{":id", unitId}});
    bool haveOrder = false;
    if (u) {
        id = text(u->value(0));
        model = text(u->value(1));
        desc = text(u->value(2));
        fabric = text(u->value(3));
        color = text(u->value(4));
        orderId = text(u->value(5));
        orderRow = text(u->value(6));
        if (const auto o = wholeNumber(orderId))
            if (const auto r = db.one(QStringLiteral("SELECT COALESCE(o.OrderNumber, ''), COALESCE(p.DocsRequired, '') FROM "
                                                     "Orders o LEFT JOIN Customer c ON o.CustomerID = c.ID LEFT JOIN "
                                                     "EDIPartners p ON c.EDIPartnerGroup = p.PartnerCode WHERE o.ID = :o "
                                                     "ORDER BY p.ID LIMIT 1"),
                                      {{":o", *o}})) {
                haveOrder = true;
                orderNumber = text(r->value(0));
                docs = text(r->value(1));
            }
    }
    if (found)
        *found = u.has_value();
    if (orderMark)
        *orderMark = orderId;
    if (orderFound)
        *orderFound = haveOrder;
    // A missing unit gets no piece number. A unit without an order has empty docs, so it takes the
    // prefix-and-check-digit form. #SKUCOLOR# takes the pillow fabric name.
    const QString piece = u ? PieceNumber(id, docs) : QString();
    return {{"#SKUMODEL#", model},      {"#SKUDESC#", desc},     {"#SKUFINISH#", {}},    {"#SKUFABRIC#", fabric},
            {"#SKUCOLOR#", color},      {"#POANDLINE#", orderNumber}, {"#SKUNUMBER#", {}}, {"#VENDORCODE#", {}},
            {"#PIECENUMBER#", piece},   {"#PIECENUMBERBC#", piece}, {"#SKUDIM#", {}},    {"#TABLELEAVES#", {}},
            {"#SHELVES#", {}},          {"#HEADREST#", {}},      {"#ARMCAPS#", {}},      {"#ORDERPRINT#", {}},
            {"#ORDERID#", orderId},     {"#ORDERLINE#", orderRow}, {"#VELTRASERIAL#", id}};
}

// Needs the unit's first EDI detail by ID with a header, an EDI order other than 0 and a customer
// serial; without any of these it answers nullopt. The customer serial becomes the piece number,
// #SKUDESC# is the first description line, and #POANDLINE# joins PO number and line with ' * '.
std::optional<LabelValues> RetailerUnitLabelValues(Db& db, qint64 unitId, qint64* ediOrderId)
{
    const auto r = db.one(QStringLiteral("SELECT u.ID, COALESCE(h.OrderID, 0), d.VendorPartNumber, d.ConsumerPartNumber, "
                                         "d.PONumber, d.POLineNumber, h.VendorNumber, COALESCE(u.CustomerSN, ''), h.ID, "
                                         "d.Row FROM ItemSN u LEFT JOIN EDI_DET d ON u.EDIOrderID = d.OrderID AND "
                                         "u.EDIOrderRow = d.Row LEFT JOIN EDI_HDR h ON d.HDRID = h.ID WHERE u.ID = :id "
                                         "ORDER BY d.ID LIMIT 1"),
                          {{":id", unitId}});
    if (!r || r->value(1).toLongLong() == 0 || r->value(8).isNull() || r->value(9).isNull()
        || text(r->value(7)).isEmpty())
        return std::nullopt;
    if (ediOrderId)
        *ediOrderId = r->value(1).toLongLong();
    const QVariant hdr = r->value(8), row = r->value(9);
    const auto first = db.one(QStringLiteral("SELECT ProductDesc FROM EDI_DES WHERE HDRID = :h AND Row = :r ORDER BY ID LIMIT 1"),
                              {{":h", hdr}, {":r", row}});
    const EdiLines e = readEdiLines(db, hdr, row);
    const QString serial = text(r->value(7));
    return LabelValues{{"#SKUMODEL#", text(r->value(2))},
                       {"#SKUDESC#", first ? text(first->value(0)) : QString()},
                       {"#SKUFINISH#", e.finish},
                       {"#SKUFABRIC#", e.fabric},
                       {"#SKUCOLOR#", e.color},
                       {"#POANDLINE#", text(r->value(4)) + QStringLiteral(" * ") + text(r->value(5))},
                       {"#SKUNUMBER#", text(r->value(3))},
                       {"#VENDORCODE#", text(r->value(6))},
                       {"#PIECENUMBER#", serial},
                       {"#PIECENUMBERBC#", serial},
                       {"#SKUDIM#", QStringLiteral("HEIGHT: ") + e.height + QStringLiteral(" WIDTH: ") + e.width
                                        + QStringLiteral(" DPTH/LTH: ") + e.length},
                       {"#TABLELEAVES#", e.leaves},
                       {"#SHELVES#", e.shelves},
                       {"#HEADREST#", e.headrest},
                       {"#ARMCAPS#", e.armcaps},
                       {"#ORDERPRINT#", e.orderPrint},
                       {"#ORDERID#", text(r->value(1))},
                       {"#ORDERLINE#", text(row)},
                       {"#VELTRASERIAL#", text(r->value(0))}};
}

QString FillUnitLabel(const QString& labelTemplate, const LabelValues& values)
{
    // The barcode token stands for the barcode command and the number: the
    // command is put in as the template's own text, the number as a value.
    QString t = labelTemplate;
    t.replace(QStringLiteral("#PIECENUMBERBC#"), kBarcodeCommand + QStringLiteral("#PIECENUMBERBC#"), Qt::CaseSensitive);
    // For example, a template holding '#PIECENUMBERBC#' now holds the command followed by the same
    // token, which the fill turns into the piece number.
    return FillLabelTemplate(t, values);
}

// Returns the label template of the order's customer group, or empty text when there is none.
QString OrderLabelTemplate(Db& db, qint64 orderId)
{
    return templateOfGroup(db, QStringLiteral("Orders o JOIN Customer c ON o.CustomerID = c.ID"), "o.ID", orderId);
}

// An empty printer name shows a message and answers false; otherwise the answer is RawPrint's.
bool SendUnitLabel(const QString& text, const QString& printer)
{
    if (printer.isEmpty()) {
        MsgBox(QStringLiteral("You must select a Printer."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("Invalid Printer"));
        return false;
    }
    return RawPrint(text, printer);
}

// The scan is always posted in mark mode, whatever mode the caller gave. A printed label turns an
// accepted scan into ScanLabelPrinted and an order-complete scan into ScanCompleteLabelPrinted.
// Any other result, or a failed print, leaves the result as PostUnitScan set it.
UnitScanOutcome ScanUnitWithLabel(Db& db, const UnitScanInput& in, const QString& labelTemplate, const QString& printer)
{
    UnitScanInput marked = in;
    marked.Mode = ScanMode::Mark;
    UnitScanOutcome out = PostUnitScan(db, marked);
    std::optional<LabelValues> values;
    if (out.Label == UnitLabelDue::Plain)
        values = PlainUnitLabelValues(db, out.UnitID);
    else if (out.Label == UnitLabelDue::Retailer)
        values = RetailerUnitLabelValues(db, out.UnitID);
    if (values && SendUnitLabel(FillUnitLabel(labelTemplate, *values), printer)) {
        if (out.Result == ScanAccepted)
            out.Result = ScanLabelPrinted;
        else if (out.Result == ScanOrderComplete)
            out.Result = ScanCompleteLabelPrinted;
    }
    return out;
}

// 'SN' is removed wherever it appears, so 'SN000123' gives 123. Text that is then not a whole
// number, or no unit with that ID, gives the default ReprintLabel. A unit with a customer serial
// takes the retailer path with its EDI order's template, or NoCustomerSN when no retailer values
// exist.
ReprintLabel ReprintLabelText(Db& db, const QString& serial)
{
    ReprintLabel out;
    QString digits = serial;
    digits.remove(QStringLiteral("SN"), Qt::CaseSensitive);
    const auto id = wholeNumber(digits);
    if (!id)
        return out;
    const auto u = db.one(QStringLiteral("SELECT COALESCE(CustomerSN, '') FROM ItemSN WHERE ID = :id"), {{":id", *id}});
    if (!u)
        return out;
    if (!text(u->value(0)).isEmpty()) {
        qint64 ediOrder = 0;
        const auto values = RetailerUnitLabelValues(db, *id, &ediOrder);
        if (!values) {
            out.kind = ReprintLabel::NoCustomerSN;
            return out;
        }
        out.kind = ReprintLabel::Label;
        out.text = FillUnitLabel(OrderLabelTemplate(db, ediOrder), *values);
        return out;
    }
    bool orderFound = false;
    QString orderMark;
    const LabelValues values = PlainUnitLabelValues(db, *id, nullptr, &orderMark, &orderFound);
    if (!orderFound) {
        out.kind = ReprintLabel::Nothing;
        return out;
    }
    out.kind = ReprintLabel::Label;
    // orderFound is true only after orderMark parsed as a whole number, so wholeNumber has a value
    // here.
    out.text = FillUnitLabel(OrderLabelTemplate(db, *wholeNumber(orderMark)), values);
    return out;
}

} // namespace oe::shipping
