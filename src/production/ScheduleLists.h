#pragma once
// The lists the schedule navigator offers: styles with their average run
// time, and a style's body fabrics, pillow fabrics and misc choices.
#include "app/Users.h"
#include "db/Database.h"

#include <QString>
#include <vector>

namespace oe {

struct ScheduleStyle {
    qint64 ID = 0;
    QString Name;
    double AverageRunTime = 0;  // 0 when none is stored
};
// Every style by name.
std::vector<ScheduleStyle> ScheduleStyles(Db& db);

// The choices of a style, each list by name: mapped to the style's
// category and used by at least one of its SKUs that is, by the first rule,
// not inactive (the choice itself active too), or by the second, priced
// (a RetailPrice other than 0).
enum class StyleChoiceRule { ActiveSkus, PricedSkus };
struct StyleChoices {
    std::vector<NamedId> bodyFabrics, pillowFabrics, misc;
};
StyleChoices ChoicesOfStyle(Db& db, qint64 styleId, StyleChoiceRule rule = StyleChoiceRule::ActiveSkus);

// Every customer by name; every location by name.
std::vector<NamedId> CustomersByName(Db& db);
std::vector<NamedId> LocationsByName(Db& db);

} // namespace oe
