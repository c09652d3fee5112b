#include "ui/payouts/PayoutTrendsDialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <utility>
#include <vector>

#include "analysis/DrawReading.h"
#include "backtest/PayoutTrendsReport.h"
#include "core/DrawNumber.h"
#include "database/HistoryStore.h"
#include "platform/DialogBuilder.h"
#include "platform/DialogResizing.h"
#include "platform/SjisText.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"
#include "ui/GameTitle.h"
#include "ui/payouts/PayoutTrendsTableModel.h"

namespace kestrun {

namespace {

namespace pt = id::payoutTrends;

// What the window opens with beyond its least size where the screen has the
// room, in dialog units: more rows of the table.
constexpr int kRoomForRows = 80;

// The range first, then the draws counted, one line for the play types
// counted alike: "ストレート・ボックス・セット：賞金の分かる…".
QString SummaryText(const PayoutTrends& trends)
{
    std::vector<std::pair<QString, QStringList>> counts;
    for (const PayoutTrendTable& table : trends.tables) {
        const QString counted = FromUtf8(CountedDrawsText(table));
        const auto same = std::ranges::find(counts, counted, &std::pair<QString, QStringList>::first);
        (same == counts.end() ? counts.emplace_back(counted, QStringList()) : *same)
            .second.append(FromUtf8(PlayTypeLabel(table.playType)));
    }
    QString text = FromUtf8(PayoutRangeText(trends));
    for (const auto& [counted, playTypes] : counts) {
        text += QLatin1Char('\n') + playTypes.join(QStringLiteral("・")) + QStringLiteral("：") + counted;
    }
    return text;
}

} // namespace

PayoutTrendsDialog::PayoutTrendsDialog(QWidget* parent, Prompter& prompter, HistoryStore& history)
    : JobDialog(parent, prompter), m_history(history), m_exchange(*this, prompter)
{
    BuildDialog(PayoutTrendsDialogTemplate(), *this);
    NameGameInTitle(*this, m_history.Game());
    SetJobControls({pt::ShowButton, pt::FirstDrawEdit, pt::LastDrawEdit});

    m_table = new PayoutTrendsTableModel(this);
    auto& table = *Control<QTableView>(*this, pt::Table);
    table.setModel(m_table);
    // Neither has a caption on screen: a reader names them by what they hold.
    table.setAccessibleName(QStringLiteral("種類ごとの回収率"));
    FindControl(*this, pt::Summary)->setAccessibleName(QStringLiteral("計算した回"));
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Control<QLabel>(*this, pt::Note)
        ->setText(
            QString::fromUtf8(kPayoutTrendsNote.data(), static_cast<qsizetype>(kPayoutTrendsNote.size())));
    MakeResizable();

    connect(Control<QPushButton>(*this, pt::ShowButton), &QPushButton::clicked, this, [this] { OnShow(); });
    connect(Control<QPushButton>(*this, id::Cancel), &QPushButton::clicked, this, &QDialog::reject);

    // Which draws the history holds is the computation's own check.
    m_exchange.BindIntCheckedByWindow(pt::FirstDrawEdit, m_firstDraw, DrawNumberField("対象の最初の回"));
    m_exchange.BindIntCheckedByWindow(pt::LastDrawEdit, m_lastDraw, DrawNumberField("対象の最後の回"));
    SetDefaultRange();
    m_exchange.UpdateData(false);
}

// Hidden here, while the model its table reads still exists.
PayoutTrendsDialog::~PayoutTrendsDialog()
{
    hide();
}

// Every stored draw.
void PayoutTrendsDialog::SetDefaultRange()
{
    m_history.Refresh();
    const auto& draws = m_history.Snapshot()->Draws().m_drawNumbers;
    if (!draws.empty()) {
        m_firstDraw = DrawNumberValue(draws.front());
        m_lastDraw = DrawNumberValue(draws.back());
    }
}

// The table takes what the window grows by; the texts under it keep their
// height.
void PayoutTrendsDialog::MakeResizable()
{
    const DialogUnits units(font());
    const auto control = [this](int id) { return FindControl(*this, id); };
    constexpr EdgeShares kBelow{0.0, 1.0, 1.0, 1.0};
    new DialogResizing(*this,
                       {{control(pt::Table), {0.0, 0.0, 1.0, 1.0}},
                        {control(pt::Summary), kBelow},
                        {control(pt::Note), kBelow},
                        {control(id::Cancel), {1.0, 1.0, 1.0, 1.0}}},
                       size(), size() + QSize(0, units.ToPixelsY(kRoomForRows)));
}

void PayoutTrendsDialog::OnShow()
{
    if (!m_exchange.UpdateData(true)) {
        return;
    }
    const auto history = m_history.ReadableSnapshot();
    if (!history) {
        m_prompter.Warn(this, history.error().bytes);
        return;
    }
    PayoutTrendRequest request;
    request.firstDraw = m_firstDraw;
    request.lastDraw = m_lastDraw;
    StartJob(
        [history = *history, request](const JobContext&) {
            return ComputePayoutTrends(history->Draws(), history->Details(), request);
        },
        [this](std::expected<PayoutTrends, Utf8Text> outcome) { OnComputed(std::move(outcome)); });
}

void PayoutTrendsDialog::OnComputed(std::expected<PayoutTrends, Utf8Text> outcome)
{
    if (!outcome) {
        m_prompter.Warn(this, outcome.error());
        return;
    }
    m_table->Show(*outcome);
    Control<QLabel>(*this, pt::Summary)->setText(SummaryText(*outcome));
}

} // namespace kestrun
