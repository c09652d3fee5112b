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
inline constexpr int kColumnX[kPositions] = {16, 58, 100, 142};

// An edit and its up-down, one position's count.
struct CountControls {
    int edit;
    int upDown;
};

// The position names at y, under each its count edit with its up-down and
// "個", the first position at the left. A game of fewer positions takes the
// first columns, and the controls of the first positions.
template <std::size_t Positions>
constexpr std::array<ControlTemplate, 4 * Positions>
CountRow(int y, const std::array<CountControls, kPositions>& ids,
         const std::array<const char*, Positions>& names)
{
    std::array<ControlTemplate, 4 * Positions> row{};
    for (std::size_t position = 0; position < Positions; ++position) {
        const int x = kColumnX[position];
        const CountControls& controls = ids[position];
        const std::size_t first = 4 * position;
        row[first] = {id::Static, ControlKind::Text, names[position], x, y, 36, 8};
        row[first + 1] = {controls.edit, ControlKind::Edit, "", x, y + 10, 20, 12, DigitsOnly | RightAligned};
        row[first + 2] = {controls.upDown, ControlKind::UpDown, "", x + 20, y + 10, 8, 12};
        row[first + 3] = {id::Static, ControlKind::Text, "個", x + 30, y + 12, 8, 8};
    }
    return row;
}

// ナンバーズ4's 千 百 十 一 and ナンバーズ3's 百 十 一.
inline constexpr std::array kNumbers4Columns{kPositionNames[0], kPositionNames[1], kPositionNames[2],
                                             kPositionNames[3]};
inline constexpr std::array kNumbers3Columns{kPositionNames[1], kPositionNames[2], kPositionNames[3]};

// A row of ナンバーズ4's four positions.
constexpr auto CountRow(int y, const std::array<CountControls, kPositions>& ids)
{
    return CountRow(y, ids, kNumbers4Columns);
}

using namespace id::prediction;

inline constexpr auto kExcludePrevious = std::to_array<ControlTemplate>({
    {ExcludePreviousCheck, ControlKind::CheckBox, "前回の数字は除外する", 8, 8, 170, 10},
    {ExcludeFrequentCheck, ControlKind::CheckBox, "出現回数が多い数字を除外する", 8, 24, 170, 10},
});
inline constexpr std::array<CountControls, kPositions> kFrequentControls{
    {{FrequentThousandsEdit, FrequentThousandsUpDown},
     {FrequentHundredsEdit, FrequentHundredsUpDown},
     {FrequentTensEdit, FrequentTensUpDown},
     {FrequentOnesEdit, FrequentOnesUpDown}}};
inline constexpr auto kExcludeRare = std::to_array<ControlTemplate>({
    {ExcludeRareCheck, ControlKind::CheckBox, "出現回数が少ない数字を除外する", 8, 68, 170, 10},
});
inline constexpr std::array<CountControls, kPositions> kRareControls{
    {{RareThousandsEdit, RareThousandsUpDown},
     {RareHundredsEdit, RareHundredsUpDown},
     {RareTensEdit, RareTensUpDown},
     {RareOnesEdit, RareOnesUpDown}}};

// Everything above y = 108, with a column per position of the game.
template <std::size_t Positions>
constexpr auto ExclusionOptions(const std::array<const char*, Positions>& columns)
{
    return Concatenate(kExcludePrevious, CountRow(38, kFrequentControls, columns), kExcludeRare,
                       CountRow(82, kRareControls, columns));
}

// ナンバーズ4's.
inline constexpr auto kExclusionOptions = ExclusionOptions(kNumbers4Columns);

} // namespace kestrun::prediction_rows
