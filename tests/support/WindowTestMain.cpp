#include "WindowTestMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <map>
#include <string>

namespace kestrun {
namespace {

using TestClasses = std::map<std::string, std::function<std::unique_ptr<QObject>()>>;

// Filled before main runs, in whatever order the files' registrations come.
TestClasses& Registered()
{
    static TestClasses classes;
    return classes;
}

int RunWindowTests(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The history a window opens without a file in the start-up directory is
    // the user's: no test may read or write the real one.
    const QTemporaryDir userData;
    qputenv("XDG_DATA_HOME", userData.path().toLocal8Bit());
    const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
    if (only != nullptr) {
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    int failures = 0;
    bool ranOne = false;
    for (const auto& [name, make] : Registered()) {
        if (only == nullptr || name == only) {
            const auto test = make();
            failures += QTest::qExec(test.get(), argc, argv);
            ranOne = true;
        }
    }
    // A misspelt class name must not pass as a run with no failure.
    return ranOne ? failures : 1;
}

} // namespace

bool RegisterWindowTest(const char* name, std::function<std::unique_ptr<QObject>()> make)
{
    Registered().emplace(name, std::move(make));
    return true;
}

} // namespace kestrun

int main(int argc, char* argv[])
{
    return kestrun::RunWindowTests(argc, argv);
}
