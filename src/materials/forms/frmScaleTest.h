#pragma once
// A diagnostic window for the scale's serial line and the label printer:
// opens and closes the port, sends typed text, asks the scale for one
// reading and shows the raw reply, lists the lines the scale sends while
// connected, and sends its large box to the label printer as one raw job.
// It writes nothing to the database. No menu opens it.
#include "materials/ScaleTest.h"
#include "materials/ScaleWeight.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

class QPlainTextEdit;
class QTimer;

namespace oe {

class frmScaleTest : public Form {
    Q_OBJECT
public:
    explicit frmScaleTest(QWidget* parent = nullptr);
    ~frmScaleTest() override;
    void Form_Load() override;

    void btnSend_Click();
    void Command1_Click();  // Connect
    void Command2_Click();  // Disconnect
    void Command3_Click();  // one reading, raw
    void Command4_Click();  // Print

    // How long one reading waits for the scale's "OK".
    static constexpr int kReadingTimeoutMs = 5000;
    // How often the line is read while connected.
    static constexpr int kPollMs = 250;

    // Whether a reading is waiting for the scale.
    bool reading() const { return MSComm1.reading(); }

private:
    void Timer1_Timer();
    bool refuseWhileOpen();
    void portMessage(const QString& text);

    TextBox* txtOut;
    QPushButton *btnSend, *Command1, *Command2, *Command3, *Command4;
    QPlainTextEdit* txtIn;
    QTimer* Timer1;
    ScaleLine MSComm1;
    ScaleLineCollector received_;
};

} // namespace oe
