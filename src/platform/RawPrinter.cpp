#include "platform/RawPrinter.h"

#include "db/OnDemand.h"

#include <QUrl>

#include <cerrno>
#include <cstring>
#include <cups/cups.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace oe {

namespace {

// The functions of the CUPS library that printing to a queue uses, loaded
// with the first job or printer list.
#define CUPS_FUNCTIONS(F) F(cupsGetNamedDest) F(cupsGetDests2) F(cupsFreeDests) F(cupsCreateJob) \
    F(cupsStartDocument) F(cupsCancelJob2) F(cupsWriteRequestData) F(cupsFinishDocument) F(cupsLastErrorString)
OE_LIBRARY_FUNCTIONS(Cups, CUPS_FUNCTIONS)

const Cups& cups()
{
    return LoadFunctions<Cups>(QStringLiteral("libcups.so.2"), QStringLiteral("Printing to a CUPS queue"));
}

RawPrintResult unknownPrinter()
{
    return {RawPrintResult::Status::UnknownPrinter, QStringLiteral("No printer of that name.")};
}

RawPrintResult failed(const QString& why)
{
    return {RawPrintResult::Status::Failed, why};
}

QString systemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Waits until the socket is ready for the events; false on time-out.
bool waitFor(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    for (;;) {
        const int n = ::poll(&p, 1, timeoutMs);
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0;
    }
}

class Socket {
public:
    ~Socket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int fd = -1;
};

RawPrintResult sendToSocket(const QString& printer, const QByteArray& data, int timeoutMs)
{
    const QUrl url(printer);
    if (!url.isValid() || url.host().isEmpty() || url.port(9100) <= 0)
        return unknownPrinter();
    const QByteArray host = url.host().toUtf8();
    const QByteArray port = QByteArray::number(url.port(9100));

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0 || !found)
        return unknownPrinter();

    Socket s;
    QString lastError;
    for (addrinfo* a = found; a; a = a->ai_next) {
        s.fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (s.fd < 0) {
            lastError = systemError(errno);
            continue;
        }
        int rc = ::connect(s.fd, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            if (waitFor(s.fd, POLLOUT, timeoutMs)) {
                int err = 0;
                socklen_t len = sizeof err;
                ::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &err, &len);
                rc = err == 0 ? 0 : -1;
                errno = err;
            } else {
                errno = ETIMEDOUT;
            }
        }
        if (rc == 0)
            break;
        lastError = systemError(errno);
        ::close(s.fd);
        s.fd = -1;
    }
    ::freeaddrinfo(found);
    if (s.fd < 0)
        return failed(QStringLiteral("The printer %1 could not be reached: %2").arg(printer, lastError));

    qsizetype done = 0;
    while (done < data.size()) {
        if (!waitFor(s.fd, POLLOUT, timeoutMs))
            return failed(QStringLiteral("The printer %1 stopped taking data.").arg(printer));
        const ssize_t n = ::send(s.fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return failed(QStringLiteral("Writing to the printer %1 failed: %2").arg(printer, systemError(errno)));
        }
        done += n;
    }
    if (::shutdown(s.fd, SHUT_WR) != 0)
        return failed(QStringLiteral("Writing to the printer %1 failed: %2").arg(printer, systemError(errno)));
    return {};
}

QString cupsError(const Cups& api)
{
    return QString::fromUtf8(api.cupsLastErrorString());
}

RawPrintResult sendToCups(const QString& printer, const QByteArray& data, const QString& documentName)
{
    const Cups* found = nullptr;
    try {
        found = &cups();
    } catch (const Failure& e) {
        return failed(e.text());
    }
    const Cups& api = *found;
    const QByteArray name = printer.toUtf8();
    cups_dest_t* dest = api.cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return unknownPrinter();
    api.cupsFreeDests(1, dest);

    const QByteArray title = documentName.toUtf8();
    const int job = api.cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), 0, nullptr);
    if (job == 0)
        return failed(QStringLiteral("The printer %1 refused the job: %2").arg(printer, cupsError(api)));
    if (api.cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, title.constData(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        api.cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return failed(QStringLiteral("The printer %1 refused the job: %2").arg(printer, cupsError(api)));
    }
    bool written = true;
    if (!data.isEmpty())
        written = api.cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(), size_t(data.size())) ==
                  HTTP_STATUS_CONTINUE;
    const ipp_status_t finished = api.cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
    if (!written || finished > IPP_STATUS_OK_CONFLICTING)
        return failed(QStringLiteral("The job for the printer %1 failed: %2").arg(printer, cupsError(api)));
    return {};
}

} // namespace

namespace {
QStringList& addedPrinters()
{
    static QStringList list;
    return list;
}
} // namespace

QStringList RawPrinter::installedPrinters()
{
    QStringList names;
    const Cups* api = nullptr;
    try {
        api = &cups();
    } catch (const Failure&) {
        // Without the CUPS library there are no queues to list; printers
        // named "socket://" still work.
        return addedPrinters();
    }
    cups_dest_t* dests = nullptr;
    const int n = api->cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < n; ++i)
        if (!dests[i].instance)
            names << QString::fromUtf8(dests[i].name);
    api->cupsFreeDests(n, dests);
    return names + addedPrinters();
}

void RawPrinter::setAddedPrinters(const QStringList& printers)
{
    addedPrinters() = printers;
}

bool RawPrinter::isSocketPrinter(const QString& printer)
{
    return printer.startsWith(QLatin1String("socket://"), Qt::CaseInsensitive);
}

RawPrintResult RawPrinter::send(const QString& printer, const QByteArray& data, const QString& documentName,
                                int timeoutMs)
{
    if (printer.trimmed().isEmpty())
        return unknownPrinter();
    if (isSocketPrinter(printer))
        return sendToSocket(printer, data, timeoutMs);
    return sendToCups(printer, data, documentName);
}

} // namespace oe
