/*
 * Checks the limits a purchase must keep and the text form of its lines, all in memory without a
 * ledger file. Purchases go through CheckPurchase, which accepts them or gives the message for the
 * user in Shift_JIS, so expected texts are converted from UTF-8 before they are compared. Line
 * texts are written and parsed with the same digit span, which has to match on both sides for the
 * patterns to come back equal.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/text/Sjis.h"
#include "ledger/LedgerRecord.h"

namespace kestrun {
namespace {

struct PurchaseCase {
    int firstDraw;
    int drawCount;
    int units;
    std::string refusal; // UTF-8; empty when accepted
};

class CheckPurchaseTest : public ::testing::TestWithParam<PurchaseCase>
{
};

TEST_P(CheckPurchaseTest, HoldsEveryDrawBoughtWithinTheRange)
{
    LedgerRecord record;
    record.firstDraw = GetParam().firstDraw;
    record.drawCount = GetParam().drawCount;
    record.units = GetParam().units;
    // One valid line, so a refusal can only come from the draw, the draw count or the units.
    record.lines.Append(PatternFromValue(1234));
    const auto checked = CheckPurchase(record);
    if (GetParam().refusal.empty()) {
        // The streamed part is evaluated only when the expectation fails, so error() is not called
        // on an accepted purchase.
        EXPECT_TRUE(checked) << SjisToUtf8(checked.error().bytes).value_or("");
    } else {
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.error().bytes, Sjis(GetParam().refusal));
    }
}

// The last draw is the first plus the count less one: 999,999,901 with 99 draws ends exactly at
// 999,999,999. From 2,147,483,600 the sum would pass the largest 32-bit int, and a wrapped
// negative result must not be taken as within range.
INSTANTIATE_TEST_SUITE_P(
    Limits, CheckPurchaseTest,
    ::testing::Values(
        PurchaseCase{1, 1, 1, ""}, PurchaseCase{999'999'901, 99, 99, ""}, PurchaseCase{999'999'999, 1, 1, ""},
        PurchaseCase{999'999'999, 2, 1, "開催回は1から999999999までの数を入力してください。"},
        PurchaseCase{2'147'483'600, 99, 1, "開催回は1から999999999までの数を入力してください。"},
        PurchaseCase{2'147'483'647, 99, 1, "開催回は1から999999999までの数を入力してください。"},
        PurchaseCase{0, 1, 1, "開催回を入力してください。"},
        PurchaseCase{-5, 1, 1, "開催回を入力してください。"},
        PurchaseCase{7000, 100, 1, "継続回数は1から99までの数を入力してください。"},
        PurchaseCase{7000, 0, 1, "継続回数は1から99までの数を入力してください。"},
        PurchaseCase{7000, 1, 100, "口数は1から99までの数を入力してください。"}));

// ミニ is sold in ナンバーズ3 only.
TEST(CheckPurchaseTest, WantsAPlayTypeTheGameSells)
{
    LedgerRecord record;
    record.firstDraw = 7000;
    record.playType = PlayType::Mini;
    record.lines.Append(PatternFromValue(49, LineDigits(Game::Numbers3, PlayType::Mini)));
    // The game is still the default, ナンバーズ4. Changing nothing else below shows that the game alone
    // decides.
    ASSERT_FALSE(CheckPurchase(record));
    EXPECT_EQ(CheckPurchase(record).error().bytes, Sjis("ナンバーズ4ではミニは申し込めません。"));
    record.game = Game::Numbers3;
    EXPECT_TRUE(CheckPurchase(record));
}

// Each line keeps the digits of its kind: four, three, or ミニ's two.
TEST(LinesFieldTest, WritesAndReadsTheDigitsOfTheLinesKind)
{
    struct Case {
        Game game;
        PlayType playType;
        std::vector<int> values;
        std::string field;
    };
    for (const Case& line : {Case{Game::Numbers4, PlayType::Box, {812, 9999}, "0812,9999"},
                             Case{Game::Numbers3, PlayType::Set, {19, 990}, "019,990"},
                             Case{Game::Numbers3, PlayType::Mini, {9, 49}, "09,49"}}) {
        SCOPED_TRACE(line.field);
        const DigitSpan span = LineDigits(line.game, line.playType);
        PatternList lines;
        for (const int value : line.values) {
            lines.Append(PatternFromValue(value, span));
        }
        EXPECT_EQ(LinesField(lines, span), line.field);
        EXPECT_EQ(ParseLinesField(line.field, span), lines);
        // One digit more makes the last number too long, as in "0812,99990", and the whole field
        // is refused rather than cut to fit.
        EXPECT_FALSE(ParseLinesField(line.field + "0", span));
    }
}

TEST(CheckPurchaseTest, WantsLines)
{
    LedgerRecord record;
    record.firstDraw = 7000;
    // The line list is left empty, which is refused even though the first draw is valid.
    ASSERT_FALSE(CheckPurchase(record));
    EXPECT_EQ(CheckPurchase(record).error().bytes, Sjis("パターンを作成してください。"));
}

} // namespace
} // namespace kestrun
