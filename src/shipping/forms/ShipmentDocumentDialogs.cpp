/*
 * Defines the specs of the packing slip, pick ticket and bill of lading dialogs, and registers the
 * print procedures they call. Each spec gives its controls, a permission name and a validate step
 * run before printing. Its calls name an action with arguments drawn from controls or fixed
 * values. RegisterShipmentDocumentProcedures binds those names to the documents module's print
 * functions, using the main database. The BOL dialog fills its master BOL list itself on load,
 * pairing the visible combo with a hidden list of BOLList values.
 */
#include "shipping/forms/ShipmentDocumentDialogs.h"

#include "app/MainMod.h"
#include "documents/BusinessDocuments.h"
#include "orders/OrderStatus.h"
#include "runtime/Actions.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "shipping/ShipmentNavigator.h"

namespace oe {

namespace {

// ID serves as both the value and the shown name, newest first. Passing the combo's text therefore
// passes the shipment ID.
const ListKind Shipments{"", "SELECT ID, ID AS Name FROM Shipment ORDER BY ID DESC"};
// Filled by the dialog itself (the entries show the print's date and time).
const ListKind MasterBOLs{"", "SELECT BOLList AS ID, MasterBOL AS Name FROM MasterBOL WHERE 1 = 0"};

void onLoad(const QString& text, const QString& title)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title);
}

// Found by object name, so the name must match the hidden list named in the BOL spec.
ComboBox* hiddenList(const ReportDialog& d, const char* name)
{
    return d.findChild<ComboBox*>(QString::fromLatin1(name));
}

} // namespace

DialogSpec PackingSlipDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Packing Slip Report");
    s.combos = {{"cmbShipment", "Shipment:", Shipments, false}};
    s.permission = QStringLiteral("Packing Slip Report");
    s.validate = [](ReportDialog& d) {
        const QString id = d.comboText(QStringLiteral("cmbShipment"));
        if (id.isEmpty())
            return InvalidSelection(QStringLiteral("You must select a Shipment."));
        // The packing slip is refused while any load holding the shipment is incomplete. The
        // warning names the shipment.
        if (!AllShipmentLoadsComplete(oe::db(), documents::DocumentIdList(id))) {
            onLoad(shipping::LoadNotCompleteText(id), QStringLiteral("Load Not Complete"));
            return false;
        }
        return true;
    };
    // The number of copies comes from MainMod::PackingSlipPrintQty rather than from the dialog.
    s.calls = {{{}, "PrintPackingSlip", {TextOf("cmbShipment"), Fixed(true), Fixed(MainMod::PackingSlipPrintQty), Fixed(false)}}};
    return s;
}

DialogSpec PickTicketDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Pick Ticket Report");
    s.combos = {{"cmbOrders", "Order Number:", Lists::Orders, false}};
    s.permission = QStringLiteral("Pick Ticket Report");
    s.validate = [](ReportDialog& d) {
        // A chosen order passes at once. InvalidSelection is called only when the combo is empty.
        return !d.comboText(QStringLiteral("cmbOrders")).isEmpty() || InvalidSelection(QStringLiteral("You must select an Invoice."));
    };
    s.calls = {{{}, "PrintPickTicket", {IdOf("cmbOrders"), Fixed(true), Fixed(1), Fixed(true)}}};
    return s;
}

DialogSpec BOLDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Bill of Lading Report");
    s.texts = {{"txtShipment", "Shipment:"}};
    s.combos = {{"cmbMasterBOL", "Master BOL:", MasterBOLs, false, false, false, "cmbMasterBOLList"}};
    s.checks = {{"chkShowInvoiceAmount", "Show Invoice Amount on BOL"}};
    s.permission = QStringLiteral("Bill of Lading Report");
    // A typed shipment takes priority over a chosen master BOL. The second check runs only when
    // the shipment box is empty.
    s.validate = [](ReportDialog& d) {
        const QString shipment = d.typed(QStringLiteral("txtShipment"));
        const QString master = d.comboText(QStringLiteral("cmbMasterBOL"));
        if (shipment.isEmpty() && master.isEmpty())
            return InvalidSelection(QStringLiteral("You must select a Shipment."));
        Db& db = oe::db();
        if (!shipment.isEmpty()) {
            // A shipment on a load is refused here and must be printed from Load Navigator.
            if (ShipmentsHaveNoLoad(db, documents::DocumentIdList(shipment)))
                return true;
            onLoad(QStringLiteral("Shipment ID ") + shipment + QStringLiteral(" is on a Load. You must print this BOL from Load Navigator."),
                   QStringLiteral("Shipment on Load"));
            return false;
        }
        const QString list = d.comboId(QStringLiteral("cmbMasterBOL"));
        // No BOLList for the chosen entry blocks printing without a message.
        if (list.isEmpty())
            return false;
        if (ShipmentsHaveNoLoad(db, documents::DocumentIdList(list)))
            return true;
        onLoad(QStringLiteral("Master BOL ") + master +
                   QStringLiteral(" contains one or more shipments on a Load. You must print this BOL from Load Navigator."),
               QStringLiteral("Shipment on Load"));
        return false;
    };
    const auto byShipment = [](const ReportDialog& d) { return !d.typed(QStringLiteral("txtShipment")).isEmpty(); };
    // PrintBOL is guarded by byShipment, so it applies only when a shipment is typed.
    // PrintMasterBOL carries no condition.
    s.calls = {{byShipment, "PrintBOL", {TypedIn("txtShipment"), Fixed(true), Fixed(1), CheckOf("chkShowInvoiceAmount")}},
               {{}, "PrintMasterBOL", {IdOf("cmbMasterBOL"), Fixed(true), Fixed(1), CheckOf("chkShowInvoiceAmount")}}};
    return s;
}

frmPackingSlipRpt::frmPackingSlipRpt(QWidget* parent) : ReportDialog(PackingSlipDialog(), parent) {}
frmPickTicketRpt::frmPickTicketRpt(QWidget* parent) : ReportDialog(PickTicketDialog(), parent) {}

frmBOLRpt::frmBOLRpt(QWidget* parent) : ReportDialog(BOLDialog(), parent)
{
    ComboBox* master = combo(QStringLiteral("cmbMasterBOL"));
    auto* shipment = findChild<TextBox*>(QStringLiteral("txtShipment"));
    // One of the two inputs at a time.
    connect(master, &ComboBox::Click, this, [master, shipment] {
        if (!master->Text().isEmpty())
            shipment->setText({});
    });
    onValidate(shipment, [master, shipment](bool&) {
        if (!shipment->text().isEmpty())
            master->setListIndex(-1);
    });
}

void frmBOLRpt::Form_Load()
{
    ReportDialog::Form_Load();
    ComboBox* box = combo(QStringLiteral("cmbMasterBOL"));
    ComboBox* ids = hiddenList(*this, "cmbMasterBOLList");
    // Both lists are filled from the same rows in the same order. An entry's position in the
    // visible combo therefore matches its BOLList's position in the hidden one.
    for (const Row& r : oe::db().all(QStringLiteral("SELECT MasterBOL, MasterBOLDate, BOLList FROM MasterBOL ORDER BY MasterBOL DESC"))) {
        // Each entry shows the master BOL number followed by its date.
        box->AddItem(CStr(r.value(0)) + " " + CStr(r.value(1)));
        ids->AddItem(r.value(2).toString());
    }
}

// Each procedure reads four arguments: ID, a flag, a count and a flag. A missing one arrives as an
// empty string, false or 0 through QVariantList::value.
void RegisterShipmentDocumentProcedures()
{
    using Args = QVariantList;
    Actions::define(QStringLiteral("PrintPackingSlip"), [](const Args& a) {
        documents::PrintPackingSlip(oe::db(), a.value(0).toString(), a.value(1).toBool(), a.value(2).toInt(), a.value(3).toBool());
    });
    Actions::define(QStringLiteral("PrintPickTicket"), [](const Args& a) {
        documents::PrintPickTicket(oe::db(), a.value(0).toString(), a.value(1).toBool(), a.value(2).toInt(), a.value(3).toBool());
    });
    Actions::define(QStringLiteral("PrintBOL"), [](const Args& a) {
        documents::PrintBOL(oe::db(), a.value(0).toString(), a.value(1).toBool(), a.value(2).toInt(), a.value(3).toBool());
    });
    Actions::define(QStringLiteral("PrintMasterBOL"), [](const Args& a) {
        documents::PrintMasterBOL(oe::db(), a.value(0).toString(), a.value(1).toBool(), a.value(2).toInt(), a.value(3).toBool());
    });
}

} // namespace oe
