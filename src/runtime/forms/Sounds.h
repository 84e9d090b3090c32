#pragma once
// The scan sounds. They play synchronously: the call returns when the sound
// has ended, and keys a scanner types meanwhile are handled after it (the
// user-interface thread waits without taking user input). A missing file,
// or a workstation without a sound device, gives the system's alert sound
// instead; nothing ever waits longer than the sound itself.
#include <QString>
#include <functional>
#include <memory>

namespace oe {

void PlayErrorSound();
void PlaySuccessSound();
// Plays a sound file synchronously (see above).
void PlaySoundFile(const QString& path);
// The system beep.
void Beep();

// What plays a sound: start() begins playing and calls done() when the
// sound has ended; it answers false when it cannot play the file at all.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual bool start(const QString& path, std::function<void()> done) = 0;
};

// A new player of the kind the program plays with: Qt Multimedia's, in the
// sound module opened with its first sound. Without the module it plays
// nothing (the caller beeps) and says why in the log.
std::unique_ptr<SoundPlayer> ModuleSoundPlayer();
// Replaces the player (tests); answers the previous one. The default is a
// ModuleSoundPlayer.
std::unique_ptr<SoundPlayer> SetSoundPlayer(std::unique_ptr<SoundPlayer> player);
// Replaces the system beep (tests); answers the previous one.
std::function<void()> SetBeep(std::function<void()> beep);

// The length of a PCM .wav file in milliseconds; -1 when unknown.
int WavDurationMs(const QString& path);

} // namespace oe
