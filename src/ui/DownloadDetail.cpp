#include "ui/DownloadDetail.h"

#include <QtGlobal>

namespace kestrun {

void LogDownloadDetail(const DownloadError& error)
{
    if (!error.detail.empty()) {
        qWarning("%s", error.detail.c_str());
    }
}

} // namespace kestrun
