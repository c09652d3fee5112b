/*
 * Cuts the clock to 32 bits; calls within one second give equal seeds.
 */
#include "core/RandomGenerator.h"

#include <ctime>

namespace kestrun {

std::uint32_t SeedFromClock()
{
    return static_cast<std::uint32_t>(std::time(nullptr));
}

} // namespace kestrun
