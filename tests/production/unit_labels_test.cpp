/*
 * Tests how an end-of-line station prints a serial label for each finished unit and records it.
 * The fixture loads one scheduled item into the station state and sends labels to a socket
 * printer. Each test calls PrintUnitLabel or PrintPanelSerialLabel, compares the bytes the printer
 * received with the returned label, and checks the ItemSN row, the counters and the log events
 * against the input. Separate tests fix the customer name block and the fixed station labels byte
 * for byte. Several station values hold caret and tilde characters, so the tests also show where
 * those become spaces and where they are stored as typed.
 */
#include "EolFixture.h"
#include "production/SerialBarcode.h"
#include "production/UnitLabels.h"
#include "support/SocketPrinter.h"

#include <gtest/gtest.h>

namespace oe {
namespace {

using test::EolTest;

// Every token of the unit labels, in a template per name.
const char* const kAllTokens = "#StyleName#|#CategoryName#|#BodyFabric#|#PillowFabric#|#Misc#|#SKU#|#LineNo#|"
                               "#SchedDate#|#Inspector#|SN#SN#|#Load#|#LoadWarehouse#|#UPC#|#Plant#|#CustomerOrder#|"
                               "#Customer#|#CustomerAdd1#|#CustomerAdd2#|#CustomerAdd3#";

class UnitLabelTest : public EolTest {
protected:
    void SetUp() override
    {
        EolTest::SetUp();
        // Pointing the label printer at printer_ lets each test read back the exact bytes sent for
        // every job.
        MainMod::LabelPrinterName = printer_.name();
        // Each template is its name in brackets followed by every token. An expected label
        // therefore shows which template was chosen and how each token was filled, or left as
        // literal text when a variant does not fill it.
        for (const char* name : {"EOL Ticket", "EOL Ticket - Short", "EOL Ticket - New", "EOL Ticket - New (w/Prop65)"})
            db().insert("INSERT INTO LabelFormats (Name, LabelData) VALUES (:n, :d)",
                        {{":n", QString::fromLatin1(name)},
                         {":d", QStringLiteral("^XA[%1]%2^XZ").arg(QLatin1String(name), QLatin1String(kAllTokens))}});
        // The NULL printed count shows the count starting from nothing, as the next test's "1"
        // expects. The note 'rush' appears after the SKU on the label.
        db().exec("UPDATE ScheduleItems SET QtyPrinted = NULL, Notes = 'rush' WHERE ID = :id", {{":id", si}});
        // A loaded item, with values that try to become printer commands.
        eol::StationState& s = station;
        s.txtScheduleItemID = QString::number(si);
        s.txtScheduleID = QString::number(sched);
        s.txtScheduleDate = "3/2/2026";
        s.txtItemID = QString::number(sku.ItemID);
        s.txtBodyFabricID = QString::number(sku.Size1ID);
        s.txtPillowFabricID = QString::number(sku.Size2ID);
        s.txtMiscID = QString::number(sku.ColorID);
        s.txtStyle = "Aspen Sofa";
        s.txtDesc = "Three seats";
        s.txtCategory = "Sofas";
        s.txtCategoryID = "7";
        s.txtBodyFabric = "Linen";
        s.txtPillowFabric = "Ivory";
        s.txtMisc = "Nailhead";
        // On the label, ^ and ~ become spaces ("AS-1 FS JR"), while the ItemSN row keeps
        // "AS-1^FS~JR" as typed.
        s.txtSKU = "AS-1^FS~JR";
        s.txtUPC = "0123";
        s.txtCustomerID = QString::number(customer);
        s.txtOrderID = QString::number(order);
        s.txtOrderRow = "1";
        s.txtOrderNo = "PO~DG";
        // Where the name is printed it is upper-cased and the caret becomes a space, which leaves
        // two spaces: "JANE'S  XZ HOME". The ItemSN row and the log keep it as typed.
        s.txtCustomer = "Jane's ^XZ Home";
        s.txtCustomerAdd1 = "1 Elm";
        s.txtCustomerAdd2 = "";
        s.txtCustomerAdd3 = "Dover DE 19901";
        s.txtPlantTicket = "";
        s.txtPlantTicketPlant = "";
        // A load ID of "0" means no load. The classic template then leaves #Load# as literal text,
        // while the zoned one prints 0 and an empty warehouse.
        s.txtLoadID = "0";
        s.txtLoadItemID = "0";
        s.InspectorName = "Al";
    }
    test::SocketPrinter printer_;
};

TEST_F(UnitLabelTest, EachTemplateAndVariantFillsItsTokensInOrderWithValuesThatCannotCommandThePrinter)
{
    struct Case {
        const char* what;
        eol::Variant variant;
        std::function<void(eol::StationState&)> set;
        // The label with %1 for the serial text.
        QString label;
    };
    // Shared start of all four labels. The SKU carries the item's note, and %1 is filled per case
    // with SerialText of the unit that print creates.
    const QString head = "Aspen Sofa|Sofas|Linen|Ivory|Nailhead|AS-1 FS JR rush|Line 1|3/4/2026|Al|SN%1|";
    // The classic variant fills only some tokens and leaves the rest as literal text. The zoned
    // variant fills every token, including the order number and the customer address lines. Prop
    // 65 changes only the template name.
    const Case cases[] = {
        {"classic, no load, no name", eol::Variant::Classic, [](eol::StationState&) {},
         "^XA[EOL Ticket]" + head + "#Load#|#LoadWarehouse#|0123|#Plant#|#CustomerOrder#|#Customer#|#CustomerAdd1#|"
                                    "#CustomerAdd2#|#CustomerAdd3#^XZ"},
        {"classic short, on a load, name block and plant ticket", eol::Variant::Classic,
         [](eol::StationState& s) {
             // The short flag picks the "EOL Ticket - Short" template. The name flag replaces
             // #Customer# with the framed name block. A plant ticket plant adds a second ^XA…^XZ
             // label with "East" and the empty plant ticket text.
             s.chkShortLabel = true;
             s.chkPrintNameOnTicket = true;
             s.txtLoadID = "55";
             s.txtLoadItemID = "66";
             // Printed as "Dock 7".
             s.txtLoadWarehouseLocation = "Dock^7";
             s.txtPlantTicketPlant = "East";
         },
         "^XA[EOL Ticket - Short]" + head +
             "55|Dock 7|0123|#Plant#|#CustomerOrder#|^FO020,530^GB750,70,5,,5^FS^FO251,550^A0N,40,35^FDJANE'S  XZ "
             "HOME^FS|#CustomerAdd1#|#CustomerAdd2#|#CustomerAdd3#^XZ"
             "^XA^FO050,120^A0N,50,50^FDEast^FS^FO050,320^A0N,50,50^FD^FS^XZ"},
        {"new, no Prop 65, no load", eol::Variant::Zoned, [](eol::StationState&) {},
         "^XA[EOL Ticket - New]" + head + "0||0123||PO DG|JANE'S  XZ HOME|1 Elm||Dover DE 19901^XZ"},
        {"new with Prop 65", eol::Variant::Zoned, [](eol::StationState& s) { s.chkPrintProp65 = true; },
         "^XA[EOL Ticket - New (w/Prop65)]" + head + "0||0123||PO DG|JANE'S  XZ HOME|1 Elm||Dover DE 19901^XZ"},
    };
    // jobs counts the labels sent so far. The size check then fails if a print sends no job or
    // more than one, and the last job must equal the returned label in Latin-1.
    int jobs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works on a copy, so the flags one case sets do not carry over into the next.
        eol::StationState s = station;
        c.set(s);
        const eol::UnitLabelOutcome out = eol::PrintUnitLabel(db(), s, c.variant);
        ASSERT_TRUE(out.created);
        EXPECT_TRUE(out.printed);
        const QString expected = c.label.arg(SerialText(out.unitId));
        EXPECT_EQ(out.label, expected);
        const QList<QByteArray> sent = printer_.jobs(++jobs);
        ASSERT_EQ(sent.size(), jobs);
        EXPECT_EQ(sent.last(), expected.toLatin1());
    }
}

TEST_F(UnitLabelTest, TheUnitRowAndTheCountAreWrittenTogetherAndLogged)
{
    station.txtLoadID = "55";
    station.txtLoadItemID = "66";
    station.txtLoadWarehouseLocation = "Dock 7";
    station.chkShortLabel = true;
    // The row stores the station values as typed, including carets, tildes and the mixed-case
    // name, along with the user and Clock::now(). ScannedDate stays NULL.
    const eol::UnitLabelOutcome out = eol::PrintUnitLabel(db(), station, eol::Variant::Classic);
    const auto u = db().one("SELECT * FROM ItemSN WHERE ID = :id", {{":id", out.unitId}});
    ASSERT_TRUE(u);
    EXPECT_EQ(u->value("StyleID").toLongLong(), sku.ItemID);
    EXPECT_EQ(u->value("StyleName").toString(), "Aspen Sofa");
    EXPECT_EQ(u->value("Description").toString(), "Three seats");
    EXPECT_EQ(u->value("SKU").toString(), "AS-1^FS~JR");
    EXPECT_EQ(u->value("CategoryID").toLongLong(), 7);
    EXPECT_EQ(u->value("MiscID").toLongLong(), sku.ColorID);
    EXPECT_EQ(u->value("ScheduleID").toLongLong(), sched);
    EXPECT_EQ(toDate(u->value("ScheduleDate")), QDate(2026, 3, 2));
    EXPECT_EQ(u->value("SIID").toLongLong(), si);
    EXPECT_EQ(u->value("OrderID").toLongLong(), order);
    EXPECT_EQ(u->value("CustomerID").toLongLong(), customer);
    EXPECT_EQ(u->value("CustomerName").toString(), "Jane's ^XZ Home");
    EXPECT_EQ(u->value("OrderNumber").toString(), "PO~DG");
    EXPECT_EQ(u->value("ShortLabel").toInt(), 1);
    EXPECT_EQ(u->value("LineName").toString(), "Line 1");
    EXPECT_EQ(toDateTime(u->value("PrintedDate")), Clock::now());
    EXPECT_EQ(u->value("PrintedBy").toString(), "tester");
    EXPECT_EQ(u->value("LoadID").toLongLong(), 55);
    EXPECT_EQ(u->value("LoadItemID").toLongLong(), 66);
    EXPECT_EQ(u->value("LoadWarehouseLocation").toString(), "Dock 7");
    EXPECT_TRUE(u->isNull("ScannedDate"));
    // txtQtyPrint returns the schedule row's printed count after this print: NULL becomes 1, and
    // the second print below makes it 2.
    EXPECT_EQ(station.txtQtyPrint, "1");  // from NULL
    // The single "Print" event joins the unit ID, names, schedule and item IDs, line, customer,
    // order number, order ID and row with " | ".
    ASSERT_EQ(out.events.size(), 1u);
    EXPECT_EQ(out.events[0].code, "Print");
    EXPECT_EQ(out.events[0].description, QString::number(out.unitId) + " | Aspen Sofa | Linen | Ivory | Nailhead | " +
                                             QString::number(sched) + " | " + QString::number(si) +
                                             " | Line 1 | Jane's ^XZ Home | PO~DG | " + QString::number(order) + " | 1");

    // A stock item: no order columns; an edited note drops out of the SKU.
    db().exec("UPDATE ScheduleItems SET Notes = '(Item edited 3/1)' WHERE ID = :id", {{":id", si}});
    // With no customer ID the unit counts as a stock unit, so OrderID and CustomerName are NULL. A
    // load ID of "0" is stored as NULL.
    station.txtCustomerID.clear();
    station.txtLoadID = "0";
    const eol::UnitLabelOutcome stockUnit = eol::PrintUnitLabel(db(), station, eol::Variant::Classic);
    const auto s = db().one("SELECT OrderID, CustomerName, LoadID FROM ItemSN WHERE ID = :id", {{":id", stockUnit.unitId}});
    EXPECT_TRUE(s->value(0).isNull());
    EXPECT_TRUE(s->value(1).isNull());
    EXPECT_TRUE(s->value(2).isNull());
    // The "(Item edited" note is dropped but its separating space stays, so "AS-1 FS JR " is
    // followed directly by the next field.
    EXPECT_TRUE(stockUnit.label.contains("|AS-1 FS JR |"));
    EXPECT_EQ(station.txtQtyPrint, "2");

    // Nothing loaded: nothing written, nothing sent.
    eol::StationState empty;
    // A default StationState has no item loaded: no ItemSN row is created, and the printer still
    // holds only the two earlier jobs.
    EXPECT_FALSE(eol::PrintUnitLabel(db(), empty, eol::Variant::Classic).created);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ItemSN").toInt(), 2);
    EXPECT_EQ(printer_.jobs(2).size(), 2);
}

TEST_F(UnitLabelTest, TheZonedStationReservesTheLoadsZoneBeforeTheUnitAndCarriesItOnTheRow)
{
    // Three units of a two-seat style make a six-seat load. The size-10 zone at plant 4 starts
    // with no reservation.
    const qint64 seats = db().insert("INSERT INTO Item (Name, Seats) VALUES ('Two', 2)");
    const qint64 loadId = db().insert("INSERT INTO Loads (PlantID, Complete) VALUES (4, 0)");
    db().insert("INSERT INTO LoadItems (LoadID, StyleID, LoadQty) VALUES (:l, :s, 3)", {{":l", loadId}, {":s", seats}});
    const qint64 zone = db().insert("INSERT INTO WarehouseZone (Name, Type, Size, PlantID, InActive) "
                                    "VALUES ('Z^9', 'Load', 10, 4, 0)");
    station.txtLoadID = QString::number(loadId);
    station.txtLoadItemID = "1";
    station.txtPlantID = "4";
    station.txtSeats = "2";
    station.txtItemID = QString::number(seats);
    // The zoned print gets a zone for the load and sets it on the station. The zone name is kept
    // raw ("Z^9") on the station and the row, but printed as "Z 9". The ShortLabel column stays
    // NULL for zoned prints.
    const eol::UnitLabelOutcome first = eol::PrintUnitLabel(db(), station, eol::Variant::Zoned);
    EXPECT_EQ(station.txtLoadWarehouseLocation, "Z^9");
    EXPECT_EQ(station.txtWarehouseZoneID, QString::number(zone));
    EXPECT_TRUE(first.label.contains(QStringLiteral("|%1|Z 9|").arg(loadId)));
    const auto u = db().one("SELECT LoadWarehouseLocation, LoadWarehouseZoneID, ShortLabel FROM ItemSN WHERE ID = :id",
                            {{":id", first.unitId}});
    EXPECT_EQ(u->value(0).toString(), "Z^9");
    EXPECT_EQ(u->value(1).toLongLong(), zone);
    EXPECT_TRUE(u->value(2).isNull());
    // The next units go to the same zone until the load needs no more.
    eol::PrintUnitLabel(db(), station, eol::Variant::Zoned);
    eol::PrintUnitLabel(db(), station, eol::Variant::Zoned);
    EXPECT_EQ(station.txtWarehouseZoneID, QString::number(zone));
    // With the zone cut to the six seats already used and the load fully labelled, the extra unit
    // gets "TBD" and zone "0", and no second usage row is written.
    db().exec("UPDATE WarehouseZone SET Size = 6");
    const eol::UnitLabelOutcome extra = eol::PrintUnitLabel(db(), station, eol::Variant::Zoned);
    EXPECT_EQ(station.txtLoadWarehouseLocation, "TBD");
    EXPECT_EQ(station.txtWarehouseZoneID, "0");
    EXPECT_EQ(db().scalar("SELECT LoadWarehouseZoneID FROM ItemSN WHERE ID = :id", {{":id", extra.unitId}}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WarehouseZoneUsage").toInt(), 1);
}

// The frame is fixed; only the name's x position changes with its length. Longer names start
// further left: 1 character at 362, 36 at 48. Lengths 13 to 15 and 37 to 39 share a position, and
// from 40 on the x is the padded "030" where 37 to 39 give "30".
TEST(CustomerNameBlockTest, CentresTheNameInItsFrame)
{
    struct Case {
        int length;
        const char* x;
    };
    const Case cases[] = {{1, "362"}, {12, "269"}, {13, "251"}, {14, "251"}, {15, "251"}, {36, "48"},
                          {37, "30"}, {38, "30"}, {39, "30"},  {40, "030"}, {60, "030"}};
    for (const Case& c : cases) {
        const QString name(c.length, 'N');
        EXPECT_EQ(eol::CustomerNameBlock(name),
                  QStringLiteral("^FO020,530^GB750,70,5,,5^FS^FO%1,550^A0N,40,35^FD%2^FS").arg(c.x, name))
            << c.length;
    }
}

// These labels use no station data. Only the date varies, written month/day/year without leading
// zeros.
TEST(FixedStationLabelsTest, AreByteExactWithTheDayAsTheirOnlyVariablePart)
{
    EXPECT_EQ(eol::CommandCardLabel(),
              "^XA^FO220,200^BY3,3.0,100^B3N,N,140,N,N^FDPRINT^FS^FO350,350^A0N,25,25^FDPRINT^FS^XZ");
    EXPECT_EQ(eol::SampleVCLabel(QDate(2026, 3, 4)),
              "^XA^FO050,020^A0N,120,120^FDStyle Name^FS^FO050,200^A0N,50,50^FDCategory^FS"
              "^FO600,330^A0N,20,20^FD3/4/2026 - Line X^FS^FO050,355^BY3,3.0,100^B3N,N,140,N,N^FDSN0000000000^FS"
              "^FO350,500^A0N,25,25^FD0000000000^FS^XZ");
    EXPECT_EQ(eol::SampleLabel(QDate(2026, 12, 25)),
              "^XA^FO180,020^A0N,80,80^FDSEAT TICKET^FS"
              "^FO050,100^A0N,20,20^FDStyle:^FS^FO200,100^A0N,35,30^FDStyle Name^FS"
              "^FO050,140^A0N,20,20^FDCategory:^FS^FO200,135^A0N,35,30^FDCategory^FS"
              "^FO050,180^A0N,20,20^FDBody Fabric:^FS^FO200,175^A0N,35,30^FDBody Fabric^FS"
              "^FO050,220^A0N,20,20^FDPillow Fabric:^FS^FO200,215^A0N,35,30^FDPillow Fabric^FS"
              "^FO050,260^A0N,20,20^FDMisc:^FS^FO200,255^A0N,35,30^FDMisc^FS"
              "^FO050,300^A0N,20,20^FDSKU:^FS^FO200,295^A0N,35,30^FDSKU^FS"
              "^FO050,340^A0N,20,20^FDProduction:^FS^FO200,335^A0N,35,30^FDLine X - 12/25/2026^FS"
              "^FO050,380^A0N,20,20^FDInspected By:^FS^FO200,375^A0N,35,30^FDLastName^FS"
              "^FO050,420^BY3,3.0,100^B3N,N,140,N,N^FDSN0000000000^FS^FO350,525^A0N,25,25^FD0000000000^FS^XZ"
              "^XA^FO010,010^XGE:logo1.GRF,1,1{^FS^FO350,020^A0N,80,80^FDStyle Name^FS"
              "^FO350,090^A0N,50,50^FDCategory^FS^FO010,150^A0N,20,20^FDBody Fabric^FS"
              "^FO010,175^A0N,35,30^FDBody Fabric^FS^FO010,210^A0N,20,20^FDPillow Fabric^FS"
              "^FO010,235^A0N,35,30^FDPillow Fabric^FS^FO010,270^A0N,20,20^FDMisc^FS"
              "^FO010,295^A0N,35,30^FDMisc^FS^FO350,270^A0N,20,20^FDSKU^FS^FO350,295^A0N,35,30^FDSKU^FS"
              "^FO600,330^A0N,20,20^FD12/25/2026 - Line X^FS^FO050,355^BY3,3.0,100^B3N,N,140,N,N^FDSN0000000000^FS"
              "^FO350,500^A0N,25,25^FD0000000000^FS^FO020,530^GB750,70,5,,5^FS^FO251,550^A0N,40,35^FDCUSTOMER NAME^FS"
              "^XZ");
}

// Builds a complete panel unit for the fixture's SKU. Its misc value holds a caret so the label
// shows it as a space.
class PanelLabelTest : public UnitLabelTest {
protected:
    eol::PanelUnit panel()
    {
        eol::PanelUnit p;
        p.date = QDate(2026, 3, 6);
        p.line = "Line 1";
        p.style = "Aspen Sofa";
        p.styleId = sku.ItemID;
        p.bodyFabric = "Linen";
        p.bodyFabricId = sku.Size1ID;
        p.pillowFabric = "Ivory";
        p.pillowFabricId = sku.Size2ID;
        p.misc = "Nail^head";
        p.miscId = sku.ColorID;
        p.notes = "note";
        p.sku = "SKU-1";
        p.upc = "typed";
        return p;
    }
};

TEST_F(PanelLabelTest, APanelUnitIsPrintedAndScannedAtOnceAndFillsTheNewTemplate)
{
    db().exec("UPDATE ItemDetail SET UPC = '0777' WHERE AutoID = :a", {{":a", autoId}});
    eol::PanelUnit p = panel();
    p.prop65 = true;
    // With false the template is used, and prop65 selects the Prop 65 one. The UPC found for the
    // SKU in ItemDetail replaces the typed "typed" in p. Category, inspector, load, plant and
    // customer tokens come out empty.
    const eol::PanelLabelOutcome out = eol::PrintPanelSerialLabel(db(), p, false);
    ASSERT_EQ(out.refusal, "");
    EXPECT_EQ(p.upc, "0777");
    EXPECT_EQ(out.label, QStringLiteral("^XA[EOL Ticket - New (w/Prop65)]Aspen Sofa||Linen|Ivory|Nail head|SKU-1|Line 1|"
                                        "3/6/2026||SN%1|||0777||||||^XZ")
                             .arg(SerialText(out.unitId)));
    EXPECT_EQ(printer_.jobs(1).value(0), out.label.toLatin1());
    // A panel unit has no schedule row: ScheduleID and SIID are 0, and the schedule date is the
    // panel's date. It is printed and scanned at the same Clock time, at location 10, with the
    // notes as its Description.
    const auto u = db().one("SELECT * FROM ItemSN WHERE ID = :id", {{":id", out.unitId}});
    EXPECT_EQ(u->value("ScheduleID").toInt(), 0);
    EXPECT_EQ(u->value("SIID").toInt(), 0);
    EXPECT_EQ(toDate(u->value("ScheduleDate")), QDate(2026, 3, 6));
    EXPECT_EQ(u->value("LocationID").toInt(), 10);
    EXPECT_EQ(toDateTime(u->value("ScannedDate")), Clock::now());
    EXPECT_EQ(toDateTime(u->value("PrintedDate")), Clock::now());
    EXPECT_EQ(u->value("ScannedLine").toString(), "Line 1");
    EXPECT_EQ(u->value("Description").toString(), "note");
    EXPECT_EQ(u->value("ShortLabel").toInt(), 0);
    EXPECT_TRUE(u->isNull("OrderID"));
    // No stock, schedule count or log moves.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ItemLocation").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM EndOfLineLog").toInt(), 0);

    // Without a UPC the box keeps its text; the next click is a new unit.
    db().exec("UPDATE ItemDetail SET UPC = NULL");
    p.prop65 = false;
    const eol::PanelLabelOutcome second = eol::PrintPanelSerialLabel(db(), p, false);
    EXPECT_NE(second.unitId, out.unitId);
    EXPECT_TRUE(second.label.startsWith("^XA[EOL Ticket - New]"));
    EXPECT_TRUE(second.label.contains("||0777|"));
}

TEST_F(PanelLabelTest, TheFixedLayoutLeavesOutAnEmptySkuAndAnIncompletePanelWritesNothing)
{
    eol::PanelUnit p = panel();
    p.sku.clear();
    // With true, the fixed layout is filled with the panel's values. The empty category prints as
    // an empty field, and the SKU's block is left out entirely.
    const eol::PanelLabelOutcome out = eol::PrintPanelSerialLabel(db(), p, true);
    const QString serial = SerialText(out.unitId);
    EXPECT_EQ(out.label, "^XA^FO010,020^A0N,80,80^FDAspen Sofa^FS^FO010,090^A0N,50,50^FD^FS"
                         "^FO010,150^A0N,20,20^FDBody Fabric^FS^FO010,175^A0N,35,30^FDLinen^FS"
                         "^FO010,210^A0N,20,20^FDPillow Fabric^FS^FO010,235^A0N,35,30^FDIvory^FS"
                         "^FO010,270^A0N,20,20^FDMisc^FS^FO010,295^A0N,35,30^FDNail head^FS"
                         "^FO600,330^A0N,20,20^FD3/6/2026 - Line 1^FS^FO050,355^BY3,3.0,100^B3N,N,140,N,N^FDSN" +
                             serial + "^FS^FO350,500^A0N,25,25^FD" + serial + "^FS^XZ");
    // Each of these five fields is required. Clearing any one gives kPanelIncomplete and writes no
    // row, so ItemSN still holds only the unit printed above.
    for (auto clear : std::vector<std::function<void(eol::PanelUnit&)>>{
             [](eol::PanelUnit& q) { q.line.clear(); }, [](eol::PanelUnit& q) { q.style.clear(); },
             [](eol::PanelUnit& q) { q.bodyFabric.clear(); }, [](eol::PanelUnit& q) { q.pillowFabric.clear(); },
             [](eol::PanelUnit& q) { q.misc.clear(); }}) {
        eol::PanelUnit q = panel();
        clear(q);
        EXPECT_EQ(eol::PrintPanelSerialLabel(db(), q, false).refusal, eol::kPanelIncomplete);
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ItemSN").toInt(), 1);
}

} // namespace
} // namespace oe
