/*
 * Finds the newest stored draw by number, looks up its date in the details store and words the
 * result as a line for display.
 */
#include "database/NewestDraw.h"

#include <algorithm>

#include "core/DecimalText.h"
#include "core/text/Sjis.h"

namespace kestrun {

std::int64_t NewestDrawNumber(const CNumbersDataBase& database)
{
    // Starting from 0 gives an empty list its result and keeps a negative number from winning.
    std::int64_t newest = 0;
    for (const std::string& drawNumber : database.m_drawNumbers) {
        newest = std::max(newest, ReadLeadingInteger(drawNumber));
    }
    return newest;
}

std::optional<NewestDraw> FindNewestDraw(const CNumbersDataBase& database, const DrawDetailsStore& details)
{
    const std::int64_t newest = NewestDrawNumber(database);
    if (newest <= 0) {
        return std::nullopt;
    }
    // The key is rebuilt from the number, so it carries no leading zeros whatever the list's text
    // looks like. A draw without details is still returned, with an empty date.
    const DrawDetails* known = details.Find(std::to_string(newest));
    return NewestDraw{newest, known != nullptr ? known->date : std::string()};
}

SjisText HistoryStandingText(const std::optional<NewestDraw>& newest, const std::string& lastUpdate)
{
    std::string text = Sjis("最新: ");
    if (!newest) {
        text += Sjis("なし");
    } else {
        text += Sjis("第") + std::to_string(newest->drawNumber) + Sjis("回");
        if (!newest->date.empty()) {
            text += Sjis("（") + newest->date + Sjis("）");
        }
    }
    return {text + Sjis("／最終更新: ") + (lastUpdate.empty() ? Sjis("なし") : lastUpdate)};
}

} // namespace kestrun
