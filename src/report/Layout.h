#pragma once
// Laying a definition out over its rows: the pages of a report as lists of
// things to draw, in points from the page's top left.
#include "db/Failure.h"
#include "report/Definition.h"
#include "report/Table.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <functional>
#include <memory>
#include <vector>

namespace oe::report {

// A failure of the engine while a report is laid out or drawn: a field the
// rows lack, a formula that cannot be worked out, a value a barcode cannot
// show, a file that cannot be written.
class ReportError : public Failure {
public:
    using Failure::Failure;
};

struct ChartData {
    QString kind;        // bar, line or pie
    QString title;
    QStringList categories;
    std::vector<std::pair<QString, std::vector<double>>> series;
};

struct Prim {
    enum class Type : quint8 { Text, Line, Rect, Image, Bars, Chart };
    Type type = Type::Text;
    bool pageNumber = false;  // text holds {Page} and {Pages} until the end
    quint16 font = 0;
    int flags = 0;            // Qt alignment and wrapping flags of a text
    QRectF r;
    QString text;
    double pen = 0.5;
    QColor fill;
    std::shared_ptr<const QImage> image;
    std::shared_ptr<const std::vector<int>> bars;  // bar and space widths, bar first
    std::shared_ptr<const ChartData> chart;
};

struct Page {
    std::vector<Prim> prims;
};

// A detail line of the main rows that was printed, with the value of each
// formula of the detail sections, in the order DetailCalcs gives them (null
// where the formula was left out of the line).
struct DetailLine {
    int row = 0;
    QVariantList calc;
};

struct Document {
    QSizeF pageSize;
    std::vector<DetailLine> details;
    std::vector<FontSpec> fonts;
    std::vector<Page> pages;
    // The texts of a page, one line per row of texts from the top, the
    // texts of one row joined by two blanks.
    QString pageText(int page) const;
    QStringList pageTexts() const;
    // The rows of texts of a page (for the spreadsheet and tests).
    std::vector<QStringList> pageRows(int page) const;
};

// The Qt font of a definition's font, its size times scale. Layouts
// measure with scale 1; a painter whose units are points needs 72 over its
// device's dots per inch.
QFont ToQFont(const FontSpec& f, double scale = 1);

// The formula elements of a body's detail sections, in order.
std::vector<const Element*> DetailCalcs(const Body& b);

// Lays the definition out whole, every page kept; sub is the subreport's
// rows (null when none were bound). Throws ReportError.
Document Layout(const Definition& d, const Table& main, const Table* sub);

// Takes each page as soon as it is laid out, numbered from 0; last says no
// page follows. doc holds the page size and the fonts the pages so far use
// (not the pages). The page may be emptied; it is dropped afterwards.
using PageSink = std::function<void(const Document& doc, Page& page, int index, bool last)>;

// Lays the definition out page by page, each page handed to sink and then
// dropped, so a long report never lies in memory whole. Where a page number
// shows the count of pages, a first pass counts them without laying out
// anything to draw. Keeps the detail lines in details when given. Answers
// the number of pages. Throws ReportError.
int LayoutPages(const Definition& d, const Table& main, const Table* sub, const PageSink& sink,
                std::vector<DetailLine>* details = nullptr);

// The number of pages alone: where the pages break, with only the texts
// that grow worked out.
int CountPages(const Definition& d, const Table& main, const Table* sub);

} // namespace oe::report
