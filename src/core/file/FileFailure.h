#pragma once

#include <string_view>

#include "core/Error.h"
#include "core/text/TypedText.h"

namespace kestrun {

// Why a call of the file system failed, for the user: a Japanese sentence
// for the failures a user can act on, else the system's own description with
// its number.
SjisText SystemErrorText(int systemError);

// "PATH: REASON", the line that says which file failed and why. The path is
// shown as the file system holds it, read as UTF-8.
SjisMessage DescribeFileFailure(std::string_view path, int systemError);

} // namespace kestrun
