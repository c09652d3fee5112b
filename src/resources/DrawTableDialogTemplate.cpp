/*
 * Describes the draw table window: a label and a list per digit position, two by two for ナンバーズ4. A
 * second table of places rearranges the controls into one row for ナンバーズ3.
 */
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

const ControlTemplate kControls[] = {
    {id::drawTable::ThousandsLabel, ControlKind::Text, "千の位：", 6, 6, 24, 8},
    {id::drawTable::ThousandsList, ControlKind::ListView, "", 6, 18, 186, 150},
    {id::drawTable::HundredsLabel, ControlKind::Text, "百の位：", 198, 6, 24, 8},
    {id::drawTable::HundredsList, ControlKind::ListView, "", 198, 18, 186, 150},
    {id::drawTable::TensLabel, ControlKind::Text, "十の位：", 6, 174, 24, 8},
    {id::drawTable::TensList, ControlKind::ListView, "", 6, 186, 186, 150},
    {id::drawTable::OnesLabel, ControlKind::Text, "一の位：", 198, 174, 24, 8},
    {id::drawTable::OnesList, ControlKind::ListView, "", 198, 186, 186, 150},
};

const DialogTemplate kTemplate{
    id::DrawTableDialog, "出目表", 390, 341, "MS UI Gothic", 9, kControls,
};

// ナンバーズ3's three positions stand side by side, each list as tall as
// the two rows of ナンバーズ4's.
constexpr ControlPlace kNumbers3Places[] = {
    {id::drawTable::HundredsLabel, 6, 6, 24, 8}, {id::drawTable::HundredsList, 6, 18, 186, 318},
    {id::drawTable::TensLabel, 198, 6, 24, 8},   {id::drawTable::TensList, 198, 18, 186, 318},
    {id::drawTable::OnesLabel, 390, 6, 24, 8},   {id::drawTable::OnesList, 390, 18, 186, 318},
};

} // namespace

const DialogTemplate& DrawTableDialogTemplate()
{
    return kTemplate;
}

// The lists end at y = 18 + 318 = 336, as the lower row does in the template. The last one reaches
// x = 390 + 186 = 576, past the template's width of 390, so the caller must widen the window. The
// thousands label and list have no entry and must be hidden, or the hundreds pair would cover
// them.
std::span<const ControlPlace> DrawTableNumbers3Places()
{
    return kNumbers3Places;
}

} // namespace kestrun
