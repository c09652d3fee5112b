#pragma once

#include <string_view>

namespace kestrun {

// What every window and command says when there are no draws to work on,
// with where to get them (UTF-8).
inline constexpr std::string_view kNoHistoryText =
    "履歴がありません。「データベース」の「管理」か「インポート」で取り込めます。";

} // namespace kestrun
