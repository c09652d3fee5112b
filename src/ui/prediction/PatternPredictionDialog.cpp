/*
 * Runs a pattern prediction from a dialog and keeps the resulting lines for the caller. The
 * constructor ties the controls to members through the exchange, and the start button reads them
 * back, checks them and hands copies to a background job. When the job ends, its lines replace the
 * stored result and the list and box note are redrawn from it. The caller reads the result after
 * the dialog closes.
 */
#include "ui/prediction/PatternPredictionDialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <utility>

#include "core/BoxGroup.h"
#include "core/LineText.h"
#include "core/RandomGenerator.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "platform/BusyPicture.h"
#include "platform/DialogBuilder.h"
#include "platform/SjisText.h"
#include "prediction/PatternPrediction.h"
#include "prediction/PredictionChecks.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

using namespace id::prediction;

constexpr int kMostPatterns = 100;
constexpr int kJobStartProgress = 20;

// With box or set, numbers of one box can be among the lines (0090 and 9000
// score the same box): the player sees how many boxes the lines cover.
std::string BoxCountNote(const PatternList& lines, PlayType playType)
{
    if (playType == PlayType::Straight) {
        return {};
    }
    // For 0090, 9000 and 1234 there are 2 boxes in 3 lines, so the note says 2. When the counts
    // are equal no two lines share a box and the note stays empty.
    const std::size_t boxes = CountBoxGroups(lines);
    if (boxes == lines.Size()) {
        return {};
    }
    return Format(Sjis("ボックスとしては%d通りです。").c_str(), static_cast<int>(boxes));
}

} // namespace

// The base is initialised before the members, so it can still read the game from the database that
// m_database then takes over by move.
CNumbersDBPatternYosouDialog::CNumbersDBPatternYosouDialog(QWidget* parent, Prompter& prompter,
                                                           CNumbersDataBase database,
                                                           std::string targetDrawNumber, PlayType playType)
    : PredictionDialog(parent, prompter, PatternPredictionDialogTemplateOf(database.m_game), database.m_game,
                       id::StopButton),
      m_database(std::move(database)), m_targetDrawNumber(std::move(targetDrawNumber)), m_playType(playType)
{
    m_resultBox = Control<QPlainTextEdit>(*this, id::LinesTextBox);
    m_busyPicture = std::make_unique<BusyPicture>(*Control<QLabel>(*this, id::BusyPicture));
    Jobs().AttachProgressBar(*Control<QProgressBar>(*this, id::ProgressBar));
    Jobs().AttachBusyPicture(*m_busyPicture);
    m_options.Bind(m_exchange, m_database.m_game);
    m_exchange.BindIntCheckedByWindow(CountEdit, m_patternCount, {"予想パターン数", 1, kMostPatterns});
    m_exchange.BindText(id::DrawNumberEdit, m_targetDrawNumber);
    // Fills the controls from the bound members, so it has to follow the bindings.
    m_exchange.UpdateData(false);
    connect(&Button(StartButton), &QPushButton::clicked, this, [this] { OnStart(); });
}

CNumbersDBPatternYosouDialog::~CNumbersDBPatternYosouDialog() = default;

void CNumbersDBPatternYosouDialog::OnStart()
{
    if (IsJobPending() || !m_exchange.UpdateData(true)) {
        return;
    }
    const PredictionOptions options = m_options.Options();
    const auto start = CheckPatternPredictionStart(m_database, m_targetDrawNumber, m_patternCount, options);
    if (!start) {
        m_prompter.Warn(this, start.error().message.bytes);
        return;
    }
    // Cleared only once the checks have passed, so a refused start keeps the lines of the run
    // before.
    m_result.Clear();
    // The job works on its own copies of the analysis and the input and touches no member of the
    // dialog. Only the completion handler uses the dialog.
    StartJob(
        [database = m_database,
         input = PatternPredictionInput{options, m_patternCount, *start, m_playType}](const JobContext& job) {
            RandomGenerator random(SeedFromClock());
            return PredictPatterns(database, input, random, job.Running(), job.Progress());
        },
        [this](PatternList lines) { OnPredicted(std::move(lines)); }, kJobStartProgress);
}

void CNumbersDBPatternYosouDialog::OnPredicted(PatternList lines)
{
    m_result = std::move(lines);
    ShowResult();
    // After a requested stop the list is still refreshed, but completion is not announced.
    if (!Jobs().StopRequested()) {
        m_prompter.Inform(this, Sjis("予想完了。"));
    }
}

void CNumbersDBPatternYosouDialog::ShowResult()
{
    m_resultBox->setPlainText(FromSjis(ListText(m_result, LineDigits(m_database.m_game, m_playType))));
    Control<QLabel>(*this, BoxCountText)->setText(FromSjis(BoxCountNote(m_result, m_playType)));
}

} // namespace kestrun
