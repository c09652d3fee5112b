/*
 * Describes the print settings dialog as one fixed control table, wrapped in a template that is
 * handed out by reference. Control ids are unique only within a window: LandscapeRadio is 1054, as
 * is ResultDisplayRadio on the main form. The orientation follows the order of the radios in the
 * table and not their ids, since portrait (1056) comes before landscape (1054).
 */
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

using namespace id::printSetting;

// For the two offsets, which may be negative: DigitsOnly is left out so that a minus sign can be
// typed. They count tenths of a millimetre, so -25 means 2.5 mm to the left or up.
constexpr unsigned kNumberEdit = RightAligned;
// The multiple and continuation counts have no sign, so these fields take digits only.
constexpr unsigned kCountEdit = DigitsOnly | RightAligned;

// The radio group lists "縦" first: its index is the orientation.
const ControlTemplate kControls[] = {
    {id::Static, ControlKind::GroupBox, "マークシートの向き", 7, 7, 246, 30},
    {PortraitRadio, ControlKind::RadioButton, "縦", 18, 20, 40, 10, GroupStart},
    {LandscapeRadio, ControlKind::RadioButton, "横", 70, 20, 40, 10},
    {id::Static, ControlKind::GroupBox, "印刷位置の設定", 7, 42, 246, 64},
    {id::Static, ControlKind::Text, "全体の印刷位置を左右にずらす（0.1mm単位）", 16, 54, 160, 8},
    {id::Static, ControlKind::Text, "（正の値は右へ、負の値は左へ）", 16, 64, 160, 8},
    {OffsetXEdit, ControlKind::Edit, "", 182, 56, 50, 14, kNumberEdit},
    {OffsetXUpDown, ControlKind::UpDown, "", 232, 56, 11, 14},
    {id::Static, ControlKind::Text, "全体の印刷位置を上下にずらす（0.1mm単位）", 16, 80, 160, 8},
    {id::Static, ControlKind::Text, "（正の値は下へ、負の値は上へ）", 16, 90, 160, 8},
    {OffsetYEdit, ControlKind::Edit, "", 182, 82, 50, 14, kNumberEdit},
    {OffsetYUpDown, ControlKind::UpDown, "", 232, 82, 11, 14},
    {id::Static, ControlKind::GroupBox, "印刷オプション", 7, 111, 246, 66},
    {PrintMultipleCheck, ControlKind::CheckBox, "各口数を印刷する", 16, 124, 110, 10},
    {MultipleCountEdit, ControlKind::Edit, "", 130, 122, 30, 14, kCountEdit},
    {MultipleCountUpDown, ControlKind::UpDown, "", 160, 122, 11, 14},
    {PrintContinuationCheck, ControlKind::CheckBox, "継続回数を印刷する", 16, 142, 110, 10},
    {ContinuationCountEdit, ControlKind::Edit, "", 130, 140, 30, 14, kCountEdit},
    {ContinuationCountUpDown, ControlKind::UpDown, "", 160, 140, 11, 14},
    {PrintIndexCheck, ControlKind::CheckBox, "インデックス（ページ番号とパターン番号）を印刷する", 16, 160,
     230, 10},
    {DefaultsButton, ControlKind::PushButton, "デフォルトに戻す", 7, 184, 70, 14, GroupStart},
    {TestPageButton, ControlKind::PushButton, "テスト印刷", 82, 184, 54, 14},
    {id::Ok, ControlKind::DefaultPushButton, "OK", 143, 184, 50, 14},
    {id::Cancel, ControlKind::PushButton, "キャンセル", 203, 184, 50, 14},
};

// Stays below kControls, because objects in one file are initialized from top to bottom.
const DialogTemplate kTemplate{
    id::PrintSettingDialog, "印刷設定", 260, 206, "MS UI Gothic", 9, kControls,
};

} // namespace

// Returns the same object on every call; it belongs to this file and callers only read it.
const DialogTemplate& PrintSettingDialogTemplate()
{
    return kTemplate;
}

} // namespace kestrun
