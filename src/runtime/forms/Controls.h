#pragma once
// The controls of the screens, with the event behaviour the screens'
// procedures rely on:
//
//   - a list filled by code selects nothing;
//   - a selection set by code (ListIndex, Text, an ID) runs Click exactly as
//     a pick with the mouse does, the same entry again included;
//   - a check box set by code runs Click when its value changes; an option
//     set to true by code runs Click; a date set by code runs Change when the
//     date changes;
//   - a text set by code runs Change only when the text changes (typing
//     runs it for every change);
//   - KeyPress sees characters only (Enter 13, Backspace 8, Escape 27
//     included) and may swallow the key (set it to 0) or change it;
//   - IdCombo and IdList keep an ID beside each entry; selecting an ID the
//     list does not hold selects nothing and answers false (the one policy
//     for a missing ID);
//   - SelectAllOnFocus selects the whole text when the box gets the focus.
//
// Connect handlers to the signals directly (KeyPress passes the key by
// reference).
#include "runtime/TypeAhead.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace oe {

// The longest entry a combo or list box is sized to show whole, in
// average characters, and the rows a list box shows without scrolling.
constexpr int kWidestText = 40;
constexpr int kListRows = 8;

// The character code of a key press as the screens see it; 0 for keys
// that are no character (arrows, function keys, Tab).
int KeyAsciiOf(const QKeyEvent* e);

// The text of a box with an input mask such as "(###) ###-####"; empty
// when no digit was typed.
QString MaskedText(const QLineEdit* box);
// Gives a box the phone number mask "(###) ###-####".
void SetPhoneMask(QLineEdit* box);

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    void setSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }
    bool selectAllOnFocus() const { return selectAllOnFocus_; }

signals:
    // Every change of the text, typed or set by code.
    void Change();
    void KeyPress(int& keyAscii);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    // Takes a new text (typed or set by code) before Change is raised.
    virtual void textWritten(const QString&) {}

private:
    bool selectAllOnFocus_ = false;
    bool justFocused_ = false;
};

// A box with a display format. Its text is what the user typed (or what
// code set): while the box has the focus it shows that text to edit;
// otherwise it shows it through the format, as Format does ("5551234567"
// under "(###) ###-####" shows "(555) 123-4567"; text that is no number
// shows as it is). The format never changes the text itself.
class MaskedBox : public TextBox {
    Q_OBJECT
public:
    explicit MaskedBox(QWidget* parent = nullptr);
    void setFormat(const QString& mask);
    QString format() const { return format_; }
    // The text as typed, whatever the box shows. text() answers the same
    // through a MaskedBox or MoneyBox, so a screen never reads the shown
    // "$12.50" where it meant the typed "12.5"; showText() is what is shown.
    QString Text() const { return typed_; }
    QString text() const { return typed_; }
    QString showText() const { return QLineEdit::text(); }

protected:
    // What the box shows while it does not have the focus.
    virtual QString display() const;
    void textWritten(const QString& t) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // A key typed into the box edits the typed text, even where no focus
    // event came first (the box was given keys directly).
    void keyPressEvent(QKeyEvent* e) override;
    // Shows the typed text or its display, as the focus has it.
    void refresh();

private:
    QString format_;
    QString typed_;
    bool editing_ = false;
};

// A masked number box ("$#,##0.00;($#,##0.00)" unless told otherwise). The
// number is always read from the text, never from what the format shows,
// so a format never rounds it: 0.0725 under "0.0%" shows "7.3%" and stays
// 0.0725.
class MoneyBox : public MaskedBox {
    Q_OBJECT
public:
    explicit MoneyBox(QWidget* parent = nullptr);
    // The number the text spells: "1234.5", "$1,234.50", "(5.00)"; with a
    // percent format a text ending in "%" is a percentage ("6.25%" is
    // 0.0625). Other text is 0.
    double value() const;
    // Sets the text to the number's plain form (0.0725 becomes "0.0725").
    void setValue(double v);

protected:
    QString display() const override;

private:
    // The text ends in "%" under a percent format.
    bool percentText() const;
};

// A combo box. A drop-down list unless made editable; with type-ahead, its
// character keys go to ComboTypeAhead (after KeyPress, when not swallowed);
// an editable one with auto-complete sends them to AutoCompleteCombo.
class ComboBox : public QComboBox, public AutoCompleteBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    // Adds an entry; the selection does not change (an empty list stays
    // without a selection).
    void AddItem(const QString& text);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    int ListIndex() const { return currentIndex(); }
    // Selects an entry (or none with -1) and runs Click; an index outside
    // the list selects nothing and answers false.
    bool setListIndex(int index);
    QString Text() const;
    // A drop-down list selects the entry with that text (letter case
    // ignored) and runs Click; text it does not hold selects nothing and
    // answers false. An editable box takes the text (Change runs when it
    // differs).
    bool setText(const QString& text);
    void setTypeAhead(bool on) { typeAhead_ = on; }
    void setAutoComplete(bool on) { autoComplete_ = on; }

    // Wide enough for the longest entry (up to kWidestText characters),
    // entries added after the box is shown included: a layout never makes
    // the box narrower than that.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // AutoCompleteBox / TypeAheadList
    int findPrefix(const QString& prefix) const override;
    void selectEntry(int index) override;
    QString boxText() const override { return Text(); }
    void setBoxText(const QString& t) override;
    void showEntry(int index) override;
    int selStart() const override;
    int selLength() const override;
    void setSelection(int start, int length) override;
    void showDropDown() override;

signals:
    void Click();
    void Change();
    void KeyPress(int& keyAscii);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool typeAhead_ = false;
    bool autoComplete_ = false;
    QString lastText_;
    // The box's width with kWidestText characters of text.
    int widestWidth() const;
    // Runs Change when the edited text differs from the last one seen.
    void noteEditText(const QString& t);
};

// A combo box whose entries carry IDs.
class IdCombo : public ComboBox {
    Q_OBJECT
public:
    using ComboBox::ComboBox;
    void AddItem(const QString& text, qint64 id);
    qint64 ItemID(int index) const;
    // The ID of the selected entry; 0 when none is selected.
    qint64 SelectedID() const { return ItemID(currentIndex()); }
    // Selects the entry with the ID and runs Click; an ID the list lacks
    // selects nothing (running Click if that changes the selection) and
    // answers false.
    bool SelectID(qint64 id);
};

// A list box.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    // Wide enough for the longest entry (up to kWidestText characters) and
    // tall enough for every entry up to kListRows of them: a layout never
    // makes the list smaller than that.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void AddItem(const QString& text);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const;
    int ListIndex() const { return currentRow(); }
    bool setListIndex(int index);
    QString Text() const;
    // Multi-select lists: each entry's mark.
    void setMultiSelect(bool on);
    bool Selected(int index) const;
    void setSelected(int index, bool on);

signals:
    void Click();
    void DblClick();

protected:
    void changeEvent(QEvent* e) override;

private:
    bool byCode_ = false;
    // The widest entry's text, measured once after each change of the
    // entries; -1 until measured.
    mutable int widest_ = -1;
};

class IdList : public ListBox {
    Q_OBJECT
public:
    using ListBox::ListBox;
    void AddItem(const QString& text, qint64 id);
    qint64 ItemID(int index) const;
    qint64 SelectedID() const { return ItemID(currentRow()); }
    bool SelectID(qint64 id);
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);
    // 1 ticked, 0 not.
    int Value() const { return isChecked() ? 1 : 0; }
    void setValue(int v) { setChecked(v != 0); }

signals:
    // A tick or untick by the user or by code.
    void Click();
};

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);
    explicit OptionButton(const QString& caption, QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    // True selects the option and runs Click (also when it was selected).
    void setValue(bool on);

signals:
    void Click();
};

class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
    QDate Value() const { return date(); }
    void setValue(const QDate& d) { setDate(d); }

signals:
    // The date changed, by the user or by code.
    void Change();
};

} // namespace oe
