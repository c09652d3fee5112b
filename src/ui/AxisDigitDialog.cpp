/*
 * Moves the axis digits between a plan's texts, indexed by position in the game, and four fixed
 * edits, indexed from the left. The constructor fills m_editTexts, binds each entry to its edit
 * and shows them; OnOk reads the edits back, converts the indexes again and has the result checked
 * before accepting. Both directions use EditOf, so they can't drift apart.
 */
#include "ui/AxisDigitDialog.h"

#include <QPushButton>

#include <array>

#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "platform/Prompter.h"
#include "resources/DialogTemplate.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

constexpr std::array kAxisEdits{id::axis::ThousandsEdit, id::axis::HundredsEdit, id::axis::TensEdit,
                                id::axis::OnesEdit};

// The edit under a position's name: a ナンバーズ3 number starts at 百, the
// second edit.
std::size_t EditOf(Game game, int position)
{
    // Aligns the game's positions to the right: with four digits position 0 is edit 0, with three
    // it is 0 + 4 - 3 = edit 1.
    return static_cast<std::size_t>(position + kPositionCount - GameDigits(game).count);
}

} // namespace

CJikuNumSelDlg::CJikuNumSelDlg(QWidget* parent, Prompter& prompter, const AxisTexts& texts,
                               const DigitGrid& lastCreationGrid, LineKind kind)
    : QDialog(parent), m_prompter(prompter), m_lastCreationGrid(lastCreationGrid), m_kind(kind),
      m_exchange(*this, prompter)
{
    BuildDialog(AxisDigitDialogTemplate(), *this);
    // The texts draw transparently on the dialog's own background.
    FillBackground(*this, kTextBackground);
    const DigitSpan held = kind.Digits();
    // Texts at positions the kind doesn't hold are not copied, so their edits start empty.
    for (int position = held.first; position < held.End(); ++position) {
        m_editTexts[EditOf(kind.game, position)] = texts[static_cast<std::size_t>(position)];
    }
    for (std::size_t edit = 0; edit < kAxisEdits.size(); ++edit) {
        m_exchange.BindText(kAxisEdits[edit], m_editTexts[edit]);
    }
    // An edit is typed into only when its position is one the lines hold.
    const auto firstEdit = static_cast<int>(EditOf(kind.game, 0));
    for (std::size_t edit = 0; edit < kAxisEdits.size(); ++edit) {
        // The inverse of EditOf: for ナンバーズ3 firstEdit is 1, so edit 0 becomes position -1, which
        // no line holds, and is disabled.
        Control<QWidget>(*this, kAxisEdits[edit])->setEnabled(held.Holds(static_cast<int>(edit) - firstEdit));
    }
    // Shows the texts, so it must follow the filling and binding above.
    m_exchange.UpdateData(false);
    connect(Control<QPushButton>(*this, id::Ok), &QPushButton::clicked, this, [this] { OnOk(); });
    connect(Control<QPushButton>(*this, id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
}

void CJikuNumSelDlg::OnOk()
{
    m_exchange.UpdateData(true);
    AxisTexts texts;
    for (int position = 0; position < GameDigits(m_kind.game).count; ++position) {
        texts[static_cast<std::size_t>(position)] = m_editTexts[EditOf(m_kind.game, position)];
    }
    const auto axis = CheckAxisTexts(texts, m_lastCreationGrid, m_kind);
    if (!axis) {
        m_prompter.Warn(this, ShownText(axis.error()));
        return;
    }
    // Set only after the check passed and before accept(), so a refused attempt leaves m_axis
    // untouched.
    m_axis = *axis;
    accept();
}

} // namespace kestrun
