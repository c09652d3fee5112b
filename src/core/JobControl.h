#pragma once

#include <atomic>
#include <functional>

namespace kestrun {

// The running flag a job polls where it can be stopped: the job writes 1 when
// it starts and 0 when it ends, the stop button writes 0.
using RunningFlag = std::atomic<int>;

// Receives the job's progress in percent (a job calls it, so it must be set);
// the window copies the last value to its progress bar on a timer.
using ProgressSink = std::function<void(int)>;

} // namespace kestrun
