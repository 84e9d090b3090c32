#pragma once
// Kits: named sets of styles sold together (Kit, KitItems), found by name;
// and the style groups (collections) that SKUs are put into (StyleGroup).
#include "db/Database.h"
#include "items/StyleOptions.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace oe {

// ---- kits

QStringList KitNames(Db& db);
// The active styles a kit may hold, by name, each shown "Name -- Description".
std::vector<IdName> KitStyleChoices(Db& db);
// The styles of a kit by style name, shown as the choices are; a style
// that no longer exists shows " -- ". Empty for a name that is no kit.
std::vector<IdName> KitStyles(Db& db, const QString& kitName);

enum class KitSaveResult { Saved, Required };
// Adds the kit when no kit has the name (a new kit is "Active", added
// today) and replaces its styles by the ones given, in list order, in one
// transaction. A kit needs a name and at least one style.
KitSaveResult SaveKit(Db& db, const QString& kitName, const QList<qint64>& styleIds, const QString& user,
                      const QDateTime& now);
// Deletes the kit and its styles in one transaction; a name that is no kit
// deletes nothing.
void DeleteKit(Db& db, const QString& kitName);

// ---- style groups

std::vector<IdName> StyleGroupList(Db& db);
struct StyleGroupRecord {
    qint64 ID = 0;  // 0: a new group
    QString Name, SKUPrefix;
};
std::optional<StyleGroupRecord> LoadStyleGroup(Db& db, qint64 id);
enum class StyleGroupSaveResult { Saved, NameRequired };
// Writes the name and prefix exactly as typed; ID 0 adds a group.
StyleGroupSaveResult SaveStyleGroup(Db& db, const StyleGroupRecord& in, qint64* id = nullptr);

} // namespace oe
