/*
 * Turns a failed download into a line for the log and a message for the player.
 */
#include "ui/DownloadDetail.h"

#include <QtGlobal>

#include "core/text/Sjis.h"

namespace kestrun {

void LogDownloadDetail(const std::string& detail)
{
    if (!detail.empty()) {
        // Passed as an argument, so a percent sign in it stays plain text.
        qWarning("%s", detail.c_str());
    }
}

std::string DownloadMessage(const DownloadError& error)
{
    if (error.code != DownloadErrorCode::ServerNotSet) {
        return error.message.bytes;
    }
    return error.message.bytes + Sjis("\n「設定」→「結果サーバー設定...」で設定できます。");
}

} // namespace kestrun
