#include "resources/PredictionOptionRows.h"

namespace kestrun {
namespace {

using namespace prediction_rows;
// The prediction rows bring the prediction dialogs' names into scope.
namespace bt = id::backTest;
using enum ControlKind;

constexpr auto kMethod = std::to_array<ControlTemplate>({
    {id::Static, GroupBox, "買い方", 8, 110, 174, 58},
    {bt::PatternsRadio, RadioButton, "パターン予想", 16, 121, 160, 10, GroupStart},
    {bt::NumbersRadio, RadioButton, "数字予想からパターン作成", 16, 132, 160, 10},
    {bt::PlanRadio, RadioButton, "現在の買い目（毎回同じ）", 16, 143, 160, 10},
    {bt::RandomRadio, RadioButton, "ランダム", 16, 154, 160, 10},
    {bt::StraightRadio, RadioButton, "ストレート", 16, 174, 50, 10, GroupStart},
    {bt::BoxRadio, RadioButton, "ボックス", 70, 174, 50, 10},
    {bt::SetRadio, RadioButton, "セット", 124, 174, 50, 10},
    {bt::MiniRadio, RadioButton, "ミニ", 154, 174, 28, 10},
    {id::Static, Text, "口数（数字予想では抽出数、0 で全部）：", 8, 190, 140, 8},
    {bt::CountEdit, Edit, "", 148, 188, 26, 12, DigitsOnly | RightAligned},
    {bt::CountUpDown, UpDown, "", 174, 188, 8, 12},
    {id::Static, Text, "数字予想の予想数字数：", 8, 206, 120, 8},
});

constexpr auto kPicks = CountRow(216, {{{bt::FirstPickEdit, bt::FirstPickEdit + 1},
                                        {bt::FirstPickEdit + 2, bt::FirstPickEdit + 3},
                                        {bt::FirstPickEdit + 4, bt::FirstPickEdit + 5},
                                        {bt::FirstPickEdit + 6, bt::FirstPickEdit + 7}}});

constexpr auto kRangeAndRun = std::to_array<ControlTemplate>({
    {id::Static, Text, "対象：第", 192, 10, 32, 8},
    {bt::FirstDrawEdit, Edit, "", 224, 8, 34, 12, DigitsOnly | RightAligned},
    {id::Static, Text, "回～第", 260, 10, 26, 8},
    {bt::LastDrawEdit, Edit, "", 286, 8, 34, 12, DigitsOnly | RightAligned},
    {id::Static, Text, "回", 322, 10, 10, 8},
    {id::Static, Text, "分析開始：第", 192, 26, 46, 8},
    {bt::StartDrawEdit, Edit, "", 240, 24, 34, 12, DigitsOnly | RightAligned},
    {id::Static, Text, "回", 276, 26, 10, 8},
    {id::Static, Text, "乱数の種：", 192, 42, 46, 8},
    {bt::SeedEdit, Edit, "", 240, 40, 50, 12, DigitsOnly | RightAligned},
    {bt::ApplyFilterCheck, CheckBox, "フィルターを適用", 192, 56, 140, 10},
    {bt::StandInPrizeGroup, GroupBox, "賞金が分からない回の賞金（1口）", 190, 70, 144, 68},
    {id::Static, Text, "ストレート", 196, 83, 70, 8},
    {bt::FirstStandInPrizeEdit, Edit, "", 270, 81, 58, 12, RightAligned},
    {id::Static, Text, "ボックス", 196, 97, 70, 8},
    {bt::FirstStandInPrizeEdit + 1, Edit, "", 270, 95, 58, 12, RightAligned},
    {id::Static, Text, "セット（ストレート）", 196, 111, 70, 8},
    {bt::FirstStandInPrizeEdit + 2, Edit, "", 270, 109, 58, 12, RightAligned},
    {id::Static, Text, "セット（ボックス）", 196, 125, 70, 8},
    {bt::FirstStandInPrizeEdit + 3, Edit, "", 270, 123, 58, 12, RightAligned},
    {bt::MiniStandInPrizeLabel, Text, "ミニ", 196, 139, 70, 8},
    {bt::FirstStandInPrizeEdit + 4, Edit, "", 270, 137, 58, 12, RightAligned},
    {bt::StartButton, DefaultPushButton, "検証開始", 192, 144, 52, 14},
    {bt::StopButton, PushButton, "停止", 248, 144, 34, 14},
    {bt::Progress, ProgressBar, "", 286, 146, 48, 10},
    // The result: tall enough for every line of the totals and the verdict.
    {bt::Totals, RichEdit, "", 192, 160, 142, 304, ReadOnly},
});

// The window grows to the right and downwards from here: the chart and the
// tables take the room (see the dialog).
constexpr auto kResults = std::to_array<ControlTemplate>({
    {bt::Chart, Picture, "", 342, 8, 222, 142},
    {bt::ComparisonLabel, Text, "比較の結果（行を選ぶとその買い方を表示）：", 342, 154, 222, 8},
    {bt::ComparisonTable, ListView, "", 342, 164, 222, 84},
    // Three lines, for the longest name at the least width.
    {bt::BestMethodLabel, Text, "", 342, 250, 222, 34, WordWrap},
    {bt::DrawTable, ListView, "", 342, 286, 222, 158},
    {bt::CsvButton, PushButton, "表をCSVで保存...", 342, 450, 70, 14},
    {bt::ChartImageButton, PushButton, "グラフを画像で保存...", 416, 450, 86, 14},
    {id::Cancel, PushButton, "閉じる", 518, 450, 46, 14},
});

// The ways compared over the same draws.
constexpr auto kComparison = std::to_array<ControlTemplate>({
    {bt::MethodGroup, GroupBox, "比較する買い方（空なら上の買い方）", 8, 244, 174, 220},
    {bt::MethodList, ListView, "", 14, 256, 120, 202},
    {bt::AddMethodButton, PushButton, "追加(&A)", 138, 256, 40, 14},
    {bt::RemoveMethodButton, PushButton, "削除(&D)", 138, 274, 40, 14},
});

constexpr auto kControls =
    Concatenate(kExclusionOptions, kMethod, kPicks, kRangeAndRun, kResults, kComparison);

// Four play types in the row of three, and a fifth prize row that pushes
// the start row and the totals down.
constexpr int kMiniRow = 14;
constexpr auto kNumbers3Places = std::to_array<ControlPlace>({
    {bt::BoxRadio, 66, 174, 46, 10},
    {bt::SetRadio, 114, 174, 38, 10},
    {bt::StandInPrizeGroup, 190, 70, 144, 68 + kMiniRow},
    {bt::StartButton, 192, 144 + kMiniRow, 52, 14},
    {bt::StopButton, 248, 144 + kMiniRow, 34, 14},
    {bt::Progress, 286, 146 + kMiniRow, 48, 10},
    {bt::Totals, 192, 160 + kMiniRow, 142, 304 - kMiniRow},
});

} // namespace

const DialogTemplate& BackTestDialogTemplate()
{
    static const DialogTemplate dialog{
        id::BackTestDialog, "予想の検証", 572, 472, "MS UI Gothic", 9, kControls,
    };
    return dialog;
}

std::span<const ControlPlace> BackTestNumbers3Places()
{
    return kNumbers3Places;
}

} // namespace kestrun
