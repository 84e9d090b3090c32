#pragma once
// Printing through the print module (runtime/forms/print/PrintSupport.h),
// opened with the first print or list of printers.
#include "runtime/forms/print/PrintSupport.h"

namespace oe {

// The module's printing; a Failure naming the module when it cannot be
// opened, for the action that wanted to print.
const PrintSupport& Printing();

} // namespace oe
