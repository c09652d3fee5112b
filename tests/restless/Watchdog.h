#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kestrun {

// Calls `onHang` on a thread of its own when Beat() has not been called for
// `limit`: the window thread hangs. The call is made once; `onHang` ends the
// process.
class Watchdog
{
public:
    Watchdog(std::chrono::seconds limit, std::function<void()> onHang);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void Beat();

private:
    void Watch();

    std::chrono::seconds m_limit;
    std::function<void()> m_onHang;
    std::atomic<std::chrono::steady_clock::rep> m_lastBeat;
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace kestrun
