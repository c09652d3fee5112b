// CNumbersDBPatternYosouDialog: the pattern prediction dialog (id::PatternPredictionDialog).
#pragma once

#include <memory>
#include <string>

#include "core/PatternList.h"
#include "core/PlayType.h"
#include "database/NumbersDataBase.h"
#include "ui/prediction/ExclusionOptionFields.h"
#include "ui/prediction/PredictionDialog.h"

class QPlainTextEdit;

namespace kestrun {

class BusyPicture;

// The pattern prediction dialog (id::PatternPredictionDialog): builds the numbers the best cells
// allow, scores them and keeps the requested count of the best, shown as
// purchase lines. The job can be stopped ("予想停止"); "予想を適用して終了"
// hands the lines to the caller.
class CNumbersDBPatternYosouDialog final : public PredictionDialog
{
    Q_OBJECT

public:
    // `database` is the dialog's own copy of the analysis, of the plan's
    // game; `playType` the main view's, which the prediction and its lines
    // follow.
    CNumbersDBPatternYosouDialog(QWidget* parent, Prompter& prompter, CNumbersDataBase database,
                                 std::string targetDrawNumber, PlayType playType);
    ~CNumbersDBPatternYosouDialog() override;
    CNumbersDBPatternYosouDialog(const CNumbersDBPatternYosouDialog&) = delete;
    CNumbersDBPatternYosouDialog& operator=(const CNumbersDBPatternYosouDialog&) = delete;

    // The lines of the last finished run; empty before one and after a stop.
    const PatternList& Result() const { return m_result; }
    PlayType HandedInPlayType() const { return m_playType; }
    const std::string& TargetDrawNumber() const { return m_targetDrawNumber; }

private:
    void OnStart();
    void OnPredicted(PatternList lines);
    void ShowResult();

    CNumbersDataBase m_database;
    std::string m_targetDrawNumber;
    const PlayType m_playType;
    ExclusionOptionFields m_options;
    std::int32_t m_patternCount = 1;
    PatternList m_result;
    QPlainTextEdit* m_resultBox = nullptr;
    std::unique_ptr<BusyPicture> m_busyPicture;
};

} // namespace kestrun
