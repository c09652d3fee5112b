#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "BackTestFixtures.h"
#include "backtest/BackTestReport.h"
#include "backtest/ComparisonReport.h"
#include "backtest/MethodComparison.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

BackTestRequest Range(std::int64_t first, std::int64_t last)
{
    BackTestRequest request;
    request.firstDraw = first;
    request.lastDraw = last;
    request.standInPrizes = {900000, 37500, 450000, 18700};
    request.seed = 21;
    return request;
}

const std::vector<ComparedMethod>& FourMethods()
{
    static const std::vector<ComparedMethod> methods{
        {"patterns", PatternMethod{{}, 20, PlayType::Straight}},
        {"numbers", NumbersMethod{{}, {2, 2, 2, 2}, PlayType::Box, {}, 10}},
        {"plan", PlanMethod{PatternList{Pattern(1234), Pattern(5678)}, PlayType::Set}},
        {"random", RandomMethod{30, PlayType::Straight}},
    };
    return methods;
}

// Each way plays exactly as it does alone, over the same targets, and meets
// random players of its own counts from the same seed.
TEST(MethodComparison, EachWayPlaysAsAloneOverTheSameTargets)
{
    const CNumbersDataBase database = RandomHistory(90, 4);
    const BackTestRequest request = Range(40, 90);
    const ComparisonResult comparison = Compared(database, request, FourMethods(), 200);
    ASSERT_EQ(comparison.methods.size(), 4u);
    EXPECT_FALSE(comparison.stopped);
    std::vector<double> pValues;
    for (std::size_t k = 0; k < FourMethods().size(); ++k) {
        const MethodStanding& standing = comparison.methods[k];
        BackTestRequest alone = request;
        alone.method = FourMethods()[k].method;
        const BackTestResult result = Completed(database, {}, alone);
        EXPECT_EQ(standing.name, FourMethods()[k].name);
        EXPECT_EQ(standing.result.method, result.method) << standing.name.bytes;
        EXPECT_EQ(standing.result.method.size(), 51u);
        const ChanceVerdict verdict =
            JudgeAgainstChance(result.chanceTargets, TotalsOf(result.method).payout, 200, request.seed);
        EXPECT_EQ(standing.verdict.pValue, verdict.pValue) << standing.name.bytes;
        EXPECT_EQ(standing.verdict.bandHigh, verdict.bandHigh) << standing.name.bytes;
        pValues.push_back(verdict.pValue);
    }
    const std::vector<double> adjusted = HolmAdjusted(pValues);
    for (std::size_t k = 0; k < adjusted.size(); ++k) {
        EXPECT_EQ(comparison.methods[k].adjustedPValue, adjusted[k]);
    }
}

// A name read from a file may hold characters Shift-JIS lacks; the message
// shows them as "?".
TEST(MethodComparison, RefusesBeforePlayingAnyAndNamesTheWayRefused)
{
    const CNumbersDataBase database = RandomHistory(30, 4);
    const std::vector<ComparedMethod> methods{{"random", RandomMethod{5, PlayType::Box}},
                                              {"empty plan \xf0\x9f\x98\x80", PlanMethod{{}, PlayType::Box}}};
    RunningFlag running{1};
    std::vector<int> progress;
    const auto result = RunComparison(database, {}, Range(10, 30), methods, 10, running,
                                      [&progress](int percent) { progress.push_back(percent); });
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, BackTestErrorCode::InvalidMethod);
    EXPECT_TRUE(result.error().message.bytes.starts_with(Sjis("empty plan ?: ")));
    EXPECT_TRUE(progress.empty());
}

TEST(MethodComparison, ProgressRisesOnceThroughAllTheWays)
{
    const CNumbersDataBase database = RandomHistory(40, 4);
    RunningFlag running{1};
    std::vector<int> progress;
    const auto result = RunComparison(database, {}, Range(20, 40), FourMethods(), 0, running,
                                      [&progress](int percent) { progress.push_back(percent); });
    ASSERT_TRUE(result.has_value());
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), 100);
    EXPECT_LE(progress.front(), 25);
}

TEST(MethodComparison, AStopEndsTheComparisonAtTheWayRunning)
{
    const CNumbersDataBase database = RandomHistory(40, 4);
    RunningFlag running{1};
    // Cleared while the second way plays.
    const auto result =
        RunComparison(database, {}, Range(20, 40), FourMethods(), 50, running, [&running](int percent) {
            if (percent > 30) {
                running = 0;
            }
        });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->stopped);
    EXPECT_EQ(result->methods.size(), 2u);
    EXPECT_LT(result->methods.back().result.method.size(), 21u);
}

// The rows a player reads: figures per way, "-" without baselines, and the
// expectation row pooling every way's purchases.
TEST(ComparisonReport, RowsShowEachWayThenTheExpectation)
{
    ComparisonResult comparison;
    MethodStanding standing;
    standing.name = {"patterns"};
    DrawOutcome outcome;
    outcome.drawNumber = "10";
    outcome.lines = 20;
    outcome.cost = 4000;
    outcome.payout = 37500;
    standing.result.method = {outcome};
    standing.verdict.cost = 4000;
    standing.verdict.expectedPayout = 1760.0;
    standing.verdict.bandLow = 0.0;
    standing.verdict.bandHigh = 37500.0;
    standing.verdict.pValue = 0.041;
    standing.verdict.path = {ChancePoint{1, "10", 4000, 1760.0, 0.0, 37500.0}};
    standing.adjustedPValue = 0.082;
    standing.classMix.verdict.pValue = 0.3;
    comparison.methods.push_back(standing);
    standing.name = {"random, 20"};
    standing.verdict.path.clear(); // no baselines
    standing.verdict.expectedPayout = 2000.0;
    comparison.methods.push_back(standing);

    const std::vector<ComparisonRow> rows = ComparisonRows(comparison);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (ComparisonRow{"patterns", "4,000円", "37,500円", "937.5%", "44.0%", "0.0%〜937.5%",
                                      "0.04", "0.08", "0.30"}));
    const Utf8Text notKnown{"-"};
    EXPECT_EQ(rows[1][5], notKnown);
    EXPECT_EQ(rows[1][6], notKnown);
    EXPECT_EQ(rows[1][7], notKnown);
    EXPECT_EQ(rows[1][8], notKnown);
    EXPECT_EQ(rows[2],
              (ComparisonRow{std::string(kExpectationRowName), "", "", "47.0%", "", "", "", "", ""}));
    EXPECT_EQ(ComparisonCsv(comparison),
              Utf8Text{"method,cost,payout,return_rate,expected_rate,band_low_rate,band_high_rate,p_value,"
                       "adjusted_p_value,class_matched_p_value\n"
                       "patterns,4000,37500,937.5,44.0,0.0,937.5,0.0410,0.0820,0.3000\n"
                       "\"random, 20\",4000,37500,937.5,50.0,,,,,\n"});
}

// A way the draws can tell, with its p-value and the adjusted one.
MethodStanding Judged(const char* name, double pValue, double adjusted, bool decidable = true)
{
    MethodStanding standing;
    standing.name = {name};
    standing.verdict.pValue = pValue;
    standing.verdict.decidable = decidable;
    standing.verdict.path = {ChancePoint{}};
    standing.adjustedPValue = adjusted;
    return standing;
}

struct BestCase {
    const char* what;
    std::vector<MethodStanding> methods;
    const char* sentence;
};

// The sentence names the way with the lowest adjusted p-value among those
// the draws can tell (the lower p-value among equals) and says whether it
// beats chance once adjusted; the text for the terminal ends with it.
TEST(ComparisonReport, OneSentenceNamesTheBestWayOnceAdjusted)
{
    MethodStanding unjudged = Judged("c", 0.001, 0.001);
    unjudged.verdict.path.clear();
    // Beyond chance against uniform lines, not against its mix of classes.
    MethodStanding byClasses = Judged("d", 0.001, 0.004);
    byClasses.classMix.verdict.pValue = 0.11;
    byClasses.classMix.verdict.path = {ChancePoint{}};
    byClasses.classMix.playType = PlayType::Box;
    byClasses.classMix.gainingClass = NumberClass::Triple;
    const std::vector<BestCase> cases{
        {"beyond chance once adjusted",
         {Judged("a", 0.2, 0.4), Judged("b", 0.01, 0.03)},
         "補正p値でいちばん良いのは「b」で、補正してもランダムな買い方より良い結果です"
         "（補正p値 = 0.03）。"},
        {"chance once adjusted, the lower p-value among equals",
         {Judged("a", 0.04, 0.08), Judged("b", 0.03, 0.08)},
         "補正p値でいちばん良いのは「b」ですが、補正するとその差も偶然の範囲です"
         "（補正p値 = 0.08）。"},
        {"a way the draws cannot tell is passed over",
         {Judged("a", 0.001, 0.002, false), Judged("b", 0.3, 0.6)},
         "補正p値でいちばん良いのは「b」ですが、補正するとその差も偶然の範囲です"
         "（補正p値 = 0.60）。"},
        {"the best explained by its mix of classes",
         {Judged("a", 0.2, 0.4), byClasses},
         "補正p値でいちばん良いのは「d」で、補正してもランダムな買い方より良い結果です"
         "（補正p値 = "
         "0.004）。ボックスでトリプルを多く買う分だけ有利でした。予想そのものの効果は偶然の範囲です"
         "（p = 0.11）。"},
        {"no way the draws can tell",
         {Judged("a", 0.5, 0.5, false), unjudged},
         "検証した回数が少なすぎて、いちばん良い方法は判断できません。"},
        {"no baselines", {unjudged}, ""},
    };
    for (const BestCase& test : cases) {
        ComparisonResult comparison;
        comparison.methods = test.methods;
        EXPECT_EQ(BestMethodText(comparison).bytes, test.sentence) << test.what;
        const std::string text = ComparisonText(comparison).bytes;
        EXPECT_TRUE(
            text.ends_with("読みます。\n" + std::string(test.sentence) + (*test.sentence ? "\n" : "")))
            << test.what;
    }
}

} // namespace
} // namespace kestrun
