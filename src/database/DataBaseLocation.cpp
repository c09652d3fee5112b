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

std::filesystem::path DataBasePath(const std::filesystem::path& startDirectory, Game game)
{
    return DataBasePath(startDirectory, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), game);
}

std::filesystem::path DataBasePath(const std::filesystem::path& startDirectory, const char* xdgDataHome,
                                   const char* home, Game game)
{
    const std::string_view name = DatabaseFileName(game);
    std::error_code error;
    // Both games' files stay together, wherever the first of them was kept.
    if (std::filesystem::exists(startDirectory / kDatabaseFileName, error) ||
        std::filesystem::exists(startDirectory / name, error)) {
        return startDirectory / name;
    }
    if (IsAbsoluteSetting(xdgDataHome)) {
        return std::filesystem::path(xdgDataHome) / "kestrun" / name;
    }
    if (IsAbsoluteSetting(home)) {
        return std::filesystem::path(home) / ".local" / "share" / "kestrun" / name;
    }
    return startDirectory / name;
}

} // namespace kestrun
