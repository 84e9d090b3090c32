#pragma once
// Customer groups (CustomerGroupField): the retailer or buying-group
// accounts whose holds replace their customers' own, with the template of
// the retailer's unit label and the range and counter of its serial
// numbers. Customers belong to a group by its name.
#include "db/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace oe {

struct GroupListEntry {
    qint64 ID;
    QString Name;
};

// Every group by name.
std::vector<GroupListEntry> GroupList(Db& db);

// A group as the screen shows it: the numbers as plain text, a NULL as an
// empty box. SNNextLoaded keeps the stored counter (NULL as a null
// variant), which a save compares with what is stored then.
struct GroupFields {
    qint64 ID = 0;
    QString Name;
    bool ShipHold = false, ProductionHold = false;
    QString LabelData, SNStart, SNEnd, SNNext;
    QVariant SNNextLoaded;
};

// The group; nothing when no group has the ID.
std::optional<GroupFields> LoadGroup(Db& db, qint64 id);

// What the screen hands to the save.
struct GroupInput {
    qint64 ID = 0;          // 0: a new group
    QString Name;           // as typed; saved trimmed
    QString NameOrig;       // the name as loaded (empty for a new group)
    bool ShipHold = false, ProductionHold = false;
    QString LabelData;      // as typed
    QString SNStart, SNEnd; // read with ToDouble
    // The "Edit" box is ticked: the Next SN box may be written.
    bool EditSNNext = false;
    QString SNNext;         // as typed
    QVariant SNNextLoaded;  // the counter as loaded (null for none or a new group)
};

enum class GroupSaveResult { Saved, NameRequired, NameInUse, SNNextMoved, NotFound };

struct GroupSaveOutcome {
    GroupSaveResult result = GroupSaveResult::Saved;
    qint64 id = 0;
};

// Saves the group in one transaction: the name (trimmed) must be free among
// the other groups; the holds, the template, the range; the counter SNNext
// only when "Edit" is ticked and the box differs from the counter as
// loaded, and only while the stored counter is still that value (else
// SNNextMoved and nothing is written); the audit columns; and, when the name
// changed, every customer of the old name moves to the new one.
GroupSaveOutcome SaveGroup(Db& db, const GroupInput& in);

// The whole number a serial-number box holds (ToDouble, to the nearest).
qint64 SerialNumberOf(const QString& text);

} // namespace oe
