/*
 * Checks the payout trends, which give for groups of lines the average a line returned over a
 * range of draws and the band that chance alone would produce. Draw lists are turned into a
 * History by HistoryOf, or read from the bundled table by BundledHistory, then passed through
 * Trends, and the figures are looked up with TableOf and RowNamed. Expected values come from hand
 * counts, from JudgedPayout, which judges the lines one by one, and from a binomial law for the
 * band. Rows are found by their displayed names, so renaming a group breaks these lookups.
 * SmallHistory is shared by several tests, whose hand counts depend on its prizes.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "TestData.h"
#include "backtest/ChanceBand.h"
#include "backtest/PayoutGroups.h"
#include "backtest/PayoutTrends.h"
#include "backtest/PayoutTrendsReport.h"
#include "backtest/RandomLines.h"
#include "core/Judging.h"
#include "core/file/FileAccess.h"
#include "database/HistoryTable.h"

namespace kestrun {

namespace {

// An upper end that no draw number exceeds, so Range(0, kAll) takes in the whole history.
constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();

// Two kinds of absence are kept apart: no prizes at all means that the draw has no stored details,
// while an empty category inside them means that this one prize is not known.
struct Draw {
    std::string winning;
    std::optional<PerCategory<std::optional<std::int64_t>>> prizes; // nothing: no details stored
};

// The draws and their prizes, tied together by the draw number as text.
struct History {
    CNumbersDataBase database;
    DrawDetailsStore details;
};

// Numbers the draws from 1 in list order. Details are created only for draws that have prizes, so
// the others stay without an entry in the store.
History HistoryOf(const std::vector<Draw>& draws, Game game = Game::Numbers4)
{
    History history;
    history.database.m_game = game;
    for (std::size_t k = 0; k < draws.size(); ++k) {
        const std::string drawNumber = std::to_string(k + 1);
        history.database.m_drawNumbers.push_back(drawNumber);
        history.database.m_winningNumbers.push_back(draws[k].winning);
        if (draws[k].prizes) {
            history.details.At(drawNumber).prizes = *draws[k].prizes;
        }
    }
    return history;
}

// Without a play type the request covers all those of the game, as the test over both games
// confirms. The seed matters for the bands, and its default keeps them the same from run to run.
PayoutTrendRequest Range(std::int64_t first, std::int64_t last, std::optional<PlayType> playType = {},
                         std::uint64_t seed = kPayoutSeed)
{
    return {
        .firstDraw = first, .lastDraw = last, .playType = playType, .players = kPayoutPlayers, .seed = seed};
}

// A refused request is reported as a failure and an empty result is returned, so the test goes on
// without reading a value that is not there.
PayoutTrends Trends(const History& history, const PayoutTrendRequest& request = Range(0, kAll))
{
    auto trends = ComputePayoutTrends(history.database, history.details, request);
    EXPECT_TRUE(trends.has_value());
    return trends.value_or(PayoutTrends{});
}

// Returns a copy, so callers may pass the temporary result of Trends and still keep the table.
PayoutTrendTable TableOf(const PayoutTrends& trends, PlayType playType)
{
    for (const PayoutTrendTable& table : trends.tables) {
        if (table.playType == playType) {
            return table;
        }
    }
    ADD_FAILURE() << "no table";
    return {};
}

// The reference points into the table passed in, so that table has to outlive it. The tests
// therefore keep the table in a variable first.
const PayoutTrendRow& RowNamed(const PayoutTrendTable& table, std::string_view name)
{
    for (const PayoutTrendRow& row : table.rows) {
        if (row.name.bytes == name) {
            return row;
        }
    }
    ADD_FAILURE() << "no row " << name;
    return table.rows.front();
}

// The same figure counted the long way: every purchasable line of the kind
// judged at every draw by the program's judging, its prizes summed and
// divided by the lines.
double JudgedPayout(const History& history, LineKind kind, const PayoutGroup& group)
{
    const DigitSpan span = kind.Digits();
    // Ten to the number of digits: 10,000 lines for ナンバーズ4, 1,000 for ナンバーズ3 and 100 for mini.
    const std::size_t values = static_cast<std::size_t>(std::pow(10, span.count));
    PatternList lines;
    for (std::size_t value = 0; value < values; ++value) {
        const NumberPattern line = PatternFromValue(static_cast<int>(value), span);
        // Straight and mini sell every number. Box and set leave out the numbers with all digits
        // the same, which must not enter the divisor either: 9,990 lines remain of 10,000.
        const bool purchasable = kind.playType == PlayType::Straight || kind.playType == PlayType::Mini ||
                                 ClassifyNumber(line, span) != UnboxableClass(kind.game);
        if (purchasable && group.holds(line)) {
            lines.Append(line);
        }
    }
    double payout = 0.0;
    for (std::size_t k = 0; k < history.database.m_winningNumbers.size(); ++k) {
        const DrawDetails* details = history.details.Find(history.database.m_drawNumbers[k]);
        const Judgement judgement =
            JudgeLines(lines, kind.game, kind.playType, history.database.m_winningNumbers[k]);
        for (std::size_t c = 0; c < CategoryCount(kind.game); ++c) {
            // The details are read only where a line has won, so a draw without stored details
            // must not be won by any line of the group. A category with no known prize adds
            // nothing.
            if (judgement.hitCounts[c] > 0) {
                payout += static_cast<double>(judgement.hitCounts[c] * details->prizes[c].value_or(0));
            }
        }
    }
    // The sum over all lines divided by their number is what a player buying one random line of
    // the group at each draw would receive on average.
    return payout / static_cast<double>(lines.Size());
}

// The mini prize comes last and is left empty for ナンバーズ4, which has no such category.
PerCategory<std::optional<std::int64_t>> Prizes(std::int64_t straight, std::int64_t box,
                                                std::int64_t setStraight, std::int64_t setBox,
                                                std::optional<std::int64_t> mini = {})
{
    return {straight, box, setStraight, setBox, mini};
}

// 1123 is a ダブル, 1234 a シングル, 0909 a ダブルダブル; 5555 sells no box
// and set and keeps no such prizes; draw 5 keeps no prizes at all.
std::vector<Draw> SmallHistory()
{
    return {{"1123", Prizes(900000, 40000, 450000, 20000)},
            {"1234", Prizes(800000, 20000, 410000, 10000)},
            {"0909", Prizes(700000, 60000, 380000, 30000)},
            {"5555", PerCategory<std::optional<std::int64_t>>{1000000, {}, {}, {}, {}}},
            {"7788", std::nullopt}};
}

TEST(PayoutTrendsTest, BoxByClassIsTheHandCount)
{
    const PayoutTrendTable box = TableOf(Trends(HistoryOf(SmallHistory())), PlayType::Box);
    // 5555 counts, paying no box line; draw 5's prizes are not known.
    EXPECT_EQ(box.draws, 4u);
    // Draw 5 is set aside and reported, not counted as a draw that paid nothing, which would lower
    // every rate.
    EXPECT_EQ(box.unknownDraws, 1u);
    // Each winning draw pays its box prize to every order of its digits: 12 orders for 1123, 24
    // for 1234 and 6 for 0909. Dividing by the size of the class gives the average, for ダブル
    // 480,000 / 4,320 = 111.1 yen. The class sizes 5,040, 4,320, 270 and 360 add up to the 9,990
    // box numbers.
    const std::vector<std::pair<std::string_view, double>> expected{
        {"すべての数字", (40000.0 * 12 + 20000.0 * 24 + 60000.0 * 6) / 9990},
        {"シングル", 20000.0 * 24 / 5040},
        {"ダブル", 40000.0 * 12 / 4320},
        {"ダブルダブル", 60000.0 * 6 / 270},
        {"トリプル", 0.0}};
    for (const auto& [name, payout] : expected) {
        EXPECT_NEAR(RowNamed(box, name).payout, payout, 1e-9) << name;
        // One line at 200 yen for each of the four draws with known prizes, the same for every
        // class.
        EXPECT_EQ(RowNamed(box, name).cost, 800) << name;
    }
    EXPECT_EQ(RowNamed(box, "ダブル").numbers, 4320u);
    // Only 1123 has the digits of a ダブル, so one draw out of the four was won by this class.
    EXPECT_EQ(RowNamed(box, "ダブル").winningDraws, 1u);
    // オール cannot be bought as box.
    EXPECT_EQ(box.rows.size(), 8u);
}

// Set pays the straight order its own prize: 1123 itself 450,000 yen, its
// eleven other orders 20,000 each.
TEST(PayoutTrendsTest, SetPaysTheStraightOrderItsOwnPrize)
{
    const PayoutTrendTable set = TableOf(Trends(HistoryOf(SmallHistory())), PlayType::Set);
    // The 12 orders of 1123 share 670,000 yen, about 155.1 yen for each of the 4,320 lines.
    EXPECT_NEAR(RowNamed(set, "ダブル").payout, (450000.0 + 11 * 20000.0) / 4320, 1e-9);
}

// Every row of every play type of both games against the judged count.
TEST(PayoutTrendsTest, EveryRowIsWhatJudgingEveryLineGives)
{
    const std::vector<std::pair<Game, std::vector<Draw>>> histories{
        {Game::Numbers4,
         {{"1123", Prizes(900000, 40000, 450000, 20000)},
          {"1234", Prizes(800000, 20000, 410000, 10000)},
          {"0909", Prizes(700000, 60000, 380000, 30000)},
          {"9012", Prizes(600000, 25000, 300000, 12000)}}},
        {Game::Numbers3,
         {{"123", Prizes(90000, 15000, 52000, 7500, 9000)},
          {"011", Prizes(80000, 30000, 55000, 12000, 8000)},
          {"789", Prizes(85000, 14000, 50000, 7000, 9500)},
          {"931", Prizes(70000, 12000, 41000, 6000, 7000)}}}};
    // All these draws have details and none repeats a single digit throughout, so JudgedPayout
    // finds prizes wherever a line wins.
    for (const auto& [game, draws] : histories) {
        const History history = HistoryOf(draws, game);
        const PayoutTrends trends = Trends(history);
        ASSERT_EQ(trends.tables.size(), PlayTypesOf(game).size());
        for (const PayoutTrendTable& table : trends.tables) {
            const LineKind kind{game, table.playType};
            const std::vector<PayoutGroup> groups = PayoutGroupsOf(kind);
            for (const PayoutTrendRow& row : table.rows) {
                // A table row carries only the name of its group. The rule deciding which lines
                // belong to it is in the PayoutGroup, so it is looked up by that name before the
                // lines are judged.
                const auto group = std::ranges::find(groups, row.name.bytes,
                                                     [](const PayoutGroup& g) { return g.name.bytes; });
                ASSERT_NE(group, groups.end());
                EXPECT_NEAR(row.payout, JudgedPayout(history, kind, *group), 1e-6)
                    << static_cast<int>(game) << " " << PlayTypeLabel(table.playType).bytes << " "
                    << row.name.bytes;
            }
        }
    }
}

TEST(PayoutTrendsTest, FeaturesReadTheDigitsOfTheLine)
{
    const DigitSpan n4 = GameDigits(Game::Numbers4);
    const DigitSpan mini = LineDigits(Game::Numbers3, PlayType::Mini);
    // The cases sit on the edges of the rules: 1231 still reads as a date and 1232 does not, nor
    // does 1200. For the other feature a 0 or 9 counts at either end, as in 9123 and 1200, but not
    // inside, as in 1201.
    const struct {
        int value;
        DigitSpan span;
        bool date;
        bool zeroOrNine;
    } cases[] = {{1201, n4, true, false}, {1231, n4, true, false}, {1232, n4, false, false},
                 {1200, n4, false, true}, {9123, n4, true, true},  {31, mini, true, false},
                 {19, mini, true, true},  {90, mini, false, true}};
    for (const auto& c : cases) {
        const NumberPattern line = PatternFromValue(c.value, c.span);
        EXPECT_EQ(LooksLikeDate(line, c.span), c.date) << c.value;
        EXPECT_EQ(ZeroOrNineAtEnd(line, c.span), c.zeroOrNine) << c.value;
    }
}

// Every draw a ミニ ダブル: one random line of the ten ダブル wins with the
// chance 1/10, so a player's payout is 1,000 yen times a binomial count of
// hits; the band is its 2.5 % and 97.5 % points.
TEST(PayoutTrendsTest, BandIsTheBinomialRangeOfOneLineEveryDraw)
{
    constexpr int kDraws = 200;
    // The last two digits of 511 are the mini number 11. The other prizes are zero because only
    // the mini table is requested.
    const std::vector<Draw> draws(kDraws, Draw{"511", Prizes(0, 0, 0, 0, 1000)});
    const PayoutTrendTable mini =
        TableOf(Trends(HistoryOf(draws, Game::Numbers3), Range(0, kAll, PlayType::Mini)), PlayType::Mini);
    const PayoutTrendRow& doubles = RowNamed(mini, "ダブル");
    ASSERT_EQ(doubles.numbers, 10u);
    // One line in ten wins 1,000 yen, an average of 100 yen a draw or 20,000 yen over the 200
    // draws.
    EXPECT_NEAR(doubles.payout, kDraws * 100.0, 1e-9);
    double cumulative = 0.0;
    int low = -1;
    int high = -1;
    for (int hits = 0; hits <= kDraws && high < 0; ++hits) {
        // The binomial chance of this many hits is built from logarithms, because 200 factorial is
        // too large for a double.
        cumulative +=
            std::exp(std::lgamma(kDraws + 1.0) - std::lgamma(hits + 1.0) - std::lgamma(kDraws - hits + 1.0) +
                     hits * std::log(0.1) + (kDraws - hits) * std::log(0.9));
        // Each limit is the first number of hits at which the cumulative chance reaches it. The
        // loop ends once the upper one is found, and the lower one is set by then because its
        // threshold is smaller.
        if (low < 0 && cumulative >= kBandLow) {
            low = hits;
        }
        if (cumulative >= kBandHigh) {
            high = hits;
        }
    }
    // The computed band may miss the exact point by one hit, which is worth 1,000 yen.
    EXPECT_NEAR(doubles.bandLow, low * 1000.0, 1000.0);
    EXPECT_NEAR(doubles.bandHigh, high * 1000.0, 1000.0);
}

TEST(PayoutTrendsTest, ASeedGivesTheSameBandsAndAnotherOthers)
{
    std::vector<Draw> draws;
    for (int k = 0; k < 300; ++k) {
        // The multiplication and remainder come before the addition, so the numbers run from 1000
        // to 9671 in steps of 29. They have four digits without padding, and no two are the same.
        draws.push_back({std::to_string(1000 + k * 29 % 9000), Prizes(900000, 40000, 450000, 20000)});
    }
    const History history = HistoryOf(draws);
    const auto bandsOf = [&history](std::uint64_t seed) {
        std::vector<std::pair<double, double>> bands;
        // The loop refers to a member of the temporary result, which keeps the whole result alive
        // until the loop ends.
        for (const PayoutTrendTable& table : Trends(history, Range(0, kAll, {}, seed)).tables) {
            for (const PayoutTrendRow& row : table.rows) {
                bands.emplace_back(row.bandLow, row.bandHigh);
            }
        }
        return bands;
    };
    // Exact equality of floating-point values is intended: the same seed has to repeat the same
    // calculation to the last bit.
    EXPECT_EQ(bandsOf(7), bandsOf(7));
    EXPECT_NE(bandsOf(7), bandsOf(8));
}

TEST(PayoutTrendsTest, RefusesARangeWithoutDrawsAndAPlayTypeNotSold)
{
    const History history = HistoryOf(SmallHistory());
    // The history ends at draw 5, so draws 6 to 9 are a valid range with nothing stored in it.
    EXPECT_EQ(ComputePayoutTrends(history.database, history.details, Range(6, 9)).error().bytes,
              "指定した範囲に保存された回がありません。");
    // The history is a ナンバーズ4 one, and mini is sold only for ナンバーズ3.
    EXPECT_FALSE(ComputePayoutTrends(history.database, history.details, Range(0, kAll, PlayType::Mini)));
}

// Gives the stored ナンバーズ4 table the same form as the small histories. Draw numbers are kept as the
// table has them, so a range refers to the actual draws and not to positions in the list.
History BundledHistory(const std::string& path)
{
    const auto table = ReadHistoryTable(*ReadWholeFile(path), Game::Numbers4);
    History history;
    for (const HistoryRow& row : table->rows) {
        history.database.m_drawNumbers.push_back(row.drawNumber);
        history.database.m_winningNumbers.push_back(row.winningNumber);
        history.details.At(row.drawNumber) = row.details;
    }
    return history;
}

// The box returns by class over draws 100–7054. Eight of those draws were
// of one digit four times, where a box line pays nothing: counted, トリプル
// returned 53.3 %; left out, as a table of known box prizes leaves them,
// 53.4 %.
TEST(PayoutTrendsTest, RealHistoryBoxReturnsByClass)
{
    const History history = BundledHistory(BundledHistoryPath());
    const PayoutTrendTable box = TableOf(Trends(history, Range(100, 7054, PlayType::Box)), PlayType::Box);
    // 7,054 − 100 + 1 draws: none is missing from the range and none has unknown prizes.
    EXPECT_EQ(box.draws, 6955u);
    const std::vector<std::pair<std::string_view, std::string>> expected{{"すべての数字", "47.7%"},
                                                                         {"シングル", "46.5%"},
                                                                         {"ダブル", "49.4%"},
                                                                         {"ダブルダブル", "36.5%"},
                                                                         {"トリプル", "53.3%"}};
    for (const auto& [name, rate] : expected) {
        const PayoutTrendRow& row = RowNamed(box, name);
        EXPECT_EQ(PercentText(row.payout, row.cost), rate) << name;
    }
    constexpr std::int64_t kRepeatedDigitDraws = 8;
    const PayoutTrendRow& triple = RowNamed(box, "トリプル");
    // Leaving out the eight draws lowers only the cost, by 8 × 200 = 1,600 yen, since they added
    // nothing to the payout. That is enough to move the rate by a tenth of a percent.
    EXPECT_EQ(PercentText(triple.payout, triple.cost - kRepeatedDigitDraws * kLinePrice), "53.4%");
}

TEST(PayoutTrendsTest, TextListsEveryRowUnderItsPlayType)
{
    // Draws 1 to 4 leave out the one with unknown prizes, hence the 0回 in the heading.
    const Utf8Text text = PayoutTrendsText(Trends(HistoryOf(SmallHistory()), Range(1, 4, PlayType::Box)));
    // 5555 counts at 200 yen, paying nothing: 1,320,000 / 9,990 yen of 800.
    EXPECT_EQ(text.bytes.substr(0, text.bytes.find("日付")),
              "当せん金の傾向: ナンバーズ4 第1回〜第4回\n"
              "\n"
              "ボックス: 賞金の分かる4回で計算（賞金の分からない0回は除きました）\n"
              "種類                    口数  回収率  偶然の範囲（毎回1口）  すべての数字との差\n"
              "すべての数字           9,990   16.5%             0.0%〜0.0%\n"
              "シングル               5,040   11.9%             0.0%〜0.0%                -4.6\n"
              "ダブル                 4,320   13.9%             0.0%〜0.0%                -2.6\n"
              "ダブルダブル             270  166.6%             0.0%〜0.0%              +150.1\n"
              "トリプル                 360    0.0%             0.0%〜0.0%               -16.5\n");
    // The note is looked for in the whole text, as it is not in the part compared above.
    EXPECT_NE(text.bytes.find(kPayoutTrendsNote), std::string::npos);
}

} // namespace

} // namespace kestrun
