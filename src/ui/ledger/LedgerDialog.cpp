/*
 * Shows the purchase ledger settled against two draw histories, as a table, a chart and a text of
 * totals, and lets the player delete a record, open one as a plan or save the rows as CSV. Refresh
 * is the way in for data: it reads the records, settles them, rebuilds the periods and shows the
 * chosen game. ShowChosenGame fills the chart and the model, and ShowTotals sums the model's rows,
 * so the model has to be filled first. A change of game or period works on m_settlements or those
 * rows without reading the ledger again.
 */
#include "ui/ledger/LedgerDialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <array>
#include <memory>
#include <set>

#include "core/text/Sjis.h"
#include "database/HistoryStore.h"
#include "ledger/LedgerExport.h"
#include "ledger/LedgerFile.h"
#include "ledger/LedgerTotals.h"
#include "platform/DialogBuilder.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "platform/TextOutput.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"
#include "ui/BalanceChart.h"

namespace kestrun {

namespace {

namespace ld = id::ledger;

// The table's column widths in pixels, one per column.
// ゲーム takes "ナンバーズ4" and 申込 "ストレート" whole; 状態 stretches over
// what is left.
constexpr std::array kColumnWidths{40, 80, 50, 76, 80, 48, 40, 72, 80, 84, 60};
// Keeps the widths in step with the model: a column added there without a width here stops the
// build.
static_assert(kColumnWidths.size() == LedgerTableModel::ColumnCount);

} // namespace

LedgerDialog::LedgerDialog(QWidget* parent, Prompter& prompter, std::string ledgerPath,
                           std::array<HistoryStore*, 2> histories,
                           std::function<bool(const LedgerRecord&)> openAsPlan)
    : QDialog(parent), m_prompter(prompter), m_ledgerPath(std::move(ledgerPath)), m_histories(histories),
      m_openAsPlan(std::move(openAsPlan))
{
    BuildDialog(LedgerDialogTemplate(), *this);
    m_table = Control<QTableView>(*this, ld::Table);
    m_table->setAccessibleName(QStringLiteral("購入記録"));
    FindControl(*this, ld::Totals)->setAccessibleName(QStringLiteral("期間の集計"));
    m_table->setModel(&m_model);
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t column = 0; column < kColumnWidths.size(); ++column) {
        m_table->setColumnWidth(static_cast<int>(column), kColumnWidths[column]);
    }
    // The chart takes the place the template keeps for it.
    m_chart = new BalanceChart(this);
    TakeTemplatePlace(*FindControl(*this, ld::Chart), *m_chart);
    m_periods = Control<QComboBox>(*this, ld::PeriodCombo);
    connect(m_periods, &QComboBox::currentIndexChanged, this, [this] { ShowTotals(); });
    m_games = Control<QComboBox>(*this, ld::GameCombo);
    // Added without data, so currentData() is invalid for this entry, which ShowChosenGame takes
    // to mean both games.
    m_games->addItem(QStringLiteral("すべて"));
    for (const Game game : {Game::Numbers4, Game::Numbers3}) {
        m_games->addItem(FromUtf8(GameName(game)), static_cast<int>(game));
    }
    // Connected after the entries are added, because the first addItem changes the current index
    // and would show settlements before any were read.
    connect(m_games, &QComboBox::currentIndexChanged, this, [this] { ShowChosenGame(); });
    connect(Control<QPushButton>(*this, ld::CsvButton), &QPushButton::clicked, this, [this] { OnSaveCsv(); });
    connect(Control<QPushButton>(*this, ld::DeleteButton), &QPushButton::clicked, this,
            [this] { OnDelete(); });
    connect(Control<QPushButton>(*this, ld::OpenPlanButton), &QPushButton::clicked, this,
            [this] { OnOpenPlan(); });
    connect(Control<QPushButton>(*this, id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    Refresh();
}

LedgerDialog::~LedgerDialog() = default;

// Runs at opening and after a deletion. The order is fixed: settling needs the records, the
// periods come from the settlements, and the totals need the period list as well as the rows. The
// delete button comes last because ReadRecords decides m_readOnly.
void LedgerDialog::Refresh()
{
    ReadRecords();
    m_settlements = SettleRecords();
    FillPeriods(m_settlements);
    ShowChosenGame();
    Control<QPushButton>(*this, ld::DeleteButton)->setEnabled(!m_readOnly);
}

// Each store is refreshed before its snapshot is taken, so the settlements use the newest draws it
// can give. The snapshots vector shares ownership of the histories until SettleLedger has
// returned.
std::vector<DrawSettlement> LedgerDialog::SettleRecords()
{
    std::vector<std::shared_ptr<const HistorySnapshot>> snapshots;
    std::vector<GameHistory> histories;
    for (HistoryStore* store : m_histories) {
        store->Refresh();
        snapshots.push_back(store->Snapshot());
        histories.push_back({snapshots.back()->Draws(), snapshots.back()->Details()});
    }
    return SettleLedger(m_records, histories);
}

void LedgerDialog::ShowChosenGame()
{
    const QVariant game = m_games->currentData();
    std::vector<DrawSettlement> shown =
        game.isValid() ? SettlementsOf(m_settlements, static_cast<Game>(game.toInt())) : m_settlements;
    // The chart reads the rows before they are moved into the model, and the totals come after
    // because they read the model. Changing this order would leave one of them with empty or old
    // rows.
    ShowChart(shown);
    m_model.Show(std::move(shown));
    ShowTotals();
}

// A ledger that cannot be read is said so once and shown empty; one a
// newer program wrote is shown, read only.
void LedgerDialog::ReadRecords()
{
    auto* notice = Control<QLabel>(*this, ld::Notice);
    auto contents = ReadLedger(m_ledgerPath);
    if (!contents) {
        m_records.clear();
        // Also turns off the delete button, which Refresh sets from this flag.
        m_readOnly = true;
        // The notice is a label in the dialog, so the message's line breaks become spaces there,
        // while the message window keeps them.
        notice->setText(
            FromSjis(contents.error().message.bytes).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        m_prompter.Warn(this, contents.error().message.bytes);
        return;
    }
    m_records = std::move(contents->records);
    m_readOnly = contents->readOnlyNotice.has_value();
    notice->setText(
        m_readOnly ? FromSjis(contents->readOnlyNotice->bytes).replace(QLatin1Char('\n'), QLatin1Char(' '))
                   : QString());
}

// "すべて", then every year and every month the draws fall in, newest first.
void LedgerDialog::FillPeriods(const std::vector<DrawSettlement>& settlements)
{
    // Remembered before the list is cleared, so that a refresh keeps the player's period where it
    // still exists.
    const QString chosen = m_periods->currentData().toString();
    std::set<std::string, std::greater<>> years;
    std::set<std::string, std::greater<>> months;
    for (const DrawSettlement& settlement : settlements) {
        // Dates start with year and month: "2024-05-17" gives the year "2024" and the month
        // "2024-05". A shorter or empty date adds no period, and the sets drop repeats and sort
        // the newest first.
        if (settlement.date.size() >= 7) {
            years.insert(settlement.date.substr(0, 4));
            months.insert(settlement.date.substr(0, 7));
        }
    }
    // Clearing and refilling changes the current index, which would run ShowTotals on rows the
    // model still holds from before. Refresh shows the totals afterwards through ShowChosenGame.
    const QSignalBlocker quiet(m_periods);
    m_periods->clear();
    m_periods->addItem(QStringLiteral("すべて"), QString());
    for (const std::string& year : years) {
        m_periods->addItem(QString::fromStdString(year) + QStringLiteral("年"), QString::fromStdString(year));
    }
    for (const std::string& month : months) {
        // Going through toInt() drops the leading zero, so "2024-05" is shown as "2024年5月". The
        // data keeps the full "2024-05".
        m_periods->addItem(QStringLiteral("%1年%2月")
                               .arg(QString::fromStdString(month.substr(0, 4)))
                               .arg(QString::fromStdString(month.substr(5, 2)).toInt()),
                           QString::fromStdString(month));
    }
    // A period whose last record was deleted is not found and gives -1, which max() turns into row
    // 0, "すべて".
    m_periods->setCurrentIndex(std::max(0, m_periods->findData(chosen)));
}

void LedgerDialog::ShowTotals()
{
    // Empty for "すべて", otherwise a year such as "2024" or a month such as "2024-05". The rows are
    // those of the chosen game, so both choices narrow the totals.
    const std::string period = m_periods->currentData().toString().toStdString();
    Control<QPlainTextEdit>(*this, ld::Totals)
        ->setPlainText(FromSjis(TotalsText(TotalsOf(m_model.Rows(), period))));
}

// Both lines take their points from the same running balances, so they share the draw numbers
// along the chart and can be compared draw by draw. The chosen period does not narrow them.
void LedgerDialog::ShowChart(const std::vector<DrawSettlement>& settlements)
{
    BalanceLine own{QStringLiteral("購入記録"), {}};
    BalanceLine random{QStringLiteral("ランダム"), {}};
    for (const BalancePoint& point : RunningBalances(settlements)) {
        own.points.append(QPointF(point.drawNumber, static_cast<double>(point.balance)));
        random.points.append(QPointF(point.drawNumber, point.randomBalance));
    }
    m_chart->Show({own, random});
}

std::optional<std::int64_t> LedgerDialog::SelectedRecordId() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    // The table shows m_model directly, with no sorting model between, so a view row is also the
    // index into Rows(). A proxy model would need its rows mapped back here.
    return m_model.Rows()[static_cast<std::size_t>(rows.front().row())].recordId;
}

// The pointer leads into m_records and must not be kept past a Refresh, which replaces that
// vector.
const LedgerRecord* LedgerDialog::RecordOf(std::int64_t id) const
{
    for (const LedgerRecord& record : m_records) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

void LedgerDialog::OnDelete()
{
    const auto id = SelectedRecordId();
    if (!id) {
        m_prompter.Warn(this, Sjis("記録を選んでください。"));
        return;
    }
    // A row is a settlement, not a record: what goes is the whole record whose id the row carries,
    // so the question names that id.
    const QString question = QStringLiteral("記録 %1 を削除しますか？").arg(*id);
    if (m_prompter.ShowMessage(this, question, MessageIcon::Question, MessageButtons::YesNoDefaultNo) !=
        MessageAnswer::Yes) {
        return;
    }
    if (const auto deleted = DeleteFromLedger(m_ledgerPath, *id); !deleted) {
        m_prompter.Warn(this, deleted.error().message.bytes);
    }
    // Runs after a failed deletion too, so the table shows what the ledger holds now.
    Refresh();
}

void LedgerDialog::OnOpenPlan()
{
    const auto id = SelectedRecordId();
    // No selection and an id without a record both end as nullptr and share one message.
    const LedgerRecord* record = id ? RecordOf(*id) : nullptr;
    if (record == nullptr) {
        m_prompter.Warn(this, Sjis("記録を選んでください。"));
        return;
    }
    // The ledger closes only when the plan was opened. On false it stays, with its selection, for
    // another choice.
    if (m_openAsPlan(*record)) {
        accept();
    }
}

void LedgerDialog::OnSaveCsv()
{
    // Saves the model's rows, so the chosen game narrows the CSV while the chosen period does not.
    SaveFileBytes(*this, m_prompter, LedgerCsv(m_model.Rows()).bytes, CsvFileType());
}

} // namespace kestrun
