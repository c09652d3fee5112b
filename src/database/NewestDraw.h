#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/text/TypedText.h"
#include "database/DrawDetails.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// The greatest draw number stored, whatever the order of the list (a
// change by hand can leave it out of order); 0 for an empty history.
std::int64_t NewestDrawNumber(const CNumbersDataBase& database);

struct NewestDraw {
    std::int64_t drawNumber = 0;
    std::string date; // "YYYY-MM-DD"; empty when not known

    friend bool operator==(const NewestDraw&, const NewestDraw&) = default;
};

// The newest stored draw with its date; nullopt for an empty history.
std::optional<NewestDraw> FindNewestDraw(const CNumbersDataBase& database, const DrawDetailsStore& details);

// Where the history stands, for the management window:
// "最新: 第7123回（2026-11-26）／最終更新: 2026-12-16 19:02"; the date is left
// out when not known, and "なし" stands for no draw or no update yet.
SjisText HistoryStandingText(const std::optional<NewestDraw>& newest, const std::string& lastUpdate);

} // namespace kestrun
