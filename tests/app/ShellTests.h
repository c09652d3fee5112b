#pragma once

#include <QObject>

#include <memory>

namespace kestrun {

// The GUI test classes of the shell; ShellTestMain runs one or all of them.
std::unique_ptr<QObject> MakeDialogBuilderTest();
std::unique_ptr<QObject> MakeDataExchangeTest();
std::unique_ptr<QObject> MakeJobRunnerTest();
std::unique_ptr<QObject> MakeDocumentManagerTest();
std::unique_ptr<QObject> MakeMainFrameTest();

} // namespace kestrun
