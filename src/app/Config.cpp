#include "app/Config.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace oe {

QStringList ConfigFields(const QString& text)
{
    QStringList fields;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto isLineEnd = [&](qsizetype k) { return text[k] == '\n' || text[k] == '\r'; };
    bool atLineStart = true;
    while (i < n) {
        // Blanks in front of a field are skipped; so are empty lines.
        while (i < n && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        if (atLineStart && isLineEnd(i)) {
            ++i;
            continue;
        }
        QString value;
        if (text[i] == '"') {
            ++i;
            while (i < n && text[i] != '"')
                value += text[i++];
            if (i < n)
                ++i;  // closing quote
            while (i < n && text[i] != ',' && !isLineEnd(i))
                ++i;  // anything after the closing quote is not part of the field
        } else {
            while (i < n && text[i] != ',' && !isLineEnd(i))
                value += text[i++];
        }
        fields << value;
        if (i < n && text[i] == ',') {
            ++i;
            atLineStart = false;
        } else {
            // Line end: "\r\n" counts as one.
            if (i < n && text[i] == '\r')
                ++i;
            if (i < n && text[i] == '\n')
                ++i;
            atLineStart = true;
        }
    }
    // A comma at the very end of the text, blanks after it or not, still
    // ends a field before an empty one.
    if (!atLineStart)
        fields << QString();
    return fields;
}

Config ParseConfig(const QString& text)
{
    const QStringList f = ConfigFields(text);
    // Field 0 is the header; record r (1-based) has its label at 2r-1 and
    // its value at 2r.
    auto value = [&](int record) -> QString {
        const int at = 2 * record;
        if (at >= f.size())
            throw ConfigError(QStringLiteral("config.txt ends before the value of record %1.").arg(record));
        return f[at];
    };
    Config c;
    c.ConnectionString = value(1);
    c.PictureFolder = value(2);
    c.LabelPrinterName = value(3);
    c.StationLineName = value(4);
    c.ShipByScanOnly = value(5);
    c.AutoSaveShipmentOnScan = value(6);
    c.ScaleComPort = value(7);
    c.ExportFolder = 2 * 8 < f.size() ? f[16] : QString();
    return c;
}

Config ReadConfig(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("config.txt"));
    QFile file(path);
    if (!file.exists())
        throw ConfigError(QStringLiteral("The configuration file %1 was not found.").arg(QDir::toNativeSeparators(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw ConfigError(QStringLiteral("The configuration file %1 could not be read: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    // Eight short records; a file far larger than that (or one that never
    // ends, such as a device) is not a configuration file.
    const QByteArray bytes = file.read(kConfigMaxBytes + 1);
    if (bytes.size() > kConfigMaxBytes)
        throw ConfigError(QStringLiteral("The configuration file %1 is larger than %2 KB, so it is not read; it "
                                         "holds only eight short records.")
                              .arg(QDir::toNativeSeparators(path))
                              .arg(kConfigMaxBytes / 1024));
    return ParseConfig(QString::fromUtf8(bytes));
}

} // namespace oe
