#pragma once
// What the tests of report procedures share: a host that records what the
// runner asked of the screens, readers of PDF and workbook files, and a
// known company.
#include "report/Report.h"
#include "report/Runner.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace oe::test {

class RecordingHost : public report::Host {
public:
    RecordingHost();
    ~RecordingHost() override;
    void view(std::shared_ptr<report::Report> r) override { viewed.push_back(r); }
    bool printerSetup(report::Report& r) override
    {
        ++setups;
        return setupAnswer;
    }
    void print(report::Report& r, int copies) override { printed.push_back({r.name(), copies}); }
    void busy(bool on) override
    {
        depth += on ? 1 : -1;
        if (on)
            ++busyCount;
    }
    std::vector<std::shared_ptr<report::Report>> viewed;
    std::vector<std::pair<QString, int>> printed;
    int setups = 0;
    bool setupAnswer = true;
    int depth = 0;
    int busyCount = 0;

private:
    report::Host* previous_;
};

// The text of a PDF file (pdftotext, layout kept), what pdfinfo tells of it
// and its page count.
QString PdfText(const QString& path);
QString PdfInfo(const QString& path);
int PdfPages(const QString& path);
int PdfImages(const QString& path);
// A part of an .xlsx file (unzipped).
QString XlsxPart(const QString& path, const QString& part);

// Runs a report procedure that should show exactly one report, named
// `definition`, writes it to the PDF file `pdf` and checks that its text
// holds each of `shows`. Returns the text (empty after a failure) for any
// further checks.
QString ShownReportText(RecordingHost& host, const QString& definition, const std::function<void()>& run, const QString& pdf,
                        const QStringList& shows);

// Sets the company module variables to known values.
void SetSampleCompany();

} // namespace oe::test
