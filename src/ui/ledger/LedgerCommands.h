#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrun {

class HistoryStore;

class CKestrunView;
class DocumentManager;
class Prompter;
struct LedgerRecord;

// "購入記録に追加...": the purchase the plan suggests from `history`, the
// history of the plan's game, in the purchase dialog; its OK adds it to the
// ledger at `ledgerPath`. The new record's id,
// or nothing when the player cancelled or the ledger refused (said so).
std::optional<std::int64_t> RunLedgerAdd(CKestrunView& view, DocumentManager& documents, Prompter& prompter,
                                         const std::string& ledgerPath, HistoryStore& history);

// A record's lines as a new plan of its game: the player is asked to save a
// changed plan first, as for "新規作成"; false when they cancelled.
bool OpenRecordAsPlan(CKestrunView& view, DocumentManager& documents, const LedgerRecord& record);

} // namespace kestrun
