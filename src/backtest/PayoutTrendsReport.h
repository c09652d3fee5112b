#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "backtest/PayoutTrends.h"
#include "core/text/TypedText.h"

namespace kestrun {

// What the table can and cannot tell, under it in the window and on the
// command line.
inline constexpr std::string_view kPayoutTrendsNote =
    "どの数字も当せんする確率は同じです。数字の選び方で変わるのは当せん金の期待値だけで、"
    "当せんする確率は変わりません（当せん金はその数字を買った人で分けるので、買う人の少ない数字ほど"
    "1口の当せん金が多くなります）。";

inline constexpr std::array<std::string_view, 5> kPayoutTrendColumns{
    "種類", "口数", "回収率", "偶然の範囲（毎回1口）", "すべての数字との差"};

using PayoutTrendCells = std::array<Utf8Text, kPayoutTrendColumns.size()>;

// A row per kind, "すべての数字" first: "49.4%", "21.0%〜83.2%", "+1.7"
// (points above the return of all lines).
std::vector<PayoutTrendCells> PayoutTrendRows(const PayoutTrendTable& table);

// "ナンバーズ4 第100回〜第7054回"
Utf8Text PayoutRangeText(const PayoutTrends& trends);

// "賞金の分かる6,955回で計算（賞金の分からない0回は除きました）"
Utf8Text CountedDrawsText(const PayoutTrendTable& table);

// Every table under its play type, its columns lined up, then the note.
Utf8Text PayoutTrendsText(const PayoutTrends& trends);

} // namespace kestrun
