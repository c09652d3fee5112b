// PlayerSession: what the windows share for as long as the program runs.
#pragma once

#include <QObject>

#include <vector>

#include "core/AxisExtraction.h"
#include "ui/analysis/AnalysisState.h"

namespace kestrun {

// Beside the plan, what the windows share for the whole session, owned by
// the application: the analysis window's lasting state, whether statistics
// are shown, the last applied number prediction and the axis texts the
// axis-digit dialog opens with.
class PlayerSession final : public QObject
{
    Q_OBJECT

public:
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

    // The history of draws changed: statistics and predictions made from the
    // old one no longer hold, and the open windows are told.
    void ForgetHistory();

signals:
    void HistoryChanged();

private:
    AnalysisState m_analysis;
    bool m_analysisAvailable = false;
    bool m_predictionApplied = false;
    std::vector<int> m_predictedCells;
    AxisTexts m_axisTexts;
};

} // namespace kestrun
