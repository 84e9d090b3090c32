#pragma once

namespace oe::hr {

// The rows of the employee reports, for the definitions check.
void RegisterHrSources();

} // namespace oe::hr
