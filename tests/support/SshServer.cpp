#include "support/SshServer.h"

#include "support/Loopback.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace oe::test {

namespace {

bool accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(quint16(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

bool keygen(const QString& file)
{
    return QProcess::execute(QStringLiteral("ssh-keygen"),
                             {"-q", "-t", "ed25519", "-N", "", "-C", "test", "-f", file}) == 0;
}

QByteArray publicKey(const QString& file)
{
    QFile f(file + QStringLiteral(".pub"));
    f.open(QIODevice::ReadOnly);
    return f.readAll().trimmed();
}

void write(const QString& file, const QByteArray& text)
{
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(text);
}

} // namespace

SshServer::SshServer()
{
    const QString sshd = QStringLiteral("/usr/sbin/sshd");
    if (!QFile::exists(sshd)) {
        failure_ = QStringLiteral("sshd is not installed");
        return;
    }
    if (const passwd* pw = ::getpwuid(::geteuid()))
        user_ = QString::fromLocal8Bit(pw->pw_name);
    if (!keygen(path("host_key")) || !keygen(path("client_key")) || !keygen(path("other_key"))) {
        failure_ = QStringLiteral("ssh-keygen failed");
        return;
    }
    write(path("authorized_keys"), publicKey(path("client_key")) + '\n');
    QDir(dir_.path()).mkpath(QStringLiteral("root/Inbox"));
    QDir(dir_.path()).mkpath(QStringLiteral("root/Outbox"));
    // Started as root, sshd wants its privilege-separation folder.
    if (::geteuid() == 0)
        QDir().mkpath(QStringLiteral("/run/sshd"));

    for (int attempt = 0; attempt < 3 && port_ == 0; ++attempt) {
        const int port = FreeLoopbackPort();
        const QByteArray host = "[127.0.0.1]:" + QByteArray::number(port) + ' ';
        write(path("known_hosts"), host + publicKey(path("host_key")) + '\n');
        write(path("wrong_known_hosts"), host + publicKey(path("other_key")) + '\n');
        const QByteArray config = "Port " + QByteArray::number(port) +
                                  "\nListenAddress 127.0.0.1\n"
                                  "HostKey " + path("host_key").toLocal8Bit() +
                                  "\nPidFile " + path("sshd.pid").toLocal8Bit() +
                                  "\nAuthorizedKeysFile " + path("authorized_keys").toLocal8Bit() +
                                  "\nPubkeyAuthentication yes\nPasswordAuthentication yes\n"
                                  "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\n"
                                  "PermitRootLogin prohibit-password\nSubsystem sftp internal-sftp\nLogLevel QUIET\n";
        write(path("sshd_config"), config);
        sshd_ = std::make_unique<QProcess>();
        sshd_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sshd_->start(sshd, {"-D", "-e", "-f", path("sshd_config")});
        if (!sshd_->waitForStarted(5000)) {
            failure_ = QStringLiteral("sshd did not start");
            return;
        }
        for (int i = 0; i < 100 && sshd_->state() == QProcess::Running; ++i) {
            if (accepts(port)) {
                port_ = port;
                break;
            }
            QThread::msleep(50);
        }
        if (port_ == 0) {
            sshd_->kill();
            sshd_->waitForFinished(2000);
        }
    }
    if (port_ == 0) {
        failure_ = QStringLiteral("sshd did not accept connections");
        return;
    }
    // OpenSSH's own client tells whether this account may sign in at all: a
    // server run without root refuses an account whose password is locked.
    QProcess probe;
    probe.start(QStringLiteral("sftp"), {"-F", "/dev/null", "-o", "BatchMode=yes", "-o",
                                         "UserKnownHostsFile=" + knownHostsFile(), "-o", "StrictHostKeyChecking=yes",
                                         "-i", clientKeyFile(), "-P", QString::number(port_), "-b", "/dev/null",
                                         user_ + "@127.0.0.1"});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        failure_ = QStringLiteral("the test server does not let the account %1 sign in: %2")
                       .arg(user_, QString::fromLocal8Bit(probe.readAllStandardError()).trimmed());
}

SshServer::~SshServer()
{
    if (sshd_ && sshd_->state() != QProcess::NotRunning) {
        sshd_->terminate();
        if (!sshd_->waitForFinished(3000)) {
            sshd_->kill();
            sshd_->waitForFinished(2000);
        }
    }
}

QString SshServer::path(const QString& name) const
{
    return QDir(dir_.path()).filePath(name);
}

QString SshServer::clientKeyFile() const
{
    return path(QStringLiteral("client_key"));
}

QString SshServer::knownHostsFile() const
{
    return path(QStringLiteral("known_hosts"));
}

QString SshServer::wrongKnownHostsFile() const
{
    return path(QStringLiteral("wrong_known_hosts"));
}

QString SshServer::root() const
{
    return path(QStringLiteral("root"));
}

} // namespace oe::test
