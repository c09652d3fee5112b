#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

#include "TestData.h"
#include "core/file/FileAccess.h"
#include "database/HistoryTable.h"
#include "ledger/LedgerExport.h"
#include "ledger/LedgerSettlement.h"
#include "ledger/LedgerTotals.h"

namespace kestrun {
namespace {

// Draw 100 with every prize known, 101 with the straight prize unknown and
// nobody paid for box, 102 without any details; 103 is not drawn yet.
struct SmallHistory {
    SmallHistory()
    {
        history.m_drawNumbers = {"100", "101", "102"};
        history.m_winningNumbers = {"1234", "5678", "0000"};
        DrawDetails& first = details.At("100");
        first.date = "2024-03-29";
        first.prizes = {900000, 37500, 470000, 18700};
        DrawDetails& second = details.At("101");
        second.date = "2024-04-01";
        second.prizes = {std::nullopt, 0, 450000, 22500};
    }

    CNumbersDataBase history;
    DrawDetailsStore details;
};

LedgerRecord Purchase(std::int64_t id, int firstDraw, int drawCount, int units, PlayType playType,
                      std::vector<int> numbers)
{
    LedgerRecord record;
    record.id = id;
    record.firstDraw = firstDraw;
    record.drawCount = drawCount;
    record.units = units;
    record.playType = playType;
    for (const int number : numbers) {
        record.lines.Append(PatternFromValue(number));
    }
    return record;
}

DrawSettlement Row(std::int64_t id, int draw, const char* date, PlayType playType, std::size_t lines,
                   int units, PerCategory<int> hits, std::int64_t payout, DrawStatus status)
{
    return {id,   draw,   date,  playType, lines, units, static_cast<std::int64_t>(lines) * units * 200,
            hits, payout, status};
}

TEST(LedgerSettlementTest, EachDrawIsJudgedWithItsOwnPrizesAndUnits)
{
    const SmallHistory small;
    const std::vector<LedgerRecord> records{
        // Straight, two units: 900,000 × 2.
        Purchase(1, 100, 1, 2, PlayType::Straight, {1234, 4321}),
        // Box: the exact number and another order both win box.
        Purchase(2, 100, 1, 1, PlayType::Box, {4321, 1234, 1111}),
        // Set: the exact number wins set-straight, another order set-box.
        Purchase(3, 100, 1, 1, PlayType::Set, {1234, 4312}),
        // Three draws from 101: a straight win of unknown prize, a draw
        // without details and no win, a draw not yet held.
        Purchase(4, 101, 3, 1, PlayType::Straight, {5678}),
        // A box win where nobody was paid: 0円 and settled.
        Purchase(5, 101, 1, 3, PlayType::Box, {8765}),
    };
    const std::vector<DrawSettlement> expected{
        Row(1, 100, "2024-03-29", PlayType::Straight, 2, 2, {1, 0, 0, 0}, 1800000, DrawStatus::Settled),
        Row(2, 100, "2024-03-29", PlayType::Box, 3, 1, {0, 2, 0, 0}, 75000, DrawStatus::Settled),
        Row(3, 100, "2024-03-29", PlayType::Set, 2, 1, {0, 0, 1, 1}, 488700, DrawStatus::Settled),
        Row(4, 101, "2024-04-01", PlayType::Straight, 1, 1, {1, 0, 0, 0}, 0, DrawStatus::PrizeUnknown),
        Row(4, 102, "", PlayType::Straight, 1, 1, {0, 0, 0, 0}, 0, DrawStatus::Settled),
        Row(4, 103, "", PlayType::Straight, 1, 1, {0, 0, 0, 0}, 0, DrawStatus::Pending),
        Row(5, 101, "2024-04-01", PlayType::Box, 1, 3, {0, 1, 0, 0}, 0, DrawStatus::Settled),
    };
    std::vector<DrawSettlement> settled = SettleLedger(records, small.history, small.details);
    for (DrawSettlement& row : settled) {
        row.randomPayout = 0.0; // its own test below
    }
    EXPECT_EQ(settled, expected);
}

// Random lines of the same count: straight wins 1 in 10,000; box wins the
// 24 orders of 1234 among the 9,990 numbers a box ticket can be bought for.
TEST(LedgerSettlementTest, RandomLinesPayTheirExpectationAtTheKnownPrizes)
{
    const SmallHistory small;
    const std::vector<LedgerRecord> records{
        Purchase(1, 100, 2, 2, PlayType::Straight, {1, 2}),
        Purchase(2, 100, 1, 1, PlayType::Box, {1, 2, 3}),
    };
    const std::vector<DrawSettlement> settled = SettleLedger(records, small.history, small.details);
    ASSERT_EQ(settled.size(), 3u);
    EXPECT_DOUBLE_EQ(settled[0].randomPayout, 900000.0 / 10000 * 2 * 2);
    // Draw 101's straight prize is unknown: nothing is expected of it.
    EXPECT_DOUBLE_EQ(settled[1].randomPayout, 0.0);
    EXPECT_NEAR(settled[2].randomPayout, 37500.0 * 24 / 9990 * 3, 1e-9);
}

// The balance after each draw held, over every record that bought it.
TEST(LedgerSettlementTest, RunningBalancesAddUpTheSettledDraws)
{
    const SmallHistory small;
    const std::vector<LedgerRecord> records{
        Purchase(1, 100, 3, 1, PlayType::Straight, {1234}),
        Purchase(2, 101, 1, 1, PlayType::Straight, {5678}),
        Purchase(3, 100, 1, 1, PlayType::Straight, {9999}),
    };
    const std::vector<BalancePoint> points =
        RunningBalances(SettleLedger(records, small.history, small.details));
    // Draw 100: two lines cost 400 and 1234 won 900,000. At 101 the first
    // record lost 200 and the second, won at an unknown prize, stays out; at
    // 102 the first record lost 200 more; 103 is not held.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], (BalancePoint{100, 899600, 90.0 * 2 - 400}));
    EXPECT_EQ(points[1].drawNumber, 101);
    EXPECT_EQ(points[1].balance, 899400);
    EXPECT_EQ(points[2].drawNumber, 102);
    EXPECT_EQ(points[2].balance, 899200);
}

// A purchase for a draw not yet held settles once the history has it.
TEST(LedgerSettlementTest, ADrawArrivingLaterSettlesThePurchase)
{
    SmallHistory small;
    const std::vector<LedgerRecord> records{Purchase(1, 103, 1, 1, PlayType::Box, {9871})};
    EXPECT_EQ(SettleLedger(records, small.history, small.details).front().status, DrawStatus::Pending);
    small.history.m_drawNumbers.push_back("103");
    small.history.m_winningNumbers.push_back("1789");
    DrawDetails& arrived = small.details.At("103");
    arrived.date = "2024-04-03";
    arrived.prizes = {1000000, 40000, 520000, 20000};
    const DrawSettlement settled = SettleLedger(records, small.history, small.details).front();
    EXPECT_EQ(settled.status, DrawStatus::Settled);
    EXPECT_EQ(settled.payout, 40000);
    EXPECT_EQ(settled.date, "2024-04-03");
}

// The real history of ナンバーズ3 (data/numbers3-history.csv): draw 1976
// (555) has no prizes; 7000 is 649, 7001 633 and 7002 159, their prizes
// straight, box, set-straight, set-box and ミニ as the operator paid them.
// Beside it a ナンバーズ4 history whose draw 7000 is 6490: the same digits
// as a ナンバーズ3 line 649 in a NumberPattern.
struct TwoGames {
    TwoGames()
    {
        const auto bytes = ReadWholeFile(BundledNumbers3HistoryPath());
        const auto table = bytes ? ReadHistoryTable(*bytes, Game::Numbers3)
                                 : std::unexpected(SjisMessage{"no bundled history"});
        EXPECT_TRUE(table && table->unreadable.empty());
        numbers3.m_game = Game::Numbers3;
        for (const HistoryRow& row : table ? table->rows : std::vector<HistoryRow>{}) {
            numbers3.m_drawNumbers.push_back(row.drawNumber);
            numbers3.m_winningNumbers.push_back(row.winningNumber);
            numbers3Details.At(row.drawNumber) = row.details;
        }
        numbers4.m_drawNumbers = {"7000"};
        numbers4.m_winningNumbers = {"6490"};
        numbers4Details.At("7000") = {"2026-06-08", {1000000, 40000, 520000, 20000}};
    }

    std::vector<GameHistory> Both() const
    {
        return {{numbers4, numbers4Details}, {numbers3, numbers3Details}};
    }

    CNumbersDataBase numbers4;
    DrawDetailsStore numbers4Details;
    CNumbersDataBase numbers3;
    DrawDetailsStore numbers3Details;
};

LedgerRecord Numbers3Purchase(std::int64_t id, int firstDraw, int drawCount, int units, PlayType playType,
                              std::vector<int> numbers)
{
    LedgerRecord record = Purchase(id, firstDraw, drawCount, units, playType, {});
    record.game = Game::Numbers3;
    for (const int number : numbers) {
        record.lines.Append(PatternFromValue(number, LineDigits(Game::Numbers3, playType)));
    }
    return record;
}

DrawSettlement Numbers3Row(std::int64_t id, int draw, const char* date, PlayType playType, std::size_t lines,
                           int units, PerCategory<int> hits, std::int64_t payout, DrawStatus status)
{
    DrawSettlement row = Row(id, draw, date, playType, lines, units, hits, payout, status);
    row.game = Game::Numbers3;
    return row;
}

// Each record is judged against its own game's draws with that game's
// prizes, ミニ among them: the ナンバーズ3 line 649 wins only in ナンバーズ3,
// the ナンバーズ4 line 6490 only in ナンバーズ4.
TEST(LedgerSettlementTest, ANumbers3RecordIsJudgedAgainstItsHistoryWithItsFivePrizes)
{
    const TwoGames games;
    const std::vector<LedgerRecord> records{
        // ミニ 49, 33 and 59, two units, for 7000 to 7002: one hit a draw.
        Numbers3Purchase(1, 7000, 3, 2, PlayType::Mini, {49, 33, 59}),
        // Box: 694 is 649 in another order; 363 is 633's double.
        Numbers3Purchase(2, 7000, 2, 1, PlayType::Box, {694, 363}),
        // Set: 649 wins set-straight, 946 set-box.
        Numbers3Purchase(3, 7000, 1, 1, PlayType::Set, {649, 946}),
        Purchase(4, 7000, 1, 1, PlayType::Straight, {6490}),
        // A straight win at a draw without prizes; a draw not held yet.
        Numbers3Purchase(5, 1976, 1, 1, PlayType::Straight, {555}),
        Numbers3Purchase(6, 7106, 1, 1, PlayType::Straight, {159}),
    };
    const std::vector<DrawSettlement> expected{
        Numbers3Row(1, 7000, "2026-06-08", PlayType::Mini, 3, 2, {0, 0, 0, 0, 1}, 18600, DrawStatus::Settled),
        Numbers3Row(1, 7001, "2026-06-09", PlayType::Mini, 3, 2, {0, 0, 0, 0, 1}, 23200, DrawStatus::Settled),
        Numbers3Row(1, 7002, "2026-06-10", PlayType::Mini, 3, 2, {0, 0, 0, 0, 1}, 7400, DrawStatus::Settled),
        Numbers3Row(2, 7000, "2026-06-08", PlayType::Box, 2, 1, {0, 1, 0, 0, 0}, 15500, DrawStatus::Settled),
        Numbers3Row(2, 7001, "2026-06-09", PlayType::Box, 2, 1, {0, 1, 0, 0, 0}, 38700, DrawStatus::Settled),
        Numbers3Row(3, 7000, "2026-06-08", PlayType::Set, 2, 1, {0, 0, 1, 1, 0}, 62100, DrawStatus::Settled),
        Row(4, 7000, "2026-06-08", PlayType::Straight, 1, 1, {1, 0, 0, 0}, 1000000, DrawStatus::Settled),
        Numbers3Row(5, 1976, "2006-12-14", PlayType::Straight, 1, 1, {1, 0, 0, 0, 0}, 0,
                    DrawStatus::PrizeUnknown),
        Numbers3Row(6, 7106, "", PlayType::Straight, 1, 1, {}, 0, DrawStatus::Pending),
    };
    std::vector<DrawSettlement> settled = SettleLedger(records, games.Both());
    for (DrawSettlement& row : settled) {
        row.randomPayout = 0.0; // its own test below
    }
    EXPECT_EQ(settled, expected);
    // Given one game's history, only that game's records are judged.
    const std::vector<DrawSettlement> numbers3Only =
        SettleLedger(records, games.numbers3, games.numbers3Details);
    EXPECT_EQ(numbers3Only.size(), expected.size() - 1);
    EXPECT_TRUE(std::ranges::none_of(numbers3Only,
                                     [](const DrawSettlement& row) { return row.game == Game::Numbers4; }));
}

// Random ナンバーズ3 lines: ミニ wins 1 in 100, straight 1 in 1,000; box
// wins the 6 orders of 649 among the 990 numbers a box ticket is sold for,
// and set wins one set-straight and five set-box.
TEST(LedgerSettlementTest, RandomNumbers3LinesPayTheirExpectationAtTheKnownPrizes)
{
    const TwoGames games;
    const std::vector<LedgerRecord> records{
        Numbers3Purchase(1, 7000, 1, 2, PlayType::Mini, {1, 2, 3}),
        Numbers3Purchase(2, 7000, 1, 1, PlayType::Straight, {1}),
        Numbers3Purchase(3, 7000, 1, 1, PlayType::Box, {1}),
        Numbers3Purchase(4, 7000, 1, 1, PlayType::Set, {1}),
        // 555 is a triple: nobody can buy it as box.
        Numbers3Purchase(5, 1976, 1, 1, PlayType::Box, {1}),
    };
    const std::vector<DrawSettlement> settled = SettleLedger(records, games.Both());
    ASSERT_EQ(settled.size(), 5u);
    EXPECT_NEAR(settled[0].randomPayout, 9300.0 / 100 * 3 * 2, 1e-9);
    EXPECT_NEAR(settled[1].randomPayout, 93300.0 / 1000, 1e-9);
    EXPECT_NEAR(settled[2].randomPayout, 15500.0 * 6 / 990, 1e-9);
    EXPECT_NEAR(settled[3].randomPayout, (54400.0 + 7700.0 * 5) / 990, 1e-9);
    EXPECT_DOUBLE_EQ(settled[4].randomPayout, 0.0);
}

TEST(LedgerExportTest, OneRowPerRecordAndDrawAfterTheHeader)
{
    const SmallHistory small;
    const std::vector<LedgerRecord> records{Purchase(7, 101, 3, 2, PlayType::Set, {5678, 1})};
    EXPECT_EQ(
        LedgerCsv(SettleLedger(records, small.history, small.details)),
        Utf8Text{
            "\xEF\xBB\xBF"
            "id,draw_no,draw_date,play_type,lines,units,cost,payout,straight_hits,box_hits,set_straight_hits,"
            "set_box_hits,status,game,mini_hits\r\n"
            "7,101,2024-04-01,set,2,2,800,900000,0,0,1,0,settled,numbers4,\r\n"
            "7,102,,set,2,2,800,0,0,0,0,0,settled,numbers4,\r\n"
            "7,103,,set,2,2,800,0,0,0,0,0,pending,numbers4,\r\n"});
}

// A ナンバーズ3 row says its game and its ミニ hits; a ナンバーズ4 row leaves
// the ミニ field empty.
TEST(LedgerExportTest, EachRowSaysItsGameAndTheMiniHits)
{
    const TwoGames games;
    const std::vector<LedgerRecord> records{
        Numbers3Purchase(1, 7000, 1, 2, PlayType::Mini, {49, 33}),
        Purchase(2, 7000, 1, 1, PlayType::Box, {4690}),
    };
    EXPECT_EQ(
        LedgerCsv(SettleLedger(records, games.Both())).bytes,
        "\xEF\xBB\xBF"
        "id,draw_no,draw_date,play_type,lines,units,cost,payout,straight_hits,box_hits,set_straight_hits,"
        "set_box_hits,status,game,mini_hits\r\n"
        "1,7000,2026-06-08,mini,2,2,800,18600,0,0,0,0,settled,numbers3,1\r\n"
        "2,7000,2026-06-08,box,1,1,200,40000,0,1,0,0,settled,numbers4,\r\n");
}

// Records bought for 101, 103 (not drawn yet) and 100, in that order: the
// table's running balance goes by draw over the settled draws only, so its
// last value is the balance of the totals.
TEST(LedgerSettlementTest, TheRowsRunInDrawOrderAndTheirBalanceEndsAtTheTotals)
{
    const SmallHistory small;
    const std::vector<LedgerRecord> records{
        Purchase(1, 102, 1, 1, PlayType::Straight, {1111}),
        Purchase(2, 103, 1, 5, PlayType::Straight, {1234}),
        Purchase(3, 100, 1, 1, PlayType::Straight, {1234}),
        Purchase(4, 102, 1, 1, PlayType::Box, {9999}),
    };
    const auto settlements = SettleLedger(records, small.history, small.details);
    const std::vector<LedgerRow> rows = LedgerRowsInDrawOrder(settlements);
    std::vector<std::pair<std::int64_t, int>> order;
    std::vector<std::optional<std::int64_t>> balances;
    for (const LedgerRow& row : rows) {
        order.emplace_back(row.settlement.recordId, row.settlement.drawNumber);
        balances.push_back(row.balance);
    }
    EXPECT_EQ(order, (std::vector<std::pair<std::int64_t, int>>{{3, 100}, {1, 102}, {4, 102}, {2, 103}}));
    EXPECT_EQ(balances, (std::vector<std::optional<std::int64_t>>{899800, 899600, 899400, std::nullopt}));
    EXPECT_EQ(balances[2], TotalsOf(settlements).Balance());
}

} // namespace
} // namespace kestrun
