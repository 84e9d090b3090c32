#pragma once
// The stored label templates: the unit and ticket labels (LabelFormats) and
// the shipping-label layouts (ShipLabelFormat), as their editors read and
// write them.
#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace oe {

class Db;

enum class LabelTable { LabelFormats, ShipLabelFormat };

// ID and name of every template of the table, by name.
std::vector<std::pair<qint64, QString>> LabelFormatList(Db& db, LabelTable table);

struct LabelFormatRow {
    QString name;
    QString labelData;
};
std::optional<LabelFormatRow> LoadLabelFormat(Db& db, LabelTable table, qint64 id);
// The text of the unit or ticket template of that name (the first row of
// the name); nothing when there is none.
std::optional<QString> LabelFormatDataByName(Db& db, const QString& name);

// Writes a unit or ticket template into its row, with who and when.
// Answers false when the row is gone.
bool SaveLabelFormat(Db& db, qint64 id, const QString& labelData, const QString& user, const QDateTime& at);

// Writes a shipping-label layout: a new row when id is 0, else that row.
// Answers the row's ID (0 when the row to update is gone).
qint64 SaveShipLabelFormat(Db& db, qint64 id, const QString& name, const QString& labelData, const QString& user,
                           const QDateTime& at);

} // namespace oe
