#pragma once
// The print module (liboe_print.so, beside the executable): what printing
// takes from Qt Print Support, the printers and the print dialog. The
// program opens it with the first print or list of printers (Printing() in
// runtime/forms/Printing.h), so starting it does not load Qt Print Support.
//
// The rest of the program holds a QPrinter only by pointer and paints on
// it as the QPagedPaintDevice device() gives, so it never calls Qt Print
// Support itself.
#include <QString>
#include <QStringList>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace oe {

class PrintSupport {
public:
    virtual ~PrintSupport() = default;

    // A new printer (the default one, at high resolution).
    virtual std::shared_ptr<QPrinter> newPrinter() const = 0;
    // The printer as a device to paint on.
    virtual QPagedPaintDevice& device(QPrinter& p) const = 0;
    // The names of the printers the print system knows.
    virtual QStringList printerNames() const = 0;

    // Prints into a PDF file instead of a printer.
    virtual void printIntoFile(QPrinter& p, const QString& pdf) const = 0;
    virtual QString printerName(const QPrinter& p) const = 0;
    virtual void setPrinterName(QPrinter& p, const QString& name) const = 0;
    // QPrinter::DuplexMode as a number.
    virtual int duplex(const QPrinter& p) const = 0;
    virtual void setDuplex(QPrinter& p, int mode) const = 0;
    virtual void setFullPage(QPrinter& p, bool on) const = 0;
    virtual QString docName(const QPrinter& p) const = 0;
    virtual void setDocName(QPrinter& p, const QString& name) const = 0;
    virtual bool isValid(const QPrinter& p) const = 0;
    // Whether the printer's driver makes the copies itself (a real printer
    // that can), so the pages are painted once.
    virtual bool driverMakesCopies(const QPrinter& p) const = 0;
    virtual int copyCount(const QPrinter& p) const = 0;
    virtual void setCopyCount(QPrinter& p, int copies) const = 0;

    // The print dialog for the printer; true when confirmed. An empty title
    // keeps the dialog's own; offerFile offers printing into a file.
    virtual bool ask(QPrinter& p, QWidget* parent, const QString& title, bool offerFile) const = 0;
};

} // namespace oe

extern "C" {
// The module's one object.
const oe::PrintSupport* oe_print_support();
}
