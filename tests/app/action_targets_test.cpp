// Every target that a menu item, a panel button, a menu title, a screen or a
// report dialog runs through the actions registry is registered, or waits
// on the list below for the folder that builds it. Until then its button
// does nothing and says nothing, so the list is the one place that shows
// what is still missing; a folder that lands takes its targets off.
#include "runtime/Actions.h"
#include "app/MenuTable.h"
#include "app/forms/RegisterActions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

using namespace oe;

namespace {

// The targets still waiting, by the folder whose issue registers them. A
// target that a source file runs carries a `PENDING(<folder>)` mark there.
struct Waiting {
    const char* folder;
    std::vector<const char*> targets;
};

const Waiting kWaiting[] = {
    {"materials",
     {
     }},
    {"production",
     {
     }},
    {"purchasing",
     {
     }},
    {"reports",
     {
     }},
    {"shipping",
     {
     }},
    {"stock",
     {
     }},
    {"tickets",
     {
     }},
};

// What the sources pass to Actions::run, and from where.
using Targets = std::map<QString, QStringList>;

// ---------------------------------------------------------------------------
// Reading C++ text: comments out, brackets matched, arguments split, string
// literals read. Enough for the calls of this program's sources.

// Skips the string or character literal that starts at i; answers the index
// after it. A raw string (R"x(...)x") ends at its own delimiter.
qsizetype skipLiteral(const QString& s, qsizetype i)
{
    const QChar quote = s[i];
    if (quote == u'"' && i > 0 && s[i - 1] == u'R') {
        qsizetype word = i - 1;
        while (word > 0 && (s[word - 1].isLetterOrNumber() || s[word - 1] == u'_'))
            --word;
        static const QStringList prefixes = {"R", "uR", "UR", "LR", "u8R"};
        if (prefixes.contains(s.mid(word, i - word))) {
            const qsizetype open = s.indexOf(u'(', i);
            if (open < 0)
                return s.size();
            const QString end = u')' + s.mid(i + 1, open - i - 1) + u'"';
            const qsizetype at = s.indexOf(end, open + 1);
            return at < 0 ? s.size() : at + end.size();
        }
    }
    for (++i; i < s.size(); ++i) {
        if (s[i] == u'\\')
            ++i;
        else if (s[i] == quote)
            return i + 1;
    }
    return i;
}

// The text with its comments blanked (line breaks kept, so positions keep
// their line numbers).
QString withoutComments(const QString& s)
{
    QString out = s;
    for (qsizetype i = 0; i < s.size();) {
        if (s[i] == u'"' || s[i] == u'\'') {
            i = skipLiteral(s, i);
        } else if (s.mid(i, 2) == u"//") {
            for (; i < s.size() && s[i] != u'\n'; ++i)
                out[i] = u' ';
        } else if (s.mid(i, 2) == u"/*") {
            const qsizetype end = s.indexOf(u"*/", i + 2);
            const qsizetype stop = end < 0 ? s.size() : end + 2;
            for (; i < stop; ++i)
                if (s[i] != u'\n')
                    out[i] = u' ';
        } else {
            ++i;
        }
    }
    return out;
}

// The comma-separated items inside the bracket at open, trimmed; commas
// inside nested brackets or literals do not split, and a trailing comma
// ends the list without an item after it. Empty when the bracket does not
// close.
QStringList items(const QString& s, qsizetype open)
{
    QStringList found;
    qsizetype start = open + 1;
    int depth = 0;
    for (qsizetype i = open; i < s.size();) {
        const QChar c = s[i];
        if (c == u'"' || c == u'\'') {
            i = skipLiteral(s, i);
            continue;
        }
        if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (--depth == 0) {
                const QString last = s.mid(start, i - start).trimmed();
                if (!last.isEmpty())
                    found << last;
                return found;
            }
        } else if (c == u',' && depth == 1) {
            found << s.mid(start, i - start).trimmed();
            start = i + 1;
        }
        ++i;
    }
    return {};
}

// The text of a string literal as C++ writes it here: "X",
// QStringLiteral("X"), QString::fromLatin1("X") and the like.
std::optional<QString> literal(const QString& expression)
{
    static const QRegularExpression re(
        QStringLiteral(R"re(^(?:(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromLatin1|)re"
                       R"re(QString::fromUtf8|QString)\s*\(\s*)?u?"([^"\\]*)"\s*\)?$)re"));
    const auto m = re.match(expression.trimmed());
    if (!m.hasMatch() || expression.count(u'(') != expression.count(u')'))
        return std::nullopt;
    return m.captured(1);
}

int lineAt(const QString& s, qsizetype at) { return int(s.left(at).count(u'\n')) + 1; }

struct SourceFile {
    QString path;  // relative to src/
    QString code;  // without comments
    QString text;  // as written
};

std::vector<SourceFile> readSources(const QString& root)
{
    std::vector<SourceFile> files;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        files.push_back({QDir(root).relativeFilePath(f.fileName()), withoutComments(text), text});
    }
    return files;
}

// ---------------------------------------------------------------------------
// Where the targets come from.

// A call that passes on a target it was given rather than a literal, and
// where the targets it passes come from.
enum class From {
    FirstArgumentOf,  // the literal first argument of every call of `via`
    DialogCalls,      // the procedures of every DialogSpec's calls
    MenuTable,        // the menu items, panel buttons and title screens
};
struct Forwarder {
    const char* file;
    const char* argument;
    From from;
    const char* via;
};
const Forwarder kForwarders[] = {
    {"app/MenuCommands.cpp", "target", From::FirstArgumentOf, "runWithHourglass"},
    {"orders/forms/frmOrderNavigatorActions.cpp", "procedure", From::FirstArgumentOf, "searchReport"},
    {"app/forms/MainWindow.cpp", "target", From::MenuTable, ""},
    {"app/forms/MainWindow.cpp", "QString::fromUtf8(item.target)", From::MenuTable, ""},
    {"reports/forms/ReportDialog.cpp", "c->procedure", From::DialogCalls, ""},
    {"reports/forms/ReportDialog.cpp", "b.call.procedure", From::DialogCalls, ""},
};

struct Scan {
    Targets targets;
    // Places whose target cannot be read: a fault of the source or of the
    // forwarder table above.
    QStringList unreadable;
};

void add(Scan& scan, const QString& target, const QString& place) { scan.targets[target] << place; }

// Actions::run with a literal target, and the forwarders the table names.
void scanRuns(Scan& scan, const std::vector<SourceFile>& files, std::set<const Forwarder*>& used)
{
    static const QRegularExpression call(QStringLiteral(R"(\bActions::run\s*\()"));
    for (const SourceFile& f : files) {
        if (f.path.startsWith(QLatin1String("runtime/Actions.")))
            continue;
        for (auto it = call.globalMatch(f.code); it.hasNext();) {
            const auto m = it.next();
            const QString place = QStringLiteral("%1:%2").arg(f.path).arg(lineAt(f.code, m.capturedStart()));
            const QStringList args = items(f.code, m.capturedEnd() - 1);
            const QString first = args.value(0);
            if (const auto t = literal(first)) {
                add(scan, *t, place);
                continue;
            }
            const Forwarder* known = nullptr;
            for (const Forwarder& fw : kForwarders)
                if (f.path == QLatin1String(fw.file) && first == QLatin1String(fw.argument))
                    known = &fw;
            if (known)
                used.insert(known);
            else
                scan.unreadable << place + QStringLiteral(": Actions::run(") + first + QStringLiteral(", ...)");
        }
    }
}

// The literal first argument of every call of a forwarding function.
void scanCallsOf(Scan& scan, const std::vector<SourceFile>& files, const QString& function)
{
    const QRegularExpression call(QStringLiteral(R"(\b%1\s*\()").arg(function));
    for (const SourceFile& f : files) {
        for (auto it = call.globalMatch(f.code); it.hasNext();) {
            const auto m = it.next();
            const QString place = QStringLiteral("%1:%2").arg(f.path).arg(lineAt(f.code, m.capturedStart()));
            const QString first = items(f.code, m.capturedEnd() - 1).value(0);
            if (first.startsWith(QLatin1String("const ")))
                continue;  // its declaration or definition
            if (const auto t = literal(first))
                add(scan, *t, place);
            else
                scan.unreadable << place + QStringLiteral(": ") + function + QStringLiteral("(") + first + QStringLiteral(", ...)");
        }
    }
}

// The procedure (the second member) of each call of every DialogSpec, and
// of the call (the fourth member) of each of its report buttons.
void scanDialogCalls(Scan& scan, const std::vector<SourceFile>& files)
{
    static const QRegularExpression buttons(QStringLiteral(R"(\bbuttons\s*=\s*\{)"));
    for (const SourceFile& f : files) {
        for (auto it = buttons.globalMatch(f.code); it.hasNext();) {
            const auto m = it.next();
            const QString place = QStringLiteral("%1:%2").arg(f.path).arg(lineAt(f.code, m.capturedStart()));
            for (const QString& button : items(f.code, m.capturedEnd() - 1)) {
                const QString call = button.startsWith(u'{') ? items(button, 0).value(3) : QString();
                const QString procedure = call.startsWith(u'{') ? items(call, 0).value(1) : QString();
                if (const auto t = literal(procedure))
                    add(scan, *t, place);
                else
                    scan.unreadable << place + QStringLiteral(": the dialog button ") + button.simplified();
            }
        }
    }
    static const QRegularExpression assigned(QStringLiteral(R"(\bcalls\s*=\s*\{)"));
    static const QRegularExpression appended(QStringLiteral(R"(\bcalls\s*\.\s*(push_back|emplace_back|insert)\b)"));
    for (const SourceFile& f : files) {
        for (auto it = assigned.globalMatch(f.code); it.hasNext();) {
            const auto m = it.next();
            const QString place = QStringLiteral("%1:%2").arg(f.path).arg(lineAt(f.code, m.capturedStart()));
            for (const QString& call : items(f.code, m.capturedEnd() - 1)) {
                const QString procedure = call.startsWith(u'{') ? items(call, 0).value(1) : QString();
                if (const auto t = literal(procedure))
                    add(scan, *t, place);
                else
                    scan.unreadable << place + QStringLiteral(": the dialog call ") + call.simplified();
            }
        }
        for (auto it = appended.globalMatch(f.code); it.hasNext();)
            scan.unreadable << QStringLiteral("%1:%2: calls added one by one")
                                   .arg(f.path)
                                   .arg(lineAt(f.code, it.next().capturedStart()));
    }
}

void scanMenuTable(Scan& scan)
{
    for (std::size_t i = 0; i < kMenuItemCount; ++i)
        add(scan, QString::fromUtf8(kMenuItems[i].target),
            QStringLiteral("menu %1/%2").arg(QString::fromUtf8(kMenuItems[i].menu), QString::fromUtf8(kMenuItems[i].control)));
    for (std::size_t i = 0; i < kAdminButtonCount; ++i)
        add(scan, QString::fromUtf8(kAdminButtons[i].target),
            QStringLiteral("panel %1/%2").arg(QString::fromUtf8(kAdminButtons[i].menu), QString::fromUtf8(kAdminButtons[i].control)));
    for (std::size_t i = 0; i < kTitleScreenCount; ++i)
        add(scan, QString::fromUtf8(kTitleScreens[i].target), QStringLiteral("menu title %1").arg(QString::fromUtf8(kTitleScreens[i].title)));
}

Scan scanAll(const std::vector<SourceFile>& files)
{
    Scan scan;
    std::set<const Forwarder*> used;
    scanRuns(scan, files, used);
    for (const Forwarder& fw : kForwarders) {
        if (!used.count(&fw)) {
            scan.unreadable << QStringLiteral("%1 no longer runs Actions::run(%2): take it off the forwarders")
                                   .arg(QLatin1String(fw.file), QLatin1String(fw.argument));
            continue;
        }
        if (fw.from == From::FirstArgumentOf)
            scanCallsOf(scan, files, QString::fromLatin1(fw.via));
    }
    scanDialogCalls(scan, files);
    scanMenuTable(scan);
    return scan;
}

QString sourceRoot() { return QDir::cleanPath(QStringLiteral(OE_TEST_SOURCE_DIR "/../../src")); }

// The folder each waiting target waits for.
std::map<QString, QString> waitingTargets()
{
    std::map<QString, QString> waiting;
    for (const Waiting& w : kWaiting)
        for (const char* t : w.targets) {
            const bool fresh = waiting.emplace(QString::fromUtf8(t), QString::fromUtf8(w.folder)).second;
            EXPECT_TRUE(fresh) << t << " is on the waiting list twice";
        }
    return waiting;
}

std::string places(const QStringList& p) { return p.join(QStringLiteral(", ")).toStdString(); }

} // namespace

TEST(ActionTargets, EveryTargetRunIsRegisteredOrWaitsForItsFolder)
{
    const std::vector<SourceFile> files = readSources(sourceRoot());
    ASSERT_GT(files.size(), 100u) << "no sources under " << sourceRoot().toStdString();
    const Scan scan = scanAll(files);
    for (const QString& u : scan.unreadable)
        ADD_FAILURE() << u.toStdString()
                      << ": pass a literal target, or name this forwarder and where its targets come from in kForwarders";
    const std::map<QString, QString> waiting = waitingTargets();

    // What earlier tests of this program defined or removed is forgotten;
    // then everything is registered as the program does at start-up.
    for (const auto& [target, where] : scan.targets)
        Actions::remove(target);
    for (const auto& [target, folder] : waiting)
        Actions::remove(target);
    RegisterAllActions();

    for (const auto& [target, where] : scan.targets) {
        const bool registered = Actions::has(target);
        const auto w = waiting.find(target);
        if (!registered && w == waiting.end())
            ADD_FAILURE() << target.toStdString() << " (run by " << places(where)
                          << ") is not registered: register it, or put it on the waiting list of its folder";
        if (registered && w != waiting.end())
            ADD_FAILURE() << target.toStdString() << " is registered now: take it off the waiting list of "
                          << w->second.toStdString();
    }
    for (const auto& [target, folder] : waiting) {
        const auto run = scan.targets.find(target);
        if (run == scan.targets.end()) {
            ADD_FAILURE() << target.toStdString() << " waits for " << folder.toStdString()
                          << " but nothing runs it any more: take it off the list";
            continue;
        }
        // A source file that runs a waiting target marks the place for the
        // folder that wires it.
        for (const QString& place : run->second) {
            if (!place.contains(u':'))
                continue;  // the menu table
            const QString path = place.section(u':', 0, 0);
            for (const SourceFile& f : files)
                if (f.path == path && !f.text.contains(QStringLiteral("PENDING(%1)").arg(folder)))
                    ADD_FAILURE() << path.toStdString() << " runs " << target.toStdString()
                                  << ", which waits for " << folder.toStdString() << ", without a PENDING("
                                  << folder.toStdString() << ") mark";
        }
    }
}

// The scan reads each way a target is written in the sources; a way it
// missed would let a button that does nothing pass unseen.
TEST(ActionTargets, TheScanReadsEveryWayATargetIsPassed)
{
    const std::vector<SourceFile> files = {
        {QStringLiteral("x/forms/frmX.cpp"), withoutComments(QStringLiteral(R"src(
void frmX::a() { Actions::run(QStringLiteral("frmA")); }
void frmX::b() { if (!Actions::run(QString::fromLatin1("ShowB"), {ids.join(u','), true})) return; }
void frmX::c() { Actions::run("PrintC", {f(1, 2), QStringLiteral("x, y")}); }
// Actions::run(QStringLiteral("Commented"));
/* Actions::run(QStringLiteral("AlsoCommented")); */
void frmX::d() { const QString t = "frm" + name; Actions::run(t); }
void frmX::e() { searchReport(QStringLiteral("ShowE"), args); }
const char* raw = R"x(a "quoted" // text)x"; void frmX::h() { Actions::run(QStringLiteral("frmH")); }
void frmX::searchReport(const QString& procedure, const QVariantList& args) { Actions::run(procedure, args); }
DialogSpec spec()
{
    DialogSpec s;
    s.calls = {{[](const ReportDialog& d) { return d.checked(QStringLiteral("chk, 1")); },
                QStringLiteral("ShowF"), {IdOf("cmbX"), Fixed(false)}},
               {{}, "ShowG", args},
    };
    s.buttons = {{"btnI", "Print I", QStringLiteral("Perm"), {{}, QStringLiteral("PrintI"), {DateOf("dtStart")}}}};
    return s;
}
)src")),
         {}},
    };
    Scan scan;
    std::set<const Forwarder*> used;
    scanRuns(scan, files, used);
    scanCallsOf(scan, files, QStringLiteral("searchReport"));
    scanDialogCalls(scan, files);

    QStringList found;
    for (const auto& [target, where] : scan.targets)
        found << target;
    EXPECT_EQ(found, QStringList({"PrintC", "PrintI", "ShowB", "ShowE", "ShowF", "ShowG", "frmA", "frmH"}));
    EXPECT_EQ(scan.targets.at("ShowB"), QStringList({"x/forms/frmX.cpp:3"}));
    // A target built at run time, and a forwarder the table does not name,
    // are refused rather than skipped.
    ASSERT_EQ(scan.unreadable.size(), 2);
    EXPECT_TRUE(scan.unreadable[0].startsWith("x/forms/frmX.cpp:7: Actions::run(t")) << scan.unreadable[0].toStdString();
    EXPECT_TRUE(scan.unreadable[1].startsWith("x/forms/frmX.cpp:10: Actions::run(procedure")) << scan.unreadable[1].toStdString();
}
