/*
 * These tests cover label printing from the filled template down to the raw bytes the printer
 * receives. Helpers pad numbers, fill #name# placeholders in order, turn command and control
 * characters in data into blanks, encode to Windows-1252 and send raw jobs. Builders make roll,
 * bundle ticket, frame ticket and shipping label text from database rows, and report variants turn
 * the same rows into report tables. LabelsTest points the label printer at a local socket printer
 * so jobs can be read back, and ShipLabelsTest adds a customer layout, two locations and helpers
 * for orders and lines. A run's label count is checked against kMaxLabelsPerRun before any job is
 * sent.
 */
#include "app/MainMod.h"
#include "documents/LabelReports.h"
#include "documents/Labels.h"
#include "platform/Codepage.h"
#include "report/ReportSupport.h"
#include "runtime/Clock.h"
#include "support/SocketPrinter.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace oe {
namespace {

using test::DbTest;

// This fixture is a database test whose label printer name points at a socket printer owned by the
// fixture.
class LabelsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        MainMod::LabelPrinterName = printer_.name();
    }
    // It returns the jobs the socket printer received, and the caller passes the number of jobs it
    // expects.
    QList<QByteArray> jobs(int n) { return printer_.jobs(n); }
    test::SocketPrinter printer_;
};

// The pad is added as a whole string, once per missing character: "7" at width 3 is short by 2, so
// "ab" is added twice, giving "abab7". Text at or past the width is left as it is.
TEST(PadLeftForLabelTest, PadsInFrontWholeAndNeverCuts)
{
    struct Case {
        const char* text;
        int width;
        const char* pad;
        const char* result;
    };
    const Case cases[] = {{"123", 9, "0", "000000123"},
                          {"1234567890", 9, "0", "1234567890"},
                          {"", 9, "0", "000000000"},
                          {"7", 3, "ab", "abab7"},
                          {"345", 8, "0", "00000345"}};
    for (const Case& c : cases)
        EXPECT_EQ(PadLeftForLabel(c.text, c.width, c.pad), QString::fromLatin1(c.result)) << c.text;
}

TEST(LabelTemplateTest, PlaceholdersAreReplacedInOrderExactlyAndValuesCannotBecomeCommands)
{
    // Shorter names end with "#", so they never eat into longer ones.
    EXPECT_EQ(UnitLabelTestText("#Load#|#LoadWarehouse#|#Customer#|#CustomerAdd1#|#sn#|#SN#|#Other#"),
              "LOAD|WHSE LOC|CUSTOMER|ADDRESS 1|#sn#|1234567890|#Other#");
    // Adjacent placeholders each take their own sample value, and the ^XA and ^XZ commands of the
    // template stay in place.
    EXPECT_EQ(UnitLabelTestText("^XA#StyleName##CategoryName##BodyFabric##PillowFabric##Misc##SKU##LineNo##SchedDate#"
                                "#Inspector##Plant##CustomerAdd2##CustomerAdd3##CustomerOrder##UPC#^XZ"),
              "^XASTYLECATEGORYBODY FABPILLOW FABMISCSKULINE NOSCHED DATEINSPECTORPLANTADDRESS 2ADDRESS 3CUSTOMER POUPC^XZ");
    // A value holding a later placeholder is replaced again at that step.
    EXPECT_EQ(FillLabelTemplate("^FD#A#^FS", {{"#A#", "x#B#"}, {"#B#", "y"}}), "^FDxy^FS");
}

// Every label puts its data through one rule: the command characters and
// the control characters of a value become blanks, letters of the code page
// stay, and the template itself goes out byte for byte.
TEST(LabelTemplateTest, DataCanNeverBecomePrinterCommandsWhileTheTemplateStaysExact)
{
    // The layout has five carets, one tilde and two carriage returns. The byte counts below must
    // match those numbers for every value, which shows that no value added a command or a line
    // break.
    const QString layout = QStringLiteral("^XA~TA000\r\n^FO1,1^FD#V#^FS\r\n^XZ");
    struct Case {
        const char* value;
        const char* filled;
    };
    const Case cases[] = {
        {"Acme^XZ~JA", "Acme XZ JA"},
        {"Line\r\n^XA", "Line   XA"},
        {"a\tb\x10" "c\x7f" "d\x1e" "e", "a b c d e"},
        {"Caf\u00e9 \u20ac 5' x 3\"", "Caf\u00e9 \u20ac 5' x 3\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        const QString expected = QString(layout).replace("#V#", QString::fromUtf8(c.filled));
        EXPECT_EQ(ZplValue(value), QString::fromUtf8(c.filled)) << c.value;
        const QString filled = FillLabelTemplate(layout, {{"#V#", value}});
        EXPECT_EQ(filled, expected) << c.value;
        // The filled text is encoded to Windows-1252 before the bytes are counted, the same
        // encoding the printer receives.
        const QByteArray bytes = ToWindows1252(filled);
        EXPECT_EQ(bytes.count('^'), 5) << c.value;
        EXPECT_EQ(bytes.count('~'), 1) << c.value;
        EXPECT_EQ(bytes.count('\r'), 2) << c.value;
    }
}

TEST_F(LabelsTest, RawJobsReachThePrinterByteForByteAndFailuresAreTold)
{
    EXPECT_TRUE(RawPrintToLabelPrinter(QString::fromUtf8("^XA^FDCaf\u00e9 \u20ac^FS^XZ")));
    // An empty string is still sent as a job and counts as success.
    EXPECT_TRUE(RawPrintToLabelPrinter(QString()));
    auto got = jobs(2);
    ASSERT_EQ(got.size(), 2);
    // In Windows-1252, é becomes byte 0xE9 and the euro sign becomes 0x80.
    EXPECT_EQ(got[0], QByteArray("^XA^FDCaf\xe9 \x80^FS^XZ"));
    EXPECT_EQ(got[1], QByteArray());
    EXPECT_TRUE(messages_->empty());

    // With no printer name, nothing is sent. The message box uses no icon and carries the
    // application title.
    MainMod::LabelPrinterName.clear();
    EXPECT_FALSE(RawPrintToLabelPrinter("^XA^XZ"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "The Printer Name you typed wasn't recognized.");
    EXPECT_EQ(messages_->last().icon, MsgIcon::None);
    EXPECT_EQ(messages_->last().title, ApplicationTitle());

    // A printer that is named well but does not answer.
    test::SocketPrinter* gone = new test::SocketPrinter;
    const QString name = gone->name();
    delete gone;
    EXPECT_FALSE(RawPrint("^XA^XZ", name));
    EXPECT_TRUE(messages_->last().text.startsWith("The label was not printed. "));
    // The printer still holds the same two jobs, so the failed sends added none.
    EXPECT_EQ(jobs(2).size(), 2);
}

TEST_F(LabelsTest, TheRollLabelIsTheFixedLayoutFilledFromTheRoll)
{
    // The caret in the vendor name shows up as a blank on the label, "Weave Co".
    const qint64 vendor = db().insert("INSERT INTO Vendor (Name) VALUES ('Weave^Co')");
    db().exec("INSERT INTO RollSN (ID, VendorID, ItemName, POID, ReceivedDate, WarehouseLocation, Yards) "
              "VALUES (1234, :v, 'Linen Blue', 77, :d, 'A-12', 12.5)",
              {{":v", vendor}, {":d", QDateTime(QDate(2026, 3, 7), QTime(14, 5))}});
    db().exec("INSERT INTO RollSN (ID, VendorID, ItemName, Yards) VALUES (123456789, 999, 'Plain', 0)");
    db().exec("INSERT INTO RollSN (ID, ItemName) VALUES (1234567890, 'Bare')");

    // In this roll label, the date is month/day/two-digit year and the yards have two decimals
    // followed by " y". The barcode reads "FR" plus the ID padded to 9 digits, so 1234 becomes
    // FR000001234.
    EXPECT_EQ(RollLabelText(db(), "1234"),
              QString::fromUtf8("^XA^FO030,040^A0N,50,40^FDLinen Blue^FS^FO030,090^A0N,30,30^FDWeave Co^FS"
                                "^FO030,130^A0N,30,30^FDPO: 77^FS^FO030,170^A0N,30,30^FDReceived: 03/07/26^FS"
                                "^FO030,210^A0N,30,30^FDLocation: A-12^FS^FO350,100^A0N,100,80^FD12.50 y^FS"
                                "^FO040,260^BY3,3.0,050^B3N,N,080,Y,N^FDFR000001234^FS^XZ"));
    // No vendor row, no received date: empty fields, captions alone.
    EXPECT_EQ(RollLabelText(db(), "123456789"),
              "^XA^FO030,040^A0N,50,40^FDPlain^FS^FO030,090^A0N,30,30^FD^FS^FO030,130^A0N,30,30^FDPO: ^FS"
              "^FO030,170^A0N,30,30^FDReceived: ^FS^FO030,210^A0N,30,30^FDLocation: ^FS"
              "^FO350,100^A0N,100,80^FD0.00 y^FS^FO040,260^BY3,3.0,050^B3N,N,080,Y,N^FDFR123456789^FS^XZ");
    // A ten-digit ID is not cut short, and a null Yards leaves nothing before " y".
    EXPECT_TRUE(RollLabelText(db(), "1234567890").contains("^FD y^FS^FO040,260^BY3,3.0,050^B3N,N,080,Y,N^FDFR1234567890^FS"));

    // Only the existing numeric ID produces a job. An empty, unknown or non-numeric ID sends
    // nothing and shows no message.
    PrintRollLabel(db(), "1234");
    PrintRollLabel(db(), "");
    PrintRollLabel(db(), "55");
    PrintRollLabel(db(), "12 OR 1=1");
    const auto got = jobs(1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0], ToWindows1252(RollLabelText(db(), "1234")));
    EXPECT_TRUE(messages_->empty());
}

TEST_F(LabelsTest, TicketLabelsCarryTheTicketAndItsPartner)
{
    db().exec("INSERT INTO LabelFormats (Name, LabelData) VALUES ('Cutter Ticket', 'OWN #ID#')");
    db().exec("INSERT INTO LabelFormats (Name, LabelData) VALUES ('Cutter Ticket 2', 'unused')");
    db().exec("INSERT INTO LabelFormats (Name, LabelData) VALUES ('Cushion Ticket', "
              "'#STYLE#/#PATTERN#/#DESCRIPTION#/#QTY#/#RATE#/#RATEEXT#/#SCHEDULE#/#LINE#/#ID#/#QTY2#/#RATE2#/#RATEEXT2#/#ID2#')");
    db().exec("INSERT INTO LabelFormats (Name, LabelData) VALUES ('Spread Ticket', '#ID#')");
    db().exec("INSERT INTO LabelFormats (Name, LabelData) VALUES ('Frame Ticket', '#FRAME#|#POID#|#QTY#|#ID#|#ID2#|#RATE2#')");
    db().exec("INSERT INTO LabelFormats (Name, LabelData) VALUES ('Sew Ticket', '#DESCRIPTION#:#ID#:#ID2#:#QTY2#')");
    db().exec("INSERT INTO BundleTicketMaster (ID, Style, Pattern) VALUES (5, 'Sofa', 'P1')");
    // Every ticket shares master 5 (Sofa, P1), schedule 12 and line L2, and only the type,
    // description and amounts differ.
    const char* insert = "INSERT INTO BundleTickets (ID, MasterID, TicketType, Description, Qty, Rate, RateExt, Schedule, Line) "
                         "VALUES (:id, 5, :type, :d, :q, :r, :x, '12', 'L2')";
    auto ticket = [&](qint64 id, const char* type, const char* d, double q, double r, double x) {
        db().exec(insert, {{":id", id}, {":type", type}, {":d", d}, {":q", q}, {":r", r}, {":x", x}});
    };
    ticket(1201, "Cushion Ticket", "Seat", 12, 0.125, 1.5);
    ticket(1202, "Cushion Ticket", "seat", 3, 0.375, 1.125);
    ticket(1203, "Cushion Ticket", "Back's", 2, 1, 2);
    ticket(1204, "Sew Ticket", "Arm", 1, 1, 1);
    ticket(1205, "Spread Ticket", "Seat", 1, 1, 1);
    ticket(1206, "Spread Ticket", "Seat", 1, 1, 1);

    // The partner's description matches without regard to case; halves go to the even cent.
    EXPECT_EQ(BundleTicketLabelText(db(), "1201"),
              "Sofa/P1/Seat/12.00/$0.12/$1.50/SCH 12/L2/000001201/3.00/$0.38/$1.12/000001202");
    // The last of its description prints alone, its second half zeros.
    EXPECT_EQ(BundleTicketLabelText(db(), "1203"),
              "Sofa/P1/Back's/2.00/$1.00/$2.00/SCH 12/L2/000001203/0.00/$0.00/$0.00/000000000");
    // The sew ticket has no partner, so ID2 is nine zeros and QTY2 is 0.00.
    EXPECT_EQ(BundleTicketLabelText(db(), "1204"), "Arm:000001204:000000000:0.00");
    // A template without the second-ticket tokens prints the first ticket only.
    EXPECT_EQ(BundleTicketLabelText(db(), "1205"), "000001205");
    // An unknown ticket ID gives empty text.
    EXPECT_EQ(BundleTicketLabelText(db(), "9999"), "");

    db().exec("INSERT INTO FrameTicketMaster (ID) VALUES (8)");
    db().exec("INSERT INTO FrameTickets (ID, MasterID, TicketCount, TicketType, ItemName, POID, Qty, Rate, RateExt) "
              "VALUES (345, 8, 2, 'Frame Ticket', 'Frame A', 901, 4, 2.5, 10), "
              "(346, 8, 3, 'Frame Ticket', 'Frame A', 901, 4, 9, 36), "
              "(347, 8, 2, 'Frame Ticket', 'Frame A', 901, 4, 1.255, 5.02)");
    // Frame IDs are padded to 8 digits. The test data pairs 345 with 347, which shares its
    // TicketCount of 2, and 347's rate of 1.255 shows as $1.26.
    EXPECT_EQ(FrameTicketLabelText(db(), "345"), "Frame A|901|4.00|00000345|00000347|$1.26");
    // Ticket 346 has a TicketCount of 3 and gets zeros and $0.00 in the second-ticket fields.
    EXPECT_EQ(FrameTicketLabelText(db(), "346"), "Frame A|901|4.00|00000346|00000000|$0.00");

    PrintBundleTickets(db(), "1201");
    PrintFrameTickets(db(), "345");
    PrintBundleTickets(db(), "");
    PrintBundleTickets(db(), "424242");  // no such ticket: an empty job
    // There are three jobs: ticket 1201, frame ticket 345, and an empty job for the unknown ticket
    // 424242. The empty ID sent nothing.
    const auto got = jobs(3);
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[1], QByteArray("Frame A|901|4.00|00000345|00000347|$1.26"));
    EXPECT_EQ(got[2], QByteArray());
}

// This fixture adds a layout that prints order, location, line and SKU tokens, a customer using
// that layout, and two locations with different cities.
class ShipLabelsTest : public LabelsTest {
protected:
    void SetUp() override
    {
        LabelsTest::SetUp();
        layout_ = db().insert("INSERT INTO ShipLabelFormat (Name, LabelData) VALUES ('Big', "
                              "'[#Orders.ShipTo#|#Orders.ShipTo.Zip#|#Orders.ShipToZip#|#Location.City#|#OrderItems.Row#|"
                              "#OrderItems.ItemName#|#ItemBasePrice.SKU#|#Orders.OrderNumber#]')");
        // This customer is the one whose ShipLabelFormatID picks the layout for every order made
        // by the helper.
        customer_ = db().insert("INSERT INTO Customer (Name, City, ShipLabelFormatID) VALUES ('Main Cust', 'Home', :l)",
                                {{":l", layout_}});
        plant_ = db().insert("INSERT INTO Location (Name, City) VALUES ('Plant', 'Hickory')");
        yard_ = db().insert("INSERT INTO Location (Name, City) VALUES ('Yard', 'Conover')");
    }
    // It creates an order for that customer at the plant location, with ship-to zip 28601 and a
    // null ship-to when shipTo is nullptr.
    qint64 order(const char* shipTo, const char* number)
    {
        return db().insert("INSERT INTO Orders (CustomerID, OrderNumber, OrderDate, ShipTo, ShipToZip, LocationID) "
                           "VALUES (:c, :n, :d, :s, '28601', :l)",
                           {{":c", customer_}, {":n", number}, {":d", QDate(2026, 5, 1)}, {":s", shipTo}, {":l", plant_}});
    }
    // Item 7 with sizes 1 and 2 and color 3 matches the ItemBasePrice row inserted below, which is
    // how the lines get the SKU CUST-7.
    void line(qint64 order, int row, const char* item, double qty, double shipped)
    {
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Quantity, Shipped) "
                  "VALUES (:o, :r, 7, 1, 2, 3, :i, :q, :s)",
                  {{":o", order}, {":r", row}, {":i", item}, {":q", qty}, {":s", shipped}});
    }
    qint64 layout_ = 0, customer_ = 0, plant_ = 0, yard_ = 0;
};

// Labels per line are the quantity minus the shipped amount: 5 minus 2.5 is taken as 5 minus 2,
// giving three labels. A fully shipped line still yields an empty job.
TEST_F(ShipLabelsTest, EachLineIsOneJobWithALabelPerUnitStillToShip)
{
    const qint64 zed = order("Zed Store", "Z1");
    const qint64 abe = order("Abe Store", "A1");
    const qint64 none = order(nullptr, "N1");
    line(zed, 1, "Sofa", 3, 0);
    line(zed, 2, "Chair", 3, 3);
    line(abe, 4, "Loveseat", 5, 2.5);  // 2.5 shipped rounds to 2: three labels
    line(none, 1, "Ottoman", 1, 0);
    db().exec("INSERT INTO ItemBasePrice (ItemDetailAutoID, StyleID, BodyFabricID, PillowFabricID, MiscID, CustomerID, SKU) "
              "VALUES (1, 7, 1, 2, 3, :c, 'CUST-7')",
              {{":c", customer_}});
    // The Abe line is on two loads: labelled twice, once from each load's location.
    const qint64 load = db().insert("INSERT INTO Loads (LocationID) VALUES (:l)", {{":l", yard_}});
    // This load has no location, so its copy of the Abe line falls back to the order's plant city,
    // Hickory.
    const qint64 load2 = db().insert("INSERT INTO Loads (LocationID) VALUES (NULL)");
    db().exec("INSERT INTO LoadItems (LoadID, OrderID, OrderRow) VALUES (:l, :o, 4)", {{":l", load}, {":o", abe}});
    db().exec("INSERT INTO LoadItems (LoadID, OrderID, OrderRow) VALUES (:l, :o, 4)", {{":l", load2}, {":o", abe}});

    // #Orders.ShipToZip# stays literal in every expected label, while #Orders.ShipTo.Zip# is
    // filled.
    const QString abeConover = "[Abe Store|28601|#Orders.ShipToZip#|Conover|4|Loveseat|CUST-7|A1]";
    const QString abeHickory = "[Abe Store|28601|#Orders.ShipToZip#|Hickory|4|Loveseat|CUST-7|A1]";
    const QString none1 = "[|28601|#Orders.ShipToZip#|Hickory|1|Ottoman|CUST-7|N1]";
    const QString zed1 = "[Zed Store|28601|#Orders.ShipToZip#|Hickory|1|Sofa|CUST-7|Z1]";
    // The expected jobs run from the null ship-to first, through Abe, then Zed. Within one job the
    // labels follow each other with no separator, and Zed's fully shipped Chair line gives the
    // final empty job.
    const QStringList expected = {none1, abeConover.repeated(3), abeHickory.repeated(3), zed1.repeated(3), QString()};
    EXPECT_EQ(ShipLabelJobs(db(), {zed, abe, none}), expected);

    // The raw printer takes the order IDs as one comma-separated string and sends the five jobs in
    // the same order.
    PrintShipLabelsRaw(db(), QStringLiteral("%1,%2,%3").arg(zed).arg(abe).arg(none), printer_.name());
    const auto got = jobs(5);
    ASSERT_EQ(got.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(got[i], ToWindows1252(expected[i])) << i;

    // A customer without a layout gives empty jobs.
    db().exec("UPDATE Customer SET ShipLabelFormatID = NULL");
    // Zed has two lines, so two empty jobs come back.
    EXPECT_EQ(ShipLabelJobs(db(), {zed}), QStringList({QString(), QString()}));
    // A list that is not made of numbers throws Failure instead of reaching a query.
    EXPECT_THROW(PrintShipLabelsRaw(db(), "1,2) OR (1=1", printer_.name()), Failure);
}

// Three lines give four report rows: Zed Sofa is 2 minus 0, Abe Chair is 3 minus 1, and Gone is 1
// minus 1, which adds none. Abe's rows come before Zed's.
TEST_F(ShipLabelsTest, TheReportVariantWritesOneRowPerUnitInLabelOrder)
{
    test::RecordingHost host;
    const qint64 zed = order("Zed Store", "Z1");
    const qint64 abe = order("Abe Store", "A1");
    line(zed, 1, "Sofa", 2, 0);
    line(abe, 1, "Chair", 3, 1);
    line(abe, 2, "Gone", 1, 1);
    auto r = PrintShipLabelsReport(db(), QStringLiteral("%1,%2").arg(zed).arg(abe), false);
    ASSERT_TRUE(r);
    // Printing runs one host setup and one print call with a single copy.
    EXPECT_EQ(host.setups, 1);
    ASSERT_EQ(host.printed.size(), 1u);
    EXPECT_EQ(host.printed[0].second, 1);
    const auto& rows = r->rows();
    ASSERT_EQ(rows.rowCount(), 4);
    const QStringList items = {"Chair", "Chair", "Sofa", "Sofa"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows.value(i, "ItemName").toString(), items[i]);
    EXPECT_EQ(rows.value(0, "Customer").toString(), "Abe Store");
    // The rows are also kept in tmpShippingLabelReport, one per label.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tmpShippingLabelReport").toInt(), 4);

    // With the preview flag, the report goes to the viewer instead and holds Zed's two labels.
    PrintShipLabelsReport(db(), QString::number(zed), true);
    ASSERT_EQ(host.viewed.size(), 1u);
    EXPECT_EQ(host.viewed[0]->rows().rowCount(), 2);
}

// Labels are counted over the whole run, in 64 bits: a run of more than can
// be printed is refused before anything is made or sent, and a quantity
// past the range of an int neither wraps to no labels nor builds a job.
TEST_F(ShipLabelsTest, ARunOfMoreLabelsThanCanBePrintedIsRefusedBeforeAnythingIsSent)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> lines;  // quantity, shipped
        qint64 labels;  // -1: refused
    };
    // 6000 plus 5000 is 11000, over the 10,000 limit even though neither line is over it alone.
    // Shipping more than was ordered gives 0 labels, not a negative count.
    const Case cases[] = {
        {"the most one run prints", {{kMaxLabelsPerRun, 0}}, kMaxLabelsPerRun},
        {"one past it", {{kMaxLabelsPerRun + 1, 0}}, -1},
        {"two lines together past it", {{6000, 0}, {5000, 0}}, -1},
        {"three thousand million", {{3e9, 0}}, -1},
        {"more shipped than ordered", {{5, 9}}, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new order with its own number, so earlier cases' lines are not counted
        // again.
        const qint64 o = order("Store", QByteArray::number(++n).constData());
        int row = 0;
        for (const auto& [quantity, shipped] : c.lines)
            line(o, ++row, "Sofa", quantity, shipped);
        if (c.labels >= 0) {
            const QStringList got = ShipLabelJobs(db(), {o});
            // Each label in this layout begins with "[", so counting that character over the
            // joined jobs counts the labels.
            EXPECT_EQ(got.join(QString()).count('['), c.labels);
            continue;
        }
        try {
            ShipLabelJobs(db(), {o});
            ADD_FAILURE() << "no refusal";
        } catch (const Failure& e) {
            EXPECT_TRUE(e.text().endsWith("more than can be printed at one time (10,000).")) << e.text().toStdString();
        }
        // The raw print and report variants refuse the same over-limit order with Failure.
        EXPECT_THROW(PrintShipLabelsRaw(db(), QString::number(o), printer_.name()), Failure);
        EXPECT_THROW(PrintShipLabelsReport(db(), QString::number(o), true), Failure);
    }
    // Nothing reached the printer: the next job is the first it gets.
    ASSERT_TRUE(RawPrint("^XA^XZ", printer_.name()));
    const auto got = jobs(1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0], QByteArray("^XA^XZ"));

    // A purchase order's box labels are counted the same way.
    db().exec("INSERT INTO PurchaseOrder (PO, PODate, Status) VALUES (5002, :d, 'Open')", {{":d", QDate(2026, 2, 3)}});
    db().exec("INSERT INTO PurchaseOrderItems (POID, PO, Item, ItemNumber, Quantity, Received) VALUES "
              "(1, 5002, 7, 1, :q, 0)",
              {{":q", 3e9}});
    // A purchase order line of 3e9 boxes to receive is refused with Failure in the same way.
    EXPECT_THROW(ShowPOBoxLabels(db(), "5002"), Failure);
}

TEST_F(LabelsTest, BoxLabelsAndKitTagsGoThroughTheirReports)
{
    test::RecordingHost host;
    // Bravo has a NULL height, and its description contains a doubled quote inside the SQL
    // literal.
    const qint64 b = db().insert("INSERT INTO Item (Name, Description, Height, Width) VALUES ('Bravo', 'It''s big', NULL, 30)");
    const qint64 a = db().insert("INSERT INTO Item (Name, Description, Height) VALUES ('Alpha', 'Small', 20)");
    auto r = ShowItemBoxLabels(db(), QStringLiteral("%1,%2").arg(b).arg(a), "3");
    // The two items at "3" each give 6 rows, sorted by name, so Alpha fills rows 0 to 2 and Bravo
    // rows 3 to 5 whatever order the IDs were given in.
    ASSERT_EQ(r->rows().rowCount(), 6);
    EXPECT_EQ(r->rows().value(0, "ItemName").toString(), "Alpha");
    EXPECT_EQ(r->rows().value(3, "ItemName").toString(), "Bravo");
    EXPECT_EQ(r->rows().value(3, "ItemDescription").toString(), "It's big");
    // The NULL height shows as 0.
    EXPECT_EQ(r->rows().value(3, "Height").toDouble(), 0.0);
    // A count of "2.5 boxes" gives 2 labels. "none" and "0" give none, yet each call still returns
    // a report.
    EXPECT_EQ(ShowItemBoxLabels(db(), QString::number(a), "2.5 boxes")->rows().rowCount(), 2);
    EXPECT_EQ(ShowItemBoxLabels(db(), QString::number(a), "none")->rows().rowCount(), 0);
    EXPECT_EQ(ShowItemBoxLabels(db(), QString::number(a), "0")->rows().rowCount(), 0);

    db().exec("INSERT INTO PurchaseOrder (PO, PODate, Status) VALUES (5001, :d, 'Open')", {{":d", QDate(2026, 2, 3)}});
    db().exec("INSERT INTO PurchaseOrderItems (POID, PO, Item, ItemNumber, Quantity, Received) VALUES "
              "(1, 5001, :b, 2, 10, 3), (1, 5001, :a, 1, 5, 5), (1, 5001, :a, 3, 5, 0)",
              {{":a", a}, {":b", b}});
    r = ShowPOBoxLabels(db(), "5001");
    ASSERT_EQ(r->rows().rowCount(), 12);
    EXPECT_EQ(r->rows().value(0, "POLineNumber").toInt(), 2);
    EXPECT_EQ(r->rows().value(11, "POLineNumber").toInt(), 3);
    EXPECT_EQ(r->rows().value(11, "PONumber").toInt(), 5001);

    const qint64 zeta = db().insert("INSERT INTO Kit (KitName, Status, DateAdded) VALUES ('Zeta Kit', 'Active', :d)",
                                    {{":d", QDate(2026, 1, 2)}}, "KitID");
    const qint64 alpha = db().insert("INSERT INTO Kit (KitName, Status) VALUES ('Alpha Kit', 'Active')", {}, "KitID");
    db().insert("INSERT INTO Kit (KitName, Status) VALUES ('Other Kit', 'Active')", {}, "KitID");
    r = ShowKitTags(db(), QStringLiteral("%1,%2").arg(zeta).arg(alpha));
    // Only the two chosen kits appear, sorted by name.
    ASSERT_EQ(r->rows().rowCount(), 2);
    EXPECT_EQ(r->rows().value(0, "KitName").toString(), "Alpha Kit");
    // Six reports were shown: four box label calls (including those with no rows), the PO labels
    // and the kit tags.
    EXPECT_EQ(host.viewed.size(), 6u);
}

} // namespace
} // namespace oe
