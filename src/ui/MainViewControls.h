/*
 * Tables of control ids that let the view's code loop over its form instead of naming each
 * control. The random-column arrays run in parallel by position and the judging arrays by
 * category, so one index reaches all the fields of a column or row. Inserting or reordering an
 * entry in one array means doing the same in its siblings, or values land in the wrong fields.
 */
#pragma once

#include <array>

#include "core/Judging.h"
#include "resources/ResourceIds.h"

// The main view's controls and display choices that its parts share.
namespace kestrun::main_view {

inline constexpr int kDisplayLines = 0;
inline constexpr int kDisplayResult = 1;

inline constexpr std::array kJobButtons{id::CreatePatternsButton, id::PatternResetButton,
                                        id::JudgeButton,          id::ExtractButton,
                                        id::DeleteLineButton,     id::AxisExtractButton};
// Index 0 is the thousands column and index 3 the ones, the same position that picks the grid
// column in CellIndex.
inline constexpr std::array kRandomCountEdits{id::RandomThousandsCountEdit, id::RandomHundredsCountEdit,
                                              id::RandomTensCountEdit, id::RandomOnesCountEdit};
inline constexpr std::array kRandomButtons{id::RandomThousandsButton, id::RandomHundredsButton,
                                           id::RandomTensButton, id::RandomOnesButton};
inline constexpr std::array kRandomUpDowns{id::RandomThousandsUpDown, id::RandomHundredsUpDown,
                                           id::RandomTensUpDown, id::RandomOnesUpDown};
inline constexpr std::array kRandomLabels{id::RandomThousandsLabel, id::RandomHundredsLabel,
                                          id::RandomTensLabel, id::RandomOnesLabel};
// The play-type radios in the order of PlayType's values.
inline constexpr std::array kPlayTypeRadios{id::StraightRadio, id::BoxRadio, id::SetRadio, id::MiniRadio};
// The judging fields of the categories, in category order: ミニ last.
inline constexpr std::array kPrizeEdits{id::StraightPrizeEdit, id::BoxPrizeEdit, id::SetStraightPrizeEdit,
                                        id::SetBoxPrizeEdit, id::MiniPrizeEdit};
// ShowJudging writes prize, wins and amount with the same index, so index 2 must be the
// set-straight row in all three arrays.
inline constexpr std::array kWinsEdits{id::StraightWinsEdit, id::BoxWinsEdit, id::SetStraightWinsEdit,
                                       id::SetBoxWinsEdit, id::MiniWinsEdit};
inline constexpr std::array kAmountEdits{id::StraightAmountEdit, id::BoxAmountEdit, id::SetStraightAmountEdit,
                                         id::SetBoxAmountEdit, id::MiniAmountEdit};
// The ミニ row, shown where the game pays ミニ.
inline bool HasMiniRow(Game game)
{
    // ミニ is the last category, at index 4, so a game with four categories gives 4 > 4, false, and
    // one with five gives true.
    return CategoryCount(game) > CategoryIndex(HitKind::Mini);
}
inline constexpr std::array kMiniRow{id::MiniRowLabel, id::MiniPrizeEdit,   id::MiniTimesLabel,
                                     id::MiniWinsEdit, id::MiniEqualsLabel, id::MiniAmountEdit,
                                     id::MiniYenLabel};

} // namespace kestrun::main_view
