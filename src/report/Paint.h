#pragma once
// Drawing laid-out pages with QPainter: onto a PDF file, a printer or an
// image for the preview.
#include "report/Layout.h"
#include "report/TextShapes.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QGlyphRun>
#include <QHash>
#include <QPdfWriter>
#include <functional>
#include <memory>
#include <optional>

namespace oe::report {

// Draws a chart into a rectangle. The screens install one drawn with Qt
// Charts; without it a chart shows its frame and title.
using ChartPainter = std::function<void(QPainter&, const QRectF&, const ChartData&)>;
void SetChartPainter(ChartPainter p);

// The bars of a barcode, left to right, between its quiet zones.
std::vector<QRectF> BarRects(const Prim& prim);

// Draws pages with one painter, its fonts made once; the painter's
// coordinates must be points (1/72 inch) and fontScale = 72 / the device's
// logical dots per inch.
class PagePainter {
public:
    PagePainter(QPainter& painter, double fontScale)
        : painter_(painter), fontScale_(fontScale), shapes_(fontScale, painter.device())
    {
    }
    // doc gives the fonts the page uses.
    void paint(const Document& doc, const Page& page);

private:
    void drawText(const Document& doc, const Prim& prim);

    QPainter& painter_;
    double fontScale_;
    std::vector<QFont> fonts_;
    TextShapes shapes_;
};

// Draws one page of the document.
void PaintPage(QPainter& painter, const Document& doc, int page, double fontScale);

// Sets the painter up for a device (points as units) and answers the font
// scale to pass to PaintPage.
double PreparePainter(QPainter& painter, QPaintDevice& device);

// One page drawn on white at dpi dots per inch.
QImage RenderPage(const Document& doc, int page, double dpi);
QImage RenderPage(const Document& doc, const Page& page, double dpi);

// Draws pages onto a paged device (a PDF writer or a printer) one after
// another as they come. Throws ReportError when the device cannot be drawn
// on.
// The painter could not start on the device: a printer that is not there
// or refuses the job, a file that cannot be written.
class OutputNotStarted : public ReportError {
public:
    using ReportError::ReportError;
};

class PageDrawer {
public:
    explicit PageDrawer(QPagedPaintDevice& device);
    // Draws on the current page.
    void draw(const Document& doc, const Page& page);
    void newPage();
    void end();

private:
    QPagedPaintDevice& device_;
    QPainter painter_;
    std::optional<PagePainter> pages_;
};

// Draws every page onto a paged device (a PDF writer or a printer), the
// whole document copies times. The painter must not be active.
void PaintDocument(QPagedPaintDevice& device, const Document& doc, int copies = 1);

// A PDF writer for the file, set up for pages of that size in points.
// Throws ReportError when the file cannot be written.
std::unique_ptr<QPdfWriter> OpenPdf(const QString& path, const QSizeF& pageSize, const QString& title = {});

// Writes the document as a PDF file, replacing any file of that name.
// Throws ReportError when the file cannot be written.
void WritePdf(const Document& doc, const QString& path, const QString& title = {});

} // namespace oe::report
