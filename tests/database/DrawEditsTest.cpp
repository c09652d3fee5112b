/*
 * Checks the adds and changes of a draw typed in by hand, on a database held in memory. A table of
 * refused edits pins the message for each bad input, the order in which the checks run, and that a
 * refusal leaves both lists alone. Two further tests cover accepted edits: an add goes where its
 * number belongs, a change stays at its index.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "core/text/Sjis.h"
#include "database/DrawEdits.h"

namespace kestrun {
namespace {

// 1030, 1032 and 1035, as the management window keeps them.
CNumbersDataBase ThreeDraws()
{
    CNumbersDataBase database;
    // The gaps leave room for an add in the middle: 1031 belongs at index 1.
    database.m_drawNumbers = {"1030", "1032", "1035"};
    database.m_winningNumbers = {"0812", "1111", "2222"};
    return database;
}

struct RefusedEdit {
    std::optional<std::size_t> selected; // nullopt: an add
    std::string drawNumber;
    std::string winningNumber;
    // Written here in UTF-8 and converted to Shift-JIS for the comparison; the input texts are
    // passed on as they stand.
    std::string message;
};

class RefusedEditTest : public ::testing::TestWithParam<RefusedEdit>
{
};

TEST_P(RefusedEditTest, LeavesTheHistoryAsItWas)
{
    const RefusedEdit& edit = GetParam();
    CNumbersDataBase database = ThreeDraws();
    // An accepted edit gives an empty text, which matches none of the messages, so a missing
    // refusal fails the test. The parameter is generic to take the outcome of both functions.
    const auto refusal = [](const auto& outcome) { return outcome ? std::string() : outcome.error().bytes; };
    EXPECT_EQ(edit.selected
                  ? refusal(ChangeCheckedDraw(database, edit.selected, edit.drawNumber, edit.winningNumber))
                  : refusal(AddCheckedDraw(database, edit.drawNumber, edit.winningNumber)),
              Sjis(edit.message));
    EXPECT_EQ(database.m_drawNumbers, ThreeDraws().m_drawNumbers);
    EXPECT_EQ(database.m_winningNumbers, ThreeDraws().m_winningNumbers);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, RefusedEditTest,
    ::testing::Values(
        RefusedEdit{std::nullopt, "1031", "123", "数字が正しく入力されていません。"},
        RefusedEdit{std::nullopt, "1031", "12ab", "数字が正しく入力されていません。"},
        // Four bytes, but two double-byte digits.
        RefusedEdit{std::nullopt, "1031", Sjis("１２"), "数字が正しく入力されていません。"},
        // The winning number is checked first.
        RefusedEdit{std::nullopt, "", "12", "数字が正しく入力されていません。"},
        RefusedEdit{std::nullopt, "", "1234", "開催回を入力してください。"},
        RefusedEdit{std::nullopt, "10 31", "1234", "数字が正しく入力されていません。"},
        // Draws outside the one range the program takes anywhere.
        RefusedEdit{std::nullopt, "0", "1234", "開催回は1から999999999までの数を入力してください。"},
        RefusedEdit{0, "1000000000", "1234", "開催回は1から999999999までの数を入力してください。"},
        RefusedEdit{std::nullopt, "01032", "1234", "開催回が重複しています。"},
        RefusedEdit{std::nullopt, "1032", "1234", "開催回が重複しています。"},
        // The selection is checked before the texts.
        RefusedEdit{3, "1031", "12", "更新するデータを選択してください。"},
        RefusedEdit{0, "1031", "12", "数字が正しく入力されていません。"},
        RefusedEdit{0, "01035", "1234", "開催回が重複しています。"}));

TEST(DrawEditsTest, AddsInOrderOfValue)
{
    CNumbersDataBase database = ThreeDraws();
    // The outcome of an add is the index at which the draw was put.
    EXPECT_EQ(AddCheckedDraw(database, "1031", "4444"), 1U);
    EXPECT_EQ(database.m_drawNumbers, (std::vector<std::string>{"1030", "1031", "1032", "1035"}));
    EXPECT_EQ(database.m_winningNumbers[1], "4444");
}

TEST(DrawEditsTest, ChangesInPlaceAndMayKeepItsOwnNumber)
{
    CNumbersDataBase database = ThreeDraws();
    // Draw 1032 is already at index 1, but a draw is no duplicate of itself.
    ASSERT_TRUE(ChangeCheckedDraw(database, 1, "1032", "9999"));
    // 1040 is now the largest number and still stays at index 0.
    ASSERT_TRUE(ChangeCheckedDraw(database, 0, "1040", "5555"));
    // The order is not re-established.
    EXPECT_EQ(database.m_drawNumbers, (std::vector<std::string>{"1040", "1032", "1035"}));
    EXPECT_EQ(database.m_winningNumbers, (std::vector<std::string>{"5555", "9999", "2222"}));
}

} // namespace
} // namespace kestrun
