/*
 * Both helpers decode Shift-JIS and call the virtual ShowMessage(), so a fake prompter receives
 * these messages too.
 */
#include "platform/Prompter.h"

#include "platform/SjisText.h"

namespace kestrun {

void Prompter::Warn(QWidget* parent, const std::string& sjisText)
{
    ShowMessage(parent, FromSjis(sjisText), MessageIcon::Warning);
}

void Prompter::Inform(QWidget* parent, const std::string& sjisText)
{
    ShowMessage(parent, FromSjis(sjisText), MessageIcon::Information);
}

} // namespace kestrun
