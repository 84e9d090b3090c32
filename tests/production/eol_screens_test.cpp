/*
 * Drives the end-of-line station screens and the schedule navigator's serial-label button end to
 * end. Each test opens a form through its menu action, then types scans into the barcode box or
 * clicks buttons. It then checks the form's boxes, the database rows and the raw jobs that
 * SocketPrinter received. StationScreenTest's SetUp signs a user in, names the station line and
 * the label printer, and pins the clock so every result text ends in 14:05:09. It also seeds an
 * order line, two label formats, three line employees, one issue category and two schedule items
 * for the same SKU. The helpers scan, result, box and count read the form and the database back
 * after each step.
 */
#include "production/SerialBarcode.h"
#include "production/UnitLabels.h"
#include "production/forms/frmEndOfLine.h"
#include "production/forms/frmScheduleNavigator.h"
#include "runtime/Clock.h"
#include "runtime/Settings.h"
#include "runtime/SharedProcs.h"
#include "ScheduleFixture.h"
#include "support/SocketPrinter.h"
#include "support/Widgets.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QPlainTextEdit>

using namespace oe;
using namespace oe::test;

namespace {

// The stations of "A Line", with the sofa scheduled on it for an order.
class StationScreenTest : public ScheduleScreenFixture {
protected:
    void SetUp() override
    {
        // The base setup runs first because the rows below use its db(), order, sofa and colour
        // IDs.
        ScheduleScreenFixture::SetUp();
        main_->setSignedIn(true);
        MainMod::CurrentUserName = QStringLiteral("tester");
        MainMod::StationLineName = QStringLiteral("A Line");
        MainMod::LabelPrinterName = printer_.name();
        // With the clock pinned, each result ends in 14:05:09 and the already-scanned message
        // reads 3/4/2026 2:05:09 PM.
        Clock::set(QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9)));
        Db& d = db();
        d.exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Quantity) "
               "VALUES (:o, 1, :i, :a, :b, :c, 5)",
               {{":o", order}, {":i", sofa}, {":a", red}, {":b", plain}, {":c", none}});
        // cmbLocation later selects 10 once the item is loaded, and the loaded customer box reads
        // Ann Lee.
        d.exec("UPDATE Orders SET ShipTo = 'Ann Lee', LocationID = 10 WHERE ID = :o", {{":o", order}});
        // ReorderPoint is what the station shows as the SKU code, so txtSKU reads SOFA-RED.
        d.exec("UPDATE ItemDetail SET ReorderPoint = 'SOFA-RED' WHERE AutoID = :a", {{":a", sofaSku}});
        // The #...# fields are filled in at print time, so a PRINT scan on the classic station
        // sends ^XASofa|SN<serial>|Maria^XZ.
        d.insert("INSERT INTO LabelFormats (Name, LabelData) VALUES ('EOL Ticket', '^XA#StyleName#|SN#SN#|#Inspector#^XZ')");
        // The navigator test prints this format as ^XANEW Sofa|^XZ, so #LoadWarehouse# comes out
        // empty for this order.
        d.insert("INSERT INTO LabelFormats (Name, LabelData) VALUES ('EOL Ticket - New', '^XANEW #StyleName#|#LoadWarehouse#^XZ')");
        // This employee is on the exact station line and in the Inspector department, so it starts
        // checked and supplies the first name Maria.
        inspector = d.insert("INSERT INTO LineEmployees (Name, Line, Department, InActive, LineEmployee) "
                             "VALUES ('Diaz,Maria', 'A Line', 'Inspector', 0, 1)");
        // The line differs from 'A Line' only in case, so this employee is listed but starts
        // unchecked.
        other = d.insert("INSERT INTO LineEmployees (Name, Line, InActive, LineEmployee) VALUES ('Roe, Al', 'a line', 0, 1)");
        // InActive is 1, so this employee never appears in the list.
        d.insert("INSERT INTO LineEmployees (Name, Line, InActive, LineEmployee) VALUES ('Gone, Gus', 'A Line', 1, 1)");
        d.insert("INSERT INTO EOLIssueCategory (Name) VALUES ('Sewing')");
        sched = schedule(QDate(2026, 3, 4));
        // Cut 5, printed 4, scanned 3; then the same SKU next in the run.
        si = item(sched, lineA, 1, 5, 1);
        // This row is the same SKU at run position 2, which is where the >> button steps to.
        next = item(sched, lineA, 2, 5);
    }
    // Triggers the named menu action, then fetches the open form of type F from the registry; the
    // tests assert the result is not null before using it.
    template <class F> F* open(const char* menu)
    {
        action(QString::fromLatin1(menu))->trigger();
        return FormRegistry::instance().find<F>();
    }
    // Types the text and presses Enter as a scanner would; the barcode box must be empty
    // afterwards whether the scan was accepted or refused.
    void scan(EndOfLineStation* f, const QString& text)
    {
        auto* box = control<TextBox>(f, "txtBC");
        typeInto(box, text);
        pressEnter(box);
        EXPECT_EQ(box->text(), "");
    }
    // The result box keeps the lines of its text (CR LF shows as one break).
    QString result(QWidget* f) { return control<QPlainTextEdit>(f, "txtResult")->toPlainText(); }
    QString box(QWidget* f, const char* name) { return control<TextBox>(f, name)->text(); }
    // Reads the first column of the first row as an integer, for COUNT and MAX queries.
    qint64 count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toLongLong(); }

    // Receives the label jobs sent to the printer named in MainMod::LabelPrinterName; the tests
    // read them back with jobs(n).
    SocketPrinter printer_;
    qint64 sched = 0, si = 0, next = 0, inspector = 0, other = 0;
};

TEST_F(StationScreenTest, TypedScansLoadPrintAndTakeUnitsIntoStock)
{
    auto* f = open<frmEndOfLine>("mnuEndOfLine");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "End Of Line");
    EXPECT_EQ(box(f, "txtLine"), "A Line");
    // One issue category was seeded, so the combo lists exactly one entry.
    EXPECT_EQ(control<IdCombo>(f, "cmbIssueCategory")->ListCount(), 1);

    // Nothing loaded: both quantities read 0, the print is refused.
    scan(f, "PRINT");
    // The refusal text is followed by the time; CR LF in the result shows as a single newline.
    EXPECT_EQ(result(f), QString(eol::kPrintRefused) + "\n14:05:09");
    // A refused print writes no log row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM EndOfLineLog"), 0);

    // Loading the item fills the boxes from the order and the SKU. txtQtyRun shows the scanned
    // count 3, and txtLoadID reads 0 because the order line has no load.
    scan(f, "SI" + QString::number(si));
    EXPECT_EQ(result(f), "OK\n14:05:09");
    EXPECT_EQ(box(f, "txtStyle"), "Sofa");
    EXPECT_EQ(box(f, "txtSKU"), "SOFA-RED");
    EXPECT_EQ(box(f, "txtCustomer"), "Ann Lee");
    EXPECT_EQ(box(f, "txtOrderNo"), "SO-77");
    EXPECT_EQ(box(f, "txtLoadID"), "0");
    EXPECT_EQ(box(f, "txtQtySched"), "5");
    EXPECT_EQ(box(f, "txtQtyRun"), "3");
    EXPECT_EQ(control<IdCombo>(f, "cmbLocation")->SelectedID(), 10);
    // The log line is tab separated, and the Load entry joins the style, fabrics and misc with ' |
    // '.
    EXPECT_TRUE(control<QPlainTextEdit>(f, "txtLog")->toPlainText().contains("\tLoad\tSofa | Red | Plain | None | "));

    // Small letters, a leading blank and a bad ID.
    for (const char* ignored : {"print", "si1", " SI1", "XYZ"}) {
        // None of these scans is an exact uppercase PRINT or SI prefix, so each is ignored: the
        // result stays OK and the loaded item is kept.
        scan(f, ignored);
        EXPECT_EQ(result(f), "OK\n14:05:09") << ignored;
    }
    // The SI prefix matches but the ID is not a number, so the scan is refused and the loaded item
    // stays.
    scan(f, "SIabc");
    EXPECT_EQ(result(f), "Invalid Schedule Item ID\n14:05:09");
    EXPECT_EQ(box(f, "txtStyle"), "Sofa");

    // With 5 scheduled and 3 run, printing is allowed. It creates an ItemSN row and sends the
    // classic format filled with the serial and the inspector's first name.
    scan(f, "PRINT");
    EXPECT_EQ(result(f), "OK\n14:05:09");
    // The newest serial is the unit that PRINT just created.
    const qint64 unit = count("SELECT MAX(ID) FROM ItemSN");
    EXPECT_EQ(printer_.jobs(1).value(0), QStringLiteral("^XASofa|SN%1|Maria^XZ").arg(SerialText(unit)).toLatin1());
    // The printed quantity goes from 4 to 5.
    EXPECT_EQ(box(f, "txtQtyPrint"), "5");

    // Scanning that unit's barcode takes it into stock and raises txtQtyRun from 3 to 4.
    scan(f, SerialBarcode(unit));
    EXPECT_EQ(result(f), "OK: " + SerialText(unit) + "\n14:05:09");
    EXPECT_EQ(box(f, "txtQtyRun"), "4");
    // Only the station line's employee starts checked.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSNEmployee WHERE EmployeeID = :e", {{":e", inspector}}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSNEmployee"), 1);

    // A second scan of the same serial is refused with when and by which line it was first
    // scanned, and it is logged as a Scan Error.
    scan(f, SerialBarcode(unit));
    EXPECT_EQ(result(f), SerialText(unit) + "-This item was already Scanned into Inventory on 3/4/2026 2:05:09 PM by "
                                            "A Line\n14:05:09");
    EXPECT_EQ(count("SELECT COUNT(*) FROM EndOfLineLog WHERE ItemCode = 'Scan Error'"), 1);

    // "Open PDF" opens the SKU's file by its detail ID.
    QTemporaryDir pictures;
    // ItemPdfPath resolves under PictureFolder; the pdf folder is created first so that the empty
    // file can be written.
    RuntimeSettings::PictureFolder = pictures.path();
    QDir(pictures.path()).mkpath("pdf");
    QFile pdf(ItemPdfPath(QString::number(sofaSku)));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    QString opened;
    // The document opener is swapped for one that only records the path. The old opener is
    // restored right after the click so later code gets it back.
    const DocumentOpener before = SetDocumentOpener([&](const QString& path) {
        opened = path;
        return true;
    });
    click(control<QPushButton>(f, "btnOpenPDF"));
    SetDocumentOpener(before);
    EXPECT_EQ(opened, pdf.fileName());

    // ">>" steps to the next run position of the same SKU.
    click(control<QPushButton>(f, "btnNext"));
    EXPECT_EQ(f->state().txtScheduleItemID, QString::number(next));
    // position 2 is the last run position of this SKU, so >> stays there.
    click(control<QPushButton>(f, "btnNext"));
    EXPECT_EQ(f->state().txtScheduleItemID, QString::number(next));
    // << goes back to the first item.
    click(control<QPushButton>(f, "btnPrev"));
    EXPECT_EQ(f->state().txtScheduleItemID, QString::number(si));
}

TEST_F(StationScreenTest, TheFixedLabelButtonsPrintTheirBytesAndLogFirst)
{
    auto* f = open<frmEndOfLine>("mnuEndOfLine");
    // Each fixed-label button writes a Misc log row and sends its job, so three jobs arrive in
    // click order.
    click(control<QPushButton>(f, "btnPrintPrint"));
    click(control<QPushButton>(f, "btnPrintSample"));
    click(control<QPushButton>(f, "btnPrintSampleVC"));
    const QList<QByteArray> jobs = printer_.jobs(3);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(jobs[0], eol::CommandCardLabel().toLatin1());
    EXPECT_EQ(jobs[1], eol::SampleLabel(QDate(2026, 3, 4)).toLatin1());
    EXPECT_EQ(jobs[2], eol::SampleVCLabel(QDate(2026, 3, 4)).toLatin1());
    const auto logged = db().all("SELECT ItemCode, ItemDesc FROM EndOfLineLog ORDER BY ID");
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].value(1).toString(), "Print PRINT Label");
    EXPECT_EQ(logged[2].value(1).toString(), "Print Sample VC Label");
    EXPECT_EQ(logged[0].value(0).toString(), "Misc");

    // "Print Label" skips the router's check: the item's run is complete.
    db().exec("UPDATE ScheduleItems SET QtyScanned = 5 WHERE ID = :id", {{":id", si}});
    scan(f, "SI" + QString::number(si));
    EXPECT_EQ(result(f), "This item is complete.\n14:05:09");
    // Print Label prints anyway, as a fourth job, and leaves the result text unchanged.
    click(control<QPushButton>(f, "btnPrintLabel"));
    EXPECT_EQ(printer_.jobs(4).size(), 4);
    EXPECT_EQ(result(f), "This item is complete.\n14:05:09");

    // The new station has no sample buttons and both may be open at once.
    auto* n = open<frmEndOfLineNew>("mnuEndOfLineNew");
    ASSERT_NE(n, nullptr);
    // The sample button exists only on the classic form, and the classic form is still registered
    // as open.
    EXPECT_EQ(n->findChild<QPushButton*>("btnPrintSample"), nullptr);
    EXPECT_NE(FormRegistry::instance().find<frmEndOfLine>(), nullptr);
}

TEST_F(StationScreenTest, EmployeesAreCreditedAsCheckedAndIssuesNeedEveryField)
{
    auto* f = open<frmEndOfLineNew>("mnuEndOfLineNew");
    auto* list = control<QListWidget>(f, "lstEmployee");
    ASSERT_EQ(list->count(), 2);  // the inactive one is not listed
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);  // "a line": case counts
    // The inspector name is the part after the comma in 'Diaz,Maria'.
    EXPECT_EQ(f->state().InspectorName, "Maria");
    // Select All also checks Roe, so the next scanned unit credits both listed employees.
    click(control<QPushButton>(f, "btnSelectAll"));
    scan(f, "SI" + QString::number(si));
    // Inserting the unit directly stands in for a printed label for the same SKU on si.
    const qint64 unit = db().insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, SIID) "
                                    "VALUES (:i, :a, :b, :c, :s)",
                                    {{":i", sofa}, {":a", red}, {":b", plain}, {":c", none}, {":s", si}});
    scan(f, SerialBarcode(unit));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSNEmployee WHERE SN = :u", {{":u", unit}}), 2);
    // With nobody checked, the scan still succeeds but credits no employee.
    click(control<QPushButton>(f, "btnSelectNone"));
    const qint64 second = db().insert("INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, SIID) "
                                      "VALUES (:i, :a, :b, :c, :s)",
                                      {{":i", sofa}, {":a", red}, {":b", plain}, {":c", none}, {":s", si}});
    scan(f, SerialBarcode(second));
    EXPECT_EQ(result(f), "OK: " + SerialText(second) + "\n14:05:09");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSNEmployee WHERE SN = :u", {{":u", second}}), 0);
    // Reload restores the default checks from the station's line.
    click(control<QPushButton>(f, "btnReload"));
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);

    auto* category = control<IdCombo>(f, "cmbIssueCategory");
    // Only the minutes are filled, with no category and no description, so the save is refused
    // with a message box and no row is written.
    typeInto(control<TextBox>(f, "txtIssueMinutes"), "1.5");
    click(control<QPushButton>(f, "btnSaveIssue"));
    EXPECT_EQ(messages_->last().text, eol::kIssueRequired);
    EXPECT_EQ(messages_->last().title, "Required Fields");
    EXPECT_EQ(count("SELECT COUNT(*) FROM EOLIssue"), 0);
    // Index 0 is the one seeded category.
    category->setListIndex(0);
    typeInto(control<TextBox>(f, "txtIssueDesc"), "needle broke");
    click(control<QPushButton>(f, "btnSaveIssue"));
    // The saved row takes its line from the station, its user from MainMod::CurrentUserName and
    // its date from the pinned clock.
    const auto issue = db().one("SELECT Line, EnteredBy, Minutes, Description, EnteredDate FROM EOLIssue");
    ASSERT_TRUE(issue);
    EXPECT_EQ(issue->value(0).toString(), "A Line");
    EXPECT_EQ(issue->value(1).toString(), "tester");
    EXPECT_EQ(issue->value(2).toDouble(), 1.5);
    EXPECT_EQ(issue->value(3).toString(), "needle broke");
    EXPECT_EQ(toDateTime(issue->value(4)), Clock::now());
    // After a successful save, the category and the minutes are cleared.
    EXPECT_EQ(category->ListIndex(), -1);
    EXPECT_EQ(box(f, "txtIssueMinutes"), "");
}

TEST_F(StationScreenTest, TheNavigatorsPrintSNLabelMakesAScannedUnitAndPrintsIt)
{
    // The user is signed in with the Schedule Entry right before the navigator opens, and the
    // button must be enabled.
    signInAs("User", {"Schedule Entry"});
    MainMod::CurrentUserName = QStringLiteral("planner");
    action("mnuScheduleNavigator")->trigger();
    auto* nav = FormRegistry::instance().find<frmScheduleNavigator>();
    ASSERT_NE(nav, nullptr);
    auto* button = control<QPushButton>(nav, "btnPrintSNLabelNew");
    ASSERT_TRUE(button->isEnabled());
    // With no line, item or sizes chosen, the panel is incomplete: a message is shown and no unit
    // is made.
    click(button);
    EXPECT_EQ(messages_->last().text, eol::kPanelIncomplete);
    EXPECT_EQ(messages_->last().title, "Not Enough Information");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN"), 0);

    ASSERT_TRUE(control<IdCombo>(nav, "cmbLine")->setText("A Line"));
    ASSERT_TRUE(control<IdCombo>(nav, "cmbItem")->setText("Sofa"));
    // Each size and colour combo is refilled with one entry that carries the fixture's ID, so the
    // choice resolves to red, plain and none.
    const std::pair<const char*, std::pair<const char*, qint64>> choices[] = {
        {"cmbSize1", {"Red", red}}, {"cmbSize2", {"Plain", plain}}, {"cmbColor", {"None", none}}};
    for (const auto& [name, choice] : choices) {
        auto* list = control<IdCombo>(nav, name);
        list->Clear();
        list->AddItem(choice.first, choice.second);
        list->setListIndex(0);
    }
    // The unit is created already scanned. LineName and ScannedLine are both the chosen line,
    // ScannedBy is the current user, and LocationID matches the 10 set on the order in SetUp.
    click(button);
    const auto u = db().one("SELECT ID, LineName, ScannedLine, LocationID, ScannedBy FROM ItemSN");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->value(1).toString(), "A Line");
    EXPECT_EQ(u->value(2).toString(), "A Line");
    EXPECT_EQ(u->value(3).toInt(), 10);
    EXPECT_EQ(u->value(4).toString(), "planner");
    // The new label format is printed, and #LoadWarehouse# comes out empty.
    EXPECT_EQ(printer_.jobs(1).value(0), "^XANEW Sofa|^XZ");
}

} // namespace
