#include "platform/Mail.h"

#include "db/OnDemand.h"

#include <QDateTime>
// The calls go through pointers to libcurl's functions, which the header's
// checking macro of curl_easy_setopt's arguments cannot wrap.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <cstring>

namespace oe {

namespace {

// The functions of libcurl that sending uses, loaded with the first mail.
#define CURL_FUNCTIONS(F) F(curl_global_init) F(curl_easy_init) F(curl_easy_setopt) F(curl_easy_perform) \
    F(curl_easy_strerror) F(curl_easy_cleanup) F(curl_slist_append) F(curl_slist_free_all)
OE_LIBRARY_FUNCTIONS(Curl, CURL_FUNCTIONS)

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
    MailResult result;
    const Curl* api = nullptr;
    try {
        api = &LoadFunctions<Curl>(QStringLiteral("libcurl.so.4"), QStringLiteral("Sending mail"));
    } catch (const Failure& e) {
        result.error = e.text();
        result.started = false;
        return result;
    }
    static const bool initialised = api->curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    CURL* curl = initialised ? api->curl_easy_init() : nullptr;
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
        recipients = api->curl_slist_append(recipients, ('<' + address(r) + '>').constData());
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
    api->curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    api->curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    api->curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    api->curl_easy_setopt(curl, CURLOPT_READFUNCTION, readPayload);
    api->curl_easy_setopt(curl, CURLOPT_READDATA, &payload);
    api->curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    api->curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    api->curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
    api->curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (credentials) {
        // Without TLS the server never sees the user name or password.
        api->curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        api->curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        api->curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    } else {
        api->curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    }
    const CURLcode rc = api->curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        result.sent = true;
    } else {
        result.error = QString::fromUtf8(errorBuffer[0] ? errorBuffer : api->curl_easy_strerror(rc));
    }
    api->curl_slist_free_all(recipients);
    api->curl_easy_cleanup(curl);
    return result;
}

} // namespace oe
