/*
 * Keeps the time of the last update in a small text file next to the database. UpdateStampPath
 * names that file for both reading and writing, and UpdateStampOf makes the text that
 * WriteUpdateStampText stores.
 */
#include "database/UpdateStamp.h"

#include <filesystem>

#include "core/file/FileAccess.h"
#include "database/DrawCalendar.h"

namespace kestrun {

namespace {

// "2026-12-16 19:02".
constexpr std::size_t kStampLength = 16;

} // namespace

std::string UpdateStampPath(const std::string& databasePath)
{
    return std::filesystem::path(databasePath).replace_extension(".updated").string();
}

std::string ReadUpdateStamp(const std::string& databasePath)
{
    const auto bytes = ReadWholeFile(UpdateStampPath(databasePath));
    if (!bytes) {
        return {};
    }
    // Only what was written is shown: a stamp and nothing else.
    const std::string stamp = bytes->substr(0, bytes->find('\n'));
    // Length and characters are checked, not whether they form a real date; text that fails reads
    // as no stamp.
    return stamp.size() == kStampLength && stamp.find_first_not_of("0123456789-: ") == std::string::npos
               ? stamp
               : std::string();
}

std::expected<void, SjisMessage> WriteUpdateStampText(const std::string& databasePath,
                                                      const std::string& stamp)
{
    const std::string path = UpdateStampPath(databasePath);
    if (stamp.empty()) {
        std::error_code ignored;
        // A file already gone is no error here, and a removal that fails is not reported either.
        std::filesystem::remove(path, ignored);
        return {};
    }
    if (const auto written = WriteFileAtomically(path, stamp + "\n"); !written) {
        return std::unexpected(written.error().message);
    }
    return {};
}

std::string UpdateStampOf(std::chrono::system_clock::time_point time)
{
    return LocalMinuteText(time);
}

} // namespace kestrun
