/*
 * Judges a table of rates against chance and words the outcome for display. MarkPlayerRates gives
 * each rate a p-value and a Holm-adjusted one, PlayerRateCells formats one rate with its mark, and
 * PlayerRateSummary condenses the table to a sentence. Marks are tied to rates only by index, so
 * they must come from the same table in unchanged order.
 */
#include "analysis/PlayerRateMarks.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

#include "core/MultipleTesting.h"

namespace kestrun {

namespace {

std::string PercentText(double fraction)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", fraction * 100.0);
    return text;
}

// The rate shown, "-" where nothing was counted.
std::string RateText(const PlayerRate& rate)
{
    // Keeps a zero divisor out of the division below; 3 hits in 24 trials read "12.50%".
    if (rate.trials == 0) {
        return "-";
    }
    return PercentText(static_cast<double>(rate.hits) / static_cast<double>(rate.trials));
}

} // namespace

std::vector<PlayerRateMark> MarkPlayerRates(const PlayerRateTable& table)
{
    std::vector<double> pValues;
    for (const PlayerRate& rate : table.rates) {
        pValues.push_back(BinomialTwoSidedPValue(rate.hits, rate.trials, rate.chance));
    }
    // Holm's method needs the p-values of the whole table at once, so they are gathered before any
    // mark is made.
    const std::vector<double> adjusted = HolmAdjusted(pValues);
    std::vector<PlayerRateMark> marks;
    for (std::size_t k = 0; k < pValues.size(); ++k) {
        marks.push_back({pValues[k], adjusted[k], adjusted[k] < kSignificance});
    }
    return marks;
}

std::array<Utf8Text, kPlayerRateColumns> PlayerRateColumnTitles()
{
    return {{{"項目"}, {"回数"}, {"対象の回数"}, {"率"}, {"期待値"}, {"補正p値"}, {"判定"}}};
}

std::array<Utf8Text, kPlayerRateColumns> PlayerRateCells(const PlayerRate& rate, const PlayerRateMark& mark)
{
    // The order must follow PlayerRateColumnTitles cell by cell.
    return {{rate.name,
             {std::to_string(rate.hits)},
             {std::to_string(rate.trials)},
             {RateText(rate)},
             {PercentText(rate.chance)},
             {PValueText(mark.adjustedP)},
             {mark.outsideChance ? "範囲外" : ""}}};
}

Utf8Text PlayerRateSummary(const PlayerRateTable& table, const std::vector<PlayerRateMark>& marks)
{
    const auto outside = std::ranges::count_if(marks, &PlayerRateMark::outsideChance);
    std::string text = table.title.bytes + ": " + std::to_string(table.rates.size()) + "件中" +
                       std::to_string(outside) + "件が偶然の範囲外";
    if (outside > 0) {
        // Picked by the raw p-value, since the adjustment can make several rates equal; on a tie
        // the first in the table wins.
        const auto furthest = static_cast<std::size_t>(
            std::ranges::min_element(marks, {}, &PlayerRateMark::pValue) - marks.begin());
        const PlayerRate& rate = table.rates[furthest];
        text += "（" + rate.name.bytes + ": " + RateText(rate) +
                "、補正p = " + PValueText(marks[furthest].adjustedP) + "）";
    }
    return {text};
}

} // namespace kestrun
