/*
 * Keeps one state per game and carries history writes to the windows. Each store's listener posts
 * the change to the window thread, where OnHistoryWritten drops outdated flags before emitting
 * HistoryChanged. The destructor unregisters the listeners, which capture this session.
 */
#include "ui/PlayerSession.h"

#include <filesystem>
#include <utility>

#include "database/NumbersDataBase.h"

namespace kestrun {

void PlayerSession::ApplyPrediction(std::vector<int> cells, bool predicted, const AxisTexts& axisTexts)
{
    GameState& state = Of(m_game);
    state.predictedCells = std::move(cells);
    state.predictionApplied = predicted;
    // Held once for both games, unlike the picks above.
    m_axisTexts = axisTexts;
}

// The array order must match Slot: Numbers4 at 0, Numbers3 at 1.
PlayerSession::PlayerSession(std::string numbers4Path, std::string numbers3Path)
    : m_games{std::make_unique<GameState>(std::move(numbers4Path), Game::Numbers4),
              std::make_unique<GameState>(std::move(numbers3Path), Game::Numbers3)}
{
    // A write may come from a job's thread: the windows hear of it on theirs.
    for (const auto& state : m_games) {
        state->listener = state->history.Listen([this](const HistoryChange& change) {
            m_windowThread.Post([this, change] { OnHistoryWritten(change); });
        });
    }
}

// A bare file name has an empty parent path, so the second path is then relative too.
PlayerSession::PlayerSession(const std::string& numbers4Path)
    : PlayerSession(
          numbers4Path,
          (std::filesystem::path(numbers4Path).parent_path() / DatabaseFileName(Game::Numbers3)).string())
{
}

PlayerSession::~PlayerSession()
{
    for (const auto& state : m_games) {
        state->history.Unlisten(state->listener);
    }
}

void PlayerSession::SetGame(kestrun::Game game)
{
    if (game == m_game) {
        return;
    }
    // Set before the signal, so that its receivers already read the new game's state.
    m_game = game;
    emit GameChanged(game);
}

void PlayerSession::OnHistoryWritten(const HistoryChange& change)
{
    if (change.DrawsChanged()) {
        // The change may concern the game not being played; predictedCells and the axis texts
        // stay.
        GameState& state = Of(change.game);
        state.analysisAvailable = false;
        state.predictionApplied = false;
    }
    emit HistoryChanged(change);
}

} // namespace kestrun
