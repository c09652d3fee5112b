#include "core/YenText.h"

#include "core/DecimalText.h"

namespace kestrun {

std::string ReturnRateText(std::int64_t payout, std::int64_t cost)
{
    if (cost <= 0) {
        return "-";
    }
    // Tenths of a percent in integers, so no binary fraction decides a rounding.
    const std::int64_t tenths = (payout * 1000 + cost / 2) / cost;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string YenText(std::int64_t yen)
{
    return GroupedNumberText(yen);
}

} // namespace kestrun
