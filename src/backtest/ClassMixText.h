#pragma once

#include "backtest/ChanceBand.h"
#include "backtest/ClassMatchedPlayers.h"
#include "core/text/TypedText.h"

namespace kestrun {

// Whether the class-matched players explain the way's gain over uniform
// random lines: a class gained it, and against them the way's difference is
// chance.
bool ExplainedByClasses(const ClassMixVerdict& classMix);

// What is left of a way that beat uniform random lines once it meets the
// class-matched players: better than them too; or the class mix explains it,
// "ボックスでダブルを多く買う分だけ有利でした。予想そのものの効果は偶然の範囲です（p = 0.31）。"
// naming the class whose buying gained most; or, no class having gained, that
// against them the difference is chance. Empty for ミニ. UTF-8.
Utf8Text BeyondUniformText(const ClassMixVerdict& classMix);

// The sentence a player reads once the way is set against both kinds of
// random players, UTF-8 as both front ends show it:
// - the draws too few to tell: VerdictText's sentence;
// - ミニ: VerdictText's sentence, and that its numbers have no class;
// - beyond chance against uniform lines: BeyondUniformText, after the
//   uniform p-value unless a class explains it, and the caution about many
//   ways tried when class-matched lines are beaten too;
// - beyond chance against class-matched lines only: better than lines of the
//   same classes, though not than uniform ones;
// - neither: both differences are chance.
Utf8Text ClassMixVerdictText(const ChanceVerdict& uniform, const ClassMixVerdict& classMix);

// "偶然の範囲: A.A%〜B.B%", "p値: 0.xxx", "p値（同じ種類の数字）: 0.xxx" and the
// sentence, a line each, in UTF-8: the wave dash has no Shift-JIS form that
// comes back as itself.
Utf8Text BandText(const ChanceVerdict& uniform, const ClassMixVerdict& classMix);

} // namespace kestrun
