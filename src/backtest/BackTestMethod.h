#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <variant>

#include "core/Error.h"
#include "core/Game.h"
#include "core/JobControl.h"
#include "core/PatternCreation.h"
#include "core/PatternList.h"
#include "core/PlayType.h"
#include "core/RandomGenerator.h"
#include "database/NumbersDataBase.h"
#include "prediction/CellScoring.h"

namespace kestrun {

// The ways of playing a back-test can replay.

// Pattern prediction: its best `count` numbers.
struct PatternMethod {
    PredictionOptions options;
    int count = 20;
    PlayType playType = PlayType::Straight;
};

// Number prediction, then every pattern of the picked grid thinned by the
// reductions, then `extractCount` of them at random (0 keeps them all).
struct NumbersMethod {
    PredictionOptions options;
    PositionCounts pickCounts{1, 1, 1, 1};
    PlayType playType = PlayType::Straight;
    ReductionOptions reductions; // as ticked; the play type decides what takes effect
    int extractCount = 0;
};

// The same lines at every draw: a plan's, of its game.
struct PlanMethod {
    PatternList lines;
    PlayType playType = PlayType::Straight;
    Game game = Game::Numbers4;
};

// `count` different numbers at random, each as likely as any other.
struct RandomMethod {
    int count = 20;
    PlayType playType = PlayType::Straight;
};

using BackTestMethod = std::variant<PatternMethod, NumbersMethod, PlanMethod, RandomMethod>;

PlayType PlayTypeOf(const BackTestMethod& method);

enum class BackTestErrorCode {
    InvalidMethod, // the method's options can never be played
    StartNotFound, // the analysis's start draw is not stored
    NoTarget,      // no stored draw lies in the range
};

using BackTestError = Error<BackTestErrorCode>;

// Options no target draw of the game's history could ever play are refused
// before the test runs, with the message the method's own window shows for
// them; so are a play type the game does not sell and a plan of the other
// game.
std::expected<void, BackTestError> CheckMethod(const BackTestMethod& method, Game game);

// The lines the method plays at one target draw, from `history`: the draws
// before the target, analysed, of the game whose lines are made. Nothing when the prediction's own start
// checks refuse the target (it is skipped) or the running flag was cleared.
std::optional<PatternList> PlayedLines(const BackTestMethod& method, const CNumbersDataBase& history,
                                       std::string_view targetDrawNumber, RandomGenerator& random,
                                       RunningFlag& running);

} // namespace kestrun
