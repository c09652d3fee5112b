// The history import: any file is read or refused; the rows read, written
// as a history file and read again, are the same rows; merging them keeps
// the database's lists paired and every stored draw. The input's length
// picks the game, so both layouts are tried on every kind of bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "database/HistoryImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kestrun;
    const Game game = size % 2 == 0 ? Game::Numbers4 : Game::Numbers3;
    const auto table = ReadHistoryTable(std::string_view(reinterpret_cast<const char*>(data), size), game);
    if (!table) {
        return 0;
    }
    const auto again = ReadHistoryTable(HistoryFileText(table->rows, game).bytes, game);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->unreadable.empty());
    FUZZ_CHECK(again->rows.size() == table->rows.size());
    for (std::size_t k = 0; k < table->rows.size(); ++k) {
        FUZZ_CHECK(again->rows[k].drawNumber == table->rows[k].drawNumber);
        FUZZ_CHECK(again->rows[k].winningNumber == table->rows[k].winningNumber);
        FUZZ_CHECK(again->rows[k].details == table->rows[k].details);
    }
    CNumbersDataBase database;
    database.m_game = game;
    database.m_drawNumbers = {"1030", "1032"};
    database.m_winningNumbers = {"0812", "1111"};
    DrawDetailsStore details;
    const ImportReport report = MergeHistory(database, details, *table);
    FUZZ_CHECK(database.m_drawNumbers.size() == database.m_winningNumbers.size());
    FUZZ_CHECK(database.DrawCount() == 2 + report.added);
    return 0;
}
