#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "backtest/BackTest.h"
#include "core/YenText.h"
#include "core/text/TypedText.h"

namespace kestrun {

struct BackTestTotals {
    std::size_t played = 0;
    std::size_t skipped = 0;
    std::size_t lines = 0;
    std::int64_t cost = 0;
    std::int64_t payout = 0;
    PerCategory<int> hits{};
    // The most played draws in a row that paid nothing; skipped draws
    // neither count nor end a run.
    std::size_t longestRunWithoutWin = 0;

    std::int64_t Balance() const { return payout - cost; }
};

BackTestTotals TotalsOf(const std::vector<DrawOutcome>& outcomes);

// The totals of the method and of the random baseline as lines of text
// ("\n" after each): cost, payout, balance, return rate, hits per
// category of the result's game, the longest run without a win, then the
// baseline's figures, its expected payout and the method's balance minus the
// baseline's.
SjisText TotalsText(const BackTestResult& result);

// One row per target draw in draw order under the header
// "draw,lines,straight_hits,box_hits,set_straight_hits,set_box_hits,cost,payout,balance",
// with "mini_hits" after "set_box_hits" in ナンバーズ3, "\n" after every line.
// All ASCII, it is one more Shift-JIS report for the windows' text output.
SjisText OutcomesCsv(const std::vector<DrawOutcome>& outcomes, Game game = Game::Numbers4);

} // namespace kestrun
