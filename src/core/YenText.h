#pragma once

#include <cstdint>
#include <string>

namespace kestrun {

// Payout ÷ cost in percent with one decimal, rounded half up ("87.5"); "-"
// when nothing was bought.
std::string ReturnRateText(std::int64_t payout, std::int64_t cost);

// Yen with a comma before every third digit, the sign in front: "-12,400".
std::string YenText(std::int64_t yen);

} // namespace kestrun
