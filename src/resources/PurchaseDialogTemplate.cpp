/*
 * Lays out the small form for adding a purchase, one labelled row per value, and returns it as a
 * single read-only template. The template is built on the first call and lives until the program
 * ends, so callers may keep the reference.
 */
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

namespace pu = id::purchase;
using enum ControlKind;

// Rows are 18 units apart, with each edit 2 units above its label: 24 and 22, then 42 and 40.
// LinesText and CostText start empty and have their own identifiers so that they can be filled at
// run time.
constexpr auto kControls = std::to_array<ControlTemplate>({
    {pu::LinesText, Text, "", 7, 7, 186, 8},
    {id::Static, Text, "最初の開催回：第", 7, 24, 70, 8},
    {pu::FirstDrawEdit, Edit, "", 80, 22, 48, 12, DigitsOnly | RightAligned},
    {id::Static, Text, "回", 131, 24, 12, 8},
    {id::Static, Text, "継続回数：", 7, 42, 70, 8},
    {pu::DrawsEdit, Edit, "", 80, 40, 40, 12, DigitsOnly | RightAligned},
    {pu::DrawsUpDown, UpDown, "", 120, 40, 8, 12},
    {id::Static, Text, "回", 131, 42, 12, 8},
    {id::Static, Text, "口数：", 7, 60, 70, 8},
    {pu::UnitsEdit, Edit, "", 80, 58, 40, 12, DigitsOnly | RightAligned},
    {pu::UnitsUpDown, UpDown, "", 120, 58, 8, 12},
    {id::Static, Text, "口", 131, 60, 12, 8},
    {id::Static, Text, "メモ：", 7, 78, 70, 8},
    {pu::NoteEdit, Edit, "", 80, 76, 113, 12},
    {pu::CostText, Text, "", 7, 96, 186, 8},
    {id::Ok, DefaultPushButton, "OK", 89, 114, 50, 14},
    {id::Cancel, PushButton, "キャンセル", 143, 114, 50, 14},
});

} // namespace

const DialogTemplate& PurchaseDialogTemplate()
{
    static const DialogTemplate dialog{
        id::PurchaseDialog, "購入記録に追加", 200, 134, "MS UI Gothic", 9, kControls,
    };
    return dialog;
}

} // namespace kestrun
