#pragma once
// Rates behind piece-rate pay: the sub-up rate of frame raw materials set
// from their frame rate, and the spread, cut and bundle rates of every
// style category and cutting pattern.
#include "db/Database.h"

#include <QString>

namespace oe {

class Grid;

// Sets the sub-up rate of every raw material in a category whose name
// contains "frame" (any letter case) to its frame rate times the factor
// (ToDouble of the text), rounded to cents by the database, halves away
// from zero. Answers the materials changed.
qint64 UpdateSubUpRates(Db& db, const QString& factorText);

// The rate grid: every style category crossed with every pattern (a SKU's
// bin location without its outer blanks), by pattern, then category name.
namespace CutRateCol {
enum : int { RateID = 0, CategoryID, Category, Pattern, Spread, Cut, Bundle, Entered, Edited, LoadedSpread, LoadedCut,
             LoadedBundle, Count };
}
void FillCutPayRates(Db& db, Grid& grid);
// Writes the rows whose rates (ToDouble of the cells) differ from the
// loaded ones, each by one upsert on (CategoryID, Pattern); answers the
// rows written.
int SaveCutPayRates(Db& db, const Grid& grid);

} // namespace oe
