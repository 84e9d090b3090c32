#include "report/Definition.h"

#include "report/Formula.h"

#include <QHash>
#include <map>
#include <set>

namespace oe::report {

bool Section::flag(SectionFlag f) const
{
    switch (f) {
    case SectionFlag::NewPageBefore: return newPageBefore;
    case SectionFlag::NewPageAfter: return newPageAfter;
    case SectionFlag::KeepWithNext: return keepWithNext;
    }
    return false;
}

void Section::setFlag(SectionFlag f, bool on)
{
    switch (f) {
    case SectionFlag::NewPageBefore: newPageBefore = on; break;
    case SectionFlag::NewPageAfter: newPageAfter = on; break;
    case SectionFlag::KeepWithNext: keepWithNext = on; break;
    }
}

double Section::extent() const
{
    if (height >= 0)
        return height;
    double y = 0;
    for (const Element& e : elements)
        y = std::max(y, e.rect.bottom());
    return y;
}

const FormulaDef* Definition::formula(int number) const
{
    for (const FormulaDef& f : formulas)
        if (f.number == number)
            return &f;
    return nullptr;
}

const FormulaDef* Definition::formula(const QString& name) const
{
    for (const FormulaDef& f : formulas)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString AreaName(Area a)
{
    switch (a) {
    case Area::ReportHeader: return QStringLiteral("ReportHeader");
    case Area::PageHeader: return QStringLiteral("PageHeader");
    case Area::GroupHeader: return QStringLiteral("GroupHeader");
    case Area::Detail: return QStringLiteral("Detail");
    case Area::GroupFooter: return QStringLiteral("GroupFooter");
    case Area::PageFooter: return QStringLiteral("PageFooter");
    case Area::ReportFooter: return QStringLiteral("ReportFooter");
    }
    return {};
}

namespace {

struct Word {
    QString text;   // a bare word or a quoted text
    QString key;    // key=value
    QString value;
    bool pair = false;
    bool quoted = false;
};

class Reader {
public:
    Reader(const QString& source) : source_(source) {}
    [[noreturn]] void fail(const QString& msg) const { throw DefinitionError(source_, line_, msg); }
    void setLine(int l) { line_ = l; }
    int line() const { return line_; }
    const QString& source() const { return source_; }

    std::vector<Word> split(const QString& s) const
    {
        std::vector<Word> out;
        int i = 0;
        const int n = int(s.size());
        auto readQuoted = [&](int& j) {
            QString v;
            ++j;  // opening quote
            for (;;) {
                if (j >= n)
                    fail(QStringLiteral("A text in double quotes is not closed."));
                if (s[j] == '"') {
                    if (j + 1 < n && s[j + 1] == '"') {
                        v += '"';
                        j += 2;
                        continue;
                    }
                    ++j;
                    return v;
                }
                v += s[j++];
            }
        };
        while (i < n) {
            while (i < n && s[i].isSpace())
                ++i;
            if (i >= n)
                break;
            if (s[i] == '#')
                break;
            Word w;
            if (s[i] == '"') {
                w.text = readQuoted(i);
                w.quoted = true;
            } else {
                int j = i;
                while (j < n && !s[j].isSpace() && s[j] != '=' && s[j] != '"')
                    ++j;
                if (j < n && s[j] == '=') {
                    w.pair = true;
                    w.key = s.mid(i, j - i).toLower();
                    if (w.key.isEmpty())
                        fail(QStringLiteral("\"=\" without a name before it."));
                    ++j;
                    if (j < n && s[j] == '"') {
                        w.value = readQuoted(j);
                        w.quoted = true;
                    } else {
                        const int k = j;
                        while (j < n && !s[j].isSpace())
                            ++j;
                        w.value = s.mid(k, j - k);
                    }
                } else {
                    while (j < n && !s[j].isSpace())
                        ++j;
                    w.text = s.mid(i, j - i);
                }
                i = j;
                out.push_back(w);
                continue;
            }
            out.push_back(w);
        }
        return out;
    }

private:
    QString source_;
    int line_ = 0;
};

// The words of one line after its keyword, taken one by one; whatever is
// left unread is an error.
class Attrs {
public:
    Attrs(const Reader& r, std::vector<Word> words) : r_(r), words_(std::move(words)), used_(words_.size(), false) {}

    // The next bare word (not a key=value, not quoted), if any.
    std::optional<QString> bare()
    {
        for (size_t i = 0; i < words_.size(); ++i) {
            if (!used_[i] && !words_[i].pair && !words_[i].quoted) {
                used_[i] = true;
                return words_[i].text;
            }
            if (!used_[i])
                return std::nullopt;
        }
        return std::nullopt;
    }
    QString requireBare(const QString& what)
    {
        auto b = bare();
        if (!b)
            r_.fail(QStringLiteral("%1 is missing.").arg(what));
        return *b;
    }
    std::optional<QString> quoted()
    {
        for (size_t i = 0; i < words_.size(); ++i) {
            if (!used_[i] && !words_[i].pair && words_[i].quoted) {
                used_[i] = true;
                return words_[i].text;
            }
        }
        return std::nullopt;
    }
    bool flag(const char* name)
    {
        for (size_t i = 0; i < words_.size(); ++i) {
            if (!used_[i] && !words_[i].pair && !words_[i].quoted
                && words_[i].text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                used_[i] = true;
                return true;
            }
        }
        return false;
    }
    std::optional<QString> get(const char* key)
    {
        std::optional<QString> out;
        for (size_t i = 0; i < words_.size(); ++i) {
            if (!used_[i] && words_[i].pair && words_[i].key == QLatin1String(key)) {
                if (out)
                    r_.fail(QStringLiteral("\"%1\" is given twice.").arg(QLatin1String(key)));
                used_[i] = true;
                out = words_[i].value;
            }
        }
        return out;
    }
    QString text(const char* key, const QString& def = {})
    {
        auto v = get(key);
        return v ? *v : def;
    }
    std::optional<double> length(const char* key)
    {
        auto v = get(key);
        if (!v)
            return std::nullopt;
        return toLength(*v, key);
    }
    double toLength(QString v, const char* key) const
    {
        double scale = 1;
        if (v.endsWith(QLatin1String("in"))) {
            scale = 72;
            v.chop(2);
        } else if (v.endsWith(QLatin1String("mm"))) {
            scale = 72 / 25.4;
            v.chop(2);
        } else if (v.endsWith(QLatin1String("pt"))) {
            v.chop(2);
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || d < 0)
            r_.fail(QStringLiteral("\"%1\" needs a length of zero or more, not \"%2\".").arg(QLatin1String(key), v));
        return d * scale;
    }
    void finish()
    {
        for (size_t i = 0; i < words_.size(); ++i) {
            if (used_[i])
                continue;
            const Word& w = words_[i];
            if (w.pair)
                r_.fail(QStringLiteral("\"%1\" is not a setting here.").arg(w.key));
            if (w.quoted)
                r_.fail(QStringLiteral("The text \"%1\" has no place here.").arg(w.text));
            r_.fail(QStringLiteral("\"%1\" is not understood here.").arg(w.text));
        }
    }

private:
    const Reader& r_;
    std::vector<Word> words_;
    std::vector<bool> used_;
};

Align toAlign(const Reader& r, const QString& v)
{
    const QString l = v.toLower();
    if (l == QLatin1String("left"))
        return Align::Left;
    if (l == QLatin1String("right"))
        return Align::Right;
    if (l == QLatin1String("center"))
        return Align::Center;
    r.fail(QStringLiteral("align is left, center or right, not \"%1\".").arg(v));
}

struct AreaRef {
    Area area;
    int group = 0;
};

std::optional<AreaRef> toArea(const QString& word)
{
    static const std::pair<const char*, Area> fixed[] = {
        {"reportheader", Area::ReportHeader}, {"pageheader", Area::PageHeader},
        {"detail", Area::Detail}, {"pagefooter", Area::PageFooter},
        {"reportfooter", Area::ReportFooter}};
    const QString l = word.toLower();
    for (const auto& [n, a] : fixed)
        if (l == QLatin1String(n))
            return AreaRef{a, 0};
    for (const auto& [prefix, a] : {std::pair{"groupheader", Area::GroupHeader}, std::pair{"groupfooter", Area::GroupFooter}}) {
        if (l.startsWith(QLatin1String(prefix))) {
            bool ok = false;
            const int g = l.mid(int(strlen(prefix))).toInt(&ok);
            if (ok && g >= 1)
                return AreaRef{a, g};
        }
    }
    return std::nullopt;
}

// The name of a section that was given none: its area, and its group.
QString baseName(Area area, int group)
{
    return group > 0 ? AreaName(area) + QString::number(group) : AreaName(area);
}

// Adds a section where it prints: areas in their order, group headers from
// the outermost group in and footers from the innermost out; within one
// area after the sections already there.
Section& addSection(Body& b, Section s)
{
    const auto pos = std::find_if(b.sections.begin(), b.sections.end(), [&](const Section& o) {
        return int(o.area) > int(s.area) || (o.area == s.area && s.area == Area::GroupHeader && o.group > s.group)
               || (o.area == s.area && s.area == Area::GroupFooter && o.group < s.group);
    });
    return *b.sections.insert(pos, std::move(s));
}

struct ListColumn {
    QString field;     // empty for a formula column
    QString formula;   // name of the formula shown
    QString caption;
    double width = 0;
    Align align = Align::Left;
    QString mask;
    QString total;     // sum, count, average or empty
    bool grow = false;
    QString name;
    QString hide;
    int line = 0;
};

struct ListSpec {
    std::vector<ListColumn> columns;
    double rowHeight = -1;
    QString totalLabel;
    std::map<int, std::pair<QString, QString>> groupTexts;  // group -> header, footer formulas
    int line = 0;
};

class DefinitionParser {
public:
    DefinitionParser(const QString& text, const QString& source) : text_(text), r_(source) {}

    Definition run(const QString& expectedName)
    {
        const QStringList lines = text_.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            r_.setLine(i + 1);
            std::vector<Word> words = r_.split(lines[i]);
            if (words.empty())
                continue;
            if (words.front().pair || words.front().quoted)
                r_.fail(QStringLiteral("A line starts with a keyword."));
            const QString kw = words.front().text.toLower();
            words.erase(words.begin());
            line(kw, Attrs(r_, std::move(words)));
        }
        r_.setLine(0);
        if (d_.version == 0)
            r_.fail(QStringLiteral("The text is not a report definition: it does not start with \"report %1\".")
                        .arg(kDefinitionVersion));
        if (mode_ == Mode::List || mode_ == Mode::SubList)
            r_.fail(QStringLiteral("The list that starts on line %1 has no \"end\".")
                        .arg((mode_ == Mode::List ? mainList_ : subList_).line));
        if (mode_ == Mode::Sub)
            r_.fail(QStringLiteral("The subreport that starts on line %1 has no \"end\".").arg(d_.subreport->line));
        if (d_.name.isEmpty())
            r_.fail(QStringLiteral("The definition has no name."));
        if (!expectedName.isEmpty() && d_.name != expectedName)
            r_.fail(QStringLiteral("The definition is named \"%1\" but is kept as \"%2\".").arg(d_.name, expectedName));
        if (d_.main.table.isEmpty())
            r_.fail(QStringLiteral("The definition names no table."));
        if (d_.pageSize.isEmpty())
            setPage(QStringLiteral("letter"), false, QMarginsF(36, 36, 36, 36));
        for (Body* b : bodies())
            for (Section& s : b->sections)
                for (Element& e : s.elements)
                    if (e.rect.width() == kToTheMargin)
                        e.rect.setWidth(std::max(0.0, d_.printableWidth() - e.rect.left()));
        finishBody(d_.main, mainList_);
        if (d_.subreport) {
            finishBody(d_.subreport->body, subList_);
            // The subreport's sections take its name before their own unless
            // they were named.
            for (Section& s : d_.subreport->body.sections) {
                const QString base = baseName(s.area, s.group);
                if (s.name == base)
                    s.name = d_.subreport->name + '_' + base;
            }
        }
        check();
        return d_;
    }

private:
    enum class Mode { Top, List, Sub, SubList };

    Body& body() { return (mode_ == Mode::Sub || mode_ == Mode::SubList) ? d_.subreport->body : d_.main; }

    std::vector<Body*> bodies()
    {
        std::vector<Body*> out{&d_.main};
        if (d_.subreport)
            out.push_back(&d_.subreport->body);
        return out;
    }

    static constexpr double kToTheMargin = -1;

    void line(const QString& kw, Attrs a)
    {
        if (d_.version == 0 && kw != QLatin1String("report"))
            r_.fail(QStringLiteral("A definition starts with \"report %1\".").arg(kDefinitionVersion));
        if (kw == QLatin1String("report")) {
            if (d_.version != 0)
                r_.fail(QStringLiteral("\"report\" is given twice."));
            const QString v = a.requireBare(QStringLiteral("The format version"));
            bool ok = false;
            d_.version = v.toInt(&ok);
            if (!ok || d_.version != kDefinitionVersion)
                r_.fail(QStringLiteral("Format version \"%1\" is not read by this program (it reads %2).")
                            .arg(v)
                            .arg(kDefinitionVersion));
            a.finish();
            return;
        }
        if (mode_ == Mode::List || mode_ == Mode::SubList) {
            listLine(kw, a);
            return;
        }
        if (kw == QLatin1String("name")) {
            topOnly(kw);
            d_.name = a.requireBare(QStringLiteral("The name"));
            a.finish();
        } else if (kw == QLatin1String("table")) {
            topOnly(kw);
            d_.main.table = a.requireBare(QStringLiteral("The table name"));
            a.finish();
        } else if (kw == QLatin1String("page")) {
            topOnly(kw);
            pageLine(a);
        } else if (kw == QLatin1String("font")) {
            topOnly(kw);
            d_.font = fontLine(a, FontSpec{});
            a.finish();
        } else if (kw == QLatin1String("formula")) {
            topOnly(kw);
            formulaLine(a);
        } else if (kw == QLatin1String("group")) {
            groupLine(a);
        } else if (kw == QLatin1String("list")) {
            ListSpec& l = mode_ == Mode::Sub ? subList_ : mainList_;
            if (l.line > 0)
                r_.fail(QStringLiteral("A second list; the first starts on line %1.").arg(l.line));
            l.line = r_.line();
            if (auto h = a.length("rowheight"))
                l.rowHeight = *h;
            l.totalLabel = a.text("total");
            a.finish();
            mode_ = mode_ == Mode::Sub ? Mode::SubList : Mode::List;
            section_ = nullptr;
        } else if (kw == QLatin1String("define-subreport")) {
            topOnly(kw);
            if (d_.subreport)
                r_.fail(QStringLiteral("A definition holds one subreport; the first starts on line %1.")
                            .arg(d_.subreport->line));
            SubreportDef s;
            s.name = a.requireBare(QStringLiteral("The subreport's name"));
            s.line = r_.line();
            s.body.table = a.text("table");
            if (s.body.table.isEmpty())
                r_.fail(QStringLiteral("The subreport names no table (table=...)."));
            for (const QString& l : a.text("link").split(',', Qt::SkipEmptyParts)) {
                const QStringList parts = l.split('=');
                if (parts.size() > 2 || parts[0].trimmed().isEmpty())
                    r_.fail(QStringLiteral("A link is a field, or a main field=subreport field: \"%1\".").arg(l));
                s.links.push_back({parts[0].trimmed(), parts.value(1, parts[0]).trimmed()});
            }
            a.finish();
            d_.subreport = s;
            mode_ = Mode::Sub;
            section_ = nullptr;
        } else if (kw == QLatin1String("end")) {
            if (mode_ != Mode::Sub)
                r_.fail(QStringLiteral("\"end\" closes nothing here."));
            a.finish();
            mode_ = Mode::Top;
            section_ = nullptr;
        } else if (kw == QLatin1String("section")) {
            sectionLine(a);
        } else {
            elementLine(kw, a);
        }
    }

    void topOnly(const QString& kw)
    {
        if (mode_ != Mode::Top)
            r_.fail(QStringLiteral("\"%1\" belongs outside the subreport.").arg(kw));
    }

    void setPage(const QString& size, bool landscape, QMarginsF margins)
    {
        QSizeF s;
        const QString l = size.toLower();
        if (l == QLatin1String("letter"))
            s = QSizeF(612, 792);
        else if (l == QLatin1String("legal"))
            s = QSizeF(612, 1008);
        else if (l == QLatin1String("a4"))
            s = QSizeF(595.28, 841.89);
        else
            r_.fail(QStringLiteral("The page is letter, legal or a4, not \"%1\".").arg(size));
        if (landscape)
            s.transpose();
        d_.pageSize = s;
        d_.margins = margins;
    }

    void pageLine(Attrs& a)
    {
        const QString size = a.requireBare(QStringLiteral("The page size"));
        bool landscape = false;
        if (a.flag("landscape"))
            landscape = true;
        else
            a.flag("portrait");
        QMarginsF m(36, 36, 36, 36);
        if (auto v = a.get("margins")) {
            const QStringList parts = v->split(',');
            std::vector<double> n;
            for (const QString& p : parts)
                n.push_back(a.toLength(p.trimmed(), "margins"));
            if (n.size() == 1)
                m = QMarginsF(n[0], n[0], n[0], n[0]);
            else if (n.size() == 4)
                m = QMarginsF(n[0], n[1], n[2], n[3]);
            else
                r_.fail(QStringLiteral("margins takes one length, or four: left, top, right, bottom."));
        }
        a.finish();
        setPage(size, landscape, m);
    }

    FontSpec fontLine(Attrs& a, FontSpec base)
    {
        if (auto q = a.quoted())
            base.family = *q;
        if (auto b = a.bare()) {
            bool ok = false;
            const double s = b->toDouble(&ok);
            if (!ok || s <= 0)
                r_.fail(QStringLiteral("The font size \"%1\" is not a number above 0.").arg(*b));
            base.size = s;
        }
        return base;
    }

    FontSpec elementFont(Attrs& a)
    {
        FontSpec f = d_.font;
        if (auto v = a.get("font"))
            f.family = *v;
        if (auto v = a.get("size")) {
            bool ok = false;
            f.size = v->toDouble(&ok);
            if (!ok || f.size <= 0)
                r_.fail(QStringLiteral("size needs a number above 0, not \"%1\".").arg(*v));
        }
        if (a.flag("bold"))
            f.bold = true;
        if (a.flag("italic"))
            f.italic = true;
        if (a.flag("underline"))
            f.underline = true;
        return f;
    }

    void formulaLine(Attrs& a)
    {
        FormulaDef f;
        f.line = r_.line();
        const QString n = a.requireBare(QStringLiteral("The formula's number"));
        bool ok = false;
        f.number = n.toInt(&ok);
        if (!ok || f.number != int(d_.formulas.size()) + 1)
            r_.fail(QStringLiteral("Formulas are numbered 1, 2, 3 ... in order; %1 was expected, not \"%2\".")
                        .arg(d_.formulas.size() + 1)
                        .arg(n));
        f.name = a.requireBare(QStringLiteral("The formula's name"));
        if (d_.formula(f.name))
            r_.fail(QStringLiteral("A second formula named \"%1\".").arg(f.name));
        auto t = a.quoted();
        if (!t)
            r_.fail(QStringLiteral("The formula's text, in double quotes, is missing."));
        f.text = *t;
        a.finish();
        parseFormula(f.text);
        d_.formulas.push_back(f);
    }

    Expr parseFormula(const QString& text)
    {
        try {
            return Expr::parse(text);
        } catch (const FormulaError& e) {
            r_.fail(QStringLiteral("The formula \"%1\" is not valid: %2").arg(text, e.text()));
        }
    }

    QString condition(Attrs& a, const char* key)
    {
        auto v = a.get(key);
        if (!v)
            return {};
        QString t = *v;
        if (t.startsWith('@'))
            t = QStringLiteral("{%1}").arg(t);
        parseFormula(t);
        return t;
    }

    void groupLine(Attrs& a)
    {
        if (mode_ == Mode::List || mode_ == Mode::SubList)
            r_.fail(QStringLiteral("\"group\" belongs outside the list."));
        Group g;
        g.line = r_.line();
        const QString keys = a.requireBare(QStringLiteral("The group's fields"));
        for (const QString& k : keys.split(',', Qt::SkipEmptyParts))
            g.keys << k.trimmed();
        if (g.keys.isEmpty())
            r_.fail(QStringLiteral("The group's fields are missing."));
        g.name = a.text("name", g.keys.front());
        g.hide = condition(a, "hide");
        const QString header = a.text("header");
        const QString footer = a.text("footer");
        if (!header.isEmpty())
            parseFormula(header);
        if (!footer.isEmpty())
            parseFormula(footer);
        a.finish();
        Body& b = body();
        for (const Group& other : b.groups)
            if (other.name.compare(g.name, Qt::CaseInsensitive) == 0)
                r_.fail(QStringLiteral("A second group named \"%1\".").arg(g.name));
        b.groups.push_back(g);
        ListSpec& l = mode_ == Mode::Sub ? subList_ : mainList_;
        l.groupTexts[int(b.groups.size())] = {header, footer};
        section_ = nullptr;
    }

    void sectionLine(Attrs& a)
    {
        const QString areaWord = a.requireBare(QStringLiteral("The section's area"));
        auto area = toArea(areaWord);
        if (!area)
            r_.fail(QStringLiteral("\"%1\" is not an area: ReportHeader, PageHeader, GroupHeaderN, Detail, "
                                   "GroupFooterN, PageFooter or ReportFooter.")
                        .arg(areaWord));
        Section s;
        s.area = area->area;
        s.group = area->group;
        s.line = r_.line();
        const QString base = baseName(s.area, s.group);
        Body& b = body();
        bool areaTaken = false;
        for (const Section& other : b.sections)
            if (other.area == s.area && other.group == s.group)
                areaTaken = true;
        s.name = a.text("name");
        if (s.name.isEmpty()) {
            if (areaTaken)
                r_.fail(QStringLiteral("A second %1 section needs its own name (name=...).").arg(base));
            s.name = base;
        }
        if (auto h = a.length("height"))
            s.height = *h;
        s.suppressed = a.flag("suppress");
        s.newPageBefore = a.flag("newpage-before");
        s.newPageAfter = a.flag("newpage-after");
        s.keepWithNext = a.flag("keep-with-next");
        if (auto v = a.get("second")) {
            const QString l = v->toLower();
            if (l == QLatin1String("newpage-before"))
                s.second = SectionFlag::NewPageBefore;
            else if (l == QLatin1String("newpage-after"))
                s.second = SectionFlag::NewPageAfter;
            else if (l == QLatin1String("keep-with-next"))
                s.second = SectionFlag::KeepWithNext;
            else
                r_.fail(QStringLiteral("second is newpage-before, newpage-after or keep-with-next, not \"%1\".").arg(*v));
        }
        s.hide = condition(a, "hide");
        a.finish();
        section_ = &addSection(b, std::move(s));
    }

    void place(Element& e, Attrs& a, double defaultHeight)
    {
        const double x = a.length("x").value_or(0);
        const double y = a.length("y").value_or(0);
        const double h = a.length("h").value_or(defaultHeight);
        // Without a width the element runs to the right margin, known when
        // the whole definition is read.
        e.rect = QRectF(x, y, a.length("w").value_or(kToTheMargin), h);
    }

    double lineHeight(const FontSpec& f) const { return std::ceil(f.size * 1.45); }

    void elementLine(const QString& kw, Attrs& a)
    {
        static const std::pair<const char*, Kind> kinds[] = {
            {"text", Kind::Text}, {"field", Kind::Field}, {"calc", Kind::Calc}, {"line", Kind::Line},
            {"box", Kind::Box}, {"picture", Kind::Picture}, {"pagenumber", Kind::PageNumber},
            {"barcode", Kind::Barcode}, {"subreport", Kind::Subreport}, {"chart", Kind::Chart}};
        std::optional<Kind> kind;
        for (const auto& [n, k] : kinds)
            if (kw == QLatin1String(n))
                kind = k;
        if (!kind)
            r_.fail(QStringLiteral("\"%1\" is not a keyword of report definitions.").arg(kw));
        if (!section_)
            r_.fail(QStringLiteral("An element stands before any section."));
        Element e;
        e.kind = *kind;
        e.line = r_.line();
        e.font = elementFont(a);
        switch (e.kind) {
        case Kind::Text:
            e.name = a.requireBare(QStringLiteral("The text element's name"));
            e.text = a.quoted().value_or(QString());
            break;
        case Kind::Field:
            e.field = a.requireBare(QStringLiteral("The field"));
            break;
        case Kind::Calc:
            if (auto b = a.bare()) {
                if (!b->startsWith('@'))
                    r_.fail(QStringLiteral("calc shows @FormulaName or a formula in double quotes."));
                e.expr = QStringLiteral("{%1}").arg(*b);
            } else if (auto q = a.quoted()) {
                e.expr = *q;
            } else {
                r_.fail(QStringLiteral("calc shows @FormulaName or a formula in double quotes."));
            }
            parseFormula(e.expr);
            break;
        case Kind::PageNumber:
            e.text = a.quoted().value_or(QStringLiteral("Page {Page} of {Pages}"));
            break;
        case Kind::Barcode:
            e.symbology = a.requireBare(QStringLiteral("The barcode's kind (code39 or code128)")).toLower();
            if (e.symbology != QLatin1String("code39") && e.symbology != QLatin1String("code128"))
                r_.fail(QStringLiteral("A barcode is code39 or code128, not \"%1\".").arg(e.symbology));
            e.expr = a.text("value");
            if (e.expr.isEmpty())
                r_.fail(QStringLiteral("The barcode's value (value=\"formula\") is missing."));
            parseFormula(e.expr);
            e.readable = a.flag("readable");
            break;
        case Kind::Subreport:
            e.text = a.requireBare(QStringLiteral("The subreport's name"));
            break;
        case Kind::Picture:
            e.field = a.text("field");
            e.file = a.text("file");
            if (e.field.isEmpty() == e.file.isEmpty())
                r_.fail(QStringLiteral("A picture takes either field= or file=."));
            break;
        case Kind::Chart: {
            e.chartKind = a.text("kind", QStringLiteral("bar")).toLower();
            if (e.chartKind != QLatin1String("bar") && e.chartKind != QLatin1String("line")
                && e.chartKind != QLatin1String("pie"))
                r_.fail(QStringLiteral("A chart is bar, line or pie, not \"%1\".").arg(e.chartKind));
            for (const QString& v : a.text("values").split(',', Qt::SkipEmptyParts))
                e.values << v.trimmed();
            if (e.values.isEmpty())
                r_.fail(QStringLiteral("The chart's value columns (values=A,B,...) are missing."));
            for (const QString& v : a.text("labels").split(',', Qt::SkipEmptyParts))
                e.labels << v.trimmed();
            if (!e.labels.isEmpty() && e.labels.size() != e.values.size())
                r_.fail(QStringLiteral("The chart has %1 value columns but %2 labels.").arg(e.values.size()).arg(e.labels.size()));
            e.series = a.text("series");
            e.title = a.text("title");
            break;
        }
        default:
            break;
        }
        if (auto n = a.get("name"))
            e.name = *n;
        if (auto v = a.get("align"))
            e.align = toAlign(r_, *v);
        e.mask = a.text("mask");
        e.grow = a.flag("grow");
        e.suppressed = a.flag("suppress");
        e.hide = condition(a, "hide");
        if (auto p = a.length("width"))
            e.pen = *p;
        if (auto f = a.get("fill")) {
            e.fill = QColor(*f);
            if (!e.fill.isValid())
                r_.fail(QStringLiteral("fill needs a colour such as #e0e0e0, not \"%1\".").arg(*f));
        }
        const double defH = e.kind == Kind::Line ? 0 : e.kind == Kind::Barcode ? 36 : lineHeight(e.font);
        place(e, a, defH);
        a.finish();
        section_->elements.push_back(e);
    }

    void listLine(const QString& kw, Attrs& a)
    {
        ListSpec& l = mode_ == Mode::SubList ? subList_ : mainList_;
        if (kw == QLatin1String("end")) {
            a.finish();
            mode_ = mode_ == Mode::SubList ? Mode::Sub : Mode::Top;
            return;
        }
        if (kw != QLatin1String("column"))
            r_.fail(QStringLiteral("A list holds columns and ends with \"end\"; \"%1\" has no place in it.").arg(kw));
        ListColumn c;
        c.line = r_.line();
        const QString f = a.requireBare(QStringLiteral("The column's field"));
        if (f.startsWith('@'))
            c.formula = f.mid(1);
        else
            c.field = f;
        c.caption = a.quoted().value_or(QString());
        auto w = a.length("width");
        if (!w || *w <= 0)
            r_.fail(QStringLiteral("The column needs a width above 0 (width=...)."));
        c.width = *w;
        if (auto v = a.get("align"))
            c.align = toAlign(r_, *v);
        c.mask = a.text("mask");
        c.total = a.text("total").toLower();
        if (!c.total.isEmpty() && c.total != QLatin1String("sum") && c.total != QLatin1String("count")
            && c.total != QLatin1String("average"))
            r_.fail(QStringLiteral("total is sum, count or average, not \"%1\".").arg(c.total));
        if (!c.total.isEmpty() && c.field.isEmpty())
            r_.fail(QStringLiteral("A total is taken of a field column, not of a formula."));
        c.grow = a.flag("grow");
        c.name = a.text("name");
        c.hide = condition(a, "hide");
        a.finish();
        l.columns.push_back(c);
    }

    // Lays the tabular form's columns out into the sections.
    void finishBody(Body& b, const ListSpec& l)
    {
        for (const Section& s : b.sections)
            if ((s.area == Area::GroupHeader || s.area == Area::GroupFooter) && s.group > int(b.groups.size())) {
                r_.setLine(s.line);
                r_.fail(QStringLiteral("The section %1 belongs to group %2, but only %3 groups are defined.")
                            .arg(s.name)
                            .arg(s.group)
                            .arg(b.groups.size()));
            }
        r_.setLine(0);
        if (l.line == 0)
            return;
        r_.setLine(l.line);
        if (l.columns.empty())
            r_.fail(QStringLiteral("The list has no columns."));
        double total = 0;
        for (const ListColumn& c : l.columns)
            total += c.width;
        if (total > d_.printableWidth() + 0.01)
            r_.fail(QStringLiteral("The columns are %1 points wide; the page holds %2.")
                        .arg(total)
                        .arg(d_.printableWidth()));
        FontSpec font = d_.font;
        const double rowH = l.rowHeight > 0 ? l.rowHeight : lineHeight(font);
        FontSpec bold = font;
        bold.bold = true;
        const double pad = 3;

        auto sectionOf = [&](Area area, int group) -> Section& {
            for (Section& s : b.sections)
                if (s.area == area && s.group == group)
                    return s;
            Section s;
            s.area = area;
            s.group = group;
            s.name = baseName(area, group);
            s.line = l.line;
            return addSection(b, std::move(s));
        };
        auto addRow = [&](Section& s, std::vector<Element> row, double h) {
            const double top = s.extent();
            for (Element& e : row) {
                e.rect.moveTop(top);
                e.rect.setHeight(h);
                s.elements.push_back(e);
            }
            if (s.height >= 0)
                s.height = top + h;
        };
        auto cell = [&](Kind k, double x, double w, Align al, const FontSpec& f, int line) {
            Element e;
            e.kind = k;
            e.rect = QRectF(x, 0, std::max(0.0, w - pad), rowH);
            e.align = al;
            e.font = f;
            e.line = line;
            return e;
        };
        bool anyTotal = false;
        for (const ListColumn& c : l.columns)
            anyTotal = anyTotal || !c.total.isEmpty();

        // Captions under the page header, with a rule below them.
        {
            std::vector<Element> row;
            double x = 0;
            for (const ListColumn& c : l.columns) {
                Element e = cell(Kind::Text, x, c.width, c.align, bold, c.line);
                e.text = c.caption;
                row.push_back(e);
                x += c.width;
            }
            Section& ph = sectionOf(Area::PageHeader, 0);
            addRow(ph, row, rowH);
            Element rule;
            rule.kind = Kind::Line;
            rule.rect = QRectF(0, ph.extent() + 1, total, 0);
            rule.line = l.line;
            ph.elements.push_back(rule);
            if (ph.height >= 0)
                ph.height += 3;
        }
        // The detail row.
        {
            std::vector<Element> row;
            double x = 0;
            for (const ListColumn& c : l.columns) {
                Element e = cell(c.field.isEmpty() ? Kind::Calc : Kind::Field, x, c.width, c.align, font, c.line);
                e.field = c.field;
                if (!c.formula.isEmpty())
                    e.expr = QStringLiteral("{@%1}").arg(c.formula);
                e.mask = c.mask;
                e.grow = c.grow;
                e.name = c.name;
                e.hide = c.hide;
                row.push_back(e);
                x += c.width;
            }
            addRow(sectionOf(Area::Detail, 0), row, rowH);
        }
        b.listColumns.clear();
        for (const ListColumn& c : l.columns)
            b.listColumns.push_back({c.caption, c.field.isEmpty() ? '@' + c.formula : c.field});

        // Totals: one row per group footer, and the grand total.
        auto totalsRow = [&](const QString& label, const QString& groupName) {
            std::vector<Element> row;
            double x = 0;
            bool labelPlaced = label.isEmpty();
            for (const ListColumn& c : l.columns) {
                if (!c.total.isEmpty()) {
                    Element e = cell(Kind::Calc, x, c.width, c.align, bold, c.line);
                    const QString fn = c.total == QLatin1String("sum")     ? QStringLiteral("Sum")
                                       : c.total == QLatin1String("count") ? QStringLiteral("Count")
                                                                           : QStringLiteral("Average");
                    e.expr = groupName.isEmpty() ? QStringLiteral("%1({%2})").arg(fn, c.field)
                                                 : QStringLiteral("%1({%2}, {%3})").arg(fn, c.field, groupName);
                    e.mask = c.total == QLatin1String("count") ? QString() : c.mask;
                    row.push_back(e);
                } else if (!labelPlaced) {
                    // The label runs over the columns up to the first total.
                    double w = 0;
                    for (const ListColumn& n : l.columns) {
                        if (&n < &c)
                            continue;
                        if (!n.total.isEmpty())
                            break;
                        w += n.width;
                    }
                    Element e = cell(Kind::Calc, x, w, Align::Left, bold, c.line);
                    e.expr = label;
                    row.push_back(e);
                    labelPlaced = true;
                }
                x += c.width;
            }
            return row;
        };
        for (int g = 1; g <= int(b.groups.size()); ++g) {
            auto it = l.groupTexts.find(g);
            const QString header = it != l.groupTexts.end() ? it->second.first : QString();
            const QString footer = it != l.groupTexts.end() ? it->second.second : QString();
            if (!header.isEmpty()) {
                Element e = cell(Kind::Calc, 0, total, Align::Left, bold, l.line);
                e.expr = header;
                addRow(sectionOf(Area::GroupHeader, g), {e}, rowH);
            }
            if (!footer.isEmpty() || anyTotal)
                addRow(sectionOf(Area::GroupFooter, g), totalsRow(footer, b.groups[size_t(g - 1)].name), rowH + 2);
        }
        if (anyTotal) {
            const QString label = l.totalLabel.isEmpty() ? QString() : QStringLiteral("\"%1\"").arg(QString(l.totalLabel).replace('"', QStringLiteral("\"\"")));
            Section& rf = sectionOf(Area::ReportFooter, 0);
            Element rule;
            rule.kind = Kind::Line;
            rule.rect = QRectF(0, rf.extent() + 1, total, 0);
            rf.elements.push_back(rule);
            addRow(rf, totalsRow(label, QString()), rowH + 3);
        }
        r_.setLine(0);
    }

    // The checks that need the whole definition.
    void check()
    {
        // Names of elements and sections are unique.
        QHash<QString, int> names;
        auto claim = [&](const QString& n, int line) {
            if (n.isEmpty())
                return;
            const QString k = n.toLower();
            if (names.contains(k)) {
                r_.setLine(line);
                r_.fail(QStringLiteral("The name \"%1\" is used twice (first on line %2).").arg(n).arg(names.value(k)));
            }
            names.insert(k, line);
        };
        int subreportElements = 0;
        for (Body* b : bodies()) {
            for (Section& s : b->sections) {
                claim(s.name, s.line);
                for (Element& e : s.elements) {
                    claim(e.name, e.line);
                    r_.setLine(e.line);
                    if (e.rect.right() > d_.printableWidth() + 0.01)
                        r_.fail(QStringLiteral("The element reaches %1 points across; the page holds %2.")
                                    .arg(e.rect.right())
                                    .arg(d_.printableWidth()));
                    if (e.kind == Kind::Subreport) {
                        if (b != &d_.main)
                            r_.fail(QStringLiteral("A subreport cannot hold a subreport."));
                        if (!d_.subreport || d_.subreport->name.compare(e.text, Qt::CaseInsensitive) != 0)
                            r_.fail(QStringLiteral("No subreport named \"%1\" is defined.").arg(e.text));
                        ++subreportElements;
                    }
                }
            }
        }
        r_.setLine(0);
        if (d_.subreport && subreportElements != 1) {
            r_.setLine(d_.subreport->line);
            r_.fail(QStringLiteral("The subreport \"%1\" is placed %2 times; it is placed once.")
                        .arg(d_.subreport->name)
                        .arg(subreportElements));
        }
        // Formula references, table prefixes and group arguments.
        QStringList tables{d_.main.table};
        if (d_.subreport)
            tables << d_.subreport->body.table;
        auto checkExpr = [&](const QString& text, int line, const Body* b) {
            r_.setLine(line);
            const Expr e = parseFormula(text);
            for (const QString& ref : e.formulaRefs())
                if (!d_.formula(ref))
                    r_.fail(QStringLiteral("No formula named \"%1\" is defined.").arg(ref));
            for (const FieldName& f : e.fields())
                if (!f.table.isEmpty() && !tables.contains(f.table, Qt::CaseInsensitive))
                    r_.fail(QStringLiteral("{%1} names the table \"%2\"; this definition reads %3.")
                                .arg(f.text(), f.table, tables.join(QStringLiteral(" and "))));
            for (int gi : e.groupFields()) {
                const FieldName& g = e.fields()[size_t(gi)];
                std::vector<const Body*> scope;
                if (b)
                    scope.push_back(b);
                else
                    for (Body* each : bodies())
                        scope.push_back(each);
                bool found = false;
                for (const Body* sb : scope)
                    for (const Group& grp : sb->groups)
                        if (grp.name.compare(g.field, Qt::CaseInsensitive) == 0 || grp.keys.contains(g.field, Qt::CaseInsensitive))
                            found = true;
                if (!found)
                    r_.fail(QStringLiteral("{%1} is not a group of the report.").arg(g.text()));
            }
        };
        for (const FormulaDef& f : d_.formulas)
            checkExpr(f.text, f.line, nullptr);
        for (Body* b : bodies()) {
            for (const Group& g : b->groups)
                if (!g.hide.isEmpty())
                    checkExpr(g.hide, g.line, b);
            for (const Section& s : b->sections) {
                if (!s.hide.isEmpty())
                    checkExpr(s.hide, s.line, b);
                for (const Element& e : s.elements) {
                    if (!e.expr.isEmpty())
                        checkExpr(e.expr, e.line, b);
                    if (!e.hide.isEmpty())
                        checkExpr(e.hide, e.line, b);
                }
            }
        }
        // No formula reads itself, directly or through others.
        for (const FormulaDef& f : d_.formulas) {
            if (FormulaReadsItself(d_, f.name, Expr::parse(f.text).formulaRefs())) {
                r_.setLine(f.line);
                r_.fail(QStringLiteral("The formula \"%1\" reads itself.").arg(f.name));
            }
        }
        r_.setLine(0);
    }

    QString text_;
    Reader r_;
    Definition d_;
    Mode mode_ = Mode::Top;
    Section* section_ = nullptr;
    ListSpec mainList_, subList_;
};

} // namespace

bool FormulaReadsItself(const Definition& d, const QString& name, const QStringList& refs)
{
    const QString self = name.toLower();
    std::set<QString> seen;
    std::vector<QString> todo(refs.begin(), refs.end());
    while (!todo.empty()) {
        const QString cur = todo.back().toLower();
        todo.pop_back();
        if (cur == self)
            return true;
        if (!seen.insert(cur).second)
            continue;
        if (const FormulaDef* f = d.formula(cur)) {
            const Expr e = Expr::parse(f->text);
            todo.insert(todo.end(), e.formulaRefs().begin(), e.formulaRefs().end());
        }
    }
    return false;
}

Definition ParseDefinition(const QString& text, const QString& source, const QString& expectedName)
{
    return DefinitionParser(text, source).run(expectedName);
}

namespace {

// The fields an expression reads, with those of the formulas it calls; a
// field that only names the group of a summary is not read.
void collectExprFields(const Definition& d, const QString& text, std::set<QString>& seenFormulas,
                       std::vector<FieldName>& out)
{
    const Expr e = Expr::parse(text);
    const auto groups = e.groupFields();
    for (size_t i = 0; i < e.fields().size(); ++i) {
        if (std::find(groups.begin(), groups.end(), int(i)) != groups.end()) {
            // A group argument may be a column as well; it is then read.
            bool alsoRead = false;
            for (const Expr::Node& n : e.nodes())
                if ((n.op == Expr::Op::Field || n.op == Expr::Op::Sum || n.op == Expr::Op::Count
                     || n.op == Expr::Op::Average) && n.ref == int(i))
                    alsoRead = true;
            if (!alsoRead)
                continue;
        }
        out.push_back(e.fields()[i]);
    }
    for (const QString& r : e.formulaRefs()) {
        if (!seenFormulas.insert(r.toLower()).second)
            continue;
        if (const FormulaDef* f = d.formula(r))
            collectExprFields(d, f->text, seenFormulas, out);
    }
}

} // namespace

std::set<QString> ReadMainColumns(const Definition& d)
{
    std::set<QString> out;
    auto add = [&](const QString& field) { out.insert(field.toLower()); };
    auto addExpr = [&](const QString& text) {
        std::vector<FieldName> fields;
        std::set<QString> seen;
        collectExprFields(d, text, seen, fields);
        for (const FieldName& f : fields)
            add(f.field);
    };
    const Body& b = d.main;
    for (const Group& g : b.groups) {
        for (const QString& k : g.keys)
            add(k);
        if (!g.hide.isEmpty())
            addExpr(g.hide);
    }
    for (const Section& s : b.sections) {
        if (!s.hide.isEmpty())
            addExpr(s.hide);
        for (const Element& e : s.elements) {
            if (!e.field.isEmpty())
                add(e.field);
            if (!e.expr.isEmpty())
                addExpr(e.expr);
            if (!e.hide.isEmpty())
                addExpr(e.hide);
            for (const QString& v : e.values)
                add(v);
            if (!e.series.isEmpty())
                add(e.series);
        }
    }
    // A formula may be shown by name from a procedure's text or read by a
    // subreport; each one's fields are kept.
    for (const FormulaDef& f : d.formulas)
        if (!f.text.isEmpty())
            addExpr(f.text);
    if (d.subreport)
        for (const Link& l : d.subreport->links)
            add(l.main);
    return out;
}

QStringList CheckColumns(const Definition& d, const QStringList& mainColumns, const std::optional<QStringList>& subColumns)
{
    QStringList problems;
    auto has = [](const QStringList& cols, const QString& f) { return cols.contains(f, Qt::CaseInsensitive); };
    std::set<QString> usedFormulas;

    auto checkBody = [&](const Body& b, const QStringList& cols, const QString& what) {
        auto need = [&](const QString& field, const QString& where) {
            if (!has(cols, field))
                problems << QStringLiteral("%1: %2 reads the field \"%3\", which the %4 rows do not carry.")
                                .arg(d.name, where, field, what);
        };
        auto exprFields = [&](const QString& text, const QString& where) {
            std::vector<FieldName> fields;
            std::set<QString> seen;
            collectExprFields(d, text, seen, fields);
            for (const QString& s : seen)
                usedFormulas.insert(s);
            for (const FieldName& f : fields) {
                const bool otherTable = !f.table.isEmpty() && f.table.compare(b.table, Qt::CaseInsensitive) != 0;
                if (otherTable) {
                    problems << QStringLiteral("%1: %2 reads {%3} from another table than its own (%4).")
                                    .arg(d.name, where, f.text(), b.table);
                    continue;
                }
                need(f.field, where);
            }
        };
        for (const Group& g : b.groups) {
            for (const QString& k : g.keys)
                need(k, QStringLiteral("the group %1").arg(g.name));
            if (!g.hide.isEmpty())
                exprFields(g.hide, QStringLiteral("the group %1").arg(g.name));
        }
        for (const Section& s : b.sections) {
            if (!s.hide.isEmpty())
                exprFields(s.hide, QStringLiteral("the section %1").arg(s.name));
            for (const Element& e : s.elements) {
                const QString where = QStringLiteral("line %1").arg(e.line);
                if (!e.field.isEmpty())
                    need(e.field, where);
                if (!e.expr.isEmpty())
                    exprFields(e.expr, where);
                if (!e.hide.isEmpty())
                    exprFields(e.hide, where);
                for (const QString& v : e.values)
                    need(v, where);
                if (!e.series.isEmpty())
                    need(e.series, where);
            }
        }
    };
    checkBody(d.main, mainColumns, QStringLiteral("main"));
    if (d.subreport) {
        if (subColumns) {
            checkBody(d.subreport->body, *subColumns, QStringLiteral("subreport"));
            for (const Link& l : d.subreport->links) {
                if (!has(mainColumns, l.main))
                    problems << QStringLiteral("%1: the subreport link reads the field \"%2\", which the main rows do not carry.")
                                    .arg(d.name, l.main);
                if (!has(*subColumns, l.sub))
                    problems << QStringLiteral("%1: the subreport link reads the field \"%2\", which the subreport rows do not carry.")
                                    .arg(d.name, l.sub);
            }
        }
    }
    // Formulas that nothing in the layout shows (a procedure replaces them or
    // the layout keeps them for later) still read the main rows.
    for (const FormulaDef& f : d.formulas) {
        if (usedFormulas.count(f.name.toLower()))
            continue;
        std::vector<FieldName> fields;
        std::set<QString> seen;
        collectExprFields(d, f.text, seen, fields);
        for (const FieldName& fn : fields) {
            const bool sub = d.subreport && !fn.table.isEmpty()
                             && fn.table.compare(d.subreport->body.table, Qt::CaseInsensitive) == 0;
            const QStringList& cols = sub && subColumns ? *subColumns : mainColumns;
            if (!has(cols, fn.field))
                problems << QStringLiteral("%1: formula %2 (%3) reads the field \"%4\", which the rows do not carry.")
                                .arg(d.name)
                                .arg(f.number)
                                .arg(f.name, fn.field);
        }
    }
    return problems;
}

} // namespace oe::report
