/*
 * Turns a report definition and its rows into pages of positioned primitives. Layouter starts a
 * BodyRun over all main rows and a Flow; the run walks the rows, emitting report, group, detail
 * and footer sections as Bands. It evaluates formulas through RowScope and measures growing texts
 * with Fonts, while Flow stacks the bands down pages, adds page headers and footers and hands each
 * finished page to a sink. A subreport element starts a nested BodyRun on the same Flow under its
 * main row. When a page count is shown, LayoutPages first runs a measuring pass that only finds
 * page breaks, sharing TextWidths with the pass that follows.
 */
#include "report/Layout.h"

#include "app/MainMod.h"
#include "report/Barcode.h"
#include "report/FileName.h"
#include "report/Formula.h"
#include "report/Mask.h"

#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>

namespace oe::report {

namespace {

// The widths of texts a font measured, by the font's key, kept for as long
// as one layout runs: the page-count pass and the pass that lays the pages
// out measure the same texts, and names and descriptions repeat down a
// long report.
struct TextWidths {
    // Keyed by the text key that Fonts::index builds, not by font index, so the Fonts of a second
    // Layouter finds the widths the first pass measured.
    std::unordered_map<QString, QHash<QString, double>> byFont;
    // The heights of wrapped texts, by the font's key and the box's width.
    std::unordered_map<QString, QHash<QString, double>> wrapped;
    // Texts measured since the caches were last emptied; Fonts::forget empties them all once this
    // passes 200000.
    qsizetype held = 0;
};

// Fonts of a document, measured at 72 dots per inch so that their
// measures are in points.
class Fonts {
public:
    // specs is the document's font list, which index appends to; widths must outlive this object,
    // since its hashes are held by pointer.
    Fonts(std::vector<FontSpec>& specs, TextWidths* widths) : specs_(specs), widths_(widths)
    {
        // A 1x1 image serves only as the paint device the metrics are taken against.
        device_ = QImage(1, 1, QImage::Format_RGB32);
        // 72 dots per inch is 72 / 0.0254, about 2834.6, rounded to 2835 dots per meter, so one
        // dot is one point.
        device_.setDotsPerMeterX(int(std::lround(72 / 0.0254)));
        device_.setDotsPerMeterY(int(std::lround(72 / 0.0254)));
    }
    quint16 index(const FontSpec& f)
    {
        // Family, size and then the three style flags written one after another make the key, so
        // equal specs share one index.
        const QString key = QStringLiteral("%1|%2|%3%4%5").arg(f.family).arg(f.size).arg(f.bold).arg(f.italic).arg(f.underline);
        auto it = byKey_.find(key);
        if (it != byKey_.end())
            return it->second;
        // A new font is appended to the document's list, so its index is its place there.
        specs_.push_back(f);
        const auto i = quint16(specs_.size() - 1);
        byKey_[key] = i;
        // References to unordered_map values stay valid when the map rehashes, so this pointer
        // stays usable as other fonts are added; forget clears the hashes but never removes them.
        widthsOf_.push_back(&widths_->byFont[key]);
        return i;
    }
    // The width of a one-line text, as metrics(i).horizontalAdvance gives it.
    double advance(quint16 i, const QString& text)
    {
        QHash<QString, double>& known = *widthsOf_[i];
        auto it = known.constFind(text);
        if (it != known.cend())
            return *it;
        // Counting happens before the insert: if forget empties the caches, known is emptied too
        // and the new width is still stored in it.
        forget();
        return *known.insert(text, metrics(i).horizontalAdvance(text));
    }
    // The texts of font i wrapped in a box `width` wide with flags: their
    // heights, for wrappedHeight.
    QHash<QString, double>* wrapping(quint16 i, double width, int flags)
    {
        QString key;
        // The font's key is found by scanning byKey_ for its index, since only the index is at
        // hand.
        for (const auto& [k, index] : byKey_)
            if (index == i)
                key = k;
        // The width with 17 significant digits and the flags extend the font key, so boxes of
        // another width or alignment keep their own heights.
        return &widths_->wrapped[key + u'|' + QString::number(width, 'g', 17) + u'|' + QString::number(flags)];
    }
    // The height of a text wrapped as wrapping(i, width, flags) describes,
    // as metrics(i).boundingRect gives it.
    double wrappedHeight(QHash<QString, double>& known, quint16 i, double width, int flags, const QString& text)
    {
        auto it = known.constFind(text);
        if (it != known.cend())
            return *it;
        forget();
        // A box 1e6 points tall lets the wrap grow without a limit; only the height of the
        // bounding rect is kept.
        return *known.insert(text, metrics(i).boundingRect(QRectF(0, 0, width, 1e6), flags, text).height());
    }
    const QFontMetricsF& metrics(quint16 i)
    {
        // Metrics are built on a font's first use and kept in a unique_ptr, so the reference
        // returned stays valid as more fonts are measured.
        auto it = metrics_.find(i);
        if (it == metrics_.end())
            it = metrics_.emplace(i, std::make_unique<QFontMetricsF>(ToQFont(specs_[i]), &device_)).first;
        return *it->second;
    }

private:
    // Counts a text measured; a report of mostly distinct texts measures
    // them anew past a bound.
    void forget()
    {
        // The count is raised first, so the 200001st measurement empties every cache; held then
        // restarts at 1 for the text about to be stored.
        if (++widths_->held <= 200000)
            return;
        for (auto& [key, w] : widths_->byFont)
            w.clear();
        for (auto& [key, h] : widths_->wrapped)
            h.clear();
        widths_->held = 1;
    }

    std::vector<FontSpec>& specs_;
    TextWidths* widths_;
    // Filled in step with specs_ by index; each entry points into widths_->byFont.
    std::vector<QHash<QString, double>*> widthsOf_;  // by font index
    std::map<QString, quint16> byKey_;
    std::map<quint16, std::unique_ptr<QFontMetricsF>> metrics_;
    QImage device_;
};

// Every alignment stays top-aligned; a value outside the three cases falls back to left.
int alignFlags(Align a)
{
    switch (a) {
    case Align::Left: return Qt::AlignLeft | Qt::AlignTop;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Right: return Qt::AlignRight | Qt::AlignTop;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// Fills {Page} and {Pages} in the page-number texts of one page; clearing pageNumber keeps a later
// call from touching text already filled.
void NumberPage(Page& page, int number, int total)
{
    for (Prim& prim : page.prims) {
        if (!prim.pageNumber)
            continue;
        prim.text.replace(QStringLiteral("{Page}"), QString::number(number));
        prim.text.replace(QStringLiteral("{Pages}"), QString::number(total));
        prim.pageNumber = false;
    }
}

// One section laid out in its own coordinates: its prims are relative to the band's top-left until
// Flow::put moves them onto the page.
struct Band {
    int pos = -1;  // the main row it was laid out for; -1 for none
    double x = 0;
    double height = 0;
    std::vector<Prim> prims;
    // These three flags are copied from the section; Flow::place acts on them.
    bool newPageBefore = false;
    bool newPageAfter = false;
    bool keepWithNext = false;
};

// Places bands down the pages, with page headers and footers, and hands
// each page on as soon as it is complete.
class Flow {
public:
    // total is the page count when it is known beforehand (-1 when not);
    // the page numbers are then filled in as each page is finished.
    Flow(const Document& doc, const Definition& d, const PageSink& sink, int total)
        : doc_(doc), d_(d), sink_(sink), total_(total)
    {
    }

    // A page's header and footer for the main row at its top and the last
    // main row placed on it.
    std::function<std::vector<Band>(int pos)> pageHeader;
    std::function<std::vector<Band>(int pos)> pageFooter;
    // The height kept free at the bottom of every page for the footer; bottom() leaves it out of
    // the room for bands.
    double footerHeight = 0;

    // The first page opens without a header, which comes after the report header through
    // headerAfterReportHeader.
    void start() { newPage(false, -1); }

    // Places the page header on the first page after the report header,
    // unless the report header ends its page. A report header kept with the
    // next band still comes first.
    void headerAfterReportHeader(int pos)
    {
        // Placing held bands first puts a report header kept with the next band above the page
        // header; this may itself open a page that already got its header.
        flushHeld();
        // breakPending_ means the report header asked for a new page after it, so the next place()
        // opens that page and puts the header on it.
        if (!breakPending_ && !headerPlaced_)
            placeHeader(pos);
    }

    // A band kept with the next waits for it; the two go onto a new page
    // together when they do not fit.
    void place(Band b)
    {
        // A break asked for by the previous band's newPageAfter is taken only when another band
        // arrives, so a report ending on such a band gets no empty last page.
        if (breakPending_) {
            breakPending_ = false;
            flushHeld();
            newPage(true, b.pos);
        }
        // A new page before the band takes the bands kept with it along.
        if (b.newPageBefore && !atTop_)
            newPage(true, held_.empty() ? b.pos : held_.front().pos);
        // The atTop_ check above keeps a new-page-before band that already starts a page from
        // leaving an empty page behind.
        const bool keep = b.keepWithNext;
        const bool after = b.newPageAfter;
        // Every band passes through held_; one not kept with the next is flushed at once together
        // with any bands kept with it.
        held_.push_back(std::move(b));
        if (keep)
            return;
        flushHeld();
        if (after)
            breakPending_ = true;
    }

    // Answers the number of pages.
    int finish()
    {
        // Bands still held because the last one was kept with a next that never came are placed
        // here.
        flushHeld();
        // last=true tells the sink this is the final page.
        finishPage(true);
        return count_;
    }

private:
    double top() const { return d_.margins.top(); }
    // The lowest y bands may reach: the page height less the bottom margin and the footer's
    // reserved room.
    double bottom() const { return d_.pageSize.height() - d_.margins.bottom() - footerHeight; }

    void flushHeld()
    {
        if (held_.empty())
            return;
        double total = 0;
        for (const Band& h : held_)
            total += h.height;
        // The 0.01-point tolerance absorbs rounding; at the top of a page the bands are placed
        // even if they overflow, since a new page would give no more room.
        if (y_ + total > bottom() + 0.01 && !atTop_)
            newPage(true, held_.front().pos);
        for (Band& h : held_) {
            // lastPos_ keeps the main row of the last band placed, which the page footer is built
            // for.
            lastPos_ = h.pos;
            put(h);
        }
        held_.clear();
    }

    void put(Band& b)
    {
        // Band prims are shifted by the left margin plus the band's own x, a subreport's offset,
        // and by the current y.
        const double dx = d_.margins.left() + b.x;
        for (Prim& p : b.prims) {
            p.r.translate(dx, y_);
            page_.prims.push_back(std::move(p));
        }
        y_ += b.height;
        atTop_ = false;
    }

    void placeHeader(int pos)
    {
        // Marked placed even without a header function, so headerAfterReportHeader does not try
        // again.
        headerPlaced_ = true;
        if (!pageHeader)
            return;
        for (Band& b : pageHeader(pos))
            put(b);
        // Resetting atTop_ after the header makes the first band below it count as starting the
        // page: a band too tall is placed here instead of opening page after page.
        atTop_ = true;
    }

    void finishPage() { finishPage(false); }

    void finishPage(bool last)
    {
        if (!open_)
            return;
        if (pageFooter) {
            // The footer always starts at bottom(), the reserved room, however far the bands above
            // reached.
            y_ = bottom();
            for (Band& b : pageFooter(lastPos_))
                put(b);
        }
        // total_ is -1 for Layout, which numbers all pages afterwards; otherwise count_ is this
        // page's 1-based number.
        if (total_ >= 0)
            NumberPage(page_, count_, total_);
        open_ = false;
        // The sink gets the zero-based index and may move the page out; the prims are cleared
        // afterwards either way.
        sink_(doc_, page_, count_ - 1, last);
        page_.prims.clear();
    }

    void newPage(bool withHeader, int pos)
    {
        // finishPage does nothing before the first page, while open_ is still false.
        finishPage();
        open_ = true;
        ++count_;
        y_ = top();
        atTop_ = true;
        headerPlaced_ = false;
        if (withHeader)
            placeHeader(pos);
    }

    const Document& doc_;
    const Definition& d_;
    const PageSink& sink_;
    const int total_;
    Page page_;
    bool open_ = false;
    int count_ = 0;
    double y_ = 0;
    bool atTop_ = true;
    bool headerPlaced_ = false;
    bool breakPending_ = false;
    int lastPos_ = -1;
    std::vector<Band> held_;
};

// A parsed formula bound to one body: for each field it reads, its column (-1 when the table lacks
// it) and group level (-1 when it names no group), and for each @reference the index into the
// definition's formulas.
struct Compiled {
    Expr expr;
    std::vector<int> cols;
    std::vector<int> levels;
    std::vector<int> formulas;
};

// What each element needs per row, worked out once in the BodyRun constructor: font index, mask,
// field column, compiled formula and hide condition, chart columns and the wrap cache.
struct ElemInfo {
    quint16 font = 0;
    Mask mask;
    int col = -1;
    const Compiled* expr = nullptr;
    const Compiled* hide = nullptr;
    std::vector<int> valueCols;
    int seriesCol = -1;
    QHash<QString, double>* wrapped = nullptr;  // a growing text's heights when wrapped
};

class Layouter;

// One table of rows laid out through one body: the main report, or the
// subreport under one main row.
class BodyRun {
public:
    // A subreport's run lays its rows out under the main row mainPos.
    BodyRun(Layouter& l, const Body& body, const Table& table, std::vector<int> rows, double x, bool sub, int mainPos = -1);

    void run(Flow& flow);
    std::vector<Band> areaBands(Area area, int pos);
    QVariant aggregate(Expr::Op op, int col, int level, int pos);
    QVariant evalFormula(int formulaIndex, int pos);
    QVariant eval(const Compiled& c, int pos);
    const Table& table() const { return table_; }
    // Positions outside the rows give -1, as for the headers of a report with no rows.
    int rowAt(int pos) const { return pos >= 0 && pos < int(rows_.size()) ? rows_[size_t(pos)] : -1; }

private:
    friend class RowScope;
    const Compiled* compile(const QString& text);
    int levelOf(const QString& name) const;
    void emitSection(Flow& flow, const Section& s, int sectionIndex, int pos);
    std::optional<Band> band(const Section& s, int sectionIndex, int pos, std::vector<const Element*>* subreports,
                             QVariantList* calcValues = nullptr);
    std::shared_ptr<const ChartData> chart(const Element& e, const ElemInfo& info, const Section& s, int pos);
    std::shared_ptr<const QImage> picture(const Element& e, const ElemInfo& info, int pos);

    Layouter& l_;
    const Body& body_;
    const Table& table_;
    std::vector<int> rows_;
    double x_;
    bool sub_;
    int mainPos_;
    // groupStart_[L][p] is the first position and groupEnd_[L][p] one past the last of the level-L
    // group holding position p.
    std::vector<std::vector<int>> groupStart_, groupEnd_;
    std::vector<std::vector<ElemInfo>> info_;
    std::vector<const Compiled*> sectionHide_;
    std::vector<int> detailCalcFirst_;  // per section: the place of its first formula in DetailLine::calc
    int detailCalcCount_ = 0;
    std::vector<const Compiled*> groupHide_;
    // Owns every Compiled; byText_, formulas_ and ElemInfo hold raw pointers, which stay valid
    // since each Compiled has its own allocation.
    std::vector<std::unique_ptr<Compiled>> owned_;
    std::unordered_map<QString, const Compiled*> byText_;
    std::vector<const Compiled*> formulas_;
    // Aggregate results by the packed key that aggregate() builds.
    std::unordered_map<quint64, QVariant> aggregates_;
    // How deeply evalFormula calls are nested, bounded at 32.
    int depth_ = 0;
};

// Answers one compiled formula's reads at one position, mapping the expression's field and formula
// indexes through Compiled.
class RowScope : public Scope {
public:
    RowScope(BodyRun& run, const Compiled& c, int pos) : run_(run), c_(c), pos_(pos) {}
    QVariant field(int ref) const override
    {
        // A column missing from the table is an error only when the formula actually reads it,
        // e.g. in the taken branch of an if.
        const int col = c_.cols[size_t(ref)];
        if (col < 0)
            throw ReportError(QStringLiteral("The field {%1} is not among the rows.").arg(c_.expr.fields()[size_t(ref)].text()));
        return run_.table().value(run_.rowAt(pos_), col);
    }
    QVariant aggregate(Expr::Op op, int ref, int groupRef) const override
    {
        const int col = c_.cols[size_t(ref)];
        if (col < 0)
            throw ReportError(QStringLiteral("The field {%1} is not among the rows.").arg(c_.expr.fields()[size_t(ref)].text()));
        // The group argument becomes the level that compile found for that field.
        return run_.aggregate(op, col, groupRef < 0 ? -1 : c_.levels[size_t(groupRef)], pos_);
    }
    QVariant formula(int ref) const override { return run_.evalFormula(c_.formulas[size_t(ref)], pos_); }

private:
    BodyRun& run_;
    const Compiled& c_;
    int pos_;
};

// Holds what the main run and its subreport runs share during one pass: fonts, the link index, the
// pictures and the detail lines.
class Layouter {
public:
    // The pages go to sink; doc takes the page size and the fonts, and
    // details the detail lines when given. Measuring only finds where the
    // pages break: nothing is laid out for drawing.
    Layouter(const Definition& d, const Table& main, const Table* sub, Document& doc, bool measure,
             std::vector<DetailLine>* details, TextWidths& widths)
        : d_(d), main_(main), sub_(sub), doc_(doc), fonts_(doc.fonts, &widths), measure_(measure), details_(details)
    {
    }

    // Answers the number of pages.
    int run(const PageSink& sink, int total)
    {
        doc_.pageSize = d_.pageSize;
        // Main rows are laid out in the table's own order, position i being row i.
        std::vector<int> all(size_t(main_.rowCount()));
        for (int i = 0; i < main_.rowCount(); ++i)
            all[size_t(i)] = i;
        BodyRun main(*this, d_.main, main_, std::move(all), 0, false);
        Flow flow(doc_, d_, sink, total);
        // The page header and footer come from the main body's sections at the main row given, so
        // their formulas read that row.
        flow.pageHeader = [&](int pos) { return main.areaBands(Area::PageHeader, pos); };
        flow.pageFooter = [&](int pos) { return main.areaBands(Area::PageFooter, pos); };
        // The page footer's room is kept on every page.
        for (const Section& s : d_.main.sections)
            if (s.area == Area::PageFooter && !s.suppressed)
                flow.footerHeight += s.extent();
        flow.start();
        main.run(flow);
        // finish places held bands, closes the last page and gives the count.
        return flow.finish();
    }

    bool measuring() const { return measure_; }
    bool recordsDetails() const { return details_ != nullptr; }
    const Definition& def() const { return d_; }
    Fonts& fonts() { return fonts_; }
    // The values of one detail section's formulas, from their place first
    // among those of all detail sections (count in all).
    void recordDetail(int row, int first, const QVariantList& calc, int count)
    {
        // One line per row: several detail sections of the same row fill one line, each at its own
        // offset; places not set stay null.
        if (details_->empty() || details_->back().row != row)
            details_->push_back({row, QVariantList(count)});
        QVariantList& values = details_->back().calc;
        for (int i = 0; i < calc.size(); ++i)
            values[first + i] = calc[i];
    }
    const Table* subTable() const { return sub_; }
    const std::vector<int>& subRowsFor(const Table& main, int mainRow)
    {
        // A static empty vector, since the result is returned by reference.
        static const std::vector<int> none;
        if (!sub_)
            return none;
        const auto& links = d_.subreport->links;
        // Without links every main row shows all of the subreport's rows.
        if (links.empty()) {
            // The list of all subreport rows is built once and rebuilt only if the row count
            // differs.
            if (int(allSub_.size()) != sub_->rowCount()) {
                allSub_.resize(size_t(sub_->rowCount()));
                for (int i = 0; i < sub_->rowCount(); ++i)
                    allSub_[size_t(i)] = i;
            }
            return allSub_;
        }
        // The link fields' values of a row as one key; a null links nothing.
        auto linkKey = [&](const Table& t, int row, QString Link::*field) -> std::optional<QString> {
            QString key;
            for (const Link& l : links) {
                const QVariant v = t.value(row, t.column(l.*field));
                if (v.isNull())
                    return std::nullopt;
                // ToText matches values across types, e.g. the number 7 and the text "7" give the
                // same key; the 0x1f character after each value keeps "ab","c" apart from
                // "a","bc".
                key += ToText(v) + QChar(0x1f);
            }
            return key;
        };
        // Subreport rows are indexed by key once, on first use, and serve every main row after.
        if (!linkIndexBuilt_) {
            linkIndexBuilt_ = true;
            for (int r = 0; r < sub_->rowCount(); ++r)
                if (const auto key = linkKey(*sub_, r, &Link::sub))
                    linkIndex_[*key].push_back(r);
        }
        const auto key = linkKey(main, mainRow, &Link::main);
        const auto it = key ? linkIndex_.find(*key) : linkIndex_.end();
        // A main row with a null link field or no matching key gets the empty list.
        return it == linkIndex_.end() ? none : it->second;
    }
    std::shared_ptr<const QImage> image(const QString& path)
    {
        auto it = images_.find(path);
        if (it != images_.end())
            return it->second;
        // Files that fail to load are cached as null as well, so a missing picture is tried once
        // per pass.
        auto img = std::make_shared<QImage>(path);
        std::shared_ptr<const QImage> out = img->isNull() ? nullptr : img;
        images_[path] = out;
        return out;
    }

private:
    const Definition& d_;
    const Table& main_;
    const Table* sub_;
    Document& doc_;
    Fonts fonts_;
    const bool measure_;
    std::vector<DetailLine>* details_;
    bool linkIndexBuilt_ = false;
    std::vector<int> allSub_;
    std::unordered_map<QString, std::vector<int>> linkIndex_;
    std::map<QString, std::shared_ptr<const QImage>> images_;
};

BodyRun::BodyRun(Layouter& l, const Body& body, const Table& table, std::vector<int> rows, double x, bool sub, int mainPos)
    : l_(l), body_(body), table_(table), rows_(std::move(rows)), x_(x), sub_(sub), mainPos_(mainPos)
{
    const Definition& d = l_.def();
    formulas_.assign(d.formulas.size(), nullptr);
    // Group boundaries: a group of a level breaks where its keys or those
    // of any outer level change.
    const int n = int(rows_.size());
    const int levels = int(body_.groups.size());
    groupStart_.assign(size_t(levels), std::vector<int>(size_t(n)));
    groupEnd_.assign(size_t(levels), std::vector<int>(size_t(n)));
    std::vector<std::vector<int>> keyCols{size_t(levels)};
    for (int L = 0; L < levels; ++L) {
        for (const QString& k : body_.groups[size_t(L)].keys) {
            const int c = table_.column(k);
            // Every group key must be a column; a missing one stops the layout before any row is
            // laid out.
            if (c < 0)
                throw ReportError(QStringLiteral("The group %1 reads the field \"%2\", which the rows do not carry.")
                                      .arg(body_.groups[size_t(L)].name, k));
            keyCols[size_t(L)].push_back(c);
        }
    }
    // breakLevel[p] is the outermost level whose keys differ between positions p-1 and p, or
    // levels when none do; position 0 stays 0.
    std::vector<int> breakLevel(size_t(n), 0);  // the outermost level that breaks before pos
    for (int p = 1; p < n; ++p) {
        int level = levels;
        for (int L = 0; L < levels && level == levels; ++L)
            for (int c : keyCols[size_t(L)])
                if (CompareValues(table_.value(rows_[size_t(p - 1)], c), table_.value(rows_[size_t(p)], c)) != 0) {
                    level = L;
                    break;
                }
        breakLevel[size_t(p)] = level;
    }
    // A level-L group starts wherever level L or an outer one breaks. Example, keys
    // (A,x),(A,y),(B,y) over two levels: breakLevel is 0,1,0, so level 0 spans [0,2) and [2,3) and
    // level 1 has one row per group.
    for (int L = 0; L < levels; ++L) {
        int start = 0;
        for (int p = 0; p < n; ++p) {
            if (p > 0 && breakLevel[size_t(p)] <= L)
                start = p;
            groupStart_[size_t(L)][size_t(p)] = start;
        }
        // Ends are filled backwards: a break at p ends the group before it, exclusively, at p.
        int end = n;
        for (int p = n - 1; p >= 0; --p) {
            groupEnd_[size_t(L)][size_t(p)] = end;
            if (breakLevel[size_t(p)] <= L)
                end = p;
        }
    }
    // Elements, sections and groups, compiled once.
    for (const Group& g : body_.groups)
        groupHide_.push_back(g.hide.isEmpty() ? nullptr : compile(g.hide));
    for (const Section& s : body_.sections) {
        sectionHide_.push_back(s.hide.isEmpty() ? nullptr : compile(s.hide));
        // Each section gets the count of Calc elements in the detail sections before it, so detail
        // formulas take consecutive places in DetailLine::calc.
        detailCalcFirst_.push_back(detailCalcCount_);
        if (s.area == Area::Detail)
            detailCalcCount_ += int(std::count_if(s.elements.begin(), s.elements.end(),
                                                  [](const Element& e) { return e.kind == Kind::Calc; }));
        std::vector<ElemInfo> infos;
        for (const Element& e : s.elements) {
            ElemInfo i;
            // Every element's font is registered with the document, in the measuring pass too.
            i.font = l_.fonts().index(e.font);
            i.mask = Mask(e.mask);
            if (!e.field.isEmpty()) {
                i.col = table_.column(e.field);
                if (i.col < 0)
                    throw ReportError(QStringLiteral("%1 reads the field \"%2\", which the rows do not carry.")
                                          .arg(d.name, e.field));
            }
            if (!e.expr.isEmpty())
                i.expr = compile(e.expr);
            if (!e.hide.isEmpty())
                i.hide = compile(e.hide);
            for (const QString& v : e.values)
                i.valueCols.push_back(table_.column(v));
            if (!e.series.isEmpty())
                i.seriesCol = table_.column(e.series);
            // Only growing text-like elements get a wrap cache; band() measures others directly.
            if (e.grow && (e.kind == Kind::Text || e.kind == Kind::Field || e.kind == Kind::Calc))
                i.wrapped = l_.fonts().wrapping(i.font, e.rect.width(), alignFlags(e.align) | Qt::TextWordWrap);
            infos.push_back(std::move(i));
        }
        info_.push_back(std::move(infos));
    }
}

// A group is found by its name first, then by any of its key fields, both case-insensitively; -1
// when neither matches.
int BodyRun::levelOf(const QString& name) const
{
    for (size_t L = 0; L < body_.groups.size(); ++L)
        if (body_.groups[L].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(L);
    for (size_t L = 0; L < body_.groups.size(); ++L)
        if (body_.groups[L].keys.contains(name, Qt::CaseInsensitive))
            return int(L);
    return -1;
}

const Compiled* BodyRun::compile(const QString& text)
{
    // Compiled once per exact text per run, so elements with the same formula share one Compiled.
    auto it = byText_.find(text);
    if (it != byText_.end())
        return it->second;
    auto c = std::make_unique<Compiled>();
    try {
        c->expr = Expr::parse(text);
    } catch (const FormulaError& e) {
        throw ReportError(QStringLiteral("The formula \"%1\" is not valid: %2").arg(text, e.text()));
    }
    const Definition& d = l_.def();
    for (const FieldName& f : c->expr.fields()) {
        // A table qualifier must name this body's table; an unqualified field always reads this
        // table.
        if (!f.table.isEmpty() && f.table.compare(body_.table, Qt::CaseInsensitive) != 0)
            throw ReportError(QStringLiteral("The formula \"%1\" reads {%2} from another table than %3.")
                                  .arg(text, f.text(), body_.table));
        // A field the table lacks gets column -1 here and fails only when read.
        c->cols.push_back(table_.column(f.field));
        c->levels.push_back(levelOf(f.field));
    }
    // Group arguments of aggregates must resolve to a level, or the formula is rejected now rather
    // than during evaluation.
    for (int g : c->expr.groupFields())
        if (c->levels[size_t(g)] < 0)
            throw ReportError(QStringLiteral("The formula \"%1\" names {%2}, which is not a group of the report.")
                                  .arg(text, c->expr.fields()[size_t(g)].text()));
    for (const QString& r : c->expr.formulaRefs()) {
        const FormulaDef* f = d.formula(r);
        if (!f)
            throw ReportError(QStringLiteral("The formula \"%1\" reads the formula @%2, which is not defined.").arg(text, r));
        // The index is the place of the found definition within d.formulas.
        c->formulas.push_back(int(f - d.formulas.data()));
    }
    const Compiled* out = c.get();
    owned_.push_back(std::move(c));
    byText_[text] = out;
    return out;
}

QVariant BodyRun::eval(const Compiled& c, int pos)
{
    try {
        // A FormulaError raised while evaluating keeps only its text in the ReportError; its
        // position is dropped.
        return Evaluate(c.expr, RowScope(*this, c, pos));
    } catch (const FormulaError& e) {
        throw ReportError(e.text());
    }
}

QVariant BodyRun::evalFormula(int index, int pos)
{
    const Definition& d = l_.def();
    // Each @formula is compiled on its first read.
    if (!formulas_[size_t(index)])
        formulas_[size_t(index)] = compile(d.formulas[size_t(index)].text);
    // A chain of more than 32 nested formula reads is reported as the formula reading itself;
    // depth_ is reset to 0 before the throw.
    if (++depth_ > 32) {
        depth_ = 0;
        throw ReportError(QStringLiteral("The formula @%1 reads itself.").arg(d.formulas[size_t(index)].name));
    }
    QVariant v = eval(*formulas_[size_t(index)], pos);
    --depth_;
    return v;
}

QVariant BodyRun::aggregate(Expr::Op op, int col, int level, int pos)
{
    // Level -1 aggregates over every row of this run; a group level needs a position, and without
    // one, as in an empty run, the result is 0.
    int start = 0, end = int(rows_.size());
    if (level >= 0) {
        if (pos < 0)
            return 0.0;
        start = groupStart_[size_t(level)][size_t(pos)];
        end = groupEnd_[size_t(level)][size_t(pos)];
    }
    // The key packs op from bit 56, the column's low 16 bits from bit 40, level+1's low 8 bits
    // from bit 32 and the group's first position below, so a group's total is summed once and
    // reused by each of its rows.
    const quint64 key = (quint64(op) << 56) ^ (quint64(col & 0xffff) << 40) ^ (quint64((level + 1) & 0xff) << 32) ^ quint64(start);
    auto it = aggregates_.find(key);
    if (it != aggregates_.end())
        return it->second;
    double sum = 0;
    int count = 0;
    for (int p = start; p < end; ++p) {
        const QVariant v = table_.value(rows_[size_t(p)], col);
        // Nulls count neither in the sum nor in the count: values 2, null, 4 give Sum 6, Count 2,
        // Average 3.
        if (v.isNull())
            continue;
        ++count;
        sum += ToNumber(v);
    }
    QVariant out;
    switch (op) {
    case Expr::Op::Sum: out = sum; break;
    case Expr::Op::Count: out = double(count); break;
    // An average over no non-null values is 0, with no division.
    default: out = count ? sum / count : 0.0; break;
    }
    aggregates_[key] = out;
    return out;
}

std::shared_ptr<const ChartData> BodyRun::chart(const Element& e, const ElemInfo& info, const Section& s, int pos)
{
    auto c = std::make_shared<ChartData>();
    c->kind = e.chartKind;
    c->title = e.title;
    // Without labels the value field names serve as the categories.
    c->categories = e.labels.isEmpty() ? e.values : e.labels;
    int start = 0, end = int(rows_.size());
    // A detail chart shows its own row, a group chart the rows of its group (s.group is 1-based),
    // any other area every row of the run.
    if (s.area == Area::Detail && pos >= 0) {
        start = pos;
        end = pos + 1;
    } else if ((s.area == Area::GroupHeader || s.area == Area::GroupFooter) && pos >= 0) {
        start = groupStart_[size_t(s.group - 1)][size_t(pos)];
        end = groupEnd_[size_t(s.group - 1)][size_t(pos)];
    }
    for (int p = start; p < end; ++p) {
        const int r = rows_[size_t(p)];
        std::vector<double> vals;
        for (int col : info.valueCols)
            vals.push_back(ToNumber(table_.value(r, col)));
        // Each row is one series, named by the series field or else by its 1-based position.
        const QString name = info.seriesCol >= 0 ? ToText(table_.value(r, info.seriesCol)) : QString::number(p + 1);
        c->series.emplace_back(name, std::move(vals));
    }
    return c;
}

std::shared_ptr<const QImage> BodyRun::picture(const Element& e, const ElemInfo& info, int pos)
{
    const QDir folder(MainMod::PictureFolder);
    // A fixed file on the element wins over the field.
    if (!e.file.isEmpty())
        return l_.image(folder.filePath(e.file));
    const QVariant v = table_.value(rowAt(pos), info.col);
    if (v.isNull())
        return nullptr;
    // Bytes in the field are decoded as an image; any other value is taken as a file name.
    if (v.typeId() == QMetaType::QByteArray) {
        auto img = std::make_shared<QImage>(QImage::fromData(v.toByteArray()));
        return img->isNull() ? nullptr : img;
    }
    // A name from the rows is a file of the picture folder.
    const QString name = FileNamePart(v.toString().trimmed());
    return name.isEmpty() ? nullptr : l_.image(folder.filePath(name));
}

std::optional<Band> BodyRun::band(const Section& s, int si, int pos, std::vector<const Element*>* subreports,
                                  QVariantList* calcValues)
{
    if (s.suppressed)
        return std::nullopt;
    // A section whose hide condition holds gives no band, so it takes no room.
    if (sectionHide_[size_t(si)] && ToCondition(eval(*sectionHide_[size_t(si)], pos)))
        return std::nullopt;
    Band b;
    b.x = x_;
    b.newPageBefore = s.newPageBefore;
    b.newPageAfter = s.newPageAfter;
    b.keepWithNext = s.keepWithNext;
    // Texts that grow side by side grow the section by the most any of
    // them needs, not by the sum.
    const double baseHeight = s.extent();
    double height = baseHeight;
    const int row = rowAt(pos);
    const auto& infos = info_[size_t(si)];
    const bool measure = l_.measuring();
    if (!measure)
        b.prims.reserve(s.elements.size());
    for (size_t ei = 0; ei < s.elements.size(); ++ei) {
        const Element& e = s.elements[ei];
        const ElemInfo& info = infos[ei];
        if (e.suppressed || (info.hide && ToCondition(eval(*info.hide, pos)))) {
            // A formula left out keeps its place among the values.
            if (calcValues && e.kind == Kind::Calc)
                calcValues->push_back(QVariant());
            continue;
        }
        // Where the pages break depends only on the texts that grow.
        if (measure && !e.grow && e.kind != Kind::Subreport)
            continue;
        // While measuring, only growing elements and subreports get here: subreport rows take room
        // of their own.
        Prim p;
        p.r = e.rect;
        p.font = info.font;
        p.flags = alignFlags(e.align);
        switch (e.kind) {
        case Kind::Text:
            p.text = e.text;
            break;
        case Kind::Field:
            // Field values reach the page only as the mask's text.
            p.text = info.mask.format(table_.value(row, info.col));
            break;
        case Kind::Calc: {
            // The raw value, not the masked text, is what the detail line records.
            const QVariant v = eval(*info.expr, pos);
            if (calcValues)
                calcValues->push_back(v);
            p.text = info.mask.format(v);
            break;
        }
        case Kind::PageNumber:
            p.text = e.text;
            // Left for Flow or Layout to fill through NumberPage.
            p.pageNumber = true;
            break;
        case Kind::Line:
            p.type = Prim::Type::Line;
            p.pen = e.pen;
            break;
        case Kind::Box:
            p.type = Prim::Type::Rect;
            p.pen = e.pen;
            p.fill = e.fill;
            break;
        case Kind::Picture:
            p.type = Prim::Type::Image;
            // No image, whether from no file, no value or unreadable data, means no primitive.
            p.image = picture(e, info, pos);
            if (!p.image)
                continue;
            break;
        case Kind::Barcode: {
            // An empty value draws no barcode.
            const QString value = ToText(eval(*info.expr, pos));
            if (value.isEmpty())
                continue;
            p.type = Prim::Type::Bars;
            try {
                // Any symbology other than code39 is drawn as Code 128.
                p.bars = std::make_shared<std::vector<int>>(e.symbology == QLatin1String("code39") ? Code39Widths(value)
                                                                                                  : Code128Widths(value));
            } catch (const BarcodeError& err) {
                throw ReportError(err.text());
            }
            if (e.readable) {
                // The readable text takes a strip ceil(1.3 x font size) tall under the bars, e.g.
                // 13 points for a 10-point font; the bars keep the rest, at least 1 point.
                const double th = std::ceil(e.font.size * 1.3);
                Prim t;
                t.r = QRectF(e.rect.left(), e.rect.bottom() - th, e.rect.width(), th);
                t.font = info.font;
                t.flags = Qt::AlignHCenter | Qt::AlignTop;
                t.text = value;
                p.r.setHeight(std::max(1.0, e.rect.height() - th));
                // The bars go in now and p becomes the text primitive, which the common code below
                // adds.
                b.prims.push_back(p);
                p = t;
            } else {
                p.text = value;  // kept for the page's text, not drawn
            }
            break;
        }
        // Subreports draw nothing in the band; emitSection runs them after it, and only the main
        // run passes a list.
        case Kind::Subreport:
            if (subreports)
                subreports->push_back(&e);
            continue;
        case Kind::Chart:
            p.type = Prim::Type::Chart;
            p.chart = chart(e, info, s, pos);
            // The title is kept as the chart's text for pageRows.
            p.text = e.title;
            break;
        }
        if (e.grow && p.type == Prim::Type::Text && !p.text.isEmpty()) {
            p.flags |= Qt::TextWordWrap;
            const QFontMetricsF& fm = l_.fonts().metrics(info.font);
            // A line that plainly fits needs no wrapping layout: most values
            // of a growing column are one short line.
            const bool oneLine = fm.height() <= e.rect.height() && !p.text.contains(QChar::LineFeed)
                && l_.fonts().advance(info.font, p.text) < e.rect.width() - 1;
            const double need = oneLine         ? 0
                                : info.wrapped ? l_.fonts().wrappedHeight(*info.wrapped, info.font, e.rect.width(), p.flags, p.text)
                                               : fm.boundingRect(QRectF(0, 0, e.rect.width(), 1e6), p.flags, p.text).height();
            if (!oneLine && need > e.rect.height()) {
                p.r.setHeight(need);
                // The section grows by the largest overflow of any growing element: with a base of
                // 20, an element 12 tall needing 36 gives 44, and another needing 30 would give
                // only 38.
                height = std::max(height, baseHeight + need - e.rect.height());
            }
        }
        // While measuring no primitives are kept; only the height matters.
        if (!measure)
            b.prims.push_back(std::move(p));
    }
    b.height = height;
    return b;
}

std::vector<Band> BodyRun::areaBands(Area area, int pos)
{
    std::vector<Band> out;
    // Every section of the area is used whatever its group; page headers and footers take no
    // subreports.
    for (size_t si = 0; si < body_.sections.size(); ++si)
        if (body_.sections[si].area == area)
            if (auto b = band(body_.sections[si], int(si), pos, nullptr))
                out.push_back(std::move(*b));
    return out;
}

void BodyRun::emitSection(Flow& flow, const Section& s, int si, int pos)
{
    std::vector<const Element*> subs;
    // Detail formula values are recorded only for the main body, one line per main row.
    const bool record = !sub_ && s.area == Area::Detail && l_.recordsDetails();
    QVariantList calc;
    auto b = band(s, si, pos, sub_ ? nullptr : &subs, record ? &calc : nullptr);
    if (!b)
        return;
    // Subreport bands carry their main row's position, so the page headers and footers of pages
    // they fill read that main row.
    b->pos = sub_ ? mainPos_ : pos;
    if (record)
        l_.recordDetail(rowAt(pos), detailCalcFirst_[size_t(si)], calc, detailCalcCount_);
    flow.place(std::move(*b));
    // Subreport runs follow the band holding them, on the same Flow, shifted right by the
    // element's left edge.
    for (const Element* e : subs) {
        const Table* st = l_.subTable();
        if (!st || pos < 0)
            continue;
        const std::vector<int>& rows = l_.subRowsFor(table_, rowAt(pos));
        if (rows.empty())
            continue;
        // A new run per main row: its rows are the linked subreport rows, and it compiles the
        // subreport body afresh.
        BodyRun sub(l_, l_.def().subreport->body, *st, rows, x_ + e->rect.left(), true, pos);
        sub.run(flow);
    }
}

void BodyRun::run(Flow& flow)
{
    // Emits every section of one area with the given group number, in the order of the definition.
    auto emitArea = [&](Area area, int group, int pos) {
        for (size_t si = 0; si < body_.sections.size(); ++si) {
            const Section& s = body_.sections[si];
            if (s.area == area && s.group == group)
                emitSection(flow, s, int(si), pos);
        }
    };
    const int n = int(rows_.size());
    const int levels = int(body_.groups.size());
    // An empty run still emits its headers and footers, at position -1.
    emitArea(Area::ReportHeader, 0, n > 0 ? 0 : -1);
    // A subreport has no pages of its own: its page header and footer are emitted once, around its
    // rows.
    if (sub_)
        emitArea(Area::PageHeader, 0, n > 0 ? 0 : -1);
    else
        flow.headerAfterReportHeader(n > 0 ? 0 : -1);
    int pos = 0;
    while (pos < n) {
        int hiddenLevel = -1;
        for (int L = 0; L < levels; ++L) {
            // Only levels whose group starts at this position get a header.
            if (groupStart_[size_t(L)][size_t(pos)] != pos)
                continue;
            // A hidden group skips the headers of its own and every inner level, its details and
            // their footers: the run jumps to the group's last row.
            if (groupHide_[size_t(L)] && ToCondition(eval(*groupHide_[size_t(L)], pos))) {
                hiddenLevel = L;
                break;
            }
            emitArea(Area::GroupHeader, L + 1, pos);
        }
        int last = pos;
        if (hiddenLevel >= 0) {
            last = groupEnd_[size_t(hiddenLevel)][size_t(pos)] - 1;
        } else {
            emitArea(Area::Detail, 0, pos);
        }
        // Footers close from the innermost level outward, only for levels outside a hidden one,
        // and each only where its group ends at last.
        const int innermost = hiddenLevel >= 0 ? hiddenLevel - 1 : levels - 1;
        for (int L = innermost; L >= 0; --L)
            if (groupEnd_[size_t(L)][size_t(last)] == last + 1)
                emitArea(Area::GroupFooter, L + 1, last);
        pos = last + 1;
    }
    if (sub_)
        emitArea(Area::PageFooter, 0, n > 0 ? n - 1 : -1);
    emitArea(Area::ReportFooter, 0, n > 0 ? n - 1 : -1);
}

} // namespace

QFont ToQFont(const FontSpec& f, double scale)
{
    // An empty family falls back to DejaVu Sans; scale multiplies the point size.
    QFont q(f.family.isEmpty() ? QStringLiteral("DejaVu Sans") : f.family);
    q.setPointSizeF(f.size * scale);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: the texts of a PDF stay searchable letter by letter.
    q.setStyleStrategy(QFont::PreferNoShaping);
    return q;
}

namespace {

// Link fields are checked before any layout, so a missing one fails at once rather than at the
// first subreport.
void checkLinks(const Definition& d, const Table& main, const Table* sub)
{
    if (d.subreport && sub)
        for (const Link& l : d.subreport->links) {
            if (!main.hasColumn(l.main))
                throw ReportError(QStringLiteral("The subreport link reads the field \"%1\", which the rows do not carry.").arg(l.main));
            if (!sub->hasColumn(l.sub))
                throw ReportError(QStringLiteral("The subreport link reads the field \"%1\", which the subreport rows do not carry.").arg(l.sub));
        }
}

// Only a page-number element holding {Pages} needs the count before the pages are laid out.
bool showsPageCount(const Body& b)
{
    for (const Section& s : b.sections)
        for (const Element& e : s.elements)
            if (e.kind == Kind::PageNumber && e.text.contains(QLatin1String("{Pages}")))
                return true;
    return false;
}

} // namespace

Document Layout(const Definition& d, const Table& main, const Table* sub)
{
    checkLinks(d, main, sub);
    Document doc;
    const PageSink keep = [&doc](const Document&, Page& page, int, bool) { doc.pages.push_back(std::move(page)); };
    TextWidths widths;
    // Layout keeps every page in memory, so Flow gets -1 and numbering waits until the count is
    // known.
    const int n = Layouter(d, main, sub, doc, false, &doc.details, widths).run(keep, -1);
    for (Page& p : doc.pages)
        NumberPage(p, int(&p - doc.pages.data()) + 1, n);
    return doc;
}

namespace {

// A measuring pass into a throwaway document, with a sink that drops the pages; only the count is
// kept.
int countPages(const Definition& d, const Table& main, const Table* sub, TextWidths& widths)
{
    Document head;
    const PageSink none = [](const Document&, Page&, int, bool) {};
    return Layouter(d, main, sub, head, true, nullptr, widths).run(none, -1);
}

} // namespace

int CountPages(const Definition& d, const Table& main, const Table* sub)
{
    checkLinks(d, main, sub);
    TextWidths widths;
    return countPages(d, main, sub, widths);
}

int LayoutPages(const Definition& d, const Table& main, const Table* sub, const PageSink& sink,
                std::vector<DetailLine>* details)
{
    checkLinks(d, main, sub);
    const bool counted = showsPageCount(d.main) || (d.subreport && showsPageCount(d.subreport->body));
    // Without the count shown, the pages are numbered as they come. The
    // widths the count measured serve the pages' own layout.
    TextWidths widths;
    // When no count is shown total is 0, so Flow still fills {Page} as each page closes.
    const int total = counted ? countPages(d, main, sub, widths) : 0;
    Document head;
    return Layouter(d, main, sub, head, false, details, widths).run(sink, total);
}

// The detail formulas of a body in the order their values take in DetailLine::calc.
std::vector<const Element*> DetailCalcs(const Body& b)
{
    std::vector<const Element*> out;
    for (const Section& s : b.sections)
        if (s.area == Area::Detail)
            for (const Element& e : s.elements)
                if (e.kind == Kind::Calc)
                    out.push_back(&e);
    return out;
}

std::vector<QStringList> Document::pageRows(int page) const
{
    std::vector<QStringList> rows;
    // A page out of range gives no rows.
    if (page < 0 || page >= int(pages.size()))
        return rows;
    // Texts, chart titles and barcode values make the page's text; lines, boxes and pictures do
    // not.
    std::vector<const Prim*> texts;
    for (const Prim& p : pages[size_t(page)].prims)
        if ((p.type == Prim::Type::Text || p.type == Prim::Type::Chart || p.type == Prim::Type::Bars) && !p.text.isEmpty())
            texts.push_back(&p);
    std::stable_sort(texts.begin(), texts.end(), [](const Prim* a, const Prim* b) {
        // Tops are rounded to half points for ordering, then ordered by left; the stable sort
        // keeps ties in placement order.
        const double ya = std::round(a->r.top() * 2), yb = std::round(b->r.top() * 2);
        if (ya != yb)
            return ya < yb;
        return a->r.left() < b->r.left();
    });
    double lastY = -1e9;
    for (const Prim* p : texts) {
        // A row collects texts whose top lies within 0.75 point of the row's first text: tops
        // 100.2 and 100.6 round apart for sorting but share one row.
        if (std::fabs(p->r.top() - lastY) > 0.75 || rows.empty()) {
            rows.emplace_back();
            lastY = p->r.top();
        }
        rows.back() << p->text;
    }
    return rows;
}

QString Document::pageText(int page) const
{
    QStringList lines;
    for (const QStringList& r : pageRows(page))
        lines << r.join(QStringLiteral("  "));
    return lines.join('\n');
}

QStringList Document::pageTexts() const
{
    QStringList out;
    for (int i = 0; i < int(pages.size()); ++i)
        out << pageText(i);
    return out;
}

} // namespace oe::report
