#pragma once

#include <cstdint>

#include "core/Game.h"
#include "prediction/CellScoring.h"

namespace kestrun {

class DataExchange;

// The exclusion options of the number and pattern prediction dialogs as
// their controls hold them: three checks and two counts per position.
struct ExclusionOptionFields {
    std::int32_t excludePrevious = 0;
    std::int32_t excludeFrequent = 0;
    PositionCounts frequentCounts{};
    std::int32_t excludeRare = 0;
    PositionCounts rareCounts{};

    // The counts of the game's positions are only read as integers here:
    // their ranges are among the dialogs' own start checks. Their up-downs
    // and typing stop at 0..2.
    void Bind(DataExchange& exchange, Game game = Game::Numbers4);
    PredictionOptions Options() const;
};

} // namespace kestrun
