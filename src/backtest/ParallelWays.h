#pragma once

#include <cstddef>
#include <functional>

#include "core/JobControl.h"

namespace kestrun {

// The threads the ways of a comparison run on: the machine's cores, at
// least one.
std::size_t ComparisonThreads();

// Runs `task(k)` for k = 0, 1, … count - 1 on up to `threads` threads and
// returns once every task started has returned. A task is handed out only
// while `running` is set, in index order under one lock, so the tasks started
// are always the first ones; returns how many started. What a task computes
// must not depend on which thread runs it: the results are then those of the
// tasks run one after the other.
std::size_t RunInParallel(std::size_t count, std::size_t threads, const RunningFlag& running,
                          const std::function<void(std::size_t)>& task);

} // namespace kestrun
