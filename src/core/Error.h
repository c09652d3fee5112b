#pragma once

#include <expected>
#include <string>
#include <utility>

#include "core/text/TypedText.h"

namespace kestrun {

// A message for the user is a Shift-JIS text like any other.
using SjisMessage = SjisText;

// How every library reports a failure: a code of the library's own for the
// caller to act on, the message to show and, where there is one, the detail.
template <class Code> struct Error {
    Code code;
    SjisMessage message;
    // The underlying library's own words (English), for the error stream and
    // the command line; never part of what a message box shows. Often empty.
    std::string detail = {};

    friend bool operator==(const Error&, const Error&) = default;
};

// The failure `code` with its message, ready to return from a function that
// gives a std::expected.
template <class Code> std::unexpected<Error<Code>> Fail(Code code, std::string sjisMessage)
{
    return std::unexpected(Error<Code>{code, SjisMessage{std::move(sjisMessage)}});
}

} // namespace kestrun
