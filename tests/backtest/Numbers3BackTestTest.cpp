#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "BackTestFixtures.h"
#include "ExactChance.h"
#include "analysis/DatabaseAnalysis.h"
#include "backtest/BackTest.h"
#include "backtest/BackTestReport.h"
#include "backtest/MethodLabel.h"
#include "backtest/RandomLines.h"
#include "core/text/Sjis.h"
#include "prediction/PatternPrediction.h"
#include "prediction/PredictionChecks.h"

namespace kestrun {
namespace {

using Prizes = PerCategory<std::int64_t>;
// In the order straight, box, set-straight, set-box, mini, the same order the expected hit counts
// below use.
constexpr Prizes kStandIn{80000, 14000, 47000, 7000, 8000};
constexpr DigitSpan kNumbers3Digits{0, 3};
constexpr DigitSpan kMiniDigits{1, 2};

// The game is set after the draws are filled in. It matters beyond the label: the refusal test
// below changes only this field and gets other methods refused.
CNumbersDataBase Numbers3History(const std::vector<std::pair<int, std::string>>& draws)
{
    CNumbersDataBase db = History(draws);
    db.m_game = Game::Numbers3;
    return db;
}

// Draws are numbered from 1 and the winning numbers come from 0 to 999. NumberText writes them
// over the three-digit span, so the history holds winning numbers of the game's own length, and a
// given seed rebuilds the same history.
CNumbersDataBase RandomNumbers3History(std::size_t draws, std::uint32_t seed)
{
    RandomGenerator random(seed);
    std::vector<std::pair<int, std::string>> list;
    for (std::size_t k = 0; k < draws; ++k) {
        list.emplace_back(
            static_cast<int>(k + 1),
            NumberText(PatternFromValue(static_cast<int>(UniformIndex(random, 1000)), kNumbers3Digits),
                       kNumbers3Digits));
    }
    return Numbers3History(list);
}

PatternList Lines(std::initializer_list<int> values, DigitSpan digits)
{
    PatternList lines;
    for (const int value : values) {
        lines.Append(PatternFromValue(value, digits));
    }
    return lines;
}

// Draw 1 is history only. Draw 4 is known to have paid nothing in every
// category; draw 5 has no known prizes, so the stand-in pays.
struct TinyNumbers3History {
    // Draws 2 to 5 are all orders of the digits 0, 1 and 9, so a box line of those digits wins
    // each of them while a straight line wins only some. 019 comes up twice, once paid and once
    // with nothing paid, so that a hit and a payout can be told apart.
    CNumbersDataBase database = Numbers3History({{1, "555"}, {2, "019"}, {3, "910"}, {4, "019"}, {5, "109"}});
    DrawDetailsStore details;

    TinyNumbers3History()
    {
        SetPrizes("2", {90000, 15000, 52000, 7500, 9000});
        SetPrizes("3", {100000, 16000, 58000, 8000, 10000});
        SetPrizes("4", {0, 0, 0, 0, 0});
    }

    void SetPrizes(const std::string& drawNumber, const Prizes& prizes)
    {
        for (std::size_t k = 0; k < prizes.size(); ++k) {
            details.At(drawNumber).prizes[k] = prizes[k];
        }
    }
};

// Covers draws 2 to 5, which gives four outcomes and leaves draw 1 as history. Callers replace the
// last draw or the method where they need something else.
BackTestRequest PlanRequest(PlanMethod plan)
{
    BackTestRequest request;
    request.firstDraw = 2;
    request.lastDraw = 5;
    request.method = std::move(plan);
    request.standInPrizes = kStandIn;
    request.seed = 1;
    return request;
}

// One fixed plan with its expected results. The payouts are listed draw by draw from draw 2, and
// hits left out of the braces are zero.
struct HandWorkedCase {
    PlanMethod plan;
    std::vector<std::int64_t> payouts; // draws 2 to 5
    PerCategory<int> hits;
};

class Numbers3HandWorkedTest : public testing::TestWithParam<HandWorkedCase>
{
};

// Two lines every draw, 400 yen a draw, judged and paid as ナンバーズ3.
TEST_P(Numbers3HandWorkedTest, CostsPaysAndBalancesEveryDrawAsWorkedOutByHand)
{
    const HandWorkedCase& c = GetParam();
    const TinyNumbers3History tiny;
    const BackTestResult result = Completed(tiny.database, tiny.details, PlanRequest(c.plan));

    EXPECT_EQ(result.game, Game::Numbers3);
    // An assertion that stops the test, because the loop below indexes both lists by the same k.
    ASSERT_EQ(result.method.size(), c.payouts.size());
    std::int64_t balance = 0;
    for (std::size_t k = 0; k < c.payouts.size(); ++k) {
        const DrawOutcome& outcome = result.method[k];
        // The balance runs on from draw to draw. For the straight plan it goes 89,600, then
        // 189,200, then 188,800 and 188,400, as the last two draws only cost money.
        balance += c.payouts[k] - 400;
        EXPECT_EQ(outcome.payout, c.payouts[k]) << "draw " << outcome.drawNumber;
        EXPECT_EQ(outcome.balance, balance) << "draw " << outcome.drawNumber;
    }
    EXPECT_EQ(TotalsOf(result.method).hits, c.hits);
    // The random lines are of the same kind: they hold the play type's digits.
    for (const DrawOutcome& outcome : result.baseline) {
        for (const NumberPattern& line : outcome.played) {
            // Positions outside the line's span must stay 0: the fourth digit for any ナンバーズ3 line,
            // and also the first one for a mini line, whose digits start at position 1.
            EXPECT_EQ(line.digits[3], 0);
            if (c.plan.playType == PlayType::Mini) {
                EXPECT_EQ(line.digits[0], 0);
            }
        }
    }
}

// Hits are counted even where nothing was paid. The straight plan has three hits but only two
// payouts above zero, since its hit at draw 4 is worth 0 yen.
INSTANTIATE_TEST_SUITE_P(
    PlayTypes, Numbers3HandWorkedTest,
    testing::Values(
        // 019 wins draws 2 and 4 (which paid nothing), 910 draw 3.
        HandWorkedCase{{Lines({19, 910}, kNumbers3Digits), PlayType::Straight, Game::Numbers3},
                       {90000, 100000, 0, 0},
                       {3}},
        // Both lines are orders of every draw's digits: 2 × 15,000,
        // 2 × 16,000, nothing where nobody was paid, 2 × the stand-in 14,000.
        HandWorkedCase{{Lines({19, 910}, kNumbers3Digits), PlayType::Box, Game::Numbers3},
                       {30000, 32000, 0, 28000},
                       {0, 8}},
        // One set-straight and one set-box at draws 2 to 4, two set-box at 5.
        HandWorkedCase{{Lines({19, 910}, kNumbers3Digits), PlayType::Set, Game::Numbers3},
                       {52000 + 7500, 58000 + 8000, 0, 2 * 7000},
                       {0, 0, 3, 5}},
        // ミニ 19 wins draws 2 and 4, 09 draw 5 at the stand-in 8,000.
        HandWorkedCase{{Lines({19, 9}, kMiniDigits), PlayType::Mini, Game::Numbers3},
                       {9000, 0, 0, 8000},
                       {0, 0, 0, 0, 3}}));

TEST(Numbers3BackTestReport, TheTotalsAndTheCsvCountMiniHits)
{
    const TinyNumbers3History tiny;
    const BackTestResult result =
        Completed(tiny.database, tiny.details,
                  PlanRequest({Lines({19, 9}, kMiniDigits), PlayType::Mini, Game::Numbers3}));
    // The mini plan hits at draws 2, 4 and 5, yet the longest losing run is 2. It spans draws 3
    // and 4, so a hit that paid nothing does not end a losing run.
    EXPECT_NE(
        TotalsText(result).bytes.find(Sjis("セット（ボックス）: 0回\nミニ: 3回\n最長連続はずれ: 2回\n")),
        std::string::npos);
    // The hit at draw 4 appears in mini_hits while its payout stays 0. The last balance is 7,800 −
    // 400 + 8,000 = 15,400.
    EXPECT_EQ(
        OutcomesCsv(result.method, Game::Numbers3).bytes,
        "draw,lines,straight_hits,box_hits,set_straight_hits,set_box_hits,mini_hits,cost,payout,balance\n"
        "2,2,0,0,0,0,1,400,9000,8600\n"
        "3,2,0,0,0,0,0,400,0,8200\n"
        "4,2,0,0,0,0,1,400,0,7800\n"
        "5,2,0,0,0,0,1,400,8000,15400\n");
}

// A method that the history's game cannot play, with the exact message the user is shown.
struct RefusalCase {
    BackTestMethod method;
    Game historyGame;
    std::string message; // UTF-8
};

class Numbers3RefusalTest : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(Numbers3RefusalTest, RefusesWhatTheHistorysGameDoesNotSell)
{
    const RefusalCase& c = GetParam();
    TinyNumbers3History tiny;
    tiny.database.m_game = c.historyGame;
    BackTestRequest request = PlanRequest({});
    request.method = c.method;
    RunningFlag running{1};
    const auto result = RunBackTest(tiny.database, tiny.details, request, running, [](int) {});
    // Stops the test when the run is accepted, as the lines below read the error.
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, BackTestErrorCode::InvalidMethod);
    EXPECT_EQ(ShownText(result.error()).bytes, c.message);
}

// The three count limits are each exceeded by exactly one: 1,000 straight numbers, 990 for set
// because the ten triples 000 to 999 are not sold that way, and 100 mini numbers. The plan given
// without a game is expected to count as a ナンバーズ4 plan.
INSTANTIATE_TEST_SUITE_P(
    Refusals, Numbers3RefusalTest,
    testing::Values(
        RefusalCase{RandomMethod{20, PlayType::Mini}, Game::Numbers4, "ナンバーズ4にはミニはありません。"},
        RefusalCase{PlanMethod{Lines({19}, kNumbers3Digits), PlayType::Box, Game::Numbers3}, Game::Numbers4,
                    "買い目はナンバーズ3のものです。ナンバーズ4の履歴では検証できません。"},
        RefusalCase{PlanMethod{PatternList{Pattern(1234)}, PlayType::Box}, Game::Numbers3,
                    "買い目はナンバーズ4のものです。ナンバーズ3の履歴では検証できません。"},
        RefusalCase{RandomMethod{1001, PlayType::Straight}, Game::Numbers3,
                    "入力された数値は正しくありません。\n口数: 1〜1,000"},
        RefusalCase{RandomMethod{991, PlayType::Set}, Game::Numbers3,
                    "入力された数値は正しくありません。\n口数: 1〜990"},
        RefusalCase{RandomMethod{101, PlayType::Mini}, Game::Numbers3,
                    "入力された数値は正しくありません。\n口数: 1〜100"}));

// A method, the game it is played in and the label expected for the pair.
struct LabelCase {
    BackTestMethod method;
    Game game;
    std::string label;
};

class MethodLabelTest : public testing::TestWithParam<LabelCase>
{
};

TEST_P(MethodLabelTest, NamesTheCountsOfThePositionsTheLinesHold)
{
    const LabelCase& c = GetParam();
    EXPECT_EQ(MethodLabel(c.method, c.game).bytes, c.label);
}

// The same counts 2,3,2,1 are given each time, and the label keeps only those of positions a line
// holds: all four for ナンバーズ4, the first three for ナンバーズ3, and the second and third for mini. A
// line count of 0 is labelled 全部, any other as that many 口.
INSTANTIATE_TEST_SUITE_P(
    Games, MethodLabelTest,
    testing::Values(LabelCase{NumbersMethod{{}, {2, 3, 2, 1}, PlayType::Box, {}, 0}, Game::Numbers4,
                              "数字予想 2,3,2,1 全部 ボックス"},
                    LabelCase{NumbersMethod{{}, {2, 3, 2, 1}, PlayType::Straight, {}, 10}, Game::Numbers3,
                              "数字予想 2,3,2 10口 ストレート"},
                    LabelCase{NumbersMethod{{}, {2, 3, 2, 1}, PlayType::Mini, {}, 0}, Game::Numbers3,
                              "数字予想 3,2 全部 ミニ"},
                    LabelCase{RandomMethod{20, PlayType::Mini}, Game::Numbers3, "ランダム 20口 ミニ"}));

class Numbers3PatternsTest : public testing::TestWithParam<PlayType>
{
};

// Every target is predicted as the pattern prediction window would predict
// it for a ナンバーズ3 plan of the play type, with the ナンバーズ3 history before
// it analysed from scratch.
TEST_P(Numbers3PatternsTest, PredictsEachTargetFromAFullAnalysisOfTheDrawsBeforeIt)
{
    const CNumbersDataBase database = RandomNumbers3History(60, 5);
    BackTestRequest request;
    request.firstDraw = 45;
    request.lastDraw = 60;
    request.startDrawNumber = 3;
    PatternMethod method;
    method.count = 12;
    method.playType = GetParam();
    // Excluding frequent digits makes the prediction depend on the draws before the target, so an
    // analysis that included a draw too many or too few can show up as different lines.
    method.options.excludeFrequent = true;
    method.options.frequentCounts = {1, 0, 1, 0};
    request.method = method;
    request.seed = 8;
    // No prizes are passed, since this test compares the lines played and not what they paid.
    const BackTestResult result = Completed(database, {}, request);

    ASSERT_EQ(result.method.size(), 16u);
    // Draw 45 is at index 44 because draws are numbered from 1, and draws 45 to 60 make 16
    // targets. The same offset picks the draw number in the failure message below.
    const std::vector<PatternList> expected = PredictedFromFullAnalyses(database, request, method, 44, 16);
    ASSERT_EQ(expected.size(), 16u);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // Checks the reference itself, so that two equally short or empty lists cannot pass as
        // agreement.
        ASSERT_EQ(expected[k].Size(), 12u);
        EXPECT_EQ(result.method[k].played, expected[k]) << "target " << database.m_drawNumbers[44 + k];
    }
}

INSTANTIATE_TEST_SUITE_P(PlayTypes, Numbers3PatternsTest, testing::Values(PlayType::Box, PlayType::Mini));

// Number prediction then creation of the ナンバーズ3 lines of the picked
// grid: every line holds only the play type's digits, each one picked.
TEST(Numbers3Numbers, PlaysLinesOfThePickedDigitsOfTheGame)
{
    const CNumbersDataBase database = RandomNumbers3History(40, 2);
    BackTestRequest request;
    request.firstDraw = 30;
    request.lastDraw = 40;
    for (const PlayType playType : {PlayType::Straight, PlayType::Mini}) {
        // Two digits are asked for at all four positions although the game has three. The counts
        // of positions a line does not hold must not multiply the number of lines.
        request.method = NumbersMethod{{}, {2, 2, 2, 2}, playType, {}, 0};
        const BackTestResult result = Completed(database, {}, request);
        // Draws 30 to 40, both ends included.
        ASSERT_EQ(result.method.size(), 11u);
        const DigitSpan digits = LineDigits(Game::Numbers3, playType);
        for (const DrawOutcome& outcome : result.method) {
            // Two digits picked per position the lines hold: 2^3 or 2^2 lines.
            EXPECT_EQ(outcome.lines, playType == PlayType::Mini ? 4u : 8u);
            for (const NumberPattern& line : outcome.played) {
                for (int position = 0; position < kPositionCount; ++position) {
                    if (position < digits.first || position >= digits.End()) {
                        EXPECT_EQ(line.digits[static_cast<std::size_t>(position)], 0);
                    }
                }
            }
        }
    }
}

// A fixed plan against random players: how many winners a player holds at
// a draw is hypergeometric (winners of the purchasable numbers, as many lines
// as the plan), and the prize per win is the same at every draw, so the
// payouts over all the draws follow the convolution of those laws.
struct ExactCase {
    PlayType playType;
    PatternList lines;
};

// Works for box and mini plans, where a win has a single prize. Set has two prizes, so its payout
// could not be turned back into a number of wins by one division.
class Numbers3ExactChanceTest : public testing::TestWithParam<ExactCase>
{
};

// The chance of each count of wins over all the targets.
std::vector<double> ExactWins(const std::vector<ChanceTarget>& targets, PlayType playType)
{
    // The size of the pool that random lines are drawn from: 100 numbers for mini, 990 for box.
    const auto numbers = static_cast<int>(PurchasableCount(playType, Game::Numbers3));
    // Before the first draw, zero wins is certain. This one-element law leaves whatever it is
    // convolved with unchanged.
    std::vector<double> all{1.0};
    for (const ChanceTarget& target : targets) {
        // A mini draw has one winning number. A box draw has as many as its digits have orders, 6
        // for 019 and 3 for 011, while a triple such as 555 has a single order and cannot be
        // bought as box, so it counts as 0 winners.
        const int winners =
            playType == PlayType::Mini
                ? 1
                : (Arrangements(target.winningNumber) > 1 ? Arrangements(target.winningNumber) : 0);
        // The lines of one player are distinct, which is why the law is hypergeometric. Draws are
        // independent, so their counts add up by convolution, and entry k of the result is the
        // chance of k wins in total.
        all = exact::Convolved(all, exact::Hypergeometric(numbers, winners, static_cast<int>(target.lines)));
    }
    return all;
}

TEST_P(Numbers3ExactChanceTest, PValueAndBandAgreeWithTheExactDistribution)
{
    const ExactCase& c = GetParam();
    const CNumbersDataBase history = RandomNumbers3History(301, 17);
    const std::int64_t prize =
        kStandIn[CategoryIndex(c.playType == PlayType::Mini ? HitKind::Mini : HitKind::Box)];
    const auto yen = static_cast<double>(prize);
    BackTestRequest request = PlanRequest({c.lines, c.playType, Game::Numbers3});
    // Draws 2 to 301 give the 300 targets checked below.
    request.lastDraw = 301;
    const BackTestResult result = Completed(history, {}, request);
    ASSERT_EQ(result.chanceTargets.size(), 300u);

    const std::int64_t payout = TotalsOf(result.method).payout;
    const std::vector<double> chance = ExactWins(result.chanceTargets, c.playType);
    double atLeast = 0.0;
    // The p-value is the chance of doing at least as well as the plan, so the sum starts at the
    // plan's own number of wins and includes it.
    for (std::size_t k = static_cast<std::size_t>(payout / prize); k < chance.size(); ++k) {
        atLeast += chance[k];
    }
    const ChanceVerdict verdict = JudgeAgainstChance(result.chanceTargets, payout, 20000, 7);
    EXPECT_TRUE(verdict.decidable);
    EXPECT_NEAR(verdict.pValue, atLeast, 0.01);
    // The ends of the band lie on whole wins, so a difference of one win, which is one prize, is
    // allowed on either side.
    EXPECT_NEAR(verdict.bandLow, static_cast<double>(exact::Quantile(chance, 0.025)) * yen, yen);
    EXPECT_NEAR(verdict.bandHigh, static_cast<double>(exact::Quantile(chance, 0.975)) * yen, yen);
    double expectedWins = 0.0;
    for (std::size_t k = 0; k < chance.size(); ++k) {
        expectedWins += static_cast<double>(k) * chance[k];
    }
    // The tolerance is a thousandth of a yen, far tighter than for the p-value and the band, so
    // the expected payout has to match the mean of the exact law.
    EXPECT_NEAR(verdict.expectedPayout, expectedWins * yen, 1e-3);
}

// Lines for count values in a row, starting with first. The box case runs from 120 to 219 and so
// lies between the triples 111 and 222.
PatternList Consecutive(int first, int count, DigitSpan digits)
{
    PatternList lines;
    for (int value = first; value < first + count; ++value) {
        lines.Append(PatternFromValue(value, digits));
    }
    return lines;
}

// 30 of the 100 ミニ numbers; 100 of the 990 box numbers, without a triple.
INSTANTIATE_TEST_SUITE_P(PlayTypes, Numbers3ExactChanceTest,
                         testing::Values(ExactCase{PlayType::Mini, Consecutive(0, 30, kMiniDigits)},
                                         ExactCase{PlayType::Box, Consecutive(120, 100, kNumbers3Digits)}));

} // namespace
} // namespace kestrun
