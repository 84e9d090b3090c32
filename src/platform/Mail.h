#pragma once
// Sending one e-mail by SMTP. Credentials travel only over an encrypted
// connection: a server that offers no TLS gets no user name or password.
#include <QString>
#include <QStringList>

namespace oe {

struct MailMessage {
    QString from;
    QString fromName;
    QString host;
    int port = 25;
    QString user;
    QString password;
    QString subject;
    QString body;
    QStringList to;
};

struct MailResult {
    bool sent = false;
    QString error;  // the transfer's own error text when not sent
    bool started = true;  // false: the mail library could not start, nothing was tried
};

MailResult SendMail(const MailMessage& m, int timeoutSeconds = 30);

} // namespace oe
