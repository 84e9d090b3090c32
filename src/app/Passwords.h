#pragma once
// Password hashes (Argon2id). No password is kept, logged or shown.
#include <QString>

namespace oe::Passwords {

enum class Strength { Interactive, Minimal /* tests only: fast to compute */ };

// The strength a hash gets when none is named, and that a check of a
// stored value that is no hash costs: Interactive. Test programs lower it
// to Minimal once at start-up, so that saving a user or signing in costs
// microseconds instead of a tenth of a second; the program never calls
// SetDefaultStrengthForTests.
Strength DefaultStrength();
void SetDefaultStrengthForTests(Strength s);

// A password counts without the blanks before and after it, as sign-in
// reads it, wherever it is hashed or checked.

// A self-describing hash string of the password.
QString Hash(const QString& password, Strength s = DefaultStrength());
// True when the password matches the stored hash. A stored value that is
// not a hash (an empty one included) never matches, and takes as long to
// check as a real hash.
bool Verify(const QString& password, const QString& storedHash);

} // namespace oe::Passwords
