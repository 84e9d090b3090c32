#include "support/SmtpListener.h"

#include "support/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace oe::test {

SmtpListener::SmtpListener()
{
    listenFd_ = ListenOnLoopback(4, &port_);
    thread_ = std::thread([this] { serve(); });
}

SmtpListener::~SmtpListener()
{
    stop_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    ::close(listenFd_);
    thread_.join();
}

QStringList SmtpListener::commands() const
{
    std::lock_guard<std::mutex> g(lock_);
    return commands_;
}

QByteArray SmtpListener::message() const
{
    std::lock_guard<std::mutex> g(lock_);
    return message_;
}

void SmtpListener::refuseRecipients(const QByteArray& reply)
{
    std::lock_guard<std::mutex> g(lock_);
    refusal_ = reply;
}

void SmtpListener::serve()
{
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0)
            continue;
        auto say = [fd](const QByteArray& s) { ::send(fd, s.constData(), size_t(s.size()), MSG_NOSIGNAL); };
        say("220 localhost ESMTP ready\r\n");
        QByteArray buffer;
        bool inData = false;
        bool open = true;
        // Bounded: a test conversation is short.
        for (int rounds = 0; open && rounds < 200 && !stop_; ++rounds) {
            pollfd c{fd, POLLIN, 0};
            if (::poll(&c, 1, 5000) <= 0)
                break;
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                break;
            buffer.append(chunk, n);
            while (true) {
                if (inData) {
                    const qsizetype end = buffer.indexOf("\r\n.\r\n");
                    if (end < 0)
                        break;
                    {
                        std::lock_guard<std::mutex> g(lock_);
                        message_ = buffer.left(end);
                    }
                    buffer.remove(0, end + 5);
                    inData = false;
                    say("250 queued\r\n");
                    continue;
                }
                const qsizetype eol = buffer.indexOf("\r\n");
                if (eol < 0)
                    break;
                const QByteArray line = buffer.left(eol);
                buffer.remove(0, eol + 2);
                {
                    std::lock_guard<std::mutex> g(lock_);
                    commands_ << QString::fromUtf8(line);
                }
                const QByteArray verb = line.left(4).toUpper();
                if (verb == "EHLO")
                    say("250-localhost\r\n250 SIZE 100000\r\n");
                else if (verb == "HELO")
                    say("250 localhost\r\n");
                else if (verb == "MAIL")
                    say("250 ok\r\n");
                else if (verb == "RCPT") {
                    QByteArray refusal;
                    {
                        std::lock_guard<std::mutex> g(lock_);
                        refusal = refusal_;
                    }
                    say(refusal.isEmpty() ? QByteArray("250 ok\r\n") : refusal + "\r\n");
                }
                else if (verb == "DATA") {
                    say("354 go on\r\n");
                    inData = true;
                } else if (verb == "QUIT") {
                    say("221 bye\r\n");
                    open = false;
                    break;
                } else
                    say("502 not here\r\n");
            }
        }
        ::close(fd);
    }
}

} // namespace oe::test
