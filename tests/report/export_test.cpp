// The files a report writes: PDF, spreadsheet and field definitions.
#include "db/OnDemand.h"
#include "report/FieldDefFile.h"
#include "report/Report.h"
#include "report/ReportSupport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace oe::report;
using namespace oe::test;

namespace {

Table sales()
{
    Table t = SalesColumns();
    t.addRow({1, "Chairs", "Arm Chair", "Baxter Home", 2, 700.0, 500.0});
    t.addRow({2, "Chairs", "Arm Chair", "Corner Lofts", 1, 350.0, 250.0});
    t.addRow({3, "Sofas", "Sleeper Sofa", "Dune & Sons", 1, 999.5, 600.0});
    return t;
}

std::shared_ptr<Report> salesReport()
{
    UseSampleDefinitions();
    auto r = Report::create(QStringLiteral("crptSampleSalesByCategory"));
    r->bind(sales());
    return r;
}

} // namespace

TEST(Export, PdfHoldsThePagesText)
{
    QTemporaryDir dir;
    auto r = salesReport();
    r->setText(QStringLiteral("CompanyLine1"), QStringLiteral("Hollis Upholstery"));
    const QString path = dir.filePath(QStringLiteral("sales.pdf"));
    r->exportPdf(path);
    EXPECT_EQ(PdfPages(path), 1);
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains("Hollis Upholstery"));
    EXPECT_TRUE(text.contains(QRegularExpression("Total Chairs\\s+3\\s+1,050.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Grand Total\\s+4\\s+2,049.50"))) << text.toStdString();
    // Exporting again replaces the file.
    r->setText(QStringLiteral("CompanyLine1"), QStringLiteral("Second Run"));
    r->exportPdf(path);
    EXPECT_TRUE(PdfText(path).contains("Second Run"));
    // A folder that does not exist is an error of the run.
    EXPECT_THROW(r->exportPdf(dir.filePath(QStringLiteral("no/such/folder.pdf"))), ReportError);
}

TEST(Export, PdfCarriesPicturesAndLandscapePages)
{
    UseSampleDefinitions();
    QTemporaryDir dir;
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    Table orders = OrderColumns();
    orders.addRow({7, QDate(2024, 1, 2), "A", 0, png, 1, 1, "X", "Y", 1, 1.0, 1.0});
    auto doc = Report::create(QStringLiteral("crptSampleOrderDocument"));
    doc->bind(orders);
    doc->exportPdf(dir.filePath("doc.pdf"));
    EXPECT_GE(PdfImages(dir.filePath("doc.pdf")), 1);

    auto chart = Report::create(QStringLiteral("crptSampleMonthlyChart"));
    Table months(QStringList{"Style", "Month01", "Month02", "Month03"});
    months.addRow({"Arm Chair", 3, 5, 0});
    chart->bind(months);
    chart->exportPdf(dir.filePath("chart.pdf"));
    EXPECT_TRUE(PdfInfo(dir.filePath("chart.pdf")).contains(QRegularExpression("Page size:\\s+792 x 612")));
}

TEST(Export, SpreadsheetHoldsOneRowPerPrintedLineInColumnOrder)
{
    QTemporaryDir dir;
    auto r = salesReport();
    r->setFormula(1, QStringLiteral("{SampleSales_ttx.Customer} = 'Corner Lofts'"));
    const QString path = dir.filePath(QStringLiteral("sales.xlsx"));
    r->exportSpreadsheet(path);
    const QString sheet = XlsxPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = XlsxPart(path, QStringLiteral("xl/sharedStrings.xml"));
    // Heading and two printed lines; the hidden line and the totals are not rows.
    EXPECT_EQ(sheet.count("<row "), 3) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"C2\"[^>]*><v>2</v></c>"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"D3\"[^>]*><v>999.5</v></c>"))) << sheet.toStdString();
    // The formula column holds its values: 999.5 - 600.
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"E3\"[^>]*><v>399.5</v></c>"))) << sheet.toStdString();
    for (const char* s : {"Style", "Customer", "Qty", "Amount", "Margin", "Arm Chair", "Dune &amp; Sons"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(strings.contains("Corner Lofts"));
}

TEST(Export, SpreadsheetWithoutItsLibraryIsAnErrorOfTheRunThatNamesIt)
{
    QTemporaryDir dir;
    auto r = salesReport();
    const QString path = dir.filePath(QStringLiteral("sales.xlsx"));
    oe::SetLibraryFile(QStringLiteral("libxlsxwriter.so.4"), QStringLiteral("/nonexistent/libxlsxwriter.so.4"));
    QString error;
    try {
        r->exportSpreadsheet(path);
    } catch (const oe::Failure& e) {
        error = e.text();
    }
    oe::SetLibraryFile(QStringLiteral("libxlsxwriter.so.4"), {});
    EXPECT_TRUE(error.startsWith(QStringLiteral(
        "Writing a spreadsheet needs the library /nonexistent/libxlsxwriter.so.4, which could not be loaded")))
        << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    // With the library back the same run writes the file.
    r->exportSpreadsheet(path);
    EXPECT_TRUE(XlsxPart(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<row "));
}

TEST(Export, SpreadsheetFormulaColumnsKeepTheirPlaces)
{
    // A formula of the detail before the list's row, and a formula column
    // left out of some lines: every value stays in its own column.
    const auto d = std::make_shared<const Definition>(ParseDefinition(QStringLiteral(
        "report 1\nname crptSheet\ntable S_ttx\nfont \"DejaVu Sans\" 8\n"
        "formula 1 Double \"{Qty} * 2\"\nformula 2 Label \"'#' & {ID}\"\n"
        "section Detail\n  calc \"'row ' & {ID}\" w=100\n"
        "list\n  column ID \"ID\" width=60\n  column @Double \"Double\" width=60 hide=\"{Qty} > 1\"\n"
        "  column @Label \"Label\" width=60\nend\n"),
        QStringLiteral("t")));
    Table t(QStringList{"ID", "Qty"});
    t.addRow({1, 1});
    t.addRow({2, 3});
    Report r(d);
    r.bind(t);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.xlsx"));
    r.exportSpreadsheet(path);
    const QString sheet = XlsxPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = XlsxPart(path, QStringLiteral("xl/sharedStrings.xml"));
    SCOPED_TRACE(sheet.toStdString() + "\n" + strings.toStdString());
    EXPECT_EQ(sheet.count("<row "), 3);
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"B2\"[^>]*><v>2</v></c>")));
    EXPECT_FALSE(sheet.contains("r=\"B3\""));
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"C3\" t=\"s\"")));
    EXPECT_TRUE(strings.contains("#2"));
    EXPECT_FALSE(strings.contains("row 1"));
}

TEST(Export, FieldDefinitionFilesListTheColumns)
{
    QTemporaryDir dir;
    SetFieldDefFolder(dir.filePath(QStringLiteral("ttx")));
    // The name is reduced to its file part; a trailing blank is dropped.
    const QString path = FieldDefPath(QStringLiteral("..\\ttx\\StyleListingAmpTabReport3.ttx "));
    EXPECT_EQ(path, dir.filePath(QStringLiteral("ttx/StyleListingAmpTabReport3.ttx")));
    Table t(QStringList{"EmployeeID", "Name", "HireDate", "Points", "Notes"});
    t.addRow({12, "Ann Lee", QDate(2020, 1, 6), 1.5, QVariant()});
    t.addRow({13, "Bo", QDate(2021, 2, 1), 2, QVariant()});
    EXPECT_TRUE(WriteFieldDefFile(t, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("ttx 1\nEmployeeID\tNumber\nName\tString\t7\nHireDate\tDate\nPoints\tNumber\nNotes\tString\t1\n"));
    f.close();
    // Without leave to overwrite, the file stays as it is.
    EXPECT_FALSE(WriteFieldDefFile(Table(QStringList{"Other"}), path, false));
    EXPECT_TRUE(WriteFieldDefFile(Table(QStringList{"Other"}), path, true));

    // A name with nothing of a file name in it writes nothing.
    for (const char* name : {"", "  ", "..\\", "..", "."}) {
        SCOPED_TRACE(name);
        const QString none = FieldDefPath(QString::fromUtf8(name));
        EXPECT_EQ(none, QString());
        EXPECT_FALSE(WriteFieldDefFile(t, none));
    }
    EXPECT_FALSE(WriteFieldDefFile(t, dir.filePath(QStringLiteral("ttx"))));  // the folder itself
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ttx/ttx"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    SetFieldDefFolder(QString());
}
