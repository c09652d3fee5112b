// PlayerSession: what the windows share for as long as the program runs.
#pragma once

#include <QObject>

#include <cstddef>
#include <string>
#include <vector>

#include "core/AxisExtraction.h"
#include "database/HistoryStore.h"
#include "platform/WindowThreadCalls.h"
#include "ui/analysis/AnalysisState.h"

namespace kestrun {

// Beside the plan, what the windows share for the whole session, owned by
// the application: the history of draws with its one store, the analysis
// window's lasting state, whether statistics are shown, the last applied
// number prediction and the axis texts the axis-digit dialog opens with.
class PlayerSession final : public QObject
{
    Q_OBJECT

public:
    // The history is the results database at `databasePath`.
    explicit PlayerSession(std::string databasePath);
    ~PlayerSession() override;
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    // Every window reads and writes the history through it.
    HistoryStore& History() { return m_history; }

    AnalysisState& Analysis() { return m_analysis; }
    const AnalysisState& Analysis() const { return m_analysis; }

    // Set by the analysis window when it closes showing statistics; the
    // prediction commands need it.
    bool AnalysisAvailable() const { return m_analysisAvailable; }
    void SetAnalysisAvailable(bool available) { m_analysisAvailable = available; }

    // The picks of the last applied number prediction, shown again when
    // number prediction next opens and marked in the charts.
    bool PredictionApplied() const { return m_predictionApplied; }
    const std::vector<int>& PredictedCells() const { return m_predictedCells; }
    // Number prediction's OK: its picks, whether they were predicted, and
    // the axis texts they give.
    void ApplyPrediction(std::vector<int> cells, bool predicted, const AxisTexts& axisTexts);

    const AxisTexts& CurrentAxisTexts() const { return m_axisTexts; }
    void SetAxisTexts(const AxisTexts& texts) { m_axisTexts = texts; }

signals:
    // On the window thread, after whoever wrote the history (a window, a
    // job, another program seen at a refresh). When draws changed, the
    // statistics and predictions made from the old history no longer hold:
    // they are forgotten first.
    void HistoryChanged(const kestrun::HistoryChange& change);

private:
    void OnHistoryWritten(const HistoryChange& change);

    // Before the store: it goes after the store has let the listener go.
    WindowThreadCalls m_windowThread;
    HistoryStore m_history;
    std::size_t m_listener;
    AnalysisState m_analysis;
    bool m_analysisAvailable = false;
    bool m_predictionApplied = false;
    std::vector<int> m_predictedCells;
    AxisTexts m_axisTexts;
};

} // namespace kestrun
