// Laying reports out: groups, totals, formulas, suppression, page breaks,
// the subreport, barcodes and growing text, read from each page's text.
#include "app/MainMod.h"
#include "report/Paint.h"
#include "report/Report.h"
#include "report/ReportSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace oe::report;

namespace {

// Each copy holds three chairs and a sofa; with the categories together,
// all the chairs come first, then all the sofas.
Table salesRows(int copiesOfEach = 1, bool categoriesTogether = false)
{
    Table t = oe::test::SalesColumns();
    int id = 1;
    for (const int part : {0, 1}) {
        for (int i = 0; i < copiesOfEach; ++i) {
            if (part == 0) {
                t.addRow({id++, "Chairs", "Arm Chair", "Baxter Home", 2, 700.0, 500.0});
                t.addRow({id++, "Chairs", "Arm Chair", "Corner Lofts", 1, 350.0, 250.0});
                t.addRow({id++, "Chairs", "Club Chair", "Baxter Home", 3, 1200.0, 1300.0});
            }
            if (part == 1 || !categoriesTogether)
                t.addRow({id++, "Sofas", "Sleeper Sofa", "Dune Furniture", 1, 999.5, 600.0});
        }
        if (!categoriesTogether)
            break;
    }
    return t;
}

std::shared_ptr<Report> sales(Table rows)
{
    oe::test::UseSampleDefinitions();
    auto r = Report::create(QStringLiteral("crptSampleSalesByCategory"));
    r->bind(std::move(rows));
    return r;
}

QString allText(const Report& r) { return r.document().pageTexts().join(QStringLiteral("\n--page--\n")); }

bool hasLine(const Report& r, const QString& line)
{
    for (const QString& page : r.document().pageTexts())
        for (const QString& l : page.split('\n'))
            if (l == line)
                return true;
    return false;
}

// The texts of the pages as they come from the page-by-page layout, each
// page checked to come in order.
QStringList streamed(const Report& r)
{
    QStringList out;
    bool done = false;
    LayoutPages(r.definition(), r.rows(), r.subreportRows(), [&](const Document&, Page& page, int index, bool last) {
        EXPECT_EQ(index, out.size());
        EXPECT_FALSE(done);
        done = last;
        Document one;
        one.pages.push_back(std::move(page));
        out << one.pageText(0);
    });
    EXPECT_TRUE(done);
    return out;
}

std::shared_ptr<Report> pageRowsReport()
{
    const auto d = std::make_shared<const Definition>(ParseDefinition(QStringLiteral(
        "report 1\nname crptPageRows\ntable P_ttx\nfont \"DejaVu Sans\" 8\ngroup Cat\n"
        "section PageHeader\n  calc \"'First ' & {ID}\"\n"
        "list\n  column ID \"ID\" width=60\n  column Note \"Note\" width=80 grow\nend\n"
        "section GroupFooter1\n  calc \"'Sum ' & Sum({ID}, {Cat})\"\n"
        "section PageFooter\n  calc \"'Last ' & {ID}\"\n  pagenumber x=200 y=0 w=200 \"Sheet {Page}\"\n"),
        QStringLiteral("t")));
    Table t(QStringList{"ID", "Cat", "Note"});
    // Every seventh note runs onto several lines, so where the pages break
    // depends on the texts that grow.
    for (int i = 1; i <= 400; ++i)
        t.addRow({i, i <= 150 ? 1 : 2, i % 7 ? QStringLiteral("n") : QStringLiteral("a note long enough to run onto three lines or more")});
    auto r = std::make_shared<Report>(d);
    r->bind(t);
    return r;
}

} // namespace

TEST(Layout, ListsRowsWithGroupsAndTotals)
{
    auto r = sales(salesRows());
    const QString text = allText(*r);
    SCOPED_TRACE(text.toStdString());
    // Captions, group headers, detail lines with the formula column.
    EXPECT_TRUE(hasLine(*r, "Style  Customer  Qty  Amount  Margin"));
    EXPECT_TRUE(hasLine(*r, "Chairs"));
    EXPECT_TRUE(hasLine(*r, "Arm Chair  Baxter Home  2  700.00  200.00"));
    // A negative margin shows in the mask's second section.
    EXPECT_TRUE(hasLine(*r, "Club Chair  Baxter Home  3  1,200.00  (100.00)"));
    // Inner and outer group totals, then the grand total.
    EXPECT_TRUE(hasLine(*r, "Style total  3  1,050.00"));
    EXPECT_TRUE(hasLine(*r, "Style total  3  1,200.00"));
    EXPECT_TRUE(hasLine(*r, "Total Chairs  6  2,250.00"));
    EXPECT_TRUE(hasLine(*r, "Total Sofas  1  999.50"));
    EXPECT_TRUE(hasLine(*r, "Grand Total  7  3,249.50"));
    EXPECT_EQ(r->pageCount(), 1);
    EXPECT_TRUE(hasLine(*r, "Page 1 of 1"));
}

TEST(Layout, FormulasHideRowsAndGroups)
{
    auto r = sales(salesRows());
    r->setFormula(1, QStringLiteral("{SampleSales_ttx.Customer} = 'Corner Lofts'"));
    r->setFormula(2, QStringLiteral("if (Sum ({SampleSales_ttx.PriceExt}, {SampleSales_ttx.Category}) < 1000) then true"));
    const QString text = allText(*r);
    SCOPED_TRACE(text.toStdString());
    EXPECT_FALSE(text.contains("Corner Lofts"));
    // A hidden row still counts in its totals.
    EXPECT_TRUE(hasLine(*r, "Total Chairs  6  2,250.00"));
    // The whole Sofas group (under 1,000) is gone, header, lines and footer.
    EXPECT_FALSE(text.contains("Sofa"));
    EXPECT_TRUE(hasLine(*r, "Grand Total  7  3,249.50"));
}

TEST(Layout, ProceduresSetTextsSuppressAndSwitchSections)
{
    auto r = sales(salesRows());
    r->setText(QStringLiteral("CompanyLine1"), QStringLiteral("Hollis Upholstery"));
    r->setText(QStringLiteral("txtTitle"), QStringLiteral("Sales, March"));
    r->setSuppressed(QStringLiteral("GroupHeader1"), true);
    r->setSecond(QStringLiteral("GroupFooter1"), true);
    const QString text = allText(*r);
    EXPECT_TRUE(text.contains("Hollis Upholstery  Sales, March"));
    EXPECT_FALSE(hasLine(*r, "Chairs"));
    EXPECT_TRUE(r->second(QStringLiteral("GroupFooter1")));
    r->setSuppressed(QStringLiteral("GroupHeader1"), false);
    EXPECT_TRUE(hasLine(*r, "Chairs"));

    const Inspection i = r->inspect();
    EXPECT_EQ(i.texts.at("txtTitle"), QStringLiteral("Sales, March"));
    EXPECT_FALSE(i.suppressed.at("GroupHeader1"));
    EXPECT_TRUE(i.sectionFlags.at("GroupFooter1").at(SectionFlag::KeepWithNext));
    EXPECT_EQ(i.rows.rowCount(), 4);
    EXPECT_EQ(i.formulas.at(3), QStringLiteral("{SampleSales_ttx.PriceExt} - {SampleSales_ttx.CostExt}"));
    EXPECT_TRUE(i.formulasSet.empty());
    EXPECT_EQ(i.pages.size(), 1);
}

TEST(Layout, RefusesNamesAndFormulasItDoesNotHave)
{
    auto r = sales(salesRows());
    EXPECT_THROW(r->setText(QStringLiteral("txtNope"), QStringLiteral("x")), ReportError);
    EXPECT_THROW(r->setText(QStringLiteral("GroupHeader1"), QStringLiteral("x")), ReportError);
    EXPECT_THROW(r->setSuppressed(QStringLiteral("Nope"), true), ReportError);
    EXPECT_THROW(r->setFormula(4, QStringLiteral("True")), ReportError);
    EXPECT_THROW(r->setFormula(1, QStringLiteral("if then")), ReportError);
    EXPECT_THROW(r->setFormula(1, QStringLiteral("{@Nope}")), ReportError);
    EXPECT_THROW(r->setFormula(3, QStringLiteral("{@Margin} + 1")), ReportError);
    EXPECT_THROW(r->bindSubreport(QStringLiteral("Nope"), Table()), ReportError);
}

TEST(Layout, AFieldTheRowsLackFailsTheRun)
{
    Table t(QStringList{"ID", "Category", "ItemName", "Quantity", "PriceExt", "CostExt"});  // no Customer
    auto r = sales(t);
    try {
        r->document();
        ADD_FAILURE() << "laid out";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.text().contains("\"Customer\"")) << e.text().toStdString();
    }
    // A formula set by the procedure is checked the same way.
    auto r2 = sales(salesRows());
    r2->setFormula(1, QStringLiteral("{SampleSales_ttx.OnHand} = 0"));
    EXPECT_THROW(r2->document(), ReportError);
}

TEST(Layout, NoRowsStillRendersTheFrame)
{
    auto r = sales(Table(salesRows().columns()));
    r->setText(QStringLiteral("CompanyLine1"), QStringLiteral("Hollis Upholstery"));
    EXPECT_EQ(r->pageCount(), 1);
    EXPECT_TRUE(allText(*r).contains("Hollis Upholstery"));
    EXPECT_TRUE(hasLine(*r, "Style  Customer  Qty  Amount  Margin"));
    EXPECT_TRUE(hasLine(*r, "Grand Total  0  0.00"));
}

TEST(Layout, LongListsBreakIntoNumberedPagesWithHeaders)
{
    auto r = sales(salesRows(60));  // 240 rows
    const QStringList pages = r->document().pageTexts();
    ASSERT_GE(pages.size(), 4);
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pages[i].contains("Style  Customer  Qty  Amount  Margin"));
        EXPECT_TRUE(pages[i].endsWith(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())));
    }
    // The report header is on the first page only; every row is printed once.
    EXPECT_TRUE(pages[0].contains("Sales by Category"));
    EXPECT_FALSE(pages[1].contains("Sales by Category"));
    EXPECT_EQ(allText(*r).count("Dune Furniture"), 60);
    EXPECT_EQ(r->document().details.size(), 240u);
    EXPECT_TRUE(allText(*r).contains("Grand Total  420  194,970.00"));
}

TEST(Layout, PageHeadersAndFootersReadTheRowsOfTheirOwnPage)
{
    // Each page's header reads the first row placed on it, its footer the
    // last; also where a section's new page after breaks the page.
    const auto d = std::make_shared<const Definition>(ParseDefinition(QStringLiteral(
        "report 1\nname crptPageRows\ntable P_ttx\nfont \"DejaVu Sans\" 8\ngroup Cat\n"
        "section PageHeader\n  calc \"'First ' & {ID}\"\n"
        "list\n  column ID \"ID\" width=60\nend\n"
        "section GroupFooter1\n  text lblEnd \"end of group\"\n"
        "section PageFooter\n  calc \"'Last ' & {ID}\"\n"),
        QStringLiteral("t")));
    for (const bool breakAfterGroup : {false, true}) {
        SCOPED_TRACE(breakAfterGroup);
        Table t(QStringList{"ID", "Cat"});
        for (int i = 1; i <= 150; ++i)
            t.addRow({i, i <= 5 ? 1 : 2});
        Report r(d);
        r.bind(t);
        r.setSectionFlag(QStringLiteral("GroupFooter1"), SectionFlag::NewPageAfter, breakAfterGroup);
        const QStringList pages = r.document().pageTexts();
        ASSERT_GE(pages.size(), 3);
        for (const QString& page : pages) {
            SCOPED_TRACE(page.toStdString());
            QStringList lines = page.split('\n');
            lines.removeAll(QStringLiteral("end of group"));
            ASSERT_GE(lines.size(), 4);
            EXPECT_EQ(lines.first().toStdString(), "First " + lines[2].toStdString());
            EXPECT_EQ(lines.last().toStdString(), "Last " + lines[lines.size() - 2].toStdString());
        }
    }
}

TEST(Layout, SectionPropertiesBreakAndKeepPages)
{
    // Keep with next: no page ends on a group header.
    auto r = sales(salesRows(60));
    r->setSectionFlag(QStringLiteral("GroupHeader1"), SectionFlag::KeepWithNext, true);
    const QStringList pages = r->document().pageTexts();
    ASSERT_GE(pages.size(), 4);
    for (const QString& page : pages) {
        QStringList lines = page.split('\n');
        lines.removeLast();  // the page number
        EXPECT_NE(lines.last(), QStringLiteral("Chairs"));
        EXPECT_NE(lines.last(), QStringLiteral("Sofas"));
    }
    // A new page after each category's footer: one page per category, and
    // the report footer after the last one on a page of its own.
    auto r2 = sales(salesRows());
    r2->setSectionFlag(QStringLiteral("GroupFooter1"), SectionFlag::NewPageAfter, true);
    const QStringList two = r2->document().pageTexts();
    ASSERT_EQ(two.size(), 3);
    EXPECT_TRUE(two[0].contains("Total Chairs"));
    EXPECT_FALSE(two[0].contains("Sofas"));
    EXPECT_TRUE(two[1].contains("Total Sofas"));
    EXPECT_FALSE(two[1].contains("Grand Total"));
    EXPECT_TRUE(two[2].contains("Grand Total"));
    // With nothing after the last footer, no empty page follows it.
    r2->setSuppressed(QStringLiteral("ReportFooter"), true);
    EXPECT_EQ(r2->pageCount(), 2);
    // A new page before each category: the first starts where it stands.
    auto r3 = sales(salesRows());
    r3->setSectionFlag(QStringLiteral("GroupHeader1"), SectionFlag::NewPageBefore, true);
    const QStringList three = r3->document().pageTexts();
    ASSERT_EQ(three.size(), 2);
    EXPECT_TRUE(three[0].contains("Sales by Category"));
    EXPECT_TRUE(three[0].contains("Chairs"));
    EXPECT_TRUE(three[1].startsWith("Style  Customer  Qty  Amount  Margin\nSofas"));
    // A report header kept with what follows still comes above the page
    // header.
    auto r5 = sales(salesRows());
    r5->setSecond(QStringLiteral("ReportHeader"), true);
    const QStringList five = r5->document().pageTexts();
    ASSERT_EQ(five.size(), 1);
    EXPECT_TRUE(five[0].startsWith("Sales by Category")) << five[0].toStdString();
    EXPECT_TRUE(five[0].contains("Sales by Category\nStyle  Customer  Qty  Amount  Margin\nChairs"));
    // A new page before each line takes the group header kept with it along.
    auto r4 = sales(salesRows());
    r4->setSectionFlag(QStringLiteral("GroupHeader1"), SectionFlag::KeepWithNext, true);
    r4->setSectionFlag(QStringLiteral("Detail"), SectionFlag::NewPageBefore, true);
    const QStringList four = r4->document().pageTexts();
    ASSERT_EQ(four.size(), 4);
    EXPECT_TRUE(four[0].contains("Chairs\nArm Chair  Baxter Home"));
    EXPECT_FALSE(four[2].contains("Sofas"));
    EXPECT_TRUE(four[3].startsWith("Style  Customer  Qty  Amount  Margin\nSofas\nSleeper Sofa"));
}

TEST(Layout, GrowingTextTakesMoreLinesAndPushesTheNextRowDown)
{
    Table t = salesRows();
    t.addRow({9, "Sofas", "Sleeper Sofa", "Hartwell and Daughters Fine Home Furnishings of the Greater Lakes Region", 1, 10.0, 5.0});
    auto r = sales(t);
    const QString text = allText(*r);
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.contains("Hartwell and Daughters Fine Home"));
    const auto& prims = r->document().pages[0].prims;
    const Prim* name = nullptr;
    const Prim* qty = nullptr;
    double totalTop = 0;
    for (const Prim& p : prims) {
        if (p.text.startsWith("Hartwell")) {
            name = &p;
        } else if (name && !qty && p.r.top() == name->r.top() && p.text == "1") {
            qty = &p;
        } else if (name && p.text == "Style total" && totalTop == 0) {
            totalTop = p.r.top();
        }
    }
    ASSERT_NE(name, nullptr);
    ASSERT_NE(qty, nullptr);
    // The name wraps onto more lines than the row's one; the row grows and
    // the group's total comes below it.
    EXPECT_TRUE(name->flags & Qt::TextWordWrap);
    EXPECT_GE(name->r.height(), 2 * qty->r.height());
    EXPECT_GE(totalTop, name->r.bottom());
}

TEST(Layout, TextsGrowingSideBySideGrowTheRowByTheTallest)
{
    const auto d = std::make_shared<const Definition>(ParseDefinition(QStringLiteral(
        "report 1\nname crptGrow\ntable G_ttx\nfont \"DejaVu Sans\" 8\n"
        "list\n  column A \"A\" width=100 grow\n  column B \"B\" width=100 grow\n  column N \"N\" width=40\nend\n"),
        QStringLiteral("t")));
    const QString longA = QStringLiteral("Hartwell and Daughters Fine Home Furnishings of the Greater Lakes Region");
    const QString longB = QStringLiteral("Blue linen with a long description that runs onto more lines than one");
    Table t(QStringList{"A", "B", "N"});
    t.addRow({longA, longB, "first"});
    t.addRow({"x", "y", "second"});
    Report r(d);
    r.bind(t);
    const Prim* a = nullptr;
    const Prim* b = nullptr;
    const Prim* next = nullptr;
    for (const Prim& p : r.document().pages[0].prims) {
        if (p.text == longA)
            a = &p;
        else if (p.text == longB)
            b = &p;
        else if (p.text == QLatin1String("second"))
            next = &p;
    }
    ASSERT_TRUE(a && b && next);
    ASSERT_GT(a->r.height(), 2 * next->r.height());
    ASSERT_GT(b->r.height(), 2 * next->r.height());
    EXPECT_NEAR(next->r.top(), a->r.top() + std::max(a->r.height(), b->r.height()), 0.01);
}

TEST(Layout, PictureNamesFromTheRowsStayInThePictureFolder)
{
    oe::test::UseSampleDefinitions();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pictures")));
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("outside.png"))));
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("pictures/chair.png"))));
    const QString saved = MainMod::PictureFolder;
    MainMod::PictureFolder = dir.filePath(QStringLiteral("pictures"));
    struct Case {
        const char* name;
        QString picture;
        bool shown;
    };
    const Case cases[] = {
        {"a file of the folder", QStringLiteral("chair.png"), true},
        {"a full name of another machine", QStringLiteral("C:\\Photos\\chair.png"), true},
        {"a name that climbs out of the folder", QStringLiteral("../outside.png"), false},
        {"a full name outside the folder", dir.filePath(QStringLiteral("outside.png")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table orders = oe::test::OrderColumns();
        orders.addRow({7, QDate(2024, 1, 2), "A", 0, c.picture, 1, 1, "X", "Y", 1, 1.0, 1.0});
        auto r = Report::create(QStringLiteral("crptSampleOrderDocument"));
        r->bind(orders);
        int images = 0;
        for (const Prim& p : r->document().pages[0].prims)
            images += p.type == Prim::Type::Image ? 1 : 0;
        EXPECT_EQ(images, c.shown ? 1 : 0);
    }
    MainMod::PictureFolder = saved;
}

TEST(Layout, DocumentsPrintOneOrderPerPageWithTheirSubreportRows)
{
    oe::test::UseSampleDefinitions();
    Table orders = oe::test::OrderColumns();
    orders.addRow({1001, QDate(2024, 3, 5), "Baxter Home", 0, QVariant(), 1, 77, "Arm Chair", "Blue linen", 2, 350.0, 700.0});
    orders.addRow({1001, QDate(2024, 3, 5), "Baxter Home", 0, QVariant(), 2, 78, "Ottoman", "Blue linen", 1, 534.5, 534.5});
    orders.addRow({1002, QDate(2024, 3, 6), "Corner Lofts", 1, QVariant(), 1, 78, "Ottoman", "Grey wool", 4, 100.0, 400.0});
    Table locs(QStringList{"ItemID", "WarehouseLocation", "Units"});
    locs.addRow({77, "A-01", 5});
    locs.addRow({77, "B-07", 2});
    locs.addRow({78, "C-03", 9});
    auto r = Report::create(QStringLiteral("crptSampleOrderDocument"));
    r->bindSubreport(QStringLiteral("LocationSubreport"), locs);
    r->bind(orders);
    const QStringList pages = r->document().pageTexts();
    ASSERT_EQ(pages.size(), 2);
    SCOPED_TRACE(pages.join("\n--\n").toStdString());
    EXPECT_TRUE(pages[0].contains("PO # 1001"));
    EXPECT_TRUE(pages[0].contains("03/05/24"));
    EXPECT_TRUE(pages[0].contains("Order Total  $1,234.50"));
    EXPECT_TRUE(pages[1].contains("Order Total  $400.00"));
    // The hold formula and the subreport rows under their own line only.
    EXPECT_FALSE(pages[0].contains("ON HOLD"));
    EXPECT_TRUE(pages[1].contains("ON HOLD"));
    EXPECT_TRUE(pages[0].contains("A-01  5"));
    EXPECT_TRUE(pages[0].contains("B-07  2"));
    EXPECT_TRUE(pages[0].contains("C-03  9"));
    EXPECT_FALSE(pages[1].contains("A-01"));
    EXPECT_TRUE(pages[1].contains("C-03  9"));
    const int armChair = int(pages[0].indexOf("Arm Chair")), a01 = int(pages[0].indexOf("A-01")), ottoman = int(pages[0].indexOf("Ottoman"));
    EXPECT_LT(armChair, a01);
    EXPECT_LT(a01, ottoman);
    // A line without an item shows no locations, not those without one.
    Table withNulls = orders;
    withNulls.addRow({1003, QDate(2024, 3, 7), "Dune", 0, QVariant(), 1, QVariant(), "Note", "Call first", 0, 0.0, 0.0});
    Table locsWithNull = locs;
    locsWithNull.addRow({QVariant(), "Q-00", 1});
    auto n = Report::create(QStringLiteral("crptSampleOrderDocument"));
    n->bindSubreport(QStringLiteral("LocationSubreport"), locsWithNull);
    n->bind(withNulls);
    const QStringList nullPages = n->document().pageTexts();
    ASSERT_EQ(nullPages.size(), 3);
    EXPECT_TRUE(nullPages[2].contains("Call first"));
    EXPECT_FALSE(nullPages.join('\n').contains("Q-00"));
    // The barcode section is suppressed in the layout; shown on demand.
    EXPECT_FALSE(pages[0].contains("PO1001"));
    r->setSuppressed(QStringLiteral("BarcodeSection"), false);
    r->setSuppressed(QStringLiteral("fldPriceEach"), true);
    const QString shown = r->document().pageText(0);
    EXPECT_TRUE(shown.contains("PO1001"));
    EXPECT_TRUE(shown.contains("SI1001"));
    EXPECT_FALSE(shown.contains("350.00"));
    EXPECT_TRUE(shown.contains("700.00"));
    int bars = 0;
    for (const Prim& p : r->document().pages[0].prims)
        bars += p.type == Prim::Type::Bars ? 1 : 0;
    EXPECT_EQ(bars, 2);
}

// Laying out page by page, as drawing, printing, exporting and the preview
// do: the same pages, page numbers and totals as laying the report out
// whole, and the count of pages found without drawing anything.

TEST(Streaming, PagesMatchTheWholeLayout)
{
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Report>()> make;
    };
    const Case cases[] = {
        {"groups and totals across page breaks", [] { return sales(salesRows(60, true)); }},
        {"group headers kept with the next line",
         [] {
             auto r = sales(salesRows(60, true));
             r->setSectionFlag(QStringLiteral("GroupHeader1"), SectionFlag::KeepWithNext, true);
             return r;
         }},
        {"a new page after each group",
         [] {
             auto r = sales(salesRows(60, true));
             r->setSectionFlag(QStringLiteral("GroupFooter1"), SectionFlag::NewPageAfter, true);
             return r;
         }},
        {"a new page before each line, its group header kept along",
         [] {
             auto r = sales(salesRows(3, true));
             r->setSectionFlag(QStringLiteral("GroupHeader1"), SectionFlag::KeepWithNext, true);
             r->setSectionFlag(QStringLiteral("Detail"), SectionFlag::NewPageBefore, true);
             return r;
         }},
        {"page headers and footers from their page's rows, texts that grow", pageRowsReport},
        {"no rows", [] { return sales(salesRows(0, true)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = c.make();
        const QStringList pages = streamed(*fresh);
        EXPECT_EQ(CountPages(fresh->definition(), fresh->rows(), fresh->subreportRows()), pages.size());
        EXPECT_EQ(fresh->pageCount(), pages.size());
        // Inspecting a report not laid out whole reads the same pages.
        EXPECT_EQ(fresh->inspect().pages, pages);
        auto wholeReport = c.make();
        const QStringList whole = wholeReport->document().pageTexts();
        // The detail lines, for the spreadsheet, also without the pages.
        const std::vector<DetailLine> lines = c.make()->detailLines();
        ASSERT_EQ(lines.size(), wholeReport->document().details.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].row, wholeReport->document().details[i].row);
            EXPECT_EQ(lines[i].calc, wholeReport->document().details[i].calc);
        }
        ASSERT_EQ(pages.size(), whole.size());
        for (int i = 0; i < pages.size(); ++i)
            EXPECT_EQ(pages[i].toStdString(), whole[i].toStdString()) << "page " << i + 1;
    }
}

TEST(Streaming, NumbersPagesOfTheWholeCountAndTotalsGroupsOverTheirPages)
{
    auto r = sales(salesRows(150, true));  // 450 chairs, then 150 sofas
    const QStringList pages = streamed(*r);
    ASSERT_GE(pages.size(), 8);
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].endsWith(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size()))) << i;
    // The chairs run over several pages; their total, on a later page,
    // counts every one of them.
    int header = -1, total = -1;
    for (int i = 0; i < pages.size(); ++i) {
        if (header < 0 && pages[i].split('\n').contains(QStringLiteral("Chairs")))
            header = i;
        if (pages[i].contains(QStringLiteral("Total Chairs")))
            total = i;
    }
    ASSERT_GE(header, 0);
    EXPECT_GT(total, header + 2);
    EXPECT_TRUE(pages[total].contains(QStringLiteral("Total Chairs  900  337,500.00"))) << pages[total].toStdString();
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Grand Total  1,050  487,425.00"))) << pages.last().toStdString();
    // Page numbers without the count need no count of pages first.
    const QStringList sheets = streamed(*pageRowsReport());
    ASSERT_GE(sheets.size(), 2);
    for (int i = 0; i < sheets.size(); ++i)
        EXPECT_TRUE(sheets[i].contains(QStringLiteral("Sheet %1").arg(i + 1))) << sheets[i].toStdString();
}

TEST(Streaming, ExportsAndPreviewsWithoutTheWholeLayout)
{
    QTemporaryDir dir;
    auto fresh = sales(salesRows(100, true));
    const QString streamedPdf = dir.filePath(QStringLiteral("streamed.pdf"));
    fresh->exportPdf(streamedPdf);
    auto whole = sales(salesRows(100, true));
    const QStringList pages = whole->document().pageTexts();
    const QString wholePdf = dir.filePath(QStringLiteral("whole.pdf"));
    whole->exportPdf(wholePdf);
    EXPECT_EQ(oe::test::PdfPages(streamedPdf), pages.size());
    EXPECT_EQ(oe::test::PdfText(streamedPdf).toStdString(), oe::test::PdfText(wholePdf).toStdString());
    EXPECT_TRUE(oe::test::PdfText(streamedPdf).contains(QStringLiteral("Page %1 of %1").arg(pages.size())));
    // The preview lays out the pages it shows on demand, in any order.
    for (const int page : {0, int(pages.size()) - 1, 2, 1, int(pages.size()) - 2}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(fresh->renderPage(page, 40), RenderPage(whole->document(), page, 40));
    }
}

TEST(Streaming, AFailedExportLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sales.pdf"));
    auto r = sales(salesRows(40, true));
    r->setFormula(1, QStringLiteral("{SampleSales_ttx.OnHand} = 0"));
    EXPECT_THROW(r->exportPdf(path), ReportError);
    EXPECT_FALSE(QFile::exists(path));
}
