#pragma once
// Zone freight rates: per ship-to state, a minimum fee and eight seat
// brackets, each with a rate for each of the four freight zones. One row
// per state and bracket: the pair (MinQty, MaxQty) with the state is the
// row's unique key, so a save adds the row or changes the one there.
#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace oe::shipping {

struct ZoneBracket {
    const char* desc;
    int minQty;
    int maxQty;
};
// The nine rows of the rate grid, top to bottom.
extern const std::array<ZoneBracket, 9> ZoneBrackets;

// The states of the state table, in order.
QStringList ZoneRateStates(Db& db);

// One stored row as the grid shows it.
struct ZoneRateRow {
    qint64 ID = 0;
    int MinQty = 0;
    int MaxQty = 0;
    // Zone1 to Zone4 as plain numbers; empty for a null amount.
    std::array<QString, 4> Zones;
    // "user - general date".
    QString Entered;
    QString Edited;
};
// The state's rows ordered by MinQty, MaxQty.
std::vector<ZoneRateRow> LoadZoneRates(Db& db, const QString& state);

// One grid row to save: the amounts as the cells hold them (empty text is
// stored as null).
struct ZoneRateInput {
    QString state;
    int minQty = 0;
    int maxQty = 0;
    std::array<QString, 4> zones;
};
// Adds the state's row for the bracket or changes the one there; answers
// the row as stored.
ZoneRateRow SaveZoneRate(Db& db, const ZoneRateInput& in);

} // namespace oe::shipping
