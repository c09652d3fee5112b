/*
 * Walks draw numbers upward from a fixed start, passes over those already stored and hands each
 * candidate to the caller's download function. Each result goes into both the database and the
 * report. The first failed download or a stop request ends the loop, and one save follows in
 * either case.
 */
#include "database/AutomaticUpdate.h"

#include "core/DecimalText.h"
#include "database/DrawChecks.h"
#include "database/HistoryFile.h"

namespace kestrun {

std::string SkipListedDraws(std::int64_t candidate, const std::vector<std::string>& listedDraws)
{
    std::string text = std::to_string(candidate);
    for (const std::string& listed : listedDraws) {
        // One pass is enough only on an ascending list: from 1030, the list 1030, 1031, 1033 gives
        // 1032, but 1031, 1030 gives 1031.
        if (SameDrawNumber(listed, text)) {
            text = std::to_string(++candidate);
        }
    }
    return text;
}

AutomaticUpdateReport RunAutomaticUpdate(CNumbersDataBase& database, const std::string& path,
                                         const WinningNumberDownload& download, const RunningFlag* running)
{
    // The dialog's list keeps showing the draws as they were at the start,
    // and the candidates are walked over that list, not the growing one.
    const std::vector<std::string> listed = database.m_drawNumbers;
    AutomaticUpdateReport report{{}, {DownloadErrorCode::DrawNotFound, {}}, {}};
    std::string candidate = SkipListedDraws(kFirstUpdateDraw, listed);
    for (;;) {
        if (IsStopped(running)) {
            report.endedBy = DownloadError{DownloadErrorCode::Stopped, {}};
            break;
        }
        auto winningNumber = download(candidate);
        if (!winningNumber) {
            report.endedBy = std::move(winningNumber.error());
            break;
        }
        // The insert must come first, because the next line moves the winning number away.
        database.InsertDraw(candidate, *winningNumber);
        report.added.push_back({candidate, std::move(*winningNumber)});
        candidate = SkipListedDraws(ReadLeadingInteger(candidate) + 1, listed);
    }
    report.saved = SaveHistory(database, path);
    return report;
}

} // namespace kestrun
