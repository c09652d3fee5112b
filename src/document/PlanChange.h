// PlanAspect: what a change of the plan touched, and how the plan tells it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kestrun {

// The parts of the plan a change touched, combined with |.
enum class PlanAspect : std::uint32_t {
    None = 0,
    Grid = 1U << 0,          // the digit grid
    PlayType = 1U << 1,      // the play type
    Options = 1U << 2,       // the reduction options of the last creation
    Lines = 1U << 3,         // the lines, the working pool, the lines' text and counts
    Judging = 1U << 4,       // winning number, hit kinds, result text, prizes, hits and amounts
    DrawNumber = 1U << 5,    // the draw the plan is for
    PrintSettings = 1U << 6, // the print settings and pitch adjustments
    WholePlan = (1U << 7) - 1,
};

constexpr PlanAspect operator|(PlanAspect a, PlanAspect b)
{
    return static_cast<PlanAspect>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// True when `changes` holds any of `parts`.
constexpr bool Touches(PlanAspect changes, PlanAspect parts)
{
    return (static_cast<std::uint32_t>(changes) & static_cast<std::uint32_t>(parts)) != 0;
}

using PlanListener = std::function<void(PlanAspect)>;

// The plan's listeners and the changes of the command under way. A copy of a
// plan is another plan: it starts with no listeners, and a plan assigned
// over keeps its own.
class PlanNotifier
{
public:
    PlanNotifier() = default;
    PlanNotifier(const PlanNotifier&) {}
    PlanNotifier& operator=(const PlanNotifier&) { return *this; }

    int Add(PlanListener listener);
    void Remove(int id);

    // A change outside any command is told at once.
    void Changed(PlanAspect part);
    void Open() { ++m_openCommands; }
    void Close();

private:
    void Tell();

    std::vector<std::pair<int, PlanListener>> m_listeners;
    int m_nextId = 1;
    int m_openCommands = 0;
    PlanAspect m_pending = PlanAspect::None;
};

} // namespace kestrun
