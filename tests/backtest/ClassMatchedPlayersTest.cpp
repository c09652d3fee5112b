#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "BackTestFixtures.h"
#include "ExactChance.h"
#include "backtest/ClassMatchedPlayers.h"
#include "backtest/RandomLines.h"

namespace kestrun {
namespace {

struct ClassSizeCase {
    Game game;
    PlayType playType;
    PerClass<std::size_t> sizes; // オール, トリプル, ダブルダブル, ダブル, シングル
};

class ClassSizeTest : public testing::TestWithParam<ClassSizeCase>
{
};

// Worked out by hand: ナンバーズ4 has 10 オール, 10·9·4 トリプル, C(10,2)·6
// ダブルダブル, 10·C(9,2)·12 ダブル and 10·9·8·7 シングル; ナンバーズ3 10
// トリプル, 10·9·3 ダブル and 10·9·8 シングル. Box and set sell no number of one
// digit repeated, ミニ's lines have no class.
TEST_P(ClassSizeTest, EachClassHoldsItsPurchasableNumbers)
{
    const ClassSizeCase& c = GetParam();
    std::size_t all = 0;
    for (std::size_t k = 0; k < kNumberClassCount; ++k) {
        const auto numberClass = static_cast<NumberClass>(k);
        EXPECT_EQ(ClassPurchasableCount(numberClass, c.playType, c.game), c.sizes[k])
            << NumberClassName(numberClass).bytes;
        all += c.sizes[k];
    }
    if (HasNumberClasses(c.playType)) {
        EXPECT_EQ(all, PurchasableCount(c.playType, c.game));
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothGames, ClassSizeTest,
    testing::Values(ClassSizeCase{Game::Numbers4, PlayType::Straight, {10, 360, 270, 4320, 5040}},
                    ClassSizeCase{Game::Numbers4, PlayType::Box, {0, 360, 270, 4320, 5040}},
                    ClassSizeCase{Game::Numbers4, PlayType::Set, {0, 360, 270, 4320, 5040}},
                    ClassSizeCase{Game::Numbers3, PlayType::Straight, {0, 10, 0, 270, 720}},
                    ClassSizeCase{Game::Numbers3, PlayType::Box, {0, 0, 0, 270, 720}},
                    ClassSizeCase{Game::Numbers3, PlayType::Mini, {0, 0, 0, 0, 0}}));

// The first `count` numbers of the class, in the game's positions.
PatternList FirstOfClass(NumberClass numberClass, std::size_t count, Game game)
{
    const DigitSpan span = GameDigits(game);
    PatternList lines;
    for (int value = 0; lines.Size() < count; ++value) {
        const NumberPattern pattern = PatternFromValue(value, span);
        if (ClassifyNumber(pattern, span) == numberClass) {
            lines.Append(pattern);
        }
    }
    return lines;
}

PatternList Joined(std::vector<PatternList> parts)
{
    PatternList lines;
    for (const PatternList& part : parts) {
        for (const NumberPattern& line : part) {
            lines.Append(line);
        }
    }
    return lines;
}

// One target draw as a class-matched player meets it, worked out by hand:
// the winning number's class, its winners there, the plan's lines in it.
struct ExactDraw {
    std::string winningNumber;
    int classNumbers;
    int winners;
    int classLines;
};

struct ExactCase {
    Game game;
    PlayType playType;
    std::vector<std::pair<NumberClass, std::size_t>> plan; // lines per class
    std::vector<ExactDraw> draws;                          // from draw 2 on
    NumberClass gainingClass;
};

class ClassMatchedExactTest : public testing::TestWithParam<ExactCase>
{
};

// A fixed plan on a small history: the plan's lines by class come from the
// back-test, the class-matched players' wins at each draw are hypergeometric
// within the winning number's class, and over the draws their convolution.
TEST_P(ClassMatchedExactTest, PlayersHoldTheWinnersOfTheClassAsTheHypergeometricLawSays)
{
    constexpr std::int64_t kPrize = 20000;
    const ExactCase& c = GetParam();
    std::vector<PatternList> parts;
    PerClass<std::size_t> planClasses{};
    for (const auto& [numberClass, count] : c.plan) {
        parts.push_back(FirstOfClass(numberClass, count, c.game));
        planClasses[ClassIndex(numberClass)] = count;
    }
    std::vector<std::pair<int, std::string>> draws{{1, c.game == Game::Numbers3 ? "000" : "0000"}};
    for (const ExactDraw& draw : c.draws) {
        draws.emplace_back(static_cast<int>(draws.size()) + 1, draw.winningNumber);
    }
    CNumbersDataBase database = History(draws);
    database.m_game = c.game;
    BackTestRequest request;
    request.firstDraw = 2;
    request.lastDraw = static_cast<std::int64_t>(draws.size());
    request.method = PlanMethod{Joined(parts), c.playType, c.game};
    request.standInPrizes.fill(kPrize);
    const BackTestResult result = Completed(database, {}, request);
    ASSERT_EQ(result.chanceTargets.size(), c.draws.size());
    for (const ChanceTarget& target : result.chanceTargets) {
        EXPECT_EQ(target.classLines, planClasses);
    }

    std::vector<double> law{1.0};
    double expectedHits = 0.0;
    for (const ExactDraw& draw : c.draws) {
        law = exact::Convolved(law, exact::Hypergeometric(draw.classNumbers, draw.winners, draw.classLines));
        expectedHits += static_cast<double>(draw.winners) * draw.classLines / draw.classNumbers;
    }
    // A payout near the upper tail: the exact chance of at least as many hits.
    const auto threshold = static_cast<std::size_t>(std::ceil(expectedHits * 1.4));
    double atLeast = 0.0;
    double cumulative = 0.0;
    std::size_t low = 0;
    std::size_t high = 0;
    for (std::size_t hits = 0; hits < law.size(); ++hits) {
        atLeast += hits >= threshold ? law[hits] : 0.0;
        low = cumulative < 0.025 ? hits : low;
        high = cumulative < 0.975 ? hits : high;
        cumulative += law[hits];
    }
    const ClassMixVerdict classMix = JudgeAgainstClassMatched(
        result.chanceTargets, static_cast<std::int64_t>(threshold) * kPrize, 20000, 3);
    EXPECT_TRUE(classMix.hasClasses);
    EXPECT_EQ(classMix.playType, c.playType);
    EXPECT_EQ(classMix.gainingClass, c.gainingClass);
    EXPECT_EQ(classMix.verdict.cost, static_cast<std::int64_t>(c.draws.size() * Joined(parts).Size() * 200));
    EXPECT_NEAR(classMix.verdict.expectedPayout, expectedHits * kPrize, 1e-6);
    EXPECT_NEAR(classMix.verdict.pValue, atLeast, 0.01);
    EXPECT_NEAR(classMix.verdict.bandLow, static_cast<double>(low * kPrize), kPrize);
    EXPECT_NEAR(classMix.verdict.bandHigh, static_cast<double>(high * kPrize), kPrize);
    // Uniform players hold the winners among every purchasable number: a
    // different law, so a different expectation.
    const ChanceVerdict uniform =
        JudgeAgainstChance(result.chanceTargets, static_cast<std::int64_t>(threshold) * kPrize, 200, 3);
    EXPECT_GT(std::abs(uniform.expectedPayout - classMix.verdict.expectedPayout), kPrize / 10.0);
}

INSTANTIATE_TEST_SUITE_P(
    BothGames, ClassMatchedExactTest,
    testing::Values(
        // Box: 12 orders of a ダブル win, 24 of a シングル; the plan buys
        // fewer ダブル (300 of 4,320) and more シングル (700 of 5,040) than
        // a tenth of each.
        ExactCase{Game::Numbers4,
                  PlayType::Box,
                  {{NumberClass::Double, 300}, {NumberClass::Single, 700}},
                  {{"1123", 4320, 12, 300},
                   {"1234", 5040, 24, 700},
                   {"9877", 4320, 12, 300},
                   {"5601", 5040, 24, 700},
                   {"2233", 270, 6, 0}},
                  NumberClass::Single},
        // Straight: one winner; the plan buys half the トリプル.
        ExactCase{Game::Numbers3,
                  PlayType::Straight,
                  {{NumberClass::Triple, 5}, {NumberClass::Double, 20}, {NumberClass::Single, 75}},
                  {{"111", 10, 1, 5}, {"122", 270, 1, 20}, {"123", 720, 1, 75}, {"444", 10, 1, 5}},
                  NumberClass::Triple}));

// ミニ's lines have no class: its class-matched players are the uniform ones,
// the same players from the same seed.
TEST(ClassMatchedPlayersTest, MiniPlayersAreTheUniformOnes)
{
    std::vector<ChanceTarget> targets;
    for (int draw = 1; draw <= 300; ++draw) {
        targets.push_back({std::to_string(100 + draw % 900),
                           PlayType::Mini,
                           10,
                           {0, 0, 0, 0, 4000},
                           std::to_string(draw),
                           Game::Numbers3});
    }
    const ChanceVerdict uniform = JudgeAgainstChance(targets, 130000, 500, 8);
    const ClassMixVerdict classMix = JudgeAgainstClassMatched(targets, 130000, 500, 8);
    EXPECT_FALSE(classMix.hasClasses);
    EXPECT_FALSE(classMix.gainingClass.has_value());
    EXPECT_EQ(classMix.verdict.pValue, uniform.pValue);
    EXPECT_EQ(classMix.verdict.bandLow, uniform.bandLow);
    EXPECT_EQ(classMix.verdict.bandHigh, uniform.bandHigh);
    EXPECT_DOUBLE_EQ(classMix.verdict.expectedPayout, uniform.expectedPayout);
    EXPECT_GT(uniform.bandHigh, uniform.bandLow);
}

TEST(ClassMatchedPlayersTest, ASeedGivesTheSameVerdict)
{
    std::vector<ChanceTarget> targets;
    for (int draw = 1; draw <= 200; ++draw) {
        targets.push_back({draw % 2 == 0 ? "1123" : "1234",
                           PlayType::Box,
                           100,
                           {0, 30000, 0, 0},
                           std::to_string(draw),
                           Game::Numbers4,
                           PerClass<std::size_t>{0, 10, 0, 60, 30}});
    }
    const ClassMixVerdict first = JudgeAgainstClassMatched(targets, 300000, 400, 21);
    const ClassMixVerdict again = JudgeAgainstClassMatched(targets, 300000, 400, 21);
    EXPECT_EQ(first.verdict.pValue, again.verdict.pValue);
    EXPECT_EQ(first.verdict.bandLow, again.verdict.bandLow);
    EXPECT_EQ(first.verdict.bandHigh, again.verdict.bandHigh);
    ASSERT_EQ(first.verdict.path.size(), again.verdict.path.size());
    for (std::size_t k = 0; k < first.verdict.path.size(); ++k) {
        EXPECT_EQ(first.verdict.path[k].low, again.verdict.path[k].low);
        EXPECT_EQ(first.verdict.path[k].high, again.verdict.path[k].high);
    }
    EXPECT_EQ(first.gainingClass, NumberClass::Double);
}

// Judged together over spans, both kinds of players are those each kind
// gives alone over all the targets, whether they share their random numbers
// (straight, box) or draw them apart (set's straight order takes a second);
// a span reads what the players gained at its draws.
TEST(ClassMatchedPlayersTest, BothKindsJudgedTogetherAreEachAsAlone)
{
    for (const PlayType playType : {PlayType::Straight, PlayType::Box, PlayType::Set}) {
        std::vector<ChanceTarget> targets;
        for (int draw = 1; draw <= 200; ++draw) {
            targets.push_back({draw % 2 == 0 ? "1123" : "1234",
                               playType,
                               300,
                               {900000, 30000, 450000, 15000},
                               std::to_string(draw),
                               Game::Numbers4,
                               PerClass<std::size_t>{0, 30, 0, 180, 90}});
        }
        const std::vector<TargetSpan> spans{{0, 200, 2000000}, {0, 120, 1500000}, {120, 200, 500000}};
        const BothKindsOfPlayers both = JudgeSpansAgainstBothKinds(targets, spans, 400, 5);
        const ChanceVerdict uniform = JudgeAgainstChance(targets, 2000000, 400, 5);
        const ClassMixVerdict classMix = JudgeAgainstClassMatched(targets, 2000000, 400, 5);
        const std::string what = std::string(PlayTypeLabel(playType).bytes);
        ASSERT_EQ(both.uniform.size(), spans.size());
        ASSERT_EQ(both.classMatched.size(), spans.size());
        EXPECT_EQ(both.uniform[0].pValue, uniform.pValue) << what;
        EXPECT_EQ(both.classMatched[0].verdict.pValue, classMix.verdict.pValue) << what;
        ASSERT_EQ(both.uniform[0].path.size(), uniform.path.size());
        for (std::size_t k = 0; k < uniform.path.size(); ++k) {
            EXPECT_EQ(both.uniform[0].path[k].low, uniform.path[k].low) << what;
            EXPECT_EQ(both.uniform[0].path[k].high, uniform.path[k].high) << what;
            EXPECT_EQ(both.classMatched[0].verdict.path[k].high, classMix.verdict.path[k].high) << what;
        }
        EXPECT_GT(uniform.bandHigh, uniform.bandLow) << what;
        // The parts hold the cost of their own draws.
        EXPECT_EQ(both.uniform[1].cost, 120 * 300 * kLinePrice);
        EXPECT_EQ(both.uniform[2].cost, 80 * 300 * kLinePrice);
        EXPECT_EQ(both.classMatched[2].gainingClass, classMix.gainingClass);
    }
}

TEST(ClassMatchedPlayersTest, LinesAreCountedByTheClassOfTheirGamesDigits)
{
    const PatternList numbers4{Pattern(1111), Pattern(1112), Pattern(1122),
                               Pattern(1123), Pattern(1234), Pattern(4321)};
    EXPECT_EQ(LinesPerClass(numbers4, {Game::Numbers4, PlayType::Box}),
              (PerClass<std::size_t>{1, 1, 1, 1, 2}));
    // ナンバーズ3 reads 百 十 一; the fourth place stays 0.
    const PatternList numbers3{Pattern(1110), Pattern(1120), Pattern(1230), Pattern(9870)};
    EXPECT_EQ(LinesPerClass(numbers3, {Game::Numbers3, PlayType::Straight}),
              (PerClass<std::size_t>{0, 1, 0, 1, 2}));
    EXPECT_EQ(LinesPerClass(numbers3, {Game::Numbers3, PlayType::Mini}), (PerClass<std::size_t>{}));
}

} // namespace
} // namespace kestrun
