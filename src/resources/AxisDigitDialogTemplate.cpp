/*
 * Lays out the dialog that asks for one axis digit per position, as constant data that its
 * accessor returns by reference. Four labelled edits stand side by side above the start and cancel
 * buttons.
 */
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

constexpr unsigned kDigitEdit = DigitsOnly | RightAligned;

// The columns start 44 units apart, at x = 16, 60, 104 and 148, with each label 10 units above its
// edit. Label and edit alternate, so tabbing goes from the thousands to the ones.
const ControlTemplate kControls[] = {
    {id::Static, ControlKind::Text, "軸数字を入力してください。", 12, 8, 176, 8},
    {id::Static, ControlKind::Text, "それぞれの桁ごとに1個ずつ指定してください。", 12, 20, 176, 8},
    {id::Static, ControlKind::Text, "千の位", 16, 38, 32, 8},
    {id::axis::ThousandsEdit, ControlKind::Edit, "", 16, 48, 32, 14, kDigitEdit},
    {id::Static, ControlKind::Text, "百の位", 60, 38, 32, 8},
    {id::axis::HundredsEdit, ControlKind::Edit, "", 60, 48, 32, 14, kDigitEdit},
    {id::Static, ControlKind::Text, "十の位", 104, 38, 32, 8},
    {id::axis::TensEdit, ControlKind::Edit, "", 104, 48, 32, 14, kDigitEdit},
    {id::Static, ControlKind::Text, "一の位", 148, 38, 32, 8},
    {id::axis::OnesEdit, ControlKind::Edit, "", 148, 48, 32, 14, kDigitEdit},
    {id::Ok, ControlKind::DefaultPushButton, "抽出開始", 40, 74, 50, 14, GroupStart},
    {id::Cancel, ControlKind::PushButton, "キャンセル", 110, 74, 50, 14},
};

const DialogTemplate kTemplate{
    id::AxisDigitDialog, "軸数字設定", 200, 98, "MS UI Gothic", 9, kControls,
};

} // namespace

const DialogTemplate& AxisDigitDialogTemplate()
{
    return kTemplate;
}

} // namespace kestrun
