/*
 * Locates a game's history CSV under share/kestrun and derives the span of draws a history file
 * covers by reading and parsing it whole.
 */
#include "database/BundledHistory.h"

#include <algorithm>

#include "core/file/FileAccess.h"
#include "core/file/ProgramFiles.h"
#include "database/HistoryTable.h"

namespace kestrun {

std::optional<std::filesystem::path> FindBundledHistory(const std::filesystem::path& executableFolder,
                                                        Game game)
{
    return FindProgramFile(executableFolder,
                           std::filesystem::path("share") / "kestrun" / BundledHistoryName(game));
}

std::optional<DrawRange> BundledHistoryRange(const std::filesystem::path& file, Game game)
{
    const auto bytes = ReadWholeFile(file.string());
    if (!bytes) {
        return std::nullopt;
    }
    const auto table = ReadHistoryTable(*bytes, game);
    if (!table || table->rows.empty()) {
        return std::nullopt;
    }
    // The range starts inverted so that the first parsed row replaces both ends: a lone draw 1030
    // gives 1030 to 1030. Taking the minimum and maximum means the rows need no particular order.
    DrawRange range{kLastDrawNumber, kFirstDrawNumber};
    for (const HistoryRow& row : table->rows) {
        const auto draw = ParseDrawNumber(row.drawNumber);
        if (draw) {
            range = {std::min(range.first, *draw), std::max(range.last, *draw)};
        }
    }
    return range;
}

} // namespace kestrun
