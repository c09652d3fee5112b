#include "backtest/BackTestReport.h"

#include <algorithm>
#include <cmath>

#include "core/DecimalText.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

// The totals are put together in UTF-8 and converted once; a label ends in
// ": ", as every label of the command line's and the window's texts does.
std::string Line(const std::string& label, const std::string& value)
{
    return label + value + "\n";
}

std::string YenLine(const std::string& label, std::int64_t yen)
{
    return Line(label, YenText(yen) + "円");
}

// The two sets on a line each: side by side they are wider than the
// window's totals, which would break inside a name.
// ナンバーズ3 adds ミニ on a line of its own.
std::string HitsLine(const PerCategory<int>& hits, Game game)
{
    std::string text =
        Format("ストレート: %d回　ボックス: %d回\nセット（ストレート）: %d回\nセット（ボックス）: %d回\n",
               hits[0], hits[1], hits[2], hits[3]);
    if (SellsPlayType(game, PlayType::Mini)) {
        text += Format("ミニ: %d回\n", hits[CategoryIndex(HitKind::Mini)]);
    }
    return text;
}

// The figures of one way of playing.
std::string FiguresText(const BackTestTotals& totals, Game game)
{
    return YenLine("購入金額: ", totals.cost) + YenLine("当選金額: ", totals.payout) +
           YenLine("収支: ", totals.Balance()) +
           Line("回収率: ", ReturnRateText(totals.payout, totals.cost) + "%") + HitsLine(totals.hits, game);
}

// The per-draw columns of the hits: ナンバーズ3 adds ミニ.
std::string HitColumns(Game game)
{
    return SellsPlayType(game, PlayType::Mini) ? ",mini_hits" : "";
}

std::string HitCells(const DrawOutcome& outcome, Game game)
{
    return SellsPlayType(game, PlayType::Mini) ? Format(",%d", outcome.hits[CategoryIndex(HitKind::Mini)])
                                               : std::string();
}

} // namespace

BackTestTotals TotalsOf(const std::vector<DrawOutcome>& outcomes)
{
    BackTestTotals totals;
    std::size_t run = 0;
    for (const DrawOutcome& outcome : outcomes) {
        if (outcome.skipped) {
            ++totals.skipped;
            continue;
        }
        ++totals.played;
        totals.lines += outcome.lines;
        totals.cost += outcome.cost;
        totals.payout += outcome.payout;
        for (std::size_t k = 0; k < totals.hits.size(); ++k) {
            totals.hits[k] += outcome.hits[k];
        }
        // Payouts of 0, 0, skipped, 0, 500 give a longest run of 3: the skip leaves `run` alone
        // and the win resets it.
        run = outcome.payout == 0 ? run + 1 : 0;
        totals.longestRunWithoutWin = std::max(totals.longestRunWithoutWin, run);
    }
    return totals;
}

SjisText TotalsText(const BackTestResult& result)
{
    const BackTestTotals method = TotalsOf(result.method);
    const BackTestTotals baseline = TotalsOf(result.baseline);
    const auto expected = static_cast<std::int64_t>(std::llround(result.baselineExpectedPayout));
    return {Sjis(Line("検証した回数: ", Format("%zu回（対象外 %zu回）", method.played, method.skipped)) +
                 FiguresText(method, result.game) +
                 Line("最長連続はずれ: ", Format("%zu回", method.longestRunWithoutWin)) +
                 Line("＜ランダム選択（同じ口数）＞", "") + FiguresText(baseline, result.game) +
                 YenLine("当選金額の期待値: ", expected) +
                 Line("期待回収率: ", ReturnRateText(expected, baseline.cost) + "%") +
                 YenLine("ランダム選択との差: ", method.Balance() - baseline.Balance()))};
}

SjisText OutcomesCsv(const std::vector<DrawOutcome>& outcomes, Game game)
{
    std::string csv = "draw,lines,straight_hits,box_hits,set_straight_hits,set_box_hits" + HitColumns(game) +
                      ",cost,payout,balance\n";
    for (const DrawOutcome& o : outcomes) {
        csv += Format("%s,%zu,%d,%d,%d,%d", o.drawNumber.c_str(), o.lines, o.hits[0], o.hits[1], o.hits[2],
                      o.hits[3]) +
               HitCells(o, game) +
               Format(",%lld,%lld,%lld\n", static_cast<long long>(o.cost), static_cast<long long>(o.payout),
                      static_cast<long long>(o.balance));
    }
    return {csv};
}

} // namespace kestrun
