/*
 * A report run holds its own copy of a definition, applies the procedure's texts, suppressions,
 * section flags and formulas to that copy, and records each setting in a map so inspect() can
 * report it. Every setter ends in changed(), which drops the kept document, page count and preview
 * window, so the next read lays the report out again. Pages come from one of three paths:
 * document() keeps them all, layOut streams them to a sink, and renderPage keeps a window around
 * one page. paint and exportPdf run layOut on a worker thread through LayOutAhead, so layout
 * overlaps drawing or writing.
 */
#include "report/Report.h"

#include "report/Formula.h"
#include "report/Library.h"
#include "report/Paint.h"
#include "report/PdfWriter.h"
#include "report/Spreadsheet.h"

#include <QFile>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace oe::report {

namespace {

// Raised in the laying-out thread when the drawing stopped early.
struct DrawingStopped {};

// Lays the report out on a thread of its own while the calling thread hands
// the pages laid out so far to sink, at most a few pages ahead: a long
// report's layout and its drawing no longer take turns.
void LayOutAhead(const std::function<void(const PageSink&)>& layOut, const PageSink& sink)
{
    // The queue holds at most four pages: the worker blocks once four are waiting, so memory stays
    // at a few pages however long the report is.
    constexpr size_t kAhead = 4;
    struct Handed {
        Document shell;  // the page size and the fonts, without pages
        Page page;
        int index = 0;
        bool last = false;
    };
    std::mutex m;
    std::condition_variable changed;
    std::deque<Handed> pages;
    bool done = false, stop = false;
    std::exception_ptr error;
    std::thread worker([&] {
        try {
            layOut([&](const Document& doc, Page& page, int index, bool last) {
                Handed h;
                // Only the page size and the fonts go into the shell. The page itself is moved
                // out, so from here on the sink owns its contents.
                h.shell.pageSize = doc.pageSize;
                h.shell.fonts = doc.fonts;
                h.page = std::move(page);
                h.index = index;
                h.last = last;
                std::unique_lock lock(m);
                // The worker waits here while the queue is full. If the consumer fails it sets
                // stop, which wakes this wait so the worker cannot block forever.
                changed.wait(lock, [&] { return stop || pages.size() < kAhead; });
                // Throwing DrawingStopped unwinds out of layOut and ends the layout early. It is
                // caught below and not kept as an error.
                if (stop)
                    throw DrawingStopped{};
                pages.push_back(std::move(h));
                changed.notify_all();
            });
        } catch (const DrawingStopped&) {
        } catch (...) {
            // Any other layout failure is stored here and rethrown on the calling thread after the
            // join, because an exception cannot leave the std::thread.
            std::lock_guard lock(m);
            error = std::current_exception();
        }
        // done is set on every path, including failure and stop, so the consumer's wait below
        // always ends.
        std::lock_guard lock(m);
        done = true;
        changed.notify_all();
    });
    try {
        for (;;) {
            Handed h;
            {
                std::unique_lock lock(m);
                // The loop breaks only when the queue is empty and the worker is done, so pages
                // queued before the worker finished are still handed out.
                changed.wait(lock, [&] { return !pages.empty() || done; });
                if (pages.empty())
                    break;
                h = std::move(pages.front());
                pages.pop_front();
                // Wakes the worker, which may be waiting for a free slot.
                changed.notify_all();
            }
            // The sink runs outside the lock, so the worker can lay out the next page meanwhile.
            sink(h.shell, h.page, h.index, h.last);
        }
    } catch (...) {
        {
            // When the sink throws, the worker is stopped and joined before rethrowing. A joinable
            // std::thread must not be destroyed, and the worker still refers to this function's
            // locals.
            std::lock_guard lock(m);
            stop = true;
            changed.notify_all();
        }
        worker.join();
        throw;
    }
    worker.join();
    // A layout error is raised only after every queued page has reached the sink. If the sink
    // itself threw, the catch above rethrew that and this point is not reached.
    if (error)
        std::rethrow_exception(error);
}

} // namespace


// d_ is a copy of the shared definition, so the setters change this run only.
Report::Report(std::shared_ptr<const Definition> definition) : d_(*definition) {}

std::shared_ptr<Report> Report::create(const QString& definitionName)
{
    return std::make_shared<Report>(Library::instance().definition(definitionName));
}

void Report::bind(Table rows)
{
    main_ = std::move(rows);
    changed();
}

void Report::bindSubreport(const QString& subreportName, Table rows)
{
    // A definition has at most one subreport, matched case-insensitively. Binding again replaces
    // the earlier rows.
    if (!d_.subreport || d_.subreport->name.compare(subreportName, Qt::CaseInsensitive) != 0)
        throw ReportError(QStringLiteral("The report %1 has no subreport named \"%2\".").arg(d_.name, subreportName));
    sub_ = std::move(rows);
    changed();
}

Section* Report::section(const QString& name)
{
    // Main sections are searched first, so a main section shadows a subreport section with the
    // same name.
    for (Section& s : d_.main.sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    if (d_.subreport)
        for (Section& s : d_.subreport->body.sections)
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
    return nullptr;
}

// The const overload reuses the non-const one and only reads through the result.
const Section* Report::section(const QString& name) const { return const_cast<Report*>(this)->section(name); }

Element* Report::element(const QString& name)
{
    auto inBody = [&](Body& b) -> Element* {
        for (Section& s : b.sections)
            for (Element& e : s.elements)
                if (!e.name.isEmpty() && e.name.compare(name, Qt::CaseInsensitive) == 0)
                    return &e;
        return nullptr;
    };
    if (Element* e = inBody(d_.main))
        return e;
    if (d_.subreport)
        return inBody(d_.subreport->body);
    return nullptr;
}

const Element* Report::element(const QString& name) const { return const_cast<Report*>(this)->element(name); }

void Report::setText(const QString& name, const QString& text)
{
    Element* e = element(name);
    if (!e || e->kind != Kind::Text)
        throw ReportError(QStringLiteral("The report %1 has no text element named \"%2\".").arg(d_.name, name));
    e->text = text;
    // The map is keyed by the element's own name rather than the argument, so different casings of
    // one name share one entry.
    textsSet_[e->name] = text;
    changed();
}

QString Report::text(const QString& name) const
{
    const Element* e = element(name);
    return e && e->kind == Kind::Text ? e->text : QString();
}

void Report::setSuppressed(const QString& name, bool suppressed)
{
    // Sections are looked up before elements, so a name shared by a section and an element
    // suppresses the section.
    if (Section* s = section(name)) {
        s->suppressed = suppressed;
        suppressedSet_[s->name] = suppressed;
    } else if (Element* e = element(name)) {
        e->suppressed = suppressed;
        suppressedSet_[e->name] = suppressed;
    } else {
        throw ReportError(QStringLiteral("The report %1 has no element or section named \"%2\".").arg(d_.name, name));
    }
    changed();
}

bool Report::isSuppressed(const QString& name) const
{
    if (const Section* s = section(name))
        return s->suppressed;
    if (const Element* e = element(name))
        return e->suppressed;
    // An unknown name gives false here, whereas setSuppressed throws.
    return false;
}

void Report::setSectionFlag(const QString& name, SectionFlag flag, bool on)
{
    Section* s = section(name);
    if (!s)
        throw ReportError(QStringLiteral("The report %1 has no section named \"%2\".").arg(d_.name, name));
    s->setFlag(flag, on);
    flagsSet_[s->name][flag] = on;
    changed();
}

void Report::setSecond(const QString& name, bool on)
{
    const Section* s = section(name);
    if (!s)
        throw ReportError(QStringLiteral("The report %1 has no section named \"%2\".").arg(d_.name, name));
    // The section's second field says which flag is meant. Delegating to setSectionFlag also
    // records it in flagsSet_ and drops the caches.
    setSectionFlag(name, s->second, on);
}

bool Report::second(const QString& name) const
{
    const Section* s = section(name);
    return s && s->flag(s->second);
}

void Report::setFormula(int n, const QString& text)
{
    // n is 1-based: with three formulas, 1 to 3 are accepted and stored at index n-1.
    if (n < 1 || n > int(d_.formulas.size()))
        throw ReportError(QStringLiteral("The report %1 has no formula number %2.").arg(d_.name).arg(n));
    Expr e;
    try {
        e = Expr::parse(text);
    } catch (const FormulaError& err) {
        throw ReportError(QStringLiteral("Formula %1 of %2 is not valid: %3").arg(n).arg(d_.name, err.text()));
    }
    // Every @reference must name a defined formula, and the formula must not reach itself. The
    // text is stored only after all checks pass, so a rejected formula keeps its old text.
    for (const QString& r : e.formulaRefs())
        if (!d_.formula(r))
            throw ReportError(QStringLiteral("Formula %1 of %2 reads the formula @%3, which is not defined.").arg(n).arg(d_.name, r));
    if (FormulaReadsItself(d_, d_.formulas[size_t(n - 1)].name, e.formulaRefs()))
        throw ReportError(QStringLiteral("Formula %1 of %2 would read itself.").arg(n).arg(d_.name));
    d_.formulas[size_t(n - 1)].text = text;
    formulasSet_[n] = text;
    changed();
}

QString Report::formula(int n) const
{
    const FormulaDef* f = d_.formula(n);
    return f ? f->text : QString();
}

void Report::changed()
{
    doc_.reset();
    pageCount_.reset();
    window_.reset();
}

void Report::check() const
{
    // Subreport columns are passed only when subreport rows are bound; otherwise CheckColumns gets
    // nullopt.
    const std::optional<QStringList> subCols = sub_ ? std::optional<QStringList>(sub_->columns()) : std::nullopt;
    const QStringList problems = CheckColumns(d_, main_.columns(), subCols);
    if (!problems.isEmpty())
        throw ReportError(problems.join('\n'));
}

const Document& Report::document() const
{
    if (!doc_) {
        check();
        // The document is held in a mutable member, so even a const report is laid out once until
        // changed().
        doc_ = std::make_shared<Document>(Layout(d_, main_, sub_ ? &*sub_ : nullptr));
    }
    return *doc_;
}

int Report::pageCount() const
{
    // When a full document is kept, its page count is used and no counting pass runs.
    if (doc_)
        return int(doc_->pages.size());
    if (!pageCount_) {
        check();
        pageCount_ = CountPages(d_, main_, sub_ ? &*sub_ : nullptr);
    }
    return *pageCount_;
}

void Report::layOut(const PageSink& sink, std::vector<DetailLine>* details) const
{
    if (doc_) {
        if (details)
            *details = doc_->details;
        for (const Page& p : doc_->pages) {
            // Each page is copied because the sink may move or clear it, and the kept document
            // must stay whole. The index comes from the pointer's offset into pages, and last is
            // the comparison with back().
            Page copy = p;
            sink(*doc_, copy, int(&p - doc_->pages.data()), &p == &doc_->pages.back());
        }
        return;
    }
    check();
    // A streamed layout records the count, so a later pageCount() skips its own pass. It does not
    // keep the pages.
    const int n = LayoutPages(d_, main_, sub_ ? &*sub_ : nullptr, sink, details);
    pageCount_ = n;
}

QImage Report::renderPage(int page, double dpi) const
{
    if (doc_)
        return RenderPage(*doc_, page, dpi);
    const auto held = [&] {
        // The window holds pages first through first + size - 1.
        return window_ && page >= window_->first && page < window_->first + int(window_->doc.pages.size());
    };
    if (!held()) {
        // A few pages either side, for paging back and forth.
        auto w = std::make_shared<Window>();
        // For page 10 the window runs from page 6 to page 22, and for page 2 from page 0, as far
        // as the report reaches.
        w->first = std::max(0, page - 4);
        const int last = page + 12;
        // The whole report is laid out, but pages outside the window are dropped on arrival.
        layOut([&](const Document& doc, Page& p, int index, bool) {
            if (index < w->first || index > last)
                return;
            w->doc.pageSize = doc.pageSize;
            w->doc.fonts = doc.fonts;
            w->doc.pages.push_back(std::move(p));
        });
        window_ = std::move(w);
        // A page past the report's end is still not held after layout, so a blank Page is rendered
        // instead.
        if (!held())
            return RenderPage(window_->doc, Page(), dpi);
    }
    return RenderPage(window_->doc, page - window_->first, dpi);
}

std::vector<DetailLine> Report::detailLines() const
{
    std::vector<DetailLine> out;
    // The sink ignores every page; only the detail lines are collected.
    layOut([](const Document&, Page&, int, bool) {}, &out);
    return out;
}

void Report::paint(QPagedPaintDevice& device, int copies) const
{
    PageDrawer drawer(device);
    for (int c = 0; c < copies; ++c) {
        // A page is finished on the device as soon as it is drawn, its
        // texts let go first; the next pages are laid out meanwhile.
        if (c > 0)
            drawer.newPage();
        LayOutAhead([&](const PageSink& sink) { layOut(sink); },
                    [&](const Document& doc, Page& page, int, bool last) {
                        drawer.draw(doc, page);
                        page.prims.clear();
                        if (!last)
                            drawer.newPage();
                    });
    }
    drawer.end();
}

Inspection Report::inspect(bool withPages) const
{
    Inspection i;
    i.definition = d_.name;
    i.rows = main_;
    i.subreportRows = sub_;
    i.texts = textsSet_;
    i.suppressed = suppressedSet_;
    i.sectionFlags = flagsSet_;
    for (const FormulaDef& f : d_.formulas)
        i.formulas[f.number] = f.text;
    i.formulasSet = formulasSet_;
    if (withPages) {
        if (doc_)
            i.pages = doc_->pageTexts();
        else
            layOut([&](const Document&, Page& page, int, bool) {
                // Each page is wrapped in a one-page Document so pageText can be reused; the page
                // is moved in, not copied.
                Document one;
                one.pages.push_back(std::move(page));
                i.pages << one.pageText(0);
            });
    }
    return i;
}

namespace {

// Elements are checked whatever their suppressed state, so a definition with a suppressed chart
// still takes the QPdfWriter path.
bool DrawsChart(const Body& b)
{
    for (const Section& s : b.sections)
        for (const Element& e : s.elements)
            if (e.kind == Kind::Chart)
                return true;
    return false;
}

} // namespace

void Report::exportPdf(const QString& path) const
{
    // Charts are drawn by Qt Charts through a QPainter: a report whose
    // definition can show one is drawn through QPdfWriter, decided before
    // its layout so that no page is laid out or drawn twice.
    const bool charts = DrawsChart(d_.main) || (d_.subreport && DrawsChart(d_.subreport->body));
    // A kept document without charts is written whole, without laying anything out again.
    if (doc_ && !charts) {
        WritePdf(*doc_, path, d_.name);
        return;
    }
    // check only runs when a fresh layout follows.
    if (!doc_)
        check();
    if (charts) {
        auto writer = OpenPdf(path, d_.pageSize, d_.name);
        try {
            if (doc_)
                PaintDocument(*writer, *doc_);
            else
                paint(*writer);
        } catch (...) {
            // No half-written file is left behind.
            writer.reset();
            // The writer is reset first so the file is closed before it is removed.
            QFile::remove(path);
            throw;
        }
        return;
    }
    // The writer removes its file unless it is finished.
    PdfWriter writer(path, d_.pageSize, d_.name);
    LayOutAhead([&](const PageSink& sink) { layOut(sink); },
                [&](const Document& doc, Page& page, int, bool) { writer.write(doc, page); });
    // finish runs only after every page was written. If layout or writing throws, it is skipped.
    writer.finish();
}

void Report::exportSpreadsheet(const QString& path) const { WriteSpreadsheet(*this, path); }

} // namespace oe::report
