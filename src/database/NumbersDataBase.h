#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Error.h"
#include "core/Game.h"
#include "core/file/FileAccess.h"

namespace kestrun {

// The database files' names; each game's draws have a file of their own,
// both in one folder.
inline constexpr std::string_view kDatabaseFileName = "Numbers4DB.dat";
inline constexpr std::string_view kNumbers3DatabaseFileName = "Numbers3DB.dat";

constexpr std::string_view DatabaseFileName(Game game)
{
    return game == Game::Numbers3 ? kNumbers3DatabaseFileName : kDatabaseFileName;
}

enum class DatabaseErrorCode {
    CannotOpen,  // the file cannot be opened, or its new version not created
    ReadFailed,  // the file ends, or is damaged, before both lists are read
    WriteFailed, // the new file could not be written; the old one is kept
};

// Failures of the file system add a second line to the message with the file
// and the reason.
using DatabaseError = Error<DatabaseErrorCode>;

// The per-cell records of the statistics.
using FrequentGapRecord = std::array<std::int32_t, 5>;
using TransitionCountRecord = std::array<std::int32_t, 10>;
using TransitionBest3Record = std::array<std::int32_t, 3>;

// The results database: the past draws as two parallel lists of Shift-JIS
// texts in ascending draw order, which are what the file holds, and the
// per-cell statistics the analysis computes from them, which are never saved.
// Copies are made member by member, so every member is a plain value.
class CNumbersDataBase
{
public:
    // Whose draws these are. The file does not say: the store that reads it
    // knows, and a winning number has this game's count of digits.
    Game m_game = Game::Numbers4;
    // Draw numbers as decimal digits ("1030"), oldest first.
    std::vector<std::string> m_drawNumbers;
    // The game's digit characters ("0812", "019"); entry i belongs to draw i. Loads and
    // edits keep both lists of one length; code that walks them still bounds
    // each index by the length of the list it reads.
    std::vector<std::string> m_winningNumbers;

    // Statistics, indexed by cell (position × 10 + digit): 10 elements per
    // position of the game after an analysis, empty before one.
    std::vector<std::int32_t> m_appearanceCount;
    std::vector<double> m_appearanceRate;
    std::vector<double> m_cycle;
    std::vector<std::int32_t> m_consecutiveCount;
    std::vector<double> m_consecutiveRate;
    std::vector<std::int32_t> m_allCount;
    std::vector<double> m_allRate;
    std::vector<std::int32_t> m_tripleCount;
    std::vector<double> m_tripleRate;
    std::vector<std::int32_t> m_doubleCount;
    std::vector<double> m_doubleRate;
    std::vector<std::int32_t> m_singleCount;
    std::vector<double> m_singleRate;
    std::vector<FrequentGapRecord> m_frequentGaps;
    std::vector<std::int32_t> m_lastAppearance;
    std::vector<TransitionCountRecord> m_transitionCount;
    std::vector<TransitionBest3Record> m_transitionBest3;

    // The zero-filled records the analysis appends to start each cell.
    static constexpr FrequentGapRecord kZeroFrequentGaps{};
    static constexpr TransitionCountRecord kZeroTransitionCount{};
    static constexpr TransitionBest3Record kZeroTransitionBest3{};

    std::size_t DrawCount() const { return m_drawNumbers.size(); }

    // The first draw, from the oldest, whose draw-number text is byte for
    // byte the one given: "1030" does not find "01030".
    std::optional<std::size_t> FindDraw(std::string_view drawNumber) const;

    // Puts the draw in front of the first draw, from the oldest, whose
    // numeric draw number is greater, or appends it; a draw with an equal
    // number therefore goes after it. Returns the index it took.
    std::size_t InsertDraw(std::string drawNumber, std::string winningNumber);

    // Overwrites both texts of the draw at index (< DrawCount()); the order
    // is not re-established.
    void ReplaceDraw(std::size_t index, std::string drawNumber, std::string winningNumber);

    // Replaces both lists with the file's. A missing file in an existing
    // folder reads as an empty file does (a read failure) and is not created:
    // only a save writes a file. When the file cannot be opened or read the
    // lists keep what they held. A file that ends or is damaged before both
    // lists are read, whose lists differ in length, or that announces more
    // than a million draws, is reported as a read failure; the lists then
    // hold the draws read whole with their winning numbers, and never an
    // entry that was not read. The statistics are left untouched.
    std::expected<void, DatabaseError> LoadDatabase(const std::string& path);

    // Writes both lists through a temporary file renamed over the old one, so
    // a failed save keeps the old database whole. `write` replaces write(2)
    // for tests.
    std::expected<void, DatabaseError> SaveDatabase(const std::string& path,
                                                    const WriteCall& write = {}) const;

    // Drops the entries of the longer list that have no partner, so that no
    // draw is ever paired with an empty text.
    void KeepCompletePairs();
};

} // namespace kestrun
