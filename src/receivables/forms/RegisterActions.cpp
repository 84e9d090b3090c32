#include "receivables/forms/RegisterActions.h"

#include "runtime/Actions.h"
#include "runtime/forms/Form.h"

namespace oe {

void RegisterReceivablesActions()
{
}

} // namespace oe
