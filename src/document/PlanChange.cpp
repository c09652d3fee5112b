#include "document/PlanChange.h"

namespace kestrun {

int PlanNotifier::Add(PlanListener listener)
{
    m_listeners.emplace_back(m_nextId, std::move(listener));
    return m_nextId++;
}

void PlanNotifier::Remove(int id)
{
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void PlanNotifier::Changed(PlanAspect part)
{
    m_pending = m_pending | part;
    if (m_openCommands == 0) {
        Tell();
    }
}

void PlanNotifier::Close()
{
    if (--m_openCommands == 0) {
        Tell();
    }
}

// The pending changes are taken first: a listener that changes the plan in
// turn makes a change of its own.
void PlanNotifier::Tell()
{
    const PlanAspect changes = std::exchange(m_pending, PlanAspect::None);
    if (changes == PlanAspect::None) {
        return;
    }
    // A copy: a listener may remove itself.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners) {
        listener(changes);
    }
}

} // namespace kestrun
