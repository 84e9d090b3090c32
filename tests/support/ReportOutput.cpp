#include "support/ReportOutput.h"

#include "app/MainMod.h"

#include <gtest/gtest.h>
#include <QProcess>

namespace oe::test {

using namespace report;

RecordingHost::RecordingHost() { previous_ = SetHost(this); }
RecordingHost::~RecordingHost() { SetHost(previous_); }

namespace {
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

QString PdfText(const QString& path) { return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}); }

QString ShownReportText(RecordingHost& host, const QString& definition, const std::function<void()>& run, const QString& pdf,
                        const QStringList& shows)
{
    host.viewed.clear();
    run();
    if (host.viewed.size() != 1u) {
        ADD_FAILURE() << definition.toStdString() << " showed " << host.viewed.size() << " reports, not one";
        return {};
    }
    const auto& r = host.viewed.front();
    EXPECT_EQ(r->name(), definition);
    r->exportPdf(pdf);
    const QString text = PdfText(pdf);
    for (const QString& s : shows)
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    return text;
}

QString PdfInfo(const QString& path) { return run(QStringLiteral("pdfinfo"), {path}); }

int PdfPages(const QString& path)
{
    for (const QString& line : PdfInfo(path).split('\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

int PdfImages(const QString& path)
{
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split('\n', Qt::SkipEmptyParts);
    return std::max(0, int(lines.size()) - 2);
}

QString XlsxPart(const QString& path, const QString& part) { return run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, part}); }

void SetSampleCompany()
{
    MainMod::CompanyName = QStringLiteral("Hollis Upholstery");
    MainMod::CompanyAddress1 = QStringLiteral("400 Mill Road");
    MainMod::CompanyAddress2 = QStringLiteral("Suite 2");
    MainMod::CompanyCity = QStringLiteral("Tupelo");
    MainMod::CompanyState = QStringLiteral("MS");
    MainMod::CompanyZip = QStringLiteral("38801");
    MainMod::CompanyPhone = QStringLiteral("662-555-0100");
    MainMod::CompanyFax = QStringLiteral("662-555-0101");
    MainMod::CompanyWebsite = QStringLiteral("www.hollis.example");
    MainMod::CompanyEmail = QStringLiteral("office@hollis.example");
    MainMod::InvoiceFooter = QStringLiteral("Thank you for your order.");
}

} // namespace oe::test
