#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/Error.h"
#include "core/Game.h"
#include "core/PatternList.h"
#include "core/PlayType.h"
#include "core/text/TypedText.h"

namespace kestrun {

// One purchase the player recorded: the same lines of one game played for
// `drawCount` consecutive draws from `firstDraw`, `units` times each (口数).
struct LedgerRecord {
    std::int64_t id = 0; // given by the ledger when the record is added
    Game game = Game::Numbers4;
    int firstDraw = 0;
    int drawCount = 1;
    int units = 1;
    PlayType playType = PlayType::Straight;
    PatternList lines;      // a copy: the plan may change or go afterwards
    std::string recordedAt; // "YYYY-MM-DD hh:mm", local time
    Utf8Text note;
    std::string planPath; // for information only

    friend bool operator==(const LedgerRecord&, const LedgerRecord&) = default;
};

inline constexpr int kMostUnits = 99;
inline constexpr int kMostDraws = 99;

// What a record may hold, whether the player records it or the ledger reads
// it back: a play type its game sells, lines, 1 to 99 units, 1 to 99 draws
// that all lie within the draw numbers the program takes; the message when
// refused.
std::expected<void, SjisMessage> CheckPurchase(const LedgerRecord& record);

// Lines × units × draws × 200円.
std::int64_t RecordCost(const LedgerRecord& record);
// What one of its draws costs.
std::int64_t CostPerDraw(const LedgerRecord& record);

// The lines as the ledger stores them: the digits of `span` each ("0812",
// "019", "19" for ミニ), separated by ",".
std::string LinesField(const PatternList& lines, DigitSpan span = {});
std::optional<PatternList> ParseLinesField(std::string_view field, DigitSpan span = {});

} // namespace kestrun
