/*
 * Guards adding and changing draws in the database: the typed texts are checked first, then
 * duplicates, and the database is touched only once both pass. Adding and changing share one text
 * check, so they refuse the same input with the same message. That check also records which field
 * was wrong, which lets a refusal be matched to its field afterwards.
 */
#include "database/DrawEdits.h"

#include "core/DrawNumber.h"
#include "core/Judging.h"
#include "core/text/Sjis.h"
#include "database/DrawChecks.h"

namespace kestrun {

namespace {

// A refusal of the texts typed, and the field it names when its value was wrong.
struct DrawTextRefusal {
    std::string_view message; // UTF-8
    std::optional<FieldRange> field = std::nullopt;
};

std::unexpected<SjisMessage> Refused(std::string_view utf8Message)
{
    return std::unexpected(SjisMessage{Sjis(utf8Message)});
}

// The game's ASCII digits for the winning number, ASCII digits of a draw in
// the program's range for the draw number, checked in the window's order.
std::optional<DrawTextRefusal> DrawTextRefusalOf(Game game, const std::string& drawNumber,
                                                 const std::string& winningNumber)
{
    // The first failure wins: for a Numbers4 winning number "12ab" with draw number "x", the
    // winning number's field is the one named.
    if (!IsWinningNumberText(winningNumber, game)) {
        return DrawTextRefusal{"数字が正しく入力されていません。", WinningNumberField(game)};
    }
    if (drawNumber.empty()) {
        return DrawTextRefusal{"開催回を入力してください。"};
    }
    if (!IsDrawNumberText(drawNumber)) {
        return DrawTextRefusal{"数字が正しく入力されていません。", DrawNumberField()};
    }
    // Only digits reach this step, so what remains to refuse is the value, by the message a number
    // outside 1 to 999999999.
    if (!ParseDrawNumber(drawNumber)) {
        return DrawTextRefusal{"開催回は1から999999999までの数を入力してください。"};
    }
    return std::nullopt;
}

std::expected<void, SjisMessage> CheckDrawTexts(Game game, const std::string& drawNumber,
                                                const std::string& winningNumber)
{
    if (const auto refusal = DrawTextRefusalOf(game, drawNumber, winningNumber)) {
        return Refused(refusal->message);
    }
    return {};
}

} // namespace

std::optional<Utf8Text> NamingRefusedText(const SjisMessage& refusal, Game game,
                                          const std::string& drawNumber, const std::string& winningNumber)
{
    const auto text = DrawTextRefusalOf(game, drawNumber, winningNumber);
    // A refusal carries only its message, so the texts are checked again to learn the field. A
    // duplicate draw's texts pass that check and get no field line; comparing the messages also
    // rejects a refusal that arose from something else.
    if (!text || !text->field || Sjis(text->message) != refusal.bytes) {
        return std::nullopt;
    }
    return NamingField(refusal, *text->field);
}

std::expected<std::size_t, SjisMessage>
AddCheckedDraw(CNumbersDataBase& database, const std::string& drawNumber, const std::string& winningNumber)
{
    if (auto checked = CheckDrawTexts(database.m_game, drawNumber, winningNumber); !checked) {
        return std::unexpected(std::move(checked.error()));
    }
    if (FindSameDraw(database.m_drawNumbers, drawNumber)) {
        return Refused("開催回が重複しています。");
    }
    return database.InsertDraw(drawNumber, winningNumber);
}

std::expected<void, SjisMessage> CheckChangedDraw(const CNumbersDataBase& database,
                                                  std::optional<std::size_t> selected,
                                                  const std::string& drawNumber,
                                                  const std::string& winningNumber)
{
    // An index past the end counts as no selection, so a selection that outlived its draw is
    // refused before it is used.
    if (!selected || *selected >= database.DrawCount()) {
        return Refused("更新するデータを選択してください。");
    }
    if (auto checked = CheckDrawTexts(database.m_game, drawNumber, winningNumber); !checked) {
        return checked;
    }
    // The selected draw is left out of the search, so it may keep its own number: changing only
    // the winning number of 1030, or retyping it as "01030", is no duplicate.
    if (FindSameDraw(database.m_drawNumbers, drawNumber, selected)) {
        return Refused("開催回が重複しています。");
    }
    return {};
}

std::expected<void, SjisMessage> ChangeCheckedDraw(CNumbersDataBase& database,
                                                   std::optional<std::size_t> selected,
                                                   const std::string& drawNumber,
                                                   const std::string& winningNumber)
{
    if (auto checked = CheckChangedDraw(database, selected, drawNumber, winningNumber); !checked) {
        return checked;
    }
    // Dereferencing `selected` relies on the check above, which refuses an empty or out-of-range
    // selection.
    database.ReplaceDraw(*selected, drawNumber, winningNumber);
    return {};
}

} // namespace kestrun
