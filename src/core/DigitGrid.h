#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/NumberPattern.h"

namespace kestrun {

inline constexpr int kCellCount = kPositionCount * kDigitCount;

// A cell addresses one digit of one position in every per-position, per-digit
// table: the grid flags, the statistics and the predictions.
constexpr int CellIndex(int position, int digit)
{
    return position * kDigitCount + digit;
}

// 40 flags, 0 = not selected and 1 = selected, index = position × 10 + digit.
struct DigitGrid {
    std::array<std::int32_t, kCellCount> flags{};

    bool IsSelected(int position, int digit) const { return flags[Cell(position, digit)] != 0; }
    void Select(int position, int digit) { flags[Cell(position, digit)] = 1; }

    friend bool operator==(const DigitGrid&, const DigitGrid&) = default;

private:
    static std::size_t Cell(int position, int digit)
    {
        return static_cast<std::size_t>(CellIndex(position, digit));
    }
};

} // namespace kestrun
