#pragma once

#include <string>

namespace kestrun {

// A text the libraries hand out, typed by its encoding so that Shift-JIS
// bytes are never shown as UTF-8 or the other way round. The front ends
// convert at their border; Sjis.h converts between the two.

// CP932 (Shift-JIS) bytes, as the model holds every text.
struct SjisText {
    std::string bytes;

    friend bool operator==(const SjisText&, const SjisText&) = default;
};

// UTF-8 bytes, for texts with characters Shift-JIS cannot carry back
// (the wave dash) or that come from outside in UTF-8.
struct Utf8Text {
    std::string bytes;

    friend bool operator==(const Utf8Text&, const Utf8Text&) = default;
};

} // namespace kestrun
