/*
 * Gives tests a private folder and two ways to make writing fail. WriteProtection makes a folder
 * read-only and, under root, changes the effective user as well; its destructor undoes both steps
 * in reverse order. WriteFailingAfter returns a write function that runs out of space.
 */
#include "TemporaryFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace kestrun {

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

} // namespace

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (fs::temp_directory_path() / "kestrun-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::size_t TemporaryFolder::FileCount() const
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_path), fs::directory_iterator()));
}

WriteProtection::WriteProtection(std::filesystem::path folder)
    : m_folder(std::move(folder)), m_wasRoot(::geteuid() == 0)
{
    // Done before the user changes, as only the owner or root may change the mode.
    fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    if (m_wasRoot && ::seteuid(kNobody) != 0) {
        throw std::runtime_error("cannot give up root's rights");
    }
}

WriteProtection::~WriteProtection()
{
    if (m_wasRoot && ::seteuid(0) != 0) {
        std::abort(); // the rest of the run would go on without its rights
    }
    std::error_code ignored;
    fs::permissions(m_folder, fs::perms::owner_all, ignored);
}

WriteCall WriteFailingAfter(std::size_t bytes)
{
    // Shared by copies of the returned function: with 10 bytes, two writes of 6 accept 6 and 4,
    // and a third fails.
    auto budget = std::make_shared<std::size_t>(bytes);
    return [budget](int, const void*, std::size_t size) -> ssize_t {
        if (*budget == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t written = std::min(size, *budget);
        *budget -= written;
        return static_cast<ssize_t>(written);
    };
}

} // namespace kestrun
