#include "support/SocketPrinter.h"

#include "support/Loopback.h"

#include <QThread>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace oe::test {

SocketPrinter::SocketPrinter()
{
    listenFd_ = ListenOnLoopback(16, &port_);
    thread_ = std::thread([this] { serve(); });
}

SocketPrinter::~SocketPrinter()
{
    stop_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    ::close(listenFd_);
    thread_.join();
}

QString SocketPrinter::name() const
{
    return QStringLiteral("socket://127.0.0.1:%1").arg(port_);
}

QString SocketPrinter::refusing()
{
    // A port taken and given back again: nothing listens on it.
    int port = 0;
    const int fd = ListenOnLoopback(1, &port);
    ::close(fd);
    return QStringLiteral("socket://127.0.0.1:%1").arg(port);
}

QList<QByteArray> SocketPrinter::jobs(int atLeast) const
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        {
            std::lock_guard<std::mutex> g(lock_);
            if (jobs_.size() >= atLeast || std::chrono::steady_clock::now() > until)
                return jobs_;
        }
        QThread::msleep(10);
    }
}

void SocketPrinter::serve()
{
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0)
            continue;
        QByteArray job;
        char buf[4096];
        for (;;) {
            pollfd q{fd, POLLIN, 0};
            if (::poll(&q, 1, 5000) <= 0)
                break;
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            job.append(buf, n);
        }
        ::close(fd);
        std::lock_guard<std::mutex> g(lock_);
        jobs_ << job;
    }
}

} // namespace oe::test
