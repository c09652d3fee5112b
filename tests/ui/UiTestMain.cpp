/*
 * Runs the window test classes from one executable. main pairs each class's name with the function
 * that makes it and hands this table, with the command line, to RunWindowTests, whose result
 * becomes the exit code. No test object is built here, only functions are passed on.
 */
#include <array>

#include "WindowTestMain.h"

namespace kestrun {

std::unique_ptr<QObject> MakeAnalysisChartsTest();
std::unique_ptr<QObject> MakeAnalysisDialogTest();
std::unique_ptr<QObject> MakeBackTestDialogTest();
std::unique_ptr<QObject> MakeDataBaseDialogTest();
std::unique_ptr<QObject> MakeHistoryImportTest();
std::unique_ptr<QObject> MakeLineFilterTest();
std::unique_ptr<QObject> MakeMainFrameTest();
std::unique_ptr<QObject> MakeMainViewTest();
std::unique_ptr<QObject> MakePredictionDialogsTest();
std::unique_ptr<QObject> MakePrintingTest();
std::unique_ptr<QObject> MakeScaleTest();

} // namespace kestrun

int main(int argc, char* argv[])
{
    using namespace kestrun;
    // The array takes its size from its rows, so a further class needs a declaration above and a
    // row here, with no count to adjust.
    const std::array classes{
        WindowTestClass{"AnalysisChartsTest", MakeAnalysisChartsTest},
        WindowTestClass{"AnalysisDialogTest", MakeAnalysisDialogTest},
        WindowTestClass{"BackTestDialogTest", MakeBackTestDialogTest},
        WindowTestClass{"DataBaseDialogTest", MakeDataBaseDialogTest},
        WindowTestClass{"HistoryImportTest", MakeHistoryImportTest},
        WindowTestClass{"LineFilterTest", MakeLineFilterTest},
        WindowTestClass{"MainFrameTest", MakeMainFrameTest},
        WindowTestClass{"MainViewTest", MakeMainViewTest},
        WindowTestClass{"PredictionDialogsTest", MakePredictionDialogsTest},
        WindowTestClass{"PrintingTest", MakePrintingTest},
        WindowTestClass{"ScaleTest", MakeScaleTest},
    };
    return RunWindowTests(argc, argv, classes);
}
