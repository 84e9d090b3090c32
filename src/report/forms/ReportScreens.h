#pragma once
// What the screens give the report engine: the viewer, the printers, the
// hourglass and charts drawn with Qt Charts. Printing goes through the
// print module (runtime/forms/Printing.h).
#include "report/Report.h"
#include "report/Runner.h"

#include <functional>

class QPrinter;

namespace oe::report {

// Installs the screens' host and chart drawing (at start-up).
void InstallReportScreens();

// Prints copies of the report on the printer chosen for it (its
// printSettings) or the default printer, without asking.
void PrintReport(Report& report, int copies);

// Prints the report after the print dialog, with the copies chosen there.
void PrintReportAsked(Report& report, QWidget* parent);

// Test hooks: print into a PDF file instead of a printer, and answer the
// printer dialogs (true: confirmed) instead of showing them.
void SetPrintToFile(const QString& path);
void SetPrinterSetupAnswer(std::function<bool(QPrinter&)> answer);

} // namespace oe::report
