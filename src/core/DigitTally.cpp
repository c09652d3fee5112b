/*
 * Compares numbers regardless of digit order by tallying their characters and matching the tallies
 * entry by entry.
 */
#include "core/DigitTally.h"

#include <algorithm>

namespace kestrun {

DigitTally BuildTally(std::string_view numberText)
{
    DigitTally tally;
    for (const char c : numberText.substr(0, 4)) {
        // The count test keeps a '\0' in the text from matching an unused entry. Four characters
        // need at most four entries, so the search below finds a free one.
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

DigitTally BuildTally(const NumberPattern& pattern)
{
    return BuildTally(NumberText(pattern));
}

bool IsBoxEquivalent(const DigitTally& a, const DigitTally& b)
{
    int sum = 0;
    for (const TallyEntry& x : a.entries) {
        for (const TallyEntry& y : b.entries) {
            // 0090 and 9000 share (0, 3) and (9, 1), giving 4; unused entries add 0.
            if (x.digit == y.digit && x.count == y.count) {
                sum += x.count;
            }
        }
    }
    return sum == 4;
}

bool IsBoxEquivalent(const NumberPattern& a, const NumberPattern& b)
{
    return IsBoxEquivalent(BuildTally(a), BuildTally(b));
}

} // namespace kestrun
