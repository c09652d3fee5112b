/*
 * Counts how often each digit occurs in a number and compares two such counts, which tells whether
 * two numbers hold the same digits in any order. Patterns are first turned into their number text,
 * so both forms share one counting routine.
 */
#include "core/DigitTally.h"

#include <algorithm>

namespace kestrun {

int DigitTally::Total() const
{
    int total = 0;
    for (const TallyEntry& entry : entries) {
        total += entry.count;
    }
    return total;
}

DigitTally BuildTally(std::string_view numberText, std::size_t length)
{
    DigitTally tally;
    for (const char c : numberText.substr(0, length)) {
        // An entry is in use only while its count is above 0; the digit of an unused one is
        // ignored.
        auto held = std::ranges::find_if(tally.entries,
                                         [c](const TallyEntry& e) { return e.count > 0 && e.digit == c; });
        if (held != tally.entries.end()) {
            ++held->count;
        } else {
            auto empty =
                std::ranges::find_if(tally.entries, [](const TallyEntry& e) { return e.count == 0; });
            *empty = TallyEntry{c, 1};
        }
    }
    return tally;
}

DigitTally BuildTally(const NumberPattern& pattern, DigitSpan span)
{
    return BuildTally(NumberText(pattern, span), static_cast<std::size_t>(span.count));
}

bool IsBoxEquivalent(const DigitTally& a, const DigitTally& b)
{
    int sum = 0;
    for (const TallyEntry& x : a.entries) {
        for (const TallyEntry& y : b.entries) {
            // For 0090 and 9000 the pairs 0×3 and 9×1 agree, giving 3 + 1 = 4, the total of both.
            // Unused entries add 0.
            if (x.digit == y.digit && x.count == y.count) {
                sum += x.count;
            }
        }
    }
    // Both totals are needed: 12 against 123 sums to 2, which equals only the first.
    return sum == a.Total() && sum == b.Total();
}

bool IsBoxEquivalent(const NumberPattern& a, const NumberPattern& b)
{
    return IsBoxEquivalent(BuildTally(a), BuildTally(b));
}

} // namespace kestrun
