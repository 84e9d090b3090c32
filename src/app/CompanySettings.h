#pragma once
#include "db/Database.h"

#include <QStringList>

namespace oe {

// Copies the Company and CostingSetup rows into the module variables.
// Answers false when the Company table has no row (the company settings
// window must then be opened by the caller); the Company variables then keep
// their values. A stored value that cannot be read (not a number, or a
// quantity out of range) loads as the empty value of its kind; faults then
// receives one line per such value, naming it. Without faults such a value
// throws DbError after the rest has loaded.
bool LoadCompanySettings(Db& db, QStringList* faults = nullptr);

// Copies the CostingSetup row's costing constants into the module
// variables, as LoadCompanySettings does (after a save of that row).
void LoadCostingSettings(Db& db);

// The start-up message for the faults of LoadCompanySettings.
QString UnreadableSettingsMessage(const QStringList& faults);

} // namespace oe
