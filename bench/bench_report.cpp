// A long list to PDF through the report engine, against the same report
// written by hand with QPainter: it draws the same texts, rules and page
// numbers with the same fonts and pens, so both write the same PDF (the
// ratio benchmarks check that, by bytes and by extracted text). Measured
// from rows in memory and from an SQLite table, in processor time, each run
// in a fresh child process, the two alternating which goes first. The engine should take at most 1.15 times the hand-
// written report.
//
//   bench_report                      the benchmarks (BENCH_REPORT_ROWS rows, 100,000 by default)
//   bench_report --peak N memory|sql  one engine run over N rows; prints the peak resident memory
#include "PgConnect.h"
#include "db/Database.h"
#include "report/Definition.h"
#include "report/Report.h"
#include "Isolated.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <sqlite3.h>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace oe::report;

namespace {

// Reads BENCH_REPORT_ROWS once; an unset, unparsable, zero or negative value falls back to
// 100,000, and every later call returns the same number.
int rowCount()
{
    static const int n = [] {
        bool ok = false;
        const int v = qEnvironmentVariableIntValue("BENCH_REPORT_ROWS", &ok);
        return ok && v > 0 ? v : 100000;
    }();
    return n;
}

// The page (letter, margins 36) and the column widths (50+150+150+50+60+80 = 540) match the
// HandWritten constants. The page number box (x=340, w=200) matches too. Change one side without
// the other and same_bytes drops to 0.
const char* const kDefinition = R"(report 1
name crptBenchList
table BenchList_ttx
page letter portrait margins=36
font "DejaVu Sans" 8

section ReportHeader
  text txtTitle x=0 y=0 w=540 h=18 size=14 bold "Open Order Lines"

list total="Grand Total"
  column OrderID "Order" width=50 align=right mask="0"
  column Customer "Customer" width=150
  column ItemName "Style" width=150
  column Quantity "Qty" width=50 align=right mask="#,##0" total=sum
  column PriceEach "Price" width=60 align=right mask="#,##0.00"
  column PriceExt "Amount" width=80 align=right mask="#,##0.00" total=sum
end

section PageFooter
  pagenumber x=340 y=4 w=200 align=right
)";

// Five customers and six styles, which lineAt cycles through with i % 5 and i % 6.
const char* const kCustomers[] = {"Baxter Home", "Corner Lofts", "Dune Furniture", "Hartwell & Daughters", "Mill Street Interiors"};
const char* const kStyles[] = {"Arm Chair", "Club Chair", "Sleeper Sofa", "Ottoman", "Loveseat", "Sectional"};

struct Line {
    int orderId;
    const char* customer;
    const char* item;
    int qty;
    double each;
};

// A pure function of i, shared by makeRows and openDatabase, so the memory and SQL sources hold
// equal values. For example, i = 41 gives order 100041, "Corner Lofts", "Sectional", qty 1 + 41 %
// 7 = 7, each 99.5 + 1 × 12.25 = 111.75, and an extension of 782.25.
Line lineAt(int i)
{
    return {100000 + i, kCustomers[i % 5], kStyles[i % 6], 1 + i % 7, 99.5 + (i % 40) * 12.25};
}

// The rows in memory, as a report procedure would hold them: every value
// its own, as read from a result.
Table makeRows(int n)
{
    // The column names are the fields that the definition's list columns name.
    Table t(QStringList{"OrderID", "Customer", "ItemName", "Quantity", "PriceEach", "PriceExt"});
    t.reserve(n);
    for (int i = 0; i < n; ++i) {
        const Line l = lineAt(i);
        t.addRow({l.orderId, QString::fromUtf8(l.customer), QString::fromUtf8(l.item), l.qty, l.each, l.qty * l.each});
    }
    return t;
}

const Table& rows()
{
    // Built once per process on first use; callers invoke rows() before any timed function so that
    // building the table falls outside their measured span.
    static const Table t = makeRows(rowCount());
    return t;
}

std::shared_ptr<const Definition> definition()
{
    // Parsed once; every Report shares the same const Definition.
    static auto d = std::make_shared<const Definition>(ParseDefinition(QString::fromUtf8(kDefinition), QStringLiteral("bench")));
    return d;
}

QTemporaryDir& dir()
{
    // One temporary directory for the whole process holds the databases and the PDFs;
    // QTemporaryDir removes it when the static is destroyed.
    static QTemporaryDir d;
    return d;
}

// ORDER BY OrderID returns the rows in the same order makeRows builds them.
const QString kSelect = QStringLiteral("SELECT OrderID, Customer, ItemName, Quantity, PriceEach, PriceExt FROM BenchList ORDER BY OrderID");

// The row count is part of the file name, so runs with different counts never share a table.
QString databasePath(int n) { return dir().filePath(QStringLiteral("bench-%1.db").arg(n)); }

// Fills the table only when it is missing, so a second call with the same n reopens the filled
// file. The inserts run in one transaction through a single prepared statement that is rebound for
// each row.
std::unique_ptr<oe::Db> openDatabase(int n)
{
    auto db = oe::Db::create(QStringLiteral("sqlite:") + databasePath(n));
    if (!db->tableExists(QStringLiteral("BenchList"))) {
        db->exec(QStringLiteral("CREATE TABLE BenchList (OrderID INTEGER PRIMARY KEY, Customer TEXT, ItemName TEXT, "
                                "Quantity INTEGER, PriceEach REAL, PriceExt REAL)"));
        db->transact([&] {
            oe::Query q = db->prepare(QStringLiteral("INSERT INTO BenchList VALUES (:o, :c, :i, :q, :e, :x)"));
            for (int i = 0; i < n; ++i) {
                const Line l = lineAt(i);
                q.bind(":o", l.orderId)
                    .bind(":c", QString::fromUtf8(l.customer))
                    .bind(":i", QString::fromUtf8(l.item))
                    .bind(":q", l.qty)
                    .bind(":e", l.each)
                    .bind(":x", l.qty * l.each)
                    .exec();
            }
        });
    }
    return db;
}

oe::Db& database()
{
    static std::unique_ptr<oe::Db> db = openDatabase(rowCount());
    return *db;
}

// The report written by hand: the page and its columns as numbers, the
// values formatted with QLocale, the pages counted by the same arithmetic
// that places the rows.
class HandWritten {
public:
    // All values are in points. kColumnX holds the running sum of kColumnW, and the last column
    // ends at 460 + 80 = 540, which is 612 − 2 × 36.
    static constexpr double kMargin = 36, kWidth = 612, kHeight = 792, kRow = 12, kPad = 3;
    static constexpr double kFooter = 16;  // the page number's band
    // 792 − 36 − 16 = 740: no row or total may extend below this line.
    static constexpr double kBottom = kHeight - kMargin - kFooter;
    static constexpr double kTitle = 18, kCaptions = 13, kTotals = 16;
    static constexpr double kColumnX[] = {0, 50, 200, 350, 400, 460};
    static constexpr double kColumnW[] = {50, 150, 150, 50, 60, 80};
    static constexpr bool kRight[] = {true, false, false, true, true, true};

    // The pages n rows take.
    static int pagesFor(int n)
    {
        // Replays the placement rule of line() and finish() without drawing. The first page starts
        // at 36 + 18 + 13 = 67, so 56 rows fit (67 + 56 × 12 = 739). Later pages start at 49 and
        // hold 57 rows. For 100,000 rows that makes 56 + 1,753 × 57 = 99,977 rows on 1,754 pages,
        // with the last 23 rows and the totals on page 1,755. The 0.01 absorbs floating-point
        // drift, and atTop stops an endless break when a band cannot fit on an empty page.
        int pages = 1;
        double y = kMargin + kTitle + kCaptions;
        bool atTop = true;
        auto place = [&](double h) {
            if (y + h > kBottom + 0.01 && !atTop) {
                ++pages;
                y = kMargin + kCaptions;
            }
            y += h;
            atTop = false;
        };
        for (int i = 0; i < n; ++i)
            place(kRow);
        place(kTotals);
        return pages;
    }

    // The page count is needed before any row is drawn, because every footer shows "of N". The
    // locale is fixed so that separators and decimals do not depend on the machine.
    HandWritten(const QString& path, int rows) : writer_(path), pages_(pagesFor(rows)), locale_(QLocale::English, QLocale::UnitedStates)
    {
        writer_.setResolution(1200);
        writer_.setTitle(QStringLiteral("crptBenchList"));
        writer_.setCreator(QStringLiteral("Order Entry"));
        writer_.setPageLayout(QPageLayout(QPageSize(QSizeF(kWidth, kHeight), QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
        p_.begin(&writer_);
        // Scales the painter so that one unit is one point at the writer's 1200 dpi.
        p_.scale(writer_.logicalDpiX() / 72.0, writer_.logicalDpiY() / 72.0);
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setRenderHint(QPainter::TextAntialiasing, true);
        p_.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The font sizes are multiplied by 72/dpi to offset the painter's dpi/72 scale, so size 8
        // prints as 8 points.
        const double scale = 72.0 / writer_.logicalDpiY();
        auto font = [&](double size, bool bold) {
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPointSizeF(size * scale);
            f.setBold(bold);
            f.setHintingPreference(QFont::PreferNoHinting);
            f.setStyleStrategy(QFont::PreferNoShaping);
            return f;
        };
        title_ = font(14, true);
        bold_ = font(8, true);
        plain_ = font(8, false);
        // Only the first page gets the title band.
        startPage(true);
    }

    void line(int orderId, const QString& customer, const QString& item, int qty, double each, double ext)
    {
        // The same break test as pagesFor; if the two ever disagree, the printed "Page x of y" is
        // wrong.
        if (y_ + kRow > kBottom + 0.01 && !atTop_)
            nextPage();
        use(plain_);
        cell(0, y_, kRow, QString::number(orderId));
        cell(1, y_, kRow, customer);
        cell(2, y_, kRow, item);
        cell(3, y_, kRow, locale_.toString(qty));
        cell(4, y_, kRow, locale_.toString(each, 'f', 2));
        cell(5, y_, kRow, locale_.toString(ext, 'f', 2));
        // The quantity total is accumulated as a double, which is why finish formats it with 'f',
        // 0.
        qtyTotal_ += qty;
        extTotal_ += ext;
        y_ += kRow;
        atTop_ = false;
    }

    void finish()
    {
        // Must be called exactly once: the totals band follows the same break rule as a row, then
        // the last footer is drawn and the painter ends, completing the file.
        if (y_ + kTotals > kBottom + 0.01 && !atTop_)
            nextPage();
        p_.drawLine(QPointF(kMargin, y_ + 1), QPointF(kMargin + 540, y_ + 1));
        use(bold_);
        // The label's box runs up to the Qty column (350 − 3), mirroring the left-aligned "Grand
        // Total" of the definition.
        p_.drawText(QRectF(kMargin, y_ + 1, 350 - kPad, kRow + 3), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Grand Total"));
        cell(3, y_ + 1, kRow + 3, locale_.toString(qtyTotal_, 'f', 0));
        cell(5, y_ + 1, kRow + 3, locale_.toString(extTotal_, 'f', 2));
        endPage();
        p_.end();
    }

private:
    void use(const QFont& f)
    {
        // Compares addresses, so setFont is called only when the font actually changes.
        if (current_ != &f) {
            current_ = &f;
            p_.setFont(f);
        }
    }
    // Shrinking the width by kPad keeps right-aligned text 3 points inside the column's right
    // edge.
    void cell(int c, double y, double h, const QString& text)
    {
        p_.drawText(QRectF(kMargin + kColumnX[c], y, kColumnW[c] - kPad, h), (kRight[c] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop,
                    text);
    }
    void startPage(bool first)
    {
        ++page_;
        // Clearing current_ makes the first use() on each new page set the font again.
        current_ = nullptr;
        // The 0.5 pen is set on every page and draws the caption rule and the total rule.
        p_.setPen(QPen(Qt::black, 0.5));
        y_ = kMargin;
        if (first) {
            use(title_);
            p_.drawText(QRectF(kMargin, y_, 540, kTitle), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Open Order Lines"));
            y_ += kTitle;
        }
        use(bold_);
        static const QString captions[] = {"Order", "Customer", "Style", "Qty", "Price", "Amount"};
        for (int c = 0; c < 6; ++c)
            cell(c, y_, kRow, captions[c]);
        // The rule sits at y + 13, the bottom of the 13-point captions band.
        p_.drawLine(QPointF(kMargin, y_ + 13), QPointF(kMargin + 540, y_ + 13));
        y_ += kCaptions;
        atTop_ = true;
    }
    void endPage()
    {
        use(plain_);
        // The box starts 4 points into the 16-point footer band, at the definition's x=340 and
        // w=200.
        p_.drawText(QRectF(kMargin + 340, kBottom + 4, 200, kRow), Qt::AlignRight | Qt::AlignTop,
                    QStringLiteral("Page %1 of %2").arg(page_).arg(pages_));
    }
    void nextPage()
    {
        // The footer is drawn on the old page before newPage, then the next page gets its
        // captions.
        endPage();
        writer_.newPage();
        startPage(false);
    }

    QPdfWriter writer_;
    QPainter p_;
    // Set by pagesFor in the initializer list and never changed.
    const int pages_;
    QLocale locale_;
    QFont title_, bold_, plain_;
    // Points at one of the three font members, or is null right after a page starts.
    const QFont* current_ = nullptr;
    int page_ = 0;
    double y_ = 0;
    bool atTop_ = true;
    double qtyTotal_ = 0, extTotal_ = 0;
};

// The process's processor time: the runs are single-threaded, and on a
// busy machine the wall clock counts the other programs too.
struct Clock {
    using time_point = double;
    // CPU time of the whole process, read through clock_gettime.
    static double now()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + t.tv_nsec / 1e9;
    }
};

double since(double start) { return Clock::now() - start; }

QString enginePdf() { return dir().filePath(QStringLiteral("engine.pdf")); }
QString handPdf() { return dir().filePath(QStringLiteral("hand.pdf")); }

double engineFromMemory()
{
    // The measured span covers constructing the report, binding the rows and exporting the PDF.
    const auto start = Clock::now();
    Report r(definition());
    r.bind(rows());
    r.exportPdf(enginePdf());
    return since(start);
}

double handFromMemory()
{
    const auto start = Clock::now();
    const Table& t = rows();
    HandWritten h(handPdf(), t.rowCount());
    for (int i = 0; i < t.rowCount(); ++i) {
        h.line(t.at(i, 0).toInt(), t.at(i, 1).toString(), t.at(i, 2).toString(), t.at(i, 3).toInt(), t.at(i, 4).toDouble(),
               t.at(i, 5).toDouble());
    }
    h.finish();
    return since(start);
}

double engineFromSql()
{
    // The connection is opened before the start time, so opening it is not measured; the query,
    // the table copy and the export are.
    oe::Db& db = database();
    const auto start = Clock::now();
    Report r(definition());
    {
        oe::Query q = db.prepare(kSelect);
        q.exec();
        r.bind(Table::fromQuery(q));
    }
    r.exportPdf(enginePdf());
    return since(start);
}

double handFromSql()
{
    // Makes sure the file exists before the bare connection opens it read-only.
    database();  // made and filled once
    // The baseline reads the rows through the bare sqlite3 C API, on a
    // connection with the layer's pragmas.
    sqlite3* raw = oe::bench::OpenBareSqlite(databasePath(rowCount()), SQLITE_OPEN_READONLY);
    if (sqlite3_errcode(raw) != SQLITE_OK)
        throw std::runtime_error("could not open the bench database");
    const auto start = Clock::now();
    sqlite3_stmt* count = nullptr;
    // The count is read first because HandWritten needs the page total at construction; this query
    // falls inside the measured span.
    sqlite3_prepare_v2(raw, "SELECT COUNT(*) FROM BenchList", -1, &count, nullptr);
    sqlite3_step(count);
    HandWritten h(handPdf(), sqlite3_column_int(count, 0));
    sqlite3_finalize(count);
    sqlite3_stmt* q = nullptr;
    const QByteArray select = kSelect.toUtf8();
    sqlite3_prepare_v2(raw, select.constData(), -1, &q, nullptr);
    // Uses the byte length that SQLite reports rather than scanning for a terminator.
    auto text = [&](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, c)), sqlite3_column_bytes(q, c));
    };
    while (sqlite3_step(q) == SQLITE_ROW)
        h.line(sqlite3_column_int(q, 0), text(1), text(2), sqlite3_column_int(q, 3), sqlite3_column_double(q, 4),
               sqlite3_column_double(q, 5));
    sqlite3_finalize(q);
    h.finish();
    const double seconds = since(start);
    // The connection is closed after the time is taken, so closing is not counted.
    sqlite3_close(raw);
    return seconds;
}

// The bytes of a PDF without what differs from one writing to the next:
// the creation date and the document's identifier.
QByteArray comparable(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty array, which runPair treats as a mismatch.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 maps each byte to one character and back, so the regex edits leave all other bytes
    // intact.
    QString s = QString::fromLatin1(f.readAll());
    // Strips the "D:" date strings, the ISO timestamps in metadata, the uuids and the /ID array,
    // the parts that change between two writes.
    s.replace(QRegularExpression(QStringLiteral("D:\\d{14}[^)]*")), QStringLiteral("D:"));
    s.replace(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[^<]*")), QStringLiteral("T"));
    s.replace(QRegularExpression(QStringLiteral("uuid:[0-9a-fA-F-]+")), QStringLiteral("uuid:"));
    s.replace(QRegularExpression(QStringLiteral("/ID \\[[^\\]]*\\]")), QStringLiteral("/ID []"));
    return s.toLatin1();
}

QByteArray pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits at most 600,000 ms; a timeout or a missing pdftotext yields empty text, and same_text
    // then reads 0.
    if (!p.waitForFinished(600000))
        return {};
    return p.readAllStandardOutput();
}

long faults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Minor page faults of the calling process since it started; isolated takes the difference
    // around one run.
    return u.ru_minflt;
}

struct Run {
    double seconds = 0;
    double faults = 0;
};

// One run in a child process of its own, with the page faults it took.
Run isolated(double (*fn)())
{
    return oe::bench::isolated<Run>([fn] {
        const long f0 = faults();
        Run r;
        r.seconds = fn();
        r.faults = double(faults() - f0);
        return r;
    });
}

// Both, alternately (the order swaps each iteration), the ratio of their
// best times, and whether the two PDFs agree.
void runPair(benchmark::State& state, double (*engine)(), double (*hand)())
{
    // 1e9 is a starting value above any real time, so the first run always replaces it.
    double bestEngine = 1e9, bestHand = 1e9;
    std::vector<double> ratios;
    double engineFaults = 0, handFaults = 0;
    bool engineFirst = true;
    dir();  // made here, for the children to write into
    for (auto _ : state) {
        Run e, h;
        if (engineFirst) {
            e = isolated(engine);
            h = isolated(hand);
        } else {
            h = isolated(hand);
            e = isolated(engine);
        }
        engineFirst = !engineFirst;
        engineFaults += e.faults;
        handFaults += h.faults;
        bestEngine = std::min(bestEngine, e.seconds);
        bestHand = std::min(bestHand, h.seconds);
        // One ratio per iteration; the best-time ratio and the median are derived from these.
        ratios.push_back(e.seconds / h.seconds);
        // The manual iteration time is the two runs together.
        state.SetIterationTime(e.seconds + h.seconds);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["engine_s"] = bestEngine;
    state.counters["hand_s"] = bestHand;
    state.counters["ratio"] = bestEngine / bestHand;
    // After sorting, index size/2 is the median; with 6 iterations that is index 3, the upper of
    // the two middle values.
    state.counters["median_ratio"] = ratios[ratios.size() / 2];
    state.counters["engine_faults"] = engineFaults / double(ratios.size());
    state.counters["hand_faults"] = handFaults / double(ratios.size());
    const QByteArray a = comparable(enginePdf()), b = comparable(handPdf());
    // Both sides must be non-empty, so two unreadable files never count as equal.
    state.counters["same_bytes"] = !a.isEmpty() && a == b;
    const QByteArray ta = pdfText(enginePdf()), tb = pdfText(handPdf());
    state.counters["same_text"] = !ta.isEmpty() && ta == tb;
    state.counters["rows"] = rowCount();
}

void BM_FromMemory(benchmark::State& state)
{
    // Builds the table before the first run, outside either measured span.
    rows();
    runPair(state, engineFromMemory, handFromMemory);
}

void BM_FromSql(benchmark::State& state)
{
    // The file is written here; each run opens it itself.
    openDatabase(rowCount());
    runPair(state, engineFromSql, handFromSql);
}

long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // ru_maxrss, in kilobytes on Linux.
    return u.ru_maxrss;
}

long currentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    // The second field of statm is the resident page count; multiplying by 4 gives kilobytes with
    // 4 KiB pages, and 0 is returned when the file cannot be read.
    return parts.size() > 1 ? parts[1].toLong() * 4 : 0;
}

// One engine run over n rows, for its peak memory.
int peak(int n, bool fromSql)
{
    std::unique_ptr<oe::Db> db;
    if (fromSql) {
        {
            // The first open builds the file and closes it within its own scope; the second opens
            // it afresh, so the measured connection carries nothing from the build.
            auto build = openDatabase(n);
        }
        db = openDatabase(n);
    }
    const long before = currentKb();
    const auto start = Clock::now();
    Report r(definition());
    if (fromSql) {
        oe::Query q = db->prepare(kSelect);
        q.exec();
        r.bind(Table::fromQuery(q));
    } else {
        r.bind(makeRows(n));
    }
    // Resident memory with the rows bound and before the export, set against the peak printed
    // afterwards.
    const long bound = currentKb();
    r.exportPdf(enginePdf());
    std::printf("rows %d from %s: %.1f s, %d pages; resident before %ld MB, with the rows bound %ld MB, peak %ld MB\n", n,
                fromSql ? "SQL" : "memory", since(start), r.pageCount(), before / 1024, bound / 1024, peakKb() / 1024);
    // Becomes the process exit status.
    return 0;
}

// The invoice of a shipment of 500 lines, as the shipment save prints it:
// the built-in definition over rows of the invoice's columns, to PDF. It
// should take well under a second.
Table invoiceRows(int lines)
{
    // The columns of the built-in invoice report's rows.
    const QStringList cols = {"ID", "InvoiceDate", "DueDate", "Freight", "Miscellaneous", "Tax", "Subtotal", "Total", "TermsName",
                              "MemoField", "AmountPaid", "AmountAdj", "FOB", "ShipTo", "ShipToAddress1", "ShipToAddress2",
                              "ShipToCity", "ShipToState", "ShipToZip", "ShipToPhone1", "ShipToContact", "BillTo", "BillToAddress1",
                              "BillToAddress2", "BillToCity", "BillToState", "BillToZip", "BillToPhone1", "BillToContact",
                              "LocationID", "ShipDate", "ShipMethod", "TrackNumber", "OrderID", "OrderNumber", "OrderDate",
                              "SalesType", "SalesRep", "ItemName", "Size1", "Size2", "Color", "Description", "QtyOrdered", "TS",
                              "QtyShipped", "Row", "PriceEach", "PriceExt", "WeightEach", "WeightExt", "CubesEach", "CubesExt",
                              "CustomerTaxID", "CategoryName", "CCFee", "MinOrderFee", "AmpNote", "ShipmentID", "Surcharge",
                              "MaterialSurcharge", "EDI_Invoice_Code", "CustomerItemSKU", "LoadShipMethod", "BOLID"};
    Table t(cols);
    const QDate day(2025, 3, 7);
    for (int i = 0; i < lines; ++i) {
        QVariantList v;
        for (const QString& c : cols) {
            // The tests run in order, so QtyOrdered and QtyShipped get 2 before the Price/Ext/Each
            // test. WeightEach and CubesExt get numbers, every name ending in Date gets the fixed
            // day, and AmountPaid falls through to "AmountPaid text". For example, row i = 3 has
            // Row 4 and prices of 125.5 × 4 = 502.
            if (c == "ItemName")
                v << QString::fromLatin1(kStyles[i % 6]);
            else if (c == "Description")
                v << QStringLiteral("Line %1 in the customer's fabric, with a description long enough to wrap onto a second line").arg(i + 1);
            else if (c == "Row" || c == "QtyOrdered" || c == "QtyShipped")
                v << (c == "Row" ? i + 1 : 2);
            else if (c.startsWith("Price") || c.endsWith("Ext") || c.endsWith("Each") || c == "Total" || c == "Subtotal")
                v << 125.5 * (i % 7 + 1);
            else if (c.endsWith("Date"))
                v << day;
            else if (c == "ID" || c == "OrderID" || c == "ShipmentID")
                v << 4711;
            else
                v << QStringLiteral("%1 text").arg(c);
        }
        t.addRow(v);
    }
    return t;
}

void BM_Invoice500(benchmark::State& state)
{
    // Built once; each iteration times only creating, binding and exporting the report.
    const Table rows = invoiceRows(500);
    double best = 1e9;
    int pages = 0;
    for (auto _ : state) {
        const double start = Clock::now();
        auto r = Report::create(QStringLiteral("crptInvoiceReport"));
        r->bind(rows);
        r->setText(QStringLiteral("txtCompanyAddress"), QStringLiteral("400 Mill Road, Tupelo, MS  38801"));
        // The payment text carries a CRLF line end.
        r->setText(QStringLiteral("txtPayments"), QStringLiteral("Check:4411 $1,000.00\r\n"));
        r->setText(QStringLiteral("txtFooter"), QStringLiteral("Thank you for your order."));
        r->exportPdf(dir().filePath(QStringLiteral("invoice.pdf")));
        const double s = since(start);
        best = std::min(best, s);
        pages = r->pageCount();
        state.SetIterationTime(s);
    }
    state.counters["best_s"] = best;
    state.counters["pages"] = pages;
    // Recorded as 1 or 0.
    state.counters["under_1s"] = best < 1.0;
}

} // namespace

// With 6 iterations the engine goes first three times and the hand-written report three times.
BENCHMARK(BM_FromMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_FromSql)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_Invoice500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    // Set before QGuiApplication is constructed, so fonts and painting work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // argv[2] is the row count; the source is SQL only when a third argument reads "sql",
    // otherwise memory. The benchmarks do not run in this mode.
    if (argc >= 3 && QByteArray(argv[1]) == "--peak")
        return peak(QByteArray(argv[2]).toInt(), argc >= 4 && QByteArray(argv[3]) == "sql");
    // Times layout alone with a callback that ignores every page, so no PDF is written.
    if (argc >= 2 && QByteArray(argv[1]) == "--layout") {
        rows();
        const double start = Clock::now();
        Report r(definition());
        r.bind(rows());
        r.layOut([](const Document&, Page&, int, bool) {});
        std::printf("layout alone %.3f s\n", since(start));
        return 0;
    }
    // One run of either over BENCH_REPORT_ROWS rows, in memory or from SQL,
    // for a profiler: --engine, --hand, --engine-sql, --hand-sql.
    if (argc >= 2 && (QByteArray(argv[1]).startsWith("--engine") || QByteArray(argv[1]).startsWith("--hand"))) {
        const QByteArray mode = argv[1];
        // "--engine-sql" and "--hand-sql" end in -sql; the source is prepared before the timed
        // function, as in the benchmarks.
        const bool sql = mode.endsWith("-sql");
        if (sql)
            database();
        else
            rows();
        const double s = mode.startsWith("--engine") ? (sql ? engineFromSql() : engineFromMemory())
                                                     : (sql ? handFromSql() : handFromMemory());
        // The fault count printed is the process total, setup included, not the difference around
        // the run.
        std::printf("%.3f s, %ld faults\n", s, faults());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
