/*
 * Carries out the changes that commands make to a plan: preparing and showing created lines,
 * filtering, deleting a line, judging and resetting. The Prepare functions check the request and
 * store its input, and the Show functions take the finished work back into the document. Hit
 * kinds, wins and amounts belong to one particular list of lines, so a command that changes the
 * list clears them through ClearJudgingResult.
 */
#include "document/PlanCommands.h"

#include "core/LineText.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

// Same order as PrizeFields and AmountFields: straight, box, set straight, set box. One index k
// therefore means the same category in all three.
PerCategory<std::int32_t*> WinFields(CKestrunDoc& doc)
{
    return {&doc.m_straightWins, &doc.m_boxWins, &doc.m_setStraightWins, &doc.m_setBoxWins};
}

PerCategory<std::string*> AmountFields(CKestrunDoc& doc)
{
    return {&doc.m_straightAmount, &doc.m_boxAmount, &doc.m_setStraightAmount, &doc.m_setBoxAmount};
}

std::int32_t Flag(bool value)
{
    return value ? 1 : 0;
}

void StoreEffectiveOptions(CKestrunDoc& doc, const ReductionOptions& options)
{
    doc.m_kReductionBox = Flag(options.kReductionBox);
    doc.m_kReductionSet = Flag(options.kReductionSet);
    doc.m_excludeAll = Flag(options.exclusions.excludeAll);
    doc.m_excludeTriple = Flag(options.exclusions.excludeTriple);
    doc.m_excludeDoubleDouble = Flag(options.exclusions.excludeDoubleDouble);
    doc.m_excludeDouble = Flag(options.exclusions.excludeDouble);
    doc.m_excludeSingle = Flag(options.exclusions.excludeSingle);
}

// Derives the text and the count from m_lines, so it must run after the list has changed.
void ShowLines(CKestrunDoc& doc)
{
    doc.m_linesText = ListText(doc.m_lines);
    doc.m_countAfterReduction = static_cast<std::int32_t>(doc.m_lines.Size());
}

} // namespace

ReductionOptions StoredReductionOptions(const CKestrunDoc& doc)
{
    return ReductionOptions{doc.m_kReductionBox != 0, doc.m_kReductionSet != 0,
                            ClassExclusions{doc.m_excludeAll != 0, doc.m_excludeTriple != 0,
                                            doc.m_excludeDoubleDouble != 0, doc.m_excludeDouble != 0,
                                            doc.m_excludeSingle != 0}};
}

PerCategory<std::string*> PrizeFields(CKestrunDoc& doc)
{
    return {&doc.m_straightPrize, &doc.m_boxPrize, &doc.m_setStraightPrize, &doc.m_setBoxPrize};
}

// The draw number is kept. The document ends up marked as modified, through RecomputeAmounts.
void ClearJudgingResult(CKestrunDoc& doc)
{
    doc.m_hitKinds.clear();
    doc.m_resultText.clear();
    for (std::string* prize : PrizeFields(doc)) {
        prize->clear();
    }
    for (std::int32_t* wins : WinFields(doc)) {
        *wins = 0;
    }
    doc.m_winningNumber.clear();
    // Must come last, as it computes from the prizes and wins cleared above.
    RecomputeAmounts(doc);
}

void RecomputeAmounts(CKestrunDoc& doc)
{
    PerCategory<std::string> prizes;
    PerCategory<int> counts{};
    for (std::size_t k = 0; k < prizes.size(); ++k) {
        prizes[k] = *PrizeFields(doc)[k];
        counts[k] = *WinFields(doc)[k];
    }
    Amounts amounts = ComputeAmounts(prizes, counts);
    for (std::size_t k = 0; k < prizes.size(); ++k) {
        *AmountFields(doc)[k] = std::move(amounts.categories[k]);
    }
    doc.m_totalAmount = std::move(amounts.total);
    // Callers rely on this: DeleteLine, ShowExtractedLines and ShowJudgement do not set the flag
    // themselves.
    doc.SetModifiedFlag();
}

// Leaves the draw number, the print settings and the pattern pool as they are.
void ResetPattern(CKestrunDoc& doc)
{
    doc.m_lines.Clear();
    doc.m_linesText.clear();
    ClearJudgingResult(doc);
    doc.m_digitGrid = DigitGrid{};
    StoreEffectiveOptions(doc, ReductionOptions{});
    doc.m_playType = PlayType::Straight;
    doc.m_countBeforeReduction = 0;
    doc.m_countAfterReduction = 0;
}

std::expected<PatternCreationInput, PlanError> PrepareCreation(CKestrunDoc& doc,
                                                               const CreationRequest& request)
{
    // Stored before the check, so a refused request still leaves its grid in the plan, while the
    // lines and the judgement stay untouched.
    doc.m_digitGrid = request.grid;
    if (!EveryPositionHasADigit(request.grid)) {
        return Fail(PlanErrorCode::GridIncomplete, Sjis("数字が正しく選択されていません。"));
    }
    // Needed in add mode too: the hit kinds were judged for the list as it was before new lines
    // join it.
    ClearJudgingResult(doc);
    // The plan records the options that creation will really use, which may differ from those
    // ticked.
    const ReductionOptions effective = EffectiveOptions(request.playType, request.ticked);
    StoreEffectiveOptions(doc, effective);
    doc.m_playType = request.playType;
    // In add mode the existing lines stay, and their text stays until ShowCreatedLines rebuilds
    // it.
    if (!request.addMode) {
        doc.m_linesText.clear();
        doc.m_lines.Clear();
    }
    return PatternCreationInput{request.grid, request.playType, effective, request.addMode};
}

void ShowCreatedLines(CKestrunDoc& doc, int runningTotal)
{
    ShowLines(doc);
    doc.m_countBeforeReduction = runningTotal;
    doc.SetModifiedFlag();
}

void ShowExtractedLines(CKestrunDoc& doc)
{
    // Expects m_lines to hold the new list already; the old judgement no longer fits it.
    ClearJudgingResult(doc);
    ShowLines(doc);
}

std::expected<FilterResult, PlanError> CheckedFilterLines(const PatternList& lines,
                                                          const LineFilterSet& filters,
                                                          std::span<const std::string> winningNumbers)
{
    // Checked first, so that NoLinesLeft can only mean that the filters removed every line.
    if (lines.Empty()) {
        return Fail(PlanErrorCode::NoLines, ExtractionErrorOf(ExtractionErrorCode::NoLines).message.bytes);
    }
    FilterResult result = FilterLines(lines, filters, winningNumbers);
    if (result.kept.Empty()) {
        return Fail(PlanErrorCode::NoLinesLeft, Sjis("フィルターの条件に合う買い目がありません。"));
    }
    return result;
}

std::expected<FilterResult, PlanError> FilterPlanLines(CKestrunDoc& doc, const LineFilterSet& filters,
                                                       std::span<const std::string> winningNumbers)
{
    auto result = CheckedFilterLines(doc.m_lines, filters, winningNumbers);
    if (result) {
        // Copied, not moved, because the caller still receives the kept lines in the result. After
        // an error the plan is unchanged.
        doc.m_lines = result->kept;
        ShowExtractedLines(doc);
    }
    return result;
}

std::expected<void, ExtractionError> DeleteLine(CKestrunDoc& doc, int lineNumber)
{
    // Turns the line number into a list index, or refuses it before anything is changed.
    const auto index = CheckLineToDelete(doc.m_lines.Size(), lineNumber);
    if (!index) {
        return std::unexpected(index.error());
    }
    doc.m_lines.RemoveAt(*index);
    // After deleting one of three lines, m_hitKinds would still hold three entries for two lines.
    ClearJudgingResult(doc);
    ShowLines(doc);
    return {};
}

std::expected<void, PlanError> PrepareJudging(CKestrunDoc& doc, std::string_view winningNumber,
                                              std::string_view drawNumber)
{
    // Both checks come before the first write, so a refused judging leaves the plan as it was.
    if (doc.m_lines.Empty()) {
        return Fail(PlanErrorCode::NoLines, ExtractionErrorOf(ExtractionErrorCode::NoLines).message.bytes);
    }
    if (!IsValidWinningNumber(winningNumber)) {
        return Fail(PlanErrorCode::InvalidWinningNumber, Sjis("数字が正しく入力されていません。"));
    }
    doc.m_winningNumber = winningNumber;
    doc.m_drawNumber = drawNumber;
    return {};
}

void ShowJudgement(CKestrunDoc& doc, Judgement judgement)
{
    doc.m_hitKinds = std::move(judgement.hitKinds);
    // Reads the hit kinds from the document, so they must have been moved there first.
    doc.m_resultText = ResultText(doc.m_lines, doc.m_hitKinds);
    for (std::size_t k = 0; k < judgement.hitCounts.size(); ++k) {
        *WinFields(doc)[k] = judgement.hitCounts[k];
    }
    // Multiplies nothing itself, but needs the new wins in place; the prizes are taken as the plan
    // holds them at this moment.
    RecomputeAmounts(doc);
}

} // namespace kestrun
