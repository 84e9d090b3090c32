#pragma once
// The fabric vendor map: the single fabrics taken from the body and pillow
// fabric names (a name may join several with "/"), and the one vendor of
// each (FabricVendor, unique on FabricName).
#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace oe::purchasing {

// Every part of every ItemSize1 and ItemSize2 name split at "/", blanks
// around it removed, once each (letter case ignored, as the column compares)
// and sorted without regard to case; an empty part gives the empty fabric.
// Built in memory from two queries.
QStringList FabricList(Db& db);
// Splits one name as FabricList does.
QStringList FabricParts(const QString& name);

// The vendor of a fabric; none when it has no row or a row without vendor.
std::optional<qint64> FabricVendorOf(Db& db, const QString& fabric);
// Gives the fabric the vendor: one row per fabric, replaced in place.
void SaveFabricVendor(Db& db, const QString& fabric, qint64 vendorId);

} // namespace oe::purchasing
