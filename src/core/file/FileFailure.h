#pragma once

#include <string>
#include <string_view>

namespace kestrun {

// Why a call of the file system failed, for the user: a Japanese sentence in
// Shift-JIS for the failures a user can act on, else the system's own
// description with its number.
std::string SystemErrorText(int systemError);

// "PATH: REASON" in Shift-JIS, the line that says which file failed and why.
// The path is shown as the file system holds it, read as UTF-8.
std::string DescribeFileFailure(std::string_view path, int systemError);

} // namespace kestrun
