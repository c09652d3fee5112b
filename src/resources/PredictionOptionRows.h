#pragma once

#include <array>

#include "resources/DialogTemplate.h"
#include "resources/PositionNames.h"
#include "resources/ResourceIds.h"

// The parts the number and pattern prediction dialogs
// (id::NumberPredictionDialog, id::PatternPredictionDialog) share: the
// exclusion options at the top left, and rows of one count per position.
namespace kestrun::prediction_rows {

inline constexpr int kPositions = 4;
inline constexpr int kCountRowSize = 4 * kPositions;
inline constexpr int kColumnX[kPositions] = {16, 58, 100, 142};

// An edit and its up-down, one position's count.
struct CountControls {
    int edit;
    int upDown;
};

// The position names at y, under each its count edit with its up-down and
// "個", thousands first.
constexpr std::array<ControlTemplate, kCountRowSize>
CountRow(int y, const std::array<CountControls, kPositions>& ids)
{
    std::array<ControlTemplate, kCountRowSize> row{};
    for (int position = 0; position < kPositions; ++position) {
        const int x = kColumnX[position];
        const CountControls& controls = ids[static_cast<std::size_t>(position)];
        const auto first = static_cast<std::size_t>(4 * position);
        row[first] = {id::Static, ControlKind::Text, kPositionNames[position], x, y, 36, 8};
        row[first + 1] = {controls.edit, ControlKind::Edit, "", x, y + 10, 20, 12, DigitsOnly | RightAligned};
        row[first + 2] = {controls.upDown, ControlKind::UpDown, "", x + 20, y + 10, 8, 12};
        row[first + 3] = {id::Static, ControlKind::Text, "個", x + 30, y + 12, 8, 8};
    }
    return row;
}

using namespace id::prediction;

inline constexpr auto kExcludePrevious = std::to_array<ControlTemplate>({
    {ExcludePreviousCheck, ControlKind::CheckBox, "前回の数字は除外する", 8, 8, 170, 10},
    {ExcludeFrequentCheck, ControlKind::CheckBox, "出現回数が多い数字を除外する", 8, 24, 170, 10},
});
inline constexpr auto kFrequentCounts = CountRow(38, {{{FrequentThousandsEdit, FrequentThousandsUpDown},
                                                       {FrequentHundredsEdit, FrequentHundredsUpDown},
                                                       {FrequentTensEdit, FrequentTensUpDown},
                                                       {FrequentOnesEdit, FrequentOnesUpDown}}});
inline constexpr auto kExcludeRare = std::to_array<ControlTemplate>({
    {ExcludeRareCheck, ControlKind::CheckBox, "出現回数が少ない数字を除外する", 8, 68, 170, 10},
});
inline constexpr auto kRareCounts = CountRow(82, {{{RareThousandsEdit, RareThousandsUpDown},
                                                   {RareHundredsEdit, RareHundredsUpDown},
                                                   {RareTensEdit, RareTensUpDown},
                                                   {RareOnesEdit, RareOnesUpDown}}});

// Everything above y = 108.
inline constexpr auto kExclusionOptions =
    Concatenate(kExcludePrevious, kFrequentCounts, kExcludeRare, kRareCounts);

} // namespace kestrun::prediction_rows
