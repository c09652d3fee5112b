/*
 * Main program for the window tests: each table entry pairs a class name with the factory that
 * makes its test object. A class runs from here only with both a declaration and an entry.
 */
#include <array>

#include "WindowTestMain.h"

namespace kestrun {

std::unique_ptr<QObject> MakeDialogBuilderTest();
std::unique_ptr<QObject> MakeDataExchangeTest();
std::unique_ptr<QObject> MakeJobRunnerTest();
std::unique_ptr<QObject> MakeDocumentManagerTest();

} // namespace kestrun

int main(int argc, char* argv[])
{
    using namespace kestrun;
    const std::array classes{
        WindowTestClass{"DialogBuilderTest", MakeDialogBuilderTest},
        WindowTestClass{"DataExchangeTest", MakeDataExchangeTest},
        WindowTestClass{"JobRunnerTest", MakeJobRunnerTest},
        WindowTestClass{"DocumentManagerTest", MakeDocumentManagerTest},
    };
    return RunWindowTests(argc, argv, classes);
}
