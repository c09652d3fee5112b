#include "database/NumbersDataBase.h"

#include <algorithm>
#include <utility>

#include "core/DecimalText.h"
#include "core/archive/ArchiveReader.h"
#include "core/archive/ArchiveWriter.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

// Far more draws than the lottery will ever hold: a larger count is damage,
// refused before anything is allocated for it.
constexpr std::size_t kMaxDraws = 1'000'000;

std::string FirstLine(DatabaseErrorCode code)
{
    switch (code) {
    case DatabaseErrorCode::CannotOpen:
        return Sjis("ファイルオープン失敗");
    case DatabaseErrorCode::ReadFailed:
        return Sjis("データベースファイルの読み込みエラー");
    case DatabaseErrorCode::WriteFailed:
        return Sjis("エラー");
    }
    return {};
}

DatabaseError MakeError(DatabaseErrorCode code)
{
    return {code, {FirstLine(code)}};
}

// Failing to open is reported alike for both directions; any later failure of
// the file layer is the direction's own. The file and the reason follow.
DatabaseError FileFailure(const FileError& error, DatabaseErrorCode laterFailure)
{
    const DatabaseErrorCode code =
        error.code == FileErrorCode::CannotOpen ? DatabaseErrorCode::CannotOpen : laterFailure;
    return {code, FileFailureMessage(FirstLine(code), error)};
}

// Reads one list into the empty `texts`, keeping the texts read when damage
// stops it. Each text takes at least one byte, so a count beyond the bytes
// left cannot be met; neither can one beyond kMaxDraws. Both are refused
// before the list is sized, which keeps the memory of a load within the texts
// really read.
bool ReadTextList(ArchiveReader& reader, std::vector<std::string>& texts)
{
    const auto count = reader.ReadCount(1);
    if (!count || *count > kMaxDraws) {
        return false;
    }
    texts.reserve(*count);
    for (std::size_t i = 0; i < *count; ++i) {
        auto read = reader.ReadText();
        if (!read) {
            return false;
        }
        texts.push_back(std::move(*read));
    }
    return true;
}

void WriteTextList(ArchiveWriter& writer, const std::vector<std::string>& texts)
{
    writer.WriteCount(texts.size());
    for (const std::string& text : texts) {
        writer.WriteText(text);
    }
}

} // namespace

std::optional<std::size_t> CNumbersDataBase::FindDraw(std::string_view drawNumber) const
{
    const auto found = std::find(m_drawNumbers.begin(), m_drawNumbers.end(), drawNumber);
    if (found == m_drawNumbers.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - m_drawNumbers.begin());
}

std::size_t CNumbersDataBase::InsertDraw(std::string drawNumber, std::string winningNumber)
{
    KeepCompletePairs();
    const std::int64_t value = ReadLeadingInteger(drawNumber);
    // A walk, not a binary search: a replaced draw may have left the list out
    // of order, and the new draw goes in front of the first greater one.
    const auto isGreater = [value](const std::string& text) { return ReadLeadingInteger(text) > value; };
    const auto greater = std::find_if(m_drawNumbers.begin(), m_drawNumbers.end(), isGreater);
    const auto offset = greater - m_drawNumbers.begin();
    m_drawNumbers.insert(greater, std::move(drawNumber));
    m_winningNumbers.insert(m_winningNumbers.begin() + offset, std::move(winningNumber));
    return static_cast<std::size_t>(offset);
}

void CNumbersDataBase::ReplaceDraw(std::size_t index, std::string drawNumber, std::string winningNumber)
{
    KeepCompletePairs();
    m_drawNumbers[index] = std::move(drawNumber);
    m_winningNumbers[index] = std::move(winningNumber);
}

void CNumbersDataBase::KeepCompletePairs()
{
    const std::size_t pairs = std::min(m_drawNumbers.size(), m_winningNumbers.size());
    m_drawNumbers.resize(pairs);
    m_winningNumbers.resize(pairs);
}

std::expected<void, DatabaseError> CNumbersDataBase::LoadDatabase(const std::string& path)
{
    auto bytes = ReadWholeFile(path);
    if (!bytes && bytes.error().code == FileErrorCode::Missing) {
        // Read as the empty file it used to be created as; only a save creates it.
        bytes = std::string();
    }
    if (!bytes) {
        return std::unexpected(FileFailure(bytes.error(), DatabaseErrorCode::ReadFailed));
    }
    m_drawNumbers.clear();
    m_winningNumbers.clear();
    ArchiveReader reader(*bytes);
    // Whatever follows the second list is not part of the database.
    const bool read = ReadTextList(reader, m_drawNumbers) && ReadTextList(reader, m_winningNumbers);
    const bool parallel = m_drawNumbers.size() == m_winningNumbers.size();
    KeepCompletePairs();
    if (!read || !parallel) {
        return std::unexpected(MakeError(DatabaseErrorCode::ReadFailed));
    }
    return {};
}

std::expected<void, DatabaseError> CNumbersDataBase::SaveDatabase(const std::string& path,
                                                                  const WriteCall& write) const
{
    ArchiveWriter writer;
    WriteTextList(writer, m_drawNumbers);
    WriteTextList(writer, m_winningNumbers);
    const auto written = WriteFileAtomically(path, writer.Bytes(), write);
    if (!written) {
        return std::unexpected(FileFailure(written.error(), DatabaseErrorCode::WriteFailed));
    }
    return {};
}

} // namespace kestrun
