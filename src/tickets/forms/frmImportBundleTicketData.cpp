/*
 * Imports edited bundle-ticket definitions from a workbook. The user types or browses to a file.
 * Import checks that it is a file, opens it, and hands it to ImportBundleTicketDefinitions with
 * the current user's name. The returned log lines are added to the read-only results box, which
 * keeps the lines of earlier imports below the new ones.
 */
#include "tickets/forms/frmImportBundleTicketData.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "platform/Workbook.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"
#include "tickets/DefinitionImport.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

namespace oe {

frmImportBundleTicketData::frmImportBundleTicketData(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Import Bundle Ticket Data"));
    auto* g = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Filename:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SelectedFile = new TextBox(this);
    SelectedFile->setObjectName(QStringLiteral("SelectedFile"));
    SelectedFile->setMinimumWidth(420);
    btnBrowse = addButton("btnBrowse", QStringLiteral("..."), [this] { btnBrowse_Click(); });
    // Import runs btnOK_Click through RunAction; Exit unloads the form.
    btnOK = addButton("btnOK", QStringLiteral("Import"), [this] { RunAction([this] { btnOK_Click(); }); });
    btnCancel = addButton("btnCancel", QStringLiteral("Exit"), [this] { unload(); });
    // The column rules are only shown to the user here. Nothing in this form checks them; the
    // workbook is passed on as it is.
    Label2 = new QLabel(
        QStringLiteral(
            "Use the Bundle Ticket Export Report to export the data to excel. Once the data is exported, you can edit "
            "the data but must keep the columns in the same order. You cannot insert columns, delete columns, or "
            "reorder columns. Column A is not used on the import is only for reference. Column B is used to determine "
            "if the Bundle Ticket is already in the system. This data should not be edited or deleted. Column C is the "
            "Style ID. This column is required when entering new Bundle Tickets. You must enter the Style ID. Column D "
            "is not used on the import is only for reference. Column E is required for new Bundle Tickets and must "
            "match a pattern that is setup for that Style. Column F is required for new Bundle Tickets and must match "
            "exactly one of the Ticket Types from the Drop Down on the Bundle Ticket setup screen. Column G is the "
            "Description and is used for updating Tickets and when adding new ones. Column H is the Rate and is used "
            "when updating Tickets and adding new ones. Column I is the Order By and is used for editing Tickets and "
            "adding Tickets. Columns J thru M are not used. If you want to delete a ticket, you will need to enter "
            "\"DELETE\" in column N. You cannot change the Style, Pattern, or Ticket Type of a Ticket. You must mark "
            "that ticket to be deleted and insert a new record. When inserting a new Ticket, you must be sure that "
            "Column B is left blank. If you are not updating or deleting a row you can remove it from the spreadsheet "
            "and the import process will be faster."),
        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    txtResults = new QPlainTextEdit(this);
    txtResults->setObjectName(QStringLiteral("txtResults"));
    txtResults->setReadOnly(true);
    g->addWidget(Label1, 0, 0);
    g->addWidget(SelectedFile, 0, 1);
    g->addWidget(btnBrowse, 0, 2);
    g->addWidget(btnOK, 0, 3);
    g->addWidget(btnCancel, 0, 4);
    g->addWidget(Label2, 1, 0, 1, 5);
    g->addWidget(txtResults, 2, 0, 1, 5);
    g->setRowStretch(2, 1);
}

void frmImportBundleTicketData::btnBrowse_Click()
{
    // The dialog opens in the folder of whatever path is already in the box.
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Import Bundle Ticket Data"),
                                                      QFileInfo(SelectedFile->text()).absolutePath(),
                                                      QStringLiteral("Workbooks (*.xlsx);;All files (*)"));
    // A cancelled dialog returns an empty name and leaves the typed path untouched.
    if (!file.isEmpty())
        SelectedFile->setText(file);
}

void frmImportBundleTicketData::btnOK_Click()
{
    const QString path = SelectedFile->text();
    // isFile is false for an empty box, a missing path or a folder, so none of these reach the
    // import.
    if (!QFileInfo(path).isFile()) {
        MsgBox(QStringLiteral("The Selected File Does Not Exist.  Choose Again."), MsgButtons::OK,
               MsgIcon::Information);
        return;
    }
    // The busy cursor lasts through opening the workbook and the whole import, and returns when
    // the method ends.
    WaitCursor wait;
    const Workbook book = Workbook::open(path);
    // The log is written against the signed-in user's name.
    const QStringList log = ImportBundleTicketDefinitions(db(), book, MainMod::CurrentUserName);
    // The newest line stands first, above the lines of earlier imports.
    QString text = txtResults->toPlainText();
    // Each line is put in front of the text so far, so the log's order is reversed. With old text
    // "x" and log ["a", "b"], the box reads "b", "a", "x".
    for (const QString& line : log)
        text.prepend(line + QStringLiteral("\r\n"));
    // The whole box is replaced at once with the rebuilt text.
    txtResults->setPlainText(text);
}

} // namespace oe
