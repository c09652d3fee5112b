/*
 * Turns a chosen method into the lines for one target, and refuses beforehand options that could
 * never be played. CheckMethod and PlayedLines each visit the variant and let overload resolution
 * pick the matching Check or Lines, so a new alternative needs both. The two prediction methods
 * run their start checks twice: against an empty history before the test, and again in Lines
 * against the real history of each target. An empty optional from Lines means either a target to
 * skip or a cleared flag, and the caller has to look at the flag to tell which.
 */
#include "backtest/BackTestMethod.h"

#include <algorithm>
#include <span>
#include <utility>

#include "backtest/RandomLines.h"
#include "core/Extraction.h"
#include "core/text/Sjis.h"
#include "prediction/NumberPrediction.h"
#include "prediction/PatternPrediction.h"
#include "prediction/PredictionChecks.h"

namespace kestrun {

namespace {

std::unexpected<BackTestError> Invalid(std::string message)
{
    return Fail(BackTestErrorCode::InvalidMethod, std::move(message));
}

// A count outside what the way can buy, named with its range.
std::unexpected<BackTestError> InvalidCount(std::int64_t minimum, std::int64_t maximum)
{
    return Fail(BackTestErrorCode::InvalidMethod, Sjis("入力された数値は正しくありません。"),
                FieldRange{"口数", minimum, maximum});
}

// A history of the game with no draw: the prediction's checks on it refuse
// only what no target could pass.
CNumbersDataBase NoDraws(Game game)
{
    CNumbersDataBase none;
    none.m_game = game;
    return none;
}

// The prediction's checks on a history with no draw refuse only what no
// target could pass: a count out of range or nothing asked for.
std::expected<void, BackTestError> CheckOptions(const std::expected<PredictionStart, PredictionError>& start)
{
    // Other error codes pass, because a history without draws can cause them by itself; Lines runs
    // the check again with the real draws.
    if (!start && (start.error().code == PredictionErrorCode::InvalidData ||
                   start.error().code == PredictionErrorCode::NothingToPredict)) {
        return Invalid(start.error().message.bytes);
    }
    return {};
}

// The start checks take a target draw number, but no particular target exists yet when the options
// are checked.
constexpr std::string_view kAnyTarget = "1";

std::expected<void, BackTestError> Check(const PatternMethod& method, Game game)
{
    return CheckOptions(CheckPatternPredictionStart(NoDraws(game), kAnyTarget, method.count, method.options));
}

std::expected<void, BackTestError> Check(const NumbersMethod& method, Game game)
{
    if (auto checked = CheckOptions(
            CheckNumberPredictionStart(NoDraws(game), kAnyTarget, method.pickCounts, method.options));
        !checked) {
        return checked;
    }
    // Creation needs a digit in every position a line holds.
    const DigitSpan span = LineDigits(game, method.playType);
    // Only positions inside the span count: with first 1 and count 3, pick counts of 0, 2, 1, 1
    // pass, while 2, 0, 1, 1 are refused.
    if (std::ranges::any_of(
            std::span(method.pickCounts)
                .subspan(static_cast<std::size_t>(span.first), static_cast<std::size_t>(span.count)),
            [](int count) { return count < 1; })) {
        return Invalid(Sjis("数字が正しく選択されていません。"));
    }
    return method.extractCount < 0
               ? InvalidCount(0, static_cast<std::int64_t>(PurchasableCount(method.playType, game)))
               : std::expected<void, BackTestError>{};
}

std::expected<void, BackTestError> Check(const PlanMethod& method, Game game)
{
    if (method.lines.Empty()) {
        return Invalid(ExtractionErrorOf(ExtractionErrorCode::NoLines).message.bytes);
    }
    // The back-test judges lines by the rules of the history's game, so a plan made for the other
    // game cannot be replayed on it.
    if (method.game != game) {
        return Invalid(SjisOf(Utf8Text{"買い目は" + GameName(method.game).bytes + "のものです。" +
                                       GameName(game).bytes + "の履歴では検証できません。"})
                           .bytes);
    }
    return {};
}

std::expected<void, BackTestError> Check(const RandomMethod& method, Game game)
{
    const std::size_t most = PurchasableCount(method.playType, game);
    // Testing for less than 1 first keeps a negative count from reaching the cast, where it would
    // become a huge number. The upper limit is needed because the lines must all differ.
    if (method.count < 1 || static_cast<std::size_t>(method.count) > most) {
        return InvalidCount(1, static_cast<std::int64_t>(most));
    }
    return {};
}

// ナンバーズ4 sells no ミニ.
std::expected<void, BackTestError> CheckPlayType(PlayType playType, Game game)
{
    if (!SellsPlayType(game, playType)) {
        return Invalid(
            SjisOf(Utf8Text{GameName(game).bytes + "には" + PlayTypeLabel(playType).bytes + "はありません。"})
                .bytes);
    }
    return {};
}

std::optional<PatternList> Lines(const PatternMethod& method, const CNumbersDataBase& history,
                                 std::string_view target, RandomGenerator& random, RunningFlag& running)
{
    const auto start = CheckPatternPredictionStart(history, target, method.count, method.options);
    if (!start) {
        return std::nullopt;
    }
    PatternList lines = PredictPatterns(history, {method.options, method.count, *start, method.playType},
                                        random, running, [](int) {});
    // A cleared flag discards the list, which may be incomplete.
    return running == 0 ? std::nullopt : std::optional(std::move(lines));
}

std::optional<PatternList> Lines(const NumbersMethod& method, const CNumbersDataBase& history,
                                 std::string_view target, RandomGenerator& random, RunningFlag& running)
{
    const auto start = CheckNumberPredictionStart(history, target, method.pickCounts, method.options);
    if (!start) {
        return std::nullopt;
    }
    const CellPicks picks =
        PredictNumbers(history, {method.options, method.pickCounts, *start}, random, [](int) {});
    const Game game = history.m_game;
    const PatternCreationInput input{GridOfPicks(picks), game, method.playType,
                                     EffectiveOptions(game, method.playType, method.reductions), false};
    PatternList pool;
    PatternList lines;
    int runningTotal = 0;
    // Creation gets a flag of its own, so `running` is not looked at until it returns; if it was
    // cleared meanwhile, the lines are dropped.
    RunningFlag creating{0};
    if (CreatePatterns(input, {pool, lines}, runningTotal, random, creating, [](int) {}) !=
            CreationOutcome::Completed ||
        running == 0) {
        return std::nullopt;
    }
    const auto count = static_cast<std::size_t>(method.extractCount);
    // Asking for as many lines as were made, or more, keeps the whole list: 50 from 30 gives 30,
    // while 10 from 30 extracts 10 at random.
    if (count > 0 && count < lines.Size()) {
        return ExtractLines(lines, count, random);
    }
    return lines;
}

std::optional<PatternList> Lines(const PlanMethod& method, const CNumbersDataBase&, std::string_view,
                                 RandomGenerator&, RunningFlag&)
{
    // A plan reads nothing from the history, yet RunBackTest still skips it at targets that do not
    // come after the start draw.
    return method.lines;
}

std::optional<PatternList> Lines(const RandomMethod& method, const CNumbersDataBase& history,
                                 std::string_view, RandomGenerator& random, RunningFlag&)
{
    // The history only supplies the game here; its draws have no influence on the lines.
    return RandomLines(static_cast<std::size_t>(method.count), method.playType, random, history.m_game);
}

} // namespace

PlayType PlayTypeOf(const BackTestMethod& method)
{
    // Compiles only while every alternative of the variant has a playType member.
    return std::visit([](const auto& m) { return m.playType; }, method);
}

std::expected<void, BackTestError> CheckMethod(const BackTestMethod& method, Game game)
{
    // Settled first, so the checks that ask for digit positions or purchasable counts are given a
    // play type the game sells.
    if (auto sold = CheckPlayType(PlayTypeOf(method), game); !sold) {
        return sold;
    }
    return std::visit([game](const auto& m) { return Check(m, game); }, method);
}

std::optional<PatternList> PlayedLines(const BackTestMethod& method, const CNumbersDataBase& history,
                                       std::string_view targetDrawNumber, RandomGenerator& random,
                                       RunningFlag& running)
{
    return std::visit([&](const auto& m) { return Lines(m, history, targetDrawNumber, random, running); },
                      method);
}

} // namespace kestrun
