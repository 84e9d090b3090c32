#pragma once
// The cores fabric rolls are wound on: the FabricRollCore rows as the core
// screen keeps them. (The active cores that the weighing screens offer:
// ActiveRollCores, FabricRolls.h.)
#include "db/Database.h"
#include "items/StyleOptions.h"

#include <QString>
#include <optional>
#include <vector>

namespace oe {

struct FabricRollCore {
    qint64 ID = 0;  // 0: a new core
    QString Name;
    double Weight = 0;  // the core's tare, in pounds
    bool InActive = false;
};


// The core as the screen shows it; nothing when the row is gone.
std::optional<FabricRollCore> LoadFabricRollCore(Db& db, qint64 id);

enum class FabricRollCoreSaveResult { Saved, NameAndWeightRequired };

// Refuses an empty name or weight text (blanks count as filled), then
// writes the row: the name without its outer blanks, the weight as
// ToDouble reads the text (0 when it is no number), the entry stamp on a new
// row only and the edit stamp on every save. `id` 0 inserts.
FabricRollCoreSaveResult SaveFabricRollCore(Db& db, qint64 id, const QString& name, const QString& weightText,
                                            bool inActive, qint64* idOut = nullptr);

} // namespace oe
