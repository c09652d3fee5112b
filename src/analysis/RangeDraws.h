#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/NumberPattern.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// A draw of the analysed range whose winning number reads whole.
struct RangeDraw {
    std::string drawNumberText; // as the history keeps it, the key of its details
    std::int32_t drawNumber = 0;
    std::array<int, kPositionCount> digits{}; // the game's positions; the others 0
};

// The draws from startIndex to the newest, oldest first. A damaged winning
// number would count in some tables and not in others, so its draw is left
// out of all of them.
std::vector<RangeDraw> ReadRangeDraws(const CNumbersDataBase& db, std::size_t startIndex);

} // namespace kestrun
