/*
 * Answers what differs between the two games: digit positions, play types, number classes and
 * their names. The lists are constant arrays handed out as spans, since their lengths differ by
 * game. Other code takes its positions from GameDigits and LineDigits instead of assuming four
 * digits.
 */
#include "core/Game.h"

#include <algorithm>
#include <array>

#include "core/PositionNames.h"

namespace kestrun {

namespace {

constexpr std::array kNumbers4PlayTypes{PlayType::Straight, PlayType::Box, PlayType::Set};
constexpr std::array kNumbers3PlayTypes{PlayType::Straight, PlayType::Box, PlayType::Set, PlayType::Mini};

constexpr std::array kNumbers4Classes{NumberClass::All, NumberClass::Triple, NumberClass::DoubleDouble,
                                      NumberClass::Double, NumberClass::Single};
constexpr std::array kNumbers3Classes{NumberClass::Triple, NumberClass::Double, NumberClass::Single};

constexpr int kNumbers3Positions = 3;
// ミニ is bought on 十の位 and 一の位 of a ナンバーズ3 number.
constexpr DigitSpan kMiniDigits{1, 2};

} // namespace

Utf8Text GameName(Game game)
{
    return {game == Game::Numbers3 ? "ナンバーズ3" : "ナンバーズ4"};
}

bool IsGameValue(int value)
{
    // An int should pass this test before it is cast to Game, because the functions here treat
    // whatever is not Numbers3 as ナンバーズ4.
    return value == static_cast<int>(Game::Numbers4) || value == static_cast<int>(Game::Numbers3);
}

DigitSpan GameDigits(Game game)
{
    return game == Game::Numbers3 ? DigitSpan{0, kNumbers3Positions} : DigitSpan{};
}

DigitSpan LineDigits(Game game, PlayType playType)
{
    // ミニ narrows the span in ナンバーズ3 only; with ナンバーズ4 the full span is returned.
    if (game == Game::Numbers3 && playType == PlayType::Mini) {
        return kMiniDigits;
    }
    return GameDigits(game);
}

Utf8Text PositionName(Game game, int position)
{
    // A ナンバーズ3 number starts at 百の位, the second name of the four.
    const int name = game == Game::Numbers3 ? position + 1 : position;
    // Position 0 of ナンバーズ3 gives entry 1 and position 2 gives entry 3, so position must stay below
    // the game's digit count.
    return {kPositionNames[name]};
}

std::span<const PlayType> PlayTypesOf(Game game)
{
    if (game == Game::Numbers3) {
        return kNumbers3PlayTypes;
    }
    return kNumbers4PlayTypes;
}

bool SellsPlayType(Game game, PlayType playType)
{
    // Both calls view the same static array, so the two iterators can be compared.
    return std::ranges::find(PlayTypesOf(game), playType) != PlayTypesOf(game).end();
}

std::span<const NumberClass> NumberClassesOf(Game game)
{
    if (game == Game::Numbers3) {
        return kNumbers3Classes;
    }
    return kNumbers4Classes;
}

NumberClass UnboxableClass(Game game)
{
    return game == Game::Numbers3 ? NumberClass::Triple : NumberClass::All;
}

Utf8Text NumberClassName(NumberClass numberClass)
{
    switch (numberClass) {
    case NumberClass::All:
        return {"オール"};
    case NumberClass::Triple:
        return {"トリプル"};
    case NumberClass::DoubleDouble:
        return {"ダブルダブル"};
    case NumberClass::Double:
        return {"ダブル"};
    case NumberClass::Single:
        break;
    }
    return {"シングル"};
}

} // namespace kestrun
