#pragma once
// Fixtures of the report tests: the sample definitions and their tables, a
// sample report procedure in the shape of the business documents', a host
// that records what the runner asked of the screens, and readers of PDF
// and workbook files.
#include "db/Database.h"
#include "report/Report.h"
#include "report/Runner.h"
#include "support/ReportOutput.h"
#include "support/TestDb.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace oe::test {

// Adds the folder of the sample definitions to the library.
void UseSampleDefinitions();

// Creates the sample tables and fills them with a few rows.
void CreateSampleTables(Db& db);
// Registers the sample procedures' sources.
void RegisterSampleSources();

// The sample document procedure, run as the business documents run:
// permission "Purchase Order Report", hourglass, one query and the
// subreport's, a new report, texts and suppressions, then the output.
QString PrintSampleOrder(Db& db, const QString& orderId, int copies, bool preview, bool exportPdf,
                         bool promptPrinter, bool barcodeCopy = false, bool redacted = false);
// The sample list procedure (no permission of its own; always previews).
void ShowSampleSales(Db& db, const QString& category);

report::Table SampleSalesRows(Db& db, const QString& category);
// The sample list's and the sample document's columns, without rows.
report::Table SalesColumns();
report::Table OrderColumns();
report::Table SampleOrderRows(Db& db, const QString& orderId);
report::Table SampleLocationRows(Db& db, const QString& orderId);


// A fresh database with the sample tables, the sample definitions and
// company, and a picture folder of its own.
class SampleReportTest : public DbTest {
protected:
    void SetUp() override;
    QTemporaryDir dir_;
};

} // namespace oe::test
