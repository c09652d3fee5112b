#pragma once

#include <string>

#include "document/KestrunDoc.h"

namespace kestrun {

// Every saved field of a plan as one JSON object (UTF-8, a key per line) for
// scripts. The keys are stable: the field names in English ("drawNumber",
// "digitGrid", "straightWins", ...), then the two texts "linesText" and
// "resultText", then "lines", the four-digit numbers, and "hitKinds"
// ("none", "straight", "box", "setStraight", "setBox" per line), in a fixed
// order. Numbers the plan keeps as
// text (prizes, amounts) stay text, as the player typed or the plan shows
// them.
std::string PlanJson(const CKestrunDoc& doc);

} // namespace kestrun
