#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "core/Error.h"
#include "core/Extraction.h"
#include "core/Judging.h"
#include "core/LineFilter.h"
#include "core/PatternCreation.h"
#include "document/KestrunDoc.h"

namespace kestrun {

// What the main view's commands do to the plan, without the window: the view
// and the command-line front end share these, so both act alike. Each tells
// the plan's listeners once what it changed.

// Why a plan command refused to start.
enum class PlanErrorCode {
    GridIncomplete,       // a position has no ticked digit
    NoLines,              // there are no purchase lines to judge
    InvalidWinningNumber, // not as many characters as the game has digits, or out of range
    NoLinesLeft,          // the filters would remove every line
    MixedLineDigits,      // ミニ lines added to lines of three digits, or the other way round
};

using PlanError = Error<PlanErrorCode>;

// The reduction options the plan keeps (those of its last creation).
ReductionOptions StoredReductionOptions(const CKestrunDoc& doc);

// The "リセット" of the judging area: no hit kinds, no result text, no
// prizes, counts 0, no winning number, every amount "0". The draw number
// stays.
void ClearJudgingResult(CKestrunDoc& doc);

// Every category's prize per line times its hit count, and the total, into
// the amount fields. Marks the plan modified.
void RecomputeAmounts(CKestrunDoc& doc);

// The prizes per line as typed or downloaded, with the amounts they give.
void SetPrizes(CKestrunDoc& doc, const PerCategory<std::string>& prizes);

// The "リセット" of the pattern area: no lines, no texts, no judging result,
// an empty grid, every option off, play type straight, both counts 0. The
// draw number stays.
void ResetPattern(CKestrunDoc& doc);

// What the user chose for a pattern creation.
struct CreationRequest {
    DigitGrid grid;
    PlayType playType = PlayType::Straight;
    ReductionOptions ticked; // as ticked; the play type decides what takes effect
    bool addMode = false;
};

// The checks and preparations of "パターン作成" before the job starts: the
// grid goes into the plan; a position without a ticked digit stops here with
// its message. Otherwise the judging result is cleared, the effective
// options and play type go into the plan, and without add mode the lines
// are emptied and both counts are 0. Returns the job's input.
std::expected<PatternCreationInput, PlanError> PrepareCreation(CKestrunDoc& doc,
                                                               const CreationRequest& request);

// The lists a creation works on: copies of the plan's, taken once the
// creation is prepared, so that the job never touches the plan; the running
// total starts as the count before reduction.
struct CreationLists {
    PatternList pool;
    PatternList lines;
    int runningTotal = 0;
};
CreationLists CreationListsOf(const CKestrunDoc& doc);

// After a completed creation: its lists become the plan's, with the lines'
// text and the counts before and after reduction.
void ShowCreatedLines(CKestrunDoc& doc, CreationLists created);

// After an extraction (random or around the axis): the kept lines replace
// the plan's, the judging result is cleared and the lines' text and count
// describe the new lines.
void ShowExtractedLines(CKestrunDoc& doc, PatternList kept);

// The filters on `lines` of the kind, with the game's winning
// numbers oldest first, refused without lines or when no line would pass.
std::expected<FilterResult, PlanError> CheckedFilterLines(const PatternList& lines,
                                                          const LineFilterSet& filters,
                                                          std::span<const std::string> winningNumbers,
                                                          LineKind kind);

// "適用" of the filters: the lines that pass stay in their order, and the
// plan shows them as after an extraction. A refused filter changes nothing.
std::expected<FilterResult, PlanError> FilterPlanLines(CKestrunDoc& doc, const LineFilterSet& filters,
                                                       std::span<const std::string> winningNumbers);

// Deletes line lineNumber (1-based) with the checks of "削除".
std::expected<void, ExtractionError> DeleteLine(CKestrunDoc& doc, int lineNumber);

// The checks of "結果判定" once a winning number is there: lines exist, the
// winning number is four characters of value 0..9999. On success the
// winning and draw numbers go into the plan.
std::expected<void, PlanError> PrepareJudging(CKestrunDoc& doc, std::string_view winningNumber,
                                              std::string_view drawNumber);

// After judging: hit kinds, result text, hit counts and amounts.
void ShowJudgement(CKestrunDoc& doc, Judgement judgement);

} // namespace kestrun
