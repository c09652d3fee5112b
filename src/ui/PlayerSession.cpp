#include "ui/PlayerSession.h"

#include <utility>

namespace kestrun {

void PlayerSession::ApplyPrediction(std::vector<int> cells, bool predicted, const AxisTexts& axisTexts)
{
    m_predictedCells = std::move(cells);
    m_predictionApplied = predicted;
    m_axisTexts = axisTexts;
}

PlayerSession::PlayerSession(std::string databasePath) : m_history(std::move(databasePath))
{
    // A write may come from a job's thread: the windows hear of it on theirs.
    m_listener = m_history.Listen([this](const HistoryChange& change) {
        m_windowThread.Post([this, change] { OnHistoryWritten(change); });
    });
}

PlayerSession::~PlayerSession()
{
    m_history.Unlisten(m_listener);
}

void PlayerSession::OnHistoryWritten(const HistoryChange& change)
{
    if (change.DrawsChanged()) {
        m_analysisAvailable = false;
        m_predictionApplied = false;
    }
    emit HistoryChanged(change);
}

} // namespace kestrun
