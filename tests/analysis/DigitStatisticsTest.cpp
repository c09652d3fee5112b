/*
 * Checks ComputeDigitStatistics cell by cell, a cell being one digit at one of the four positions.
 * Hand-worked histories of a few draws pin the rules one at a time: what counts as consecutive,
 * how gaps and following digits are ranked, which figures look only at the range from the start
 * index and which at the whole database, and what damaged data does. ReferenceStatistics then
 * recomputes the same members with plain loops, and the last suite compares both on random
 * databases. FindStartIndex and ResetDigitStatistics have tests of their own.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "AnalysedHistory.h"
#include "analysis/DigitStatistics.h"
#include "analysis/StatisticsText.h"
#include "core/DigitGrid.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;
using testing::Pointwise;

// Draws numbered first, first + 1, ... with the given winning numbers.
CNumbersDataBase NumberedDatabase(int first, const std::vector<std::string>& winningNumbers)
{
    std::vector<Draw> draws;
    for (const std::string& number : winningNumbers) {
        draws.push_back({first + static_cast<int>(draws.size()), number});
    }
    return Database(draws);
}

std::size_t Cell(int position, int digit)
{
    return static_cast<std::size_t>(CellIndex(position, digit));
}

// Position × 10 + digit for the digits 1, 2, 3 and 4 at positions 0 to 3.
constexpr std::array<std::size_t, 4> k1234Cells{1, 12, 23, 34};

TEST(DigitStatisticsTest, RangeOfOneDraw)
{
    // Five older draws outside the range, then 1234.
    const CNumbersDataBase db =
        Analysed(NumberedDatabase(1, {"5678", "5678", "5678", "5678", "5678", "1234"}), 5);

    for (std::size_t cell = 0; cell < kCellCount; ++cell) {
        const bool drawn = std::ranges::find(k1234Cells, cell) != k1234Cells.end();
        SCOPED_TRACE(cell);
        EXPECT_EQ(db.m_appearanceCount[cell], drawn ? 1 : 0);
        EXPECT_EQ(db.m_singleCount[cell], drawn ? 1 : 0);
        // Class rates divide by the cell's own appearances, here 1 / 1, while the appearance rate
        // below divides by all six draws, including the five outside the range.
        EXPECT_EQ(db.m_singleRate[cell], drawn ? 100.0 : 0.0);
        EXPECT_DOUBLE_EQ(db.m_appearanceRate[cell], drawn ? 1.0 / 6.0 * 100.0 : 0.0);
        EXPECT_EQ(db.m_consecutiveCount[cell], 0);
        EXPECT_EQ(db.m_cycle[cell], 0.0);
        EXPECT_THAT(db.m_transitionCount[cell], testing::Each(0));
        EXPECT_THAT(db.m_frequentGaps[cell], ElementsAre(0, 1, 2, 3, 4));
        if (drawn) {
            // No digit follows the only draw, so every count is 0 and the three smallest digits
            // win; a cell without an appearance gets -1 instead.
            EXPECT_THAT(db.m_transitionBest3[cell], ElementsAre(0, 1, 2));
        } else {
            EXPECT_THAT(db.m_transitionBest3[cell], ElementsAre(-1, -1, -1));
        }
    }
    const StatisticsRow thousandsOne = StatisticsRowOf(db, 0, 1);
    EXPECT_EQ(thousandsOne[kAppearanceRateColumn], SjisText{"16.67"});
    EXPECT_EQ(thousandsOne[kTransitionBest3Column], SjisText{Sjis("1:[0]　2:[1]　3:[2]")});
    EXPECT_EQ(StatisticsRowOf(db, 0, 0)[kTransitionBest3Column], SjisText{Sjis("1:[-]　2:[-]　3:[-]")});
    // The last appearance looks before the range too.
    EXPECT_EQ(db.m_lastAppearance[Cell(0, 5)], 5);
    EXPECT_EQ(db.m_lastAppearance[Cell(0, 1)], 6);
    EXPECT_EQ(db.m_lastAppearance[Cell(0, 0)], 0);
}

TEST(DigitStatisticsTest, SameAllNumberTwice)
{
    // The draws are neighbours in the list though their numbers differ by 3: that makes the second
    // appearance consecutive, 1 of 2, while the cycle takes the difference 13 − 10 = 3.
    const CNumbersDataBase db = Analysed(Database({{10, "5555"}, {13, "5555"}}), 0);

    for (const std::size_t cell : {5u, 15u, 25u, 35u}) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(db.m_appearanceCount[cell], 2);
        EXPECT_EQ(db.m_allCount[cell], 2);
        EXPECT_EQ(db.m_allRate[cell], 100.0);
        EXPECT_EQ(db.m_singleCount[cell], 0);
        EXPECT_EQ(db.m_consecutiveCount[cell], 1);
        EXPECT_EQ(db.m_consecutiveRate[cell], 50.0);
        EXPECT_EQ(db.m_cycle[cell], 3.0);
        EXPECT_THAT(db.m_transitionCount[cell], ElementsAre(0, 0, 0, 0, 0, 1, 0, 0, 0, 0));
        // ⌊2 ÷ 5⌋ = 0 keeps the search from ever reaching the count of 1.
        EXPECT_THAT(db.m_transitionBest3[cell], ElementsAre(0, 1, 2));
        EXPECT_EQ(db.m_lastAppearance[cell], 13);
    }
}

struct GapCase {
    const char* name;
    std::vector<int> drawNumbers;
    double cycle;
    FrequentGapRecord frequentGaps;
};

class GapTest : public testing::TestWithParam<GapCase>
{
};

TEST_P(GapTest, CycleAndFrequentGaps)
{
    std::vector<Draw> draws;
    for (const int drawNumber : GetParam().drawNumbers) {
        // The hundreds 7 is in each draw, so the draw numbers of the case are exactly the
        // appearances of that cell.
        draws.push_back({drawNumber, "0700"});
    }
    const CNumbersDataBase db = Analysed(Database(draws), 0);
    // Exact comparison works because the quotients of the cases, such as 27 / 3 = 9, 159 / 2 =
    // 79.5 and 19 / 4 = 4.75, have exact binary values.
    EXPECT_EQ(db.m_cycle[Cell(1, 7)], GetParam().cycle);
    EXPECT_EQ(db.m_frequentGaps[Cell(1, 7)], GetParam().frequentGaps);
}

// In MostFrequentFirst the gaps are 2, 2, 13, 2: 2 leads with three, 13 follows with one, and 0,
// 1, 3 fill up. LongestRankedGap has gaps 99 and 100; only 99 is ranked, but the cycle counts
// both: 199 / 2 = 99.5.
INSTANTIATE_TEST_SUITE_P(
    Gaps, GapTest,
    testing::Values(GapCase{"TenTenSeven", {100, 110, 120, 127}, 9.0, {10, 7, 0, 1, 2}},
                    GapCase{"OneAppearance", {5}, 0.0, {0, 1, 2, 3, 4}},
                    // A gap of 100 or more counts for the cycle only.
                    GapCase{"LongGap", {1, 150, 160}, 79.5, {10, 0, 1, 2, 3}},
                    GapCase{"LongestRankedGap", {1, 100, 200}, 99.5, {99, 0, 1, 2, 3}},
                    // Gap 0 stands first among gaps of its frequency.
                    GapCase{"RepeatedDrawNumber", {7, 7, 9}, 1.0, {0, 2, 1, 3, 4}},
                    GapCase{"MostFrequentFirst", {3, 5, 7, 20, 22}, 4.75, {2, 13, 0, 1, 3}}),
    [](const testing::TestParamInfo<GapCase>& tested) { return std::string(tested.param.name); });

// Thousands digits 5 7 5 2 5 7 5 2 5 7 5 2 5 0: from 5 the next digit is 7
// and 2 three times each and 0 once.
std::vector<std::string> TiedTransitions(const std::vector<std::string>& tail)
{
    std::vector<std::string> numbers;
    for (const char digit : std::string("57525752575250")) {
        numbers.push_back(std::string(1, digit) + "000");
    }
    // The callers' tails change the number of draws without touching the counts from 5, because
    // the series before them ends on 0.
    numbers.insert(numbers.end(), tail.begin(), tail.end());
    return numbers;
}

TEST(DigitStatisticsTest, EqualTransitionCountsGoToTheSmallerDigit)
{
    // N = 16: ⌊16 ÷ 5⌋ = 3 just admits the counts of 3.
    const CNumbersDataBase db = Analysed(NumberedDatabase(1, TiedTransitions({"1000", "1000"})), 0);
    EXPECT_THAT(db.m_transitionCount[Cell(0, 5)], ElementsAre(1, 0, 3, 0, 0, 0, 0, 3, 0, 0));
    // The search goes down from 3: there it finds 2 and then 7, nothing at 2, and digit 0 at the
    // count of 1.
    EXPECT_THAT(db.m_transitionBest3[Cell(0, 5)], ElementsAre(2, 7, 0));
    EXPECT_EQ(StatisticsRowOf(db, 0, 5)[kTransitionBest3Column], SjisText{Sjis("1:[2]　2:[7]　3:[0]")});
}

TEST(DigitStatisticsTest, CountsAboveAFifthOfTheDrawsAreNotRanked)
{
    // N = 14: ⌊14 ÷ 5⌋ = 2 leaves out 2 and 7.
    const CNumbersDataBase db = Analysed(NumberedDatabase(1, TiedTransitions({})), 0);
    // From 2 downward: no digit has a count of 2, digit 0 has 1, and then 1 and 3 are the first
    // with a count of 0, since 2 is left out.
    EXPECT_THAT(db.m_transitionBest3[Cell(0, 5)], ElementsAre(0, 1, 3));
}

struct MultiplicityCase {
    const char* number;
    // Per position: 4 all, 3 triple, 2 double, 1 single.
    std::array<int, kPositionCount> multiplicities;
};

class MultiplicityTest : public testing::TestWithParam<MultiplicityCase>
{
};

TEST_P(MultiplicityTest, EachPositionCountsItsDigitsMultiplicity)
{
    const std::string number = GetParam().number;
    const CNumbersDataBase db = Analysed(Database({{1, number}}), 0);
    for (int position = 0; position < kPositionCount; ++position) {
        // The digit drawn at this position picks the cell, so one number is looked at from each of
        // its places; in 7477 the 4 is a single while the 7s are triples.
        const std::size_t cell = Cell(position, number[static_cast<std::size_t>(position)] - '0');
        const int multiplicity = GetParam().multiplicities[static_cast<std::size_t>(position)];
        SCOPED_TRACE(position);
        // Just one class may count: an all number must not also be taken for a triple, a double or
        // a single.
        EXPECT_EQ(db.m_allCount[cell], multiplicity == 4 ? 1 : 0);
        EXPECT_EQ(db.m_tripleCount[cell], multiplicity == 3 ? 1 : 0);
        EXPECT_EQ(db.m_doubleCount[cell], multiplicity == 2 ? 1 : 0);
        EXPECT_EQ(db.m_singleCount[cell], multiplicity == 1 ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, MultiplicityTest,
                         testing::Values(MultiplicityCase{"1123", {2, 2, 1, 1}},
                                         MultiplicityCase{"1122", {2, 2, 2, 2}},
                                         MultiplicityCase{"7477", {3, 1, 3, 3}},
                                         MultiplicityCase{"0000", {4, 4, 4, 4}},
                                         MultiplicityCase{"1234", {1, 1, 1, 1}}));

TEST(DigitStatisticsTest, LaterStartKeepsTheWholeDatabaseForRatesAndLastAppearances)
{
    // Thousands digit 9 only before the range.
    const CNumbersDataBase draws = NumberedDatabase(
        201, {"1234", "9876", "5555", "1122", "3401", "1234", "0987", "6543", "2109", "8765"});
    CNumbersDataBase db = Analysed(draws, 0);
    const std::vector<std::int32_t> lastFromTheStart = db.m_lastAppearance;

    // A second analysis of the same object replaces the first.
    ComputeDigitStatistics(db, 4, [](int) {});
    // A fresh analysis from 4 must give the same counts, so nothing of the first run may be left
    // in the object.
    EXPECT_EQ(db.m_appearanceCount, Analysed(draws, 4).m_appearanceCount);
    EXPECT_EQ(db.m_lastAppearance, lastFromTheStart);
    for (std::size_t cell = 0; cell < kCellCount; ++cell) {
        EXPECT_DOUBLE_EQ(db.m_appearanceRate[cell], db.m_appearanceCount[cell] / 10.0 * 100.0) << cell;
    }
    const std::size_t nine = Cell(0, 9);
    EXPECT_EQ(db.m_appearanceCount[nine], 0);
    // 9876 is draw 202 at index 1, before the start index 4: the cell has no appearance in the
    // range but keeps its last appearance.
    EXPECT_EQ(db.m_lastAppearance[nine], 202);
    EXPECT_THAT(db.m_transitionBest3[nine], ElementsAre(-1, -1, -1));
    // The thousands rates of the range add up to 6 of the 10 draws.
    double thousandsRates = 0.0;
    for (int digit = 0; digit < kDigitCount; ++digit) {
        thousandsRates += db.m_appearanceRate[Cell(0, digit)];
    }
    EXPECT_DOUBLE_EQ(thousandsRates, 60.0);
}

TEST(DigitStatisticsTest, ProgressIsReportedAt30And50And70)
{
    CNumbersDataBase db = NumberedDatabase(1, {"1234", "5678"});
    std::vector<int> reported;
    ComputeDigitStatistics(db, 0, [&reported](int percent) { reported.push_back(percent); });
    EXPECT_THAT(reported, ElementsAre(30, 50, 70));
}

TEST(DigitStatisticsTest, DamagedDatabaseIsAnalysedOverTheDrawsWithWinningNumbers)
{
    // Draw 3 lost its winning number text and draws 5 and 6 lost theirs
    // entirely.
    CNumbersDataBase damaged = NumberedDatabase(1, {"1234", "1299", "", "1200"});
    damaged.m_drawNumbers.insert(damaged.m_drawNumbers.end(), {"5", "6"});
    const CNumbersDataBase db = Analysed(damaged, 0);

    const std::size_t one = Cell(0, 1);
    EXPECT_EQ(db.m_appearanceCount[one], 3);
    // The empty entry parts draws 2 and 4.
    EXPECT_EQ(db.m_consecutiveCount[one], 1);
    EXPECT_EQ(db.m_lastAppearance[one], 4);
    // The damaged draws are still divided by: three appearances over six draw numbers.
    EXPECT_DOUBLE_EQ(db.m_appearanceRate[one], 3.0 / 6.0 * 100.0);
    EXPECT_THAT(db.m_transitionCount[one], ElementsAre(0, 1, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(db.m_doubleCount[Cell(2, 9)], 1);
}

struct StartCase {
    int drawNumber;
    std::optional<std::size_t> index;
};

TEST(DigitStatisticsTest, StartIndexIsTheFirstDrawWithThatNumber)
{
    CNumbersDataBase db;
    db.m_drawNumbers = {"100", "0101", "101", "abc"};
    // Draw numbers are compared as numbers: "0101" matches 101 and, being first, wins over index
    // 2. "abc" reads as 0, so a search for 0 ends there.
    for (const auto& [drawNumber, index] : {StartCase{100, 0}, StartCase{101, 1}, StartCase{0, 3},
                                            StartCase{102, std::nullopt}, StartCase{-1, std::nullopt}}) {
        const auto found = FindStartIndex(db, drawNumber);
        SCOPED_TRACE(drawNumber);
        if (index) {
            EXPECT_EQ(found, *index);
        } else {
            ASSERT_FALSE(found);
            EXPECT_EQ(found.error().message.bytes, Sjis("指定した開催回のデータが見つかりませんでした。"));
        }
    }
}

// With no draw at all, what is missing is the history, not the start draw.
TEST(DigitStatisticsTest, AnEmptyHistorySaysWhereToGetOne)
{
    const auto found = FindStartIndex(CNumbersDataBase{}, 1);
    ASSERT_FALSE(found);
    EXPECT_EQ(found.error().code, AnalysisErrorCode::NoHistory);
    EXPECT_EQ(found.error().message.bytes,
              Sjis("履歴がありません。「データベース」の「管理」か「インポート」で取り込めます。"));
}

TEST(DigitStatisticsTest, ResetZeroesEverythingButTheTransitionCounts)
{
    CNumbersDataBase db = Analysed(NumberedDatabase(1, {"1234", "1234"}), 0);
    ResetDigitStatistics(db);
    for (const auto* counts :
         {&db.m_appearanceCount, &db.m_consecutiveCount, &db.m_allCount, &db.m_tripleCount, &db.m_doubleCount,
          &db.m_singleCount, &db.m_lastAppearance}) {
        EXPECT_EQ(*counts, std::vector<std::int32_t>(kCellCount, 0));
    }
    for (const auto* rates : {&db.m_appearanceRate, &db.m_cycle, &db.m_consecutiveRate, &db.m_allRate,
                              &db.m_tripleRate, &db.m_doubleRate, &db.m_singleRate}) {
        EXPECT_EQ(*rates, std::vector<double>(kCellCount, 0.0));
    }
    EXPECT_EQ(db.m_frequentGaps, std::vector<FrequentGapRecord>(kCellCount, FrequentGapRecord{}));
    EXPECT_EQ(db.m_transitionBest3, std::vector<TransitionBest3Record>(kCellCount, TransitionBest3Record{}));
    // The pair 1, 1 in the thousands was counted once before the reset and must still be there.
    EXPECT_EQ(db.m_transitionCount[Cell(0, 1)][1], 1);
}

// The statistics computed the slow, literal way, cell by cell, as a second
// opinion on the engine.
class ReferenceStatistics
{
public:
    // Needs a winning number for each draw, and draw numbers that std::stoi can read, since it
    // throws on text without a leading number. Damaged histories therefore cannot be given to this
    // class.
    ReferenceStatistics(const CNumbersDataBase& input, std::size_t start)
        : m_draws(input.m_drawNumbers.size()), m_start(start)
    {
        for (std::size_t k = 0; k < m_draws; ++k) {
            m_numbers.push_back(std::stoi(input.m_drawNumbers[k]));
            m_winning.push_back(input.m_winningNumbers[k]);
        }
    }

    // Cells are counted first, because the ranking and the rates below use the appearance counts.
    CNumbersDataBase Compute() const
    {
        CNumbersDataBase db;
        ResetDigitStatistics(db);
        for (int p = 0; p < kPositionCount; ++p) {
            for (int g = 0; g < kDigitCount; ++g) {
                CountCell(db, p, g);
            }
        }
        // The reset leaves these counts alone, so they are sized and cleared here.
        db.m_transitionCount.assign(kCellCount, TransitionCountRecord{});
        // k + 1 < m_draws keeps the last draw out, as nothing follows it; comparing with m_draws -
        // 1 would wrap round for an empty input.
        for (std::size_t k = m_start; k + 1 < m_draws; ++k) {
            for (std::size_t p = 0; p < kPositionCount; ++p) {
                const int from = m_winning[k][p] - '0';
                const int to = m_winning[k + 1][p] - '0';
                ++db.m_transitionCount[p * 10 + static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
            }
        }
        for (std::size_t c = 0; c < kCellCount; ++c) {
            db.m_transitionBest3[c] = Best3(db.m_transitionCount[c], db.m_appearanceCount[c] != 0);
            const double count = db.m_appearanceCount[c];
            db.m_appearanceRate[c] = db.m_appearanceCount[c] / static_cast<double>(m_draws) * 100.0;
            if (count != 0) {
                db.m_consecutiveRate[c] = db.m_consecutiveCount[c] / count * 100.0;
                db.m_allRate[c] = db.m_allCount[c] / count * 100.0;
                db.m_tripleRate[c] = db.m_tripleCount[c] / count * 100.0;
                db.m_doubleRate[c] = db.m_doubleCount[c] / count * 100.0;
                db.m_singleRate[c] = db.m_singleCount[c] / count * 100.0;
            }
        }
        return db;
    }

private:
    // Walks the range once to count appearances, classes and repeats, ranks the gaps between the
    // appearances it collected, and last looks back through the whole database.
    void CountCell(CNumbersDataBase& db, int p, int g) const
    {
        const auto c = Cell(p, g);
        const auto position = static_cast<std::size_t>(p);
        const char digit = static_cast<char>('0' + g);
        std::vector<int> appearances;
        // Starts false, so an appearance just before the start index does not make the first one
        // of the range consecutive.
        bool previous = false;
        for (std::size_t k = m_start; k < m_draws; ++k) {
            const std::string& w = m_winning[k];
            if (w[position] != digit) {
                previous = false;
                continue;
            }
            ++db.m_appearanceCount[c];
            db.m_consecutiveCount[c] += previous ? 1 : 0;
            previous = true;
            // The digit stands at this position, so the count is at least 1 and the default case
            // is the single.
            switch (std::ranges::count(w, digit)) {
            case 4:
                ++db.m_allCount[c];
                break;
            case 3:
                ++db.m_tripleCount[c];
                break;
            case 2:
                ++db.m_doubleCount[c];
                break;
            default:
                ++db.m_singleCount[c];
                break;
            }
            appearances.push_back(m_numbers[k]);
        }
        std::array<int, 100> histogram{};
        for (std::size_t i = 1; i < appearances.size(); ++i) {
            const int gap = appearances[i] - appearances[i - 1];
            // Longer gaps, and falling draw numbers, have no place in the table; the cycle below
            // still takes them in.
            if (gap >= 0 && gap <= 99) {
                ++histogram[static_cast<std::size_t>(gap)];
            }
        }
        if (appearances.size() >= 2) {
            // The gaps add up to last minus first, so draws 1, 150 and 160 give 159 / 2 = 79.5.
            // One appearance has no gap and leaves 0.
            db.m_cycle[c] = static_cast<double>(appearances.back() - appearances.front()) /
                            static_cast<double>(appearances.size() - 1);
        }
        // Insertion sort by frequency. A gap goes before the first one that is strictly rarer, so
        // equal ones keep rising order. With 10 seen twice and 7 once, 7 moves ahead of 0, later
        // 10 moves ahead of 7, and the list starts 10, 7, 0, 1, 2.
        std::list<int> ranking{0};
        for (int v = 1; v < 100; ++v) {
            auto before = std::ranges::find_if(ranking, [&](int e) {
                return histogram[static_cast<std::size_t>(e)] < histogram[static_cast<std::size_t>(v)];
            });
            ranking.insert(before, v);
        }
        std::copy_n(ranking.begin(), 5, db.m_frequentGaps[c].begin());
        // Runs over the whole database and not just the range. The decrement in the condition lets
        // an unsigned k stop after index 0.
        for (std::size_t k = m_draws; k-- > 0;) {
            if (m_winning[k][position] == digit) {
                db.m_lastAppearance[c] = m_numbers[k];
                break;
            }
        }
    }

    // Takes the digits with a count of e, from e = ⌊N ÷ 5⌋ down to 0, digits rising within one e.
    // At most four digits can lie above that bound, since five would need more than N transitions,
    // so the three places are filled.
    TransitionBest3Record Best3(const TransitionCountRecord& counts, bool appeared) const
    {
        TransitionBest3Record best{};
        std::size_t slot = 0;
        for (int e = static_cast<int>(m_draws / 5); e >= 0 && slot < 3; --e) {
            for (int t = 0; t < 10 && slot < 3; ++t) {
                if (counts[static_cast<std::size_t>(t)] == e) {
                    // A cell that did not appear has zero counts, which would rank 0, 1, 2; -1 is
                    // stored instead.
                    best[slot++] = appeared ? t : -1;
                }
            }
        }
        return best;
    }

    // All draws, including those before m_start: both the appearance rate and the bound in Best3
    // use it.
    std::size_t m_draws;
    std::size_t m_start;
    std::vector<int> m_numbers;
    std::vector<std::string> m_winning;
};

// Draw numbers mostly rise by one, now and then stand still or leap by 150;
// every hundredth number is an all-same number, and the thousands never hold
// a 9, so one cell never appears.
CNumbersDataBase RandomDatabase(std::uint32_t seed, std::size_t draws)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<Draw> result;
    int drawNumber = 1000;
    for (std::size_t k = 0; k < draws; ++k) {
        const int step = percent(random);
        // Standing still gives a gap of 0, and the leap of 150 gives gaps too long for the
        // ranking.
        drawNumber += step == 0 ? 0 : step == 1 ? 150 : 1;
        std::string number;
        if (percent(random) == 0) {
            number.assign(4, static_cast<char>('0' + digit(random)));
        } else {
            for (int p = 0; p < kPositionCount; ++p) {
                number.push_back(static_cast<char>('0' + digit(random)));
            }
        }
        if (number[0] == '9') {
            // This comes after both branches, so 9999 turns into 8999 and counts as a triple.
            number[0] = '8';
        }
        result.push_back({drawNumber, number});
    }
    return Database(result);
}

// The start lies inside the database in each case used. Seed 4 with 9 draws bounds the ranking at
// ⌊9 ÷ 5⌋ = 1, and seed 5 with one draw at 0, where there is no transition either.
struct RandomCase {
    std::uint32_t seed;
    std::size_t draws;
    std::size_t start;
};

class EngineAgainstReferenceTest : public testing::TestWithParam<RandomCase>
{
};

TEST_P(EngineAgainstReferenceTest, EveryMemberAgrees)
{
    const CNumbersDataBase input = RandomDatabase(GetParam().seed, GetParam().draws);
    const CNumbersDataBase actual = Analysed(input, GetParam().start);
    const CNumbersDataBase expected = ReferenceStatistics(input, GetParam().start).Compute();

    EXPECT_EQ(actual.m_appearanceCount, expected.m_appearanceCount);
    EXPECT_EQ(actual.m_consecutiveCount, expected.m_consecutiveCount);
    EXPECT_EQ(actual.m_allCount, expected.m_allCount);
    EXPECT_EQ(actual.m_tripleCount, expected.m_tripleCount);
    EXPECT_EQ(actual.m_doubleCount, expected.m_doubleCount);
    EXPECT_EQ(actual.m_singleCount, expected.m_singleCount);
    EXPECT_EQ(actual.m_frequentGaps, expected.m_frequentGaps);
    EXPECT_EQ(actual.m_lastAppearance, expected.m_lastAppearance);
    EXPECT_EQ(actual.m_transitionCount, expected.m_transitionCount);
    EXPECT_EQ(actual.m_transitionBest3, expected.m_transitionBest3);
    // The two sides may do the arithmetic in another order, so rates and cycle are compared within
    // a few units in the last place and the counts above exactly.
    EXPECT_THAT(actual.m_appearanceRate, Pointwise(DoubleEq(), expected.m_appearanceRate));
    EXPECT_THAT(actual.m_cycle, Pointwise(DoubleEq(), expected.m_cycle));
    EXPECT_THAT(actual.m_consecutiveRate, Pointwise(DoubleEq(), expected.m_consecutiveRate));
    EXPECT_THAT(actual.m_allRate, Pointwise(DoubleEq(), expected.m_allRate));
    EXPECT_THAT(actual.m_tripleRate, Pointwise(DoubleEq(), expected.m_tripleRate));
    EXPECT_THAT(actual.m_doubleRate, Pointwise(DoubleEq(), expected.m_doubleRate));
    EXPECT_THAT(actual.m_singleRate, Pointwise(DoubleEq(), expected.m_singleRate));
}

// Large databases for the histogram and the cycles; small ones, where a fifth
// of the draws bounds the transition ranking.
INSTANTIATE_TEST_SUITE_P(Databases, EngineAgainstReferenceTest,
                         testing::Values(RandomCase{1, 3000, 0}, RandomCase{2, 4000, 1234},
                                         RandomCase{3, 12, 0}, RandomCase{4, 9, 4}, RandomCase{5, 1, 0}),
                         [](const testing::TestParamInfo<RandomCase>& tested) {
                             // This becomes part of the test's name, which must be unique in the
                             // suite, so each case needs its own seed.
                             return "Seed" + std::to_string(tested.param.seed);
                         });

} // namespace
} // namespace kestrun
