#pragma once
// AmpTab order workbooks: the layout as the program reads it (the first
// sheet, columns found by their header in row 1, "HEADER" rows starting an
// order and "LINE-ITEM" rows its lines), the check that reports the
// customers and SKUs the import cannot use, and the import that turns each
// new AmpTab order into a sales order, recording the file in AmpTabImport.
#include "db/Database.h"
#include "platform/Workbook.h"
#include "runtime/Messages.h"

#include <QList>
#include <QString>

namespace oe::amptab {

enum Header {
    RecordType,
    OrderID,
    DealerExtraID,
    DealerID,
    PONumber,
    UTCDate,
    LiExtraAutoID,
    LiCfgSku,
    LiQuantity,
    LiSku,
    LiUnitPrice,
    LiNotes,
    HeaderCount
};

// The header names, by Header.
extern const char* const kHeaderNames[HeaderCount];

constexpr int FirstDataRow = 2;
constexpr int LastDataRow = 9999;
// Row 1 is searched for headers in columns 1 to this one.
constexpr int LastHeaderColumn = 99;

// The column of each header name (0: not found). Each header cell is
// trimmed and upper-cased; when a name heads several columns the rightmost
// one counts.
struct Columns {
    int col[HeaderCount] = {};
    int operator[](Header h) const { return col[h]; }
    // Every column the check needs: all but "LI CFG SKU" and "LI NOTES".
    bool checkable() const;
    // The import needs "LI NOTES" as well.
    bool importable() const;
};
Columns FindColumns(const Workbook& wb);

// A data cell as the rules read it: trimmed, a number in its usual text
// form, every apostrophe removed. Column 0 (a header not found) is empty.
QString CellText(const Workbook& wb, int row, int col);

// What a "LINE-ITEM" row may carry: a quantity from 0 to kMaxLineQuantity
// and a unit price of at most kMaxUnitPrice either way. A line past them is
// not imported and gets a problem line ("Item - SKU:ID Quantity 3000000000
// is not valid").
constexpr double kMaxLineQuantity = 10000;
constexpr double kMaxUnitPrice = 1000000;

// The problem line of a missing required column.
inline constexpr const char* kColumnsMissing = "Error finding all columns...";

// Workbook check: reads the workbook and the database, writes nothing, and
// answers the problem list, each line ended by CR LF (empty: all good).
QString CheckWorkbook(Db& db, const Workbook& wb);
// The box the check ends with.
Message CheckOutcome(const QString& problems);

// True when a file of this path was imported before.
bool FileImportedBefore(Db& db, const QString& path);

struct ImportResult {
    QString problems;         // problem lines, each ended by CR LF
    int skipped = 0;          // orders imported before, or at this moment by another station
    QList<qint64> orderIDs;   // the orders created, in the workbook's order
};

// Imports the workbook read from `path`: each new order with its lines and
// totals in a transaction of its own, then the AmpTabImport row. Orders are
// entered by MainMod::CurrentUserName at MainMod::DefaultLocationID. A
// database failure throws; the orders committed before it stay, and the
// run is not recorded.
ImportResult ImportWorkbook(Db& db, const Workbook& wb, const QString& path);
// The box the import ends with.
Message ImportOutcome(const ImportResult& r);

// The order date an "UTC DATE" cell gives: a date cell's date, or the date
// written in the first 10 characters of its text (ISO or month/day/year),
// or in the whole text ("3/1/2025 10:15"); invalid when the cell gives none.
QDate OrderDateOf(const WorkbookCell& cell);

} // namespace oe::amptab
