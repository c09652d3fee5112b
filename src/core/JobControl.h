#pragma once

#include <atomic>
#include <functional>

namespace kestrun {

// The running flag a job polls where it can be stopped: the job writes 1 when
// it starts and 0 when it ends, the stop button writes 0.
using RunningFlag = std::atomic<int>;

// Whether a job that may be given a running flag has been told to stop.
inline bool IsStopped(const RunningFlag* running)
{
    return running != nullptr && running->load() == 0;
}

// Receives the job's progress in percent (a job calls it, so it must be set);
// the window copies the last value to its progress bar on a timer.
using ProgressSink = std::function<void(int)>;

} // namespace kestrun
