#include "WindowTestMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace kestrun {

int RunWindowTests(int argc, char* argv[], std::span<const WindowTestClass> classes)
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
    for (const WindowTestClass& testClass : classes) {
        if (only == nullptr || std::strcmp(only, testClass.name) == 0) {
            const auto test = testClass.make();
            failures += QTest::qExec(test.get(), argc, argv);
            ranOne = true;
        }
    }
    // A misspelt class name must not pass as a run with no failure.
    return ranOne ? failures : 1;
}

} // namespace kestrun
