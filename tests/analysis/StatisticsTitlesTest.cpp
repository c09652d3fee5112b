/*
 * Checks the column titles of the statistics lists, decoded from Shift-JIS to UTF-8 so they can be
 * compared with the literals here. One test covers a whole title row; the others vary the position
 * and the game, which change the digit titles at both ends of the row.
 */
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "analysis/StatisticsTitles.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

// Bytes that do not decode become a marker that matches no expected title, so they show up as an
// ordinary mismatch.
std::string Utf8(const SjisText& text)
{
    return SjisToUtf8(text.bytes).value_or("<not Shift-JIS>");
}

TEST(StatisticsTitlesTest, ThousandsListTitlesEveryColumn)
{
    const StatisticsTitles titles = StatisticsTitlesOf(0);
    const std::string_view expected[] = {
        "数字（千）",      "出現回数",     "出現率(%)",      "周期",           "連続回数",
        "連続率(%)",       "オール（回）", "オール率(%)",    "トリプル（回）", "トリプル率(%)",
        "ダブル（回）",    "ダブル率(%)",  "シングル（回）", "シングル率(%)",  "最後に出現した開催回",
        "移行数字ベスト3", "数字（千）"};
    // Stops the test on a differing count, since the loop below indexes expected by the size of
    // titles.
    ASSERT_EQ(titles.size(), std::size(expected));
    for (std::size_t column = 0; column < titles.size(); ++column) {
        EXPECT_EQ(Utf8(titles[column]), expected[column]) << column;
    }
}

TEST(StatisticsTitlesTest, DigitColumnsNameTheListsPosition)
{
    const std::string_view digitTitles[] = {"数字（千）", "数字（百）", "数字（十）", "数字（一）"};
    for (int position = 0; position < kPositionCount; ++position) {
        const StatisticsTitles titles = StatisticsTitlesOf(position);
        const std::string_view expected = digitTitles[position];
        EXPECT_EQ(Utf8(titles[kDigitColumn]), expected);
        EXPECT_EQ(Utf8(titles[kTrailingDigitColumn]), expected);
        EXPECT_EQ(Utf8(titles[kCycleColumn]), "周期");
    }
}

// A three-digit number has no thousands, so position 0 is the hundreds here, while the same
// position is titled thousands when no game is passed.
TEST(StatisticsTitlesTest, Numbers3ListsStartAtTheHundreds)
{
    const std::string_view digitTitles[] = {"数字（百）", "数字（十）", "数字（一）"};
    for (int position = 0; position < 3; ++position) {
        const StatisticsTitles titles = StatisticsTitlesOf(position, Game::Numbers3);
        EXPECT_EQ(Utf8(titles[kDigitColumn]), digitTitles[position]);
        EXPECT_EQ(Utf8(titles[kTrailingDigitColumn]), digitTitles[position]);
    }
}

} // namespace
} // namespace kestrun
