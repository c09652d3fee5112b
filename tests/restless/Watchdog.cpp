/*
 * Compares the time of the last beat with the limit about once a second on its own thread, so a
 * hang is noticed up to roughly a second late. Beats are atomic and take no lock; the mutex and
 * condition variable let the destructor end the wait early.
 */
#include "Watchdog.h"

#include <utility>

namespace kestrun {
namespace {

std::chrono::steady_clock::rep Now()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

} // namespace

Watchdog::Watchdog(std::chrono::seconds limit, std::function<void()> onHang)
    : m_limit(limit), m_onHang(std::move(onHang)), m_lastBeat(Now()), m_thread([this] { Watch(); })
{
}

Watchdog::~Watchdog()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_stop.notify_one();
    m_thread.join();
}

void Watchdog::Beat()
{
    m_lastBeat.store(Now());
}

void Watchdog::Watch()
{
    const auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(m_limit).count();
    std::unique_lock lock(m_mutex);
    while (!m_stop.wait_for(lock, std::chrono::seconds(1), [this] { return m_stopping; })) {
        if (Now() - m_lastBeat.load() > limit) {
            m_onHang();
            return;
        }
    }
}

} // namespace kestrun
