/*
 * Keyboard search for combo boxes. ComboTypeAhead keeps one search state for the whole program:
 * the letters typed, the time of the last key and the address of the box that got it, so switching
 * boxes or pausing starts over. AutoCompleteCombo keeps no state and works only from the box's
 * text and selection.
 */
#include "runtime/TypeAhead.h"

#include "runtime/Clock.h"
#include "runtime/Settings.h"

#include <QTime>
#include <exception>

namespace oe {

namespace {
TypeAheadState g_state;

double secondsSinceMidnight()
{
    const QTime t = Clock::now().time();
    return t.msecsSinceStartOfDay() / 1000.0;
}
} // namespace

const TypeAheadState& CurrentTypeAheadState() { return g_state; }
void ResetTypeAheadState() { g_state = TypeAheadState(); }

void ComboTypeAhead(TypeAheadList& combo, int& keyAscii)
{
    const double now = secondsSinceMidnight();
    // Across midnight the elapsed time is negative and the search goes on.
    const double elapsed = now - g_state.LastKeyTime;
    const QChar typed{char16_t(keyAscii)};
    // With KeyPressDelay 1.0, 'b' at 10.0 s then 'l' at 10.4 s searches "bl", while 'a' at 11.5 s
    // starts over with "a".
    if (g_state.LastHwnd != &combo || elapsed >= RuntimeSettings::KeyPressDelay) {
        g_state.Buffer = QString(typed);
        g_state.LastHwnd = &combo;
    } else {
        g_state.Buffer += typed;
    }
    const int found = combo.findPrefix(g_state.Buffer);
    if (found >= 0)
        combo.selectEntry(found);
    // Zeroing the key keeps the box's own handling from acting on it.
    keyAscii = 0;
    g_state.LastKeyTime = now;
}

void ShowComboDropDown(AutoCompleteBox& box) { box.showDropDown(); }

int AutoCompleteCombo(AutoCompleteBox& box, int keyAscii)
{
    const int start = box.selStart();
    const int length = box.selLength();
    try {
        const QString text = box.boxText();
        if (keyAscii >= 32) {
            const QChar typed{char16_t(keyAscii)};
            // A selection is replaced together with everything after it; without a selection the
            // key goes at the end, wherever the caret is. "Blue" with "ue" selected and 'a' typed
            // gives "Bla", and a match "Black" is then shown with "ck" selected.
            const QString typedText = length > 0 ? text.left(start) + typed : text + typed;
            ShowComboDropDown(box);
            const int found = box.findPrefix(typedText);
            if (found < 0) {
                box.setBoxText(typedText);
                box.setSelection(int(typedText.size()), 0);
            } else {
                box.showEntry(found);
                const QString shown = box.boxText();
                box.setSelection(int(typedText.size()), int(shown.size() - typedText.size()));
            }
            return 0;
        }
        box.setSelection(start, 0);
        if (keyAscii == 8) {
            QString t = text;
            if (length > 0)
                t = text.left(start);
            else if (!t.isEmpty())
                t.chop(1);
            box.setBoxText(t);
            box.setSelection(int(t.size()), 0);
            return 0;
        }
        if (keyAscii == 13) {
            box.setSelection(int(text.size()), 0);
            return 13;
        }
        return 0;
    } catch (const std::exception&) {
        return keyAscii;
    }
}

} // namespace oe
