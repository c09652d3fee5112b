/*
 * Adds up terminal places byte by byte, without decoding the characters.
 */
#include "core/text/DisplayWidth.h"

namespace kestrun {

std::size_t DisplayWidth(std::string_view utf8)
{
    std::size_t width = 0;
    for (const char byte : utf8) {
        const auto value = static_cast<unsigned char>(byte);
        // Continuation bytes, 0x80 to 0xBF, add nothing: the three bytes of "ミ" give 2 + 0 + 0.
        width += value < 0x80 ? 1 : (value >= 0xC0 ? 2 : 0);
    }
    return width;
}

} // namespace kestrun
