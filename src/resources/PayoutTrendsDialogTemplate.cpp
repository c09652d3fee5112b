#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

namespace pt = id::payoutTrends;
using enum ControlKind;

const ControlTemplate kControls[] = {
    {id::Static, Text, "対象：第", 8, 10, 32, 8},
    {pt::FirstDrawEdit, Edit, "", 40, 8, 34, 12, DigitsOnly | RightAligned},
    {id::Static, Text, "回～第", 76, 10, 26, 8},
    {pt::LastDrawEdit, Edit, "", 102, 8, 34, 12, DigitsOnly | RightAligned},
    {id::Static, Text, "回", 138, 10, 10, 8},
    {pt::ShowButton, DefaultPushButton, "表示", 156, 7, 46, 14},
    {pt::Table, ListView, "", 8, 28, 384, 206},
    // The range and the draws counted: a line for the play types counted
    // alike, room for four lines.
    {pt::Summary, Text, "", 8, 238, 384, 44, WordWrap},
    {pt::Note, Text, "", 8, 284, 384, 26, WordWrap},
    {id::Cancel, PushButton, "閉じる", 346, 314, 46, 14},
};

const DialogTemplate kTemplate{
    id::PayoutTrendsDialog, "当せん金の傾向", 400, 336, "MS UI Gothic", 9, kControls,
};

} // namespace

const DialogTemplate& PayoutTrendsDialogTemplate()
{
    return kTemplate;
}

} // namespace kestrun
