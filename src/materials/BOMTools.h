#pragma once
// The tools that add or copy bill-of-material lines in bulk: one raw
// material added to the detail bill of every SKU of a style or to the
// engineering bill of every style of a category, ticked engineering lines
// copied to another style, and the detail bill of one SKU copied over
// another's.
#include "db/Database.h"
#include "items/StyleOptions.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

namespace oe {

// The refusal of a copy whose target is its own source.
inline const char* const kCopyOntoItselfTitle = "Invalid Selection";
inline const char* const kCopyOntoItself = "You cannot copy a BOM onto itself.";

// Every style, inactive ones included, by name.
std::vector<IdName> AllStyleList(Db& db);
// Every raw material, inactive ones included, by name.
std::vector<IdName> AllBOMItemList(Db& db);

// The note every line added in bulk carries: "BULK UPDATE - ", the general
// date and time, " - " and the user name.
QString BulkNote(const QDateTime& when, const QString& user);

enum class BulkTarget {
    StyleSkus,       // the detail bill of every SKU of a style
    CategoryStyles,  // the engineering bill of every style of a category
};

// Appends one line of the raw material with the quantity to every bill of
// the target, inactive SKUs and styles included, whatever the bills already
// hold, in one transaction. Each line carries the bulk note of the
// workstation's clock and `user`. Answers the lines written; none when the
// raw material no longer exists.
int BulkAddBOMItem(Db& db, BulkTarget target, qint64 targetId, qint64 bomItemId, double qty, const QString& user);

// Appends to the engineering bill of `targetStyle` a copy of each listed
// line of `sourceStyle`'s engineering bill (raw material, quantity and
// notes), in one transaction; lines no longer on the source are skipped.
// A copy onto the source style itself, or onto a style that no longer
// exists, writes nothing. Answers the lines written.
int CopyEngineeringLines(Db& db, qint64 sourceStyle, qint64 targetStyle, const QList<qint64>& lineIds);

// A SKU as the detail copy's choosers name it.
struct SkuChoice {
    qint64 StyleID = 0, Size1ID = 0, Size2ID = 0, ColorID = 0;
};

enum class DetailCopyResult { Copied, SkuNotFound, SameSku };

// Replaces the detail bill of the SKU `to` by a copy of the detail bill of
// the SKU `from` (raw material, quantity, notes and order number; the
// ticket flag stays unset), in one transaction. Inactive SKUs are found
// too. Writes nothing when either combination is no SKU, or when both name
// the same SKU.
DetailCopyResult CopyDetailBOM(Db& db, const SkuChoice& from, const SkuChoice& to);

} // namespace oe
