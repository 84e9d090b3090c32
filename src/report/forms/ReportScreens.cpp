#include "report/forms/ReportScreens.h"

#include "app/forms/Gui.h"
#include "db/OnDemand.h"
#include "report/Paint.h"
#include "report/forms/Viewer.h"
#include "report/forms/charts/ChartPainter.h"
#include "runtime/forms/Printing.h"

#include <QDir>
#include <QPagedPaintDevice>
#include <vector>

namespace oe::report {

namespace {

QString& printFile()
{
    static QString f;
    return f;
}

std::function<bool(QPrinter&)>& setupAnswer()
{
    static std::function<bool(QPrinter&)> a;
    return a;
}

// The report's page on the printer chosen for it (or the file of a test).
void preparePrinter(QPrinter& printer, const Report& report)
{
    const PrintSupport& ps = Printing();
    const QVariantMap& s = report.printSettings;
    if (!printFile().isEmpty())
        ps.printIntoFile(printer, printFile());
    else if (s.contains(QStringLiteral("printerName")))
        ps.setPrinterName(printer, s.value(QStringLiteral("printerName")).toString());
    const QSizeF size = report.definition().pageSize;
    const bool landscape = size.width() > size.height();
    QPagedPaintDevice& device = ps.device(printer);
    device.setPageSize(QPageSize(landscape ? size.transposed() : size, QPageSize::Point));
    device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    ps.setFullPage(printer, true);
    if (s.contains(QStringLiteral("duplex")))
        ps.setDuplex(printer, s.value(QStringLiteral("duplex")).toInt());
}

// The print dialog, or a test's answer to it. Answers true when confirmed.
bool askPrinter(QPrinter& printer, QWidget* parent, bool offerFile)
{
    if (setupAnswer())
        return setupAnswer()(printer);
    return Printing().ask(printer, parent, QString(), offerFile);
}

void printOn(QPrinter& printer, const Report& report, int copies)
{
    if (copies < 1)
        return;
    report.pageCount();
    const PrintSupport& ps = Printing();
    const ReportError noPrinter(QStringLiteral("No printer is available to print %1.").arg(report.name()));
    if (!ps.isValid(printer))
        throw noPrinter;
    ps.setDocName(printer, report.name());
    const bool driverCopies = ps.driverMakesCopies(printer);
    ps.setCopyCount(printer, driverCopies ? copies : 1);
    // A printer can call itself valid and still refuse the painter (no
    // print system, a queue that is gone): that is no printer either.
    try {
        report.paint(ps.device(printer), driverCopies ? 1 : copies);
    } catch (const OutputNotStarted&) {
        throw noPrinter;
    }
}

class ScreensHost : public Host {
public:
    void view(std::shared_ptr<Report> report) override
    {
        // A report that cannot be laid out fails here, before the window
        // shows anything.
        report->layOut([](const Document&, Page&, int, bool) {});
        Viewer* v = FormRegistry::instance().load<Viewer>();
        v->CRViewer->setReportSource(std::move(report));
        v->CRViewer->viewReport();
        if (QMdiSubWindow* f = v->frame()) {
            // The window keeps its state (maximised stays maximised); only a
            // minimised one comes back to be seen.
            if (f->isMinimized())
                f->showNormal();
            else
                f->show();
            f->raise();
            if (QMdiArea* area = f->mdiArea())
                area->setActiveSubWindow(f);
            v->OpenToPage();
        } else {
            v->show();
        }
    }

    bool printerSetup(Report& report) override
    {
        const PrintSupport& ps = Printing();
        const std::shared_ptr<QPrinter> printer = ps.newPrinter();
        preparePrinter(*printer, report);
        if (!askPrinter(*printer, nullptr, false))
            return false;
        report.printSettings[QStringLiteral("printerName")] = ps.printerName(*printer);
        report.printSettings[QStringLiteral("duplex")] = ps.duplex(*printer);
        return true;
    }

    void print(Report& report, int copies) override { PrintReport(report, copies); }

    void busy(bool on) override
    {
        if (on)
            waits_.push_back(std::make_unique<WaitCursor>());
        else if (!waits_.empty())
            waits_.pop_back();
    }

private:
    std::vector<std::unique_ptr<WaitCursor>> waits_;
};

#define CHART_MODULE_FUNCTIONS(F) F(oe_paint_chart)
OE_LIBRARY_FUNCTIONS(ChartModule, CHART_MODULE_FUNCTIONS)

// Draws the chart with the chart module; without the module the chart's
// place shows its frame and why it is empty.
void paintChart(QPainter& p, const QRectF& r, const ChartData& c)
{
    try {
        LoadFunctions<ChartModule>(QDir(ProgramFolder()).filePath(QStringLiteral("liboe_charts.so")),
                                   QStringLiteral("Drawing charts"))
            .oe_paint_chart(p, r, c);
    } catch (const Failure& e) {
        p.save();
        p.setPen(QPen(Qt::black, 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        p.drawText(r.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                   c.title + QStringLiteral("\n\n") + e.text());
        p.restore();
    }
}

} // namespace

void InstallReportScreens()
{
    static ScreensHost host;
    SetHost(&host);
    SetChartPainter(paintChart);
}

void PrintReport(Report& report, int copies)
{
    const std::shared_ptr<QPrinter> printer = Printing().newPrinter();
    preparePrinter(*printer, report);
    printOn(*printer, report, copies);
}

void PrintReportAsked(Report& report, QWidget* parent)
{
    const std::shared_ptr<QPrinter> printer = Printing().newPrinter();
    preparePrinter(*printer, report);
    if (askPrinter(*printer, parent, true))
        printOn(*printer, report, Printing().copyCount(*printer));
}

void SetPrintToFile(const QString& path) { printFile() = path; }

void SetPrinterSetupAnswer(std::function<bool(QPrinter&)> answer) { setupAnswer() = std::move(answer); }

} // namespace oe::report
