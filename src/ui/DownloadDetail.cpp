#include "ui/DownloadDetail.h"

#include <QtGlobal>

namespace kestrun {

void LogDownloadDetail(const std::string& detail)
{
    if (!detail.empty()) {
        qWarning("%s", detail.c_str());
    }
}

} // namespace kestrun
