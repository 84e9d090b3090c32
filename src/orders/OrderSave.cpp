#include "orders/OrderSave.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "db/RowBatch.h"
#include "orders/DirectSale.h"
#include "orders/EdiCopy.h"
#include "orders/OrderCommission.h"
#include "orders/OrderReqs.h"
#include "orders/OrderReservations.h"
#include "orders/OrderStatus.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"
#include "stock/Stock.h"

namespace oe {

namespace {

using stock::Sku;

QString cell(const QStringList& row, int col) { return row.value(col); }
// A quantity or amount cell: the number its text begins with.
double number(const QStringList& row, int col) { return Val(row.value(col)); }

Sku skuOf(const QStringList& row)
{
    return {WholeVal(cell(row, OrderLineCol::ItemID)), WholeVal(cell(row, OrderLineCol::Size1ID)),
            WholeVal(cell(row, OrderLineCol::Size2ID)), WholeVal(cell(row, OrderLineCol::ColorID))};
}

// The date text a text box holds, as a date; empty text is no date. Text
// that is no date stops the save as the database would.
QVariant dateFromText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QVariant(QMetaType::fromType<QDate>());
    const QDateTime dt = ParseDateText(text.trimmed());
    if (!dt.isValid())
        throw ConversionError(QStringLiteral("Type mismatch"));
    return dt.date();
}

// Text money boxes hold an amount the way people type it; empty is 0.
double amount(const QString& text) { return Money::fromText(text).toDouble(); }
// An amount as the "#,##0.00" format shows it, read back.
double formattedAmount(const QString& text) { return ToDouble(Format(ToDouble(text), QStringLiteral("#,##0.00"))); }

QVariant idOrNull(const OrderSaveInput& in, const char* combo)
{
    const auto it = in.ids.constFind(QLatin1String(combo));
    return it == in.ids.constEnd() ? QVariant(QMetaType::fromType<qint64>()) : QVariant(*it);
}

// How a header column takes its value from the window.
enum class Rule {
    Always,        // the control's text
    WhenNotEmpty,  // only when the control has text
    Id,            // the IdCombo's ID
    IdWhenText,    // the IdCombo's ID, only when the combo has text
    Date,          // the date picker's date
    DateAlways,    // a date typed in a text box; empty stores no date
    DateWhenText,  // the same, only when the box has text
    Amount,        // a money box; empty gives 0
    Formatted,     // a money box rounded as "#,##0.00" shows it
    Number,        // ToDouble of the text
};

struct HeaderColumn {
    const char* column;
    const char* control;
    Rule rule;
};

// The header columns in the order they are written.
const HeaderColumn kHeader[] = {
    {"Status", "lblStatus", Rule::Always},
    {"CustomerID", "cmbCustomer", Rule::Id},
    {"LocationID", "cmbLocationOE", Rule::Id},
    {"FOB", "txtFOB", Rule::WhenNotEmpty},
    {"OrderNumber", "txtOrderNumber", Rule::WhenNotEmpty},
    {"TermsID", "cmbTerms", Rule::IdWhenText},
    {"SalesType", "cmbSalesType", Rule::WhenNotEmpty},
    {"SalesRepID", "cmbSalesRep", Rule::IdWhenText},
    {"OrderDate", "dtOrderDate", Rule::Date},
    {"ShipDate", "txtShipDate", Rule::DateAlways},
    {"RequestedShipDate", "dtReqShipDate", Rule::Date},
    {"RequestedDeliveryDate", "dtReqDeliveryDate", Rule::Date},
    {"ETA", "txtETA", Rule::DateWhenText},
    {"ShipTo", "txtShipTo", Rule::WhenNotEmpty},
    {"ShipToAddress1", "txtShipAddress1", Rule::WhenNotEmpty},
    {"ShipToAddress2", "txtShipAddress2", Rule::WhenNotEmpty},
    {"ShipToCity", "txtShipCity", Rule::WhenNotEmpty},
    {"ShipToState", "cmbShipState", Rule::WhenNotEmpty},
    {"ShipToZip", "txtShipZip", Rule::WhenNotEmpty},
    {"ShipToContact", "txtShipContact", Rule::WhenNotEmpty},
    {"ShipToPhone1", "txtShipPhone1", Rule::WhenNotEmpty},
    {"ShipToPhone2", "txtShipPhone2", Rule::WhenNotEmpty},
    {"ShipToCell", "txtShipCell", Rule::WhenNotEmpty},
    {"ShipToFax", "txtShipFax", Rule::WhenNotEmpty},
    {"ShipToEmail", "txtShipEmail", Rule::WhenNotEmpty},
    {"BillTo", "txtBillTo", Rule::WhenNotEmpty},
    {"BillToAddress1", "txtBillAddress1", Rule::WhenNotEmpty},
    {"BillToAddress2", "txtBillAddress2", Rule::WhenNotEmpty},
    {"BillToCity", "txtBillCity", Rule::WhenNotEmpty},
    {"BillToState", "cmbBillState", Rule::WhenNotEmpty},
    {"BillToZip", "txtBillZip", Rule::WhenNotEmpty},
    {"BillToContact", "txtBillContact", Rule::WhenNotEmpty},
    {"BillToPhone1", "txtBillPhone1", Rule::WhenNotEmpty},
    {"BillToPhone2", "txtBillPhone2", Rule::WhenNotEmpty},
    {"BillToCell", "txtBillCell", Rule::WhenNotEmpty},
    {"BillToFax", "txtBillFax", Rule::WhenNotEmpty},
    {"BillToEmail", "txtBillEmail", Rule::WhenNotEmpty},
    {"ShipMethod", "cmbShipMethod", Rule::WhenNotEmpty},
    {"Freight", "txtFreight", Rule::Amount},
    {"Miscellaneous", "txtMisc", Rule::Amount},
    {"Tax", "txtTax", Rule::Amount},
    {"SubTotal", "lblSubTotal", Rule::Formatted},
    {"Total", "lblTotal", Rule::Formatted},
    {"Memo", "txtMemo", Rule::Always},
    {"TotalCost", "txtTotalCost", Rule::Amount},
    {"PickupDelivery", "txtPickupDelivery", Rule::WhenNotEmpty},
    {"AppStatus", "cmbAppStatus", Rule::Always},
    {"FreightBilling", "cmbFreightBilling", Rule::Always},
    {"FBName", "txtFBName", Rule::Always},
    {"FBAddress1", "txtFBAddress1", Rule::Always},
    {"FBAddress2", "txtFBAddress2", Rule::Always},
    {"FBCity", "txtFBCity", Rule::Always},
    {"FBState", "cmbFBState", Rule::Always},
    {"FBZip", "txtFBZip", Rule::Always},
    {"MinOrderFee", "txtMinOrderFee", Rule::Number},
    {"CCFee", "txtCCFee", Rule::Number},
    {"PlantTicket", "txtPlantTicket", Rule::Always},
    {"CreditNotes", "txtCreditNotes", Rule::Always},
};

// The EDI columns a copied order takes over from the order it copies.
const HeaderColumn kCopiedEdi[] = {
    {"OrderSource", "txtOrderSource", Rule::Always},
    {"EDIImportDate", "txtEDIImportDate", Rule::WhenNotEmpty},
    {"EDIAckDate", "txtEDIAckDate", Rule::WhenNotEmpty},
    {"EDIAckCode", "txtEDIAckCode", Rule::Always},
    {"EDIAckNotes", "txtEDIAckNotes", Rule::Always},
};

void addColumn(const OrderSaveInput& in, const HeaderColumn& c, QStringList& cols, Params& p)
{
    const QString text = in.value(c.control);
    QVariant v;
    switch (c.rule) {
    case Rule::Always: v = text; break;
    case Rule::WhenNotEmpty:
        if (text.isEmpty())
            return;
        v = text;
        break;
    case Rule::Id: v = idOrNull(in, c.control); break;
    case Rule::IdWhenText:
        if (text.isEmpty())
            return;
        v = idOrNull(in, c.control);
        break;
    case Rule::Date: {
        const QDate d = in.dates.value(QLatin1String(c.control));
        v = d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
        break;
    }
    case Rule::DateAlways: v = dateFromText(text); break;
    case Rule::DateWhenText:
        if (text.isEmpty())
            return;
        v = dateFromText(text);
        break;
    case Rule::Amount: v = amount(text); break;
    case Rule::Formatted: v = formattedAmount(text); break;
    case Rule::Number: v = ToDouble(text); break;
    }
    cols << QString::fromLatin1(c.column);
    p.push_back({QStringLiteral(":") + QString::fromLatin1(c.column), v});
}

// Writes the Orders row; answers its ID.
qint64 writeHeader(Db& db, const OrderSaveInput& in, qint64 id, const QString& status)
{
    OrderSaveInput shown = in;
    shown.text[QStringLiteral("lblStatus")] = status;
    QStringList cols;
    Params p;
    const QDateTime now = Clock::now();
    if (id == 0) {
        cols << QStringLiteral("EnteredBy") << QStringLiteral("EnteredDate");
        p.push_back({":EnteredBy", MainMod::CurrentUserName});
        p.push_back({":EnteredDate", now});
    }
    for (const HeaderColumn& c : kHeader)
        addColumn(shown, c, cols, p);
    cols << QStringLiteral("DirectSale") << QStringLiteral("PlantID");
    p.push_back({":DirectSale", in.DirectSale ? 1 : 0});
    p.push_back({":PlantID", in.value("cmbPlant").isEmpty() ? QVariant(qint64(0)) : idOrNull(in, "cmbPlant")});
    if (in.value("cmbAppStatus") != in.LoadedAppStatus) {
        cols << QStringLiteral("ApprovedDate") << QStringLiteral("ApprovedBy") << QStringLiteral("AppStatusNote");
        p.push_back({":ApprovedDate", now});
        p.push_back({":ApprovedBy", MainMod::CurrentUserName});
        p.push_back({":AppStatusNote", QStringLiteral("Prev. Status: ") + in.LoadedAppStatus});
    }
    if (in.CopyMode)
        for (const HeaderColumn& c : kCopiedEdi)
            addColumn(shown, c, cols, p);

    if (id == 0) {
        QStringList names;
        for (const QString& c : cols)
            names << QLatin1Char(':') + c;
        return db.insert(QStringLiteral("INSERT INTO Orders (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")),
                                                                                  names.join(QStringLiteral(", "))),
                         p);
    }
    QStringList sets;
    for (const QString& c : cols)
        sets << c + QStringLiteral(" = :") + c;
    p.push_back({":id", id});
    db.exec(QStringLiteral("UPDATE Orders SET %1 WHERE ID = :id").arg(sets.join(QStringLiteral(", "))), p);
    return id;
}

// One OrderItems row from a grid row.
QVariantList lineValues(qint64 orderId, const QStringList& r)
{
    auto text = [&](int c) { return QVariant(cell(r, c)); };
    // A number cell the database would convert: empty stores NULL, or 0
    // where the column must not stay empty.
    auto num = [&](int c, bool emptyIsZero) {
        const QString t = cell(r, c).trimmed();
        if (t.isEmpty())
            return emptyIsZero ? QVariant(0.0) : QVariant(QMetaType::fromType<double>());
        double v = 0;
        if (!ParseNumber(t, &v))
            throw ConversionError(QStringLiteral("Type mismatch"));
        return QVariant(v);
    };
    auto id = [&](int c) {
        const QString t = cell(r, c).trimmed();
        return t.isEmpty() ? QVariant(QMetaType::fromType<qint64>()) : QVariant(WholeVal(t));
    };
    return {orderId, id(OrderLineCol::Row), text(OrderLineCol::Item), text(OrderLineCol::Description),
            text(OrderLineCol::Size1), text(OrderLineCol::Size2), text(OrderLineCol::Color), num(OrderLineCol::Qty, false),
            num(OrderLineCol::Shipped, false), num(OrderLineCol::PriceEach, false), num(OrderLineCol::PriceExt, false),
            Val(cell(r, OrderLineCol::CubesEach)), Val(cell(r, OrderLineCol::CubesExt)),
            Val(cell(r, OrderLineCol::WeightEach)), Val(cell(r, OrderLineCol::WeightExt)),
            num(OrderLineCol::CostEach, true), num(OrderLineCol::CostExt, false), id(OrderLineCol::ItemID),
            id(OrderLineCol::Size1ID), id(OrderLineCol::Size2ID), id(OrderLineCol::ColorID),
            num(OrderLineCol::SeatsEach, true), num(OrderLineCol::SeatsExt, true), text(OrderLineCol::AmpNote),
            text(OrderLineCol::EDIAckNotes), text(OrderLineCol::EDICustomerTag)};
}

// A move of one line's reservation: from `before` to `after` at the old or
// the new place (location or plant).
struct Posting {
    Sku sku;
    bool atOld = false;
    double before = 0;
    double after = 0;
};

// What the reservations of the order move: from what the stored lines hold
// (`was`: the stored order reserves) to what the lines of this save will
// hold (`will`). A line holds its quantity less what has shipped of it. A
// line of the save pairs with the stored line of its line number; a paired
// line kept at the same place with the same SKU moves by the change of its
// quantity, otherwise the stored line's reservation is taken off at the
// old place and the new one put on at the new place. Stored lines no line
// pairs with are taken off last. Whatever the window believed was stored,
// the moves bring the reservations to what this save stores.
std::vector<Posting> plan(const std::vector<QStringList>& lines, const std::vector<orders::StoredLine>& stored, bool was,
                          bool will, bool samePlace)
{
    std::vector<Posting> out;
    if (!was && !will)
        return out;
    QHash<qint64, size_t> storedAt;
    for (size_t i = 0; i < stored.size(); ++i)
        if (!storedAt.contains(stored[i].row))
            storedAt.insert(stored[i].row, i);
    std::vector<bool> paired(stored.size(), false);
    for (const QStringList& line : lines) {
        const Sku sku = skuOf(line);
        const double q1 = number(line, OrderLineCol::Qty);
        const auto it = storedAt.constFind(WholeVal(cell(line, OrderLineCol::Row)));
        if (it == storedAt.constEnd() || paired[*it]) {
            if (will)
                out.push_back({sku, false, 0, q1});
            continue;
        }
        paired[*it] = true;
        const orders::StoredLine& s = stored[*it];
        if (was && will && samePlace && sku == s.sku) {
            if (q1 != s.quantity)
                out.push_back({sku, false, s.open(), q1 - s.shipped});
            continue;
        }
        if (was)
            out.push_back({s.sku, true, s.open(), 0});
        if (will)
            out.push_back({sku, false, 0, q1 - s.shipped});
    }
    if (was)
        for (size_t i = 0; i < stored.size(); ++i)
            if (!paired[i])
                out.push_back({stored[i].sku, true, stored[i].open(), 0});
    return out;
}

void reserve(Db& db, const OrderSaveInput& in, qint64 orderId, bool isNew, const orders::StoredOrder& stored,
             const std::vector<orders::StoredLine>& storedLines, const QString& status)
{
    const bool will = orders::OrderReserves(status, in.value("cmbAppStatus"));
    const QString id = QString::number(orderId);
    const QVariant newLocation = idOrNull(in, "cmbLocationOE");
    const qint64 location = newLocation.isNull() ? 0 : newLocation.toLongLong();

    // Finished goods at the order's location; an order without one holds none.
    {
        const QString note = QStringLiteral("Order ") + id + (isNew ? QStringLiteral(" Entry") : QStringLiteral(" Edit"));
        const QDateTime today(Clock::today(), QTime(0, 0));
        std::vector<stock::FinishedGoodsMove> moves;
        for (const Posting& p :
             plan(in.Lines, storedLines, stored.holdsFinishedGoods(), will && location != 0, stored.location == location)) {
            stock::FinishedGoodsMove m;
            m.sku = p.sku;
            m.LocationID = p.atOld ? stored.location : location;
            m.SpokenFor = p.after - p.before;
            m.Notes = note;
            m.EnteredDate = today;
            moves.push_back(m);
        }
        stock::PostFinishedGoods(db, moves);
    }

    // Raw materials, company-wide and at the order's plant.
    if (!MainMod::PostBOMInventory && !MainMod::PostBOMLocationInventory)
        return;
    const QString note = (isNew ? QStringLiteral("Order Entry: ") : QStringLiteral("Order Edit: ")) + id +
                         QLatin1Char(' ') + MainMod::CurrentUserName;
    if (MainMod::PostBOMInventory)
        for (const Posting& p : plan(in.Lines, storedLines, stored.reserves, will, true))
            stock::ReserveBOMComponents(db, p.sku, p.before, p.after, note);
    if (MainMod::PostBOMLocationInventory) {
        const QVariant chosen = idOrNull(in, "cmbPlant");
        const qint64 plant =
            in.value("cmbPlant").isEmpty() || chosen.isNull() ? stock::DefaultPlantID : chosen.toLongLong();
        for (const Posting& p : plan(in.Lines, storedLines, stored.reserves, will, stored.plant == plant))
            stock::ReserveBOMComponentsAtLocation(db, p.sku, p.before, p.after, note, p.atOld ? stored.plant : plant);
    }
}

// Points the order's schedule rows at the line of their SKU, or takes them
// off the order with a note when no line of their SKU is left.
void relinkSchedule(Db& db, qint64 orderId)
{
    QHash<QString, qint64> rowOfSku;
    for (const Row& r : db.all(QStringLiteral("SELECT Row, ItemID, Size1ID, Size2ID, ColorID FROM OrderItems "
                                              "WHERE OrderID = :o ORDER BY Row"),
                               {{":o", orderId}})) {
        const QString key = QStringList{r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                                        r.value(4).toString()}
                                .join(QLatin1Char('-'));
        if (!rowOfSku.contains(key))
            rowOfSku.insert(key, r.value(0).toLongLong());
    }
    const QString note = QStringLiteral("(Order %1 removed after scheduled)").arg(orderId);
    for (const Row& s : db.all(QStringLiteral("SELECT ID, OrderRow, ItemID, Size1ID, Size2ID, ColorID FROM ScheduleItems "
                                              "WHERE OrderID = :o ORDER BY OrderRow, ID") +
                                   db.dialect().forUpdate(),
                               {{":o", orderId}})) {
        if (s.isNull("ItemID") || s.isNull("Size1ID") || s.isNull("Size2ID") || s.isNull("ColorID"))
            continue;  // no SKU to look a line up by
        const QString key = QStringList{s.value(2).toString(), s.value(3).toString(), s.value(4).toString(),
                                        s.value(5).toString()}
                                .join(QLatin1Char('-'));
        const auto it = rowOfSku.constFind(key);
        if (it == rowOfSku.constEnd())
            db.exec(QStringLiteral("UPDATE ScheduleItems SET OrderID = NULL, OrderRow = NULL, "
                                   "Notes = COALESCE(Notes, '') || :n WHERE ID = :id"),
                    {{":n", note}, {":id", s.value(0)}});
        else if (s.isNull("OrderRow") || s.value(1).toLongLong() != *it)
            db.exec(QStringLiteral("UPDATE ScheduleItems SET OrderRow = :r WHERE ID = :id"),
                    {{":r", *it}, {":id", s.value(0)}});
    }
}

// The down payment taken with the order: the row the window knows is
// rewritten, otherwise a row is added when there is an amount. Answers the
// row's ID as text (empty when there is none).
QString writeDownPayment(Db& db, const OrderSaveInput& in, qint64 orderId, bool isNew)
{
    // A new order (a copy included) owns no down payment yet.
    const QString known = isNew ? QString() : in.value("txtDownPaymentID").trimmed();
    const double paid = amount(in.value("txtPayment"));
    if (known.isEmpty() && paid == 0)
        return {};
    const Params p{{":o", orderId},
                   {":a", paid},
                   {":m", in.value("cmbPaymentType")},
                   {":c", in.value("txtCheckNumber")},
                   {":id", WholeVal(known)}};
    if (!known.isEmpty() &&
        db.exec(QStringLiteral("UPDATE SODownPayment SET Amount = :a, PaymentMethod = :m, CheckNo = :c "
                               "WHERE ID = :id AND OrderID = :o"),
                p) > 0)
        return QString::number(WholeVal(known));
    return QString::number(db.insert(QStringLiteral("INSERT INTO SODownPayment (OrderID, Amount, PaymentMethod, CheckNo, "
                                                    "MovedToPayment) VALUES (:o, :a, :m, :c, 0)"),
                                     {{":o", orderId}, {":a", paid}, {":m", p[2].second}, {":c", p[3].second}}));
}

Message refusal(const char* text, const char* title, MsgIcon icon = MsgIcon::None)
{
    Message m;
    m.text = QString::fromLatin1(text);
    m.title = QString::fromLatin1(title);
    m.icon = icon;
    return m;
}

} // namespace

bool OrderNeedsAgeQuestion(const QDate& orderDate, const QDate& today)
{
    return orderDate.isValid() && orderDate.daysTo(today) > 7;
}

OrderSaveResult SaveOrder(Db& db, const OrderSaveInput& given)
{
    OrderSaveResult out;
    const QString rfi = given.value("txtOrderSource") == QLatin1String("EDI") && !given.value("lblID").isEmpty()
                            ? given.RfiProblems
                            : QString();
    if (!HasPermission(db, QStringLiteral("Order Entry"))) {
        out.Refusal = refusal(Refusal::SaveRecord, Refusal::Title, MsgIcon::Exclamation);
        return out;
    }
    if (!rfi.isEmpty()) {
        out.Refusal = refusal("This Order cannot be saved because the RFI Data count does not match the Order Qty on "
                              "the following Line Item(s): ",
                              "Invalid RFI Data", MsgIcon::Exclamation);
        out.Refusal->text += rfi;
        return out;
    }
    const bool isNew = given.value("lblID").isEmpty();
    const QString customer = given.value("cmbCustomer");
    if (given.Lines.empty() || given.value("cmbFreightBilling").isEmpty() || given.value("cmbAppStatus").isEmpty() ||
        customer.isEmpty() || customer == QLatin1String("(Add New Customer)") || given.value("cmbLocationOE").isEmpty()) {
        out.Refusal = refusal("Customer, Ship From, App. Status, Freight Billing, and Line Items are required",
                              "Required Fields");
        return out;
    }
    if (given.DirectSale && (given.value("txtPayment").isEmpty() || given.value("cmbPaymentType").isEmpty())) {
        out.Refusal = refusal("Payment amount and payment type are required for Direct Sales.", "Required Fields");
        return out;
    }

    OrderSaveInput in = given;
    const QDate orderDate = in.dates.value(QStringLiteral("dtOrderDate"));
    out.OrderDateText = Format(orderDate, QStringLiteral("m/d/yyyy"));
    if (in.DirectSale) {
        // The whole order ships at once.
        in.dates[QStringLiteral("dtReqShipDate")] = orderDate;
        in.text[QStringLiteral("txtShipDate")] = out.OrderDateText;
        in.text[QStringLiteral("txtETA")] = out.OrderDateText;
        for (QStringList& line : in.Lines) {
            while (line.size() < OrderLineCol::Count)
                line << QString();
            line[OrderLineCol::Shipped] = line[OrderLineCol::Qty];
        }
        out.DirectSalePrepared = true;
    }
    const QString status = isNew ? QStringLiteral("Open") : in.value("lblStatus");

    db.transact([&] {
        out.Refusal.reset();
        out.DirectSaleInvoiceID = 0;
        // The customer row is locked first (shared: saves of its orders go
        // on side by side): a delete of the customer at another workstation
        // waits for this save, or this save for it, and then finds it gone.
        const QVariant customerId = idOrNull(in, "cmbCustomer");
        if (customerId.isNull() ||
            !db.one(QStringLiteral("SELECT ID FROM Customer WHERE ID = :c") +
                        (db.engine() == Engine::PostgreSQL ? QStringLiteral(" FOR SHARE") : QString()),
                    {{":c", customerId}})) {
            out.Refusal = refusal("This customer no longer exists; nothing was saved.", "Not Saved");
            return;
        }
        // The stored order and its lines, read under the order's row lock:
        // what they hold reserved is what this save moves from.
        orders::StoredOrder stored;
        std::vector<orders::StoredLine> storedLines;
        qint64 orderId = 0;
        if (!isNew) {
            orderId = WholeVal(in.value("lblID"));
            const std::optional<orders::StoredOrder> row = orders::LockStoredOrder(db, orderId);
            if (!row)
                throw Failure(QStringLiteral("Order %1 is no longer in the database.").arg(orderId));
            stored = *row;
            storedLines = orders::ReadStoredLines(db, orderId);
        }
        // A direct sale ships the whole order once: the save that first
        // makes it, on an order that has no shipment yet. A later save of
        // the order leaves its shipment as it is.
        const bool makeDirectSale = in.DirectSale && !stored.directSale;
        if (makeDirectSale && !isNew &&
            db.one(QStringLiteral("SELECT 1 FROM Shipment WHERE OrderID = :o LIMIT 1"), {{":o", orderId}})) {
            out.Refusal = refusal(orders::DirectSaleRefusalText, orders::DirectSaleRefusalTitle);
            return;
        }
        // The requisition the new order was filled from is approved by the
        // save that creates the order, and only while it is still open.
        if (isNew && in.RequisitionID != 0 && !reqs::ApproveRequisition(db, in.RequisitionID)) {
            out.Refusal = refusal(reqs::ConvertRefusalText, reqs::ConvertRefusalTitle);
            return;
        }

        orderId = writeHeader(db, in, orderId, status);

        // The lines, rewritten, and the commission of each.
        db.exec(QStringLiteral("DELETE FROM OrderItems WHERE OrderID = :o"), {{":o", orderId}});
        std::vector<QVariantList> rows;
        rows.reserve(in.Lines.size());
        QList<qint64> styles;
        for (const QStringList& line : in.Lines) {
            rows.push_back(lineValues(orderId, line));
            const qint64 style = WholeVal(cell(line, OrderLineCol::ItemID));
            if (!styles.contains(style))
                styles << style;
        }
        InsertRows(db,
                   QStringLiteral("INSERT INTO OrderItems (OrderID, Row, ItemName, ItemDescription, Size1, Size2, Color, "
                                  "Quantity, Shipped, PriceEach, PriceExt, CubesEach, CubesExt, WeightEach, WeightExt, "
                                  "CostEach, CostExt, ItemID, Size1ID, Size2ID, ColorID, SeatsEach, SeatsExt, FontNumber, "
                                  "EDIAckNotes, EDICustomerTag)"),
                   rows);
        const CommissionRules rules = CommissionRules::Read(db, styles);
        const QVariant rep = in.value("cmbSalesRep").isEmpty() ? QVariant() : idOrNull(in, "cmbSalesRep");
        std::vector<std::pair<CommissionLine, std::vector<CommissionShare>>> commission;
        for (const QStringList& line : in.Lines) {
            CommissionLine c;
            c.OrderDate = orderDate;
            c.OrderID = orderId;
            c.OrderRow = WholeVal(cell(line, OrderLineCol::Row));
            c.CustomerID = customerId.toLongLong();
            c.SalesRepID = rep.toLongLong();
            const Sku sku = skuOf(line);
            c.StyleID = sku.ItemID;
            c.BodyFabricID = sku.Size1ID;
            c.PillowFabricID = sku.Size2ID;
            c.MiscID = sku.ColorID;
            c.Quantity = ToDouble(cell(line, OrderLineCol::Qty));
            c.PriceEach = ToDouble(cell(line, OrderLineCol::PriceEach));
            c.PriceExt = ToDouble(cell(line, OrderLineCol::PriceExt));
            // The save passes no customer group: only rules for every group apply.
            commission.push_back({c, MatchCommission(rules, c)});
        }
        WriteCommission(db, commission);

        reserve(db, in, orderId, isNew, stored, storedLines, status);

        QString downPayment;
        if (in.DirectSale) {
            if (makeDirectSale)
                out.DirectSaleInvoiceID = orders::CreateDirectSaleShipment(db, in, orderId).InvoiceID;
        } else {
            downPayment = writeDownPayment(db, in, orderId, isNew);
        }
        if (!IsVoidStatus(status))
            UpdateOrderStatus(db, orderId);
        if (in.value("txtRemovedRows") == QLatin1String("TRUE"))
            relinkSchedule(db, orderId);
        // The EDI rows of the copied order, on the save that creates the copy.
        if (in.CopyMode && isNew)
            orders::CopyEDIRows(db, WholeVal(in.SourceOrderID), orderId);

        // The state the window keeps: the lines as stored, in grid order.
        QHash<qint64, QVariant> shipped;
        for (const Row& r : db.all(QStringLiteral("SELECT Row, Shipped FROM OrderItems WHERE OrderID = :o"),
                                   {{":o", orderId}}))
            shipped.insert(r.value(0).toLongLong(), r.value(1));
        out.Snapshot = in.Lines;
        for (QStringList& line : out.Snapshot) {
            while (line.size() < OrderLineCol::Count)
                line << QString();
            line[OrderLineCol::Shipped] = CStr(shipped.value(WholeVal(line[OrderLineCol::Row])));
        }
        out.OrderID = orderId;
        out.Status = db.scalar(QStringLiteral("SELECT Status FROM Orders WHERE ID = :o"), {{":o", orderId}}).toString();
        out.DownPaymentID = downPayment;
    });
    if (out.Refusal)
        return out;

    out.Saved = true;
    out.LocationName = in.value("cmbLocationOE");
    out.LocationID = in.ids.contains(QStringLiteral("cmbLocationOE"))
                         ? QString::number(in.ids.value(QStringLiteral("cmbLocationOE")))
                         : QString();
    out.LoadedAppStatus = in.value("cmbAppStatus");
    out.AmpTabOrderLoaded = out.LoadedAppStatus == orders::kAmpTabAppStatus;
    if (in.Ship) {
        out.HandToShipment = true;
        out.ShipmentCustomerText = customer;
        out.ShipmentOrderText = in.value("txtOrderNumber") + QStringLiteral(" - ") + out.OrderDateText;
    }
    return out;
}

} // namespace oe

namespace oe {

void ApplySaved(OrderSaveInput& in, const OrderSaveResult& saved)
{
    if (!saved.Saved)
        return;
    in.text[QStringLiteral("lblID")] = QString::number(saved.OrderID);
    in.text[QStringLiteral("lblStatus")] = saved.Status;
    in.text[QStringLiteral("txtLocationOE")] = saved.LocationName;
    in.text[QStringLiteral("txtLocationID")] = saved.LocationID;
    in.text[QStringLiteral("txtDownPaymentID")] = saved.DownPaymentID;
    in.text[QStringLiteral("txtRemovedRows")] = QString();
    if (saved.DirectSalePrepared) {
        in.dates[QStringLiteral("dtReqShipDate")] = in.dates.value(QStringLiteral("dtOrderDate"));
        in.text[QStringLiteral("txtShipDate")] = saved.OrderDateText;
        in.text[QStringLiteral("txtETA")] = saved.OrderDateText;
        for (QStringList& line : in.Lines) {
            while (line.size() < OrderLineCol::Count)
                line << QString();
            line[OrderLineCol::Shipped] = line.value(OrderLineCol::Qty);
        }
    }
    in.RequisitionID = 0;
    in.LoadedAppStatus = saved.LoadedAppStatus;
    in.CopyMode = false;
    in.SourceOrderID.clear();
}

} // namespace oe
