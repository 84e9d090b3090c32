#pragma once
// An OpenSSH server on loopback for the SFTP tests, run as the user running
// the tests: a host key made for it, the client signing in with a key made
// for it (a server that does not run as root cannot check passwords), and
// a folder standing for the server's root with Inbox/ and Outbox/.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace oe::test {

class SshServer {
public:
    SshServer();
    ~SshServer();
    // Empty when the server runs; else why not (sshd missing, no start).
    QString failure() const { return failure_; }
    int port() const { return port_; }
    QString user() const { return user_; }
    QString clientKeyFile() const;
    // A known-hosts file holding the server's key, and one holding another key.
    QString knownHostsFile() const;
    QString wrongKnownHostsFile() const;
    // The folder that stands for "/" of the server.
    QString root() const;

private:
    QString path(const QString& name) const;
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> sshd_;
    int port_ = 0;
    QString user_;
    QString failure_;
};

} // namespace oe::test
