/*
 * Qt widgets adapted to the screens' event model, each raising Click, Change, KeyPress or DblClick
 * under fixed rules. Key presses pass through screenKey, which offers them to the screen's dialog
 * keys and then to the KeyPress handler, which may swallow or change the character. Combo boxes
 * then apply type-ahead or auto-complete before Qt's default handling. Changes made by code are
 * kept quiet with QSignalBlocker or ListBox's byCode_ flag, and the methods that change a
 * selection raise Click themselves.
 */
#include "runtime/forms/Controls.h"

#include "runtime/Format.h"
#include "runtime/SharedProcs.h"
#include "runtime/forms/Form.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>

namespace oe {

void SetPhoneMask(QLineEdit* box) { box->setInputMask(QStringLiteral("(999) 999-9999;_")); }

// A masked box's text still holds the mask's separators when nothing was typed, so text without a
// digit counts as empty.
QString MaskedText(const QLineEdit* box)
{
    for (QChar c : box->text())
        if (c.isDigit())
            return box->text();
    return {};
}

// Maps a key to a character code: Enter 13, Backspace 8, Escape 27, Tab 0 so it keeps its focus
// move, DEL refused, and Ctrl+C 3.
int KeyAsciiOf(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0;
    default: break;
    }
    const QString t = e->text();
    if (t.size() == 1 && t[0].unicode() != 127)
        return t[0].unicode();
    // Ctrl and a letter, on platforms that give no text for it.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return e->key() - Qt::Key_A + 1;
    return 0;
}

namespace {
// Hands a key press to the screen first: its default and cancel buttons,
// then the control's KeyPress for a character key. Answers the event the
// control goes on with: the original, a changed one (kept in `changed`), or
// none when the key was taken or swallowed.
template <class Emit>
QKeyEvent* screenKey(QWidget* control, QKeyEvent* e, std::unique_ptr<QKeyEvent>& changed, Emit emitKeyPress)
{
    if (Form::DialogKey(control, e))
        return nullptr;
    const int original = KeyAsciiOf(e);
    // Keys with no character code skip the KeyPress handler and go on unchanged.
    if (original == 0)
        return e;
    int key = original;
    emitKeyPress(key);
    if (key == 0)
        return nullptr;
    if (key == original)
        return e;
    // The handler changed the character.
    int qtKey = Qt::Key_unknown;
    // Qt's key codes for letters are the upper-case code points, so 'a' gives Qt::Key_A while the
    // event's text keeps 'a'; characters above 126 that are not letters keep Key_unknown and
    // depend on the text.
    QString text{QChar(char16_t(key))};
    if (key == 13)
        qtKey = Qt::Key_Return, text = QStringLiteral("\r");
    else if (key == 8)
        qtKey = Qt::Key_Backspace;
    else if (key == 27)
        qtKey = Qt::Key_Escape;
    else if (QChar(char16_t(key)).isLetter())
        qtKey = QChar(char16_t(key)).toUpper().unicode();
    else if (key >= 32 && key < 127)
        qtKey = key;
    // The new event lives in the caller's unique_ptr until the caller's handling is done.
    changed = std::make_unique<QKeyEvent>(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    return changed.get();
}
} // namespace

// ------------------------------------------------------------------ TextBox

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    // QLineEdit tells of a change only when the text really changes. The
    // box takes the new text before any Change handler reads it.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        // textWritten runs before Change, so a MaskedBox has updated its typed text by the time
        // the handler reads it.
        textWritten(t);
        emit Change();
    });
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    std::unique_ptr<QKeyEvent> changed;
    // A null event means the screen or the handler took the key, and QLineEdit never sees it.
    if (QKeyEvent* ev = screenKey(this, e, changed, [this](int& k) { emit KeyPress(k); }))
        QLineEdit::keyPressEvent(ev);
}

void TextBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (selectAllOnFocus_) {
        selectAll();
        // The flag lasts until the event loop next runs, which covers the mouse press that gave
        // the focus.
        justFocused_ = true;
        // A click that gave the focus would otherwise place the caret.
        QTimer::singleShot(0, this, [this] { justFocused_ = false; });
    }
}

void TextBox::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    // Selects all again after QLineEdit's own press handling has placed the caret.
    if (selectAllOnFocus_ && justFocused_)
        selectAll();
}

// ------------------------------------------------------------------ MaskedBox, MoneyBox

MaskedBox::MaskedBox(QWidget* parent) : TextBox(parent) {}

void MaskedBox::textWritten(const QString& t)
{
    // Typing, or text set by code, changes the typed text; what the box
    // shows follows it unless the box is being edited.
    typed_ = t;
    // refresh blocks signals, so showing the formatted text raises no textChanged that would
    // overwrite typed_ with it.
    refresh();
}

void MaskedBox::setFormat(const QString& mask)
{
    format_ = mask;
    refresh();
}

QString MaskedBox::display() const { return format_.isEmpty() ? typed_ : Format(QVariant(typed_), format_); }

void MaskedBox::refresh()
{
    const QString shown = editing_ ? typed_ : display();
    // setText moves the caret to the end and drops the selection, so it is skipped when the right
    // text is already shown.
    if (QLineEdit::text() == shown)
        return;
    // Showing is no change of the text.
    const QSignalBlocker quiet(this);
    QLineEdit::setText(shown);
}

void MaskedBox::focusInEvent(QFocusEvent* e)
{
    // A context menu of the box takes the focus for a moment only.
    if (e->reason() != Qt::PopupFocusReason) {
        // The box switches to the typed text before TextBox selects all, so the selection covers
        // what the user edits.
        editing_ = true;
        refresh();
    }
    TextBox::focusInEvent(e);
}

void MaskedBox::focusOutEvent(QFocusEvent* e)
{
    if (e->reason() != Qt::PopupFocusReason) {
        editing_ = false;
        refresh();
    }
    TextBox::focusOutEvent(e);
}

void MaskedBox::keyPressEvent(QKeyEvent* e)
{
    // A key reaching a box that shows formatted text switches it to the typed text first, so the
    // key edits that text.
    if (!editing_) {
        editing_ = true;
        refresh();
    }
    TextBox::keyPressEvent(e);
}

MoneyBox::MoneyBox(QWidget* parent) : MaskedBox(parent)
{
    setAlignment(Qt::AlignRight);
    setFormat(QStringLiteral("$#,##0.00;($#,##0.00)"));
}

// Only a format that contains '%' lets a trailing '%' in the text mean a percentage.
bool MoneyBox::percentText() const { return format().contains(u'%') && Text().trimmed().endsWith(u'%'); }

double MoneyBox::value() const
{
    const QString t = Text().trimmed();
    return percentText() ? ToDouble(t.chopped(1)) / 100.0 : ToDouble(t);
}

void MoneyBox::setValue(double v) { setText(CStr(v)); }

QString MoneyBox::display() const
{
    const QString t = Text().trimmed();
    // Text that is not a number is shown as typed rather than formatted.
    if (!IsNumeric(percentText() ? t.chopped(1) : t))
        return Text();
    return Format(value(), format());
}

// ------------------------------------------------------------------ ComboBox

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // Text typed into an editable box never becomes an entry of its list.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    // The size follows the entries, also those added after the box is
    // shown (the screens fill their lists once they stand).
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A pick by the user, the same entry again included.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { emit Click(); });
    connect(this, &QComboBox::editTextChanged, this, &ComboBox::noteEditText);
}

int ComboBox::widestWidth() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The cap is kWidestText average characters, made into a full box width by the style's frame
    // and arrow.
    const QSize text(kWidestText * fontMetrics().averageCharWidth(), fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, this).width();
}

QSize ComboBox::sizeHint() const
{
    QSize s = QComboBox::sizeHint();
    // Qt's hint grows with the longest entry; the width stops at the cap.
    s.setWidth(std::min(s.width(), widestWidth()));
    return s;
}

QSize ComboBox::minimumSizeHint() const
{
    // Qt's own minimum is worked out once and kept, from the entries of
    // that moment (often none yet).
    return {sizeHint().width(), QComboBox::minimumSizeHint().height()};
}

// showEntry and setBoxText call this directly while their signals are blocked; comparing with
// lastText_ keeps Change to one per real change of text.
void ComboBox::noteEditText(const QString& t)
{
    if (t != lastText_) {
        lastText_ = t;
        emit Change();
    }
}

void ComboBox::AddItem(const QString& text)
{
    // Adding to an empty non-editable list makes Qt select the new entry, and adding may replace
    // an editable box's text. Both are put back, with signals blocked so nothing is raised.
    const QSignalBlocker block(this);
    const int before = currentIndex();
    const QString editText = isEditable() ? currentText() : QString();
    addItem(text);
    if (before < 0)
        setCurrentIndex(-1);
    if (isEditable())
        setEditText(editText);
}

void ComboBox::Clear()
{
    {
        const QSignalBlocker block(this);
        clear();
    }
    // lastText_ is cleared along with the list, so the next noteEditText compares against empty
    // text.
    if (isEditable() && !lastText_.isEmpty()) {
        lastText_.clear();
        emit Change();
    }
}

bool ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        return false;
    const int before = currentIndex();
    setCurrentIndex(index);
    // Click is raised for any index set, the same one included, except for going from no selection
    // to no selection.
    if (index >= 0 || before >= 0)
        emit Click();
    return true;
}

QString ComboBox::Text() const { return isEditable() ? currentText() : (currentIndex() < 0 ? QString() : currentText()); }

bool ComboBox::setText(const QString& text)
{
    if (isEditable()) {
        setEditText(text);
        return true;
    }
    // MatchFixedString compares whole texts and ignores letter case; no match clears the selection
    // and answers false.
    const int i = findText(text, Qt::MatchFixedString);
    if (i < 0) {
        setListIndex(-1);
        return false;
    }
    return setListIndex(i);
}

int ComboBox::findPrefix(const QString& prefix) const
{
    for (int i = 0; i < count(); ++i)
        if (itemText(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    return -1;
}

void ComboBox::selectEntry(int index) { setListIndex(index); }

void ComboBox::showEntry(int index)
{
    {
        const QSignalBlocker quiet(this);
        // Signals are blocked so no Click handling runs; the text change is still reported through
        // noteEditText.
        setCurrentIndex(index);
    }
    noteEditText(currentText());
}

void ComboBox::setBoxText(const QString& t)
{
    // A text that differs from the selected entry deselects it quietly, so the list never keeps an
    // entry whose text the box no longer shows.
    if (currentIndex() >= 0 && itemText(currentIndex()) != t) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(-1);
    }
    setEditText(t);
    noteEditText(currentText());
}

int ComboBox::selStart() const
{
    if (!lineEdit())
        return 0;
    // Without a selection the caret's place counts as the start; a non-editable box has no line
    // edit and answers 0.
    return lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
}

int ComboBox::selLength() const
{
    return lineEdit() ? int(lineEdit()->selectedText().size()) : 0;
}

void ComboBox::setSelection(int start, int length)
{
    if (!lineEdit())
        return;
    if (length > 0)
        lineEdit()->setSelection(start, length);
    else {
        lineEdit()->deselect();
        lineEdit()->setCursorPosition(start);
    }
}

void ComboBox::showDropDown()
{
    if (!view()->isVisible() && isVisible())
        showPopup();
}

void ComboBox::keyPressEvent(QKeyEvent* e)
{
    std::unique_ptr<QKeyEvent> changed;
    QKeyEvent* ev = screenKey(this, e, changed, [this](int& k) { emit KeyPress(k); });
    if (!ev)
        return;
    const int key = KeyAsciiOf(ev);
    // Type-ahead serves only non-editable boxes and always zeroes the key, so a character key
    // never reaches Qt's own handling there.
    if (key != 0 && typeAhead_ && !isEditable()) {
        int k = key;
        ComboTypeAhead(*this, k);
        if (k == 0)
            return;
    }
    // Auto-complete answers 13 for Enter, or the unchanged key when the box failed; those go on to
    // Qt.
    if (key != 0 && autoComplete_ && isEditable()) {
        const int k = AutoCompleteCombo(*this, key);
        if (k == 0)
            return;
    }
    QComboBox::keyPressEvent(ev);
}

// ------------------------------------------------------------------ IdCombo

void IdCombo::AddItem(const QString& text, qint64 id)
{
    ComboBox::AddItem(text);
    setItemData(count() - 1, id);
}

qint64 IdCombo::ItemID(int index) const
{
    if (index < 0 || index >= count())
        return 0;
    return itemData(index).toLongLong();
}

bool IdCombo::SelectID(qint64 id)
{
    // The first entry with the ID is selected; if none has it, the selection is cleared and Click
    // is raised when something was selected.
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toLongLong() == id)
            return setListIndex(i);
    setListIndex(-1);
    return false;
}

// ------------------------------------------------------------------ ListBox

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        // In single selection the current row drives Click, in multi selection the selection does;
        // byCode_ silences both during changes made by code.
        if (!byCode_ && selectionMode() == QAbstractItemView::SingleSelection)
            emit Click();
    });
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!byCode_ && selectionMode() != QAbstractItemView::SingleSelection)
            emit Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
    // Entries added or removed change the size the list asks for.
    const auto resized = [this] {
        // -1 marks the cached widest width as stale, so the next sizeHint measures again.
        widest_ = -1;
        updateGeometry();
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, resized);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, resized);
    connect(model(), &QAbstractItemModel::modelReset, this, resized);
    connect(model(), &QAbstractItemModel::dataChanged, this, resized);
}

QSize ListBox::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    // Entries are measured only after a change has cleared the cache, since each text has to be
    // measured.
    if (widest_ < 0) {
        widest_ = 0;
        for (int i = 0; i < count(); ++i)
            widest_ = std::max(widest_, fm.horizontalAdvance(item(i)->text()));
    }
    const int cap = kWidestText * fm.averageCharWidth();
    const int rows = std::clamp(count(), 1, kListRows);
    const int rowHeight = count() > 0 ? std::max(sizeHintForRow(0), fm.height()) : fm.height() + 2;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The item's own margins, as the item delegate draws them.
    const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    int width = std::min(widest_, cap) + padding + 2 * frameWidth();
    int height = rows * rowHeight + 2 * frameWidth();
    // Room is added for a vertical scroll bar when there are more entries than rows shown, and for
    // a horizontal one when the widest text passes the cap.
    if (count() > kListRows)
        width += scrollBar;
    if (widest_ > cap)
        height += scrollBar;
    return {width, height};
}

QSize ListBox::minimumSizeHint() const { return sizeHint(); }

void ListBox::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        widest_ = -1;
    QListWidget::changeEvent(e);
}

void ListBox::AddItem(const QString& text)
{
    // byCode_ keeps any signal raised by the addition from turning into Click.
    byCode_ = true;
    addItem(text);
    byCode_ = false;
}

void ListBox::Clear()
{
    byCode_ = true;
    clear();
    byCode_ = false;
}

QString ListBox::List(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

bool ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        return false;
    const int before = currentRow();
    byCode_ = true;
    // clearSelection also removes rows selected in multi selection; Click is raised once for the
    // whole change, after byCode_ is reset.
    if (index < 0) {
        setCurrentRow(-1);
        clearSelection();
    } else {
        setCurrentRow(index);
    }
    byCode_ = false;
    if (index >= 0 || before >= 0)
        emit Click();
    return true;
}

QString ListBox::Text() const { return List(currentRow()); }

void ListBox::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && it->isSelected();
}

void ListBox::setSelected(int index, bool on)
{
    QListWidgetItem* it = item(index);
    // Setting an entry to the state it already has raises no Click.
    if (!it || it->isSelected() == on)
        return;
    byCode_ = true;
    it->setSelected(on);
    byCode_ = false;
    emit Click();
}

void IdList::AddItem(const QString& text, qint64 id)
{
    ListBox::AddItem(text);
    item(count() - 1)->setData(Qt::UserRole, id);
}

qint64 IdList::ItemID(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->data(Qt::UserRole).toLongLong() : 0;
}

bool IdList::SelectID(qint64 id)
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(Qt::UserRole).toLongLong() == id)
            return setListIndex(i);
    setListIndex(-1);
    return false;
}

// ------------------------------------------------------------------ check, option, date

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent)
{
    // toggled fires for changes by code as well as by the user, so either one raises Click.
    connect(this, &QAbstractButton::toggled, this, [this] { emit Click(); });
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : CheckBox(parent) { setText(caption); }

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent)
{
    // clicked fires only for the user; setValue raises Click itself, even when the button was
    // already on.
    connect(this, &QAbstractButton::clicked, this, [this] { emit Click(); });
}

OptionButton::OptionButton(const QString& caption, QWidget* parent) : OptionButton(parent) { setText(caption); }

void OptionButton::setValue(bool on)
{
    if (on) {
        setChecked(true);
        emit Click();
        return;
    }
    const bool exclusive = autoExclusive();
    // An auto-exclusive button cannot be unchecked directly, so exclusivity is turned off for the
    // moment and then restored; no Click is raised.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("M/d/yyyy"));
    // dateChanged fires for dates set by code too, so those also raise Change.
    connect(this, &QDateEdit::dateChanged, this, [this] { emit Change(); });
}

} // namespace oe
