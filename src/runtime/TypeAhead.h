#pragma once
// Searching a combo box's list from the keyboard.
//
// ComboTypeAhead: the first letters typed select the first entry that
// begins with them; a pause of KeyPressDelay seconds or more, or a key in
// another combo box, starts a new search. One search state serves every
// combo box of the program.
//
// AutoCompleteCombo: an editable combo box completes the typed text from its
// list and selects the completed tail, so the next letter replaces it.
#include <QString>

namespace oe {

// What the type-ahead needs of a combo box.
class TypeAheadList {
public:
    virtual ~TypeAheadList() = default;
    // The first entry that begins with the text, letter case ignored; -1
    // when none does.
    virtual int findPrefix(const QString& prefix) const = 0;
    // Selects an entry through the box's own selection, so its click
    // handling runs as for a pick with the mouse.
    virtual void selectEntry(int index) = 0;
};

// What the auto-complete needs of an editable combo box.
class AutoCompleteBox : public TypeAheadList {
public:
    virtual QString boxText() const = 0;
    // Sets the text; the list selects nothing unless the text is the
    // selected entry's.
    virtual void setBoxText(const QString& text) = 0;
    // Selects an entry of the list and shows its text in the box, without
    // the box's click handling.
    virtual void showEntry(int index) = 0;
    virtual int selStart() const = 0;
    virtual int selLength() const = 0;
    virtual void setSelection(int start, int length) = 0;
    // Opens the drop-down list.
    virtual void showDropDown() = 0;
};

// Handles one key of a type-ahead combo box; always sets the key to 0.
void ComboTypeAhead(TypeAheadList& combo, int& keyAscii);

// Handles one key of an auto-complete box; answers the key the caller
// keeps: 0 to swallow it, 13 for Enter, or the key unchanged when the box
// failed.
int AutoCompleteCombo(AutoCompleteBox& box, int keyAscii);

void ShowComboDropDown(AutoCompleteBox& box);

// The shared search state (tests).
struct TypeAheadState {
    double LastKeyTime = 0;  // seconds since midnight
    QString Buffer;
    const void* LastHwnd = nullptr;
};
const TypeAheadState& CurrentTypeAheadState();
void ResetTypeAheadState();

} // namespace oe
