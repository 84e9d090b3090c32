/*
 * Checks the end-of-line scan that takes a finished unit into stock: reading the serial barcode,
 * then what ScanUnitIntoStock writes, refuses and logs for each state of the unit and of its
 * schedule item's counts. A scan is judged in order: the barcode text first, then whether the unit
 * exists, then whether the schedule item's scanned count already meets its cut quantity, then
 * whether the unit was scanned before. An accepted scan updates the unit, the schedule item's
 * count, stock, process part rows, BOM consumption, employee credits and the log together. The
 * station state passed in is both read, for its line and its loaded schedule item, and updated in
 * its run box. Global settings in MainMod choose the location, who enters the rows and whether
 * stock is posted directly.
 */
#include "EolFixture.h"
#include "production/SerialBarcode.h"
#include "runtime/Format.h"
#include "stock/Stock.h"

#include <gtest/gtest.h>
#include <QThread>
#include <atomic>
#include <thread>

namespace oe {
namespace {

using test::EolTest;

TEST(SerialBarcodeTest, ReadsPlainDigitsAfterCapitalSNOnly)
{
    struct Case {
        const char* code;
        std::optional<qint64> unit;
    };
    // 18 digits are read but 19 are refused, although 1234567890123456789 still fits in a qint64,
    // so the limit is the count of digits. Signs, blanks, exponents and lower-case "sn" are all
    // refused.
    const Case cases[] = {{"SN0000004711", 4711},      {"SN4711", 4711},  {"SN1", 1},
                          {"SN", std::nullopt},        {"sn4711", std::nullopt},
                          {"SN12.5", std::nullopt},    {"SN 12", std::nullopt},
                          {"SN+12", std::nullopt},     {"SN-12", std::nullopt},
                          {"SN1e3", std::nullopt},     {"SN12 ", std::nullopt},
                          {"SN123456789012345678", 123456789012345678},
                          {"SN1234567890123456789", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ReadSerialBarcode(QString::fromLatin1(c.code)), c.unit) << c.code;
    // Written barcodes are padded to ten digits, and longer numbers are written whole.
    EXPECT_EQ(SerialBarcode(4711), "SN0000004711");
    EXPECT_EQ(SerialBarcode(12345678901), "SN12345678901");
    EXPECT_EQ(ReadSerialBarcode(SerialBarcode(4711)), 4711);
}

// What a scan leaves: its message, the event it logged, and whether the
// unit went into stock.
struct ScanCase {
    const char* what;
    std::function<QString(EolTest&)> arrange;  // answers the scanned text
    QString message;
    const char* logged;  // nullptr: nothing logged
    bool taken;
};

class ScanOutcomes : public EolTest {
protected:
    // Compares counts before and after one scan with no employees, so each case is judged by what
    // it adds. The process part row count is absolute, which is why the caller deletes those rows
    // between cases.
    void run(const ScanCase& c)
    {
        SCOPED_TRACE(c.what);
        const QString scan = c.arrange(*this);
        const qint64 logBefore = count("SELECT COUNT(*) FROM EndOfLineLog");
        const qint64 scannedBefore = count("SELECT COALESCE(SUM(QtyScanned), 0) FROM ScheduleItems");
        const double stockBefore = stock(sku, 20, "Quantity").toDouble();
        const eol::StepResult r = eol::ScanUnitIntoStock(db(), station, scan, {});
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(count("SELECT COUNT(*) FROM EndOfLineLog") - logBefore, c.logged ? 1 : 0);
        if (c.logged) {
            ASSERT_EQ(r.events.size(), 1u);
            EXPECT_EQ(r.events[0].code, c.logged);
            // A refused scan logs its barcode text without the leading "SN", followed by the
            // message shown.
            if (!c.taken)
                EXPECT_EQ(r.events[0].description, scan.mid(2) + " - " + c.message);
        }
        EXPECT_EQ(count("SELECT COALESCE(SUM(QtyScanned), 0) FROM ScheduleItems") - scannedBefore, c.taken ? 1 : 0);
        EXPECT_EQ(stock(sku, 20, "Quantity").toDouble() - stockBefore, c.taken ? 1 : 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE TranType = 'EOL'"), c.taken ? 1 : 0);
    }
};

TEST_F(ScanOutcomes, EachUnitAndCountStateGivesItsMessageLogAndRows)
{
    const QString qtyMet = QString::fromLatin1(eol::kQtyMet);
    const auto scanned = [](EolTest& t, qint64 u) {
        t.database().exec("UPDATE ItemSN SET ScannedDate = :d, ScannedLine = 'Line 2' WHERE ID = :id",
                    {{":d", QDateTime(QDate(2026, 3, 3), QTime(8, 5))}, {":id", u}});
    };
    // scheduleItem takes the cut quantity and then the count already scanned: (0, 0) has nothing
    // to scan, (1, 1) is full, and (5, 4) leaves exactly one unit to accept.
    const ScanCase cases[] = {
        {"SN alone", [](EolTest&) { return QStringLiteral("SN"); }, eol::kInvalidScan, nullptr, false},
        {"letters", [](EolTest&) { return QStringLiteral("SNabc"); }, eol::kInvalidScan, nullptr, false},
        // A decimal point would credit another unit's pay (12.5 finds 12,
        // "125" is credited): no number but plain digits is read.
        {"decimal point",
         [](EolTest& t) { return QStringLiteral("SN%1.4").arg(t.unit(t.si)); }, eol::kInvalidScan, nullptr, false},
        {"leading blank", [](EolTest& t) { return QStringLiteral("SN %1").arg(t.unit(t.si)); }, eol::kInvalidScan,
         nullptr, false},
        {"no such unit", [](EolTest&) { return QStringLiteral("SN0000999999"); }, eol::kUnitNotFound, "Scan Error",
         false},
        {"nothing cut yet",
         [](EolTest& t) { return SerialBarcode(t.unit(t.scheduleItem(0, 0))); }, qtyMet, "Scan Error", false},
        {"cut quantity null",
         [](EolTest& t) { return SerialBarcode(t.unit(t.scheduleItem(QVariant(), QVariant()))); }, qtyMet,
         "Scan Error", false},
        {"no schedule item", [](EolTest& t) { return SerialBarcode(t.unit(0)); }, qtyMet, "Scan Error", false},
        {"scanned before",
         [&](EolTest& t) {
             const qint64 u = t.unit(t.si);
             scanned(t, u);
             return SerialBarcode(u);
         },
         "This item was already Scanned into Inventory on 3/3/2026 8:05:00 AM by Line 2", "Scan Error", false},
        // The count test comes first.
        {"scanned before, count met",
         [&](EolTest& t) {
             const qint64 u = t.unit(t.scheduleItem(1, 1));
             scanned(t, u);
             return SerialBarcode(u);
         },
         qtyMet, "Scan Error", false},
        {"ten padded digits", [](EolTest& t) { return SerialBarcode(t.unit(t.si)); }, "", "Scan", true},
        {"unpadded", [](EolTest& t) { return QStringLiteral("SN%1").arg(t.unit(t.si)); }, "", "Scan", true},
        {"last cut unit", [](EolTest& t) { return SerialBarcode(t.unit(t.scheduleItem(5, 4))); }, "", "Scan", true},
        {"deleted unit",
         [](EolTest& t) {
             const qint64 u = t.unit(t.si);
             t.database().exec("UPDATE ItemSN SET Deleted = 1 WHERE ID = :id", {{":id", u}});
             return SerialBarcode(u);
         },
         "", "Scan", true},
    };
    for (const ScanCase& c : cases) {
        run(c);
        db().exec("DELETE FROM ProcessPartQty");
    }
}

TEST_F(EolTest, AnAcceptedUnitWritesEveryRowWithTheScannedTextAndTheStationsLine)
{
    // Both BOM posting settings are on so the frame consumption and its per-location row are
    // written.
    MainMod::PostBOMInventory = true;
    MainMod::PostBOMLocationInventory = true;
    const qint64 u = unit(si);
    const qint64 e1 = db().insert("INSERT INTO LineEmployees (Name, InActive, LineEmployee) VALUES ('Ames, Al', 0, 1)");
    const qint64 e2 = db().insert("INSERT INTO LineEmployees (Name, InActive, LineEmployee) VALUES ('Bo, Bea', 0, 1)");
    station.txtScheduleItemID = QString::number(si);
    const QString number = SerialText(u);
    const eol::StepResult r = eol::ScanUnitIntoStock(db(), station, "SN" + number, {e1, e2});
    ASSERT_EQ(r.message, "");
    const QString note = "EOL: Line 1 | " + number;

    const auto unitRow = db().one("SELECT ScannedDate, ScannedBy, ScannedLine, LocationID FROM ItemSN WHERE ID = :id",
                                  {{":id", u}});
    // The scan stamps the fixed clock time, the signed-in user, and the station's line.
    EXPECT_EQ(toDateTime(unitRow->value(0)), Clock::now());
    EXPECT_EQ(unitRow->value(1).toString(), "tester");
    EXPECT_EQ(unitRow->value(2).toString(), "Line 1");
    // Location 20 is the order's location, which the unit takes into stock.
    EXPECT_EQ(unitRow->value(3).toLongLong(), 20);
    EXPECT_EQ(count("SELECT QtyScanned FROM ScheduleItems WHERE ID = :id", {{":id", si}}), 1);
    // The run box counts up because the station has this schedule item loaded.
    EXPECT_EQ(station.txtQtyRun, "1");

    const auto pq = db().one("SELECT LocationID, PlantID, ItemID, TranQty, SN, RefNo, Line, Notes, EnteredBy "
                             "FROM ProcessPartQty WHERE TranType = 'EOL'");
    ASSERT_TRUE(pq);
    EXPECT_EQ(pq->value(0).toLongLong(), 20);
    // The process part row records plant 3, the schedule item ID as its reference and the station
    // line as the user who entered it.
    EXPECT_EQ(pq->value(1).toLongLong(), 3);
    EXPECT_EQ(pq->value(2).toLongLong(), sku.ItemID);
    EXPECT_EQ(pq->value(3).toDouble(), 1);
    EXPECT_EQ(pq->value(4).toString(), number);
    EXPECT_EQ(pq->value(5).toString(), QString::number(si));
    EXPECT_EQ(pq->value(6).toString(), "Line 1");
    EXPECT_EQ(pq->value(7).toString(), note);
    EXPECT_EQ(pq->value(8).toString(), "Line 1");

    EXPECT_EQ(stock(sku, 20, "Quantity").toDouble(), 1);
    EXPECT_EQ(stock(sku, 20, "OnOrder").toDouble(), 0);
    const auto adj = db().one("SELECT AdjQty, LocationID, Notes, EnteredBy FROM Adjustments");
    EXPECT_EQ(adj->value(0).toDouble(), 1);
    EXPECT_EQ(adj->value(1).toLongLong(), 20);
    EXPECT_EQ(adj->value(2).toString(), note);
    EXPECT_EQ(adj->value(3).toString(), "Line 1");

    // The frame is consumed at end of line, company-wide and at plant 3;
    // frame entry reads the note back.
    EXPECT_EQ(bom(frame, "Quantity"), 99);
    // Fabric is left alone here because it is relieved at cut entry, not at end of line.
    EXPECT_EQ(bom(fabric, "Quantity"), 100);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMAdjustments WHERE BOMItemID = :m AND Notes = :n",
                    {{":m", frame}, {":n", note}}),
              1);
    // No location row existed before, so consuming one frame at plant 3 leaves -1.
    EXPECT_EQ(db().scalar("SELECT Quantity FROM BOMItemLocation WHERE BOMItemID = :m AND LocationID = 3",
                          {{":m", frame}})
                  .toDouble(),
              -1);

    // One credit row per employee passed in, each tied to the unit, the line, the scan time and
    // the style.
    const auto credits = db().all("SELECT EmployeeID, SN, Line, ScannedDate, StyleID FROM ItemSNEmployee ORDER BY EmployeeID");
    ASSERT_EQ(credits.size(), 2u);
    EXPECT_EQ(credits[0].value(0).toLongLong(), e1);
    EXPECT_EQ(credits[1].value(0).toLongLong(), e2);
    for (const Row& c : credits) {
        EXPECT_EQ(c.value(1).toLongLong(), u);
        EXPECT_EQ(c.value(2).toString(), "Line 1");
        EXPECT_EQ(toDateTime(c.value(3)), Clock::now());
        EXPECT_EQ(c.value(4).toLongLong(), sku.ItemID);
    }
    ASSERT_EQ(r.events.size(), 1u);
    // The pipe-separated fields include three empty ones between the style and the schedule ID,
    // then the customer, the order number and ID, and the count.
    EXPECT_EQ(r.events[0].description,
              number + " | Aspen Sofa |  |  |  | " + QString::number(sched) + " | " + QString::number(si) +
                  " | Line 1 | Jane's Home | SO-9 | " + QString::number(order) + " | 1");
    // The apostrophe stays in the box's line and leaves the stored text.
    EXPECT_EQ(db().scalar("SELECT ItemDesc FROM EndOfLineLog").toString(),
              QString(r.events[0].description).remove('\''));
}

TEST_F(EolTest, WhereTheUnitGoesAndWhoEntersItFollowTheOrderAndTheSettings)
{
    struct Case {
        const char* what;
        bool autoServer;
        QString stationLine;
        QVariant orderLocation;  // null: the order has none
        bool forStock;
        qint64 location;
        const char* enteredBy;
    };
    // The unit goes to the order's location when it has one, and to location 10 when the order has
    // none or the unit belongs to no order. Rows are entered by the station's line name, or by the
    // signed-in user when that is empty.
    const Case cases[] = {
        {"order's location", false, "Line 1", 20, false, 20, "Line 1"},
        {"order without location", false, "Line 1", QVariant(), false, 10, "Line 1"},
        {"stock unit", false, "Line 1", 20, true, 10, "Line 1"},
        {"no station line", false, "", 20, false, 20, "tester"},
        {"posting server", true, "Line 1", 20, false, 20, "Line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainMod::ProcessPartQtyAutoServer = c.autoServer;
        MainMod::StationLineName = c.stationLine;
        db().exec("UPDATE Orders SET LocationID = :l WHERE ID = :o", {{":l", c.orderLocation}, {":o", order}});
        const qint64 u = unit(si);
        if (c.forStock)
            db().exec("UPDATE ItemSN SET OrderID = NULL WHERE ID = :id", {{":id", u}});
        // Each case clears the stock and process rows so the single-row reads below see only this
        // scan.
        db().exec("DELETE FROM Adjustments");
        db().exec("DELETE FROM ProcessPartQty");
        db().exec("DELETE FROM ItemLocation");
        ASSERT_EQ(eol::ScanUnitIntoStock(db(), station, SerialBarcode(u), {}).message, "");
        EXPECT_EQ(count("SELECT LocationID FROM ItemSN WHERE ID = :id", {{":id", u}}), c.location);
        EXPECT_EQ(db().scalar("SELECT EnteredBy FROM ProcessPartQty").toString(), c.enteredBy);
        EXPECT_EQ(count("SELECT LocationID FROM ProcessPartQty"), c.location);
        if (c.autoServer) {
            // With the posting server setting, the process part row is still written, but no stock
            // or adjustment row is posted by the scan.
            EXPECT_EQ(count("SELECT COUNT(*) FROM ItemLocation"), 0);
            EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments"), 0);
        } else {
            EXPECT_EQ(stock(sku, c.location, "Quantity").toDouble(), 1);
            EXPECT_EQ(db().scalar("SELECT EnteredBy FROM Adjustments").toString(), c.enteredBy);
        }
    }
}

TEST_F(EolTest, TheRunBoxFollowsOnlyTheLoadedScheduleItemAndTheLastCutUnitEndsTheScans)
{
    // other has a cut quantity of 2 with 1 already scanned, and it is not the item loaded at the
    // station.
    const qint64 other = scheduleItem(2, 1);
    station.txtScheduleItemID = QString::number(si);
    station.txtQtyRun = "0";
    ASSERT_EQ(eol::ScanUnitIntoStock(db(), station, SerialBarcode(unit(other)), {}).message, "");
    // The run box stays at 0 because the unit belongs to a schedule item the station has not
    // loaded.
    EXPECT_EQ(station.txtQtyRun, "0");
    EXPECT_EQ(count("SELECT QtyScanned FROM ScheduleItems WHERE ID = :id", {{":id", other}}), 2);
    EXPECT_EQ(eol::ScanUnitIntoStock(db(), station, SerialBarcode(unit(other)), {}).message, eol::kQtyMet);
    // Another station raised the count meanwhile: the box shows the count.
    db().exec("UPDATE ScheduleItems SET QtyScanned = 3 WHERE ID = :id", {{":id", si}});
    ASSERT_EQ(eol::ScanUnitIntoStock(db(), station, SerialBarcode(unit(si)), {}).message, "");
    // The box shows the stored count after the scan, 3 + 1 = 4, rather than its own value plus
    // one.
    EXPECT_EQ(station.txtQtyRun, "4");
}

// Stations that claim units at the same time: every unit goes into stock
// once, no schedule item counts past its cut quantity, and stock equals
// what a rebuild computes from the units.
TEST_F(EolTest, StationsScanningAtOnceLoseNothingAndNeverCountPastTheCut)
{
    // 48 units alternate between small (cut 20) and si, whose cut is raised to 24, so 24 units of
    // each exist but only 24 + 20 = 44 can be accepted.
    constexpr int kStations = 8, kUnits = 48;
    const qint64 small = scheduleItem(20, 0);
    std::vector<qint64> units;
    for (int i = 0; i < kUnits; ++i)
        units.push_back(unit(i % 2 ? small : si));
    db().exec("UPDATE ScheduleItems SET QtyCut = 24 WHERE ID = :id", {{":id", si}});
    const QString cs = tdb_->connectionString();
    std::atomic<int> accepted{0}, failures{0}, ready{0};
    std::vector<std::thread> stations;
    for (int s = 0; s < kStations; ++s)
        stations.emplace_back([&, s] {
            try {
                auto conn = tdb_->connect();
                eol::StationState st;
                st.txtLine = QStringLiteral("Line %1").arg(s);
                // ready acts as a barrier so all stations start scanning together.
                ++ready;
                while (ready < kStations)
                    QThread::yieldCurrentThread();
                // Every station scans every unit, each in its own order.
                for (int i = 0; i < kUnits; ++i) {
                    // The steps 5 and 7 share no factor with 48, so each station visits all 48
                    // units exactly once. For example, station 3 uses step 5 with offset 12,
                    // starting at unit 12, then 17, then 22.
                    const qint64 u = units[(i * (s % 2 ? 5 : 7) + s / 2 * 12) % kUnits];
                    if (eol::ScanUnitIntoStock(*conn, st, SerialBarcode(u), {}).message.isEmpty())
                        ++accepted;
                }
            } catch (const std::exception&) {
                ++failures;
            }
        });
    for (auto& t : stations)
        t.join();
    ASSERT_EQ(failures, 0);
    const qint64 scannedUnits = count("SELECT COUNT(*) FROM ItemSN WHERE ScannedDate IS NOT NULL");
    // Each accepted scan marks exactly one unit, so no unit is taken twice across stations.
    EXPECT_EQ(accepted, scannedUnits);
    EXPECT_EQ(count("SELECT QtyScanned FROM ScheduleItems WHERE ID = :id", {{":id", si}}), 24);
    EXPECT_EQ(count("SELECT QtyScanned FROM ScheduleItems WHERE ID = :id", {{":id", small}}), 20);
    EXPECT_EQ(scannedUnits, 44);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE TranType = 'EOL'"), 44);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EndOfLineLog WHERE ItemCode = 'Scan'"), 44);
    const double posted = stock(sku, 20, "Quantity").toDouble();
    EXPECT_EQ(posted, 44);
    // Rebuilding stock from the units must give the same quantity the scans posted.
    stock::RebuildInventoryNumbers(db());
    EXPECT_EQ(stock(sku, 20, "Quantity").toDouble(), posted);
}

} // namespace
} // namespace oe
