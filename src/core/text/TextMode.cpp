/*
 * Copies the text byte by byte and puts a CR before each LF, so a CR LF already present comes out
 * as CR CR LF.
 */
#include "core/text/TextMode.h"

namespace kestrun {

std::string ToTextMode(std::string_view text)
{
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') {
            converted.push_back('\r');
        }
        converted.push_back(c);
    }
    return converted;
}

} // namespace kestrun
