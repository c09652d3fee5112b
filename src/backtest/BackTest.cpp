/*
 * Plays a method against past draws and keeps two accounts side by side, one for the method's
 * lines and one for as many random lines at the same draws. Once the method, the start draw and
 * the target range are accepted, each target gets the history before it, then lines made from that
 * history and filtered, then judging and booking. The history can only grow, so targets have to be
 * visited in ascending index order. Both accounts take one entry per finished target, and the
 * balance of the last entry is where the next one starts.
 */
#include "backtest/BackTest.h"

#include <algorithm>

#include "analysis/DigitStatistics.h"
#include "analysis/RunningStatistics.h"
#include "backtest/ClassMatchedPlayers.h"
#include "backtest/RandomLines.h"
#include "core/DecimalText.h"
#include "core/text/Sjis.h"
#include "database/NoHistory.h"

namespace kestrun {

namespace {

// The baseline draws from a generator of its own, so its lines do not depend
// on how many random numbers the method used.
constexpr std::uint32_t kBaselineSeedOffset = 0x9E3779B9u;

std::size_t StoredDraws(const CNumbersDataBase& database)
{
    // Draw numbers and winning numbers are parallel lists; the shorter length keeps an index below
    // it valid in both.
    return std::min(database.m_drawNumbers.size(), database.m_winningNumbers.size());
}

std::vector<std::size_t> TargetIndexes(const CNumbersDataBase& database, const BackTestRequest& request)
{
    // Indexes come out ascending because the scan follows storage order, which GrowingHistory
    // depends on. A range of 100 to 102 takes draws 100, 101 and 102, while a first draw above the
    // last takes nothing.
    std::vector<std::size_t> targets;
    for (std::size_t k = 0; k < StoredDraws(database); ++k) {
        const std::int64_t drawNumber = ReadLeadingInteger(database.m_drawNumbers[k]);
        if (drawNumber >= request.firstDraw && drawNumber <= request.lastDraw) {
            targets.push_back(k);
        }
    }
    return targets;
}

std::expected<std::size_t, BackTestError> StartIndex(const CNumbersDataBase& database,
                                                     const BackTestRequest& request)
{
    if (!request.startDrawNumber) {
        return 0;
    }
    auto index = FindStartIndex(database, *request.startDrawNumber);
    if (!index) {
        return Fail(BackTestErrorCode::StartNotFound, index.error().message.bytes);
    }
    return *index;
}

// Judges the lines against the draw and books cost and payout onto the
// balance so far.
DrawOutcome Played(const PatternList& lines, LineKind kind, std::string_view winningNumber,
                   const PerCategory<std::int64_t>& prizes, DrawOutcome outcome)
{
    // `outcome` arrives with the balance before this draw and a payout of 0. From a balance of
    // -500, a cost of 600 and a payout of 900 leave -200.
    const Judgement judgement = JudgeLines(lines, kind.game, kind.playType, winningNumber);
    outcome.played = lines;
    outcome.lines = lines.Size();
    outcome.hits = judgement.hitCounts;
    outcome.cost = static_cast<std::int64_t>(lines.Size()) * kLinePrice;
    for (std::size_t k = 0; k < CategoryCount(kind.game); ++k) {
        outcome.payout += judgement.hitCounts[k] * prizes[k];
    }
    outcome.balance += outcome.payout - outcome.cost;
    return outcome;
}

// A draw not played: nothing bought, the balance carried over.
DrawOutcome Skipped(std::string drawNumber, std::int64_t balance)
{
    DrawOutcome outcome;
    outcome.drawNumber = std::move(drawNumber);
    outcome.skipped = true;
    outcome.balance = balance;
    return outcome;
}

std::int64_t BalanceOf(const std::vector<DrawOutcome>& outcomes)
{
    // Zero before the first target, so the opening entry needs no special case.
    return outcomes.empty() ? 0 : outcomes.back().balance;
}

// The draws before the target, added one at a time as the targets advance,
// with their statistics kept up to date instead of analysed again.
class GrowingHistory
{
public:
    GrowingHistory(const CNumbersDataBase& database, std::size_t startIndex)
        : m_database(database), m_statistics(startIndex, database.m_game)
    {
        m_history.m_game = database.m_game;
    }

    // The draws before index `end`, analysed.
    const CNumbersDataBase& Before(std::size_t end)
    {
        // m_added is the next stored index to copy, so draws between two targets are taken in too:
        // targets 5 and 8 add draws 0 to 4, then 5 to 7. An `end` lower than an earlier one would
        // remove nothing and leave later draws visible. The returned reference is to the member
        // that the next call changes.
        for (; m_history.DrawCount() < end; ++m_added) {
            m_history.m_drawNumbers.push_back(m_database.m_drawNumbers[m_added]);
            m_history.m_winningNumbers.push_back(m_database.m_winningNumbers[m_added]);
            m_statistics.AddDraw(m_history.m_drawNumbers.back(), m_history.m_winningNumbers.back());
        }
        m_statistics.WriteTo(m_history);
        return m_history;
    }

private:
    const CNumbersDataBase& m_database;
    RunningDigitStatistics m_statistics;
    CNumbersDataBase m_history;
    std::size_t m_added = 0;
};

// The method's lines that pass the filters, which read only the draws before
// the target, as the prediction does. Filters that remove every line made
// leave nothing to buy: the target is skipped like one whose prediction
// could not start.
std::optional<PatternList> PassingLines(std::optional<PatternList> lines, const LineFilterSet& filters,
                                        const CNumbersDataBase& history)
{
    // An absent list stays absent and means a skip; an empty one passes on and is booked as a
    // played draw with no lines and no cost.
    if (!lines || lines->Empty() || filters == LineFilterSet{}) {
        return lines;
    }
    PatternList kept = FilterLines(*lines, filters, history.m_winningNumbers, {}).kept;
    if (kept.Empty()) {
        return std::nullopt;
    }
    return kept;
}

} // namespace

PerCategory<std::int64_t> PrizesOfDraw(const DrawDetailsStore& details, std::string_view drawNumber,
                                       const PerCategory<std::int64_t>& standInPrizes)
{
    PerCategory<std::int64_t> prizes = standInPrizes;
    if (const DrawDetails* known = details.Find(drawNumber)) {
        // The fallback works category by category: with fallback prizes of 10000 and 500, a known
        // 9000 and an unset second prize give 9000 and 500.
        for (std::size_t k = 0; k < prizes.size(); ++k) {
            prizes[k] = known->prizes[k].value_or(standInPrizes[k]);
        }
    }
    return prizes;
}

std::expected<BackTestResult, BackTestError> RunBackTest(const CNumbersDataBase& database,
                                                         const DrawDetailsStore& details,
                                                         const BackTestRequest& request, RunningFlag& running,
                                                         const ProgressSink& progress)
{
    if (auto checked = CheckMethod(request.method, database.m_game); !checked) {
        return std::unexpected(std::move(checked.error()));
    }
    const auto startIndex = StartIndex(database, request);
    if (!startIndex) {
        return std::unexpected(startIndex.error());
    }
    const std::vector<std::size_t> targets = TargetIndexes(database, request);
    if (targets.empty()) {
        // The message tells an empty database from a range that matches no stored draw.
        return Fail(BackTestErrorCode::NoTarget,
                    Sjis(database.m_drawNumbers.empty() ? kNoHistoryText : "検証する開催回がありません。"));
    }
    const LineKind kind{database.m_game, PlayTypeOf(request.method)};
    RandomGenerator methodRandom(request.seed);
    // The addition is unsigned and wraps around, so a large seed is as usable as a small one.
    RandomGenerator baselineRandom(request.seed + kBaselineSeedOffset);
    GrowingHistory history(database, *startIndex);
    BackTestResult result;
    result.game = kind.game;
    for (std::size_t done = 0; done < targets.size(); ++done) {
        if (running == 0) {
            result.stopped = true;
            break;
        }
        const std::size_t k = targets[done];
        const std::string& drawNumber = database.m_drawNumbers[k];
        const std::string& winningNumber = database.m_winningNumbers[k];
        // Without the start draw in its history the target has no analysis.
        std::optional<PatternList> lines;
        // With a start index of 10, targets at 0 to 10 are skipped, and 11 is the first whose
        // history reaches the start draw.
        if (k > *startIndex) {
            const CNumbersDataBase& before = history.Before(k);
            lines = PassingLines(PlayedLines(request.method, before, drawNumber, methodRandom, running),
                                 request.filters, before);
        }
        // PlayedLines also returns nothing when the flag is cleared while it works. Testing the
        // flag again before booking keeps an interrupted target from being recorded as skipped,
        // and as neither account has been touched yet, they stay equally long.
        if (running == 0) {
            result.stopped = true;
            break;
        }
        if (!lines) {
            result.method.push_back(Skipped(drawNumber, BalanceOf(result.method)));
            result.baseline.push_back(Skipped(drawNumber, BalanceOf(result.baseline)));
        } else {
            const auto prizes = PrizesOfDraw(details, drawNumber, request.standInPrizes);
            // Played takes its outcome by value, so `start` still has no hits or payout when it is
            // used again for the baseline; only the balance must be replaced.
            DrawOutcome start;
            start.drawNumber = drawNumber;
            start.balance = BalanceOf(result.method);
            result.method.push_back(Played(*lines, kind, winningNumber, prizes, start));
            const PatternList randomLines =
                RandomLines(lines->Size(), kind.playType, baselineRandom, kind.game);
            start.balance = BalanceOf(result.baseline);
            result.baseline.push_back(Played(randomLines, kind, winningNumber, prizes, start));
            result.baselineExpectedPayout +=
                static_cast<double>(lines->Size()) *
                ExpectedPayoutPerLine(winningNumber, kind.playType, prizes, kind.game);
            // Skipped targets add nothing here, so this list can be shorter than the two accounts
            // and must not be indexed alongside them.
            result.chanceTargets.push_back({winningNumber, kind.playType, lines->Size(), prizes, drawNumber,
                                            kind.game, LinesPerClass(*lines, kind)});
        }
        // Whole percent, rounded down: three targets report 33, 66 and 100. Skipped targets count
        // as done.
        progress(static_cast<int>((done + 1) * 100 / targets.size()));
    }
    return result;
}

} // namespace kestrun
