/*
 * Lays out the filter dialog as constant data. The counts before and after filtering stand at the
 * top, the conditions in a frame below, and then the number of lines each condition removes.
 * Identifiers of id::lineFilter are written without a qualifier, while the shared Static, Ok and
 * Cancel keep theirs.
 */
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

using enum ControlKind;
using namespace id::lineFilter;

// Shared by the edits that take one plain number. ExcludedNumbersEdit does not use it, so
// characters other than digits can be typed between its numbers.
constexpr unsigned kNumberEdit = DigitsOnly | RightAligned;

// A range condition is six entries: check box, low edit, its up-down, the sign between, high edit,
// its up-down. Each up-down must stay directly behind its edit to attach to the right one. Without
// RightAligned they stand beside the edit and not in it, as with the low edit that ends at 100 +
// 30 = 130, where its up-down begins. The three range rows are 18 units apart, at y = 38, 56 and
// 74.
const ControlTemplate kControls[] = {
    {id::Static, Text, "買い目：", 8, 10, 36, 8},
    {LineCountEdit, Edit, "", 46, 8, 36, 12, ReadOnly | RightAligned},
    {id::Static, Text, "口　⇒　フィルター後：", 86, 10, 84, 8},
    {KeptCountEdit, Edit, "", 172, 8, 36, 12, ReadOnly | RightAligned},
    {id::Static, Text, "口", 212, 10, 12, 8},
    {id::Static, GroupBox, "条件", 4, 26, 252, 138},
    {DigitSumCheck, CheckBox, "数字の合計", 10, 38, 84, 12},
    {DigitSumLowEdit, Edit, "", 100, 38, 30, 12, kNumberEdit},
    {DigitSumLowUpDown, UpDown, "", 130, 38, 8, 12},
    {id::Static, Text, "～", 142, 40, 10, 8},
    {DigitSumHighEdit, Edit, "", 154, 38, 30, 12, kNumberEdit},
    {DigitSumHighUpDown, UpDown, "", 184, 38, 8, 12},
    {OddDigitsCheck, CheckBox, "奇数の個数", 10, 56, 84, 12},
    {OddDigitsLowEdit, Edit, "", 100, 56, 30, 12, kNumberEdit},
    {OddDigitsLowUpDown, UpDown, "", 130, 56, 8, 12},
    {id::Static, Text, "～", 142, 58, 10, 8},
    {OddDigitsHighEdit, Edit, "", 154, 56, 30, 12, kNumberEdit},
    {OddDigitsHighUpDown, UpDown, "", 184, 56, 8, 12},
    {HighDigitsCheck, CheckBox, "5以上の数字の個数", 10, 74, 84, 12},
    {HighDigitsLowEdit, Edit, "", 100, 74, 30, 12, kNumberEdit},
    {HighDigitsLowUpDown, UpDown, "", 130, 74, 8, 12},
    {id::Static, Text, "～", 142, 76, 10, 8},
    {HighDigitsHighEdit, Edit, "", 154, 74, 30, 12, kNumberEdit},
    {HighDigitsHighUpDown, UpDown, "", 184, 74, 8, 12},
    {EqualNeighboursCheck, CheckBox, "隣り合う同じ数字（1123など）を除外", 10, 92, 200, 12},
    {RunsCheck, CheckBox, "連番（1234、5987など）を除外", 10, 108, 200, 12},
    {RecentWinnersCheck, CheckBox, "最近の当選数字を除外：直近", 10, 124, 110, 12},
    {RecentDrawsEdit, Edit, "", 124, 124, 36, 12, kNumberEdit},
    {RecentDrawsUpDown, UpDown, "", 160, 124, 8, 12},
    {id::Static, Text, "回", 172, 126, 12, 8},
    {ExcludedNumbersCheck, CheckBox, "次の数字を除外：", 10, 142, 76, 12},
    {ExcludedNumbersEdit, Edit, "", 88, 142, 160, 12},
    {id::Static, Text, "各条件で除外される口数：", 8, 170, 120, 8},
    {RemovalsBox, RichEdit, "", 8, 180, 244, 54, ReadOnly | VerticalScroll},
    {ResetButton, PushButton, "リセット", 8, 242, 50, 14},
    {id::Ok, DefaultPushButton, "適用", 146, 242, 50, 14, GroupStart},
    {id::Cancel, PushButton, "キャンセル", 202, 242, 50, 14},
};

const DialogTemplate kTemplate{
    id::LineFilterDialog, "フィルター", 260, 262, "MS UI Gothic", 9, kControls,
};

} // namespace

const DialogTemplate& LineFilterDialogTemplate()
{
    return kTemplate;
}

} // namespace kestrun
