#include "app/MainMod.h"
#include "db/OnDemand.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Sounds.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace oe;

namespace {

// A sound device that plays for a fixed time.
class TimedPlayer : public SoundPlayer {
public:
    explicit TimedPlayer(int ms, int* plays) : ms_(ms), plays_(plays) {}
    bool start(const QString&, std::function<void()> done) override
    {
        ++*plays_;
        QTimer::singleShot(ms_, std::move(done));
        return true;
    }

private:
    int ms_;
    int* plays_;
};

// A sound device that tells of the end only when the test says so.
class LatePlayer : public SoundPlayer {
public:
    bool start(const QString&, std::function<void()> done) override
    {
        ends.push_back(std::move(done));
        return true;
    }
    std::vector<std::function<void()>> ends;
};

// A workstation without a sound device.
class NoDevice : public SoundPlayer {
public:
    bool start(const QString&, std::function<void()>) override { return false; }
};

// A mono 8-bit PCM file of the given length.
void writeWav(const QString& path, int ms)
{
    const quint32 rate = 8000;
    const quint32 bytes = rate * quint32(ms) / 1000;
    QByteArray d;
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        d.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        d.append(b, 2);
    };
    d += "RIFF";
    u32(36 + bytes);
    d += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    d += "data";
    u32(bytes);
    d.append(QByteArray(int(bytes), char(0x80)));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(d);
}

class SoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        MainMod::ErrorSoundPath = dir_.filePath("error.wav");
        MainMod::SuccessSoundPath = dir_.filePath("success.wav");
        writeWav(MainMod::ErrorSoundPath, 300);
        previousBeep_ = SetBeep([this] { ++beeps_; });
    }
    void TearDown() override
    {
        SetBeep(previousBeep_);
        if (replaced_)
            SetSoundPlayer(std::move(previousPlayer_));
        MainMod::ErrorSoundPath.clear();
        MainMod::SuccessSoundPath.clear();
    }
    void use(std::unique_ptr<SoundPlayer> p)
    {
        auto prev = SetSoundPlayer(std::move(p));
        if (!replaced_)
            previousPlayer_ = std::move(prev);
        replaced_ = true;
    }
    QTemporaryDir dir_;
    int beeps_ = 0;
    std::function<void()> previousBeep_;
    std::unique_ptr<SoundPlayer> previousPlayer_;
    bool replaced_ = false;
};

} // namespace

TEST_F(SoundsTest, ScannerKeysWaitUntilTheSoundHasEnded)
{
    int plays = 0;
    use(std::make_unique<TimedPlayer>(200, &plays));
    TextBox scan;
    scan.show();
    // A scanner types while the refusal sounds.
    QApplication::postEvent(&scan, new QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, "S"));
    QApplication::postEvent(&scan, new QKeyEvent(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, "N"));
    QElapsedTimer t;
    t.start();
    PlayErrorSound();
    EXPECT_GE(t.elapsed(), 190);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(scan.text(), "");  // not yet handled
    QApplication::processEvents();
    EXPECT_EQ(scan.text(), "SN");  // handled afterwards, in order
    EXPECT_EQ(beeps_, 0);
}

TEST_F(SoundsTest, ASoundThatEndsAfterTheWaitGaveUpLeavesTheNextWaitAlone)
{
    writeWav(MainMod::ErrorSoundPath, 0);  // the wait gives up after its margin alone
    auto owned = std::make_unique<LatePlayer>();
    LatePlayer* late = owned.get();
    use(std::move(owned));
    PlayErrorSound();  // its device never told of the end
    ASSERT_EQ(late->ends.size(), 1u);

    // The next sound: the first one's late end comes while it plays.
    QTimer::singleShot(20, [late] { late->ends[0](); });
    QTimer::singleShot(300, [late] { late->ends[1](); });
    QElapsedTimer t;
    t.start();
    PlayErrorSound();
    EXPECT_GE(t.elapsed(), 290);
}

TEST_F(SoundsTest, MissingFileOrNoDeviceGiveTheAlertSound)
{
    int plays = 0;
    use(std::make_unique<TimedPlayer>(200, &plays));
    QElapsedTimer t;
    t.start();
    PlaySuccessSound();  // success.wav was never written
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(plays, 0);
    EXPECT_LT(t.elapsed(), 100);

    use(std::make_unique<NoDevice>());
    t.restart();
    PlayErrorSound();
    EXPECT_EQ(beeps_, 2);
    EXPECT_LT(t.elapsed(), 100);
}

TEST_F(SoundsTest, TheRealPlayerNeverHangs)
{
    // Whatever this workstation has (a device, none, a broken one), the
    // call returns within the sound's length and a margin.
    QElapsedTimer t;
    t.start();
    PlayErrorSound();
    EXPECT_LT(t.elapsed(), 300 + 2000);
}

TEST_F(SoundsTest, WithoutTheSoundModuleTheAlertSoundPlays)
{
    // The module is built beside the program and gives a player.
    const QString module = QDir(ProgramFolder()).filePath(QStringLiteral("liboe_sound.so"));
    SoundPlayer* (*newPlayer)() = nullptr;
    OpenedLibrary(module, QStringLiteral("Playing sounds")).resolve(newPlayer, "oe_new_effect_player");
    EXPECT_NE(std::unique_ptr<SoundPlayer>(newPlayer()), nullptr);

    SetLibraryFile(module, QStringLiteral("/nonexistent/liboe_sound.so"));
    use(ModuleSoundPlayer());
    QElapsedTimer t;
    t.start();
    PlayErrorSound();
    PlaySuccessSound();
    SetLibraryFile(module, {});
    EXPECT_EQ(beeps_, 2);
    EXPECT_LT(t.elapsed(), 100);
}

TEST(SoundFiles, WavLength)
{
    QTemporaryDir dir;
    writeWav(dir.filePath("a.wav"), 250);
    EXPECT_EQ(WavDurationMs(dir.filePath("a.wav")), 250);
    QFile f(dir.filePath("b.wav"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a sound");
    f.close();
    EXPECT_EQ(WavDurationMs(dir.filePath("b.wav")), -1);
    EXPECT_EQ(WavDurationMs(dir.filePath("missing.wav")), -1);
}
