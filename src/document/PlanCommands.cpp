/*
 * Carries out the steps that keep the plan's dependent fields in step: lines with their text and
 * counts, prizes and hits with the amounts. Checks return an error before the fields they guard
 * are touched. Creation and judging come in two halves, a Prepare function that checks and clears
 * or stores, and a Show function that takes the finished result, with the work itself done in
 * between by the caller. Scopes nest, so a command that calls another still leads to one
 * notification when the outermost closes.
 */
#include "document/PlanCommands.h"

#include "core/LineText.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

// Derives the text and the count after reduction from the lines now in the plan, so it must run
// after SetLines and after any play type change, since LineDigits depends on the play type. The
// count before reduction is written back as it was.
void ShowLines(CKestrunDoc& doc)
{
    doc.SetLinesText(ListText(doc.Lines(), doc.LineDigits()).bytes);
    doc.SetLineCounts(doc.CountBeforeReduction(), static_cast<std::int32_t>(doc.Lines().Size()));
}

} // namespace

ReductionOptions StoredReductionOptions(const CKestrunDoc& doc)
{
    // The plan holds these options as integers; any nonzero value counts as on.
    return ReductionOptions{doc.KReductionBox() != 0, doc.KReductionSet() != 0,
                            ClassExclusions{doc.ExcludeAll() != 0, doc.ExcludeTriple() != 0,
                                            doc.ExcludeDoubleDouble() != 0, doc.ExcludeDouble() != 0,
                                            doc.ExcludeSingle() != 0}};
}

void ClearJudgingResult(CKestrunDoc& doc)
{
    const PlanChangeScope command(doc);
    doc.SetHitKinds({});
    doc.SetResultText({});
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        doc.SetPrize(k, {});
        doc.SetWins(k, 0);
    }
    doc.SetWinningNumber({});
    // Comes last because the amounts are computed from the prizes and hit counts just emptied. It
    // also marks the plan modified, which callers of this function rely on.
    RecomputeAmounts(doc);
}

void RecomputeAmounts(CKestrunDoc& doc)
{
    Amounts amounts = ComputeAmounts(doc.Prizes(), doc.Wins());
    for (std::size_t k = 0; k < amounts.categories.size(); ++k) {
        doc.SetAmount(k, std::move(amounts.categories[k]));
    }
    doc.SetTotalAmount(std::move(amounts.total));
    doc.SetModifiedFlag();
}

void SetPrizes(CKestrunDoc& doc, const PerCategory<std::string>& prizes)
{
    const PlanChangeScope command(doc);
    for (std::size_t k = 0; k < prizes.size(); ++k) {
        doc.SetPrize(k, prizes[k]);
    }
    RecomputeAmounts(doc);
}

void ResetPattern(CKestrunDoc& doc)
{
    const PlanChangeScope command(doc);
    doc.SetLines({});
    doc.SetLinesText({});
    ClearJudgingResult(doc);
    doc.SetDigitGrid({});
    doc.SetReductionOptions({});
    doc.SetPlayType(PlayType::Straight);
    doc.SetLineCounts(0, 0);
}

std::expected<PatternCreationInput, PlanError> PrepareCreation(CKestrunDoc& doc,
                                                               const CreationRequest& request)
{
    const PlanChangeScope command(doc);
    // Stored before the checks, so a refused creation still leaves the new grid in the plan while
    // lines, options and play type stay as they were.
    doc.SetDigitGrid(request.grid);
    const Game game = doc.Game();
    if (!EveryPositionHasADigit(request.grid, LineDigits(game, request.playType))) {
        return Fail(PlanErrorCode::GridIncomplete, Sjis("数字が正しく選択されていません。"));
    }
    // A ミニ line holds two digits, the others three: one list cannot hold both.
    if (request.addMode && !doc.Lines().Empty() && LineDigits(game, request.playType) != doc.LineDigits()) {
        return Fail(PlanErrorCode::MixedLineDigits,
                    Sjis("ミニの買い目と3桁の買い目は一緒に追加できません。"));
    }
    ClearJudgingResult(doc);
    const ReductionOptions effective = EffectiveOptions(game, request.playType, request.ticked);
    doc.SetReductionOptions(effective);
    doc.SetPlayType(request.playType);
    if (!request.addMode) {
        doc.SetLinesText({});
        doc.SetLines({});
        doc.SetLineCounts(0, 0);
    }
    return PatternCreationInput{request.grid, game, request.playType, effective, request.addMode};
}

CreationLists CreationListsOf(const CKestrunDoc& doc)
{
    // In add mode the running total continues from the earlier count, so 24 patterns before
    // reduction start it at 24; otherwise PrepareCreation has set it to 0.
    return CreationLists{doc.PatternPool(), doc.Lines(), doc.CountBeforeReduction()};
}

void ShowCreatedLines(CKestrunDoc& doc, CreationLists created)
{
    const PlanChangeScope command(doc);
    doc.SetPatternPool(std::move(created.pool));
    doc.SetLines(std::move(created.lines));
    // The old count after reduction is only a placeholder that ShowLines replaces. With a running
    // total of 24 and 10 lines left, the counts end as 24 and 10.
    doc.SetLineCounts(created.runningTotal, doc.CountAfterReduction());
    ShowLines(doc);
    doc.SetModifiedFlag();
}

void ShowExtractedLines(CKestrunDoc& doc, PatternList kept)
{
    const PlanChangeScope command(doc);
    // The count before reduction survives an extraction: counts of 24 and 10 become 24 and 4 when
    // four lines are kept.
    doc.SetLines(std::move(kept));
    ClearJudgingResult(doc);
    ShowLines(doc);
}

std::expected<FilterResult, PlanError> CheckedFilterLines(const PatternList& lines,
                                                          const LineFilterSet& filters,
                                                          std::span<const std::string> winningNumbers,
                                                          LineKind kind)
{
    if (lines.Empty()) {
        return Fail(PlanErrorCode::NoLines, ExtractionErrorOf(ExtractionErrorCode::NoLines).message.bytes);
    }
    FilterResult result = FilterLines(lines, filters, winningNumbers, kind);
    if (result.kept.Empty()) {
        return Fail(PlanErrorCode::NoLinesLeft, Sjis("フィルターの条件に合う買い目がありません。"));
    }
    return result;
}

std::expected<FilterResult, PlanError> FilterPlanLines(CKestrunDoc& doc, const LineFilterSet& filters,
                                                       std::span<const std::string> winningNumbers)
{
    auto result = CheckedFilterLines(doc.Lines(), filters, winningNumbers, doc.LineKind());
    if (result) {
        // The kept lines are copied, not moved, because the same result goes back to the caller.
        ShowExtractedLines(doc, result->kept);
    }
    return result;
}

std::expected<void, ExtractionError> DeleteLine(CKestrunDoc& doc, int lineNumber)
{
    const auto index = CheckLineToDelete(doc.Lines().Size(), lineNumber);
    if (!index) {
        return std::unexpected(index.error());
    }
    const PlanChangeScope command(doc);
    // Lines() gives read-only access, so the line is removed from a copy that then replaces the
    // list.
    PatternList lines = doc.Lines();
    lines.RemoveAt(*index);
    doc.SetLines(std::move(lines));
    ClearJudgingResult(doc);
    ShowLines(doc);
    return {};
}

std::expected<void, PlanError> PrepareJudging(CKestrunDoc& doc, std::string_view winningNumber,
                                              std::string_view drawNumber)
{
    if (doc.Lines().Empty()) {
        return Fail(PlanErrorCode::NoLines, ExtractionErrorOf(ExtractionErrorCode::NoLines).message.bytes);
    }
    if (!IsValidWinningNumber(winningNumber, doc.Game())) {
        return Fail(PlanErrorCode::InvalidWinningNumber, Sjis("数字が正しく入力されていません。"),
                    WinningNumberField(doc.Game()));
    }
    const PlanChangeScope command(doc);
    doc.SetWinningNumber(winningNumber);
    doc.SetDrawNumber(drawNumber);
    return {};
}

void ShowJudgement(CKestrunDoc& doc, Judgement judgement)
{
    const PlanChangeScope command(doc);
    // The text must be built before the hit kinds are moved into the plan on the next line.
    doc.SetResultText(ResultText(doc.Lines(), judgement.hitKinds, doc.Game(), doc.PlayType()).bytes);
    doc.SetHitKinds(std::move(judgement.hitKinds));
    for (std::size_t k = 0; k < judgement.hitCounts.size(); ++k) {
        doc.SetWins(k, judgement.hitCounts[k]);
    }
    // Uses the prizes already in the plan with the new hit counts, so it has to follow the loop.
    RecomputeAmounts(doc);
}

} // namespace kestrun
