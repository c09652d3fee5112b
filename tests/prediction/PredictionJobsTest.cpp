/*
 * Follows a prediction from the checks on the user's input, through scoring, ranking and
 * selection, to the finished picks or lines. The checks give either an error message or a start
 * that holds the target draw and the previous winning number, and the jobs take that start
 * together with an analysed database, a random generator and a progress sink. Pattern prediction
 * also watches a running flag that can stop it midway. Small databases with a known favourite make
 * the expected scores easy to work out by hand, and one of 9,000 draws puts the thinning of
 * candidates to work. Extraction applies the same scores to lines that already exist.
 */
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <set>
#include <tuple>

#include "PredictionFixtures.h"
#include "core/NumberClass.h"
#include "core/text/Sjis.h"
#include "prediction/CandidateScoring.h"
#include "prediction/NumberPrediction.h"
#include "prediction/PatternPrediction.h"
#include "prediction/PredictionChecks.h"
#include "prediction/PredictionExtraction.h"

namespace kestrun {
namespace {

const ProgressSink kIgnoreProgress = [](int) {};

// Without a span the number covers four digits, so P(7) is 0007.
NumberPattern P(int value)
{
    return PatternFromValue(value);
}

TEST(PredictionChecksTest, NumberPredictionChecksInOrder)
{
    const CNumbersDataBase database = AnalysedDatabase({{"1499", "1234"}, {"1500", "5678"}});
    const PositionCounts picks{1, 0, 0, 0};
    PredictionOptions options;
    const std::string alreadyDrawn = Sjis(
        "すでに結果が出ています。\r\n現時点でのデータを元に予想しますので\r\n過去の予想は意味がありません。");

    // Several inputs here are wrong in one respect only, so each message can be traced to its own
    // check. Calling error() is allowed only on a failed result, so a check that wrongly passed
    // would break the test at that call.
    EXPECT_EQ(CheckNumberPredictionStart(database, "", picks, options).error().message.bytes,
              Sjis("今回の開催回を入力してください。"));
    EXPECT_EQ(CheckNumberPredictionStart(database, "1501", {0, 0, 0, 0}, options).error().message.bytes,
              Sjis("予想数字数を決めてください。"));
    EXPECT_EQ(CheckNumberPredictionStart(database, "1500", picks, options).error().message.bytes,
              alreadyDrawn);
    // Up to five picks per position are accepted: the ranking test below takes five, and 6 is
    // refused here.
    EXPECT_EQ(CheckNumberPredictionStart(database, "1501", {6, 0, 0, 0}, options).error().message.bytes,
              Sjis("入力されたデータは正しくありません。"));
    // Three rare digits at one position are too many, and this is refused although the test has
    // not switched excludeRare on. The counts are cleared again below so that they do not spoil
    // the later calls.
    options.rareCounts = {0, 0, 3, 0};
    EXPECT_EQ(CheckNumberPredictionStart(database, "1501", picks, options).error().message.bytes,
              Sjis("入力されたデータは正しくありません。"));
    options.rareCounts = {};

    const auto previousStored = CheckNumberPredictionStart(database, "1500x", {0, 1, 0, 0}, options);
    EXPECT_EQ(previousStored.error().message.bytes, alreadyDrawn); // read as 1500
    const auto next = CheckNumberPredictionStart(database, "1501", picks, options);
    // ASSERT stops the test here, because the lines below read through the result and may do so
    // only if there is one.
    ASSERT_TRUE(next);
    EXPECT_EQ(next->targetDrawNumber, 1501);
    EXPECT_EQ(next->previousWinningNumber, "5678");

    // Draw 1509 is not stored: the newest stands in, unless previous digits are excluded.
    EXPECT_EQ(CheckNumberPredictionStart(database, "1510", picks, options)->previousWinningNumber, "5678");
    options.excludePrevious = true;
    // Leaving out the previous digits needs the very draw before the target, 1509, so the newest
    // stored draw is no substitute and the check fails.
    EXPECT_EQ(CheckNumberPredictionStart(database, "1510", picks, options).error().message.bytes,
              Sjis("前回のデータがありません。"));
}

TEST(PredictionChecksTest, PatternAndExtractionChecks)
{
    const CNumbersDataBase database = AnalysedDatabase({{"1500", "5678"}});
    const PredictionOptions options;
    EXPECT_EQ(CheckPatternPredictionStart(database, "1501", 0, options).error().message.bytes,
              Sjis("予想パターン数を決めてください。"));
    // One to 100 patterns can be asked for here. The limit belongs to the check and not to the
    // job: PredictPatterns is called with 1,000 further down and returns as many.
    EXPECT_EQ(CheckPatternPredictionStart(database, "1501", 101, options).error().message.bytes,
              Sjis("入力されたデータは正しくありません。"));
    EXPECT_EQ(CheckPatternPredictionStart(database, "1501", 100, options)->previousWinningNumber, "5678");

    EXPECT_EQ(CheckPredictionExtractionStart(database, "1501", 0, 10).error().message.bytes,
              Sjis("抽出パターン数を決めてください。"));
    EXPECT_EQ(CheckPredictionExtractionStart(database, "1500", 5, 10).error().message.bytes,
              Sjis("今回の開催回を入力してください。\r\n"));
    // An extraction must drop at least one line: 9 of 10 passes and 10 of 10 does not. A list of a
    // single line can therefore not be extracted from, as the last call shows.
    EXPECT_EQ(CheckPredictionExtractionStart(database, "1501", 10, 10).error().message.bytes,
              Sjis("入力されたデータは正しくありません。"));
    EXPECT_TRUE(CheckPredictionExtractionStart(database, "1501", 9, 10));
    EXPECT_FALSE(CheckPredictionExtractionStart(database, "1501", 1, 1));
}

TEST(NumberPredictionTest, PicksAreMarkedFavouriteRunnerUpAndLongShot)
{
    // Round brackets make 40 elements; braces would make a list holding the one value 40.
    CellRanking ranking(40);
    for (int i = 0; i < 40; ++i) {
        ranking[static_cast<std::size_t>(i)] = 39 - i; // ones digits first, then tens, ...
    }
    // Position 0 owns cells 0 to 9, which come last in this falling ranking. The picks keep the
    // order of the ranking, 9 first, and the marks below depend on that order: one favourite, two
    // runners-up, two long shots.
    const CellPicks picks = PickCells(ranking, {5, 0, 0, 0});
    EXPECT_EQ(picks, (CellPicks{9, 8, 7, 6, 5}));
    const PickTable table = PickTableOf(picks);
    // The table is indexed by digit first and position second, the other way round from CellIndex.
    EXPECT_EQ(table[9][0], SjisText{Sjis("本命◎")});
    EXPECT_EQ(table[8][0], SjisText{Sjis("対抗○")});
    EXPECT_EQ(table[7][0], SjisText{Sjis("対抗○")});
    EXPECT_EQ(table[6][0], SjisText{Sjis("穴▲")});
    EXPECT_EQ(table[5][0], SjisText{Sjis("穴▲")});
    for (int digit = 0; digit < 10; ++digit) {
        for (int position = 1; position < 4; ++position) {
            EXPECT_EQ(table[static_cast<std::size_t>(digit)][static_cast<std::size_t>(position)], SjisText{});
        }
    }
}

TEST(NumberPredictionTest, ApplyingTicksExactlyThePicksAndSetsTheirAxis)
{
    const CellPicks picks{CellIndex(1, 4), CellIndex(1, 7)};
    DigitGrid expected;
    expected.Select(1, 4);
    expected.Select(1, 7);
    EXPECT_EQ(GridOfPicks(picks), expected);
    // Two digits are ticked at position 1 but only one of them, 4, becomes its axis; positions
    // without a pick get an empty text.
    EXPECT_EQ(AxisTextsOfPicks(picks), (AxisTexts{"", "4", "", ""}));
}

TEST(NumberPredictionTest, ExcludedPreviousDigitIsNeverPicked)
{
    CNumbersDataBase database = AnalysedDatabase({{"1499", "1234"}});
    database.m_consecutiveRate.assign(40, 20.0); // previous digits would score best
    NumberPredictionInput input;
    input.pickCounts = {3, 3, 3, 3};
    input.start = {1500, "1234"};
    input.options.excludePrevious = true;
    // Ranking draws on the random generator, so one seed could miss the excluded digit by luck.
    // Ten seeds make that less likely.
    for (std::uint32_t seed = 0; seed < 10; ++seed) {
        RandomGenerator random(seed);
        const CellPicks picks = PredictNumbers(database, input, random, kIgnoreProgress);
        ASSERT_EQ(picks.size(), 12u);
        for (int position = 0; position < 4; ++position) {
            // The previous number 1234 has digit position + 1 at each position, so these are
            // exactly the excluded cells.
            EXPECT_EQ(std::ranges::count(picks, CellIndex(position, position + 1)), 0);
        }
    }
}

TEST(CandidateScoringTest, AnyOrderIgnoresOrderAndBonusNeedsExactlyOnePair)
{
    // Digit d scores d × (position + 1): order matters for the positional score.
    CellScores scores{};
    for (int cell = 0; cell < 40; ++cell) {
        scores[static_cast<std::size_t>(cell)] = (cell % 10) * (cell / 10 + 1);
    }
    const CandidateScorer positional(scores, DigitOrder::Positional, "");
    const CandidateScorer anyOrder(scores, DigitOrder::Any, "");
    EXPECT_EQ(positional.Score(P(1234)), 1 + 4 + 9 + 16);
    // In any order each digit counts with the 4 × d it has at position 3, its highest score here,
    // so 1234 gets 4 + 8 + 12 + 16 = 40 and so does 4321. By position 1234 gets 30, and 4321 only
    // 4 + 6 + 6 + 4 = 20.
    EXPECT_EQ(anyOrder.Score(P(1234)), 4 + 8 + 12 + 16);
    EXPECT_EQ(anyOrder.Score(P(4321)), anyOrder.Score(P(1234)));
    EXPECT_NE(positional.Score(P(4321)), positional.Score(P(1234)));

    const CellScores none{};
    // Pairs are counted between digits at whatever positions. 1167 makes two pairs with the single
    // 1 of 1234, and the single 1 of 1567 makes two with 1134, so neither earns the 8 points. An
    // empty previous number has nothing to pair with.
    const std::vector<std::tuple<std::string_view, int, int>> bonuses{
        {"1234", 1567, 8}, {"1234", 1167, 0}, {"1234", 5678, 0}, {"1134", 1567, 0}, {"", 1567, 0}};
    for (const auto& [previous, candidate, bonus] : bonuses) {
        EXPECT_EQ(CandidateScorer(none, DigitOrder::Positional, previous).Score(P(candidate)), bonus)
            << previous << " " << candidate;
    }
}

TEST(CandidateScoringTest, DigitsOutOfRangeScoreNothing)
{
    CellScores scores{};
    scores.fill(3);
    const CandidateScorer scorer(scores, DigitOrder::Positional, "1234");
    // The 1 and the 5 score 3 each, and the 1 is the one pair with 1234, which adds 8. The digits
    // 10 and -1 have to be skipped before a cell is looked up: taken as they are, they would land
    // on cells 20 and 19, which belong to other digits.
    EXPECT_EQ(scorer.Score(NumberPattern{{1, 10, -1, 5}}), 3 + 3 + 8);
}

// Falling score, equal scores in the order offered, cut at the count, for
// few and for many offers (many pass the cut back to the best).
TEST(CandidateScoringTest, SelectionTakesTheBestEqualScoresInOfferedOrder)
{
    const std::vector<std::pair<int, int>> offers{{1000, 5}, {2000, 9}, {3000, 5},
                                                  {4000, 9}, {5000, 1}, {6000, 5}};
    // A count of 0 gives an empty list and a count above the number of offers gives them all. With
    // 3, the two nines come first and then 1000, the earliest of the three fives; 3000 follows
    // only when there is room for a fourth.
    const std::vector<std::pair<std::size_t, PatternList>> cases{
        {0, {}},
        {1, {P(2000)}},
        {3, {P(2000), P(4000), P(1000)}},
        {4, {P(2000), P(4000), P(1000), P(3000)}},
        {10, {P(2000), P(4000), P(1000), P(3000), P(6000), P(5000)}},
    };
    for (const auto& [count, expected] : cases) {
        BestCandidates best(count);
        for (const auto& [value, score] : offers) {
            best.Offer(P(value), score);
        }
        EXPECT_EQ(best.Take(), expected) << "count " << count;
    }

    // 10,000 offers scoring value % 97: the best are those scoring 96, then
    // 95, each score's in rising value.
    for (const std::size_t count : {std::size_t{5}, std::size_t{150}, std::size_t{4000}}) {
        BestCandidates best(count);
        std::vector<int> values(10000);
        std::iota(values.begin(), values.end(), 0);
        for (const int value : values) {
            best.Offer(P(value), value % 97);
        }
        // The sort is stable and the values start in rising order, so equal scores keep the order
        // in which they were offered, which is the rule BestCandidates is held to.
        std::ranges::stable_sort(values, std::greater{}, [](int value) { return value % 97; });
        std::vector<NumberPattern> expected;
        for (std::size_t i = 0; i < count; ++i) {
            expected.push_back(P(values[i]));
        }
        EXPECT_EQ(best.Take(), PatternList(expected)) << "count " << count;
    }
}

// One stored draw, 1234, and digit 7 the clear favourite at every position:
// 17 points a cell (cycle 6, rarity 3, class 3, gap 5) against 5 or 6 for the
// other digits.
CNumbersDataBase StrongSevens()
{
    CNumbersDataBase database = AnalysedDatabase({{"1", "1234"}});
    for (int position = 0; position < 4; ++position) {
        const auto cell = static_cast<std::size_t>(CellIndex(position, 7));
        database.m_appearanceRate[cell] = 5.0;
        // The gap of 2 belongs with a target of draw 2, so the points given above hold for a
        // prediction that starts from kAfterStrongSevens.
        database.m_frequentGaps[cell] = {2, -1, -1, -1, -1};
    }
    // Set for cell 7 alone, digit 7 at position 0, yet the class points count for a 7 at each
    // position.
    database.m_allRate[7] = 0.2;
    return database;
}

const PredictionStart kAfterStrongSevens{2, "1234"};

// A history of every number but those at or above 9000, newest last.
CNumbersDataBase LongHistory()
{
    std::vector<std::pair<std::string, std::string>> draws;
    for (int i = 0; i < 9000; ++i) {
        // 7919 and 9000 have no common factor, so the 9,000 steps visit each number from 0 to 8999
        // exactly once in a scattered order: 0, 7919, 6838 and so on. The largest product is about
        // 71 million and fits an int.
        const int value = (i * 7919) % 9000;
        draws.push_back({std::to_string(i + 1), NumberText(P(value))});
    }
    return AnalysedDatabase(draws);
}

TEST(PatternPredictionTest, ThinsTenThousandCandidatesDownToAThousand)
{
    const CNumbersDataBase database = LongHistory();
    PatternPredictionInput input;
    input.patternCount = 100;
    input.start = {9001, database.m_winningNumbers.back()};
    RandomGenerator random(3);
    RunningFlag running{1};
    std::vector<int> progress;
    const PatternList result = PredictPatterns(database, input, random, running,
                                               [&progress](int value) { progress.push_back(value); });
    // The job itself reports nothing beyond 80, so a caller that wants to show 100 has to do so
    // itself.
    EXPECT_EQ(progress, (std::vector<int>{20, 40, 50, 70, 80}));
    ASSERT_EQ(result.Size(), 100u);
    // The newest 9000 draws are removed from the 10,000 until 1,000 remain.
    input.patternCount = 1000;
    // A new generator with the same seed, because the first one was already used by the run above.
    RandomGenerator again(3);
    const PatternList all = PredictPatterns(database, input, again, running, kIgnoreProgress);
    ASSERT_EQ(all.Size(), 1000u);
    std::set<std::string> distinct;
    for (const NumberPattern& pattern : all) {
        distinct.insert(NumberText(pattern));
    }
    EXPECT_EQ(distinct.size(), 1000u);
    // With all 9,000 past numbers removed, the 1,000 left are 9000 to 9999. A first digit other
    // than 9 would mean that a drawn number had stayed in while an undrawn one was thinned out.
    EXPECT_TRUE(std::ranges::all_of(all, [](const NumberPattern& p) { return p.digits[0] == 9; }));
}

TEST(PatternPredictionTest, BoxAndSetNeverPredictFourEqualDigits)
{
    const CNumbersDataBase database = StrongSevens();
    for (const PlayType playType : {PlayType::Straight, PlayType::Box, PlayType::Set}) {
        PatternPredictionInput input;
        input.patternCount = 5;
        input.start = kAfterStrongSevens;
        input.playType = playType;
        RandomGenerator random(1);
        RunningFlag running{1};
        const PatternList result = PredictPatterns(database, input, random, running, kIgnoreProgress);
        ASSERT_EQ(result.Size(), 5u);
        const bool hasAll = std::ranges::any_of(
            result, [](const NumberPattern& p) { return ClassifyNumber(p) == NumberClass::All; });
        // 7777 scores 4 × 17 = 68. Another digit in place of one 7 brings at most 51 + 6 + 8 = 65,
        // so 7777 leads the straight list, and its absence from box and set can only come from the
        // play type.
        EXPECT_EQ(hasAll, playType == PlayType::Straight) << static_cast<int>(playType);
    }
}

TEST(PatternPredictionTest, StopGivesAnEmptyResult)
{
    const CNumbersDataBase database = LongHistory();
    PatternPredictionInput input;
    input.patternCount = 10;
    input.start = {9001, "1234"};
    RandomGenerator random(1);
    RunningFlag running{1};
    const PatternList result = PredictPatterns(database, input, random, running, [&running](int value) {
        // 50 is among the values the job reports, as the thinning test shows, so the flag really
        // is cleared midway. The result must then be empty and not a partial list.
        if (value == 50) {
            running = 0;
        }
    });
    EXPECT_TRUE(result.Empty());
}

TEST(PatternPredictionTest, StopBeforeTheJobBeganGivesAnEmptyResult)
{
    const CNumbersDataBase database = LongHistory();
    PatternPredictionInput input;
    input.patternCount = 10;
    input.start = {9001, "1234"};
    RandomGenerator random(1);
    // The flag is not raised by the job itself, so a stop that comes before the start still
    // counts.
    RunningFlag running{0};
    EXPECT_TRUE(PredictPatterns(database, input, random, running, kIgnoreProgress).Empty());
}

TEST(PatternPredictionTest, MoreRequestedThanCandidatesGivesAllByScore)
{
    CNumbersDataBase database = StrongSevens();
    for (int cell = 0; cell < 40; ++cell) {
        // With equal rates it would be open which digits are the frequent and the rare ones. Now 9
        // and 8 are the most frequent, and 7, lowered by StrongSevens, and 0 the rarest.
        database.m_appearanceRate[static_cast<std::size_t>(cell)] += cell % 10; // a strict rate order
    }
    PatternPredictionInput input;
    input.patternCount = 1000;
    input.start = kAfterStrongSevens;
    input.options.excludePrevious = true;
    input.options.excludeFrequent = true;
    input.options.frequentCounts = {2, 2, 2, 2};
    input.options.excludeRare = true;
    input.options.rareCounts = {2, 2, 2, 2};
    RandomGenerator random(1);
    RunningFlag running{1};
    const PatternList result = PredictPatterns(database, input, random, running, kIgnoreProgress);
    // Each position loses 9, 8, 7, 0 and its own digit of 1234, which leaves five, and 5 × 5 × 5 ×
    // 5 = 625. That is less than the 1,000 asked for, so the job returns what there is.
    ASSERT_EQ(result.Size(), 625u); // five digits left per position

    // Works out the scores anew from the same previous number and target draw, which both
    // influence them. Only falling or equal scores are required, so the test leaves the order
    // within a score open.
    const CellScores scores =
        ScoreCells(database, input.start.previousWinningNumber, input.start.targetDrawNumber);
    const CandidateScorer scorer(scores, DigitOrder::Positional, input.start.previousWinningNumber);
    for (std::size_t i = 1; i < result.Size(); ++i) {
        EXPECT_GE(scorer.Score(result[i - 1]), scorer.Score(result[i])) << i;
    }
}

TEST(PredictionExtractionTest, KeepsTheBestLinesAndDropsAllEqualForBox)
{
    const CNumbersDataBase database = StrongSevens();
    const PatternList lines{P(1111), P(7000), P(7700), P(7770), P(7777),
                            P(2222), P(3333), P(4444), P(5555), P(6666)};
    const PredictionStart start = kAfterStrongSevens;

    const PatternList straight =
        ExtractByPrediction(database, lines, 9, start, PlayType::Straight, kIgnoreProgress);
    ASSERT_EQ(straight.Size(), 9u);
    EXPECT_EQ(straight[0], P(7777));
    EXPECT_EQ(straight[1], P(7770));

    const PatternList box = ExtractByPrediction(database, lines, 9, start, PlayType::Box, kIgnoreProgress);
    // Seven of the ten lines have four equal digits and are dropped, so box returns three lines
    // although nine were asked for. They come in order of score, each further 7 adding to it, and
    // not in the order of the input.
    EXPECT_EQ(box, (PatternList{P(7770), P(7700), P(7000)}));

    const PatternList five =
        ExtractByPrediction(database, lines, 5, start, PlayType::Straight, kIgnoreProgress);
    // Extracting from an extraction gives the same two best lines as the longer list has at its
    // top, so narrowing in steps loses nothing here.
    const PatternList two =
        ExtractByPrediction(database, five, 2, start, PlayType::Straight, kIgnoreProgress);
    EXPECT_EQ(two, (PatternList{P(7777), P(7770)}));
}

} // namespace
} // namespace kestrun
