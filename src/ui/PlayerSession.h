// PlayerSession: what the windows share for as long as the program runs.
#pragma once

#include <QObject>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/AxisExtraction.h"
#include "core/Game.h"
#include "database/HistoryStore.h"
#include "platform/WindowThreadCalls.h"
#include "ui/analysis/AnalysisState.h"

namespace kestrun {

// Beside the plan, what the windows share for the whole session, owned by
// the application: each game's history of draws with its one store, the
// analysis window's lasting state, whether statistics are shown and the last
// applied number prediction, and the axis texts the axis-digit dialog opens
// with. The accessors without a game answer for the game being played.
class PlayerSession final : public QObject
{
    Q_OBJECT

public:
    // The histories are the results databases at these paths.
    PlayerSession(std::string numbers4Path, std::string numbers3Path);
    // One folder holds both: the ナンバーズ3 database goes beside this one.
    explicit PlayerSession(const std::string& numbers4Path);
    ~PlayerSession() override;
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    kestrun::Game Game() const { return m_game; }
    // The game played from now on; its windows read its history.
    void SetGame(kestrun::Game game);

    // Every window reads and writes the history through it.
    HistoryStore& History() { return History(m_game); }
    HistoryStore& History(kestrun::Game game) { return Of(game).history; }

    AnalysisState& Analysis() { return Of(m_game).analysis; }
    const AnalysisState& Analysis() const { return Of(m_game).analysis; }
    AnalysisState& Analysis(kestrun::Game game) { return Of(game).analysis; }

    // Set by the analysis window when it closes showing statistics; the
    // prediction commands need it.
    bool AnalysisAvailable() const { return Of(m_game).analysisAvailable; }
    void SetAnalysisAvailable(bool available) { SetAnalysisAvailable(m_game, available); }
    void SetAnalysisAvailable(kestrun::Game game, bool available) { Of(game).analysisAvailable = available; }

    // The picks of the last applied number prediction, shown again when
    // number prediction next opens and marked in the charts.
    bool PredictionApplied() const { return Of(m_game).predictionApplied; }
    const std::vector<int>& PredictedCells() const { return Of(m_game).predictedCells; }
    // Number prediction's OK: its picks, whether they were predicted, and
    // the axis texts they give.
    void ApplyPrediction(std::vector<int> cells, bool predicted, const AxisTexts& axisTexts);

    const AxisTexts& CurrentAxisTexts() const { return m_axisTexts; }
    void SetAxisTexts(const AxisTexts& texts) { m_axisTexts = texts; }

signals:
    // On the window thread, after whoever wrote a history (a window, a job,
    // another program seen at a refresh); the change names the game. When
    // draws changed, the statistics and predictions made from that game's
    // old history no longer hold: they are forgotten first.
    void HistoryChanged(const kestrun::HistoryChange& change);
    // After SetGame changed the game played.
    void GameChanged(kestrun::Game game);

private:
    struct GameState {
        GameState(std::string path, kestrun::Game game) : history(std::move(path), game) {}

        HistoryStore history;
        std::size_t listener = 0;
        AnalysisState analysis;
        bool analysisAvailable = false;
        bool predictionApplied = false;
        std::vector<int> predictedCells;
    };

    GameState& Of(kestrun::Game game) { return *m_games[Slot(game)]; }
    const GameState& Of(kestrun::Game game) const { return *m_games[Slot(game)]; }
    static std::size_t Slot(kestrun::Game game) { return game == kestrun::Game::Numbers3 ? 1 : 0; }
    void OnHistoryWritten(const HistoryChange& change);

    // Before the stores: it goes after they have let the listeners go.
    WindowThreadCalls m_windowThread;
    std::array<std::unique_ptr<GameState>, 2> m_games;
    kestrun::Game m_game = kestrun::Game::Numbers4;
    AxisTexts m_axisTexts;
};

} // namespace kestrun
