#pragma once
// The factor's SFTP server as the factoring files reach it: the host, user
// and password of the company settings, port 22, the server's key checked
// against the known-hosts file of the factor folder, and the folders under
// the data folder that take the place of the fixed Windows folders.
#include "platform/Sftp.h"

#include <QString>
#include <functional>

namespace oe {

// The factor folder: <data folder>/cit. Order and invoice files are written
// to outgoing/, the credit decision file is fetched and archived in
// incoming/, and known_hosts holds the factor server's key.
QString FactorFolder();
QString FactorOutgoingFolder();
QString FactorIncomingFolder();
QString FactorKnownHostsFile();

// Tests move the factor folder and adjust the connection (port, key file,
// a folder of the test server standing for its root). Empty/none undoes it.
void SetFactorFolder(const QString& folder);
struct FactorServerOverride {
    std::function<void(SftpSettings&)> adjust;
    QString remoteRoot;  // put in front of every remote path
};
void SetFactorServerOverride(const FactorServerOverride& o);

// The connection of the company settings.
SftpSettings FactorSftpSettings();
// A path on the factor's server as the transfer names it.
QString FactorRemotePath(const QString& remotePath);

// Fetches the remote file; on failure shows the collected error texts
// (OK button, no icon, the program's title) and answers false.
bool SftpDownload(const QString& localPath, const QString& remotePath);
// Sends the file; answers true only when the server confirmed it. Shows
// nothing.
bool SftpUpload(const QString& localPath, const QString& remotePath);

} // namespace oe
