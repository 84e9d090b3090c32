/*
 * Implements PrintSupport over Qt Print Support. Each method passes straight to the matching
 * QPrinter, QPrinterInfo or QPrintDialog call and keeps no state of its own. The exported
 * oe_print_support answers one static instance, so every caller shares the same object.
 */
#include "runtime/forms/print/PrintSupport.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

class QtPrintSupport final : public oe::PrintSupport {
public:
    std::shared_ptr<QPrinter> newPrinter() const override
    {
        // HighResolution paints at the printer's own resolution rather than the screen's.
        return std::make_shared<QPrinter>(QPrinter::HighResolution);
    }
    // QPrinter is itself a QPagedPaintDevice, so the printer is handed back as it is.
    QPagedPaintDevice& device(QPrinter& p) const override { return p; }
    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }

    void printIntoFile(QPrinter& p, const QString& pdf) const override
    {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    }
    QString printerName(const QPrinter& p) const override { return p.printerName(); }
    void setPrinterName(QPrinter& p, const QString& name) const override { p.setPrinterName(name); }
    int duplex(const QPrinter& p) const override { return int(p.duplex()); }
    // The number is cast back to DuplexMode, so it must be one of that enum's values, as duplex()
    // gives them.
    void setDuplex(QPrinter& p, int mode) const override { p.setDuplex(QPrinter::DuplexMode(mode)); }
    void setFullPage(QPrinter& p, bool on) const override { p.setFullPage(on); }
    QString docName(const QPrinter& p) const override { return p.docName(); }
    void setDocName(QPrinter& p, const QString& name) const override { p.setDocName(name); }
    bool isValid(const QPrinter& p) const override { return p.isValid(); }
    bool driverMakesCopies(const QPrinter& p) const override
    {
        // Only native output on a printer that supports copies counts; PDF output answers false.
        return p.outputFormat() == QPrinter::NativeFormat && p.supportsMultipleCopies();
    }
    int copyCount(const QPrinter& p) const override { return p.copyCount(); }
    void setCopyCount(QPrinter& p, int copies) const override { p.setCopyCount(copies); }

    bool ask(QPrinter& p, QWidget* parent, const QString& title, bool offerFile) const override
    {
        QPrintDialog dialog(&p, parent);
        if (!title.isEmpty())
            dialog.setWindowTitle(title);
        // The option is set either way, so false takes printing into a file away from the dialog.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, offerFile);
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

const oe::PrintSupport* oe_print_support()
{
    // A function-local static is built once, on the first call.
    static const QtPrintSupport support;
    return &support;
}
