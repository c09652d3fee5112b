#include "core/file/FileAccess.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/file/FileFailure.h"

namespace kestrun {

namespace {

constexpr int kMaxLinkDepth = 40;           // as the kernel allows when it follows links
constexpr std::size_t kMaxNameLength = 255; // bytes in one name of the usual file systems
constexpr std::size_t kRandomLetters = 6;
constexpr int kCreationAttempts = 100;

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;

    int Get() const { return m_fd; }
    bool Close()
    {
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

struct TemporaryFile {
    FileDescriptor file;
    std::string path;
};

std::unexpected<FileError> Failure(FileErrorCode code, std::string_view path, int systemError)
{
    return std::unexpected(FileError{code, DescribeFileFailure(path, systemError)});
}

std::string FolderOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return ".";
    }
    return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

std::string_view NameOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool IsFolder(const std::string& path)
{
    struct stat status {
    };
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The file that path names once the symbolic links at its end are followed;
// it need not exist yet. Saving there keeps the links.
std::expected<std::string, int> FollowLinks(std::string path)
{
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat status {
        };
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) {
                return path;
            }
            return std::unexpected(errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            return path;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return std::unexpected(errno);
        }
        if (static_cast<std::size_t>(length) == target.size()) {
            return std::unexpected(ENAMETOOLONG);
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
    }
    return std::unexpected(ELOOP);
}

// ".NAME.", with NAME shortened where the whole temporary name would pass
// the limit of one name.
std::string TemporaryPrefix(std::string_view name)
{
    const std::size_t room = kMaxNameLength - 2 - kRandomLetters - kTemporarySuffix.size();
    return "." + std::string(name.substr(0, room)) + ".";
}

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsTemporaryName(std::string_view candidate, std::string_view prefix)
{
    if (candidate.size() != prefix.size() + kRandomLetters + kTemporarySuffix.size() ||
        !candidate.starts_with(prefix) || !candidate.ends_with(kTemporarySuffix)) {
        return false;
    }
    return std::ranges::all_of(candidate.substr(prefix.size(), kRandomLetters), IsAsciiLetterOrDigit);
}

std::string RandomLetters()
{
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string letters(kRandomLetters, '\0');
    for (char& letter : letters) {
        letter = kAlphabet[pick(generator)];
    }
    return letters;
}

// Created like any new file, so the user's umask decides its mode.
std::expected<TemporaryFile, int> CreateTemporaryBeside(const std::string& target)
{
    const std::string stem = FolderOf(target) + "/" + TemporaryPrefix(NameOf(target));
    for (int attempt = 0; attempt < kCreationAttempts; ++attempt) {
        std::string candidate = stem + RandomLetters() + std::string(kTemporarySuffix);
        FileDescriptor file(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file.Get() >= 0) {
            return TemporaryFile{std::move(file), std::move(candidate)};
        }
        if (errno != EEXIST) {
            return std::unexpected(errno);
        }
    }
    return std::unexpected(EEXIST);
}

// The replaced file's mode and owner carry over to the new one.
void TakeOverModeAndOwner(int fd, const std::string& target)
{
    struct stat replaced {
    };
    if (::stat(target.c_str(), &replaced) != 0 || !S_ISREG(replaced.st_mode)) {
        return;
    }
    // Giving a file away needs privileges; handing over the group alone often
    // does not.
    if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
        // Neither is permitted: the file stays the user's, as a new one would.
    }
    // After the owner, as a change of owner clears the set-id bits.
    ::fchmod(fd, replaced.st_mode & 07777);
}

// 0 when every byte was written, else the reason.
int WriteAll(int fd, std::string_view bytes, const WriteCall& write)
{
    while (!bytes.empty()) {
        const ssize_t written =
            write ? write(fd, bytes.data(), bytes.size()) : ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return errno;
        }
        if (written == 0) {
            return EIO; // no progress and no reason given
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Writes, flushes and closes; 0 or the first reason of failure.
int WriteAndClose(TemporaryFile& temporary, std::string_view bytes, const WriteCall& write)
{
    int error = WriteAll(temporary.file.Get(), bytes, write);
    if (error == 0 && ::fsync(temporary.file.Get()) != 0) {
        error = errno;
    }
    if (!temporary.file.Close() && error == 0) {
        error = errno;
    }
    return error;
}

// The rename lasts through a power cut only once the folder is on disk too.
// Best effort: the new file is in place whatever this gives.
void FlushFolder(const std::string& folder)
{
    const FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0) {
        ::fsync(directory.Get());
    }
}

// Removes the temporary files of saves of `name` that were killed before
// their rename. A save still writing holds a lock on its file and is left
// alone, and so is everything that is not a regular file.
void RemoveStaleTemporaries(const std::string& folder, std::string_view name)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(folder.c_str()), ::closedir);
    if (!directory) {
        return;
    }
    const std::string prefix = TemporaryPrefix(name);
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(directory.get())) {
        if (IsTemporaryName(entry->d_name, prefix)) {
            stale.emplace_back(entry->d_name);
        }
    }
    const int folderFd = ::dirfd(directory.get());
    for (const std::string& candidate : stale) {
        const FileDescriptor file(
            ::openat(folderFd, candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status {
        };
        if (file.Get() >= 0 && ::fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(folderFd, candidate.c_str(), 0);
        }
    }
}

} // namespace

SjisMessage FileFailureMessage(std::string_view firstLine, const FileError& error)
{
    return {std::string(firstLine) + "\n" + error.message.bytes};
}

std::expected<void, FileError> WriteFileAtomically(const std::string& path, std::string_view bytes,
                                                   const WriteCall& write)
{
    const auto target = FollowLinks(path);
    if (!target) {
        return Failure(FileErrorCode::CannotOpen, path, target.error());
    }
    auto temporary = CreateTemporaryBeside(*target);
    if (!temporary) {
        return Failure(FileErrorCode::CannotOpen, path, temporary.error());
    }
    // Tells a save of the same file running meanwhile that this one is alive.
    ::flock(temporary->file.Get(), LOCK_EX);
    TakeOverModeAndOwner(temporary->file.Get(), *target);

    int error = WriteAndClose(*temporary, bytes, write);
    if (error == 0 && std::rename(temporary->path.c_str(), target->c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary->path.c_str());
        return Failure(FileErrorCode::WriteFailed, path, error);
    }
    const std::string folder = FolderOf(*target);
    FlushFolder(folder);
    RemoveStaleTemporaries(folder, NameOf(*target));
    return {};
}

std::expected<std::string, FileError> ReadWholeFile(const std::string& path)
{
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        const int error = errno;
        const bool missing = error == ENOENT && IsFolder(FolderOf(path));
        return Failure(missing ? FileErrorCode::Missing : FileErrorCode::CannotOpen, path, error);
    }
    struct stat status {
    };
    if (::fstat(file.Get(), &status) != 0) {
        return Failure(FileErrorCode::ReadFailed, path, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return Failure(FileErrorCode::CannotOpen, path, EISDIR);
    }
    std::string content;
    // One allocation of the file's size: the content is never copied to grow.
    content.reserve(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)));
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Failure(FileErrorCode::ReadFailed, path, errno);
        }
        if (got == 0) {
            return content;
        }
        content.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

} // namespace kestrun
