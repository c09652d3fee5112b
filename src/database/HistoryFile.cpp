/*
 * Loads and saves the history file through the database's own functions, adding what a first start
 * needs: a missing or empty file loads as no draws, and a save creates its folder beforehand.
 * Failures come back as a DatabaseError.
 */
#include "database/HistoryFile.h"

#include <filesystem>
#include <system_error>

#include "core/text/Sjis.h"

namespace kestrun {

namespace {

bool HoldsNothing(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // When the size cannot be read, the path counts as empty if it does not exist. One that exists
    // without a size, such as a directory, goes on to LoadDatabase.
    return error ? !std::filesystem::exists(path, error) : size == 0;
}

// Creates the folder the file goes into, when it is missing.
std::expected<void, DatabaseError> CreateHistoryFolder(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    // A bare file name has no parent part and goes into the current folder, so there is nothing to
    // create.
    if (folder.empty() || std::filesystem::is_directory(folder, error)) {
        return {};
    }
    // create_directories also returns false when the folder is already there, so the error code
    // decides.
    if (!std::filesystem::create_directories(folder, error) && error) {
        return std::unexpected(
            DatabaseError{DatabaseErrorCode::CannotOpen, SjisMessage{Sjis("ファイルオープン失敗")}});
    }
    return {};
}

} // namespace

std::expected<void, DatabaseError> LoadHistory(CNumbersDataBase& database, const std::string& path)
{
    if (HoldsNothing(path)) {
        // Draws from an earlier load must not remain in the object.
        database.m_drawNumbers.clear();
        database.m_winningNumbers.clear();
        return {};
    }
    return database.LoadDatabase(path);
}

std::expected<void, DatabaseError> SaveHistory(const CNumbersDataBase& database, const std::string& path)
{
    if (auto folder = CreateHistoryFolder(path); !folder) {
        return folder;
    }
    return database.SaveDatabase(path);
}

} // namespace kestrun
