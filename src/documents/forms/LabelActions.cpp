/*
 * Registers the label format editors, the label and tag dialogs and the credit approval import as
 * named actions. Each screen action loads its form type through the form registry when run, and
 * ignores the arguments the action is given.
 */
#include "documents/forms/LabelActions.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "documents/FactorFiles.h"
#include "documents/forms/LabelDialogs.h"
#include "documents/forms/frmLabelFormatEdit.h"
#include "runtime/Actions.h"

namespace oe {

namespace {
// Binds the action name to form type F, so each registration line needs only the type and its
// name.
template <class F> void screen(const char* name)
{
    Actions::define(QString::fromLatin1(name), [](const QVariantList&) { FormRegistry::instance().load<F>(); });
}
} // namespace

void RegisterDocumentsLabelActions()
{
    screen<frmLabelFormatEdit>("frmLabelFormatEdit");
    screen<frmShipLabelFormatEdit>("frmShipLabelFormatEdit");
    screen<frmItemInvTagReport>("frmItemInvTagReport");
    screen<frmPOBCLabels>("frmPOBCLabels");
    screen<frmShipBCLabels>("frmShipBCLabels");
    screen<frmItemShowRoomBCTags>("frmItemShowRoomBCTags");
    screen<frmKitBCTags>("frmKitBCTags");
    // The import runs inside RunAction against the application database.
    Actions::define(QStringLiteral("ProcessCreditApprovalFile"),
                    [](const QVariantList&) { RunAction([] { ProcessCreditApprovalFile(db()); }); });
}

} // namespace oe
