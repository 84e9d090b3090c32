#pragma once
// The two bills of material of a style, as the style form's tabs load and
// save them: the detail bill of one SKU (BOMItemLink) and the engineering
// bill of the style (BOMItemLinkEng).
#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace oe {

struct BOMLine {
    qint64 ID = 0;  // 0: a line not yet saved
    qint64 BOMItemID = 0;
    QString Name;   // empty when the raw material is gone
    double Qty = 0;
    QString Notes;
    bool IncludeOnTicket = false;  // detail lines only
    double OrderBy = 0;            // detail lines only
};

// A SKU's detail lines by order number (a null one reads 999), then by
// raw-material name; a null ticket flag reads false.
std::vector<BOMLine> LoadDetailBOM(Db& db, qint64 autoId);
// A style's engineering lines by raw-material name.
std::vector<BOMLine> LoadEngineeringBOM(Db& db, qint64 styleId);

// Replaces the bill by `lines`, in order, in one transaction. Writes
// nothing and answers false for the key 0 or a SKU or style that no longer
// exists.
bool SaveDetailBOM(Db& db, qint64 autoId, const std::vector<BOMLine>& lines);
bool SaveEngineeringBOM(Db& db, qint64 styleId, const std::vector<BOMLine>& lines);

// An active raw material as the tabs' choosers list it: its own unit, else
// its category's, and its preferred vendor's part number.
struct BOMChoice {
    qint64 ID;
    QString Name, UOM, Description;
};
std::vector<BOMChoice> BOMChoices(Db& db);

// The distinct notes of the detail or the engineering lines, leaving out
// those the bulk tools wrote.
QStringList BOMNotes(Db& db, bool engineering);

} // namespace oe
