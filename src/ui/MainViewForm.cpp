// CKestrunView, the plan on the form: the one place that shows the document
// in the controls, called whenever the plan changed, and the controls read
// back as the values a command is asked for.
#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalBlocker>

#include "core/PrizeNote.h"
#include "document/KestrunDoc.h"
#include "platform/DialogBuilder.h"
#include "platform/SjisText.h"
#include "resources/ResourceIds.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/MainViewControls.h"

namespace kestrun {

using namespace main_view;

namespace {

// The option check boxes in the order of ReductionOptions' fields.
constexpr std::array kOptionChecks{
    id::KReductionBoxCheck,       id::KReductionSetCheck, id::ExcludeAllCheck,   id::ExcludeTripleCheck,
    id::ExcludeDoubleDoubleCheck, id::ExcludeDoubleCheck, id::ExcludeSingleCheck};

// The order must match kOptionChecks entry for entry. All values are bool, so a swapped pair would
// still compile and tick the wrong box.
std::array<bool, kOptionChecks.size()> OptionFlags(const ReductionOptions& options)
{
    const ClassExclusions& classes = options.exclusions;
    return {options.kReductionBox,       options.kReductionSet, classes.excludeAll,   classes.excludeTriple,
            classes.excludeDoubleDouble, classes.excludeDouble, classes.excludeSingle};
}

// Written without the change signals, so that showing the plan is no edit
// of it.
void SetChecked(const QWidget& form, int id, bool checked)
{
    auto* button = Control<QAbstractButton>(form, id);
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

bool IsChecked(const QWidget& form, int id)
{
    return Control<QAbstractButton>(form, id)->isChecked();
}

// An edit showing the text already keeps its caret: the plan often holds
// what was just typed there.
void SetEditText(const QWidget& form, int id, const std::string& sjisText)
{
    auto* edit = Control<QLineEdit>(form, id);
    const QString text = FromSjis(sjisText);
    // Compared as QString, after the conversion from Shift_JIS. QLineEdit::setText moves the caret
    // to the end and drops the field's own undo history, so it runs only for text that differs.
    if (edit->text() != text) {
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    }
}

} // namespace

// Refreshes just the controls whose aspect is flagged in `changed`. It can also be called with no
// change in the plan: OnPrizeEdited passes Judging to put the last valid prize back over a refused
// one.
void CKestrunView::ShowDocument(PlanAspect changed)
{
    if (Touches(changed, PlanAspect::Grid)) {
        ShowGrid(m_doc.DigitGrid());
    }
    if (Touches(changed, PlanAspect::PlayType)) {
        ShowPlayType();
    }
    if (Touches(changed, PlanAspect::Options)) {
        ShowOptions();
    }
    if (Touches(changed, PlanAspect::Lines)) {
        ShowLineCounts();
    }
    if (Touches(changed, PlanAspect::Judging)) {
        ShowJudging();
    }
    if (Touches(changed, PlanAspect::DrawNumber)) {
        SetEditText(*this, id::DrawNumberEdit, m_doc.DrawNumber());
    }
    // The text box shows either the lines or the result, so it needs refreshing only when the
    // aspect on display changed. With the result radio ticked, a change of Lines alone updates the
    // counts but skips ShowDisplayChoice.
    const PlanAspect shownText = DisplayOnForm() == kDisplayResult ? PlanAspect::Judging : PlanAspect::Lines;
    if (Touches(changed, shownText)) {
        ShowDisplayChoice();
    }
    m_frame.UpdateCommandStates();
}

void CKestrunView::ShowGrid(const DigitGrid& grid)
{
    for (int cell = 0; cell < kCellCount; ++cell) {
        // The check box ids must be consecutive in cell order: cell 7 is FirstDigitCheck + 7. Any
        // nonzero flag counts as ticked.
        SetChecked(*this, id::FirstDigitCheck + cell, grid.flags[static_cast<std::size_t>(cell)] != 0);
    }
}

void CKestrunView::ShowPlayType()
{
    // Only the chosen radio is set; clearing the previous one is left to the radios' exclusivity.
    // The enum value is the index, and at() throws if it lies outside the table.
    SetChecked(*this, kPlayTypeRadios.at(static_cast<std::size_t>(m_doc.PlayType())), true);
    // SetChecked blocks the radio's signals, so the dependent controls have to be updated by this
    // direct call.
    EnablePlayTypeOptions();
}

void CKestrunView::ShowOptions()
{
    const auto flags = OptionFlags(StoredReductionOptions(m_doc));
    for (std::size_t k = 0; k < kOptionChecks.size(); ++k) {
        SetChecked(*this, kOptionChecks[k], flags[k]);
    }
}

void CKestrunView::ShowLineCounts()
{
    SetEditText(*this, id::CountBeforeReductionEdit, std::to_string(m_doc.CountBeforeReduction()));
    SetEditText(*this, id::CountAfterReductionEdit, std::to_string(m_doc.CountAfterReduction()));
}

void CKestrunView::ShowJudging()
{
    SetEditText(*this, id::WinningNumberEdit, m_doc.WinningNumber());
    const PerCategory<std::string> prizes = m_doc.Prizes();
    const PerCategory<std::int32_t> wins = m_doc.Wins();
    const PerCategory<std::string> amounts = m_doc.Amounts();
    // Bounded by the game's categories, not the array size: with four categories k stops at 3 and
    // the ミニ fields at index 4 are left alone, in a row ShowGameForm hides.
    for (std::size_t k = 0; k < CategoryCount(m_doc.Game()); ++k) {
        SetEditText(*this, kPrizeEdits[k], prizes[k]);
        SetEditText(*this, kWinsEdits[k], std::to_string(wins[k]));
        SetEditText(*this, kAmountEdits[k], AmountShown(wins[k], prizes[k], amounts[k]).bytes);
    }
    SetEditText(*this, id::TotalAmountEdit, m_doc.TotalAmount());
}

// The status field shows its text from the start, not scrolled to its end.
void CKestrunView::ShowStatus(const std::string& sjisStatus)
{
    SetEditText(*this, id::StatusEdit, sjisStatus);
    Control<QLineEdit>(*this, id::StatusEdit)->setCursorPosition(0);
}

// Whenever the result radio is not ticked, the answer is the lines; the other radio is not
// consulted.
int CKestrunView::DisplayOnForm() const
{
    return IsChecked(*this, id::ResultDisplayRadio) ? kDisplayResult : kDisplayLines;
}

DigitGrid CKestrunView::GridOnForm() const
{
    DigitGrid grid;
    for (int cell = 0; cell < kCellCount; ++cell) {
        // Reads every cell, including columns hidden or greyed for the game, since a check box
        // keeps its state in both cases.
        grid.flags[static_cast<std::size_t>(cell)] = IsChecked(*this, id::FirstDigitCheck + cell) ? 1 : 0;
    }
    return grid;
}

PlayType CKestrunView::PlayTypeOnForm() const
{
    for (std::size_t k = 0; k < kPlayTypeRadios.size(); ++k) {
        if (IsChecked(*this, kPlayTypeRadios[k])) {
            return static_cast<PlayType>(k);
        }
    }
    // Reached only when no radio is ticked, so callers get a valid play type in that case too.
    return PlayType::Straight;
}

ReductionOptions CKestrunView::TickedOptions() const
{
    std::array<bool, kOptionChecks.size()> ticked{};
    for (std::size_t k = 0; k < kOptionChecks.size(); ++k) {
        ticked[k] = IsChecked(*this, kOptionChecks[k]);
    }
    // Bound by position, so the names must follow kOptionChecks: the sixth entry,
    // ExcludeDoubleCheck, arrives as `pair` and goes to excludeDouble. This is the reverse of
    // OptionFlags, and the two must change together.
    const auto [kBox, kSet, all, triple, doubleDouble, pair, single] = ticked;
    return ReductionOptions{kBox, kSet, ClassExclusions{all, triple, doubleDouble, pair, single}};
}

// Returns the text as it stands in the field, neither folded nor validated; OnPrizeEdited and
// OnPrizeLeft check it themselves. `category` must be a valid index of kPrizeEdits, as it is not
// checked here.
std::string CKestrunView::PrizeOnForm(std::size_t category) const
{
    return ToSjis(Control<QLineEdit>(*this, kPrizeEdits[category])->text());
}

} // namespace kestrun
