#pragma once

#include <string>

namespace kestrun {

// printf-style formatting into a std::string. Safe for Shift-JIS format
// strings: no Shift-JIS trail byte is '%', whereas '{' and '}' are, which
// rules out brace-style formatters for the program's texts.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);

} // namespace kestrun
