#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrun {

// A draw number read as the statistics read it: its leading decimal digits,
// clamped to 32 bits, 0 when there are none.
std::int32_t DrawNumberValue(std::string_view drawNumber);

// The digit at a position of a winning number, or nothing where a damaged
// entry holds no digit there; such a place matches no cell.
std::optional<int> DigitAt(std::string_view winningNumber, int position);

} // namespace kestrun
