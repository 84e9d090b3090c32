#pragma once

namespace oe {

// The attendance screens and the employee report procedures.
void RegisterHrActions();

} // namespace oe
