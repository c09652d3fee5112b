/*
 * Checks the input of random extraction and of deleting one line, then draws the lines. The checks
 * turn the user's int into the count or zero-based index that the rest works with, so they have to
 * come before any drawing. A RankedSelection holds the lines still in play, and an accepted line
 * leaves it at once, so none is taken twice.
 */
#include "core/Extraction.h"

#include <algorithm>
#include <utility>

#include "core/RankedSelection.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

// The r-th of the lines still present, r a random index into them.
std::size_t DrawPresentIndex(const RankedSelection& present, RandomGenerator& random)
{
    return present.IndexOfRank(random.Index(present.Count()));
}

// Setting the field makes ShownText put the range line under the message.
ExtractionError InvalidNumber(FieldRange field)
{
    ExtractionError error = ExtractionErrorOf(ExtractionErrorCode::InvalidNumber);
    error.field = std::move(field);
    return error;
}

} // namespace

ExtractionError ExtractionErrorOf(ExtractionErrorCode code)
{
    switch (code) {
    case ExtractionErrorCode::NoLines:
        return {code, {Sjis("パターンを作成してください。")}};
    case ExtractionErrorCode::InvalidNumber:
        return {code, {Sjis("入力された数値は正しくありません。")}};
    case ExtractionErrorCode::CountNotBelowLines:
        return {code, {Sjis("作成されたパターン数より少ない口数を入力してください。")}};
    }
    return {code, {}};
}

std::expected<std::size_t, ExtractionError> CheckExtractionCount(std::size_t lineCount, int count)
{
    // Must come first: with no lines, lineCount - 1 below would wrap around to a huge upper limit.
    if (lineCount == 0) {
        return std::unexpected(ExtractionErrorOf(ExtractionErrorCode::NoLines));
    }
    if (count <= 0) {
        // The count must stay below the number of lines, which the next check tells.
        const auto most = static_cast<std::int64_t>(std::max<std::size_t>(lineCount - 1, 1));
        // With 10 lines the range reads 1〜9; with a single line the max gives 1〜1 instead of 1〜0.
        return std::unexpected(InvalidNumber(FieldRange{"口数", 1, most}));
    }
    const auto wanted = static_cast<std::size_t>(count);
    if (wanted >= lineCount) {
        return std::unexpected(ExtractionErrorOf(ExtractionErrorCode::CountNotBelowLines));
    }
    return wanted;
}

std::expected<std::size_t, ExtractionError> CheckLineToDelete(std::size_t lineCount, int lineNumber)
{
    if (lineCount == 0) {
        return std::unexpected(ExtractionErrorOf(ExtractionErrorCode::NoLines));
    }
    // The sign is tested before the cast, which would turn a negative number into a huge one.
    if (lineNumber < 1 || static_cast<std::size_t>(lineNumber) > lineCount) {
        return std::unexpected(
            InvalidNumber(FieldRange{"削除する番号", 1, static_cast<std::int64_t>(lineCount)}));
    }
    return static_cast<std::size_t>(lineNumber) - 1;
}

bool IsRemoveMode(std::size_t lineCount, std::size_t count)
{
    // Either way at most half of the lines need to leave: of 7 lines, keeping 4 removes 3, while
    // keeping 3 draws 3.
    return count > lineCount / 2;
}

PatternList ExtractLinesWhere(const PatternList& lines, std::size_t count, RandomGenerator& random,
                              const std::function<bool(std::size_t)>& takesDrawnLine)
{
    RankedSelection present(lines.Size());
    if (IsRemoveMode(lines.Size(), count)) {
        while (present.Count() > count) {
            const std::size_t drawn = DrawPresentIndex(present, random);
            if (takesDrawnLine(drawn)) {
                present.Remove(drawn);
            }
        }
        return PresentPatterns(lines, present);
    }
    PatternList chosen;
    chosen.Reserve(count);
    while (chosen.Size() < count) {
        const std::size_t drawn = DrawPresentIndex(present, random);
        if (takesDrawnLine(drawn)) {
            chosen.Append(lines[drawn]);
            // A line that takesDrawnLine refused stays present and can be drawn again.
            present.Remove(drawn);
        }
    }
    return chosen;
}

PatternList ExtractLines(const PatternList& lines, std::size_t count, RandomGenerator& random)
{
    return ExtractLinesWhere(lines, count, random, [](std::size_t) { return true; });
}

} // namespace kestrun
