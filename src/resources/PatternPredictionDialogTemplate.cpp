/*
 * Lays out the pattern prediction dialog for both games: the shared exclusion options at the top
 * left, then one list of controls for the count, the run and the result. Only the exclusion
 * options change with the game.
 */
#include "resources/PredictionOptionRows.h"

namespace kestrun {
namespace {

using namespace prediction_rows;
using enum ControlKind;

// Starts at y = 112 because the exclusion options end above 108. CountEdit is one count for the
// whole prediction here, not the first of a row of position counts, so this part needs no column
// argument.
constexpr auto kCountStartAndResult = std::to_array<ControlTemplate>({
    {id::Static, Text, "予想パターン数：", 8, 114, 64, 8},
    {CountEdit, Edit, "", 74, 112, 24, 12, DigitsOnly | RightAligned},
    {CountUpDown, UpDown, "", 98, 112, 8, 12},
    {id::Static, Text, "第", 16, 134, 10, 8},
    {id::DrawNumberEdit, Edit, "", 28, 132, 40, 12, DigitsOnly | RightAligned},
    {id::Static, Text, "回", 70, 134, 10, 8},
    {StartButton, PushButton, "予想", 90, 131, 42, 14},
    {id::StopButton, PushButton, "予想停止", 136, 131, 46, 14},
    {id::Static, GroupBox, "進行状況", 8, 152, 174, 30},
    {id::BusyPicture, Picture, "", 16, 164, 12, 12},
    {id::ProgressBar, ProgressBar, "", 34, 165, 140, 10},
    {id::Static, Text, "予想結果：", 192, 8, 60, 8},
    {id::LinesTextBox, RichEdit, "", 192, 20, 120, 146, ReadOnly | VerticalScroll},
    {BoxCountText, Text, "", 192, 170, 120, 8},
    {id::Ok, DefaultPushButton, "予想を適用して終了", 8, 190, 90, 14, GroupStart},
    {id::Cancel, PushButton, "キャンセル", 122, 190, 60, 14},
});

constexpr auto kControls = Concatenate(kExclusionOptions, kCountStartAndResult);
// Three columns give 27 exclusion controls instead of 35; the 16 controls after them are the same.
constexpr auto kNumbers3Controls = Concatenate(ExclusionOptions(kNumbers3Columns), kCountStartAndResult);

} // namespace

const DialogTemplate& PatternPredictionDialogTemplate()
{
    static const DialogTemplate dialog{
        id::PatternPredictionDialog, "パターン予想", 320, 212, "MS UI Gothic", 9, kControls,
    };
    return dialog;
}

const DialogTemplate& PatternPredictionDialogTemplateOf(Game game)
{
    // Same id as the four-column dialog, so the id alone does not tell which game's layout is
    // open.
    static const DialogTemplate numbers3{
        id::PatternPredictionDialog, "パターン予想", 320, 212, "MS UI Gothic", 9, kNumbers3Controls,
    };
    return game == Game::Numbers3 ? numbers3 : PatternPredictionDialogTemplate();
}

} // namespace kestrun
