#include "support/PtyScale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace oe::test {

PtyScale::PtyScale()
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    device_ = QString::fromLocal8Bit(ptsname(master_));
    // Raw on the scale's side too, so bytes pass unchanged both ways.
    termios t{};
    if (tcgetattr(master_, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(master_, TCSANOW, &t);
    }
}

PtyScale::~PtyScale()
{
    if (master_ >= 0)
        ::close(master_);
}

void PtyScale::drain()
{
    char buf[256];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
            break;
        received_.append(buf, n);
    }
}

QByteArray PtyScale::received(int atLeast, int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        drain();
        if (received_.size() >= atLeast || clock.elapsed() > ms)
            return received_;
        QThread::msleep(2);
    }
}

void PtyScale::send(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno != EAGAIN)
            throw std::runtime_error("the scale cannot write");
        if (n > 0)
            done += n;
    }
}

void PtyScale::answerNext(const QByteArray& reply, int ms)
{
    const qsizetype before = received_.size();
    received(int(before) + 4, ms);
    if (received_.size() >= before + 4 && !reply.isEmpty())
        send(reply);
}

} // namespace oe::test
