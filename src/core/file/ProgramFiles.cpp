#include "core/file/ProgramFiles.h"

#include <system_error>

namespace kestrun {

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : program.parent_path();
}

std::optional<std::filesystem::path> FindProgramFile(const std::filesystem::path& executableFolder,
                                                     const std::filesystem::path& relativePath)
{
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
