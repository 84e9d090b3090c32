#pragma once
// Laid-out report pages written straight into a PDF file: each page's
// texts, rules, boxes, bars and pictures as a compact content stream,
// compressed and appended as soon as the page is laid out, so a long
// report's file never lies in memory; the fonts (subsets of the faces the
// texts were shaped with), the page tree and the cross-reference follow the
// last page. Charts are not drawn here: a report that can show one is drawn
// through QPdfWriter (see Report::exportPdf).
#include "report/Layout.h"

#include <QFile>
#include <QSizeF>
#include <QString>
#include <memory>

namespace oe::report {

// Opens path for writing, replacing any file of that name. Throws
// ReportError when its folder does not exist or it cannot be written.
void OpenReportFile(QFile& file, const QString& path);

class PdfWriter {
public:
    // Starts the file; pages are pageSize points (wider than tall: landscape).
    // Throws ReportError as OpenReportFile does.
    PdfWriter(const QString& path, const QSizeF& pageSize, const QString& title = {});
    // A file not finished is removed.
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Appends one page; doc gives the fonts it uses. A chart on it shows its
    // frame only. Throws ReportError when the file cannot be written.
    void write(const Document& doc, const Page& page);
    // Writes the fonts, the page tree and the cross-reference and closes the
    // file. Throws ReportError when the file cannot be written.
    void finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace oe::report
