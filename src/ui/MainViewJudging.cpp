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
    if (m_jobs.IsPending()) {
        return;
    }
    // A draw number without a winning number: the result is downloaded
    // first, and judging starts when it has arrived.
    if (!m_doc.Lines().Empty() && !m_doc.DrawNumber().empty() && m_doc.WinningNumber().empty()) {
        if (!m_downloads.IsPending()) {
            m_judgeAfterDownload = true;
            OnResultDownload();
        }
        return;
    }
    OpenJobStep();
    std::expected<void, PlanError> prepared;
    ChangePlan([&prepared](CKestrunDoc& doc) {
        prepared = PrepareJudging(doc, doc.WinningNumber(), doc.DrawNumber());
    });
    if (!prepared) {
        CloseJobStep();
        m_prompter.Warn(this, ShownText(prepared.error()));
        return;
    }
    StartJudging();
}

void CKestrunView::StartJudging()
{
    m_jobControls.Lock();
    // The winning number and play type are copied: their controls stay
    // usable while the job reads them. The lines cannot change meanwhile.
    m_jobs.Start([this, winning = m_doc.WinningNumber(), game = m_doc.Game(), playType = m_doc.PlayType()](
                     const JobContext&) { return JudgeLines(m_doc.Lines(), game, playType, winning); },
                 [this](Judgement judgement) { OnJudgeDone(std::move(judgement)); });
    m_frame.UpdateCommandStates();
}

// One download at a time.
void CKestrunView::OnResultDownload()
{
    const std::string drawNumber = m_doc.DrawNumber();
    if (m_downloads.IsPending()) {
        m_judgeAfterDownload = false;
        return;
    }
    if (drawNumber.empty()) {
        m_judgeAfterDownload = false;
        m_prompter.Warn(this, Sjis("開催回を入力してください。"));
        return;
    }
    if (!IsDrawNumber(ReadLeadingInteger(drawNumber))) {
        m_judgeAfterDownload = false;
        m_prompter.Warn(this, NamingField({Sjis("入力された値は正しくありません。")}, DrawNumberField()));
        return;
    }
    OpenJobStep();
    ShowStatus(Sjis("接続中"));
    ChangePlan([](CKestrunDoc& doc) { doc.SetWinningNumber({}); });
    DownloadOptions options = m_settings.ReadDownloadOptions();
    const auto draw = static_cast<std::int32_t>(ReadLeadingInteger(drawNumber));
    // The plan's own game's history and results: never the other game's.
    m_downloads.Start(
        [&history = m_session.History(m_doc.Game()), draw, options = std::move(options)](const JobContext&) {
            ResultForJudging judged = ResultThroughHistory(history, draw, options);
            return DownloadedResult{std::move(judged.result), std::move(judged.outcome), judged.fromHistory};
        },
        [this](const DownloadedResult& downloaded) { OnResultDownloaded(downloaded); });
    m_frame.UpdateCommandStates();
}

// The form shows the winning number the job read, or an empty one; the
// prizes only when the download succeeded.
void CKestrunView::OnResultDownloaded(const DownloadedResult& downloaded)
{
    ChangePlan([&downloaded](CKestrunDoc& doc) {
        doc.SetWinningNumber(downloaded.result.winningNumber);
        SetPrizes(doc, downloaded.outcome ? downloaded.result.prizes : doc.Prizes());
    });
    if (downloaded.outcome) {
        ShowStatus(downloaded.fromHistory ? Sjis("保存済みの結果") : Sjis("ダウンロード完了"));
        // The downloaded number is judged as it came; a job started while
        // the download ran keeps the buttons and the lines to itself.
        if (m_judgeAfterDownload && !m_jobs.IsPending()) {
            StartJudging();
        }
    } else {
        const DownloadError& error = downloaded.outcome.error();
        LogDownloadDetail(error.detail);
        if (!error.message.bytes.empty()) {
            m_prompter.Warn(this, DownloadMessage(error));
        }
        ShowStatus(Sjis("ダウンロード失敗"));
    }
    m_judgeAfterDownload = false;
    CloseJobStep();
    m_frame.UpdateCommandStates();
}

void CKestrunView::OnJudgeDone(Judgement judgement)
{
    ChangePlan([&judgement](CKestrunDoc& doc) { ShowJudgement(doc, std::move(judgement)); });
    ShowStatus(Sjis("結果判定終了"));
    SelectDisplay(kDisplayResult);
    m_jobControls.Unlock();
    CloseJobStep();
    m_frame.UpdateCommandStates();
}

// Full-width digits and commas are taken as typed in ASCII. Any other wrong
// key is refused and the field shows its last valid value again: one slip
// must not erase a prize typed in full.
void CKestrunView::OnPrizeEdited(std::size_t category)
{
    const std::string prize = FoldFullWidthDigits(PrizeOnForm(category));
    if (!IsValidPrizeText(prize, kPrizeCategories[category])) {
        m_prompter.Warn(this, NamingField({Sjis("入力された数値は正しくありません。")},
                                          PrizeField(kPrizeCategories[category])));
        ShowDocument(PlanAspect::Judging);
        return;
    }
    ChangePrize(category, prize);
}

// A typed amount reads with its thousands separators once the field is left.
void CKestrunView::OnPrizeLeft(std::size_t category)
{
    const std::string prize = PrizeOnForm(category);
    const bool amount =
        !prize.empty() && std::ranges::all_of(prize, [](char c) { return IsAsciiDigit(c) || c == ','; });
    if (!amount || !IsValidPrizeText(prize, kPrizeCategories[category])) {
        return;
    }
    const std::string separated = InsertThousandsSeparators(std::to_string(PrizeTextValue(prize)));
    if (separated != prize) {
        ChangePrize(category, separated);
    }
}

// The prize goes into the plan with the amounts it gives; the keystrokes in
// one field make one step.
void CKestrunView::ChangePrize(std::size_t category, const std::string& prize)
{
    PerCategory<std::string> prizes = m_doc.Prizes();
    prizes[category] = prize;
    ChangePlan([&prizes](CKestrunDoc& doc) { SetPrizes(doc, prizes); }, kPrizeEdits[category]);
}

} // namespace kestrun
