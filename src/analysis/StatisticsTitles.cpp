/*
 * Builds a list's column headings: the statistic titles are the same for every position and game,
 * and only the digit heading at both ends changes.
 */
#include "analysis/StatisticsTitles.h"

#include <string_view>

#include "analysis/DigitStatistics.h"
#include "core/NumberPattern.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

// Columns 1 to 15, between the digit columns. The titles keep ASCII
// parentheses in "(%)" and full-width ones in "（回）".
constexpr std::array<std::string_view, kTrailingDigitColumn - kAppearanceCountColumn> kStatisticTitles = {
    "出現回数",       "出現率(%)",
    "周期",           "連続回数",
    "連続率(%)",      "オール（回）",
    "オール率(%)",    "トリプル（回）",
    "トリプル率(%)",  "ダブル（回）",
    "ダブル率(%)",    "シングル（回）",
    "シングル率(%)",  "最後に出現した開催回",
    "移行数字ベスト3"};

constexpr std::array<std::string_view, kPositionCount> kDigitTitles = {"数字（千）", "数字（百）",
                                                                       "数字（十）", "数字（一）"};

} // namespace

int PositionNameIndex(Game game, int position)
{
    // Counted back from the ones place: position 0 of three gives 4 - 3 + 0 = 1, 百, while position
    // 0 of four gives 0, 千.
    return kPositionCount - StatisticsPositionCount(game) + position;
}

StatisticsTitles StatisticsTitlesOf(int position, Game game)
{
    StatisticsTitles titles;
    titles[kDigitColumn] =
        SjisText{Sjis(kDigitTitles[static_cast<std::size_t>(PositionNameIndex(game, position))])};
    for (std::size_t i = 0; i < kStatisticTitles.size(); ++i) {
        // Title 0 goes to column 1 and title 14 to column 15. A column added to the enum without a
        // title here would get an empty heading, not a compile error.
        titles[kAppearanceCountColumn + i] = SjisText{Sjis(kStatisticTitles[i])};
    }
    titles[kTrailingDigitColumn] = titles[kDigitColumn];
    return titles;
}

} // namespace kestrun
