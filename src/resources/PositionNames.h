#pragma once

#include <string>

#include "core/PositionNames.h"

namespace kestrun {

// A cell of the digit grid as a reader hears it: "千の位 3".
inline std::string CellName(int position, int digit)
{
    return std::string(kPositionNames[position]) + ' ' + std::to_string(digit);
}

} // namespace kestrun
