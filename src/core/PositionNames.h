#pragma once

namespace kestrun {

// The four positions as the windows name them, thousands first.
inline constexpr const char* kPositionNames[] = {"千の位", "百の位", "十の位", "一の位"};

} // namespace kestrun
