// The ledger file: any bytes are read or refused. A refused file keeps every
// byte through an add and a delete; an accepted one lists, settles and
// totals, and an add then a delete of the new record read back as before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/file/FileAccess.h"
#include "ledger/LedgerFile.h"
#include "ledger/LedgerSettlement.h"
#include "ledger/LedgerTotals.h"

namespace {

using namespace kestrun;

// SQLite needs a real file with room beside it for its journal: one folder
// for the whole run, emptied before each input.
const std::filesystem::path& WorkFolder()
{
    static const std::filesystem::path folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "kestrun-fuzz-ledger-XXXXXX").string();
        FUZZ_CHECK(mkdtemp(name.data()) != nullptr);
        return std::filesystem::path(name);
    }();
    return folder;
}

std::string FreshLedger(std::string_view bytes)
{
    const std::filesystem::path& folder = WorkFolder();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove(entry.path());
    }
    const std::string path = (folder / "Numbers4Ledger.sqlite").string();
    FUZZ_CHECK(WriteFileAtomically(path, bytes));
    return path;
}

// Draws 1 to 3 of both games are held, draw 2 with its prizes, so settling
// judges, pays and leaves prizes unknown, whatever the records' game.
void CheckSettles(const std::vector<LedgerRecord>& records)
{
    CNumbersDataBase numbers4;
    numbers4.m_drawNumbers = {"1", "2", "3"};
    numbers4.m_winningNumbers = {"0000", "1234", "9999"};
    DrawDetailsStore details4;
    details4.At("2").prizes = {900000, 37500, 468700, 18700};
    CNumbersDataBase numbers3;
    numbers3.m_game = Game::Numbers3;
    numbers3.m_drawNumbers = {"1", "2", "3"};
    numbers3.m_winningNumbers = {"000", "123", "999"};
    DrawDetailsStore details3;
    details3.At("2").prizes = {90000, 15000, 52500, 7500, 9000};
    const std::vector<GameHistory> histories{{numbers4, details4}, {numbers3, details3}};
    const auto settlements = SettleLedger(records, histories);
    std::size_t draws = 0;
    for (const LedgerRecord& record : records) {
        draws += static_cast<std::size_t>(record.drawCount);
    }
    FUZZ_CHECK(settlements.size() == draws);
    const LedgerTotals totals = TotalsOf(settlements);
    FUZZ_CHECK(totals.cost >= 0 && totals.payout >= 0 && totals.openCost >= 0);
    FUZZ_CHECK(!TotalsText(totals).bytes.empty());
    (void)RunningBalances(settlements);
}

std::vector<LedgerRecord> RecordsOf(const std::string& path)
{
    auto contents = ReadLedger(path);
    FUZZ_CHECK(contents);
    return std::move(contents->records);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = FreshLedger(bytes);
    LedgerRecord purchase;
    purchase.firstDraw = 2;
    purchase.drawCount = 2;
    purchase.lines.Append(PatternFromValue(1234));

    const auto contents = ReadLedger(path);
    if (!contents || contents->readOnlyNotice) {
        FUZZ_CHECK(!AddToLedger(path, purchase));
        FUZZ_CHECK(!DeleteFromLedger(path, 1));
        FUZZ_CHECK(ReadWholeFile(path) == std::string(bytes));
        return 0;
    }
    CheckSettles(contents->records);
    const auto id = AddToLedger(path, purchase);
    if (!id) {
        FUZZ_CHECK(RecordsOf(path) == contents->records);
        return 0;
    }
    auto added = contents->records;
    purchase.id = *id;
    added.push_back(purchase);
    FUZZ_CHECK(RecordsOf(path) == added);
    FUZZ_CHECK(DeleteFromLedger(path, *id));
    FUZZ_CHECK(RecordsOf(path) == contents->records);
    return 0;
}
