// CKestrunView, the form of the plan's game: ナンバーズ3 shows three grid
// and random columns named 百 十 一, the ミニ radio, its own classes and the
// ミニ judging row; ミニ greys the 百 column, whose digit its lines do not
// hold.
#include <QAbstractButton>
#include <QLabel>

#include <cstddef>

#include "core/Game.h"
#include "document/KestrunDoc.h"
#include "platform/DialogBuilder.h"
#include "platform/SjisText.h"
#include "platform/TextFitting.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"
#include "ui/MainView.h"
#include "ui/MainViewControls.h"

namespace kestrun {

using namespace main_view;

namespace {

// The exclusion check box of each class, in the order of NumberClass.
constexpr std::array kClassChecks{id::ExcludeAllCheck, id::ExcludeTripleCheck, id::ExcludeDoubleDoubleCheck,
                                  id::ExcludeDoubleCheck, id::ExcludeSingleCheck};

bool HasClass(Game game, NumberClass numberClass)
{
    return std::ranges::find(NumberClassesOf(game), numberClass) != NumberClassesOf(game).end();
}

// The controls of one position: its grid column and its random column.
void ForPositionControls(const QWidget& form, int position, const std::function<void(QWidget&)>& apply)
{
    const auto p = static_cast<std::size_t>(position);
    for (int digit = 0; digit < kDigitCount; ++digit) {
        apply(*FindControl(form, id::FirstDigitCheck + CellIndex(position, digit)));
    }
    for (const int control : {kRandomCountEdits[p], kRandomUpDowns[p], kRandomButtons[p]}) {
        apply(*FindControl(form, control));
    }
}

ControlPlace TemplatePlace(int id)
{
    const auto controls = MainFormTemplate().controls;
    const auto entry = std::ranges::find(controls, id, &ControlTemplate::id);
    return {entry->id, entry->x, entry->y, entry->width, entry->height};
}

} // namespace

// The controls the ナンバーズ3 form places anew stand at its places or at
// the template's.
void CKestrunView::PlaceGameControls()
{
    const DialogUnits units(font());
    const bool numbers3 = m_doc.Game() == Game::Numbers3;
    for (const ControlPlace& place : Numbers3FormPlaces()) {
        const ControlPlace shown = numbers3 ? place : TemplatePlace(place.id);
        QWidget& control = *FindControl(*this, place.id);
        control.setGeometry(units.ToPixels(shown.x, shown.y, shown.width, shown.height));
        // Narrowed for one place, the text may take its whole width in the other.
        if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
            CondenseToFit(*button);
        }
    }
}

void CKestrunView::ShowGameForm()
{
    const Game game = m_doc.Game();
    const DigitSpan positions = GameDigits(game);
    for (int position = 0; position < kPositionCount; ++position) {
        const bool shown = positions.Holds(position);
        ForPositionControls(*this, position, [shown](QWidget& control) { control.setVisible(shown); });
        auto* label = Control<QLabel>(*this, kRandomLabels[static_cast<std::size_t>(position)]);
        label->setVisible(shown);
        if (shown) {
            label->setText(FromUtf8(PositionName(game, position)));
        }
    }
    // The unit of the last column: the other columns' units stay under their
    // shown neighbours' labels.
    FindControl(*this, id::RandomOnesUnit)->setVisible(positions.Holds(kPositionCount - 1));
    FindControl(*this, id::MiniRadio)->setVisible(SellsPlayType(game, PlayType::Mini));
    for (std::size_t k = 0; k < kClassChecks.size(); ++k) {
        FindControl(*this, kClassChecks[k])->setVisible(HasClass(game, static_cast<NumberClass>(k)));
    }
    const bool miniRow = HasMiniRow(game);
    for (const int control : kMiniRow) {
        FindControl(*this, control)->setVisible(miniRow);
    }
    PlaceGameControls();
    FitFormToGame();
    NameFieldsForReaders();
}

// The unboxable class is always left out of box and set, so only straight
// lets the player choose; a ミニ line has no class at all.
void CKestrunView::EnableClassExclusions()
{
    const Game game = m_doc.Game();
    const PlayType playType = m_doc.PlayType();
    for (std::size_t k = 0; k < kClassChecks.size(); ++k) {
        const auto numberClass = static_cast<NumberClass>(k);
        const bool forced = numberClass == UnboxableClass(game) && playType != PlayType::Straight;
        FindControl(*this, kClassChecks[k])->setEnabled(playType != PlayType::Mini && !forced);
    }
}

void CKestrunView::EnableLinePositions()
{
    const DigitSpan held = m_doc.LineDigits();
    for (int position = 0; position < kPositionCount; ++position) {
        const bool enabled = held.Holds(position);
        ForPositionControls(*this, position, [enabled](QWidget& control) { control.setEnabled(enabled); });
    }
}

} // namespace kestrun
