#pragma once
// Production lines (Lines): the rows as the line screen shows and saves
// them, and the active lines every schedule screen lists.
#include "db/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace oe {

struct LineListEntry {
    qint64 ID = 0;
    QString Name;
};

// Every line, active or not, by name.
std::vector<LineListEntry> LineList(Db& db);

// The active lines by name, with their efficiency (1 when none is stored).
struct ActiveLine {
    qint64 ID = 0;
    QString Name;
    double ProductionEfficiency = 1;
};
std::vector<ActiveLine> ActiveLines(Db& db);

// The screen's fields.
struct LineInput {
    qint64 ID = 0;  // 0: a new line
    QString Name;
    QString Description;
    bool PrintSchedule = false;
    bool PrintCutSchedule = false;
    bool PrintOrderSchedule = false;
    bool InActive = false;
    QString ProductionEfficiency = QStringLiteral("1");  // as typed
};

// The line as the screen shows it (a null efficiency shows as "1"); nothing
// when the row is gone.
std::optional<LineInput> LoadLine(Db& db, qint64 id);

// Writes the line: the name trimmed, the description as typed, the
// efficiency read from its text (empty or not a number gives 0). Answers
// the line's ID. The required name is the caller's check.
qint64 SaveLine(Db& db, const LineInput& in);

} // namespace oe
