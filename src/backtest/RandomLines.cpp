#include "backtest/RandomLines.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/DecimalText.h"

namespace kestrun {

namespace {

constexpr std::size_t kGeneratorValues = 32768;

// How many values the digits of a line of the play type take: 10 to the
// power of their count.
std::size_t ValueCount(DigitSpan span)
{
    std::size_t values = 1;
    for (int k = 0; k < span.count; ++k) {
        values *= kDigitCount;
    }
    return values;
}

// Box and set are not sold for one digit repeated on every position; ミニ and
// straight are sold for every number.
bool SellsRepeatedDigit(PlayType playType)
{
    return playType == PlayType::Straight || playType == PlayType::Mini;
}

// A value below `values` (10,000 or 1,000) repeats one digit on every
// position when it is a multiple of 1111 (111).
bool AllDigitsEqual(std::size_t value, std::size_t values)
{
    return value % ((values - 1) / (kDigitCount - 1)) == 0;
}

std::vector<std::size_t> PurchasableValues(PlayType playType, DigitSpan span)
{
    const std::size_t count = ValueCount(span);
    std::vector<std::size_t> values;
    values.reserve(count);
    for (std::size_t value = 0; value < count; ++value) {
        if (SellsRepeatedDigit(playType) || !AllDigitsEqual(value, count)) {
            values.push_back(value);
        }
    }
    return values;
}

// The purchasable values of every play type of every game, made once: a
// back-test draws random lines at each of thousands of draws.
const std::vector<std::size_t>& PurchasableValuesOf(PlayType playType, Game game)
{
    constexpr std::size_t kPlayTypes = static_cast<std::size_t>(PlayType::Mini) + 1;
    const auto gameIndex = [](Game each) { return each == Game::Numbers3 ? 1u : 0u; };
    static const auto tables = [&gameIndex] {
        std::array<std::array<std::vector<std::size_t>, kPlayTypes>, 2> made;
        for (const Game each : {Game::Numbers4, Game::Numbers3}) {
            for (std::size_t type = 0; type < kPlayTypes; ++type) {
                const auto kind = static_cast<PlayType>(type);
                made[gameIndex(each)][type] = PurchasableValues(kind, LineDigits(each, kind));
            }
        }
        return made;
    }();
    return tables[gameIndex(game)][static_cast<std::size_t>(playType)];
}

// The places of a shuffle that a swap changed, over a table that stays as
// it is: drawing 20 lines touches 40 places of 10,000.
class ShuffledPlaces
{
public:
    explicit ShuffledPlaces(const std::vector<std::size_t>& values) : m_values(values) {}

    std::size_t At(std::size_t place) const
    {
        const auto moved = m_moved.find(place);
        return moved == m_moved.end() ? m_values[place] : moved->second;
    }

    void Swap(std::size_t a, std::size_t b)
    {
        const std::size_t atA = At(a);
        m_moved[a] = At(b);
        m_moved[b] = atA;
    }

private:
    const std::vector<std::size_t>& m_values;
    std::unordered_map<std::size_t, std::size_t> m_moved;
};

} // namespace

int Arrangements(std::string_view winningNumber)
{
    std::string digits(winningNumber.substr(0, kPositionCount));
    // The permutations are counted upwards until they wrap round, so the count is complete only
    // from the sorted order: 1122 gives 6.
    std::ranges::sort(digits);
    int count = 0;
    do {
        ++count;
    } while (std::ranges::next_permutation(digits).found);
    return count;
}

std::size_t PurchasableCount(PlayType playType, Game game)
{
    const std::size_t values = ValueCount(LineDigits(game, playType));
    return SellsRepeatedDigit(playType) ? values : values - kDigitCount;
}

std::size_t UniformIndex(RandomGenerator& random, std::size_t count)
{
    // For a count of 10000 the limit is 30000. Without it, the values 30000 to 32767 would give
    // the indexes 0 to 2767 a fourth chance against three for the others. A count of 0 would
    // divide by zero, and one above 32768 would make the limit 0 and the loop endless.
    const std::size_t limit = kGeneratorValues - kGeneratorValues % count;
    for (;;) {
        const auto value = static_cast<std::size_t>(random.Next());
        if (value < limit) {
            return value % count;
        }
    }
}

PatternList RandomLines(std::size_t count, PlayType playType, RandomGenerator& random, Game game)
{
    // The first `count` places of a shuffle drawn one place at a time.
    const DigitSpan span = LineDigits(game, playType);
    const std::vector<std::size_t>& values = PurchasableValuesOf(playType, game);
    ShuffledPlaces places(values);
    count = std::min(count, values.size());
    PatternList lines;
    lines.Reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        places.Swap(i, i + UniformIndex(random, values.size() - i));
        lines.Append(PatternFromValue(static_cast<int>(places.At(i)), span));
    }
    return lines;
}

double ExpectedPayoutPerLine(std::string_view winningNumber, PlayType playType,
                             const PerCategory<std::int64_t>& prizes, Game game)
{
    if (winningNumber.size() != static_cast<std::size_t>(GameDigits(game).count) ||
        !std::ranges::all_of(winningNumber, IsAsciiDigit)) {
        return 0.0;
    }
    const auto prize = [&prizes](HitKind category) {
        return static_cast<double>(prizes[CategoryIndex(category)]);
    };
    const int arrangements = Arrangements(winningNumber);
    // A box or set ticket for one digit repeated cannot be bought, so it wins nothing.
    if (!SellsRepeatedDigit(playType) && arrangements == 1) {
        return 0.0;
    }
    const auto numbers = static_cast<double>(PurchasableCount(playType, game));
    switch (playType) {
    case PlayType::Straight:
        return prize(HitKind::Straight) / numbers;
    case PlayType::Box:
        return prize(HitKind::Box) * arrangements / numbers;
    case PlayType::Set:
        return (prize(HitKind::SetStraight) + prize(HitKind::SetBox) * (arrangements - 1)) / numbers;
    case PlayType::Mini:
        // One order of the last two digits wins; ナンバーズ4 sells no ミニ.
        return game == Game::Numbers3 ? prize(HitKind::Mini) / numbers : 0.0;
    }
    return 0.0;
}

} // namespace kestrun
