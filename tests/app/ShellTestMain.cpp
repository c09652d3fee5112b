#include <QApplication>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

#include "ShellTests.h"

namespace {

struct TestClass {
    const char* name;
    std::function<std::unique_ptr<QObject>()> make;
};

const TestClass kTestClasses[] = {
    {"DialogBuilderTest", kestrun::MakeDialogBuilderTest},
    {"DataExchangeTest", kestrun::MakeDataExchangeTest},
    {"JobRunnerTest", kestrun::MakeJobRunnerTest},
    {"DocumentManagerTest", kestrun::MakeDocumentManagerTest},
    {"MainFrameTest", kestrun::MakeMainFrameTest},
};

} // namespace

// Runs the test class named by the first argument, or every class; the rest
// of the arguments go to Qt Test.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
    if (only != nullptr) {
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    int failures = 0;
    for (const TestClass& testClass : kTestClasses) {
        if (only == nullptr || std::strcmp(only, testClass.name) == 0) {
            const auto test = testClass.make();
            failures += QTest::qExec(test.get(), argc, argv);
        }
    }
    return failures;
}
