#pragma once

#include <string>
#include <string_view>

#include "core/Game.h"

namespace kestrun {

// What every window and command says when there are no draws to work on,
// with where to get them (UTF-8).
inline constexpr std::string_view kNoHistoryText =
    "履歴がありません。「データベース」の「管理」か「インポート」で取り込めます。";

// The same naming the game when it is ナンバーズ3, whose history a player of
// ナンバーズ4 may well not have.
inline std::string NoHistoryText(Game game)
{
    return (game == Game::Numbers3 ? GameName(game).bytes + "の" : std::string()) +
           std::string(kNoHistoryText);
}

} // namespace kestrun
