#include <array>

#include "WindowTestMain.h"

namespace kestrun {

std::unique_ptr<QObject> MakeDataBaseDialogTest();
std::unique_ptr<QObject> MakeMainFrameTest();
std::unique_ptr<QObject> MakeMainViewTest();
std::unique_ptr<QObject> MakePrintingTest();

} // namespace kestrun

int main(int argc, char* argv[])
{
    using namespace kestrun;
    const std::array classes{
        WindowTestClass{"DataBaseDialogTest", MakeDataBaseDialogTest},
        WindowTestClass{"MainFrameTest", MakeMainFrameTest},
        WindowTestClass{"MainViewTest", MakeMainViewTest},
        WindowTestClass{"PrintingTest", MakePrintingTest},
    };
    return RunWindowTests(argc, argv, classes);
}
