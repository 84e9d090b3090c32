/*
 * Tests the AmpTab spreadsheet import: finding header columns, reading order dates, the check pass
 * that reports unknown or inactive customers and SKUs, and the import that writes orders. The
 * fixture seeds two customers and five SKUs across an active and an inactive style. It writes
 * workbooks into a temporary directory with kHeaders as row 1. Each test builds rows with header()
 * and line(), runs CheckWorkbook or ImportWorkbook, and compares the problem text, row counts and
 * column values read back through SQL. Later tests cover range limits, reruns, a commit that fails
 * partway, and two connections importing one workbook at once.
 */
#include "app/MainMod.h"
#include "db/Failure.h"
#include "orders/AmpTabImport.h"
#include "runtime/Clock.h"
#include "support/TestDb.h"
#include "support/Xlsx.h"

#include <QTemporaryDir>
#include <thread>

namespace oe::test {
namespace {

using namespace amptab;

// Cell i of every row built by header() and line() lands under kHeaders[i], so the 1-based column
// numbers written directly in later tests (7 for the auto ID, 9 quantity, 11 unit price, 12 notes)
// count over this list.
const QStringList kHeaders = {"RECORD TYPE", "ORDER ID",    "DEALER EXTRA: ID", "DEALER ID",
                              "PO #",        "UTC DATE",    "LI EXTRA AUTO ID", "LI CFG SKU",
                              "LI QUANTITY", "LI SKU",      "LI UNIT PRICE",    "LI NOTES"};

// The dealer ID names the order in its customer and date problem lines, as in "Customer - ABC: Not
// Found". The default UTC date gives an order date of March 1.
QStringList header(const QString& order, const QString& customer, const QString& dealer = "DLR",
                   const QString& po = "PO-1", const QString& date = "2026-03-01T10:15:00Z")
{
    return {"HEADER", order, customer, dealer, po, date, "", "", "", "", "", ""};
}

// The sku argument fills LI EXTRA AUTO ID with an ItemDetail ID, and ampSku fills LI SKU, which
// names the line in problem lines ("Item - ABOVE:424242"). A non-empty cfg goes to LI CFG SKU and
// takes the auto ID's place.
QStringList line(const QString& sku, const QString& qty, const QString& price, const QString& ampSku = "AMP",
                 const QString& note = "", const QString& cfg = "")
{
    return {"LINE-ITEM", "", "", "", "", "", sku, cfg, qty, ampSku, price, note};
}

class AmpTabTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Clock::set(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        signInAs(QStringLiteral("User"), {QStringLiteral("Order Entry")});
        // Imported orders take this location, as ImportWritesEachOrderWithItsLinesAndTotals checks
        // with LocationID 10.
        MainMod::DefaultLocationID = 10;
        // Birch carries a 0.1 discount, terms 3, rep 7 and third-party freight billing. An order
        // subtotal of 250 therefore gets Miscellaneous -25, and FBName comes from FB3Name.
        birch = db().insert(
            "INSERT INTO Customer (Name, Address1, City, State, Zip, ShipTo, ShipCity, TermsID, SalesRepID, "
            "DiscountPercent, FreightBilling, FB3Name, FB3City, ShipMethod, PickupDelivery) VALUES ('Birch Home', "
            "'1 Elm St', 'Tulsa', 'OK', '74101', 'Birch Store', 'Tulsa', 3, 7, 0.1, '3rd Party', 'Freight Payer', "
            "'Dallas', 'LTL', 'Delivery')");
        // Cedar has no discount and Collect billing, so its orders keep the subtotal as total, and
        // FBName falls back to the customer name.
        cedar = db().insert("INSERT INTO Customer (Name, City, FreightBilling) VALUES ('Cedar Co', 'Austin', 'Collect')");
        const qint64 sofa = db().insert(
            "INSERT INTO Item (Name, Description, Seats, InActive) VALUES ('Aspen Sofa', 'Three seat sofa', 3, 0)");
        const qint64 oldStyle = db().insert("INSERT INTO Item (Name, Seats, InActive) VALUES ('Old Style', 1, 1)");
        const qint64 pillow = db().insert("INSERT INTO ItemSize2 (Name) VALUES ('Velvet')");
        const qint64 misc = db().insert("INSERT INTO ItemColor (Name) VALUES ('Oak Legs')");
        // bodies gives each SKU its own ItemSize1 row: the first call names it "Linen", and later
        // calls name it "Linen 2", "Linen 3" and so on, since bodies++ yields 0 only once. The
        // Cubes 40, Weight 120 and LandedCost 300.5 values are what the line extension checks
        // multiply.
        int bodies = 0;
        const auto sku = [&](qint64 item, int inactive) {
            const qint64 body = db().insert("INSERT INTO ItemSize1 (Name) VALUES (:n)",
                                            {{":n", bodies++ ? QStringLiteral("Linen %1").arg(bodies) : "Linen"}});
            return db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, Cubes, Weight, LandedCost, "
                               "InActive) VALUES (:i, :a, :b, :c, 40, 120, 300.5, :x)",
                               {{":i", item}, {":a", body}, {":b", pillow}, {":c", misc}, {":x", inactive}},
                               QStringLiteral("AutoID"));
        };
        // Five SKUs: good and good2 are fully active; skuOff is an inactive SKU of an active
        // style; styleOff is an active SKU of the inactive style; bothOff has both inactive and
        // draws two problem lines.
        good = sku(sofa, 0);
        good2 = sku(sofa, 0);
        skuOff = sku(sofa, 1);
        styleOff = sku(oldStyle, 0);
        bothOff = sku(oldStyle, 1);
    }

    // Each call writes a new numbered file, so a test can keep several workbooks at distinct
    // paths. Headers go in row 1 and data starts at row 2.
    QString write(const std::vector<QStringList>& rows, const QStringList& headers = kHeaders)
    {
        const QString path = dir_.filePath(QStringLiteral("orders%1.xlsx").arg(++files_));
        XlsxFile x(path);
        x.row(1, headers);
        int r = 2;
        for (const QStringList& row : rows)
            x.row(r++, row);
        return path;
    }
    static QString id(qint64 v) { return QString::number(v); }
    qint64 count(const char* table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); }
    // "Row:ItemName:Quantity:PriceExt" of an order's lines.
    QStringList lines(qint64 order)
    {
        QStringList out;
        for (const Row& r : db().all("SELECT Row, ItemName, Quantity, PriceExt FROM OrderItems WHERE OrderID = :o "
                                     "ORDER BY Row",
                                     {{":o", order}}))
            out << QStringLiteral("%1:%2:%3:%4").arg(r.value(0).toLongLong()).arg(r.value(1).toString())
                       .arg(r.value(2).toDouble()).arg(r.value(3).toDouble());
        return out;
    }
    // The path is handed through as well as the opened workbook; the run records it in
    // AmpTabImport, and FileImportedBefore looks it up.
    ImportResult import(const QString& path) { return ImportWorkbook(db(), Workbook::open(path), path); }

    QTemporaryDir dir_;
    int files_ = 0;
    qint64 birch = 0, cedar = 0, good = 0, good2 = 0, skuOff = 0, styleOff = 0, bothOff = 0;
};

// The header test shows three rules. Case and surrounding spaces don't matter (" record type " is
// found at 1). The rightmost duplicate wins ("order id" at 5 over 2). Column 100 lies past the 99
// searched, so LiSku stays 0 and the columns are not checkable.
TEST(AmpTabColumnsTest, HeadersAreFoundTrimmedUpperCasedRightmostFirst99Columns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("h.xlsx");
    {
        XlsxFile x(path);
        x.text(1, 1, " record type ");
        x.text(1, 2, "ORDER ID");
        x.text(1, 5, "order id");
        x.text(1, 99, "LI NOTES");
        x.text(1, 100, "LI SKU");
    }
    const Columns c = FindColumns(Workbook::open(path));
    EXPECT_EQ(c[RecordType], 1);
    EXPECT_EQ(c[OrderID], 5);
    EXPECT_EQ(c[LiNotes], 99);
    EXPECT_EQ(c[LiSku], 0);
    EXPECT_FALSE(c.checkable());
}

TEST(AmpTabDateTest, OrderDatesFromTextAndDateCells)
{
    using K = WorkbookCell::Kind;
    struct Case {
        WorkbookCell cell;
        QDate expected;
    };
    // The Text cell carries only its string; the number and date fields stay empty.
    const auto text = [](const char* t) { return WorkbookCell{K::Text, QString::fromLatin1(t), 0, {}}; };
    // Text dates keep the written day without any zone shift, so 23:15Z stays March 1. A Date cell
    // uses its own date-time, while a Number cell holding the same serial value yields no date.
    // Unreadable text and an empty cell yield an invalid QDate.
    const Case cases[] = {
        {text("2026-03-01T23:15:00Z"), QDate(2026, 3, 1)},   // no time zone conversion
        {text("2026-03-01"), QDate(2026, 3, 1)},
        {text("3/1/2026 10:15"), QDate(2026, 3, 1)},          // the first 10 characters alone are no date
        {text("12/31/2026 10:15:00 PM"), QDate(2026, 12, 31)},
        {WorkbookCell{K::Date, {}, 46082.4375, QDateTime(QDate(2026, 3, 1), QTime(10, 30))}, QDate(2026, 3, 1)},
        {WorkbookCell{K::Number, {}, 46082.4375, {}}, QDate()},
        {text("next week"), QDate()},
        {WorkbookCell{}, QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderDateOf(c.cell), c.expected) << c.cell.toText().toStdString();
}

TEST_F(AmpTabTest, CheckReportsCustomersAndSkusInRowOrder)
{
    // Lines above the first header are still checked. An empty customer is reported under its
    // dealer ID. A quantity that isn't a number passes. Non-numeric IDs come back as Not Found
    // rather than reaching SQL. The lower-case "header" row ends the data, so customer 777 of A-4
    // is never reported.
    const QString path = write({
        line("424242", "1", "5", "ABOVE"),              // above the first header: checked all the same
        header("A-1", "", "ABC"),                       // empty customer
        line(id(good), "x", "1", "OK"),                 // a quantity that is no number is no problem
        line(id(bothOff), "1", "1", "BOTH"),            // style and SKU inactive: two lines, style first
        line(id(skuOff), "1", "1", "SKUOFF"),
        line(id(styleOff), "1", "1", "STYLEOFF"),
        header("A-2", id(birch)),
        line("", "1", "1", "EMPTY"),
        line(id(good), "1", "1", "CFG", "", id(skuOff)),  // the CFG SKU replaces the auto ID
        line("99999", "1", "1", "MISSING", "", ""),
        header("A-3", "12; DROP TABLE Orders", "BAD"),  // no ID: not found, and no SQL of it
        line("1 OR 1=1", "1", "1", "INJECT"),
        {"header"},                                     // another kind ends the data
        header("A-4", "777"),
    });
    // Problem lines follow row order, each ended by CRLF, with bothOff's style line before its SKU
    // line.
    const QString expected = QStringLiteral(
        "Item - ABOVE:424242 Not Found\r\n"
        "Customer - ABC: Not Found\r\n"
        "Item - BOTH:%1 Style is Inactive and cannot be added.\r\n"
        "Item - BOTH:%1 Style/Fabric is Inactive and cannot be added.\r\n"
        "Item - SKUOFF:%2 Style/Fabric is Inactive and cannot be added.\r\n"
        "Item - STYLEOFF:%3 Style is Inactive and cannot be added.\r\n"
        "Item - EMPTY: Not Found\r\n"
        "Item - CFG:%2 Style/Fabric is Inactive and cannot be added.\r\n"
        "Item - MISSING:99999 Not Found\r\n"
        "Customer - BAD:12; DROP TABLE Orders Not Found\r\n"
        "Item - INJECT:1 OR 1=1 Not Found\r\n")
                                 .arg(bothOff)
                                 .arg(skuOff)
                                 .arg(styleOff);
    const QString problems = CheckWorkbook(db(), Workbook::open(path));
    EXPECT_EQ(problems, expected);
    EXPECT_EQ(CheckOutcome(problems).title, "Items Not Found.");
    // The check pass writes no orders.
    EXPECT_EQ(count("Orders"), 0);
}

TEST_F(AmpTabTest, CheckOfEmptyOrIncompleteWorkbooks)
{
    // Dropping LI NOTES doesn't stop the check: that workbook still checks clean.
    QStringList noNotes = kHeaders;
    noNotes.removeLast();
    QStringList noSku = kHeaders;
    // The renamed header leaves LI SKU unfound, so the check reports only the single column error.
    noSku[9] = "LI SKU CODE";
    struct Case {
        const char* what;
        QString path;
        QString problems;
    };
    const Case cases[] = {
        {"row 2 empty", write({{}, header("A-1", "777")}), ""},
        {"no LI NOTES column", write({header("A-1", id(birch)), line(id(good), "1", "1")}, noNotes), ""},
        {"no LI SKU column", write({header("A-1", "777")}, noSku), "Error finding all columns...\r\n"},
    };
    for (const Case& c : cases) {
        const QString problems = CheckWorkbook(db(), Workbook::open(c.path));
        EXPECT_EQ(problems, c.problems) << c.what;
        if (c.problems.isEmpty()) {
            EXPECT_EQ(CheckOutcome(problems).text, "All Customers and Items on Spreadsheet were found.");
            EXPECT_EQ(CheckOutcome(problems).title, "All Good");
        }
    }
}

TEST_F(AmpTabTest, ImportWritesEachOrderWithItsLinesAndTotals)
{
    // Unlike the check, the import ignores the stray line above the first header and adds no
    // problem line for it. The skuOff line is refused with a problem line, and the "abc" quantity
    // is written as 0.
    const QString path = write({
        line(id(good), "1", "1", "STRAY"),  // above the first header: ignored, no problem line
        header("AMP-100", id(birch), "DLR", "PO-77"),
        line(id(good), "2", "100", "SOFA", "Kid's chair"),
        line(id(skuOff), "1", "80", "GONE"),
        line(id(good2), "1", "50", "SOFA2"),
        line(id(good), "abc", "10", "ZERO"),
        header("AMP-200", id(cedar), "CED", "PO-88", "2026-03-02"),
        line(id(good), "1", "250", "SOFA"),
    });
    const ImportResult r = import(path);
    ASSERT_EQ(r.orderIDs.size(), 2);
    EXPECT_EQ(r.problems, QStringLiteral("Item - GONE:%1 Style/Fabric is Inactive and cannot be added.\r\n").arg(skuOff));
    EXPECT_EQ(ImportOutcome(r).title, "Items Not Found.");

    const qint64 first = r.orderIDs[0], second = r.orderIDs[1];
    // Rows are numbered 1 to 3 over the written lines, skipping the refused GONE line.
    EXPECT_EQ(lines(first), (QStringList{"1:Aspen Sofa:2:200", "2:Aspen Sofa:1:50", "3:Aspen Sofa:0:0"}));
    const Row o = *db().one("SELECT * FROM Orders WHERE ID = :id", {{":id", first}});
    // Subtotal 200 + 50 + 0 = 250; Birch's 0.1 discount gives Miscellaneous -25 and Total 225.
    EXPECT_DOUBLE_EQ(o.value("SubTotal").toDouble(), 250);
    EXPECT_DOUBLE_EQ(o.value("Miscellaneous").toDouble(), -25);
    EXPECT_DOUBLE_EQ(o.value("Total").toDouble(), 225);
    EXPECT_EQ(o.value("AmpTabOrderID").toString(), "AMP-100");
    EXPECT_EQ(o.value("OrderNumber").toString(), "PO-77");
    EXPECT_EQ(o.value("Status").toString(), "Open");
    EXPECT_EQ(o.value("AppStatus").toString(), "AmpTab");
    EXPECT_EQ(o.value("SalesType").toString(), "Retail");
    EXPECT_EQ(o.value("CustomerID").toLongLong(), birch);
    EXPECT_EQ(o.value("LocationID").toLongLong(), 10);
    EXPECT_EQ(o.value("TermsID").toLongLong(), 3);
    EXPECT_EQ(o.value("SalesRepID").toLongLong(), 7);
    EXPECT_EQ(toDate(o.value("OrderDate")), QDate(2026, 3, 1));
    // The requested delivery date equals the order date, and no ship date is set.
    EXPECT_EQ(toDate(o.value("RequestedDeliveryDate")), QDate(2026, 3, 1));
    EXPECT_TRUE(o.isNull("ShipDate"));
    EXPECT_EQ(o.value("ShipTo").toString(), "Birch Store");
    EXPECT_EQ(o.value("BillTo").toString(), "Birch Home");
    EXPECT_EQ(o.value("FBName").toString(), "Freight Payer");  // third party freight billing
    EXPECT_EQ(o.value("FBCity").toString(), "Dallas");
    EXPECT_EQ(o.value("EnteredBy").toString(), MainMod::CurrentUserName);
    EXPECT_FALSE(toFlag(o.value("DirectSale")));

    const Row l1 = *db().one("SELECT * FROM OrderItems WHERE OrderID = :o AND Row = 1", {{":o", first}});
    // The note "Kid's chair" is stored without its apostrophe.
    EXPECT_EQ(l1.value("FontNumber").toString(), "Kids chair");
    EXPECT_EQ(l1.value("Size1").toString(), "Linen");
    EXPECT_EQ(l1.value("Size2").toString(), "Velvet");
    EXPECT_EQ(l1.value("Color").toString(), "Oak Legs");
    // Each extension is a per-unit value times quantity 2: cubes 40 x 2 = 80, weight 120 x 2 =
    // 240, cost 300.5 x 2 = 601, seats 3 x 2 = 6.
    EXPECT_DOUBLE_EQ(l1.value("CubesExt").toDouble(), 80);
    EXPECT_DOUBLE_EQ(l1.value("WeightExt").toDouble(), 240);
    EXPECT_DOUBLE_EQ(l1.value("CostExt").toDouble(), 601);
    EXPECT_DOUBLE_EQ(l1.value("SeatsExt").toDouble(), 6);
    // A line with an empty note leaves FontNumber null.
    EXPECT_TRUE(db().one("SELECT FontNumber FROM OrderItems WHERE OrderID = :o AND Row = 2", {{":o", first}})
                    ->isNull("FontNumber"));

    // A customer without a discount: no discount, and the third-party
    // freight block only for third-party billing.
    const Row o2 = *db().one("SELECT * FROM Orders WHERE ID = :id", {{":id", second}});
    EXPECT_DOUBLE_EQ(o2.value("Miscellaneous").toDouble(), 0);
    EXPECT_DOUBLE_EQ(o2.value("Total").toDouble(), 250);
    EXPECT_EQ(o2.value("FBName").toString(), "Cedar Co");
    // A date-only text cell also sets the order date.
    EXPECT_EQ(toDate(o2.value("OrderDate")), QDate(2026, 3, 2));

    // No reservation, commission, log or anything else is written.
    for (const char* t : {"Adjustments", "OrdersLog", "ItemLocation"})
        EXPECT_EQ(count(t), 0) << t;
    // One AmpTabImport row records the run's file path, user and import time.
    const Row rec = *db().one("SELECT FileName, UserName, ImportDate FROM AmpTabImport");
    EXPECT_EQ(rec.value(0).toString(), path);
    EXPECT_EQ(rec.value(1).toString(), MainMod::CurrentUserName);
    EXPECT_FALSE(rec.isNull("ImportDate"));
}

TEST_F(AmpTabTest, ASecondImportSkipsTheOrdersImportedBefore)
{
    const QString path = write({header("AMP-1", id(birch)), line(id(good), "1", "10"), header("AMP-2", id(cedar)),
                                line(id(good), "1", "10")});
    // FileImportedBefore turns true only once a run over this path has been recorded.
    EXPECT_FALSE(FileImportedBefore(db(), path));
    const ImportResult first = import(path);
    EXPECT_EQ(ImportOutcome(first).text, "All Customers and Items on Spreadsheet were Imported.");
    EXPECT_EQ(ImportOutcome(first).title, "All Good");
    EXPECT_TRUE(FileImportedBefore(db(), path));

    // The rerun recognises both orders by their AmpTab order IDs and skips them. It writes nothing
    // new except a second AmpTabImport row.
    const ImportResult again = import(path);
    EXPECT_EQ(again.skipped, 2);
    EXPECT_TRUE(again.orderIDs.isEmpty());
    EXPECT_EQ(ImportOutcome(again).text, "2 Orders were skipped because they were already imported.");
    EXPECT_EQ(ImportOutcome(again).title, "Orders Skipped");
    EXPECT_EQ(count("Orders"), 2);
    EXPECT_EQ(count("OrderItems"), 2);
    EXPECT_EQ(count("AmpTabImport"), 2);
}

TEST_F(AmpTabTest, OrdersWithoutAUsableCustomerOrDateAreNotCreated)
{
    // An order with an empty customer is not created, but its lines are still looked up: LOST is
    // reported, FINE is not. AMP-2's date "soon" draws an Order problem line giving the ID and the
    // text, while AMP-3's "3/1/2026 10:15" is accepted.
    const QString path = write({
        header("AMP-1", "", "ABC"),
        line(id(good), "1", "10", "FINE"),      // looked up, nothing reported, not written
        line("404", "1", "10", "LOST"),
        header("AMP-2", id(birch), "DLR", "PO", "soon"),
        line(id(good), "1", "10", "FINE"),
        header("AMP-3", id(birch), "DLR", "PO", "3/1/2026 10:15"),
        line(id(good), "1", "10", "FINE"),
    });
    const ImportResult r = import(path);
    EXPECT_EQ(r.problems, QStringLiteral("Customer - ABC: Not Found\r\n"
                                         "Item - LOST:404 Not Found\r\n"
                                         "Order - AMP-2:soon Date is not valid\r\n"));
    ASSERT_EQ(r.orderIDs.size(), 1);
    // Only AMP-3 is written, with its one line.
    EXPECT_EQ(db().scalar("SELECT AmpTabOrderID FROM Orders").toString(), "AMP-3");
    EXPECT_EQ(count("OrderItems"), 1);
}

TEST_F(AmpTabTest, NumericCellsAndDateCellsAreRead)
{
    // Numeric cells for IDs, PO and note are read as plain integer text ("5550001", "4501", "7").
    // A Date cell at 22:45 keeps March 1, and quantity 2 at 99.5 gives subtotal 199.
    const QString path = dir_.filePath("numbers.xlsx");
    {
        XlsxFile x(path);
        x.row(1, kHeaders);
        x.text(2, 1, "HEADER");
        x.number(2, 2, 5550001);
        x.number(2, 3, double(birch));
        x.number(2, 5, 4501);
        x.date(2, 6, QDateTime(QDate(2026, 3, 1), QTime(22, 45)));
        x.text(3, 1, "LINE-ITEM");
        x.number(3, 7, double(good));
        x.number(3, 9, 2);
        x.number(3, 11, 99.5);
        x.number(3, 12, 7);
    }
    const ImportResult r = import(path);
    ASSERT_EQ(r.orderIDs.size(), 1) << r.problems.toStdString();
    const Row o = *db().one("SELECT AmpTabOrderID, OrderNumber, OrderDate, SubTotal FROM Orders");
    EXPECT_EQ(o.value(0).toString(), "5550001");
    EXPECT_EQ(o.value(1).toString(), "4501");
    EXPECT_EQ(toDate(o.value(2)), QDate(2026, 3, 1));
    EXPECT_DOUBLE_EQ(o.value(3).toDouble(), 199);
    EXPECT_EQ(db().scalar("SELECT FontNumber FROM OrderItems").toString(), "7");
}

// A quantity or a unit price no order line can carry refuses its line with a
// problem line of its own; the order keeps its other lines and its totals
// leave the refused ones out.
TEST_F(AmpTabTest, ALineWithAQuantityOrPriceOutOfRangeIsRefusedWithItsOwnProblemLine)
{
    struct Case {
        const char* sku;  // the AmpTab SKU, naming the line in its problem line
        double qty, price;
        const char* problem;  // after "Item - SKU:ID"; empty: imported
    };
    // Both limits are inclusive, and negative prices and zero quantities pass. The PAST rows show
    // kMaxLineQuantity + 1 printing as 10001 and kMaxUnitPrice + 0.01 as 1000000.01. Large prices
    // print in exponent form, as in "1E+300".
    const Case cases[] = {
        {"FINE", 2, 100, ""},
        {"MOST", kMaxLineQuantity, kMaxUnitPrice, ""},
        {"CREDIT", 1, -50, ""},
        {"NONE", 0, 10, ""},
        {"HUGE", 3e9, 10, " Quantity 3000000000 is not valid"},
        {"PAST", kMaxLineQuantity + 1, 10, " Quantity 10001 is not valid"},
        {"NEGATIVE", -5, 10, " Quantity -5 is not valid"},
        {"RICH", 1, 1e300, " Unit Price 1E+300 is not valid"},
        {"PAST PRICE", 1, kMaxUnitPrice + 0.01, " Unit Price 1000000.01 is not valid"},
        {"OWING", 1, -1e20, " Unit Price -1E+20 is not valid"},
    };
    const QString path = dir_.filePath("ranges.xlsx");
    {
        XlsxFile x(path);
        x.row(1, kHeaders);
        x.row(2, header("AMP-1", id(birch)));
        int row = 3;
        // The quantity and price are written as number cells so that out-of-range doubles such as
        // 3e9 reach the import unchanged.
        for (const Case& c : cases) {
            x.text(row, 1, "LINE-ITEM");
            x.number(row, 7, double(good));
            x.number(row, 9, c.qty);
            x.text(row, 10, c.sku);
            x.number(row, 11, c.price);
            ++row;
        }
    }
    const ImportResult r = import(path);
    ASSERT_EQ(r.orderIDs.size(), 1);
    QString problems;
    QStringList written;
    double subtotal = 0;
    // Expected output is rebuilt from the cases. Refused cases add "Item - SKU:ID" problem lines,
    // and accepted ones are numbered from 1 in case order and summed into the subtotal.
    for (const Case& c : cases) {
        if (*c.problem) {
            problems += QStringLiteral("Item - %1:%2%3\r\n").arg(c.sku).arg(good).arg(c.problem);
        } else {
            written << QStringLiteral("%1:Aspen Sofa:%2:%3").arg(written.size() + 1).arg(c.qty).arg(c.qty * c.price);
            subtotal += c.qty * c.price;
        }
    }
    EXPECT_EQ(r.problems, problems);
    EXPECT_EQ(lines(r.orderIDs[0]), written);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SubTotal FROM Orders").toDouble(), subtotal);
}

TEST_F(AmpTabTest, AWorkbookWithoutNotesColumnCreatesNothingButIsRecorded)
{
    QStringList noNotes = kHeaders;
    noNotes.removeLast();
    const QString path = write({header("AMP-1", id(birch)), line(id(good), "1", "10")}, noNotes);
    const ImportResult r = import(path);
    // A missing LI NOTES column refuses the whole import, though the check passes such a workbook.
    // The run is still recorded in AmpTabImport.
    EXPECT_EQ(r.problems, "Error finding all columns...\r\n");
    EXPECT_EQ(ImportOutcome(r).title, "Items Not Found.");
    EXPECT_EQ(count("Orders"), 0);
    EXPECT_EQ(count("AmpTabImport"), 1);
}

// An order that fails leaves nothing of itself, the run is not recorded,
// and the next run imports that order instead of skipping it.
TEST_F(AmpTabTest, AFailedOrderIsImportedByTheNextRun)
{
    const QString path = write({header("AMP-1", id(birch)), line(id(good), "2", "10"), header("AMP-2", id(cedar)),
                                line(id(good), "1", "10"), line(id(good2), "3", "10")});
    // The hook fires before each commit and throws once the second order is in the open
    // transaction. AMP-1 survives, which shows that each order commits on its own.
    db().setBeforeCommitHook([this](int) {
        if (db().scalar("SELECT COUNT(*) FROM Orders").toLongLong() == 2)
            throw DbError(QStringLiteral("disk full"));
    });
    EXPECT_THROW(import(path), DbError);
    // The hook is cleared so the rerun can commit.
    db().setBeforeCommitHook({});
    EXPECT_EQ(db().scalar("SELECT AmpTabOrderID FROM Orders").toString(), "AMP-1");
    // 2 x 10 = 20, less Birch's 10% discount, gives 18.
    EXPECT_EQ(db().scalar("SELECT Total FROM Orders").toDouble(), 18);  // its totals are written with it
    EXPECT_EQ(count("OrderItems"), 1);
    // The failed run is not recorded, so the next run reads the whole workbook again.
    EXPECT_FALSE(FileImportedBefore(db(), path));

    const ImportResult r = import(path);
    // The rerun skips AMP-1 and imports AMP-2 with its two lines, 1 x 10 and 3 x 10.
    EXPECT_EQ(r.skipped, 1);
    ASSERT_EQ(r.orderIDs.size(), 1);
    EXPECT_EQ(lines(r.orderIDs[0]), (QStringList{"1:Aspen Sofa:1:10", "2:Aspen Sofa:3:30"}));
}

// Two stations import the same workbook at the same moment: each order is
// created once, with its lines once.
TEST_F(AmpTabTest, TwoStationsImportingOneWorkbookCreateEachOrderOnce)
{
    std::vector<QStringList> rows;
    const int orders = 30;
    // Each order's lines total 1 x 10 + 2 x 10 = 30. Birch orders (odd i) get 10% off, giving 27,
    // while Cedar orders stay at 30.
    for (int i = 0; i < orders; ++i) {
        rows.push_back(header(QStringLiteral("AMP-%1").arg(i), id(i % 2 ? birch : cedar)));
        rows.push_back(line(id(good), "1", "10"));
        rows.push_back(line(id(good2), "2", "10"));
    }
    const QString path = write(rows);
    // The workbook is opened once and read by both threads.
    const Workbook wb = Workbook::open(path);
    ImportResult results[2];
    {
        // Each station gets its own connection. The scope closes them after both threads have
        // joined, before the counts are read.
        std::unique_ptr<Db> stations[2] = {tdb_->connect(), tdb_->connect()};
        std::thread a([&] { results[0] = ImportWorkbook(*stations[0], wb, path); });
        std::thread b([&] { results[1] = ImportWorkbook(*stations[1], wb, path); });
        a.join();
        b.join();
    }
    // Every order is created by exactly one station and skipped by the other, so the created and
    // skipped counts each sum to 30.
    EXPECT_EQ(results[0].orderIDs.size() + results[1].orderIDs.size(), orders);
    EXPECT_EQ(results[0].skipped + results[1].skipped, orders);
    EXPECT_EQ(count("Orders"), orders);
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT AmpTabOrderID) FROM Orders").toLongLong(), orders);
    EXPECT_EQ(count("OrderItems"), 2 * orders);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Orders WHERE Total = 30 OR Total = 27").toLongLong(), orders);
}

} // namespace
} // namespace oe::test
