/*
 * A bench screen for the scale port. Connect opens the port and starts a timer that appends each
 * received line to txtIn. Send writes txtOut plus CR LF, and Disconnect stops the timer and closes
 * the port. Command3 sends a fixed request on the configured scale port, puts the reply in txtIn
 * and stays disabled until the reading ends. Print sends txtIn's text raw to the label printer,
 * and txtIn starts with a test label. While a Command3 reading holds the port, Send, Disconnect
 * and polling all stand back.
 */
#include "materials/forms/frmScaleTest.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "documents/Labels.h"
#include "runtime/Messages.h"
#include "runtime/forms/Named.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace oe {

frmScaleTest::frmScaleTest(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Scale Test"));
    auto* top = new QVBoxLayout(this);
    auto* sendRow = new QHBoxLayout;
    txtOut = named(new TextBox(this), "txtOut");
    btnSend = addButton("btnSend", QStringLiteral("Send"), [this] { RunAction([this] { btnSend_Click(); }); });
    sendRow->addWidget(txtOut, 1);
    sendRow->addWidget(btnSend);
    top->addLayout(sendRow);
    auto* buttons = new QHBoxLayout;
    Command1 = addButton("Command1", QStringLiteral("Connect"), [this] { RunAction([this] { Command1_Click(); }); });
    Command2 = addButton("Command2", QStringLiteral("Disconnect"), [this] { RunAction([this] { Command2_Click(); }); });
    Command3 = addButton("Command3", QStringLiteral("Command3"), [this] { RunAction([this] { Command3_Click(); }); });
    Command4 = addButton("Command4", QStringLiteral("Print"), [this] { RunAction([this] { Command4_Click(); }); });
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        buttons->addWidget(b);
    top->addLayout(buttons);
    txtIn = named(new QPlainTextEdit(this), "txtIn");
    txtIn->setMinimumSize(420, 200);
    top->addWidget(txtIn, 1);

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(kPollMs);
    // Each tick stops the timer, drains the port and restarts it, so ticks never overlap.
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // The port starts as port 1; a reading sets the configured one, which
    // Connect then keeps using.
    MSComm1.setPort(QStringLiteral("1"));
}

// Stops polling as the form goes; the port is not closed here.
frmScaleTest::~frmScaleTest() { Timer1->stop(); }

void frmScaleTest::Form_Load() { txtIn->setPlainText(ScaleTestLabel()); }

void frmScaleTest::portMessage(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Scale Test"));
}

// Connect and Command3 both begin with this check, so neither starts a second session on an open
// port.
bool frmScaleTest::refuseWhileOpen()
{
    if (!MSComm1.isOpen())
        return false;
    portMessage(QStringLiteral("The scale port is already open."));
    return true;
}

void frmScaleTest::btnSend_Click()
{
    // Also refused while a Command3 reading owns the port.
    if (!MSComm1.isOpen() || MSComm1.reading()) {
        portMessage(QStringLiteral("The scale port is not open."));
        return;
    }
    // toLatin1 turns characters outside Latin-1 into '?'.
    MSComm1.send(txtOut->text().toLatin1() + "\r\n");
}

void frmScaleTest::Command1_Click()
{
    if (refuseWhileOpen())
        return;
    QString why;
    if (!MSComm1.open(&why)) {
        portMessage(why);
        return;
    }
    // The line collector starts empty for each connection.
    received_.clear();
    Timer1->start();
}

void frmScaleTest::Command2_Click()
{
    // A reading closes the port itself when it ends.
    if (MSComm1.reading())
        return;
    // The timer stops before the port closes, so no tick reads from a closed port.
    Timer1->stop();
    MSComm1.close();
}

void frmScaleTest::Command3_Click()
{
    if (refuseWhileOpen())
        return;
    MSComm1.setPort(MainMod::ScaleComPort);
    QString why;
    const bool started = MSComm1.read(kScaleTestRequest, kScaleTestReplyEnd, kReadingTimeoutMs,
                                      [this](const QByteArray& reply, bool) {
                                          // The whole reply, "OK" and its line end
                                          // included, or what came before the wait
                                          // ran out.
                                          txtIn->setPlainText(QString::fromLatin1(reply));
                                          Command3->setEnabled(true);
                                      },
                                      &why);
    // When the reading fails to start, the button stays enabled and the reason is shown.
    if (!started) {
        portMessage(why);
        return;
    }
    // Disabled only after a successful start; the reply callback enables it again.
    Command3->setEnabled(false);
}

void frmScaleTest::Command4_Click() { RawPrintToLabelPrinter(txtIn->toPlainText()); }

void frmScaleTest::Timer1_Timer()
{
    Timer1->stop();
    // Returning here skips the restart, so once a reading takes the port or the port closes,
    // polling stays off until Connect runs again.
    if (!MSComm1.isOpen() || MSComm1.reading())
        return;
    // Only the lines received_.add returns are appended, each on a new line at the end of txtIn.
    for (const QString& line : received_.add(QString::fromLatin1(MSComm1.readAll()))) {
        QTextCursor end(txtIn->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("\n") + line);
    }
    // Restarted only after the drain, so the next poll waits a full interval.
    Timer1->start();
}

} // namespace oe
