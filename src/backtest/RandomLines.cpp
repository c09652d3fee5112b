#include "backtest/RandomLines.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/DecimalText.h"

namespace kestrun {

namespace {

constexpr std::size_t kNumberCount = 10000;
constexpr std::size_t kGeneratorValues = 32768;

NumberPattern PatternOfValue(std::size_t value)
{
    NumberPattern pattern{};
    for (std::size_t position = kPositionCount; position-- > 0;) {
        pattern.digits[position] = static_cast<std::int32_t>(value % 10);
        value /= 10;
    }
    return pattern;
}

bool AllDigitsEqual(std::size_t value)
{
    return value % 1111 == 0;
}

std::vector<std::size_t> PurchasableValues(PlayType playType)
{
    std::vector<std::size_t> values;
    values.reserve(kNumberCount);
    for (std::size_t value = 0; value < kNumberCount; ++value) {
        if (playType == PlayType::Straight || !AllDigitsEqual(value)) {
            values.push_back(value);
        }
    }
    return values;
}

} // namespace

int Arrangements(std::string_view winningNumber)
{
    std::string digits(winningNumber.substr(0, kPositionCount));
    std::ranges::sort(digits);
    int count = 0;
    do {
        ++count;
    } while (std::ranges::next_permutation(digits).found);
    return count;
}

std::size_t PurchasableCount(PlayType playType)
{
    return playType == PlayType::Straight ? kNumberCount : kNumberCount - kDigitCount;
}

std::size_t UniformIndex(RandomGenerator& random, std::size_t count)
{
    const std::size_t limit = kGeneratorValues - kGeneratorValues % count;
    for (;;) {
        const auto value = static_cast<std::size_t>(random.Next());
        if (value < limit) {
            return value % count;
        }
    }
}

PatternList RandomLines(std::size_t count, PlayType playType, RandomGenerator& random)
{
    // The first `count` places of a shuffle drawn one place at a time.
    std::vector<std::size_t> values = PurchasableValues(playType);
    count = std::min(count, values.size());
    PatternList lines;
    lines.Reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::swap(values[i], values[i + UniformIndex(random, values.size() - i)]);
        lines.Append(PatternOfValue(values[i]));
    }
    return lines;
}

double ExpectedPayoutPerLine(std::string_view winningNumber, PlayType playType,
                             const PerCategory<std::int64_t>& prizes)
{
    if (winningNumber.size() != kPositionCount || !std::ranges::all_of(winningNumber, IsAsciiDigit)) {
        return 0.0;
    }
    const auto prize = [&prizes](HitKind category) {
        return static_cast<double>(prizes[CategoryIndex(category)]);
    };
    const int arrangements = Arrangements(winningNumber);
    // A box or set ticket for four equal digits cannot be bought, so it wins nothing.
    if (playType != PlayType::Straight && arrangements == 1) {
        return 0.0;
    }
    const auto numbers = static_cast<double>(PurchasableCount(playType));
    switch (playType) {
    case PlayType::Straight:
        return prize(HitKind::Straight) / numbers;
    case PlayType::Box:
        return prize(HitKind::Box) * arrangements / numbers;
    case PlayType::Set:
        return (prize(HitKind::SetStraight) + prize(HitKind::SetBox) * (arrangements - 1)) / numbers;
    case PlayType::Mini:
        // The back-test plays ナンバーズ4, which sells no ミニ.
        break;
    }
    return 0.0;
}

} // namespace kestrun
