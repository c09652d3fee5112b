#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "database/NumbersDataBase.h"

namespace kestrun {

// The draws a back-test plays when the player chooses none, in the window
// and on the command line alike.
struct BackTestRange {
    std::int32_t firstDraw = 0; // the first target
    std::int32_t lastDraw = 0;  // the last target
    std::int32_t startDraw = 0; // the start of the analysed range
};

// The newest thousand stored draws as the targets, every draw but the
// oldest when there are fewer (the oldest has no draw before it to predict
// from), analysed from the oldest; nothing with no history.
inline constexpr std::size_t kDefaultTargetDraws = 1000;
std::optional<BackTestRange> DefaultBackTestRange(const CNumbersDataBase& database);

} // namespace kestrun
