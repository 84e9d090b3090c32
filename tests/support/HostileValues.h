#pragma once
// Hostile values for the saves: a megabyte of text, numbers no column
// holds, NaN and infinities, and a text with the NUL character; and the
// outcome of a save as the message it was refused with.
#include "db/Failure.h"

#include <QChar>
#include <QString>
#include <functional>
#include <limits>

namespace oe::test::hostile {

inline const double NaN = std::numeric_limits<double>::quiet_NaN();
inline const double Inf = std::numeric_limits<double>::infinity();
inline const double TwoTo63 = 9223372036854775808.0;
inline const double TwoTo31 = 2147483648.0;
inline const QString Megabyte(1 << 20, u'x');
inline const QString WithNul = QStringLiteral("before") + QChar(0) + QStringLiteral("after");
inline const char* const NulRefusal = "A text holds the character NUL (code 0), which the database does not store.";

// The message a save was refused with: what it threw, or what it answered
// (empty when it saved).
inline QString Outcome(const std::function<QString()>& save)
{
    try {
        return save();
    } catch (const Failure& e) {
        return e.text();
    }
}

// One row of a table of hostile inputs.
template <class Input> struct Case {
    const char* what;
    std::function<void(Input&)> make;
    QString refusal;  // empty: stored
};

} // namespace oe::test::hostile
