#pragma once

#include <cstddef>

#include "core/Game.h"
#include "core/JobControl.h"
#include "core/NumberClass.h"
#include "core/PatternList.h"

namespace kestrun {

// Which number classes creation removes from the pool (the "…は除外" options).
struct ClassExclusions {
    bool excludeAll = false;
    bool excludeTriple = false;
    bool excludeDoubleDouble = false;
    bool excludeDouble = false;
    bool excludeSingle = false;

    bool Any() const;
    bool Excludes(NumberClass numberClass) const { return this->*FlagOf(numberClass); }
    void Exclude(NumberClass numberClass) { this->*FlagOf(numberClass) = true; }

    friend bool operator==(const ClassExclusions&, const ClassExclusions&) = default;

private:
    // The "…は除外" box of the class.
    static bool ClassExclusions::*FlagOf(NumberClass numberClass);
};

// Removes every pattern of an excluded class of the game; the others keep
// their order. Returns how many patterns of the game's unboxable class (オール,
// or トリプル in ナンバーズ3) were removed, which Box and Set creation subtract
// from the count before reduction. Polls the running flag before every
// pattern; a stop leaves the pool as it was and counts nothing removed.
std::size_t ApplyClassExclusions(PatternList& pool, const ClassExclusions& exclusions, Game game,
                                 const RunningFlag& running);

} // namespace kestrun
