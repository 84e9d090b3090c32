#pragma once
// Raw-material categories: the rows of BOMItemCategory as the category
// screen shows and saves them.
#include "db/Database.h"
#include "items/StyleOptions.h"

#include <QString>
#include <optional>
#include <vector>

namespace oe {

// Every category, by name.
std::vector<IdName> BOMCategoryList(Db& db);

struct BOMCategory {
    qint64 ID = 0;  // 0: a new category
    QString Name, UOM, GLCode;
    bool ShowOnSchedReports = false, DepleteAtEOL = false;
};

// The category as the screen shows it (a null flag unticked, a null text
// empty); nothing when the row is gone.
std::optional<BOMCategory> LoadBOMCategory(Db& db, qint64 id);

enum class BOMCategorySaveResult { Saved, NameRequired };

// Refuses an empty name (tested as typed), then writes the row: the name
// without its outer blanks, the other texts as typed, the flags as 0 or 1.
BOMCategorySaveResult SaveBOMCategory(Db& db, const BOMCategory& in, qint64* id = nullptr);

} // namespace oe
