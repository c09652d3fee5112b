/*
 * Finds the manual by its contents page and returns the folder that page lies in, so a folder
 * without the page does not count.
 */
#include "ui/help/ManualFolder.h"

#include "core/file/ProgramFiles.h"

namespace kestrun {

std::optional<QString> FindManualFolder()
{
    const auto contents = FindProgramFile(ExecutableFolder(), std::filesystem::path("share") / "kestrun" /
                                                                  "manual" / kManualContents);
    if (!contents) {
        return std::nullopt;
    }
    return QString::fromStdString(contents->parent_path().string());
}

} // namespace kestrun
