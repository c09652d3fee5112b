/*
 * Lays out the draw table window as constant data: four labelled lists of equal size, one for each
 * digit position, in two rows of two.
 */
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

// Each list is 186 by 150. The second column starts at 6 + 186 + 6 = 198, the second row at 18 +
// 150 + 18 = 186.
const ControlTemplate kControls[] = {
    {id::Static, ControlKind::Text, "千の位：", 6, 6, 24, 8},
    {id::drawTable::ThousandsList, ControlKind::ListView, "", 6, 18, 186, 150},
    {id::Static, ControlKind::Text, "百の位：", 198, 6, 24, 8},
    {id::drawTable::HundredsList, ControlKind::ListView, "", 198, 18, 186, 150},
    {id::Static, ControlKind::Text, "十の位：", 6, 174, 24, 8},
    {id::drawTable::TensList, ControlKind::ListView, "", 6, 186, 186, 150},
    {id::Static, ControlKind::Text, "一の位：", 198, 174, 24, 8},
    {id::drawTable::OnesList, ControlKind::ListView, "", 198, 186, 186, 150},
};

const DialogTemplate kTemplate{
    id::DrawTableDialog, "出目表", 390, 341, "MS UI Gothic", 9, kControls,
};

} // namespace

const DialogTemplate& DrawTableDialogTemplate()
{
    return kTemplate;
}

} // namespace kestrun
