#pragma once

#include <cstdint>

#include "core/text/TypedText.h"

namespace kestrun {

// Stored as a 32-bit integer in the plan and used as the radio-button index.
// ミニ (the last two digits of ナンバーズ3) is sold in ナンバーズ3 only.
enum class PlayType : std::int32_t { Straight = 0, Box = 1, Set = 2, Mini = 3 };

// "ストレート", "ボックス", "セット" or "ミニ" as the form labels it.
Utf8Text PlayTypeLabel(PlayType playType);

} // namespace kestrun
