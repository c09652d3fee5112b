#pragma once

#include <cstddef>
#include <string_view>

namespace kestrun {

// The places a terminal gives a UTF-8 text: two for every character beyond
// ASCII, as the Japanese ones all are.
std::size_t DisplayWidth(std::string_view utf8);

} // namespace kestrun
