/*
 * Runs CreatePatterns over small and full digit grids and checks what it leaves behind: the pool,
 * the plan's lines, the running total, the reported progress and the running flag. The fixture's
 * Create passes the ticked boxes through EffectiveOptions first, so each creation test also goes
 * through the rules that force or drop options by game and play type. The lists, the total and the
 * flag belong to the fixture and outlive a single call, which is what the add-mode and stop tests
 * build on. EffectiveOptions and EveryPositionHasADigit are also tested on their own at the end.
 */
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/NumberClass.h"
#include "core/PatternCreation.h"

namespace kestrun {
namespace {

NumberPattern P(int value)
{
    // Leading zeros are implied: P(771) is the pattern 0771.
    return PatternFromValue(value);
}

DigitGrid FullGrid()
{
    DigitGrid grid;
    // A 1 in a flag means the digit is ticked, so this grid yields each four-digit number once.
    grid.flags.fill(1);
    return grid;
}

// Per position, the digits to tick.
DigitGrid GridOf(const std::vector<std::vector<int>>& digits)
{
    // The argument needs one inner list per position, since it is indexed up to kPositionCount. An
    // unused position is given as an empty list, which leaves it without ticks.
    DigitGrid grid;
    for (int position = 0; position < kPositionCount; ++position) {
        for (const int digit : digits[static_cast<std::size_t>(position)]) {
            grid.Select(position, digit);
        }
    }
    return grid;
}

// Pointers to members, so that a test case can name the boxes to tick as plain data and Ticked can
// set them in a loop.
constexpr auto kBoxK = &ReductionOptions::kReductionBox;
constexpr auto kSetK = &ReductionOptions::kReductionSet;
constexpr auto kAll = &ClassExclusions::excludeAll;
constexpr auto kTriple = &ClassExclusions::excludeTriple;
constexpr auto kDoubleDouble = &ClassExclusions::excludeDoubleDouble;
constexpr auto kDouble = &ClassExclusions::excludeDouble;
constexpr auto kSingle = &ClassExclusions::excludeSingle;

// The options with the named boxes ticked.
ReductionOptions Ticked(std::initializer_list<bool ReductionOptions::*> kReductions,
                        std::initializer_list<bool ClassExclusions::*> exclusions = {})
{
    // Boxes that are not named keep the default of ReductionOptions, so Ticked({}) stands for a
    // dialog nobody has touched.
    ReductionOptions options;
    for (const auto box : kReductions) {
        options.*box = true;
    }
    for (const auto box : exclusions) {
        options.exclusions.*box = true;
    }
    return options;
}

PatternList Ascending(int from, int to)
{
    // Both ends are included: Ascending(0, 9999) holds 10000 patterns.
    PatternList list;
    for (int value = from; value <= to; ++value) {
        list.Append(P(value));
    }
    return list;
}

// One plan's lists, the program-wide running total and the job's controls.
class PatternCreationTest : public testing::Test
{
protected:
    CreationOutcome Create(const DigitGrid& grid, PlayType playType, const ReductionOptions& ticked,
                           bool addMode = false, std::uint32_t seed = 1)
    {
        // The options go through EffectiveOptions here, so CreatePatterns sees the forced set and
        // not the raw ticks. Box with nothing ticked, for example, arrives with excludeAll set.
        const PatternCreationInput input{grid, m_game, playType, EffectiveOptions(m_game, playType, ticked),
                                         addMode};
        // A fresh generator per call makes the outcome depend on the seed alone and not on earlier
        // calls in the same test.
        RandomGenerator random(seed);
        // The pool, the lines and the total are the fixture's own, so a second call in one test
        // starts from what the first one left.
        return CreatePatterns(input, PlanPatterns{m_pool, m_lines}, m_runningTotal, random, m_running,
                              [this](int percent) { OnProgress(percent); });
    }

    // Virtual so that a derived fixture can act in the middle of a job; the callback runs inside
    // CreatePatterns.
    virtual void OnProgress(int percent)
    {
        m_progress.push_back(percent);
        // Reads the flag at the moment of the report, which shows whether the job counts as
        // running at that point.
        m_flagAtProgress.push_back(m_running);
    }

    Game m_game = Game::Numbers4;
    PatternList m_pool;
    PatternList m_lines;
    int m_runningTotal = 0;
    // Starts at 0 and is not raised by Create. The 1 seen at each progress report therefore comes
    // from CreatePatterns, which also has to leave it at 0.
    RunningFlag m_running{0};
    std::vector<int> m_progress;
    std::vector<int> m_flagAtProgress;
};

struct FullGridCase {
    const char* name;
    PlayType playType;
    ReductionOptions ticked;
    // Size of the lines after exclusion and K-reduction.
    std::size_t lines;
    // Count before the reduction. It differs from the line count when classes are excluded or
    // groups are thinned: Box with K gives 705 lines but counts 9990.
    int runningTotal;
    // Last and with a default, so that the Numbers4 cases can leave it out.
    Game game = Game::Numbers4;
};

class FullGridCreationTest : public PatternCreationTest, public testing::WithParamInterface<FullGridCase>
{
};

TEST_P(FullGridCreationTest, CreatesAndCounts)
{
    const FullGridCase& c = GetParam();
    // Must be set before Create, which reads m_game both for the input and for EffectiveOptions.
    m_game = c.game;
    ASSERT_EQ(Create(FullGrid(), c.playType, c.ticked), CreationOutcome::Completed);
    EXPECT_EQ(m_lines.Size(), c.lines);
    EXPECT_EQ(m_runningTotal, c.runningTotal);
    // Without add mode and with empty lists at the start, the plan's lines are exactly the reduced
    // pool.
    EXPECT_EQ(m_lines, m_pool);
    EXPECT_EQ(m_running, 0);
}

// The four-digit figures follow from the classes: 10 All, 360 triples, 270 double-doubles, 4320
// doubles and 5040 singles make 10000. Excluding singles leaves 10000 - 5040 = 4960, and dropping
// All leaves 9990. K-reduction keeps one line per box group: 90 groups of triples, 45 of
// double-doubles, 360 of doubles and 210 of singles make 705. Without triples and doubles, 45 +
// 210 = 255 remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullGridCreationTest,
    testing::Values(
        FullGridCase{"StraightPlain", PlayType::Straight, Ticked({}), 10000, 10000},
        FullGridCase{"StraightExcludeSingle", PlayType::Straight, Ticked({}, {kSingle}), 4960, 10000},
        // Straight keeps the excluded All numbers in the count before reduction.
        FullGridCase{"StraightExcludeAll", PlayType::Straight, Ticked({}, {kAll}), 9990, 10000},
        // Straight ignores the ticked K-reductions.
        FullGridCase{"StraightWithKTicked", PlayType::Straight, Ticked({kBoxK, kSetK}), 10000, 10000},
        FullGridCase{"BoxPlain", PlayType::Box, Ticked({}), 9990, 9990},
        FullGridCase{"BoxWithK", PlayType::Box, Ticked({kBoxK}), 705, 9990},
        // Box ignores the set row's K-reduction.
        FullGridCase{"BoxWithSetKTicked", PlayType::Box, Ticked({kSetK}), 9990, 9990},
        FullGridCase{"SetWithK", PlayType::Set, Ticked({kSetK}), 705, 9990},
        FullGridCase{"SetWithBoxKTicked", PlayType::Set, Ticked({kBoxK}), 9990, 9990},
        FullGridCase{"BoxWithKExcludeDoubleAndTriple", PlayType::Box, Ticked({kBoxK}, {kTriple, kDouble}),
                     255, 9990},
        // ナンバーズ3: 10 triples, 270 doubles and 720 singles; 120 box groups of
        // singles and 90 of doubles.
        FullGridCase{"Numbers3Straight", PlayType::Straight, Ticked({}), 1000, 1000, Game::Numbers3},
        FullGridCase{"Numbers3StraightExcludeDouble", PlayType::Straight, Ticked({}, {kDouble}), 730, 1000,
                     Game::Numbers3},
        // オール and ダブルダブル are no classes of three digits: ticking them removes nothing.
        FullGridCase{"Numbers3StraightTicksOfOtherClasses", PlayType::Straight,
                     Ticked({}, {kAll, kDoubleDouble}), 1000, 1000, Game::Numbers3},
        FullGridCase{"Numbers3BoxPlain", PlayType::Box, Ticked({}), 990, 990, Game::Numbers3},
        FullGridCase{"Numbers3BoxWithK", PlayType::Box, Ticked({kBoxK}), 210, 990, Game::Numbers3},
        FullGridCase{"Numbers3SetWithK", PlayType::Set, Ticked({kSetK}), 210, 990, Game::Numbers3},
        FullGridCase{"Numbers3BoxWithKExcludeSingle", PlayType::Box, Ticked({kBoxK}, {kSingle}), 90, 990,
                     Game::Numbers3},
        // ミニ ignores every reduction option: one line per two-digit number.
        FullGridCase{"Mini", PlayType::Mini, Ticked({kBoxK, kSetK}, {kTriple, kDouble, kSingle}), 100, 100,
                     Game::Numbers3}),
    [](const testing::TestParamInfo<FullGridCase>& testInfo) { return testInfo.param.name; });

TEST_F(PatternCreationTest, StraightFullGridIsEveryNumberAscending)
{
    ASSERT_EQ(Create(FullGrid(), PlayType::Straight, Ticked({})), CreationOutcome::Completed);
    // Compares order as well as content: the first position counts as the thousands, so the last
    // one changes fastest.
    EXPECT_EQ(m_lines, Ascending(0, 9999));
}

TEST_F(PatternCreationTest, BoxKReductionKeepsOnePatternPerGroupWithoutAll)
{
    ASSERT_EQ(Create(FullGrid(), PlayType::Box, Ticked({kBoxK}), false, 31337), CreationOutcome::Completed);
    // Compares every pair once. No two lines may share a group and none may be All, so the 705
    // lines checked below must cover each of the 705 groups exactly once, whichever member the
    // seed picked.
    for (std::size_t i = 0; i < m_lines.Size(); ++i) {
        ASSERT_NE(ClassifyNumber(m_lines[i]), NumberClass::All) << NumberText(m_lines[i]);
        for (std::size_t j = i + 1; j < m_lines.Size(); ++j) {
            ASSERT_FALSE(IsBoxEquivalent(m_lines[i], m_lines[j]))
                << NumberText(m_lines[i]) << " " << NumberText(m_lines[j]);
        }
    }
    EXPECT_EQ(m_lines.Size(), 705u);
}

TEST_F(PatternCreationTest, Numbers3BoxKReductionKeepsOneLinePerGroupAndNoTriple)
{
    m_game = Game::Numbers3;
    // Restricts classifying and printing to the three digits in play. Without it the unused fourth
    // digit, a 0, would be taken as part of the number.
    const DigitSpan digits = GameDigits(Game::Numbers3);
    ASSERT_EQ(Create(FullGrid(), PlayType::Box, Ticked({kBoxK}), false, 31337), CreationOutcome::Completed);
    std::set<std::string> groups;
    for (const NumberPattern& line : m_lines) {
        ASSERT_EQ(line.digits[3], 0) << NumberText(line);
        ASSERT_NE(ClassifyNumber(line, digits), NumberClass::Triple) << NumberText(line, digits);
        // The sorted digits serve as the key of a box group: 951 and 519 both become "159". Two
        // lines of one group would make the set smaller than the list.
        std::string group = NumberText(line, digits);
        std::ranges::sort(group);
        groups.insert(group);
    }
    EXPECT_EQ(groups.size(), m_lines.Size());
    EXPECT_EQ(groups.size(), 210u);
}

TEST_F(PatternCreationTest, Numbers3LinesAreAscendingOverTheFirstThreePositions)
{
    m_game = Game::Numbers3;
    // The 7 in the fourth position must leave no trace: 2 x 1 x 2 ticks give four lines, not lines
    // ending in 7.
    ASSERT_EQ(Create(GridOf({{0, 9}, {5}, {1, 2}, {7}}), PlayType::Straight, Ticked({})),
              CreationOutcome::Completed);
    const DigitSpan digits = GameDigits(Game::Numbers3);
    EXPECT_EQ(m_lines, (PatternList{PatternFromValue(51, digits), PatternFromValue(52, digits),
                                    PatternFromValue(951, digits), PatternFromValue(952, digits)}));
}

TEST_F(PatternCreationTest, MiniUsesTheTensAndOnesOnly)
{
    m_game = Game::Numbers3;
    // 百 is greyed for ミニ: what it holds is no part of a line.
    ASSERT_EQ(Create(GridOf({{4}, {1, 2}, {3}, {}}), PlayType::Mini, Ticked({})), CreationOutcome::Completed);
    // A line keeps its digits at the second and third positions and has 0 in the others. The 4
    // ticked in the first position does not show, and the empty fourth position does not stop the
    // job.
    EXPECT_EQ(m_lines, (PatternList{NumberPattern{{0, 1, 3, 0}}, NumberPattern{{0, 2, 3, 0}}}));
    EXPECT_EQ(m_runningTotal, 2);
}

TEST_F(PatternCreationTest, SmallBoxGroupKeepsOneOfTwoAtRandom)
{
    // Gives 1133, 1233, 2133 and 2233. Only 1233 and 2133 share a box group, so one of them has to
    // go and three lines stay.
    const DigitGrid grid = GridOf({{1, 2}, {1, 2}, {3}, {3}});
    std::set<int> survivorsSeen;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        ASSERT_EQ(Create(grid, PlayType::Box, Ticked({kBoxK}), false, seed), CreationOutcome::Completed);
        ASSERT_EQ(m_lines.Size(), 3u);
        // The survivors keep their ascending order, so the two patterns without a partner stand at
        // fixed places around the random one.
        EXPECT_EQ(m_lines[0], P(1133));
        EXPECT_EQ(m_lines[2], P(2233));
        ASSERT_TRUE(m_lines[1] == P(1233) || m_lines[1] == P(2133)) << NumberText(m_lines[1]);
        survivorsSeen.insert(m_lines[1].digits[0]);
        // Stays 4 over all twenty runs: without add mode the total is set anew, and it counts the
        // patterns before reduction.
        EXPECT_EQ(m_runningTotal, 4);
    }
    // Both candidates must survive at least once within the twenty seeds; a reduction that kept
    // the first of each group would fail here.
    EXPECT_EQ(survivorsSeen, (std::set<int>{1, 2}));
}

TEST_F(PatternCreationTest, OneDigitPerPositionMakesOnePattern)
{
    ASSERT_EQ(Create(GridOf({{0}, {7}, {7}, {1}}), PlayType::Straight, Ticked({})),
              CreationOutcome::Completed);
    EXPECT_EQ(m_lines, PatternList{P(771)});
    EXPECT_EQ(m_runningTotal, 1);
}

TEST_F(PatternCreationTest, AddModeAppendsAndSumsTheCounts)
{
    const DigitGrid grid = GridOf({{1}, {2}, {3}, {4, 5}});
    ASSERT_EQ(Create(grid, PlayType::Straight, Ticked({})), CreationOutcome::Completed);
    ASSERT_EQ(Create(GridOf({{1}, {2}, {3}, {5, 6}}), PlayType::Straight, Ticked({}), true),
              CreationOutcome::Completed);
    // 1235 appears twice because add mode appends without removing duplicates.
    EXPECT_EQ(m_lines, (PatternList{P(1234), P(1235), P(1235), P(1236)}));
    // The pool holds the latest run only, even in add mode.
    EXPECT_EQ(m_pool, (PatternList{P(1235), P(1236)}));
    EXPECT_EQ(m_runningTotal, 4);

    // Box drops the All numbers from each run's count.
    ASSERT_EQ(Create(GridOf({{1}, {1}, {1}, {1, 2}}), PlayType::Box, Ticked({}), true),
              CreationOutcome::Completed);
    // The third run generates 1111 and 1112. 1111 is dropped before counting, so one line is added
    // and the total goes from 4 to 5.
    EXPECT_EQ(m_lines.Size(), 5u);
    EXPECT_EQ(m_lines[4], P(1112));
    EXPECT_EQ(m_runningTotal, 5);
}

TEST_F(PatternCreationTest, WithoutAddModeTheLinesAreReplaced)
{
    // Leftovers of an earlier plan, with a total that does not match them, so that any remainder
    // of either would show.
    m_lines = PatternList{P(9999), P(8888)};
    m_runningTotal = 50;
    ASSERT_EQ(Create(GridOf({{1}, {2}, {3}, {4}}), PlayType::Straight, Ticked({})),
              CreationOutcome::Completed);
    EXPECT_EQ(m_lines, PatternList{P(1234)});
    EXPECT_EQ(m_runningTotal, 1);
}

TEST_F(PatternCreationTest, ReportsProgressInOrderWithTheFlagSet)
{
    ASSERT_EQ(Create(FullGrid(), PlayType::Box, Ticked({kBoxK})), CreationOutcome::Completed);
    EXPECT_EQ(m_progress, (std::vector<int>{10, 30, 60, 80}));
    EXPECT_EQ(m_flagAtProgress, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(m_running, 0);
}

// The stop button clears the flag while the job runs, here when a given
// progress value arrives.
class StoppedCreationTest : public PatternCreationTest
{
protected:
    void OnProgress(int percent) override
    {
        // The base goes first so that it records the flag while it is still set; clearing it
        // beforehand would record a 0.
        PatternCreationTest::OnProgress(percent);
        if (percent == m_stopAt) {
            m_running = 0;
        }
    }

    // 0 is not among the reported values 10, 30, 60 and 80, so nothing is stopped until a test
    // sets this.
    int m_stopAt = 0;
};

TEST_F(StoppedCreationTest, StopBeforeGenerationCreatesNothingAndKeepsTheLines)
{
    // 10 is reported before anything is generated, which is why the pool stays empty and the total
    // keeps its 7.
    m_stopAt = 10;
    const PatternList earlier{P(1111), P(2222)};
    m_lines = earlier;
    m_runningTotal = 7;
    EXPECT_EQ(Create(FullGrid(), PlayType::Straight, Ticked({}), true), CreationOutcome::Stopped);
    EXPECT_EQ(m_lines, earlier);
    EXPECT_TRUE(m_pool.Empty());
    EXPECT_EQ(m_runningTotal, 7);
    // A stopped job still reports all its steps; only the work between them is skipped.
    EXPECT_EQ(m_progress, (std::vector<int>{10, 30, 60, 80}));
    EXPECT_EQ(m_running, 0);
}

// Stopped after generation: the count of the generated pool stays in the
// running total, nothing is reduced and nothing reaches the lines.
TEST_F(StoppedCreationTest, StopAfterGenerationKeepsTheCountButNotTheLines)
{
    m_stopAt = 30;
    const PatternList earlier{P(4321)};
    m_lines = earlier;
    EXPECT_EQ(Create(FullGrid(), PlayType::Box, Ticked({kBoxK})), CreationOutcome::Stopped);
    // The lines survive although add mode is off: a stopped job does not replace them.
    EXPECT_EQ(m_lines, earlier);
    EXPECT_EQ(m_pool, Ascending(0, 9999));
    // 10000 and not the 9990 of a finished Box run, since the All numbers are taken out only in
    // the step that was skipped.
    EXPECT_EQ(m_runningTotal, 10000);
    EXPECT_EQ(m_running, 0);
}

TEST(EveryPositionHasADigitTest, NeedsATickInEachPosition)
{
    EXPECT_TRUE(EveryPositionHasADigit(FullGrid()));
    EXPECT_TRUE(EveryPositionHasADigit(GridOf({{0}, {9}, {5}, {5}})));
    // A default grid has no ticks at all.
    EXPECT_FALSE(EveryPositionHasADigit(DigitGrid{}));
    EXPECT_FALSE(EveryPositionHasADigit(GridOf({{1, 2}, {3}, {4}, {}})));
    EXPECT_FALSE(EveryPositionHasADigit(GridOf({{}, {3}, {4}, {5}})));
}

struct EffectiveCase {
    PlayType playType;
    ReductionOptions ticked;
    ReductionOptions effective;
    Game game = Game::Numbers4;
};

class EffectiveOptionsTest : public testing::TestWithParam<EffectiveCase>
{
};

TEST_P(EffectiveOptionsTest, ForcesByPlayType)
{
    const EffectiveCase& c = GetParam();
    // Compares the whole struct, so a box that is wrongly left ticked fails as surely as one that
    // is missing.
    EXPECT_EQ(EffectiveOptions(c.game, c.playType, c.ticked), c.effective);
}

// Deduced as std::initializer_list, which Ticked takes directly. The backing arrays live as long
// as these namespace-scope objects, so the cases below may use them.
const auto kEvery = {kAll, kTriple, kDoubleDouble, kDouble, kSingle};
const auto kAllButAll = {kTriple, kDoubleDouble, kDouble, kSingle};

// A play type keeps only its own K box: Box turns {kBoxK, kSetK} into {kBoxK}, and Straight keeps
// neither. Box and Set also force out the class with all digits equal, which is All for four
// digits and Triple for three. With Numbers3 the ticks of All and DoubleDouble are dropped, and
// Mini clears everything.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectiveOptionsTest,
    testing::Values(
        EffectiveCase{PlayType::Straight, Ticked({kBoxK, kSetK}, kEvery), Ticked({}, kEvery)},
        EffectiveCase{PlayType::Straight, Ticked({}), Ticked({})},
        EffectiveCase{PlayType::Box, Ticked({kBoxK, kSetK}, kAllButAll), Ticked({kBoxK}, kEvery)},
        EffectiveCase{PlayType::Box, Ticked({}, {kSingle}), Ticked({}, {kAll, kSingle})},
        EffectiveCase{PlayType::Set, Ticked({kBoxK, kSetK}, kAllButAll), Ticked({kSetK}, kEvery)},
        EffectiveCase{PlayType::Set, Ticked({}), Ticked({}, {kAll})},
        EffectiveCase{PlayType::Straight, Ticked({kBoxK}, {kAll, kTriple}), Ticked({}, {kTriple}),
                      Game::Numbers3},
        EffectiveCase{PlayType::Box, Ticked({kBoxK, kSetK}, {kAll, kDoubleDouble}),
                      Ticked({kBoxK}, {kTriple}), Game::Numbers3},
        EffectiveCase{PlayType::Set, Ticked({}, {kDouble}), Ticked({}, {kTriple, kDouble}), Game::Numbers3},
        EffectiveCase{PlayType::Mini, Ticked({kBoxK, kSetK}, kEvery), Ticked({}), Game::Numbers3}));

} // namespace
} // namespace kestrun
