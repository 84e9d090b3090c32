/*
 * Prints shipping labels for two order ID lists handed over by SetOrders: report labels print at
 * once, and raw labels print to the label printer chosen here. The printer choice is saved on the
 * current user's row when printing and preselected again by Form_Load. When there are no raw
 * orders, the screen hides and closes as soon as SetOrders ends. Its destructor re-enables the
 * order navigator.
 */
#include "shipping/forms/frmPrintShipLabels.h"

#include "app/MainMod.h"
#include "db/Database.h"
#include "app/forms/Gui.h"
#include "documents/LabelReports.h"
#include "platform/RawPrinter.h"
#include "runtime/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>

namespace oe {

frmPrintShipLabels::frmPrintShipLabels(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Print Ship Labels"));
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Label Printer:"), this), 0, 0);
    cmbPrinter = new ComboBox(this);
    cmbPrinter->setObjectName(QStringLiteral("cmbPrinter"));
    cmbPrinter->setEditable(false);
    cmbPrinter->setMinimumWidth(260);
    l->addWidget(cmbPrinter, 0, 1, 1, 2);
    btnPrintShipLabel = addButton("btnPrintShipLabel", QStringLiteral("Print Ship Labels"),
                                  [this] { RunAction([this] { btnPrintShipLabel_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    l->addWidget(btnPrintShipLabel, 1, 1);
    l->addWidget(btnExit, 1, 2);
}

frmPrintShipLabels::~frmPrintShipLabels()
{
    // However the screen closes, the order navigator takes input again.
    if (Form* nav = FormRegistry::instance().find(QStringLiteral("frmOrderNavigator")))
        nav->setEnabled(true);
}

void frmPrintShipLabels::Form_Load()
{
    fixedFrame();
    BindPrinters();
    // COALESCE turns a missing printer into empty text, so a user who never printed skips the
    // search below.
    const QVariant stored = db().scalar(QStringLiteral("SELECT COALESCE(LabelPrinter, '') FROM \"User\" WHERE UserName = :u"),
                                        {{":u", MainMod::CurrentUserName}});
    const QString printer = stored.toString();
    if (!printer.isEmpty()) {
        // The search is for an exact name, so a stored printer that is no longer installed selects
        // nothing here.
        for (int i = 0; i < cmbPrinter->ListCount(); ++i)
            if (cmbPrinter->List(i) == printer) {
                cmbPrinter->setListIndex(i);
                break;
            }
    }
}

void frmPrintShipLabels::BindPrinters()
{
    cmbPrinter->Clear();
    for (const QString& name : RawPrinter::installedPrinters())
        cmbPrinter->AddItem(name);
}

void frmPrintShipLabels::SetOrders(const QString& ReportOrderIDs, const QString& RawOrderIDs)
{
    reportOrderIds_ = ReportOrderIDs;
    rawOrderIds_ = RawOrderIDs;
    // With nothing for the user to print, the frame is hidden first so the screen does not flash
    // before it unloads.
    if (rawOrderIds_.isEmpty() && frame())
        frame()->hide();
    if (!reportOrderIds_.isEmpty())
        PrintShipLabelsReport(db(), reportOrderIds_, false);
    if (rawOrderIds_.isEmpty())
        unload();
}

void frmPrintShipLabels::btnPrintShipLabel_Click()
{
    if (cmbPrinter->ListIndex() < 0) {
        MsgBox(QStringLiteral("You must select a Label Printer."), MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Invalid Printer"));
        return;
    }
    const QString printer = cmbPrinter->List(cmbPrinter->ListIndex());
    Db& d = db();
    d.transact([&] {
        // The choice is saved before printing, so the next Form_Load preselects it.
        d.exec(QStringLiteral("UPDATE \"User\" SET LabelPrinter = :p WHERE UserName = :u"), {{":p", printer}, {":u", MainMod::CurrentUserName}});
    });
    PrintShipLabelsRaw(d, rawOrderIds_, printer);
}

} // namespace oe
