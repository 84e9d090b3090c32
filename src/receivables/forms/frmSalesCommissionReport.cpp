/*
 * Sets up the sales commission report dialog from a DialogSpec and adds a Build Report Data step
 * that runs before reporting. The spec holds two dates, three checks, the permission and two
 * procedure calls that share the same arguments; the export call is conditioned on chkExport. OK
 * is disabled on load and enabled only after a build here, so it reports the data built in this
 * dialog.
 */
#include "receivables/forms/frmSalesCommissionReport.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "receivables/CommissionRun.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>

namespace oe {

namespace {

DialogSpec commissionSpec()
{
    DialogSpec s;
    s.caption = QStringLiteral("Sales Commission Report");
    s.dates = {{QStringLiteral("dtStart"), QStringLiteral("Begin Date")},
               {QStringLiteral("dtEnd"), QStringLiteral("End Date")}};
    s.checks = {{QStringLiteral("chkOrderDetails"), QStringLiteral("Show Order Details")},
                {QStringLiteral("chkDetails"), QStringLiteral("Show Order Line Item Details")},
                {QStringLiteral("chkExport"), QStringLiteral("Export to PDFs to C:\\Temp\\")}};
    s.permission = QStringLiteral("Sales By Rep");
    // The argument order (chkDetails before chkOrderDetails) differs from the order of the checks
    // on screen.
    const std::vector<DialogArg> args = {DateOf(QStringLiteral("dtStart")), DateOf(QStringLiteral("dtEnd")),
                                         CheckOf(QStringLiteral("chkDetails")),
                                         CheckOf(QStringLiteral("chkOrderDetails"))};
    // Both procedures read the rows Build Report Data wrote on this
    // connection for the signed-in user.
    s.calls = {{[](const ReportDialog& d) { return d.checked(QStringLiteral("chkExport")); },
                QStringLiteral("ExportSalesCommissionByRep"), args},
               {{}, QStringLiteral("ShowSalesCommissionReport"), args}};
    return s;
}

} // namespace

frmSalesCommissionReport::frmSalesCommissionReport(QWidget* parent) : ReportDialog(commissionSpec(), parent)
{
    btnBuild = addButton("btnBuild", QStringLiteral("Build Report Data"), [this] { RunAction([this] { btnBuild_Click(); }); });
    // The button goes on the first free row of the dialog's grid layout, spanning two columns. If
    // the layout is not a grid, the button is left unplaced.
    if (auto* g = qobject_cast<QGridLayout*>(layout()))
        g->addWidget(btnBuild, g->rowCount(), 0, 1, 2);
}

void frmSalesCommissionReport::Form_Load()
{
    ReportDialog::Form_Load();
    // OK waits until the report data has been built.
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("btnOK")))
        ok->setEnabled(false);
}

void frmSalesCommissionReport::btnBuild_Click()
{
    if (!CheckPermission(db(), QStringLiteral("Sales By Rep"), Refusal::RunReport))
        return;
    {
        WaitCursor wait;
        // The build covers the two chosen dates and is made under the signed-in user's name.
        receivables::BuildSalesCommissionData(db(), date(QStringLiteral("dtStart"))->Value(),
                                              date(QStringLiteral("dtEnd"))->Value(), MainMod::CurrentUserName);
    }
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("btnOK")))
        ok->setEnabled(true);
}

} // namespace oe
