#pragma once

#include <cstddef>
#include <string>

#include "core/Game.h"
#include "core/NumberPattern.h"
#include "core/RandomGenerator.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// The full history the program could ever hold, with random winning numbers
// of the game's digits.
inline CNumbersDataBase RandomHistory(std::size_t draws, Game game = Game::Numbers4)
{
    RandomGenerator random(20240101);
    CNumbersDataBase db;
    db.m_game = game;
    for (std::size_t k = 0; k < draws; ++k) {
        std::string number;
        for (int position = 0; position < GameDigits(game).count; ++position) {
            number.push_back(static_cast<char>('0' + random.Index(kDigitCount)));
        }
        db.m_drawNumbers.push_back(std::to_string(k + 1));
        db.m_winningNumbers.push_back(number);
    }
    return db;
}

} // namespace kestrun
