// The operator's results files: any bytes, read as the index or as the file
// of a few draws, either fail or give ISO dates, the draw asked for, a
// ナンバーズ４ winning number of four ASCII digits and a ナンバーズ３ one of three
// or none.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "FuzzCheck.h"
#include "core/DecimalText.h"
#include "database/ResultFile.h"

namespace {

bool IsIsoDate(std::string_view date)
{
    for (std::size_t k = 0; k < date.size(); ++k) {
        if (k == 4 || k == 7 ? date[k] != '-' : !kestrun::IsAsciiDigit(date[k])) {
            return false;
        }
    }
    return date.size() == 10;
}

bool IsKnownAmount(const std::optional<std::int64_t>& amount)
{
    return !amount || *amount >= 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kestrun;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto index = ReadResultIndex(bytes)) {
        FUZZ_CHECK(!index->empty());
        FUZZ_CHECK(std::ranges::all_of(*index, [](const IndexedDraw& draw) { return IsIsoDate(draw.date); }));
    }
    for (const std::int64_t drawNumber : std::initializer_list<std::int64_t>{1, 7123, 9'999'999'999}) {
        const auto draw = ReadResultFile(bytes, drawNumber);
        if (!draw) {
            continue;
        }
        FUZZ_CHECK(draw->drawNumber == drawNumber);
        FUZZ_CHECK(IsIsoDate(draw->date));
        for (const Game game : {Game::Numbers4, Game::Numbers3}) {
            const PublishedGame& published = draw->Of(game);
            const std::size_t digits = static_cast<std::size_t>(GameDigits(game).count);
            FUZZ_CHECK((published.winningNumber.size() == digits ||
                        (game == Game::Numbers3 && published.winningNumber.empty())) &&
                       std::ranges::all_of(published.winningNumber, IsAsciiDigit));
            for (const CategoryResult& category : published.categories) {
                FUZZ_CHECK(category.winners.has_value() == category.prize.has_value());
                FUZZ_CHECK(IsKnownAmount(category.winners) && IsKnownAmount(category.prize));
            }
            FUZZ_CHECK(IsKnownAmount(published.sales));
        }
    }
    return 0;
}
