/*
 * Makes a window title name its game by appending a space and the name, or nothing for Numbers4.
 */
#include "ui/GameTitle.h"

#include <QWidget>

#include "platform/SjisText.h"

namespace kestrun {

QString GameInTitle(Game game)
{
    return game == Game::Numbers4 ? QString() : QLatin1Char(' ') + FromUtf8(GameName(game));
}

void NameGameInTitle(QWidget& window, Game game)
{
    window.setWindowTitle(window.windowTitle() + GameInTitle(game));
}

} // namespace kestrun
