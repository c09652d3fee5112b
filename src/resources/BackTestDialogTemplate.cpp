/*
 * Builds the back-test window in two forms, one per game, from constexpr blocks of controls that
 * Concatenate joins at compile time. The blocks for the range, the results and the comparison are
 * the same in both forms; the exclusion options, play types, pick counts and prize rows differ.
 * The order of the blocks is the tab order, and it also decides which radio buttons form a group.
 * Callers pick a form by game and get a reference to a static template.
 */
#include "resources/PredictionOptionRows.h"

namespace kestrun {
namespace {

using namespace prediction_rows;
// The prediction rows bring the prediction dialogs' names into scope.
namespace bt = id::backTest;
using enum ControlKind;

// GroupStart on the first radio opens the group of buying methods. It runs on until the next
// GroupStart, which is the ストレート radio of the play types that follow in both forms.
constexpr auto kMethod = std::to_array<ControlTemplate>({
    {id::Static, GroupBox, "買い方", 8, 110, 174, 58},
    {bt::PatternsRadio, RadioButton, "パターン予想", 16, 121, 160, 10, GroupStart},
    {bt::NumbersRadio, RadioButton, "数字予想からパターン作成", 16, 132, 160, 10},
    {bt::PlanRadio, RadioButton, "現在の買い目（毎回同じ）", 16, 143, 160, 10},
    {bt::RandomRadio, RadioButton, "ランダム", 16, 154, 160, 10},
});

// The play types of the game in one row: ナンバーズ3 fits ミニ beside the three.
constexpr auto kNumbers4PlayTypes = std::to_array<ControlTemplate>({
    {bt::StraightRadio, RadioButton, "ストレート", 16, 174, 50, 10, GroupStart},
    {bt::BoxRadio, RadioButton, "ボックス", 70, 174, 50, 10},
    {bt::SetRadio, RadioButton, "セット", 124, 174, 50, 10},
});
// The radios are narrower than in the ナンバーズ4 row so that four fit: the last one ends at 154 + 28 =
// 182, the right edge of the method box above. The ids of the first three are the same in both
// rows, so the dialog code can treat them alike.
constexpr auto kNumbers3PlayTypes = std::to_array<ControlTemplate>({
    {bt::StraightRadio, RadioButton, "ストレート", 16, 174, 50, 10, GroupStart},
    {bt::BoxRadio, RadioButton, "ボックス", 66, 174, 46, 10},
    {bt::SetRadio, RadioButton, "セット", 114, 174, 38, 10},
    {bt::MiniRadio, RadioButton, "ミニ", 154, 174, 28, 10},
});

// CountUpDown must follow CountEdit directly to attach to it. The last text is the caption of the
// pick counts, which CountRow adds next at y = 216.
constexpr auto kCount = std::to_array<ControlTemplate>({
    {id::Static, Text, "口数（数字予想では抽出数、0 で全部）：", 8, 190, 140, 8},
    {bt::CountEdit, Edit, "", 148, 188, 26, 12, DigitsOnly | RightAligned},
    {bt::CountUpDown, UpDown, "", 174, 188, 8, 12},
    {id::Static, Text, "数字予想の予想数字数：", 8, 206, 120, 8},
});

// A count per position of the game, the first position at the left.
constexpr std::array<CountControls, kPositions> kPickControls{
    {{bt::FirstPickEdit, bt::FirstPickEdit + 1},
     {bt::FirstPickEdit + 2, bt::FirstPickEdit + 3},
     {bt::FirstPickEdit + 4, bt::FirstPickEdit + 5},
     {bt::FirstPickEdit + 6, bt::FirstPickEdit + 7}}};

// Ends at y = 66, just above the prize box at y = 70, and so needs no shift when that box grows.
constexpr auto kRange = std::to_array<ControlTemplate>({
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
});

// The order is fixed by the ids: caption k labels the edit FirstStandInPrizeEdit + k. ミニ has to
// stay last, since the ナンバーズ4 form takes just the first four captions.
constexpr std::array<const char*, 5> kPrizeCaptions{"ストレート", "ボックス", "セット（ストレート）",
                                                    "セット（ボックス）", "ミニ"};
// Height of one prize row, and so also the distance the controls below move for each extra
// category.
constexpr int kPrizeRow = 14;
// The category count for which the fixed y values in StandInPrizesAndRun are written.
constexpr int kNumbers4Categories = 4;

// A prize per category of the game, then the start row and the result below
// them: ナンバーズ3's fifth row, ミニ, pushes them down.
template <std::size_t Categories> constexpr auto StandInPrizesAndRun()
{
    // 0 for four categories and 14 for five. The y values below the prize rows add it, and the
    // group box grows by it.
    constexpr int below = kPrizeRow * (static_cast<int>(Categories) - kNumbers4Categories);
    // One group box, a label and an edit per category, then four controls for the run: 13 entries
    // for ナンバーズ4 and 15 for ナンバーズ3. A wrong size would leave blank entries at the end or fail to
    // compile.
    std::array<ControlTemplate, 1 + 2 * Categories + 4> controls{};
    controls[0] = {id::Static, GroupBox, "賞金が分からない回の賞金（1口）", 190, 70, 144, 68 + below};
    // For k = 2 the row is at y = 109, with the label in slot 5 and the edit in slot 6.
    for (std::size_t k = 0; k < Categories; ++k) {
        const int y = 81 + kPrizeRow * static_cast<int>(k);
        controls[1 + 2 * k] = {id::Static, Text, kPrizeCaptions[k], 196, y + 2, 70, 8};
        controls[2 + 2 * k] = {
            bt::FirstStandInPrizeEdit + static_cast<int>(k), Edit, "", 270, y, 58, 12, RightAligned};
    }
    // First slot after the prize rows: 9 with four categories, 11 with five.
    const std::size_t run = 1 + 2 * Categories;
    controls[run] = {bt::StartButton, DefaultPushButton, "検証開始", 192, 144 + below, 52, 14};
    controls[run + 1] = {bt::StopButton, PushButton, "停止", 248, 144 + below, 34, 14};
    controls[run + 2] = {bt::Progress, ProgressBar, "", 286, 146 + below, 48, 10};
    // The result: tall enough for every line of the totals and the verdict.
    controls[run + 3] = {bt::Totals, RichEdit, "", 192, 160 + below, 142, 304 - below, ReadOnly};
    return controls;
}

// The window grows to the right and downwards from here: the chart and the
// tables take the room (see the dialog).
constexpr auto kResults = std::to_array<ControlTemplate>({
    {bt::Chart, Picture, "", 342, 8, 222, 142},
    {bt::ComparisonLabel, Text, "比較の結果（行を選ぶとその買い方を表示）：", 342, 154, 146, 8},
    {bt::ComparisonCsvButton, PushButton, "比較表をCSVで保存...", 490, 151, 74, 12},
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
    {bt::MethodList, ListView, "", 14, 256, 120, 168},
    {bt::ConfirmCheck, CheckBox, "前の回で選び、後の回で確かめる", 14, 430, 164, 10},
    {id::Static, Text, "選ぶ範囲：第", 14, 446, 48, 8},
    {bt::ConfirmDrawEdit, Edit, "", 62, 444, 34, 12, DigitsOnly | RightAligned},
    {id::Static, Text, "回まで（空なら半分）", 98, 446, 80, 8},
    {bt::AddMethodButton, PushButton, "追加(&A)", 138, 256, 40, 14},
    {bt::RemoveMethodButton, PushButton, "削除(&D)", 138, 274, 40, 14},
});

// ナンバーズ4 form. The play types must come after kMethod, whose radio group they close.
constexpr auto kControls =
    Concatenate(kExclusionOptions, kMethod, kNumbers4PlayTypes, kCount, CountRow(216, kPickControls), kRange,
                StandInPrizesAndRun<kNumbers4Categories>(), kResults, kComparison);
// ナンバーズ3 form. It passes the same kPickControls as the other form; the column list is what sets
// its count row apart.
constexpr auto kNumbers3Controls =
    Concatenate(ExclusionOptions(kNumbers3Columns), kMethod, kNumbers3PlayTypes, kCount,
                CountRow(216, kPickControls, kNumbers3Columns), kRange,
                StandInPrizesAndRun<kPrizeCaptions.size()>(), kResults, kComparison);

} // namespace

// The ナンバーズ4 form, which BackTestDialogTemplateOf also returns for a game other than ナンバーズ3.
const DialogTemplate& BackTestDialogTemplate()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Its span points into kControls, which is static as well.
    static const DialogTemplate dialog{
        id::BackTestDialog, "予想の検証", 572, 472, "MS UI Gothic", 9, kControls,
    };
    return dialog;
}

const DialogTemplate& BackTestDialogTemplateOf(Game game)
{
    // Has the same dialog id, caption and size as the ナンバーズ4 form; the controls alone differ.
    static const DialogTemplate numbers3{
        id::BackTestDialog, "予想の検証", 572, 472, "MS UI Gothic", 9, kNumbers3Controls,
    };
    return game == Game::Numbers3 ? numbers3 : BackTestDialogTemplate();
}

} // namespace kestrun
