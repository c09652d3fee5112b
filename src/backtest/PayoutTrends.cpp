#include "backtest/PayoutTrends.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <span>

#include "backtest/ChanceBand.h"
#include "backtest/PayoutGroups.h"
#include "core/DecimalText.h"
#include "core/Judging.h"

namespace kestrun {

namespace {

// A line that wins at a draw, and what it pays.
struct Winner {
    NumberPattern line;
    std::int64_t prize = 0;
};

// One row while the draws are read.
struct GroupTally {
    Utf8Text name;
    std::vector<bool> holds; // by the value of a line's digits
    std::size_t numbers = 0;
    std::size_t winningDraws = 0;
    double payout = 0.0;
    std::vector<std::int64_t> players;
};

std::size_t ValueCount(DigitSpan span)
{
    std::size_t values = 1;
    for (int k = 0; k < span.count; ++k) {
        values *= kDigitCount;
    }
    return values;
}

// Box and set are not sold for one digit repeated on every position.
bool IsPurchasable(const NumberPattern& line, LineKind kind)
{
    return kind.playType == PlayType::Straight || kind.playType == PlayType::Mini ||
           ClassifyNumber(line, kind.Digits()) != UnboxableClass(kind.game);
}

// Whether each purchasable line is of the group, by the value of its digits:
// looked up for every winner of every draw.
std::vector<bool> PurchasableLinesOf(const PayoutGroup& group, LineKind kind)
{
    std::vector<bool> holds(ValueCount(kind.Digits()));
    for (std::size_t value = 0; value < holds.size(); ++value) {
        const NumberPattern line = PatternFromValue(static_cast<int>(value), kind.Digits());
        holds[value] = IsPurchasable(line, kind) && group.holds(line);
    }
    return holds;
}

std::size_t ValueOf(const NumberPattern& line, DigitSpan span)
{
    std::size_t value = 0;
    for (int position = span.first; position < span.End(); ++position) {
        value =
            value * kDigitCount + static_cast<std::size_t>(line.digits[static_cast<std::size_t>(position)]);
    }
    return value;
}

std::optional<NumberPattern> WinningPattern(std::string_view text, Game game)
{
    const DigitSpan span = GameDigits(game);
    if (text.size() != static_cast<std::size_t>(span.count) || !std::ranges::all_of(text, IsAsciiDigit)) {
        return std::nullopt;
    }
    NumberPattern pattern;
    for (int k = 0; k < span.count; ++k) {
        pattern.digits[static_cast<std::size_t>(span.first + k)] = text[static_cast<std::size_t>(k)] - '0';
    }
    return pattern;
}

// The different orders of the winning number's digits, the number itself first.
std::vector<NumberPattern> ArrangementsOf(const NumberPattern& winning, DigitSpan span)
{
    std::vector<NumberPattern> arrangements{winning};
    const auto digits =
        std::span(winning.digits)
            .subspan(static_cast<std::size_t>(span.first), static_cast<std::size_t>(span.count));
    std::vector<std::int32_t> order(digits.begin(), digits.end());
    std::ranges::sort(order);
    do {
        NumberPattern line = winning;
        std::ranges::copy(order, line.digits.begin() + span.first);
        if (line != winning) {
            arrangements.push_back(line);
        }
    } while (std::ranges::next_permutation(order).found);
    return arrangements;
}

// The winning number as a line of the kind: ミニ holds its last two digits.
NumberPattern LineOf(const NumberPattern& winning, DigitSpan span)
{
    NumberPattern line;
    for (int position = span.first; position < span.End(); ++position) {
        line.digits[static_cast<std::size_t>(position)] = winning.digits[static_cast<std::size_t>(position)];
    }
    return line;
}

// The lines of the kind that win at the draw, with their prizes; nothing
// when a prize they need is not known.
std::optional<std::vector<Winner>> WinnersOf(const NumberPattern& winning, LineKind kind,
                                             const DrawDetails* details)
{
    const auto known = [details](HitKind category) -> std::optional<std::int64_t> {
        return details == nullptr ? std::nullopt : details->prizes[CategoryIndex(category)];
    };
    const auto single = [](const NumberPattern& line,
                           std::optional<std::int64_t> prize) -> std::optional<std::vector<Winner>> {
        if (!prize) {
            return std::nullopt;
        }
        return std::vector<Winner>{{line, *prize}};
    };
    switch (kind.playType) {
    case PlayType::Straight:
        return single(winning, known(HitKind::Straight));
    case PlayType::Mini:
        return single(LineOf(winning, kind.Digits()), known(HitKind::Mini));
    case PlayType::Box:
    case PlayType::Set:
        break;
    }
    // Nobody can buy one digit repeated as box or set: the draw pays nothing.
    if (!IsPurchasable(winning, kind)) {
        return std::vector<Winner>{};
    }
    const bool set = kind.playType == PlayType::Set;
    const auto ordered = known(set ? HitKind::SetStraight : HitKind::Box);
    const auto others = known(set ? HitKind::SetBox : HitKind::Box);
    if (!ordered || !others) {
        return std::nullopt;
    }
    std::vector<Winner> winners;
    for (const NumberPattern& line : ArrangementsOf(winning, kind.Digits())) {
        winners.push_back({line, winners.empty() ? *ordered : *others});
    }
    return winners;
}

// How many players after the last one that hit the next one hits, each
// hitting with the chance whose complement's logarithm is given.
std::size_t PlayersUntilHit(std::mt19937_64& random, double logMiss, std::size_t players)
{
    if (std::isinf(logMiss)) {
        return 0;
    }
    const double gap = std::floor(std::log(1.0 - UnitValue(random)) / logMiss);
    return gap >= static_cast<double>(players) ? players : static_cast<std::size_t>(gap);
}

// Every player holds one line of the kind's `numbers`, chosen afresh; it
// wins when it is one of the hits, each as likely. Only the players that hit
// are visited.
void PlayDraw(const std::vector<std::int64_t>& hits, std::size_t numbers, std::vector<std::int64_t>& players,
              std::mt19937_64& random)
{
    const double logMiss = std::log1p(-static_cast<double>(hits.size()) / static_cast<double>(numbers));
    for (std::size_t player = PlayersUntilHit(random, logMiss, players.size()); player < players.size();
         player += 1 + PlayersUntilHit(random, logMiss, players.size())) {
        const auto hit = static_cast<std::size_t>(UnitValue(random) * static_cast<double>(hits.size()));
        players[player] += hits[std::min(hit, hits.size() - 1)];
    }
}

void AddDraw(GroupTally& tally, const std::vector<Winner>& winners, DigitSpan span, std::mt19937_64& random)
{
    std::vector<std::int64_t> hits;
    for (const Winner& winner : winners) {
        if (tally.holds[ValueOf(winner.line, span)]) {
            hits.push_back(winner.prize);
        }
    }
    if (hits.empty()) {
        return;
    }
    double prizes = 0.0;
    for (const std::int64_t prize : hits) {
        prizes += static_cast<double>(prize);
    }
    tally.payout += prizes / static_cast<double>(tally.numbers);
    ++tally.winningDraws;
    PlayDraw(hits, tally.numbers, tally.players, random);
}

PayoutTrendRow RowOf(GroupTally& tally, std::size_t draws)
{
    std::ranges::sort(tally.players);
    return {std::move(tally.name),
            tally.numbers,
            tally.winningDraws,
            tally.payout,
            static_cast<std::int64_t>(draws) * kLinePrice,
            Quantile(tally.players, kBandLow),
            Quantile(tally.players, kBandHigh)};
}

PayoutTrendTable TableOf(const CNumbersDataBase& database, const DrawDetailsStore& details,
                         const std::vector<std::size_t>& draws, LineKind kind,
                         const PayoutTrendRequest& request)
{
    std::vector<GroupTally> tallies;
    for (PayoutGroup& group : PayoutGroupsOf(kind)) {
        std::vector<bool> holds = PurchasableLinesOf(group, kind);
        const auto numbers = static_cast<std::size_t>(std::ranges::count(holds, true));
        if (numbers > 0) {
            tallies.push_back({std::move(group.name), std::move(holds), numbers, 0, 0.0,
                               std::vector<std::int64_t>(request.players)});
        }
    }
    // A play type's bands do not depend on which other play types are shown.
    std::mt19937_64 random(request.seed + static_cast<std::uint64_t>(kind.playType));
    PayoutTrendTable table{kind.playType, 0, 0, {}};
    for (const std::size_t k : draws) {
        const auto winning = WinningPattern(database.m_winningNumbers[k], kind.game);
        const auto winners =
            winning ? WinnersOf(*winning, kind, details.Find(database.m_drawNumbers[k])) : std::nullopt;
        if (!winners) {
            ++table.unknownDraws;
            continue;
        }
        ++table.draws;
        for (GroupTally& tally : tallies) {
            AddDraw(tally, *winners, kind.Digits(), random);
        }
    }
    for (GroupTally& tally : tallies) {
        table.rows.push_back(RowOf(tally, table.draws));
    }
    return table;
}

std::vector<std::size_t> DrawsInRange(const CNumbersDataBase& database, const PayoutTrendRequest& request)
{
    std::vector<std::size_t> draws;
    const std::size_t stored = std::min(database.m_drawNumbers.size(), database.m_winningNumbers.size());
    for (std::size_t k = 0; k < stored; ++k) {
        const std::int64_t drawNumber = ReadLeadingInteger(database.m_drawNumbers[k]);
        if (drawNumber >= request.firstDraw && drawNumber <= request.lastDraw) {
            draws.push_back(k);
        }
    }
    return draws;
}

} // namespace

std::expected<PayoutTrends, Utf8Text> ComputePayoutTrends(const CNumbersDataBase& database,
                                                          const DrawDetailsStore& details,
                                                          const PayoutTrendRequest& request)
{
    const Game game = database.m_game;
    if (request.playType && !SellsPlayType(game, *request.playType)) {
        return std::unexpected(Utf8Text{GameName(game).bytes + "にミニはありません。"});
    }
    const std::vector<std::size_t> draws = DrawsInRange(database, request);
    if (draws.empty()) {
        return std::unexpected(Utf8Text{"指定した範囲に保存された回がありません。"});
    }
    PayoutTrends trends{
        game, database.m_drawNumbers[draws.front()], database.m_drawNumbers[draws.back()], {}};
    for (const PlayType playType : PlayTypesOf(game)) {
        if (!request.playType || *request.playType == playType) {
            trends.tables.push_back(TableOf(database, details, draws, {game, playType}, request));
        }
    }
    return trends;
}

} // namespace kestrun
