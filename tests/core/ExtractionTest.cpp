/*
 * Checks ExtractLines against a plain version that erases from lists, run from the same seed, so
 * that the lines, their order and the number of draws must all agree. Further tests check what
 * each of the two modes promises without relying on that plain version: list order when more than
 * half the lines are taken, draw order otherwise. The remaining tables cover the checks that turn
 * a typed number into a count or an index, or into an error that may carry a field with its range.
 */
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "core/Extraction.h"
#include "core/NumberPattern.h"
#include "core/PatternList.h"
#include "core/RandomGenerator.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

// Distinct lines, so that every result shows which lines it holds and in
// which order.
PatternList DistinctLines(std::size_t count)
{
    PatternList lines;
    for (std::size_t i = 0; i < count; ++i) {
        lines.Append(PatternFromValue(static_cast<int>(i * 37 % 10000)));
    }
    return lines;
}

// The extraction written exactly as the job states it, erasing from the lists.
PatternList LiteralExtractLines(PatternList lines, std::size_t count, RandomGenerator& random)
{
    // The division rounds down: 11 lines give 5, so a count of 5 is drawn and a count of 6 is
    // reached by removing.
    const std::size_t half = lines.Size() / 2;
    if (count > half) {
        // The range of each draw shrinks with the list. Taking 6 of 10 lines makes four draws,
        // from 10, 9, 8 and 7 lines.
        while (lines.Size() > count) {
            lines.RemoveAt(random.Index(lines.Size()));
        }
        return lines;
    }
    // The copy must come before Clear, because the result is collected in the same list that held
    // the lines.
    PatternList pool = lines;
    lines.Clear();
    // Each drawn line leaves the pool, so none is taken twice. The pool cannot run empty here,
    // since count is at most half of its first size.
    while (lines.Size() < count) {
        const std::size_t r = random.Index(pool.Size());
        lines.Append(pool[r]);
        pool.RemoveAt(r);
    }
    return lines;
}

// Positions of the result's lines in the original list (lines are distinct).
std::vector<std::size_t> PositionsIn(const PatternList& original, const PatternList& result)
{
    // With repeated lines the search would give the first copy's position for each of them, so
    // this helper needs distinct lines. A line not found gives the list's size, which the callers
    // rule out by checking that positions stay below it.
    std::vector<std::size_t> positions;
    for (const NumberPattern& line : result) {
        positions.push_back(static_cast<std::size_t>(std::ranges::find(original, line) - original.begin()));
    }
    return positions;
}

void ExpectSameAsLiteral(const PatternList& lines, std::size_t count, std::uint32_t seed)
{
    // Each run advances its own generator; with a shared one the second run would start from a
    // later state and pick other lines.
    RandomGenerator random(seed);
    RandomGenerator literalRandom(seed);
    ASSERT_EQ(ExtractLines(lines, count, random), LiteralExtractLines(lines, count, literalRandom))
        << lines.Size() << " lines, N = " << count << ", seed " << seed;
    // The same number of draws: both generators go on alike.
    ASSERT_EQ(random.Next(), literalRandom.Next())
        << lines.Size() << " lines, N = " << count << ", seed " << seed;
}

TEST(ExtractLinesTest, MatchesTheLiteralAlgorithmForEverySmallSizeAndCount)
{
    for (std::size_t size = 1; size <= 24; ++size) {
        const PatternList lines = DistinctLines(size);
        // The count stays from 1 to size - 1, the range CheckExtractionCount lets through, so a
        // size of 1 runs no case.
        for (std::size_t count = 1; count < size; ++count) {
            for (std::uint32_t seed = 0; seed < 12; ++seed) {
                ExpectSameAsLiteral(lines, count, seed * 7919u + 1u);
            }
        }
    }
}

TEST(ExtractLinesTest, MatchesTheLiteralAlgorithmOnLargeListsAndAroundTheModeBoundary)
{
    for (std::size_t size : {101u, 1000u, 4097u}) {
        const PatternList lines = DistinctLines(size);
        // size / 2 is the last count that is drawn and size / 2 + 1 the first that is reached by
        // removing: 50 and 51 for 101 lines.
        for (std::size_t count : {std::size_t{1}, size / 2, size / 2 + 1, size - 1}) {
            ExpectSameAsLiteral(lines, count, static_cast<std::uint32_t>(size * 31 + count));
        }
    }
}

TEST(ExtractLinesTest, DuplicateLinesStaySeparateLines)
{
    // Lines must be told apart by position, not by value: a version that erased every line equal
    // to the chosen one would lose copies of 1111 and give too few lines.
    const PatternList lines{PatternFromValue(1111), PatternFromValue(1111), PatternFromValue(2222),
                            PatternFromValue(1111), PatternFromValue(2222)};
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        for (std::size_t count = 1; count < lines.Size(); ++count) {
            ExpectSameAsLiteral(lines, count, seed);
        }
    }
}

TEST(ExtractLinesTest, RemoveModeKeepsTheOrderOfTheLinesLeft)
{
    // 6 of 10 is more than half: 4 lines are removed.
    const PatternList lines = DistinctLines(10);
    std::set<std::vector<std::size_t>> outcomes;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        RandomGenerator random(seed);
        const std::vector<std::size_t> positions = PositionsIn(lines, ExtractLines(lines, 6, random));
        ASSERT_EQ(positions.size(), 6u);
        // Sorted positions may still contain equal neighbours, so the next check is needed to show
        // that no line appears twice.
        ASSERT_TRUE(std::ranges::is_sorted(positions)) << "seed " << seed;
        ASSERT_EQ(std::ranges::adjacent_find(positions), positions.end()) << "seed " << seed;
        ASSERT_LT(positions.back(), lines.Size());
        outcomes.insert(positions);
    }
    // Without this, a version that kept the same six lines for every seed would pass the loop.
    EXPECT_GT(outcomes.size(), 1u);
}

struct DrawModeCase {
    std::size_t lineCount;
    std::size_t count;
};

class DrawModeTest : public testing::TestWithParam<DrawModeCase>
{
};

// 5 of 10 and 5 of 11 are not more than half: the lines are drawn one by one
// and stand in the order drawn, the first being line r of the full list.
TEST_P(DrawModeTest, GivesDistinctLinesInTheOrderDrawn)
{
    const auto [lineCount, count] = GetParam();
    const PatternList lines = DistinctLines(lineCount);
    bool someOutOfListOrder = false;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        RandomGenerator random(seed);
        // A second generator at the same seed repeats the first draw, which tells which line must
        // stand first in the result.
        RandomGenerator firstDraw(seed);
        const PatternList extracted = ExtractLines(lines, count, random);
        const std::vector<std::size_t> positions = PositionsIn(lines, extracted);
        ASSERT_EQ(positions.size(), count);
        ASSERT_EQ(std::set<std::size_t>(positions.begin(), positions.end()).size(), count) << "seed " << seed;
        ASSERT_LT(*std::ranges::max_element(positions), lineCount);
        ASSERT_EQ(positions.front(), firstDraw.Index(lineCount)) << "seed " << seed;
        someOutOfListOrder = someOutOfListOrder || !std::ranges::is_sorted(positions);
    }
    // One seed may happen to draw in list order, so it is enough that a single one of the 200 does
    // not.
    EXPECT_TRUE(someOutOfListOrder);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawModeTest, testing::Values(DrawModeCase{10, 5}, DrawModeCase{11, 5}));

TEST(ExtractLinesTest, ModeSwitchesAboveHalfTheLines)
{
    EXPECT_TRUE(IsRemoveMode(10, 6));
    EXPECT_FALSE(IsRemoveMode(10, 5));
    EXPECT_FALSE(IsRemoveMode(11, 5));
    EXPECT_TRUE(IsRemoveMode(11, 6));
    EXPECT_FALSE(IsRemoveMode(2, 1));
    EXPECT_TRUE(IsRemoveMode(3, 2));
}

// An unexpected value converts to the std::expected of the tables below, so a row can hold either
// a refusal or a plain result.
std::unexpected<ExtractionError> Refused(ExtractionErrorCode code)
{
    return std::unexpected(ExtractionErrorOf(code));
}

// A number refused with the field and the values its check takes.
std::unexpected<ExtractionError> RefusedNaming(FieldRange field)
{
    ExtractionError error = ExtractionErrorOf(ExtractionErrorCode::InvalidNumber);
    error.field = std::move(field);
    return std::unexpected(std::move(error));
}

struct CountCheckCase {
    std::size_t lineCount;
    int count;
    std::expected<std::size_t, ExtractionError> expected;
};

class CheckExtractionCountTest : public testing::TestWithParam<CountCheckCase>
{
};

// An empty list is reported before the count is looked at, so 0 lines with a count of 0 give
// NoLines. Then a count below 1 is refused with its range, and last a count that is not below the
// number of lines.
TEST_P(CheckExtractionCountTest, ChecksInOrder)
{
    EXPECT_EQ(CheckExtractionCount(GetParam().lineCount, GetParam().count), GetParam().expected)
        << GetParam().lineCount << " lines, N = " << GetParam().count;
}

// The upper end of the named range is one less than the number of lines, 9 for 10 lines. A count
// that is too high gets its own error without a field.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckExtractionCountTest,
    testing::Values(CountCheckCase{0, 0, Refused(ExtractionErrorCode::NoLines)},
                    CountCheckCase{0, 5, Refused(ExtractionErrorCode::NoLines)},
                    CountCheckCase{10, 0, RefusedNaming({"口数", 1, 9})},
                    CountCheckCase{10, -3, RefusedNaming({"口数", 1, 9})},
                    // One line leaves no count to take; the range does not turn round.
                    CountCheckCase{1, 0, RefusedNaming({"口数", 1, 1})},
                    CountCheckCase{10, 10, Refused(ExtractionErrorCode::CountNotBelowLines)},
                    CountCheckCase{10, 11, Refused(ExtractionErrorCode::CountNotBelowLines)},
                    CountCheckCase{1, 1, Refused(ExtractionErrorCode::CountNotBelowLines)},
                    CountCheckCase{10, 9, 9u}, CountCheckCase{10, 1, 1u}));

struct DeleteCheckCase {
    std::size_t lineCount;
    int lineNumber;
    std::expected<std::size_t, ExtractionError> expected;
};

class CheckLineToDeleteTest : public testing::TestWithParam<DeleteCheckCase>
{
};

TEST_P(CheckLineToDeleteTest, GivesTheIndexOfAnExistingLine)
{
    EXPECT_EQ(CheckLineToDelete(GetParam().lineCount, GetParam().lineNumber), GetParam().expected)
        << GetParam().lineCount << " lines, line " << GetParam().lineNumber;
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckLineToDeleteTest,
                         testing::Values(DeleteCheckCase{0, 1, Refused(ExtractionErrorCode::NoLines)},
                                         DeleteCheckCase{3, 0, RefusedNaming({"削除する番号", 1, 3})},
                                         DeleteCheckCase{3, 4, RefusedNaming({"削除する番号", 1, 3})},
                                         DeleteCheckCase{3, -1, RefusedNaming({"削除する番号", 1, 3})},
                                         DeleteCheckCase{3, 1, 0u}, DeleteCheckCase{3, 3, 2u}));

TEST(ExtractionErrorMessageTest, EachErrorHasItsOwnText)
{
    // The messages are held as Shift-JIS, so they are converted before being compared with the
    // UTF-8 literals.
    EXPECT_EQ(SjisToUtf8(ExtractionErrorOf(ExtractionErrorCode::NoLines).message.bytes),
              "パターンを作成してください。");
    EXPECT_EQ(SjisToUtf8(ExtractionErrorOf(ExtractionErrorCode::InvalidNumber).message.bytes),
              "入力された数値は正しくありません。");
    EXPECT_EQ(SjisToUtf8(ExtractionErrorOf(ExtractionErrorCode::CountNotBelowLines).message.bytes),
              "作成されたパターン数より少ない口数を入力してください。");
}

} // namespace
} // namespace kestrun
