/*
 * Checks the prediction steps for a game of three digits: cells are scored and ranked, exclusions
 * thin the ranking, and numbers or whole patterns are then predicted or extracted from the scores.
 * The databases come from AnalysedDatabase, whose neutral statistics let a test raise just the
 * values whose points it wants to see. What the tests guard most is the span of positions, since
 * the same code serves a game of four digits and a fourth position must not leak into scores,
 * ranking or picks. Random generators get fixed seeds, so a run can be repeated.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "PredictionFixtures.h"
#include "prediction/CandidateScoring.h"
#include "prediction/NumberPrediction.h"
#include "prediction/PatternPrediction.h"
#include "prediction/PredictionExtraction.h"
#include "prediction/PredictionOpening.h"

namespace kestrun {
namespace {

// The predictions of ナンバーズ3: the cells of 百 十 一 (positions 0..2), its
// 1,000 numbers, its トリプル left out of box and set, and ミニ's last two
// digits.

const ProgressSink kIgnoreProgress = [](int) {};
constexpr DigitSpan kNumbers3Digits{0, 3};
// Starts at position 1, so a two-digit number keeps its digits at positions 1 and 2 of the
// pattern: 34 has its 3 at position 1 and its 4 at position 2.
constexpr DigitSpan kMiniDigits{1, 2};

NumberPattern N3(int value)
{
    return PatternFromValue(value, kNumbers3Digits);
}

// The statistics hold ten cells per position, so digit 5 of position 1 is cell 15. The cast is
// there because CellIndex gives an int while the containers are indexed with size_t.
std::size_t Cell(int position, int digit)
{
    return static_cast<std::size_t>(CellIndex(position, digit));
}

TEST(Numbers3PredictionTest, CellsOfTheThreePositionsAreScoredAndRanked)
{
    // Never seen: the full cycle bonus at each of the game's positions, none
    // beyond them.
    const CNumbersDataBase database = AnalysedDatabase(Game::Numbers3, {{"1499", "111"}});
    // The empty previous number keeps its bonuses out of the scores. Digit 5 does not occur in the
    // stored 111, so its 10 points are the cycle bonus alone.
    const CellScores scores = ScoreCells(database, "", 1500);
    for (int position = 0; position < 3; ++position) {
        EXPECT_EQ(scores[Cell(position, 5)], 10) << position;
    }
    // CellScores has room for four positions whatever the game is, so the cells from 30 on exist
    // and have to stay at 0.
    EXPECT_TRUE(
        std::ranges::all_of(scores.begin() + CellIndex(3, 0), scores.end(), [](int s) { return s == 0; }));

    RandomGenerator random(7);
    const CellRanking ranking = RankCells(scores, random, GameDigits(Game::Numbers3));
    // Thirty distinct cells, each below 30, mean that each cell of the three positions is ranked.
    EXPECT_EQ(std::set<int>(ranking.begin(), ranking.end()).size(), 30u);
    EXPECT_TRUE(std::ranges::all_of(ranking, [](int cell) { return cell < CellIndex(3, 0); }));
}

struct ClassBonusCase {
    Game game;
    double tripleRate;
    double doubleRate;
    int points;
};

TEST(Numbers3PredictionTest, ClassBonusesFollowEachGamesChances)
{
    // ナンバーズ3's トリプル (1 % by chance) earns above 1.5, its ダブル (18 %)
    // above 18.5; ナンバーズ4's need 4.0 and 25.0.
    const ClassBonusCase cases[] = {
        {Game::Numbers3, 1.6, 0.0, 2},  {Game::Numbers3, 1.5, 18.5, 0}, {Game::Numbers3, 0.0, 18.6, 1},
        {Game::Numbers3, 1.6, 18.6, 3}, {Game::Numbers4, 1.6, 18.6, 0}, {Game::Numbers4, 4.1, 25.1, 3},
    };
    for (const ClassBonusCase& c : cases) {
        CNumbersDataBase database = AnalysedDatabase(c.game, {{"1499", "555"}});
        // A cycle of a million draws is far longer than the one-draw gap, which keeps the cycle
        // bonus at 0 and leaves the class bonus on its own.
        database.m_cycle.assign(database.m_cycle.size(), 1e6);
        // The rates are stored at position 1 only, yet the loop below expects the points at each
        // position: a class rate counts for the digit wherever it stands.
        database.m_tripleRate[Cell(1, 5)] = c.tripleRate;
        database.m_doubleRate[Cell(1, 5)] = c.doubleRate;
        const CellScores scores = ScoreCells(database, "", 1500);
        for (int position = 0; position < GameDigits(c.game).count; ++position) {
            EXPECT_EQ(scores[Cell(position, 5)], c.points)
                << static_cast<int>(c.game) << " " << c.tripleRate << " " << c.doubleRate << " " << position;
        }
    }
}

TEST(Numbers3PredictionTest, ExclusionsWorkOnTheThreePositions)
{
    CNumbersDataBase database = AnalysedDatabase(Game::Numbers3);
    for (std::size_t cell = 0; cell < database.m_appearanceRate.size(); ++cell) {
        database.m_appearanceRate[cell] = 10.0 + static_cast<double>(cell % 10); // digit 9 most frequent
    }
    RandomGenerator random(1);
    CellRanking ranking = RankCells(CellScores{}, random, GameDigits(Game::Numbers3));
    PredictionOptions options;
    options.excludePrevious = true;
    options.excludeFrequent = true;
    // The previous number 019 removes 0, 1 and 9 at positions 0, 1 and 2. The one frequent digit
    // to leave out at position 2 is then chosen from those still there, so it is 8 and not the 9
    // already gone. 26 of the 30 cells stay.
    options.frequentCounts = {0, 0, 1, 0};
    ExcludeCells(ranking, options, "019", database);

    std::set<int> expected;
    for (int cell = 0; cell < 30; ++cell) {
        expected.insert(cell);
    }
    for (const int removed : {CellIndex(0, 0), CellIndex(1, 1), CellIndex(2, 9), CellIndex(2, 8)}) {
        expected.erase(removed);
    }
    EXPECT_EQ(std::set<int>(ranking.begin(), ranking.end()), expected);
}

TEST(Numbers3PredictionTest, NumberPredictionPicksOnlyTheGamesPositions)
{
    const CNumbersDataBase database = AnalysedDatabase(Game::Numbers3, {{"1499", "019"}});
    NumberPredictionInput input;
    input.pickCounts = {2, 1, 3, 0};
    input.start = {1500, "019"};
    RandomGenerator random(3);
    const CellPicks picks = PredictNumbers(database, input, random, kIgnoreProgress);
    ASSERT_EQ(picks.size(), 6u);
    const auto atPosition = [&picks](int position) {
        // Dividing a cell by the ten digits gives its position: cell 27 belongs to position 2.
        return std::ranges::count_if(picks, [position](int cell) { return cell / kDigitCount == position; });
    };
    EXPECT_EQ(atPosition(0), 2);
    EXPECT_EQ(atPosition(1), 1);
    EXPECT_EQ(atPosition(2), 3);
    // Position 3 has no pick, so its axis text is empty.
    EXPECT_EQ(AxisTextsOfPicks(picks)[3], "");
}

struct PlayTypeCase {
    PlayType playType;
    DigitSpan span;
    std::size_t numbers; // the candidates there are with no cell excluded
};

TEST(Numbers3PredictionTest, PatternPredictionBuildsTheNumbersOfThePlayType)
{
    // 1,000 numbers are never thinned; box and set leave out the ten
    // トリプル; ミニ predicts the 100 numbers of 十 and 一.
    std::vector<std::pair<std::string, std::string>> draws;
    for (int draw = 1; draw <= 50; ++draw) {
        // Stores the numbers 007, 014 and so on up to 350, which is why the inputs below start
        // from draw 51 with 350 as the previous number.
        draws.emplace_back(std::to_string(draw), NumberText(N3(draw * 7), kNumbers3Digits));
    }
    const CNumbersDataBase database = AnalysedDatabase(Game::Numbers3, draws);
    const PlayTypeCase cases[] = {{PlayType::Straight, kNumbers3Digits, 1000},
                                  {PlayType::Box, kNumbers3Digits, 990},
                                  {PlayType::Set, kNumbers3Digits, 990},
                                  {PlayType::Mini, kMiniDigits, 100}};
    for (const PlayTypeCase& c : cases) {
        PatternPredictionInput input{{}, 100, {51, "350"}, c.playType};
        RandomGenerator random(5);
        // The job goes on while the flag is not 0, so it has to be set before the call.
        RunningFlag running{1};
        const PatternList lines = PredictPatterns(database, input, random, running, kIgnoreProgress);
        // With 100 lines asked for, ミニ has to return each number it has, while the other play
        // types select from a larger set.
        ASSERT_EQ(lines.Size(), std::min<std::size_t>(100, c.numbers)) << static_cast<int>(c.playType);
        std::set<std::string> texts;
        for (const NumberPattern& line : lines) {
            // Turning the line into text and back gives the same pattern only if the positions
            // outside the span hold what PatternFromValue puts there. For ミニ this covers position
            // 0.
            EXPECT_EQ(line, PatternFromValue(std::stoi(NumberText(line, c.span)), c.span));
            if (c.playType == PlayType::Box || c.playType == PlayType::Set) {
                EXPECT_NE(ClassifyNumber(line, c.span), NumberClass::Triple) << NumberText(line, c.span);
            }
            texts.insert(NumberText(line, c.span));
        }
        EXPECT_EQ(texts.size(), lines.Size());
    }

    // Asked for all of them: every number of the game, a past winner too.
    const PatternPredictionInput all{{}, 1000, {51, "350"}, PlayType::Straight};
    RandomGenerator random(5);
    RunningFlag running{1};
    EXPECT_EQ(PredictPatterns(database, all, random, running, kIgnoreProgress).Size(), 1000u);
}

TEST(Numbers3PredictionTest, PreviousNumberBonusPairsTheGamesDigits)
{
    // Nothing scores but the bonus: exactly one equal pair of the three
    // digits each adds 8.
    const CellScores none{};
    // 145 shares only its 1 with 123, one pair, so it earns 8. 112 makes three pairs, two from its
    // 1s and one from its 2, and earns nothing. For ミニ just the 23 of the previous number counts:
    // 34 has one pair, while 14 has none although 123 contains a 1.
    const std::tuple<std::string_view, int, DigitSpan, int> cases[] = {
        {"123", 145, kNumbers3Digits, 8}, {"123", 112, kNumbers3Digits, 0}, {"123", 456, kNumbers3Digits, 0},
        {"120", 450, kNumbers3Digits, 8}, {"123", 34, kMiniDigits, 8},      {"123", 14, kMiniDigits, 0},
    };
    for (const auto& [previous, value, span, bonus] : cases) {
        const CandidateScorer scorer(none, DigitOrder::Positional, previous, span);
        EXPECT_EQ(scorer.Score(PatternFromValue(value, span)), bonus) << previous << " " << value;
    }
}

TEST(Numbers3PredictionTest, ExtractionKeepsTheBestLinesAndDropsTriplesForBox)
{
    CNumbersDataBase database = AnalysedDatabase(Game::Numbers3, {{"1499", "789"}});
    database.m_cycle.assign(30, 1e6);
    database.m_appearanceRate[Cell(0, 1)] = 8.0; // 百 1 scores 3
    // 157 scores 3 for its 百 and 8 for its one 7; 111 and 123 score 3, 111
    // offered first; 456 nothing.
    const PatternList lines({N3(111), N3(123), N3(456), N3(157)});
    const PredictionStart start{1500, "789"};
    EXPECT_EQ(ExtractByPrediction(database, lines, 2, start, PlayType::Straight, kIgnoreProgress),
              PatternList({N3(157), N3(111)}));
    // The triple is dropped before the cut to two lines, so 123 moves up into second place and the
    // result is not one line short.
    EXPECT_EQ(ExtractByPrediction(database, lines, 2, start, PlayType::Box, kIgnoreProgress),
              PatternList({N3(157), N3(123)}));
}

TEST(Numbers3PredictionTest, OpeningCopyKeepsTheGame)
{
    const CNumbersDataBase analysed = AnalysedDatabase(Game::Numbers3, {{"10", "019"}});
    const CNumbersDataBase copy = PredictionDatabaseOf(analysed);
    // Scoring and ranking take the number of positions from the game, so a copy that lost it would
    // be worked on with the wrong span.
    EXPECT_EQ(copy.m_game, Game::Numbers3);
    EXPECT_EQ(copy.m_winningNumbers, analysed.m_winningNumbers);
}

} // namespace
} // namespace kestrun
