/*
 * Checks items in by barcode scan and shows each result in a large colored panel and a timestamped
 * log. Form_Load fills the location combo, selects the first entry and starts the scan timer.
 * Pressing Enter in the scan box calls Scan, which rejects scans that come too soon after the
 * previous one, otherwise calls stock::CheckInItem and shows OK, invalid or unknown error with a
 * matching sound. The log is kept as one string with the newest line first and can be cleared
 * after confirmation.
 */
#include "stock/forms/frmInventoryCheckin.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/forms/Sounds.h"
#include "stock/CheckIn.h"
#include "stock/Locations.h"

#include <QGridLayout>
#include <QLabel>

namespace oe {

frmInventoryCheckin::frmInventoryCheckin(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Inventory Check In"));
    auto* g = new QGridLayout(this);
    cmbLocation = new IdCombo(this);
    cmbLocation->setObjectName(QStringLiteral("cmbLocation"));
    g->addWidget(new QLabel(QStringLiteral("Location"), this), 0, 0);
    g->addWidget(cmbLocation, 0, 1);
    txtBC = new TextBox(this);
    txtBC->setObjectName(QStringLiteral("txtBC"));
    g->addWidget(new QLabel(QStringLiteral("Scan:"), this), 1, 0);
    g->addWidget(txtBC, 1, 1);
    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    txtResult->setFocusPolicy(Qt::NoFocus);
    txtResult->setMinimumHeight(190);
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->addWidget(txtResult, 2, 0, 1, 2);
    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setReadOnly(true);
    txtLog->setMinimumSize(520, 200);
    g->addWidget(new QLabel(QStringLiteral("Check In Log"), this), 3, 0, 1, 2);
    g->addWidget(txtLog, 4, 0, 1, 2);
    txtClear = new QPushButton(QStringLiteral("Clear"), this);
    txtClear->setObjectName(QStringLiteral("txtClear"));
    btnExit = new QPushButton(QStringLiteral("Exit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(txtClear);
    buttons->addWidget(btnExit);
    g->addLayout(buttons, 5, 0, 1, 2);

    // Key 13 is Enter; it is set to 0 so the box does not handle it, and empty text is not
    // scanned.
    connect(txtBC, &TextBox::KeyPress, this, [this](int& key) {
        if (key != 13)
            return;
        key = 0;
        if (!txtBC->text().isEmpty())
            Scan(txtBC->text());
    });
    connect(txtClear, &QPushButton::clicked, this, [this] { txtClear_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
}

void frmInventoryCheckin::Form_Load()
{
    moveFrame(0, 0);
    cmbLocation->Clear();
    RunAction([this] {
        for (const stock::LocationListEntry& l : stock::LocationList(db()))
            cmbLocation->AddItem(l.Name, l.ID);
    });
    // The first location is selected only if the list filled; a failed load leaves the combo
    // empty.
    if (cmbLocation->ListCount() > 0)
        cmbLocation->setListIndex(0);
    // The first scan is timed against the moment the form loaded.
    LastScanTime = Clock::now();
    txtBC->setFocus();
}

void frmInventoryCheckin::showResult(const QString& message, int points, bool ok)
{
    // The result text is followed on a new line by the current time.
    txtResult->setPlainText(message + u'\n' + Format(Clock::now(), QStringLiteral("hh:MM:SS")));
    QFont f = txtResult->font();
    f.setPointSize(points);
    txtResult->setFont(f);
    // Green marks a successful scan and red any failure.
    txtResult->setStyleSheet(ok ? QStringLiteral("background-color: rgb(128, 255, 128);")
                                : QStringLiteral("background-color: rgb(255, 128, 128);"));
}

void frmInventoryCheckin::addLogLine(const QString& text)
{
    // Each new line is put in front, so the newest entry comes first; the stored log uses CRLF and
    // the shown copy LF.
    log_ = Format(QVariant(Clock::now())) + u'\t' + text + QStringLiteral("\r\n") + log_;
    QString shown = log_;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtLog->setPlainText(shown);
}

void frmInventoryCheckin::Scan(const QString& code)
{
    // A quick-scan rejection does not reset LastScanTime, so timing is still measured from the
    // last accepted scan.
    if (stock::IsQuickScan(LastScanTime, Clock::now())) {
        showResult(QStringLiteral("QUICK SCAN ERROR"), 24, false);
        addLogLine(QStringLiteral("QUICK SCAN ERROR"));
        PlayErrorSound();
    } else {
        stock::CheckInOutcome out;
        // answered stays false if CheckInItem does not return inside RunAction, and that case is
        // shown as an unknown error.
        bool answered = false;
        RunAction([&] {
            out = stock::CheckInItem(db(), code);
            answered = true;
        });
        if (answered && out.result == stock::ScanFound)
            showResult(QStringLiteral("OK"), 48, true);
        else if (answered && out.result == stock::ScanInvalid)
            showResult(QStringLiteral("Invalid Item Scanned"), 30, false);
        else
            showResult(QStringLiteral("UNKNOWN ERROR"), 24, false);
        // Without an answer the log records the scanned code as not found.
        addLogLine(answered ? out.logText : QStringLiteral("ERROR - Item Not Found: ") + code);
        LastScanTime = Clock::now();
        if (answered && out.result == stock::ScanFound)
            PlaySuccessSound();
        else
            PlayErrorSound();
    }
    // The scan box is emptied and refocused after every scan, accepted or rejected, so the next
    // scan can follow.
    txtBC->clear();
    txtBC->setFocus();
}

void frmInventoryCheckin::txtClear_Click()
{
    // The log is cleared only on Yes; the result panel stays as it is.
    if (MsgBox(QStringLiteral("Are you sure you want to clear the log?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Confirmation"))
        == MsgResult::Yes) {
        log_.clear();
        txtLog->clear();
    }
}

} // namespace oe
