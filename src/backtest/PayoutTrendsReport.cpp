/*
 * Turns computed payout tables into text: a row of cells per kind for a table view, and one report
 * holding every table. Each row is compared with the first row of its own table, which must
 * therefore be the one for all numbers. The report builds its columns from those same cells, so
 * both outputs show equal figures.
 */
#include "backtest/PayoutTrendsReport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "backtest/ChanceBand.h"
#include "core/DecimalText.h"
#include "core/text/ColumnText.h"
#include "core/text/Format.h"

namespace kestrun {

namespace {

// The return in tenths of a percent, rounded as the rate's text is, so the
// difference reads off the rates shown.
std::int64_t RateTenths(double payout, std::int64_t cost)
{
    // Adding half the cost before the division rounds to the nearest tenth: 98.8 yen becomes 99,
    // and against a cost of 200 that is 99100 / 200 = 495, or 49.5 %. The cost must not be zero.
    return (std::llround(payout) * 1000 + cost / 2) / cost;
}

std::string PointsAbove(const PayoutTrendRow& row, const PayoutTrendRow& all)
{
    if (row.cost <= 0) {
        return "-";
    }
    const std::int64_t tenths = RateTenths(row.payout, row.cost) - RateTenths(all.payout, all.cost);
    // The sign is written apart from the digits because -5 / 10 is 0 in integers and would lose
    // its minus; -5 tenths gives "-0.5", and no difference gives "0.0".
    const std::string sign = tenths > 0 ? "+" : tenths < 0 ? "-" : "";
    return sign + Format("%lld.%lld", static_cast<long long>(std::llabs(tenths) / 10),
                         static_cast<long long>(std::llabs(tenths) % 10));
}

PayoutTrendCells CellsOf(const PayoutTrendRow& row, const PayoutTrendRow& all)
{
    // The row of all numbers is recognised by its address, so `row` and `all` must refer into the
    // same vector; a copy would get a difference of "0.0" instead of an empty cell.
    return {row.name, Utf8Text{GroupedNumberText(static_cast<std::int64_t>(row.numbers))},
            Utf8Text{PercentText(row.payout, row.cost)},
            Utf8Text{row.cost > 0
                         ? PercentText(row.bandLow, row.cost) + "〜" + PercentText(row.bandHigh, row.cost)
                         : std::string("-")},
            Utf8Text{&row == &all ? std::string() : PointsAbove(row, all)}};
}

} // namespace

std::vector<PayoutTrendCells> PayoutTrendRows(const PayoutTrendTable& table)
{
    std::vector<PayoutTrendCells> rows;
    for (const PayoutTrendRow& row : table.rows) {
        // front() is reached only inside the loop, so a table without rows gives an empty list.
        rows.push_back(CellsOf(row, table.rows.front()));
    }
    return rows;
}

Utf8Text PayoutRangeText(const PayoutTrends& trends)
{
    return {GameName(trends.game).bytes + " 第" + trends.firstDrawNumber + "回〜第" + trends.lastDrawNumber +
            "回"};
}

Utf8Text CountedDrawsText(const PayoutTrendTable& table)
{
    return {"賞金の分かる" + GroupedNumberText(static_cast<std::int64_t>(table.draws)) +
            "回で計算（賞金の分からない" + GroupedNumberText(static_cast<std::int64_t>(table.unknownDraws)) +
            "回は除きました）"};
}

Utf8Text PayoutTrendsText(const PayoutTrends& trends)
{
    std::string text = "当せん金の傾向: " + PayoutRangeText(trends).bytes + "\n";
    for (const PayoutTrendTable& table : trends.tables) {
        std::vector<std::vector<Utf8Text>> rows(1);
        for (const std::string_view column : kPayoutTrendColumns) {
            rows.front().push_back(Utf8Text{std::string(column)});
        }
        for (const PayoutTrendCells& row : PayoutTrendRows(table)) {
            rows.emplace_back(row.begin(), row.end());
        }
        text += "\n" + PlayTypeLabel(table.playType).bytes + ": " + CountedDrawsText(table).bytes + "\n" +
                ColumnText(rows);
    }
    text += "\n回収率: その種類の買い目をすべて同じだけ買ったときの、払った額に対する当せん金の割合。\n"
            "偶然の範囲: その種類から毎回1口を無作為に買った人の回収率が、100人中95人まで入る範囲。\n" +
            std::string(kPayoutTrendsNote) + "\n";
    return {text};
}

} // namespace kestrun
