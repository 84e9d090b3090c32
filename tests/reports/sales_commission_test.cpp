// The commission reports over the rows a user built, the export's files
// (one per rep, every name kept inside the export folder), the style
// rules in force, and the retailer data: the style listing for AmpTab and
// the Nebraska Furniture Mart upload.
#include "app/MainMod.h"
#include "receivables/CommissionRun.h"
#include "report/FieldDefFile.h"
#include "report/ReportSupport.h"
#include "reports/CommissionReports.h"
#include "reports/RetailerReports.h"
#include "runtime/Clock.h"

#include <QDir>
#include <QFileInfo>

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

class CommissionReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SetSampleCompany();
        // The clock is pinned to 2 April 2026 at 10:00. RulesReportKeepsStyleRulesInForceNow
        // measures its rules' dates against this day.
        Clock::set(QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
        // Reports write their .ttx field definition files into this temporary folder.
        // DetailTicksChooseTheSummaryOrdersOrLines looks for one there.
        SetFieldDefFolder(ttx_.path());
        // The export goes into a temp subfolder that does not exist yet.
        // ExportOfAUserWithoutRowsWritesNothing expects it to be still absent when no file is
        // written.
        SetCommissionExportFolder(out_.filePath("temp"));
        // The reports and the export select rows by this user name. Tests that call signInAs
        // assign it again right after.
        MainMod::CurrentUserName = "Ann Admin";
        // Runs before any line() call, since line() inserts into SalesCommissionData.
        receivables::EnsureSalesCommissionData(db());
        line("Ann Admin", "West Region", "Acme Home", 101, 12.5);
        line("Ann Admin", "West Region", "Beta Living", 102, 7.5);
        // A null rep here and an empty rep on the next row. The export folds both into one NoRep
        // file.
        line("Ann Admin", QVariant(), "Cedar House", 103, 3);
        line("Ann Admin", QString(""), "Delta Decor", 104, 4);
        // These three reps feed the export's file naming. The first becomes _._.._etc_passwd, and
        // A/B and A:B both reduce to A_B, so the export has to keep them apart with a _2 suffix.
        line("Ann Admin", "../../etc/passwd", "Evil Customer", 105, 1);
        line("Ann Admin", "A/B", "Slash Customer", 106, 1);
        line("Ann Admin", "A:B", "Colon Customer", 107, 1);
        // The only row of another user, with a RateExt of 99 that would show in any total that
        // took it in.
        line("Bob Other", "West Region", "Hidden Customer", 108, 99);
    }
    // Clears the globals SetUp changed before the database fixture is torn down.
    void TearDown() override
    {
        SetFieldDefFolder({});
        SetCommissionExportFolder({});
        MainMod::CurrentUserName.clear();
        Clock::reset();
        DbTest::TearDown();
    }
    // Every row is dated 5 March 2026 and ships one unit at 500 with Rate 2.5 and a NULL
    // BasePrice. The invoice number also serves as customer, invoice and order ID and as the order
    // number's digits, so invoice 101 gives order number SO101, which
    // ReportsRenderThroughTheirPdfs looks for.
    void line(const QString& user, const QVariant& rep, const QString& customer, qint64 invoice, double rateExt)
    {
        db().exec("INSERT INTO SalesCommissionData (UserName, SalesRep, CustomerName, CustomerID, InvoiceID, InvoiceDate, "
                  "OrderNumber, OrderID, OrderRow, ItemName, QuantityShipped, PriceEach, Rate, RateExt, BasePrice) "
                  "VALUES (:u, :r, :c, :cid, :i, :d, :on, :o, 1, 'Harbor Sofa', 1, 500, 2.5, :x, NULL)",
                  {{":u", user}, {":r", rep}, {":c", customer}, {":cid", invoice}, {":i", invoice}, {":d", QDate(2026, 3, 5)},
                   {":on", QString("SO%1").arg(invoice)}, {":o", invoice}, {":x", rateExt}});
    }
    // Keeps the table's row order, so comparing its result checks order as well as content.
    static QStringList texts(const Table& t, const QString& column)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, column).toString();
        return out;
    }
    RecordingHost host_;
    QTemporaryDir out_, ttx_;
};

} // namespace

TEST_F(CommissionReports, RowsAreTheUsersOwnWhateverTheDates)
{
    // All seven rows of the current user come back; nothing in the call restricts them by date.
    const Table t = SalesCommissionRows(db(), "Ann Admin");
    EXPECT_EQ(t.rowCount(), 7);
    EXPECT_FALSE(texts(t, "CustomerName").contains("Hidden Customer"));
    // BasePrice was inserted as NULL, yet the returned row carries a value, so the row query
    // supplies it.
    EXPECT_FALSE(t.value(0, "BasePrice").isNull());
    // With the extra arguments true and an empty rep, both the null-rep and the empty-rep rows
    // match, in customer order.
    EXPECT_EQ(texts(SalesCommissionRows(db(), "Ann Admin", true, ""), "CustomerName"), QStringList({"Cedar House", "Delta Decor"}));
    // A user without rows gets an empty table, not an error.
    EXPECT_EQ(SalesCommissionRows(db(), "Nobody").rowCount(), 0);
}

TEST_F(CommissionReports, DetailTicksChooseTheSummaryOrdersOrLines)
{
    signInAs("Admin");
    MainMod::CurrentUserName = "Ann Admin";
    // Each case gives the two ticks and what should follow: the fifth formula the report sets, and
    // which of the summary, order and line sections show. The summary shows exactly when orders
    // are unticked, and lines take effect only together with orders.
    const struct {
        bool lines, orders;
        const char* formula;
        bool summary, orderSections, lineSections;  // shown
    } cases[] = {
        {false, false, "True", true, false, false},
        {true, false, "True", true, false, false},  // lines without orders: the summary alone
        {false, true, "False", false, true, false},
        {true, true, "False", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("lines %1 orders %2").arg(c.lines).arg(c.orders).toStdString());
        // Cleared per case so the size check sees only this call's report.
        host_.viewed.clear();
        ShowSalesCommissionReport(db(), "3/1/2026", "3/31/2026", c.lines, c.orders);
        ASSERT_EQ(host_.viewed.size(), 1u);
        const Inspection in = host_.viewed.front()->inspect(false);
        // The fifth formula set is "True" exactly in the cases where orders are unticked.
        EXPECT_EQ(in.formulasSet.at(4), c.formula);
        EXPECT_EQ(in.suppressed.at("SummarySection"), !c.summary);
        for (const char* s : {"OrderSection1", "OrderSection2"})
            EXPECT_EQ(in.suppressed.at(s), !c.orderSections);
        for (const char* s : {"LineSection1", "LineSection2"})
            EXPECT_EQ(in.suppressed.at(s), !c.lineSections);
        EXPECT_EQ(in.texts.at("txtDateTo"), "3/31/2026");
        // Whatever the ticks, the report holds all seven of the current user's rows.
        EXPECT_EQ(in.rows.rowCount(), 7);
    }
    // Showing the report leaves its field definition file in the folder SetUp set.
    EXPECT_TRUE(QFileInfo::exists(ttx_.filePath("SalesCommissionReport.ttx")));
}

TEST_F(CommissionReports, FileNamesStaySafeInsideTheFolder)
{
    // The expected names show the mapping. Spaces, slashes, backslashes, colons, apostrophes and a
    // letter such as ë each become one underscore. A leading dot becomes an underscore while later
    // dots stay. An empty rep becomes NoRep, and the dates' slashes become dashes. For example,
    // ".." gives "_.".
    const struct {
        QString rep, name;
    } cases[] = {
        {"West Region", "West_Region_3-1-2026_3-31-2026.pdf"},
        {"Solo", "Solo_3-1-2026_3-31-2026.pdf"},
        {"", "NoRep_3-1-2026_3-31-2026.pdf"},
        {"../../etc/passwd", "_._.._etc_passwd_3-1-2026_3-31-2026.pdf"},
        {"..", "_._3-1-2026_3-31-2026.pdf"},
        {"C:\\Windows\\evil", "C__Windows_evil_3-1-2026_3-31-2026.pdf"},
        {"Zoë O'Neil", "Zo__O_Neil_3-1-2026_3-31-2026.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommissionFileName(c.rep, "3/1/2026", "3/31/2026"), c.name) << c.rep.toStdString();
}

TEST_F(CommissionReports, ExportWritesOnePdfPerRepInTheFolder)
{
    // Both detail ticks are on here. The second export below turns them off and must still return
    // the same list.
    const QStringList written = ExportSalesCommissionByRep(db(), "3/1/2026", "3/31/2026", true, true);
    const QDir folder(out_.filePath("temp"));
    QStringList names;
    for (const QString& p : written) {
        const QFileInfo f(p);
        // Compared through canonical paths, so a name whose dots or slashes resolved into another
        // folder would fail here.
        EXPECT_EQ(f.absoluteDir().canonicalPath(), folder.canonicalPath()) << p.toStdString();
        EXPECT_TRUE(f.exists());
        names << f.fileName();
    }
    // The null and the empty rep are one file; two names that reduce to
    // one file name keep a file each.
    names.sort();
    // Six distinct reps give five files. The null and empty reps share NoRep, while A/B and A:B
    // share the base name A_B and the second takes a _2 suffix.
    EXPECT_EQ(names, QStringList({"A_B_3-1-2026_3-31-2026.pdf", "A_B_3-1-2026_3-31-2026_2.pdf",
                                  "NoRep_3-1-2026_3-31-2026.pdf", "West_Region_3-1-2026_3-31-2026.pdf",
                                  "_._.._etc_passwd_3-1-2026_3-31-2026.pdf"}));
    // Nothing but the returned files is in the folder.
    EXPECT_EQ(folder.entryList(QDir::Files).size(), 5);
    // Each rep's PDF holds that rep's customers only, and the other user's row is in none of them.
    const QString west = PdfText(folder.filePath("West_Region_3-1-2026_3-31-2026.pdf"));
    EXPECT_TRUE(west.contains("Acme Home"));
    EXPECT_TRUE(west.contains("Beta Living"));
    EXPECT_FALSE(west.contains("Cedar House"));
    EXPECT_FALSE(west.contains("Hidden Customer"));
    const QString noRep = PdfText(folder.filePath("NoRep_3-1-2026_3-31-2026.pdf"));
    EXPECT_TRUE(noRep.contains("Cedar House"));
    EXPECT_TRUE(noRep.contains("Delta Decor"));
    // Exporting previews nothing and leaves the host's depth back at zero.
    EXPECT_TRUE(host_.viewed.empty());
    EXPECT_EQ(host_.depth, 0);
    // Again with the same dates: the same files, written anew.
    EXPECT_EQ(ExportSalesCommissionByRep(db(), "3/1/2026", "3/31/2026", false, false), written);
    // Still five files: the rewrite adds no suffixed copies beside the first run's files.
    EXPECT_EQ(folder.entryList(QDir::Files).size(), 5);
}

TEST_F(CommissionReports, ExportOfAUserWithoutRowsWritesNothing)
{
    MainMod::CurrentUserName = "Nobody";
    // A user without rows gets an empty list, and the export folder is not even created.
    EXPECT_TRUE(ExportSalesCommissionByRep(db(), "3/1/2026", "3/31/2026", false, false).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(out_.filePath("temp")));
}

// Of the nine rules below only three survive. The rules left out are one ending today, one
// starting tomorrow, an inactive one, and those on style 1763, style 0 or no style.
TEST_F(CommissionReports, RulesReportKeepsStyleRulesInForceNow)
{
    const qint64 harbor = db().insert("INSERT INTO Item (Name) VALUES ('Harbor Sofa')");
    // Inserted with a fixed ID so a rule below can name it.
    db().exec("INSERT INTO Item (ID, Name) VALUES (1763, 'House Style')");
    const auto rule = [&](const QVariant& style, const QString& customer, const QVariant& range, const QVariant& start,
                          const QVariant& end, const QVariant& inactive) {
        db().exec("INSERT INTO SalesCommissionSetup (StyleID, Customer, DateRange, DateStart, DateEnd, InActive, Rate) "
                  "VALUES (:s, :c, :r, :a, :b, :i, 5)",
                  {{":s", style}, {":c", customer}, {":r", range}, {":a", start}, {":b", end}, {":i", inactive}});
    };
    const QDate today(2026, 4, 2);
    rule(harbor, "always", QVariant(), QVariant(), QVariant(), QVariant());
    rule(harbor, "in range", 1, today.addDays(-5), today.addDays(1), 0);
    rule(harbor, "starts today", 1, today, today.addDays(3), 0);
    // A DateEnd of today drops the rule, while a DateStart of today keeps the one above.
    rule(harbor, "ended at midnight today", 1, today.addDays(-5), today, 0);
    rule(harbor, "future", 1, today.addDays(1), today.addDays(5), 0);
    rule(harbor, "inactive", 0, QVariant(), QVariant(), 1);
    rule(1763, "house style", 0, QVariant(), QVariant(), 0);
    rule(0, "no style", 0, QVariant(), QVariant(), 0);
    rule(QVariant(), "null style", 0, QVariant(), QVariant(), 0);
    const Table t = SalesCommissionOddStyleRulesRows(db());
    // The kept rules come back in the order they were inserted, and StyleName is the style item's
    // name.
    EXPECT_EQ(texts(t, "Customer"), QStringList({"always", "in range", "starts today"}));
    EXPECT_EQ(t.value(0, "StyleName").toString(), "Harbor Sofa");
}

// One style rule with a customer and a rep gives the odd-style-rules report something to print.
TEST_F(CommissionReports, ReportsRenderThroughTheirPdfs)
{
    signInAs("Admin");
    MainMod::CurrentUserName = "Ann Admin";
    const qint64 harbor = db().insert("INSERT INTO Item (Name) VALUES ('Harbor Sofa')");
    db().exec("INSERT INTO SalesCommissionSetup (StyleID, Customer, SalesRep, Rate) VALUES (:s, 'Acme Home', 'Rita Repp', 5)",
              {{":s", harbor}});
    const struct {
        const char* definition;
        std::function<void()> run;
        QStringList shows;
    } cases[] = {
        {"crptSalesCommissionReport", [&] { ShowSalesCommissionReport(db(), "3/1/2026", "3/31/2026", true, true); },
         {"West Region", "Acme Home", "SO101", "12.50", "No Rep", "3/31/2026"}},
        {"crptSalesCommissionReport", [&] { ShowSalesCommissionReport(db(), "3/1/2026", "3/31/2026", false, false); },
         {"Summary by rep", "West Region", "20.00"}},
        {"crptSalesCommissionSetupOddStyleRulesReport", [&] { ShowSalesCommissionOddStyleRulesReport(db()); },
         {"Harbor Sofa", "Acme Home", "Rita Repp"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        host_.viewed.clear();
        c.run();
        ASSERT_EQ(host_.viewed.size(), 1u);
        EXPECT_EQ(host_.viewed.front()->name(), QString(c.definition));
        // Each case writes its own file, r1.pdf to r3.pdf, so no case reads a previous case's PDF.
        const QString pdf = out_.filePath(QString("r%1.pdf").arg(++n));
        host_.viewed.front()->exportPdf(pdf);
        const QString text = PdfText(pdf);
        for (const QString& s : c.shows)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        // The other user's customer stays out of every rendering.
        EXPECT_FALSE(text.contains("Hidden Customer"));
    }
}

// ---- Retailer data ----

TEST(FabricNameSplit, PartsAtTheFirstTwoSlashes)
{
    // SplitFabricName gives three parts split at the first two slashes. The third part keeps any
    // later slashes, missing parts are empty, and "Velvet//" gives two empty parts.
    const struct {
        QString name, a, b, c;
    } cases[] = {
        {"Velvet", "Velvet", "", ""},
        {"Velvet/Navy", "Velvet", "Navy", ""},
        {"Velvet/Navy/Deep", "Velvet", "Navy", "Deep"},
        {"Velvet/Navy/Deep/Extra", "Velvet", "Navy", "Deep/Extra"},
        {"/Navy", "", "Navy", ""},
        {"Velvet//", "Velvet", "", ""},
    };
    for (const auto& c : cases) {
        const auto p = SplitFabricName(c.name);
        EXPECT_EQ(p[0], c.a) << c.name.toStdString();
        EXPECT_EQ(p[1], c.b) << c.name.toStdString();
        EXPECT_EQ(p[2], c.c) << c.name.toStdString();
    }
}

namespace {

// Only the field definition folder is set; these tests use neither the clock nor the user name.
// orders_ maps a customer to the one order orderLine made for it.
class RetailerReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SetSampleCompany();
        SetFieldDefFolder(ttx_.path());
    }
    void TearDown() override
    {
        SetFieldDefFolder({});
        DbTest::TearDown();
    }
    // Each SKU gets colour 0, retail price 999, UPC '0123' and the given InActive. It returns its
    // AutoID, which the style listing prints as the SKU number.
    qint64 sku(qint64 style, qint64 body, qint64 pillow, const QVariant& inactive)
    {
        return db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, RetailPrice, InActive, UPC) "
                           "VALUES (:i, :a, :b, 0, 999, :x, '0123')",
                           {{":i", style}, {":a", body}, {":b", pillow}, {":x", inactive}}, "AutoID");
    }
    // An order line of a customer with its schedule rows' scanned units.
    void orderLine(qint64 customer, const QString& status, int row, double qty, const QVariant& shipped,
                   const std::vector<int>& scanned)
    {
        // A customer's first line creates its order with that line's status. Later lines reuse the
        // order, and their status argument goes unused.
        if (!orders_.count(customer))
            orders_[customer] = db().insert("INSERT INTO Orders (CustomerID, Status, OrderDate) VALUES (:c, :s, :d)",
                                            {{":c", customer}, {":s", status}, {":d", QDate(2026, 3, 1)}});
        const qint64 o = orders_[customer];
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemName, Size1, Size2, Color, Quantity, Shipped, PriceEach) "
                  "VALUES (:o, :r, :n, 'Velvet', 'Knife', 'Nail', :q, :s, 650)",
                  {{":o", o}, {":r", row}, {":n", QString("Style %1").arg(row)}, {":q", qty}, {":s", shipped}});
        // One ScheduleItems row per entry, so a line's made units are the sum over its entries.
        for (int n : scanned)
            db().exec("INSERT INTO ScheduleItems (OrderID, OrderRow, QtyScanned) VALUES (:o, :r, :n)",
                      {{":o", o}, {":r", row}, {":n", n}});
    }
    std::map<qint64, qint64> orders_;
    RecordingHost host_;
    QTemporaryDir ttx_, out_;
};

} // namespace

// Four SKUs are made: a grouped one on two style groups, an inactive SKU, an active SKU of an
// inactive style, and one whose body fabric ID has no row. The listing drops only the inactive SKU
// and repeats the grouped one per group, giving 2 + 1 + 1 = 4 rows.
TEST_F(RetailerReports, StyleListingGivesActiveSkusOncePerStyleGroup)
{
    const qint64 sofa = db().insert("INSERT INTO ItemCategory (Name) VALUES ('Sofa')");
    const qint64 harbor = db().insert("INSERT INTO Item (Name, CategoryID, InActive, Seats) VALUES ('Harbor Sofa', :c, 0, 3)",
                                      {{":c", sofa}});
    const qint64 oldStyle = db().insert("INSERT INTO Item (Name, CategoryID, InActive) VALUES ('Old Style', :c, 1)", {{":c", sofa}});
    // CleanCode is set on this fabric only, so the SKUs on the other fabric show an empty
    // CleanCode.
    const qint64 velvet = db().insert("INSERT INTO ItemSize1 (Name, CleanCode) VALUES ('Velvet/Navy/Deep/Extra', 'W')");
    const qint64 tweed = db().insert("INSERT INTO ItemSize1 (Name) VALUES ('Tweed')");
    const qint64 knife = db().insert("INSERT INTO ItemSize2 (Name) VALUES ('Knife/Edge')");
    const qint64 grouped = sku(harbor, velvet, knife, 0);
    sku(harbor, tweed, knife, 1);                  // inactive SKU
    const qint64 oldSku = sku(oldStyle, tweed, knife, QVariant());  // inactive style, active SKU
    sku(harbor, 9999, knife, 0);                   // no fabric row
    // ItemID2 is the group's SKUPrefix before the SKU's AutoID. Coastal gives CO-<id>, and Urban,
    // whose prefix is NULL, gives the bare id.
    const qint64 g1 = db().insert("INSERT INTO StyleGroup (Name, SKUPrefix) VALUES ('Coastal', 'CO-')");
    const qint64 g2 = db().insert("INSERT INTO StyleGroup (Name, SKUPrefix) VALUES ('Urban', NULL)");
    for (qint64 g : {g1, g2})
        db().exec("INSERT INTO StyleGroupMap (ItemID, GroupID) VALUES (:i, :g)", {{":i", grouped}, {":g", g}});

    const Table t = StyleListingAmpTabRows(db());
    ASSERT_EQ(t.rowCount(), 4);
    // By style, then body fabric: the SKU without its fabric sorts first.
    EXPECT_TRUE(t.value(0, "BodyFabric1").isNull());
    // With its fabric row missing, BodyFabric1 is null while BodyFabric2 is an empty text.
    EXPECT_EQ(t.value(0, "BodyFabric2").toString(), "");
    EXPECT_EQ(t.value(1, "GroupName").toString(), "Coastal");
    EXPECT_EQ(t.value(1, "ItemID2").toString(), "CO-" + QString::number(grouped));
    EXPECT_EQ(t.value(2, "GroupName").toString(), "Urban");
    EXPECT_EQ(t.value(2, "ItemID2").toString(), QString::number(grouped));
    // Everything after the second slash stays together in the third part.
    EXPECT_EQ(t.value(1, "BodyFabric3").toString(), "Deep/Extra");
    EXPECT_EQ(t.value(1, "PillowFabric2").toString(), "Edge");
    EXPECT_EQ(t.value(1, "CleanCode").toString(), "W");
    // The inactive style is still listed, as its SKU's InActive is NULL.
    EXPECT_EQ(t.value(3, "Style").toString(), "Old Style");
    EXPECT_EQ(t.value(3, "ItemID2").toString(), QString::number(oldSku));
    EXPECT_EQ(t.value(3, "CleanCode").toString(), "");

    signInAs("Admin");
    ShowStyleListingAmpTabReport(db());
    ASSERT_EQ(host_.viewed.size(), 1u);
    const QString pdf = out_.filePath("amptab.pdf");
    host_.viewed.front()->exportPdf(pdf);
    EXPECT_TRUE(PdfText(pdf).contains("CO-" + QString::number(grouped)));
    // This report's PDF leaves out the company name, which the sales reports print.
    EXPECT_FALSE(PdfText(pdf).contains(MainMod::CompanyName));
    // The report's field definition file is written under this name in the folder SetUp set.
    EXPECT_TRUE(QFileInfo::exists(ttx_.filePath("StyleListingAmpTabReport3.ttx")));
}

// The second customer is kept out by its differently worded name, and the third by its Void order.
// A line's QtyAvail is its scanned units summed over schedule rows, less Shipped, and lines with
// nothing left are dropped.
TEST_F(RetailerReports, UploadGivesEachOpenLinesMadeUnitsLessShipped)
{
    const qint64 nfm = db().insert("INSERT INTO Customer (Name) VALUES ('Nebraska Furniture Mart - Omaha')");
    const qint64 other = db().insert("INSERT INTO Customer (Name) VALUES ('The Nebraska Furniture Co')");
    const qint64 voided = db().insert("INSERT INTO Customer (Name) VALUES ('Nebraska Furniture Mart - KC')");
    orderLine(nfm, "Open", 1, 4, 1, {3});        // 3 made, 1 shipped: 2
    orderLine(nfm, "Open", 2, 4, 1, {2, 1});     // split over two schedule rows: still 2
    orderLine(nfm, "Open", 3, 4, 2, {2});        // nothing beyond what shipped
    orderLine(nfm, "Open", 4, 4, QVariant(), {});  // never scheduled
    orderLine(nfm, "Open", 5, 2, 2, {2});        // nothing open
    orderLine(other, "Open", 1, 4, 0, {4});
    orderLine(voided, "Void", 1, 4, 0, {4});
    const Table t = NebraskaFurnitureMartUploadRows(db());
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, "SKU").toString(), "Style 1");
    EXPECT_DOUBLE_EQ(t.value(0, "QtyAvail").toDouble(), 2);
    EXPECT_EQ(t.value(1, "SKU").toString(), "Style 2");
    EXPECT_DOUBLE_EQ(t.value(1, "QtyAvail").toDouble(), 2);
    // Description joins Size1, Size2 and Color with " | ". The vendor number, inventory type and
    // warehouse are fixed values.
    EXPECT_EQ(t.value(0, "Description").toString(), "Velvet | Knife | Nail");
    EXPECT_EQ(t.value(0, "VendorNumber").toString(), "VELFU");
    EXPECT_EQ(t.value(0, "InventoryType").toString(), "DD");
    EXPECT_EQ(t.value(0, "VendorWarehouse").toString(), QString(kVendorWarehouse));

    signInAs("Admin");
    // The previewed report prints the same rows, with the joined description and the vendor
    // number.
    ShowNebraskaFurnitureMartUploadReport(db());
    ASSERT_EQ(host_.viewed.size(), 1u);
    const QString pdf = out_.filePath("nfm.pdf");
    host_.viewed.front()->exportPdf(pdf);
    EXPECT_TRUE(PdfText(pdf).contains("Velvet | Knife | Nail"));
    EXPECT_TRUE(PdfText(pdf).contains("VELFU"));
}
