/*
 * Plays a sound file through a QSoundEffect made for each call. Playing begins once the effect
 * reports Ready. done runs once, when loading fails or when playing stops after it has started,
 * and the effect is then deleted later.
 */
#include "runtime/forms/sound/EffectPlayer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

namespace {

// Plays through QSoundEffect, which loads the file, then plays it and says
// when it stops.
class EffectPlayer : public oe::SoundPlayer {
public:
    bool start(const QString& path, std::function<void()> done) override
    {
        // With no audio output there is nothing to play on, and false lets the caller beep.
        if (QMediaDevices::audioOutputs().isEmpty())
            return false;
        auto* fx = new QSoundEffect(QMediaDevices::defaultAudioOutput());
        fx->setSource(QUrl::fromLocalFile(path));
        // finished keeps done from running twice, since both an error and a stop can reach finish.
        auto finish = [fx, done, finished = std::make_shared<bool>(false)] {
            if (*finished)
                return;
            *finished = true;
            fx->deleteLater();
            done();
        };
        // Only a stop after a start ends the sound, so a not-playing report before play begins
        // does not finish it.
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
        // When the effect is Ready at once, the status handler may never see the change, so play
        // starts here.
        if (fx->status() == QSoundEffect::Ready)
            fx->play();
        return true;
    }
};

} // namespace

oe::SoundPlayer* oe_new_effect_player() { return new EffectPlayer; }
