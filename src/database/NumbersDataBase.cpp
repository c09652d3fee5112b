#include "database/NumbersDataBase.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "core/DecimalText.h"
#include "core/archive/ArchiveReader.h"
#include "core/archive/ArchiveWriter.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

DatabaseError MakeError(DatabaseErrorKind kind)
{
    switch (kind) {
    case DatabaseErrorKind::CannotOpen:
        return {kind, Sjis("ファイルオープン失敗")};
    case DatabaseErrorKind::ReadFailed:
        return {kind, Sjis("データベースファイルの読み込みエラー")};
    case DatabaseErrorKind::WriteFailed:
        return {kind, Sjis("エラー")};
    }
    return {kind, {}};
}

// Failing to open is reported alike for both directions; any later failure of
// the file layer is the direction's own.
DatabaseError FileFailure(FileError error, DatabaseErrorKind laterFailure)
{
    return MakeError(error == FileError::CannotOpen ? DatabaseErrorKind::CannotOpen : laterFailure);
}

// Opening without O_TRUNC creates a missing file and leaves an existing one as
// it is.
bool CreateIfMissing(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// Reads one list into `texts`. The list is sized before its texts are read so
// that a read cut short leaves the announced entries, those not reached
// empty. Each text takes at least one byte, so the size is capped at the
// bytes left after the count: a larger count cannot be met, and a damaged one
// must not allocate more than the file could ever fill.
bool ReadTextList(ArchiveReader& reader, std::vector<std::string>& texts)
{
    const auto announced = reader.ReadCount(0);
    if (!announced) {
        return false;
    }
    texts.assign(std::min(*announced, reader.Remaining()), std::string());
    for (std::string& text : texts) {
        auto read = reader.ReadText();
        if (!read) {
            return false;
        }
        text = std::move(*read);
    }
    return texts.size() == *announced;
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
    MakeListsParallel();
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
    MakeListsParallel();
    m_drawNumbers[index] = std::move(drawNumber);
    m_winningNumbers[index] = std::move(winningNumber);
}

void CNumbersDataBase::MakeListsParallel()
{
    const std::size_t length = std::max(m_drawNumbers.size(), m_winningNumbers.size());
    m_drawNumbers.resize(length);
    m_winningNumbers.resize(length);
}

std::expected<void, DatabaseError> CNumbersDataBase::LoadDatabase(const std::string& path)
{
    if (!CreateIfMissing(path)) {
        return std::unexpected(MakeError(DatabaseErrorKind::CannotOpen));
    }
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        return std::unexpected(FileFailure(bytes.error(), DatabaseErrorKind::ReadFailed));
    }
    m_drawNumbers.clear();
    m_winningNumbers.clear();
    ArchiveReader reader(*bytes);
    // Whatever follows the second list is not part of the database.
    if (!ReadTextList(reader, m_drawNumbers) || !ReadTextList(reader, m_winningNumbers)) {
        return std::unexpected(MakeError(DatabaseErrorKind::ReadFailed));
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
        return std::unexpected(FileFailure(written.error(), DatabaseErrorKind::WriteFailed));
    }
    return {};
}

} // namespace kestrun
