#include "items/forms/RegisterActions.h"

#include "items/forms/frmCategoryEntry.h"
#include "items/forms/frmItemEntry.h"
#include "items/forms/frmStyleOptionEntry.h"
#include "runtime/Actions.h"
#include "runtime/forms/Form.h"

namespace oe {

namespace {
template <class F> void screen()
{
    Actions::define(FormName(F::staticMetaObject), [](const QVariantList&) { FormRegistry::instance().load<F>(); });
}
} // namespace

void RegisterItemsActions()
{
    screen<frmItemEntry>();
    screen<frmCategoryEntry>();
    screen<frmItemSize1Entry>();
    screen<frmItemSize2Entry>();
    screen<frmItemColorEntry>();
}

} // namespace oe
