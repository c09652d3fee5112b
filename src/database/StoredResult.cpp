/*
 * Answers a result request from the local history and its details, without a download. A result is
 * built only when the draw, its winning number and each prize are on hand; otherwise the caller
 * gets nothing.
 */
#include "database/StoredResult.h"

#include "core/DecimalText.h"
#include "core/text/Sjis.h"
#include "database/HistoryFile.h"
#include "database/HistoryImport.h"

namespace kestrun {

std::string PrizeText(std::int64_t yen)
{
    return yen == 0 ? Sjis("該当なし") : InsertThousandsSeparators(std::to_string(yen));
}

std::optional<DrawResult> StoredResult(const std::string& databasePath, std::string_view drawNumber)
{
    CNumbersDataBase history;
    if (!LoadHistory(history, databasePath)) {
        return std::nullopt;
    }
    const auto index = history.FindDraw(drawNumber);
    if (!index || *index >= history.m_winningNumbers.size()) {
        return std::nullopt;
    }
    // Details that cannot be loaded count as unknown, not as an error.
    const auto details = LoadDrawDetails(databasePath);
    const DrawDetails* known = details ? details->Find(drawNumber) : nullptr;
    if (known == nullptr) {
        return std::nullopt;
    }
    DrawResult result;
    result.winningNumber = history.m_winningNumbers[*index];
    for (std::size_t k = 0; k < result.prizes.size(); ++k) {
        // A prize of 0 is known and becomes "該当なし"; only an absent value makes the result
        // incomplete.
        if (!known->prizes[k]) {
            return std::nullopt;
        }
        result.prizes[k] = PrizeText(*known->prizes[k]);
    }
    result.details = *known;
    return result;
}

} // namespace kestrun
