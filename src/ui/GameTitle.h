// GameTitle: how a window's title names the game it shows.
#pragma once

#include <QString>

class QWidget;

#include "core/Game.h"

namespace kestrun {

// " ナンバーズ3" after a title when the window shows ナンバーズ3; nothing for
// ナンバーズ4, whose windows keep the titles they always had.
QString GameInTitle(Game game);

// Sets the window's template title with its game named.
void NameGameInTitle(QWidget& window, Game game);

} // namespace kestrun
