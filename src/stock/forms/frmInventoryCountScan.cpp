/*
 * Runs the inventory count scanner: each code entered in txtBC goes to Scan, which checks it
 * against the database, may ask whether to put an unplaced or shipped item into stock, and records
 * one count row with the notes text. Accepted codes are put at the front of history_, which feeds
 * txtHistory; invalid or repeated ones show a red result and beep. All database work and prompts
 * run inside one RunAction call, and the outcome is carried out of it in an optional, so the
 * display code after it runs either way.
 */
#include "stock/forms/frmInventoryCountScan.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/forms/Sounds.h"
#include "stock/CountScan.h"
#include "stock/forms/ScanBox.h"

#include <QGridLayout>
#include <QLabel>

namespace oe {

frmInventoryCountScan::frmInventoryCountScan(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Inventory Count Scanner"));
    auto* g = new QGridLayout(this);
    txtBC = new TextBox(this);
    txtBC->setObjectName(QStringLiteral("txtBC"));
    txtNotes = new TextBox(this);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    g->addWidget(new QLabel(QStringLiteral("Scan:"), this), 0, 0);
    g->addWidget(txtBC, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Notes:"), this), 1, 0);
    g->addWidget(txtNotes, 1, 1);
    txtResult = NewResultBox(this, 420, 180);
    g->addWidget(txtResult, 2, 0, 1, 2);
    txtHistory = new QPlainTextEdit(this);
    txtHistory->setObjectName(QStringLiteral("txtHistory"));
    txtHistory->setReadOnly(true);
    txtHistory->setMinimumHeight(160);
    g->addWidget(txtHistory, 3, 0, 1, 2);
    btnExit = new QPushButton(QStringLiteral("Exit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    g->addWidget(btnExit, 4, 1, Qt::AlignRight);

    OnScanEnter(txtBC, [this](const QString& code) { Scan(code); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
}

void frmInventoryCountScan::Form_Load()
{
    moveFrame(0, 0);
    txtBC->setFocus();
}

void frmInventoryCountScan::showResult(const QString& code, const QString& message, bool ok)
{
    // The result box gets three lines (the code, the message and the time); accepted scans get
    // 30-point text on green, the others 24-point text on red.
    ShowScanResult(txtResult, code + u'\n' + message + u'\n' + Format(Clock::now(), QStringLiteral("hh:MM:SS")), ok ? 30 : 24,
                   ok ? RGB(128, 255, 128) : RGB(255, 128, 128));
}

void frmInventoryCountScan::Scan(const QString& code)
{
    // If the action never sets this, neither branch below shows anything; a Declined result also
    // shows nothing and does not beep.
    std::optional<stock::CountResult> result;
    RunAction([&] {
        const stock::CountScanCheck check = stock::CheckCountScan(db(), code);
        if (check.kind == stock::CountScanCheck::Invalid) {
            result = stock::CountResult::Invalid;
            return;
        }
        bool place = false, unship = false;
        if (check.kind == stock::CountScanCheck::Serial && check.noLocation)
            place = MsgBox(QStringLiteral("This item was never scanned into inventory. Do you want to add it to inventory?"),
                           MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Item Not In Inventory"))
                == MsgResult::Yes;
        // asksShipped receives the answer to the first prompt, so whether the shipped question
        // appears can depend on it; declining both prompts ends the scan as Declined, with no row
        // recorded.
        if (check.asksShipped(place)) {
            unship = MsgBox(QStringLiteral("This item has already shipped. Do you want to add it to inventory?"),
                            MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Item Already Shipped"))
                == MsgResult::Yes;
            if (!unship && !place) {
                result = stock::CountResult::Declined;
                return;
            }
        }
        result = stock::RecordCountScan(db(), code, txtNotes->text(), place, unship);
    });
    if (result == stock::CountResult::Accepted) {
        history_ = code + QStringLiteral("\r\n") + history_;
        // The newest codes are at the front, so keeping the first 4000 characters drops the oldest
        // ones; the cut is made by character count, not at a line break.
        if (history_.size() > 5000)
            history_ = history_.left(4000);
        QString shown = history_;
        // history_ keeps CR LF between codes, while txtHistory is given plain newlines.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        txtHistory->setPlainText(shown);
        showResult(code, QStringLiteral("OK"), true);
    } else if (result == stock::CountResult::AlreadyScanned || result == stock::CountResult::Invalid) {
        showResult(code,
                   result == stock::CountResult::AlreadyScanned ? QStringLiteral("Item Already Scanned")
                                                                 : QStringLiteral("Invalid Item Scanned"),
                   false);
        Beep();
    }
    txtBC->clear();
    txtBC->setFocus();
}

} // namespace oe
