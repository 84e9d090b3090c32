#include "platform/Mail.h"

#include <QDateTime>
#include <curl/curl.h>
#include <cstring>

namespace oe {

namespace {

struct Payload {
    QByteArray data;
    qsizetype offset = 0;
};

size_t readPayload(char* buffer, size_t size, size_t count, void* user)
{
    auto* p = static_cast<Payload*>(user);
    const size_t room = size * count;
    const size_t left = size_t(p->data.size() - p->offset);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, p->data.constData() + p->offset, n);
    p->offset += qsizetype(n);
    return n;
}

// A header value without line breaks, so no text can add headers.
QByteArray headerText(const QString& s)
{
    QString t = s;
    t.replace('\r', ' ').replace('\n', ' ');
    return t.toUtf8();
}

QByteArray address(const QString& s)
{
    QString t = s.trimmed();
    t.remove('\r').remove('\n').remove('<').remove('>');
    return t.toUtf8();
}

} // namespace

MailResult SendMail(const MailMessage& m, int timeoutSeconds)
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    MailResult result;
    CURL* curl = initialised ? curl_easy_init() : nullptr;
    if (!curl) {
        result.error = QStringLiteral("The mail library could not be initialised.");
        result.started = false;
        return result;
    }
    const bool credentials = !m.user.isEmpty() || !m.password.isEmpty();
    const QByteArray url = (m.port == 465 ? QByteArray("smtps://") : QByteArray("smtp://")) + m.host.trimmed().toUtf8() +
                           ':' + QByteArray::number(m.port);
    const QByteArray from = '<' + address(m.from) + '>';
    const QByteArray user = m.user.toUtf8();
    const QByteArray password = m.password.toUtf8();

    curl_slist* recipients = nullptr;
    QByteArrayList toHeader;
    for (const QString& r : m.to) {
        recipients = curl_slist_append(recipients, ('<' + address(r) + '>').constData());
        toHeader << address(r);
    }

    Payload payload;
    const QByteArray date = QDateTime::currentDateTime().toString(Qt::RFC2822Date).toUtf8();
    payload.data = "Date: " + date + "\r\n" + "To: " + toHeader.join(", ") + "\r\n" + "From: " +
                   headerText(m.fromName) + " <" + address(m.from) + ">\r\n" + "Subject: " + headerText(m.subject) +
                   "\r\n" + "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\n";
    QByteArray body = m.body.toUtf8();
    body.replace("\r\n", "\n").replace("\n", "\r\n");
    payload.data += body + "\r\n";

    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readPayload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &payload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (credentials) {
        // Without TLS the server never sees the user name or password.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    } else {
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    }
    const CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        result.sent = true;
    } else {
        result.error = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc));
    }
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    return result;
}

} // namespace oe
