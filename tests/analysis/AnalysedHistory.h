// Small histories for the tests of the statistics and of what is drawn from
// them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/DigitStatistics.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

struct Draw {
    int drawNumber;
    std::string winningNumber;
};

inline CNumbersDataBase Database(const std::vector<Draw>& draws)
{
    CNumbersDataBase db;
    for (const Draw& draw : draws) {
        db.m_drawNumbers.push_back(std::to_string(draw.drawNumber));
        db.m_winningNumbers.push_back(draw.winningNumber);
    }
    return db;
}

// The statistics of the draws from startIndex on, in the database's members.
inline CNumbersDataBase Analysed(CNumbersDataBase db, std::size_t startIndex)
{
    ComputeDigitStatistics(db, startIndex, [](int) {});
    return db;
}

} // namespace kestrun
