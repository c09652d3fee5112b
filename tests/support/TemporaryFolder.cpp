#include "TemporaryFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace kestrun {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (fs::temp_directory_path() / "kestrun-test-XXXXXX").string();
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

WriteCall WriteFailingAfter(std::size_t bytes)
{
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
