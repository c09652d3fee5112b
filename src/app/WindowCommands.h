#pragma once

namespace kestrun {

class CKestrunDoc;
class CKestrunView;
class CMainFrame;
class DocumentManager;
class PlayerSession;
class Prompter;
class SettingsStore;

// What a window opened from the menu may be given.
struct WindowContext {
    CMainFrame& frame;
    CKestrunView& view;
    SettingsStore& settings;
    Prompter& prompter;
    CKestrunDoc& document;
    PlayerSession& session;
    // Opens a ledger record as a new plan.
    DocumentManager& documents;
};

// Binds every menu and toolbar command that opens a window of its own; the
// frame and the view bind only the commands they carry out themselves.
void BindWindowCommands(const WindowContext& context);

} // namespace kestrun
