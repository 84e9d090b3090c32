#include "db/IdentifierCase.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <optional>

namespace oe::IdentifierCase {

namespace {
QMutex g_lock;
QHash<QString, QString>& known()
{
    static QHash<QString, QString> map;
    return map;
}
// Run by the first lookup that needs it, then dropped.
std::function<void()> g_source;
QMutex g_sourceRunning;

std::optional<QString> knownName(const QString& resultName)
{
    QMutexLocker lock(&g_lock);
    const auto it = known().constFind(resultName);
    if (it != known().constEnd())
        return *it;
    return std::nullopt;
}
} // namespace

std::function<void()> setSource(std::function<void()> learnNames)
{
    QMutexLocker lock(&g_lock);
    std::swap(g_source, learnNames);
    return learnNames;
}

void learn(const QStringList& names)
{
    QMutexLocker lock(&g_lock);
    for (const QString& n : names)
        known().insert(n.toLower(), n);
}

QString written(const QString& resultName, const QString& sql)
{
    // A name that is not all lower case was quoted or came from SQLite,
    // which keeps the written case itself.
    if (resultName != resultName.toLower())
        return resultName;
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    for (auto it = word.globalMatch(sql); it.hasNext();) {
        const QString w = it.next().captured(0);
        if (w.size() == resultName.size() && w.compare(resultName, Qt::CaseInsensitive) == 0 &&
            w != w.toUpper())
            return w;
    }
    std::optional<QString> name = knownName(resultName);
    if (!name) {
        // Other threads wait while the source runs; it learns through
        // learn(), so it runs outside g_lock.
        QMutexLocker running(&g_sourceRunning);
        std::function<void()> source;
        {
            QMutexLocker lock(&g_lock);
            std::swap(source, g_source);
        }
        if (source)
            source();
        name = knownName(resultName);
    }
    if (name)
        return *name;
    // Keywords written in capitals (ID, SKU) and names the statement wrote
    // in capitals only.
    for (auto it = word.globalMatch(sql); it.hasNext();) {
        const QString w = it.next().captured(0);
        if (w.compare(resultName, Qt::CaseInsensitive) == 0)
            return w;
    }
    return resultName;
}

} // namespace oe::IdentifierCase
