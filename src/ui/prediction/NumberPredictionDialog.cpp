/*
 * Runs the number prediction for one draw and shows the picked digits in a grid of ten digit rows
 * by the game's positions. The constructor binds the fields, sets up the grid and shows picks
 * handed in from before, if there are any. Start reads the fields, has them checked and passes
 * copies to a job; the job's result comes back through OnPredicted, which stores the picks and
 * redraws the grid. The database's game decides how many positions take part everywhere.
 */
#include "ui/prediction/NumberPredictionDialog.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <array>
#include <span>
#include <string>
#include <utility>

#include "core/RandomGenerator.h"
#include "core/text/Sjis.h"
#include "platform/DialogBuilder.h"
#include "platform/SjisText.h"
#include "prediction/PredictionChecks.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

using namespace id::prediction;

// Both arrays are indexed by position and must keep the same order, since an edit and its up-down
// are found with one index.
constexpr std::array kPickEdits{CountEdit, PickHundredsEdit, PickTensEdit, PickOnesEdit};
constexpr std::array kPickUpDowns{CountUpDown, PickHundredsUpDown, PickTensUpDown, PickOnesUpDown};
constexpr int kMostPicks = 5;
constexpr int kJobStartProgress = 20;
// The list's column widths in pixels, as the list view was set up.
constexpr int kDigitColumnWidth = 40;
constexpr int kPositionColumnWidth = 75;

} // namespace

// The base class reads the game from the database parameter before m_database moves from it, which
// holds because bases are initialised before members. The fields are bound before
// UpdateData(false) fills the controls from them.
CNumbersDBYosouDialog::CNumbersDBYosouDialog(QWidget* parent, Prompter& prompter, CNumbersDataBase database,
                                             std::string targetDrawNumber, std::optional<CellPicks> applied,
                                             PlayType playType)
    : PredictionDialog(parent, prompter, NumberPredictionDialogTemplateOf(database.m_game), database.m_game),
      m_database(std::move(database)), m_targetDrawNumber(std::move(targetDrawNumber))
{
    Jobs().AttachProgressBar(*Control<QProgressBar>(*this, id::ProgressBar));
    BindFields();
    LockPositionsWithoutLines(LineDigits(m_database.m_game, playType));
    SetUpResultList();
    // Picks handed in count as a prediction already shown, just as if a job had delivered them;
    // without them the grid is drawn from the initial m_picks.
    if (applied) {
        m_picks = std::move(*applied);
        m_predictionShown = true;
    }
    ShowPicks();
    m_exchange.UpdateData(false);
    connect(&Button(StartButton), &QPushButton::clicked, this, [this] { OnStart(); });
}

CNumbersDBYosouDialog::~CNumbersDBYosouDialog() = default;

void CNumbersDBYosouDialog::BindFields()
{
    const Game game = m_database.m_game;
    m_options.Bind(m_exchange, game);
    // The pick counts are bound by position, and each field's label starts with the position's
    // name so that a message can say which one is meant.
    for (std::size_t position = 0; position < Positions(); ++position) {
        m_exchange.BindIntCheckedByWindow(
            kPickEdits[position], m_pickCounts[position],
            {PositionName(game, static_cast<int>(position)).bytes + "の予想数字数", 0, kMostPicks});
    }
    m_exchange.BindText(id::DrawNumberEdit, m_targetDrawNumber);
}

// A ミニ plan buys no 百: nothing is predicted there, its counts stay 0.
void CNumbersDBYosouDialog::LockPositionsWithoutLines(DigitSpan lines)
{
    for (std::size_t position = 0; position < Positions(); ++position) {
        if (!lines.Holds(static_cast<int>(position))) {
            // The edit and its up-down are separate controls, so both have to be disabled.
            Control<QWidget>(*this, kPickEdits[position])->setEnabled(false);
            Control<QWidget>(*this, kPickUpDowns[position])->setEnabled(false);
        }
    }
}

std::size_t CNumbersDBYosouDialog::Positions() const
{
    return static_cast<std::size_t>(GameDigits(m_database.m_game).count);
}

void CNumbersDBYosouDialog::SetUpResultList()
{
    const auto positions = static_cast<int>(Positions());
    QStringList titles{QStringLiteral("数字")};
    for (int position = 0; position < positions; ++position) {
        titles.append(FromUtf8(PositionName(m_database.m_game, position)));
    }
    // Column 0 holds the digit and column 1 + p the picks of position p, so a game of four
    // positions has five columns.
    m_resultTable.setColumnCount(1 + positions);
    m_resultTable.setHorizontalHeaderLabels(titles);
    // The column must exist before its header can take an alignment, so this follows
    // setColumnCount.
    m_resultTable.setHeaderData(0, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter),
                                Qt::TextAlignmentRole);
    auto* list = Control<QTableView>(*this, ResultList);
    // The view has no columns to size until it has its model, so the widths come afterwards.
    list->setModel(&m_resultTable);
    list->setColumnWidth(0, kDigitColumnWidth);
    for (int column = 1; column <= positions; ++column) {
        list->setColumnWidth(column, kPositionColumnWidth);
    }
}

// The rows "0" to "9" again, each position's picks marked in the row of
// their digit.
void CNumbersDBYosouDialog::ShowPicks()
{
    // Setting the row count to 0 deletes the old items but keeps the columns and their titles,
    // which clear() would remove too.
    m_resultTable.setRowCount(0);
    const PickTable table = PickTableOf(m_picks);
    for (int digit = 0; digit < kDigitCount; ++digit) {
        QList<QStandardItem*> row;
        auto* digitItem = new QStandardItem(QString::number(digit));
        digitItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.append(digitItem);
        const auto& marks = table[static_cast<std::size_t>(digit)];
        // Cutting the marks to the game's positions keeps each row at 1 + Positions() items;
        // appendRow would add columns for a longer one.
        for (const SjisText& mark : std::span(marks).first(Positions())) {
            auto* markItem = new QStandardItem(FromSjis(mark));
            markItem->setTextAlignment(Qt::AlignCenter);
            row.append(markItem);
        }
        // The model takes ownership of the items here, so nothing else deletes them.
        m_resultTable.appendRow(row);
    }
}

void CNumbersDBYosouDialog::OnStart()
{
    // The pending job is tested first, so a second start is dropped before the fields are read
    // again or a message can appear.
    if (IsJobPending() || !m_exchange.UpdateData(true)) {
        return;
    }
    const PredictionOptions options = m_options.Options();
    // On success the check also yields a value that the prediction needs, passed on below as
    // *start.
    const auto start = CheckNumberPredictionStart(m_database, m_targetDrawNumber, m_pickCounts, options);
    if (!start) {
        m_prompter.Warn(this, start.error().message.bytes);
        return;
    }
    // The job captures its input by value and does not touch the dialog's members; they change
    // only in the completion callback.
    StartJob(
        [database = m_database,
         input = NumberPredictionInput{options, m_pickCounts, *start}](const JobContext& job) {
            // Each job makes its own generator, seeded from the clock when it runs, so no random
            // state is shared between runs.
            RandomGenerator random(SeedFromClock());
            return PredictNumbers(database, input, random, job.Progress());
        },
        [this](CellPicks picks) { OnPredicted(std::move(picks)); }, kJobStartProgress);
}

void CNumbersDBYosouDialog::OnPredicted(CellPicks picks)
{
    // The picks are stored first because ShowPicks draws from m_picks.
    m_picks = std::move(picks);
    ShowPicks();
    m_predictionShown = true;
    m_prompter.Inform(this, Sjis("予想完了。"));
}

} // namespace kestrun
