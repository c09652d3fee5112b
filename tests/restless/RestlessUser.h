#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QStringList>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <set>

class QWidget;

namespace kestrun {

class CKestrunApp;
class RestlessPrompter;

// A user who never waits: for a fixed time it clicks anywhere in the window
// in front (a modal dialog when one is open, else any open window), presses
// keys, types, runs the main window's commands (while jobs run, on a window
// already open) and closes windows, one action every few milliseconds, all
// chosen by the session's generator. Then it closes what is open, declining
// every question. A step is scheduled before the action runs, so the
// session goes on inside the modal loops the actions open.
class RestlessUser
{
public:
    RestlessUser(CKestrunApp& app, RestlessPrompter& prompter, std::mt19937_64& random,
                 std::chrono::milliseconds duration, std::function<void()> heartbeat);

    // Runs the session; the reason it failed, or nothing.
    std::optional<QString> Run();

    int Steps() const { return m_steps; }
    // The classes of the windows the session acted in.
    const std::set<QString>& WindowsReached() const { return m_windowsReached; }
    // The last actions, oldest first, for the report of a failure; safe to
    // call from another thread.
    QStringList RecentActions() const;

private:
    void Step();
    void WindDown();
    void Act();
    void ClickSomewhere(QWidget& window);
    void PressKey(QWidget& window);
    void TypeText(QWidget& window);
    void RunCommand();
    void CloseWindow(QWidget& window);
    void CloseAndCheck(QWidget& window);
    void CheckForeignBoxes();
    QWidget* WindowInFront();
    bool Chance(int percent);
    template <typename T> const T& Pick(const std::vector<T>& choices);
    void Note(const QString& action);
    void Fail(const QString& reason);
    void ScheduleNext(int milliseconds);

    CKestrunApp& m_app;
    RestlessPrompter& m_prompter;
    std::mt19937_64& m_random;
    std::chrono::milliseconds m_duration;
    std::function<void()> m_heartbeat;
    QElapsedTimer m_clock;
    QEventLoop m_loop;
    bool m_windingDown = false;
    int m_steps = 0;
    std::optional<QString> m_failure;
    std::set<QString> m_windowsReached;
    mutable std::mutex m_logMutex;
    std::deque<QString> m_log;
};

} // namespace kestrun
