#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace kestrun {

enum class FileError {
    CannotOpen,  // the file (or its temporary sibling) cannot be created
    WriteFailed, // writing, flushing or renaming failed; the old file is kept
    ReadFailed,  // the file opened but could not be read
};

// The write(2)-shaped call used for the data; tests pass one that fails after
// some bytes to prove the old file survives.
using WriteCall = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

// Replaces the file at path with bytes without ever leaving it half-written:
// the bytes go to a temporary file in the same folder, which is flushed to
// disk and then renamed over the old file. On failure the temporary file is
// removed and the old file is left exactly as it was.
std::expected<void, FileError> WriteFileAtomically(const std::string& path, std::string_view bytes,
                                                   const WriteCall& write = {});

// The whole content of a file.
std::expected<std::string, FileError> ReadWholeFile(const std::string& path);

} // namespace kestrun
