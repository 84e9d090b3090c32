#include "report/TextShapes.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>

namespace oe::report {

const QFont& TextShapes::font(const Document& doc, int index)
{
    while (fonts_.size() < doc.fonts.size())
        fonts_.emplace_back(ToQFont(doc.fonts[fonts_.size()], fontScale_), device_);
    return fonts_[size_t(index)];
}

// The layout follows QPainter::drawText for one line in a rectangle, a text
// wider or taller than its rectangle clipped to it as drawText clips it;
// what else drawText does (several lines, tabs, underlines, trailing
// blanks) is left to the general layout.
const TextShapes::Shaped& TextShapes::shaped(const Document& doc, const Prim& prim)
{
    const bool wraps = prim.flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    Key key{prim.font, prim.flags, wraps ? prim.r.width() : 0, wraps ? prim.r.height() : 0, prim.text};
    auto it = shapes_.find(key);
    if (it != shapes_.end())
        return *it;
    // Bounded: a long report's amounts rarely repeat.
    if (shapes_.size() >= 2000)
        shapes_.clear();
    Shaped s;
    const QFont& f = font(doc, prim.font);
    const QString& text = prim.text;
    bool simple = !f.underline() && !f.strikeOut() && !f.overline() && !text.back().isSpace()
        && !(prim.flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextExpandTabs | Qt::TextJustificationForced
                           | Qt::AlignJustify | Qt::TextDontClip | Qt::TextSingleLine | Qt::AlignBottom | Qt::AlignVCenter));
    for (QChar c : text)
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == QChar(0x9c) || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c.unicode() >= 0x0590) {
            simple = false;
            break;
        }
    if (simple && quickly(doc, prim, s))
        s.plain = true;
    else if (simple) {
        QTextLayout layout(text, f);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        if (prim.flags & Qt::TextWrapAnywhere)
            option.setWrapMode(QTextOption::WrapAnywhere);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(wraps ? std::max(0.0, prim.r.width()) : double(0x01000000));
            line.setPosition(QPointF(0, 0));
            s.height = line.ascent() + line.descent();
            s.width = line.naturalTextWidth();
            s.advance = line.horizontalAdvance();
        }
        const bool more = line.isValid() && layout.createLine().isValid();
        layout.endLayout();
        if (line.isValid() && !more && layout.lineCount() == 1) {
            s.runs = layout.glyphRuns();
            s.plain = true;
        }
    }
    return *shapes_.insert(std::move(key), std::move(s));
}

const TextShapes::Face& TextShapes::face(const Document& doc, int index)
{
    if (faces_.size() <= size_t(index))
        faces_.resize(size_t(index) + 1);
    Face& face = faces_[size_t(index)];
    if (!face.known) {
        face.known = true;
        QTextLayout layout(QStringLiteral("x"), font(doc, index));
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(double(0x01000000));
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() == 1) {
            face.raw = runs.front().rawFont();
            face.ascent = line.ascent();
            face.height = line.ascent() + line.descent();
            face.metrics = std::make_shared<QFontMetricsF>(font(doc, index));
        }
    }
    return face;
}

// Most texts of a report are Latin letters, digits and signs of the face
// itself: their glyphs are the face's own for each character, placed one
// after the other by their advances, as QTextLayout places them when it
// does not shape (the fonts ask it not to). Anything else (other scripts,
// combining marks, characters the face lacks, a text that would wrap) is
// left to QTextLayout.
bool TextShapes::line(const Document& doc, const Prim& prim, Line& out)
{
    const QString& text = prim.text;
    if (text.isEmpty() || text.back().isSpace()
        || (prim.flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextExpandTabs | Qt::TextJustificationForced
                          | Qt::AlignJustify | Qt::TextDontClip | Qt::TextSingleLine | Qt::AlignBottom | Qt::AlignVCenter)))
        return false;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() >= 0x0300 || (c.unicode() >= 0x7F && c.unicode() <= 0xA0) || c.unicode() == 0xAD)
            return false;
    const QFont& f = font(doc, prim.font);
    if (f.underline() || f.strikeOut() || f.overline())
        return false;
    const Face& fc = face(doc, prim.font);
    if (!fc.raw.isValid())
        return false;
    Face& known = faces_[size_t(prim.font)];
    if (known.glyphOf.empty())
        known.glyphOf.assign(0x0300, {kUnknown, 0.0});
    out.glyphs.clear();
    out.places.clear();
    double x = 0;
    for (QChar c : text) {
        auto& g = known.glyphOf[c.unicode()];
        if (g.first == kUnknown) {
            const QList<quint32> one = fc.raw.glyphIndexesForString(QString(c));
            g.first = one.size() == 1 ? one.front() : 0;
            g.second = g.first ? fc.raw.advancesForGlyphIndexes(one).front().x() : 0;
        }
        if (g.first == 0)
            return false;
        out.glyphs.push_back(g.first);
        out.places.emplace_back(x, fc.ascent);
        x += g.second;
    }
    // The natural width takes in the last glyph where it reaches past its
    // advance.
    const char16_t last = text.back().unicode();
    auto bearing = known.rightBearing.constFind(last);
    if (bearing == known.rightBearing.cend())
        bearing = known.rightBearing.insert(last, known.metrics->rightBearing(QChar(last)));
    const double overhang = std::max(0.0, -*bearing);
    // A text near the width it may wrap at is left to QTextLayout's own
    // rule for where lines break.
    if ((prim.flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) && x + overhang + 1 > prim.r.width())
        return false;
    out.raw = &fc.raw;
    out.width = x + overhang;
    out.advance = x;
    out.height = fc.height;
    return true;
}

bool TextShapes::quickly(const Document& doc, const Prim& prim, Shaped& s)
{
    Line l;
    if (!line(doc, prim, l))
        return false;
    QGlyphRun run;
    run.setRawFont(*l.raw);
    run.setGlyphIndexes(QList<quint32>(l.glyphs.begin(), l.glyphs.end()));
    run.setPositions(QList<QPointF>(l.places.begin(), l.places.end()));
    s.runs = {run};
    s.width = l.width;
    s.advance = l.advance;
    s.height = l.height;
    return true;
}

QPointF TextShapes::origin(const Shaped& s, const Prim& prim, bool* clip)
{
    return origin(s.width, s.advance, s.height, prim, clip);
}

QPointF TextShapes::origin(double width, double advance, double height, const Prim& prim, bool* clip)
{
    const QRectF& r = prim.r;
    double boundsX = 0, x = 0;
    if (prim.flags & Qt::AlignRight) {
        boundsX = r.width() - width;
        x = r.width() - advance;
    } else if (prim.flags & Qt::AlignHCenter) {
        boundsX = (r.width() - width) / 2;
        x = (r.width() - advance) / 2;
    }
    // A text that does not fit its rectangle is cut at its edges.
    *clip = !r.contains(QRectF(r.x() + boundsX, r.y(), width, height));
    return QPointF(r.x() + x, r.y());
}

// As drawText: line feeds break lines, tabs are blanks unless expanded,
// the lines stack from the top on whole units, each aligned on its own,
// the whole block aligned up and down, decorations drawn under each line.
// Mnemonics lose their ampersands without an underline.
const TextShapes::Placed& TextShapes::placed(const Document& doc, const Prim& prim)
{
    Key key{prim.font, prim.flags, prim.r.width(), prim.r.height(), prim.text};
    auto it = placed_.find(key);
    if (it != placed_.end())
        return *it;
    if (placed_.size() >= 500)
        placed_.clear();
    Placed out;
    const QFont& f = font(doc, prim.font);
    const int tf = prim.flags;
    const QRectF r(0, 0, prim.r.width(), prim.r.height());
    QString text = prim.text;
    const bool singleLine = tf & Qt::TextSingleLine;
    const bool expandTabs = tf & Qt::TextExpandTabs;
    const bool wordWrap = tf & Qt::TextWordWrap;
    const bool dontClip = tf & Qt::TextDontClip;
    QFontMetricsF fm(f);
    double tabStops = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || (singleLine && c == u'\n'))
            text[i] = u' ';
        else if (c == u'\n')
            text[i] = QChar::LineSeparator;
        else if (c == u'\t' && !expandTabs)
            text[i] = u' ';
        else if (c == u'\t' && tabStops == 0)
            tabStops = std::round(fm.horizontalAdvance(u'x') * 8);
        else if (c == QChar(0x9c)) {  // length variants: the first
            text.truncate(i);
            break;
        }
    }
    if (tf & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)) {
        QString plain;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'&' && i + 1 < text.size())
                ++i;
            else if (text.at(i) == u'&')
                continue;
            plain += text.at(i);
        }
        text = plain;
    }
    QTextLayout layout(text, f);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment((tf & Qt::AlignJustify) ? Qt::AlignJustify : Qt::AlignLeft);
    if (tf & Qt::TextJustificationForced)
        option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    option.setWrapMode(wordWrap ? QTextOption::WordWrap
                                : (tf & Qt::TextWrapAnywhere) ? QTextOption::WrapAnywhere : QTextOption::ManualWrap);
    if (tabStops > 0)
        option.setTabStopDistance(tabStops);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const double lineWidth = (wordWrap || (tf & Qt::TextWrapAnywhere)) ? std::max(0.0, r.width()) : double(0x01000000);
    const double leading = fm.leading();
    double height = 0, width = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine l = layout.createLine();
        if (!l.isValid())
            break;
        l.setLineWidth(lineWidth);
        height += leading;
        height = std::ceil(height);
        l.setPosition(QPointF(0, height));
        height += l.height();
        width = std::max(width, l.naturalTextWidth());
        if (!dontClip && height >= r.height())
            break;
    }
    layout.endLayout();
    double yoff = 0, xoff = 0;
    if (tf & Qt::AlignBottom)
        yoff = r.height() - height;
    else if (tf & Qt::AlignVCenter)
        yoff = (r.height() - height) / 2;
    if (tf & Qt::AlignRight)
        xoff = r.width() - width;
    else if (tf & Qt::AlignHCenter)
        xoff = (r.width() - width) / 2;
    out.clip = !dontClip && !r.contains(QRectF(xoff, yoff, width, height));
    const bool decorated = f.underline() || f.strikeOut() || f.overline();
    out.lineWidth = fm.lineWidth();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const double advance = line.horizontalAdvance();
        xoff = 0;
        if (tf & Qt::AlignRight)
            xoff = r.width() - advance;
        else if (tf & Qt::AlignHCenter)
            xoff = (r.width() - advance) / 2;
        for (QGlyphRun run : line.glyphRuns()) {
            QList<QPointF> at = run.positions();
            for (QPointF& p : at)
                p += QPointF(xoff, yoff);
            run.setPositions(at);
            out.runs.push_back(run);
        }
        if (decorated) {
            const double baseline = yoff + line.y() + line.ascent();
            const double x1 = std::floor(xoff), x2 = std::floor(xoff + line.naturalTextWidth());
            if (f.underline()) {
                double y = baseline + std::ceil(fm.underlinePos()) + 0.5;
                y = std::min(y, baseline + fm.descent() - 1);
                out.lines.emplace_back(x1, y, x2, y);
            }
            if (f.strikeOut())
                out.lines.emplace_back(x1, baseline - fm.ascent() / 3, x2, baseline - fm.ascent() / 3);
            if (f.overline())
                out.lines.emplace_back(x1, baseline - fm.ascent(), x2, baseline - fm.ascent());
        }
    }
    return *placed_.insert(std::move(key), std::move(out));
}

} // namespace oe::report
