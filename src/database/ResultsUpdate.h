#pragma once

#include <string>

#include "core/JobControl.h"
#include "database/AutomaticUpdate.h"
#include "database/NumbersDataBase.h"
#include "database/ResultDownload.h"

namespace kestrun {

// "自動更新" from the operator's files: reads the index for the newest draw,
// then the files of the draws after the newest stored one (after none, the
// oldest listed) up to it, in order, one request at a time with
// options.requestInterval between requests. Each draw read is added with
// its date, prizes, winners and sales; the first file that is missing,
// damaged or refused ends the update with a message naming the draw and
// the reason. What was added is saved, with its details, however the update
// ended. Every draw fetched lies beyond the newest stored one, so nothing
// stored is ever replaced. It also ends, by Stopped, before the next request
// once `goingOn` reads 0; options.running stops the transfer under way.
AutomaticUpdateReport UpdateFromResultFiles(CNumbersDataBase& database, const std::string& path,
                                            const DownloadOptions& options,
                                            const RunningFlag* goingOn = nullptr);

// "自動更新" from the chosen source: the files as above, or the month pages
// draw after draw (RunAutomaticUpdate). An update that ran to the newest
// published draw leaves its time beside the database (WriteUpdateStamp).
AutomaticUpdateReport UpdateResults(CNumbersDataBase& database, const std::string& path,
                                    const DownloadOptions& options, const RunningFlag* goingOn = nullptr);

} // namespace kestrun
