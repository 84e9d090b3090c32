/*
 * Keeps one process-wide table that maps a target name to its action and an optional availability
 * test. Beside it is a list of listeners that are told after every change to the table. has() and
 * run() read the table. define, remove and removeAll each change it and then call changed(), which
 * first drops listeners whose context object has been destroyed. parseArgs turns a comma-separated
 * list of literals into the argument list that run() takes.
 */
#include "runtime/Actions.h"

#include <QHash>
#include <QPointer>
#include <algorithm>

namespace oe::Actions {

namespace {
// An empty available means the target is always available.
struct Entry {
    Action action;
    Available available;
};
QHash<QString, Entry>& table()
{
    // Built on first use, so actions can be defined from any point in start-up without depending
    // on static initialisation order.
    static QHash<QString, Entry> t;
    return t;
}
struct Listener {
    QPointer<QObject> context;
    std::function<void()> fn;
};
std::vector<Listener>& listeners()
{
    static std::vector<Listener> l;
    return l;
}
void changed()
{
    auto& all = listeners();
    // Listeners whose context has died are removed for good before anyone is called.
    all.erase(std::remove_if(all.begin(), all.end(), [](const Listener& l) { return l.context.isNull(); }),
              all.end());
    // The loop runs over a copy because a listener may call onChange or define, which would change
    // the vector during the loop. The context is checked again because an earlier listener may
    // have destroyed it.
    const auto copy = all;
    for (const Listener& l : copy)
        if (l.context)
            l.fn();
}
} // namespace

void define(const QString& target, Action action, Available available)
{
    table().insert(target, Entry{std::move(action), std::move(available)});
    changed();
}

void remove(const QString& target)
{
    table().remove(target);
    changed();
}

void removeAll()
{
    table().clear();
    changed();
}

bool has(const QString& target)
{
    const auto it = table().constFind(target);
    if (it == table().constEnd())
        return false;
    // A missing test counts as available. A defined test is asked every time has or run is called.
    return !it->available || it->available();
}

bool run(const QString& target, const QVariantList& args)
{
    if (!has(target))
        return false;
    // Copy: the action may redefine the table.
    const Action a = table().value(target).action;
    a(args);
    return true;
}

void onChange(QObject* context, std::function<void()> listener)
{
    listeners().push_back({context, std::move(listener)});
}

QVariantList parseArgs(const QString& text)
{
    QVariantList out;
    // Blank input gives an empty list rather than one empty string.
    if (text.trimmed().isEmpty())
        return out;
    QString cur;
    bool inQuote = false;
    // Example: "true, 'a,b' , x" gives true, "a,b" and "x". A quoted comma does not split, and
    // quotes are stripped only when the trimmed piece both starts and ends with one.
    auto flush = [&] {
        const QString t = cur.trimmed();
        if (t == QLatin1String("true"))
            out << true;
        else if (t == QLatin1String("false"))
            out << false;
        else if (t.startsWith('\'') && t.endsWith('\'') && t.size() >= 2)
            out << t.mid(1, t.size() - 2);
        else
            out << t;
        cur.clear();
    };
    for (QChar c : text) {
        if (c == '\'')
            inQuote = !inQuote;
        if (c == ',' && !inQuote) {
            flush();
            continue;
        }
        cur += c;
    }
    flush();
    return out;
}

} // namespace oe::Actions
