#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Judging.h"
#include "core/text/TypedText.h"

namespace kestrun {

// A category won with no prize per line known: its winnings are in no
// amount and no total, which a bare 0 would hide.
constexpr bool IsPrizeUnknown(std::int32_t wins, std::string_view prize)
{
    return wins > 0 && prize.empty();
}

// "賞金不明: ストレート、ボックス" for the categories won without a known
// prize; empty when every win has its prize.
SjisText UnknownPrizeNote(const PerCategory<std::int32_t>& wins, const PerCategory<std::string>& prizes);

// What an amount field shows: the amount, or "賞金不明" beside a category won
// without a known prize.
SjisText AmountShown(std::int32_t wins, std::string_view prize, const std::string& amount);

} // namespace kestrun
