#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/TypedText.h"
#include "database/HistorySnapshot.h"
#include "database/ResultPage.h"

namespace kestrun {

// A prize per line as the results show it: "905,900", or "該当なし" when
// nobody won.
SjisText PrizeText(std::int64_t yen);

// The draw's result as the history holds it: the winning number and all
// four prizes. Nothing when the draw is not stored or a prize is not known,
// and the result must be fetched.
std::optional<DrawResult> StoredResult(const HistorySnapshot& history, std::int32_t draw);

} // namespace kestrun
