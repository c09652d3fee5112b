#pragma once

#include <span>

namespace kestrun {

// Menu id::MainFrame as a resource script states it: popups with their items in order.
enum class MenuEntryKind {
    Command,
    Choice, // a command among the popup's other choices, one of them ticked
    Separator,
    Popup,
    RecentFiles, // where the recent-file entries go
};

struct MenuEntry {
    MenuEntryKind kind;
    int commandId;                            // Command and Choice only
    const char* text;                         // UTF-8 with "&" before the mnemonic; Command, Choice and Popup
    std::span<const MenuEntry> children = {}; // Popup only
};

// The main frame's menu bar: its top-level popups.
std::span<const MenuEntry> MainMenu();

// Toolbar id::MainFrame: command identifiers in button order, 0 for a separator.
inline constexpr int kToolbarSeparator = 0;
std::span<const int> MainToolbar();

// Accelerators id::MainFrame: Ctrl + letter.
struct Accelerator {
    int commandId;
    char ctrlKey;
};
std::span<const Accelerator> MainAccelerators();

} // namespace kestrun
