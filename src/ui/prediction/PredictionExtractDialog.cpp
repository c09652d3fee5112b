/*
 * Narrows a list of lines to a requested number by their prediction scores. The dialog starts with
 * the lines it is given, and each run works on the list left by the one before. A start reads and
 * checks the fields, then a background job extracts from copies. The finished list replaces the
 * old one, and the allowed count is adjusted to it.
 */
#include "ui/prediction/PredictionExtractDialog.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <utility>

#include "core/LineText.h"
#include "core/text/Sjis.h"
#include "platform/DialogBuilder.h"
#include "platform/SjisText.h"
#include "prediction/PredictionChecks.h"
#include "prediction/PredictionExtraction.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

using namespace id::prediction;

constexpr int kJobStartProgress = 20;

} // namespace

CYosouSelNumDialog::CYosouSelNumDialog(QWidget* parent, Prompter& prompter, CNumbersDataBase database,
                                       std::string targetDrawNumber, PlayType playType, PatternList lines)
    : PredictionDialog(parent, prompter, PredictionExtractDialogTemplate(), database.m_game),
      m_database(std::move(database)), m_targetDrawNumber(std::move(targetDrawNumber)), m_playType(playType),
      m_lines(std::move(lines))
{
    m_linesBox = Control<QPlainTextEdit>(*this, id::LinesTextBox);
    Jobs().AttachProgressBar(*Control<QProgressBar>(*this, id::ProgressBar));
    // Its range follows the lines shown (ShowLines).
    m_exchange.BindIntCheckedByWindow(CountEdit, m_count, {"抽出パターン数", 1, 1});
    m_exchange.BindText(id::DrawNumberEdit, m_targetDrawNumber);
    m_exchange.UpdateData(false);
    // Sets the range of the count field, which must be bound by then.
    ShowLines();
    connect(&Button(StartButton), &QPushButton::clicked, this, [this] { OnStart(); });
}

CYosouSelNumDialog::~CYosouSelNumDialog() = default;

// The list and the count range 1 … lines − 1 it allows; with fewer than two
// lines that range would be inverted, so it stays 1–1 and "抽出" refuses.
void CYosouSelNumDialog::ShowLines()
{
    m_linesBox->setPlainText(FromSjis(ListText(m_lines, LineDigits(m_database.m_game, m_playType))));
    // Ten lines allow 1 to 9. One line gives max(1, 0) and none gives max(1, -1), both 1. The size
    // is cast to int before subtracting because an unsigned 0 - 1 would wrap to a huge number.
    const int mostKept = std::max(1, static_cast<int>(m_lines.Size()) - 1);
    m_exchange.SetRange(CountEdit, 1, mostKept);
}

void CYosouSelNumDialog::OnStart()
{
    if (IsJobPending() || !m_exchange.UpdateData(true)) {
        return;
    }
    // Gets the current line count too, since the field's range of 1 to 1 does not tell two lines
    // from one or none.
    const auto start =
        CheckPredictionExtractionStart(m_database, m_targetDrawNumber, m_count, m_lines.Size());
    if (!start) {
        m_prompter.Warn(this, start.error().message.bytes);
        return;
    }
    // The lines are copied into the job, so m_lines stays as shown until the finished list
    // replaces it.
    StartJob(
        [database = m_database, lines = m_lines, count = static_cast<std::size_t>(m_count), start = *start,
         playType = m_playType](const JobContext& job) {
            return ExtractByPrediction(database, lines, count, start, playType, job.Progress());
        },
        [this](PatternList kept) { OnExtracted(std::move(kept)); }, kJobStartProgress);
}

void CYosouSelNumDialog::OnExtracted(PatternList kept)
{
    // Must be replaced before ShowLines, which takes both the text and the new range from m_lines.
    // Keeping 4 of 10 lines leaves a range of 1 to 3 for the next run.
    m_lines = std::move(kept);
    ShowLines();
    m_prompter.Inform(this, Sjis("抽出完了。"));
}

} // namespace kestrun
