/*
 * Turns the program's own texts into QStrings and hands them to the virtual ShowMessage with its
 * default OK button, ignoring the answer.
 */
#include "platform/Prompter.h"

#include "platform/SjisText.h"

namespace kestrun {

void Prompter::Warn(QWidget* parent, const std::string& sjisText)
{
    ShowMessage(parent, FromSjis(sjisText), MessageIcon::Warning);
}

void Prompter::Warn(QWidget* parent, const Utf8Text& text)
{
    ShowMessage(parent, FromUtf8(text), MessageIcon::Warning);
}

void Prompter::Inform(QWidget* parent, const std::string& sjisText)
{
    ShowMessage(parent, FromSjis(sjisText), MessageIcon::Information);
}

} // namespace kestrun
