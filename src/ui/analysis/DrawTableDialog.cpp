#include "ui/analysis/DrawTableDialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

#include <array>

#include "analysis/DigitStatistics.h"
#include "analysis/StatisticsTitles.h"
#include "core/NumberPattern.h"
#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "platform/SjisText.h"
#include "resources/DialogTemplate.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"
#include "ui/database/DrawListModel.h"

namespace kestrun {

namespace {

constexpr std::array kLists{id::drawTable::ThousandsList, id::drawTable::HundredsList,
                            id::drawTable::TensList, id::drawTable::OnesList};
// A game's positions are the last of the four lists: ナンバーズ3 leaves out
// the thousands.
constexpr std::array kLabels{id::drawTable::ThousandsLabel, id::drawTable::HundredsLabel,
                             id::drawTable::TensLabel, id::drawTable::OnesLabel};
// Column widths in pixels, as the list views were set up.
constexpr int kDrawNumberWidth = 55;
constexpr int kDigitWidth = 25;

} // namespace

CNumbersDemehyouDialog::CNumbersDemehyouDialog(QWidget* owner, const CNumbersDataBase& history)
    : QDialog(owner)
{
    m_draws.m_game = history.m_game;
    m_draws.m_drawNumbers = history.m_drawNumbers;
    m_draws.m_winningNumbers = history.m_winningNumbers;
    BuildDialog(DrawTableDialogTemplate(), *this);
    // The texts draw transparently on the dialog's own background.
    FillBackground(*this, kTextBackground);
    if (m_draws.m_game == Game::Numbers3) {
        LayOutNumbers3();
    }
    for (int position = 0; position < StatisticsPositionCount(m_draws.m_game); ++position) {
        auto* list = Control<QTableView>(*this, ListOf(position));
        list->setModel(new DrawListModel(m_draws, DrawListModel::MarkedPosition{position}, this));
        list->horizontalHeader()->setSectionsClickable(false);
        // The style's least section width is wider than a digit's column.
        list->horizontalHeader()->setMinimumSectionSize(kDigitWidth);
        list->setColumnWidth(DrawListModel::DrawNumberColumn, kDrawNumberWidth);
        for (int column = DrawListModel::kFirstDigitColumn; column < DrawListModel::kDigitMarkColumnCount;
             ++column) {
            list->setColumnWidth(column, kDigitWidth);
        }
    }
    ScrollTogether();
    // The newest draws are the ones a player looks at first.
    for (const int id : kLists) {
        Control<QTableView>(*this, id)->scrollToBottom();
    }
}

int CNumbersDemehyouDialog::ListOf(int position) const
{
    return kLists[static_cast<std::size_t>(PositionNameIndex(m_draws.m_game, position))];
}

void CNumbersDemehyouDialog::LayOutNumbers3()
{
    setWindowTitle(windowTitle() + QLatin1Char(' ') + FromUtf8(GameName(Game::Numbers3)));
    FindControl(*this, kLists.front())->hide();
    FindControl(*this, kLabels.front())->hide();
    const std::span<const ControlPlace> places = DrawTableNumbers3Places();
    PlaceControls(*this, places);
    const ControlPlace& last = places.back();
    const ControlPlace& first = places.front();
    const DialogUnits units(font());
    // The same margin at the right as at the left.
    setFixedWidth(units.ToPixelsX(last.x + last.width + first.x));
}

// The four lists show the same draws side by side: scrolling one scrolls
// them all.
void CNumbersDemehyouDialog::ScrollTogether()
{
    for (const int id : kLists) {
        QScrollBar* bar = Control<QTableView>(*this, id)->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
            for (const int other : kLists) {
                QScrollBar* follower = Control<QTableView>(*this, other)->verticalScrollBar();
                if (follower != bar) {
                    follower->setValue(value);
                }
            }
        });
    }
}

void CNumbersDemehyouDialog::done(int result)
{
    if (m_closed) {
        return;
    }
    m_closed = true;
    QDialog::done(result);
    emit Closed();
    deleteLater();
}

// Enter closes the table as Esc does, whichever list has the focus.
void CNumbersDemehyouDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kestrun
