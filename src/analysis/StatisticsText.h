#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Game.h"
#include "core/NumberClass.h"
#include "core/NumberPattern.h"
#include "core/text/TypedText.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// The columns of a position list, left to right. The digit stands at both
// ends so that it stays in sight when the list is scrolled sideways.
enum StatisticsColumn : std::size_t {
    kDigitColumn,
    kAppearanceCountColumn,
    kAppearanceRateColumn,
    kCycleColumn,
    kConsecutiveCountColumn,
    kConsecutiveRateColumn,
    kAllCountColumn,
    kAllRateColumn,
    kTripleCountColumn,
    kTripleRateColumn,
    kDoubleCountColumn,
    kDoubleRateColumn,
    kSingleCountColumn,
    kSingleRateColumn,
    kLastAppearanceColumn,
    kTransitionBest3Column,
    kTrailingDigitColumn,
    kStatisticsColumnCount,
};

// The shown texts of one row of a position list.
using StatisticsRow = std::array<SjisText, kStatisticsColumnCount>;
// The rows of the position lists of a game, its first position first, each
// list in the order it shows them; ナンバーズ3 leaves the fourth list empty.
using PositionListRows = std::array<std::vector<StatisticsRow>, kPositionCount>;

// A class of multiplicity the lists show, by its columns.
struct MultiplicityColumns {
    NumberClass numberClass;
    StatisticsColumn count;
    StatisticsColumn rate;
};

// オール, トリプル, ダブル and シングル in the lists' order; ナンバーズ3, whose
// numbers hold a digit three times at most, has no オール.
std::span<const MultiplicityColumns> MultiplicityColumnsOf(Game game);

// The columns a game's lists show, left to right: every column, but the
// オール ones for ナンバーズ3.
std::vector<StatisticsColumn> StatisticsColumnsOf(Game game);

// "1:[a]　2:[b]　3:[c]" with full-width spaces, or "1:[-]　2:[-]　3:[-]" for a
// digit that did not appear.
SjisText TransitionBest3Text(const TransitionBest3Record& best3, std::int32_t appearanceCount);

// Counts as "%d", rates and the cycle as "%.2f". The statistics must have
// been computed. A column the database's game does not show stays empty.
StatisticsRow StatisticsRowOf(const CNumbersDataBase& db, int position, int digit);

// The lists of the database's game as they first show the statistics: row r
// is digit r.
PositionListRows StatisticsListsOf(const CNumbersDataBase& db);

// The decimal number at the start of a shown text: blanks, an optional sign,
// digits, an optional point and digits. A text that does not begin with a
// number reads as 0.
double ReadLeadingDecimal(std::string_view text);

} // namespace kestrun
