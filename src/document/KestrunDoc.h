#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "core/DigitGrid.h"
#include "core/Judging.h"
#include "core/PatternList.h"
#include "core/PlayType.h"
#include "document/DocumentError.h"
#include "document/PrintSettings.h"

namespace kestrun {

// The single document: one purchase plan. The jobs and windows read and
// write its fields directly under these names.
class CKestrunDoc
{
public:
    // File New: empties the arrays, clears the modified flag and gives every
    // field its new-plan value; the draw number is kept.
    void OnNewDocument(const PrintSettingsSource& settings);
    // Empties m_lines, m_patternPool and m_hitKinds.
    void DeleteContents();

    // The print settings the settings store keeps (not the pitch
    // adjustments), as the plan holds them and into the plan.
    PrintSettings StoredPrintSettings() const;
    void SetStoredPrintSettings(const PrintSettings& print);

    // The file form of every saved field, in file order.
    std::string Serialize() const;
    // Fills every saved field from the file form. Fails with
    // "予期しないファイル形式です。" when the bytes end early, hold a length
    // that cannot be represented or a line digit outside 0-9; the fields are
    // then partly read and the caller resets the plan.
    std::expected<void, DocumentError> Deserialize(std::string_view bytes);

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    DigitGrid m_digitGrid;
    PlayType m_playType = PlayType::Straight;
    std::int32_t m_kReductionBox = 0;
    std::int32_t m_kReductionSet = 0;
    std::int32_t m_excludeAll = 0;
    std::int32_t m_excludeTriple = 0;
    std::int32_t m_excludeDoubleDouble = 0;
    std::int32_t m_excludeDouble = 0;
    std::int32_t m_excludeSingle = 0;

    PatternList m_patternPool; // working list of creation and extraction; never saved
    PatternList m_lines;
    std::int32_t m_countBeforeReduction = 0;
    std::int32_t m_countAfterReduction = 0;
    std::string m_linesText;

    std::vector<HitKind> m_hitKinds;
    std::string m_resultText;
    std::string m_drawNumber;
    std::string m_winningNumber;
    std::string m_straightPrize;
    std::string m_boxPrize;
    std::string m_setStraightPrize;
    std::string m_setBoxPrize;
    std::int32_t m_straightWins = 0;
    std::int32_t m_boxWins = 0;
    std::int32_t m_setStraightWins = 0;
    std::int32_t m_setBoxWins = 0;
    std::string m_straightAmount = "0";
    std::string m_boxAmount = "0";
    std::string m_setStraightAmount = "0";
    std::string m_setBoxAmount = "0";
    std::string m_totalAmount = "0";

    std::int32_t m_printOffsetX = 0;
    std::int32_t m_printOffsetY = 0;
    std::int32_t m_positionPitchAdjust = 0;
    std::int32_t m_digitPitchAdjust = 0;
    std::int32_t m_sheetOrientation = 0;
    std::int32_t m_printMultiple = 0;
    std::int32_t m_printContinuation = 0;
    std::int32_t m_multipleCount = 2;
    std::int32_t m_continuationCount = 2;
    std::int32_t m_printIndex = 1;

private:
    bool m_modified = false;
};

} // namespace kestrun
