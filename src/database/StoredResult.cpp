/*
 * Rebuilds a draw's result from the stored history in the form a download gives, so that no
 * request is needed; StoredResult turns each kept amount into text through PrizeText.
 */
#include "database/StoredResult.h"

#include "core/DecimalText.h"
#include "core/text/Sjis.h"

namespace kestrun {

SjisText PrizeText(std::int64_t yen)
{
    return {yen == 0 ? Sjis("該当なし") : InsertThousandsSeparators(std::to_string(yen))};
}

std::optional<DrawResult> StoredResult(const HistorySnapshot& history, std::int32_t draw)
{
    const auto index = history.IndexOf(draw);
    const DrawDetails* known = history.DetailsOf(draw);
    if (!index || *index >= history.Draws().m_winningNumbers.size() || known == nullptr) {
        return std::nullopt;
    }
    DrawResult result;
    result.winningNumber = history.Draws().m_winningNumbers[*index];
    for (std::size_t k = 0; k < CategoryCount(history.Draws().m_game); ++k) {
        // A stored 0 is a known prize and reads "該当なし"; only an absent value gives up the whole
        // result.
        if (!known->prizes[k]) {
            return std::nullopt;
        }
        result.prizes[k] = PrizeText(*known->prizes[k]).bytes;
    }
    result.details = *known;
    return result;
}

} // namespace kestrun
