#pragma once
// Stock and ship-from locations (Location) as the location screen lists,
// shows and saves them. Location 10, the default, comes with the database.
#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace oe::stock {

struct LocationListEntry {
    qint64 ID;
    QString Name;
};
// Every location by name.
std::vector<LocationListEntry> LocationList(Db& db);

// The screen's boxes, as text.
struct LocationInput {
    qint64 ID = 0;  // 0: a new location
    QString Name, Address1, Address2, City, State, Zip;
};
// The row as the screen shows it (NULL as empty text); nothing when gone.
std::optional<LocationInput> LoadLocation(Db& db, qint64 id);

enum class LocationSaveResult { Saved, NameRequired };
// Writes the name, and each other column only when its box is not empty:
// emptying a box keeps the stored value, and a new row keeps NULL there.
LocationSaveResult SaveLocation(Db& db, const LocationInput& in, qint64* id = nullptr);

// The states the screen offers.
QStringList StateList(Db& db);

} // namespace oe::stock
