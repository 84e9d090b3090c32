/*
 * Connects report runs to the rest of the program. A process-wide Host pointer handles previews,
 * printer choice and printing; it defaults to NoScreens, which refuses each with ReportError, and
 * SetHost swaps it. Deliver chooses one output per call from the Output flags. Company texts are
 * composed from MainMod settings and can be set into a report's CompanyLine text elements. A
 * registry maps definition names to source probes and is filled by RegisterAllReportSources.
 */
#include "report/Runner.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "documents/ReportSources.h"
#include "hr/ReportSources.h"
#include "report/FileName.h"
#include "reports/ReportSources.h"
#include "shipping/ReportSources.h"

#include <QDir>

namespace oe::report {

namespace {

// NoScreens is in effect whenever no host was set, or SetHost was given null. Its busy does
// nothing, so callers may toggle busy without checking which host is current.
class NoScreens : public Host {
public:
    void view(std::shared_ptr<Report>) override
    {
        throw ReportError(QStringLiteral("Reports cannot be previewed without the program's windows."));
    }
    bool printerSetup(Report&) override
    {
        throw ReportError(QStringLiteral("Printers cannot be chosen without the program's windows."));
    }
    void print(Report&, int) override
    {
        throw ReportError(QStringLiteral("Reports cannot be printed without the program's windows."));
    }
    void busy(bool) override {}
};

Host* defaultHost()
{
    // One instance for the whole process, created on first use.
    static NoScreens none;
    return &none;
}

Host*& current()
{
    // current() returns a reference to this static pointer so that SetHost can reassign it.
    static Host* h = defaultHost();
    return h;
}

std::map<QString, SourceProbe>& sources()
{
    static std::map<QString, SourceProbe> s;
    return s;
}

} // namespace

Host& host() { return *current(); }

Host* SetHost(Host* h)
{
    // The previous host is returned so the caller can put it back.
    Host* old = current();
    // Passing null restores the default, so host() never dereferences a null pointer.
    current() = h ? h : defaultHost();
    return old;
}

QString Deliver(const std::shared_ptr<Report>& report, const Output& out, const QString& pdfPath)
{
    // PDF export takes precedence over preview, and preview over printing. Only the PDF case
    // returns a path; the others return an empty string.
    if (out.exportPdf) {
        report->exportPdf(pdfPath);
        return pdfPath;
    }
    if (out.preview) {
        host().view(report);
        return {};
    }
    // When printer set-up returns false, nothing is printed and an empty string is returned.
    if (out.promptPrinter && !host().printerSetup(*report))
        return {};
    host().print(*report, out.copies);
    return {};
}

bool ReportPermission(Db& db, const QString& permission) { return CheckPermission(db, permission, Refusal::ViewReport); }

QString CompanyText(Composition c)
{
    using namespace MainMod;
    switch (c) {
    case Composition::Name: return CompanyName;
    case Composition::Street: return CompanyAddress1;
    case Composition::SecondStreet: return CompanyAddress2;
    // For city A, state B and zip C this gives "A, B  C", with two spaces before the zip.
    case Composition::CityLine: return CompanyCity + QStringLiteral(", ") + CompanyState + QStringLiteral("  ") + CompanyZip;
    case Composition::Phone: return QStringLiteral("P: ") + CompanyPhone;
    case Composition::Fax: return QStringLiteral("F: ") + CompanyFax;
    case Composition::PhoneAndFax: return QStringLiteral("P: ") + CompanyPhone + QStringLiteral(" * F: ") + CompanyFax;
    case Composition::PhoneAndFaxStatement: return CompanyPhone + QStringLiteral("  *  Fax ") + CompanyFax;
    case Composition::Website: return CompanyWebsite;
    case Composition::Email: return CompanyEmail;
    case Composition::OneLineAddress:
        return CompanyAddress1 + QStringLiteral(", ") + CompanyCity + QStringLiteral(", ") + CompanyState + QStringLiteral("  ")
               + CompanyZip + QStringLiteral(" - ") + QStringLiteral("P: ") + CompanyPhone + QStringLiteral(" - F: ") + CompanyFax
               + QStringLiteral(" - ") + CompanyWebsite + QStringLiteral(" - ") + CompanyEmail;
    case Composition::PhoneAndWebsite: return CompanyPhone + QStringLiteral("  *  ") + CompanyWebsite;
    case Composition::SalesOrderFooter: return SalesOrderFooter;
    case Composition::AcknowledgementFooter: return AcknowledgementFooter;
    case Composition::InvoiceFooter: return InvoiceFooter;
    case Composition::PackingSlipFooter: return PackingSlipFooter;
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

QStringList CompanyHeaderLines(CompanyHeader variant)
{
    switch (variant) {
    case CompanyHeader::FourLine:
        return {CompanyText(Composition::Name), CompanyText(Composition::Street), CompanyText(Composition::CityLine),
                CompanyText(Composition::PhoneAndWebsite)};
    case CompanyHeader::ThreeLine:
        return {CompanyText(Composition::Name), CompanyText(Composition::Street), CompanyText(Composition::CityLine)};
    case CompanyHeader::DocumentStyle:
        return {CompanyText(Composition::Street), CompanyText(Composition::CityLine), CompanyText(Composition::PhoneAndFax),
                CompanyText(Composition::Website), CompanyText(Composition::Email)};
    case CompanyHeader::None:
        return {};
    }
    return {};
}

void SetCompanyHeader(Report& report, CompanyHeader variant)
{
    const QStringList lines = CompanyHeaderLines(variant);
    // Line i goes to CompanyLine{i+1}, so FourLine needs CompanyLine1 to CompanyLine4, and setText
    // throws if one is missing. None sets no text and leaves the current texts as they are.
    for (int i = 0; i < lines.size(); ++i)
        report.setText(QStringLiteral("CompanyLine%1").arg(i + 1), lines[i]);
}

QString DocumentPDFName(PdfDocument doc, const QString& id, const QString& folder)
{
    QString prefix;
    // Invoices and packing slips always go to PictureFolder. Only a sales order uses folder, and
    // only when folder is non-empty.
    QString dir = MainMod::PictureFolder;
    switch (doc) {
    case PdfDocument::Invoice: prefix = QStringLiteral("Invoice_"); break;
    case PdfDocument::PackingSlip: prefix = QStringLiteral("PackingSlip_"); break;
    case PdfDocument::SalesOrder:
        prefix = QStringLiteral("SalesOrder_");
        if (!folder.isEmpty())
            dir = folder;
        break;
    }
    // The ID comes from data: only its file-name part is used.
    const QString name = FileNamePart(prefix + id + QStringLiteral(".pdf"));
    return QDir(dir).filePath(name);
}

// Registering the same definition name again replaces its earlier probe.
void RegisterReportSource(const QString& definition, SourceProbe probe) { sources()[definition] = std::move(probe); }

// std::map orders the entries by definition name under QString's case-sensitive ordering.
const std::map<QString, SourceProbe>& ReportSources() { return sources(); }

void RegisterAllReportSources()
{
    // One call per folder with report procedures; each folder registers
    // its own sources (src/<folder>/ReportSources.h).
    documents::RegisterDocumentsReportSources();
    hr::RegisterHrSources();
    reports::RegisterReportsReportSources();
    shipping::RegisterShippingReportSources();
}

} // namespace oe::report
