#pragma once

#include <string>
#include <string_view>

namespace kestrun {

// The bytes a text-mode file receives for the text: every "\n" becomes CR LF.
// Reports and exports are built with LF line ends and converted once, as they
// are written. No Shift-JIS trail byte is LF, so the conversion is byte-safe.
std::string ToTextMode(std::string_view text);

} // namespace kestrun
