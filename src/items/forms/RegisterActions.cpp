/*
 * Registers one named action per item screen so that menus and other code can open a screen by its
 * name, and each action loads its form through the form registry. The screen<F> helper covers the
 * screens that take no arguments, while frmItemNameChange gets its own action that also hands the
 * loaded form a style ID and name.
 */
#include "items/forms/RegisterActions.h"

#include "items/forms/frmCategoryEntry.h"
#include "items/forms/frmCustomerPriceHistory.h"
#include "items/forms/frmItemEntry.h"
#include "items/forms/frmItemLookup.h"
#include "items/forms/frmItemNameChange.h"
#include "items/forms/frmItemNavigator.h"
#include "items/forms/frmKitEntry.h"
#include "items/forms/frmProductCategoryForContainerEntry.h"
#include "items/forms/frmStyleGroupEntry.h"
#include "items/forms/frmStyleOptionEntry.h"
#include "runtime/Actions.h"
#include "runtime/forms/Form.h"

namespace oe {

namespace {
// The action's name is taken from F's Qt meta-object through FormName, so it follows the form's
// class; any arguments passed to the action are ignored.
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
    screen<frmCustomerPriceHistory>();
    screen<frmStyleGroupEntry>();
    screen<frmItemNavigator>();
    screen<frmItemLookup>();
    // Screens no menu opens; other code opens them by name.
    screen<frmKitEntry>();
    screen<frmProductCategoryForContainerEntry>();
    // Arguments: the style's ID and its current name.
    Actions::define(QStringLiteral("frmItemNameChange"), [](const QVariantList& args) {
        auto* f = FormRegistry::instance().load<frmItemNameChange>();
        // With fewer than two arguments the screen is still loaded, but no style is opened in it.
        if (args.size() >= 2)
            f->OpenStyle(args[0].toLongLong(), args[1].toString());
    });
}

} // namespace oe
