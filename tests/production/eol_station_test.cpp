/*
 * Calls the end-of-line station functions directly, without any forms. Covered are
 * LoadScheduleItem filling an eol::StationState and returning a message plus log events,
 * NeighbourScheduleItem stepping along the run, the scan router and the quantity-box colours,
 * line-employee loading with inspector names, and saving downtime issues. LoadTest extends
 * EolTest's seeded order, customer, style and schedule item with a category, an SKU code, a UPC, a
 * photo, a plant ticket and two loads. It also writes a real image so the picture path resolves.
 * load() uses the Classic variant unless a test asks for Zoned.
 */
#include "EolFixture.h"
#include "items/Styles.h"
#include "runtime/Settings.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace oe {
namespace {

using test::EolTest;

class LoadTest : public EolTest {
protected:
    void SetUp() override
    {
        // The base setup runs first because the updates below target its style, autoId, customer,
        // order and si.
        EolTest::SetUp();
        Db& d = db();
        const qint64 cat = d.insert("INSERT INTO ItemCategory (Name) VALUES ('Sofas')");
        d.exec("UPDATE Item SET CategoryID = :c, Description = 'Three seats', Seats = 3 WHERE ID = :i",
               {{":c", cat}, {":i", style}});
        // PhotoName has blanks around it, yet PicturePath comes out as StylePicturePath of the
        // bare name.
        d.exec("UPDATE ItemDetail SET ReorderPoint = 'AS-LIN', UPC = '0123', PhotoName = ' aspen.png ' WHERE AutoID = :a",
               {{":a", autoId}});
        plant = d.insert("INSERT INTO Plants (Name) VALUES ('East')");
        d.exec("UPDATE Customer SET ShortLabel = 1, PrintNameOnTicket = 1, NoProp65Label = 1 WHERE ID = :c",
               {{":c", customer}});
        // City and zip are joined with two blanks into txtCustomerAdd3, giving 'Dover  19901'.
        d.exec("UPDATE Orders SET PlantID = :p, PlantTicket = 'PT-4', ShipToAddress1 = '1 Elm', ShipToCity = 'Dover', "
               "ShipToZip = '19901' WHERE ID = :o",
               {{":p", plant}, {":o", order}});
        // The order line stands on two loads; the first load line counts.
        const qint64 load1 = d.insert("INSERT INTO Loads (PlantID, WarehouseLocation) VALUES (4, 'Dock 1')");
        // load1 was inserted first, so its ID, its 'Dock 1' location and its PlantID 4 are the
        // ones the station shows.
        const qint64 load2 = d.insert("INSERT INTO Loads (PlantID, WarehouseLocation) VALUES (5, 'Dock 2')");
        loadLine = d.insert("INSERT INTO LoadItems (LoadID, OrderID, OrderRow) VALUES (:l, :o, 1)",
                            {{":l", load1}, {":o", order}});
        d.insert("INSERT INTO LoadItems (LoadID, OrderID, OrderRow) VALUES (:l, :o, 1)", {{":l", load2}, {":o", order}});
        firstLoad = load1;
        // A NULL printed quantity shows as 0 in txtQtyPrint.
        d.exec("UPDATE ScheduleItems SET QtyCut = 12, QtyScanned = 9, QtyPrinted = NULL WHERE ID = :id", {{":id", si}});
        RuntimeSettings::PictureFolder = pictures.path();
        QDir(pictures.path()).mkpath("items");
        // A 4x4 image written at items/aspen.png gives the photo a real file on disk.
        QImage(4, 4, QImage::Format_RGB32).save(pictures.path() + "/items/aspen.png");
    }
    // Runs the loader against the shared station state, so each call overwrites the fields it
    // sets.
    eol::StepResult load(const QString& scan, eol::Variant v = eol::Variant::Classic)
    {
        return eol::LoadScheduleItem(db(), station, scan, v);
    }
    QTemporaryDir pictures;
    qint64 plant = 0, loadLine = 0, firstLoad = 0;
};

TEST_F(LoadTest, AnOrdersItemFillsTheStationAndLogsItsDetails)
{
    const eol::StepResult r = load("SI" + QString::number(si));
    EXPECT_EQ(r.message, "");
    const eol::StationState& s = station;
    // The schedule date is shown as month/day/year without leading zeros.
    EXPECT_EQ(s.txtScheduleDate, "3/2/2026");
    EXPECT_EQ(s.txtScheduleLine, "Line 1");
    EXPECT_EQ(s.txtCategory, "Sofas");
    EXPECT_EQ(s.txtStyle, "Aspen Sofa");
    EXPECT_EQ(s.txtDesc, "Three seats");
    EXPECT_EQ(s.txtSKU, "AS-LIN");
    EXPECT_EQ(s.txtBodyFabric, "Linen");
    EXPECT_EQ(s.txtPillowFabric, "Ivory");
    EXPECT_EQ(s.txtMisc, "Nailhead");
    EXPECT_EQ(s.txtOrderNo, "SO-9");
    EXPECT_TRUE(s.chkShortLabel);
    EXPECT_TRUE(s.chkPrintNameOnTicket);
    EXPECT_EQ(s.txtQtySched, "12");
    EXPECT_EQ(s.txtQtyPrint, "0");
    EXPECT_EQ(s.txtQtyRun, "9");
    EXPECT_EQ(s.txtScheduleItemID, QString::number(si));
    EXPECT_EQ(s.txtCustomerID, QString::number(customer));
    EXPECT_EQ(s.txtOrderID, QString::number(order));
    EXPECT_EQ(s.txtOrderRow, "1");
    EXPECT_EQ(s.txtPlantTicket, "PT-4");
    EXPECT_EQ(s.txtPlantTicketPlant, "East");
    EXPECT_EQ(s.txtLoadID, QString::number(firstLoad));
    EXPECT_EQ(s.txtLoadItemID, QString::number(loadLine));
    EXPECT_EQ(s.txtLoadWarehouseLocation, "Dock 1");
    EXPECT_EQ(s.txtCustomer, "Jane's Home");
    EXPECT_EQ(s.txtCustomerAdd1, "1 Elm");
    EXPECT_EQ(s.txtCustomerAdd3, "Dover  19901");
    EXPECT_EQ(s.txtItemAutoID, QString::number(autoId));
    EXPECT_EQ(s.txtUPC, "0123");
    EXPECT_EQ(s.LocationID, 20);
    EXPECT_EQ(s.PicturePath, StylePicturePath("aspen.png"));
    // A successful load logs one Load event. Its fields are joined with ' | ': style, the three
    // fabrics, the schedule ID, the item ID, the line, the customer, the order number, the order
    // ID and the row.
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].code, "Load");
    EXPECT_EQ(r.events[0].description, QStringLiteral("Aspen Sofa | Linen | Ivory | Nailhead | %1 | %2 | Line 1 | "
                                                      "Jane's Home | SO-9 | %3 | 1")
                                           .arg(sched)
                                           .arg(si)
                                           .arg(order));

    // The new station reads the load's plant and the seats, and the
    // customer's Prop 65 flag.
    load("SI" + QString::number(si), eol::Variant::Zoned);
    // The Zoned variant reads the plant from the first load, giving 4.
    EXPECT_EQ(station.txtPlantID, "4");
    EXPECT_EQ(station.txtSeats, "3");
    // The customer's NoProp65Label is 1, so chkPrintProp65 is off.
    EXPECT_FALSE(station.chkPrintProp65);
}

TEST_F(LoadTest, RefusalsKeepTheLoadedItemAndWarningsLoadIt)
{
    // The item is loaded first, so a refusal can be shown to keep the earlier state.
    load("SI" + QString::number(si));
    struct Case {
        QString scan;
        std::function<void(EolTest&)> arrange;
        const char* message;
        bool loads;
    };
    // SI12.5 counts as a number that is not found, not as an invalid ID.
    const Case cases[] = {
        {"SI", {}, "Invalid Schedule Item ID", false},
        {"SIabc", {}, "Invalid Schedule Item ID", false},
        {"SI999999", {}, "Schedule Item not found", false},
        {"SI12.5", {}, "Schedule Item not found", false},
        {"SI" + QString::number(si),
         [](EolTest& t) { t.database().exec("UPDATE ScheduleItems SET QtyScanned = 12 WHERE ID = :i", {{":i", t.si}}); },
         "This item is complete.", true},
        {"SI" + QString::number(si),
         [](EolTest& t) { t.database().exec("UPDATE Lines SET Name = 'line 1' WHERE ID = :l", {{":l", t.line1}}); },
         "This item is not scheduled for this line.", true},
    };
    // The arrange steps accumulate: the completed quantity stays when the line is renamed, yet
    // only the line message is returned.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scan.toStdString() + " " + c.message);
        if (c.arrange)
            c.arrange(*this);
        // txtStyle is overwritten so a refusal can be told apart from a load.
        station.txtStyle = "kept";
        const eol::StepResult r = load(c.scan);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(station.txtStyle, c.loads ? "Aspen Sofa" : "kept");
        // A refusal logs only its message, while a warning logs the Load event followed by the
        // message.
        ASSERT_EQ(r.events.size(), c.loads ? 2u : 1u);
        EXPECT_EQ(r.events.back().description, c.message);
    }
}

TEST_F(LoadTest, AStockItemShowsNoOrderAndASkuWithoutCodeShowsNone)
{
    load("SI" + QString::number(si));
    // This row has no order line, so it stands for a stock item, with the second SKU and a cut of
    // 3.
    const qint64 stockItem = db().insert(
        "INSERT INTO ScheduleItems (SchedID, LineID, LineOrder, ItemID, Size1ID, Size2ID, ColorID, QtyCut) "
        "VALUES (:s, :l, 2, :i, :a, :b, :c, 3)",
        {{":s", sched}, {":l", line1}, {":i", sku2.ItemID}, {":a", sku2.Size1ID}, {":b", sku2.Size2ID}, {":c", sku2.ColorID}});
    load("SI" + QString::number(stockItem), eol::Variant::Zoned);
    const eol::StationState& s = station;
    EXPECT_EQ(s.txtOrderNo, "");
    EXPECT_EQ(s.txtCustomer, "");
    EXPECT_EQ(s.txtCustomerAdd1, "");
    EXPECT_EQ(s.txtPlantTicket, "");
    EXPECT_EQ(s.txtLoadWarehouseLocation, "");
    EXPECT_EQ(s.txtLoadID, "0");
    EXPECT_EQ(s.txtLoadItemID, "0");
    EXPECT_EQ(s.txtCustomerID, "");
    EXPECT_EQ(s.txtOrderID, "");
    EXPECT_FALSE(s.LocationID.has_value());
    // With no customer, chkPrintProp65 stays on.
    EXPECT_TRUE(s.chkPrintProp65);
    EXPECT_EQ(s.txtPlantID, "");
    // The second SKU has no code and no photo: nothing of the first stays.
    EXPECT_EQ(s.txtSKU, "");
    EXPECT_EQ(s.txtItemAutoID, QString::number(autoId2));
    EXPECT_EQ(s.PicturePath, "");
    // The stock item has no scanned quantity, so the run box reads 0.
    EXPECT_EQ(s.txtQtyRun, "0");
}

TEST_F(LoadTest, NeighboursAreTheSameSkusNextRunPositionsOnly)
{
    const auto add = [&](int lineOrder, const stock::Sku& k) {
        return db().insert("INSERT INTO ScheduleItems (SchedID, LineID, LineOrder, ItemID, Size1ID, Size2ID, ColorID) "
                           "VALUES (:s, :l, :o, :i, :a, :b, :c)",
                           {{":s", sched}, {":l", line1}, {":o", lineOrder}, {":i", k.ItemID}, {":a", k.Size1ID},
                            {":b", k.Size2ID}, {":c", k.ColorID}});
    };
    // Positions 2 and 4 hold the same SKU, and position 3 holds a different one.
    const qint64 second = add(2, sku);
    add(3, sku2);
    add(4, sku);
    eol::StationState none;
    // A station with nothing loaded has no neighbour.
    EXPECT_FALSE(eol::NeighbourScheduleItem(db(), none, 1));
    load("SI" + QString::number(si));
    EXPECT_EQ(eol::NeighbourScheduleItem(db(), station, 1), second);
    // Nothing of this SKU comes before position 1.
    EXPECT_FALSE(eol::NeighbourScheduleItem(db(), station, -1));
    load("SI" + QString::number(second));
    EXPECT_EQ(eol::NeighbourScheduleItem(db(), station, -1), si);
    EXPECT_FALSE(eol::NeighbourScheduleItem(db(), station, 1));  // another SKU runs next
}

TEST(StationRulesTest, RouterResultsAndColours)
{
    using eol::ScanKind;
    // Only exact uppercase prefixes at the very start are routed. PRINT must match exactly, SI
    // matches with anything after it, and SN marks a serial. Lowercase text, blanks at either end
    // and empty text all give None.
    const std::pair<const char*, ScanKind> kinds[] = {
        {"PRINT", ScanKind::Print},      {"print", ScanKind::None},    {"PRINT ", ScanKind::None},
        {"SI12", ScanKind::ScheduleItem}, {"SIPRINT", ScanKind::ScheduleItem}, {"si12", ScanKind::None},
        {" SI12", ScanKind::None},       {"SN0000000012", ScanKind::Serial}, {"", ScanKind::None}};
    for (const auto& [text, kind] : kinds)
        EXPECT_EQ(eol::ClassifyScan(text), kind) << text;
    const QDateTime at(QDate(2026, 3, 4), QTime(7, 8, 9));
    // A serial result drops the SN prefix, an error follows the serial after a dash, and the time
    // follows on a new CR LF line.
    EXPECT_EQ(eol::ScanResultText(ScanKind::Serial, "SN123", "", at), "OK: 123\r\n07:08:09");
    EXPECT_EQ(eol::ScanResultText(ScanKind::Serial, "SN123", "Bad", at), "123-Bad\r\n07:08:09");
    EXPECT_EQ(eol::ScanResultText(ScanKind::ScheduleItem, "SI5", "", at), "OK\r\n07:08:09");

    struct Colours {
        const char *s, *p, *r;
        VbColor printed, run;
    };
    const VbColor white = RGB(255, 255, 255), green = RGB(128, 255, 128), yellow = RGB(255, 255, 128),
                  red = RGB(255, 128, 128);
    // Each row gives sched, printed and run. Printed is green when equal to sched, white below it
    // and yellow above it, so 5/6 is yellow. Run is yellow below sched, green when equal and red
    // above it, so 5/6 is red. Empty text and 'x' count as 0, so 12 with 'x' gives yellow.
    const Colours colours[] = {{"5", "5", "3", green, yellow},
                               {"5", "6", "6", yellow, red},
                               {"5", "4", "5", white, green},
                               {"", "", "", green, green},
                               {"12", "9", "x", white, yellow}};
    for (const Colours& c : colours) {
        const eol::QuantityColours q = eol::ColorQuantityBoxes(c.s, c.p, c.r);
        EXPECT_EQ(q.printed, c.printed) << c.s << c.p << c.r;
        EXPECT_EQ(q.run, c.run) << c.s << c.p << c.r;
    }
    eol::StationState s;
    EXPECT_FALSE(eol::PrintAllowed(s));  // nothing loaded: 0 and 0
    s.txtQtySched = "5";
    // Printing is allowed only while run is below sched: 4 against 5 passes, 5 against 5 does not.
    s.txtQtyRun = "4";
    EXPECT_TRUE(eol::PrintAllowed(s));
    s.txtQtyRun = "5";
    EXPECT_FALSE(eol::PrintAllowed(s));
}

TEST_F(EolTest, EmployeesOfTheStationsLineStartCheckedAndTheirInspectorNamesTheLabel)
{
    const auto add = [&](const char* name, const QVariant& line, const char* department, int inactive = 0,
                         int lineEmployee = 1) {
        return db().insert("INSERT INTO LineEmployees (Name, Line, Department, InActive, LineEmployee) "
                           "VALUES (:n, :l, :d, :i, :e)",
                           {{":n", QString::fromLatin1(name)}, {":l", line}, {":d", QString::fromLatin1(department)},
                            {":i", inactive}, {":e", lineEmployee}});
    };
    // The rows cover one on the line, one on another line, one with no line, one inactive, one
    // with LineEmployee 0 and an inspector on the line.
    add("Bell, Ann", "Line 1", "Sewing");
    add("Cole, Ben", "Line 2", "Inspector");
    add("Dunn, Cy", QVariant(), "Sewing");
    add("Eady, Dot", "Line 1", "Sewing", 1);
    add("Ford, Eve", "Line 1", "Sewing", 0, 0);
    add("Gray, Fay", "Line 1", "Inspector");
    QString inspector = "before";
    const std::vector<eol::LineEmployee> list = eol::LoadLineEmployees(db(), "Line 1", inspector);
    // The inactive row and the LineEmployee 0 row are left out, leaving four rows in name order.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Name, "Bell, Ann");
    EXPECT_TRUE(list[0].checked);
    EXPECT_FALSE(list[1].checked);
    EXPECT_FALSE(list[2].checked);  // no line never matches
    EXPECT_TRUE(list[3].checked);
    EXPECT_EQ(inspector, "Fay");
    QString kept = "kept";
    eol::LoadLineEmployees(db(), "Line 3", kept);
    EXPECT_EQ(kept, "kept");

    // The first name is the text after the first comma with blanks trimmed; a name with no comma
    // comes back whole, and 'A, B, C' gives 'B, C'.
    const std::pair<const char*, const char*> names[] = {
        {"Gray, Fay", "Fay"}, {"Gray,Fay", "Fay"}, {"Fay", "Fay"}, {"Gray,", ""}, {"", ""}, {"A, B, C", "B, C"}};
    for (const auto& [name, first] : names)
        EXPECT_EQ(eol::InspectorFirstName(name), first) << name;
}

TEST_F(EolTest, ADowntimeIssueNeedsCategoryMinutesAndDescription)
{
    const qint64 cat = db().insert("INSERT INTO EOLIssueCategory (Name) VALUES ('Sewing')");
    struct Case {
        eol::IssueInput in;
        const char* refusal;
        double minutes;
    };
    // Empty category, minutes or description each refuse the save. Minutes that are not a number
    // save as 0, and negative minutes are stored as given.
    const Case cases[] = {
        {{"", std::nullopt, "5", "x"}, eol::kIssueRequired, 0},
        {{"Sewing", cat, "", "x"}, eol::kIssueRequired, 0},
        {{"Sewing", cat, "5", ""}, eol::kIssueRequired, 0},
        {{"Sewing", cat, "1.5", "needle"}, "", 1.5},
        {{"Sewing", cat, "-3", "negative"}, "", -3},
        {{"Sewing", cat, "ten", "words"}, "", 0},
    };
    int saved = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(eol::SaveEOLIssue(db(), "Line 1", c.in), c.refusal);
        if (QString(c.refusal).isEmpty()) {
            ++saved;
            const auto r = db().one("SELECT Line, CategoryID, Minutes, Description, EnteredBy FROM EOLIssue "
                                    "ORDER BY ID DESC LIMIT 1");
            EXPECT_EQ(r->value(0).toString(), "Line 1");
            EXPECT_EQ(r->value(1).toLongLong(), cat);
            EXPECT_EQ(r->value(2).toDouble(), c.minutes);
            EXPECT_EQ(r->value(3).toString(), c.in.description);
            EXPECT_EQ(r->value(4).toString(), "tester");
        }
        // The row count is checked after every case, so a refusal is shown to write nothing.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM EOLIssue").toInt(), saved);
    }
}

} // namespace
} // namespace oe
