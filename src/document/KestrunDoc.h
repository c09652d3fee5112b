#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DigitGrid.h"
#include "core/Game.h"
#include "core/Judging.h"
#include "core/PatternCreation.h"
#include "core/PatternList.h"
#include "core/PlayType.h"
#include "document/DocumentError.h"
#include "document/PlanChange.h"
#include "document/PrintSettings.h"

namespace kestrun {

// The single document: one purchase plan. It owns every field: the others
// read them through the accessors and change them through its setters and
// the plan commands, and every change is told to the listeners once.
class CKestrunDoc
{
public:
    // File New: empties the arrays, clears the modified flag and gives every
    // field its new-plan value for the game; the draw number is kept.
    void OnNewDocument(const PrintSettingsSource& settings, ::kestrun::Game game);
    // Empties m_lines, m_patternPool and m_hitKinds.
    void DeleteContents();

    // The print settings the settings store keeps (not the pitch
    // adjustments), as the plan holds them and into the plan.
    PrintSettings StoredPrintSettings() const;
    void SetStoredPrintSettings(const PrintSettings& print);

    // The file form of every saved field, in file order: a ナンバーズ4 plan
    // without a header, a ナンバーズ3 plan after its signature.
    std::string Serialize() const;
    // Fills every saved field from the file form, the game from its form.
    // Fails with "予期しないファイル形式です。" when the bytes end early, hold
    // a length that cannot be represented, a line digit outside 0-9 or a
    // ナンバーズ3 format of another version; the fields are then partly read
    // and the caller resets the plan.
    std::expected<void, DocumentError> Deserialize(std::string_view bytes);

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // Called once per change with what it touched; the id removes it again.
    int AddListener(PlanListener listener) { return m_notifier.Add(std::move(listener)); }
    void RemoveListener(int id) { m_notifier.Remove(id); }

    // The game the plan is for; a new plan takes the program's current game.
    ::kestrun::Game Game() const { return m_game; }
    // What the plan's lines are, and the positions each of them holds.
    ::kestrun::LineKind LineKind() const { return {m_game, m_playType}; }
    DigitSpan LineDigits() const { return LineKind().Digits(); }
    const ::kestrun::DigitGrid& DigitGrid() const { return m_digitGrid; }
    ::kestrun::PlayType PlayType() const { return m_playType; }
    std::int32_t KReductionBox() const { return m_kReductionBox; }
    std::int32_t KReductionSet() const { return m_kReductionSet; }
    std::int32_t ExcludeAll() const { return m_excludeAll; }
    std::int32_t ExcludeTriple() const { return m_excludeTriple; }
    std::int32_t ExcludeDoubleDouble() const { return m_excludeDoubleDouble; }
    std::int32_t ExcludeDouble() const { return m_excludeDouble; }
    std::int32_t ExcludeSingle() const { return m_excludeSingle; }

    const PatternList& PatternPool() const { return m_patternPool; }
    const PatternList& Lines() const { return m_lines; }
    std::int32_t CountBeforeReduction() const { return m_countBeforeReduction; }
    std::int32_t CountAfterReduction() const { return m_countAfterReduction; }
    const std::string& LinesText() const { return m_linesText; }

    const std::vector<HitKind>& HitKinds() const { return m_hitKinds; }
    const std::string& ResultText() const { return m_resultText; }
    const std::string& DrawNumber() const { return m_drawNumber; }
    const std::string& WinningNumber() const { return m_winningNumber; }
    const std::string& StraightPrize() const { return m_straightPrize; }
    const std::string& BoxPrize() const { return m_boxPrize; }
    const std::string& SetStraightPrize() const { return m_setStraightPrize; }
    const std::string& SetBoxPrize() const { return m_setBoxPrize; }
    const std::string& MiniPrize() const { return m_miniPrize; }
    std::int32_t StraightWins() const { return m_straightWins; }
    std::int32_t BoxWins() const { return m_boxWins; }
    std::int32_t SetStraightWins() const { return m_setStraightWins; }
    std::int32_t SetBoxWins() const { return m_setBoxWins; }
    std::int32_t MiniWins() const { return m_miniWins; }
    const std::string& StraightAmount() const { return m_straightAmount; }
    const std::string& BoxAmount() const { return m_boxAmount; }
    const std::string& SetStraightAmount() const { return m_setStraightAmount; }
    const std::string& SetBoxAmount() const { return m_setBoxAmount; }
    const std::string& MiniAmount() const { return m_miniAmount; }
    const std::string& TotalAmount() const { return m_totalAmount; }
    // The prize, hit count and amount fields in category order; a
    // ナンバーズ4 plan's ミニ entries stay empty, 0 and "0".
    PerCategory<std::string> Prizes() const;
    PerCategory<std::int32_t> Wins() const;
    PerCategory<std::string> Amounts() const;

    std::int32_t PrintOffsetX() const { return m_printOffsetX; }
    std::int32_t PrintOffsetY() const { return m_printOffsetY; }
    std::int32_t PositionPitchAdjust() const { return m_positionPitchAdjust; }
    std::int32_t DigitPitchAdjust() const { return m_digitPitchAdjust; }
    std::int32_t SheetOrientation() const { return m_sheetOrientation; }
    std::int32_t PrintMultiple() const { return m_printMultiple; }
    std::int32_t PrintContinuation() const { return m_printContinuation; }
    std::int32_t MultipleCount() const { return m_multipleCount; }
    std::int32_t ContinuationCount() const { return m_continuationCount; }
    std::int32_t PrintIndex() const { return m_printIndex; }

    // The setters write the field as given; the plan commands keep the
    // fields that depend on each other in step.
    void SetDigitGrid(const ::kestrun::DigitGrid& grid);
    void SetPlayType(::kestrun::PlayType playType);
    void SetReductionOptions(const ReductionOptions& options);
    void SetLines(PatternList lines);
    void SetPatternPool(PatternList pool);
    void SetLinesText(std::string text);
    void SetLineCounts(std::int32_t beforeReduction, std::int32_t afterReduction);
    void SetHitKinds(std::vector<HitKind> kinds);
    void SetResultText(std::string text);
    void SetDrawNumber(std::string_view drawNumber);
    void SetWinningNumber(std::string_view winningNumber);
    void SetPrize(std::size_t category, std::string prize);
    void SetWins(std::size_t category, std::int32_t wins);
    void SetAmount(std::size_t category, std::string amount);
    void SetTotalAmount(std::string total);
    void SetPitchAdjusts(std::int32_t positionPitchAdjust, std::int32_t digitPitchAdjust);

private:
    friend class PlanChangeScope;
    template <class Doc, class Archive> static void VisitSavedFields(Doc& doc, Archive& ar);
    // The judging fields of each category, in category order.
    static const PerCategory<std::string CKestrunDoc::*> kPrizeFields;
    static const PerCategory<std::int32_t CKestrunDoc::*> kWinsFields;
    static const PerCategory<std::string CKestrunDoc::*> kAmountFields;
    void Changed(PlanAspect part) { m_notifier.Changed(part); }

    ::kestrun::Game m_game = ::kestrun::Game::Numbers4; // not a field of its own in the file: its form
    ::kestrun::DigitGrid m_digitGrid;
    ::kestrun::PlayType m_playType = ::kestrun::PlayType::Straight;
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
    std::string m_miniPrize; // ナンバーズ3 only, as are the two below
    std::int32_t m_straightWins = 0;
    std::int32_t m_boxWins = 0;
    std::int32_t m_setStraightWins = 0;
    std::int32_t m_setBoxWins = 0;
    std::int32_t m_miniWins = 0;
    std::string m_straightAmount = "0";
    std::string m_boxAmount = "0";
    std::string m_setStraightAmount = "0";
    std::string m_setBoxAmount = "0";
    std::string m_miniAmount = "0";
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

    bool m_modified = false;
    PlanNotifier m_notifier;
};

// One command on the plan: the changes made while it is open, by the setters
// and by the commands it calls, reach the listeners once when the outermost
// scope closes.
class PlanChangeScope
{
public:
    explicit PlanChangeScope(CKestrunDoc& doc) : m_notifier(doc.m_notifier) { m_notifier.Open(); }
    ~PlanChangeScope() { m_notifier.Close(); }
    PlanChangeScope(const PlanChangeScope&) = delete;
    PlanChangeScope& operator=(const PlanChangeScope&) = delete;

private:
    PlanNotifier& m_notifier;
};

} // namespace kestrun
