#include "database/BundledHistory.h"

#include <system_error>

namespace kestrun {

std::optional<std::filesystem::path> FindBundledHistory(const std::filesystem::path& executableFolder)
{
    // bin/kestrun when installed; src/app/kestrun and src/cli/kestrun-cli in
    // the build tree.
    for (const char* up : {"..", "../.."}) {
        const std::filesystem::path candidate =
            (executableFolder / up / "share" / "kestrun" / kBundledHistoryName).lexically_normal();
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : program.parent_path();
}

} // namespace kestrun
