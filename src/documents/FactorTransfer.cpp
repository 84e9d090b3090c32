/*
 * Resolves where the factoring files live on disk and builds the SFTP connection to the factor,
 * with two function-local statics that tests may replace. Each transfer builds fresh settings from
 * the company values and the override, then puts the override's root in front of the remote path
 * before calling the SFTP layer. Downloads show their error text in a message box, while uploads
 * only answer whether the server confirmed the file.
 */
#include "documents/FactorTransfer.h"

#include "app/MainMod.h"
#include "app/Startup.h"
#include "runtime/Messages.h"

#include <QCoreApplication>
#include <QDir>

namespace oe {

namespace {
// Function-local statics, so the override exists on first use and is shared by every call in the
// process; an empty folder means no override.
QString& folderOverride()
{
    static QString f;
    return f;
}
FactorServerOverride& serverOverride()
{
    static FactorServerOverride o;
    return o;
}

QString subFolder(const QString& name)
{
    const QString path = QDir(FactorFolder()).filePath(name);
    // The folder is created on every lookup, so callers can write into it without checking first;
    // a failure to create it is not reported here.
    QDir().mkpath(path);
    return path;
}

QString remote(const QString& remotePath)
{
    return serverOverride().remoteRoot + remotePath;
}
} // namespace

QString FactorFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QDir(DataFolder(QCoreApplication::applicationDirPath())).filePath(QStringLiteral("cit"));
}

QString FactorOutgoingFolder()
{
    return subFolder(QStringLiteral("outgoing"));
}

QString FactorIncomingFolder()
{
    return subFolder(QStringLiteral("incoming"));
}

QString FactorKnownHostsFile()
{
    return QDir(FactorFolder()).filePath(QStringLiteral("known_hosts"));
}

void SetFactorFolder(const QString& folder)
{
    folderOverride() = folder;
}

void SetFactorServerOverride(const FactorServerOverride& o)
{
    serverOverride() = o;
}

SftpSettings FactorSftpSettings()
{
    SftpSettings s;
    s.host = MainMod::CITFTPSite;
    s.port = 22;
    s.user = MainMod::CITFTPUser;
    s.password = MainMod::CITFTPPassword;
    s.knownHostsFile = FactorKnownHostsFile();
    s.connectTimeoutMs = 5000;
    s.timeoutMs = 10000;
    // Applied last, so a test's adjustment wins over the company values and the fixed port and
    // timeouts.
    if (serverOverride().adjust)
        serverOverride().adjust(s);
    return s;
}

QString FactorRemotePath(const QString& remotePath)
{
    return remote(remotePath);
}

bool SftpDownload(const QString& localPath, const QString& remotePath)
{
    const SftpResult r = SftpFetch(FactorSftpSettings(), localPath, remote(remotePath));
    // Success here means an empty error text, while SftpUpload goes by the result's ok flag.
    if (r.errorText.isEmpty())
        return true;
    MsgBox(r.errorText);
    return false;
}

bool SftpUpload(const QString& localPath, const QString& remotePath)
{
    return SftpSend(FactorSftpSettings(), localPath, remote(remotePath)).ok;
}

} // namespace oe
