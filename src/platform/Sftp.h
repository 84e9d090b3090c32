#pragma once
// One file moved over SFTP, each call a whole connection of its own:
// connect, check the server's host key against a known-hosts file, sign in,
// start SFTP, move the file, let go. Every step runs even when an earlier
// one failed; each failure adds its text, followed by CR LF, to the error
// text, so the text lists the failures in step order. The password never
// appears in an error text.
#include <QString>

namespace oe {

struct SftpSettings {
    QString host;
    int port = 22;
    QString user;
    QString password;
    // When set, signs in with this private key file instead of the password.
    QString privateKeyFile;
    // The server's key must be on record here ("host key-type key" lines, as
    // ssh's known_hosts); an unknown or changed key refuses the connection
    // before anything is sent.
    QString knownHostsFile;
    int connectTimeoutMs = 5000;
    int timeoutMs = 10000;
};

struct SftpResult {
    bool ok = false;
    QString errorText;
};

// Fetches the remote file into the local path; the local file is written
// whole or not at all.
SftpResult SftpFetch(const SftpSettings& s, const QString& localPath, const QString& remotePath);
// Sends the local file to the remote path (created or overwritten); ok only
// when the server then reports the file with every byte.
SftpResult SftpSend(const SftpSettings& s, const QString& localPath, const QString& remotePath);

} // namespace oe
