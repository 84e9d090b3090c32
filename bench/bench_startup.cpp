// Start-up to the sign-in window beside a bare Qt program that shows a
// similar window: a maximized main window with a menu bar and, inside it,
// a small form of two labelled boxes and two buttons (startup_bare,
// which links Qt Widgets alone). Each side runs in a fresh process, the two
// alternating round after round (their order flips each round); a side
// counts from the moment its process is started to the first pass of the
// event loop after its window is shown, then idles for a second and gives
// its resident memory. The summary gives the medians, the ranges and the
// program against the bare window (target: within 1.5 times).
//
//   ./bench_startup [rounds] [database]   (9 rounds unless given)
//
// The program side runs the program's own start-up (config.txt, the
// database, the company, the actions, the main window, the sign-in) on a
// small SQLite database made for it in a folder of its own: a fresh one
// with a company of a name alone, or, when a database file is given, that
// existing one (the program opens it for writing as it always does, so give
// it a copy of a database others use). Both sides use the platform
// QT_QPA_PLATFORM names, offscreen when it is not set.
#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "app/forms/MainWindow.h"
#include "app/forms/frmLogin.h"
#include "db/Database.h"
#include "schema/Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include "Memory.h"
#include "StartupProbe.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The program's start-up as main() runs it for the window, in this process.
int runProgram(int argc, char** argv, const QString& folder)
{
    oe::Application app(argc, argv);
    oe::InstallMessageBoxes();
    if (oe::Main(folder) >= 0) {
        std::fprintf(stderr, "the program ended before its sign-in window\n");
        return 1;
    }
    oe::bench::ReportWhenShown([] {
        auto* login = oe::mainWindow() ? oe::mainWindow()->findChild<oe::frmLogin*>() : nullptr;
        return login && login->isVisible();
    });
    return app.exec();
}

// A program folder whose config.txt names the existing database given, or
// else a fresh database with a company.
QString makeProgramFolder(const QTemporaryDir& dir, const QString& existing)
{
    const QString db = existing.isEmpty() ? QDir(dir.path()).filePath(QStringLiteral("startup.db"))
                                          : QFileInfo(existing).absoluteFilePath();
    if (existing.isEmpty()) {
        auto d = oe::Db::create(QStringLiteral("sqlite:") + db);
        oe::schema::PrepareDatabase(*d);
        d->exec(QStringLiteral("INSERT INTO Company (Name, SalesOrderPrintQty, InvoicePrintQty, PackingSlipPrintQty, "
                               "PickTicketPrintQty) VALUES (:n, 1, 1, 1, 1)"),
                {{":n", QStringLiteral("Start-up Test Furniture")}});
    }
    QFile f(QDir(dir.path()).filePath(QStringLiteral("config.txt")));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(QStringLiteral("Config\nConnection,\"sqlite:%1\"\nPictures,p\nPrinter,z\nLine,l\nShip,No\nAuto,No\nCOM,1\n")
                .arg(db)
                .toUtf8());
    return dir.path();
}

struct Sample {
    double ms = 0, mb = 0;
};

// Starts one side and reads what it reports; an empty sample when it failed.
std::optional<Sample> runSide(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 start = oe::bench::MonotonicNs();
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> words = p.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 2)
        return std::nullopt;
    return Sample{double(words[0].toLongLong() - start) / 1e6, words[1].toDouble()};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--program")
        return runProgram(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 9;
    const QString existing = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        std::fprintf(stderr, "no database %s\n", argv[2]);
        return 1;
    }
    QTemporaryDir dir;
    const QString folder = makeProgramFolder(dir, existing);
    // The one-copy lock of each run in a folder of its own, so a program
    // running on this machine does not stop the measured one; in memory, as
    // a desktop session's runtime folder is (the lock is written through to
    // the disk otherwise).
    QTemporaryDir runtime(QDir(QStringLiteral("/dev/shm")).exists()
                              ? QStringLiteral("/dev/shm/oe-startup-XXXXXX")
                              : QDir::temp().filePath(QStringLiteral("oe-startup-XXXXXX")));
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("startup_bare"));

    std::vector<double> programMs, programMb, bareMs, bareMb, ratios;
    for (int r = 0; r < rounds; ++r) {
        std::optional<Sample> p, b;
        for (const bool bareSide : {r % 2 == 0, r % 2 != 0}) {
            if (bareSide)
                b = runSide(bare, {}, env);
            else
                p = runSide(self, {QStringLiteral("--program"), folder}, env);
        }
        if (!p || !b) {
            std::fprintf(stderr, "round %d: a side failed\n", r + 1);
            return 1;
        }
        std::printf("round %2d   program %7.1f ms %6.1f MB   bare window %7.1f ms %6.1f MB\n", r + 1, p->ms, p->mb, b->ms,
                    b->mb);
        programMs.push_back(p->ms);
        programMb.push_back(p->mb);
        bareMs.push_back(b->ms);
        bareMb.push_back(b->mb);
        ratios.push_back(p->ms / b->ms);
    }
    const auto line = [](const char* what, const std::vector<double>& v, const char* unit) {
        std::printf("  %-28s median %7.1f %s  (%.1f to %.1f)\n", what, median(v), unit,
                    *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    };
    std::printf("\nStart-up to the window, %d rounds, %s:\n", rounds,
                existing.isEmpty() ? "fresh database" : qPrintable(QStringLiteral("database ") + existing));
    line("program, to sign-in", programMs, "ms");
    line("bare window", bareMs, "ms");
    line("program, idle memory", programMb, "MB");
    line("bare window, idle memory", bareMb, "MB");
    std::printf("  program against the bare window: time x %.2f (%.2f to %.2f), memory x %.2f\n", median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                median(programMb) / median(bareMb));
    return 0;
}
