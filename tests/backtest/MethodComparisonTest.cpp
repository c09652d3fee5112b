/*
 * Checks a comparison of several buying methods over the same draws, from the run itself to the
 * text a player reads. The run tests build a small history, pass it with a request and a list of
 * methods to RunComparison, and check the standings, progress, stops, thread counts and the split
 * into a choosing and a confirming part. The report tests skip the run: they fill ComparisonResult
 * by hand and compare rows, CSV and sentences with exact strings. Expected numbers come from a
 * lone back test with the same seed, from a binomial tail or from arithmetic on the prizes set in
 * Range.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "BackTestFixtures.h"
#include "backtest/BackTestReport.h"
#include "backtest/ClassMixText.h"
#include "backtest/ComparisonReport.h"
#include "backtest/MethodComparison.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

// Both ends are targets, so Range(40, 90) asks for 51 draws. The prizes and the seed are fixed,
// which lets tests compare payouts and p-values exactly from run to run.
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
    // Built once and returned by reference, so each call sees the same methods in the same order;
    // tests match standings to FourMethods()[k] by index. The list mixes four kinds of method and
    // three play types.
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
    // No split is asked for here, and the standings are expected in the order of the request. With
    // a split they come ranked instead, as the test of the choosing part shows.
    const ComparisonResult comparison = Compared(database, request, FourMethods(), 200);
    ASSERT_EQ(comparison.methods.size(), 4u);
    EXPECT_FALSE(comparison.stopped);
    std::vector<double> pValues;
    for (std::size_t k = 0; k < FourMethods().size(); ++k) {
        const MethodStanding& standing = comparison.methods[k];
        // Only the method differs from the shared request. The seed and the range must stay the
        // same, or the exact comparisons of p-values below would fail.
        BackTestRequest alone = request;
        alone.method = FourMethods()[k].method;
        const BackTestResult result = Completed(database, {}, alone);
        EXPECT_EQ(standing.name, FourMethods()[k].name);
        EXPECT_EQ(standing.result.method, result.method) << standing.name.bytes;
        EXPECT_EQ(standing.result.method.size(), 51u);
        // The same 200 players and the same seed as in the comparison, so the doubles are compared
        // for equality and not within a tolerance.
        const ChanceVerdict verdict =
            JudgeAgainstChance(result.chanceTargets, TotalsOf(result.method).payout, 200, request.seed);
        EXPECT_EQ(standing.verdict.pValue, verdict.pValue) << standing.name.bytes;
        EXPECT_EQ(standing.verdict.bandHigh, verdict.bandHigh) << standing.name.bytes;
        // Both kinds of players judged in one pass are each as they are alone.
        const ClassMixVerdict classMix =
            JudgeAgainstClassMatched(result.chanceTargets, TotalsOf(result.method).payout, 200, request.seed);
        EXPECT_EQ(standing.classMix.verdict.pValue, classMix.verdict.pValue) << standing.name.bytes;
        // Stops the test before the loop indexes one path by the length of the other.
        ASSERT_EQ(standing.classMix.verdict.path.size(), classMix.verdict.path.size());
        for (std::size_t point = 0; point < classMix.verdict.path.size(); ++point) {
            EXPECT_EQ(standing.classMix.verdict.path[point].high, classMix.verdict.path[point].high);
            EXPECT_EQ(standing.verdict.path[point].high, verdict.path[point].high);
        }
        pValues.push_back(verdict.pValue);
    }
    // Holm's adjustment depends on the whole set of p-values, so it can be checked only after the
    // loop has collected one from each way, in the order of the methods.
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
    // The refused way stands second, after one that could play. If methods were checked only as
    // their turn came, the first would already have reported progress and the last check would
    // fail.
    const std::vector<ComparedMethod> methods{{"random", RandomMethod{5, PlayType::Box}},
                                              {"empty plan \xf0\x9f\x98\x80", PlanMethod{{}, PlayType::Box}}};
    RunningFlag running{1};
    std::vector<int> progress;
    const auto result = RunComparison(database, {}, Range(10, 30), methods, 10, running,
                                      [&progress](int percent) { progress.push_back(percent); });
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, BackTestErrorCode::InvalidMethod);
    // The four UTF-8 bytes of the one character Shift-JIS lacks become a single "?", not four.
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
    // is_sorted accepts repeated values, so a percentage may be reported twice but may not fall
    // back when the next way starts.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), 100);
    // Each of the four ways fills a quarter of the scale, so the first report cannot lie beyond 25
    // if progress starts with the first way.
    EXPECT_LE(progress.front(), 25);
}

TEST(MethodComparison, AStopEndsTheComparisonAtTheWayRunning)
{
    const CNumbersDataBase database = RandomHistory(40, 4);
    RunningFlag running{1};
    // Cleared while the second way plays, on one thread.
    const auto result = RunComparison(
        database, {}, Range(20, 40), FourMethods(), 50, running,
        [&running](int percent) {
            // With four ways on one thread, the first takes progress to 25 and the second from
            // there to 50. Passing 30 therefore falls inside the second way.
            if (percent > 30) {
                running = 0;
            }
        },
        std::nullopt, 1);
    // A stop is not an error: the call still returns a result, marked as stopped, with what was
    // played.
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->stopped);
    EXPECT_EQ(result->methods.size(), 2u);
    // Draws 20 to 40 are 21 targets, so fewer than 21 outcomes mean that the second way was cut
    // short and its partial result kept.
    EXPECT_LT(result->methods.back().result.method.size(), 21u);
}

// On several threads the ways run side by side: a stop leaves each way
// started where it was, and none after them.
TEST(MethodComparison, AStopOnSeveralThreadsKeepsTheWaysStarted)
{
    const CNumbersDataBase database = RandomHistory(60, 4);
    RunningFlag running{1};
    const auto result = RunComparison(
        database, {}, Range(20, 60), FourMethods(), 0, running,
        [&running](int percent) {
            if (percent > 30) {
                running = 0;
            }
        },
        std::nullopt, 2);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->stopped);
    // How many ways have started when the flag clears depends on the threads, so only a lower
    // bound is checked. ASSERT is needed because front() on an empty vector is undefined.
    ASSERT_GE(result->methods.size(), 1u);
    // Draws 20 to 60 are 41 targets. Two ways share the progress, so the 30% mark is expected
    // while the first is still unfinished.
    EXPECT_LT(result->methods.front().result.method.size(), 41u);
    for (std::size_t k = 0; k < result->methods.size(); ++k) {
        // The ways kept must be the first ones of the request, without a gap, whichever thread ran
        // them.
        EXPECT_EQ(result->methods[k].name, FourMethods()[k].name);
    }
}

// The ways run side by side give what they give one after the other, with
// the parts and their random players too.
TEST(MethodComparison, ThreadsChangeNothingForAGivenSeed)
{
    const CNumbersDataBase database = RandomHistory(90, 5);
    const BackTestRequest request = Range(30, 90);
    RunningFlag running{1};
    // Everything but the thread count is held fixed. Passing ConfirmationSplit{} instead of
    // std::nullopt turns on the two parts, so their verdicts are compared as well.
    const auto compared = [&](std::size_t threads) {
        return RunComparison(
            database, {}, request, FourMethods(), 100, running, [](int) {}, ConfirmationSplit{}, threads);
    };
    const auto alone = compared(1);
    ASSERT_TRUE(alone.has_value());
    for (const std::size_t threads : {2u, 4u}) {
        const auto side = compared(threads);
        ASSERT_TRUE(side.has_value());
        ASSERT_EQ(side->methods.size(), alone->methods.size());
        for (std::size_t k = 0; k < alone->methods.size(); ++k) {
            const MethodStanding& a = alone->methods[k];
            const MethodStanding& b = side->methods[k];
            // With a split the ways are ranked, so equal names at equal places also show that the
            // ranking does not depend on the threads.
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.result.method, b.result.method) << a.name.bytes;
            EXPECT_EQ(a.verdict.pValue, b.verdict.pValue) << a.name.bytes;
            ASSERT_EQ(b.parts.size(), kComparisonParts);
            for (std::size_t part = 0; part < kComparisonParts; ++part) {
                EXPECT_EQ(a.parts[part].verdict.pValue, b.parts[part].verdict.pValue) << a.name.bytes;
                EXPECT_EQ(a.parts[part].verdict.bandHigh, b.parts[part].verdict.bandHigh) << a.name.bytes;
                EXPECT_EQ(a.parts[part].adjustedPValue, b.parts[part].adjustedPValue) << a.name.bytes;
            }
        }
    }
}

// Draws 11 to 30 are the targets; the 2,000 straight lines 0000 to 1999 win
// seven times among draws 11 to 20, five times among 21 to 30. The lines
// 5000 to 6999 win twice, at draws 25 and 26.
CNumbersDataBase TwoPartHistory()
{
    std::vector<std::pair<int, std::string>> draws;
    const std::vector<std::string> numbers{"0123", "0456", "0789", "0012", "0345", "0678", "1234",
                                           "2345", "3456", "4567", "0111", "0222", "0333", "1111",
                                           "5678", "6789", "7890", "8901", "9012", "1357"};
    // Draws 1 to 10 come before the first target. Their 9999 lies in neither block of lines, 0000
    // to 1999 or 5000 to 6999.
    for (int draw = 1; draw <= 10; ++draw) {
        draws.emplace_back(draw, "9999");
    }
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        // The first number falls on draw 11, so 5678 at index 14 is draw 25 and 1357 at index 19
        // is draw 30. Moving an entry across index 10 changes which part its win counts for.
        draws.emplace_back(static_cast<int>(k) + 11, numbers[k]);
    }
    return History(draws);
}

// The lines are consecutive and distinct, so a straight draw is won by at most one of them. The
// callers pass 0 and 5000, which keeps the values within four digits.
PatternList TwoThousand(int from)
{
    PatternList lines;
    for (int value = from; value < from + 2000; ++value) {
        lines.Append(Pattern(value));
    }
    return lines;
}

// The probability that a binomial count of n trials of chance p reaches k.
double BinomialTail(int n, double p, int k)
{
    // Sums the chances of 0 to k - 1 hits and takes the rest, so k = 0 gives 1. It needs p below
    // 1, because each step divides by 1 - p.
    double below = 0.0;
    double term = std::pow(1.0 - p, n); // the chance of 0
    for (int hits = 0; hits < k; ++hits) {
        below += term;
        // Each term follows from the one before. For n = 10 and p = 0.2 the chance of 0 hits is
        // about 0.107, and times 10 / 1 * 0.25 it gives about 0.268 for one hit. The cast keeps
        // the division from being done in integers.
        term *= static_cast<double>(n - hits) / (hits + 1) * p / (1.0 - p);
    }
    return 1.0 - below;
}

// The best way of the choosing part is named and confirmed by its own
// p-value in the confirming part: a random player's 2,000 lines hold the
// winning number with chance 1/5, so at least five wins of ten draws have
// the chance of a binomial tail.
TEST(MethodComparison, TheBestOfTheChoosingPartIsConfirmedOnTheLaterDraws)
{
    // The weaker way is listed first, so finding "zeros" at the front later on shows that the ways
    // were ranked. "fives" wins nothing in draws 11 to 20.
    const std::vector<ComparedMethod> methods{
        {"fives", PlanMethod{TwoThousand(5000), PlayType::Straight}},
        {"zeros", PlanMethod{TwoThousand(0), PlayType::Straight}},
    };
    RunningFlag running{1};
    // The 4000 random players set how close the simulated p-values come to the exact tails; fewer
    // would call for wider tolerances below.
    const auto comparison = RunComparison(
        TwoPartHistory(), {}, Range(11, 30), methods, 4000, running, [](int) {}, ConfirmationSplit{});
    ASSERT_TRUE(comparison.has_value());
    ASSERT_EQ(comparison->parts.size(), kComparisonParts);
    EXPECT_EQ(comparison->parts[0].firstDraw, 11);
    EXPECT_EQ(comparison->parts[0].lastDraw, 20);
    EXPECT_EQ(comparison->parts[1].firstDraw, 21);
    EXPECT_EQ(comparison->parts[1].lastDraw, 30);
    const MethodStanding* chosen = ChosenMethod(*comparison);
    // Must be an ASSERT, since the pointer is dereferenced right after it.
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name.bytes, "zeros");
    EXPECT_EQ(comparison->methods.front().name.bytes, "zeros"); // ranked first
    const PartStanding& choosing = chosen->parts[PartIndex(ComparisonPart::Choosing)];
    const PartStanding& confirming = chosen->parts[PartIndex(ComparisonPart::Confirming)];
    EXPECT_EQ(choosing.payout, 7 * 900000);
    EXPECT_EQ(confirming.payout, 5 * 900000);
    EXPECT_EQ(confirming.cost, 10 * 2000 * kLinePrice);
    // The exact tails are about 0.0009 for seven wins and 0.033 for five. With 4000 players the
    // second has a standard error of about 0.003, which the tolerance of 0.01 leaves room for.
    EXPECT_NEAR(choosing.verdict.pValue, BinomialTail(10, 0.2, 7), 0.002);
    EXPECT_NEAR(confirming.verdict.pValue, BinomialTail(10, 0.2, 5), 0.01);
    // Two ways in the choosing part: Holm doubles the lower p-value.
    EXPECT_EQ(choosing.adjustedPValue, std::min(1.0, 2 * choosing.verdict.pValue));
    // Both wins of "fives", draws 25 and 26, fall in the confirming part and so cannot help it to
    // be chosen.
    EXPECT_EQ(comparison->methods.back().parts[1].payout, 2 * 900000);
    EXPECT_EQ(BestMethodText(*comparison).bytes,
              "選ぶ範囲でいちばん良いのは「zeros」です（補正p値 = " + PValueText(choosing.adjustedPValue) +
                  "）。確かめる範囲でもランダムな買い方より良い結果です（p = " +
                  PValueText(confirming.verdict.pValue) + "）。" +
                  BeyondUniformText(confirming.classMix).bytes);
}

struct SplitCase {
    // Without a value the targets are halved: draws 11 to 30 split after 20, ten on each side.
    std::optional<std::int64_t> lastChoosingDraw;
    std::int64_t choosingEnd; // 0: refused
};

// The split draw ends the choosing part; one that leaves a part without
// targets is refused before anything is played.
TEST(MethodComparison, TheSplitDrawEndsTheChoosingPart)
{
    // 11 and 29 are the extremes still accepted, each leaving one part with a single draw. 10
    // would leave the choosing part empty and 30 the confirming part, so both are refused.
    const std::vector<SplitCase> cases{{std::nullopt, 20}, {15, 15}, {11, 11}, {29, 29}, {10, 0}, {30, 0}};
    const std::vector<ComparedMethod> methods{{"zeros", PlanMethod{TwoThousand(0), PlayType::Straight}}};
    for (const SplitCase& test : cases) {
        RunningFlag running{1};
        const auto comparison = RunComparison(
            TwoPartHistory(), {}, Range(11, 30), methods, 0, running, [](int) {},
            ConfirmationSplit{test.lastChoosingDraw});
        const std::string what = std::to_string(test.lastChoosingDraw.value_or(0));
        if (test.choosingEnd == 0) {
            ASSERT_FALSE(comparison.has_value()) << what;
            EXPECT_EQ(comparison.error().code, BackTestErrorCode::NoTarget);
            continue;
        }
        ASSERT_TRUE(comparison.has_value()) << what;
        EXPECT_EQ(comparison->parts[0].lastDraw, test.choosingEnd) << what;
        EXPECT_EQ(comparison->parts[1].firstDraw, test.choosingEnd + 1) << what;
        const MethodStanding& standing = comparison->methods.front();
        // The two parts must cover the targets with no draw missing or counted twice, so their
        // costs and payouts add up to those of the whole run.
        EXPECT_EQ(standing.parts[0].cost + standing.parts[1].cost, TotalsOf(standing.result.method).cost);
        EXPECT_EQ(standing.parts[0].payout + standing.parts[1].payout,
                  TotalsOf(standing.result.method).payout);
    }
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
    // The return rate comes from this outcome: 37500 / 4000 = 937.5%. The expected rate comes from
    // the verdict: 1760 / 4000 = 44.0%.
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
    // The copy still holds the p-values and band of the first way. The dashes expected for it
    // therefore follow from the empty path, not from missing figures.
    standing.verdict.path.clear(); // no baselines
    standing.verdict.expectedPayout = 2000.0;
    comparison.methods.push_back(standing);

    const std::vector<ComparisonRow> rows = ComparisonRows(comparison);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (ComparisonRow{{"patterns"},
                                      {"4,000円"},
                                      {"37,500円"},
                                      {"937.5%"},
                                      {"44.0%"},
                                      {"0.0%〜937.5%"},
                                      {"0.04"},
                                      {"0.08"},
                                      {"0.30"}}));
    const Utf8Text notKnown{"-"};
    EXPECT_EQ(rows[1][5], notKnown);
    EXPECT_EQ(rows[1][6], notKnown);
    EXPECT_EQ(rows[1][7], notKnown);
    EXPECT_EQ(rows[1][8], notKnown);
    // The expectation is pooled over the costs: (1760 + 2000) / (4000 + 4000) = 47.0%. The other
    // cells stay empty, unlike the "-" of a way without baselines.
    EXPECT_EQ(rows[2],
              (ComparisonRow{{std::string(kExpectationRowName)}, {}, {}, {"47.0%"}, {}, {}, {}, {}, {}}));
    // The CSV has no expectation row, leaves unknown figures empty, splits the band into two
    // columns and gives p-values four decimals. A name with a comma is quoted so that it stays one
    // field.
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
    // One default point is enough to mark the way as judged against baselines; tests clear the
    // path to take that mark away.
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
    // This way has the lowest p-values of all, yet without baselines it must not be named the
    // best.
    unjudged.verdict.path.clear();
    // Beyond chance against uniform lines, not against its mix of classes.
    MethodStanding byClasses = Judged("d", 0.001, 0.004);
    // 0.11 counts as chance, so the sentence about the classes has to follow the one about beating
    // random buying. The ways from Judged leave this path empty, and their expected sentences say
    // nothing of classes.
    byClasses.classMix.verdict.pValue = 0.11;
    byClasses.classMix.verdict.path = {ChancePoint{}};
    byClasses.classMix.playType = PlayType::Box;
    byClasses.classMix.gainingClass = NumberClass::Triple;
    // Adjusted values of 0.03 and below pass as better than chance, while 0.08 does not. In the
    // tie at 0.08 "b" wins by its own p-value, 0.03 against 0.04. If some way has baselines but
    // none is decidable, the text says so; with no baselines at all it is empty.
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
        // The text must end with the sentence on a line of its own. For an empty sentence nothing
        // may follow the preceding line, not even a blank one.
        EXPECT_TRUE(
            text.ends_with("読みます。\n" + std::string(test.sentence) + (*test.sentence ? "\n" : "")))
            << test.what;
    }
}

// A confirmed way: chosen with adjusted p-value 0.01, then the confirming
// part's p-value against uniform lines and against its mix of classes.
ComparisonResult ConfirmedComparison(double confirmingP, const ClassMixVerdict& classMix,
                                     bool decidable = true)
{
    MethodStanding standing = Judged("patterns", 0.005, 0.01);
    // Both parts must exist before PartIndex is used to index them.
    standing.parts.resize(kComparisonParts);
    PartStanding& choosing = standing.parts[PartIndex(ComparisonPart::Choosing)];
    choosing.verdict = standing.verdict;
    choosing.adjustedPValue = 0.01;
    PartStanding& confirming = standing.parts[PartIndex(ComparisonPart::Confirming)];
    // Judged serves here only to build a verdict with a filled path; its name and adjusted p-value
    // are dropped.
    confirming.verdict = Judged("", confirmingP, confirmingP, decidable).verdict;
    confirming.classMix = classMix;
    ComparisonResult comparison;
    comparison.methods = {standing};
    // Filling the ranges of the parts makes this a split comparison. The results above that leave
    // them empty get the sentence about the adjusted p-value alone.
    comparison.parts = {{100, 3600}, {3601, 7105}};
    return comparison;
}

// The class verdict is always decidable here. A case's decidable flag reaches only the verdict
// against uniform lines in the confirming part.
ClassMixVerdict ClassMix(double pValue, std::optional<NumberClass> gaining, PlayType playType = PlayType::Box)
{
    ClassMixVerdict classMix;
    classMix.verdict = Judged("", pValue, pValue).verdict;
    classMix.playType = playType;
    classMix.hasClasses = HasNumberClasses(playType);
    classMix.gainingClass = gaining;
    return classMix;
}

struct ConfirmedCase {
    const char* what;
    double confirmingP;
    ClassMixVerdict classMix;
    bool decidable;
    const char* after; // what follows the choosing part's sentence
};

// The chosen way's sentence says how it did on the later draws against
// uniform lines, then, if it beat them, whether its mix of classes explains
// it there.
TEST(ComparisonReport, TheConfirmedSentenceTellsTheClassMixFromPrediction)
{
    // Classes are mentioned only after a win against uniform lines, so the last two cases carry a
    // class mix that must leave no trace in the text. For Mini the class p-value of 0.03 is left
    // out too, since it has no classes.
    const std::vector<ConfirmedCase> cases{
        {"explained by its classes", 0.03, ClassMix(0.13, NumberClass::Triple), true,
         "確かめる範囲でもランダムな買い方より良い結果ですが（p = 0.03）、ボックスでトリプルを多く買う分だけ"
         "有利でした。予想そのものの効果は偶然の範囲です（p = 0.13）。"},
        {"better than class-matched lines too", 0.03, ClassMix(0.01, NumberClass::Triple), true,
         "確かめる範囲でもランダムな買い方より良い結果です（p = "
         "0.03）。同じ種類の数字を買うランダムな買い方と"
         "比べても良い結果です（p = 0.01）。"},
        {"no class gained", 0.03, ClassMix(0.2, std::nullopt), true,
         "確かめる範囲でもランダムな買い方より良い結果です（p = "
         "0.03）。同じ種類の数字を買うランダムな買い方と"
         "比べると、予想そのものの効果は偶然の範囲です（p = 0.20）。"},
        {"ミニ has no classes", 0.03, ClassMix(0.03, std::nullopt, PlayType::Mini), true,
         "確かめる範囲でもランダムな買い方より良い結果です（p = 0.03）。"},
        {"chance on the later draws", 0.3, ClassMix(0.02, NumberClass::Triple), true,
         "確かめる範囲ではランダムな買い方との差は偶然の範囲です（p = 0.30）。"},
        {"too few later draws", 0.03, ClassMix(0.13, NumberClass::Triple), false,
         "確かめる範囲は回数が少なすぎて、偶然の差かどうか判断できません。"},
    };
    for (const ConfirmedCase& test : cases) {
        const ComparisonResult comparison =
            ConfirmedComparison(test.confirmingP, test.classMix, test.decidable);
        EXPECT_EQ(BestMethodText(comparison).bytes,
                  "選ぶ範囲でいちばん良いのは「patterns」です（補正p値 = 0.01）。" + std::string(test.after))
            << test.what;
    }
    // Chosen though chance once adjusted: better on the later draws, not
    // "also" better.
    ComparisonResult chance = ConfirmedComparison(0.03, ClassMix(0.01, std::nullopt));
    // Only the part's value changes; the standing's own adjusted p-value stays at 0.01. The 0.50
    // in the text thus shows that the sentence reads the choosing part.
    chance.methods[0].parts[PartIndex(ComparisonPart::Choosing)].adjustedPValue = 0.5;
    EXPECT_TRUE(
        BestMethodText(chance).bytes.starts_with("選ぶ範囲でいちばん良いのは「patterns」です（補正p値 = "
                                                 "0.50）。確かめる範囲ではランダムな買い方より良い結果です"
                                                 "（p = 0.03）。"));
}

} // namespace
} // namespace kestrun
