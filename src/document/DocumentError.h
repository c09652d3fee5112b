#pragma once

#include "core/Error.h"

namespace kestrun {

enum class DocumentErrorCode {
    CannotOpen,       // the file system would not give the file's bytes
    UnexpectedFormat, // the bytes are not a plan
    CannotSave,       // the new file could not be written; the old one is kept
};

using DocumentError = Error<DocumentErrorCode>;

} // namespace kestrun
