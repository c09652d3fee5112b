/*
 * Lays out the window that extracts patterns, with the lines on the left and the count, draw
 * number, start button and progress on the right. It has no exclusion options, so its controls are
 * one plain list. Each call of the accessor returns the same constant object.
 */
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

using enum ControlKind;
using namespace id::prediction;

// The up-down starts at its edit's right edge, 140 + 36 = 176, so widening the edit means moving
// both.
const ControlTemplate kControls[] = {
    {id::Static, Text, "パターン：", 8, 8, 60, 8},
    {id::LinesTextBox, RichEdit, "", 8, 20, 120, 160, ReadOnly | VerticalScroll},
    {id::Static, Text, "抽出パターン数：", 140, 22, 64, 8},
    {CountEdit, Edit, "", 140, 34, 36, 12, DigitsOnly | RightAligned},
    {CountUpDown, UpDown, "", 176, 34, 8, 12},
    {id::Static, Text, "第", 140, 58, 10, 8},
    {id::DrawNumberEdit, Edit, "", 152, 56, 40, 12, DigitsOnly | RightAligned},
    {id::Static, Text, "回", 194, 58, 10, 8},
    {StartButton, PushButton, "抽出", 140, 78, 64, 14},
    {id::Static, GroupBox, "進行状況", 136, 102, 100, 28},
    {id::ProgressBar, ProgressBar, "", 144, 114, 84, 10},
    {id::Ok, DefaultPushButton, "適用して終了", 136, 148, 100, 14, GroupStart},
    {id::Cancel, PushButton, "キャンセル", 136, 166, 100, 14},
};

const DialogTemplate kTemplate{
    id::PredictionExtractDialog, "予想データによる抽出", 244, 188, "MS UI Gothic", 9, kControls,
};

} // namespace

const DialogTemplate& PredictionExtractDialogTemplate()
{
    return kTemplate;
}

} // namespace kestrun
