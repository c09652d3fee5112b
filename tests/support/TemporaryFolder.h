#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/file/FileAccess.h"

namespace kestrun {

// A folder of its own for one test, removed with everything in it afterwards.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string PathOf(std::string_view name) const { return (m_path / name).string(); }
    std::size_t FileCount() const;

private:
    std::filesystem::path m_path;
};

// Takes the write permission of a folder (whose parents are open to all)
// away while it lives. Root may write anywhere, so when the tests run as
// root it also takes on an unprivileged user until it ends.
class WriteProtection
{
public:
    explicit WriteProtection(std::filesystem::path folder);
    ~WriteProtection();
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

private:
    std::filesystem::path m_folder;
    bool m_wasRoot;
};

// A write(2) stand-in that accepts this many bytes in all and then fails as a
// full disk does.
WriteCall WriteFailingAfter(std::size_t bytes);

} // namespace kestrun
