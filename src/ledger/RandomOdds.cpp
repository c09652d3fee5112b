/*
 * Works out what a random line pays by judging every purchasable number against a winning number.
 * RandomOddsOf does the full count, RandomOddsTable keeps the results, and PayoutPerLine applies a
 * draw's prizes afterwards, so stored odds serve draws with different prizes.
 */
#include "ledger/RandomOdds.h"

#include <algorithm>

#include "core/DigitTally.h"
#include "core/PatternList.h"

namespace kestrun {

namespace {

// Every number a ticket of the kind can be bought for.
PatternList PurchasableLines(LineKind kind)
{
    const DigitSpan span = kind.Digits();
    int count = 1;
    for (int k = 0; k < span.count; ++k) {
        count *= kDigitCount;
    }
    const bool boxed = kind.playType == PlayType::Box || kind.playType == PlayType::Set;
    PatternList lines;
    lines.Reserve(static_cast<std::size_t>(count));
    for (int value = 0; value < count; ++value) {
        const NumberPattern line = PatternFromValue(value, span);
        // For box and set on three digits, 10 of the 1000 numbers have three equal digits, which
        // leaves 990.
        if (!boxed || ClassifyNumber(line, span) != UnboxableClass(kind.game)) {
            lines.Append(line);
        }
    }
    return lines;
}

} // namespace

double RandomOdds::PayoutPerLine(const PerCategory<std::int64_t>& prizes, Game game) const
{
    // Odds that were never filled in have no numbers to divide by.
    if (numbers == 0) {
        return 0.0;
    }
    double total = 0.0;
    for (const HitKind category : PrizeCategories(game)) {
        const std::size_t k = CategoryIndex(category);
        total += static_cast<double>(prizes[k]) * hits[k];
    }
    // One hit among 1000 numbers at a prize of 90000 averages 90.
    return total / static_cast<double>(numbers);
}

RandomOdds RandomOddsOf(LineKind kind, std::string_view winningNumber)
{
    const PatternList lines = PurchasableLines(kind);
    return {JudgeLines(lines, kind.game, kind.playType, winningNumber).hitCounts, lines.Size()};
}

const RandomOdds& RandomOddsTable::Of(LineKind kind, std::string_view winningNumber)
{
    const DigitSpan span = kind.Digits();
    // substr throws when its start lies past the end, so the start is capped at the length.
    const std::string_view digits =
        winningNumber.substr(std::min(static_cast<std::size_t>(span.first), winningNumber.size()));
    const auto key = std::tuple(kind.game, kind.playType,
                                ClassifyTally(BuildTally(digits, static_cast<std::size_t>(span.count))));
    auto found = m_odds.find(key);
    if (found == m_odds.end()) {
        found = m_odds.emplace(key, RandomOddsOf(kind, winningNumber)).first;
    }
    // The reference stays valid as the table grows, since a std::map does not move its elements on
    // insertion.
    return found->second;
}

} // namespace kestrun
