/*
 * Lets the player set filter conditions over the plan's lines and shows at once how many lines
 * would remain. WriteControls puts a LineFilterSet into the controls and ReadControls turns them
 * back into one, both walking kRangeRows for the three range conditions. Each edit or toggle runs
 * Recount, which reads the controls, filters m_lines and shows the count and the removals, or the
 * refusal text. OnApply reads and filters once more, then stores the set and the kept count in
 * members that the caller reads after exec() returns. m_writing silences Recount while
 * WriteControls is at work.
 */
#include "ui/filter/LineFilterDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>
#include <utility>

#include "core/FieldRange.h"
#include "core/text/Sjis.h"
#include "document/PlanCommands.h"
#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "platform/Prompter.h"
#include "platform/RangeValidator.h"
#include "platform/SjisText.h"
#include "platform/UpDownControl.h"
#include "resources/DialogTemplate.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"

namespace kestrun {
namespace {

using namespace id::lineFilter;

// One range condition's controls and where its range goes in the set.
struct RangeRow {
    const char* label; // the check box's caption
    int check;
    int lowEdit;
    int lowUpDown;
    int highEdit;
    int highUpDown;
    // A pointer to member lets WriteControls and ReadControls reach the right field of any set
    // through `filters.*row.member`. An empty optional there means the condition is off.
    std::optional<FilterRange> LineFilterSet::*member;
    // Called with the digits of the dialog's line kind, so that one table serves each kind with
    // its own bounds.
    FilterRange (*limits)(DigitSpan); // of the lines' digits
};

// The order matters to the player: ReadControls stops at the first row it cannot read, so that is
// the entry named in the refusal.
const RangeRow kRangeRows[] = {
    {"数字の合計", DigitSumCheck, DigitSumLowEdit, DigitSumLowUpDown, DigitSumHighEdit, DigitSumHighUpDown,
     &LineFilterSet::digitSum, DigitSumLimits},
    {"奇数の個数", OddDigitsCheck, OddDigitsLowEdit, OddDigitsLowUpDown, OddDigitsHighEdit,
     OddDigitsHighUpDown, &LineFilterSet::oddDigits, DigitCountLimits},
    {"5以上の数字の個数", HighDigitsCheck, HighDigitsLowEdit, HighDigitsLowUpDown, HighDigitsHighEdit,
     HighDigitsHighUpDown, &LineFilterSet::highDigits, DigitCountLimits},
};

// What the recent-winner edit shows while its condition is off.
constexpr int kShownRecentDraws = 10;

// The id must name a check box of the dialog's template, as the result is dereferenced without a
// test.
QCheckBox& Check(const QWidget& dialog, int id)
{
    return *Control<QCheckBox>(dialog, id);
}

QLineEdit& Edit(const QWidget& dialog, int id)
{
    return *Control<QLineEdit>(dialog, id);
}

// Gives nothing for text that is no integer, such as an emptied edit, and for a number outside the
// limits. The test is needed besides the edit's own range limit, because the text is also read
// while the player is still typing.
std::optional<int> NumberIn(const QWidget& dialog, int id, FilterRange limits)
{
    bool read = false;
    const int value = Edit(dialog, id).text().toInt(&read);
    if (!read || !limits.Holds(value)) {
        return std::nullopt;
    }
    return value;
}

// Setting the text emits textChanged, which runs Recount once the controls are connected.
// WriteControls raises m_writing for that reason.
void SetNumber(const QWidget& dialog, int id, int value)
{
    Edit(dialog, id).setText(QString::number(value));
}

// A refusal naming the entry that holds what cannot be read.
std::unexpected<Utf8Text> Unreadable(std::string label, int low, int high)
{
    return std::unexpected(InvalidNumberFor({std::move(label), low, high}));
}

// Names the bad entry by both its place and its text, so that the player can find it in a long
// list.
std::unexpected<Utf8Text> UnreadableListEntry(const UnreadableEntry& entry)
{
    // The list was parsed as Shift-JIS, while the message is put together in UTF-8, so the entry
    // is converted before it is joined to the label.
    const std::string text = Utf8Of(SjisText{entry.text}).bytes;
    return std::unexpected(InvalidNumberFor(
        {"除外する数字の" + std::to_string(entry.place) + "番目「" + text + "」", 0, 9999, kPositionCount}));
}

} // namespace

LineFilterDialog::LineFilterDialog(QWidget* parent, Prompter& prompter, SettingsStore& settings,
                                   PatternList lines, LineKind kind,
                                   std::optional<std::vector<std::string>> winningNumbers)
    : QDialog(parent), m_prompter(prompter), m_settings(settings), m_lines(std::move(lines)), m_kind(kind),
      m_winningNumbers(winningNumbers.value_or(std::vector<std::string>{})),
      m_historyAvailable(winningNumbers.has_value())
{
    BuildDialog(LineFilterDialogTemplate(), *this);
    // The texts draw transparently on the dialog's own background.
    FillBackground(*this, kTextBackground);
    // Spin control and edit of each end get the same limits, so neither can be used to go past
    // what the other allows.
    for (const RangeRow& row : kRangeRows) {
        const FilterRange limits = row.limits(m_kind.Digits());
        for (const auto& [edit, upDown] :
             {std::pair{row.lowEdit, row.lowUpDown}, {row.highEdit, row.highUpDown}}) {
            Control<UpDownControl>(*this, upDown)->SetRange(limits.low, limits.high);
            LimitToRange(Edit(*this, edit), limits.low, limits.high);
        }
    }
    Control<UpDownControl>(*this, RecentDrawsUpDown)->SetRange(kRecentDrawLimits.low, kRecentDrawLimits.high);
    LimitToRange(Edit(*this, RecentDrawsEdit), kRecentDrawLimits.low, kRecentDrawLimits.high);
    // Written once only: m_lines is const, so the total cannot change while the dialog is open.
    Edit(*this, LineCountEdit).setText(QString::number(m_lines.Size()));
    LineFilterSet remembered = m_settings.ReadLineFilters(m_kind);
    // Without a history, EnableValueControls disables this condition's check box. A remembered
    // condition left on could then not be turned off by the player, so it is dropped before the
    // controls are written.
    if (!m_historyAvailable) {
        remembered.notWonWithin.reset();
    }
    // The controls are filled before their signals are connected, and the explicit Recount
    // afterwards makes the first count and sets which controls are enabled.
    WriteControls(remembered);
    ConnectControls();
    Recount();
}

// Everything that can change the set leads to the same Recount, which reads all the controls
// afresh. A new condition must be connected here too, or the count would go stale when it is
// edited.
void LineFilterDialog::ConnectControls()
{
    for (const int check : {DigitSumCheck, OddDigitsCheck, HighDigitsCheck, EqualNeighboursCheck, RunsCheck,
                            RecentWinnersCheck, ExcludedNumbersCheck}) {
        connect(&Check(*this, check), &QCheckBox::toggled, this, [this] { Recount(); });
    }
    for (const RangeRow& row : kRangeRows) {
        for (const int edit : {row.lowEdit, row.highEdit}) {
            connect(&Edit(*this, edit), &QLineEdit::textChanged, this, [this] { Recount(); });
        }
    }
    for (const int edit : {RecentDrawsEdit, ExcludedNumbersEdit}) {
        connect(&Edit(*this, edit), &QLineEdit::textChanged, this, [this] { Recount(); });
    }
    connect(Control<QAbstractButton>(*this, ResetButton), &QAbstractButton::clicked, this,
            [this] { OnReset(); });
    connect(Control<QAbstractButton>(*this, id::Ok), &QAbstractButton::clicked, this, [this] { OnApply(); });
    connect(Control<QAbstractButton>(*this, id::Cancel), &QAbstractButton::clicked, this, &QDialog::reject);
}

// A condition that is off shows the widest range, which keeps every line.
void LineFilterDialog::WriteControls(const LineFilterSet& filters)
{
    // Each setter below may emit a signal, and a recount in between would read a half-written set,
    // for instance a new lower end with the old upper one. The caller has to run Recount once
    // afterwards.
    m_writing = true;
    for (const RangeRow& row : kRangeRows) {
        const std::optional<FilterRange>& range = filters.*row.member;
        const FilterRange limits = row.limits(m_kind.Digits());
        Check(*this, row.check).setChecked(range.has_value());
        SetNumber(*this, row.lowEdit, range.value_or(limits).low);
        SetNumber(*this, row.highEdit, range.value_or(limits).high);
    }
    Check(*this, EqualNeighboursCheck).setChecked(filters.excludeEqualNeighbours);
    Check(*this, RunsCheck).setChecked(filters.excludeRuns);
    Check(*this, RecentWinnersCheck).setChecked(filters.notWonWithin.has_value());
    SetNumber(*this, RecentDrawsEdit, filters.notWonWithin.value_or(kShownRecentDraws));
    // This condition has no flag of its own in the set: an empty list stands for off.
    Check(*this, ExcludedNumbersCheck).setChecked(!filters.excludedNumbers.empty());
    Edit(*this, ExcludedNumbersEdit)
        .setText(FromSjis(NumberListText(filters.excludedNumbers, m_kind.Digits())));
    m_writing = false;
}

// The set the controls describe, or the refusal naming the first entry of
// a condition that is on which holds something it cannot take.
std::expected<LineFilterSet, Utf8Text> LineFilterDialog::ReadControls() const
{
    LineFilterSet filters;
    for (const RangeRow& row : kRangeRows) {
        // A condition that is off is not read at all, so unreadable text left in its edits cannot
        // block the others. Its field stays empty in the set.
        if (!Check(*this, row.check).isChecked()) {
            continue;
        }
        const FilterRange limits = row.limits(m_kind.Digits());
        const auto low = NumberIn(*this, row.lowEdit, limits);
        if (!low) {
            return Unreadable(std::string(row.label) + "の下限", limits.low, limits.high);
        }
        // The upper end starts where the lower one is.
        const auto high = NumberIn(*this, row.highEdit, FilterRange{*low, limits.high});
        if (!high) {
            // The refusal names the narrowed range. If the limits were 0 to 4 and the player
            // entered 3 and 2, the upper end is read against 3 to 4, fails, and the message gives
            // 3 and 4. A range in the set therefore has its low end at or below its high end.
            return Unreadable(std::string(row.label) + "の上限", *low, limits.high);
        }
        filters.*row.member = FilterRange{*low, *high};
    }
    filters.excludeEqualNeighbours = Check(*this, EqualNeighboursCheck).isChecked();
    filters.excludeRuns = Check(*this, RunsCheck).isChecked();
    if (Check(*this, RecentWinnersCheck).isChecked()) {
        filters.notWonWithin = NumberIn(*this, RecentDrawsEdit, kRecentDrawLimits);
        // The box is checked here, so an empty optional can only mean that the number was not
        // read. Returning it in the set would silently turn the condition off.
        if (!filters.notWonWithin) {
            return Unreadable("最近の当選数字を除外する回数", kRecentDrawLimits.low, kRecentDrawLimits.high);
        }
    }
    if (Check(*this, ExcludedNumbersCheck).isChecked()) {
        auto numbers = ParseNumberList(ToSjis(Edit(*this, ExcludedNumbersEdit).text()), m_kind.Digits());
        if (!numbers) {
            return UnreadableListEntry(numbers.error());
        }
        filters.excludedNumbers = std::move(*numbers);
    }
    return filters;
}

// Value controls follow their check box. The recent-winner box itself follows the history: it was
// cleared in the constructor when there is none and cannot be checked while disabled, so recentOn
// needs no second test.
void LineFilterDialog::EnableValueControls()
{
    for (const RangeRow& row : kRangeRows) {
        const bool on = Check(*this, row.check).isChecked();
        for (const int id : {row.lowEdit, row.lowUpDown, row.highEdit, row.highUpDown}) {
            FindControl(*this, id)->setEnabled(on);
        }
    }
    Check(*this, RecentWinnersCheck).setEnabled(m_historyAvailable);
    const bool recentOn = Check(*this, RecentWinnersCheck).isChecked();
    FindControl(*this, RecentDrawsEdit)->setEnabled(recentOn);
    FindControl(*this, RecentDrawsUpDown)->setEnabled(recentOn);
    FindControl(*this, ExcludedNumbersEdit)->setEnabled(Check(*this, ExcludedNumbersCheck).isChecked());
}

// Counting the full grid's 10,000 lines takes well under a frame, so the
// count is made here on the window's thread.
void LineFilterDialog::Recount()
{
    if (m_writing) {
        return;
    }
    // Done before the entries are read, so that the controls are enabled correctly even when the
    // set is refused and the function returns early.
    EnableValueControls();
    auto& kept = Edit(*this, KeptCountEdit);
    auto& removals = *Control<QPlainTextEdit>(*this, RemovalsBox);
    const auto filters = ReadControls();
    // An unreadable entry is normal in the middle of typing, so the refusal goes into the removals
    // box rather than a message window, and the old count is cleared because it no longer belongs
    // to the entries.
    if (!filters) {
        kept.clear();
        removals.setPlainText(FromUtf8(filters.error()));
        return;
    }
    const FilterResult result = FilterLines(m_lines, *filters, m_winningNumbers, m_kind);
    kept.setText(QString::number(result.kept.Size()));
    QStringList texts;
    for (const ConditionRemoval& removal : result.removals) {
        texts.append(FromSjis(RemovalText(removal)));
    }
    removals.setPlainText(texts.join(QLatin1Char('\n')));
}

// Both refusals return without accept(), so the dialog stays open with its entries for the player
// to correct. Nothing is stored before both checks have passed.
void LineFilterDialog::OnApply()
{
    const auto filters = ReadControls();
    if (!filters) {
        m_prompter.Warn(this, filters.error());
        return;
    }
    const auto checked = CheckedFilterLines(m_lines, *filters, m_winningNumbers, m_kind);
    if (!checked) {
        m_prompter.Warn(this, checked.error().message.bytes);
        return;
    }
    // RunLineFilter reads Filters() and KeptLines() after the dialog has closed, so both are set
    // before accept().
    m_filters = *filters;
    m_keptLines = checked->kept.Size();
    m_settings.WriteLineFilters(m_filters, m_kind);
    accept();
}

// The remembered set is cleared at once, not on accepting, so a cancel afterwards does not bring
// it back. The single Recount makes up for those WriteControls held back.
void LineFilterDialog::OnReset()
{
    m_settings.ClearLineFilters(m_kind);
    WriteControls(LineFilterSet{});
    Recount();
}

} // namespace kestrun
