/*
 * Predicts digits for each position of a number and turns the picks into forms for display and
 * selection. PredictNumbers scores the cells, ranks them, removes the excluded ones and lets
 * PickCells take the best of each position. The other functions read the resulting picks,
 * splitting each cell into position and digit: 27 is digit 7 at position 2.
 */
#include "prediction/NumberPrediction.h"

#include "core/text/Sjis.h"

namespace kestrun {

namespace {

SjisText PickMark(int orderInPosition)
{
    static const SjisText favourite{Sjis("本命◎")};
    static const SjisText runnerUp{Sjis("対抗○")};
    static const SjisText longShot{Sjis("穴▲")};
    if (orderInPosition == 0) {
        return favourite;
    }
    return orderInPosition <= 2 ? runnerUp : longShot;
}

} // namespace

CellPicks PredictNumbers(const CNumbersDataBase& database, const NumberPredictionInput& input,
                         RandomGenerator& random, const ProgressSink& progress)
{
    progress(20);
    const CellScores scores =
        ScoreCells(database, input.start.previousWinningNumber, input.start.targetDrawNumber);
    progress(60);
    // Equal scores are ordered by the random generator, so the picks can differ between runs on
    // the same data.
    CellRanking ranking = RankCells(scores, random, GameDigits(database.m_game));
    progress(70);
    // Excluding comes before picking, so the next digits in the ranking move up into the freed
    // places.
    ExcludeCells(ranking, input.options, input.start.previousWinningNumber, database);
    return PickCells(ranking, input.pickCounts);
}

CellPicks PickCells(const CellRanking& ranking, const PositionCounts& pickCounts)
{
    CellPicks picks;
    for (int position = 0; position < kPositionCount; ++position) {
        int taken = 0;
        for (const int cell : ranking) {
            if (taken >= pickCounts[static_cast<std::size_t>(position)]) {
                break;
            }
            // Picks end up grouped by position, best first within each. A position with too few
            // ranked cells left gives fewer picks than asked for.
            if (cell / kDigitCount == position) {
                picks.push_back(cell);
                ++taken;
            }
        }
    }
    return picks;
}

PickTable PickTableOf(const CellPicks& picks)
{
    PickTable table;
    std::array<int, kPositionCount> shown{};
    for (const int cell : picks) {
        const auto position = static_cast<std::size_t>(cell / kDigitCount);
        const auto digit = static_cast<std::size_t>(cell % kDigitCount);
        // Counted per position: the first pick gets 本命◎, the second and third 対抗○, later ones 穴▲.
        table[digit][position] = PickMark(shown[position]++);
    }
    return table;
}

DigitGrid GridOfPicks(const CellPicks& picks)
{
    DigitGrid grid;
    for (const int cell : picks) {
        grid.Select(cell / kDigitCount, cell % kDigitCount);
    }
    return grid;
}

AxisTexts AxisTextsOfPicks(const CellPicks& picks)
{
    AxisTexts texts;
    for (const int cell : picks) {
        std::string& text = texts[static_cast<std::size_t>(cell / kDigitCount)];
        // Only a position's first pick, its best ranked, is written; a position without picks
        // keeps an empty text.
        if (text.empty()) {
            text = std::to_string(cell % kDigitCount);
        }
    }
    return texts;
}

} // namespace kestrun
