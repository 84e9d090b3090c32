/*
 * Drives the Production Navigator form the way a user would, through its menu action, buttons,
 * tabs and grid cells, and checks what each step shows, reads or hands on. The fixture signs in,
 * fixes the clock and inserts one schedule item and one cut team on Monday's schedule. It also
 * swaps the document opener and the picture folder for test doubles and restores both in TearDown.
 * Each test opens the form with open() before using in(), grid() or press(), because these look
 * controls up on form_.
 */
#include "ScheduleFixture.h"
#include "production/ProductionNavigator.h"
#include "production/forms/frmImageViewer.h"
#include "production/forms/frmProductionNavigator.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Settings.h"
#include "runtime/SharedProcs.h"
#include "support/Widgets.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace oe;
using namespace oe::test;

namespace {

class ProductionNavigatorScreenTest : public ScheduleScreenFixture {
protected:
    // The clock is set to Monday 8:00 so the form's three date pickers start on mon, which the
    // first test checks. The replacement document opener only records each path and reports
    // success, so the PDF button can be checked without launching anything.
    void SetUp() override
    {
        ScheduleScreenFixture::SetUp();
        main_->setSignedIn(true);
        Clock::set(QDateTime(mon, QTime(8, 0)));
        sched = schedule(mon, true);
        siid = item(sched, lineA, 1, 5, 1);
        team = db().insert("INSERT INTO LinesCut (Name, InActive) VALUES ('Team A', 0)");
        keepOpener = SetDocumentOpener([this](const QString& path) {
            opened << path;
            return true;
        });
        // The picture folder setting is global, so the old value is kept for TearDown. The items
        // and pdf subfolders are created because the image viewer and the PDF button look for
        // files there.
        keepFolder = RuntimeSettings::PictureFolder;
        RuntimeSettings::PictureFolder = folder.path();
        QDir(folder.path()).mkpath("items");
        QDir(folder.path()).mkpath("pdf");
    }
    // Puts back the opener and folder before the base fixture's own teardown runs, mirroring the
    // order of SetUp.
    void TearDown() override
    {
        SetDocumentOpener(keepOpener);
        RuntimeSettings::PictureFolder = keepFolder;
        ScheduleScreenFixture::TearDown();
    }
    // Goes through the menu action rather than constructing the form, so the permission check
    // runs. The registry then yields nullptr when the form was refused, as the first test expects.
    frmProductionNavigator* open()
    {
        action("mnuProductionNavigator")->trigger();
        settle();
        form_ = FormRegistry::instance().find<frmProductionNavigator>();
        return form_;
    }
    // Looks up a child control of form_ by object name, with QPushButton as the default type. It
    // needs a prior successful open().
    template <class C = QPushButton> C* in(const char* name) { return control<C>(form_, name); }
    Grid& grid(const char* name) { return *in<GridView>(name)->grid(); }
    // settle() after the click lets the slots and queued events the click set off finish before
    // the test checks anything.
    void press(const char* name)
    {
        click(in(name));
        settle();
    }
    // Adds one cut entry for the fixture's item by the fixture's team, dated mon. Calling it again
    // after the detail grid is filled shows whether the grid re-reads.
    void cutEntry(double qty)
    {
        db().insert("INSERT INTO ScheduleCutDetail (SIID, CutLineID, Qty, CutDate) VALUES (:si, :t, :q, :d)",
                    {{":si", siid}, {":t", team}, {":q", qty}, {":d", mon}});
    }
    // The row of the schedule item in the schedule grid.
    int itemRow() { return grid("vsfgSched").FindRow(QString::number(siid), 1, ProdSchedCol::SIID, false, true); }

    // Null until open() finds the form, and null again if the user lacked permission.
    frmProductionNavigator* form_ = nullptr;
    // IDs of the fixture's schedule, its one item and the cut team, set in SetUp.
    qint64 sched = 0, siid = 0, team = 0;
    QStringList opened;
    DocumentOpener keepOpener;
    QTemporaryDir folder;
    QString keepFolder;
};

// First signs in without the screen's permission and expects a refusal message and no form. Then
// it grants "Production Navigator" and checks the initial state: eight tabs, the first one shown,
// and all eight grids empty.
TEST_F(ProductionNavigatorScreenTest, OpensUnderItsPermissionWithEmptyGridsUntilRefresh)
{
    signInAs("User");
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");

    signInAs("User", {"Production Navigator"});
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(form_->windowTitle(), "Production Navigator");
    for (const char* d : {"dtStart", "dtReportStart", "dtReportEnd"})
        EXPECT_EQ(in<DatePicker>(d)->Value(), mon) << d;
    auto* tabs = in<QTabWidget>("SSTab1");
    ASSERT_EQ(tabs->count(), 8);
    EXPECT_EQ(tabs->tabText(7), "Frame Details");
    EXPECT_EQ(tabs->currentIndex(), 0);
    const char* grids[] = {"vsfgSched", "vsfgCutSummary", "vsfgProdSummary", "vsfgFrameSched",
                           "vsfgFrameSummary", "vsfgCut", "vsfgProd", "vsfgFrame"};
    for (const char* g : grids)
        EXPECT_EQ(grid(g).Rows(), 0) << g;

    // Refresh fills the five loaded grids whichever tab shows.
    tabs->setCurrentIndex(4);
    press("btnRefreshSched");
    EXPECT_EQ(tabs->currentIndex(), 4);
    // Greater than 1 means at least one data row below the header row. The three detail grids stay
    // empty because no schedule row has been chosen yet.
    for (const char* g : {"vsfgSched", "vsfgCutSummary", "vsfgProdSummary", "vsfgFrameSched", "vsfgFrameSummary"})
        EXPECT_GT(grid(g).Rows(), 1) << g;
    for (const char* g : {"vsfgCut", "vsfgProd", "vsfgFrame"})
        EXPECT_EQ(grid(g).Rows(), 0) << g;
}

// Two rows in vsfgCut are the header plus the one cut entry. One row in vsfgProd is the header
// alone, as the item has no units.
TEST_F(ProductionNavigatorScreenTest, DetailGridsFollowARowChangeNotAColumnChange)
{
    signInAs("Admin");
    ASSERT_NE(open(), nullptr);
    cutEntry(2);
    press("btnRefreshSched");
    Grid& sched = grid("vsfgSched");
    const int row = itemRow();
    ASSERT_GT(row, 1);
    sched.setRowCol(row, 2);
    EXPECT_EQ(grid("vsfgCut").Rows(), 2);
    EXPECT_EQ(grid("vsfgProd").Rows(), 1);

    // Another column of the same row reads nothing again.
    cutEntry(1);
    // The new entry is already in the table, so if the column change re-read the cut details the
    // grid would grow to 3. It stays at 2, and the statement count proves nothing was queried.
    const qint64 before = db().statementCount();
    sched.setRowCol(row, 5);
    EXPECT_EQ(db().statementCount(), before);
    EXPECT_EQ(grid("vsfgCut").Rows(), 2);

    // A line row empties them; the item's row again shows both entries.
    sched.setRowCol(row - 1, 5);
    EXPECT_EQ(grid("vsfgCut").Rows(), 1);
    sched.setRowCol(row, 5);
    EXPECT_EQ(grid("vsfgCut").Rows(), 3);

    // The frame schedule's row fills the frame details.
    const qint64 frames = db().insert("INSERT INTO LinesFrames (Name, InActive) VALUES ('Frames 1', 0)");
    db().insert("INSERT INTO ScheduleFramesDetail (ScheduleID, ItemID, FrameLineID, Qty) VALUES (:s, :i, :l, 3)",
                {{":s", this->sched}, {":i", sofa}, {":l", frames}});
    grid("vsfgFrameSched").setRowCol(1, 3);
    ASSERT_EQ(grid("vsfgFrame").Rows(), 2);
    EXPECT_EQ(grid("vsfgFrame").TextMatrix(1, 3), "Frames 1");
}

// The Frame Schedule tab is current when the button is pressed, yet the copied text comes from
// vsfgSched. Rows are split on carriage returns and cells on tabs. The header has Count - 7 cells
// because the seven hidden ID columns are left out.
TEST_F(ProductionNavigatorScreenTest, ClipBoardCopiesTheScheduleGridWithoutItsHiddenColumns)
{
    signInAs("Admin");
    ASSERT_NE(open(), nullptr);
    cutEntry(2);
    press("btnRefreshSched");
    grid("vsfgSched").setRowCol(itemRow(), 4);
    ASSERT_EQ(grid("vsfgCut").Rows(), 2);
    in<QTabWidget>("SSTab1")->setCurrentIndex(3);
    QGuiApplication::clipboard()->clear();
    press("btnClipboard");
    const QStringList rows = QGuiApplication::clipboard()->text().split('\r');
    Grid& sched = grid("vsfgSched");
    ASSERT_EQ(rows.size(), sched.Rows());
    const QStringList header = rows[0].split('\t');
    EXPECT_EQ(header.size(), ProdSchedCol::Count - 7);
    EXPECT_EQ(header.mid(0, 4), (QStringList{"", "Date", "Line", "Order"}));
    EXPECT_EQ(header.last(), "Avg Run Time (m.s)");
    EXPECT_EQ(rows[1].split('\t').mid(0, 3), (QStringList{"-", "3/4/2024", "A Line"}));
    // No style, fabric or misc ID between the names.
    EXPECT_EQ(rows[2].split('\t').mid(3, 5), (QStringList{"1", "Sofa", "Red", "Plain", "None"}));
    // The copy leaves the whole grid selected from row 1 to the last row and column.
    EXPECT_EQ(sched.Row(), 1);
    EXPECT_EQ(sched.RowSel(), sched.Rows() - 1);
    EXPECT_EQ(sched.ColSel(), sched.Cols() - 1);
    // The detail grids keep the item chosen before.
    EXPECT_EQ(grid("vsfgCut").Rows(), 2);
}

// Each Case picks the current tab and a schedule row. None of the three gives a viewer, an opened
// document or a message. Item is 2 because row 1 of the schedule grid is the A Line row, which
// comes first.
TEST_F(ProductionNavigatorScreenTest, ViewImageAndPdfActOnlyOnAnItemRowOfTheScheduleTab)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QDir(folder.path()).filePath("items/sofa.png")));
    db().exec("UPDATE Item SET Image = 'sofa.png' WHERE ID = :i", {{":i", sofa}});
    signInAs("Admin");
    ASSERT_NE(open(), nullptr);
    Grid& sched = grid("vsfgSched");
    auto* tabs = in<QTabWidget>("SSTab1");

    struct Case {
        const char* what;
        int tab;
        int row;  // -1: no row
    };
    const int item = 2;
    for (const Case& c : {Case{"no row", 0, -1}, Case{"another tab", 1, item}, Case{"a line row", 0, item - 1}}) {
        // The first case runs before any refresh, so its row check reads an empty cell and the
        // grid has no current row (-1). Later cases refresh once and reuse the filled grid.
        if (c.row >= 0 && sched.Rows() == 0)
            press("btnRefreshSched");
        ASSERT_EQ(sched.TextMatrix(item, ProdSchedCol::SIID), c.row < 0 ? "" : QString::number(siid));
        tabs->setCurrentIndex(c.tab);
        if (c.row >= 0)
            sched.setRowCol(c.row, 2);
        EXPECT_EQ(sched.Row(), c.row) << c.what;
        const size_t shown = messages_->messages().size();
        press("btnImage");
        press("btnOpenPDF");
        EXPECT_EQ(FormRegistry::instance().find<frmImageViewer>(), nullptr) << c.what;
        EXPECT_TRUE(opened.isEmpty()) << c.what;
        EXPECT_EQ(messages_->messages().size(), shown) << c.what;
    }

    // Only here, on tab 0 with the item row current, do the buttons act. The image is found
    // through the Image name set above. The PDF is looked up as pdf/<style ID>.pdf under the
    // picture folder: first missing, which gives the message, then present as an empty file whose
    // path goes to the opener.
    tabs->setCurrentIndex(0);
    sched.setRowCol(item, 2);
    press("btnImage");
    auto* viewer = FormRegistry::instance().find<frmImageViewer>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Image Viewer");
    EXPECT_FALSE(viewer->picture()->picture().isNull());

    press("btnOpenPDF");
    EXPECT_EQ(messages_->last().text, "No PDF exist for this Item.");
    EXPECT_EQ(messages_->last().title, "No PDF Found");
    QFile pdf(QDir(folder.path()).filePath(QString("pdf/%1.pdf").arg(sofa)));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    press("btnOpenPDF");
    EXPECT_EQ(opened, QStringList{pdf.fileName()});
}

// Loads styles straight into the viewer without the navigator form. The blue sofa image is real,
// while chair.png is never written.
TEST_F(ProductionNavigatorScreenTest, ImageViewerShowsNothingForAStyleWithoutItsPicture)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QDir(folder.path()).filePath("items/sofa.png")));
    db().exec("UPDATE Item SET Image = 'sofa.png' WHERE ID = :i", {{":i", sofa}});
    db().exec("UPDATE Item SET Image = 'chair.png' WHERE ID = :i", {{":i", chair}});
    auto* viewer = FormRegistry::instance().load<frmImageViewer>();
    viewer->LoadStyle(QString::number(sofa));
    ASSERT_FALSE(viewer->picture()->picture().isNull());
    // The chair's file is missing: the sofa's picture does not stay.
    viewer->LoadStyle(QString::number(chair));
    EXPECT_TRUE(viewer->picture()->picture().isNull());
    viewer->LoadStyle(QString::number(sofa));
    // An empty style key clears the picture without touching the database and without a message.
    const qint64 before = db().statementCount();
    viewer->LoadStyle(QString());
    EXPECT_TRUE(viewer->picture()->picture().isNull());
    EXPECT_EQ(db().statementCount(), before);
    EXPECT_TRUE(messages_->empty());
}

// Actions::define replaces both report procedures with recorders that store their name and
// arguments. The lambdas capture calls by reference, so the vector must outlive every press.
TEST_F(ProductionNavigatorScreenTest, ReportButtonsCheckTheirPermissionAndTakeTheReportDates)
{
    std::vector<std::pair<QString, QVariantList>> calls;
    for (const char* p : {"ShowUncutItemsReport", "ShowUnrunItemsReport"}) {
        const QString name = p;
        Actions::define(name, [&calls, name](const QVariantList& a) { calls.push_back({name, a}); });
    }
    const char* buttons[] = {"btnUncutItemsReport", "btnUncutItemsReportBOM", "btnUnrunItemsReport"};
    // With only the screen permission, each of the three buttons is refused and nothing is
    // recorded.
    signInAs("User", {"Production Navigator"});
    ASSERT_NE(open(), nullptr);
    for (const char* b : buttons) {
        press(b);
        EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.") << b;
        EXPECT_EQ(messages_->last().title, "Invalid Permission");
    }
    EXPECT_TRUE(calls.empty());

    signInAs("User", {"Production Navigator", "Production - Uncut/Unrun Items Report"});
    // dtStart is moved to show that the reports take only the report range. The start is later
    // than the end and is passed on unchanged, 3/10/2024 then 3/2/2024, in M/d/yyyy form.
    in<DatePicker>("dtStart")->setValue(QDate(2024, 1, 1));
    in<DatePicker>("dtReportStart")->setValue(QDate(2024, 3, 10));
    in<DatePicker>("dtReportEnd")->setValue(QDate(2024, 3, 2));
    for (const char* b : buttons)
        press(b);
    // Both uncut buttons call the same procedure. The BOM button differs only in the first flag
    // (true). The unrun report gets the range alone.
    const QVariantList range = {"3/10/2024", "3/2/2024"};
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (std::pair<QString, QVariantList>{"ShowUncutItemsReport", range + QVariantList{false, false}}));
    EXPECT_EQ(calls[1], (std::pair<QString, QVariantList>{"ShowUncutItemsReport", range + QVariantList{true, false}}));
    EXPECT_EQ(calls[2], (std::pair<QString, QVariantList>{"ShowUnrunItemsReport", range}));
}

} // namespace
