/*
 * Stores an applied number prediction and, when the history changes, lowers both flags before
 * signalling, while picks and axis texts stay stored.
 */
#include "ui/PlayerSession.h"

#include <utility>

namespace kestrun {

void PlayerSession::ApplyPrediction(std::vector<int> cells, bool predicted, const AxisTexts& axisTexts)
{
    m_predictedCells = std::move(cells);
    m_predictionApplied = predicted;
    m_axisTexts = axisTexts;
}

void PlayerSession::ForgetHistory()
{
    m_analysisAvailable = false;
    m_predictionApplied = false;
    emit HistoryChanged();
}

} // namespace kestrun
