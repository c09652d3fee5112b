#pragma once

#include <cstdint>
#include <span>

#include "core/NumberClass.h"
#include "core/NumberPattern.h"
#include "core/PlayType.h"
#include "core/text/TypedText.h"

namespace kestrun {

// The two games of the evening's draw. The value is the number of digits,
// as settings, plans and `--game` name the game.
enum class Game : std::int32_t { Numbers4 = 4, Numbers3 = 3 };

// "ナンバーズ4" or "ナンバーズ3".
Utf8Text GameName(Game game);

// The game named by its number of digits: 4 or 3; anything else is none.
bool IsGameValue(int value);

// Every position of a number of the game.
DigitSpan GameDigits(Game game);
// The positions a line of the play type holds in the game.
DigitSpan LineDigits(Game game, PlayType playType);

// What a plan's lines are: the game and the play type they were made for.
struct LineKind {
    Game game = Game::Numbers4;
    PlayType playType = PlayType::Straight;

    DigitSpan Digits() const { return LineDigits(game, playType); }
    friend bool operator==(const LineKind&, const LineKind&) = default;
};

// The position's name in the game: "千の位" … "一の位".
Utf8Text PositionName(Game game, int position);

// The play types the game sells, in the order of the form's radio buttons.
std::span<const PlayType> PlayTypesOf(Game game);
bool SellsPlayType(Game game, PlayType playType);

// The number classes of the game, in the order of the form's exclusions.
std::span<const NumberClass> NumberClassesOf(Game game);
// The class the operator never sells as box or set: オール in ナンバーズ4,
// トリプル in ナンバーズ3.
NumberClass UnboxableClass(Game game);
// The class's name: "オール", "トリプル", "ダブルダブル", "ダブル", "シングル".
Utf8Text NumberClassName(NumberClass numberClass);

} // namespace kestrun
