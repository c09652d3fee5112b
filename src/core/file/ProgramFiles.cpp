/*
 * Locates the running program through its /proc link and looks for its data files in the folders
 * above. File system errors become an empty result instead of an exception.
 */
#include "core/file/ProgramFiles.h"

#include <system_error>

namespace kestrun {

std::optional<std::filesystem::path> ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return program.parent_path();
}

std::filesystem::path ExecutableFolder()
{
    if (auto folder = ProgramFolder()) {
        return *folder;
    }
    std::error_code error;
    return std::filesystem::current_path(error);
}

std::optional<std::filesystem::path> FindProgramFile(const std::filesystem::path& executableFolder,
                                                     const std::filesystem::path& relativePath)
{
    // The nearer folder wins: from /opt/x/bin, /opt/x is tried before /opt. The ".." parts are
    // removed textually, without following links.
    for (const char* up : {"..", "../.."}) {
        const std::filesystem::path candidate = (executableFolder / up / relativePath).lexically_normal();
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace kestrun
