#pragma once

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrun {

// The stand-in CJK font sets kana at full width where the templates' font set
// them narrower, so a text that filled its control there can overflow it
// here. These narrow the control's font just enough for its text to fit.

// Labels, check boxes and radios: their text is fixed once built.
void CondenseToFit(QLabel& label);
void CondenseToFit(QAbstractButton& button);
// Push buttons: their text stands between the style's button margins.
void CondensePushButtonToFit(QPushButton& button);
// The stand-in font's line is taller than the templates' fields; centred in
// a field, as QLineEdit centres it, its descenders (g, p, /) fall under the
// field's bottom. This raises the text, as far as the room above its tallest
// glyphs allows, until they clear it.
void KeepTextInsideField(QLineEdit& edit);
// Read-only edits show texts the program sets, such as the status texts;
// the font follows every change of text.
void KeepCondensedToFit(QLineEdit& edit);

} // namespace kestrun
