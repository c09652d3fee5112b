#include <array>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "BackTestFixtures.h"
#include "analysis/DatabaseAnalysis.h"
#include "backtest/BackTest.h"
#include "backtest/BackTestReport.h"
#include "backtest/MethodComparison.h"
#include "core/text/Sjis.h"
#include "prediction/PatternPrediction.h"

namespace kestrun {
namespace {

using Prizes = PerCategory<std::int64_t>;
// In the order straight, box, set's straight, set's box. Each amount differs from the known prizes
// of draws 2 and 3, so a payout shows which source it came from.
constexpr Prizes kStandIn{800000, 30000, 400000, 15000};

// Draw 1 is history only. Draw 4 is known to have paid nothing in every
// category ("該当なし"); draw 5 has no known prizes, so the stand-in pays.
struct TinyHistory {
    // The winners of draws 2 to 5 are all orders of the digits 1, 2, 3 and 4, so one box line of
    // those digits wins at every target.
    CNumbersDataBase database = History({{1, "0000"}, {2, "1234"}, {3, "4321"}, {4, "3412"}, {5, "2143"}});
    DrawDetailsStore details;

    TinyHistory()
    {
        SetPrizes("2", {900000, 37500, 468700, 18700});
        SetPrizes("3", {1000000, 40000, 520000, 20000});
        SetPrizes("4", {0, 0, 0, 0});
    }

    void SetPrizes(const std::string& drawNumber, const Prizes& prizes)
    {
        for (std::size_t k = 0; k < prizes.size(); ++k) {
            details.At(drawNumber).prizes[k] = prizes[k];
        }
    }
};

// The common request for TinyHistory: two lines at each of four targets. Tests replace single
// fields afterwards, but the range stays 2 to 5 unless they change it, and the refusal cases
// depend on that last draw.
BackTestRequest PlanRequest(PlayType playType)
{
    BackTestRequest request;
    request.firstDraw = 2;
    request.lastDraw = 5;
    request.method = PlanMethod{PatternList{Pattern(1234), Pattern(4321)}, playType};
    request.standInPrizes = kStandIn;
    request.seed = 1;
    return request;
}

// The length of payouts also sets how many outcomes the test expects. Hits count winning lines
// over all the draws in the order of kStandIn, and the return rate is a percentage with one
// decimal.
struct HandWorkedCase {
    PlayType playType;
    std::vector<std::int64_t> payouts; // draws 2 to 5
    PerCategory<int> hits;
    std::string returnRate;
    // Counts draws in a row that paid nothing, even if a line hit: the box case has two hits at
    // draw 4, paid 0, and still a run of 1.
    std::size_t longestRunWithoutWin;
};

class HandWorkedTest : public testing::TestWithParam<HandWorkedCase>
{
};

// The lines 1234 and 4321 every draw, 400 yen a draw.
TEST_P(HandWorkedTest, CostsPaysAndBalancesEveryDrawAsWorkedOutByHand)
{
    const HandWorkedCase& c = GetParam();
    const TinyHistory tiny;
    const BackTestResult result = Completed(tiny.database, tiny.details, PlanRequest(c.playType));

    // Fatal on purpose, as the loop below indexes the outcomes by the positions of the payouts.
    ASSERT_EQ(result.method.size(), c.payouts.size());
    std::int64_t balance = 0;
    for (std::size_t k = 0; k < c.payouts.size(); ++k) {
        const DrawOutcome& outcome = result.method[k];
        // The running balance is rebuilt here on its own. For box it goes 75,000 − 400 = 74,600,
        // then 154,200, 153,800 and 213,400.
        balance += c.payouts[k] - 400;
        // Targets start at draw 2, so index 0 is draw 2 and index 3 is draw 5.
        EXPECT_EQ(outcome.drawNumber, std::to_string(k + 2));
        EXPECT_EQ(outcome.lines, 2u);
        // A line costs 200 yen whatever the play type; a set line is not charged twice for its two
        // ways to win.
        EXPECT_EQ(outcome.cost, 400);
        EXPECT_EQ(outcome.payout, c.payouts[k]) << "draw " << outcome.drawNumber;
        EXPECT_EQ(outcome.balance, balance) << "draw " << outcome.drawNumber;
    }
    const BackTestTotals totals = TotalsOf(result.method);
    EXPECT_EQ(totals.cost, 1600);
    EXPECT_EQ(totals.hits, c.hits);
    EXPECT_EQ(ReturnRateText(totals.payout, totals.cost), c.returnRate);
    EXPECT_EQ(totals.longestRunWithoutWin, c.longestRunWithoutWin);
}

// The rates are payout over the cost of 1,600, times 100. Straight: 1,900,000 / 1,600 gives
// 118750.0. Box: 215,000 / 1,600 gives 13437.5. Set: 487,400 + 540,000 + 0 + 30,000 = 1,057,400,
// which gives 66087.5.
INSTANTIATE_TEST_SUITE_P(
    PlayTypes, HandWorkedTest,
    testing::Values(
        // 1234 wins draw 2 and 4321 draw 3 straight; 3412 and 2143 win nothing.
        HandWorkedCase{PlayType::Straight, {900000, 1000000, 0, 0}, {2, 0, 0, 0}, "118750.0", 2},
        // Both lines win box every draw: 2 × 37,500, 2 × 40,000, 2 × 0 where
        // nobody was paid, 2 × the stand-in 30,000.
        HandWorkedCase{PlayType::Box, {75000, 80000, 0, 60000}, {0, 8, 0, 0}, "13437.5", 1},
        // One set-straight and one set-box at draws 2 and 3, two set-box after.
        HandWorkedCase{
            PlayType::Set, {468700 + 18700, 520000 + 20000, 0, 30000}, {0, 0, 2, 6}, "66087.5", 1}));

// Keeps the order given, which matters because played lists are compared whole. Write 0000 as 0
// and drop other leading zeros: C++ reads 0123 as octal, which is 83.
PatternList Lines(std::initializer_list<int> values)
{
    PatternList lines;
    for (const int value : values) {
        lines.Append(Pattern(value));
    }
    return lines;
}

// Lets one comparison cover a whole run; a skipped draw shows up as 0.
std::vector<std::size_t> LinesPerDraw(const std::vector<DrawOutcome>& outcomes)
{
    std::vector<std::size_t> lines;
    for (const DrawOutcome& outcome : outcomes) {
        lines.push_back(outcome.lines);
    }
    return lines;
}

// The five winning numbers as straight lines, every winner so far removed:
// each target plays the winners still to come, so it wins with its own
// number, which the filters must not see yet.
TEST(BackTestFilters, TheFiltersNarrowTheLinesBeforeTheyAreJudged)
{
    const TinyHistory tiny;
    BackTestRequest request = PlanRequest(PlayType::Straight);
    request.method = PlanMethod{Lines({0, 1234, 4321, 3412, 2143}), PlayType::Straight};
    // The upper limit reaches back past the start of this five-draw history, so each earlier
    // winner counts as recent.
    request.filters.notWonWithin = kRecentDrawLimits.high;
    const BackTestResult result = Completed(tiny.database, tiny.details, request);

    ASSERT_EQ(result.method.size(), 4u);
    // 0000 is gone already at the first target, because draw 1 won it. From here each target loses
    // the winner of the draw before it.
    EXPECT_EQ(result.method[0].played, Lines({1234, 4321, 3412, 2143}));
    EXPECT_EQ(result.method[1].played, Lines({4321, 3412, 2143}));
    EXPECT_EQ(result.method[2].played, Lines({3412, 2143}));
    EXPECT_EQ(result.method[3].played, Lines({2143}));
    // Draw 4 paid nothing; draw 5 pays the stand-in 800,000.
    const std::vector<std::int64_t> balances{900000 - 800, 1900000 - 1400, 1900000 - 1800, 2700000 - 2000};
    // Costs add up at 200 yen a line: 4, 7, 9 and 10 lines so far make 800, 1,400, 1,800 and
    // 2,000. The hit at draw 4 is still counted, though it adds no money.
    for (std::size_t k = 0; k < balances.size(); ++k) {
        EXPECT_EQ(result.method[k].hits, (PerCategory<int>{1, 0, 0, 0})) << "draw " << k + 2;
        EXPECT_EQ(result.method[k].balance, balances[k]) << "draw " << k + 2;
    }
    const BackTestTotals totals = TotalsOf(result.method);
    EXPECT_EQ(totals.lines, 10u);
    EXPECT_EQ(totals.cost, 2000);
    EXPECT_EQ(totals.payout, 2700000);
    // The random lines follow the count the filters left; one straight line
    // in 10,000 wins.
    EXPECT_EQ(LinesPerDraw(result.baseline), (std::vector<std::size_t>{4, 3, 2, 1}));
    // Each draw adds its line count times its straight prize. The two lines of draw 4 are left out
    // of the sum because they add 2 × 0; the rest is 7,400,000 / 10,000 = 740.
    EXPECT_DOUBLE_EQ(result.baselineExpectedPayout, (4 * 900000.0 + 3 * 1000000.0 + 1 * 800000.0) / 10000.0);
}

// Every target removes the number of the draw just before it, so the only
// line, which that draw won, is not bought at draw 4: the draw is skipped by
// both ways of playing, costs nothing and does not end the run without a win
// (draw 3 was won where nobody was paid).
TEST(BackTestFilters, ATargetWhoseLinesTheFiltersAllRemoveIsSkipped)
{
    const CNumbersDataBase database =
        History({{1, "0000"}, {2, "1111"}, {3, "2222"}, {4, "3333"}, {5, "4444"}});
    DrawDetailsStore details;
    details.At("3").prizes = {0, 0, 0, 0};
    BackTestRequest request;
    request.firstDraw = 2;
    request.lastDraw = 5;
    request.method = PlanMethod{Lines({2222}), PlayType::Straight};
    request.standInPrizes = kStandIn;
    // A window of one draw: 2222 is barred at draw 4, right after winning draw 3, and allowed
    // again at draw 5, whose previous winner is 3333.
    request.filters.notWonWithin = 1;
    const BackTestResult result = Completed(database, details, request);

    ASSERT_EQ(result.method.size(), 4u);
    // Points to both lists so that neither is copied and both face the same checks. Index 2 is
    // draw 4.
    for (const auto* outcomes : {&result.method, &result.baseline}) {
        EXPECT_EQ(LinesPerDraw(*outcomes), (std::vector<std::size_t>{1, 1, 0, 1}));
        EXPECT_TRUE((*outcomes)[2].skipped);
        EXPECT_EQ((*outcomes)[2].balance, (*outcomes)[1].balance);
    }
    const BackTestTotals totals = TotalsOf(result.method);
    EXPECT_EQ(totals.played, 3u);
    EXPECT_EQ(totals.skipped, 1u);
    EXPECT_EQ(totals.cost, 600);
    EXPECT_EQ(totals.payout, 0);
    EXPECT_EQ(totals.hits, (PerCategory<int>{1, 0, 0, 0}));
    // Draws 2, 3 and 5 make the run of 3. The skipped draw 4 neither adds to it nor breaks it.
    EXPECT_EQ(totals.longestRunWithoutWin, 3u);
    EXPECT_EQ(TotalsOf(result.baseline).skipped, 1u);
}

TEST(BackTestPrizes, KnownPrizesFirstTheStandInForTheCategoriesNotKnown)
{
    DrawDetailsStore details;
    details.At("7").prizes[0] = 0;
    details.At("7").prizes[2] = 450000;
    EXPECT_EQ(PrizesOfDraw(details, "7", kStandIn), (Prizes{0, 30000, 450000, 15000}));
    EXPECT_EQ(PrizesOfDraw(details, "8", kStandIn), kStandIn);
}

// Every target is predicted as the pattern prediction window would predict
// it with the history before it analysed from scratch, the generator going on
// from target to target.
TEST(BackTestPatterns, PredictsEachTargetFromAFullAnalysisOfTheDrawsBeforeIt)
{
    const CNumbersDataBase database = RandomHistory(90, 3);
    BackTestRequest request;
    request.firstDraw = 70;
    request.lastDraw = 90;
    request.startDrawNumber = 5;
    PatternMethod method;
    method.count = 15;
    method.playType = PlayType::Box;
    method.options.excludeFrequent = true;
    method.options.frequentCounts = {1, 0, 2, 0};
    request.method = method;
    // The expected predictions start from this same seed. Drawing one random number more or fewer
    // at a target would shift the predictions of the targets after it.
    request.seed = 42;
    const BackTestResult result = Completed(database, {}, request);

    ASSERT_EQ(result.method.size(), 21u);
    // 69 is the zero-based position of draw 70, the first target, and 21 the number of targets
    // from 70 to 90.
    const std::vector<PatternList> expected = PredictedFromFullAnalyses(database, request, method, 69, 21);
    ASSERT_EQ(expected.size(), 21u);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(result.method[k].played, expected[k]) << "target " << database.m_drawNumbers[69 + k];
    }
}

struct LookAheadCase {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique and made of
    // letters and digits, without spaces.
    const char* name;
    BackTestMethod method;
    LineFilterSet filters;
};

class LookAheadTest : public testing::TestWithParam<LookAheadCase>
{
};

// Whatever target draw 60 and the draws after it hold, the lines for 60 and
// before stay the same; the draw after 60 does see the change.
TEST_P(LookAheadTest, NeverLooksAtTheTargetOrLaterDraws)
{
    const CNumbersDataBase original = RandomHistory(80, 11);
    CNumbersDataBase changed = original;
    // Position 59 is draw 60. The draws before it stay as copied, so a difference in the lines for
    // draws 50 to 60 can only come from looking ahead.
    for (std::size_t k = 59; k < changed.DrawCount(); ++k) {
        changed.m_winningNumbers[k] = k % 2 == 0 ? "9999" : "0000";
    }
    // Twelve targets: 50 to 60 must not notice the change, and 61 must, since draw 60 is then part
    // of its history. Both runs share the seed, so chance cannot make them differ.
    BackTestRequest request;
    request.firstDraw = 50;
    request.lastDraw = 61;
    request.method = GetParam().method;
    request.filters = GetParam().filters;
    request.seed = 9;
    const BackTestResult before = Completed(original, {}, request);
    const BackTestResult after = Completed(changed, {}, request);

    // The first eleven outcomes must match and the twelfth must not. Without that last check a
    // method that ignores the history altogether would pass. A failed ASSERT leaves only this
    // lambda, so the rest of the test still runs.
    const auto samePlayedUpToTheChange = [](const BackTestResult& first, const BackTestResult& second) {
        ASSERT_EQ(first.method.size(), 12u);
        ASSERT_EQ(second.method.size(), 12u);
        for (std::size_t k = 0; k < 11; ++k) {
            EXPECT_EQ(second.method[k].played, first.method[k].played)
                << "target " << first.method[k].drawNumber;
        }
        EXPECT_NE(second.method[11].played, first.method[11].played);
    };
    samePlayedUpToTheChange(before, after);

    // Each way of a comparison sees no more than when played alone.
    const std::vector<ComparedMethod> methods{
        {"tested", GetParam().method}, {"numbers", NumbersMethod{{}, {2, 2, 2, 2}, PlayType::Box, {}, 8}}};
    // Compares each way with itself across the two histories, not one way with the other, so one
    // that sees too much is caught even if its neighbour does not.
    const ComparisonResult comparedBefore = Compared(original, request, methods);
    const ComparisonResult comparedAfter = Compared(changed, request, methods);
    ASSERT_EQ(comparedBefore.methods.size(), 2u);
    ASSERT_EQ(comparedAfter.methods.size(), 2u);
    for (std::size_t k = 0; k < methods.size(); ++k) {
        samePlayedUpToTheChange(comparedBefore.methods[k].result, comparedAfter.methods[k].result);
    }
}

// Starting from all 10,000 numbers, 0000 to 9999, leaves the filter alone to decide what is
// played, so a change in the filter's window shows directly in the lines.
PatternList EveryNumber()
{
    PatternList lines;
    for (int value = 0; value < 10000; ++value) {
        lines.Append(Pattern(value));
    }
    return lines;
}

// With 30 draws, target 60 looks at draws 30 to 59 and misses the change, while target 61 looks at
// 31 to 60 and sees it.
LineFilterSet NotWonWithin(int draws)
{
    LineFilterSet filters;
    filters.notWonWithin = draws;
    return filters;
}

INSTANTIATE_TEST_SUITE_P(
    Methods, LookAheadTest,
    testing::Values(LookAheadCase{"Patterns", PatternMethod{{}, 20, PlayType::Straight}, {}},
                    // Every number but the winners of the 30 draws before the target.
                    LookAheadCase{"RecentWinners", PlanMethod{EveryNumber(), PlayType::Straight},
                                  NotWonWithin(30)}),
    [](const testing::TestParamInfo<LookAheadCase>& param) { return std::string(param.param.name); });

TEST(BackTestTargets, SkipsTargetsWithoutTheStartDrawOrThePreviousDraw)
{
    // Draw 5 is missing, so target 6 has no previous draw to exclude.
    const CNumbersDataBase database =
        History({{1, "1234"}, {2, "5678"}, {3, "9012"}, {4, "3456"}, {6, "7890"}, {7, "1357"}});
    BackTestRequest request;
    request.firstDraw = 1;
    request.lastDraw = 7;
    request.startDrawNumber = 2;
    PatternMethod method;
    method.count = 5;
    // This option makes the draw numbered one less necessary: target 6 is skipped for want of draw
    // 5, though draw 4 stands right before it in the history.
    method.options.excludePrevious = true;
    request.method = method;
    const BackTestResult result = Completed(database, {}, request);

    // Six flags for the range 1 to 7, because draw 5 is not in the history and gets no outcome at
    // all. They stand for draws 1, 2, 3, 4, 6 and 7.
    std::vector<bool> skipped;
    for (const DrawOutcome& outcome : result.method) {
        skipped.push_back(outcome.skipped);
        if (outcome.skipped) {
            EXPECT_EQ(outcome.cost, 0);
        }
    }
    // 1 and 2: the history before them lacks start draw 2.
    EXPECT_EQ(skipped, (std::vector<bool>{true, true, false, false, true, false}));
    EXPECT_EQ(TotalsOf(result.method).skipped, 3u);
    EXPECT_EQ(TotalsOf(result.baseline).skipped, 3u);
}

// Two runs with one seed must agree in full, doubles included; a third with another seed must give
// a different baseline, or a baseline that ignores the seed would pass.
TEST(BackTestBaseline, BuysAsManyRandomLinesAtTheSameDrawsTheSameForASeed)
{
    const CNumbersDataBase database = RandomHistory(60, 5);
    BackTestRequest request;
    request.firstDraw = 40;
    request.lastDraw = 60;
    request.method = PatternMethod{{}, 12, PlayType::Set};
    request.standInPrizes = kStandIn;
    request.seed = 77;
    const BackTestResult first = Completed(database, {}, request);
    const BackTestResult again = Completed(database, {}, request);
    request.seed = 78;
    const BackTestResult otherSeed = Completed(database, {}, request);

    ASSERT_EQ(first.baseline.size(), first.method.size());
    // The baseline follows the method draw by draw, so the two are compared at equal cost.
    for (std::size_t k = 0; k < first.method.size(); ++k) {
        EXPECT_EQ(first.baseline[k].drawNumber, first.method[k].drawNumber);
        EXPECT_EQ(first.baseline[k].lines, first.method[k].lines);
    }
    EXPECT_EQ(first.method, again.method);
    EXPECT_EQ(first.baseline, again.baseline);
    EXPECT_EQ(first.baselineExpectedPayout, again.baselineExpectedPayout);
    EXPECT_NE(first.baseline, otherSeed.baseline);
}

// Over many lines the random baseline pays what the exact expectation says:
// 300 draws of 400 box lines expect about 288 hits, so four standard
// deviations are about 70 hits, or 25 % of the payout.
TEST(BackTestBaseline, PaysAboutTheExactExpectation)
{
    const CNumbersDataBase database = RandomHistory(301, 8);
    BackTestRequest request;
    request.firstDraw = 2;
    request.lastDraw = 301;
    // The method plays at random too, so its payout is held to the same expectation as the
    // baseline's.
    request.method = RandomMethod{400, PlayType::Box};
    // With a prize for box alone, a payout is the number of hits times 10,000 and its spread is
    // that of the hits.
    request.standInPrizes = {0, 10000, 0, 0};
    request.seed = 4;
    const BackTestResult result = Completed(database, {}, request);

    const double paid = static_cast<double>(TotalsOf(result.baseline).payout);
    // Guards the checks below: with an expectation of 0 the tolerance would be 0 too, and a run
    // that pays nothing would pass.
    EXPECT_GT(result.baselineExpectedPayout, 0.0);
    EXPECT_NEAR(paid, result.baselineExpectedPayout, 0.25 * result.baselineExpectedPayout);
    EXPECT_NEAR(static_cast<double>(TotalsOf(result.method).payout), result.baselineExpectedPayout,
                0.25 * result.baselineExpectedPayout);
}

TEST(BackTestStop, AStopKeepsTheDrawsDoneAsAFullRunHasThem)
{
    const CNumbersDataBase database = RandomHistory(40, 2);
    BackTestRequest request;
    request.firstDraw = 20;
    request.lastDraw = 40;
    request.method = PatternMethod{{}, 10, PlayType::Straight};
    request.standInPrizes = kStandIn;
    request.seed = 3;
    const BackTestResult full = Completed(database, {}, request);

    RunningFlag running{1};
    int calls = 0;
    // The third progress call clears the flag from inside the run. The test relies on one call a
    // target and on the flag being read again before the fourth target is played.
    const auto stopped = RunBackTest(database, {}, request, running, [&](int) {
        if (++calls == 3) {
            running = 0;
        }
    });
    // A stop is not an error: the run still hands back a result, marked as stopped and holding the
    // draws done, here 20, 21 and 22.
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(stopped->stopped);
    ASSERT_EQ(stopped->method.size(), 3u);
    ASSERT_EQ(stopped->baseline.size(), 3u);
    // Both lists must equal the start of the full run, so stopping may not alter the random
    // numbers used for the draws already done.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(stopped->method[k], full.method[k]);
        EXPECT_EQ(stopped->baseline[k], full.baseline[k]);
    }
    EXPECT_FALSE(full.stopped);
}

// Several refusals share one code, so the message is what tells which check turned the request
// down. An empty start draw means that none is asked for.
struct RefusalCase {
    BackTestMethod method;
    std::optional<int> startDrawNumber;
    std::int64_t firstDraw;
    BackTestErrorCode code;
    const char* message;
};

class BackTestRefusalTest : public testing::TestWithParam<RefusalCase>
{
};

// Everything a case does not set comes from PlanRequest, above all the last draw 5 and the
// five-draw history.
TEST_P(BackTestRefusalTest, RefusesWhatNoTargetCouldPlay)
{
    const RefusalCase& c = GetParam();
    const TinyHistory tiny;
    BackTestRequest request = PlanRequest(PlayType::Straight);
    request.method = c.method;
    request.startDrawNumber = c.startDrawNumber;
    request.firstDraw = c.firstDraw;
    RunningFlag running{1};
    const auto result = RunBackTest(tiny.database, tiny.details, request, running, [](int) {});
    // Must be fatal: the lines after it read the error, which exists only when the run was
    // refused.
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, c.code);
    EXPECT_EQ(ShownText(result.error()).bytes, c.message);
}

// The plan itself is a valid one, so the empty history is the ground for refusal, and the message
// has to point to the menus that fill it.
TEST(BackTestRefusal, AnEmptyHistorySaysWhereToGetOne)
{
    BackTestRequest request = PlanRequest(PlayType::Straight);
    request.method = PlanMethod{{Pattern(1234)}, PlayType::Box};
    RunningFlag running{1};
    const auto result = RunBackTest(CNumbersDataBase{}, DrawDetailsStore{}, request, running, [](int) {});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message.bytes,
              Sjis("履歴がありません。「データベース」の「管理」か「インポート」で取り込めます。"));
}

// The limits are probed just outside: 0 and 101 patterns get different messages, and 9,991 random
// lines is one more than the 9,990 numbers box can buy. A grid with no digit in one place makes no
// line. Start draw 9 is not in the history, and first draw 6 lies past the last draw 5.
INSTANTIATE_TEST_SUITE_P(Refusals, BackTestRefusalTest,
                         testing::Values(RefusalCase{PatternMethod{{}, 0, PlayType::Straight},
                                                     {},
                                                     2,
                                                     BackTestErrorCode::InvalidMethod,
                                                     "予想パターン数を決めてください。"},
                                         RefusalCase{PatternMethod{{}, 101, PlayType::Straight},
                                                     {},
                                                     2,
                                                     BackTestErrorCode::InvalidMethod,
                                                     "入力されたデータは正しくありません。"},
                                         RefusalCase{NumbersMethod{{}, {2, 0, 1, 1}, PlayType::Box, {}, 0},
                                                     {},
                                                     2,
                                                     BackTestErrorCode::InvalidMethod,
                                                     "数字が正しく選択されていません。"},
                                         RefusalCase{PlanMethod{{}, PlayType::Box},
                                                     {},
                                                     2,
                                                     BackTestErrorCode::InvalidMethod,
                                                     "パターンを作成してください。"},
                                         RefusalCase{RandomMethod{9991, PlayType::Box},
                                                     {},
                                                     2,
                                                     BackTestErrorCode::InvalidMethod,
                                                     "入力された数値は正しくありません。\n口数: 1〜9,990"},
                                         RefusalCase{PlanMethod{{Pattern(1234)}, PlayType::Box}, 9, 2,
                                                     BackTestErrorCode::StartNotFound,
                                                     "指定した開催回のデータが見つかりませんでした。"},
                                         RefusalCase{PlanMethod{{Pattern(1234)}, PlayType::Box},
                                                     {},
                                                     6,
                                                     BackTestErrorCode::NoTarget,
                                                     "検証する開催回がありません。"}));

// Number prediction, creation and extraction: as many lines as extracted,
// every one made of the digits the prediction picked.
TEST(BackTestNumbers, PlaysTheExtractedLinesOfThePickedGrid)
{
    const CNumbersDataBase database = RandomHistory(50, 6);
    BackTestRequest request;
    request.firstDraw = 30;
    request.lastDraw = 50;
    // Picks of 3, 3, 2 and 2 digits make 36 possible lines, enough to extract 25 from.
    request.method = NumbersMethod{{}, {3, 3, 2, 2}, PlayType::Straight, {}, 25};
    request.seed = 12;
    const BackTestResult result = Completed(database, {}, request);

    ASSERT_EQ(result.method.size(), 21u);
    for (const DrawOutcome& outcome : result.method) {
        EXPECT_EQ(outcome.lines, 25u);
        // Declared inside the loop, so the digits are gathered afresh for each draw; the picks may
        // change from one target to the next.
        std::array<std::set<int>, kPositionCount> digits;
        for (const NumberPattern& line : outcome.played) {
            for (std::size_t p = 0; p < kPositionCount; ++p) {
                digits[p].insert(line.digits[p]);
            }
        }
        // Checks how many different digits a place holds, not which ones: a fourth digit in the
        // first place, or a third in the third, means a line from outside the picked grid.
        EXPECT_LE(digits[0].size(), 3u);
        EXPECT_LE(digits[2].size(), 2u);
    }
}

} // namespace
} // namespace kestrun
