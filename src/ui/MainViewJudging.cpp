// CKestrunView, judging: the judging job, the prizes and amounts as typed,
// and the download of a draw's result that judging may start with.
#include <QLineEdit>

#include "core/DecimalText.h"
#include "core/DrawNumber.h"
#include "core/Judging.h"
#include "core/text/Sjis.h"
#include "database/HistoryResult.h"
#include "document/KestrunDoc.h"
#include "document/PlanCommands.h"
#include "platform/DialogBuilder.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/CommandReasons.h"
#include "ui/DownloadDetail.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/MainViewControls.h"
#include "ui/PlayerSession.h"

namespace kestrun {

using namespace main_view;

void CKestrunView::BindDownloadCommand()
{
    m_frame.BindExplainedCommand(
        id::ResultDownload, [this] { OnResultDownload(); },
        [this] { return m_downloads.IsPending() ? command_reason::Downloading() : QString(); });
}

void CKestrunView::OnJudge()
{
    if (m_jobs.IsPending() || !m_exchange.UpdateData(true)) {
        return;
    }
    // A draw number without a winning number: the result is downloaded
    // first, and judging starts when it has arrived.
    if (!m_doc.m_lines.Empty() && !m_fields.drawNumber.empty() && m_fields.winningNumber.empty()) {
        if (!m_downloads.IsPending()) {
            m_judgeAfterDownload = true;
            OnResultDownload();
        }
        return;
    }
    OpenJobStep();
    const auto prepared = PrepareJudging(m_doc, m_fields.winningNumber, m_fields.drawNumber);
    if (!prepared) {
        CloseJobStep();
        m_prompter.Warn(this, prepared.error().message.bytes);
        return;
    }
    StartJudging();
}

void CKestrunView::StartJudging()
{
    m_jobControls.Lock();
    // The winning number and play type are copied: their controls stay
    // usable while the job reads them. The lines cannot change meanwhile.
    m_jobs.Start([this, winning = m_doc.m_winningNumber, playType = m_doc.m_playType](
                     const JobContext&) { return JudgeLines(m_doc.m_lines, playType, winning); },
                 [this](Judgement judgement) { OnJudgeDone(std::move(judgement)); });
    m_frame.UpdateCommandStates();
}

// One download at a time.
void CKestrunView::OnResultDownload()
{
    if (m_downloads.IsPending() || !m_exchange.UpdateData(true)) {
        m_judgeAfterDownload = false;
        return;
    }
    if (m_fields.drawNumber.empty()) {
        m_judgeAfterDownload = false;
        m_prompter.Warn(this, Sjis("開催回を入力してください。"));
        return;
    }
    if (!IsDrawNumber(ReadLeadingInteger(m_fields.drawNumber))) {
        m_judgeAfterDownload = false;
        m_prompter.Warn(this, Sjis("入力された値は正しくありません。"));
        return;
    }
    OpenJobStep();
    m_fields.status = Sjis("接続中");
    m_fields.winningNumber.clear();
    m_doc.m_winningNumber.clear();
    DownloadOptions options = m_settings.ReadDownloadOptions();
    const auto draw = static_cast<std::int32_t>(ReadLeadingInteger(m_fields.drawNumber));
    m_downloads.Start(
        [&history = m_session.History(), draw, options = std::move(options)](const JobContext&) {
            ResultForJudging judged = ResultThroughHistory(history, draw, options);
            return DownloadedResult{std::move(judged.result), std::move(judged.outcome), judged.fromHistory};
        },
        [this](const DownloadedResult& downloaded) { OnResultDownloaded(downloaded); });
    WriteFields();
    m_frame.UpdateCommandStates();
}

// The form shows the winning number the job read, or an empty one; the
// prizes only when the download succeeded.
void CKestrunView::OnResultDownloaded(const DownloadedResult& downloaded)
{
    m_exchange.UpdateData(true);
    if (downloaded.outcome) {
        m_fields.prizes = downloaded.result.prizes;
    }
    m_fields.winningNumber = downloaded.result.winningNumber;
    m_doc.m_winningNumber = downloaded.result.winningNumber;
    RecomputeAmountsFromFields();
    if (downloaded.outcome) {
        m_fields.status = downloaded.fromHistory ? Sjis("保存済みの結果") : Sjis("ダウンロード完了");
        WriteFields();
        // The downloaded number is judged as it came; a job started while
        // the download ran keeps the buttons and the lines to itself.
        if (m_judgeAfterDownload && !m_jobs.IsPending()) {
            m_exchange.UpdateData(true);
            m_doc.m_drawNumber = m_fields.drawNumber;
            StartJudging();
        }
    } else {
        const DownloadError& error = downloaded.outcome.error();
        LogDownloadDetail(error.detail);
        if (!error.message.bytes.empty()) {
            m_prompter.Warn(this, DownloadMessage(error));
        }
        m_fields.status = Sjis("ダウンロード失敗");
    }
    m_judgeAfterDownload = false;
    WriteFields();
    CloseJobStep();
    m_frame.UpdateCommandStates();
}

void CKestrunView::OnJudgeDone(Judgement judgement)
{
    ShowJudgement(m_doc, std::move(judgement));
    CopyJudgingToFields();
    m_fields.status = Sjis("結果判定終了");
    SelectDisplay(kDisplayResult);
    WriteFields();
    ShowDisplayChoice();
    m_jobControls.Unlock();
    CloseJobStep();
    m_frame.UpdateCommandStates();
}

void CKestrunView::OnPrizeEdited(std::size_t category)
{
    auto* edit = Control<QLineEdit>(*this, kPrizeEdits[category]);
    const int cursor = edit->cursorPosition();
    m_exchange.UpdateData(true);
    std::string& prize = m_fields.prizes[category];
    if (!IsValidPrizeText(prize, kPrizeCategories[category])) {
        m_prompter.Warn(this, Sjis("入力された数値は正しくありません。"));
        prize.clear();
    }
    ChangePlan([this](CKestrunDoc&) { RecomputeAmountsFromFields(); }, kPrizeEdits[category]);
    // Writing the fields back must not move the caret of the field typed in.
    edit->setCursorPosition(cursor);
}

// A typed amount reads with its thousands separators once the field is left.
void CKestrunView::OnPrizeLeft(std::size_t category)
{
    m_exchange.UpdateData(true);
    std::string& prize = m_fields.prizes[category];
    const bool amount =
        !prize.empty() && std::ranges::all_of(prize, [](char c) { return IsAsciiDigit(c) || c == ','; });
    if (!amount || !IsValidPrizeText(prize, kPrizeCategories[category])) {
        return;
    }
    const std::string separated = InsertThousandsSeparators(std::to_string(PrizeTextValue(prize)));
    if (separated != prize) {
        prize = separated;
        ChangePlan([this](CKestrunDoc&) { RecomputeAmountsFromFields(); }, kPrizeEdits[category]);
    }
}

// The prizes as typed go into the plan with the amounts they give.
void CKestrunView::RecomputeAmountsFromFields()
{
    const PerCategory<std::string*> prizes = PrizeFields(m_doc);
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        *prizes[k] = m_fields.prizes[k];
    }
    RecomputeAmounts(m_doc);
    CopyJudgingToFields();
    WriteFields();
    m_frame.UpdateCommandStates();
}

} // namespace kestrun
