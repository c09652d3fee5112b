#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "core/Error.h"
#include "core/text/TypedText.h"

namespace kestrun {

// The bytes of a history file as UTF-8, the one rule every reader follows: a
// UTF-8 byte-order mark means UTF-8 (the mark is dropped); else bytes that
// are valid UTF-8 are UTF-8; else Shift-JIS (CP932). Fails for bytes that are
// none of these, or that hold a NUL byte, as no text file does.
std::expected<Utf8Text, SjisMessage> DecodeHistoryText(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

} // namespace kestrun
