/*
 * Drives the ticket screens through their widgets on a GeneratorScreens fixture over TicketData
 * and ScreenTest. Each test signs in with a set of permissions and opens a screen by its menu
 * name. It then checks the grid, text boxes, dialogs, database rows and printer jobs that follow.
 * The generator test scans and prints a new batch, and the navigator test reopens a saved batch
 * into the generator and regenerates it. The import test reads the results log of two runs.
 */
#include "GeneratorScreens.h"
#include "TicketFixture.h"
#include "support/ScreenTest.h"
#include "support/SocketPrinter.h"
#include "support/Widgets.h"
#include "tickets/forms/frmBundleTicketGenerator.h"
#include "tickets/forms/frmBundleTicketNavigator.h"
#include "tickets/forms/frmBundleTicketRecutGenerator.h"
#include "tickets/forms/frmImportBundleTicketData.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/Xlsx.h"

namespace oe {
namespace {

using namespace oe::test;

using TicketScreensTest = GeneratorScreens<TicketData<ScreenTest>>;

TEST_F(TicketScreensTest, GeneratorScansPrintsAndEmptiesTheScreen)
{
    define(sofa, "P-12", "Sew Arm", "Arm", 1.1, 1);
    const qint64 a = item(10), b = item(4);
    signInAs("User");
    // Without the generator permission the screen does not open, and a message says so.
    EXPECT_EQ(open<frmBundleTicketGenerator>("mnuBundleTicketGenerator"), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");

    signInAs("User", {"Production - Bundle Ticket Generator"});
    auto* f = open<frmBundleTicketGenerator>("mnuBundleTicketGenerator");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Bundle Ticket Generator");
    EXPECT_FALSE(in<QPushButton>(f, "btnReprintTickets")->isEnabled());
    Grid& g = *in<GridView>(f, "vsfgItems")->grid();

    messages_->clear();
    // Printing an empty grid is refused with a message.
    click(in<QPushButton>(f, "btnPrintTickets"));
    EXPECT_EQ(messages_->last().text, "You must scan 1 or more Schedule Items before createing Bundle Tickets.");
    EXPECT_EQ(messages_->last().title, "Nothing To Print");

    messages_->clear();
    // A scan must start with SI in either case and other text is refused. Bare SI is ignored
    // without a message and an unknown number is invalid, so only two messages are raised.
    scan(f, "XY12");
    EXPECT_EQ(messages_->last().text, "Invalid BC Scanned. You must scan a Cut Schedule Item BC.");
    scan(f, "si");  // "SI" alone: nothing at all
    scan(f, "SI999999");
    EXPECT_EQ(messages_->last().text, "Invalid BC Scanned.");
    EXPECT_EQ(messages_->messages().size(), 2u);
    // Scanning b fills in both sofa items of its schedule, a and b, below the header. The total
    // becomes 10 + 4 = 14 and the scan box is cleared.
    scan(f, "si" + QString::number(b));
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, TicketCol::SIID), QString::number(a));
    EXPECT_EQ(g.TextMatrix(2, TicketCol::ThisQty), "4");
    EXPECT_EQ(g.TextMatrix(1, TicketCol::KitID), "0");
    EXPECT_EQ(in(f, "txtSchedule")->text(), "10-3");
    EXPECT_EQ(in(f, "txtTotalQty")->text(), "14");
    EXPECT_EQ(in(f, "txtScan")->text(), "");
    scan(f, "SI" + QString::number(a));  // again: nothing added, nothing said
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(messages_->messages().size(), 2u);

    // Printing saves one Sew Arm ticket for 14 units at 1.1, $15.40, prints its label and resets
    // the screen.
    click(in<QPushButton>(f, "btnPrintTickets"));
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(in(f, "txtStyle")->text(), "");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BundleTickets").toInt(), 1);
    const auto jobs = printer_.jobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].startsWith("<Arm|14.00|$15.40|"));
}

TEST_F(TicketScreensTest, NavigatorOpensBatchesOnlyUnderTheScreensPermissions)
{
    // The saved batch holds a at 6 units and the chair kit row; a recut master with reason Torn is
    // added beside it.
    const qint64 a = item(10), c = item(5, chair);
    TicketBatch batch;
    batch.style = "Sofa";
    batch.rows = ScheduleItemScanRows(db(), QString::number(a)).rows;
    batch.rows.push_back(ScheduleItemScanRows(db(), QString::number(c)).rows[0]);
    batch.rows[0].thisQty = 6;
    const qint64 master = SaveTicketBatch(db(), batch, "cutter").masterId;
    const qint64 torn = db().insert("INSERT INTO BundleTicketRecutReason (Name) VALUES ('Torn')");
    db().exec("INSERT INTO BundleTicketMaster (Style, Void, EnteredDate, ReasonID, StyleID) VALUES ('Sofa', 0, :at, :r, :s)",
              {{":at", QDateTime(QDate(2024, 3, 6), QTime(10, 0))}, {":r", torn}, {":s", sofa}});

    signInAs("User", {"Production - Bundle Ticket Navigator"});
    auto* nav = open<frmBundleTicketNavigator>("mnuBundleTicketNavigator");
    ASSERT_NE(nav, nullptr);
    click(in<QPushButton>(nav, "btnRefresh"));
    Grid& g = *in<GridView>(nav, "vsfgItems")->grid();
    ASSERT_EQ(g.Rows(), 3);
    // With only the navigator permission, neither batch opens and no generator form is left open.
    for (int row : {1, 2}) {
        messages_->clear();
        nav->openRow(row);
        EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    }
    EXPECT_EQ(FormRegistry::instance().find<frmBundleTicketGenerator>(), nullptr);
    EXPECT_EQ(FormRegistry::instance().find<frmBundleTicketRecutGenerator>(), nullptr);

    signInAs("User", {"Production - Bundle Ticket Navigator", "Production - Bundle Ticket Generator"});
    messages_->clear();
    // The two masters have no fixed grid order, so the row is picked by matching its first column
    // to the master ID.
    nav->openRow(g.TextMatrix(1, 0).toLongLong() == master ? 1 : 2);
    auto* gen = FormRegistry::instance().find<frmBundleTicketGenerator>();
    ASSERT_NE(gen, nullptr);
    EXPECT_TRUE(messages_->empty());
    Grid& rows = *in<GridView>(gen, "vsfgItems")->grid();
    ASSERT_EQ(rows.Rows(), 3);
    // The kit row comes back with its kit, so a regeneration keeps it.
    EXPECT_EQ(rows.TextMatrix(2, TicketCol::KitID), QString::number(kit));
    EXPECT_EQ(rows.TextMatrix(2, TicketCol::KitQty), "5");
    EXPECT_EQ(in(gen, "txtMasterID")->text(), QString::number(master));
    EXPECT_TRUE(in<QPushButton>(gen, "btnReprintTickets")->isEnabled());

    // Remove Scan changes only the screen until the batch is printed again.
    rows.setRow(1);
    messages_->answer(MsgResult::Yes);
    click(in<QPushButton>(gen, "btnRemoveScan"));
    EXPECT_EQ(rows.Rows(), 2);
    // The removal is only on the screen; both item rows stay in the database.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BundleTicketSIID WHERE MasterID = :m", {{":m", master}}).toInt(), 2);
    // Answering No to the void confirmation leaves the batch live.
    messages_->answer(MsgResult::No);
    click(in<QPushButton>(gen, "btnPrintTickets"));
    EXPECT_EQ(messages_->last().title, "Void Confirmation");
    EXPECT_EQ(db().scalar("SELECT Void FROM BundleTicketMaster WHERE ID = :m", {{":m", master}}).toInt(), 0);
    messages_->answer(MsgResult::Yes);
    click(in<QPushButton>(gen, "btnPrintTickets"));
    // After Yes the old master is void and a is no longer ticketed. c keeps its 5 kits and stock
    // stays at 95, so the kits are not pulled again, and the screen resets.
    EXPECT_EQ(db().scalar("SELECT Void FROM BundleTicketMaster WHERE ID = :m", {{":m", master}}).toInt(), 1);
    EXPECT_EQ(ticketed(a), 0);
    EXPECT_EQ(ticketed(c), 5);
    EXPECT_EQ(kitOnHand(), 95);
    EXPECT_EQ(rows.Rows(), 1);
}

TEST_F(TicketScreensTest, ImportScreenPutsNewestLinesFirst)
{
    signInAs("User", {"Bundle Ticket Data Import"});
    auto* f = open<frmImportBundleTicketData>("mnuImportBundleTicketData");
    ASSERT_NE(f, nullptr);
    QTemporaryDir dir;
    // A path to a missing file is refused with an information message.
    typeInto(in(f, "SelectedFile"), dir.filePath("none.xlsx"));
    click(in<QPushButton>(f, "btnOK"));
    EXPECT_EQ(messages_->last().text, "The Selected File Does Not Exist.  Choose Again.");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Information);
    const QString path = dir.filePath("book.xlsx");
    {
        // Row 2 names a pattern and a DELETE action but has no BTID; row 3 is left empty.
        XlsxFile x(path);
        x.text(2, 5, "P-12");
        x.text(2, 14, "DELETE");
    }
    typeInto(in(f, "SelectedFile"), path);
    click(in<QPushButton>(f, "btnOK"));
    // The import runs twice on the same file.
    click(in<QPushButton>(f, "btnOK"));
    const QStringList lines =
        in<QPlainTextEdit>(f, "txtResults")->toPlainText().split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
    const QString end = "Exited on Row 3 because apparent end of data.";
    const QString refused = "Cannot delete Row 2 because row does not have BTID.";
    // Newest lines come first. Each run's end line sits above its refused line, and the second
    // run's pair sits above the first's.
    EXPECT_EQ(lines, (QStringList{end, refused, end, refused}));
}

} // namespace
} // namespace oe
