#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TestData.h"
#include "analysis/ChanceMarks.h"
#include "analysis/DigitStatistics.h"
#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"
#include "database/HistoryTable.h"

namespace kestrun {
namespace {

CNumbersDataBase Analysed(const std::vector<std::string>& winningNumbers, Game game, std::size_t start = 0)
{
    CNumbersDataBase db;
    db.m_game = game;
    for (std::size_t k = 0; k < winningNumbers.size(); ++k) {
        db.m_drawNumbers.push_back(std::to_string(k + 1));
        db.m_winningNumbers.push_back(winningNumbers[k]);
    }
    ComputeDigitStatistics(db, start, [](int) {});
    return db;
}

// 7ddd with d = 0, 1, …, 9, 0, …, 9: 千の位 is always 7, the other positions
// count round the digits twice.
std::vector<std::string> SevenThenRoundDigits()
{
    std::vector<std::string> numbers;
    for (int k = 0; k < 20; ++k) {
        numbers.push_back("7" + std::string(3, static_cast<char>('0' + k % 10)));
    }
    return numbers;
}

// The other positions hold the digit of the cell as often as the class
// needs: C(o, m − 1) (1/10)^(m − 1) (9/10)^(o − m + 1) for the o other
// positions.
struct ExpectedCase {
    Game game;
    StatisticsColumn column;
    double expected;
};

TEST(ChanceMarksTest, FairDrawsExpectTheChanceOfEachRate)
{
    const ExpectedCase cases[] = {
        {Game::Numbers4, kAppearanceRateColumn, 10.0}, {Game::Numbers4, kAllRateColumn, 0.1},
        {Game::Numbers4, kTripleRateColumn, 2.7},      {Game::Numbers4, kDoubleRateColumn, 24.3},
        {Game::Numbers4, kSingleRateColumn, 72.9},     {Game::Numbers3, kAppearanceRateColumn, 10.0},
        {Game::Numbers3, kTripleRateColumn, 1.0},      {Game::Numbers3, kDoubleRateColumn, 18.0},
        {Game::Numbers3, kSingleRateColumn, 81.0},
    };
    for (const ExpectedCase& c : cases) {
        std::vector<std::string> numbers = SevenThenRoundDigits();
        if (c.game == Game::Numbers3) {
            for (std::string& number : numbers) {
                number.pop_back();
            }
        }
        const StatisticsMarks marks = ChanceMarksOf(Analysed(numbers, c.game));
        const RateMark* mark = marks.Find(c.column, 1, 3);
        ASSERT_NE(mark, nullptr) << c.column;
        EXPECT_NEAR(mark->expected, c.expected, 1e-9) << c.column;
    }
}

// A consecutive appearance needs a draw before it: 百の位 0 appears first
// and again at draw 11, after a 9, so only one of its two appearances can
// follow its own digit. Analysed from draw 11, the appearance rate still
// divides by all 20 draws, and fair draws give 10 % of the 10 analysed.
TEST(ChanceMarksTest, ExpectedRatesCountOnlyTheTrialsTheRateHad)
{
    const CNumbersDataBase whole = Analysed(SevenThenRoundDigits(), Game::Numbers4);
    EXPECT_NEAR(ChanceMarksOf(whole).Find(kConsecutiveRateColumn, 1, 0)->expected, 5.0, 1e-9);
    EXPECT_NEAR(ChanceMarksOf(whole).Find(kConsecutiveRateColumn, 1, 5)->expected, 10.0, 1e-9);
    const CNumbersDataBase later = Analysed(SevenThenRoundDigits(), Game::Numbers4, 10);
    EXPECT_NEAR(ChanceMarksOf(later).Find(kAppearanceRateColumn, 0, 7)->expected, 5.0, 1e-9);
}

// Worked by hand. 千の位 7 in all 20 draws: 2 × 0.1^20, the smallest of the
// 40 appearance p-values, times 40; 19 times after itself: 2 × 0.1^19 × 40.
// Its オール rate, 2 of 20 (7777 twice) at 0.1 %: 2 × P(X ≥ 2) = 3.7547e-4,
// the fourth smallest after the 7 of the other three positions (2 of 2,
// 2 × 10^-6 each), so times 37 = 0.01389. 千の位 0, 0 of 20, has 2 × 0.9^20
// = 0.243 and Holm takes it to 1.
TEST(ChanceMarksTest, MarksFollowTheExactBinomialAndHolmOverTheTable)
{
    const StatisticsMarks marks = ChanceMarksOf(Analysed(SevenThenRoundDigits(), Game::Numbers4));
    const RateMark& appearance = *marks.Find(kAppearanceRateColumn, 0, 7);
    EXPECT_TRUE(appearance.outside);
    EXPECT_NEAR(appearance.adjustedPValue, 8e-19, 8e-28);
    EXPECT_NEAR(appearance.rate, 100.0, 1e-9);
    EXPECT_NEAR(marks.Find(kConsecutiveRateColumn, 0, 7)->adjustedPValue, 8e-18, 8e-27);
    const RateMark& all = *marks.Find(kAllRateColumn, 0, 7);
    EXPECT_TRUE(all.outside);
    EXPECT_NEAR(all.adjustedPValue, 0.013892351015122846, 1e-12);
    const RateMark& never = *marks.Find(kAppearanceRateColumn, 0, 0);
    EXPECT_FALSE(never.outside);
    EXPECT_DOUBLE_EQ(never.adjustedPValue, 1.0);
    EXPECT_FALSE(marks.Find(kAppearanceRateColumn, 2, 4)->outside);
    EXPECT_EQ(marks.Find(kCycleColumn, 0, 7), nullptr);
    EXPECT_EQ(MarkNote(appearance).bytes, "偶然の範囲外、期待値 10.00%、補正p = 0.000");
    EXPECT_EQ(MarkNote(never).bytes, "期待値 10.00%、補正p = 1.00");
}

TEST(ChanceMarksTest, MarkTextFindsTheCellByTheRowsDigit)
{
    const CNumbersDataBase db = Analysed(SevenThenRoundDigits(), Game::Numbers4);
    const StatisticsMarks marks = ChanceMarksOf(db);
    EXPECT_EQ(MarkText(marks, kAppearanceRateColumn, 0, StatisticsRowOf(db, 0, 7)), SjisText{Sjis("範囲外")});
    EXPECT_EQ(MarkText(marks, kAppearanceRateColumn, 0, StatisticsRowOf(db, 0, 6)), SjisText{});
    EXPECT_EQ(MarkText(StatisticsMarks{}, kAppearanceRateColumn, 0, StatisticsRowOf(db, 0, 7)), SjisText{});
}

CNumbersDataBase RealHistory(const std::string& path, Game game, std::size_t lastDraw)
{
    const auto table = ReadHistoryTable(*ReadWholeFile(path), game);
    std::vector<std::string> numbers;
    for (const HistoryRow& row : table->rows) {
        if (numbers.size() < lastDraw) {
            numbers.push_back(row.winningNumber);
        }
    }
    return Analysed(numbers, game);
}

std::vector<std::string> Sentences(const StatisticsMarks& marks)
{
    std::vector<std::string> sentences;
    for (const SjisText& sentence : ChanceSummaryOf(marks)) {
        sentences.push_back(sentence.bytes);
    }
    return sentences;
}

// Over draws 1–7054 百の位 2 came 614 times, 3.6 standard deviations under
// 705.4; nothing else of ナンバーズ4 and nothing of ナンバーズ3 is beyond
// chance once the table is taken into account.
TEST(ChanceMarksTest, RealHistoriesMarkOnlyTheHundredsTwoOfNumbers4)
{
    const StatisticsMarks numbers4 = ChanceMarksOf(RealHistory(BundledHistoryPath(), Game::Numbers4, 7054));
    const std::vector<std::string> expected4 = {
        Sjis("出現率: 40件中1件が偶然の範囲外（百の位 2: 8.70%、補正p = 0.010）"),
        Sjis("連続率: 40件中0件が偶然の範囲外"),
        Sjis("オール率: 40件中0件が偶然の範囲外"),
        Sjis("トリプル率: 40件中0件が偶然の範囲外"),
        Sjis("ダブル率: 40件中0件が偶然の範囲外"),
        Sjis("シングル率: 40件中0件が偶然の範囲外"),
    };
    EXPECT_EQ(Sentences(numbers4), expected4);
    EXPECT_NEAR(numbers4.Find(kAppearanceRateColumn, 1, 2)->adjustedPValue, 40 * 0.00023764173824541022,
                1e-9);

    const StatisticsMarks numbers3 =
        ChanceMarksOf(RealHistory(BundledNumbers3HistoryPath(), Game::Numbers3, 7105));
    const std::vector<std::string> expected3 = {
        Sjis("出現率: 30件中0件が偶然の範囲外"),     Sjis("連続率: 30件中0件が偶然の範囲外"),
        Sjis("トリプル率: 30件中0件が偶然の範囲外"), Sjis("ダブル率: 30件中0件が偶然の範囲外"),
        Sjis("シングル率: 30件中0件が偶然の範囲外"),
    };
    EXPECT_EQ(Sentences(numbers3), expected3);
}

TEST(ChanceMarksTest, SeveralCellsOutsideAreListedInTheListsOrder)
{
    const std::vector<std::string> sentences =
        Sentences(ChanceMarksOf(Analysed(SevenThenRoundDigits(), Game::Numbers4)));
    EXPECT_EQ(sentences[0], Sjis("出現率: 40件中1件が偶然の範囲外（千の位 7: 100.00%、補正p = 0.000）"));
    EXPECT_EQ(sentences[2], Sjis("オール率: 40件中4件が偶然の範囲外（千の位 7: 10.00%、補正p = 0.01／"
                                 "百の位 7: 100.00%、補正p = 0.000／十の位 7: 100.00%、補正p = 0.000／"
                                 "一の位 7: 100.00%、補正p = 0.000）"));
}

} // namespace
} // namespace kestrun
