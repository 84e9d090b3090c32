#pragma once

namespace oe {
// The label editors, the label and tag dialogs and the credit decision
// import.
void RegisterDocumentsLabelActions();
} // namespace oe
