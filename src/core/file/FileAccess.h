#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "core/Error.h"

namespace kestrun {

enum class FileErrorCode {
    CannotOpen,  // the file (or its temporary sibling) cannot be created or opened
    WriteFailed, // writing, flushing or renaming failed; the old file is kept
    ReadFailed,  // the file opened but could not be read
    Missing,     // there is no such file, though its folder exists
};

// The message is "PATH: REASON" (DescribeFileFailure).
using FileError = Error<FileErrorCode>;

// A library's own first line (Shift-JIS), then the line naming the file and
// the reason.
SjisMessage FileFailureMessage(std::string_view firstLine, const FileError& error);

// The write(2)-shaped call used for the data; tests pass one that fails after
// some bytes to prove the old file survives.
using WriteCall = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

// The name part a save gives its temporary file beside NAME: ".NAME." comes
// before six random letters or digits and kTemporarySuffix after them.
inline constexpr std::string_view kTemporarySuffix = ".kestrun-tmp";

// Replaces the file at path with bytes without ever leaving it half-written:
// the bytes go to a hidden temporary file in the same folder, which is
// flushed to disk and then renamed over the old file; the folder is flushed
// too. A symbolic link is followed, so the file it names is replaced and the
// link stays; the replaced file's mode (and owner, where permitted) carry
// over. On failure the temporary file is removed and the old file is left
// exactly as it was. A success also removes the temporary files that saves
// of the same file killed before their end left behind, and nothing else.
std::expected<void, FileError> WriteFileAtomically(const std::string& path, std::string_view bytes,
                                                   const WriteCall& write = {});

// The whole content of a file.
std::expected<std::string, FileError> ReadWholeFile(const std::string& path);

} // namespace kestrun
