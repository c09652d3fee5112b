/*
 * Prepares a prediction window's opening state: its own copy of the analysed data and the proposed
 * target draw.
 */
#include "prediction/PredictionOpening.h"

#include "core/DecimalText.h"

namespace kestrun {

CNumbersDataBase PredictionDatabaseOf(const CNumbersDataBase& analysed)
{
    // Fields not assigned below keep their defaults, so a statistic the scoring newly reads must
    // be added here too.
    CNumbersDataBase copy;
    copy.m_game = analysed.m_game;
    copy.m_drawNumbers = analysed.m_drawNumbers;
    copy.m_winningNumbers = analysed.m_winningNumbers;
    copy.m_appearanceCount = analysed.m_appearanceCount;
    copy.m_appearanceRate = analysed.m_appearanceRate;
    copy.m_cycle = analysed.m_cycle;
    copy.m_consecutiveCount = analysed.m_consecutiveCount;
    copy.m_consecutiveRate = analysed.m_consecutiveRate;
    copy.m_frequentGaps = analysed.m_frequentGaps;
    copy.m_allRate = analysed.m_allRate;
    copy.m_tripleRate = analysed.m_tripleRate;
    copy.m_doubleRate = analysed.m_doubleRate;
    copy.m_singleRate = analysed.m_singleRate;
    copy.m_transitionBest3 = analysed.m_transitionBest3;
    return copy;
}

std::string TargetDrawNumberAtOpening(std::string_view typedDrawNumber, const CNumbersDataBase& database)
{
    // Typed text is passed on unchanged, without testing that it is a number.
    if (!typedDrawNumber.empty()) {
        return std::string(typedDrawNumber);
    }
    if (database.m_drawNumbers.empty()) {
        return {};
    }
    // A newest draw of 6500 gives "6501"; the empty test above keeps back() valid.
    return std::to_string(ReadLeadingInteger(database.m_drawNumbers.back()) + 1);
}

} // namespace kestrun
