/*
 * Checks the typed axis digits and extracts lines by how many positions agree with them. The match
 * count of each line is worked out once, before any draw. The extraction then draws lines at
 * random, and a small state machine accepts or rejects each draw by comparing its count with the
 * current level. That state lives through one extraction, so the outcome of a draw depends on the
 * draws before it.
 */
#include "core/AxisExtraction.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/DecimalText.h"
#include "core/Extraction.h"
#include "core/PositionNames.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

constexpr int kLowestLevel = 0;

// The level a drawn line must match to be taken, walked from the first level
// to the last as misses pile up.
class AxisLevels
{
public:
    AxisLevels(int firstLevel, int step, int highestLevel, std::size_t missLimit)
        : m_firstLevel(firstLevel), m_step(step), m_highestLevel(highestLevel), m_missLimit(missLimit),
          m_level(firstLevel)
    {
    }

    // Decides on one drawn line; called exactly once per draw.
    bool TakesLine(int matchCount)
    {
        // Tested before the line is judged, so the draw that finds the limit passed is already
        // measured against the next level. With 3 lines the limit is 3: four misses stay at one
        // level, and the fifth draw is judged at the next.
        if (m_misses > m_missLimit) {
            NextLevel();
        }
        if (m_takeNextDrawn || matchCount == m_level) {
            m_takeNextDrawn = false;
            // A line taken without a level match counts too, so the walk it belongs to is not an
            // empty one.
            m_tookInWalk = true;
            return true;
        }
        ++m_misses;
        return false;
    }

private:
    void NextLevel()
    {
        m_misses = 0;
        m_level += m_step;
        // Both ends are tested because the step may be +1 or -1: drawing from 4 downwards wraps
        // after 0, removing from 0 upwards wraps after 4.
        if (m_level < kLowestLevel || m_level > m_highestLevel) {
            m_level = m_firstLevel;
            // Must read the flag of the finished walk before the next statement clears it for the
            // new one.
            m_takeNextDrawn = !m_tookInWalk;
            m_tookInWalk = false;
        }
    }

    int m_firstLevel;
    int m_step;
    int m_highestLevel;
    std::size_t m_missLimit;
    int m_level;
    std::size_t m_misses = 0;
    bool m_tookInWalk = false;
    bool m_takeNextDrawn = false;
};

} // namespace

AxisError AxisErrorOf(AxisErrorCode code)
{
    switch (code) {
    case AxisErrorCode::Missing:
        return {code, {Sjis("軸数字を指定してください。")}};
    case AxisErrorCode::NotADigit:
        return {code, {Sjis("数字が正しく入力されていません。")}};
    case AxisErrorCode::NotInLastCreation:
        return {code, {Sjis("パターン作成に使用していない数字は軸数字に指定できません。")}};
    }
    return {code, {}};
}

std::expected<AxisDigits, AxisError> CheckAxisTexts(const AxisTexts& texts, const DigitGrid& lastCreationGrid,
                                                    LineKind kind)
{
    const DigitSpan span = kind.Digits();
    const auto held =
        std::span(texts).subspan(static_cast<std::size_t>(span.first), static_cast<std::size_t>(span.count));
    if (std::ranges::any_of(held, [](const std::string& text) { return text.empty(); })) {
        return std::unexpected(AxisErrorOf(AxisErrorCode::Missing));
    }
    // Positions outside the span keep 0 here and are not compared later when the same span is
    // used.
    AxisDigits axis{};
    for (int position = span.first; position < span.End(); ++position) {
        const std::int64_t value = ReadLeadingInteger(texts[static_cast<std::size_t>(position)]);
        // Compared while still 64 bits wide, so a huge number is refused here instead of being
        // narrowed into a digit.
        if (value < 0 || value >= kDigitCount) {
            AxisError error = AxisErrorOf(AxisErrorCode::NotADigit);
            // Only the first bad position is reported, with its name and the range 0 to 9.
            error.field =
                FieldRange{PositionName(kind.game, position).bytes + "の軸数字", 0, kDigitCount - 1};
            return std::unexpected(std::move(error));
        }
        axis[static_cast<std::size_t>(position)] = static_cast<int>(value);
    }
    // A loop of its own, so a value outside 0..9 at the last position is reported ahead of an
    // unticked digit at the first.
    for (int position = span.first; position < span.End(); ++position) {
        if (!lastCreationGrid.IsSelected(position, axis[static_cast<std::size_t>(position)])) {
            return std::unexpected(AxisErrorOf(AxisErrorCode::NotInLastCreation));
        }
    }
    return axis;
}

int AxisMatchCount(const NumberPattern& line, const AxisDigits& axis, DigitSpan span)
{
    int matches = 0;
    for (auto position = static_cast<std::size_t>(span.first);
         position < static_cast<std::size_t>(span.End()); ++position) {
        if (line.digits[position] == axis[position]) {
            ++matches;
        }
    }
    return matches;
}

PatternList ExtractAroundAxis(const PatternList& lines, std::size_t count, const AxisDigits& axis,
                              RandomGenerator& random, DigitSpan span)
{
    std::vector<int> matchCounts;
    // Kept in list order, so the index of a drawn line also finds its count.
    matchCounts.reserve(lines.Size());
    for (const NumberPattern& line : lines) {
        matchCounts.push_back(AxisMatchCount(line, axis, span));
    }
    const int highest = span.count;
    AxisLevels levels = IsRemoveMode(lines.Size(), count) ? AxisLevels(kLowestLevel, 1, highest, lines.Size())
                                                          : AxisLevels(highest, -1, highest, lines.Size());
    // The levels are captured by reference, so the misses and the current level carry over from
    // one draw to the next.
    return ExtractLinesWhere(lines, count, random,
                             [&](std::size_t drawn) { return levels.TakesLine(matchCounts[drawn]); });
}

} // namespace kestrun
