// The report procedure frame: arguments as bound values, and the run with
// its settings (permission, hourglass, work table, field-definition file,
// texts and switches, output).
#include "app/MainMod.h"
#include "report/FieldDefFile.h"
#include "report/ReportSupport.h"
#include "reports/ReportFrame.h"

#include <QFile>

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

// run() gives a ReportRun for the sample definition, checking a permission only when one is named;
// sales is the row source the frame calls for the main rows, and host_ records what is previewed
// or printed.
class Frame : public SampleReportTest {
protected:
    RecordingHost host_;
    QTemporaryDir out_;
    RowSource sales = [](Db& db) { return SampleSalesRows(db, {}); };
    ReportRun run(const QString& permission = {})
    {
        ReportRun r;
        r.definition = "crptSampleSalesByCategory";
        r.permission = permission;
        return r;
    }
};

} // namespace

TEST(FrameArguments, EmptyTextOrASentinelMeansNoFilter)
{
    const QStringList sentinels = {"**All Customers**"};
    // Empty text means no filter even when no sentinel is given.
    EXPECT_TRUE(NoFilter("", sentinels));
    EXPECT_TRUE(NoFilter("**All Customers**", sentinels));
    EXPECT_FALSE(NoFilter("**All Customers**"));  // only where the procedure names it
    EXPECT_FALSE(NoFilter("12", sentinels));

    const struct {
        const char* text;
        QDate date;
    } dates[] = {{"3/7/2024", {2024, 3, 7}}, {"12/31/2025", {2025, 12, 31}}, {"3/7/24", {2024, 3, 7}}, {"2024-03-07", {2024, 3, 7}}};
    for (const auto& c : dates)
        EXPECT_EQ(DateArg(c.text), c.date) << c.text;
    EXPECT_THROW(DateArg(""), Failure);
    EXPECT_THROW(DateArg("13/45/2024"), Failure);
    EXPECT_EQ(DateText(QDate(2024, 3, 7)), "3/7/2024");
    EXPECT_EQ(DateRangeText("3/1/2024", "3/7/2024"), "3/1/2024 - 3/7/2024");

    EXPECT_EQ(IdListArg("12,15,31"), QList<qint64>({12, 15, 31}));
    EXPECT_TRUE(IdListArg("").isEmpty());
    // One bad entry fails the whole list.
    EXPECT_THROW(IdListArg("12,x"), Failure);
    // Quotes around each item are stripped, and the order is kept.
    EXPECT_EQ(TextListArg("'Partially Shipped','Open'"), QStringList({"Partially Shipped", "Open"}));
}

TEST_F(Frame, FiltersAreBoundAndAddedOnlyWhenFilled)
{
    auto count = [&](const ReportQuery& q) { return q.rows().rowCount(); };
    auto base = [&] { return ReportQuery(db(), "SELECT ID, Name FROM Permission"); };
    const int all = count(base());
    ASSERT_GT(all, 3);
    const qint64 id = db().scalar("SELECT ID FROM Permission WHERE Name = 'Sales By Customer'").toLongLong();
    const struct {
        std::function<ReportQuery(ReportQuery)> filter;
        // -2 means at least one row, for the contains filter, whose match count depends on the
        // seeded permission names.
        int rows;  // -1: every row
    } cases[] = {
        {[&](ReportQuery q) { return q.id("", "ID"); }, -1},
        {[&](ReportQuery q) { return q.id("**All Items**", "ID", {"**All Items**"}); }, -1},
        {[&](ReportQuery q) { return q.id(QString::number(id), "ID"); }, 1},
        {[&](ReportQuery q) { return q.idList(QString::number(id) + ",999999", "ID"); }, 1},
        {[&](ReportQuery q) { return q.idList("", "ID"); }, -1},
        {[&](ReportQuery q) { return q.textList("'sales by customer','Nothing Of That Name'", "Name"); }, 1},
        {[&](ReportQuery q) { return q.contains("By Custom", "Name"); }, -2},
        {[&](ReportQuery q) { return q.filter("x'); DROP TABLE Permission; --", "Name = :v", ":v", "x'); DROP TABLE Permission; --"); }, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const int n = count(cases[i].filter(base()));
        if (cases[i].rows == -1)
            EXPECT_EQ(n, all);
        else if (cases[i].rows == -2)
            EXPECT_GE(n, 1);
        else
            EXPECT_EQ(n, cases[i].rows);
    }
    // id() accepts only a number, so this text is refused before any SQL runs.
    EXPECT_THROW(base().id("12; DROP TABLE Permission", "ID"), Failure);
    // Conditions join with AND after one WHERE; the tail comes last.
    const ReportQuery q = base().where("ID > 0").id("5", "ID").tail("ORDER BY Name");
    // The first condition follows one WHERE, later ones join with AND, and each bound value gets a
    // numbered placeholder.
    EXPECT_EQ(q.sql(), "SELECT ID, Name FROM Permission WHERE ID > 0 AND ID = :f1 ORDER BY Name");
    EXPECT_EQ(q.params().size(), 1u);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Permission").toInt(), all);
}

TEST_F(Frame, RunSetsItsTextsAndSwitchesAndPreviews)
{
    ReportRun r = run();
    r.texts = {{"txtDateRange", DateRangeText("3/1/2024", "3/7/2024")}};
    r.suppressed = {{"chtQuantity", false}};
    // Formula 1 of the definition is replaced, and inspect() reports it back in formulasSet.
    r.formulas = {{1, "{SampleSales_ttx.Quantity} = 0"}};
    int filled = 0;
    // The work table is filled inside the run's transaction, and it may be filled again if that
    // transaction is retried.
    r.workTable = [&](Db& d) {
        EXPECT_TRUE(d.inTransaction());
        ++filled;
    };
    auto shown = RunReport(db(), r, sales);
    ASSERT_TRUE(shown);
    EXPECT_GE(filled, 1);  // once per attempt of its transaction
    ASSERT_EQ(host_.viewed.size(), 1u);
    EXPECT_EQ(host_.viewed.front(), shown);
    const Inspection i = shown->inspect(false);
    // CompanyLine1 is filled from MainMod::CompanyName without the run setting it.
    EXPECT_EQ(i.texts.at("CompanyLine1"), MainMod::CompanyName);
    EXPECT_EQ(i.texts.at("txtDateRange"), "3/1/2024 - 3/7/2024");
    EXPECT_FALSE(i.suppressed.at("chtQuantity"));
    EXPECT_EQ(i.formulasSet.at(1), "{SampleSales_ttx.Quantity} = 0");
    // busyCount shows the hourglass went on once, and depth 0 shows it was turned off again.
    EXPECT_EQ(host_.busyCount, 1);
    EXPECT_EQ(host_.depth, 0);
    // A second report replaces the first in the one viewer.
    RunReport(db(), r, sales);
    EXPECT_EQ(host_.viewed.size(), 2u);
}

TEST_F(Frame, OutputPrecedenceExportThenPreviewThenPrint)
{
    ReportRun r = run();
    // PreviewOrPrint(false) chooses printing: one copy, no page-setup dialog and no preview.
    r.output = PreviewOrPrint(false);
    RunReport(db(), r, sales);
    ASSERT_EQ(host_.printed.size(), 1u);
    EXPECT_EQ(host_.printed.front().second, 1);  // one copy, no dialog
    EXPECT_EQ(host_.setups, 0);
    EXPECT_TRUE(host_.viewed.empty());

    // With export and preview both on, export wins: the PDF is written, nothing is previewed and
    // nothing more is printed.
    r.output.exportPdf = true;
    r.output.preview = true;
    r.pdfPath = out_.filePath("out.pdf");
    RunReport(db(), r, sales);
    EXPECT_TRUE(QFile::exists(r.pdfPath));
    EXPECT_TRUE(host_.viewed.empty());
    EXPECT_EQ(host_.printed.size(), 1u);
}

TEST_F(Frame, RefusalShowsOneMessageAndRunsNothing)
{
    signInAs("User");
    int reads = 0;
    // A user without the permission gets a false result, and the row source is never called.
    EXPECT_FALSE(RunReport(db(), run("Sales By Customer"), [&](Db& d) {
        ++reads;
        return SampleSalesRows(d, {});
    }));
    EXPECT_EQ(reads, 0);
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
    EXPECT_EQ(host_.busyCount, 0);
    EXPECT_TRUE(host_.viewed.empty());

    signInAs("Admin");
    EXPECT_TRUE(RunReport(db(), run("Sales By Customer"), sales));
}

TEST_F(Frame, AFailureGoesToTheCallerAndTheHourglassGoesOff)
{
    // The DbError reaches the caller unchanged, and the hourglass depth still returns to 0.
    EXPECT_THROW(RunReport(db(), run(), [](Db& d) { return ReportQuery(d, "SELECT NoSuchColumn FROM Permission").rows(); }),
                 DbError);
    EXPECT_EQ(host_.depth, 0);
    EXPECT_TRUE(host_.viewed.empty());
}

TEST_F(Frame, FieldDefinitionFileIsWrittenFromTheRows)
{
    SetFieldDefFolder(out_.path());
    ReportRun r = run();
    // The trailing space is trimmed: the file is found under "SampleSales.ttx".
    r.fieldDefFile = "SampleSales.ttx ";
    RunReport(db(), r, sales);
    QFile f(FieldDefPath("SampleSales.ttx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith("ttx 1"));
    EXPECT_TRUE(text.contains("Quantity\t")) << text.toStdString();
    // The folder is reset so later tests do not write field definitions into this temporary
    // directory.
    SetFieldDefFolder({});
}

// The memory a report's sort may take holds for its own statement only.
TEST_F(Frame, SortMemoryHoldsForTheStatementOnly)
{
    // Only PostgreSQL has work_mem; elsewhere each query selects the constant 'none', and only the
    // rows are compared.
    const bool pg = db().engine() == Engine::PostgreSQL;
    const QString setting = pg ? "SELECT current_setting('work_mem') AS Memory, Name FROM Permission"
                               : "SELECT 'none' AS Memory, Name FROM Permission";
    const QString before = db().scalar(pg ? "SELECT current_setting('work_mem')" : "SELECT 'none'").toString();
    const Table plain = ReportQuery(db(), setting).tail("ORDER BY Name").rows();
    const Table roomy = ReportQuery(db(), setting).tail("ORDER BY Name").sortMemory("64MB").rows();
    ASSERT_GT(roomy.rowCount(), 3);
    EXPECT_EQ(roomy.rowCount(), plain.rowCount());
    for (int r = 0; r < roomy.rowCount(); ++r)
        EXPECT_EQ(roomy.value(r, 1), plain.value(r, 1));
    // The setting is read in the same statement that sorts, so it shows the value in force for
    // that statement.
    EXPECT_EQ(roomy.value(0, 0).toString(), pg ? "64MB" : "none");
    EXPECT_EQ(plain.value(0, 0).toString(), before);
    // Nothing stays open or set after the rows are read.
    EXPECT_FALSE(db().inTransaction());
    // Reading the rows leaves no transaction open and the session's work_mem unchanged.
    EXPECT_EQ(db().scalar(pg ? "SELECT current_setting('work_mem')" : "SELECT 'none'").toString(), before);
    // Inside a transaction already open the statement joins it.
    db().transact([&] {
        // Inside an open transaction the statement joins it, and it still sees its own 32MB.
        EXPECT_EQ(ReportQuery(db(), setting).sortMemory("32MB").rows().value(0, 0).toString(), pg ? "32MB" : "none");
    });
    EXPECT_EQ(db().scalar(pg ? "SELECT current_setting('work_mem')" : "SELECT 'none'").toString(), before);
}

TEST_F(Frame, MainRowsKeepOnlyTheColumnsTheReportReads)
{
    // ID is read by nothing; CostExt only by a formula.
    const RowSource wide = [](Db& d) {
        return ReportQuery(d, "SELECT ID, Category, ItemName, Customer, Quantity, PriceExt, CostExt FROM SampleSales")
            .tail("ORDER BY Category, ItemName, ID")
            .rows();
    };
    auto shown = RunReport(db(), run(), wide);
    ASSERT_TRUE(shown);
    // ID is dropped because nothing in the report reads it, while CostExt stays because a formula
    // reads it.
    EXPECT_EQ(shown->rows().columns(),
              QStringList({"Category", "ItemName", "Customer", "Quantity", "PriceExt", "CostExt"}));
    // The pages are those of the report over every column.
    Report full(std::make_shared<const Definition>(shown->definition()));
    full.bind(wide(db()));
    EXPECT_EQ(wide(db()).columns().size(), 7);  // outside a run nothing is left out
    const QStringList pages = shown->inspect(true).pages;
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(pages, full.inspect(true).pages);

    // A formula the procedure sets keeps the columns it reads.
    ReportRun withFormula = run();
    withFormula.formulas = {{1, "{SampleSales_ttx.ID} = 0"}};
    // A formula set by the run that reads ID keeps the ID column.
    EXPECT_TRUE(RunReport(db(), withFormula, wide)->rows().hasColumn("ID"));
    // The field definition file describes every column of the query.
    SetFieldDefFolder(out_.path());
    ReportRun withFile = run();
    withFile.fieldDefFile = "SampleSales.ttx";
    // With a field definition file requested, every column of the query is kept, so the file can
    // describe them all.
    EXPECT_TRUE(RunReport(db(), withFile, wide)->rows().hasColumn("ID"));
    SetFieldDefFolder({});
}
