#pragma once

#include <cstdint>

#include "core/text/TypedText.h"

namespace kestrun {

// Stored as a 32-bit integer in the plan and used as the radio-button index.
enum class PlayType : std::int32_t { Straight = 0, Box = 1, Set = 2 };

// "ストレート", "ボックス" or "セット" as the form labels it.
Utf8Text PlayTypeLabel(PlayType playType);

} // namespace kestrun
