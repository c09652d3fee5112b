/*
 * Holds a plan's state, turns it into bytes and back, and reports changes by aspect. Serialize and
 * Deserialize run the same VisitSavedFields, one with StoringArchive and the other with
 * LoadingArchive. A ナンバーズ3 plan starts with a signature and a version, while a ナンバーズ4 plan starts
 * straight with its fields. The setters store a value and then call Changed with the aspect it
 * belongs to. Values kept per category go through tables of member pointers, whose order gives the
 * category index.
 */
#include "document/KestrunDoc.h"

#include <type_traits>

#include "core/archive/ArchiveReader.h"
#include "core/archive/ArchiveWriter.h"
#include "core/text/Sjis.h"
#include "document/PlanFileSignature.h"

namespace kestrun {

namespace {

constexpr std::size_t kInt32Bytes = 4;

// The writing half of the pair that VisitSavedFields is run with. Its methods bear the names of
// LoadingArchive's and must put out exactly what those take in, so a change to one class needs its
// match in the other.
class StoringArchive
{
public:
    void Int32(std::int32_t value) { m_writer.WriteInt32(value); }
    template <class E> void Enum(E value) { m_writer.WriteInt32(static_cast<std::int32_t>(value)); }
    void Text(const std::string& text) { m_writer.WriteText(text); }
    // Writes the number of lines, then only the positions in `digits` of each: 2 ナンバーズ3 lines make
    // a count and 2 × 3 = 6 numbers. Loading needs the same span, or the numbers fall into other
    // positions.
    void Patterns(const PatternList& patterns, DigitSpan digits)
    {
        m_writer.WriteCount(patterns.Size());
        for (const NumberPattern& pattern : patterns) {
            for (int position = digits.first; position < digits.End(); ++position) {
                m_writer.WriteInt32(pattern.digits[static_cast<std::size_t>(position)]);
            }
        }
    }
    void HitKinds(const std::vector<HitKind>& kinds)
    {
        m_writer.WriteCount(kinds.size());
        for (const HitKind kind : kinds) {
            Enum(kind);
        }
    }

    const std::string& Bytes() const { return m_writer.Bytes(); }

private:
    ArchiveWriter m_writer;
};

// Reads field after field; after the first failure it reads nothing more.
class LoadingArchive
{
public:
    explicit LoadingArchive(std::string_view bytes) : m_reader(bytes) {}

    void Int32(std::int32_t& value) { Read(m_reader.ReadInt32(), value); }
    // Goes through a raw integer, the form Enum stores. After a failure raw stays 0, so the target
    // becomes the enumerator of value 0 instead of keeping what it had, as Int32 targets do.
    template <class E> void Enum(E& value)
    {
        std::int32_t raw = 0;
        Int32(raw);
        value = static_cast<E>(raw);
    }
    void Text(std::string& text) { Read(m_reader.ReadText(), text); }
    void Patterns(PatternList& patterns, DigitSpan digits)
    {
        // The count is read together with the bytes one line takes in the file, 4 × 3 = 12 for
        // ナンバーズ3. After a failure it is 0, so the list comes out empty.
        std::vector<NumberPattern> read(ReadCount(kInt32Bytes * static_cast<std::size_t>(digits.count)));
        for (NumberPattern& pattern : read) {
            // Positions outside the span are not in the file and keep the value a new
            // NumberPattern gives them.
            for (int position = digits.first; position < digits.End(); ++position) {
                std::int32_t& digit = pattern.digits[static_cast<std::size_t>(position)];
                Int32(digit);
                // A line of other digits is no purchase line: the file is damaged.
                m_ok = m_ok && digit >= 0 && digit < kDigitCount;
            }
        }
        patterns = PatternList(std::move(read));
    }
    void HitKinds(std::vector<HitKind>& kinds)
    {
        kinds.assign(ReadCount(kInt32Bytes), HitKind::None);
        for (HitKind& kind : kinds) {
            Enum(kind);
        }
    }

    bool Succeeded() const { return m_ok; }
    void Fail() { m_ok = false; }

private:
    // Every value read passes through here. A failed result clears m_ok for good, and from then on
    // targets are left alone, so callers can walk all the fields and ask Succeeded once at the
    // end.
    template <class T, class U> void Read(std::expected<T, ArchiveError> result, U& target)
    {
        if (m_ok && result) {
            target = std::move(*result);
        } else {
            m_ok = false;
        }
    }
    std::size_t ReadCount(std::size_t elementBytes)
    {
        // Stays 0 on failure, so the loops over elements have nothing to do.
        std::size_t count = 0;
        if (m_ok) {
            Read(m_reader.ReadCount(elementBytes), count);
        }
        return count;
    }

    ArchiveReader m_reader;
    bool m_ok = true;
};

} // namespace

// Walks the saved fields in file order. Writing and reading share it, so the
// order is stated once. A ナンバーズ3 plan holds the ミニ fields after the
// other categories' and only the three positions of its game in the grid
// and the lines; its game is known before the fields are walked.
template <class Doc, class Archive> void CKestrunDoc::VisitSavedFields(Doc& doc, Archive& ar)
{
    // The game is not a field of its own, yet it decides which fields follow, so loading must set
    // m_game before this walk. Adding, dropping or moving a call below changes the file layout,
    // and plans saved earlier would no longer read correctly.
    const bool numbers3 = doc.m_game == ::kestrun::Game::Numbers3;
    const DigitSpan digits = GameDigits(doc.m_game);
    ar.Int32(doc.m_printOffsetX);
    ar.Int32(doc.m_printOffsetY);
    ar.Int32(doc.m_positionPitchAdjust);
    ar.Int32(doc.m_digitPitchAdjust);
    ar.Int32(doc.m_sheetOrientation);
    ar.Text(doc.m_linesText);
    ar.Text(doc.m_resultText);
    ar.Int32(doc.m_countBeforeReduction);
    ar.Int32(doc.m_countAfterReduction);
    ar.Text(doc.m_drawNumber);
    ar.Text(doc.m_straightPrize);
    ar.Text(doc.m_boxPrize);
    ar.Text(doc.m_setStraightPrize);
    ar.Text(doc.m_setBoxPrize);
    if (numbers3) {
        ar.Text(doc.m_miniPrize);
    }
    ar.Int32(doc.m_straightWins);
    ar.Int32(doc.m_boxWins);
    ar.Int32(doc.m_setStraightWins);
    ar.Int32(doc.m_setBoxWins);
    if (numbers3) {
        ar.Int32(doc.m_miniWins);
    }
    ar.Text(doc.m_straightAmount);
    ar.Text(doc.m_boxAmount);
    ar.Text(doc.m_setStraightAmount);
    ar.Text(doc.m_setBoxAmount);
    if (numbers3) {
        ar.Text(doc.m_miniAmount);
    }
    ar.Text(doc.m_totalAmount);
    ar.Int32(doc.m_printMultiple);
    ar.Int32(doc.m_printContinuation);
    ar.Int32(doc.m_multipleCount);
    ar.Int32(doc.m_continuationCount);
    ar.Int32(doc.m_printIndex);
    // The bound is the cell index of the position just past the game's last one; cells from there
    // on are neither written nor read.
    for (int cell = 0; cell < CellIndex(digits.End(), 0); ++cell) {
        ar.Int32(doc.m_digitGrid.flags[static_cast<std::size_t>(cell)]);
    }
    ar.Enum(doc.m_playType);
    ar.Int32(doc.m_kReductionBox);
    ar.Int32(doc.m_kReductionSet);
    ar.Int32(doc.m_excludeAll);
    ar.Int32(doc.m_excludeTriple);
    ar.Int32(doc.m_excludeDoubleDouble);
    ar.Int32(doc.m_excludeDouble);
    ar.Int32(doc.m_excludeSingle);
    ar.Text(doc.m_winningNumber);
    ar.Patterns(doc.m_lines, digits);
    ar.HitKinds(doc.m_hitKinds);
}

// Hit kinds are judged from the lines, so they go with them. The texts, counts, options and print
// settings stay.
void CKestrunDoc::DeleteContents()
{
    m_lines.Clear();
    m_patternPool.Clear();
    m_hitKinds.clear();
    Changed(PlanAspect::Lines | PlanAspect::Judging);
}

void CKestrunDoc::OnNewDocument(const PrintSettingsSource& settings, ::kestrun::Game game)
{
    // Lives until the method returns, so it spans all the changes made here.
    const PlanChangeScope command(*this);
    // The draw number is carried over into the new plan, so it is taken out before the other
    // fields are reset.
    std::string drawNumber = std::move(m_drawNumber);
    *this = CKestrunDoc{};
    m_drawNumber = std::move(drawNumber);
    m_game = game;

    // Has to follow the reset, which would otherwise wipe the settings just read.
    SetStoredPrintSettings(settings.ReadPrintSettings());
    Changed(PlanAspect::WholePlan);
}

PrintSettings CKestrunDoc::StoredPrintSettings() const
{
    // The braces fill PrintSettings by position, so this order must match the order of its
    // members. A swap of two integers would still compile.
    return {m_printOffsetX,      m_printOffsetY,  m_sheetOrientation,  m_printMultiple,
            m_printContinuation, m_multipleCount, m_continuationCount, m_printIndex};
}

void CKestrunDoc::SetStoredPrintSettings(const PrintSettings& print)
{
    m_printOffsetX = print.offsetX;
    m_printOffsetY = print.offsetY;
    m_sheetOrientation = print.sheetOrientation;
    m_printMultiple = print.printMultiple;
    m_printContinuation = print.printContinuation;
    m_multipleCount = print.multipleCount;
    m_continuationCount = print.continuationCount;
    m_printIndex = print.printIndex;
    Changed(PlanAspect::PrintSettings);
}

std::string CKestrunDoc::Serialize() const
{
    StoringArchive archive;
    std::string header;
    // Only ナンバーズ3 is marked. Without the signature Deserialize takes the bytes for a ナンバーズ4 plan,
    // whose first bytes are already m_printOffsetX.
    if (m_game == ::kestrun::Game::Numbers3) {
        header = kNumbers3PlanSignature;
        archive.Int32(kNumbers3PlanVersion);
    }
    VisitSavedFields(*this, archive);
    return header + archive.Bytes();
}

// On failure the object is left partly overwritten, its game included. A caller that wants to keep
// a plan must try the bytes on a copy first, as OpenDocument does.
std::expected<void, DocumentError> CKestrunDoc::Deserialize(std::string_view bytes)
{
    m_game = HasNumbers3PlanSignature(bytes) ? ::kestrun::Game::Numbers3 : ::kestrun::Game::Numbers4;
    if (m_game == ::kestrun::Game::Numbers3) {
        // The signature is plain bytes ahead of the archive, so it is cut off for the reader to
        // begin at the version.
        bytes.remove_prefix(kNumbers3PlanSignature.size());
    }
    LoadingArchive archive(bytes);
    if (m_game == ::kestrun::Game::Numbers3) {
        std::int32_t version = 0;
        archive.Int32(version);
        // Another version may have another layout, so it counts as a failure. The walk below still
        // runs, but takes no more values from the bytes.
        if (version != kNumbers3PlanVersion) {
            archive.Fail();
        }
    }
    VisitSavedFields(*this, archive);
    // The pool is not among the saved fields, so one left from the previous plan would not belong
    // to the lines just read.
    m_patternPool.Clear();
    // Told before the success check, because a failed load has changed fields too.
    Changed(PlanAspect::WholePlan);
    if (!archive.Succeeded()) {
        return Fail(DocumentErrorCode::UnexpectedFormat, Sjis("予期しないファイル形式です。"));
    }
    return {};
}

// The position in the table is the category: 0 straight, 1 box, 2 set straight, 3 set box, 4 mini.
// The three tables must keep the same order, so that one index means the same category for prizes,
// wins and amounts.
const PerCategory<std::string CKestrunDoc::*> CKestrunDoc::kPrizeFields{
    &CKestrunDoc::m_straightPrize, &CKestrunDoc::m_boxPrize, &CKestrunDoc::m_setStraightPrize,
    &CKestrunDoc::m_setBoxPrize, &CKestrunDoc::m_miniPrize};
const PerCategory<std::int32_t CKestrunDoc::*> CKestrunDoc::kWinsFields{
    &CKestrunDoc::m_straightWins, &CKestrunDoc::m_boxWins, &CKestrunDoc::m_setStraightWins,
    &CKestrunDoc::m_setBoxWins, &CKestrunDoc::m_miniWins};
const PerCategory<std::string CKestrunDoc::*> CKestrunDoc::kAmountFields{
    &CKestrunDoc::m_straightAmount, &CKestrunDoc::m_boxAmount, &CKestrunDoc::m_setStraightAmount,
    &CKestrunDoc::m_setBoxAmount, &CKestrunDoc::m_miniAmount};

namespace {

// Copies the field each member pointer names, at the same index. The result is a snapshot that
// later setters do not alter, and it has the mini entry for either game.
template <class T>
PerCategory<T> ValuesOf(const CKestrunDoc& doc, const PerCategory<T CKestrunDoc::*>& fields)
{
    PerCategory<T> values{};
    for (std::size_t k = 0; k < fields.size(); ++k) {
        values[k] = doc.*fields[k];
    }
    return values;
}

} // namespace

PerCategory<std::string> CKestrunDoc::Prizes() const
{
    return ValuesOf(*this, kPrizeFields);
}

PerCategory<std::int32_t> CKestrunDoc::Wins() const
{
    return ValuesOf(*this, kWinsFields);
}

PerCategory<std::string> CKestrunDoc::Amounts() const
{
    return ValuesOf(*this, kAmountFields);
}

void CKestrunDoc::SetDigitGrid(const ::kestrun::DigitGrid& grid)
{
    m_digitGrid = grid;
    Changed(PlanAspect::Grid);
}

void CKestrunDoc::SetPlayType(::kestrun::PlayType playType)
{
    m_playType = playType;
    Changed(PlanAspect::PlayType);
}

void CKestrunDoc::SetReductionOptions(const ReductionOptions& options)
{
    // The options are kept as 32-bit integers because that is how VisitSavedFields stores them; a
    // set option is written as 1.
    const auto flag = [](bool value) -> std::int32_t { return value ? 1 : 0; };
    m_kReductionBox = flag(options.kReductionBox);
    m_kReductionSet = flag(options.kReductionSet);
    m_excludeAll = flag(options.exclusions.excludeAll);
    m_excludeTriple = flag(options.exclusions.excludeTriple);
    m_excludeDoubleDouble = flag(options.exclusions.excludeDoubleDouble);
    m_excludeDouble = flag(options.exclusions.excludeDouble);
    m_excludeSingle = flag(options.exclusions.excludeSingle);
    Changed(PlanAspect::Options);
}

// Replaces only the lines. The hit kinds, the text and the counts have their own setters and stay
// as they were until those are called.
void CKestrunDoc::SetLines(PatternList lines)
{
    m_lines = std::move(lines);
    Changed(PlanAspect::Lines);
}

// Reported as a change of the lines, though the pool itself is not saved with the plan.
void CKestrunDoc::SetPatternPool(PatternList pool)
{
    m_patternPool = std::move(pool);
    Changed(PlanAspect::Lines);
}

void CKestrunDoc::SetLinesText(std::string text)
{
    m_linesText = std::move(text);
    Changed(PlanAspect::Lines);
}

void CKestrunDoc::SetLineCounts(std::int32_t beforeReduction, std::int32_t afterReduction)
{
    m_countBeforeReduction = beforeReduction;
    m_countAfterReduction = afterReduction;
    Changed(PlanAspect::Lines);
}

void CKestrunDoc::SetHitKinds(std::vector<HitKind> kinds)
{
    m_hitKinds = std::move(kinds);
    Changed(PlanAspect::Judging);
}

void CKestrunDoc::SetResultText(std::string text)
{
    m_resultText = std::move(text);
    Changed(PlanAspect::Judging);
}

void CKestrunDoc::SetDrawNumber(std::string_view drawNumber)
{
    // Has an aspect of its own, unlike the winning number, which is reported with the judging.
    m_drawNumber = drawNumber;
    Changed(PlanAspect::DrawNumber);
}

void CKestrunDoc::SetWinningNumber(std::string_view winningNumber)
{
    m_winningNumber = winningNumber;
    Changed(PlanAspect::Judging);
}

void CKestrunDoc::SetPrize(std::size_t category, std::string prize)
{
    // The category indexes kPrizeFields, so SetPrize(4, ...) sets m_miniPrize. SetWins and
    // SetAmount pick their field the same way from their own tables.
    this->*kPrizeFields.at(category) = std::move(prize);
    Changed(PlanAspect::Judging);
}

void CKestrunDoc::SetWins(std::size_t category, std::int32_t wins)
{
    this->*kWinsFields.at(category) = wins;
    Changed(PlanAspect::Judging);
}

void CKestrunDoc::SetAmount(std::size_t category, std::string amount)
{
    this->*kAmountFields.at(category) = std::move(amount);
    Changed(PlanAspect::Judging);
}

void CKestrunDoc::SetTotalAmount(std::string total)
{
    // The total is stored as given; setting a category's amount does not recompute it.
    m_totalAmount = std::move(total);
    Changed(PlanAspect::Judging);
}

// These two are saved in the plan but are no part of PrintSettings, so SetStoredPrintSettings
// leaves them alone, although both report the same aspect.
void CKestrunDoc::SetPitchAdjusts(std::int32_t positionPitchAdjust, std::int32_t digitPitchAdjust)
{
    m_positionPitchAdjust = positionPitchAdjust;
    m_digitPitchAdjust = digitPitchAdjust;
    Changed(PlanAspect::PrintSettings);
}

} // namespace kestrun
