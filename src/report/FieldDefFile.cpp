#include "report/FieldDefFile.h"

#include "app/Startup.h"
#include "report/FileName.h"
#include "report/Formula.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace oe::report {

namespace {
QString& folderOverride()
{
    static QString f;
    return f;
}
} // namespace

QString FieldDefFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QDir(DataFolder(QCoreApplication::applicationDirPath())).filePath(QStringLiteral("ttx"));
}

void SetFieldDefFolder(const QString& folder) { folderOverride() = folder; }

QString FieldDefPath(const QString& fileName)
{
    QString name = FileNamePart(fileName);
    while (name.endsWith(' '))
        name.chop(1);
    // A name that is no file name would make the folder itself the path.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return QDir(FieldDefFolder()).filePath(name);
}

bool WriteFieldDefFile(const Table& rows, const QString& path, bool overwrite)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    if (!overwrite && QFile::exists(path))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out << "ttx 1\n";
    for (int c = 0; c < rows.columns().size(); ++c) {
        QString kind = QStringLiteral("String");
        int longest = 0;
        bool decided = false;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QVariant v = rows.value(r, c);
            if (v.isNull())
                continue;
            if (!decided) {
                decided = true;
                if (IsNumber(v))
                    kind = QStringLiteral("Number");
                else if (v.typeId() == QMetaType::Bool)
                    kind = QStringLiteral("Boolean");
                else if (v.typeId() == QMetaType::QDate)
                    kind = QStringLiteral("Date");
                else if (v.typeId() == QMetaType::QDateTime)
                    kind = QStringLiteral("DateTime");
                else if (v.typeId() == QMetaType::QByteArray)
                    kind = QStringLiteral("Blob");
            }
            if (kind == QLatin1String("String"))
                longest = std::max(longest, int(v.toString().size()));
        }
        out << rows.columns()[c] << '\t' << kind;
        if (kind == QLatin1String("String"))
            out << '\t' << std::max(longest, 1);
        out << '\n';
    }
    out.flush();
    return f.error() == QFile::NoError;
}

} // namespace oe::report
