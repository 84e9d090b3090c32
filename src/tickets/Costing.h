#pragma once
// Style costing: the one CostingSetup row of costing constants, the cost
// sheet of one unit of a SKU (material by category at the preferred
// vendor's cost, labour by operation from the ticket definitions and frame
// rates, each raised by its add-on), and the labour cost and hours of the
// work scheduled on chosen lines between two dates.
#include "db/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace oe {

// ---------------------------------------------------------------------------
// Costing setup

// One constant of the row: its column, the screen's box and caption.
struct CostingField {
    const char* column;
    const char* box;
    const char* caption;
};
// The thirteen add-ons, the four fractions of labour, then the twenty-five
// average rates per hour, in the order the screen loads and saves them.
const std::vector<CostingField>& CostingFields();
constexpr int kCostingAddOns = 13, kCostingPercents = 4;

// The row's values as the boxes show them (a number's plain text form; an
// empty column as empty text); empty when the table has no row.
QStringList LoadCostingSetup(Db& db);
// Writes the texts (ToDouble of each) into the one row with the edit stamp,
// adding the row when the table has none, then reloads the costing
// constants the cost sheet reads.
void SaveCostingSetup(Db& db, const QStringList& texts);

// ---------------------------------------------------------------------------
// Cost sheet

// The add-ons and fractions of labour the sheet computes with.
struct CostingConstants {
    double spreading = 0, cutting = 0, bundling = 0, sewing = 0, blowfill = 0, cushions = 0, frameSub = 0,
           frameAssm = 0, upholstery = 0, packing = 0;
    double overtime = 0, freight = 0, overhead = 0, sga = 0;
    // The module variables as last loaded.
    static CostingConstants Loaded();
};

struct CostLine {
    QString description;
    double cost = 0;
};
struct CostSheet {
    std::vector<CostLine> lines;  // material lines, then the labour lines
    double material = 0, labor = 0, total = 0, yards = 0;
    QString pattern;
    std::vector<CostLine> summary;  // the seven rows
    double totalSummary = 0;        // manufacturing cost plus SG&A
};
// The sheet of the SKU (style, body fabric, pillow fabric, misc); any ID 0
// (an empty choice) gives the empty sheet with a summary of zeros.
CostSheet BuildCostSheet(Db& db, qint64 style, qint64 body, qint64 pillow, qint64 misc, const CostingConstants& k);

// The lists of the sheet's choices: active styles, and a style's variants
// of its SKUs offered to its category.
struct Choice {
    qint64 id = 0;
    QString name;
};
std::vector<Choice> CostingStyles(Db& db);
enum class VariantKind { BodyFabric, PillowFabric, Misc };
std::vector<Choice> StyleVariants(Db& db, qint64 style, VariantKind kind);

// "$#,###.####", the mask of the sheet's costs and totals.
extern const QString kCostMask;

// ---------------------------------------------------------------------------
// Schedule labour costing

struct LaborLine {
    QString category;
    double cost = 0;
    QVariant hours;  // null when the category's rate per hour is 0 or missing
};
struct LaborCosting {
    std::vector<LaborLine> lines;
    double totalCost = 0, totalHours = 0;
};
// The labour categories of the schedule rows dated from..to on the lines,
// with their hours at the CostingSetup rates; no rows without lines or
// without a CostingSetup row.
LaborCosting ScheduleLaborCosting(Db& db, const QDate& from, const QDate& to, const QList<qint64>& lineIds);

} // namespace oe
