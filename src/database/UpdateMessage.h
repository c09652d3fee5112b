#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/DrawNumber.h"
#include "core/text/TypedText.h"
#include "database/ResultsUpdate.h"

namespace kestrun {

// What the windows, the status bar and the command line say of an update,
// in UTF-8: the wave dash of a range survives no round trip through
// Shift-JIS.
struct UpdateMessage {
    Utf8Text text;
    bool warning = false; // anything short of a whole update
};

// `bundled` is the range of the history that comes with the program, named
// as a source only for a gap it holds.
UpdateMessage UpdateMessageOf(const UpdateReport& report, std::optional<DrawRange> bundled = std::nullopt);

// The same, looking up the bundled history of the program in
// executableFolder when a gap needs it.
UpdateMessage UpdateMessageFor(const UpdateReport& report, const std::filesystem::path& executableFolder);

// Several games' reports: each game's message under its name in brackets
// ("【ナンバーズ3】"); one report's message alone as above.
UpdateMessage UpdateMessageFor(std::span<const UpdateReport> reports,
                               const std::filesystem::path& executableFolder);

// "第7060回の結果を取得中（残り 63回）", the count left out when not known.
Utf8Text UpdateProgressText(const UpdateProgress& progress);

// "第7055〜7123回" or "第7055回", consecutive runs joined by "、".
Utf8Text DrawRangesText(const std::vector<std::int32_t>& draws);

} // namespace kestrun
