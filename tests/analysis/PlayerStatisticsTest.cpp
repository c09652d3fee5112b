/*
 * Checks the counts that CountPlayerStatistics makes over a draw history: rates by weekday,
 * repeats, slides, digit sums and pairs of places. Small histories are compared with hand counts,
 * and a seeded random history for both games with a second count made straight from the number
 * texts. Tables and rates are looked up by their Japanese titles and names, so those texts are
 * part of what is tested. Counting begins at a given index, and two draws form a pair only if
 * their numbers are successive.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "AnalysedHistory.h"
#include "analysis/PlayerStatistics.h"
#include "analysis/SumDistribution.h"
#include "analysis/WeekdayRates.h"

namespace kestrun {
namespace {

using Tables = std::vector<PlayerRateTable>;

// Returns a reference into the given vector, so the caller has to keep the statistics alive while
// using the table.
const PlayerRateTable& TableTitled(const Tables& statistics, std::string_view title)
{
    const auto found = std::ranges::find_if(
        statistics, [&](const PlayerRateTable& table) { return table.title.bytes == title; });
    EXPECT_NE(found, statistics.end()) << title;
    return *found;
}

// Finds the rate by its full displayed name, position and digit included. The result refers into
// the table and lives no longer than it does.
const PlayerRate& RateNamed(const PlayerRateTable& table, std::string_view name)
{
    const auto found =
        std::ranges::find_if(table.rates, [&](const PlayerRate& rate) { return rate.name.bytes == name; });
    EXPECT_NE(found, table.rates.end()) << name;
    return *found;
}

// CountPlayerStatistics takes no game argument; the game reaches it through m_game.
CNumbersDataBase GameDatabase(Game game, const std::vector<Draw>& draws)
{
    CNumbersDataBase db = Database(draws);
    db.m_game = game;
    return db;
}

// Weekdays run from 0 for Monday to 4 for Friday; nullopt stands for a date that yields none.
struct WeekdayCase {
    std::string_view date;
    std::optional<int> weekday;
};

TEST(PlayerStatisticsTest, DrawWeekdayReadsMondayToFridayDatesOnly)
{
    // The rejected dates are a Sunday, a Saturday, a day that 2023 did not have, a month without
    // its leading zero, an empty text and the wrong separator. 2024-02-29 is the valid leap day
    // beside the false one.
    const WeekdayCase cases[] = {
        {"1994-10-07", 4},
        {"2027-01-04", 0},
        {"2024-02-29", 3},
        {"2027-01-03", std::nullopt},
        {"2027-01-02", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2027-1-04", std::nullopt},
        {"", std::nullopt},
        {"2027/01/04", std::nullopt},
    };
    for (const WeekdayCase& c : cases) {
        EXPECT_EQ(DrawWeekday(c.date), c.weekday) << c.date;
    }
}

// Two Mondays, one Tuesday, a Saturday and a draw without details; the
// analysis starts at the second draw, so the first counts nowhere.
TEST(PlayerStatisticsTest, WeekdayTableMatchesAHandCount)
{
    // Index 1 is the start, so 999 is left out. If it were counted, Monday would have 3 trials and
    // 月曜 一の位 9 one hit, which the expected 0 of 2 would catch.
    const CNumbersDataBase db = GameDatabase(
        Game::Numbers3, {{1, "999"}, {2, "123"}, {3, "145"}, {4, "105"}, {5, "777"}, {6, "888"}});
    DrawDetailsStore details;
    // Details are keyed by the draw number as text, not by the index in the history.
    details.At("1").date = "2027-01-04"; // 月曜, before the range
    details.At("2").date = "2027-01-04"; // 月曜
    details.At("3").date = "2027-01-11"; // 月曜
    details.At("4").date = "2027-01-05"; // 火曜
    details.At("5").date = "2027-01-09"; // 土曜
    // draw 6 has no details

    const Tables statistics = CountPlayerStatistics(db, 1, details);

    const PlayerRateTable& weekdays = TableTitled(statistics, "曜日別");
    // Five weekdays, three positions and ten digits. Rates without a single trial are listed too,
    // as 水曜 百の位 1 with 0 of 0 shows.
    EXPECT_EQ(weekdays.rates.size(), std::size_t{5 * 3 * 10});
    // The two draws are 5, on a Saturday, and 6, without a date. Draw 1 lies before the start and
    // is not in this figure.
    EXPECT_EQ(weekdays.note.bytes, "月〜金の日付がない回（2回）は曜日別に数えていません。");
    const struct {
        std::string_view name;
        std::int64_t hits;
        std::int64_t trials;
    } expected[] = {
        {"月曜 百の位 1", 2, 2}, {"月曜 十の位 2", 1, 2}, {"月曜 十の位 4", 1, 2}, {"月曜 一の位 9", 0, 2},
        {"火曜 百の位 1", 1, 1}, {"火曜 十の位 0", 1, 1}, {"水曜 百の位 1", 0, 0}, {"金曜 一の位 7", 0, 0},
    };
    for (const auto& e : expected) {
        const PlayerRate& rate = RateNamed(weekdays, e.name);
        EXPECT_EQ(rate.hits, e.hits) << e.name;
        EXPECT_EQ(rate.trials, e.trials) << e.name;
        EXPECT_DOUBLE_EQ(rate.chance, 0.1) << e.name;
    }
}

// Draw 12 is missing, so 11 → 13 is no pair; 9 slides to 0 and 0 to 9.
TEST(PlayerStatisticsTest, RepeatsAndSlidesMatchAHandCount)
{
    const CNumbersDataBase db =
        GameDatabase(Game::Numbers4, {{10, "9012"}, {11, "0912"}, {13, "0912"}, {14, "1902"}});

    const Tables statistics = CountPlayerStatistics(db, 0, {});

    const PlayerRateTable& repeats = TableTitled(statistics, "引っ張り");
    const PlayerRateTable& slides = TableTitled(statistics, "スライド");
    // The pairs are 9012 → 0912 and 0912 → 1902, hence 2 trials per position. Counting 11 → 13 as
    // well would give 3 trials and an extra repeat in each place.
    const struct {
        const PlayerRateTable& table;
        std::string_view name;
        std::int64_t hits;
        std::int64_t trials;
        double chance;
    } expected[] = {
        {repeats, "千の位 前回と同じ数字", 0, 2, 0.1},
        {repeats, "百の位 前回と同じ数字", 1, 2, 0.1},
        {repeats, "十の位 前回と同じ数字", 1, 2, 0.1},
        {repeats, "一の位 前回と同じ数字", 2, 2, 0.1},
        {repeats, "前回の1が今回も", 2, 2, 1 - 0.9 * 0.9 * 0.9 * 0.9},
        {repeats, "前回の0が今回も", 2, 2, 1 - 0.9 * 0.9 * 0.9 * 0.9},
        {repeats, "前回の3が今回も", 0, 0, 1 - 0.9 * 0.9 * 0.9 * 0.9},
        {slides, "千の位 前回+1", 2, 2, 0.1},
        {slides, "千の位 前回-1", 0, 2, 0.1},
        {slides, "百の位 前回-1", 1, 2, 0.1},
        {slides, "百の位 前回+1", 0, 2, 0.1},
        {slides, "十の位 前回-1", 1, 2, 0.1},
    };
    for (const auto& e : expected) {
        const PlayerRate& rate = RateNamed(e.table, e.name);
        EXPECT_EQ(rate.hits, e.hits) << e.name;
        EXPECT_EQ(rate.trials, e.trials) << e.name;
        EXPECT_DOUBLE_EQ(rate.chance, e.chance) << e.name;
    }
}

// The exact distribution, counted by enumerating every number of the game.
TEST(PlayerStatisticsTest, NumbersPerDigitSumMatchesEveryNumberOfTheGame)
{
    for (const Game game : {Game::Numbers4, Game::Numbers3}) {
        const int positions = game == Game::Numbers3 ? 3 : 4;
        // Sums run from 0 to 9 per place, which makes 37 entries for four digits and 28 for three.
        std::vector<std::int64_t> counted(static_cast<std::size_t>(9 * positions + 1), 0);
        const int numbers = static_cast<int>(std::pow(10, positions));
        for (int number = 0; number < numbers; ++number) {
            int sum = 0;
            // Leading zeros drop out of the loop, which is harmless as they add nothing: 7 stands
            // for 0007 and has the sum 7.
            for (int rest = number; rest > 0; rest /= 10) {
                sum += rest % 10;
            }
            ++counted[static_cast<std::size_t>(sum)];
        }
        EXPECT_EQ(NumbersPerDigitSum(game), counted);
    }
    // Fixed values next to the enumeration: 18 is the middle of 0 to 36 and 13 one of the two
    // middle sums of 0 to 27, where the counts peak.
    EXPECT_EQ(NumbersPerDigitSum(Game::Numbers4)[18], 670);
    EXPECT_EQ(NumbersPerDigitSum(Game::Numbers3)[13], 75);
}

// A history with gaps in its draw numbers and one damaged winning number.
CNumbersDataBase RandomHistory(Game game, unsigned seed, int draws)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution digit(0, 9);
    std::uniform_int_distribution step(1, 5); // 1 most of the time would hide the gaps
    std::vector<Draw> history;
    int drawNumber = 1;
    const int positions = game == Game::Numbers3 ? 3 : 4;
    for (int k = 0; k < draws; ++k) {
        std::string number;
        for (int position = 0; position < positions; ++position) {
            number += static_cast<char>('0' + digit(random));
        }
        history.push_back({drawNumber, number});
        // Three of the five equally likely steps give the next number and two skip one, so both
        // successive and broken pairs turn up.
        drawNumber += step(random) <= 3 ? 1 : 2;
    }
    // Damages the second digit of the middle draw. That draw must drop out of the counts, and so
    // must the pairs on either side of it.
    history[static_cast<std::size_t>(draws / 2)].winningNumber[1] = '?';
    return GameDatabase(game, history);
}

int DigitOf(const std::string& number, int position)
{
    return number[static_cast<std::size_t>(position)] - '0';
}

bool Readable(const std::string& number)
{
    return std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
}

// Every count read again from the texts, the way a player would count them.
void ExpectIndependentCounts(const CNumbersDataBase& db, std::size_t start, const Tables& statistics)
{
    // The check works on the texts alone and uses none of the library's digit helpers. It has to
    // get the same start as the statistics it is compared with.
    const int positions = db.m_game == Game::Numbers3 ? 3 : 4;
    const std::string names4[] = {"千の位", "百の位", "十の位", "一の位"};
    // Skips 千の位 for the three-digit game, so that index 0 names the first digit of the number in
    // either case.
    const std::string* names = db.m_game == Game::Numbers3 ? names4 + 1 : names4;
    const PlayerRateTable& repeats = TableTitled(statistics, "引っ張り");
    const PlayerRateTable& slides = TableTitled(statistics, "スライド");
    const PlayerRateTable& sums = TableTitled(statistics, "合計値の分布");
    const PlayerRateTable& pairs = TableTitled(statistics, "位の組");
    std::int64_t readable = 0;
    std::int64_t successive = 0;
    std::vector<std::int64_t> same(4, 0);
    std::vector<std::int64_t> up(4, 0);
    std::vector<std::int64_t> anywhere(10, 0);
    std::vector<std::int64_t> anywhereTrials(10, 0);
    // Sized for four digits, whose largest sum is 36; the three-digit game uses the first 28
    // entries.
    std::vector<std::int64_t> sumHits(37, 0);
    std::vector<std::int64_t> lastPairHits(100, 0);
    for (std::size_t k = start; k < db.m_winningNumbers.size(); ++k) {
        const std::string& number = db.m_winningNumbers[k];
        // Must come before the sums and stoi below, which rely on digits alone.
        if (!Readable(number)) {
            continue;
        }
        ++readable;
        int sum = 0;
        for (const char c : number) {
            sum += c - '0';
        }
        ++sumHits[static_cast<std::size_t>(sum)];
        // The last two digits as a number, so a draw ending in 05 counts at index 5.
        ++lastPairHits[static_cast<std::size_t>(std::stoi(number.substr(number.size() - 2)))];
        // The draw at start has no partner, even if the history holds an earlier one; testing this
        // first also keeps k - 1 from wrapping when start is 0. A pair further needs a readable
        // predecessor and a draw number exactly one higher.
        if (k == start || !Readable(db.m_winningNumbers[k - 1]) ||
            std::stoi(db.m_drawNumbers[k]) != std::stoi(db.m_drawNumbers[k - 1]) + 1) {
            continue;
        }
        const std::string& previous = db.m_winningNumbers[k - 1];
        ++successive;
        for (int position = 0; position < positions; ++position) {
            same[static_cast<std::size_t>(position)] +=
                DigitOf(number, position) == DigitOf(previous, position);
            // The remainder takes 9 on to 0.
            up[static_cast<std::size_t>(position)] +=
                DigitOf(number, position) == (DigitOf(previous, position) + 1) % 10;
        }
        // Goes by digit, not by place, so a digit that stands twice in the previous number still
        // makes one trial.
        for (char d = '0'; d <= '9'; ++d) {
            if (previous.find(d) != std::string::npos) {
                ++anywhereTrials[static_cast<std::size_t>(d - '0')];
                anywhere[static_cast<std::size_t>(d - '0')] += number.find(d) != std::string::npos;
            }
        }
    }
    for (int position = 0; position < positions; ++position) {
        const PlayerRate& repeat = RateNamed(repeats, names[position] + " 前回と同じ数字");
        EXPECT_EQ(repeat.hits, same[static_cast<std::size_t>(position)]);
        // One pair gives one trial at each position, whatever the digits are.
        EXPECT_EQ(repeat.trials, successive);
        EXPECT_EQ(RateNamed(slides, names[position] + " 前回+1").hits,
                  up[static_cast<std::size_t>(position)]);
    }
    for (int digit = 0; digit < 10; ++digit) {
        const PlayerRate& rate = RateNamed(repeats, "前回の" + std::to_string(digit) + "が今回も");
        EXPECT_EQ(rate.hits, anywhere[static_cast<std::size_t>(digit)]) << digit;
        EXPECT_EQ(rate.trials, anywhereTrials[static_cast<std::size_t>(digit)]) << digit;
    }
    // Asserts instead of expecting, because the loop below uses the position in the table as the
    // sum and as the index into sumHits.
    ASSERT_EQ(sums.rates.size(), static_cast<std::size_t>(9 * positions + 1));
    for (std::size_t sum = 0; sum < sums.rates.size(); ++sum) {
        EXPECT_EQ(sums.rates[sum].hits, sumHits[sum]) << sum;
        EXPECT_EQ(sums.rates[sum].trials, readable);
    }
    // The last two places carry a different name in the three-digit game.
    const std::string lastPair = db.m_game == Game::Numbers3 ? "ミニ（十の位・一の位）" : "十の位・一の位";
    for (int number = 0; number < 100; ++number) {
        // Built from two characters to keep the leading zero: 7 becomes "07", as in the rate's
        // name.
        const std::string digits{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
        const PlayerRate& rate = RateNamed(pairs, lastPair + " " + digits);
        EXPECT_EQ(rate.hits, lastPairHits[static_cast<std::size_t>(number)]) << digits;
        EXPECT_EQ(rate.trials, readable);
        EXPECT_DOUBLE_EQ(rate.chance, 0.01);
    }
    // A hundred values for each of positions - 1 pairs of places: 300 rates or 200. Hits are
    // compared for the last pair only.
    EXPECT_EQ(pairs.rates.size(), static_cast<std::size_t>(100 * (positions - 1)));
}

TEST(PlayerStatisticsTest, EveryStatisticMatchesAnIndependentCountInBothGames)
{
    for (const Game game : {Game::Numbers4, Game::Numbers3}) {
        // From index 37 on there are 363 draws, and the damaged one at index 200 is among them,
        // leaving 362 readable. No details are passed, and the weekday table is not compared here.
        const CNumbersDataBase db = RandomHistory(game, 48, 400);
        constexpr std::size_t kStart = 37;

        ExpectIndependentCounts(db, kStart, CountPlayerStatistics(db, kStart, {}));
    }
}

} // namespace
} // namespace kestrun
