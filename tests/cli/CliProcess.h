#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kestrun {

// Starts the built kestrun-cli in `folder` with its output thrown away;
// returns its process, or -1.
pid_t StartCli(const std::filesystem::path& folder, std::vector<std::string> args);

// Waits for it: its exit status, or -1 when it did not exit by itself.
int FinishCli(pid_t child);

} // namespace kestrun
