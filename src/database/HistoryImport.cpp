/*
 * Moves draws between the history and history files: import, export, and the companion file that
 * keeps the details. Incoming bytes are parsed into a table, merged row by row inside the store's
 * write, and summed up in a report that can be turned into text. Outgoing data takes the opposite
 * path, from the database and details to rows and then to file text that is written atomically.
 * Draws are matched by their key without leading zeros, so different spellings of a number meet.
 */
#include "database/HistoryImport.h"

#include <filesystem>
#include <unordered_map>

#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"
#include "database/DrawChecks.h"
#include "database/HistoryFile.h"

namespace kestrun {

namespace {

// Compares draw keys (digits without leading zeros) by value.
bool KeyLess(std::string_view first, std::string_view second)
{
    // Without leading zeros, fewer digits mean a smaller number: "999" comes before "1030", which
    // a plain text comparison would reverse. An empty key is less than any other.
    return first.size() != second.size() ? first.size() < second.size() : first < second;
}

// Merging walks thousands of rows: the stored draws are looked up by key, and
// a draw beyond every stored one is appended at once, where InsertDraw would
// walk the whole list to find the same place.
class Merger
{
public:
    // The database's lists are paired.
    Merger(CNumbersDataBase& database, DrawDetailsStore& details) : m_database(database), m_details(details)
    {
        for (std::size_t index = 0; index < database.m_drawNumbers.size(); ++index) {
            std::string key = DrawKey(database.m_drawNumbers[index]);
            // The greatest key starts empty, so the first stored draw replaces it. It must be
            // copied before the key is moved into the map below.
            if (KeyLess(m_greatestKey, key)) {
                m_greatestKey = key;
            }
            // For a draw stored twice, the first winning number is the one rows are compared with.
            m_stored.try_emplace(std::move(key), database.m_winningNumbers[index]);
        }
    }

    // The row's number is looked up as it stands, so it must already be in key form.
    void Merge(const HistoryRow& row, ImportReport& report)
    {
        const auto stored = m_stored.find(row.drawNumber);
        if (stored == m_stored.end()) {
            Add(row);
            ++report.added;
            return;
        }
        // Leaves before the details are touched: dates and prizes that came with another winning
        // number must not mix with the stored draw.
        if (stored->second != row.winningNumber) {
            report.conflicts.push_back({row.line, row.drawNumber, stored->second, row.winningNumber});
            return;
        }
        ++report.alreadyPresent;
        if (!row.details.IsEmpty()) {
            DrawDetails& known = m_details.At(row.drawNumber);
            // Since known refers to the record in the store, a copy is needed to tell whether
            // filling the gaps changed anything.
            const DrawDetails before = known;
            known.FillMissingFrom(row.details);
            report.detailsAdded = report.detailsAdded || known != before;
        }
    }

private:
    void Add(const HistoryRow& row)
    {
        // With 1030 as the greatest, 1029 has to be inserted while 1031 goes to the end and
        // becomes the new greatest. Equal keys do not get here, because a stored draw was found
        // earlier.
        if (KeyLess(row.drawNumber, m_greatestKey)) {
            m_database.InsertDraw(row.drawNumber, row.winningNumber);
        } else {
            m_database.m_drawNumbers.push_back(row.drawNumber);
            m_database.m_winningNumbers.push_back(row.winningNumber);
            m_greatestKey = row.drawNumber;
        }
        // A later row for the same draw is now measured against this one and counts as present or
        // as a conflict.
        m_stored.emplace(row.drawNumber, row.winningNumber);
        if (!row.details.IsEmpty()) {
            // Replaces rather than fills: a record still kept under a number that was not in the
            // lists does not belong to this draw.
            m_details.At(row.drawNumber) = row.details;
        }
    }

    CNumbersDataBase& m_database;
    DrawDetailsStore& m_details;
    std::unordered_map<std::string, std::string> m_stored; // key → winning number
    std::string m_greatestKey;
};

std::unexpected<SjisMessage> FileFailed(const FileError& error)
{
    return std::unexpected(error.message);
}

// Builds rows in the database's order, with numbers in key form. The line is 0 because these rows
// come from no file. With onlyWithDetails set, draws without a record are left out.
std::vector<HistoryRow> RowsOf(const CNumbersDataBase& database, const DrawDetailsStore& details,
                               bool onlyWithDetails)
{
    std::vector<HistoryRow> rows;
    const std::size_t count = std::min(database.m_drawNumbers.size(), database.m_winningNumbers.size());
    rows.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        const DrawDetails* known = details.Find(database.m_drawNumbers[index]);
        if (onlyWithDetails && known == nullptr) {
            continue;
        }
        rows.push_back({0, DrawKey(database.m_drawNumbers[index]), database.m_winningNumbers[index],
                        known != nullptr ? *known : DrawDetails{}});
    }
    return rows;
}

std::string Count(std::string_view label, std::size_t count)
{
    return Sjis(label) + std::to_string(count) + Sjis("件") + "\n";
}

std::string LineLabel(std::size_t line)
{
    return std::to_string(line) + Sjis("行目: ");
}

} // namespace

ImportReport MergeHistory(CNumbersDataBase& database, DrawDetailsStore& details, const HistoryTable& table)
{
    // The walk below keeps both lists paired.
    database.KeepCompletePairs();
    ImportReport report;
    report.unreadable = table.unreadable;
    // Built after the pairs are completed, because its constructor walks the draw numbers and
    // reads the winning numbers at the same index.
    Merger merger(database, details);
    for (const HistoryRow& row : table.rows) {
        merger.Merge(row, report);
    }
    return report;
}

std::string DrawDetailsPath(const std::string& databasePath)
{
    // Just the last extension is swapped, and a name without one gets the new ending appended.
    return std::filesystem::path(databasePath).replace_extension(".details.csv").string();
}

std::expected<DrawDetailsStore, SjisMessage> LoadDrawDetails(const std::string& databasePath, Game game)
{
    DrawDetailsStore store;
    const std::string path = DrawDetailsPath(databasePath);
    // Before the first save even the folder may be missing.
    std::error_code error;
    // If the check itself fails, reading goes ahead so that the problem is reported instead of
    // passing for a store without details.
    if (!std::filesystem::exists(path, error) && !error) {
        return store;
    }
    auto bytes = ReadWholeFile(path);
    if (!bytes) {
        return FileFailed(bytes.error());
    }
    auto table = ReadHistoryTable(*bytes, game);
    if (!table) {
        return std::unexpected(SjisMessage{Utf8ToSjisReplacing(path) + ": " + table.error().bytes});
    }
    for (HistoryRow& row : table->rows) {
        // If a draw appears twice in the companion file, the later row wins.
        store.At(row.drawNumber) = std::move(row.details);
    }
    return store;
}

std::expected<void, SjisMessage> SaveDrawDetails(const CNumbersDataBase& database,
                                                 const DrawDetailsStore& details,
                                                 const std::string& databasePath)
{
    // The rows start from the database's draws, so details of a draw no longer stored are not
    // written.
    const Utf8Text companion = HistoryFileText(RowsOf(database, details, true), database.m_game);
    if (const auto saved = WriteFileAtomically(DrawDetailsPath(databasePath), companion.bytes); !saved) {
        return FileFailed(saved.error());
    }
    return {};
}

// Numbers already in the details take precedence and the prize texts just fill gaps. A text that
// cannot be converted or read as a prize leaves its gap open.
DrawDetails DetailsOfResult(const DrawResult& result)
{
    DrawDetails details = result.details;
    for (std::size_t k = 0; k < details.prizes.size(); ++k) {
        const auto utf8 = SjisToUtf8(result.prizes[k]);
        if (const auto prize = utf8 ? ReadPrizeText(*utf8) : std::nullopt; prize && !details.prizes[k]) {
            details.prizes[k] = *prize;
        }
    }
    return details;
}

Utf8Text ExportHistoryText(const CNumbersDataBase& database, const DrawDetailsStore& details)
{
    return HistoryFileText(RowsOf(database, details, false), database.m_game);
}

std::expected<ImportReport, SjisMessage> ImportHistory(HistoryStore& store, std::string_view bytes)
{
    // Parsed before the write begins, so an unusable file does not start one.
    auto table = ReadHistoryTable(bytes, store.Game());
    if (!table) {
        return std::unexpected(std::move(table.error()));
    }
    // A file in which no row could be read ends here too, with this message instead of a report.
    if (table->rows.empty()) {
        return std::unexpected(SjisMessage{Sjis("読み込める行がありません。")});
    }
    ImportReport report;
    const auto written = store.Write([&](HistoryState& state) -> std::expected<void, SjisMessage> {
        // The report lives outside the callback because Write's own result carries nothing but
        // success or failure.
        report = MergeHistory(state.database, state.details, *table);
        return {};
    });
    // The counts describe a merge that was not kept, so the error is returned in their place.
    if (!written) {
        return std::unexpected(written.error());
    }
    return report;
}

std::expected<void, SjisMessage> ExportHistory(const HistorySnapshot& history, const std::string& exportPath)
{
    if (const auto written =
            WriteFileAtomically(exportPath, ExportHistoryText(history.Draws(), history.Details()).bytes);
        !written) {
        return FileFailed(written.error());
    }
    return {};
}

// The text is put together in Shift_JIS, so literals pass through Sjis before being joined. A
// count of 3 added draws gives the line "追加: 3件".
SjisText ImportSummaryText(const ImportReport& report)
{
    std::string text = Count("追加: ", report.added) + Count("登録済み: ", report.alreadyPresent) +
                       Count("不一致: ", report.conflicts.size()) +
                       Count("読めない行: ", report.unreadable.size());
    for (const ImportConflict& conflict : report.conflicts) {
        text += LineLabel(conflict.line) + Sjis("第") + conflict.drawNumber + Sjis("回 登録済み ") +
                conflict.stored + Sjis("、ファイル ") + conflict.inFile + "\n";
    }
    for (const UnreadableRow& row : report.unreadable) {
        text += LineLabel(row.line) + row.reason.bytes + "\n";
    }
    return {text};
}

} // namespace kestrun
