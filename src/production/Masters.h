#pragma once
// The small name lists of the plant floor, each kept one row per entry with
// an ID and a Name: cut teams (LinesCut), frame lines (LinesFrames), plants
// (Plants), end-of-line issue categories (EOLIssueCategory) and the line
// employees (LineEmployees). Rows are never deleted; a list shows every
// row, retired ones included.
#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace oe {

// One of the lists: the table and the columns its screen shows and saves
// (besides ID). The names come from code and must be in the schema
// catalogue; every value is bound.
struct MasterTable {
    QString table;
    QStringList columns;
    // EnteredBy and EnteredDate are set when a row is created, EditedBy and
    // EditedDate on every save.
    bool audited = false;
};

const MasterTable& CutTeamTable();
const MasterTable& FrameLineTable();
const MasterTable& PlantTable();
const MasterTable& IssueCategoryTable();
const MasterTable& LineEmployeeTable();

struct MasterEntry {
    qint64 ID = 0;
    QString Name;
};

// Every row by name (equal names by ID).
std::vector<MasterEntry> MasterList(Db& db, const MasterTable& t);

// The row's columns of t.columns by name; nothing when the row is gone.
std::optional<QVariantMap> LoadMaster(Db& db, const MasterTable& t, qint64 id);

// Who saves and when, for the audited lists.
struct MasterAudit {
    QString user;
    QDateTime at;
};

// Writes the columns of t.columns from `values` (a missing value is
// written as null) to the row `id`, or to a new row when id is 0 or the
// row is gone meanwhile; no other column of the row changes. Name is
// stored without leading and trailing blanks. Answers the row's ID, or 0
// when the name is empty or blank (nothing is written).
qint64 SaveMaster(Db& db, const MasterTable& t, qint64 id, const QVariantMap& values, const MasterAudit& audit = {});

// The names an employee's line is chosen from: production lines, cut teams
// and frame lines merged in name order, retired ones included, a name that
// stands in two of the tables listed twice.
QStringList EmployeeLineChoices(Db& db);

} // namespace oe
