#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "core/AxisExtraction.h"
#include "core/DigitGrid.h"
#include "core/NumberPattern.h"
#include "core/PatternList.h"
#include "core/RandomGenerator.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

constexpr AxisDigits kAxis1234{1, 2, 3, 4};

PatternList Lines(std::initializer_list<int> values)
{
    PatternList lines;
    for (const int value : values) {
        lines.Append(PatternFromValue(value));
    }
    return lines;
}

// Match counts 4, 3, 2, 1, 0, 0 against the axis 1, 2, 3, 4.
const PatternList kExample = Lines({1234, 1235, 1245, 1345, 2345, 6789});

struct LiteralRun {
    PatternList lines;
    bool passedTheLastLevel = false;
    bool tookRegardlessOfLevel = false;
};

// The walk over the levels as the job states it, plus the program's rule past
// the last level.
struct LiteralLevels {
    LiteralLevels(int firstLevel, int levelStep, int highestLevel, std::size_t startCount)
        : first(firstLevel), step(levelStep), highest(highestLevel), start(startCount), level(firstLevel)
    {
    }

    int first;
    int step;
    int highest;
    std::size_t start;
    int level;
    std::size_t misses = 0;
    bool tookInWalk = false;
    bool takeNext = false;

    // Steps 2 and 3 of one draw; true when the drawn line is taken.
    bool Takes(int match, LiteralRun& run)
    {
        if (misses > start) {
            level += step;
            misses = 0;
            if (level < 0 || level > highest) {
                run.passedTheLastLevel = true;
                level = first;
                takeNext = !tookInWalk;
                tookInWalk = false;
            }
        }
        if (takeNext || match == level) {
            run.tookRegardlessOfLevel = run.tookRegardlessOfLevel || match != level;
            takeNext = false;
            tookInWalk = true;
            return true;
        }
        ++misses;
        return false;
    }
};

// The axis extraction written exactly as the job states it, erasing from the
// list and its parallel match list.
LiteralRun LiteralExtractAroundAxis(PatternList lines, std::size_t count, const AxisDigits& axis,
                                    RandomGenerator& random, DigitSpan span = {})
{
    const std::size_t start = lines.Size();
    std::vector<int> matches;
    for (const NumberPattern& line : lines) {
        matches.push_back(AxisMatchCount(line, axis, span));
    }
    LiteralRun run;
    if (count > start / 2) {
        LiteralLevels levels{0, 1, span.count, start};
        while (lines.Size() > count) {
            const std::size_t r = random.Index(lines.Size());
            if (levels.Takes(matches[r], run)) {
                lines.RemoveAt(r);
                matches.erase(matches.begin() + static_cast<std::ptrdiff_t>(r));
            }
        }
        run.lines = lines;
        return run;
    }
    PatternList pool = lines;
    lines.Clear();
    LiteralLevels levels{span.count, -1, span.count, start};
    while (lines.Size() < count) {
        const std::size_t r = random.Index(pool.Size());
        if (levels.Takes(matches[r], run)) {
            lines.Append(pool[r]);
            pool.RemoveAt(r);
            matches.erase(matches.begin() + static_cast<std::ptrdiff_t>(r));
        }
    }
    run.lines = lines;
    return run;
}

// Compares with the literal version, result and number of draws.
LiteralRun ExpectSameAsLiteral(const PatternList& lines, std::size_t count, const AxisDigits& axis,
                               std::uint32_t seed)
{
    RandomGenerator random(seed);
    RandomGenerator literalRandom(seed);
    const PatternList extracted = ExtractAroundAxis(lines, count, axis, random);
    LiteralRun literal = LiteralExtractAroundAxis(lines, count, axis, literalRandom);
    EXPECT_EQ(extracted, literal.lines) << lines.Size() << " lines, N = " << count << ", seed " << seed;
    EXPECT_EQ(random.Next(), literalRandom.Next())
        << lines.Size() << " lines, N = " << count << ", seed " << seed;
    EXPECT_EQ(extracted.Size(), count);
    return literal;
}

// Lines whose digits are the axis digit or not at random, so that every level
// is populated.
PatternList LinesAroundAxis(std::size_t count, const AxisDigits& axis, RandomGenerator& random)
{
    PatternList lines;
    for (std::size_t i = 0; i < count; ++i) {
        NumberPattern line;
        for (std::size_t p = 0; p < line.digits.size(); ++p) {
            line.digits[p] = random.Index(2) == 0 ? axis[p] : static_cast<int>(random.Index(10));
        }
        lines.Append(line);
    }
    return lines;
}

TEST(AxisMatchCountTest, CountsThePositionsHoldingTheAxisDigit)
{
    std::vector<int> counts;
    for (const NumberPattern& line : kExample) {
        counts.push_back(AxisMatchCount(line, kAxis1234));
    }
    EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(AxisMatchCount(PatternFromValue(4321), kAxis1234), 0);
    EXPECT_EQ(AxisMatchCount(PatternFromValue(7), AxisDigits{0, 0, 0, 7}), 4);
}

TEST(ExtractAroundAxisTest, MatchesTheLiteralAlgorithmOverSizesCountsAndSeeds)
{
    RandomGenerator maker(99);
    for (std::size_t size = 1; size <= 20; ++size) {
        for (std::uint32_t seed = 0; seed < 15; ++seed) {
            const AxisDigits axis{static_cast<int>(maker.Index(10)), static_cast<int>(maker.Index(10)),
                                  static_cast<int>(maker.Index(10)), static_cast<int>(maker.Index(10))};
            const PatternList lines = LinesAroundAxis(size, axis, maker);
            for (std::size_t count = 1; count < size; ++count) {
                ExpectSameAsLiteral(lines, count, axis, seed * 104729u + 3u);
            }
        }
    }
    for (std::size_t size : {100u, 1000u}) {
        const PatternList lines = LinesAroundAxis(size, kAxis1234, maker);
        for (std::size_t count : {std::size_t{1}, size / 2, size / 2 + 1, size - 1}) {
            ExpectSameAsLiteral(lines, count, kAxis1234, static_cast<std::uint32_t>(size + count));
        }
    }
}

// Three lines at the extreme levels: now and then a whole walk misses, which
// takes the walk past the last level and then takes a line whatever its level.
TEST(ExtractAroundAxisTest, PastTheLastLevelStartsAgainAndStillEndsWithExactlyNLines)
{
    const PatternList lines = Lines({5678, 1234, 1234});
    bool passed = false;
    bool forced = false;
    for (std::uint32_t seed = 0; seed < 20000; ++seed) {
        const LiteralRun run = ExpectSameAsLiteral(lines, 2, kAxis1234, seed);
        passed = passed || run.passedTheLastLevel;
        forced = forced || run.tookRegardlessOfLevel;
        if (testing::Test::HasFailure()) {
            FAIL() << "seed " << seed;
        }
    }
    EXPECT_TRUE(passed);
    EXPECT_TRUE(forced);
}

struct AdversarialCase {
    std::vector<int> values;
    std::size_t count;
};

class AxisTerminationTest : public testing::TestWithParam<AdversarialCase>
{
};

// Lines all at one level, far from where the walk starts, or split between
// the two ends: every seed ends with exactly N lines, as the literal version.
TEST_P(AxisTerminationTest, EndsWithExactlyNLines)
{
    PatternList lines;
    for (const int value : GetParam().values) {
        lines.Append(PatternFromValue(value));
    }
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        ExpectSameAsLiteral(lines, GetParam().count, kAxis1234, seed * 2654435761u);
        if (testing::Test::HasFailure()) {
            FAIL() << "seed " << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AxisTerminationTest,
    testing::Values(AdversarialCase{std::vector<int>(40, 1234), 30},            // remove mode, all at level 4
                    AdversarialCase{std::vector<int>(40, 5678), 20},            // draw mode, all at level 0
                    AdversarialCase{{1234, 5678}, 1},                           // draw mode, 2 lines
                    AdversarialCase{{5678, 5678, 5678, 1234}, 2},               // draw mode
                    AdversarialCase{{1234, 1234, 1234, 1234, 1234, 5678}, 5})); // one line at level 0

struct FirstTake {
    std::size_t index;
    bool regardlessOfLevel;
};

// The first line taken from the six example lines, walking the levels from
// firstLevel by step. Until a line is taken every draw is an index into all
// six lines, and each level ends after seven misses, so draw k (0-based) is
// made at level firstLevel + step * (k / 7); after a walk through all five
// levels without a take, the next drawn line is taken whatever its level.
FirstTake FirstTakeOfExample(std::uint32_t seed, int firstLevel, int step)
{
    constexpr int kDrawsPerLevel = 7;
    RandomGenerator draws(seed);
    for (int k = 0; k < 5 * kDrawsPerLevel; ++k) {
        const std::size_t r = draws.Index(kExample.Size());
        if (AxisMatchCount(kExample[r], kAxis1234) == firstLevel + step * (k / kDrawsPerLevel)) {
            return {r, false};
        }
    }
    return {draws.Index(kExample.Size()), true};
}

TEST(ExtractAroundAxisTest, DrawModeTakesFromTheHighestLevelFirst)
{
    // N = 2 of 6: 1234 is taken if drawn before the seventh miss at level 4,
    // else 1235 if drawn before the seventh miss at level 3, and so on.
    std::set<std::size_t> firstTaken;
    bool someRegardlessOfLevel = false;
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        RandomGenerator random(seed);
        const PatternList extracted = ExtractAroundAxis(kExample, 2, kAxis1234, random);
        ASSERT_EQ(extracted.Size(), 2u);
        const FirstTake expected = FirstTakeOfExample(seed, 4, -1);
        ASSERT_EQ(extracted[0], kExample[expected.index]) << "seed " << seed;
        firstTaken.insert(expected.index);
        someRegardlessOfLevel = someRegardlessOfLevel || expected.regardlessOfLevel;
    }
    EXPECT_TRUE(firstTaken.contains(0));
    EXPECT_TRUE(firstTaken.contains(1));
    EXPECT_TRUE(someRegardlessOfLevel);
}

TEST(ExtractAroundAxisTest, RemoveModeRemovesFromTheLowestLevelFirstAndKeepsOrder)
{
    // N = 5 of 6: the one line removed is 2345 or 6789 unless seven draws at
    // level 0 miss both, then 1345 unless seven draws at level 1 miss it, ...
    std::set<std::size_t> removedSeen;
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        RandomGenerator random(seed);
        const PatternList extracted = ExtractAroundAxis(kExample, 5, kAxis1234, random);
        const std::size_t removed = FirstTakeOfExample(seed, 0, 1).index;
        PatternList expected = kExample;
        expected.RemoveAt(removed);
        ASSERT_EQ(extracted, expected) << "seed " << seed;
        removedSeen.insert(removed);
    }
    EXPECT_TRUE(removedSeen.contains(4));
    EXPECT_TRUE(removedSeen.contains(5));
    EXPECT_TRUE(removedSeen.contains(3));
}

std::unexpected<AxisError> Refused(AxisErrorCode code)
{
    return std::unexpected(AxisErrorOf(code));
}

// Not a digit, named by its position.
std::unexpected<AxisError> NotADigitAt(const char* positionName)
{
    AxisError error = AxisErrorOf(AxisErrorCode::NotADigit);
    error.field = FieldRange{std::string(positionName) + "の軸数字", 0, 9};
    return std::unexpected(std::move(error));
}

struct AxisCheckCase {
    AxisTexts texts;
    std::expected<AxisDigits, AxisError> expected;
    LineKind kind = {};
};

class CheckAxisTextsTest : public testing::TestWithParam<AxisCheckCase>
{
};

// The last creation ticked 0-4 at every position.
TEST_P(CheckAxisTextsTest, ChecksEveryTextBeforeTheNextCheck)
{
    DigitGrid grid;
    for (int position = 0; position < kPositionCount; ++position) {
        for (int digit = 0; digit <= 4; ++digit) {
            grid.Select(position, digit);
        }
    }
    EXPECT_EQ(CheckAxisTexts(GetParam().texts, grid, GetParam().kind), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckAxisTextsTest,
    testing::Values(
        AxisCheckCase{{"1", "2", "3", "4"}, AxisDigits{1, 2, 3, 4}},
        AxisCheckCase{{" 1", "2x", "03", "+4"}, AxisDigits{1, 2, 3, 4}},
        AxisCheckCase{{"1", "2", "3", ""}, Refused(AxisErrorCode::Missing)},
        AxisCheckCase{{"", "12", "x", "1"}, Refused(AxisErrorCode::Missing)},
        AxisCheckCase{{"12", "2", "3", "4"}, NotADigitAt("千の位")},
        AxisCheckCase{{"1", "2", "3", "-1"}, NotADigitAt("一の位")},
        // 2^64 + 1 would wrap to 1 if the reading overflowed.
        AxisCheckCase{{"18446744073709551617", "2", "3", "4"}, NotADigitAt("千の位")},
        AxisCheckCase{{"5", "2", "3", "4"}, Refused(AxisErrorCode::NotInLastCreation)},
        AxisCheckCase{{"1", "2", "3", "9"}, Refused(AxisErrorCode::NotInLastCreation)},
        // A text without digits reads 0, which was ticked.
        AxisCheckCase{{"x", "2", "3", "4"}, AxisDigits{0, 2, 3, 4}},
        // Out of range is found before not ticked, whatever the positions.
        AxisCheckCase{{"5", "2", "3", "10"}, NotADigitAt("一の位")},
        // ナンバーズ3 reads 百 十 一 from the first three texts, ミニ 十 一 from
        // the middle two; a text no line holds is not read.
        AxisCheckCase{{"1", "2", "3", ""}, AxisDigits{1, 2, 3, 0}, {Game::Numbers3, PlayType::Box}},
        AxisCheckCase{{"1", "", "3", "4"}, Refused(AxisErrorCode::Missing), {Game::Numbers3, PlayType::Box}},
        AxisCheckCase{{"12", "2", "3", ""}, NotADigitAt("百の位"), {Game::Numbers3, PlayType::Straight}},
        AxisCheckCase{{"", "2", "3", ""}, AxisDigits{0, 2, 3, 0}, {Game::Numbers3, PlayType::Mini}},
        AxisCheckCase{{"9", "2", "13", "9"}, NotADigitAt("一の位"), {Game::Numbers3, PlayType::Mini}}));

// The levels run from 0 to the span's positions: three for ナンバーズ3, two
// for ミニ.
TEST(ExtractAroundAxisTest, Numbers3AndMiniWalkTheLevelsOfTheirOwnPositions)
{
    const DigitSpan three = GameDigits(Game::Numbers3);
    const DigitSpan two = LineDigits(Game::Numbers3, PlayType::Mini);
    EXPECT_EQ(AxisMatchCount(PatternFromValue(123, three), AxisDigits{1, 2, 3, 0}, three), 3);
    EXPECT_EQ(AxisMatchCount(PatternFromValue(23, two), AxisDigits{1, 2, 3, 0}, two), 2);
    for (const DigitSpan span : {three, two}) {
        PatternList lines;
        for (int value = 0; value < 100; ++value) {
            lines.Append(PatternFromValue(value * 7 % (span.count == 3 ? 1000 : 100), span));
        }
        for (const std::size_t count : {std::size_t{1}, std::size_t{30}, std::size_t{90}}) {
            for (std::uint32_t seed = 1; seed <= 5; ++seed) {
                RandomGenerator random(seed);
                RandomGenerator literalRandom(seed);
                const AxisDigits axis{1, 4, 7, 0};
                EXPECT_EQ(ExtractAroundAxis(lines, count, axis, random, span),
                          LiteralExtractAroundAxis(lines, count, axis, literalRandom, span).lines)
                    << span.count << " positions, N = " << count << ", seed " << seed;
                EXPECT_EQ(random.Next(), literalRandom.Next());
            }
        }
    }
}

TEST(AxisErrorMessageTest, EachErrorHasItsOwnText)
{
    EXPECT_EQ(SjisToUtf8(AxisErrorOf(AxisErrorCode::Missing).message.bytes), "軸数字を指定してください。");
    EXPECT_EQ(SjisToUtf8(AxisErrorOf(AxisErrorCode::NotADigit).message.bytes),
              "数字が正しく入力されていません。");
    EXPECT_EQ(SjisToUtf8(AxisErrorOf(AxisErrorCode::NotInLastCreation).message.bytes),
              "パターン作成に使用していない数字は軸数字に指定できません。");
}

} // namespace
} // namespace kestrun
