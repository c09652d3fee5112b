#pragma once

#include <array>
#include <vector>

#include "analysis/PlayerRates.h"
#include "core/text/TypedText.h"

namespace kestrun {

// A rate against chance: its exact binomial two-sided p-value, the same
// after Holm's adjustment over its table (a table of a hundred rates holds
// a few that look odd by chance alone), and whether that lies below
// kSignificance.
struct PlayerRateMark {
    double pValue = 1.0;
    double adjustedP = 1.0;
    bool outsideChance = false;

    friend bool operator==(const PlayerRateMark&, const PlayerRateMark&) = default;
};

// One mark per rate of the table, in its order.
std::vector<PlayerRateMark> MarkPlayerRates(const PlayerRateTable& table);

// What a row of the table shows: 項目, 回数, 対象の回数, 率, 期待値, 補正p値 and
// 判定 ("範囲外", or empty within chance).
inline constexpr int kPlayerRateColumns = 7;
std::array<Utf8Text, kPlayerRateColumns> PlayerRateColumnTitles();
std::array<Utf8Text, kPlayerRateColumns> PlayerRateCells(const PlayerRate& rate, const PlayerRateMark& mark);

// The table summed up in one sentence: "曜日別: 150件中1件が偶然の範囲外（月曜
// 百の位 2: 8.70%、補正p = 0.01）", naming the rate furthest from chance.
Utf8Text PlayerRateSummary(const PlayerRateTable& table, const std::vector<PlayerRateMark>& marks);

} // namespace kestrun
