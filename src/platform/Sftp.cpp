#include "platform/Sftp.h"

#include "db/OnDemand.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <libssh/libssh.h>
#include <libssh/sftp.h>
#include <sys/stat.h>

namespace oe {

namespace {

// The functions of libssh that a transfer uses, loaded with the first one.
#define LIBSSH_FUNCTIONS(F) F(ssh_new) F(ssh_free) F(ssh_connect) F(ssh_disconnect) F(ssh_options_set) \
    F(ssh_get_error) F(ssh_session_is_known_server) F(ssh_pki_import_privkey_file) F(ssh_userauth_publickey) \
    F(ssh_userauth_password) F(ssh_key_free) F(sftp_new) F(sftp_init) F(sftp_free) F(sftp_get_error) F(sftp_open) \
    F(sftp_read) F(sftp_write) F(sftp_close) F(sftp_stat) F(sftp_attributes_free)
OE_LIBRARY_FUNCTIONS(Ssh, LIBSSH_FUNCTIONS)

QString sftpErrorText(const Ssh& api, sftp_session sftp, ssh_session ssh)
{
    switch (api.sftp_get_error(sftp)) {
    case SSH_FX_NO_SUCH_FILE: return QStringLiteral("No such file");
    case SSH_FX_PERMISSION_DENIED: return QStringLiteral("Permission denied");
    case SSH_FX_NO_SUCH_PATH: return QStringLiteral("No such path");
    case SSH_FX_FILE_ALREADY_EXISTS: return QStringLiteral("File already exists");
    case SSH_FX_WRITE_PROTECT: return QStringLiteral("Write-protected");
    case SSH_FX_NO_MEDIA: return QStringLiteral("No media");
    case SSH_FX_EOF: return QStringLiteral("End of file");
    default: return QString::fromUtf8(api.ssh_get_error(ssh));
    }
}

enum class Direction { Fetch, Send };

class Transfer {
public:
    explicit Transfer(const SftpSettings& s) : s_(s)
    {
        try {
            api_ = &LoadFunctions<Ssh>(QStringLiteral("libssh.so.4"), QStringLiteral("SFTP"));
        } catch (const Failure& e) {
            missing_ = e.text();
            return;
        }
        ssh_ = api_->ssh_new();
    }
    ~Transfer()
    {
        if (sftp_)
            api_->sftp_free(sftp_);
        if (ssh_) {
            if (connected_)
                api_->ssh_disconnect(ssh_);
            api_->ssh_free(ssh_);
        }
    }

    SftpResult run(Direction d, const QString& localPath, const QString& remotePath)
    {
        if (!api_) {
            fail(missing_);
            return {false, errors_};
        }
        if (!ssh_) {
            fail(QStringLiteral("The SFTP client could not be created."));
            return {false, errors_};
        }
        connect();
        signIn();
        startSftp();
        if (d == Direction::Fetch)
            fetch(localPath, remotePath);
        else
            send(localPath, remotePath);
        return {errors_.isEmpty(), errors_};
    }

private:
    void fail(const QString& text) { errors_ += text + QStringLiteral("\r\n"); }
    QString sshError() const { return QString::fromUtf8(api_->ssh_get_error(ssh_)); }

    void connect()
    {
        const QByteArray host = s_.host.toUtf8();
        const QByteArray user = s_.user.toUtf8();
        const QByteArray known = s_.knownHostsFile.toUtf8();
        const unsigned int port = unsigned(s_.port);
        const long connectUsec = long(s_.connectTimeoutMs) * 1000;
        const bool no = false;
        api_->ssh_options_set(ssh_, SSH_OPTIONS_PROCESS_CONFIG, &no);
        api_->ssh_options_set(ssh_, SSH_OPTIONS_HOST, host.constData());
        api_->ssh_options_set(ssh_, SSH_OPTIONS_PORT, &port);
        if (!user.isEmpty())
            api_->ssh_options_set(ssh_, SSH_OPTIONS_USER, user.constData());
        // Only the file given decides which keys are trusted.
        api_->ssh_options_set(ssh_, SSH_OPTIONS_KNOWNHOSTS, known.constData());
        api_->ssh_options_set(ssh_, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, known.constData());
        api_->ssh_options_set(ssh_, SSH_OPTIONS_TIMEOUT_USEC, &connectUsec);
        if (s_.host.isEmpty()) {
            fail(QStringLiteral("No server is set."));
            return;
        }
        if (api_->ssh_connect(ssh_) != SSH_OK) {
            fail(sshError());
            return;
        }
        connected_ = true;
        const long usec = long(s_.timeoutMs) * 1000;
        api_->ssh_options_set(ssh_, SSH_OPTIONS_TIMEOUT_USEC, &usec);

        if (s_.knownHostsFile.isEmpty() || !QFile::exists(s_.knownHostsFile)) {
            refuseHost(QStringLiteral("The server's host key cannot be checked: the known-hosts file %1 is missing.")
                           .arg(s_.knownHostsFile));
            return;
        }
        switch (api_->ssh_session_is_known_server(ssh_)) {
        case SSH_KNOWN_HOSTS_OK: break;
        case SSH_KNOWN_HOSTS_CHANGED:
        case SSH_KNOWN_HOSTS_OTHER:
            refuseHost(QStringLiteral("The server's host key is not the one on record in %1; the connection was refused.")
                           .arg(s_.knownHostsFile));
            return;
        case SSH_KNOWN_HOSTS_UNKNOWN:
        case SSH_KNOWN_HOSTS_NOT_FOUND:
            refuseHost(QStringLiteral("The server's host key is not on record in %1; the connection was refused.")
                           .arg(s_.knownHostsFile));
            return;
        case SSH_KNOWN_HOSTS_ERROR:
            refuseHost(sshError());
            return;
        }
        trusted_ = true;
    }

    void refuseHost(const QString& why)
    {
        fail(why);
        api_->ssh_disconnect(ssh_);
        connected_ = false;
    }

    void signIn()
    {
        if (!trusted_) {
            fail(QStringLiteral("Not connected."));
            return;
        }
        int rc = SSH_AUTH_ERROR;
        if (!s_.privateKeyFile.isEmpty()) {
            ssh_key key = nullptr;
            const QByteArray keyFile = s_.privateKeyFile.toUtf8();
            if (api_->ssh_pki_import_privkey_file(keyFile.constData(), nullptr, nullptr, nullptr, &key) != SSH_OK) {
                fail(QStringLiteral("The key file %1 could not be read.").arg(s_.privateKeyFile));
                return;
            }
            rc = api_->ssh_userauth_publickey(ssh_, nullptr, key);
            api_->ssh_key_free(key);
        } else {
            rc = api_->ssh_userauth_password(ssh_, nullptr, s_.password.toUtf8().constData());
        }
        if (rc != SSH_AUTH_SUCCESS) {
            const QString why = sshError();
            fail(why.isEmpty() ? QStringLiteral("Sign-in refused.") : why);
            return;
        }
        signedIn_ = true;
    }

    void startSftp()
    {
        if (!signedIn_) {
            fail(QStringLiteral("Not signed in."));
            return;
        }
        sftp_ = api_->sftp_new(ssh_);
        if (!sftp_) {
            fail(sshError());
            return;
        }
        if (api_->sftp_init(sftp_) != SSH_OK) {
            fail(sftpErrorText(*api_, sftp_, ssh_));
            api_->sftp_free(sftp_);
            sftp_ = nullptr;
        }
    }

    void fetch(const QString& localPath, const QString& remotePath)
    {
        if (!sftp_) {
            fail(QStringLiteral("No SFTP session."));
            return;
        }
        sftp_file f = api_->sftp_open(sftp_, remotePath.toUtf8().constData(), O_RDONLY, 0);
        if (!f) {
            fail(QStringLiteral("%1: %2").arg(remotePath, sftpErrorText(*api_, sftp_, ssh_)));
            return;
        }
        QSaveFile out(localPath);
        bool ok = out.open(QIODevice::WriteOnly);
        char buf[32768];
        while (ok) {
            const ssize_t n = api_->sftp_read(f, buf, sizeof buf);
            if (n == 0)
                break;
            if (n < 0) {
                api_->sftp_close(f);
                fail(QStringLiteral("%1: %2").arg(remotePath, sftpErrorText(*api_, sftp_, ssh_)));
                return;
            }
            ok = out.write(buf, n) == n;
        }
        api_->sftp_close(f);
        if (!ok || !out.commit())
            fail(QStringLiteral("%1: %2").arg(localPath, out.errorString()));
    }

    void send(const QString& localPath, const QString& remotePath)
    {
        if (!sftp_) {
            fail(QStringLiteral("No SFTP session."));
            return;
        }
        QFile in(localPath);
        if (!in.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("%1: %2").arg(localPath, in.errorString()));
            return;
        }
        const QByteArray data = in.readAll();
        const QByteArray remote = remotePath.toUtf8();
        sftp_file f = api_->sftp_open(sftp_, remote.constData(), O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
        if (!f) {
            fail(QStringLiteral("%1: %2").arg(remotePath, sftpErrorText(*api_, sftp_, ssh_)));
            return;
        }
        qsizetype done = 0;
        while (done < data.size()) {
            const size_t piece = size_t(std::min<qsizetype>(data.size() - done, 32768));
            const ssize_t n = api_->sftp_write(f, data.constData() + done, piece);
            if (n <= 0) {
                api_->sftp_close(f);
                fail(QStringLiteral("%1: %2").arg(remotePath, sftpErrorText(*api_, sftp_, ssh_)));
                return;
            }
            done += n;
        }
        if (api_->sftp_close(f) != SSH_OK) {
            fail(QStringLiteral("%1: %2").arg(remotePath, sftpErrorText(*api_, sftp_, ssh_)));
            return;
        }
        // The upload counts only when the server shows the whole file.
        sftp_attributes a = api_->sftp_stat(sftp_, remote.constData());
        if (!a) {
            fail(QStringLiteral("%1: %2").arg(remotePath, sftpErrorText(*api_, sftp_, ssh_)));
            return;
        }
        const quint64 size = a->size;
        api_->sftp_attributes_free(a);
        if (size != quint64(data.size()))
            fail(QStringLiteral("%1: the server holds %2 of %3 bytes.").arg(remotePath).arg(size).arg(data.size()));
    }

    const SftpSettings& s_;
    const Ssh* api_ = nullptr;
    QString missing_;  // why libssh could not be loaded
    ssh_session ssh_ = nullptr;
    sftp_session sftp_ = nullptr;
    bool connected_ = false;
    bool trusted_ = false;
    bool signedIn_ = false;
    QString errors_;
};

} // namespace

SftpResult SftpFetch(const SftpSettings& s, const QString& localPath, const QString& remotePath)
{
    return Transfer(s).run(Direction::Fetch, localPath, remotePath);
}

SftpResult SftpSend(const SftpSettings& s, const QString& localPath, const QString& remotePath)
{
    return Transfer(s).run(Direction::Send, localPath, remotePath);
}

} // namespace oe
