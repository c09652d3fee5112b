/*
 * Builds the payout table's rows as pairs of a name and a predicate over a number's digits. The
 * predicates capture the kind's digit span, so a caller passes only the pattern, and the order of
 * the vector is the order of the rows.
 */
#include "backtest/PayoutGroups.h"

#include <ranges>

#include "core/LineFilter.h"

namespace kestrun {

namespace {

constexpr int kRunLength = 3;
constexpr int kLastDay = 31;

// `place` counts from the start of the span: with span.first at 2, place 0 reads digits[2].
int DigitAt(const NumberPattern& pattern, DigitSpan span, int place)
{
    return pattern.digits[static_cast<std::size_t>(span.first + place)];
}

bool IsZeroOrNine(int digit)
{
    return digit == 0 || digit == kDigitCount - 1;
}

} // namespace

bool LooksLikeDate(const NumberPattern& pattern, DigitSpan span)
{
    // Needs a span of at least two digits. Last digits 3 and 1 give 3 * 10 + 1 = 31, a date; 00
    // and 32 are not.
    const int day =
        DigitAt(pattern, span, span.count - 2) * kDigitCount + DigitAt(pattern, span, span.count - 1);
    return day >= 1 && day <= kLastDay;
}

bool ZeroOrNineAtEnd(const NumberPattern& pattern, DigitSpan span)
{
    return IsZeroOrNine(DigitAt(pattern, span, 0)) || IsZeroOrNine(DigitAt(pattern, span, span.count - 1));
}

std::vector<PayoutGroup> PayoutGroupsOf(LineKind kind)
{
    const DigitSpan span = kind.Digits();
    std::vector<PayoutGroup> groups{{{"すべての数字"}, [](const NumberPattern&) { return true; }}};
    // From the commonest class to the rarest, as players name them.
    for (const NumberClass numberClass : NumberClassesOf(kind.game) | std::views::reverse) {
        // Captured by value, as the predicate outlives this call.
        groups.push_back({NumberClassName(numberClass), [numberClass, span](const NumberPattern& pattern) {
                              return ClassifyNumber(pattern, span) == numberClass;
                          }});
    }
    const auto feature = [span](bool (*holds)(const NumberPattern&, DigitSpan)) {
        return [span, holds](const NumberPattern& pattern) { return holds(pattern, span); };
    };
    groups.push_back({{"日付（下2桁が01〜31）"}, feature(LooksLikeDate)});
    // A line of two digits cannot hold three neighbouring ones, so it gets no such row.
    if (span.count >= kRunLength) {
        groups.push_back({{"連番（123など）"}, feature(HoldsRun)});
    }
    groups.push_back({{"端に0か9"}, feature(ZeroOrNineAtEnd)});
    return groups;
}

} // namespace kestrun
