#pragma once
#include "db/Database.h"

namespace oe {

// Copies the Company and CostingSetup rows into the module variables.
// Answers false when the Company table has no row (the company settings
// window must then be opened by the caller); the Company variables then keep
// their values.
bool LoadCompanySettings(Db& db);

} // namespace oe
