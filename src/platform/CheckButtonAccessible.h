// CheckButtonAccessible: a check box drawn as a push button, as a screen
// reader should hear it.
#pragma once

class QAbstractButton;

namespace kestrun {

// Makes the checkable push button read as a check box: its role, its
// checked state and a toggle action that clicks it, named by its accessible
// name or else its text.
void ReadAsCheckBox(QAbstractButton& button);

} // namespace kestrun
