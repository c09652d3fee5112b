/*
 * Decides whether a prediction may start and, if so, hands back the target draw and the winning
 * number to start from. The three public checks share one order: an empty target, nothing asked
 * for, a target already drawn, counts out of range, then the lookup of the previous draw. The
 * first failure ends the check and its message is the one returned, so moving a test changes which
 * warning appears for input with several faults. The database is only read.
 */
#include "prediction/PredictionChecks.h"

#include <algorithm>
#include <optional>

#include "core/DecimalText.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

std::string TargetMissingMessage()
{
    return Sjis("今回の開催回を入力してください。");
}

std::unexpected<PredictionError> TargetMissing()
{
    return Fail(PredictionErrorCode::TargetMissing, TargetMissingMessage());
}

std::unexpected<PredictionError> AlreadyDrawn()
{
    return Fail(PredictionErrorCode::AlreadyDrawn, Sjis("すでに結果が出ています。\r\n現時点でのデータを元に予"
                                                        "想しますので\r\n過去の予想は意味がありません。"));
}

std::unexpected<PredictionError> InvalidData()
{
    return Fail(PredictionErrorCode::InvalidData, Sjis("入力されたデータは正しくありません。"));
}

// True when the newest stored draw is the target draw or a later one.
bool TargetAlreadyDrawn(const CNumbersDataBase& database, std::int64_t target)
{
    // The empty test must come first, since back() needs an element; an empty database therefore
    // lets every target through. With 6500 as the newest draw, targets up to 6500 count as drawn
    // and 6501 does not.
    return !database.m_drawNumbers.empty() && ReadLeadingInteger(database.m_drawNumbers.back()) >= target;
}

// Both bounds are inclusive, and a single position outside them fails the whole set.
bool InRange(const PositionCounts& counts, int low, int high)
{
    return std::ranges::all_of(counts, [low, high](int count) { return count >= low && count <= high; });
}

bool ExclusionCountsValid(const PredictionOptions& options)
{
    return InRange(options.frequentCounts, 0, 2) && InRange(options.rareCounts, 0, 2);
}

// The winning number of the draw before the target, if it is stored.
std::optional<std::string> StoredPreviousWinning(const CNumbersDataBase& database, std::int64_t target)
{
    // Draws are looked up by their number as text: target 6501 searches for "6500".
    const std::string previous = std::to_string(target - 1);
    // Usually the newest stored draw: a back-test asks at each of thousands
    // of draws, and a search from the oldest would grow with each.
    const std::size_t stored = std::min(database.m_drawNumbers.size(), database.m_winningNumbers.size());
    // The two lists may differ in length; stored is the shorter length, so stored - 1 is a valid
    // index in both.
    if (stored > 0 && database.m_drawNumbers[stored - 1] == previous) {
        return database.m_winningNumbers[stored - 1];
    }
    const auto index = database.FindDraw(previous);
    // The index comes from the draw numbers, so it is checked against the winning numbers before
    // reading there.
    if (index && *index < database.m_winningNumbers.size()) {
        return database.m_winningNumbers[*index];
    }
    return std::nullopt;
}

std::string NewestWinning(const CNumbersDataBase& database)
{
    // Without any draw the result is an empty string, which callers must expect in
    // previousWinningNumber.
    return database.m_winningNumbers.empty() ? std::string() : database.m_winningNumbers.back();
}

// The previous draw lookup of the two prediction dialogs: without the
// previous draw the newest one stands in, unless the previous digits are to
// be excluded.
std::expected<PredictionStart, PredictionError> PreviousDraw(const CNumbersDataBase& database,
                                                             std::int64_t target, bool excludePrevious)
{
    if (auto previous = StoredPreviousWinning(database, target)) {
        return PredictionStart{target, std::move(*previous)};
    }
    // Reached only when the lookup failed. With 6500 as the newest draw and 6510 as target, 6509
    // is missing: the start then carries the digits of 6500, or is refused if the previous digits
    // are to be excluded.
    if (excludePrevious) {
        return Fail(PredictionErrorCode::NoPreviousDraw, Sjis("前回のデータがありません。"));
    }
    return PredictionStart{target, NewestWinning(database)};
}

} // namespace

std::expected<PredictionStart, PredictionError> CheckNumberPredictionStart(const CNumbersDataBase& database,
                                                                           std::string_view targetDrawNumber,
                                                                           const PositionCounts& pickCounts,
                                                                           const PredictionOptions& options)
{
    if (targetDrawNumber.empty()) {
        return TargetMissing();
    }
    // One non-zero position is enough to go on. A negative count also passes here and is refused
    // by the range test below.
    if (std::ranges::all_of(pickCounts, [](int count) { return count == 0; })) {
        return Fail(PredictionErrorCode::NothingToPredict, Sjis("予想数字数を決めてください。"));
    }
    const std::int64_t target = ReadLeadingInteger(targetDrawNumber);
    if (TargetAlreadyDrawn(database, target)) {
        return AlreadyDrawn();
    }
    // Each position may ask for 0 to 5 digits, and each exclusion count may be 0 to 2.
    if (!InRange(pickCounts, 0, 5) || !ExclusionCountsValid(options)) {
        return InvalidData();
    }
    return PreviousDraw(database, target, options.excludePrevious);
}

std::expected<PredictionStart, PredictionError> CheckPatternPredictionStart(const CNumbersDataBase& database,
                                                                            std::string_view targetDrawNumber,
                                                                            int patternCount,
                                                                            const PredictionOptions& options)
{
    if (targetDrawNumber.empty()) {
        return TargetMissing();
    }
    // Only exactly zero counts as nothing asked for; a negative count falls through to the range
    // test, which leaves 1 to 100.
    if (patternCount == 0) {
        return Fail(PredictionErrorCode::NothingToPredict, Sjis("予想パターン数を決めてください。"));
    }
    const std::int64_t target = ReadLeadingInteger(targetDrawNumber);
    if (TargetAlreadyDrawn(database, target)) {
        return AlreadyDrawn();
    }
    if (patternCount < 0 || patternCount > 100 || !ExclusionCountsValid(options)) {
        return InvalidData();
    }
    return PreviousDraw(database, target, options.excludePrevious);
}

std::expected<PredictionStart, PredictionError>
CheckPredictionExtractionStart(const CNumbersDataBase& database, std::string_view targetDrawNumber, int count,
                               std::size_t patternCount)
{
    if (targetDrawNumber.empty()) {
        return TargetMissing();
    }
    if (count == 0) {
        return Fail(PredictionErrorCode::NothingToPredict, Sjis("抽出パターン数を決めてください。"));
    }
    const std::int64_t target = ReadLeadingInteger(targetDrawNumber);
    if (TargetAlreadyDrawn(database, target)) {
        return Fail(PredictionErrorCode::AlreadyDrawn, TargetMissingMessage() + "\r\n");
    }
    // The count must stay below the number of lines: of 10 lines, 9 may be kept but not 10. The
    // sign is tested first because -1 cast to size_t wraps to the largest value, and adding 1
    // gives 0, which would pass the comparison.
    if (count < 0 || static_cast<std::size_t>(count) + 1 > patternCount) {
        return InvalidData();
    }
    // Nothing is excluded here, so a missing previous draw is never an error and the newest one
    // stands in.
    return PreviousDraw(database, target, false);
}

} // namespace kestrun
