#pragma once
// Raw print jobs: bytes handed to a printer untouched, with no driver in
// between. A printer is named either as a CUPS queue of this workstation or
// as "socket://host:port", a printer listening on a TCP port (label printers
// listen on 9100, the port taken when none is written).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace oe {

struct RawPrintResult {
    enum class Status {
        Sent,            // the printer or its queue took every byte
        UnknownPrinter,  // no printer of that name (or an empty name); nothing was sent
        Failed,          // the printer was found but the job failed
    };
    Status status = Status::Sent;
    QString error;  // why, when not sent
    bool sent() const { return status == Status::Sent; }
};

class RawPrinter {
public:
    // One job holding the bytes, under the document name given. An empty
    // data block still makes a job. Waits for a socket printer at most
    // timeoutMs for each connect and write.
    static RawPrintResult send(const QString& printer, const QByteArray& data, const QString& documentName,
                               int timeoutMs = 10000);
    // True for a "socket://" printer name.
    static bool isSocketPrinter(const QString& printer);
    // The printers of this workstation in the order CUPS lists its
    // destinations, then the "socket://" printers added for this run.
    static QStringList installedPrinters();
    // Adds printers to that list (a loopback socket printer in tests);
    // empty takes them away again.
    static void setAddedPrinters(const QStringList& printers);
};

} // namespace oe
