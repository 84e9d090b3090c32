#pragma once
// The sound module (liboe_sound.so, beside the executable): the player that
// plays through Qt Multimedia. The program opens the module with the first
// sound it plays, so starting it does not load Qt Multimedia and the sound
// system's libraries.
#include "runtime/forms/Sounds.h"

extern "C" {
// A new player; the caller owns it.
oe::SoundPlayer* oe_new_effect_player();
}
