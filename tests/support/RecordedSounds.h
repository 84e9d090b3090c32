#pragma once
// The scan sounds recorded instead of played: while it lives, error.wav and
// success.wav exist in a folder of their own, the program's sound paths
// name them, and every sound played adds its file name to `played`.
#include "app/MainMod.h"
#include "runtime/forms/Sounds.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace oe::test {

class RecordedSounds {
public:
    RecordedSounds()
    {
        for (const char* name : {"error.wav", "success.wav"})
            QFile(dir_.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
        MainMod::ErrorSoundPath = dir_.filePath("error.wav");
        MainMod::SuccessSoundPath = dir_.filePath("success.wav");
        previous_ = SetSoundPlayer(std::make_unique<Player>(&played));
    }
    ~RecordedSounds() { SetSoundPlayer(std::move(previous_)); }
    RecordedSounds(const RecordedSounds&) = delete;
    RecordedSounds& operator=(const RecordedSounds&) = delete;
    // A path in the sounds' folder.
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    QStringList played;

private:
    struct Player : SoundPlayer {
        QStringList* played;
        explicit Player(QStringList* p) : played(p) {}
        bool start(const QString& path, std::function<void()> done) override
        {
            *played << QFileInfo(path).fileName();
            done();
            return true;
        }
    };
    QTemporaryDir dir_;
    std::unique_ptr<SoundPlayer> previous_;
};

} // namespace oe::test
