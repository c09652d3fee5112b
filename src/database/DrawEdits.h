#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>

#include "core/Error.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// The refusal of 追加 or 変更 with the line naming the field whose typed
// value it refused ("当選番号: 0000〜9999", "開催回: 1〜999,999,999"), when
// it is the refusal of that value; nullopt for any other refusal.
std::optional<Utf8Text> NamingRefusedText(const SjisMessage& refusal, Game game,
                                          const std::string& drawNumber, const std::string& winningNumber);

// "追加": the texts checked as the database's game's file must hold them, a draw already stored
// (by value: "01030" is 1030) refused, then the draw inserted in order.
// Returns the index it took, or the message that refuses it.
std::expected<std::size_t, SjisMessage>
AddCheckedDraw(CNumbersDataBase& database, const std::string& drawNumber, const std::string& winningNumber);

// The checks of "変更" alone, changing nothing: a window asks about a change
// only once it would be made.
std::expected<void, SjisMessage> CheckChangedDraw(const CNumbersDataBase& database,
                                                  std::optional<std::size_t> selected,
                                                  const std::string& drawNumber,
                                                  const std::string& winningNumber);

// "変更" of the draw at `selected`: the same checks, another stored draw with
// the new number refused; the draw keeps its place, the order is not
// re-established.
std::expected<void, SjisMessage> ChangeCheckedDraw(CNumbersDataBase& database,
                                                   std::optional<std::size_t> selected,
                                                   const std::string& drawNumber,
                                                   const std::string& winningNumber);

} // namespace kestrun
