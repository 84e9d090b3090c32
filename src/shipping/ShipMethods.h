#pragma once
// Ship methods: the carriers and services customers, orders and shipments
// name. A method is known by its name, which is written once and never
// changed; its SCAC, code and InActive flag may be changed.
#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace oe::shipping {

struct ShipMethodRow {
    QString Name;
    QString SCAC;
    QString ShipMethodCode;
    bool InActive = false;
};

// Every name, in name order.
QStringList ShipMethodNames(Db& db);
// The method of that name; nothing when no row has it.
std::optional<ShipMethodRow> LoadShipMethod(Db& db, const QString& name);

// What the screen holds at Save.
struct ShipMethodInput {
    // The name chosen in the list; empty when nothing is chosen (a new method).
    QString selected;
    QString name;
    QString scac;
    QString code;
    bool inactive = false;
};

enum class ShipMethodSave { Saved, ScacLength, NameChanged, AlreadyExists, NotFound, NameRequired };

// The checks and the write of Save, after the permission: a new method is
// added under its trimmed name unless a method of that name exists (the
// unique name decides, so two stations adding one name add it once); a
// chosen method gets its SCAC (upper case), code and flag.
ShipMethodSave SaveShipMethod(Db& db, const ShipMethodInput& in);

} // namespace oe::shipping
