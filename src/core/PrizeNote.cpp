/*
 * Both functions defer to IsPrizeUnknown, so the note and the amount fields agree on which
 * categories lack a prize.
 */
#include "core/PrizeNote.h"

#include "core/text/Sjis.h"

namespace kestrun {

SjisText UnknownPrizeNote(const PerCategory<std::int32_t>& wins, const PerCategory<std::string>& prizes)
{
    std::string names;
    for (std::size_t k = 0; k < wins.size(); ++k) {
        if (IsPrizeUnknown(wins[k], prizes[k])) {
            // Joined as UTF-8, since Sjis converts the whole note at the end.
            names += (names.empty() ? "" : "、") + CategoryName(kPrizeCategories[k]).bytes;
        }
    }
    return {names.empty() ? std::string() : Sjis("賞金不明: " + names)};
}

SjisText AmountShown(std::int32_t wins, std::string_view prize, const std::string& amount)
{
    return {IsPrizeUnknown(wins, prize) ? Sjis("賞金不明") : amount};
}

} // namespace kestrun
