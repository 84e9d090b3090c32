#pragma once
// What the ticket generators ask and say alike: the question before a
// reopened batch is voided and written anew, the refusal when another
// station regenerated it first, and Remove Row.
#include <QString>

#include <initializer_list>

class QBoxLayout;
class QWidget;

namespace oe {

class Grid;
class GridView;

// True for a new batch (no batch ID), or when the user answers Yes to the
// question (titled "Void Confirmation") for a reopened one.
bool RegenerationConfirmed(const QString& masterId, const QString& question);
// Tells the user that the reopened `what` ("batch", "recut") was already
// regenerated at another workstation.
void ShowRegeneratedElsewhere(const QString& what);
// Removes the grid's current data row after a Yes to "Delete
// Confirmation"; without one says "No Item selected.". True when removed.
bool RemoveSelectedRow(Grid& grid);
// Adds the row of buttons, left to right, and below it the batch grid
// "vsfgItems" taking the rest of the height; answers the grid.
GridView* AddButtonsAndGrid(QBoxLayout* layout, QWidget* parent, std::initializer_list<QWidget*> buttons);

} // namespace oe
