// The program: start-up and the command-line tasks of installation.
#include "app/AdminCommand.h"
#include "app/Startup.h"
#include "app/forms/Gui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// On Linux, /proc/self/exe links to the running binary, so its resolved path gives the real folder
// even when the program was started through a symlink or found on PATH. Without that link, the
// folder comes from argv[0], taken against the current directory.
QString programFolder(const char* argv0)
{
    // The folder of the executable itself, however it was started.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return QFileInfo(self.canonicalFilePath()).absolutePath();
    return QFileInfo(QString::fromLocal8Bit(argv0)).absoluteDir().canonicalPath();
}

const char* const Usage =
    "usage: orderentry                     start the program (needs a graphical display)\n"
    "       orderentry --create-admin NAME create the first administrator (asks for the password)\n"
    "       orderentry --needs-admin       exit 0 when the database has no user yet, 1 when it has\n"
    "       orderentry --help              show this text\n"
    "       orderentry --version           show the program's version\n"
    "The database is the one config.txt beside the program names.\n";

// Reads one line; from a terminal without echo. The prompt shows on the
// terminal even when the answer comes through a pipe.
QString readSecret(const char* prompt)
{
    // old is filled and later restored only when stdin is a terminal; from a pipe the line is read
    // untouched.
    const bool tty = isatty(STDIN_FILENO);
    termios old{};
    std::fprintf(stderr, "%s", prompt);
    std::fflush(stderr);
    if (tty) {
        tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        // Clears only ECHO, so line editing and Enter still behave as usual while the password is
        // typed.
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    // Echo is restored right after the read, before anything else prints, so the terminal is left
    // as it was found.
    if (tty)
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
    // With echo off the typed Enter did not show, so a newline moves the next output past the
    // prompt.
    std::fprintf(stderr, "\n");
    return QString::fromStdString(line);
}

// The windows need a display; Qt's own message for a missing one speaks of
// reinstalling.
bool hasDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // QT_QPA_PLATFORM counts when set at all, even empty, since it can pick a Qt platform such as
    // offscreen that needs no display. DISPLAY and WAYLAND_DISPLAY must be non-empty to count.
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    const QString folder = programFolder(argv[0]);
    // Help and version are answered before any Qt object is made, so they work without a display
    // or a database.
    if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc >= 2 && std::string(argv[1]) == "--version") {
        std::printf("orderentry %s\n", oe::ProgramVersionText);
        return 0;
    }
    // Any other argument starting with "--" is refused with exit code 2. An argument without that
    // prefix falls through to the windowed start.
    if (argc >= 2 && std::string(argv[1]).rfind("--", 0) == 0 && std::string(argv[1]) != "--create-admin" &&
        std::string(argv[1]) != "--needs-admin") {
        std::fprintf(stderr, "orderentry: unknown option %s\n%s", argv[1], Usage);
        return 2;
    }
    if (argc >= 2 && std::string(argv[1]) == "--create-admin") {
        // The administrator commands need only a core application, so they run where no display
        // exists.
        QCoreApplication app(argc, argv);
        if (argc != 3) {
            std::fprintf(stderr, "usage: orderentry --create-admin NAME\n");
            return 2;
        }
        QString message;
        // readSecret is handed over as the password reader. The command's exit code becomes the
        // process's, and its message always goes to stderr.
        const int rc = oe::CreateAdminCommand(folder, QString::fromLocal8Bit(argv[2]), readSecret, message);
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return rc;
    }
    if (argc >= 2 && std::string(argv[1]) == "--needs-admin") {
        QCoreApplication app(argc, argv);
        QString message;
        const int rc = oe::NeedsAdminCommand(folder, message);
        // Unlike --create-admin, an empty message prints nothing here, so the exit code alone can
        // be tested by a script.
        if (!message.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(message));
        return rc;
    }
    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "orderentry needs a graphical display: DISPLAY (X11) or WAYLAND_DISPLAY is not set.\n"
                     "Start it from a desktop session, or over ssh -X.\n");
        return 1;
    }
    oe::Application app(argc, argv);
    oe::InstallMessageBoxes();
    // A result of 0 or more ends the program with that code before any event loop runs; a negative
    // result goes on to app.exec().
    const int rc = oe::Main(folder);
    if (rc >= 0)
        return rc;
    return app.exec();
}
