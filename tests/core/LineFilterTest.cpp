#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "NumberLists.h"
#include "core/LineFilter.h"
#include "core/NumberPattern.h"
#include "core/PatternList.h"

namespace kestrun {
namespace {

struct FullGridCase {
    const char* name;
    LineFilterSet filters;
    std::size_t kept;
    // Per active condition, in order: removed alone, removed in sequence.
    std::vector<std::pair<std::size_t, std::size_t>> removed;
};

LineFilterSet Sum(int low, int high)
{
    LineFilterSet filters;
    filters.digitSum = FilterRange{low, high};
    return filters;
}

LineFilterSet Odd(int low, int high)
{
    LineFilterSet filters;
    filters.oddDigits = FilterRange{low, high};
    return filters;
}

LineFilterSet High(int low, int high)
{
    LineFilterSet filters;
    filters.highDigits = FilterRange{low, high};
    return filters;
}

LineFilterSet NoEqualNeighbours()
{
    LineFilterSet filters;
    filters.excludeEqualNeighbours = true;
    return filters;
}

LineFilterSet NoRuns()
{
    LineFilterSet filters;
    filters.excludeRuns = true;
    return filters;
}

LineFilterSet SumThenOdd()
{
    LineFilterSet filters = Sum(18, 18);
    filters.oddDigits = FilterRange{4, 4};
    return filters;
}

LineFilterSet NoEqualNeighboursNoRuns()
{
    LineFilterSet filters = NoEqualNeighbours();
    filters.excludeRuns = true;
    return filters;
}

LineFilterSet Excluding(std::vector<NumberPattern> numbers)
{
    LineFilterSet filters;
    filters.excludedNumbers = std::move(numbers);
    return filters;
}

// Counts worked by hand over 0000..9999.
const FullGridCase kFullGridCases[] = {
    // No condition keeps everything and reports nothing.
    {"nothing", {}, 10000, {}},
    // Four digits summing to 18: the coefficient of x^18 in (1 + x + ... + x^9)^4.
    {"sum 18", Sum(18, 18), 670, {{9330, 9330}}},
    {"sum 0", Sum(0, 0), 1, {{9999, 9999}}},
    {"sum 36", Sum(36, 36), 1, {{9999, 9999}}},
    // The whole range is a condition that removes nothing.
    {"sum 0-36", Sum(0, 36), 10000, {{0, 0}}},
    // 5^4 numbers of odd digits only, as many of even digits only.
    {"all odd", Odd(4, 4), 625, {{9375, 9375}}},
    {"no odd", Odd(0, 0), 625, {{9375, 9375}}},
    // Two odd positions of four: 6 × 5^4.
    {"two odd", Odd(2, 2), 3750, {{6250, 6250}}},
    {"all high", High(4, 4), 625, {{9375, 9375}}},
    {"one to three high", High(1, 3), 8750, {{1250, 1250}}},
    // 10 choices for the thousands, then 9 for each position after it.
    {"no equal neighbours", NoEqualNeighbours(), 7290, {{2710, 2710}}},
    // 16 runs of three (8 rising, 8 falling) at positions 0-2 and at 1-3,
    // 10 numbers each, of which 14 (0123..6789, 9876..3210) hold both:
    // 160 + 160 - 14 = 306 numbers with a run.
    {"no runs", NoRuns(), 9694, {{306, 306}}},
    // Odd digits 2x + 1 summing to 18: x1 + .. + x4 = 7 with each x at most
    // 4, C(10,3) - 4 × C(5,3) = 80 numbers; the odd condition removes
    // 670 - 80 of what the sum left.
    {"sum 18 then all odd", SumThenOdd(), 80, {{9330, 9330}, {9375, 590}}},
    // Runs without equal neighbours: 16 × 9 at each place, 14 hold both:
    // 144 + 144 - 14 = 274.
    {"no equal neighbours then no runs", NoEqualNeighboursNoRuns(), 7016, {{2710, 2710}, {306, 274}}},
    // A number listed twice removes one line.
    {"listed numbers",
     Excluding({PatternFromValue(1234), PatternFromValue(0), PatternFromValue(1234)}),
     9998,
     {{2, 2}}},
};

// Failures name the case rather than dump its bytes.
void PrintTo(const FullGridCase& c, std::ostream* out)
{
    *out << c.name;
}

class FullGridFilter : public testing::TestWithParam<FullGridCase>
{
};

TEST_P(FullGridFilter, KeepsAndRemovesTheHandWorkedCounts)
{
    const FullGridCase& c = GetParam();
    const FilterResult result = FilterLines(EveryNumber(), c.filters, {}, {});
    EXPECT_EQ(result.kept.Size(), c.kept);
    ASSERT_EQ(result.removals.size(), c.removed.size());
    for (std::size_t k = 0; k < c.removed.size(); ++k) {
        EXPECT_EQ(result.removals[k].alone, c.removed[k].first) << k;
        EXPECT_EQ(result.removals[k].inSequence, c.removed[k].second) << k;
    }
}

// Test names: the case's name with every other character an underscore.
std::string CaseName(const testing::TestParamInfo<FullGridCase>& caseInfo)
{
    std::string name = caseInfo.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(HandWorked, FullGridFilter, testing::ValuesIn(kFullGridCases), CaseName);

TEST(LineFilter, ReportsTheActiveConditionsInTheirOrder)
{
    LineFilterSet filters;
    filters.excludedNumbers = {PatternFromValue(1)};
    filters.notWonWithin = 1;
    filters.excludeRuns = true;
    filters.highDigits = FilterRange{0, 4};
    const FilterResult result = FilterLines(LinesOf({1}), filters, {}, {});
    std::vector<FilterCondition> reported;
    for (const ConditionRemoval& removal : result.removals) {
        reported.push_back(removal.condition);
    }
    EXPECT_EQ(reported, (std::vector{FilterCondition::HighDigits, FilterCondition::Runs,
                                     FilterCondition::RecentWinners, FilterCondition::ExcludedNumbers}));
}

TEST(LineFilter, KeepsTheOrderAndTheDuplicatesOfTheLines)
{
    const PatternList lines = LinesOf({9876, 1357, 1234, 1357, 2468, 0, 4321, 8901});
    const FilterResult result = FilterLines(lines, NoRuns(), {}, {});
    EXPECT_EQ(result.kept, LinesOf({1357, 1357, 2468, 0, 8901}));
}

TEST(LineFilter, RunsAreThreeNeighboursSteppingByOne)
{
    struct Case {
        int number;
        bool run;
    };
    const Case cases[] = {
        {1236, true},  {5987, true},  {1234, true}, {6543, true}, {9012, true}, {8901, false}, {1243, false},
        {1357, false}, {1213, false}, {7890, true}, {2101, true}, {3210, true}, {9018, false}, {1098, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoldsRun(PatternFromValue(c.number)), c.run) << c.number;
    }
}

// Draws oldest first; two entries are damaged and match nothing.
const std::vector<std::string> kHistory = {"1234", "5678", "0012", "9999", "12", "4321"};

TEST(LineFilter, RecentWinnersAreTheLastEntriesOfTheHistory)
{
    struct Case {
        int draws;
        PatternList kept;
        std::size_t removed;
    };
    // 2143 holds the digits of 1234 in another order and always stays.
    const PatternList lines = LinesOf({1234, 5678, 4321, 9999, 12, 2143});
    const Case cases[] = {
        {0, lines, 0},
        {1, LinesOf({1234, 5678, 9999, 12, 2143}), 1},
        {3, LinesOf({1234, 5678, 12, 2143}), 2},
        {4, LinesOf({1234, 5678, 2143}), 3},
        {6, LinesOf({2143}), 5},
        {100, LinesOf({2143}), 5},
    };
    for (const Case& c : cases) {
        LineFilterSet filters;
        filters.notWonWithin = c.draws;
        const FilterResult result = FilterLines(lines, filters, kHistory, {});
        EXPECT_EQ(result.kept, c.kept) << c.draws;
        ASSERT_EQ(result.removals.size(), 1u);
        EXPECT_EQ(result.removals[0].alone, c.removed) << c.draws;
    }
}

TEST(LineFilter, ReadsListsOfNumbers)
{
    struct Case {
        const char* text;
        std::expected<std::vector<NumberPattern>, UnreadableEntry> numbers;
    };
    const Case cases[] = {
        {"", std::vector<NumberPattern>{}},
        {"0012", std::vector{PatternFromValue(12)}},
        {"1234,0056", std::vector{PatternFromValue(1234), PatternFromValue(56)}},
        {" 1234 ,\r\n9999 ", std::vector{PatternFromValue(1234), PatternFromValue(9999)}},
        {"123", std::unexpected(UnreadableEntry{1, "123"})},
        {"12345", std::unexpected(UnreadableEntry{1, "12345"})},
        {"0012, 12a4 9999", std::unexpected(UnreadableEntry{2, "12a4"})},
        {"1234;5678", std::unexpected(UnreadableEntry{1, "1234;5678"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseNumberList(c.text), c.numbers) << c.text;
    }
    const std::vector numbers{PatternFromValue(12), PatternFromValue(9870)};
    EXPECT_EQ(NumberListText(numbers), "0012,9870");
}

// Every line a ナンバーズ3 plan of the kind can hold: 000-999, or 00-99 for ミニ.
PatternList EveryLineOf(LineKind kind)
{
    PatternList lines;
    const DigitSpan digits = kind.Digits();
    const int count = digits.count == 2 ? 100 : 1000;
    for (int value = 0; value < count; ++value) {
        lines.Append(PatternFromValue(value, digits));
    }
    return lines;
}

struct KindCase {
    const char* name;
    LineKind kind;
    LineFilterSet filters;
    std::size_t kept;
};

// 5 even and 5 high digits per position; 10 × 9 × 9 numbers have no equal
// neighbours; 012-789 and 210-987 are the 16 runs of three digits.
TEST(LineFilter, Numbers3AndMiniReadTheirOwnDigits)
{
    const LineKind straight{Game::Numbers3, PlayType::Straight};
    const LineKind mini{Game::Numbers3, PlayType::Mini};
    LineFilterSet equal;
    equal.excludeEqualNeighbours = true;
    const KindCase cases[] = {
        {"SumOfAllThree", straight, Sum(0, 27), 1000},
        {"SumOnlyOfNines", straight, Sum(27, 27), 1},
        {"NoOddDigit", straight, Odd(0, 0), 125},
        {"ThreeHighDigits", straight, High(3, 3), 125},
        {"NoEqualNeighbours", straight, equal, 810},
        {"NoRuns", straight, NoRuns(), 984},
        {"MiniSum", mini, Sum(18, 18), 1},
        {"MiniTwoOddDigits", mini, Odd(2, 2), 25},
        {"MiniNoEqualNeighbours", mini, equal, 90},
        {"MiniHasNoRunOfThree", mini, NoRuns(), 100},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(FilterLines(EveryLineOf(c.kind), c.filters, {}, c.kind).kept.Size(), c.kept) << c.name;
    }
    EXPECT_EQ(DigitSumLimits(straight.Digits()), (FilterRange{0, 27}));
    EXPECT_EQ(DigitCountLimits(straight.Digits()), (FilterRange{0, 3}));
    EXPECT_EQ(DigitSumLimits(mini.Digits()), (FilterRange{0, 18}));
}

// A ミニ line is a recent winner when it equals a winning number's last two
// digits; a four-digit entry is no ナンバーズ3 number and matches nothing.
TEST(LineFilter, Numbers3RecentWinnersAndListedNumbers)
{
    const std::vector<std::string> history = {"123", "4567", "456", "999"};
    LineFilterSet filters;
    filters.notWonWithin = 4;
    const DigitSpan three = GameDigits(Game::Numbers3);
    const PatternList lines{PatternFromValue(123, three), PatternFromValue(321, three),
                            PatternFromValue(456, three), PatternFromValue(567, three)};
    EXPECT_EQ(FilterLines(lines, filters, history, {Game::Numbers3, PlayType::Box}).kept,
              (PatternList{PatternFromValue(321, three), PatternFromValue(567, three)}));

    const DigitSpan two = LineDigits(Game::Numbers3, PlayType::Mini);
    const PatternList minis{PatternFromValue(23, two), PatternFromValue(56, two), PatternFromValue(67, two),
                            PatternFromValue(99, two)};
    EXPECT_EQ(FilterLines(minis, filters, history, {Game::Numbers3, PlayType::Mini}).kept,
              (PatternList{PatternFromValue(67, two)}));

    EXPECT_EQ(ParseNumberList("123, 045", three),
              (std::vector{PatternFromValue(123, three), PatternFromValue(45, three)}));
    EXPECT_EQ(ParseNumberList("123,1234", three), std::unexpected(UnreadableEntry{2, "1234"}));
    EXPECT_EQ(NumberListText(std::vector{PatternFromValue(45, three)}, three), "045");
}

} // namespace
} // namespace kestrun
