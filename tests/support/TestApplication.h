#pragma once

#include "RecordingPrompter.h"
#include "WindowFixtures.h"
#include "app/KestrunApp.h"

namespace kestrun {

// The application as the program builds it, with a recording prompter and
// a settings file of its own; the test calls InitInstance.
struct TestApplication {
    ShellFolder folder;
    RecordingPrompter prompter;
    CKestrunApp app{prompter, folder.SettingsPath()};
};

} // namespace kestrun
