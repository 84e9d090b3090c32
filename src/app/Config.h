#pragma once
// The workstation's config.txt: a header field, then eight records of a
// label and a value, read by position.
#include <QString>
#include "db/Failure.h"

namespace oe {

struct Config {
    QString ConnectionString;
    QString PictureFolder;
    QString LabelPrinterName;
    QString StationLineName;
    QString ShipByScanOnly;
    QString AutoSaveShipmentOnScan;
    QString ScaleComPort;
    QString ExportFolder;
};

class ConfigError : public Failure {
public:
    using Failure::Failure;
};

// Splits text into fields as the file reader sees them: commas and line ends
// separate fields, blanks before a field are skipped, a field in double
// quotes may hold commas, and empty lines are skipped.
QStringList ConfigFields(const QString& text);

// Reads the configuration from text; throws ConfigError when it ends before
// the value of the seventh record. A missing eighth record gives an empty
// export folder.
Config ParseConfig(const QString& text);

// The largest config.txt that is read.
inline constexpr qint64 kConfigMaxBytes = 64 * 1024;

// Reads config.txt from a folder; throws ConfigError naming what failed.
Config ReadConfig(const QString& folder);

} // namespace oe
