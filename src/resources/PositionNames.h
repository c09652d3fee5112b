#pragma once

#include <string>

namespace kestrun {

// The four positions as the windows name them, thousands first.
inline constexpr const char* kPositionNames[] = {"千の位", "百の位", "十の位", "一の位"};

// A cell of the digit grid as a reader hears it: "千の位 3".
inline std::string CellName(int position, int digit)
{
    return std::string(kPositionNames[position]) + ' ' + std::to_string(digit);
}

} // namespace kestrun
