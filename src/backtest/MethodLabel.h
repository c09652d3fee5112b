#pragma once

#include <string>

#include "backtest/BackTestMethod.h"
#include "core/text/TypedText.h"

namespace kestrun {

// The way of playing in a few words, as the comparison lists it:
// "パターン予想 20口 ストレート", "数字予想 2,2,2,2 全部 ボックス",
// "現在の買い目 10口 セット", "ランダム 20口 ストレート"; a prediction that
// excludes digits says "除外あり" before the play type. A number prediction
// lists the counts of the positions the game's lines hold: "数字予想 2,2,2"
// in ナンバーズ3.
Utf8Text MethodLabel(const BackTestMethod& method, Game game);

} // namespace kestrun
