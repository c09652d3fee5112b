#include <gtest/gtest.h>
#include <string>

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
    record.lines.Append(PatternFromValue(1234));
    const auto checked = CheckPurchase(record);
    if (GetParam().refusal.empty()) {
        EXPECT_TRUE(checked) << SjisToUtf8(checked.error().bytes).value_or("");
    } else {
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.error().bytes, Sjis(GetParam().refusal));
    }
}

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

TEST(CheckPurchaseTest, WantsLines)
{
    LedgerRecord record;
    record.firstDraw = 7000;
    ASSERT_FALSE(CheckPurchase(record));
    EXPECT_EQ(CheckPurchase(record).error().bytes, Sjis("パターンを作成してください。"));
}

} // namespace
} // namespace kestrun
