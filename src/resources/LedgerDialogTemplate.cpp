/*
 * Describes the purchase ledger window: the notice and the table across the top, the chart below
 * at the left, and the period and game filters, totals and buttons beside it. The controls are a
 * compile-time array in tab order.
 */
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

namespace ld = id::ledger;
using enum ControlKind;

constexpr auto kControls = std::to_array<ControlTemplate>({
    {ld::Notice, Text, "", 7, 4, 546, 8},
    {ld::Table, ListView, "", 7, 14, 546, 120},
    {ld::Chart, Picture, "", 7, 140, 340, 152},
    {id::Static, Text, "期間：", 356, 142, 24, 8},
    {ld::PeriodCombo, ComboBox, "", 381, 140, 74, 13},
    {id::Static, Text, "ゲーム：", 460, 142, 32, 8},
    {ld::GameCombo, ComboBox, "", 493, 140, 60, 13},
    {ld::Totals, RichEdit, "", 356, 158, 197, 80, ReadOnly},
    {ld::CsvButton, PushButton, "CSVで保存...", 356, 244, 62, 14},
    {ld::DeleteButton, PushButton, "記録を削除", 422, 244, 62, 14},
    {ld::OpenPlanButton, PushButton, "買い目を開く", 488, 244, 65, 14},
    {id::Cancel, PushButton, "閉じる", 503, 278, 50, 14},
});

} // namespace

// Returns the same object on each call. It is built on the first one and refers to kControls
// without copying it.
const DialogTemplate& LedgerDialogTemplate()
{
    static const DialogTemplate dialog{
        id::LedgerDialog, "購入記録", 560, 298, "MS UI Gothic", 9, kControls,
    };
    return dialog;
}

} // namespace kestrun
