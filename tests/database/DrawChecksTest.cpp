/*
 * Runs the checks on texts typed in for a draw: the form of a winning number, the form of a draw
 * number, and whether two draw numbers mean the same draw. The three parameterised suites hand a
 * table of texts to one function apiece, so a further case is one more row. The last test covers
 * the search through a list of draws that compares by value and can leave one entry out.
 */
#include <gtest/gtest.h>

#include "core/text/Sjis.h"
#include "database/DrawChecks.h"

namespace kestrun {
namespace {

struct TextCase {
    std::string text;
    bool accepted;
};

class WinningNumberTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(WinningNumberTextTest, AcceptsExactlyFourAsciiDigits)
{
    EXPECT_EQ(IsWinningNumberText(GetParam().text), GetParam().accepted);
}

// The count is taken in bytes and nothing is trimmed. "12ab", "-123" and " 123" have the right
// length and fail on a character, while "123" and "12345" fail on length.
INSTANTIATE_TEST_SUITE_P(Texts, WinningNumberTextTest,
                         ::testing::Values(TextCase{"0812", true}, TextCase{"0000", true},
                                           TextCase{"9999", true}, TextCase{"123", false},
                                           TextCase{"12345", false}, TextCase{"12ab", false},
                                           TextCase{"-123", false}, TextCase{" 123", false},
                                           TextCase{"", false},
                                           // Two double-byte digits are four bytes too.
                                           TextCase{Sjis("１２"), false}));

class DrawNumberTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(DrawNumberTextTest, AcceptsOneOrMoreAsciiDigits)
{
    EXPECT_EQ(IsDrawNumberText(GetParam().text), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Texts, DrawNumberTextTest,
                         ::testing::Values(TextCase{"1030", true}, TextCase{"7", true},
                                           TextCase{"01030", true}, TextCase{"", false},
                                           TextCase{"10a", false}, TextCase{" 1030", false},
                                           TextCase{Sjis("１０３０"), false}));

struct SameDrawCase {
    std::string first;
    std::string second;
    bool same;
};

class SameDrawNumberTest : public ::testing::TestWithParam<SameDrawCase>
{
};

TEST_P(SameDrawNumberTest, ComparesByValue)
{
    // Asked in both orders, since the padded text may stand on either side.
    EXPECT_EQ(SameDrawNumber(GetParam().first, GetParam().second), GetParam().same);
    EXPECT_EQ(SameDrawNumber(GetParam().second, GetParam().first), GetParam().same);
}

// Leading zeros carry no value, trailing ones do: "01030" equals "1030", "1030" differs from
// "10300". "0" and "000" must stay equal, so dropping zeros may not turn one of them into
// something else.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SameDrawNumberTest,
    ::testing::Values(SameDrawCase{"1030", "1030", true}, SameDrawCase{"01030", "1030", true},
                      SameDrawCase{"1030", "1031", false}, SameDrawCase{"1030", "10300", false},
                      SameDrawCase{"0", "000", true},
                      // Beyond any integer type, still told apart.
                      SameDrawCase{"99999999999999999999999", "99999999999999999999998", false}));

TEST(FindSameDrawTest, FindsTheDrawByValueLeavingOutTheOneChanged)
{
    const std::vector<std::string> draws{"1029", "01030", "1032"};
    EXPECT_EQ(FindSameDraw(draws, "1030"), std::optional<std::size_t>{1});
    EXPECT_EQ(FindSameDraw(draws, "1031"), std::nullopt);
    // Index 1 holds "01030", the one match for 1030, so leaving it out finds nothing. The next
    // call leaves out the same entry and still gets 2 for "1032": the result counts positions in
    // the whole list, not in the list without that entry.
    EXPECT_EQ(FindSameDraw(draws, "1030", 1), std::nullopt);
    EXPECT_EQ(FindSameDraw(draws, "1032", 1), std::optional<std::size_t>{2});
}

} // namespace
} // namespace kestrun
