/*
 * Builds the display text of a way of playing. std::visit picks the Words overload for the
 * alternative the variant holds, and the play type's label follows after a space. Every overload
 * takes the game so that one generic lambda can call them all, though only the number prediction
 * reads it.
 */
#include "backtest/MethodLabel.h"

#include <string>

namespace kestrun {

namespace {

std::string Lines(std::size_t count)
{
    return std::to_string(count) + "口";
}

// The text brings its own leading space, so callers append it directly and no stray space is left
// when nothing is excluded.
std::string Exclusions(const PredictionOptions& options)
{
    return options.excludePrevious || options.excludeFrequent || options.excludeRare ? " 除外あり" : "";
}

std::string Words(const PatternMethod& method, Game)
{
    return "パターン予想 " + Lines(static_cast<std::size_t>(method.count)) + Exclusions(method.options);
}

// The counts of the positions a line holds, "2,2,2,2" or "2,2,2".
std::string Picks(const NumbersMethod& method, Game game)
{
    const DigitSpan span = LineDigits(game, method.playType);
    std::string picks;
    for (int position = span.first; position < span.End(); ++position) {
        // Compared with span.first, not 0, since a span may start at a later position.
        picks += (position == span.first ? "" : ",") +
                 std::to_string(method.pickCounts[static_cast<std::size_t>(position)]);
    }
    return picks;
}

std::string Words(const NumbersMethod& method, Game game)
{
    // An extractCount of zero or less reads as 全部.
    return "数字予想 " + Picks(method, game) + " " +
           (method.extractCount > 0 ? Lines(static_cast<std::size_t>(method.extractCount)) : "全部") +
           Exclusions(method.options);
}

std::string Words(const PlanMethod& method, Game)
{
    return "現在の買い目 " + Lines(method.lines.Size());
}

std::string Words(const RandomMethod& method, Game)
{
    return "ランダム " + Lines(static_cast<std::size_t>(method.count));
}

} // namespace

Utf8Text MethodLabel(const BackTestMethod& method, Game game)
{
    const std::string words = std::visit([game](const auto& m) { return Words(m, game); }, method);
    return {words + " " + PlayTypeLabel(PlayTypeOf(method)).bytes};
}

} // namespace kestrun
