/*
 * Loads and saves plans and reads draw histories for the commands, handing each failure back as
 * message text. A plan change works on a document in memory, in the order load, change, save, and
 * the first step to fail ends it. A history comes from a store's snapshot, whose load error is
 * checked before its draws are taken.
 */
#include "cli/CommandFiles.h"

#include <filesystem>
#include <system_error>

#include "database/DataBaseLocation.h"
#include "database/HistoryStore.h"
#include "document/DocumentFile.h"

namespace kestrun {

std::expected<CKestrunDoc, std::string> LoadPlan(const std::string& path, const PrintSettingsSource& settings,
                                                 MissingPlan missing, Game newGame)
{
    CKestrunDoc doc;
    std::error_code error;
    // If the existence check itself fails, `error` is set and OpenDocument gets the path, so a
    // plan that may exist is not taken for a missing one.
    if (missing == MissingPlan::StartsNew && !std::filesystem::exists(path, error) && !error) {
        doc.OnNewDocument(settings, newGame);
        return doc;
    }
    if (const auto opened = OpenDocument(doc, path); !opened) {
        return Failure(opened.error().message.bytes);
    }
    return doc;
}

std::expected<void, std::string> SavePlan(CKestrunDoc& doc, const std::string& path)
{
    if (const auto saved = SaveDocument(doc, path); !saved) {
        return Failure(saved.error().message.bytes);
    }
    return {};
}

CommandResult ChangePlan(const std::string& path, const PrintSettingsSource& settings, MissingPlan missing,
                         const PlanChange& change, Game newGame)
{
    auto doc = LoadPlan(path, settings, missing, newGame);
    if (!doc) {
        return std::unexpected(doc.error());
    }
    auto printed = change(*doc);
    if (!printed) {
        return printed;
    }
    // A failed save returns its own error and drops the text in `printed`, so no command reports a
    // change that was not stored.
    if (const auto saved = SavePlan(*doc, path); !saved) {
        return std::unexpected(saved.error());
    }
    return printed;
}

std::string DefaultDatabasePath(Game game)
{
    // With an error code, current_path gives an empty path on failure instead of throwing.
    std::error_code error;
    return DataBasePath(std::filesystem::current_path(error), game).string();
}

std::expected<CNumbersDataBase, std::string> LoadDatabaseFile(const std::string& path, Game game)
{
    auto history = LoadHistoryWithDetails(path, game);
    if (!history) {
        return std::unexpected(history.error());
    }
    return std::move(history->database);
}

std::expected<HistoryWithDetails, std::string> LoadHistoryWithDetails(const std::string& path, Game game)
{
    const HistoryStore store(path, game);
    const auto history = store.Snapshot();
    if (const auto& failure = history->LoadError()) {
        return Failure(failure->bytes);
    }
    return HistoryWithDetails{history->Draws(), history->Details()};
}

} // namespace kestrun
