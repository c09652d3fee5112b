/*
 * Lays out the number prediction dialog at compile time for both games, by joining the shared
 * exclusion options, a row of pick counts and the start and result controls. The two layouts
 * differ only in having four or three columns; dialog id, title and size are the same.
 */
#include "resources/PredictionOptionRows.h"

namespace kestrun {
namespace {

using namespace prediction_rows;
using enum ControlKind;

// Indexed by column, not by position name: in ナンバーズ3 the first column is 百 but still uses
// CountEdit, and the PickOnes pair is left out.
constexpr std::array<CountControls, kPositions> kPickControls{{{CountEdit, CountUpDown},
                                                               {PickHundredsEdit, PickHundredsUpDown},
                                                               {PickTensEdit, PickTensUpDown},
                                                               {PickOnesEdit, PickOnesUpDown}}};

template <std::size_t Positions> constexpr auto PickCounts(const std::array<const char*, Positions>& columns)
{
    // With the row at y = 124, the names stand at 124 and the edits at 134 to 146, clear of the
    // start button at 155.
    return Concatenate(std::to_array<ControlTemplate>({{id::Static, Text, "予想数字数：", 8, 112, 80, 8}}),
                       CountRow(124, kPickControls, columns));
}

constexpr auto kStartAndResult = std::to_array<ControlTemplate>({
    {id::Static, Text, "第", 16, 158, 10, 8},
    {id::DrawNumberEdit, Edit, "", 28, 156, 40, 12, DigitsOnly | RightAligned},
    {id::Static, Text, "回", 70, 158, 10, 8},
    {StartButton, PushButton, "予想", 120, 155, 58, 14},
    {id::Static, GroupBox, "進行状況", 8, 176, 174, 28},
    {id::ProgressBar, ProgressBar, "", 16, 188, 158, 10},
    {id::Static, Text, "予想結果：", 192, 8, 60, 8},
    {ResultList, ListView, "", 192, 20, 220, 174},
    {id::Ok, DefaultPushButton, "予想を適用して終了", 252, 200, 90, 14, GroupStart},
    {id::Cancel, PushButton, "キャンセル", 352, 200, 60, 14},
});

constexpr auto kControls = Concatenate(kExclusionOptions, PickCounts(kNumbers4Columns), kStartAndResult);
constexpr auto kNumbers3Controls =
    Concatenate(ExclusionOptions(kNumbers3Columns), PickCounts(kNumbers3Columns), kStartAndResult);

} // namespace

const DialogTemplate& NumberPredictionDialogTemplate()
{
    static const DialogTemplate dialog{
        id::NumberPredictionDialog, "数字予想", 420, 222, "MS UI Gothic", 9, kControls,
    };
    return dialog;
}

const DialogTemplate& NumberPredictionDialogTemplateOf(Game game)
{
    // Built on the first call whichever game is asked for; any game but Numbers3 gets the
    // four-column dialog.
    static const DialogTemplate numbers3{
        id::NumberPredictionDialog, "数字予想", 420, 222, "MS UI Gothic", 9, kNumbers3Controls,
    };
    return game == Game::Numbers3 ? numbers3 : NumberPredictionDialogTemplate();
}

} // namespace kestrun
