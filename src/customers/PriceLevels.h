#pragma once
// Price levels: a named amount added to the retail price of the SKUs a
// customer of the level has no retail price of its own for.
#include "db/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace oe {

struct PriceLevelEntry {
    qint64 ID;
    QString Name;
};

// Every level by name (names may repeat).
std::vector<PriceLevelEntry> PriceLevelList(Db& db);

// The level as the screen shows it, the amount formatted "0.00"; nothing
// when no level has the ID.
struct PriceLevelFields {
    qint64 ID = 0;
    QString Name, Amount;
};
std::optional<PriceLevelFields> LoadPriceLevel(Db& db, qint64 id);

enum class PriceLevelSaveResult { Saved, NameRequired, NotFound };

// Writes the level (a new one when id is 0): the name trimmed, the amount
// as ToDouble reads the box (empty or no number is 0), the audit columns.
PriceLevelSaveResult SavePriceLevel(Db& db, qint64 id, const QString& name, const QString& amount,
                                    qint64* savedId = nullptr);

} // namespace oe
