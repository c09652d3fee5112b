#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace kestrun {

// The window test binaries share one main function: it runs the Qt Test
// class named by the first argument, or every class, with the rest of the
// arguments going to Qt Test. CTest runs each class as a test of its own,
// one for every *Test.cpp file of the binary.

// Adds a class to the binary's list; KESTRUN_WINDOW_TEST names it once, in
// its own file.
bool RegisterWindowTest(const char* name, std::function<std::unique_ptr<QObject>()> make);

} // namespace kestrun

#define KESTRUN_WINDOW_TEST(TestClass)                                                                       \
    [[maybe_unused]] static const bool kRegistered##TestClass =                                              \
        ::kestrun::RegisterWindowTest(#TestClass, [] { return std::unique_ptr<QObject>(new TestClass); })
