#include "app/Config.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace oe;

namespace {

struct ConfigCase {
    const char* name;
    const char* text;
    const char* connection;
    const char* picture;
    const char* shipByScan;
    const char* comPort;
    const char* exportFolder;
};

const ConfigCase kCases[] = {
    {"normal",
     "Config\nConnection,sqlite:data/oe.db\nPictures,/srv/pictures/\nPrinter,Zebra1\nLine,Line 3\n"
     "ShipByScan,Yes\nAutoSave,No\nCOM,2\nExport,/srv/export/\n",
     "sqlite:data/oe.db", "/srv/pictures/", "Yes", "2", "/srv/export/"},
    {"seven records: empty export folder",
     "Config\nConnection,sqlite:x.db\nPictures,p\nPrinter,z\nLine,l\nShipByScan,yes\nAutoSave,No\nCOM,1\n",
     "sqlite:x.db", "p", "yes", "1", ""},
    {"windows line ends and extra lines after record eight",
     "Config\r\nC,sqlite:x.db\r\nP,p\r\nL,z\r\nS,l\r\nB,No\r\nA,No\r\nM,3\r\nE,e\r\nmore,stuff\r\n\r\n",
     "sqlite:x.db", "p", "No", "3", "e"},
    {"quoted value holding a comma",
     "Config\nConnection,\"postgresql://h/db?user=a,b\"\nP,p\nL,z\nS,l\nB,No\nA,No\nM,1\nE,\n",
     "postgresql://h/db?user=a,b", "p", "No", "1", ""},
    {"unquoted comma splits the field",
     "Config\nConnection,sqlite:a,b.db\nP,p\nL,z\nS,l\nB,No\nA,No\nM,1\n",
     "sqlite:a", "P", "B", "M", ""},
    {"missing header shifts every field",
     "Connection,sqlite:x.db\nP,p\nL,z\nS,l\nB,Yes\nA,No\nM,1\nE,e\n",
     "P", "L", "A", "E", ""},
    {"blanks in front of a field are skipped, trailing ones kept",
     "Config\nConnection,   sqlite:x.db \nP,p\nL,z\nS,l\nB, Yes\nA,No\nM,1\n",
     "sqlite:x.db ", "p", "Yes", "1", ""},
    {"last value empty after a comma at the very end",
     "Config\nConnection,sqlite:x.db\nP,p\nL,z\nS,l\nB,No\nA,No\nM,", "sqlite:x.db", "p", "No", "", ""},
    {"last value empty after a comma and blanks at the very end",
     "Config\nConnection,sqlite:x.db\nP,p\nL,z\nS,l\nB,No\nA,No\nM,  ", "sqlite:x.db", "p", "No", "", ""},
};

} // namespace

TEST(ConfigTest, ReadsRecordsByPosition)
{
    for (const ConfigCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Config cfg = ParseConfig(QString::fromUtf8(c.text));
        EXPECT_EQ(cfg.ConnectionString, QString::fromUtf8(c.connection));
        EXPECT_EQ(cfg.PictureFolder, QString::fromUtf8(c.picture));
        EXPECT_EQ(cfg.ShipByScanOnly, QString::fromUtf8(c.shipByScan));
        EXPECT_EQ(cfg.ScaleComPort, QString::fromUtf8(c.comPort));
        EXPECT_EQ(cfg.ExportFolder, QString::fromUtf8(c.exportFolder));
    }
}

TEST(ConfigTest, ShortFileNamesTheMissingRecord)
{
    const char* shortFiles[] = {
        "",
        "Config\n",
        "Config\nConnection,sqlite:x.db\nP,p\nL,z\nS,l\nB,No\nA,No\nM\n",
    };
    for (const char* text : shortFiles) {
        SCOPED_TRACE(text);
        try {
            ParseConfig(QString::fromUtf8(text));
            ADD_FAILURE() << "a short file was accepted";
        } catch (const ConfigError& e) {
            EXPECT_TRUE(e.text().contains("ends before the value of record")) << e.text().toStdString();
        }
    }
}

TEST(ConfigTest, MissingFileIsNamed)
{
    QTemporaryDir dir;
    try {
        ReadConfig(dir.path());
        ADD_FAILURE() << "a missing file was accepted";
    } catch (const ConfigError& e) {
        EXPECT_TRUE(e.text().contains("config.txt")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("not found")) << e.text().toStdString();
    }
    QFile f(QDir(dir.path()).filePath("config.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Config\nC,sqlite:x.db\nP,p\nL,z\nS,l\nB,No\nA,No\nM,1\n");
    f.close();
    EXPECT_EQ(ReadConfig(dir.path()).ConnectionString, "sqlite:x.db");
}

TEST(ConfigTest, AFileFarTooLargeIsRefusedWithoutReadingItAll)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("config.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Config\nC,sqlite:x.db\nP,p\nL,z\nS,l\nB,No\nA,No\nM,1\n");
        f.write(QByteArray(kConfigMaxBytes, ' '));
    }
    const QString big = dir.path();
    QTemporaryDir devDir;  // a file that never ends
    ASSERT_TRUE(QFile::link("/dev/zero", QDir(devDir.path()).filePath("config.txt")));
    for (const QString& folder : {big, devDir.path()}) {
        SCOPED_TRACE(folder.toStdString());
        try {
            ReadConfig(folder);
            ADD_FAILURE() << "the file was read";
        } catch (const ConfigError& e) {
            EXPECT_TRUE(e.text().contains("larger than 64 KB")) << e.text().toStdString();
        }
    }
}
