#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "backtest/ChanceBand.h"
#include "core/Game.h"
#include "core/NumberClass.h"
#include "core/PatternList.h"
#include "core/PlayType.h"

namespace kestrun {

// Random players that buy, at every draw, as many lines of each class of
// number as the way of playing did. Which classes a way buys changes what it
// is paid (a prize is shared among a number's buyers, and fewer people buy
// some classes), so beating these players is what is left for prediction.

// Whether the play type's lines have classes: ミニ's two digits have none,
// so its class-matched players are the uniform ones.
bool HasNumberClasses(PlayType playType);

// The numbers of the class a ticket of the play type can be bought for in
// the game: none of the class of one digit repeated for box and set.
std::size_t ClassPurchasableCount(NumberClass numberClass, PlayType playType, Game game);

// The lines per class of the game's number (nothing for ミニ).
PerClass<std::size_t> LinesPerClass(const PatternList& lines, LineKind kind);

// How the way of playing stands against the class-matched players.
struct ClassMixVerdict {
    ChanceVerdict verdict;
    PlayType playType = PlayType::Straight; // the way's
    bool hasClasses = true;                 // false for ミニ: the verdict is the uniform players'
    // The class whose buying beyond the uniform players' share gained the way
    // most in expectation; none when no class gained.
    std::optional<NumberClass> gainingClass;
};

// Replays `baselines` class-matched players over the targets as
// JudgeAgainstChance replays uniform ones, from the same seed. Only the
// winning number's class can hold winners, so each player draws how many of
// them it holds among the lines it bought in that class (hypergeometric over
// the class's purchasable numbers).
ClassMixVerdict JudgeAgainstClassMatched(const std::vector<ChanceTarget>& targets, std::int64_t payout,
                                         std::size_t baselines, std::uint64_t seed);

// How a way stands over each span against both kinds of random players.
struct BothKindsOfPlayers {
    std::vector<ChanceVerdict> uniform; // JudgeAgainstChance's players
    std::vector<ClassMixVerdict> classMatched;
};

// Both kinds of players over each span from the same seed, as
// JudgeSpansAgainstPoolSets judges them: the same verdicts as
// JudgeAgainstChance and JudgeAgainstClassMatched over a span of all the
// targets, in one pass where the players of both draw the same numbers.
BothKindsOfPlayers JudgeSpansAgainstBothKinds(const std::vector<ChanceTarget>& targets,
                                              const std::vector<TargetSpan>& spans, std::size_t baselines,
                                              std::uint64_t seed);

} // namespace kestrun
