#include "runtime/forms/Sounds.h"

#include "runtime/Settings.h"

#include <QApplication>
#include <QAudioDevice>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <vector>
#include <QtEndian>

namespace oe {

namespace {

// Plays through QSoundEffect, which loads the file, then plays it and says
// when it stops.
class EffectPlayer : public SoundPlayer {
public:
    bool start(const QString& path, std::function<void()> done) override
    {
        if (QMediaDevices::audioOutputs().isEmpty())
            return false;
        auto* fx = new QSoundEffect(QMediaDevices::defaultAudioOutput());
        fx->setSource(QUrl::fromLocalFile(path));
        auto finish = [fx, done, finished = std::make_shared<bool>(false)] {
            if (*finished)
                return;
            *finished = true;
            fx->deleteLater();
            done();
        };
        auto started = std::make_shared<bool>(false);
        QObject::connect(fx, &QSoundEffect::statusChanged, fx, [fx, finish] {
            if (fx->status() == QSoundEffect::Ready)
                fx->play();
            else if (fx->status() == QSoundEffect::Error)
                finish();
        });
        QObject::connect(fx, &QSoundEffect::playingChanged, fx, [fx, finish, started] {
            if (fx->isPlaying())
                *started = true;
            else if (*started)
                finish();
        });
        if (fx->status() == QSoundEffect::Ready)
            fx->play();
        return true;
    }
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
    static std::unique_ptr<SoundPlayer> p = std::make_unique<EffectPlayer>();
    return p;
}

std::function<void()>& beepFn()
{
    static std::function<void()> b = [] { QApplication::beep(); };
    return b;
}

} // namespace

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
