#pragma once
// A label printer on loopback: listens on a free port as "socket://" label
// printers do and keeps the bytes of each connection as one job.
#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

namespace oe::test {

class SocketPrinter {
public:
    SocketPrinter();
    ~SocketPrinter();
    int port() const { return port_; }
    // "socket://127.0.0.1:PORT"
    QString name() const;
    // A printer name on a loopback port nothing listens on: a printer that
    // refuses every job.
    static QString refusing();
    // The jobs received so far, each whole once its sender closed it. Waits
    // up to a few seconds for at least `atLeast` jobs.
    QList<QByteArray> jobs(int atLeast = 0) const;

private:
    void serve();
    int listenFd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex lock_;
    QList<QByteArray> jobs_;
};

} // namespace oe::test
