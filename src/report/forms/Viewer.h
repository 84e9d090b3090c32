#pragma once
// The "Report Viewer": one window inside the main window that shows the
// report of every preview, with its viewer control CRViewer (pages, zoom,
// print, export to PDF and to a spreadsheet).
#include "runtime/forms/Form.h"
#include "report/Report.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <functional>
#include <memory>

namespace oe::report {

class ReportViewerControl : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewerControl(QWidget* parent = nullptr);

    void setReportSource(std::shared_ptr<Report> report);
    std::shared_ptr<Report> reportSource() const { return report_; }
    // Shows the report from its first page.
    void viewReport();

    int zoom() const { return zoom_; }
    void setZoom(int percent);
    int page() const { return page_; }           // 1-based; 0 when nothing is shown
    int pageCount() const;
    void showPage(int page);
    // The page as the control shows it.
    QImage pageImage() const;

    // The buttons' work, after their dialogs.
    void printReport();
    void exportPdf(const QString& path);
    void exportSpreadsheet(const QString& path);

    // The control's width that shows the current page whole at 100%; 0 with
    // no page shown.
    int widthForPage() const;
    // Zooms out until the page's width fits the control (never in).
    void fitPageWidth();

    // Asks for the file to export to, starting in folder; replaced in tests.
    using SaveFileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                                                  const QString& filter)>;
    static void setSaveFileChooser(SaveFileChooser chooser);

private:
    static void RunGuarded(const std::function<void()>& fn);
    int pageWidthAt100() const;
    void render();
    void updateControls();
    void exportWith(const QString& caption, const QString& filter, const QString& suffix,
                    void (ReportViewerControl::*fn)(const QString&));

    std::shared_ptr<Report> report_;
    int zoom_ = 100;
    int page_ = 0;
    QPushButton* first_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* last_;
    QLabel* pageLabel_;
    QComboBox* zoomBox_;
    QPushButton* print_;
    QPushButton* exportPdf_;
    QPushButton* exportSheet_;
    QScrollArea* scroll_;
    QLabel* canvas_;
};

class Viewer : public Form {
    Q_OBJECT
public:
    Viewer();
    ReportViewerControl* CRViewer;
    // On every resize: the control fills the window from its top left and
    // its zoom goes back to 100.
    void Form_Resize();
    // A window in its normal state widens to show the page at 100%; where
    // the main window has not the room, it takes the room there is and the
    // page is zoomed to its width.
    void OpenToPage();
    QSize sizeHint() const override { return QSize(820, 640); }

protected:
    void resizeEvent(QResizeEvent* e) override;
};

} // namespace oe::report
