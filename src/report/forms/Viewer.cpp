/*
 * A report viewer widget and the window that holds it. ReportViewerControl keeps a shared report,
 * a 1-based current page and a zoom percent. Each navigation, zoom or new source ends in render,
 * which refreshes the toolbar through updateControls and draws the page as a pixmap in a label
 * inside a scroll area. The export buttons ask for a file through a replaceable static chooser and
 * run the export under RunGuarded, which turns a Failure into a message box. Viewer embeds the
 * control, and OpenToPage widens its sub-window to the page's width or zooms the page down to the
 * room left.
 */
#include "report/forms/Viewer.h"

#include "app/MainMod.h"
#include "db/Failure.h"
#include "runtime/Messages.h"
#include "report/Paint.h"
#include "report/forms/ReportScreens.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace oe::report {

namespace {
// Function-local static, so one chooser serves every control; setSaveFileChooser swaps it for all
// of them, and by default it is the Qt save dialog.
ReportViewerControl::SaveFileChooser& chooser()
{
    static ReportViewerControl::SaveFileChooser c = [](QWidget* parent, const QString& caption, const QString& folder,
                                                       const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
    };
    return c;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Not auto-default, so pressing Enter does not trigger these toolbar buttons.
    b->setAutoDefault(false);
    return b;
}
} // namespace

void ReportViewerControl::setSaveFileChooser(SaveFileChooser c) { chooser() = std::move(c); }

ReportViewerControl::ReportViewerControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CRViewer"));
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    first_ = button(this, "btnFirstPage", QStringLiteral("|<"));
    previous_ = button(this, "btnPreviousPage", QStringLiteral("<"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    next_ = button(this, "btnNextPage", QStringLiteral(">"));
    last_ = button(this, "btnLastPage", QStringLiteral(">|"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cmbZoom"));
    // Each entry carries its percent as item data; setZoom and updateControls find the entry by
    // that data, not by its text.
    for (int z : {25, 50, 75, 100, 125, 150, 200, 300, 400})
        zoomBox_->addItem(QStringLiteral("%1%").arg(z), z);
    print_ = button(this, "btnPrint", QStringLiteral("Print"));
    exportPdf_ = button(this, "btnExportPDF", QStringLiteral("Export PDF"));
    exportSheet_ = button(this, "btnExportSpreadsheet", QStringLiteral("Export Spreadsheet"));
    for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, pageLabel_, next_, last_, zoomBox_})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(print_);
    bar->addWidget(exportPdf_);
    bar->addWidget(exportSheet_);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPages"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    canvas_ = new QLabel;
    canvas_->setObjectName(QStringLiteral("picPage"));
    scroll_->setWidget(canvas_);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addLayout(bar);
    col->addWidget(scroll_, 1);

    connect(first_, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(pageCount()); });
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) { setZoom(zoomBox_->itemData(i).toInt()); });
    // Print runs guarded like the exports, so a Failure thrown while printing shows as a message.
    connect(print_, &QPushButton::clicked, this, [this] { RunGuarded([this] { printReport(); }); });
    connect(exportPdf_, &QPushButton::clicked, this, [this] {
        exportWith(QStringLiteral("Export PDF"), QStringLiteral("PDF files (*.pdf)"), QStringLiteral(".pdf"),
                   &ReportViewerControl::exportPdf);
    });
    connect(exportSheet_, &QPushButton::clicked, this, [this] {
        exportWith(QStringLiteral("Export Spreadsheet"), QStringLiteral("Excel workbooks (*.xlsx)"), QStringLiteral(".xlsx"),
                   &ReportViewerControl::exportSpreadsheet);
    });
    updateControls();
}

// Only Failure is caught; any other exception passes on to the caller.
void ReportViewerControl::RunGuarded(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const Failure& f) {
        MsgCritical(f.text(), QStringLiteral("Report Viewer"));
    }
}

void ReportViewerControl::exportWith(const QString& caption, const QString& filter, const QString& suffix,
                                     void (ReportViewerControl::*fn)(const QString&))
{
    if (!report_)
        return;
    // The dialog starts in the export folder of the station's configuration.
    QString path = chooser()(this, caption, MainMod::ExportFolder, filter);
    // An empty path means the dialog was cancelled, and nothing is exported.
    if (path.isEmpty())
        return;
    // The suffix is added only when it is missing, compared without case: "stock" becomes
    // "stock.pdf", while "stock.PDF" stays as it is.
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    // The lambda runs inside RunGuarded before exportWith returns, so capturing path by reference
    // holds.
    RunGuarded([&] { (this->*fn)(path); });
}

void ReportViewerControl::setReportSource(std::shared_ptr<Report> report)
{
    report_ = std::move(report);
    // A new source shows nothing until viewReport; page 0 keeps the navigation buttons disabled.
    page_ = 0;
    canvas_->clear();
    updateControls();
}

void ReportViewerControl::viewReport()
{
    // A report with no pages leaves page_ at 0, which render treats as nothing to show.
    page_ = report_ && report_->pageCount() > 0 ? 1 : 0;
    render();
}

int ReportViewerControl::pageCount() const { return report_ ? report_->pageCount() : 0; }

void ReportViewerControl::showPage(int page)
{
    if (!report_)
        return;
    // Clamped into 1..pageCount: on page 3 of 3, next asks for 4 and stays on 3.
    page_ = std::clamp(page, 1, std::max(1, pageCount()));
    render();
}

void ReportViewerControl::setZoom(int percent)
{
    // Any percent is held within 10..800; a value that is not in the box, such as 72, leaves the
    // box on its previous entry.
    zoom_ = std::clamp(percent, 10, 800);
    const int i = zoomBox_->findData(zoom_);
    if (i >= 0)
        zoomBox_->setCurrentIndex(i);
    render();
}

QImage ReportViewerControl::pageImage() const
{
    if (!report_ || page_ < 1)
        return {};
    // Zoom scales the screen's DPI: 96 dpi at 150% renders at 144. renderPage takes a 0-based
    // index.
    return report_->renderPage(page_ - 1, logicalDpiY() * zoom_ / 100.0);
}

void ReportViewerControl::render()
{
    updateControls();
    if (!report_ || page_ < 1) {
        canvas_->clear();
        return;
    }
    const QImage img = pageImage();
    canvas_->setPixmap(QPixmap::fromImage(img));
    // The label takes the image's size, so the scroll bars match the page.
    canvas_->resize(img.size());
}

int ReportViewerControl::pageWidthAt100() const
{
    // Renders the page again and undoes the zoom: a page 400 pixels wide at 50% gives 800.
    return report_ && page_ > 0 ? pageImage().width() * 100 / zoom_ : 0;
}

int ReportViewerControl::widthForPage() const
{
    // The page, the scroll area's frame and its vertical scroll bar.
    const int page = pageWidthAt100();
    return page > 0 ? page + 2 * scroll_->frameWidth() + scroll_->verticalScrollBar()->sizeHint().width() : 0;
}

void ReportViewerControl::fitPageWidth()
{
    const int page = pageWidthAt100();
    // room is the control's width minus the frame and scroll bar that widthForPage adds. Example:
    // page 800, extras 19, control 600 wide: room 581, zoom 581*100/800 = 72.
    const int room = width() - (widthForPage() - page);
    // The zoom only ever goes down. max(1, room) keeps the percent above zero when the control is
    // narrower than its extras, and setZoom then raises it to 10.
    if (page > 0 && room < page)
        setZoom(std::max(1, room) * 100 / page);
}

void ReportViewerControl::updateControls()
{
    const int n = pageCount();
    const bool has = report_ != nullptr;
    // Reads like "2 of 5", and is blank when no page is shown.
    pageLabel_->setText(has && page_ > 0 ? QStringLiteral("%1 of %2").arg(page_).arg(n) : QString());
    first_->setEnabled(has && page_ > 1);
    previous_->setEnabled(has && page_ > 1);
    // With zero pages, page_ and n are both 0, so next and last stay disabled.
    next_->setEnabled(has && page_ < n);
    last_->setEnabled(has && page_ < n);
    print_->setEnabled(has);
    exportPdf_->setEnabled(has);
    exportSheet_->setEnabled(has);
    const int i = zoomBox_->findData(zoom_);
    if (i >= 0)
        zoomBox_->setCurrentIndex(i);
}

void ReportViewerControl::printReport()
{
    if (report_)
        PrintReportAsked(*report_, this);
}

void ReportViewerControl::exportPdf(const QString& path)
{
    if (report_)
        report_->exportPdf(path);
}

void ReportViewerControl::exportSpreadsheet(const QString& path)
{
    if (report_)
        report_->exportSpreadsheet(path);
}

Viewer::Viewer()
{
    setWindowTitle(QStringLiteral("Report Viewer"));
    CRViewer = new ReportViewerControl(this);
    resize(820, 640);
}

void Viewer::OpenToPage()
{
    QMdiSubWindow* f = frame();
    if (!f || f->isMaximized() || f->isMinimized())
        return;
    // The frame's decorations are the sub-window's width beyond this form's width; the frame needs
    // the page's control width plus those.
    const int need = CRViewer->widthForPage() + (f->width() - width());
    if (need <= f->width())
        return;
    QMdiArea* area = f->mdiArea();
    // Without an MDI area the needed width is the limit, so the window gets all it needs.
    const int room = area ? area->viewport()->width() : need;
    const int w = std::min(need, room);
    f->resize(w, f->height());
    // A window that would pass the area's right edge slides left, but never past the left edge.
    if (f->x() + w > room)
        f->move(std::max(0, room - w), f->y());
    // Narrower than the page: the page is shown at the width there is.
    CRViewer->fitPageWidth();
}

void Viewer::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    Form_Resize();
}

void Viewer::Form_Resize()
{
    CRViewer->move(0, 0);
    CRViewer->resize(width(), height());
    CRViewer->setZoom(100);
}

} // namespace oe::report
