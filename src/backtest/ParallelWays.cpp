/*
 * Shares the indexes out from one locked counter between helper threads and the caller, which
 * works too, so a `threads` of 0 or 1 starts no helper.
 */
#include "backtest/ParallelWays.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace kestrun {

std::size_t ComparisonThreads()
{
    // hardware_concurrency may return 0 when the number is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t RunInParallel(std::size_t count, std::size_t threads, const RunningFlag& running,
                          const std::function<void(std::size_t)>& task)
{
    std::mutex handing;
    std::size_t next = 0;
    const auto work = [&] {
        for (;;) {
            std::size_t k = 0;
            {
                const std::lock_guard lock(handing);
                if (next == count || running == 0) {
                    return;
                }
                k = next++;
            }
            // Run outside the lock, or the tasks would take turns.
            task(k);
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t helper = 1; helper < std::min(threads, count); ++helper) {
            helpers.emplace_back(work);
        }
        work();
    } // the helpers join here
    // Needs no lock: the joins have ended every other writer.
    return next;
}

} // namespace kestrun
