/*
 * Reads AmpTab workbooks by the columns found in their header row and walks the data rows from row
 * 2. The walk stops at the first row whose record type is neither "HEADER" nor "LINE-ITEM".
 * CheckWorkbook only reads the database and appends one CR LF-ended problem line for each missing
 * customer and each missing or inactive SKU. ImportWorkbook groups the rows into orders and skips
 * those whose AmpTab order ID is already stored. It reports orders without a customer or a valid
 * date, and writes each remaining order with its usable lines and totals in one transaction. Every
 * run, even one with missing columns, ends by inserting an AmpTabImport row.
 */
#include "orders/AmpTabImport.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <vector>

namespace oe::amptab {

// The entries must stay in the order of the Header enum. FindColumns compares trimmed, upper-cased
// header cells against them, so every entry has to be upper case to be found.
const char* const kHeaderNames[HeaderCount] = {
    "RECORD TYPE", "ORDER ID", "DEALER EXTRA: ID", "DEALER ID", "PO #",        "UTC DATE",
    "LI EXTRA AUTO ID", "LI CFG SKU", "LI QUANTITY", "LI SKU", "LI UNIT PRICE", "LI NOTES",
};

namespace {

// Every problem line ends with CR LF, so lists from several orders can simply be concatenated.
const QString kCrLf = QStringLiteral("\r\n");
const QString kHeaderKind = QStringLiteral("HEADER");
const QString kLineKind = QStringLiteral("LINE-ITEM");

void addProblem(QString& list, const QString& line) { list += line + kCrLf; }

// An ID cell: whole numbers only (digits, at most 18), so that nothing else
// ever reaches a lookup; anything else is no ID.
std::optional<qint64> wholeNumber(const QString& text)
{
    // The anchors force the whole text to match. The 18-digit limit stays below qint64's 19-digit
    // maximum, so toLongLong cannot overflow. "305" gives 305 and "0012" gives 12, while "", "-5",
    // "12a" and "3.0" give nothing.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

// A NULL, such as a column left empty by a LEFT JOIN, counts as 0. Any other value is converted
// through its text form.
double number(const QVariant& v) { return v.isNull() ? 0.0 : ToDouble(CStr(v)); }

// For dealer "D7" and customer ID "42", this gives "Customer - D7:42 Not Found".
QString customerLine(const QString& dealer, const QString& customerID)
{
    return QStringLiteral("Customer - ") + dealer + QLatin1Char(':') + customerID + QStringLiteral(" Not Found");
}

QString itemLine(const QString& ampSku, const QString& skuID, const char* ending)
{
    // The ending is appended directly after the ID, which is why every ending starts with a space.
    // For example, "CH-1", "305" and kNotFound give "Item - CH-1:305 Not Found".
    return QStringLiteral("Item - ") + ampSku + QLatin1Char(':') + skuID + QLatin1String(ending);
}

constexpr const char* kNotFound = " Not Found";
constexpr const char* kStyleInactive = " Style is Inactive and cannot be added.";
constexpr const char* kSkuInactive = " Style/Fabric is Inactive and cannot be added.";
constexpr const char* kNotValid = " is not valid";

// The SKU ID of a "LINE-ITEM" row: "LI CFG SKU" when that column exists and
// its cell is filled, else "LI EXTRA AUTO ID".
QString skuIdOf(const Workbook& wb, const Columns& c, int row)
{
    // When "LI EXTRA AUTO ID" is "305": an empty "LI CFG SKU" keeps 305, and "410" there gives
    // 410.
    QString id = CellText(wb, row, c[LiExtraAutoID]);
    if (c[LiCfgSku] > 0) {
        const QString cfg = CellText(wb, row, c[LiCfgSku]);
        if (!cfg.isEmpty())
            id = cfg;
    }
    return id;
}

bool customerExists(Db& db, const QString& customerID)
{
    // An ID that is not a whole number answers false without querying.
    const auto id = wholeNumber(customerID);
    return id && db.one(QStringLiteral("SELECT ID FROM Customer WHERE ID = :id"), {{":id", *id}}).has_value();
}

// The rows of the walk, from row 2 down to the first row of another kind.
template <class Visit> void walkRows(const Workbook& wb, const Columns& c, Visit visit)
{
    // Rows past LastDataRow are never read, even if more orders follow.
    for (int row = FirstDataRow; row <= LastDataRow; ++row) {
        const QString kind = CellText(wb, row, c[RecordType]);
        // A blank record type or any other text ends the walk, and "HEADER" rows further down are
        // not visited.
        if (kind != kHeaderKind && kind != kLineKind)
            return;
        visit(row, kind == kHeaderKind);
    }
}

// One usable line of an order, as the SKU query gives it.
struct Line {
    double qty = 0, price = 0;
    QString note;
    Row sku;
};

// Looks the SKU of a "LINE-ITEM" row up; a problem line and nothing when it
// cannot be used.
std::optional<Line> lookUpLine(Db& db, const Workbook& wb, const Columns& c, int row, QString& problems)
{
    Line l;
    // Every cell is read before validation, so that each problem line can name the AmpTab SKU and
    // the SKU ID.
    const QString qtyText = CellText(wb, row, c[LiQuantity]), priceText = CellText(wb, row, c[LiUnitPrice]);
    l.qty = ToDouble(qtyText);
    l.price = ToDouble(priceText);
    l.note = CellText(wb, row, c[LiNotes]);
    const QString skuID = skuIdOf(wb, c, row);
    const QString ampSku = CellText(wb, row, c[LiSku]);
    // The negations also refuse NaN.
    if (!(l.qty >= 0 && l.qty <= kMaxLineQuantity)) {
        addProblem(problems, itemLine(ampSku, skuID, " Quantity ") + qtyText + QLatin1String(kNotValid));
        return std::nullopt;
    }
    // Only the magnitude is limited, so a negative price down to -1000000 is accepted.
    if (!(std::fabs(l.price) <= kMaxUnitPrice)) {
        addProblem(problems, itemLine(ampSku, skuID, " Unit Price ") + priceText + QLatin1String(kNotValid));
        return std::nullopt;
    }
    // A SKU ID that is not a whole number skips the query and is reported as Not Found.
    const auto id = wholeNumber(skuID);
    std::optional<Row> sku;
    if (id)
        sku = db.one(QStringLiteral(
                         "SELECT ItemDetail.ItemID, ItemDetail.Size1ID, ItemDetail.Size2ID, ItemDetail.ColorID, "
                         "Item.Name, Item.Description, ItemSize1.Name AS Size1Name, ItemSize2.Name AS Size2Name, "
                         "ItemColor.Name AS ColorName, ItemDetail.Cubes, ItemDetail.Weight, ItemDetail.LandedCost, "
                         "Item.Seats, COALESCE(Item.InActive, 0) AS ItemInactive, "
                         "COALESCE(ItemDetail.InActive, 0) AS ItemDetailInactive "
                         "FROM ItemDetail LEFT JOIN Item ON ItemDetail.ItemID = Item.ID "
                         "LEFT JOIN ItemSize1 ON ItemDetail.Size1ID = ItemSize1.ID "
                         "LEFT JOIN ItemSize2 ON ItemDetail.Size2ID = ItemSize2.ID "
                         "LEFT JOIN ItemColor ON ItemDetail.ColorID = ItemColor.ID WHERE ItemDetail.AutoID = :id"),
                     {{":id", *id}});
    // The LEFT JOINs keep a detail row even when its Item row is missing, and COALESCE treats a
    // NULL InActive as active.
    if (!sku) {
        addProblem(problems, itemLine(ampSku, skuID, kNotFound));
        return std::nullopt;
    }
    // The detail is checked before the style and only the first reason is reported. CheckWorkbook,
    // by contrast, reports both.
    if (toFlag(sku->value("ItemDetailInactive"))) {
        addProblem(problems, itemLine(ampSku, skuID, kSkuInactive));
        return std::nullopt;
    }
    if (toFlag(sku->value("ItemInactive"))) {
        addProblem(problems, itemLine(ampSku, skuID, kStyleInactive));
        return std::nullopt;
    }
    l.sku = *sku;
    return l;
}

// Each "Ext" column is the "Each" value times the quantity: qty 2 at price 150 gives PriceExt 300,
// and Cubes 12.5 gives CubesExt 25. NULL cubes, weight, cost or seats become 0.
void writeLine(Db& db, qint64 orderID, int lineNumber, const Line& l)
{
    const Row& s = l.sku;
    const double cubes = number(s.value("Cubes")), weight = number(s.value("Weight"));
    const double cost = number(s.value("LandedCost")), seats = number(s.value("Seats"));
    Params p{{":o", orderID},
             {":row", lineNumber},
             {":name", s.value("Name")},
             {":descr", s.value("Description")},
             {":s1", s.value("Size1Name")},
             {":s2", s.value("Size2Name")},
             {":color", s.value("ColorName")},
             {":qty", l.qty},
             {":each", l.price},
             {":ext", l.qty * l.price},
             {":ce", cubes},
             {":cx", cubes * l.qty},
             {":we", weight},
             {":wx", weight * l.qty},
             {":coe", cost},
             {":cox", cost * l.qty},
             {":item", s.value("ItemID")},
             {":s1id", s.value("Size1ID")},
             {":s2id", s.value("Size2ID")},
             {":colorid", s.value("ColorID")},
             {":se", seats},
             {":sx", seats * l.qty}};
    // cols and values must stay aligned position by position. The literal 0 in values is Shipped.
    QString cols = QStringLiteral(
        "OrderID, Row, ItemName, ItemDescription, Size1, Size2, Color, Quantity, Shipped, PriceEach, PriceExt, "
        "CubesEach, CubesExt, WeightEach, WeightExt, CostEach, CostExt, ItemID, Size1ID, Size2ID, ColorID, "
        "SeatsEach, SeatsExt");
    QString values = QStringLiteral(":o, :row, :name, :descr, :s1, :s2, :color, :qty, 0, :each, :ext, :ce, :cx, :we, "
                                    ":wx, :coe, :cox, :item, :s1id, :s2id, :colorid, :se, :sx");
    // An empty note leaves the column as the table makes it.
    if (!l.note.isEmpty()) {
        // A note goes into the FontNumber column, as the code writes it.
        cols += QStringLiteral(", FontNumber");
        values += QStringLiteral(", :note");
        p.push_back({":note", l.note});
    }
    // Only fixed text is spliced into the statement; every workbook value goes in as a bound
    // parameter.
    db.exec(QStringLiteral("INSERT INTO OrderItems (%1) VALUES (%2)").arg(cols, values), p);
}

// Creates the Orders row of a "HEADER" row; no ID when another station has
// created the order with this AmpTab order number meanwhile.
std::optional<qint64> createOrder(Db& db, const Row& cust, const QString& ampOrderID, const QString& po,
                                  const QDate& date)
{
    // v reads one customer column by name.
    const auto v = [&cust](const char* column) { return cust.value(QLatin1String(column)); };
    // Only the exact text "3rd Party" switches the freight-billing fields to the FB3 columns; any
    // other value copies the bill-to name and address.
    const bool thirdParty = CStr(v("FreightBilling")) == QLatin1String("3rd Party");
    const auto fb = [&](const char* fb3, const char* own) { return thirdParty ? v(fb3) : v(own); };
    // This is a NULL of date type, bound to ShipDate and ETA so that both stay empty. The order
    // date also fills RequestedShipDate and RequestedDeliveryDate.
    const QVariant noDate(QMetaType::fromType<QDate>());
    const Params p{
        {":by", MainMod::CurrentUserName},
        {":entered", Clock::now()},
        {":cust", v("ID")},
        {":loc", MainMod::DefaultLocationID},
        {":po", po},
        {":terms", v("TermsID")},
        {":rep", v("SalesRepID")},
        {":date", date},
        {":nodate", noDate},
        {":shipto", v("ShipTo")},
        {":sa1", v("ShipAddress1")},
        {":sa2", v("ShipAddress2")},
        {":scity", v("ShipCity")},
        {":sstate", v("ShipState")},
        {":szip", v("ShipZip")},
        {":scontact", v("ShipContact")},
        {":sp1", v("ShipPhone1")},
        {":sp2", v("ShipPhone2")},
        {":scell", v("ShipCell")},
        {":sfax", v("ShipFax")},
        {":semail", v("ShipEmail")},
        {":billto", v("Name")},
        {":ba1", v("Address1")},
        {":ba2", v("Address2")},
        {":bcity", v("City")},
        {":bstate", v("State")},
        {":bzip", v("Zip")},
        {":bcontact", v("Contact")},
        {":bp1", v("Phone1")},
        {":bp2", v("Phone2")},
        {":bcell", v("Cell")},
        {":bfax", v("Fax")},
        {":bemail", v("Email")},
        {":shipmethod", v("ShipMethod")},
        {":fbilling", v("FreightBilling")},
        {":fbname", fb("FB3Name", "Name")},
        {":fba1", fb("FB3Address1", "Address1")},
        {":fba2", fb("FB3Address2", "Address2")},
        {":fbcity", fb("FB3City", "City")},
        {":fbstate", fb("FB3State", "State")},
        {":fbzip", fb("FB3Zip", "Zip")},
        {":pickup", v("PickupDelivery")},
        {":amp", ampOrderID},
    };
    // ON CONFLICT with a target column needs a unique index on AmpTabOrderID. On a conflict
    // nothing is inserted and RETURNING yields no row, which is what the nullopt below reports.
    // The money columns start at 0 until writeTotals.
    Query q = db.prepare(QStringLiteral(
        "INSERT INTO Orders (EnteredBy, EnteredDate, Status, CustomerID, LocationID, FOB, OrderNumber, TermsID, "
        "SalesType, SalesRepID, OrderDate, ShipDate, RequestedShipDate, RequestedDeliveryDate, ETA, "
        "ShipTo, ShipToAddress1, ShipToAddress2, ShipToCity, ShipToState, ShipToZip, ShipToContact, ShipToPhone1, "
        "ShipToPhone2, ShipToCell, ShipToFax, ShipToEmail, BillTo, BillToAddress1, BillToAddress2, BillToCity, "
        "BillToState, BillToZip, BillToContact, BillToPhone1, BillToPhone2, BillToCell, BillToFax, BillToEmail, "
        "ShipMethod, AppStatus, FreightBilling, FBName, FBAddress1, FBAddress2, FBCity, FBState, FBZip, Freight, "
        "Miscellaneous, Tax, SubTotal, Total, Memo, TotalCost, PickupDelivery, DirectSale, MinOrderFee, CCFee, "
        "AmpTabOrderID) VALUES (:by, :entered, 'Open', :cust, :loc, '', :po, :terms, 'Retail', :rep, :date, "
        ":nodate, :date, :date, :nodate, :shipto, :sa1, :sa2, :scity, :sstate, :szip, :scontact, :sp1, :sp2, :scell, "
        ":sfax, :semail, :billto, :ba1, :ba2, :bcity, :bstate, :bzip, :bcontact, :bp1, :bp2, :bcell, :bfax, "
        ":bemail, :shipmethod, 'AmpTab', :fbilling, :fbname, :fba1, :fba2, :fbcity, :fbstate, :fbzip, 0, 0, 0, 0, "
        "0, '', 0, :pickup, 0, 0, 0, :amp) ON CONFLICT (AmpTabOrderID) DO NOTHING RETURNING ID"));
    q.bind(p).exec();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

void writeTotals(Db& db, qint64 orderID, double subtotal, double discount)
{
    // DiscountPercent is multiplied as stored, then rounded half-even to cents. Subtotal 1000 with
    // 0.125 gives 125, so Miscellaneous is -125 and Total is 875.
    const double misc = -RoundHalfEven(subtotal * discount, 2);
    db.exec(QStringLiteral("UPDATE Orders SET SubTotal = :s, Miscellaneous = :m, Total = :t WHERE ID = :id"),
            {{":s", subtotal}, {":m", misc}, {":t", subtotal + misc}, {":id", orderID}});
}

// This is a pre-check made outside any transaction; createOrder's ON CONFLICT still catches an
// order created after it.
bool orderImportedBefore(Db& db, const QString& ampOrderID)
{
    return db.one(QStringLiteral("SELECT ID FROM Orders WHERE AmpTabOrderID = :a"), {{":a", ampOrderID}}).has_value();
}

// One "HEADER" row with the "LINE-ITEM" rows below it.
struct OrderRows {
    int header = 0;
    std::vector<int> lines;
};

} // namespace

// "LI CFG SKU" and "LI NOTES" may be missing; any other header left at column 0 fails the check.
bool Columns::checkable() const
{
    for (int h = 0; h < HeaderCount; ++h)
        if (h != LiCfgSku && h != LiNotes && col[h] == 0)
            return false;
    return true;
}

bool Columns::importable() const { return checkable() && col[LiNotes] > 0; }

Columns FindColumns(const Workbook& wb)
{
    Columns c;
    // Header cells that match no name are ignored.
    for (int col = 1; col <= LastHeaderColumn; ++col) {
        const QString name = wb.text(1, col).trimmed().toUpper();
        for (int h = 0; h < HeaderCount; ++h)
            if (name == QLatin1String(kHeaderNames[h]))
                c.col[h] = col;
    }
    return c;
}

QString CellText(const Workbook& wb, int row, int col)
{
    // Column 0 means the header was not found, and reading it yields empty text rather than
    // touching the workbook.
    if (col <= 0)
        return {};
    // Apostrophes anywhere are removed: "'0012" becomes "0012" and "O'Neil" becomes "ONeil".
    return wb.text(row, col).trimmed().remove(QLatin1Char('\''));
}

QDate OrderDateOf(const WorkbookCell& cell)
{
    // A real date cell is used as it is, with no time-zone conversion.
    if (cell.kind == WorkbookCell::Kind::Date)
        return cell.date.date();
    const QString text = cell.toText().trimmed().remove(QLatin1Char('\''));
    // "2025-03-01T10:15:00Z" cuts to "2025-03-01" and parses as ISO. "3/1/2025 10:15" cuts to
    // "3/1/2025 1", fails both formats, and falls through to the whole-text parse.
    const QString first = text.left(10);
    for (const char* f : {"yyyy-MM-dd", "M/d/yyyy"}) {
        const QDate d = QDate::fromString(first, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    const QDateTime whole = ParseDateText(text);
    return whole.isValid() ? whole.date() : QDate();
}

QString CheckWorkbook(Db& db, const Workbook& wb)
{
    QString problems;
    const Columns c = FindColumns(wb);
    if (!c.checkable()) {
        addProblem(problems, QLatin1String(kColumnsMissing));
        return problems;
    }
    // The check looks only at customers and SKUs. Dates, quantities and prices are refused only by
    // the import.
    walkRows(wb, c, [&](int row, bool header) {
        if (header) {
            const QString customerID = CellText(wb, row, c[DealerExtraID]);
            // An empty customer ID is reported without querying.
            if (customerID.isEmpty() || !customerExists(db, customerID))
                addProblem(problems, customerLine(CellText(wb, row, c[DealerID]), customerID));
            return;
        }
        const QString skuID = skuIdOf(wb, c, row);
        const QString ampSku = CellText(wb, row, c[LiSku]);
        const auto id = wholeNumber(skuID);
        const std::optional<Row> sku =
            id ? db.one(QStringLiteral("SELECT ItemDetail.AutoID, COALESCE(Item.InActive, 0) AS ItemInactive, "
                                       "COALESCE(ItemDetail.InActive, 0) AS ItemDetailInactive FROM ItemDetail "
                                       "LEFT JOIN Item ON ItemDetail.ItemID = Item.ID WHERE ItemDetail.AutoID = :id"),
                        {{":id", *id}})
               : std::nullopt;
        if (!sku) {
            addProblem(problems, itemLine(ampSku, skuID, kNotFound));
            return;
        }
        // Both inactive flags can add a line here, so one SKU may be reported twice.
        if (toFlag(sku->value("ItemInactive")))
            addProblem(problems, itemLine(ampSku, skuID, kStyleInactive));
        if (toFlag(sku->value("ItemDetailInactive")))
            addProblem(problems, itemLine(ampSku, skuID, kSkuInactive));
    });
    return problems;
}

Message CheckOutcome(const QString& problems)
{
    // The first text is the message and the second the title.
    if (!problems.isEmpty())
        return {problems, QStringLiteral("Items Not Found.")};
    return {QStringLiteral("All Customers and Items on Spreadsheet were found."), QStringLiteral("All Good")};
}

bool FileImportedBefore(Db& db, const QString& path)
{
    // The path must match exactly. The import itself does not call this, so callers decide whether
    // to refuse a repeated file.
    return db.scalar(QStringLiteral("SELECT COUNT(ID) FROM AmpTabImport WHERE FileName = :f"), {{":f", path}})
               .toLongLong() > 0;
}

ImportResult ImportWorkbook(Db& db, const Workbook& wb, const QString& path)
{
    ImportResult r;
    const Columns c = FindColumns(wb);
    // With a column missing, nothing is imported, but the run is still recorded by the insert at
    // the end.
    if (!c.importable()) {
        addProblem(r.problems, QLatin1String(kColumnsMissing));
    } else {
        // The orders of the workbook; lines above the first "HEADER" row
        // belong to none and are not read.
        std::vector<OrderRows> orders;
        walkRows(wb, c, [&](int row, bool header) {
            if (header)
                orders.push_back({row, {}});
            else if (!orders.empty())
                orders.back().lines.push_back(row);
        });
        for (const OrderRows& o : orders) {
            const QString ampOrderID = CellText(wb, o.header, c[OrderID]);
            // An order seen before is skipped before its customer or lines are examined, so it
            // adds no problem lines.
            if (orderImportedBefore(db, ampOrderID)) {
                ++r.skipped;
                continue;
            }
            const QString customerID = CellText(wb, o.header, c[DealerExtraID]);
            const auto cid = wholeNumber(customerID);
            // SELECT * brings every customer column that createOrder copies, and also
            // DiscountPercent.
            const std::optional<Row> cust =
                cid ? db.one(QStringLiteral("SELECT * FROM Customer WHERE ID = :id"), {{":id", *cid}}) : std::nullopt;
            const WorkbookCell dateCell = wb.cell(o.header, c[UTCDate]);
            const QDate date = OrderDateOf(dateCell);
            QString problems;
            // The date is checked only when the customer was found, so an order gets one header
            // problem at most.
            if (!cust)
                addProblem(problems, customerLine(CellText(wb, o.header, c[DealerID]), customerID));
            else if (!date.isValid())
                addProblem(problems, QStringLiteral("Order - ") + ampOrderID + QLatin1Char(':') +
                                         CellText(wb, o.header, c[UTCDate]) + QStringLiteral(" Date is not valid"));
            if (!problems.isEmpty()) {
                // No order: its lines are looked up and reported all the same.
                for (int row : o.lines)
                    lookUpLine(db, wb, c, row, problems);
                r.problems += problems;
                continue;
            }
            std::optional<qint64> created;
            db.transact([&] {
                // The list starts empty on each run of this body, so only the lines of the run
                // that ends the transaction are reported.
                problems.clear();
                created = createOrder(db, *cust, ampOrderID, CellText(wb, o.header, c[PONumber]), date);
                // On a conflict the body writes nothing more.
                if (!created)
                    return;
                double subtotal = 0;
                // Line numbers count only the lines written. With three lines where the second is
                // refused, the rows are numbered 1 and 2.
                int lineNumber = 1;
                for (int row : o.lines) {
                    const std::optional<Line> l = lookUpLine(db, wb, c, row, problems);
                    if (!l)
                        continue;
                    writeLine(db, *created, lineNumber++, *l);
                    // The subtotal sums qty times price over the written lines, which matches
                    // their PriceExt.
                    subtotal += l->qty * l->price;
                }
                // A NULL DiscountPercent counts as 0, so Total equals SubTotal.
                writeTotals(db, *created, subtotal, number(cust->value("DiscountPercent")));
            });
            // The problem lines of a conflicting order are dropped along with it.
            if (!created) {
                ++r.skipped;  // another station imported it at this very moment
                continue;
            }
            r.problems += problems;
            r.orderIDs << *created;
        }
    }
    // The timestamp is the dialect's SQL text spliced into the statement; the path and user are
    // bound.
    db.exec(QStringLiteral("INSERT INTO AmpTabImport (ImportDate, FileName, UserName) VALUES (%1, :f, :u)")
                .arg(db.dialect().now()),
            {{":f", path}, {":u", MainMod::CurrentUserName}});
    return r;
}

Message ImportOutcome(const ImportResult& r)
{
    // Problems take precedence over skips. With no problems and 2 skipped orders, the message is
    // "2 Orders were skipped because they were already imported."
    if (!r.problems.isEmpty())
        return {r.problems, QStringLiteral("Items Not Found.")};
    if (r.skipped > 0)
        return {QString::number(r.skipped) + QStringLiteral(" Orders were skipped because they were already imported."),
                QStringLiteral("Orders Skipped")};
    return {QStringLiteral("All Customers and Items on Spreadsheet were Imported."), QStringLiteral("All Good")};
}

} // namespace oe::amptab
