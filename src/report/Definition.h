#pragma once
// A report definition: the layout of one report or document, read from its
// text in the format described in definitions/README.md and checked when it
// is read.
#include "db/Failure.h"

#include <QColor>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <vector>

namespace oe::report {

// The definition formats this engine reads.
inline constexpr int kDefinitionVersion = 1;

class DefinitionError : public Failure {
public:
    DefinitionError(const QString& source, int line, const QString& text)
        : Failure(line > 0 ? QStringLiteral("%1, line %2: %3").arg(source).arg(line).arg(text)
                           : QStringLiteral("%1: %2").arg(source, text)),
          line_(line)
    {
    }
    int line() const { return line_; }

private:
    int line_;
};

enum class Area { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
enum class Kind { Text, Field, Calc, Line, Box, Picture, PageNumber, Barcode, Subreport, Chart };
enum class Align { Left, Center, Right };
// The on/off properties of a section besides its suppression.
enum class SectionFlag { NewPageBefore, NewPageAfter, KeepWithNext };

struct FontSpec {
    QString family;
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct Element {
    Kind kind = Kind::Text;
    QString name;        // how a procedure finds it; empty when none
    QRectF rect;         // points, from the section's top left
    FontSpec font;
    Align align = Align::Left;
    QString text;        // text: its stored text; page number: its pattern
    QString field;       // field, and picture from a column
    QString expr;        // calc and barcode: formula text
    QString mask;
    bool grow = false;   // text runs onto more lines and the section grows
    bool suppressed = false;
    QString hide;        // formula: true leaves the element out
    double pen = 0.5;    // line and box
    QColor fill;         // box
    QString file;        // picture from a file
    QString symbology;   // barcode: code39 or code128
    bool readable = false;  // barcode: the text under the bars
    QString chartKind;   // bar, line or pie
    QStringList values;  // chart: the value columns
    QStringList labels;  // chart: captions of the value columns
    QString series;      // chart: the column naming each row's series
    QString title;       // chart
    int line = 0;
};

struct Section {
    Area area = Area::Detail;
    int group = 0;       // group areas: 1 is the outermost group
    QString name;
    double height = -1;  // -1: down to the lowest element
    bool suppressed = false;
    bool newPageBefore = false;
    bool newPageAfter = false;
    bool keepWithNext = false;
    SectionFlag second = SectionFlag::KeepWithNext;
    QString hide;        // formula: true leaves the section out
    std::vector<Element> elements;
    int line = 0;
    bool flag(SectionFlag f) const;
    void setFlag(SectionFlag f, bool on);
    // Its height as set, or else down to its lowest element.
    double extent() const;
};

struct Group {
    QString name;        // found by formulas' group argument, as are its keys
    QStringList keys;
    QString hide;        // formula: true leaves the whole group out
    int line = 0;
};

// What is laid out over one table of rows: the main report or the subreport.
struct Body {
    QString table;       // the table name formulas may write before a field
    std::vector<Group> groups;
    std::vector<Section> sections;  // in printing order within each area
    // Column captions and fields of the tabular form, in order (for the
    // spreadsheet export); empty for a banded layout. Their detail row is
    // the last elements of the first detail section.
    std::vector<std::pair<QString, QString>> listColumns;
};

struct Link {
    QString main;
    QString sub;
};

struct SubreportDef {
    QString name;
    std::vector<Link> links;  // sub rows shown under a main row match it on these
    Body body;
    int line = 0;
};

struct FormulaDef {
    int number = 0;
    QString name;
    QString text;
    int line = 0;
};

struct Definition {
    int version = 0;
    QString name;
    QSizeF pageSize;     // points, after the orientation
    QMarginsF margins;
    FontSpec font;
    Body main;
    std::optional<SubreportDef> subreport;
    std::vector<FormulaDef> formulas;

    double printableWidth() const { return pageSize.width() - margins.left() - margins.right(); }
    double printableHeight() const { return pageSize.height() - margins.top() - margins.bottom(); }
    const FormulaDef* formula(int number) const;
    const FormulaDef* formula(const QString& name) const;
};

// Reads and checks a definition. source names it in error texts; when
// expectedName is given the definition must carry that name.
Definition ParseDefinition(const QString& text, const QString& source, const QString& expectedName = {});

// Whether the formula named name, whose text reads the formulas refs, would
// read itself, directly or through the definition's other formulas.
bool FormulaReadsItself(const Definition& d, const QString& name, const QStringList& refs);

// Checks the fields a definition reads against the columns its rows carry:
// every field, group key, link and chart column, and every field a formula
// reads. Without subColumns the subreport is not checked (no rows were bound
// to it). Answers one text per problem; empty when all is well.
QStringList CheckColumns(const Definition& d, const QStringList& mainColumns,
                         const std::optional<QStringList>& subColumns);

// The lower-case names of the main rows' columns the report reads: fields,
// group keys, every formula, hide conditions, chart columns and the
// subreport's links. A report bound to rows of only these draws the same.
std::set<QString> ReadMainColumns(const Definition& d);

QString AreaName(Area a);

} // namespace oe::report
