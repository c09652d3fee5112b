#pragma once

#include <functional>
#include <vector>

#include "core/Game.h"
#include "core/NumberPattern.h"
#include "core/text/TypedText.h"

namespace kestrun {

// A kind of number the payout table has a row for: every number a line can
// be bought for, one class, or one feature players choose numbers by.
struct PayoutGroup {
    Utf8Text name;
    std::function<bool(const NumberPattern&)> holds;
};

// The features read the digits of a line (`span`, LineDigits of its kind).
// Its last two digits read as a day of a month, 01 to 31: birthdays and
// anniversaries.
bool LooksLikeDate(const NumberPattern& pattern, DigitSpan span);
// A 0 or a 9 in the first or the last place.
bool ZeroOrNineAtEnd(const NumberPattern& pattern, DigitSpan span);

// The rows of a kind of line: "すべての数字", the classes from シングル up,
// then the features: LooksLikeDate, HoldsRun (three neighbouring digits
// rising or falling by one, as the filter window reads runs) and
// ZeroOrNineAtEnd. The table leaves out a row no purchasable line is in.
std::vector<PayoutGroup> PayoutGroupsOf(LineKind kind);

} // namespace kestrun
