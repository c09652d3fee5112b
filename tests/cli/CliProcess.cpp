/*
 * Starts the program without waiting for it, so that a caller can go on beside it, and later
 * collects its exit status; each process that StartCli returns needs its FinishCli.
 */
#include "CliProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kestrun {

pid_t StartCli(const std::filesystem::path& folder, std::vector<std::string> args)
{
    // The pointers lead into args, taken by value so that it outlives the spawn.
    std::vector<char*> argv{const_cast<char*>(KESTRUN_CLI_PATH)};
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int started = posix_spawn(&child, KESTRUN_CLI_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? child : -1;
}

int FinishCli(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    // A process ended by a signal has no exit status, hence -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace kestrun
