#pragma once
// The order the engines give the catalogue's text columns, for rows put in
// that order in memory rather than by the engine.
#include <QStringView>

namespace oe {

// Two values of a text column compared as both engines compare them (and
// sort them, a NULL aside): the letters A to Z without regard to case, every
// other character by its code point. Negative, 0 or positive.
int CompareColumnText(QStringView a, QStringView b);

} // namespace oe
