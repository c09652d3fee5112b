#pragma once

#include <optional>

namespace kestrun {

// A command's string resource: the status-bar prompt shown while its menu
// item or toolbar button is highlighted, and the button's tooltip (UTF-8).
struct CommandString {
    int commandId;
    const char* prompt;
    const char* tooltip;
};

std::optional<CommandString> FindCommandString(int commandId);

} // namespace kestrun
