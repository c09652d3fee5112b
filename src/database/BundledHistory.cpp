/*
 * Builds the relative path share/kestrun/numbers4-history.csv and leaves the search for it,
 * starting from the executable's folder, to FindProgramFile.
 */
#include "database/BundledHistory.h"

#include "core/file/ProgramFiles.h"

namespace kestrun {

std::optional<std::filesystem::path> FindBundledHistory(const std::filesystem::path& executableFolder)
{
    return FindProgramFile(executableFolder,
                           std::filesystem::path("share") / "kestrun" / kBundledHistoryName);
}

} // namespace kestrun
