#pragma once
// The texts of a report's pages laid out as QPainter::drawText lays them out
// in their rectangles, for one output device: its glyphs and their places,
// each distinct text of a font laid out once and kept for wherever it comes
// again (names, dates and amounts repeat page after page).
#include "report/Layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QRawFont>
#include <memory>
#include <vector>

class QPaintDevice;

namespace oe::report {

class TextShapes {
public:
    // A text of one font on one line, from the rectangle's top left.
    struct Shaped {
        QList<QGlyphRun> runs;
        double width = 0;       // the line's natural width
        double advance = 0;     // what alignment moves it by
        double height = 0;
        bool plain = false;     // false: only the general layout places it
    };
    // A text placed in its rectangle whatever its flags: several lines,
    // vertical alignment, decorations, tabs.
    struct Placed {
        QList<QGlyphRun> runs;        // from the rectangle's top left
        std::vector<QLineF> lines;    // underlines, strike-outs, overlines
        double lineWidth = 0;         // of those lines
        bool clip = false;            // cut at the rectangle's edges
    };

    // A one-line text laid out as shaped() lays out the texts of Latin
    // letters, digits and signs that its face holds (most of a report's),
    // into buffers the caller reuses, with nothing kept.
    struct Line {
        const QRawFont* raw = nullptr;
        std::vector<quint32> glyphs;
        std::vector<QPointF> places;  // from the rectangle's top left
        double width = 0;
        double advance = 0;
        double height = 0;
    };

    // Fonts at fontScale times their size, as device sees them (the font
    // scale is 72 over the device's dots per inch).
    TextShapes(double fontScale, const QPaintDevice* device) : fontScale_(fontScale), device_(device) {}

    // The font of the document's font index, as the device sees it.
    const QFont& font(const Document& doc, int index);
    // The one-line layout; plain is false where it is not enough.
    const Shaped& shaped(const Document& doc, const Prim& prim);
    // Where drawText puts a plain shaped text in prim's rectangle: the
    // glyphs' origin and whether it is cut at the rectangle's edges.
    static QPointF origin(const Shaped& s, const Prim& prim, bool* clip);
    static QPointF origin(double width, double advance, double height, const Prim& prim, bool* clip);
    // The layout shaped() would answer as plain for such a text, without
    // its glyph runs; false for any other text.
    bool line(const Document& doc, const Prim& prim, Line& out);
    // The general layout, for texts that are not plain.
    const Placed& placed(const Document& doc, const Prim& prim);

private:
    struct Key {
        int font;
        int flags;
        double width;   // of the rectangle, where it matters
        double height;
        QString text;
        bool operator==(const Key& o) const
        {
            return font == o.font && flags == o.flags && width == o.width && height == o.height && text == o.text;
        }
    };
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.font, k.flags, k.text); }

    // A font's face as QTextLayout uses it for Latin texts, and its line.
    struct Face {
        bool known = false;
        QRawFont raw;
        double ascent = 0;
        double height = 0;
        std::shared_ptr<QFontMetricsF> metrics;
        QHash<char16_t, double> rightBearing;  // as QTextLayout has it
        // Below U+0300: each character's glyph (0: none) and advance, as
        // the face maps them one by one; kUnknown until first asked.
        std::vector<std::pair<quint32, double>> glyphOf;
    };
    static constexpr quint32 kUnknown = 0xFFFFFFFF;
    const Face& face(const Document& doc, int index);
    bool quickly(const Document& doc, const Prim& prim, Shaped& s);

    double fontScale_;
    const QPaintDevice* device_;
    std::vector<QFont> fonts_;
    std::vector<Face> faces_;
    QHash<Key, Shaped> shapes_;
    QHash<Key, Placed> placed_;
};

} // namespace oe::report
