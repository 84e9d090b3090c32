// The "Report Viewer" window, printing through the printer path and charts
// drawn with Qt Charts.
#include "app/MainMod.h"
#include "db/OnDemand.h"
#include "runtime/forms/Form.h"
#include "report/Library.h"
#include "report/ReportSupport.h"
#include "report/forms/ReportScreens.h"
#include "report/forms/Viewer.h"
#include "runtime/forms/GridView.h"
#include "runtime/forms/Printing.h"
#include "support/Widgets.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPrinter>
#include <QRegularExpression>

using namespace oe;
using namespace oe::report;
using namespace oe::test;

namespace {

class ViewerTest : public SampleReportTest {
protected:
    void SetUp() override
    {
        SampleReportTest::SetUp();
        area_ = new QMdiArea;
        area_->resize(1200, 900);
        area_->show();
        FormRegistry::instance().setArea(area_);
        InstallReportScreens();
        signInAs(QStringLiteral("Admin"));
    }
    void TearDown() override
    {
        FormRegistry::instance().closeAll(true);
        settle();
        FormRegistry::instance().setArea(nullptr);
        delete area_;
        SetPrintToFile(QString());
        SetPrinterSetupAnswer(nullptr);
        ReportViewerControl::setSaveFileChooser(
            [](QWidget*, const QString&, const QString&, const QString&) { return QString(); });
        SetHost(nullptr);
        DbTest::TearDown();
    }
    Viewer* viewer() { return FormRegistry::instance().find<Viewer>(); }
    QMdiArea* area_ = nullptr;
};

} // namespace

TEST_F(ViewerTest, EveryPreviewReusesTheOneWindow)
{
    PrintSampleOrder(db(), "1001", 1, true, false, false);
    Viewer* first = viewer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Report Viewer"));
    EXPECT_EQ(first->frame()->windowTitle(), QStringLiteral("Report Viewer"));
    EXPECT_EQ(first->CRViewer->objectName(), QStringLiteral("CRViewer"));
    EXPECT_EQ(first->CRViewer->reportSource()->name(), QStringLiteral("crptSampleOrderDocument"));
    EXPECT_EQ(first->CRViewer->page(), 1);

    first->frame()->showMaximized();
    ShowSampleSales(db(), QString());
    EXPECT_EQ(viewer(), first);
    EXPECT_EQ(area_->subWindowList().size(), 1);
    EXPECT_TRUE(first->frame()->isMaximized());  // the new preview keeps the window's state
    EXPECT_EQ(first->CRViewer->reportSource()->name(), QStringLiteral("crptSampleSalesByCategory"));
    EXPECT_FALSE(first->CRViewer->pageImage().isNull());

    // Closing the window unloads it; the next preview makes a new one.
    first->unload();
    settle();
    EXPECT_EQ(viewer(), nullptr);
    PrintSampleOrder(db(), "1002", 1, true, false, false);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->CRViewer->reportSource()->rows().value(0, QStringLiteral("ID")).toInt(), 1002);
}

TEST_F(ViewerTest, EveryResizeFillsTheWindowAndZoomsTo100)
{
    ShowSampleSales(db(), QString());
    Viewer* v = viewer();
    ASSERT_NE(v, nullptr);
    ReportViewerControl* c = v->CRViewer;
    c->setZoom(150);
    EXPECT_EQ(c->zoom(), 150);
    const int width150 = c->pageImage().width();
    v->frame()->resize(700, 500);
    settle();
    EXPECT_EQ(c->zoom(), 100);
    EXPECT_EQ(c->geometry(), QRect(QPoint(0, 0), v->size()));
    EXPECT_LT(c->pageImage().width(), width150);
    // A window shrunk to nothing (minimised) sizes the control to 0 by 0.
    v->resize(0, 0);
    v->Form_Resize();
    EXPECT_EQ(c->size(), QSize(0, 0));
    v->frame()->showNormal();
    v->frame()->resize(900, 700);
    settle();
    EXPECT_EQ(c->geometry(), QRect(QPoint(0, 0), v->size()));
    EXPECT_GT(c->width(), 0);
}

TEST_F(ViewerTest, PagesAreTurnedWithTheButtons)
{
    for (int i = 0; i < 80; ++i)
        db().exec(QStringLiteral("INSERT INTO SampleSales (ID, Category, ItemName, Customer, Quantity, PriceExt, CostExt) "
                                 "VALUES (:id, 'Tables', 'Side Table', 'Baxter Home', 1, 10, 5)"),
                  {{":id", 100 + i}});
    ShowSampleSales(db(), QString());
    ReportViewerControl* c = viewer()->CRViewer;
    const int n = c->pageCount();
    ASSERT_GE(n, 2);
    auto* label = control<QLabel>(c, "lblPage");
    EXPECT_EQ(label->text(), QStringLiteral("1 of %1").arg(n));
    click(control<QPushButton>(c, "btnNextPage"));
    EXPECT_EQ(c->page(), 2);
    click(control<QPushButton>(c, "btnLastPage"));
    EXPECT_EQ(c->page(), n);
    EXPECT_FALSE(control<QPushButton>(c, "btnNextPage")->isEnabled());
    click(control<QPushButton>(c, "btnFirstPage"));
    EXPECT_EQ(label->text(), QStringLiteral("1 of %1").arg(n));
}

TEST_F(ViewerTest, TheViewerExportsToPdfAndSpreadsheet)
{
    ShowSampleSales(db(), QString());
    ReportViewerControl* c = viewer()->CRViewer;
    QString asked, startedIn;
    MainMod::ExportFolder = dir_.filePath("exports");
    ReportViewerControl::setSaveFileChooser([&](QWidget*, const QString& caption, const QString& folder, const QString&) {
        asked = caption;
        startedIn = folder;
        return dir_.filePath(caption == QLatin1String("Export PDF") ? "list" : "list.xlsx");
    });
    click(control<QPushButton>(c, "btnExportPDF"));
    EXPECT_EQ(asked, QStringLiteral("Export PDF"));
    EXPECT_EQ(startedIn, dir_.filePath("exports"));  // the configured export folder
    ASSERT_TRUE(QFile::exists(dir_.filePath("list.pdf")));
    EXPECT_TRUE(PdfText(dir_.filePath("list.pdf")).contains("Sleeper Sofa"));
    click(control<QPushButton>(c, "btnExportSpreadsheet"));
    ASSERT_TRUE(QFile::exists(dir_.filePath("list.xlsx")));
    EXPECT_TRUE(XlsxPart(dir_.filePath("list.xlsx"), "xl/sharedStrings.xml").contains("Club Chair"));
    EXPECT_TRUE(messages_->empty());
}

TEST_F(ViewerTest, PrintingGoesToThePrinterWithItsCopies)
{
    const QString out = dir_.filePath("printed.pdf");
    SetPrintToFile(out);
    PrintSampleOrder(db(), "1001", 2, false, false, false);
    ASSERT_TRUE(QFile::exists(out));
    EXPECT_EQ(PdfPages(out), 2);
    EXPECT_EQ(PdfText(out).count("PURCHASE ORDER"), 2);

    // No copies: nothing prints.
    QFile::remove(out);
    PrintSampleOrder(db(), "1001", 0, false, false, false);
    EXPECT_FALSE(QFile::exists(out));

    // The set-up dialog cancelled: nothing prints; confirmed: it prints.
    int asked = 0;
    SetPrinterSetupAnswer([&](QPrinter&) { return ++asked > 1; });
    PrintSampleOrder(db(), "1001", 1, false, false, true);
    EXPECT_FALSE(QFile::exists(out));
    PrintSampleOrder(db(), "1001", 1, false, false, true);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(PdfPages(out), 1);
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A printer that calls itself valid but refuses the painter (here a file
// that cannot be made) is no printer: the plain sentence, nothing written.
TEST_F(ViewerTest, APrinterThePainterCannotStartOnIsNoPrinter)
{
    const QString out = dir_.filePath("no such folder/printed.pdf");
    SetPrintToFile(out);
    try {
        PrintSampleOrder(db(), "1001", 1, false, false, false);
        ADD_FAILURE() << "printed";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.text(), "No printer is available to print crptSampleOrderDocument.");
    }
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ViewerTest, ThePrintButtonPrintsTheReportsPagesAfterTheDialog)
{
    auto r = Report::create(QStringLiteral("crptSampleMonthlyChart"));  // a landscape page
    Table months(QStringList{"Style", "Month01", "Month02", "Month03"});
    months.addRow({"Arm Chair", 3, 5, 0});
    r->bind(months);
    Deliver(r, Output{});
    ReportViewerControl* c = viewer()->CRViewer;
    const QString out = dir_.filePath("viewer.pdf");
    SetPrintToFile(out);
    int asked = 0;
    SetPrinterSetupAnswer([&](QPrinter& printer) {
        printer.setCopyCount(2);
        return ++asked > 1;
    });
    click(control<QPushButton>(c, "btnPrint"));  // cancelled
    EXPECT_FALSE(QFile::exists(out));
    click(control<QPushButton>(c, "btnPrint"));
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(QFile::exists(out));
    EXPECT_TRUE(PdfInfo(out).contains(QRegularExpression("Page size:\\s+792 x 612"))) << PdfInfo(out).toStdString();
    EXPECT_EQ(PdfPages(out), 2);
    EXPECT_EQ(PdfText(out).count("Quantity by Month"), 2);
    EXPECT_TRUE(messages_->empty());
}

// A landscape page opens whole: at 100% where the main window has the room,
// zoomed to the page's width where it has not, the window inside the main
// window either way.
TEST_F(ViewerTest, ALandscapePageOpensWholeInTheWindow)
{
    struct Case {
        int areaWidth;
        bool at100;
    };
    for (const Case& k : {Case{1400, true}, Case{760, false}}) {
        SCOPED_TRACE(k.areaWidth);
        area_->resize(k.areaWidth, 900);
        settle();
        auto r = Report::create(QStringLiteral("crptSampleMonthlyChart"));
        Table months(QStringList{"Style", "Month01", "Month02", "Month03"});
        months.addRow({"Arm Chair", 3, 5, 0});
        r->bind(months);
        Deliver(r, Output{});
        settle();
        Viewer* v = viewer();
        ASSERT_NE(v, nullptr);
        ReportViewerControl* c = v->CRViewer;
        EXPECT_EQ(c->zoom() == 100, k.at100) << c->zoom();
        EXPECT_LE(c->pageImage().width(), control<QScrollArea>(c, "scrPages")->viewport()->width());
        EXPECT_GT(c->pageImage().width(), c->pageImage().height());
        EXPECT_TRUE(area_->viewport()->rect().contains(v->frame()->geometry())) << v->frame()->geometry().width();
        v->unload();
        settle();
    }
}

TEST_F(ViewerTest, ChartsAreDrawnWithTheirAxes)
{
    auto r = Report::create(QStringLiteral("crptSampleMonthlyChart"));
    Table months(QStringList{"Style", "Month01", "Month02", "Month03"});
    months.addRow({"Arm Chair", 3, 5, 0});
    months.addRow({"Club Chair", 1, 0, 4});
    r->bind(months);
    EXPECT_TRUE(r->document().pageText(0).contains("Ordered per month"));
    const QString path = dir_.filePath("chart.pdf");
    r->exportPdf(path);
    const QString text = PdfText(path);
    for (const char* s : {"Ordered per month", "Jan", "Feb", "Mar", "Arm Chair", "Club Chair"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

TEST_F(ViewerTest, WithoutTheChartModuleAChartShowsItsTitleAndWhy)
{
    const QString module = QDir(ProgramFolder()).filePath(QStringLiteral("liboe_charts.so"));
    SetLibraryFile(module, QStringLiteral("/nonexistent/liboe_charts.so"));
    const std::shared_ptr<void> restore(nullptr, [&](void*) { SetLibraryFile(module, {}); });
    auto r = Report::create(QStringLiteral("crptSampleMonthlyChart"));
    Table months(QStringList{"Style", "Month01", "Month02", "Month03"});
    months.addRow({"Arm Chair", 3, 5, 0});
    r->bind(months);
    const QString path = dir_.filePath("chart.pdf");
    r->exportPdf(path);
    const QString text = PdfText(path).simplified();
    for (const char* s : {"Ordered per month", "Drawing charts needs the library /nonexistent/liboe_charts.so"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

// Printing opens the print module with the first print. Without it each way
// to print says so at that point, and what needs no printer (the preview,
// a PDF) still works.
TEST_F(ViewerTest, WithoutThePrintModuleEachPrintSaysWhy)
{
    const QString module = QDir(ProgramFolder()).filePath(QStringLiteral("liboe_print.so"));
    SetLibraryFile(module, QStringLiteral("/nonexistent/liboe_print.so"));
    const std::shared_ptr<void> restore(nullptr, [&](void*) { SetLibraryFile(module, {}); });
    const QString why = QStringLiteral("Printing needs the library /nonexistent/liboe_print.so");
    const QString out = dir_.filePath("printed.pdf");
    SetPrintToFile(out);
    GridView grid;
    grid.grid()->AddItem(QStringLiteral("Arm Chair"));
    struct Case {
        const char* what;
        std::function<void()> print;
    };
    const Case cases[] = {
        {"a report to its printer", [&] { PrintSampleOrder(db(), "1001", 1, false, false, false); }},
        {"a report after the printer set-up", [&] { PrintSampleOrder(db(), "1001", 1, false, false, true); }},
        {"a grid", [&] { grid.PrintGrid(QStringLiteral("Cut Entry"), false, false); }},
        {"the list of printers", [] { Printing().printerNames(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.print();
            ADD_FAILURE() << "printed";
        } catch (const Failure& e) {
            EXPECT_TRUE(e.text().startsWith(why)) << e.text().toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(out));

    // The preview's Print button tells it in a message; its PDF export works.
    PrintSampleOrder(db(), "1001", 1, true, false, false);
    ASSERT_NE(viewer(), nullptr);
    click(control<QPushButton>(viewer()->CRViewer, "btnPrint"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_TRUE(messages_->last().text.contains(why)) << messages_->last().text.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    viewer()->CRViewer->exportPdf(dir_.filePath("order.pdf"));
    EXPECT_TRUE(PdfText(dir_.filePath("order.pdf")).contains("PURCHASE ORDER"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
