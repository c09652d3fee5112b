// CNumbersDBYosouDialog: the number prediction dialog (id::NumberPredictionDialog).
#pragma once

#include <QStandardItemModel>

#include <optional>
#include <string>

#include "database/NumbersDataBase.h"
#include "prediction/NumberPrediction.h"
#include "ui/prediction/ExclusionOptionFields.h"
#include "ui/prediction/PredictionDialog.h"

namespace kestrun {

// The number prediction dialog (id::NumberPredictionDialog): scores the cells from the analysis,
// leaves out the excluded ones and picks the best digits of each position,
// shown as marks in a ten-row table. "予想を適用して終了" hands the picks to
// the caller.
class CNumbersDBYosouDialog final : public PredictionDialog
{
    Q_OBJECT

public:
    // `database` is the dialog's own copy of the analysis, of the plan's
    // game; `applied` the picks of the last applied prediction, shown at
    // once, if there is one; `playType` the plan's, whose lines' positions
    // are predicted.
    CNumbersDBYosouDialog(QWidget* parent, Prompter& prompter, CNumbersDataBase database,
                          std::string targetDrawNumber, std::optional<CellPicks> applied,
                          PlayType playType = PlayType::Straight);
    ~CNumbersDBYosouDialog() override;
    CNumbersDBYosouDialog(const CNumbersDBYosouDialog&) = delete;
    CNumbersDBYosouDialog& operator=(const CNumbersDBYosouDialog&) = delete;

    const CellPicks& Picks() const { return m_picks; }
    // Set once picks are shown, handed in or predicted.
    bool PredictionShown() const { return m_predictionShown; }
    const std::string& TargetDrawNumber() const { return m_targetDrawNumber; }

private:
    void BindFields();
    void LockPositionsWithoutLines(DigitSpan lines);
    // The game's positions, the first columns of the counts and the table.
    std::size_t Positions() const;
    void SetUpResultList();
    void ShowPicks();
    void OnStart();
    void OnPredicted(CellPicks picks);

    CNumbersDataBase m_database;
    std::string m_targetDrawNumber;
    ExclusionOptionFields m_options;
    PositionCounts m_pickCounts{};
    CellPicks m_picks;
    bool m_predictionShown = false;
    QStandardItemModel m_resultTable;
};

} // namespace kestrun
