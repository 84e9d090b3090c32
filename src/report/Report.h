#pragma once
// A report object: one run of a definition with its bound rows and what the
// procedure set on it (texts, suppressions, section properties, formulas).
// It lays itself out, draws, exports and can be inspected without drawing.
#include "report/Definition.h"
#include "report/Layout.h"
#include "report/Table.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QVariantMap>
#include <map>
#include <memory>
#include <optional>

namespace oe::report {

// What a run holds, for tests and for the checks of definitions.
struct Inspection {
    QString definition;
    Table rows;
    std::optional<Table> subreportRows;
    std::map<QString, QString> texts;       // text element -> text set
    std::map<QString, bool> suppressed;     // element or section -> state set
    std::map<QString, std::map<SectionFlag, bool>> sectionFlags;
    std::map<int, QString> formulas;        // every formula's text now, by number
    std::map<int, QString> formulasSet;     // those the procedure replaced
    QStringList pages;                      // the text of each page
};

class Report {
public:
    explicit Report(std::shared_ptr<const Definition> definition);
    // A new report object of a named definition of the library.
    static std::shared_ptr<Report> create(const QString& definitionName);

    const Definition& definition() const { return d_; }
    QString name() const { return d_.name; }

    // Gives the main table its rows (copied: the result may be closed).
    void bind(Table rows);
    // Gives the subreport of that name its rows.
    void bindSubreport(const QString& subreportName, Table rows);
    const Table& rows() const { return main_; }
    const Table* subreportRows() const { return sub_ ? &*sub_ : nullptr; }

    // Replaces the text of the named text element.
    void setText(const QString& element, const QString& text);
    QString text(const QString& element) const;
    // Leaves the named element or section out (true) or shows it (false).
    void setSuppressed(const QString& elementOrSection, bool suppressed);
    bool isSuppressed(const QString& elementOrSection) const;
    void setSectionFlag(const QString& section, SectionFlag flag, bool on);
    // The section's second on/off property: the one its definition names.
    void setSecond(const QString& section, bool on);
    bool second(const QString& section) const;
    // Replaces formula number n (1-based).
    void setFormula(int n, const QString& text);
    QString formula(int n) const;

    // Every page laid out and kept until something changes: for inspecting
    // a report of moderate length. Drawing, printing and exporting lay the
    // report out page by page instead.
    const Document& document() const;
    // Counted without laying the pages out for drawing (kept until
    // something changes).
    int pageCount() const;
    // Lays the report out page by page, each page handed to sink and then
    // dropped; the detail lines go to details when given.
    void layOut(const PageSink& sink, std::vector<DetailLine>* details = nullptr) const;
    // Page index (from 0) drawn on white at dpi dots per inch, for the
    // preview. Pages are laid out on demand, a few around the one asked for.
    QImage renderPage(int page, double dpi) const;
    // The detail lines printed, without keeping the pages.
    std::vector<DetailLine> detailLines() const;
    // Every page onto a paged device, the whole report copies times.
    void paint(QPagedPaintDevice& device, int copies = 1) const;
    Inspection inspect(bool withPages = true) const;

    void exportPdf(const QString& path) const;
    // The rows as a workbook: a heading row of captions, then one row per
    // detail line shown, in the order of the list's columns (or of the
    // detail fields of a banded layout).
    void exportSpreadsheet(const QString& path) const;

    // Printer settings chosen in a set-up dialog for the next print.
    QVariantMap printSettings;

private:
    Section* section(const QString& name);
    const Section* section(const QString& name) const;
    Element* element(const QString& name);
    const Element* element(const QString& name) const;
    void changed();
    void check() const;

    Definition d_;
    Table main_;
    std::optional<Table> sub_;
    std::map<QString, QString> textsSet_;
    std::map<QString, bool> suppressedSet_;
    std::map<QString, std::map<SectionFlag, bool>> flagsSet_;
    std::map<int, QString> formulasSet_;
    mutable std::shared_ptr<Document> doc_;
    mutable std::optional<int> pageCount_;
    // The pages the preview laid out last, from page first.
    struct Window {
        int first = 0;
        Document doc;
    };
    mutable std::shared_ptr<Window> window_;
};

} // namespace oe::report
