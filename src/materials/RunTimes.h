#pragma once
// Run times of a style's SKUs on the production lines (ItemDetailRunTime),
// in seconds per unit, as the style form's "Run Times" tab shows and
// writes them.
#include "db/Database.h"
#include "items/StyleOptions.h"

#include <QString>
#include <vector>

namespace oe {

// The lines that are columns of the tab: the active lines whose schedule
// is printed, and "Plant 2" and "All - Plant 1" whatever theirs, by name.
std::vector<IdName> RunTimeLines(Db& db);

// The active SKUs of a style by body fabric, pillow fabric and misc names.
struct RunTimeSku {
    qint64 AutoID;
    QString BodyFabric, PillowFabric, Misc;
};
std::vector<RunTimeSku> RunTimeSkus(Db& db, qint64 styleId);

struct RunTimeCell {
    qint64 AutoID = 0, LineID = 0;
    double Seconds = 0;
};
// Every stored time of the style.
std::vector<RunTimeCell> StoredRunTimes(Db& db, qint64 styleId);

// Writes the cells in one transaction, each by upsert on (StyleID, AutoID,
// LineID): a new row gets the entry stamps, every row the edit stamps.
// Writes nothing and answers false for the style 0 or a style that no
// longer exists.
bool SaveRunTimes(Db& db, qint64 styleId, const std::vector<RunTimeCell>& cells, const QString& user);

enum class RunTimeCopyResult { Copied, NoStyle, SameLine };

// Replaces the style's times on line `to` by its stored times on line
// `from`, stamped with the server clock. Copying a line onto itself leaves
// it as it was.
RunTimeCopyResult CopyRunTimes(Db& db, qint64 styleId, qint64 from, qint64 to, const QString& user);

} // namespace oe
