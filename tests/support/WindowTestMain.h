#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <span>

namespace kestrun {

// One Qt Test class of a window test binary.
struct WindowTestClass {
    const char* name;
    std::function<std::unique_ptr<QObject>()> make;
};

// The main function of every window test binary: runs the class named by
// the first argument, or every class, with the rest of the arguments going
// to Qt Test. CTest runs each class as a test of its own.
int RunWindowTests(int argc, char* argv[], std::span<const WindowTestClass> classes);

} // namespace kestrun
