/*
 * Counts fabric rolls with a scanner that types each roll SN into txtSN and ends it with Enter.
 * Each Enter sends the scanned text and the current location text to CountRollScan, and the result
 * decides what the user is told. Invalid and unknown SNs get a message, unreceived or deleted
 * rolls can be received or undeleted on request, and a counted roll passes silently. The location
 * box keeps its text between scans.
 */
#include "materials/forms/frmFabricInventoryScanWithWiredScanner.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "materials/FabricCount.h"
#include "runtime/Messages.h"

#include <QGridLayout>
#include <QLabel>

namespace oe {

frmFabricInventoryScanWithWiredScanner::frmFabricInventoryScanWithWiredScanner(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Fabric Inventory Scan With Wired Scanner"));
    auto* g = new QGridLayout(this);
    txtSN = new TextBox(this);
    txtSN->setObjectName(QStringLiteral("txtSN"));
    txtSN->setMinimumWidth(220);
    txtLocation = new TextBox(this);
    txtLocation->setObjectName(QStringLiteral("txtLocation"));
    g->addWidget(new QLabel(QStringLiteral("Scan Roll"), this), 0, 0);
    g->addWidget(txtSN, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Location"), this), 1, 0);
    g->addWidget(txtLocation, 1, 1);
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    g->addWidget(btnExit, 2, 1, Qt::AlignRight);
    setTabOrder(txtSN, txtLocation);
    setTabOrder(txtLocation, btnExit);
    connect(txtSN, &TextBox::KeyPress, this, [this](int& key) { txtSN_KeyPress(key); });
}

void frmFabricInventoryScanWithWiredScanner::Form_Load() { txtSN->setFocus(); }

void frmFabricInventoryScanWithWiredScanner::txtSN_KeyPress(int& keyAscii)
{
    // Only Enter (13) starts a scan; other keys type into the box as usual.
    if (keyAscii != 13)
        return;
    // Zeroing the key swallows the Enter so that it adds nothing to the box.
    keyAscii = 0;
    const QString scanned = txtSN->text();
    Scan(scanned);
    // The box is emptied and refocused so the next roll can be scanned straight away.
    txtSN->setText(QString());
    txtSN->setFocus();
}

void frmFabricInventoryScanWithWiredScanner::Scan(const QString& scanned)
{
    RunAction([&] {
        const materials::RollCount c = materials::CountRollScan(db(), scanned, txtLocation->text());
        const auto yes = [](const char* text, const char* title) {
            return MsgBox(QString::fromLatin1(text), MsgButtons::YesNo, MsgIcon::None, QString::fromLatin1(title)) == MsgResult::Yes;
        };
        const auto rescan = [] { MsgBox(QStringLiteral("You must rescan the item now."), MsgButtons::OK, MsgIcon::None, QString()); };
        switch (c.result) {
        case materials::RollCountResult::Invalid:
            MsgBox(QStringLiteral("Invalid Roll SN Scanned."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Invalid SN"));
            break;
        case materials::RollCountResult::NotFound:
            MsgBox(QStringLiteral("Roll SN Not found."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Roll SN Not Found"));
            break;
        case materials::RollCountResult::NotReceived:
            if (yes("This Roll has not been received. Do you want to receive it?", "Roll Not Received")) {
                // The roll is received by c.SN, the SN taken from the count result, not by the raw
                // scanned text.
                materials::ReceiveCountedRoll(db(), c.SN);
                rescan();
            }
            break;
        case materials::RollCountResult::Deleted:
            if (yes("This Roll has been deleted. Would you like to UnDelete it?", "Roll Deleted")) {
                materials::UndeleteCountedRoll(db(), c.SN);
                rescan();
            }
            break;
        // A counted roll needs no answer, so good scans show nothing.
        case materials::RollCountResult::Counted:
            break;
        }
    });
}

} // namespace oe
