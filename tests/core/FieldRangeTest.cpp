/*
 * Checks the texts that tell the user which values a field takes: the range line alone, that line
 * added below a message, and the text shown for an extraction error with or without a field.
 */
#include <gtest/gtest.h>
#include <string>

#include "core/DrawNumber.h"
#include "core/Extraction.h"
#include "core/FieldRange.h"
#include "core/Judging.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

struct RangeLineCase {
    FieldRange field;
    std::string line;
};

class RangeLineTest : public testing::TestWithParam<RangeLineCase>
{
};

TEST_P(RangeLineTest, NamesTheFieldAndTheValuesItTakes)
{
    EXPECT_EQ(RangeLine(GetParam().field).bytes, GetParam().line);
}

// Ordinary bounds are grouped in thousands, also below zero, while winning numbers are padded with
// zeros to the digits of the game: 0000 for four, 000 for three.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeLineTest,
    testing::Values(RangeLineCase{{"口数", 1, 100}, "口数: 1〜100"},
                    RangeLineCase{DrawNumberField(), "開催回: 1〜999,999,999"},
                    RangeLineCase{WinningNumberField(Game::Numbers4), "当選番号: 0000〜9999"},
                    RangeLineCase{WinningNumberField(Game::Numbers3), "当選番号: 000〜999"},
                    RangeLineCase{{"左右の印刷位置", -2000, 2000}, "左右の印刷位置: -2,000〜2,000"}));

// The second line is UTF-8 throughout: Shift-JIS would bring the wave dash
// back as a full-width tilde.
TEST(FieldRangeTest, TheMessageKeepsItsTextAndGainsTheRangeLine)
{
    // The message goes in as Shift-JIS and comes out as UTF-8, with a line break before the range.
    EXPECT_EQ(
        NamingField({Sjis("数字が正しく入力されていません。")}, WinningNumberField(Game::Numbers4)).bytes,
        "数字が正しく入力されていません。\n当選番号: 0000〜9999");
    EXPECT_EQ(InvalidNumberFor({"乱数の種", 0, 9}).bytes,
              "入力された数値は正しくありません。\n乱数の種: 0〜9");
}

TEST(FieldRangeTest, AnErrorShowsItsFieldOnlyWhenItHasOne)
{
    EXPECT_EQ(ShownText(ExtractionErrorOf(ExtractionErrorCode::NoLines)).bytes,
              "パターンを作成してください。");
    // A count of 0 is below 1, so this error carries a field, whereas NoLines above has none.
    const auto refused = CheckExtractionCount(10, 0);
    ASSERT_FALSE(refused);
    EXPECT_EQ(ShownText(refused.error()).bytes, "入力された数値は正しくありません。\n口数: 1〜9");
}

} // namespace
} // namespace kestrun
