#pragma once

#include <string>
#include <string_view>

#include "database/NumbersDataBase.h"

namespace kestrun {

// What the three prediction windows start from when they open.

// The copy of the analysed database a prediction window owns: its game, the
// draws and the statistics the scoring reads; the other statistics stay
// empty.
CNumbersDataBase PredictionDatabaseOf(const CNumbersDataBase& analysed);

// The draw to predict: the draw number typed in the main view if there is
// one, otherwise the draw after the newest stored one, otherwise none.
std::string TargetDrawNumberAtOpening(std::string_view typedDrawNumber, const CNumbersDataBase& database);

} // namespace kestrun
