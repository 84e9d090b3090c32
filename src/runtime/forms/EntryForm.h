#pragma once
// The base of the entry screens: a screen that edits one row of one table.
// A selector (or a caller's open procedure) loads the row; the label lblID
// shows its ID and is empty for a row not yet saved; the buttons New, Save,
// Delete (where offered) and Exit act on it.
#include "runtime/forms/Form.h"

#include <QLabel>
#include <QPushButton>
#include <functional>
#include <initializer_list>

class QGridLayout;
class QGroupBox;

namespace oe {

class IdCombo;

class EntryForm : public Form {
    Q_OBJECT
public:
    // The ID lblID shows; 0 while it is empty (a new row).
    qint64 RecordID() const;
    bool isNewRecord() const { return lblID->text().isEmpty(); }

protected:
    explicit EntryForm(QWidget* parent = nullptr);

    // Shows an ID in lblID; 0 empties it.
    void setRecordID(qint64 id);
    // Empties the screen for a new row.
    virtual void ClearForm() = 0;
    // Refills the selector; it is left without a selection.
    virtual void BindSelector() = 0;
    // Where the focus goes after a delete or a save that resets the screen.
    virtual QWidget* selector() const = 0;
    // Runs once a close of the screen has been accepted.
    virtual void Form_Unload() {}

    // New: no entry selected in the selector, the screen emptied, the focus
    // in `first`.
    void NewRecord(QWidget* first);

    // After a delete or a save that resets the screen: emptied, the selector
    // refilled (without a selection) and given the focus.
    void ResetScreen();

    // The usual Delete: with no row shown only ClearForm; otherwise a Yes/No
    // question ("Delete Confirmation"); then remove(id), which answers false
    // when the row is in use (inUseText is shown, titled "Cannot Delete", and
    // the screen keeps the row); after a delete the screen is emptied, the
    // selector refilled and focused.
    void DeleteRecord(const QString& question, const QString& inUseText, const std::function<bool(qint64)>& remove);

    // Empties text boxes (text and multi-line), takes the selection off
    // lists and unticks check boxes, each running its own change handler.
    static void ClearInputs(std::initializer_list<QWidget*> inputs);

    // The layout of the simple entry screens: the caption and the record's
    // type-ahead combo (named selectorName) on the first row, below them a
    // framed grid for the fields, and the buttons in a row at the bottom
    // (placeButtons).
    struct SimpleLayout {
        IdCombo* selector;
        QGroupBox* frame;
        QGridLayout* fields;
    };
    SimpleLayout simpleLayout(const char* selectorName, const QString& selectCaption, const QString& frameCaption);
    void placeButtons(std::initializer_list<QPushButton*> buttons);

    void closeEvent(QCloseEvent* e) override;

    QLabel* lblID;

private:
    QGridLayout* simpleTop_ = nullptr;
};

} // namespace oe
