#pragma once

#include <expected>
#include <optional>
#include <string>
#include <utility>

#include "core/FieldRange.h"
#include "core/text/Sjis.h"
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
    // The field whose value was refused: the message names it on a second line.
    std::optional<FieldRange> field = {};

    friend bool operator==(const Error&, const Error&) = default;
};

// What a message box shows for the failure: its message and, when a field's
// value was refused, the line naming the field and its range.
template <class Code> Utf8Text ShownText(const Error<Code>& error)
{
    return error.field ? NamingField(error.message, *error.field) : Utf8Of(error.message);
}

// The failure `code` with its message, ready to return from a function that
// gives a std::expected.
template <class Code> std::unexpected<Error<Code>> Fail(Code code, std::string sjisMessage)
{
    return std::unexpected(Error<Code>{code, SjisMessage{std::move(sjisMessage)}});
}

// The same, refusing the value of `field`.
template <class Code> std::unexpected<Error<Code>> Fail(Code code, std::string sjisMessage, FieldRange field)
{
    return std::unexpected(Error<Code>{code, SjisMessage{std::move(sjisMessage)}, {}, std::move(field)});
}

} // namespace kestrun
