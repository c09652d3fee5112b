#pragma once

#include <expected>
#include <string>
#include <utility>

namespace kestrun {

// A message for the user in Shift-JIS bytes, as the model holds every text.
// A type of its own, so that it is never taken for UTF-8 by mistake.
struct SjisMessage {
    std::string bytes;

    friend bool operator==(const SjisMessage&, const SjisMessage&) = default;
};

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
