// CYosouSelNumDialog: the extraction by prediction dialog (id::PredictionExtractDialog).
#pragma once

#include <string>

#include "core/PatternList.h"
#include "core/PlayType.h"
#include "database/NumbersDataBase.h"
#include "ui/prediction/PredictionDialog.h"

class QPlainTextEdit;

namespace kestrun {

// The extraction by prediction dialog (id::PredictionExtractDialog): keeps the plan's lines that the
// prediction scores rate highest. Each "抽出" narrows the list it shows;
// "適用して終了" hands the list to the caller.
class CYosouSelNumDialog final : public PredictionDialog
{
    Q_OBJECT

public:
    // `database` is the dialog's own copy of the analysis, of the plan's
    // game; `lines` and `playType` the plan's.
    CYosouSelNumDialog(QWidget* parent, Prompter& prompter, CNumbersDataBase database,
                       std::string targetDrawNumber, PlayType playType, PatternList lines);
    ~CYosouSelNumDialog() override;
    CYosouSelNumDialog(const CYosouSelNumDialog&) = delete;
    CYosouSelNumDialog& operator=(const CYosouSelNumDialog&) = delete;

    // The plan's lines, narrowed by every finished run.
    const PatternList& Lines() const { return m_lines; }
    const std::string& TargetDrawNumber() const { return m_targetDrawNumber; }

private:
    void ShowLines();
    void OnStart();
    void OnExtracted(PatternList kept);

    CNumbersDataBase m_database;
    std::string m_targetDrawNumber;
    const PlayType m_playType;
    PatternList m_lines;
    std::int32_t m_count = 1;
    QPlainTextEdit* m_linesBox = nullptr;
};

} // namespace kestrun
