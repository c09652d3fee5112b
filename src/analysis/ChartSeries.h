#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/DigitGrid.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// What the charts of an analysis draw, taken from the statistics members and
// the draws of the analysed range. Each function wants a database whose
// statistics hold a finished analysis.

// Every cell's appearance rate, with the lowest and the highest of the
// game's cells (40, or 30 for ナンバーズ3, whose other cells stay 0), which
// span the heat map's colour scale.
struct AppearanceHeatMap {
    Game game = Game::Numbers4;
    std::array<double, kCellCount> rates{};
    double lowest = 0.0;
    double highest = 0.0;
};

// Nothing while the statistics are not those of an analysis (fewer cells
// than the database's game has).
std::optional<AppearanceHeatMap> HeatMapOf(const CNumbersDataBase& db);

// Where a rate lies on the map's scale: 0 at the lowest rate, 1 at the
// highest, clamped to 0–1; 0 when all rates are equal.
double HeatLevel(const AppearanceHeatMap& map, double rate);

// Appearance counts, [position][digit]; ナンバーズ3 leaves the fourth
// position's counts 0.
using PositionBars = std::array<std::array<std::int32_t, kDigitCount>, kPositionCount>;

// Nothing while the statistics are not those of an analysis.
std::optional<PositionBars> AppearanceBarsOf(const CNumbersDataBase& db);

// One gap between two successive appearances of a digit at a position: the
// later appearance's draw number and its distance in draw numbers from the
// one before, as the cycle measures it.
struct AppearanceGap {
    std::int32_t drawNumber = 0;
    std::int64_t gap = 0;

    friend bool operator==(const AppearanceGap&, const AppearanceGap&) = default;
};

// The gaps of the cell's digit at the cell's position over the draws from
// startIndex to the newest, oldest first: one fewer than its appearances.
std::vector<AppearanceGap> AppearanceGaps(const CNumbersDataBase& db, std::size_t startIndex, int cell);

// The sum of the digits of one draw: four, or three for ナンバーズ3.
struct DigitSum {
    std::int32_t drawNumber = 0;
    int sum = 0;

    friend bool operator==(const DigitSum&, const DigitSum&) = default;
};

// The digit sums of the newest `count` draws of the range that starts at
// startIndex (all of the range when it is shorter), oldest first. A damaged
// winning number has no sum and is left out.
std::vector<DigitSum> DigitSums(const CNumbersDataBase& db, std::size_t startIndex, std::size_t count);

} // namespace kestrun
