#include "runtime/forms/Sounds.h"

#include "db/OnDemand.h"
#include "runtime/Settings.h"
#include "runtime/forms/sound/EffectPlayer.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <vector>
#include <QtEndian>

namespace oe {

namespace {

// Plays through the sound module, opened with the first sound. Without it
// (or without Qt Multimedia) nothing plays and the caller beeps, as on a
// workstation without a sound device; the reason goes to the log once.
class ModulePlayer : public SoundPlayer {
public:
    bool start(const QString& path, std::function<void()> done) override
    {
        if (!player_) {
            try {
                const auto& module = LoadFunctions<SoundModule>(
                    QDir(ProgramFolder()).filePath(QStringLiteral("liboe_sound.so")), QStringLiteral("Playing sounds"));
                player_.reset(module.oe_new_effect_player());
            } catch (const Failure& e) {
                if (!told_)
                    qWarning("%s", qPrintable(e.text()));
                told_ = true;
                return false;
            }
        }
        return player_->start(path, std::move(done));
    }

private:
#define SOUND_MODULE_FUNCTIONS(F) F(oe_new_effect_player)
    OE_LIBRARY_FUNCTIONS(SoundModule, SOUND_MODULE_FUNCTIONS)
    std::unique_ptr<SoundPlayer> player_;
    bool told_ = false;
};

// Holds back the keys that reach the program's widgets while a sound plays
// and hands them on, in order, once it has ended.
class KeyHold : public QObject {
public:
    KeyHold() { qApp->installEventFilter(this); }
    ~KeyHold() override
    {
        qApp->removeEventFilter(this);
        for (auto& [target, event] : held_)
            if (target)
                QCoreApplication::postEvent(target, event.release());
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && o->isWidgetType()) {
            held_.emplace_back(QPointer<QObject>(o), std::unique_ptr<QEvent>(e->clone()));
            return true;
        }
        return false;
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

std::unique_ptr<SoundPlayer>& player()
{
    static std::unique_ptr<SoundPlayer> p = ModuleSoundPlayer();
    return p;
}

std::function<void()>& beepFn()
{
    static std::function<void()> b = [] { QApplication::beep(); };
    return b;
}

} // namespace

std::unique_ptr<SoundPlayer> ModuleSoundPlayer() { return std::make_unique<ModulePlayer>(); }

std::unique_ptr<SoundPlayer> SetSoundPlayer(std::unique_ptr<SoundPlayer> p)
{
    std::unique_ptr<SoundPlayer> previous = std::move(player());
    player() = std::move(p);
    return previous;
}

std::function<void()> SetBeep(std::function<void()> beep)
{
    std::function<void()> previous = beepFn();
    beepFn() = std::move(beep);
    return previous;
}

void Beep() { beepFn()(); }

int WavDurationMs(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return -1;
    quint32 byteRate = 0;
    while (!f.atEnd()) {
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8)
            break;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = f.read(size);
            if (fmt.size() < 12)
                return -1;
            byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
            if (size % 2)
                f.read(1);
        } else if (chunk.startsWith("data")) {
            if (byteRate == 0)
                return -1;
            return int(qint64(size) * 1000 / byteRate);
        } else {
            f.seek(f.pos() + size + (size % 2));
        }
    }
    return -1;
}

void PlaySoundFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        Beep();
        return;
    }
    // Never longer than the sound (plus a little for the device to start);
    // a file whose length cannot be read gets a few seconds.
    const int length = WavDurationMs(path);
    const int limit = (length >= 0 ? length : 3000) + 1500;
    QEventLoop loop;
    // A sound that ends after the wait has given up finds nothing to end.
    auto ended = std::make_shared<bool>(false);
    const QPointer<QEventLoop> waiting(&loop);
    const bool started = player()->start(path, [ended, waiting] {
        *ended = true;
        if (waiting)
            waiting->quit();
    });
    if (!started) {
        Beep();
        return;
    }
    if (!*ended) {
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        // Input from the window system stays queued, and keys already on
        // their way to a widget are held, until the sound has ended.
        KeyHold hold;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

void PlayErrorSound() { PlaySoundFile(RuntimeSettings::ErrorSoundPath); }
void PlaySuccessSound() { PlaySoundFile(RuntimeSettings::SuccessSoundPath); }

} // namespace oe
