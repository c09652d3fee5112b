#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/MethodComparison.h"
#include "core/text/TypedText.h"

namespace kestrun {

// UTF-8, as the rows. The last p-value is against random lines of the way's
// mix of number classes.
inline constexpr std::array<std::string_view, 9> kComparisonColumns{
    "方法",   "購入金額",   "当選金額",
    "回収率", "期待回収率", "偶然の範囲",
    "p値",    "補正p値",    "p値（同じ種類の数字）"};

// The window's columns of a confirmed comparison: the name, then the return
// rates and p-values of each part.
inline constexpr std::array<std::string_view, 10> kConfirmedComparisonColumns{
    "方法",
    "回収率（選ぶ範囲）",
    "期待回収率（選ぶ範囲）",
    "p値（選ぶ範囲）",
    "補正p値（選ぶ範囲）",
    "p値（同じ種類の数字、選ぶ範囲）",
    "回収率（確かめる範囲）",
    "期待回収率（確かめる範囲）",
    "p値（確かめる範囲）",
    "p値（同じ種類の数字、確かめる範囲）"};

// The cells of one row of the comparison table, one per column.
using ComparisonRow = std::vector<Utf8Text>;

// The name of the expectation row, UTF-8.
inline constexpr std::string_view kExpectationRowName = "期待値（ランダム）";

// The columns the window shows for the comparison: kComparisonColumns, or
// kConfirmedComparisonColumns when it confirms.
std::vector<std::string_view> ComparisonColumns(const ComparisonResult& comparison);

// One row per way of playing, then the expectation row: the return rate
// random lines of all the ways' counts have on average at those draws.
// Without baselines the band and the p-values are "-". A confirmed
// comparison has the cells of kConfirmedComparisonColumns, the ways in their
// rank on the choosing part.
std::vector<ComparisonRow> ComparisonRows(const ComparisonResult& comparison);

// The sentence naming the best way once the p-values are adjusted for the
// ways compared (Holm): the lowest adjusted p-value among the ways the draws
// can tell, and whether it stands beyond chance, then, if it does, what is
// left of it against the class-matched players (BeyondUniformText); or that
// the draws are too few to tell. A confirmed comparison names the best of the
// choosing part and says whether it beat random lines in the confirming part,
// by its own p-value, and there too what is left of it against the
// class-matched players. Empty without baselines.
Utf8Text BestMethodText(const ComparisonResult& comparison);

// The rows under the column names, each column padded to its widest cell as
// a terminal shows it (a Japanese character takes two places), then what the
// adjusted p-value is and the best way's sentence; "\n" after each line. A
// confirmed comparison shows the table of each part under
// "選ぶ範囲: 第A回〜第B回" and "確かめる範囲: 第C回〜第D回" (without 補正p値 in the
// confirming part).
Utf8Text ComparisonText(const ComparisonResult& comparison);

// "method,cost,payout,return_rate,expected_rate,band_low_rate,band_high_rate,p_value,adjusted_p_value,
// class_matched_p_value"
// then one row per way of playing, rates in percent with one decimal and
// empty when not known; names with a comma or quote are quoted. A confirmed
// comparison adds the same figures per part, prefixed "choice_" (with its
// adjusted p-value) and "confirm_" (without), each with its
// class-matched p-value, after the first and last draw of
// each part.
Utf8Text ComparisonCsv(const ComparisonResult& comparison);

} // namespace kestrun
