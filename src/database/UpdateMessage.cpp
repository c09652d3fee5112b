/*
 * Turns the outcome of an update into the lines shown to the user. The UpdateMessageFor for
 * several reports calls the one for a single report, which finds the bundled history's range if
 * needed and leaves the wording to UpdateMessageOf. The lines there come in a fixed order:
 * failure, save failure, stop, draws added, gaps, draws beyond the newest. AddLine puts the breaks
 * between them, so no step needs to know whether another wrote before it.
 */
#include "database/UpdateMessage.h"

#include <algorithm>

#include "core/text/Sjis.h"
#include "database/BundledHistory.h"

namespace kestrun {

namespace {

std::string DrawText(std::int32_t draw)
{
    return "第" + std::to_string(draw) + "回";
}

void AddLine(std::string& text, const std::string& line)
{
    text += (text.empty() ? "" : "\n") + line;
}

// The whole gap must lie inside: a bundled 1〜1100 holds 1030〜1040 but not 1090〜1105, which it
// could fill only in part.
bool Holds(const std::optional<DrawRange>& bundled, const DrawRange& range)
{
    return bundled && bundled->first <= range.first && range.last <= bundled->last;
}

std::string RangeText(const DrawRange& range)
{
    return range.first == range.last
               ? DrawText(range.first)
               : "第" + std::to_string(range.first) + "〜" + std::to_string(range.last) + "回";
}

} // namespace

Utf8Text DrawRangesText(const std::vector<std::int32_t>& draws)
{
    // Sorted as a copy: the caller's draws may come in another order, and runs show only among
    // ascending neighbours.
    std::vector<std::int32_t> sorted = draws;
    std::ranges::sort(sorted);
    std::string text;
    for (std::size_t k = 0; k < sorted.size();) {
        std::size_t end = k;
        // Stretches the run while the next draw is one higher: 7055, 7056, 7058 gives 7055〜7056
        // and then 7058 alone.
        while (end + 1 < sorted.size() && sorted[end + 1] == sorted[end] + 1) {
            ++end;
        }
        text += (text.empty() ? "" : "、") + RangeText({sorted[k], sorted[end]});
        k = end + 1;
    }
    return {text};
}

UpdateMessage UpdateMessageOf(const UpdateReport& report, std::optional<DrawRange> bundled)
{
    UpdateMessage message;
    if (report.failure && !report.Stopped()) {
        const std::string reason = Utf8Of(report.failure->message).bytes;
        // With no failed draw it was the list that could not be read, except for a game not
        // carried, where the reason below says enough alone.
        if (report.failedDraw) {
            AddLine(message.text.bytes,
                    DrawText(*report.failedDraw) + "の結果を取得できないため、更新を終えました。");
        } else if (report.failure->code != DownloadErrorCode::GameNotCarried) {
            AddLine(message.text.bytes, "結果の一覧を取得できませんでした。");
        }
        if (!reason.empty()) {
            AddLine(message.text.bytes, reason);
        }
        message.warning = true;
    }
    if (report.saveFailure) {
        AddLine(message.text.bytes, Utf8Of(*report.saveFailure).bytes);
        message.warning = true;
    }
    if (report.Stopped()) {
        AddLine(message.text.bytes, "更新を中止しました。");
    }
    if (!report.added.empty()) {
        const std::string added = DrawRangesText(report.added).bytes + "の結果を追加しました。";
        // An earlier line tells of a failure or a stop, so the draws are worded as those added
        // until then.
        AddLine(message.text.bytes, message.text.bytes.empty() ? added : "それまでに" + added);
    }
    for (const DrawRange& range : report.unfilled) {
        AddLine(message.text.bytes, RangeText(range) + "の結果ファイルはありません。");
        AddLine(message.text.bytes, Holds(bundled, range)
                                        ? "「インポート...」か同梱の履歴で取り込んでください。"
                                        : "「インポート...」で履歴ファイルから取り込んでください。");
        message.warning = true;
    }
    if (!report.beyondPublished.empty() && report.newestPublished) {
        AddLine(message.text.bytes, DrawRangesText(report.beyondPublished).bytes + "は公開済みの最新（" +
                                        DrawText(*report.newestPublished) + "）より後の回です。");
        AddLine(message.text.bytes, "「管理」で開催回を確かめてください。");
        message.warning = true;
    }
    if (message.text.bytes.empty()) {
        message.text = {"新しい結果はありません。"};
    }
    return message;
}

UpdateMessage UpdateMessageFor(const UpdateReport& report, const std::filesystem::path& executableFolder)
{
    std::optional<DrawRange> bundled;
    // Only a gap can name the bundled history, so its file is not looked for otherwise.
    if (!report.unfilled.empty()) {
        if (const auto file = FindBundledHistory(executableFolder, report.game)) {
            bundled = BundledHistoryRange(*file, report.game);
        }
    }
    return UpdateMessageOf(report, bundled);
}

UpdateMessage UpdateMessageFor(std::span<const UpdateReport> reports,
                               const std::filesystem::path& executableFolder)
{
    if (reports.size() == 1) {
        return UpdateMessageFor(reports.front(), executableFolder);
    }
    UpdateMessage message;
    for (const UpdateReport& report : reports) {
        const UpdateMessage part = UpdateMessageFor(report, executableFolder);
        // The part has text even when nothing happened, because UpdateMessageOf falls back to its
        // last line, so no heading stands alone.
        AddLine(message.text.bytes, "【" + GameName(report.game).bytes + "】\n" + part.text.bytes);
        message.warning = message.warning || part.warning;
    }
    return message;
}

Utf8Text UpdateProgressText(const UpdateProgress& progress)
{
    std::string text = DrawText(progress.draw) + "の結果を取得中";
    if (progress.remaining > 0) {
        text += "（残り " + std::to_string(progress.remaining) + "回）";
    }
    return {text};
}

} // namespace kestrun
