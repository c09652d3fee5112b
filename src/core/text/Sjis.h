#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "core/text/TypedText.h"

namespace kestrun {

// Every text of the model is a std::string of CP932 (Shift-JIS) bytes, exactly
// as the program stores it. This module owns every conversion to and from it.

enum class TextError {
    InvalidInput, // the bytes are not valid in the source encoding, or have no CP932 form
};

std::expected<std::string, TextError> Utf8ToSjis(std::string_view utf8);
std::expected<std::string, TextError> SjisToUtf8(std::string_view sjis);
// Archive texts may be stored as UTF-16 code units.
std::expected<std::string, TextError> Utf16ToSjis(std::u16string_view utf16);

// The program's own Japanese literals, written in UTF-8 in the sources.
// A literal without a CP932 form is a programming error and throws
// std::logic_error.
std::string Sjis(std::string_view utf8Literal);

// For texts the program only shows, such as file paths: every character
// without a CP932 form, and every byte that is not UTF-8, becomes "?".
std::string Utf8ToSjisReplacing(std::string_view utf8);

// A Shift-JIS text for a UTF-8 reader. Bytes with no UTF-8 form (a damaged
// file's) go as they are rather than being lost.
Utf8Text Utf8Of(const SjisText& text);

// A UTF-8 text, such as a name read from a file, put among Shift-JIS ones:
// characters without a CP932 form become "?" as in Utf8ToSjisReplacing.
SjisText SjisOf(const Utf8Text& text);

// 0x81-0x9F and 0xE0-0xFC start a double-byte character.
constexpr bool IsSjisLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Like std::string_view::find, but only at character starts: a needle never
// matches beginning at the second byte of a double-byte character. `from`
// must itself be a character start.
std::size_t SjisFind(std::string_view text, std::string_view needle, std::size_t from = 0);

// Full-width digits and commas, as an IME in full-width mode types them, as
// their ASCII forms; every other character as it is.
std::string FoldFullWidthDigits(std::string_view sjis);

} // namespace kestrun
