#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrun {

constexpr bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal integer at the start of a text: leading blanks and one sign are
// allowed, reading stops at the first character that is not a digit, and a
// text without digits reads as 0. A value beyond the 64-bit range saturates at
// the nearer limit, so a long run of digits never wraps into a wrong value.
std::int64_t ReadLeadingInteger(std::string_view text);

// Puts a "," before every third character from the right, at most three of
// them: "1234567" becomes "1,234,567", "2147483647" becomes "2,147,483,647".
// A text of fewer than four characters stays as it is.
std::string InsertThousandsSeparators(std::string_view decimalText);

// An integer with a comma before every third digit, the sign in front:
// "-12,400", "999,999,999".
std::string GroupedNumberText(std::int64_t value);

} // namespace kestrun
