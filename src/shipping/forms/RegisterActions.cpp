/*
 * Binds each shipping screen's action name to a lambda, so other code can open these screens by
 * name. Most actions ignore their arguments and load the form through the FormRegistry.
 * frmShipmentEntry2 passes its first argument to NewShipment, and frmPrintShipLabels passes its
 * first two arguments to SetOrders. The scanner goes through ScanWindow::Open, which supplies its
 * settings. The print procedures that the report dialogs call by name are registered here too.
 */
#include "shipping/forms/RegisterActions.h"

#include "runtime/Actions.h"
#include "shipping/forms/ShipmentDocumentDialogs.h"
#include "shipping/forms/frmPrintShipLabels.h"
#include "shipping/forms/frmShipmentNavigator.h"
#include "shipping/forms/frmShipmentEntry.h"
#include "shipping/forms/frmShipmentEntry2.h"
#include "shipping/forms/frmShipmentEntry3.h"
#include "shipping/forms/frmShipmentEntryCS.h"
#include "shipping/forms/ShipmentLabelScreens.h"
#include "shipping/forms/frmShipmentScan2.h"

namespace oe {

void RegisterShippingActions()
{
    Actions::define(QStringLiteral("frmShipmentEntry3"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmShipmentEntry3>(); });
    Actions::define(QStringLiteral("frmShipmentEntry"), [](const QVariantList&) { FormRegistry::instance().load<frmShipmentEntry>(); });
    // With no arguments the entry screen only loads. Otherwise its first argument, converted to
    // text, starts a new shipment, and any further arguments are ignored.
    Actions::define(QStringLiteral("frmShipmentEntry2"), [](const QVariantList& args) { auto* f = FormRegistry::instance().load<frmShipmentEntry2>(); if (!args.isEmpty()) f->NewShipment(args.value(0).toString()); });
    Actions::define(QStringLiteral("frmShipmentEntryCS"), [](const QVariantList&) { FormRegistry::instance().load<frmShipmentEntryCS>(); });
    Actions::define(QStringLiteral("frmShipmentNavigator"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmShipmentNavigator>(); });
    Actions::define(QStringLiteral("frmPackingSlipRpt"), [](const QVariantList&) { FormRegistry::instance().load<frmPackingSlipRpt>(); });
    Actions::define(QStringLiteral("frmPickTicketRpt"), [](const QVariantList&) { FormRegistry::instance().load<frmPickTicketRpt>(); });
    Actions::define(QStringLiteral("frmBOLRpt"), [](const QVariantList&) { FormRegistry::instance().load<frmBOLRpt>(); });
    Actions::define(QStringLiteral("frmSNCustomLabelReprint"),
                    [](const QVariantList&) { FormRegistry::instance().load<frmSNCustomLabelReprint>(); });
    Actions::define(QStringLiteral("frmBCShip"), [](const QVariantList&) { FormRegistry::instance().load<frmBCShip>(); });
    // Open puts the settings in the static slot that the ScanWindow constructor reads. A plain
    // load would therefore build the window from whatever settings happened to be waiting there.
    Actions::define(QStringLiteral("frmShipmentScan2"),
                    [](const QVariantList&) { ScanWindow::Open<frmShipmentScan2>(frmShipmentScan2::Settings()); });
    // Defines PrintPackingSlip, PrintPickTicket, PrintBOL and PrintMasterBOL, which the dialog
    // specs name in their calls.
    RegisterShipmentDocumentProcedures();
    // Loaded and handed the report and raw order ID lists by the order
    // navigator's "Print Ship Label".
    Actions::define(QStringLiteral("frmPrintShipLabels"), [](const QVariantList& args) {
        auto* f = FormRegistry::instance().load<frmPrintShipLabels>();
        // With fewer than two arguments the form loads with no orders set. SetOrders is called
        // only when both lists are present.
        if (args.size() >= 2)
            f->SetOrders(args.value(0).toString(), args.value(1).toString());
    });
}

} // namespace oe
