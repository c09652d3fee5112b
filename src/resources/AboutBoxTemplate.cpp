/*
 * Lays out the about box as constant data: the program icon, one line of text with the name and
 * version, and a default OK button.
 */
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

const ControlTemplate kControls[] = {
    {id::MainFrame, ControlKind::Icon, "", 14, 14, 21, 20},
    {id::Static, ControlKind::Text, "Kestrun Version 3.5.2", 42, 14, 114, 8},
    {id::Ok, ControlKind::DefaultPushButton, "OK", 113, 41, 50, 14, GroupStart},
};

const DialogTemplate kTemplate{
    id::AboutDialog, "バージョン情報 Kestrun", 170, 62, "MS UI Gothic", 9, kControls,
};

} // namespace

const DialogTemplate& AboutBoxTemplate()
{
    return kTemplate;
}

} // namespace kestrun
