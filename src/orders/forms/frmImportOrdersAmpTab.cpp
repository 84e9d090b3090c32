/*
 * Lets the user browse drives and folders for an AmpTab workbook, check it, and then import it.
 * Form_Load lists the drives and opens the working folder. A drive, folder or file click updates
 * folder_, refills the Dir1 and File1 lists through fillFolder, and rewrites the SelectedFile path
 * through File1_Click. The check and import buttons both read SelectedFile, so a path typed by
 * hand is used as well. Import starts disabled, is enabled by any check of an existing file
 * whatever problems that check reports, and closes the screen once it has run.
 */
#include "orders/forms/frmImportOrdersAmpTab.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "orders/AmpTabImport.h"
#include "runtime/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>

namespace oe {

namespace {

// Shared by the check and the import when the path in SelectedFile is not an existing file.
const QString kNoFile = QStringLiteral("The Selected File Does Not Exist.  Choose Again.");

void showOutcome(const Message& m) { MsgBox(m.text, MsgButtons::OK, MsgIcon::None, m.title); }

} // namespace

frmImportOrdersAmpTab::frmImportOrdersAmpTab(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Import AmpTab Orders"));
    auto* g = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Filename:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SelectedFile = new TextBox(this);
    SelectedFile->setObjectName(QStringLiteral("SelectedFile"));
    SelectedFile->setMinimumWidth(420);
    Drive1 = new ComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new ListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new ListBox(this);
    File1->setObjectName(QStringLiteral("File1"));
    btnCheck = addButton("btnCheck", QStringLiteral("Check File"), [this] { RunAction([this] { btnCheck_Click(); }); });
    btnOK = addButton("btnOK", QStringLiteral("Import"), [this] { RunAction([this] { btnOK_Click(); }); });
    btnCancel = addButton("btnCancel", QStringLiteral("Exit"), [this] { unload(); });
    g->addWidget(Label1, 0, 0);
    g->addWidget(SelectedFile, 0, 1, 1, 2);
    g->addWidget(Drive1, 1, 0);
    g->addWidget(Dir1, 2, 0);
    g->addWidget(File1, 1, 1, 2, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnCheck, btnOK, btnCancel})
        buttons->addWidget(b);
    g->addLayout(buttons, 3, 0, 1, 3);
    setCancelButton(btnCancel);

    connect(Drive1, &ComboBox::Click, this, [this] { Drive1_Change(); });
    // A folder entry opens that folder; the file list follows.
    connect(Dir1, &ListBox::Click, this, [this] {
        // Clicks with nothing selected are ignored. Otherwise the entry, '..' included, is
        // resolved against the current folder, so 'Archive' in C:/Orders gives C:/Orders/Archive.
        if (Dir1->ListIndex() >= 0)
            Dir1_Change(QDir(folder_).absoluteFilePath(Dir1->Text()));
    });
    connect(File1, &ListBox::Click, this, [this] { File1_Click(); });
    connect(File1, &ListBox::DblClick, this, [this] { File1_Click(); });
}

void frmImportOrdersAmpTab::Form_Load()
{
    // Import stays off until a check has opened a workbook while this screen is open.
    btnOK->setEnabled(false);
    SelectedFile->clear();
    Drive1->Clear();
    for (const QFileInfo& d : QDir::drives())
        Drive1->AddItem(QDir::toNativeSeparators(d.absolutePath()));
    folder_ = QDir::currentPath();
    drive_ = QDir(folder_).rootPath();
    fillFolder();
}

void frmImportOrdersAmpTab::fillFolder()
{
    Dir1->Clear();
    File1->Clear();
    const QDir d(folder_);
    // The '..' entry lets the user climb to the parent folder; it is left out at a root, which has
    // no parent.
    if (!d.isRoot())
        Dir1->AddItem(QStringLiteral(".."));
    for (const QString& sub : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        Dir1->AddItem(sub);
    for (const QString& f : d.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        File1->AddItem(f);
}

void frmImportOrdersAmpTab::Drive1_Change()
{
    const QString drive = Drive1->Text();
    if (drive.isEmpty())
        return;
    // Choosing A: asks for a disk first. On Cancel the combo text is set back to c: and folder_ is
    // not changed, so the lists still show the previous folder.
    if (drive.compare(QLatin1String("a:"), Qt::CaseInsensitive) == 0 &&
        MsgBox(QStringLiteral("Insert A Disk Into Drive 'A' And Press OK Or Press CANCEL To Exit."),
               MsgButtons::OKCancel) != MsgResult::OK) {
        Drive1->setText(QStringLiteral("c:"));
    } else {
        drive_ = drive;
        folder_ = QDir(drive).absolutePath();
        fillFolder();
    }
    // After fillFolder nothing is selected in File1, so this call sets SelectedFile to the folder
    // path.
    File1_Click();
}

void frmImportOrdersAmpTab::Dir1_Change(const QString& folder)
{
    folder_ = QDir(folder).absolutePath();
    fillFolder();
    File1_Click();
}

void frmImportOrdersAmpTab::File1_Click()
{
    // The folder with the chosen file; without a file, the folder itself
    // followed by a separator.
    const QString name = File1->ListIndex() >= 0 ? File1->Text() : QString();
    QString path = QDir(folder_).filePath(name);
    if (name.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    SelectedFile->setText(QDir::toNativeSeparators(path));
}

void frmImportOrdersAmpTab::btnCheck_Click()
{
    const QString path = SelectedFile->text();
    if (!QFileInfo(path).isFile()) {
        MsgBox(kNoFile, MsgButtons::OK, MsgIcon::Information);
        return;
    }
    QString problems;
    {
        // The wait cursor and the workbook live only inside this block, so both are gone before
        // the outcome message appears.
        WaitCursor wait;
        const Workbook wb = Workbook::open(path);
        problems = amptab::CheckWorkbook(db(), wb);
    }
    showOutcome(amptab::CheckOutcome(problems));
    // Enabled whatever CheckWorkbook reported; only a missing file keeps Import off.
    btnOK->setEnabled(true);
}

void frmImportOrdersAmpTab::btnOK_Click()
{
    const QString path = SelectedFile->text();
    if (amptab::FileImportedBefore(db(), path) &&
        MsgBox(QStringLiteral("This file was previously imported, are you sure you want to import again?"),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Previosly Imported")) != MsgResult::Yes)
        return;
    if (!QFileInfo(path).isFile()) {
        MsgBox(kNoFile, MsgButtons::OK, MsgIcon::Information);
        return;
    }
    amptab::ImportResult r;
    {
        WaitCursor wait;
        const Workbook wb = Workbook::open(path);
        r = amptab::ImportWorkbook(db(), wb, path);
    }
    showOutcome(amptab::ImportOutcome(r));
    // The screen closes after every import, whatever outcome was reported.
    unload();
}

} // namespace oe
