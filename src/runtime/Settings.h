#pragma once
// The few program-wide values the runtime itself reads: the pause that
// restarts combo type-ahead, the two scan sounds and the picture folder
// (where a style's PDF is looked up). The program's own module variables
// (app/MainMod.h) name these same objects, so start-up, the company settings
// and the tests set them in the one place they always did, while the runtime
// never reaches up into the application core.
#include <QString>

namespace RuntimeSettings {

// Seconds of quiet after which combo type-ahead starts a new word.
inline double KeyPressDelay = 0;
inline QString ErrorSoundPath;
inline QString SuccessSoundPath;
inline QString PictureFolder;

} // namespace RuntimeSettings
