/*
 * Keeps every statistics table with its marks and shows the one chosen in the combo box. New
 * statistics replace both lists, refill the choice and then show a table; a later choice by the
 * user takes the same last step. The combo box index is the index into both lists, so the three
 * must stay in the same order.
 */
#include "ui/analysis/charts/PlayerStatisticsPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>

#include "platform/SjisText.h"
#include "ui/analysis/charts/PlayerRatesModel.h"

namespace kestrun {

PlayerStatisticsPage::PlayerStatisticsPage(QWidget* parent) : QWidget(parent)
{
    m_choice = new QComboBox(this);
    auto* label = new QLabel(QStringLiteral("統計(&T)："), this);
    label->setBuddy(m_choice);
    m_model = new PlayerRatesModel(this);
    m_table = new QTableView(this);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setTabKeyNavigation(false); // Tab goes on to the buttons; the arrows walk the rows
    // Hundreds of rows: one text line each, so a screen holds many.
    m_table->verticalHeader()->hide();
    // Follows the font, with 6 pixels to spare: a font 15 pixels high gives rows of 21.
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* choice = new QHBoxLayout;
    choice->addWidget(label);
    choice->addWidget(m_choice);
    choice->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_summary);
    // Connected while the list is still empty, so nothing is shown until ShowStatistics() fills
    // it.
    connect(m_choice, &QComboBox::currentIndexChanged, this, [this] { ShowChosenTable(); });
}

void PlayerStatisticsPage::ShowStatistics(std::vector<PlayerRateTable> tables)
{
    m_tables = std::move(tables);
    m_marks.clear();
    for (const PlayerRateTable& table : m_tables) {
        // Marked once here, each table by itself, so switching tables computes no marks again.
        m_marks.push_back(MarkPlayerRates(table));
    }
    // Keeps the user's place across a refresh: index 2 stays 2. The first time the box is empty
    // and gives -1, which becomes 0.
    const int chosen = std::max(m_choice->currentIndex(), 0);
    // Clearing and refilling change the current index, and each change would show a table;
    // blocked, the box leaves that to the single call at the end.
    const QSignalBlocker quiet(m_choice);
    m_choice->clear();
    for (const PlayerRateTable& table : m_tables) {
        m_choice->addItem(FromUtf8(table.title));
    }
    m_choice->setCurrentIndex(chosen);
    ShowChosenTable();
}

void PlayerStatisticsPage::ShowChosenTable()
{
    const int chosen = m_choice->currentIndex();
    // An empty combo box has index -1, which must not reach the vectors.
    if (chosen < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(chosen);
    // Passes copies, as the page needs its own lists for the next choice.
    m_model->ShowTable(m_tables[index], m_marks[index]);
    m_table->setAccessibleName(FromUtf8(m_tables[index].title));
    QString summary = FromUtf8(PlayerRateSummary(m_tables[index], m_marks[index]));
    if (!m_tables[index].note.bytes.empty()) {
        summary += QLatin1Char('\n') + FromUtf8(m_tables[index].note);
    }
    m_summary->setText(summary);
}

} // namespace kestrun
