#pragma once
// The parts the scan windows share: the scan box that acts on Enter, and
// the result box with its text, font size and background.
#include "runtime/Grid.h"
#include "runtime/forms/Controls.h"

#include <QPlainTextEdit>
#include <functional>

namespace oe {

// Enter in the box with text hands the text to scan; Enter in an empty box
// does nothing. The key goes no further.
void OnScanEnter(TextBox* box, std::function<void(const QString&)> scan);

// A read-only result box that never takes the focus.
QPlainTextEdit* NewResultBox(QWidget* parent, int minWidth, int minHeight);

// The box shows the lines (line feeds between them) at the font size on
// the background colour.
void ShowScanResult(QPlainTextEdit* box, const QString& text, int points, VbColor background);

} // namespace oe
