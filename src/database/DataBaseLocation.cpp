/*
 * Picks the database path by trying the start-up directory, then the XDG data folder, then the
 * home folder. Only the first is checked on disk; the other two need just an absolute path in
 * their variable. The one-argument form reads the environment and passes it on, so the rule itself
 * depends on its arguments and the disk alone.
 */
#include "database/DataBaseLocation.h"

#include <cstdlib>
#include <system_error>

#include "database/NumbersDataBase.h"

namespace kestrun {

namespace {

bool IsSet(const char* variable)
{
    return variable != nullptr && variable[0] != '\0';
}

// The XDG base directories must be absolute; a relative value is ignored
// as the specification of those variables asks.
bool IsAbsoluteSetting(const char* variable)
{
    return IsSet(variable) && std::filesystem::path(variable).is_absolute();
}

} // namespace

std::filesystem::path DataBasePath(const std::filesystem::path& startDirectory)
{
    return DataBasePath(startDirectory, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path DataBasePath(const std::filesystem::path& startDirectory, const char* xdgDataHome,
                                   const char* home)
{
    const std::filesystem::path inStartDirectory = startDirectory / kDatabaseFileName;
    // With an error code, exists() answers false for a failed check instead of throwing, and the
    // search goes on.
    std::error_code error;
    if (std::filesystem::exists(inStartDirectory, error)) {
        return inStartDirectory;
    }
    if (IsAbsoluteSetting(xdgDataHome)) {
        return std::filesystem::path(xdgDataHome) / "kestrun" / kDatabaseFileName;
    }
    if (IsAbsoluteSetting(home)) {
        return std::filesystem::path(home) / ".local" / "share" / "kestrun" / kDatabaseFileName;
    }
    return inStartDirectory;
}

} // namespace kestrun
