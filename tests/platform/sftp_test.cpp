#include "platform/Sftp.h"
#include "support/SshServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace oe {
namespace {

class SftpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server_.failure().isEmpty())
            GTEST_SKIP() << server_.failure().toStdString();
    }

    SftpSettings settings() const
    {
        SftpSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = server_.port();
        s.user = server_.user();
        s.privateKeyFile = server_.clientKeyFile();
        s.knownHostsFile = server_.knownHostsFile();
        return s;
    }
    QString local(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    QString remote(const QString& path) const { return server_.root() + path; }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    test::SshServer server_;
    QTemporaryDir dir_;
};

TEST_F(SftpTest, AFileGoesUpAndComesBackByteForByte)
{
    QByteArray bytes("line one\r\nline two\r\n\xe9\x80\r\n");
    bytes += QByteArray(100000, 'x');
    write(local("up.CO"), bytes);
    const SftpResult up = SftpSend(settings(), local("up.CO"), remote("/Inbox/up.CO"));
    EXPECT_TRUE(up.ok) << up.errorText.toStdString();
    EXPECT_EQ(up.errorText, QString());
    EXPECT_EQ(read(server_.root() + "/Inbox/up.CO"), bytes);

    write(server_.root() + "/Outbox/CCDATA.TXT", "decisions\r\n");
    const SftpResult down = SftpFetch(settings(), local("CCDATA.TXT"), remote("/Outbox/CCDATA.TXT"));
    EXPECT_TRUE(down.ok) << down.errorText.toStdString();
    EXPECT_EQ(read(local("CCDATA.TXT")), QByteArray("decisions\r\n"));
}

TEST_F(SftpTest, AServerWhoseKeyIsNotOnRecordGetsNothing)
{
    write(local("up.CO"), "secret order data");
    struct Case {
        const char* what;
        QString knownHosts;
    };
    const Case cases[] = {{"another key on record", server_.wrongKnownHostsFile()},
                          {"no known-hosts file", local("missing_known_hosts")},
                          {"no known-hosts file named", QString()}};
    for (const Case& c : cases) {
        SftpSettings s = settings();
        s.knownHostsFile = c.knownHosts;
        const SftpResult r = SftpSend(s, local("up.CO"), remote("/Inbox/up.CO"));
        EXPECT_FALSE(r.ok) << c.what;
        const QStringList lines = r.errorText.split("\r\n");
        ASSERT_EQ(lines.size(), 5) << c.what << ": " << r.errorText.toStdString();
        EXPECT_TRUE(lines[0].contains("host key")) << lines[0].toStdString();
        EXPECT_EQ(lines[1], "Not connected.");
        EXPECT_EQ(lines[2], "Not signed in.");
        EXPECT_EQ(lines[3], "No SFTP session.");
        EXPECT_EQ(lines[4], "");
        EXPECT_FALSE(QFile::exists(server_.root() + "/Inbox/up.CO")) << c.what;
    }
}

TEST_F(SftpTest, AWrongPasswordFailsTheSignInAndEveryLaterStepAddsItsText)
{
    SftpSettings s = settings();
    s.privateKeyFile.clear();
    s.password = QStringLiteral("hunter2-not-it");
    const SftpResult r = SftpFetch(s, local("CCDATA.TXT"), remote("/Outbox/CCDATA.TXT"));
    EXPECT_FALSE(r.ok);
    const QStringList lines = r.errorText.split("\r\n");
    ASSERT_EQ(lines.size(), 4) << r.errorText.toStdString();
    EXPECT_FALSE(lines[0].isEmpty());
    EXPECT_EQ(lines[1], "Not signed in.");
    EXPECT_EQ(lines[2], "No SFTP session.");
    EXPECT_FALSE(r.errorText.contains("hunter2"));
    EXPECT_FALSE(QFile::exists(local("CCDATA.TXT")));
}

TEST_F(SftpTest, NoServerOrNoRemoteFileFails)
{
    SftpSettings s = settings();
    s.host.clear();
    const SftpResult noHost = SftpSend(s, local("x"), remote("/Inbox/x"));
    EXPECT_FALSE(noHost.ok);
    EXPECT_TRUE(noHost.errorText.startsWith("No server is set.\r\n"));

    const SftpResult missing = SftpFetch(settings(), local("CCDATA.TXT"), remote("/Outbox/CCDATA.TXT"));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.errorText.contains("No such file")) << missing.errorText.toStdString();
    EXPECT_FALSE(QFile::exists(local("CCDATA.TXT")));

    // A remote folder that is not there refuses the upload.
    write(local("up.DI"), "x");
    const SftpResult noFolder = SftpSend(settings(), local("up.DI"), remote("/NoSuchFolder/up.DI"));
    EXPECT_FALSE(noFolder.ok);
}

} // namespace
} // namespace oe
