#include "db/IdentifierCase.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace oe::IdentifierCase {

namespace {
QMutex g_lock;
QHash<QString, QString>& known()
{
    static QHash<QString, QString> map;
    return map;
}
} // namespace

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
    {
        QMutexLocker lock(&g_lock);
        const auto it = known().constFind(resultName);
        if (it != known().constEnd())
            return *it;
    }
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
