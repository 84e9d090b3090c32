#pragma once
// A scale on a pseudo-terminal: the program opens the terminal's device as
// its scale port, the test reads what was sent and writes the scale's
// answer from the other side. Everything runs on the test's thread; the
// replies are written when asked, so a test decides what the program finds
// waiting on the port at each moment.
#include <QByteArray>
#include <QString>

namespace oe::test {

class PtyScale {
public:
    PtyScale();
    ~PtyScale();
    PtyScale(const PtyScale&) = delete;
    PtyScale& operator=(const PtyScale&) = delete;
    // The device path to configure as the scale port.
    QString device() const { return device_; }
    // What the program has sent so far (waits up to `ms` for at least
    // `atLeast` bytes, running the event loop meanwhile).
    QByteArray received(int atLeast = 0, int ms = 2000);
    // Sends bytes as the scale.
    void send(const QByteArray& bytes);
    // Runs the event loop until the program has sent a request, then
    // answers it.
    void answerNext(const QByteArray& reply, int ms = 2000);

private:
    void drain();
    int master_ = -1;
    QString device_;
    QByteArray received_;
};

} // namespace oe::test
